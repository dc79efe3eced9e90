#include "app/PrintGlyphs.h"

#include <QGlyphRun>
#include <QPainterPath>
#include <QTextLayout>
#include <algorithm>

#include "app/PrintCanvas.h"

CPrintGlyphs::CPrintGlyphs(QPaintDevice& device) : m_device(device) { SelectFont(vorn::Font{}); }

void CPrintGlyphs::SelectFont(const vorn::Font& font) {
  const auto key = std::make_pair(font.face, font.height);
  auto it = m_fonts.find(key);
  if (it == m_fonts.end()) it = m_fonts.emplace(key, CPrintCanvas::PageFont(font, m_device)).first;
  m_font = it->second;
  m_metrics.emplace(m_font, &m_device);
}

int CPrintGlyphs::TextWidth(const std::string& utf8) {
  return m_metrics->horizontalAdvance(QString::fromStdString(utf8));
}

void CPrintGlyphs::Layout(const std::string& utf8, std::vector<Placed>& glyphs) {
  glyphs.clear();
  QTextLayout layout(QString::fromStdString(utf8), m_font, &m_device);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  layout.endLayout();
  if (!line.isValid()) return;
  // The runs place their glyphs from the line's top; the text's origin is on its baseline.
  const double baseline = line.ascent();
  for (const QGlyphRun& run : layout.glyphRuns()) {
    const QRawFont raw = run.rawFont();
    auto font = std::find(m_aRawFonts.begin(), m_aRawFonts.end(), raw);
    if (font == m_aRawFonts.end()) font = m_aRawFonts.insert(m_aRawFonts.end(), raw);
    const int fontNumber = static_cast<int>(font - m_aRawFonts.begin());
    const QList<quint32> indexes = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    for (qsizetype i = 0; i < indexes.size() && i < positions.size(); ++i) {
      const auto key = std::make_pair(fontNumber, indexes[i]);
      auto number = m_numbers.find(key);
      if (number == m_numbers.end()) {
        number = m_numbers.emplace(key, static_cast<uint32_t>(m_aGlyphs.size())).first;
        m_aGlyphs.push_back(key);
      }
      glyphs.push_back({number->second, positions[i].x(), positions[i].y() - baseline});
    }
  }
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
