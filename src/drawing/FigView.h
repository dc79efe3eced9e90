#pragma once
// The structure drawing window's view: the model as a projected wire frame,
// redrawn from the document's tables on every paint.
#include <QWidget>

#include "drawing/FigScene.h"

class CZVornDoc;

class CFigView : public QWidget {
  Q_OBJECT
 public:
  explicit CFigView(CZVornDoc& doc, QWidget* parent = nullptr);
  ~CFigView() override;

  drawing::FigScene& Scene() { return m_scene; }
  void SetFlag(unsigned bits, bool on);
  int TestFlag(unsigned bits) const { return m_scene.Has(bits) ? 1 : 0; }
  // Projects the nodes anew (after a change of angle or axis) and rebinds the
  // model's links to nodes and properties (after any edit of the tables).
  void Rotate();
  void OnUpdate();
  // Draws the whole view into an image of the view's own size.
  QImage Render();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  CZVornDoc& m_doc;
  drawing::FigScene m_scene;
};

// The open structure drawing, while one is open.
extern CFigView* g_pFigView;
