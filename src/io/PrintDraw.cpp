/*
 * Turns an item rectangle and the print settings into the lengths a list is laid out with, and
 * wraps the canvas calls for its rules and texts. A page routine calls BeginList first, then
 * selects its drawing state through CanvasStateScope and draws from the ListBox. Vertical offsets
 * are multiplied by the box's direction, so one routine serves both y orientations.
 */
#include "io/PrintDraw.h"

#include "platform/Codec.h"

using vorn::Canvas;
using vorn::TextAlign;

ListBox BeginList(Canvas& dc, const CPrintSettings& settings, const vorn::Font& normal, const vorn::Rect& item) {
  ListBox box{};
  box.y = item.top;
  // The order of top and bottom decides the direction. An item from 1000 down to 0 gives -1, and
  // insets of 10 then put the box between 990 and 10.
  box.dir = item.top < item.bottom ? 1 : -1;
  box.left = item.left + settings.insets.left;
  box.right = item.right - settings.insets.right;
  box.top = item.top + box.dir * settings.insets.top;
  box.bottom = item.bottom - box.dir * settings.insets.bottom;
  box.gap = settings.lineSpacing;
  box.inset = settings.columnPadding;
  box.T = settings.titleFontHeight + 2 * box.gap;
  box.H = settings.bodyFontHeight + 2 * box.gap;
  dc.SelectFont(normal);
  // Must follow the SelectFont above, since the width is that of the selected font.
  box.d = dc.TextWidth("8");
  return box;
}

void DrawListTitle(Canvas& dc, const ListBox& box, const vorn::Font& title, const vorn::Font& normal,
                   const std::string& text) {
  dc.SelectFont(title);
  DrawText(dc, box.left, box.top + box.dir * box.gap, static_cast<int>(TextAlign::left) | static_cast<int>(TextAlign::top),
           text);
  dc.SelectFont(normal);
}

vorn::Pen SolidPen(int width) { return {vorn::PenStyle::solid, width, vorn::MakeColor(0, 0, 0)}; }

void DrawLine(Canvas& dc, int x1, int y1, int x2, int y2) {
  dc.MoveTo({x1, y1});
  dc.LineTo({x2, y2});
}

void DrawText(Canvas& dc, int x, int y, int align, const std::string& text) {
  if (text.empty()) return;
  dc.SetTextAlign(align);
  dc.TextOut({x, y}, text);
}

int CellTextAlign(int code, bool bottom) {
  const int vertical = static_cast<int>(bottom ? TextAlign::bottom : TextAlign::top);
  switch (code) {
    case kCellLeft: return static_cast<int>(TextAlign::left) | vertical;
    case kCellRight: return static_cast<int>(TextAlign::right) | vertical;
    case kCellCentre: return static_cast<int>(TextAlign::center) | vertical;
    default: return -1;
  }
}

std::string CutToBytes(const std::string& utf8, int bytes) {
  const std::string cp932 = vorn::ToCp932(utf8);
  // The limit counts code page 932 bytes, not UTF-8 bytes. A text that fits is returned as it
  // came, without conversion back; a limit of 3 keeps one of two double-byte characters.
  if (static_cast<int>(cp932.size()) <= bytes) return utf8;
  if (bytes <= 0) return {};
  return vorn::FromCp932(std::string_view(cp932).substr(0, vorn::Cp932SafeLength(cp932, bytes)));
}

CanvasStateScope::CanvasStateScope(Canvas& dc, const vorn::Font& font, const vorn::Pen& pen)
    : m_dc(dc),
      m_font(dc.SelectFont(font)),
      m_pen(dc.SelectPen(pen)),
      m_align(dc.SetTextAlign(0)),
      m_color(dc.SetTextColor(vorn::MakeColor(0, 0, 0))) {}

CanvasStateScope::~CanvasStateScope() {
  // Restores in the reverse order of selection. A PenScope opened inside must have ended by then.
  m_dc.SetTextColor(m_color);
  m_dc.SetTextAlign(m_align);
  m_dc.SelectPen(m_pen);
  m_dc.SelectFont(m_font);
}
