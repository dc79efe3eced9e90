// Property sheets (every row a box of labelled cells) and the section list
// (every section a 13-line header with its sketch, then one line per part).
#include <algorithm>
#include <functional>
#include <optional>

#include "io/PrintDraw.h"
#include "io/PrintFramework.h"
#include "io/PrintIndexes.h"
#include "platform/NumberText.h"
#include "records/MxProperty.h"
#include "records/MxScalar.h"

using vorn::Canvas;
using vorn::Rect;
using vorn::StrFormat;
using vorn::TextAlign;

namespace {

// The table of a property sheet with its cell layout and texts.
struct SheetSource {
  // Stays null for an item that SheetOf does not know; PrintPropertyPage tests this before it
  // touches the two functions, which are empty then too.
  CDataTable* table = nullptr;
  int lines = 0;  // text lines of one record box
  // Called as (question, cell), with the questions of the enum below; text is called as (0-based
  // row, cell).
  std::function<int(int, int)> layout;
  std::function<std::string(int, int)> text;
};

template <class Table>
SheetSource Sheet(Table& table, int lines) {
  // Both lambdas hold the table by reference, so the source must not outlive it. Here it lives for
  // one page call and the tables belong to the model.
  return {&table, lines, [&table](int what, int cell) { return table.GetPrintLayout(what, cell); },
          [&table](int row, int cell) { return table.GetPrintText(row, cell); }};
}

SheetSource SheetOf(CMxDataMng& m, int item) {
  switch (item) {
    case 6: return Sheet(m.m_scalar, CMxScalar().GetPrintLines());
    case 7: return Sheet(m.m_nspring, RecordPrintLines4());
    case 8: return Sheet(m.m_nsp2, RecordPrintLines4());
    case 9: return Sheet(m.m_gap, RecordPrintLines3());
    case 10: return Sheet(m.m_gproperty, RecordPrintLines4());
    case 21: return Sheet(m.m_functions, RecordPrintLines3());
    default: return {};
  }
}

// Questions of the property layouts.
enum { kCellCount = 1, kCellLine = 2, kCellWidth = 3, kCellAlign = 4 };

// The right edge of a cell from its width code: digit widths, per cent of
// the block, or the box's right edge.
int CellRight(int x, int width, int digit, int inset, int blockWidth, int boxRight) {
  // With x 100, a digit width of 7 and an inset of 3, a width code of 10 ends the cell at 100 + 70
  // + 6 = 176.
  if (width > 0) return x + width * digit + 2 * inset;
  // A code of -25 in a block 600 wide takes 150. The division truncates, so a row of percentages
  // can stop short of the edge; code 0 lands on it exactly.
  if (width < 0) return x + (-width) * blockWidth / 100;
  return boxRight;
}

int BottomCentre() { return static_cast<int>(TextAlign::center) | static_cast<int>(TextAlign::bottom); }
int BottomRight() { return static_cast<int>(TextAlign::right) | static_cast<int>(TextAlign::bottom); }

}  // namespace

// ---- property sheets ----

int CListPrinter::PrintPropertyPage(Canvas& dc, int& counter, const Rect& rect, int item, bool draw) {
  const SheetSource sheet = SheetOf(m_model, item);
  // An unknown item takes no space: the counter stays as it was and the answer is the top of the
  // rectangle.
  if (!sheet.table) return rect.top;
  const int first = counter;
  const ListBox box = BeginList(dc, m_settings, NormalFont(), rect);
  const int dir = box.dir;
  const int R = box.RowNumberWidth(TestPrintFlag(m_settings, PRINT_OPT_ROW_NUMBERS));
  const int B = 80 * box.d + R + m_settings.furtherWidth;
  // The inner max avoids a division by zero, the outer one keeps a single block even when B is
  // wider than the box.
  const int k = TestPrintFlag(m_settings, PRINT_OPT_TIERS) ? std::max(1, (box.right - box.left) / std::max(B, 1)) : 1;

  const int E = sheet.lines * box.H;
  int n = E > 0 ? (box.Height() - box.T) / E : 0;
  if (n <= 0) {
    // Not one record fits. The counter goes back to the last record already printed and 0 asks for
    // a new page.
    counter = first - 1;
    return 0;
  }
  // The counter is 1-based on entry and names the next record, so 10 rows with first 1 leave 10.
  const long long remaining = static_cast<long long>(sheet.table->GetRowCount()) - first + 1;
  if (remaining <= 0) return rect.top;
  int answer;
  if (remaining < static_cast<long long>(k) * n) {
    // The rest is shared out between the blocks, rounded up: 5 records in 2 blocks give n = 3. A
    // remainder of exactly k * n takes the other branch and counts as a full page.
    n = static_cast<int>((remaining + k - 1) / k);
    answer = box.top + dir * (box.T + n * E + m_settings.insets.top);
  } else {
    answer = 0;
    // The counter is left on the last record placed: first 1 with 2 blocks of 4 gives 8.
    counter = first + k * n - 1;
  }
  // A measuring call ends here with the same answer and counter as a drawing call.
  if (!draw) return answer;

  CanvasStateScope state(dc, NormalFont(), SolidPen(m_settings.secondRulingPen));
  DrawListTitle(dc, box, TitleFont(), NormalFont(), sheet.table->m_strName);
  const bool rules = TestPrintFlag(m_settings, PRINT_OPT_RULES);
  const int cells = sheet.layout(kCellCount, 0);

  // Walks the cells of one record box: (cell, line, left, right).
  auto forEachCell = [&](int e, const std::function<void(int, int, int, int)>& visit) {
    // A cell's left edge is the right edge of the one before it, so positions come out right only
    // when the cells are walked in order from the first.
    int x = e + R, previousLine = -1;
    for (int i = 0; i < cells; ++i) {
      const int line = sheet.layout(kCellLine, i);
      // A new line number starts again at the left, so the cells of one line must be neighbours in
      // the layout.
      if (line != previousLine) x = e + R;
      previousLine = line;
      const int right = CellRight(x, sheet.layout(kCellWidth, i), box.d, box.inset, B, e + B);
      visit(i, line, x, right);
      x = right;
    }
  };

  for (int b = 0; b < k; ++b) {
    const int e = box.left + b * B - 1;
    for (int s = 0; s < n; ++s) {
      const int t = box.top + dir * (box.T + s * E);
      if (rules) {
        {
          // The extra braces end the thick pen before the inner rules, which use the thin pen
          // selected above.
          PenScope thick(dc, SolidPen(m_settings.firstRulingPen));
          dc.Rectangle({e, t, e + B, t + dir * E});
        }
        if (R > 0) DrawLine(dc, e + R, t, e + R, t + dir * E);
        forEachCell(e, [&](int, int line, int x, int right) {
          const int lower = t + dir * line * box.H;
          // Lines count from 1, so the last one ends on the outline; its lower rule is left out to
          // keep the thick border intact. The next test does the same for a cell that reaches the
          // right border.
          if (line != sheet.lines) DrawLine(dc, x, lower, right, lower);
          if (right - e < B) DrawLine(dc, right, lower, right, t + dir * (line - 1) * box.H);
        });
      }
      // Records run down a block before the next one begins: first 1, n 4, b 1, s 2 gives row 6,
      // printed as 7.
      const int row = first - 1 + b * n + s;
      // The text hangs from its bottom edge, hence the added line height: with E 60 and H 20 it
      // ends at 40, which centres a 20 high line.
      if (R > 0) DrawText(dc, e + R / 2, t + dir * (E + box.H) / 2, BottomCentre(), StrFormat("%d", row + 1));
      forEachCell(e, [&](int i, int line, int x, int right) {
        const int align = CellTextAlign(sheet.layout(kCellAlign, i), true);
        // A negative alignment marks a cell without text; its rules have been drawn all the same.
        if (align < 0) return;
        const int code = sheet.layout(kCellAlign, i);
        const int tx = code == kCellLeft ? x + box.inset : code == kCellRight ? right - box.inset : (x + right) / 2;
        DrawText(dc, tx, t + dir * (line * box.H - box.gap), align, sheet.text(row, i));
      });
    }
  }
  return answer;
}

// ---- section list ----

int CListPrinter::PrintSectionPage(Canvas& dc, int& counter, const Rect& rect, bool draw) {
  const int first = counter;
  const ListBox box = BeginList(dc, m_settings, NormalFont(), rect);
  const int dir = box.dir;
  const int R = box.RowNumberWidth(TestPrintFlag(m_settings, PRINT_OPT_ROW_NUMBERS));
  const int B = 80 * box.d + R + m_settings.furtherWidth;
  const int k = TestPrintFlag(m_settings, PRINT_OPT_TIERS) ? std::max(1, (box.right - box.left) / std::max(B, 1)) : 1;

  // p is a 0-based index running through the rows of all sections, headers included, and
  // firstRow.back() serves as their total.
  int p = first - 1;
  if (p >= Sections().firstRow.back()) return rect.top;  // nothing left to place

  std::optional<CanvasStateScope> state;
  if (draw) state.emplace(dc, NormalFont(), SolidPen(m_settings.secondRulingPen));
  int endedInBlock = -1;
  int lastY = rect.top;
  for (int b = 0; b < k && endedInBlock < 0; ++b) {
    const int xb = box.left + b * B;
    // The title stands above the first block; the others use the full height of the box.
    int y = b == 0 ? box.top + dir * box.T : box.top;
    for (;;) {
      int nextY = y;
      // The answer is 1 for a placed row, 0 for one that does not fit and -1 past the last row. p
      // moves on only for 1, so a row that did not fit is tried again in the next block.
      const int placed = PlaceSectionRow(dc, p, xb, y, xb + B, box.bottom, draw, nextY, dir, box.H, R, box.d);
      if (placed == 1) {
        y = nextY;
        continue;
      }
      if (placed < 0) {
        endedInBlock = b;
        lastY = y;
      }
      break;
    }
  }
  if (draw) DrawListTitle(dc, box, TitleFont(), NormalFont(), m_model.m_sections.m_strName);
  // The 0-based index of the next row equals the 1-based number of the last one placed, so no
  // correction is needed.
  counter = p;
  if (endedInBlock < 0) return 0;
  // When the list ends in a later block, the first one is filled, so what follows has to start
  // below the whole box.
  return endedInBlock == 0 ? lastY : box.bottom;
}

int CListPrinter::PlaceSectionRow(Canvas& dc, int& row, int left, int y, int right, int bottom, bool draw,
                                  int& nextY, int dir, int lineHeight, int rowNumberWidth, int digit) {
  int rowInSection = 0;
  const CMxSection* section = Sections().Find(row, rowInSection);
  auto closeBlock = [&] {
    if (!draw) return;
    PenScope thick(dc, SolidPen(m_settings.firstRulingPen));
    DrawLine(dc, left, y, right, y);
  };
  // Tested before the height, so a list that ends exactly at the bottom is reported as finished
  // and not as a full page.
  if (!section) {
    closeBlock();
    return -1;
  }
  const int h = section->GetPrintRowLines(rowInSection);
  // Rows differ in height and are not split. The absolute value lets y grow in either direction.
  if (h * lineHeight > std::abs(bottom - y)) {
    closeBlock();
    return 0;
  }
  nextY = y + dir * h * lineHeight;
  ++row;
  if (draw) DrawSectionRow(dc, *section, rowInSection, left, y, right, dir, lineHeight, rowNumberWidth, digit);
  return 1;
}

void CListPrinter::DrawSectionRow(Canvas& dc, const CMxSection& section, int row, int left, int top, int right,
                                  int dir, int H, int R, int d) {
  const vorn::Pen thick = SolidPen(m_settings.firstRulingPen);
  const vorn::Pen thin = SolidPen(m_settings.secondRulingPen);
  const int inset = m_settings.columnPadding;
  const int gap = m_settings.lineSpacing;
  const int c = left + R;
  auto line = [&](const vorn::Pen& pen, int x1, int y1, int x2, int y2) {
    // The pen is not restored here; the state scope in PrintSectionPage covers these changes.
    dc.SelectPen(pen);
    DrawLine(dc, x1, y1, x2, y2);
  };

  // The header gets a thick top rule and the first part line a thin one. Later rows rely on the
  // lower cell rules of the row above.
  if (row == 0) {
    line(thick, left, top, right, top);
    const Rect sketch = CSectionsTable::GetSketchRect(c, top, H, right - left, right, dir);
    const int h8 = NormalFont().height;
    CSectionsTable::DrawSectionSketch(dc, section, sketch.left + d, sketch.top + dir * h8, sketch.right - d,
                                      sketch.bottom - dir * h8);
  } else if (row == 1) {
    line(thin, c, top, right, top);
  }

  using Q = CSectionsTable::PrintQuery;
  const int cells = CSectionsTable::GetPrintLayout(Q::printCellCount, row, 0);
  int x = c, previousLine = 0, previousEnd = right;
  for (int i = 0; i < cells; ++i) {
    const int cellLine = CSectionsTable::GetPrintLayout(Q::printCellLine, row, i);
    const int lower = top + dir * cellLine * H;
    const int upper = top + dir * (cellLine - 1) * H;
    if (cellLine != previousLine) {
      x = c;
      const int from = top + dir * previousLine * H;
      line(thick, left, from, left, lower);
      line(thick, right, from, right, lower);
      if (previousLine > 0 && previousEnd < right)
        line(thin, previousEnd, top + dir * (previousLine - 1) * H, previousEnd, from);
      if (R > 0) {
        line(thin, c, from, c, lower);
        if (row == 0 && i == 0)
          DrawText(dc, c - inset, top + dir * (cellLine * H - gap), BottomRight(),
                   StrFormat("%d", m_model.m_sections.GetRowNumber(&section)));
      }
    } else {
      line(thin, x, upper, x, lower);
    }
    const int width = CSectionsTable::GetPrintLayout(Q::printCellRight, row, i);
    const int cellRight = CellRight(x, width, d, inset, right - left, right);
    line(thin, x, lower, cellRight, lower);

    const int code = CSectionsTable::GetPrintLayout(Q::printCellAlign, row, i);
    const int align = CellTextAlign(code, true);
    if (align >= 0) {
      std::string text = CSectionsTable::GetPrintText(row, i, section);
      int tx = (x + cellRight) / 2;
      if (code == kCellLeft) {
        tx = x + inset;
        // A cell from 100 to 176 with inset 3 and digit width 7 holds (176 - 6 - 100) / 7 = 10
        // bytes. Centred and right-aligned texts are not cut.
        if (d > 0) text = CutToBytes(text, (cellRight - 2 * inset - x) / d);
      } else if (code == kCellRight) {
        tx = cellRight - inset;
      }
      DrawText(dc, tx, top + dir * (cellLine * H - gap), align, text);
    }
    x = cellRight;
    previousEnd = cellRight;
    previousLine = cellLine;
  }
  // The loop closes a line's last cell when the next line starts, so the final line is closed
  // here.
  if (cells > 0 && previousEnd < right)
    line(thin, previousEnd, top + dir * (previousLine - 1) * H, previousEnd, top + dir * previousLine * H);
}
