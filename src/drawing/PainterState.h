/*
 * Guards a canvas's drawing state for one scope: the constructor swaps in neutral values and keeps
 * what each setter returns, and the destructor sets those again.
 */
#pragma once
// Keeps a canvas's pen, brush, text colour and alignment and puts them back.
#include "platform/Canvas.h"

namespace drawing {

class PainterState {
 public:
  explicit PainterState(vorn::Canvas& canvas)
      : m_canvas(canvas),
        m_pen(canvas.SelectPen({})),
        m_brush(canvas.SelectBrush({})),
        m_text(canvas.SetTextColor(0)),
        m_align(canvas.SetTextAlign(0)) {
    // Setting 0 above served only to read the old alignment, so it goes back at once; pen, brush
    // and text colour stay neutral until the caller sets them.
    canvas.SetTextAlign(m_align);
  }
  ~PainterState() {
    m_canvas.SelectPen(m_pen);
    m_canvas.SelectBrush(m_brush);
    m_canvas.SetTextColor(m_text);
    m_canvas.SetTextAlign(m_align);
  }
  PainterState(const PainterState&) = delete;
  PainterState& operator=(const PainterState&) = delete;

 private:
  // Held by reference, so the canvas must outlive this object.
  vorn::Canvas& m_canvas;
  vorn::Pen m_pen;
  vorn::Brush m_brush;
  vorn::Color m_text;
  int m_align;
};

// The two alignments the layers use most.
constexpr int kBottomCenter = static_cast<int>(vorn::TextAlign::bottom) | static_cast<int>(vorn::TextAlign::center);
constexpr int kTopCenter = static_cast<int>(vorn::TextAlign::top) | static_cast<int>(vorn::TextAlign::center);

inline vorn::Pen SolidPen(vorn::Color color) { return {vorn::PenStyle::solid, 1, color}; }
inline vorn::Brush SolidBrush(vorn::Color color) { return {vorn::BrushStyle::solid, color}; }

}  // namespace drawing
