#pragma once
// The glyphs of the print canvas's fonts as outlines, for a page written as
// PDF by our own canvas: the same fonts, metrics and glyph positions as the
// print canvas on the same printer.
#include <QFont>
#include <QFontMetrics>
#include <QRawFont>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/PdfCanvas.h"

class QPaintDevice;

class CPrintGlyphs : public vorn::GlyphOutlines {
 public:
  // The device is the printer whose page is written.
  explicit CPrintGlyphs(QPaintDevice& device);

  void SelectFont(const vorn::Font& font) override;
  int Ascent() override { return m_metrics->ascent(); }
  int Descent() override { return m_metrics->descent(); }
  int TextWidth(const std::string& utf8) override;
  void Layout(const std::string& utf8, std::vector<Placed>& glyphs) override;
  void Outline(uint32_t glyph, std::vector<Element>& path) override;

 private:
  QPaintDevice& m_device;
  std::map<std::pair<std::string, int>, QFont> m_fonts;
  QFont m_font;
  std::optional<QFontMetrics> m_metrics;
  // Each glyph by number: the font it comes from and its index there.
  std::vector<QRawFont> m_aRawFonts;
  std::vector<std::pair<int, quint32>> m_aGlyphs;
  std::map<std::pair<int, quint32>, uint32_t> m_numbers;
};
