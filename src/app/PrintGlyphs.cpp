/*
 * Measures and places text for the printer glyph by glyph, and gives the outlines and advances of
 * those glyphs. Simple text is assembled from per-font tables of single glyphs and of steps
 * between neighbours, each entry studied once by shaping it on the device. Text that cannot be
 * treated this way is shaped whole, and its result is kept up to a limit. SelectFont decides which
 * tables are used, and glyph numbers, shared by all fonts, link the placed glyphs to Outline and
 * Advance.
 */
#include "app/PrintGlyphs.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainterPath>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <limits>

#include "app/PrintCanvas.h"

namespace {

// Marks a pair that was studied and has no usable step, as against an empty entry, which has not
// been studied yet. It must be tested with isnan, since NaN is unequal even to itself.
constexpr double kNoStep = std::numeric_limits<double>::quiet_NaN();

// The glyphs of a text shaped whole on the device, placed on the line.
QList<QGlyphRun> ShapedRuns(const QString& text, const QFont& font, QPaintDevice& device, double* baseline = nullptr) {
  QTextLayout layout(text, font, &device);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  layout.endLayout();
  if (!line.isValid()) return {};
  // The ascent is the distance from the line's top to its baseline, which LayoutWhole subtracts.
  if (baseline) *baseline = line.ascent();
  return layout.glyphRuns();
}

// A character that takes part in shaping beyond its neighbours, or in none.
bool JoinsOrControls(char32_t c) {
  // Control characters are refused first, so the rest of ASCII passes without the slower lookups
  // of Unicode properties.
  if (c < 0x20 || c == 0x7F) return true;
  if (c < 0x80) return false;
  // DecodeUtf8 lets surrogates and values beyond U+10FFFF through; they are turned away here.
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return true;
  switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Other_Format:
    case QChar::Other_Control:
      return true;
    default:
      break;
  }
  // Right-to-left characters would not be placed one after another from the left, as ByCharacter
  // does.
  return QChar::direction(c) == QChar::DirR || QChar::direction(c) == QChar::DirAL;
}

// The characters of UTF-8 text; false where it is not whole UTF-8.
bool DecodeUtf8(const std::string& utf8, std::u32string& characters) {
  characters.clear();
  for (size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    if (lead < 0x80) {
      characters += lead;
      ++i;
      continue;
    }
    // Continuation bytes and the leads 0xC0 and 0xC1 get length 0 and fail. The size test also
    // keeps a sequence cut off at the end from being read past the string.
    const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || i + length > utf8.size()) return false;
    // The shift leaves just the payload bits of the lead. For E3 81 82 the mask is 0x0F and c
    // starts as 3; the next bytes make it 0xC1 and then 0x3042.
    char32_t c = lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      c = (c << 6) | (next & 0x3F);
    }
    // Overlong forms read as another text shaped whole.
    if ((length == 3 && c < 0x800) || (length == 4 && c < 0x10000)) return false;
    characters += c;
    i += length;
  }
  return true;
}

}  // namespace

// Selecting a default font at once gives the object metrics and a table before the first text is
// measured.
CPrintGlyphs::CPrintGlyphs(QPaintDevice& device) : m_device(device) { SelectFont(vorn::Font{}); }

void CPrintGlyphs::SelectFont(const vorn::Font& font) {
  const auto key = std::make_pair(font.face, font.height);
  auto it = m_fonts.find(key);
  // A new font gets the number of fonts known so far, so the numbers run 0, 1, 2 in order of first
  // use and index m_aTables.
  if (it == m_fonts.end())
    it = m_fonts.emplace(key, std::make_pair(CPrintCanvas::PageFont(font, m_device), static_cast<int>(m_fonts.size())))
             .first;
  // The number alone is not enough: on the first selection there are no metrics yet, and they must
  // be built.
  if (m_metrics && m_nFont == it->second.second) return;
  m_font = it->second.first;
  m_nFont = it->second.second;
  m_metrics.emplace(m_font, &m_device);
  m_nAscent = m_metrics->ascent();
  m_nDescent = m_metrics->descent();
  if (m_aTables.size() <= static_cast<size_t>(m_nFont)) m_aTables.resize(static_cast<size_t>(m_nFont) + 1);
}

bool CPrintGlyphs::Characters(const std::string& utf8, std::u32string& characters) {
  if (!DecodeUtf8(utf8, characters)) return false;
  return std::none_of(characters.begin(), characters.end(), JoinsOrControls);
}

CPrintGlyphs::CharGlyph CPrintGlyphs::StudyGlyph(char32_t c) {
  const QString text = QString::fromStdU32String(std::u32string(1, c));
  const QList<QGlyphRun> runs = ShapedRuns(text, m_font, m_device);
  // A character that yields no glyph, several glyphs or several runs returns an empty result,
  // which sends its text to whole shaping.
  if (runs.size() != 1 || runs[0].glyphIndexes().size() != 1) return {};
  // The advance the text's width counts, as the printer's metrics measure it.
  return {true, GlyphNumber(runs[0].rawFont(), runs[0].glyphIndexes()[0]),
          QFontMetricsF(m_font, &m_device).horizontalAdvance(text)};
}

// Each character is studied once per font. A failed study is stored as well, so an unsuitable
// character is not shaped again each time it appears.
CPrintGlyphs::CharGlyph CPrintGlyphs::GlyphOf(char32_t c) {
  FontTables& tables = m_aTables[static_cast<size_t>(m_nFont)];
  if (c < FontTables::kTableCharacters) {
    // Digits and the other ASCII characters of the lists and labels, straight from a table.
    if (tables.chars.empty()) tables.chars.resize(FontTables::kTableCharacters);
    std::optional<CharGlyph>& known = tables.chars[c];
    if (!known) known = StudyGlyph(c);
    return *known;
  }
  auto it = tables.otherChars.find(c);
  if (it == tables.otherChars.end()) it = tables.otherChars.insert(c, StudyGlyph(c));
  return *it;
}

// Finds how far the second character of a pair starts after the first, including any kerning. The
// pair counts only if shaping it keeps the two glyphs found for the characters alone, on one
// height; a ligature or a substituted glyph fails.
std::optional<double> CPrintGlyphs::StudyStep(char32_t a, char32_t b) {
  const CharGlyph first = GlyphOf(a), second = GlyphOf(b);
  if (!first.single || !second.single) return std::nullopt;
  const QString text = QString::fromStdU32String(std::u32string{a, b});
  std::vector<Placed> pair;
  LayoutWhole(text, pair);
  if (pair.size() != 2 || pair[0].glyph != first.glyph || pair[1].glyph != second.glyph || pair[0].y != pair[1].y)
    return std::nullopt;
  const double step = pair[1].x - pair[0].x;
  // A pair that moves its second glyph without moving what follows is no step.
  if (QFontMetricsF(m_font, &m_device).horizontalAdvance(text) != step + second.advance) return std::nullopt;
  return step;
}

std::optional<double> CPrintGlyphs::StepOf(char32_t a, char32_t b) {
  FontTables& tables = m_aTables[static_cast<size_t>(m_nFont)];
  double step = kNoStep;
  if (a < FontTables::kTableCharacters && b < FontTables::kTableCharacters) {
    // The square table is allocated per font when the first pair is asked for; row a, column b
    // holds the step from a to b.
    if (tables.steps.empty()) tables.steps.resize(FontTables::kTableCharacters * FontTables::kTableCharacters);
    std::optional<double>& known = tables.steps[a * FontTables::kTableCharacters + b];
    // The reference stays valid during the study, which adds glyphs and characters but no steps.
    if (!known) known = StudyStep(a, b).value_or(kNoStep);
    step = *known;
  } else {
    // The first character fills the upper 32 bits and the second the lower, so a pair and its
    // reverse have different keys.
    const uint64_t key = (static_cast<uint64_t>(a) << 32) | b;
    auto it = tables.otherSteps.find(key);
    if (it == tables.otherSteps.end()) it = tables.otherSteps.emplace(key, StudyStep(a, b).value_or(kNoStep)).first;
    step = it->second;
  }
  if (std::isnan(step)) return std::nullopt;
  return step;
}

// Adds a step for each character but the last, which adds its full advance: steps of 5 and 5.5 and
// a last advance of 6 place glyphs at 0, 5 and 10.5, with a width of 16.5. Empty text succeeds
// with width 0. On false the width is 0, but glyphs may hold the part placed before the failure,
// so the caller must discard it.
bool CPrintGlyphs::ByCharacter(const std::string& utf8, std::vector<Placed>* glyphs, double& width) {
  if (glyphs) glyphs->clear();
  width = 0;
  if (!Characters(utf8, m_characters)) return false;
  double x = 0;
  for (size_t i = 0; i < m_characters.size(); ++i) {
    const char32_t c = m_characters[i];
    const CharGlyph glyph = GlyphOf(c);
    if (!glyph.single) return false;
    if (glyphs) glyphs->push_back({glyph.glyph, x, 0, c});
    if (i + 1 == m_characters.size()) {
      x += glyph.advance;
      break;
    }
    const std::optional<double> step = StepOf(c, m_characters[i + 1]);
    if (!step) return false;
    x += *step;
  }
  width = x;
  return true;
}

CPrintGlyphs::WholeText* CPrintGlyphs::Kept(const std::string& utf8) {
  constexpr size_t kMostWholeTexts = size_t{1} << 16;
  auto& texts = m_aTables[static_cast<size_t>(m_nFont)].wholeTexts;
  auto kept = texts.find(utf8);
  if (kept != texts.end()) return &kept->second;
  // The limit counts texts over all fonts together. Texts already kept are still found once it is
  // reached; a new one gets null, and the caller computes its result without storing it.
  if (m_nWholeTexts >= kMostWholeTexts) return nullptr;
  ++m_nWholeTexts;
  return &texts[utf8];
}

int CPrintGlyphs::TextWidth(const std::string& utf8) {
  double width = 0;
  // Rounded as the printer's metrics round a width: halves up.
  if (ByCharacter(utf8, &m_aLast, width)) {
    // Remembers text, font and glyphs, so that a Layout of the same text right after its
    // measurement can copy them.
    m_strLast = utf8;
    m_nLastFont = m_nFont;
    return static_cast<int>(std::floor(width + 0.5));
  }
  // The failed attempt has overwritten m_aLast, so the remembered text must no longer match; font
  // numbers start at 0, so -1 fits none.
  m_nLastFont = -1;
  const QString text = QString::fromStdString(utf8);
  WholeText* kept = Kept(utf8);
  if (!kept) return m_metrics->horizontalAdvance(text);
  // Width and glyphs are optional separately, as measuring a text does not lay it out. A width of
  // 0 thus counts as known.
  if (!kept->width) kept->width = m_metrics->horizontalAdvance(text);
  return *kept->width;
}

// Gives each pair of raw font and glyph index one number, which is its position in m_aGlyphs. The
// number is taken from the size before the pair is appended, so the map and the list must grow
// together and entries must not be removed or reordered.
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
  if (m_nLastFont == m_nFont && utf8 == m_strLast) {
    glyphs = m_aLast;
    return;
  }
  double width = 0;
  if (ByCharacter(utf8, &glyphs, width)) return;
  // Drops what ByCharacter may have placed before it gave up.
  glyphs.clear();
  const QString text = QString::fromStdString(utf8);
  WholeText* kept = Kept(utf8);
  if (!kept) return LayoutWhole(text, glyphs);
  if (!kept->glyphs) {
    kept->glyphs.emplace();
    LayoutWhole(text, *kept->glyphs);
  }
  glyphs = *kept->glyphs;
}

void CPrintGlyphs::LayoutWhole(const QString& text, std::vector<Placed>& glyphs) {
  glyphs.clear();
  // The runs place their glyphs from the line's top; the text's origin is on its baseline.
  double baseline = 0;
  // ShapedRuns sets the baseline while the loop's range is evaluated, thus before the first glyph
  // is placed. A line that could not be made gives no runs and leaves glyphs empty.
  for (const QGlyphRun& run : ShapedRuns(text, m_font, m_device, &baseline)) {
    const QRawFont raw = run.rawFont();
    const QList<quint32> indexes = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    for (qsizetype i = 0; i < indexes.size() && i < positions.size(); ++i)
      glyphs.push_back({GlyphNumber(raw, indexes[i]), positions[i].x(), positions[i].y() - baseline});
  }
  // Glyphs that stand one for each character, in its order, show it.
  const std::u32string characters = text.toStdU32String();
  // A ligature makes the counts differ, and glyphs running backwards fail the order test; in both
  // cases unicode is left as it was. Glyphs at equal x still count as in order.
  if (glyphs.size() == characters.size() &&
      std::is_sorted(glyphs.begin(), glyphs.end(), [](const Placed& a, const Placed& b) { return a.x < b.x; }))
    for (size_t i = 0; i < glyphs.size(); ++i) glyphs[i].unicode = characters[i];
}

void CPrintGlyphs::Outline(uint32_t glyph, std::vector<Element>& path) {
  path.clear();
  // An unknown number gives an empty path, the same result as for a glyph without an outline, such
  // as a space.
  if (glyph >= m_aGlyphs.size()) return;
  const auto [font, index] = m_aGlyphs[glyph];
  const QPainterPath outline = m_aRawFonts[static_cast<size_t>(font)].pathForGlyph(index);
  path.reserve(static_cast<size_t>(outline.elementCount()));
  for (int i = 0; i < outline.elementCount(); ++i) {
    const QPainterPath::Element e = outline.elementAt(i);
    // QPainterPath stores a cubic curve as three elements, the two control points and the end. All
    // three become Element::curve, so a reader must take curves in groups of three.
    const Element::Kind kind = e.isMoveTo() ? Element::move : e.isLineTo() ? Element::line : Element::curve;
    path.push_back({kind, e.x, e.y});
  }
}

double CPrintGlyphs::Advance(uint32_t glyph) {
  if (glyph >= m_aGlyphs.size()) return 0;
  const auto [font, index] = m_aGlyphs[glyph];
  // This is the raw font's own advance for the glyph alone, without the kerning that StepOf takes
  // into account.
  const QList<QPointF> advances = m_aRawFonts[static_cast<size_t>(font)].advancesForGlyphIndexes(QList<quint32>{index});
  return advances.isEmpty() ? 0 : advances[0].x();
}
