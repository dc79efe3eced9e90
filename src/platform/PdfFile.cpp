#include "platform/PdfFile.h"

#include <zlib.h>

#include <cstdio>
#include <stdexcept>
#include <vector>

#include "platform/AtomicFile.h"
#include "platform/Workers.h"

namespace vorn {
namespace {

// A text string of the information dictionary: UTF-16 with its byte-order mark, in hex.
std::string HexText(const std::u16string& text) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string hex = "<FEFF";
  for (char16_t c : text)
    for (int shift : {12, 8, 4, 0}) hex += kDigits[(c >> shift) & 0xF];
  return hex + ">";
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
  std::string entries;
  if (!info.title.empty()) entries += " /Title " + HexText(info.title);
  if (!info.creator.empty()) entries += " /Creator " + HexText(info.creator);
  if (!info.created.empty()) entries += " /CreationDate (" + info.created + ")";
  out.Object(1, "<<" + entries + " >>");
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
    const std::string box = "/BBox [" + PdfReal(d.box[0]) + " " + PdfReal(d.box[1]) + " " + PdfReal(d.box[2]) + " " +
                            PdfReal(d.box[3]) + "]";
    const std::string dictionary =
        d.pattern ? "<< /Type /Pattern /PatternType 1 /PaintType 2 /TilingType 1 " + box +
                        " /XStep 8 /YStep 8 /Matrix " + page.PatternMatrix() + " /Resources << >>"
                  : "<< /Type /XObject /Subtype /Form " + box;
    out.Stream(kFirstDefinition + static_cast<int>(i), dictionary, d.body);
  }
  for (size_t i = 0; i < pieces.size(); ++i)
    out.Stream(firstPiece + static_cast<int>(i), level > 0 ? "<< /Filter /FlateDecode" : "<<",
               level > 0 ? packed[i] : pieces[i]);
  out.End();
}

void SavePdf(const std::string& path, PdfCanvas& page, const PdfInfo& info, int level) {
  CAtomicFile file(path);
  WritePdf(page, info, level, [&file](std::string_view bytes) { file.Write(bytes); });
  file.Commit();
}

}  // namespace vorn
