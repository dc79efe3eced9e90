#pragma once
// The graph pane of the material editor: a plotter that is given no points,
// repainted whenever the edited material changes.
#include "material/GraphView.h"

class CMxMaterial;

class CMatView2 : public CGraphView {
  Q_OBJECT
 public:
  explicit CMatView2(CZVornDoc& doc, QWidget* parent = nullptr);
  // The edited material changed: repaint (the material is not drawn).
  void OnRefresh(const CMxMaterial* material);
};
