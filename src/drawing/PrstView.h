#pragma once
// The section view of the initial-stress editor: the fibre section of the
// frame's current element, its blocks and rebar groups drawn and picked.
// The parts of the kind being edited are drawn black on white and can be
// picked; picking selects their rows in the frame's value list, and the
// selected parts are painted red. Pan and zoom with the mouse, refit with
// Enter, type or double-click to give the selected parts a value.
#include <QPixmap>
#include <QWidget>

#include "drawing/PrstHitRegions.h"
#include "platform/Canvas.h"
#include "section/SecEditItemList.h"

class CChildPrstFrame;
class QPainter;

class CPrstView : public QWidget {
  Q_OBJECT
 public:
  enum MouseMode { kIdle = 0, kZoomBox = 1, kPan = 2, kBoxSelect = 3 };

  explicit CPrstView(CChildPrstFrame& frame, QWidget* parent = nullptr);

  void OnInitialUpdate();
  void OnRefreshView();
  // The picture: the section fitted when the fit flag is set, its parts and the selection.
  void Render(QPainter& painter, const QRect& client);
  vorn::Point ToDevice(double y, double z) const;
  void FitToWindow();

  double Scale() const { return m_dScale; }
  double OffsetX() const { return m_dOffsetX; }
  double OffsetY() const { return m_dOffsetY; }
  bool FitFlag() const { return m_bFit != 0; }
  const CHitRegionList& Regions() const { return m_Regions; }

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void DrawParts(QPainter& painter);
  void DrawBlock(QPainter& painter, CSecEditItem& item, int id, bool pickable);
  void DrawBars(QPainter& painter, const CSecEditItem& item, int id, bool pickable);
  void DrawSelection(QPainter& painter);
  void DrawArcBlock(QPainter& painter, const CSecEditItem& item);
  void ArcPolyline(QPolygon& path, const CSecEditItem& item, double radius, double from, double to) const;
  // Opens the value dialog with the text typed to open it; its value goes to the selected rows.
  void AskValue(const QString& typed);
  void EndDrag(vorn::Point p, bool shift, bool ctrl);

  CChildPrstFrame& m_frame;
  double m_dScale = 1.0;
  double m_dOffsetX = 0, m_dOffsetY = 0;
  int m_bFit = 1;
  vorn::Point m_ptPress{}, m_ptLast{};
  QPixmap m_Snapshot;
  int m_nMouseMode = kIdle;
  QRect m_rcClient;
  CSecEditItemList m_Items;
  CHitRegionList m_Regions;
};
