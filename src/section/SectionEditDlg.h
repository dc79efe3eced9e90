#pragma once
// The section-edit dialog "断面編集" (template 191): the blocks or the bar
// groups of the editor's work section in a list, with add, change and
// delete. It changes the work section directly and tells its owner after
// every change, so that the drawing follows at once.
#include <functional>

#include "app/FieldExchange.h"
#include "section/IdDialog.h"

class CMxSection;
class CMxSecBlock;
class CMxSecRebar;
class QButtonGroup;
class QLineEdit;
class QTreeWidget;

class CSectionEditDlg : public CIdDialog {
  Q_OBJECT
 public:
  explicit CSectionEditDlg(QWidget* parent = nullptr);

  CMxSection* m_pSection = nullptr;    // the frame's work section
  std::function<void()> m_fnEdited;    // the owner's reload after each change

  int m_nFirst = 0;    // NT of a block, bar count of a bar group
  int m_nSecond = 0;   // NW of a block, material of a bar group
  double m_dThick = 0;  // thickness, or bar area
  double m_dYi = 0;     // or r1
  double m_dYj = 0;     // or r2
  double m_dZi = 0;     // or theta1
  double m_dZj = 0;     // or theta2
  int m_nPartKind = 0;  // 0 blocks, 1 bar groups
  int m_nCoord = 0;     // 0 orthogonal, 1 polar
  double m_dCy = 0;
  double m_dCz = 0;

  QTreeWidget* List() const { return m_pList; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void OnInitDialog();
  void SetLabels();
  void SetCoordinateLabels();
  void FillList();
  void SelectRow(int row);
  int SelectedRow() const;
  void OnItemChanged();
  void OnPartKind(int kind);
  void OnCoordinate(int coord);
  void StorePart(CMxSecBlock& block) const;
  void StorePart(CMxSecRebar& rebar) const;
  void StoreGeometry(double& yi, double& zi, double& yj, double& zj, int& coord, double& cy, double& cz) const;
  void OnAdd();
  void OnChange();
  void OnDelete();
  void Edited();

  CFieldExchange m_fields;
  QTreeWidget* m_pList = nullptr;
  QButtonGroup* m_pPartKind = nullptr;
  QButtonGroup* m_pCoord = nullptr;
  bool m_bInitialised = false;
};
