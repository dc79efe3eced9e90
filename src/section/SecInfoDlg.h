#pragma once
// The section information window "断面情報" (dialog 200): the pointer
// position over the section drawing, the area, the block and cell counts,
// the centroid, the second moments and the open-section torsion constant of
// the section being edited. Modeless and hidden at first; "閉じる" hides it.
// It computes nothing: the editor writes the values, also while it is hidden.
#include <string>

#include "section/IdDialog.h"
#include "section/SectionInfo.h"

// The field texts.
std::string CursorPointText(double y, double z);
std::string AreaText(double value);  // also the second moments
std::string CentroidText(double y, double z);
std::string TorsionText(double j);

class CSecInfoDlg : public CIdDialog {
  Q_OBJECT
 public:
  explicit CSecInfoDlg(QWidget* parent = nullptr);

  void ShowSectionInfo(double area, double iy, double iz, double iyz, double j, double centroidY, double centroidZ);
  void ShowSectionCounts(int blocks, int cells);
  void ShowCursorPoint(double y, double z);
  void ShowValues(const SectionInfo& values);
  // Shows the window when hidden, hides it when shown.
  void Toggle();

  std::string FieldText(int id) const;

 private:
  void SetField(int id, const std::string& text);
};
