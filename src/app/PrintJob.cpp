/*
 * Carries a print job of the lists from the style dialog to the finished pages. PrintDataLists
 * stores the dialog's choices in the model's m_print, measures the printout, asks about a large
 * one and then opens the preview or the printer's dialog. Both hand a printer to RenderPrintout,
 * which counts the pages afresh on its own canvas, cuts them to the printer's range and draws
 * them, or passes to WriteListsPdf when the printer writes a PDF file.
 */
#include "app/PrintJob.h"

#include <QImage>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <algorithm>
#include <cstdio>

#include "app/PrintCanvas.h"
#include "app/PrintGlyphs.h"
#include "app/PrintStyleDlg.h"
#include "drawing/FigOutput.h"
#include "io/PrintFramework.h"
#include "model/DataMng.h"
#include "platform/PdfFonts.h"
#include "platform/Prompts.h"
#include "platform/qt/Guarded.h"
#include "platform/qt/WaitCursor.h"

namespace {

// The option bits of the dialog's check boxes, in the order of its members.
struct CheckOption {
  int CPrintStyleDlg::*member;
  int bit;
};
// Read both ways: filling the dialog tests each bit and applying it sets them, so an option added
// here reaches both. Range and density are radio choices, handled apart.
const CheckOption kCheckOptions[] = {
    {&CPrintStyleDlg::m_bTiers, PRINT_OPT_TIERS},
    {&CPrintStyleDlg::m_bPagePerItem, PRINT_OPT_PAGE_PER_ITEM},
    {&CPrintStyleDlg::m_bRowNumbers, PRINT_OPT_ROW_NUMBERS},
    {&CPrintStyleDlg::m_bExpandGenerated, PRINT_OPT_EXPAND_GENERATED},
    {&CPrintStyleDlg::m_bFrame, PRINT_OPT_FRAME},
    {&CPrintStyleDlg::m_bRules, PRINT_OPT_RULES},
};

// Lays the printout out on a painter that only measures: its pages, or -1
// with the problem when a list cannot place one line on the printer's page
// or the pages are too many.
int LayoutCheck(QPrinter& printer, CMxDataMng& model, std::string& problem) {
  CWaitCursor wait;
  // One pixel is enough, since nothing drawn here is shown. The painter is declared after the
  // image so that it ends first.
  QImage image(1, 1, QImage::Format_RGB32);
  QPainter painter(&image);
  CPrintCanvas canvas(painter);
  CListPrinter lists(model);
  const int pages = lists.CountPages(canvas, PrintableArea(printer));
  if (pages < 0) problem = lists.LayoutError().message;
  return pages;
}

// The pages of the printer's page range in a printout of `pages` pages.
std::pair<int, int> PageRange(const QPrinter& printer, int pages) {
  // A first page of 0 means that no range was chosen. Of 8 pages, a range of 3 to 20 becomes 3 to
  // 8, and 12 to 20 becomes 8 to 8. The clamp needs from <= pages, so callers pass at least 1
  // page.
  if (printer.fromPage() <= 0) return {1, pages};
  const int from = std::min(printer.fromPage(), pages);
  return {from, printer.toPage() > 0 ? std::clamp(printer.toPage(), from, pages) : pages};
}

// The printout as the PDF file the printer names, written by our own canvas:
// its texts are text in fonts of their glyphs, which a reader searches and
// copies as they were drawn.
int WriteListsPdf(QPrinter& printer, CMxDataMng& model, std::string& error) {
  CPrintGlyphs glyphs(printer);
  vorn::PdfTextFonts fonts(glyphs);
  vorn::PdfCanvas canvas(drawing::PdfFrame(printer), &glyphs, &fonts);
  const vorn::Rect printable = PrintableArea(printer);
  CListPrinter lists(model);
  const int counted = lists.CountPages(canvas, printable);
  if (counted < 0) {
    error = lists.LayoutError().message;
    return -1;
  }
  canvas.TakePage();  // what the count left on the canvas
  const auto [from, to] = PageRange(printer, std::max(counted, 1));
  // The callback's page counts from 1 within the file: with the range 3 to 5, three pages are
  // written and page 1 draws page 3 of the printout.
  error = drawing::WritePrinterPdf(printer, canvas, &fonts, to - from + 1,
                                   [&](int page) { lists.DrawPage(canvas, printable, from + page - 1); });
  return error.empty() ? to - from + 1 : -1;
}

void Warn(const std::string& text) { vorn::CurrentPrompts().Message(text, vorn::Buttons::ok, vorn::Icon::warning); }

}  // namespace

vorn::Rect PrintableArea(QPrinter& printer) {
  const QRectF mm = printer.pageRect(QPrinter::Millimeter);
  return {0, 0, static_cast<int>(mm.width() * 10), -static_cast<int>(mm.height() * 10)};
}

void FillPrintStyleDlg(CPrintStyleDlg& dlg, const CMxDataMng& model) {
  const CPrintSettings& s = model.m_print;
  for (int i = 0; i < 3; ++i) {
    dlg.m_strHeader[i] = s.headerFooter[i];
    dlg.m_strFooter[i] = s.headerFooter[3 + i];
  }
  for (const CheckOption& c : kCheckOptions) dlg.*c.member = TestPrintFlag(s, c.bit) ? 1 : 0;
  dlg.m_nRange = TestPrintFlag(s, PRINT_OPT_ALL_LISTS) ? 0 : 1;
  dlg.m_nDensity = TestPrintFlag(s, PRINT_OPT_NORMAL_DENSITY) ? 0 : 1;
  // Margins are stored in 0.1 mm and shown in whole millimetres: 155 shows as 15, which goes back
  // as 150.
  dlg.m_nMargin = {s.margins.left / 10, s.margins.top / 10, s.margins.right / 10, s.margins.bottom / 10};
}

void ApplyPrintStyleDlg(const CPrintStyleDlg& dlg, CMxDataMng& model, const std::vector<int>& ownItems) {
  CPrintSettings& s = model.m_print;
  int options = 0;
  for (const CheckOption& c : kCheckOptions)
    if (dlg.*c.member) options |= c.bit;
  if (dlg.m_nRange == 0) {
    s.SelectAllPrintItems();
    options |= PRINT_OPT_ALL_LISTS;
  } else {
    // Cleared first, so that items chosen for an earlier print do not stay; with an empty ownItems
    // none is selected after it.
    ClearPrintItems(s);
    for (int item : ownItems) SelectPrintItem(s, item);
  }
  const bool normal = dlg.m_nDensity == 0;
  if (normal) options |= PRINT_OPT_NORMAL_DENSITY;
  SetPrintStyle(s, options,
                {dlg.m_strHeader[0], dlg.m_strHeader[1], dlg.m_strHeader[2], dlg.m_strFooter[0], dlg.m_strFooter[1],
                 dlg.m_strFooter[2]},
                {dlg.m_nMargin[0] * 10, dlg.m_nMargin[1] * 10, dlg.m_nMargin[2] * 10, dlg.m_nMargin[3] * 10});
  SetPrintDensity(s, normal);
}

bool RunPrintStyleDlg(QWidget* parent, CMxDataMng& model, const std::vector<int>& ownItems) {
  CPrintStyleDlg dlg(parent);
  FillPrintStyleDlg(dlg, model);
  if (dlg.DoModal() != QDialog::Accepted) return false;
  ApplyPrintStyleDlg(dlg, model, ownItems);
  return true;
}

int RenderPrintout(QPrinter& printer, CMxDataMng& model, std::string& error) {
  CWaitCursor wait;
  model.BindProperties();
  if (drawing::WritesPdfFile(printer)) return WriteListsPdf(printer, model, error);
  QPainter painter;
  if (!painter.begin(&printer)) {
    error = "印刷を開始できません。";
    return -1;
  }
  // The canvas draws in 0.1 mm, of which an inch has 254: at 600 dots per inch one unit is about
  // 2.36 dots.
  const double scale = printer.resolution() / 254.0;
  painter.scale(scale, scale);
  const vorn::Rect printable = PrintableArea(printer);
  CPrintCanvas canvas(painter);
  CListPrinter lists(model);
  const int counted = lists.CountPages(canvas, printable);
  if (counted < 0) {
    error = lists.LayoutError().message;
    // The job is already open on the printer; abort must come before end, which would complete it.
    printer.abort();
    painter.end();
    return -1;
  }
  // A printout in which nothing prints still has its one page.
  const auto [from, to] = PageRange(printer, std::max(counted, 1));
  for (int page = from; page <= to; ++page) {
    // begin has opened the first page, so a new one is started only between pages.
    if (page > from) printer.newPage();
    lists.DrawPage(canvas, printable, page);
  }
  painter.end();
  return to - from + 1;
}

int WritePrintoutPdf(CMxDataMng& model, const QString& path, std::string& error) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setOutputFileName(path);
  return RenderPrintout(printer, model, error);
}

void PrintDataLists(QWidget* parent, CMxDataMng& model, QPrinter& printer, const std::vector<int>& ownItems,
                    bool preview) {
  if (!RunPrintStyleDlg(parent, model, ownItems)) return;
  std::string problem;
  const int pages = LayoutCheck(printer, model, problem);
  if (pages < 0) {
    Warn(problem);
    return;
  }
  if (pages > kPrintPagesToAsk && vorn::CurrentPrompts().Message(LargePrintoutQuestion(pages), vorn::Buttons::yesNo,
                                                                 vorn::Icon::question) != vorn::Answer::yes)
    return;
  std::string error;
  if (preview) {
    QPrintPreviewDialog dialog(&printer, parent);
    // The preview asks for its pages again when its page setup changes, so each request counts and
    // draws anew on the printer it passes. The error text outlives the dialog and is shown once it
    // closes.
    vorn::Connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&model, &error](QPrinter* target) { RenderPrintout(*target, model, error); });
    dialog.exec();
  } else {
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted) return;
    RenderPrintout(printer, model, error);
  }
  if (!error.empty()) Warn(error);
}
