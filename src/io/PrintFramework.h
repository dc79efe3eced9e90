#pragma once
// The printed data lists: the print options and items of the model's print
// settings, the header and footer texts, and the pagination of a printout
// into pages. Pages are drawn through a canvas in 0.1 mm units with y growing
// upward: the top of the printable area is 0 and the page runs to negative y.
#include <array>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/DataMng.h"
#include "platform/Canvas.h"

// Bits of the print option word.
inline constexpr int PRINT_OPT_TIERS = 0x1;               // lists in blocks side by side
inline constexpr int PRINT_OPT_FRAME = 0x2;               // a frame around the drawing area
inline constexpr int PRINT_OPT_EXPAND_GENERATED = 0x8;    // one line per generated item
inline constexpr int PRINT_OPT_ROW_NUMBERS = 0x10;        // a running number column
inline constexpr int PRINT_OPT_PAGE_PER_ITEM = 0x40;      // every item on a new page
inline constexpr int PRINT_OPT_ALL_LISTS = 0x100;         // all items, not the active window's
inline constexpr int PRINT_OPT_NORMAL_DENSITY = 0x200;    // normal metrics, else compact
inline constexpr int PRINT_OPT_RULES = 0x400;             // ruled boxes and lines

// The six page texts, in the order of the settings.
enum PageTextPosition { kHeaderLeft, kHeaderCentre, kHeaderRight, kFooterLeft, kFooterCentre, kFooterRight };

void ClearPrintItems(CPrintSettings& settings);
// Item 1 to 49; sections (5) bring the property sheets 6 to 10 and 31 to 34.
void SelectPrintItem(CPrintSettings& settings, int item);
bool TestPrintFlag(const CPrintSettings& settings, int mask);
// Options, the six texts and the margins (0.1 mm: left, top, right, bottom).
void SetPrintStyle(CPrintSettings& settings, int options, const std::array<std::string, 6>& texts,
                   const vorn::Rect& margins);
// Fonts, gaps, insets and pens of the normal or the compact density.
void SetPrintDensity(CPrintSettings& settings, bool normal);

// The text with "%P", "%F", "%N", "%T" and "%D" replaced, in that order.
std::string ExpandHeaderMacros(std::string text, int page, const std::string& path, const std::string& title,
                               const std::tm& now);
// The drawing area: the printable area less the margins.
vorn::Rect PrintPageRect(const CPrintSettings& settings, const vorn::Rect& printable);

// A printout of more pages than this is asked about before it is printed,
// one of more than the most pages is refused.
inline constexpr int kPrintPagesToAsk = 10000;
inline constexpr int kMostPrintPages = 100000;

// The question before a printout of more than kPrintPagesToAsk pages.
std::string LargePrintoutQuestion(int pages);

// A list that cannot place one line on an empty page, or a printout of more
// than the most pages: the printout stops.
struct PrintLayoutError {
  int item = 0;
  std::string message;
};

// One print job over a model: counts its pages and draws any of them. The
// page routines answer, as every list page does, the y at which the next
// item may begin, 0 when the page is full (the counter then holds one less
// than the first line of the next page), or the y given when they placed
// nothing. A job keeps where each page begins, and per list the running
// positions of its lines, so that counting and drawing every page is linear
// in the rows.
class CListPrinter {
 public:
  explicit CListPrinter(CMxDataMng& model);
  ~CListPrinter();
  CListPrinter(const CListPrinter&) = delete;
  CListPrinter& operator=(const CListPrinter&) = delete;

  // The clock of "%D" and "%T"; the local time unless a test sets it.
  std::function<std::tm()> m_clock;

  // Lays the printout out on the printable area (as the printer gives it,
  // y upward). Returns the number of pages, 0 when no item prints anything,
  // -1 when a list cannot place one line on an empty page or the pages pass
  // kMostPrintPages (LayoutError()). The full pages of a list in a row are
  // counted at once, from its line count.
  int CountPages(vorn::Canvas& dc, const vorn::Rect& printable);
  // Header, footer, frame and the lists of one page (from 1); CountPages first.
  void DrawPage(vorn::Canvas& dc, const vorn::Rect& printable, int page);
  const PrintLayoutError& LayoutError() const { return m_error; }

  std::string GetPageText(int position, int page) const;
  void DrawHeaderFooter(vorn::Canvas& dc, const vorn::Rect& rect, int page) const;

  // The dispatcher by item number, and the page routines it calls.
  int PrintItem(vorn::Canvas& dc, int item, int& counter, const vorn::Rect& rect, bool draw);
  int PrintTablePage(vorn::Canvas& dc, int& counter, const vorn::Rect& rect, CDataTable& table, bool draw);
  int PrintPropertyPage(vorn::Canvas& dc, int& counter, const vorn::Rect& rect, int item, bool draw);
  int PrintSectionPage(vorn::Canvas& dc, int& counter, const vorn::Rect& rect, bool draw);
  int PrintMaterials(vorn::Canvas& dc, int& counter, const vorn::Rect& rect, bool draw);
  int PrintGravity(vorn::Canvas& dc, int& counter, const vorn::Rect& rect, bool draw);
  int PrintDamping(vorn::Canvas& dc, int& counter, const vorn::Rect& rect, bool draw);
  int PrintWaveVelocity(vorn::Canvas& dc, int& counter, const vorn::Rect& rect, bool draw);
  int PrintFileAccess(vorn::Canvas& dc, int& counter, const vorn::Rect& rect, bool draw);
  int PrintDynamicConditions(vorn::Canvas& dc, int& counter, const vorn::Rect& rect, bool draw);
  int PrintStaticConditions(vorn::Canvas& dc, int& counter, const vorn::Rect& rect, bool draw);

  // The title an item prints under; "" for an item without a list.
  std::string ItemTitle(int item);

  vorn::Font NormalFont() const;
  vorn::Font TitleFont() const;

 private:
  struct PageStart {
    int slot;     // item slot the page begins with
    int counter;  // that item's line counter on the page
  };
  // Pages in a row that begin with the same item, each `step` lines after the one before.
  struct PageRun {
    int firstPage;
    int pages;
    PageStart start;
    int step;
  };
  struct LineIndex;
  struct SectionIndex;

  // The pagination loop from a page's start; with drawPage > 0 it draws
  // that page and stops after it. Returns the pages that received something.
  int Paginate(vorn::Canvas& dc, const vorn::Rect& printable, int drawPage);
  vorn::Rect DrawingRect(const vorn::Rect& printable) const;
  // Where a counted page begins.
  PageStart StartOf(int page) const;
  int CountedPages() const { return m_aPageRuns.empty() ? 0 : m_aPageRuns.back().firstPage + m_aPageRuns.back().pages - 1; }
  void NotePageStarts(int firstPage, int pages, PageStart start, int step);
  // The print lines of an item printed as a generic table list; -1 for other items.
  long long TableListLines(int item);

  // Running positions of the expanded lines of a table.
  LineIndex& LinesOf(CDataTable& table);
  SectionIndex& Sections();
  int PlaceSectionRow(vorn::Canvas& dc, int& row, int left, int y, int right, int bottom, bool draw, int& nextY,
                      int dir, int lineHeight, int rowNumberWidth, int digit);
  void DrawSectionRow(vorn::Canvas& dc, const CMxSection& section, int row, int left, int top, int right, int dir,
                      int lineHeight, int rowNumberWidth, int digit);

  CMxDataMng& m_model;
  CPrintSettings& m_settings;
  std::vector<PageRun> m_aPageRuns;  // from page 1, in page order
  PrintLayoutError m_error;
  std::vector<std::pair<CDataTable*, std::unique_ptr<LineIndex>>> m_lineIndexes;
  std::unique_ptr<SectionIndex> m_sectionIndex;
};
