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
  // The device is the printer whose page is written. A text is laid out
  // character by character, from the glyph of each character and the step
  // from each character to the next, each shaped once: the places of the
  // text shaped whole, kerning included, many times faster for pages of
  // numbers and labels. A text whose letters do not each stay a glyph of
  // their own (combining marks, ligatures, scripts written from the right)
  // is shaped whole.
  explicit CPrintGlyphs(QPaintDevice& device);

  void SelectFont(const vorn::Font& font) override;
  int Ascent() override { return m_nAscent; }
  int Descent() override { return m_nDescent; }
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
  // The glyph of one character and its advance; not single when the
  // character takes another number of glyphs. Given as a copy: finding the
  // next character's may move what is kept.
  struct CharGlyph {
    bool single = false;
    uint32_t glyph = 0;
    double advance = 0;
  };
  CharGlyph GlyphOf(char32_t c);
  CharGlyph StudyGlyph(char32_t c);
  // How far the text moves on from a character to the one after it: the
  // first one's advance with the pair's kerning; nothing when the two are
  // not each their own glyph side by side.
  std::optional<double> StepOf(char32_t a, char32_t b);
  std::optional<double> StudyStep(char32_t a, char32_t b);
  // The characters of a text, or false when it must be shaped whole.
  bool Characters(const std::string& utf8, std::u32string& characters);
  // The text laid out character by character: its glyphs (where asked for)
  // and its width; false when it must be shaped whole.
  bool ByCharacter(const std::string& utf8, std::vector<Placed>* glyphs, double& width);

  QPaintDevice& m_device;
  std::map<std::pair<std::string, int>, std::pair<QFont, int>> m_fonts;  // with the font's number
  QFont m_font;
  int m_nFont = 0;
  std::optional<QFontMetrics> m_metrics;
  int m_nAscent = 0, m_nDescent = 0;
  // Each glyph by number: the font it comes from and its index there.
  std::vector<QRawFont> m_aRawFonts;
  std::vector<std::pair<int, quint32>> m_aGlyphs;
  std::map<std::pair<int, quint32>, uint32_t> m_numbers;
  // What is known of the characters of one font: the first characters and
  // the steps between two of them in tables, the others by key.
  struct FontTables {
    static constexpr char32_t kTableCharacters = 128;
    std::vector<std::optional<CharGlyph>> chars;
    std::vector<std::optional<double>> steps;  // NaN: no step of their own
    QHash<char32_t, CharGlyph> otherChars;
    std::unordered_map<uint64_t, double> otherSteps;
    std::unordered_map<std::string, WholeText> wholeTexts;
  };
  std::vector<FontTables> m_aTables;  // by the font's number
  size_t m_nWholeTexts = 0;
  std::u32string m_characters;
  // The last text measured character by character, laid out: a text is
  // drawn right after it is measured.
  std::string m_strLast;
  int m_nLastFont = -1;
  std::vector<Placed> m_aLast;
};
