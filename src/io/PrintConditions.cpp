// The analysis-condition pages: one bordered box of label and value cells
// under a title, always ruled, placed whole.
#include <array>
#include <functional>
#include <vector>

#include "io/PrintDraw.h"
#include "io/PrintFramework.h"
#include "platform/NumberText.h"

using vorn::Canvas;
using vorn::Rect;
using vorn::StrFormat;
using vorn::TextAlign;

namespace {

int TopAlign(TextAlign horizontal) { return static_cast<int>(horizontal) | static_cast<int>(TextAlign::top); }

// The box of a condition page as its content draws into it.
struct ConditionBox {
  Canvas& dc;
  int left, R, W;  // the box runs from left to left + W; its content from left + R
  int y0, dir, H, gap, inset, d;

  int LineTop(int line) const { return y0 + dir * (line - 1) * H; }
  int TextY(int line) const { return LineTop(line) + dir * gap; }
  // The rules between the lines.
  void LinesBetween(int lines) const {
    // Draws one rule fewer than there are lines, because the outer edges belong to the frame
    // rectangle. Starting at left + R keeps the row-number column undivided.
    for (int j = 1; j < lines; ++j) DrawLine(dc, left + R, LineTop(j + 1), left + W, LineTop(j + 1));
  }
  // Both line numbers are inclusive: the rule runs to the start of the line after toLine, so equal
  // numbers span one line.
  void Separator(int x, int fromLine, int toLine) const { DrawLine(dc, x, LineTop(fromLine), x, LineTop(toLine + 1)); }
  void Text(int x, int line, TextAlign horizontal, const std::string& text) const {
    DrawText(dc, x, TextY(line), TopAlign(horizontal), text);
  }
};

std::string AnalysisTypeText(int type) {
  static const char* const texts[] = {"材料非線形のみ", "材料非線形+P-δ効果", "材料非線形+P-δ効果+大ひずみ"};
  // A type outside 0 to 2 yields the general caption and never indexes the table.
  return type >= 0 && type <= 2 ? texts[type] : "解析タイプ";
}

// Labels and values of a page of two columns: label cell, value cell.
struct LabelledValue {
  const char* label;
  std::string value;
  // True puts the value in the middle of its cell; false sets it against the right edge, less the
  // inset.
  bool centred;
};

}  // namespace

namespace {

// The common frame of the condition pages. `width` is the box width without
// the row-number column; `content` draws the page's own lines and texts.
int PrintConditionBox(Canvas& dc, const CPrintSettings& settings, const vorn::Font& normal, const vorn::Font& title,
                      int& counter, const Rect& rect, bool draw, const std::string& heading, int lines,
                      const std::function<int(int)>& width, const std::function<void(const ConditionBox&)>& content) {
  const ListBox box = BeginList(dc, settings, normal, rect);
  // The height already excludes the insets at both ends, so only the title row and the lines must
  // fit. With T = 20 and H = 15, seven lines need 125; a box of 124 is refused and one of 125 is
  // taken.
  if (box.Height() < box.T + lines * box.H) {
    // Nothing placed: the next page begins with the whole box.
    counter -= 1;
    return 0;
  }
  // The y after this box, with the top inset added once more as space behind it. For an item top
  // of 0, a top inset of 10, T = 20 and four lines of 15, going downward, it is 10 + 20 + 60 + 10
  // = 100. It is computed before the draw test, so measuring and drawing give the same position.
  const int answer = box.top + box.dir * (box.T + lines * box.H + settings.insets.top);
  if (!draw) return answer;

  CanvasStateScope state(dc, normal, SolidPen(settings.secondRulingPen));
  const int R = box.RowNumberWidth(TestPrintFlag(settings, PRINT_OPT_ROW_NUMBERS));
  // The callback gets the measured digit width and returns the content width; R is added here, so
  // W - R is again what the page asked for.
  const int W = width(box.d) + R;
  DrawListTitle(dc, box, title, normal, heading);
  const int y0 = box.top + box.dir * box.T;
  const int y1 = y0 + box.dir * lines * box.H;
  {
    // The thick pen lasts for this block only. When it ends, the second ruling pen chosen by the
    // state scope is back for the inner rules.
    PenScope thick(dc, SolidPen(settings.firstRulingPen));
    // The brush is put back by hand because CanvasStateScope does not keep it.
    const vorn::Brush brush = dc.SelectBrush({});
    dc.Rectangle({box.left, y0, box.left + W, y1});
    dc.SelectBrush(brush);
  }
  // The whole box counts as one row, so a single "1" stands beside its first line, however many
  // lines follow.
  if (R > 0) {
    DrawLine(dc, box.left + R, y0, box.left + R, y1);
    DrawText(dc, box.left + R, y0 + box.dir * box.gap, TopAlign(TextAlign::right), "1");
  }
  // The values fill ConditionBox in the order of its members. Nearly all are int, so a changed
  // member order would still compile and misplace the drawing.
  content({dc, box.left, R, W, y0, box.dir, box.H, box.gap, box.inset, box.d});
  return answer;
}

// Gravity, static and dynamic pages: a label column and a value column.
void DrawLabelledValues(const ConditionBox& b, int labelWidth, const std::vector<LabelledValue>& rows) {
  const int lines = static_cast<int>(rows.size());
  // The separator x, from which both cell centres follow. With left = 10, R = 0, labelWidth = 60
  // and W = 130 it is 70; labels centre at 40 and centred values at 105.
  const int xs = b.left + b.R + labelWidth;
  b.LinesBetween(lines);
  b.Separator(xs, 1, lines);
  for (int j = 1; j <= lines; ++j) {
    const LabelledValue& row = rows[j - 1];
    b.Text((b.left + b.R + xs) / 2, j, TextAlign::center, row.label);
    if (row.centred)
      b.Text((xs + b.left + b.W) / 2, j, TextAlign::center, row.value);
    else
      b.Text(b.left + b.W - b.inset, j, TextAlign::right, row.value);
  }
}

// Damping and propagation-velocity pages: four cells, labels above values.
void DrawFourCells(const ConditionBox& b, const std::array<const char*, 4>& labels,
                   const std::array<std::string, 4>& values) {
  // Both pages that use this ask for a width that is a multiple of four, so the division leaves no
  // strip at the right edge.
  const int C = (b.W - b.R) / 4;
  b.LinesBetween(2);
  for (int i = 0; i < 4; ++i) {
    const int xi = b.left + b.R + i * C;
    // The first cell needs no rule of its own: the frame or the row-number rule already bounds it.
    if (i > 0) b.Separator(xi, 1, 2);
    b.Text(xi + C / 2, 1, TextAlign::center, labels[i]);
    b.Text(xi + C, 2, TextAlign::right, values[i]);
  }
}

}  // namespace

int CListPrinter::PrintGravity(Canvas& dc, int& counter, const Rect& rect, bool draw) {
  const CPrintSettings& s = m_settings;
  const CMxGravity& g = m_model.m_gravity;
  // The lambdas capture locals by reference; that holds because PrintConditionBox calls them
  // before it returns and does not store them.
  return PrintConditionBox(
      dc, s, NormalFont(), TitleFont(), counter, rect, draw, g.m_strName, 1,
      [&s](int d) { return 20 * d + 4 * s.columnPadding; },
      [&](const ConditionBox& b) {
        // Half of the content width: ten digits and an inset on each side. The value's
        // ten-character format matches the other half. With d = 8 and a padding of 4, the content
        // is 176 wide and the rule stands 88 from its left.
        const int xs = b.left + b.R + 10 * b.d + 2 * b.inset;
        b.Separator(xs, 1, 1);
        b.Text((b.left + b.R + xs) / 2, 1, TextAlign::center, "重力加速度");
        b.Text(b.left + b.W - b.inset, 1, TextAlign::right, StrFormat("%10.4f", g.m_dGravity));
      });
}

int CListPrinter::PrintDamping(Canvas& dc, int& counter, const Rect& rect, bool draw) {
  const CPrintSettings& s = m_settings;
  const CMxDamping& h = m_model.m_damping;
  // Each of the four cells is 16 digits plus two paddings wide. With d = 8 and a padding of 4 that
  // is 136, and 544 for the content.
  return PrintConditionBox(
      dc, s, NormalFont(), TitleFont(), counter, rect, draw, h.m_strName, 2,
      [&s](int d) { return 4 * (16 * d + 2 * s.columnPadding); },
      [&](const ConditionBox& b) {
        DrawFourCells(b, {"1次減衰定数", "1次固有周波数", "2次減衰定数", "2次固有周波数"},
                      {StrFormat("%10.4f", h.m_dH1), StrFormat("%10.4f", h.m_dF1), StrFormat("%10.4f", h.m_dH2),
                       StrFormat("%10.4f", h.m_dF2)});
      });
}

int CListPrinter::PrintWaveVelocity(Canvas& dc, int& counter, const Rect& rect, bool draw) {
  const CPrintSettings& s = m_settings;
  const CMxBase& v = m_model.m_base;
  return PrintConditionBox(
      dc, s, NormalFont(), TitleFont(), counter, rect, draw, v.m_strName, 2,
      [&s](int d) { return 4 * (16 * d + 2 * s.columnPadding); },
      [&](const ConditionBox& b) {
        // Labels and values pair up by position, so a change of order must be made in both lists.
        DrawFourCells(b, {"基準節点番号", "速度X成分", "速度Y成分", "速度Z成分"},
                      {StrFormat("%d", v.m_nNode), StrFormat("%10.4f", v.m_dVx), StrFormat("%10.4f", v.m_dVy),
                       StrFormat("%10.4f", v.m_dVz)});
      });
}

int CListPrinter::PrintFileAccess(Canvas& dc, int& counter, const Rect& rect, bool draw) {
  CMxDataMng& m = m_model;
  struct FileLine {
    std::string label, file;
  };
  // The lines are gathered before the box is placed because their number sets its height. Only
  // settings that are not empty give a line, so there are 0 to 5; with none, the title row alone
  // takes up height.
  std::vector<FileLine> lines;
  if (!m.m_ckpoint2.IsEmpty())
    lines.push_back({StrFormat("静解析用書出しﾌｧｲﾙ:荷重番号=%d,ｽﾃｯﾌﾟ=%d", m.m_ckpoint2.m_nLoad, m.m_ckpoint2.m_nStep),
                     m.m_ckpoint2.m_strFile});
  if (!m.m_restart2.IsEmpty()) lines.push_back({"静解析用読込みﾌｧｲﾙ", m.m_restart2.m_strFile});
  if (!m.m_initial1.IsEmpty()) lines.push_back({"動解析用初期状態ﾌｧｲﾙ", m.m_initial1.m_strFile});
  if (!m.m_ckpoint1.IsEmpty())
    lines.push_back({StrFormat("動解析用書出しﾌｧｲﾙ:時間=%10.3f", m.m_ckpoint1.m_dTime), m.m_ckpoint1.m_strFile});
  if (!m.m_restart1.IsEmpty()) lines.push_back({"動解析用読込みﾌｧｲﾙ", m.m_restart1.m_strFile});
  const int n = static_cast<int>(lines.size());
  return PrintConditionBox(
      dc, m_settings, NormalFont(), TitleFont(), counter, rect, draw, "ファイルアクセス", n,
      [](int d) { return 80 * d; },
      [&](const ConditionBox& b) {
        b.LinesBetween(n);
        for (int j = 1; j <= n; ++j) {
          b.Text(b.left + b.R + b.inset, j, TextAlign::left, lines[j - 1].label);
          // Each line has its own separator, placed by the measured width of its label. This
          // relies on the normal font being selected again after the title. With content starting
          // at 10, a label 100 wide and an inset of 4, the rule is at 118 and the file name at
          // 122.
          const int xs = b.left + b.R + b.dc.TextWidth(lines[j - 1].label) + 2 * b.inset;
          b.Separator(xs, j, j);
          b.Text(xs + b.inset, j, TextAlign::left, lines[j - 1].file);
        }
      });
}

int CListPrinter::PrintStaticConditions(Canvas& dc, int& counter, const Rect& rect, bool draw) {
  const CPrintSettings& s = m_settings;
  const CMxAnalysis& a = m_model.m_analysis;
  const std::vector<LabelledValue> rows = {
      {"解析タイプ", AnalysisTypeText(a.m_nType), true},
      {"各荷重増分内での最大反復回数", StrFormat("%d", a.m_nMaxIter), false},
      {"変位収束誤差", StrFormat("%10.3e", a.m_dTold), false},
      {"荷重収束誤差", StrFormat("%10.3e", a.m_dTolp), false},
  };
  // The line count 4 must equal the number of rows: it sizes the frame, while DrawLabelledValues
  // goes by rows.size(). The label column, 30 digits and two insets, is half of the content width.
  return PrintConditionBox(
      dc, s, NormalFont(), TitleFont(), counter, rect, draw, a.m_strName, 4,
      [&s](int d) { return 60 * d + 4 * s.columnPadding; },
      [&](const ConditionBox& b) { DrawLabelledValues(b, 30 * b.d + 2 * b.inset, rows); });
}

int CListPrinter::PrintDynamicConditions(Canvas& dc, int& counter, const Rect& rect, bool draw) {
  const CPrintSettings& s = m_settings;
  const CMxDynamic& a = m_model.m_dynamic;
  // The type and the time range are centred as texts; the single numbers are set to the right so
  // that they line up.
  const std::vector<LabelledValue> rows = {
      {"解析タイプ", AnalysisTypeText(a.m_nType), true},
      {"ｽﾃｯﾌﾟ数", StrFormat("%d", a.m_nSteps), false},
      {"解析時間", StrFormat("%7.3f～%7.3f", a.m_dStart, a.m_dEnd), true},
      {"α法におけるﾊﾟﾗﾒｰﾀ", StrFormat("%10.3f", a.m_dAlpha), false},
      {"各ｽﾃｯﾌﾟでの最大反復回数", StrFormat("%d", a.m_nMaxIter), false},
      {"収束判定用の許容誤差", StrFormat("%10.3e", a.m_dTolp), false},
      {"力の許容誤差", StrFormat("%10.3e", a.m_dTolp2), false},
  };
  // As on the static page, the count 7 has to follow the number of rows above, or the frame and
  // its content differ in height.
  return PrintConditionBox(
      dc, s, NormalFont(), TitleFont(), counter, rect, draw, a.m_strName, 7,
      [&s](int d) { return 60 * d + 4 * s.columnPadding; },
      [&](const ConditionBox& b) { DrawLabelledValues(b, 30 * b.d + 2 * b.inset, rows); });
}
