#include "app/PrintGlyphs.h"

#include <QGlyphRun>
#include <QPainterPath>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "app/PrintCanvas.h"

CPrintGlyphs::CPrintGlyphs(QPaintDevice& device, bool characterByCharacter)
    : m_device(device), m_bCharacterByCharacter(characterByCharacter) {
  SelectFont(vorn::Font{});
}

void CPrintGlyphs::SelectFont(const vorn::Font& font) {
  const auto key = std::make_pair(font.face, font.height);
  auto it = m_fonts.find(key);
  if (it == m_fonts.end())
    it = m_fonts.emplace(key, std::make_pair(CPrintCanvas::PageFont(font, m_device), static_cast<int>(m_fonts.size())))
             .first;
  if (m_metrics && m_nFont == it->second.second) return;
  m_font = it->second.first;
  m_nFont = it->second.second;
  m_metrics.emplace(m_font, &m_device);
}

bool CPrintGlyphs::Characters(const QString& text, std::u32string& characters) {
  characters.clear();
  if (!m_bCharacterByCharacter) return false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    char32_t c = text[i].unicode();
    if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      c = QChar::surrogateToUcs4(text[i], text[i + 1]);
      ++i;
    }
    if (c < 0x80) {
      characters += c;
      continue;
    }
    const QChar::Category category = QChar::category(c);
    if (category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
        category == QChar::Mark_Enclosing || QChar::isSurrogate(c) || QChar::direction(c) == QChar::DirR ||
        QChar::direction(c) == QChar::DirAL)
      return false;
    characters += c;
  }
  return true;
}

const CPrintGlyphs::CharGlyph& CPrintGlyphs::GlyphOf(char32_t c) {
  // Digits and the other ASCII characters of the lists, straight from a table.
  if (c < kTableCharacters) {
    if (m_aCharTables.size() <= static_cast<size_t>(m_nFont)) m_aCharTables.resize(m_nFont + 1);
    auto& table = m_aCharTables[m_nFont];
    if (table.empty()) table.resize(kTableCharacters);
    if (table[c]) return *table[c];
  }
  const QPair<int, char32_t> key(m_nFont, c);
  auto it = m_chars.find(key);
  if (it != m_chars.end()) return *it;
  CharGlyph glyph;
  const std::u32string one(1, c);
  QTextLayout layout(QString::fromStdU32String(one), m_font, &m_device);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  const QList<QGlyphRun> runs = layout.glyphRuns();
  if (runs.size() == 1 && runs[0].glyphIndexes().size() == 1) {
    const QRawFont raw = runs[0].rawFont();
    const quint32 index = runs[0].glyphIndexes()[0];
    glyph = {true, GlyphNumber(raw, index), Advance(GlyphNumber(raw, index))};
  }
  const CharGlyph& kept = *m_chars.insert(key, glyph);
  if (c < kTableCharacters) m_aCharTables[m_nFont][c] = kept;
  return kept;
}

CPrintGlyphs::WholeText* CPrintGlyphs::Kept(const std::string& utf8) {
  constexpr size_t kMostWholeTexts = size_t{1} << 18;
  if (m_aWholeTexts.size() <= static_cast<size_t>(m_nFont)) m_aWholeTexts.resize(static_cast<size_t>(m_nFont) + 1);
  auto& texts = m_aWholeTexts[static_cast<size_t>(m_nFont)];
  auto kept = texts.find(utf8);
  if (kept != texts.end()) return &kept->second;
  if (m_nWholeTexts >= kMostWholeTexts) return nullptr;
  ++m_nWholeTexts;
  return &texts[utf8];
}

int CPrintGlyphs::TextWidth(const std::string& utf8) {
  const QString text = QString::fromStdString(utf8);
  if (!Characters(text, m_characters)) {
    WholeText* kept = Kept(utf8);
    if (!kept) return m_metrics->horizontalAdvance(text);
    if (!kept->width) kept->width = m_metrics->horizontalAdvance(text);
    return *kept->width;
  }
  double width = 0;
  for (char32_t c : m_characters) {
    const CharGlyph& glyph = GlyphOf(c);
    if (!glyph.single) return m_metrics->horizontalAdvance(text);
    width += glyph.advance;
  }
  return static_cast<int>(std::lround(width));
}

uint32_t CPrintGlyphs::GlyphNumber(const QRawFont& raw, quint32 index) {
  auto font = std::find(m_aRawFonts.begin(), m_aRawFonts.end(), raw);
  if (font == m_aRawFonts.end()) font = m_aRawFonts.insert(m_aRawFonts.end(), raw);
  const auto key = std::make_pair(static_cast<int>(font - m_aRawFonts.begin()), index);
  auto number = m_numbers.find(key);
  if (number == m_numbers.end()) {
    number = m_numbers.emplace(key, static_cast<uint32_t>(m_aGlyphs.size())).first;
    m_aGlyphs.push_back(key);
  }
  return number->second;
}

void CPrintGlyphs::Layout(const std::string& utf8, std::vector<Placed>& glyphs) {
  glyphs.clear();
  const QString text = QString::fromStdString(utf8);
  if (Characters(text, m_characters)) {
    double x = 0;
    for (char32_t c : m_characters) {
      const CharGlyph& glyph = GlyphOf(c);
      if (!glyph.single) break;
      glyphs.push_back({glyph.glyph, x, 0, c});
      x += glyph.advance;
    }
    if (glyphs.size() == m_characters.size()) return;
    glyphs.clear();
  }
  WholeText* kept = Kept(utf8);
  if (!kept) return LayoutWhole(text, glyphs);
  if (!kept->glyphs) {
    kept->glyphs.emplace();
    LayoutWhole(text, *kept->glyphs);
  }
  glyphs = *kept->glyphs;
}

void CPrintGlyphs::LayoutWhole(const QString& text, std::vector<Placed>& glyphs) {
  QTextLayout layout(text, m_font, &m_device);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  layout.endLayout();
  if (!line.isValid()) return;
  // The runs place their glyphs from the line's top; the text's origin is on its baseline.
  const double baseline = line.ascent();
  for (const QGlyphRun& run : layout.glyphRuns()) {
    const QRawFont raw = run.rawFont();
    const QList<quint32> indexes = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    for (qsizetype i = 0; i < indexes.size() && i < positions.size(); ++i)
      glyphs.push_back({GlyphNumber(raw, indexes[i]), positions[i].x(), positions[i].y() - baseline});
  }
  // Glyphs that stand one for each character, in its order, show it.
  const std::u32string characters = text.toStdU32String();
  if (glyphs.size() == characters.size() &&
      std::is_sorted(glyphs.begin(), glyphs.end(), [](const Placed& a, const Placed& b) { return a.x < b.x; }))
    for (size_t i = 0; i < glyphs.size(); ++i) glyphs[i].unicode = characters[i];
}

void CPrintGlyphs::Outline(uint32_t glyph, std::vector<Element>& path) {
  path.clear();
  if (glyph >= m_aGlyphs.size()) return;
  const auto [font, index] = m_aGlyphs[glyph];
  const QPainterPath outline = m_aRawFonts[static_cast<size_t>(font)].pathForGlyph(index);
  path.reserve(static_cast<size_t>(outline.elementCount()));
  for (int i = 0; i < outline.elementCount(); ++i) {
    const QPainterPath::Element e = outline.elementAt(i);
    const Element::Kind kind = e.isMoveTo() ? Element::move : e.isLineTo() ? Element::line : Element::curve;
    path.push_back({kind, e.x, e.y});
  }
}

double CPrintGlyphs::Advance(uint32_t glyph) {
  if (glyph >= m_aGlyphs.size()) return 0;
  const auto [font, index] = m_aGlyphs[glyph];
  const QList<QPointF> advances = m_aRawFonts[static_cast<size_t>(font)].advancesForGlyphIndexes(QList<quint32>{index});
  return advances.isEmpty() ? 0 : advances[0].x();
}
