#pragma once
// The structure drawing window's view: the model as a projected wire frame,
// redrawn from the document's tables, turned, moved and zoomed with keys,
// mouse and wheel, printed and copied.
#include <QImage>
#include <QWidget>

#include "app/CommandTarget.h"
#include "app/PrintCommands.h"
#include "drawing/FigControl.h"
#include "drawing/FigScene.h"

class CZVornDoc;
class CChildFigFrame;

class CFigView : public QWidget, public CCommandTarget, public CPrintTarget {
  Q_OBJECT
 public:
  explicit CFigView(CZVornDoc& doc, QWidget* parent = nullptr);

  drawing::FigScene& Scene() { return m_scene; }
  void SetFlag(unsigned bits, bool on);
  int TestFlag(unsigned bits) const { return m_scene.Has(bits) ? 1 : 0; }
  // Projects the nodes anew with the view's angles and the axis kept vertical.
  void Rotate();
  // After an edit of the model: project, rebind the links to nodes and properties, repaint.
  void OnUpdate();
  // Repaints the whole view from a fresh drawing.
  void Redraw();
  // Draws the whole view into an image of the view's own size.
  QImage Render();

  // The axis-up commands, the copy, and the grid commands it disables.
  bool OnCommand(int id) override;
  bool OnUpdateCommand(CCmdUI& ui) override;
  void PrintPicture(QPrinter& printer, bool preview) override;
  void OnEditCopy();
  // Prints one page on the printer as it stands; false when nothing was printed.
  bool PrintPage(QPrinter& printer);

  // The mouse mode: none, zoom box (Shift held at the press) or pan.
  enum class MouseMode { none, zoomBox, pan };
  MouseMode Mode() const { return m_mode; }

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  // The frame holding the view, when it stands in one.
  CChildFigFrame* Frame() const;
  void PrepareDraw();
  void RenderBuffer();
  void AfterChange(drawing::FigChange change);
  // Names a row the drawing could not draw whole, once: not again while the
  // drawings that follow meet the same row.
  void ReportCutRow();

  CZVornDoc& m_doc;
  drawing::FigScene m_scene;
  QImage m_buffer;  // the last whole drawing, also the picture a pan drags
  bool m_bBufferValid = false;
  MouseMode m_mode = MouseMode::none;
  QPoint m_anchor, m_corner;
  std::string m_strCutReported;  // the message of the row last named
  // How long the last drawing took, and from how long on the next one shows the wait cursor.
  qint64 m_nLastRenderMs = 0;
  static constexpr qint64 kWaitCursorMs = 400;
};
