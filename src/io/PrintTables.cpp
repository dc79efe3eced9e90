// The generic list of a data table: a titled, column-headed list, one text
// line per print line, in blocks side by side when tiers are on.
#include <algorithm>

#include "io/PrintDraw.h"
#include "io/PrintFramework.h"
#include "io/PrintIndexes.h"
#include "platform/NumberText.h"

using vorn::Canvas;
using vorn::Rect;
using vorn::StrFormat;
using vorn::TextAlign;

namespace {

int TopCentre() { return static_cast<int>(TextAlign::center) | static_cast<int>(TextAlign::top); }
int TopRight() { return static_cast<int>(TextAlign::right) | static_cast<int>(TextAlign::top); }
int TopLeft() { return static_cast<int>(TextAlign::left) | static_cast<int>(TextAlign::top); }

}  // namespace

int CListPrinter::PrintTablePage(Canvas& dc, int& counter, const Rect& rect, CDataTable& table, bool draw) {
  const int first = counter;
  const ListBox box = BeginList(dc, m_settings, NormalFont(), rect);
  const int dir = box.dir;

  // The title and one heading row come off first: height 500, H 20 and T 40 leave 22 lines.
  int n = (box.Height() - box.H - box.T) / box.H;
  if (n <= 0) {
    counter = first - 1;
    return 0;
  }

  const bool expand = TestPrintFlag(m_settings, PRINT_OPT_EXPAND_GENERATED);
  // The column mode is chosen before the column count, widths and titles are read below.
  table.ColumnLayout(expand ? 0 : 1);
  const int columns = table.GetPrintColumnCount();
  const int W = table.GetPrintWidth() * box.d + 2 * box.inset * columns;
  const int R = box.RowNumberWidth(TestPrintFlag(m_settings, PRINT_OPT_ROW_NUMBERS));
  const int B = W + m_settings.furtherWidth + R;

  int k = 1;
  if (TestPrintFlag(m_settings, PRINT_OPT_TIERS)) {
    k = std::max(1, (box.right - box.left) / std::max(B, 1));
    // Side-by-side blocks need at least five lines per block across: 3 blocks are kept from n = 15
    // on, otherwise the page falls back to one.
    if (n < 5 * k) k = 1;
  }

  // When expanded, the counter and the total are in print lines, of which a record may have
  // several; otherwise they are in records.
  LineIndex* lines = expand ? &LinesOf(table) : nullptr;
  const long long total = lines ? lines->LineCount() : table.GetRowCount();
  const long long remaining = total - first + 1;
  int answer;
  if (remaining <= 0) return rect.top;
  if (remaining < static_cast<long long>(k) * n) {
    // 7 lines left for 2 blocks give n = 4, so the blocks hold 4 and 3.
    n = static_cast<int>((remaining + k - 1) / k);
    answer = box.top + dir * (box.T + n * box.H + m_settings.insets.top);
  } else {
    answer = 0;
    counter = first + k * n - 1;
  }
  if (!draw) return answer;

  CanvasStateScope state(dc, NormalFont(), SolidPen(m_settings.secondRulingPen));
  DrawListTitle(dc, box, TitleFont(), NormalFont(), table.m_strName);

  const bool rules = TestPrintFlag(m_settings, PRINT_OPT_RULES);
  const int headingTop = box.top + dir * box.T;
  const int blockBottom = box.top + dir * (box.T + (n + 1) * box.H);
  // Right edges of the columns, from the block's left edge.
  std::vector<int> rightEdge(columns);
  // The edges include the row number column: R 30, digit width 7, inset 3 and widths 5 and 8 give
  // 71 and 133.
  for (int i = 0, x = R; i < columns; ++i) {
    x += table.GetPrintColumnWidth(i) * box.d + 2 * box.inset;
    rightEdge[i] = x;
  }

  for (int b = 0; b < k; ++b) {
    const int xb = box.left + b * B;
    if (rules) {
      {
        PenScope thick(dc, SolidPen(m_settings.firstRulingPen));
        dc.Rectangle({xb, headingTop, xb + R + W, blockBottom});
      }
      // The rules run from below the heading to above the last row; the outline supplies the top
      // and bottom. The loop for the column rules leaves out the last edge for the same reason.
      for (int s = 1; s <= n; ++s) {
        const int y = headingTop + dir * s * box.H;
        DrawLine(dc, xb, y, xb + R + W, y);
      }
      // Column rules through the heading row and every line row.
      if (R > 0) DrawLine(dc, xb + R, headingTop, xb + R, blockBottom);
      for (int i = 0; i + 1 < columns; ++i) DrawLine(dc, xb + rightEdge[i], headingTop, xb + rightEdge[i], blockBottom);
    }

    const int headingText = headingTop + dir * box.gap;
    if (R > 0) DrawText(dc, xb + R / 2, headingText, TopCentre(), "行");
    for (int i = 0; i < columns; ++i) {
      const int left = i == 0 ? R : rightEdge[i - 1];
      DrawText(dc, xb + (left + rightEdge[i]) / 2, headingText, TopCentre(), table.GetColumnTitle(i));
    }

    for (int s = 0; s < n; ++s) {
      // Widened before multiplying, so a large line number cannot overflow int. The lines fill one
      // block downward before the next.
      const long long j = static_cast<long long>(first) - 1 + static_cast<long long>(b) * n + s;
      const int textY = headingTop + dir * ((s + 1) * box.H + box.gap);
      if (R > 0) DrawText(dc, xb + R - box.inset, textY, TopRight(), StrFormat("%lld", j + 1));
      int item = 0;
      // A slot of -1 means no record. Such a line keeps its number and ruling but gets no text.
      int slot = -1;
      if (lines) {
        slot = lines->Find(j, item);
      } else if (j < total) {
        slot = static_cast<int>(j);
      }
      CMxRecord* row = slot >= 0 ? table.GetRow(slot) : nullptr;
      if (!row) continue;
      // A record with a comment shows it across the whole line in place of its fields, cut to the
      // number of digit widths in W.
      if (!row->GetComment().empty()) {
        const int bytes = box.d > 0 ? W / box.d : 0;
        DrawText(dc, xb + R + box.inset, textY, TopLeft(), CutToBytes(row->GetComment(), bytes));
        continue;
      }
      // item picks the print line within the record and stays 0 when the list is not expanded.
      for (int i = 0; i < columns; ++i)
        DrawText(dc, xb + rightEdge[i] - box.inset, textY, TopRight(), row->GetFieldText(i, item));
    }
  }
  return answer;
}
