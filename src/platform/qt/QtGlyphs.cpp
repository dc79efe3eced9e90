#include "platform/qt/QtGlyphs.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "platform/qt/QtCanvas.h"

namespace vorn {
namespace {

// Larger glyphs the screen painter fills as outlines, not from masks.
constexpr int kLargestMasked = 64;
constexpr size_t kMostFonts = 64;
constexpr int kOffsets = 64;  // pen positions within a pixel, in 1/64

// The glyphs of the text in the font, as the screen painter lays them out.
QList<QGlyphRun> GlyphRunsOf(const QString& text, const QFont& font) {
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  return layout.glyphRuns();
}

}  // namespace

class QtGlyphs::FontGlyphs {
 public:
  explicit FontGlyphs(const Font& font);
  bool Lay(std::string_view text, std::vector<PlacedGlyph>& glyphs, TextBox& box);

 private:
  // The characters from the space to the tilde.
  static constexpr int kFirst = 0x20, kLast = 0x7E, kCount = kLast - kFirst + 1;
  enum class Known : int8_t { unknown, plain, shaped };
  struct Letter {
    Known known = Known::unknown;
    quint32 glyph = 0;
    int advance = 0;  // 1/64 pixel
    std::array<std::unique_ptr<GlyphMask>, kOffsets> masks;
  };

  // The letter of the character, studied at its first coming; null where it
  // is not one of the characters laid out here or not a glyph of its own.
  const Letter* LetterOf(unsigned char c) {
    if (c < kFirst || c > kLast) return nullptr;
    Letter& letter = m_letters[c - kFirst];
    if (letter.known == Known::unknown) Study(c, letter);
    return letter.known == Known::plain ? &letter : nullptr;
  }
  void Study(unsigned char c, Letter& letter);
  // The two letters stand side by side as they stand alone: no kerning, no ligature.
  bool PlainPair(unsigned char a, unsigned char b) {
    Known& known = m_pairs[(a - kFirst) * kCount + (b - kFirst)];
    if (known == Known::unknown) known = StudyPair(a, b);
    return known == Known::plain;
  }
  Known StudyPair(unsigned char a, unsigned char b);
  // The letter's mask at the offset within the pixel; null where the mask
  // cannot be taken whole.
  const GlyphMask* MaskOf(unsigned char c, int offset) {
    const GlyphMask* mask = m_letters[c - kFirst].masks[static_cast<size_t>(offset)].get();
    return mask ? mask : TakeMask(c, offset);
  }
  const GlyphMask* TakeMask(unsigned char c, int offset);
  std::unique_ptr<GlyphMask> PaintedMask(unsigned char c, int offset);
  // The painter blends a glyph just as BlendGlyphs does.
  bool BlendsAsPainted();

  QFont m_font;
  bool m_bUsable = false;
  int m_nAscent = 0, m_nDescent = 0;
  std::array<Letter, kCount> m_letters;
  std::array<Known, kCount * kCount> m_pairs{};
  QImage m_scratch;
  QPoint m_origin;  // of the pen on the scratch image
};

QtGlyphs::FontGlyphs::FontGlyphs(const Font& font) : m_font(ToQFont(font)) {
  const QFontMetrics metrics(m_font);
  m_nAscent = metrics.ascent();
  m_nDescent = metrics.descent();
  const int size = std::abs(font.height);
  m_scratch = QImage(4 * size + 32, 4 * size + 32, QImage::Format_RGB32);
  m_origin = QPoint(size + 16, 2 * size + 16);
  m_bUsable = size <= kLargestMasked && BlendsAsPainted();
}

void QtGlyphs::FontGlyphs::Study(unsigned char c, Letter& letter) {
  letter.known = Known::shaped;
  const QString text(QChar(static_cast<char16_t>(c)));
  const QList<QGlyphRun> runs = GlyphRunsOf(text, m_font);
  const double advance = QFontMetricsF(m_font).horizontalAdvance(text) * 64;
  if (runs.size() == 1 && runs[0].glyphIndexes().size() == 1 && advance == std::floor(advance)) {
    letter.known = Known::plain;
    letter.glyph = runs[0].glyphIndexes()[0];
    letter.advance = static_cast<int>(advance);
  }
}

QtGlyphs::FontGlyphs::Known QtGlyphs::FontGlyphs::StudyPair(unsigned char a, unsigned char b) {
  const QString text = QString(QChar(static_cast<char16_t>(a))) + QChar(static_cast<char16_t>(b));
  const QList<QGlyphRun> runs = GlyphRunsOf(text, m_font);
  if (runs.size() != 1 || runs[0].glyphIndexes().size() != 2) return Known::shaped;
  const QList<QPointF> at = runs[0].positions();
  const bool plain = runs[0].glyphIndexes()[0] == m_letters[a - kFirst].glyph &&
                     runs[0].glyphIndexes()[1] == m_letters[b - kFirst].glyph &&
                     at[1].x() - at[0].x() == m_letters[a - kFirst].advance / 64.0 && at[1].y() == at[0].y();
  return plain ? Known::plain : Known::shaped;
}

std::unique_ptr<GlyphMask> QtGlyphs::FontGlyphs::PaintedMask(unsigned char c, int offset) {
  m_scratch.fill(Qt::black);
  {
    QPainter painter(&m_scratch);
    painter.setFont(m_font);
    painter.setPen(Qt::white);
    painter.drawText(QPointF(m_origin.x() + offset / 64.0, m_origin.y()), QString(QChar(static_cast<char16_t>(c))));
  }
  const int width = m_scratch.width(), height = m_scratch.height();
  int left = width, top = height, right = -1, bottom = -1;
  for (int y = 0; y < height; ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(m_scratch.constScanLine(y));
    for (int x = 0; x < width; ++x) {
      if ((row[x] & 0xFFFFFF) == 0) continue;
      // Colour fringes (subpixel text) blend otherwise.
      if (qRed(row[x]) != qBlue(row[x]) || qGreen(row[x]) != qBlue(row[x])) return nullptr;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  auto mask = std::make_unique<GlyphMask>();
  if (right < 0) return mask;
  if (left == 0 || top == 0 || right == width - 1 || bottom == height - 1) return nullptr;
  mask->left = left - m_origin.x();
  mask->top = top - m_origin.y();
  mask->width = (right - left + 4) & ~3;
  mask->height = bottom - top + 1;
  mask->coverage.reserve(static_cast<size_t>(mask->width) * static_cast<size_t>(mask->height));
  for (int y = top; y <= bottom; ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(m_scratch.constScanLine(y));
    for (int x = left; x <= right; ++x) mask->coverage.push_back(static_cast<uint8_t>(qBlue(row[x])));
    mask->coverage.resize(mask->coverage.size() + static_cast<size_t>(left + mask->width - 1 - right));
  }
  return mask;
}

const GlyphMask* QtGlyphs::FontGlyphs::TakeMask(unsigned char c, int offset) {
  Letter& letter = m_letters[c - kFirst];
  std::unique_ptr<GlyphMask>& mask = letter.masks[static_cast<size_t>(offset)];
  mask = PaintedMask(c, offset);
  // A mask that cannot be taken leaves the letter to the painter.
  if (!mask) letter.known = Known::shaped;
  return mask.get();
}

bool QtGlyphs::FontGlyphs::BlendsAsPainted() {
  constexpr unsigned char kSample = '8';
  if (!LetterOf(kSample) || !MaskOf(kSample, 0)) return false;
  const QColor ground(128, 64, 32), ink(40, 120, 200);
  QImage painted(m_scratch.size(), QImage::Format_RGB32);
  painted.fill(ground);
  QImage blended = painted.copy();
  {
    QPainter painter(&painted);
    painter.setFont(m_font);
    painter.setPen(ink);
    painter.drawText(m_origin, QString(QChar(static_cast<char16_t>(kSample))));
  }
  const GlyphMask* mask = MaskOf(kSample, 0);
  const PlacedGlyph placed{mask, m_origin.x() + mask->left, m_origin.y() + mask->top};
  BlendGlyphs(&placed, 1, ink.rgba(),
             reinterpret_cast<uint32_t*>(blended.bits()), blended.bytesPerLine() / 4,
             {0, 0, blended.width(), blended.height()});
  return painted == blended;
}

bool QtGlyphs::FontGlyphs::Lay(std::string_view text, std::vector<PlacedGlyph>& glyphs, TextBox& box) {
  glyphs.clear();
  if (!m_bUsable) return false;
  int pen = 0;  // 1/64 pixel
  unsigned char before = 0;
  for (const char byte : text) {
    const auto c = static_cast<unsigned char>(byte);
    const Letter* letter = LetterOf(c);
    if (!letter || (before && !PlainPair(before, c))) return false;
    const GlyphMask* mask = MaskOf(c, pen & (kOffsets - 1));
    if (!mask) return false;
    if (mask->width > 0) glyphs.push_back({mask, (pen >> 6) + mask->left, mask->top});
    pen += letter->advance;
    before = c;
  }
  // The width rounds as the painter's integer metrics round it.
  box = {(pen + 32) >> 6, m_nAscent, m_nDescent};
  return true;
}

QtGlyphs& QtGlyphs::ForThisThread() {
  // Never destroyed: fonts must not outlive the application object.
  thread_local auto* glyphs = new QtGlyphs;
  return *glyphs;
}

void QtGlyphs::Clear() {
  m_fonts.clear();
  m_nLast = 0;
}

QtGlyphs::FontGlyphs* QtGlyphs::Find(const Font& font) {
  if (m_nLast < m_fonts.size() && m_fonts[m_nLast].first == font) return m_fonts[m_nLast].second.get();
  const auto kept = std::find_if(m_fonts.begin(), m_fonts.end(), [&](const auto& f) { return f.first == font; });
  if (kept != m_fonts.end()) {
    m_nLast = static_cast<size_t>(kept - m_fonts.begin());
    return kept->second.get();
  }
  if (m_fonts.size() >= kMostFonts) return nullptr;
  m_fonts.emplace_back(font, std::make_unique<FontGlyphs>(font));
  m_nLast = m_fonts.size() - 1;
  return m_fonts.back().second.get();
}

bool QtGlyphs::Lay(const Font& font, std::string_view utf8, std::vector<PlacedGlyph>& glyphs, TextBox& box) {
  FontGlyphs* kept = Find(font);
  return kept && kept->Lay(utf8, glyphs, box);
}

}  // namespace vorn
