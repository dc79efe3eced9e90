#pragma once
// A print job of the data lists: the print-style dialog and the choice of
// items, then the pages on a printer, in the print preview or in a PDF file.
#include <QString>
#include <string>
#include <vector>

#include "platform/Canvas.h"

class CMxDataMng;
class CPrintStyleDlg;
class QPrinter;
class QWidget;

// The printable area of the printer's page in 0.1 mm, y upward from its top.
vorn::Rect PrintableArea(QPrinter& printer);

// The dialog filled from the model's print settings.
void FillPrintStyleDlg(CPrintStyleDlg& dlg, const CMxDataMng& model);
// The dialog's choices into the settings: options, texts, margins, the items
// (all, or the window's own) and the metrics of the density.
void ApplyPrintStyleDlg(const CPrintStyleDlg& dlg, CMxDataMng& model, const std::vector<int>& ownItems);
// Runs the style dialog; false when it was not ended with OK (nothing changes).
bool RunPrintStyleDlg(QWidget* parent, CMxDataMng& model, const std::vector<int>& ownItems);

// Draws every page of the printout on the printer (its page range when one
// is chosen), under the wait cursor; a printer that writes a PDF file gets
// it from our own PDF writer, with texts a reader can search and copy.
// Returns the number of pages drawn, or -1 with the error text when the
// printer or the file cannot be opened or written, a list cannot place one
// line, or the pages are too many.
int RenderPrintout(QPrinter& printer, CMxDataMng& model, std::string& error);
// Writes the printout as an A4 PDF file.
int WritePrintoutPdf(CMxDataMng& model, const QString& path, std::string& error);

// The print and print-preview commands: style dialog, then the printer's
// dialog or the preview. A printout of many pages is asked about first. A
// failure is reported to the user.
void PrintDataLists(QWidget* parent, CMxDataMng& model, QPrinter& printer, const std::vector<int>& ownItems,
                    bool preview);
