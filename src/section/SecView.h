#pragma once
// The section drawing of the section editor: the blocks and bar groups of
// the frame's work section in their y-z plane, coloured by state or by
// material, with pan, zoom, selection, in-place editing of a selected
// block's numbers and a copy to the clipboard.
#include <QPixmap>
#include <QWidget>
#include <array>

#include "app/CommandTarget.h"
#include "platform/Canvas.h"
#include "section/SecColors.h"
#include "section/SecEditItemList.h"

class CCellEdit;
class CChildSecFrame;
class QPainter;

// Process-wide switches of the section drawing.
extern int g_bOutlineOnly;       // command 32847: outlines only
extern int g_bColorByMaterial;   // F5: a colour per material with a legend

class CSecView : public QWidget, public CCommandTarget {
  Q_OBJECT
 public:
  CSecView(CChildSecFrame& frame, QWidget* parent = nullptr);
  ~CSecView() override;

  // The items afresh from the frame's work section, fitted once.
  void ReloadItems();
  // Centres the items; with the scale, also fits them to the window.
  void FitToItems(bool withScale);
  CSecEditItemList& Items() { return m_Items; }

  vorn::Point ModelToDevice(double y, double z) const;
  void DeviceToModel(vorn::Point p, double& y, double& z) const;
  // Index of the item under the point (the smallest by area), or -1.
  int HitItem(vorn::Point p) const;
  // The first selected block one of whose balloons holds the point, or null
  // (a bar group's balloons are never shown).
  CSecEditItem* HitBalloon(vorn::Point p) const;
  void ClearSelection();
  void BeginCellEdit(CPropCell* cell);
  bool OnCellEditCommit();
  void OnEditCopy();
  // Writes the colour table to the colour file (F9) or deletes the file (Shift+F9).
  void SaveColors();
  void DeleteColors();
  // The drawing as the window shows it.
  void Render(QPainter& painter, const QRect& client);

  bool OnCommand(int id) override;
  bool OnUpdateCommand(CCmdUI& ui) override;

  CCellEdit* CellEdit() const { return m_CellEdit; }
  const SecColorTable& Colors() const { return m_Colors; }
  double Scale() const { return m_dScale; }
  double CenterY() const { return m_dCenterY; }
  double CenterZ() const { return m_dCenterZ; }

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  bool ShowsSection() const;
  void Redraw();  // leaves fit mode
  void Fit();     // enters fit mode
  void EndDrag(vorn::Point p);
  void EditItem(vorn::Point p);
  void BuildMaterialList();
  std::string MaterialLabel(int number) const;
  void DrawItem(QPainter& painter, CSecEditItem& item, bool fillPass);
  void DrawStraightItem(QPainter& painter, CSecEditItem& item, bool fillPass);
  void DrawArcBlock(QPainter& painter, CSecEditItem& item);
  void DrawArcBars(QPainter& painter, CSecEditItem& item);
  void DrawBalloons(QPainter& painter);
  void DrawLegend(QPainter& painter);
  void DrawAxisMarker(QPainter& painter);
  // Colours by material: on, and fewer materials than the colour table holds.
  bool ColorMode() const;
  int ItemColorIndex(const CSecEditItem& item) const;
  int PixelRadius(const CSecEditItem& item, double r) const;

  CChildSecFrame& m_frame;
  CCellEdit* m_CellEdit = nullptr;
  CPropCell* m_pEditCell = nullptr;
  int m_bEditing = 0;
  int m_bFitPending = 1;
  double m_dScale = 1.0;
  double m_dCenterY = 0, m_dCenterZ = 0;
  QRect m_rcClient;
  double m_dFitY = 0.9, m_dFitZ = 0.9;
  int m_bFixedScale = 0;
  double m_dFixedScale = 1.0;
  vorn::Point m_ptPress, m_ptLast;
  int m_nDrag = 0;  // 0 none, 1 pan, 2 zoom box
  QPixmap m_Snapshot;
  QFont m_Font;
  CSecEditItemList m_Items;
  std::vector<int> m_MatNumbers;
  std::vector<double> m_MatAreas;
  int m_nSelectedKey = -2;
  SecColorTable m_Colors;
  int m_nBalloonGap = 20;
  int m_nBalloonPad = 2;
};
