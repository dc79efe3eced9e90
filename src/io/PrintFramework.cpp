/*
 * Holds the print settings helpers and the page loop of a print job. CountPages runs Paginate
 * without drawing; the loop walks the item slots, hands each to PrintItem and notes the slot and
 * line with which each page begins. DrawPage looks such a start up and runs the same loop from
 * there for one page, so it needs a count made with the same settings and printable area. Loop and
 * page routines talk through the answered y and the line counter. The indexes at the end lead from
 * a running print line back to its row or section.
 */
#include "io/PrintFramework.h"

#include <algorithm>
#include <climits>

#include "io/PrintDraw.h"
#include "io/PrintIndexes.h"
#include "platform/NumberText.h"
#include "records/CardFormat.h"

using vorn::Canvas;
using vorn::Rect;
using vorn::StrFormat;
using vorn::TextAlign;

namespace {

constexpr int kItemCount = CPrintSettings::kItemCount;

// Print metrics of one density.
struct DensityMetrics {
  int bodyFont, titleFont, gap, inset, blockGap, thickPen, thinPen;
  Rect insets;
};
constexpr DensityMetrics kNormalDensity{30, 60, 5, 5, 50, 5, 1, {50, 30, 50, 30}};
constexpr DensityMetrics kCompactDensity{20, 30, 0, 0, 20, 1, 1, {20, 20, 20, 20}};

std::tm LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

bool HasRows(const CDataTable& table) { return table.GetRowCount() > 0; }

// Items printed as the generic list of the table with their number as id.
bool IsTableListItem(int item) {
  // These numbers are print items and table ids at once. Item 25 is handled beside this test
  // because its table has the id 24, a number that as an item stands for m_analysis.
  switch (item) {
    case 1: case 2: case 3: case 11: case 12: case 13: case 14: case 15: case 16: case 17: case 29: return true;
    default: return false;
  }
}

int Align(TextAlign horizontal, TextAlign vertical) {
  return static_cast<int>(horizontal) | static_cast<int>(vertical);
}

}  // namespace

void ClearPrintItems(CPrintSettings& settings) { settings.items.fill(0); }

// Item n sits in slot n - 1, so the lists print in number order however they were picked, and
// picking one twice changes nothing. A slot left at 0 prints nothing. Numbers outside 1 to
// kItemCount are ignored.
void SelectPrintItem(CPrintSettings& settings, int item) {
  if (item < 1 || item > kItemCount) return;
  settings.items[item - 1] = item;
  if (item == 5)
    for (int property : {6, 7, 8, 9, 10, 31, 32, 33, 34}) settings.items[property - 1] = property;
}

bool TestPrintFlag(const CPrintSettings& settings, int mask) { return (settings.flags & mask) != 0; }

void SetPrintStyle(CPrintSettings& settings, int options, const std::array<std::string, 6>& texts,
                   const Rect& margins) {
  settings.flags = options;
  settings.headerFooter = texts;
  settings.margins = margins;
}

void SetPrintDensity(CPrintSettings& settings, bool normal) {
  const DensityMetrics& m = normal ? kNormalDensity : kCompactDensity;
  settings.bodyFontHeight = m.bodyFont;
  settings.titleFontHeight = m.titleFont;
  settings.lineSpacing = m.gap;
  settings.columnPadding = m.inset;
  settings.furtherWidth = m.blockGap;
  settings.firstRulingPen = m.thickPen;
  settings.secondRulingPen = m.thinPen;
  settings.insets = m.insets;
}

std::string ExpandHeaderMacros(std::string text, int page, const std::string& path, const std::string& title,
                               const std::tm& now) {
  // Each replacement runs over the result of the ones before it: a title holding %D ends up
  // showing the date, while %P inside a title stays as it is.
  text = ReplaceAll(std::move(text), "%P", StrFormat("%d", page));
  text = ReplaceAll(std::move(text), "%F", path);
  text = ReplaceAll(std::move(text), "%N", title);
  text = ReplaceAll(std::move(text), "%T", StrFormat("%d:%02d", now.tm_hour, now.tm_min));
  return ReplaceAll(std::move(text), "%D",
                    StrFormat("%d年%d月%d日", now.tm_year + 1900, now.tm_mon + 1, now.tm_mday));
}

std::string LargePrintoutQuestion(int pages) {
  return StrFormat("印刷するページ数は %d ページです。\n印刷しますか?", pages);
}

// The margins move the edges inwards whichever way y runs. With y upward, top 0 and bottom -2970,
// margins of 100 and 150 give -100 and -2820.
Rect PrintPageRect(const CPrintSettings& settings, const Rect& printable) {
  const Rect& m = settings.margins;
  Rect r{printable.left + m.left, 0, printable.right - m.right, 0};
  if (printable.top < printable.bottom) {
    r.top = printable.top + m.top;
    r.bottom = printable.bottom - m.bottom;
  } else {
    r.top = printable.top - m.top;
    r.bottom = printable.bottom + m.bottom;
  }
  return r;
}

// ---- the job ----

CListPrinter::CListPrinter(CMxDataMng& model) : m_clock(LocalNow), m_model(model), m_settings(model.m_print) {}

// Defined here because the unique_ptr members need LineIndex and SectionIndex as complete types to
// delete them, and the header only declares the two.
CListPrinter::~CListPrinter() = default;

vorn::Font CListPrinter::NormalFont() const { return {m_settings.bodyFontFace, m_settings.bodyFontHeight, 400}; }

vorn::Font CListPrinter::TitleFont() const { return {m_settings.titleFontFace, m_settings.titleFontHeight, 400}; }

std::string CListPrinter::GetPageText(int position, int page) const {
  if (position < 0 || position >= static_cast<int>(m_settings.headerFooter.size())) return {};
  return ExpandHeaderMacros(m_settings.headerFooter[position], page, m_settings.documentPath,
                            m_model.m_title.m_strTitle, m_clock());
}

void CListPrinter::DrawHeaderFooter(Canvas& dc, const Rect& rect, int page) const {
  CanvasStateScope state(dc, NormalFont(), SolidPen(1));
  const int g = m_settings.lineSpacing;
  const int centre = (rect.left + rect.right) / 2;
  struct Place {
    int position, x, y;
    TextAlign horizontal, vertical;
  };
  // Header texts stand a gap above the area and footer texts hang a gap below it, so both lie in
  // the margins and take no room from the lists.
  const Place places[] = {
      {kHeaderLeft, rect.left, rect.top + g, TextAlign::left, TextAlign::bottom},
      {kHeaderCentre, centre, rect.top + g, TextAlign::center, TextAlign::bottom},
      {kHeaderRight, rect.right, rect.top + g, TextAlign::right, TextAlign::bottom},
      {kFooterLeft, rect.left, rect.bottom - g, TextAlign::left, TextAlign::top},
      {kFooterCentre, centre, rect.bottom - g, TextAlign::center, TextAlign::top},
      {kFooterRight, rect.right, rect.bottom - g, TextAlign::right, TextAlign::top},
  };
  for (const Place& p : places) DrawText(dc, p.x, p.y, Align(p.horizontal, p.vertical), GetPageText(p.position, page));
}

// With a top of 0, an item that places nothing would answer 0 as well, and the page loop would
// take that for a full page.
Rect CListPrinter::DrawingRect(const Rect& printable) const {
  Rect area = PrintPageRect(m_settings, printable);
  // 0 is the page routines' answer for a full page.
  if (area.top == 0) area.top = 1;
  return area;
}

int CListPrinter::CountPages(Canvas& dc, const Rect& printable) {
  m_aPageRuns.assign(1, {1, 1, {0, 1}, 0});
  m_error = {};
  return Paginate(dc, printable, 0);
}

void CListPrinter::DrawPage(Canvas& dc, const Rect& printable, int page) {
  const Rect area = DrawingRect(printable);
  DrawHeaderFooter(dc, area, page);
  if (TestPrintFlag(m_settings, PRINT_OPT_FRAME)) {
    PenScope pen(dc, SolidPen(m_settings.framePen));
    const vorn::Brush brush = dc.SelectBrush({});
    dc.Rectangle(area);
    dc.SelectBrush(brush);
  }
  // Without a count only page 1 has a known start. A page past the counted ones gets its header,
  // footer and frame but no lists.
  if (m_aPageRuns.empty()) m_aPageRuns.assign(1, {1, 1, {0, 1}, 0});
  if (page >= 1 && page <= CountedPages()) Paginate(dc, printable, page);
}

CListPrinter::PageStart CListPrinter::StartOf(int page) const {
  const auto run = std::upper_bound(m_aPageRuns.begin(), m_aPageRuns.end(), page,
                                    [](int p, const PageRun& r) { return p < r.firstPage; }) - 1;
  return {run->start.slot, run->start.counter + (page - run->firstPage) * run->step};
}

// Pages must arrive in order; a call that does not follow directly on the last counted page is
// ignored, which keeps the runs gapless for StartOf.
void CListPrinter::NotePageStarts(int firstPage, int pages, PageStart start, int step) {
  if (pages <= 0 || firstPage != CountedPages() + 1) return;
  PageRun& last = m_aPageRuns.back();
  // A page that goes on as the run before it does joins that run.
  if (last.start.slot == start.slot && (last.pages == 1 || last.step == step) &&
      last.start.counter + last.pages * step == start.counter) {
    last.step = step;
    last.pages += pages;
    return;
  }
  m_aPageRuns.push_back({firstPage, pages, start, step});
}

long long CListPrinter::TableListLines(int item) {
  if (!IsTableListItem(item) && item != 25) return -1;
  CDataTable* table = m_model.GetTableById(item == 25 ? 24 : item);
  if (!table) return -1;
  return TestPrintFlag(m_settings, PRINT_OPT_EXPAND_GENERATED) ? LinesOf(*table).LineCount() : table->GetRowCount();
}

// The counter is the next line an item has to print. An answer other than 0 ends the item; 0 means
// that the page is full and the item goes on overleaf, one line after the counter the routine
// left. Counting passes drawPage 0, which equals no page number, so PrintItem is then never told
// to draw.
int CListPrinter::Paginate(Canvas& dc, const Rect& printable, int drawPage) {
  const Rect area = DrawingRect(printable);
  const bool counting = drawPage == 0;
  const bool pagePerItem = TestPrintFlag(m_settings, PRINT_OPT_PAGE_PER_ITEM);
  int page = 1;
  PageStart start{0, 1};
  if (!counting) {
    page = drawPage;
    start = StartOf(drawPage);
  }
  auto notePageStart = [&](int slot, int counter) {
    if (counting) NotePageStarts(page, 1, {slot, counter}, 0);
  };
  auto tooMany = [&](int item) {
    m_error = {item, StrFormat("印刷するページ数が上限の %d ページを超えるため、印刷できません。", kMostPrintPages)};
    return -1;
  };

  // The last page that received something; a page opened after it and left empty does not count.
  int lastPage = 0;
  int y = area.top;
  int counter = start.counter;
  for (int slot = start.slot; slot < kItemCount; ++slot, counter = 1) {
    const int item = m_settings.items[slot];
    for (;;) {
      const int before = counter;
      const bool fromTop = y == area.top;
      const int answer = PrintItem(dc, item, counter, {area.left, y, area.right, area.bottom}, page == drawPage);
      if (answer != 0) {
        // An item that answers the y it was given printed nothing, so it does not use up a page of
        // its own under PRINT_OPT_PAGE_PER_ITEM.
        if (answer != y) {
          lastPage = page;
          if (pagePerItem) {
            ++page;
            y = area.top;
            notePageStart(slot + 1, 1);
          } else {
            y = answer;
          }
        }
        break;
      }
      // After placing lines the counter stands at the last one printed. A lower counter means that
      // not even one line fitted below the earlier items; the list then starts again on a new
      // page, and failing there too is an error.
      if (counter >= before) {
        lastPage = page;
      } else if (y == area.top) {
        // Not one line fits on an empty page: the next page would be the same.
        m_error = {item, StrFormat("「%s」は1行も用紙に収まらないため印刷できません。余白を小さくするか、"
                                   "大きな用紙を選んでください。",
                                   ItemTitle(item).c_str())};
        return -1;
      }
      ++page;
      ++counter;
      y = area.top;
      notePageStart(slot, counter);
      if (!counting && page > drawPage) return lastPage;
      if (counting && lastPage > kMostPrintPages) return tooMany(item);
      // A generic list fills every page from the top alike: the pages it
      // fills whole are counted at once.
      const long long lines = counting && fromTop && counter > before ? TableListLines(item) : -1;
      if (lines < 0) continue;
      const long long step = counter - before;
      const long long fullPages = (lines - counter + 1) / step;
      if (fullPages <= 0) continue;
      // Tested in long long before anything is narrowed to int.
      if (lastPage + fullPages > kMostPrintPages || counter + (fullPages + 1) * step > INT_MAX) return tooMany(item);
      NotePageStarts(page + 1, static_cast<int>(fullPages), {slot, static_cast<int>(counter + step)},
                     static_cast<int>(step));
      page += static_cast<int>(fullPages);
      counter += static_cast<int>(fullPages * step);
      lastPage = page - 1;
    }
    if (!counting && page > drawPage) return lastPage;
  }
  if (counting && lastPage > kMostPrintPages) return tooMany(0);
  return lastPage;
}

// ---- dispatch ----

int CListPrinter::PrintItem(Canvas& dc, int item, int& counter, const Rect& rect, bool draw) {
  // A list without content answers rect.top, so no title is printed over nothing. Numbers without
  // a case, 0 among them, do the same.
  CMxDataMng& m = m_model;
  if (IsTableListItem(item) || item == 25) {
    CDataTable* table = m.GetTableById(item == 25 ? 24 : item);
    if (table && HasRows(*table)) return PrintTablePage(dc, counter, rect, *table, draw);
    return rect.top;
  }
  switch (item) {
    case 4: return HasRows(m.m_materials) ? PrintMaterials(dc, counter, rect, draw) : rect.top;
    case 5: return HasRows(m.m_sections) ? PrintSectionPage(dc, counter, rect, draw) : rect.top;
    case 6: return HasRows(m.m_scalar) ? PrintPropertyPage(dc, counter, rect, item, draw) : rect.top;
    case 7: return HasRows(m.m_nspring) ? PrintPropertyPage(dc, counter, rect, item, draw) : rect.top;
    case 8: return HasRows(m.m_nsp2) ? PrintPropertyPage(dc, counter, rect, item, draw) : rect.top;
    case 9: return HasRows(m.m_gap) ? PrintPropertyPage(dc, counter, rect, item, draw) : rect.top;
    case 10: return HasRows(m.m_gproperty) ? PrintPropertyPage(dc, counter, rect, item, draw) : rect.top;
    case 21: return HasRows(m.m_functions) ? PrintPropertyPage(dc, counter, rect, item, draw) : rect.top;
    case 18: return !m.m_gravity.IsEmpty() ? PrintGravity(dc, counter, rect, draw) : rect.top;
    case 19: return !m.m_damping.IsEmpty() ? PrintDamping(dc, counter, rect, draw) : rect.top;
    case 20: return !m.m_base.IsEmpty() ? PrintWaveVelocity(dc, counter, rect, draw) : rect.top;
    case 22: {
      const bool any = !m.m_initial1.IsEmpty() || !m.m_restart1.IsEmpty() || !m.m_restart2.IsEmpty() ||
                       !m.m_ckpoint1.IsEmpty() || !m.m_ckpoint2.IsEmpty();
      return any ? PrintFileAccess(dc, counter, rect, draw) : rect.top;
    }
    case 23: return !m.m_dynamic.IsEmpty() ? PrintDynamicConditions(dc, counter, rect, draw) : rect.top;
    case 24: return !m.m_analysis.IsEmpty() ? PrintStaticConditions(dc, counter, rect, draw) : rect.top;
    default: return rect.top;
  }
}

std::string CListPrinter::ItemTitle(int item) {
  CMxDataMng& m = m_model;
  if (IsTableListItem(item) || item == 25) {
    CDataTable* table = m.GetTableById(item == 25 ? 24 : item);
    return table ? table->m_strName : std::string();
  }
  switch (item) {
    case 4: return m.m_materials.m_strName;
    case 5: return m.m_sections.m_strName;
    case 6: return m.m_scalar.m_strName;
    case 7: return m.m_nspring.m_strName;
    case 8: return m.m_nsp2.m_strName;
    case 9: return m.m_gap.m_strName;
    case 10: return m.m_gproperty.m_strName;
    case 21: return m.m_functions.m_strName;
    case 18: return m.m_gravity.m_strName;
    case 19: return m.m_damping.m_strName;
    case 20: return m.m_base.m_strName;
    case 22: return "ファイルアクセス";
    case 23: return m.m_dynamic.m_strName;
    case 24: return m.m_analysis.m_strName;
    default: return {};
  }
}

// ---- running positions ----

void CListPrinter::LineIndex::Build(CDataTable& table) {
  const int rows = table.GetRowCount();
  firstLine.assign(rows + 1, 0);
  long long line = 0;
  for (int i = 0; i < rows; ++i) {
    firstLine[i] = line;
    CMxRecord* row = table.GetRow(i);
    line += row ? std::max(row->GetCount(), 0) : 1;
  }
  firstLine[rows] = line;
  generation = table.Generation();
}

int CListPrinter::LineIndex::Find(long long line, int& item) const {
  if (line < 0 || line >= LineCount()) return -1;
  // The last slot whose first line is at or before the line.
  const auto it = std::upper_bound(firstLine.begin(), firstLine.end() - 1, line) - 1;
  item = static_cast<int>(line - *it);
  return static_cast<int>(it - firstLine.begin());
}

// An index is rebuilt in place once the table's generation or row count differs. It lives behind a
// unique_ptr, so its reference stays valid when another table makes the vector grow.
CListPrinter::LineIndex& CListPrinter::LinesOf(CDataTable& table) {
  for (auto& [owner, index] : m_lineIndexes)
    if (owner == &table) {
      if (index->generation != table.Generation() || index->firstLine.size() != size_t(table.GetRowCount()) + 1)
        index->Build(table);
      return *index;
    }
  auto index = std::make_unique<LineIndex>();
  index->Build(table);
  m_lineIndexes.emplace_back(&table, std::move(index));
  return *m_lineIndexes.back().second;
}

// Missing sections are skipped, so a position in sections is not a slot number.
void CListPrinter::SectionIndex::Build(const CSectionsTable& table) {
  sections.clear();
  firstRow.clear();
  long long row = 0;
  for (int i = 0; i < table.GetRowCount(); ++i) {
    const CMxSection* section = table.At(i);
    if (!section) continue;
    sections.push_back(section);
    firstRow.push_back(row);
    row += section->GetPrintRows();
  }
  firstRow.push_back(row);
  generation = table.Generation();
}

// Needs a built index. With first rows 0 and 12 and total 20, print row 15 is row 3 of the second
// section.
const CMxSection* CListPrinter::SectionIndex::Find(long long printRow, int& rowInSection) const {
  if (printRow < 0 || printRow >= firstRow.back()) return nullptr;
  const auto it = std::upper_bound(firstRow.begin(), firstRow.end() - 1, printRow) - 1;
  rowInSection = static_cast<int>(printRow - *it);
  return sections[it - firstRow.begin()];
}

// Build leaves at least the total in firstRow, so an empty vector means not built yet; the
// generation starts at 0 and could match by chance.
CListPrinter::SectionIndex& CListPrinter::Sections() {
  if (!m_sectionIndex) m_sectionIndex = std::make_unique<SectionIndex>();
  if (m_sectionIndex->firstRow.empty() || m_sectionIndex->generation != m_model.m_sections.Generation())
    m_sectionIndex->Build(m_model.m_sections);
  return *m_sectionIndex;
}
