/*
 * Collects glyphs into Type 3 fonts as text asks for them, then writes those fonts as PDF objects.
 * CodeOf defines a glyph once and afterwards answers from its lookup tables; Dictionary and
 * ToUnicode read what has gathered, so they belong after the last CodeOf call. A character's index
 * in its font serves as its code, its name, its object offset and its map entry, so characters are
 * only ever appended. The text helpers at the top supply the UTF-16 and hex that the map and PDF
 * text strings need.
 */
#include "platform/PdfFonts.h"

#include <algorithm>

namespace vorn {
namespace {

// A code is one byte, and code 0 is reserved, so a font holds 255 real glyphs.
constexpr int kCodesPerFont = 256;

void AppendHex(std::string& out, unsigned value, int digits) {
  static const char kDigits[] = "0123456789ABCDEF";
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += kDigits[(value >> shift) & 0xF];
}

}  // namespace

void AppendUtf16(std::u16string& text, char32_t c) {
  if (c >= 0x10000 && c <= 0x10FFFF) {
    // Beyond 16 bits a character becomes a surrogate pair: U+1F600 leaves 0xF600, giving D83D and
    // DE00.
    text += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
    text += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
  } else {
    text += static_cast<char16_t>(c);
  }
}

std::u16string Utf16Of(std::string_view utf8) {
  std::u16string text;
  for (size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // The lead byte tells the length, and the mask below strips its marker bits: C3 A9 has length
    // 2, so 3 << 6 | 0x29 gives U+00E9. A sequence cut off by the end of the text keeps the bits
    // read so far.
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t c = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (int k = 1; k < length && i + k < utf8.size(); ++k) c = (c << 6) | (utf8[i + k] & 0x3F);
    AppendUtf16(text, c);
    i += length;
  }
  return text;
}

std::string PdfHexText(const std::u16string& text) {
  std::string hex = "<FEFF";
  for (char16_t c : text) AppendHex(hex, c, 4);
  return hex + ">";
}

PdfTextFonts::PdfTextFonts(GlyphOutlines& glyphs) : m_glyphs(glyphs) {}

// The size picks a font only for a new pair of glyph and character; a known pair returns its first
// code whatever size is passed.
PdfTextFonts::Code PdfTextFonts::CodeOf(uint32_t glyph, char32_t unicode, double size) {
  // Most glyphs show one character only: found by their number.
  if (glyph < m_aByGlyph.size() && m_aByGlyph[glyph].first == unicode && m_aByGlyph[glyph].second.code > 0)
    return m_aByGlyph[glyph].second;
  const auto key = std::make_pair(glyph, unicode);
  if (auto it = m_codes.find(key); it != m_codes.end()) return it->second;
  auto open = m_open.find(size);
  if (open == m_open.end() || m_aFonts[open->second].chars.size() >= kCodesPerFont) {
    // Code 0 is never shown: half an em wide, it tells a reader that guesses
    // the size of a Type 3 font from its first width the size it has.
    m_aFonts.push_back({size, {{0, 500, "500 0 0 0 0 0 d1\n"}}, {0, 0, 0, 0}});
    // A full font stays in m_aFonts, so codes already given out remain valid; only the entry for
    // its size moves on to the new font.
    open = m_open.insert_or_assign(size, static_cast<int>(m_aFonts.size()) - 1).first;
  }
  // Taken after the push_back above, which may move the fonts in memory.
  Font& font = m_aFonts[open->second];
  // At size 12 an outline length of 6 becomes 500 units.
  const double scale = size > 0 ? 1000.0 / size : 1.0;

  // The outline comes with y down; glyph space has it up.
  m_glyphs.Outline(glyph, m_aOutline);
  std::string path;
  double box[4] = {0, 0, 0, 0};
  bool first = true;
  const auto point = [&](const GlyphOutlines::Element& e) {
    const double x = e.x * scale, y = -e.y * scale;
    if (first) {
      box[0] = box[2] = x;
      box[1] = box[3] = y;
      first = false;
    }
    // Control points of curves count too, so the box encloses the curve but may be larger than its
    // ink.
    box[0] = std::min(box[0], x), box[1] = std::min(box[1], y);
    box[2] = std::max(box[2], x), box[3] = std::max(box[3], y);
    path += PdfReal(x) + ' ' + PdfReal(y) + ' ';
  };
  for (size_t i = 0; i < m_aOutline.size(); ++i) {
    const GlyphOutlines::Element& e = m_aOutline[i];
    if (e.kind != GlyphOutlines::Element::curve) {
      point(e);
      path += e.kind == GlyphOutlines::Element::move ? "m\n" : "l\n";
      continue;
    }
    // A curve takes three elements in a row; an outline that ends short of them stops here rather
    // than reading past its end.
    if (i + 2 >= m_aOutline.size()) break;
    for (size_t k = i; k < i + 3; ++k) point(m_aOutline[k]);
    path += "c\n";
    i += 2;
  }
  const double width = m_glyphs.Advance(glyph) * scale;
  // The d1 operator must come before the path: it gives the width and box, and leaves the colour
  // to the text being shown.
  std::string proc = PdfReal(width) + " 0 " + PdfReal(box[0]) + ' ' + PdfReal(box[1]) + ' ' + PdfReal(box[2]) + ' ' +
                     PdfReal(box[3]) + " d1\n";
  // A glyph without an outline, such as a space, keeps its width but fills nothing.
  if (!path.empty()) proc += path + "f\n";
  // The first real glyph replaces the zero box, which would otherwise pull the origin into the
  // font's box.
  if (font.chars.size() == 1) std::copy(std::begin(box), std::end(box), font.box);
  font.box[0] = std::min(font.box[0], box[0]), font.box[1] = std::min(font.box[1], box[1]);
  font.box[2] = std::max(font.box[2], box[2]), font.box[3] = std::max(font.box[3], box[3]);
  font.chars.push_back({unicode, width, std::move(proc)});
  const Code code{open->second, static_cast<int>(font.chars.size()) - 1};
  m_codes.emplace(key, code);
  // Bounds the table's memory; larger glyph numbers are found through m_codes alone.
  if (glyph < (1u << 20)) {
    if (m_aByGlyph.size() <= glyph) m_aByGlyph.resize(glyph + 1);
    // Code 0 marks an unused entry, as no glyph is ever given it.
    if (m_aByGlyph[glyph].second.code == 0) m_aByGlyph[glyph] = {unicode, code};
  }
  return code;
}

std::string PdfTextFonts::Dictionary(int font, int firstProc, int toUnicode) const {
  const Font& f = m_aFonts[font];
  std::string procs, names, widths;
  for (size_t i = 0; i < f.chars.size(); ++i) {
    const std::string name = "/c" + std::to_string(i);
    // The drawings must be numbered without gaps: with firstProc 20, code 3 is object 23.
    procs += name + ' ' + std::to_string(firstProc + static_cast<int>(i)) + " 0 R ";
    names += name;
    widths += PdfReal(f.chars[i].width) + ' ';
  }
  return "<< /Type /Font /Subtype /Type3 /FontBBox [" + PdfReal(f.box[0]) + ' ' + PdfReal(f.box[1]) + ' ' +
         PdfReal(f.box[2]) + ' ' + PdfReal(f.box[3]) + "] /FontMatrix [0.001 0 0 0.001 0 0]\n/CharProcs << " + procs +
         ">>\n/Encoding << /Type /Encoding /Differences [0 " + names + "] >>\n/FirstChar 0 /LastChar " +
         std::to_string(f.chars.size() - 1) + " /Widths [" + widths + "]\n/Resources << >> /ToUnicode " +
         std::to_string(toUnicode) + " 0 R >>";
}

std::string PdfTextFonts::ToUnicode(int font) const {
  const Font& f = m_aFonts[font];
  std::vector<std::string> entries;
  for (size_t i = 0; i < f.chars.size(); ++i) {
    // Code 0 and glyphs of unknown character get no entry. Code 5 showing "A" becomes <05> <0041>.
    if (f.chars[i].unicode == 0) continue;
    std::string entry = "<";
    AppendHex(entry, static_cast<unsigned>(i), 2);
    entry += "> <";
    std::u16string text;
    AppendUtf16(text, f.chars[i].unicode);
    for (char16_t c : text) AppendHex(entry, c, 4);
    entries.push_back(entry + ">\n");
  }
  std::string map =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n/CIDSystemInfo << /Registry (Adobe) "
      "/Ordering (UCS) /Supplement 0 >> def\n/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
      "1 begincodespacerange\n<00> <FF>\nendcodespacerange\n";
  // At most 100 entries a block.
  for (size_t i = 0; i < entries.size(); i += 100) {
    // 250 entries make blocks of 100, 100 and 50.
    const size_t n = std::min<size_t>(100, entries.size() - i);
    map += std::to_string(n) + " beginbfchar\n";
    for (size_t k = i; k < i + n; ++k) map += entries[k];
    map += "endbfchar\n";
  }
  return map + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

}  // namespace vorn
