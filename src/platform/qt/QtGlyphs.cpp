#include "platform/qt/QtGlyphs.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <unordered_map>

#include "platform/qt/QtCanvas.h"

namespace vorn {
namespace {

// Larger glyphs the screen painter fills as outlines, not from masks.
constexpr int kLargestMasked = 64;
constexpr size_t kMostFonts = 64;
constexpr int kOffsets = 64;  // pen positions within a pixel, in 1/64
// Shaped texts kept for a font: a drawing's labels repeat (names, property
// and material labels); past this many the kept ones are let go.
constexpr size_t kMostShaped = 65536;

// How the screen painter blends a font's glyphs into the pixels.
enum class Blending : int8_t { unknown, plain, linearLight, other };

// Draws a glyph or text in the painter's pen with its pen position at the point.
using DrawGlyph = std::function<void(QPainter&, QPointF)>;

struct TextHash {
  using is_transparent = void;
  size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// The glyphs of the text in the font, as the screen painter lays them out
// on one line, and the line's ascent (0 for an empty text), the rise of its
// baseline over the glyphs' positions.
struct LaidLine {
  QList<QGlyphRun> runs;
  double ascent = 0;
};
LaidLine LineOf(const QString& text, const QFont& font) {
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  const QTextLine line = layout.createLine();
  layout.endLayout();
  if (!line.isValid()) return {};
  return {layout.glyphRuns(), line.ascent()};
}

}  // namespace

class QtGlyphs::FontGlyphs {
 public:
  explicit FontGlyphs(const Font& font);
  bool Lay(std::string_view text, std::vector<PlacedGlyph>& glyphs, TextBox& box);
  bool LayKnown(std::string_view text, std::vector<PlacedGlyph>& glyphs, TextBox& box) const;
  const LaidText* KeptLaidOut(std::string_view text, TextBox& box) const;
  // Null where no letter is plain.
  const PlainLetters* Plain() const { return m_plain.left <= m_plain.right ? &m_plain : nullptr; }

 private:
  // The letters of numbers that lay out alone and side by side: a text of
  // them is laid out letter by letter, as long as their masks can be taken.
  void FindPlainLetters();
  // Lays the text out a letter at a time where every letter and pair allows
  // it, as `lookup` finds the letters, their pairs and their masks.
  template <class Lookup>
  bool LayLetters(std::string_view text, std::vector<PlacedGlyph>& glyphs, TextBox& box, Lookup& lookup) const;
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
  // Paints the letter alone.
  DrawGlyph DrawLetter(unsigned char c) const;

  // The lookup that studies what comes first and takes its masks.
  struct Learning {
    FontGlyphs& font;
    const Letter* LetterOf(unsigned char c) { return font.LetterOf(c); }
    bool PlainPair(unsigned char a, unsigned char b) { return font.PlainPair(a, b); }
    const GlyphMask* MaskOf(unsigned char c, int offset) { return font.MaskOf(c, offset); }
  };
  // The lookup of what is known already, which learns nothing.
  struct Knowing {
    const FontGlyphs& font;
    const Letter* LetterOf(unsigned char c) const {
      if (c < kFirst || c > kLast) return nullptr;
      const Letter& letter = font.m_letters[c - kFirst];
      return letter.known == Known::plain ? &letter : nullptr;
    }
    bool PlainPair(unsigned char a, unsigned char b) const {
      return font.m_pairs[(a - kFirst) * kCount + (b - kFirst)] == Known::plain;
    }
    const GlyphMask* MaskOf(unsigned char c, int offset) const {
      return font.m_letters[c - kFirst].masks[static_cast<size_t>(offset)].get();
    }
  };

  // A font the layout takes glyphs from, the font asked for or a fallback
  // font, with its glyphs' masks by glyph and offset (null: not taken whole).
  struct Face {
    QRawFont raw;
    Blending blending = Blending::unknown;
    std::unordered_map<uint64_t, std::unique_ptr<GlyphMask>> masks;
  };
  struct ShapedText {
    bool laid = false;  // false: left to the painter
    int width = 0;
    LaidText text;
  };
  const ShapedText& Shaped(std::string_view text);
  ShapedText Shape(const QString& text);
  Face* FaceOf(const QRawFont& raw);
  const GlyphMask* FaceMask(Face& face, quint32 glyph, int offset);

  // The mask of what `draw` paints, painted white on black with the pen at
  // the offset; its coverage read as the blending takes it (unknown: as it
  // is painted). Null where it cannot be taken whole.
  std::unique_ptr<GlyphMask> PaintedMask(const DrawGlyph& draw, int offset, Blending blending);
  // How the painter blends what `draw` paints, from its mask taken plainly:
  // the blend in turn of a mask that BlendGlyphs repeats over a ground of many colours.
  Blending BlendingOf(const DrawGlyph& draw, const GlyphMask& plain);
  // The largest difference of a channel between the painter's painting and BlendGlyphs's.
  int MostOff(const DrawGlyph& draw, const GlyphMask& mask);

  QFont m_font;
  Blending m_blending = Blending::unknown;  // of the letters laid out one at a time
  bool m_bUsable = false;
  int m_nAscent = 0, m_nDescent = 0;
  std::array<Letter, kCount> m_letters;
  std::array<Known, kCount * kCount> m_pairs{};
  QImage m_scratch;
  QPoint m_origin;  // of the pen on the scratch image
  std::vector<std::unique_ptr<Face>> m_faces;
  std::unordered_map<std::string, ShapedText, TextHash, std::equal_to<>> m_shaped;
  PlainLetters m_plain;
};

QtGlyphs::FontGlyphs::FontGlyphs(const Font& font) : m_font(ToQFont(font)) {
  const QFontMetrics metrics(m_font);
  m_nAscent = metrics.ascent();
  m_nDescent = metrics.descent();
  const int size = std::abs(font.height);
  m_scratch = QImage(4 * size + 32, 4 * size + 32, QImage::Format_RGB32);
  m_origin = QPoint(size + 16, 2 * size + 16);
  m_bUsable = size <= kLargestMasked;
  // The letters blend as a sample of them blends.
  constexpr unsigned char kSample = '8';
  if (m_bUsable && LetterOf(kSample)) {
    if (const std::unique_ptr<GlyphMask> plain = PaintedMask(DrawLetter(kSample), 0, Blending::unknown))
      m_blending = BlendingOf(DrawLetter(kSample), *plain);
  }
  FindPlainLetters();
}

void QtGlyphs::FontGlyphs::FindPlainLetters() {
  if (!m_bUsable || (m_blending != Blending::plain && m_blending != Blending::linearLight)) return;
  static constexpr std::string_view kNumberLetters = "0123456789.-+Ee";
  // Only letters that stand beside each of the others, and themselves, as alone.
  std::string letters;
  for (const char c : kNumberLetters) {
    const auto u = static_cast<unsigned char>(c);
    if (!LetterOf(u) || !PlainPair(u, u)) continue;
    const bool pairs = std::all_of(letters.begin(), letters.end(), [&](char other) {
      const auto o = static_cast<unsigned char>(other);
      return PlainPair(u, o) && PlainPair(o, u);
    });
    if (pairs) letters.push_back(c);
  }
  PlainLetters plain;
  plain.ascent = m_nAscent;
  plain.descent = m_nDescent;
  plain.left = plain.top = INT32_MAX;
  plain.right = plain.bottom = INT32_MIN;
  for (const char c : letters) {
    const auto u = static_cast<unsigned char>(c);
    const GlyphMask* mask = MaskOf(u, 0);
    if (!mask) continue;
    plain.advance[u] = static_cast<int16_t>(m_letters[u - kFirst].advance);
    if (mask->width <= 0 || mask->height <= 0) continue;
    plain.left = std::min(plain.left, mask->left);
    plain.right = std::max(plain.right, mask->left + mask->width - 1);
    plain.top = std::min(plain.top, mask->top);
    plain.bottom = std::max(plain.bottom, mask->top + mask->height - 1);
  }
  // A mask at a pen further on within the pixel is the same glyph moved
  // right by less than a pixel: a column more on each side holds it.
  --plain.left;
  ++plain.right;
  if (plain.left <= plain.right) m_plain = plain;
}

DrawGlyph QtGlyphs::FontGlyphs::DrawLetter(unsigned char c) const {
  return [this, c](QPainter& painter, QPointF at) {
    painter.setFont(m_font);
    painter.drawText(at, QString(QChar(static_cast<char16_t>(c))));
  };
}

void QtGlyphs::FontGlyphs::Study(unsigned char c, Letter& letter) {
  letter.known = Known::shaped;
  const QString text(QChar(static_cast<char16_t>(c)));
  const QList<QGlyphRun> runs = LineOf(text, m_font).runs;
  const double advance = QFontMetricsF(m_font).horizontalAdvance(text) * 64;
  if (runs.size() == 1 && runs[0].glyphIndexes().size() == 1 && advance == std::floor(advance)) {
    letter.known = Known::plain;
    letter.glyph = runs[0].glyphIndexes()[0];
    letter.advance = static_cast<int>(advance);
  }
}

QtGlyphs::FontGlyphs::Known QtGlyphs::FontGlyphs::StudyPair(unsigned char a, unsigned char b) {
  const QString text = QString(QChar(static_cast<char16_t>(a))) + QChar(static_cast<char16_t>(b));
  const QList<QGlyphRun> runs = LineOf(text, m_font).runs;
  if (runs.size() != 1 || runs[0].glyphIndexes().size() != 2) return Known::shaped;
  const QList<QPointF> at = runs[0].positions();
  const bool plain = runs[0].glyphIndexes()[0] == m_letters[a - kFirst].glyph &&
                     runs[0].glyphIndexes()[1] == m_letters[b - kFirst].glyph &&
                     at[1].x() - at[0].x() == m_letters[a - kFirst].advance / 64.0 && at[1].y() == at[0].y();
  return plain ? Known::plain : Known::shaped;
}

std::unique_ptr<GlyphMask> QtGlyphs::FontGlyphs::PaintedMask(const DrawGlyph& draw, int offset, Blending blending) {
  m_scratch.fill(Qt::black);
  {
    QPainter painter(&m_scratch);
    painter.setPen(Qt::white);
    draw(painter, QPointF(m_origin.x() + offset / 64.0, m_origin.y()));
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
  const bool linear = blending == Blending::linearLight;
  mask->linearLight = linear;
  mask->left = left - m_origin.x();
  mask->top = top - m_origin.y();
  mask->width = (right - left + 4) & ~3;
  mask->height = bottom - top + 1;
  mask->coverage.reserve(static_cast<size_t>(mask->width) * static_cast<size_t>(mask->height));
  for (int y = top; y <= bottom; ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(m_scratch.constScanLine(y));
    for (int x = left; x <= right; ++x) {
      const auto painted = static_cast<uint8_t>(qBlue(row[x]));
      mask->coverage.push_back(linear ? LinearCoverageOf(painted) : painted);
    }
    mask->coverage.resize(mask->coverage.size() + static_cast<size_t>(left + mask->width - 1 - right));
  }
  mask->FindOpaque();
  return mask;
}

int QtGlyphs::FontGlyphs::MostOff(const DrawGlyph& draw, const GlyphMask& mask) {
  QImage painted(m_scratch.size(), QImage::Format_RGB32);
  for (int y = 0; y < painted.height(); ++y)
    for (int x = 0; x < painted.width(); ++x) painted.setPixel(x, y, qRgb((x * 37) & 255, (y * 23) & 255, (x * y) & 255));
  QImage blended = painted.copy();
  const QColor ink(40, 120, 200);
  {
    QPainter painter(&painted);
    painter.setPen(ink);
    draw(painter, m_origin);
  }
  const PlacedGlyph placed{&mask, m_origin.x() + mask.left, m_origin.y() + mask.top};
  BlendGlyphs(&placed, 1, ink.rgba(), reinterpret_cast<uint32_t*>(blended.bits()), blended.bytesPerLine() / 4,
              {0, 0, blended.width(), blended.height()});
  int most = 0;
  for (int y = 0; y < painted.height(); ++y) {
    const QRgb* a = reinterpret_cast<const QRgb*>(painted.constScanLine(y));
    const QRgb* b = reinterpret_cast<const QRgb*>(blended.constScanLine(y));
    for (int x = 0; x < painted.width(); ++x)
      most = std::max({most, std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                       std::abs(qBlue(a[x]) - qBlue(b[x]))});
  }
  return most;
}

Blending QtGlyphs::FontGlyphs::BlendingOf(const DrawGlyph& draw, const GlyphMask& plain) {
  if (MostOff(draw, plain) == 0) return Blending::plain;
  // The tables of light round a few steps apart from the painter's here and
  // there; a plain blend of such a glyph is tens of steps off.
  constexpr int kLightRounding = 4;
  const std::unique_ptr<GlyphMask> linear = PaintedMask(draw, 0, Blending::linearLight);
  return linear && MostOff(draw, *linear) <= kLightRounding ? Blending::linearLight : Blending::other;
}

const GlyphMask* QtGlyphs::FontGlyphs::TakeMask(unsigned char c, int offset) {
  Letter& letter = m_letters[c - kFirst];
  std::unique_ptr<GlyphMask>& mask = letter.masks[static_cast<size_t>(offset)];
  mask = PaintedMask(DrawLetter(c), offset, m_blending);
  // A mask that cannot be taken leaves the letter to the painter.
  if (!mask) {
    letter.known = Known::shaped;
    m_plain.advance[c] = -1;
  }
  return mask.get();
}

bool QtGlyphs::FontGlyphs::Lay(std::string_view text, std::vector<PlacedGlyph>& glyphs, TextBox& box) {
  glyphs.clear();
  if (!m_bUsable) return false;
  Learning learning{*this};
  if (LayLetters(text, glyphs, box, learning)) return true;
  const ShapedText& shaped = Shaped(text);
  glyphs = shaped.text.glyphs;
  box = {shaped.width, m_nAscent, m_nDescent};
  return shaped.laid;
}

const LaidText* QtGlyphs::FontGlyphs::KeptLaidOut(std::string_view text, TextBox& box) const {
  if (!m_bUsable) return nullptr;
  const auto kept = m_shaped.find(text);
  if (kept == m_shaped.end() || !kept->second.laid) return nullptr;
  box = {kept->second.width, m_nAscent, m_nDescent};
  return &kept->second.text;
}

bool QtGlyphs::FontGlyphs::LayKnown(std::string_view text, std::vector<PlacedGlyph>& glyphs, TextBox& box) const {
  glyphs.clear();
  if (!m_bUsable) return false;
  Knowing knowing{*this};
  if (LayLetters(text, glyphs, box, knowing)) return true;
  const LaidText* kept = KeptLaidOut(text, box);
  if (!kept) return false;
  glyphs = kept->glyphs;
  return true;
}

template <class Lookup>
bool QtGlyphs::FontGlyphs::LayLetters(std::string_view text, std::vector<PlacedGlyph>& glyphs, TextBox& box,
                                      Lookup& lookup) const {
  glyphs.clear();
  if (m_blending != Blending::plain && m_blending != Blending::linearLight) return false;
  int pen = 0;  // 1/64 pixel
  unsigned char before = 0;
  for (const char byte : text) {
    const auto c = static_cast<unsigned char>(byte);
    const Letter* letter = lookup.LetterOf(c);
    if (!letter || (before && !lookup.PlainPair(before, c))) return false;
    const GlyphMask* mask = lookup.MaskOf(c, pen & (kOffsets - 1));
    if (!mask) return false;
    if (mask->width > 0) glyphs.push_back({mask, (pen >> 6) + mask->left, mask->top});
    pen += letter->advance;
    before = c;
  }
  // The width rounds as the painter's integer metrics round it.
  box = {(pen + 32) >> 6, m_nAscent, m_nDescent};
  return true;
}

const QtGlyphs::FontGlyphs::ShapedText& QtGlyphs::FontGlyphs::Shaped(std::string_view text) {
  auto kept = m_shaped.find(text);
  if (kept != m_shaped.end()) return kept->second;
  if (m_shaped.size() >= kMostShaped) m_shaped.clear();
  ShapedText shaped = Shape(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  return m_shaped.emplace(std::string(text), std::move(shaped)).first->second;
}

QtGlyphs::FontGlyphs::ShapedText QtGlyphs::FontGlyphs::Shape(const QString& text) {
  const LaidLine line = LineOf(text, m_font);
  ShapedText shaped;
  // Each glyph with its pen position in 1/64 pixel, painted from left to
  // right as the painter paints a line's runs.
  std::vector<std::pair<int, PlacedGlyph>> placed;
  for (const QGlyphRun& run : line.runs) {
    Face* face = FaceOf(run.rawFont());
    if (!face) return {};
    const QList<quint32> indexes = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    for (qsizetype i = 0; i < indexes.size(); ++i) {
      const double pen = positions[i].x() * 64, rise = positions[i].y() - line.ascent;
      if (pen != std::floor(pen) || rise != std::floor(rise)) return {};
      const int at = static_cast<int>(pen);
      const GlyphMask* mask = FaceMask(*face, indexes[i], at & (kOffsets - 1));
      if (!mask) return {};
      if (mask->width > 0) placed.push_back({at, {mask, (at >> 6) + mask->left, static_cast<int>(rise) + mask->top}});
    }
  }
  std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& glyph : placed) shaped.text.glyphs.push_back(glyph.second);
  shaped.text.FindBox();
  shaped.width = QFontMetrics(m_font).horizontalAdvance(text);
  shaped.laid = true;
  return shaped;
}

QtGlyphs::FontGlyphs::Face* QtGlyphs::FontGlyphs::FaceOf(const QRawFont& raw) {
  const auto kept = std::find_if(m_faces.begin(), m_faces.end(), [&](const auto& face) { return face->raw == raw; });
  if (kept != m_faces.end()) return kept->get();
  if (m_faces.size() >= kMostFonts) return nullptr;
  m_faces.push_back(std::make_unique<Face>());
  m_faces.back()->raw = raw;
  return m_faces.back().get();
}

const GlyphMask* QtGlyphs::FontGlyphs::FaceMask(Face& face, quint32 glyph, int offset) {
  const uint64_t key = (uint64_t{glyph} << 6) | static_cast<uint64_t>(offset);
  auto kept = face.masks.find(key);
  if (kept != face.masks.end()) return kept->second.get();
  const QRawFont raw = face.raw;
  const DrawGlyph draw = [raw, glyph](QPainter& painter, QPointF at) {
    QGlyphRun one;
    one.setRawFont(raw);
    one.setGlyphIndexes({glyph});
    one.setPositions({QPointF(0, 0)});
    painter.drawGlyphRun(at, one);
  };
  std::unique_ptr<GlyphMask> mask;
  if (face.blending == Blending::unknown) {
    // A face's first glyph that paints anything tells how its glyphs blend.
    std::unique_ptr<GlyphMask> plain = PaintedMask(draw, 0, Blending::unknown);
    if (plain && plain->width > 0) face.blending = BlendingOf(draw, *plain);
  }
  if (face.blending != Blending::other) mask = PaintedMask(draw, offset, face.blending);
  return face.masks.emplace(key, std::move(mask)).first->second.get();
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

const QtGlyphs::FontGlyphs* QtGlyphs::FindKnown(const Font& font) const {
  const auto kept = std::find_if(m_fonts.begin(), m_fonts.end(), [&](const auto& f) { return f.first == font; });
  return kept != m_fonts.end() ? kept->second.get() : nullptr;
}

const LaidText* QtGlyphs::KeptLaidOut(const Font& font, std::string_view utf8, TextBox& box) const {
  // A text that starts with an ASCII letter is mostly laid out letter by
  // letter: it is left to LayKnown without looking up its font twice.
  if (utf8.empty() || static_cast<unsigned char>(utf8[0]) < 0x80) return nullptr;
  const FontGlyphs* kept = FindKnown(font);
  return kept ? kept->KeptLaidOut(utf8, box) : nullptr;
}

const PlainLetters* QtGlyphs::PlainLettersOf(const Font& font) const {
  const FontGlyphs* kept = FindKnown(font);
  return kept ? kept->Plain() : nullptr;
}

bool QtGlyphs::LayKnown(const Font& font, std::string_view utf8, std::vector<PlacedGlyph>& glyphs,
                        TextBox& box) const {
  const FontGlyphs* kept = FindKnown(font);
  return kept && kept->LayKnown(utf8, glyphs, box);
}

}  // namespace vorn
