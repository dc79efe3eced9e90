#pragma once
// A one-page PDF document from the drawing of a PdfCanvas.
#include <functional>
#include <string>
#include <string_view>

#include "platform/PdfCanvas.h"

namespace vorn {

// The document's information entries; empty ones are left out.
struct PdfInfo {
  std::u16string title;
  std::u16string creator;
  std::string created;  // "D:20240131120000Z"
};

// zlib's fastest level; 0 writes the page's operators as they are.
inline constexpr int kPdfFastCompression = 1;

// Writes the document through `write` in pieces. The page's operators are
// compressed at `level` (0 to 9), their pieces side by side on the workers.
void WritePdf(PdfCanvas& page, const PdfInfo& info, int level, const std::function<void(std::string_view)>& write);

// Writes the document as the file at `path`, replaced whole or left as it
// was; a failure throws std::runtime_error naming the file.
void SavePdf(const std::string& path, PdfCanvas& page, const PdfInfo& info, int level = kPdfFastCompression);

}  // namespace vorn
