#pragma once
// The view that shows one XY plotter filling its client area: painting, the
// copy of the picture to the clipboard and the edit menu as context menu.
// The waveform graph and the material graph derive from it.
#include <QWidget>

#include "material/XYPlotter.h"

class CZVornDoc;

class CGraphView : public QWidget {
  Q_OBJECT
 public:
  // The face and size of the view font (tick labels and the X caption).
  static constexpr char kFontFace[] = "ＭＳ ゴシック";
  static constexpr int kFontPoints = 10;

  explicit CGraphView(CZVornDoc& doc, QWidget* parent = nullptr);

  CZVornDoc& Document() { return m_doc; }
  CXYPlotter& Plotter() { return m_plot; }

  // Paints the graph into the client rectangle: background, plot rectangle
  // inside the room for the labels, scaling, then the plotter's elements.
  virtual void OnDraw(vorn::Canvas& dc, const vorn::Rect& client);
  // The picture at the size of the last paint on the clipboard, as SVG and as an image.
  void OnEditCopy();

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  // The view font's height in pixels of this screen.
  int FontHeight() const;

  CZVornDoc& m_doc;
  CXYPlotter m_plot;
  // Caption settings of the waveform graph.
  int m_nXKind = 0, m_nXUnit = 0, m_nYKind = 0, m_nYUnit = 0;
};
