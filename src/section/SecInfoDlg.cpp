/*
 * Shows section values and the pointer position in read-only fields of a modeless dialog. The
 * constructor builds one row per kFields entry, and the Show methods format numbers and write them
 * through SetField by control id. ShowValues fills everything at once; the other Show methods
 * refresh their own part.
 */
#include "section/SecInfoDlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/DialogBar.h"
#include "platform/NumberText.h"
#include "platform/qt/Guarded.h"

namespace {

std::string TrimLeft(std::string text) {
  // For a text of spaces only, find_first_not_of returns npos and erase clears the whole text.
  text.erase(0, text.find_first_not_of(' '));
  return text;
}

// The order here is the row order on screen. The Show methods repeat these ids as plain numbers,
// so an id changed here must change there too.
const struct {
  int id;
  const char* label;
  bool right;
} kFields[] = {
    {1169, "( y, z ) =", false}, {1172, "断面積=", false}, {1200, "ﾌﾞﾛｯｸ数", false}, {1180, "ｾﾙ数", false},
    {1060, "重心 =", true},       {1128, "Iy =", true},      {1137, "Iz =", true},       {1175, "Iyz =", true},
    {1176, "J(開) =", true},      {1139, "ねじり =", true},
};

}  // namespace

std::string CursorPointText(double y, double z) { return vorn::StrFormat("(%12.6f,%12.6f)", y, z); }
// Serves the moments as well as the area. The width of 14 only pads, and the padding is trimmed:
// 12.5 becomes "12.500000", while longer numbers are not cut.
std::string AreaText(double value) { return TrimLeft(vorn::StrFormat("%14.6f", value)); }
std::string CentroidText(double y, double z) { return TrimLeft(vorn::StrFormat("(%10.4f, %10.4f)", y, z)); }
std::string TorsionText(double j) { return TrimLeft(vorn::StrFormat("%10.6e", j)); }

CSecInfoDlg::CSecInfoDlg(QWidget* parent) : CIdDialog(parent) {
  setWindowTitle(QStringLiteral("断面情報"));
  setModal(false);
  auto* group = new QGroupBox(QStringLiteral("情報"));
  auto* grid = new QGridLayout(group);
  int row = 0;
  // Every field is as wide as the widest text of the usual values: a pointer
  // position and a centroid of six-figure coordinates.
  int widest = 0;
  {
    // A throwaway edit used only for measuring, gone at the end of this block.
    QLineEdit sample;
    for (const std::string& text : {CursorPointText(-99999.999999, -99999.999999),
                                    CentroidText(-99999.9999, -99999.9999), AreaText(-9999999.999999),
                                    TorsionText(-9.999999e+99)})
      widest = std::max(widest, LineEditWidthFor(sample, QString::fromStdString(text)));
  }
  for (const auto& f : kFields) {
    auto* edit = Add(f.id, new QLineEdit);
    edit->setReadOnly(true);
    if (f.right) edit->setAlignment(Qt::AlignRight);
    edit->setMinimumWidth(widest);
    grid->addWidget(new QLabel(QString::fromUtf8(f.label)), row, 0);
    grid->addWidget(edit, row++, 1);
  }
  SetField(1139, "---");
  auto* close = Add(kIdOk, new QPushButton(QStringLiteral("閉じる")));
  // Accepting hides the dialog without destroying it, so Toggle can show it again with its fields
  // intact.
  vorn::Connect(close, &QPushButton::clicked, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addWidget(close, 0, Qt::AlignRight);
}

void CSecInfoDlg::SetField(int id, const std::string& text) {
  // The cast and the pointer are not checked, so the id must be one from kFields; the close
  // button's id would be treated as a line edit.
  static_cast<QLineEdit*>(Control(id))->setText(QString::fromStdString(text));
}

std::string CSecInfoDlg::FieldText(int id) const {
  return static_cast<QLineEdit*>(Control(id))->text().toStdString();
}

void CSecInfoDlg::ShowSectionInfo(double area, double iy, double iz, double iyz, double j, double centroidY,
                                  double centroidZ) {
  SetField(1172, AreaText(area));
  SetField(1128, AreaText(iy));
  SetField(1137, AreaText(iz));
  SetField(1175, AreaText(iyz));
  SetField(1060, CentroidText(centroidY, centroidZ));
  SetField(1176, TorsionText(j));
  // Puts the dashes back, so field 1139 never shows a number from this method.
  SetField(1139, "---");
}

void CSecInfoDlg::ShowSectionCounts(int blocks, int cells) {
  SetField(1200, vorn::StrFormat("%d", blocks));
  SetField(1180, vorn::StrFormat("%d", cells));
}

void CSecInfoDlg::ShowCursorPoint(double y, double z) { SetField(1169, CursorPointText(y, z)); }

void CSecInfoDlg::ShowValues(const SectionInfo& v) {
  ShowSectionInfo(v.area, v.Iy, v.Iz, v.Iyz, v.J, v.centroidY, v.centroidZ);
  ShowSectionCounts(v.itemCount, v.cellCount);
  // The x and y of the values are the section's y and z at the pointer.
  ShowCursorPoint(v.x, v.y);
}

void CSecInfoDlg::Toggle() { setVisible(!isVisible()); }
