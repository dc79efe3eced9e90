#pragma once
// The glyphs of the screen painter's fonts for the pixel painter. Texts of
// digits, signs and Latin letters whose neighbours neither kern nor join are
// laid out a glyph at a time; other texts (kana and kanji, which come from a
// fallback font, among them) are shaped by the screen painter's layout once
// and kept. Each glyph's mask is taken once for each 1/64-pixel offset it is
// drawn at, by painting it white on black with the screen painter itself.
// Texts of fonts whose glyphs blend neither plainly nor in linear light as
// the pixel painter blends them are left to the screen painter.
#include <QFont>
#include <QImage>
#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "platform/GlyphText.h"

namespace vorn {

class QtGlyphs : public GlyphSource {
 public:
  // The glyphs of the fonts drawn with on the calling thread, kept for the
  // program's life: a drawing has few fonts.
  static QtGlyphs& ForThisThread();
  // Forgets every font's glyphs, for a change of the fonts the faces resolve to.
  void Clear();

  bool Lay(const Font& font, std::string_view utf8, std::vector<PlacedGlyph>& glyphs, TextBox& box) override;
  bool LayKnown(const Font& font, std::string_view utf8, std::vector<PlacedGlyph>& glyphs, TextBox& box) const override;
  const LaidText* KeptLaidOut(const Font& font, std::string_view utf8, TextBox& box) const override;
  const PlainLetters* PlainLettersOf(const Font& font) const override;

 private:
  class FontGlyphs;
  // Null once more fonts than are kept have come.
  FontGlyphs* Find(const Font& font);
  const FontGlyphs* FindKnown(const Font& font) const;

  std::vector<std::pair<Font, std::unique_ptr<FontGlyphs>>> m_fonts;
  size_t m_nLast = 0;  // the font found last
};

}  // namespace vorn
