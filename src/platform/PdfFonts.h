#pragma once
// The fonts of a PDF document whose texts a reader can search and copy: the
// glyphs of the page's fonts as Type 3 fonts of up to 256 characters each,
// every character drawn from its glyph's outline and mapped back to the
// character it shows.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/PdfCanvas.h"

namespace vorn {

class PdfTextFonts {
 public:
  explicit PdfTextFonts(GlyphOutlines& glyphs);

  // Where a glyph is found: the font and the code in it.
  struct Code {
    int font = 0;
    int code = 0;
  };
  // The code of a glyph that shows the character (0: not known) in a font
  // whose size is the given height in page units; the glyph is defined at
  // its first use.
  Code CodeOf(uint32_t glyph, char32_t unicode, double size);

  struct Char {
    char32_t unicode = 0;
    double width = 0;  // glyph space: 1000 units to the size
    std::string proc;  // the drawing of the glyph
  };
  struct Font {
    double size = 0;
    std::vector<Char> chars;
    double box[4] = {0, 0, 0, 0};
  };
  const std::vector<Font>& Fonts() const { return m_aFonts; }
  // The width of a code, in glyph space.
  double Width(Code code) const { return m_aFonts[code.font].chars[code.code].width; }
  static std::string Name(int font) { return "T" + std::to_string(font); }

  // The objects of a font: its dictionary, given the object numbers of its
  // first character drawing (the others follow in code order) and of its
  // map to the characters; and that map.
  std::string Dictionary(int font, int firstProc, int toUnicode) const;
  std::string ToUnicode(int font) const;

 private:
  GlyphOutlines& m_glyphs;
  std::map<std::pair<uint32_t, char32_t>, Code> m_codes;
  std::vector<std::pair<char32_t, Code>> m_aByGlyph;  // the first character of each glyph number
  std::map<double, int> m_open;  // the font of each size that still has room
  std::vector<Font> m_aFonts;
  std::vector<GlyphOutlines::Element> m_aOutline;
};

// A text as a PDF text string: UTF-16 with its byte-order mark, in hex.
std::string PdfHexText(const std::u16string& text);
// A UTF-8 text as UTF-16.
std::u16string Utf16Of(std::string_view utf8);
// A character at the end of a UTF-16 text.
void AppendUtf16(std::u16string& text, char32_t c);

}  // namespace vorn
