#pragma once
// The glyphs of the print canvas's fonts as outlines, for a page written as
// PDF by our own canvas: the same fonts, metrics and glyph positions as the
// print canvas on the same printer.
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QRawFont>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/PdfCanvas.h"

class QPaintDevice;

class CPrintGlyphs : public vorn::GlyphOutlines {
 public:
  // The device is the printer whose page is written. Character by
  // character, a text is laid out from the glyphs of its characters, each
  // found once (many times faster for pages of numbers, without kerning);
  // a text with combining marks is still shaped whole.
  explicit CPrintGlyphs(QPaintDevice& device, bool characterByCharacter = false);

  void SelectFont(const vorn::Font& font) override;
  int Ascent() override { return m_metrics->ascent(); }
  int Descent() override { return m_metrics->descent(); }
  int TextWidth(const std::string& utf8) override;
  void Layout(const std::string& utf8, std::vector<Placed>& glyphs) override;
  void Outline(uint32_t glyph, std::vector<Element>& path) override;
  double Advance(uint32_t glyph) override;

 private:
  // The number of a glyph of a font, given at its first coming.
  uint32_t GlyphNumber(const QRawFont& raw, quint32 index);
  void LayoutWhole(const QString& text, std::vector<Placed>& glyphs);
  // A text shaped whole, kept for the font: the labels of a drawing repeat.
  struct WholeText {
    std::optional<int> width;
    std::optional<std::vector<Placed>> glyphs;
  };
  // Null once as many texts are kept as are kept at most.
  WholeText* Kept(const std::string& utf8);
  // The glyph of one character and its advance; nothing when it takes more
  // than one glyph.
  struct CharGlyph {
    bool single = false;
    uint32_t glyph = 0;
    double advance = 0;
  };
  const CharGlyph& GlyphOf(char32_t c);
  // The characters of a text, or nothing when it must be shaped whole.
  bool Characters(const QString& text, std::u32string& characters);

  QPaintDevice& m_device;
  bool m_bCharacterByCharacter;
  std::map<std::pair<std::string, int>, std::pair<QFont, int>> m_fonts;  // with the font's number
  QFont m_font;
  int m_nFont = 0;
  std::optional<QFontMetrics> m_metrics;
  // Each glyph by number: the font it comes from and its index there.
  std::vector<QRawFont> m_aRawFonts;
  std::vector<std::pair<int, quint32>> m_aGlyphs;
  std::map<std::pair<int, quint32>, uint32_t> m_numbers;
  QHash<QPair<int, char32_t>, CharGlyph> m_chars;
  // The first characters' glyphs of each font, by character.
  static constexpr char32_t kTableCharacters = 128;
  std::vector<std::vector<std::optional<CharGlyph>>> m_aCharTables;
  std::u32string m_characters;
  std::vector<std::unordered_map<std::string, WholeText>> m_aWholeTexts;  // by font
  size_t m_nWholeTexts = 0;
};
