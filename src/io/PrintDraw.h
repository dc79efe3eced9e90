#pragma once
// What the list pages share: the list rectangle and its lengths, pens, texts
// placed by cell alignment codes, and the cut of a text to a byte width.
#include <string>

#include "model/PrintSettings.h"
#include "platform/Canvas.h"

// Cell alignment codes of the print layouts.
inline constexpr int kCellLeft = 0, kCellRight = 2, kCellCentre = 6;

// The list rectangle of a page routine: the item rectangle inset by the list
// inset, with the direction of the page and the lengths every list uses.
struct ListBox {
  int dir;      // +1 when y grows downward, -1 on a printed page
  int y;        // the y the routine was given
  int left, top, right, bottom;
  int T;        // title row height
  int H;        // line height
  int d;        // digit width: "8" in the normal font
  int gap;      // text gap
  int inset;    // cell inset
  int Height() const { return top > bottom ? top - bottom : bottom - top; }
  // The width of the row-number column (0 without row numbers).
  int RowNumberWidth(bool on) const { return on ? 2 * inset + 4 * d : 0; }
};

// Selects the normal font and measures the digit width.
ListBox BeginList(vorn::Canvas& dc, const CPrintSettings& settings, const vorn::Font& normal, const vorn::Rect& item);

// The list's title in the title font at its top left; the normal font after it.
void DrawListTitle(vorn::Canvas& dc, const ListBox& box, const vorn::Font& title, const vorn::Font& normal,
                   const std::string& text);

vorn::Pen SolidPen(int width);
void DrawLine(vorn::Canvas& dc, int x1, int y1, int x2, int y2);
// A text with the canvas alignment bits (vorn::TextAlign).
void DrawText(vorn::Canvas& dc, int x, int y, int align, const std::string& text);
// The canvas alignment of a cell alignment code; -1 for a code that shows no text.
int CellTextAlign(int code, bool bottom);

// The text cut to its first `bytes` bytes in code page 932, never inside a
// double-byte character.
std::string CutToBytes(const std::string& utf8, int bytes);

// Keeps a pen selected for a scope.
class PenScope {
 public:
  PenScope(vorn::Canvas& dc, const vorn::Pen& pen) : m_dc(dc), m_old(dc.SelectPen(pen)) {}
  ~PenScope() { m_dc.SelectPen(m_old); }
  PenScope(const PenScope&) = delete;
  PenScope& operator=(const PenScope&) = delete;

 private:
  vorn::Canvas& m_dc;
  vorn::Pen m_old;
};

// Selects the font, the pen, black text and top-left alignment for a drawing
// routine, and restores what was selected before when it ends.
class CanvasStateScope {
 public:
  CanvasStateScope(vorn::Canvas& dc, const vorn::Font& font, const vorn::Pen& pen);
  ~CanvasStateScope();
  CanvasStateScope(const CanvasStateScope&) = delete;
  CanvasStateScope& operator=(const CanvasStateScope&) = delete;

 private:
  vorn::Canvas& m_dc;
  vorn::Font m_font;
  vorn::Pen m_pen;
  int m_align;
  vorn::Color m_color;
};
