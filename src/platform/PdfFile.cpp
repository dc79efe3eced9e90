#include "platform/PdfFile.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "platform/AtomicFile.h"
#include "platform/Workers.h"

namespace vorn {
namespace {

std::string InfoDictionary(const PdfInfo& info) {
  std::string entries;
  if (!info.title.empty()) entries += " /Title " + PdfHexText(info.title);
  if (!info.creator.empty()) entries += " /Creator " + PdfHexText(info.creator);
  if (!info.created.empty()) entries += " /CreationDate (" + info.created + ")";
  return "<<" + entries + " >>";
}

// The stream dictionary of a definition, without its length.
std::string DefinitionDictionary(const PdfCanvas::Definition& d, const PdfCanvas& page) {
  const std::string box = "/BBox [" + PdfReal(d.box[0]) + " " + PdfReal(d.box[1]) + " " + PdfReal(d.box[2]) + " " +
                          PdfReal(d.box[3]) + "]";
  return d.pattern ? "<< /Type /Pattern /PatternType 1 /PaintType 2 /TilingType 1 " + box +
                         " /XStep 8 /YStep 8 /Matrix " + page.PatternMatrix() + " /Resources << >>"
                   : "<< /Type /XObject /Subtype /Form " + box;
}

std::string Deflate(const std::string& bytes, int level) {
  uLongf size = compressBound(static_cast<uLong>(bytes.size()));
  std::string packed(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
                static_cast<uLong>(bytes.size()), level) != Z_OK)
    throw std::runtime_error("The page could not be compressed.");
  packed.resize(size);
  return packed;
}

// Writes numbered objects and keeps their places for the cross-reference table.
class ObjectWriter {
 public:
  explicit ObjectWriter(const std::function<void(std::string_view)>& write) : m_write(write) {}

  // Small pieces go out together.
  void Put(std::string_view bytes) {
    m_nAt += bytes.size();
    if (m_strHeld.size() + bytes.size() <= kHeldBytes) {
      m_strHeld += bytes;
      return;
    }
    Flush();
    if (bytes.size() < kHeldBytes) m_strHeld = bytes;
    else m_write(bytes);
  }
  void Flush() {
    if (!m_strHeld.empty()) m_write(m_strHeld);
    m_strHeld.clear();
  }
  void Object(int number, const std::string& body) {
    Begin(number);
    Put(body);
    Put("\nendobj\n");
  }
  void Stream(int number, std::string dictionary, const std::string& bytes) {
    Begin(number);
    Put(dictionary + " /Length " + std::to_string(bytes.size()) + " >>\nstream\n");
    Put(bytes);
    Put("\nendstream\nendobj\n");
  }
  void End() {
    const size_t xref = m_nAt;
    std::string table = "xref\n0 " + std::to_string(m_aPlaces.size() + 1) + "\n0000000000 65535 f \n";
    char line[24];
    for (size_t place : m_aPlaces) {
      std::snprintf(line, sizeof line, "%010zu 00000 n \n", place);
      table += line;
    }
    table += "trailer\n<< /Size " + std::to_string(m_aPlaces.size() + 1) + " /Info 1 0 R /Root 2 0 R >>\nstartxref\n" +
             std::to_string(xref) + "\n%%EOF\n";
    Put(table);
    Flush();
  }

 private:
  void Begin(int number) {
    if (m_aPlaces.size() < static_cast<size_t>(number)) m_aPlaces.resize(static_cast<size_t>(number));
    m_aPlaces[static_cast<size_t>(number) - 1] = m_nAt;
    Put(std::to_string(number) + " 0 obj\n");
  }

  static constexpr size_t kHeldBytes = 64 * 1024;
  const std::function<void(std::string_view)>& m_write;
  std::string m_strHeld;
  size_t m_nAt = 0;
  std::vector<size_t> m_aPlaces;
};

}  // namespace

void WritePdf(PdfCanvas& page, const PdfInfo& info, int level, const std::function<void(std::string_view)>& write) {
  const std::vector<std::string>& pieces = page.Finish();
  std::vector<std::string> packed(level > 0 ? pieces.size() : 0);
  if (level > 0)
    ParallelFor(static_cast<int>(pieces.size()), [&](int i) { packed[i] = Deflate(pieces[i], level); });

  const auto& definitions = page.Definitions();
  constexpr int kFirstDefinition = 6;
  const int firstPiece = kFirstDefinition + static_cast<int>(definitions.size());

  ObjectWriter out(write);
  out.Put("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
  out.Object(1, InfoDictionary(info));
  out.Object(2, "<< /Type /Catalog /Pages 3 0 R >>");
  out.Object(3, "<< /Type /Pages /Kids [4 0 R] /Count 1 >>");

  std::string patterns, forms, contents;
  const auto reference = [](std::string& list, int object) {
    list.append(" ").append(std::to_string(object)).append(" 0 R");
  };
  for (size_t i = 0; i < definitions.size(); ++i) {
    std::string& list = definitions[i].pattern ? patterns : forms;
    list.append(" /").append(definitions[i].name);
    reference(list, kFirstDefinition + static_cast<int>(i));
  }
  for (size_t i = 0; i < pieces.size(); ++i) reference(contents, firstPiece + static_cast<int>(i));
  const PdfPageFrame& frame = page.Frame();
  out.Object(4, "<< /Type /Page /Parent 3 0 R /MediaBox [0 0 " + PdfReal(frame.width) + " " + PdfReal(frame.height) +
                    "]\n/Resources << /ExtGState << /GSa 5 0 R >> /ColorSpace << /PCSp [/Pattern /DeviceRGB] >>"
                    " /Pattern <<" + patterns + " >>\n/XObject <<" + forms + " >> >>\n/Contents [" +
                    contents.substr(1) + "] >>");
  // Stroke adjustment, as the printer's own output asks for it.
  out.Object(5, "<< /Type /ExtGState /SA true /SM 0.02 /ca 1.0 /CA 1.0 /AIS false /SMask /None >>");

  for (size_t i = 0; i < definitions.size(); ++i) {
    const PdfCanvas::Definition& d = definitions[i];
    out.Stream(kFirstDefinition + static_cast<int>(i), DefinitionDictionary(d, page), d.body);
  }
  for (size_t i = 0; i < pieces.size(); ++i)
    out.Stream(firstPiece + static_cast<int>(i), level > 0 ? "<< /Filter /FlateDecode" : "<<",
               level > 0 ? packed[i] : pieces[i]);
  out.End();
}

void WritePdfPages(PdfCanvas& canvas, const PdfTextFonts* fonts, int pages, const std::function<void(int)>& draw,
                   const PdfInfo& info, int level, const std::function<void(std::string_view)>& write) {
  constexpr int kResources = 4, kState = 5, kFirstPage = 6;
  ObjectWriter out(write);
  out.Put("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
  int next = kFirstPage;
  std::string kids;
  const PdfPageFrame& frame = canvas.Frame();
  const std::string mediaBox = "[0 0 " + PdfReal(frame.width) + " " + PdfReal(frame.height) + "]";

  // Pages are drawn in batches whose pieces are compressed side by side.
  constexpr int kBatch = 32;
  std::vector<std::vector<std::string>> batch;
  std::vector<std::pair<int, int>> pieceOf;  // page in the batch, piece in the page
  std::vector<std::string> packed;
  for (int first = 1; first <= pages; first += kBatch) {
    const int last = std::min(pages, first + kBatch - 1);
    batch.clear();
    for (int page = first; page <= last; ++page) {
      draw(page);
      batch.push_back(canvas.TakePage());
    }
    pieceOf.clear();
    for (size_t p = 0; p < batch.size(); ++p)
      for (size_t i = 0; i < batch[p].size(); ++i) pieceOf.emplace_back(static_cast<int>(p), static_cast<int>(i));
    packed.assign(level > 0 ? pieceOf.size() : 0, std::string());
    if (level > 0)
      ParallelFor(static_cast<int>(pieceOf.size()), [&](int k) {
        packed[k] = Deflate(batch[pieceOf[k].first][pieceOf[k].second], level);
      });
    size_t k = 0;
    for (const std::vector<std::string>& pieces : batch) {
      const int page = next++;
      std::string contents;
      for (size_t i = 0; i < pieces.size(); ++i) contents += " " + std::to_string(page + 1 + static_cast<int>(i)) + " 0 R";
      kids += " " + std::to_string(page) + " 0 R";
      out.Object(page, "<< /Type /Page /Parent 3 0 R /MediaBox " + mediaBox + " /Resources " +
                           std::to_string(kResources) + " 0 R /Contents [" + contents.substr(1) + "] >>");
      for (const std::string& piece : pieces) {
        const std::string& bytes = level > 0 ? packed[k] : piece;
        out.Stream(next++, level > 0 ? "<< /Filter /FlateDecode" : "<<", bytes);
        ++k;
      }
    }
  }

  std::string patterns, forms, fontList;
  const auto& definitions = canvas.Definitions();
  for (const PdfCanvas::Definition& d : definitions) {
    const int number = next++;
    (d.pattern ? patterns : forms) += " /" + d.name + " " + std::to_string(number) + " 0 R";
    out.Stream(number, DefinitionDictionary(d, canvas), d.body);
  }
  const int fontCount = fonts ? static_cast<int>(fonts->Fonts().size()) : 0;
  for (int f = 0; f < fontCount; ++f) {
    const auto& chars = fonts->Fonts()[f].chars;
    const int dictionary = next++, toUnicode = next++, firstProc = next;
    next += static_cast<int>(chars.size());
    fontList += " /" + PdfTextFonts::Name(f) + " " + std::to_string(dictionary) + " 0 R";
    out.Object(dictionary, fonts->Dictionary(f, firstProc, toUnicode));
    out.Stream(toUnicode, "<<", fonts->ToUnicode(f));
    for (size_t i = 0; i < chars.size(); ++i) out.Stream(firstProc + static_cast<int>(i), "<<", chars[i].proc);
  }
  out.Object(kResources, "<< /ExtGState << /GSa " + std::to_string(kState) +
                             " 0 R >> /ColorSpace << /PCSp [/Pattern /DeviceRGB] >> /Pattern <<" + patterns +
                             " >>\n/XObject <<" + forms + " >>\n/Font <<" + fontList + " >> >>");
  out.Object(kState, "<< /Type /ExtGState /SA true /SM 0.02 /ca 1.0 /CA 1.0 /AIS false /SMask /None >>");
  out.Object(3, "<< /Type /Pages /Kids [" + (kids.empty() ? std::string() : kids.substr(1)) + "] /Count " +
                    std::to_string(pages) + " >>");
  out.Object(2, "<< /Type /Catalog /Pages 3 0 R >>");
  out.Object(1, InfoDictionary(info));
  out.End();
}

void SavePdf(const std::string& path, PdfCanvas& page, const PdfInfo& info, int level) {
  CAtomicFile file(path);
  WritePdf(page, info, level, [&file](std::string_view bytes) { file.Write(bytes); });
  file.Commit();
}

}  // namespace vorn
