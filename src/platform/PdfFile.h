#pragma once
// A PDF document from the drawing of a PdfCanvas: one page, or many pages
// drawn one after the other on one canvas.
#include <functional>
#include <string>
#include <string_view>

#include "platform/PdfCanvas.h"
#include "platform/PdfFonts.h"

namespace vorn {

// The document's information entries; empty ones are left out.
struct PdfInfo {
  std::u16string title;
  std::u16string creator;
  std::string created;  // "D:20240131120000Z"
};

// zlib's fastest level; 0 writes the streams as they are.
inline constexpr int kPdfFastCompression = 1;

// Writes the document through `write` in pieces. Its streams are compressed
// at `level` (0 to 9), the pieces of the page's operators side by side on the
// workers.
void WritePdf(PdfCanvas& page, const PdfInfo& info, int level, const std::function<void(std::string_view)>& write);

// Writes the document as the file at `path`, replaced whole or left as it
// was; a failure throws std::runtime_error naming the file.
void SavePdf(const std::string& path, PdfCanvas& page, const PdfInfo& info, int level = kPdfFastCompression);

// Writes a document of `pages` pages through `write` in pieces, as they are
// drawn: `draw` draws page n (from 1) on the canvas, whose pages are then
// compressed at `level`, several side by side on the workers. The canvas's
// definitions and the fonts its texts used (fonts may be null) are shared
// by every page and written at the end, compressed at `level` too.
void WritePdfPages(PdfCanvas& canvas, const PdfTextFonts* fonts, int pages, const std::function<void(int)>& draw,
                   const PdfInfo& info, int level, const std::function<void(std::string_view)>& write);

}  // namespace vorn
