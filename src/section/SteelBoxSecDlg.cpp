/*
 * Collects the measures of a steel box in m_params, to whose members the numeric fields are bound.
 * DoModal clears a flag, the next show event then runs OnInitDialog to load the controls, and OK
 * passes through ReadControls before the dialog closes. The direction marks and the fill box write
 * to m_params as soon as they are clicked. The two parameter buttons also go through ReadControls,
 * then ask for a spacing and show the figures the model calculates for one plate group.
 */
#include "section/SteelBoxSecDlg.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "model/DataMng.h"
#include "platform/NumberText.h"
#include "platform/Prompts.h"
#include "platform/qt/Guarded.h"
#include "records/CardFormat.h"
#include "section/MaterialCombo.h"
#include "section/SecParamDlg.h"
#include "section/SpacingDlg.h"

namespace {

using P = SteelBoxParams;

constexpr int kMaxRibs = 20;
const MaterialListStyle kConcreteList{"[%3d]:%s"};

CSteelBoxSecDlg* g_pSteelBoxDlg = nullptr;

}  // namespace

// The instance is deleted on aboutToQuit, while the application object still exists, because a
// widget must not outlive it. Resetting the pointer keeps a later call from returning the deleted
// dialog.
CSteelBoxSecDlg& CSteelBoxSecDlg::Instance() {
  if (!g_pSteelBoxDlg) {
    g_pSteelBoxDlg = new CSteelBoxSecDlg;
    vorn::Connect(qApp, &QCoreApplication::aboutToQuit, qApp, [] {
      delete g_pSteelBoxDlg;
      g_pSteelBoxDlg = nullptr;
    });
  }
  return *g_pSteelBoxDlg;
}

CSteelBoxSecDlg::CSteelBoxSecDlg(QWidget* parent) : CIdDialog(parent) {
  setWindowTitle(QStringLiteral("鋼製箱型断面作成ﾀﾞｲｱﾛｸﾞ"));
  auto field = [](QGridLayout* grid, int row, const char* label, QLineEdit* edit) {
    grid->addWidget(new QLabel(QString::fromUtf8(label)), row, 0);
    grid->addWidget(edit, row, 1);
  };
  // The field keeps the address of the member inside m_params, so Show and Read work on the
  // dialog's own values and m_params can be assigned as a whole between openings.
  auto real = [this](int id, double P::*member) {
    auto* edit = Add(id, new QLineEdit);
    m_fields.Real(edit, &(m_params.*member));
    return edit;
  };
  auto ribs = [this](int id, int P::*member) {
    auto* edit = Add(id, new QLineEdit);
    m_fields.Int(edit, &(m_params.*member), 0, kMaxRibs);
    return edit;
  };
  // One plate group with its ribs and its parameter button.
  auto plateGroup = [&](const char* title, int thick, double P::*t, int width, double P::*b, int count, int P::*n,
                        int ribThick, double P::*rt, int ribWidth, double P::*rw, int button, bool yPlates) {
    auto* box = new QGroupBox(QString::fromUtf8(title));
    auto* grid = new QGridLayout(box);
    field(grid, 0, "板厚", real(thick, t));
    field(grid, 1, "幅", real(width, b));
    auto* ribBox = new QGroupBox(QStringLiteral("ﾘﾌﾞ"));
    auto* ribGrid = new QGridLayout(ribBox);
    field(ribGrid, 0, "ﾘﾌﾞ数", ribs(count, n));
    field(ribGrid, 1, "板厚", real(ribThick, rt));
    field(ribGrid, 2, "幅", real(ribWidth, rw));
    grid->addWidget(ribBox, 2, 0, 1, 2);
    auto* params = Add(button, new QPushButton(QStringLiteral("断面特性...")));
    // Without this, Enter in a field could press this button instead of OK, since push buttons in
    // a dialog are auto-default.
    params->setAutoDefault(false);
    // yPlates is captured by value because the click comes long after this constructor has
    // returned.
    vorn::Connect(params, &QPushButton::clicked, this, [this, yPlates] { OnPlateParams(yPlates); });
    grid->addWidget(params, 3, 1);
    return box;
  };
  QGroupBox* yGroup = plateGroup("y方向に平行なﾌﾞﾛｯｸ", 1186, &P::ty, 1185, &P::by, 1189, &P::ny, 1191, &P::rty, 1190,
                                 &P::rwy, 1403, true);
  QGroupBox* zGroup = plateGroup("z方向に平行なﾌﾞﾛｯｸ", 1175, &P::tz, 1171, &P::bz, 1179, &P::nz, 1182, &P::rtz, 1181,
                                 &P::rwz, 1404, false);

  auto* directionBox = new QGroupBox(QStringLiteral("勝ち方向"));
  auto* directionGrid = new QGridLayout(directionBox);
  m_pDirection = new QButtonGroup(this);
  // Radio buttons sharing a parent exclude each other by default, so the buttons' own setting is
  // switched off below as well as the group's. A click can then clear a mark, which ShowDirection
  // sets right again.
  m_pDirection->setExclusive(false);  // the dialog sets the marks itself
  auto* yDirection = Add(1367, new QRadioButton(QStringLiteral("y方向")));
  auto* zDirection = Add(1366, new QRadioButton(QStringLiteral("z方向")));
  yDirection->setAutoExclusive(false);
  zDirection->setAutoExclusive(false);
  // The ids are the values of m_params.w, and OnDirection stores the clicked id unchanged.
  m_pDirection->addButton(yDirection, 0);
  m_pDirection->addButton(zDirection, 1);
  vorn::Connect(m_pDirection, &QButtonGroup::idClicked, this, &CSteelBoxSecDlg::OnDirection);
  directionGrid->addWidget(yDirection, 0, 0);
  directionGrid->addWidget(zDirection, 0, 1);
  field(directionGrid, 1, "張り出し量", real(1510, &P::e));

  auto* centreBox = new QGroupBox(QStringLiteral("中心座標"));
  auto* centreGrid = new QGridLayout(centreBox);
  field(centreGrid, 0, "Y", real(1193, &P::yc));
  field(centreGrid, 1, "Z", real(1195, &P::zc));

  auto* fillBox = new QGroupBox(QStringLiteral("充填ｺﾝｸﾘｰﾄ"));
  auto* fillGrid = new QGridLayout(fillBox);
  m_pFill = Add(1313, new QCheckBox(QStringLiteral("ｺﾝｸﾘｰﾄを充填する")));
  vorn::Connect(m_pFill, &QCheckBox::clicked, this, &CSteelBoxSecDlg::OnFillConcrete);
  fillGrid->addWidget(m_pFill, 0, 0, 1, 2);
  field(fillGrid, 1, "角部ﾌﾞﾛｯｸの寸法", real(1314, &P::c));
  m_pConcrete = Add(1315, new QComboBox);
  fillGrid->addWidget(new QLabel(QStringLiteral("材料")), 2, 0);
  fillGrid->addWidget(m_pConcrete, 2, 1);

  m_pAdd = Add(1196, new QCheckBox(QStringLiteral("作成中のﾓﾃﾞﾙに追加する")));
  QDialogButtonBox* buttons = OkCancelButtons();

  auto* grid = new QGridLayout(this);
  grid->addWidget(yGroup, 0, 0);
  grid->addWidget(zGroup, 0, 1);
  grid->addWidget(directionBox, 1, 0);
  grid->addWidget(centreBox, 1, 1);
  grid->addWidget(fillBox, 2, 0, 1, 2);
  grid->addWidget(m_pAdd, 3, 0);
  grid->addWidget(buttons, 3, 1);
}

// Clearing the flag makes every opening reload the controls from m_params and the model. The
// dialog is a child of the caller's window only while it runs: left there, the shared instance
// would be deleted along with that window. Qt::Dialog is passed each time because setParent would
// otherwise turn it into an embedded widget.
int CSteelBoxSecDlg::DoModal(QWidget* parent) {
  m_bInitialised = false;
  setParent(parent ? parent->window() : nullptr, Qt::Dialog);
  const int result = exec();
  setParent(nullptr, Qt::Dialog);
  return result;
}

// A dialog can be shown more than once during one run; the flag keeps a later show from
// overwriting what the user has typed.
void CSteelBoxSecDlg::showEvent(QShowEvent* event) {
  if (!m_bInitialised) {
    m_bInitialised = true;
    OnInitDialog();
  }
  CIdDialog::showEvent(event);
}

// The parameter buttons need a steel material, so number 0 disables them. EnableFillControls comes
// last because it goes by the check mark set just before it.
void CSteelBoxSecDlg::OnInitDialog() {
  Control(1403)->setEnabled(m_nSteelMaterial != 0);
  Control(1404)->setEnabled(m_nSteelMaterial != 0);
  ShowDirection();
  FillMaterialCombo(*m_pConcrete, m_pModel ? &m_pModel->m_materials : nullptr, kConcreteList, m_params.m);
  m_nConcreteEntry = m_pConcrete->currentIndex();
  m_fields.Show();
  m_pAdd->setChecked(m_bAddToModel != 0);
  m_pFill->setChecked(m_params.fill != 0);
  EnableFillControls();
}

// Sets both marks from w, so exactly one is on for 0 or 1 and neither for another value.
void CSteelBoxSecDlg::ShowDirection() {
  m_pDirection->button(0)->setChecked(m_params.w == 0);
  m_pDirection->button(1)->setChecked(m_params.w == 1);
}

void CSteelBoxSecDlg::EnableFillControls() {
  Control(1314)->setEnabled(m_pFill->isChecked());
  m_pConcrete->setEnabled(m_pFill->isChecked());
}

void CSteelBoxSecDlg::OnFillConcrete() {
  m_params.fill = m_pFill->isChecked() ? 1 : 0;
  EnableFillControls();
}

void CSteelBoxSecDlg::OnDirection(int direction) {
  m_params.w = direction;
  ShowDirection();
}

// Stops before the check boxes and the combo are taken over when a numeric field fails, and both
// callers then give up too. The material number itself is not fetched here, only the entry's
// index, which is -1 when nothing is selected.
bool CSteelBoxSecDlg::ReadControls() {
  if (!m_fields.Read()) return false;
  m_bAddToModel = m_pAdd->isChecked() ? 1 : 0;
  m_params.fill = m_pFill->isChecked() ? 1 : 0;
  m_nConcreteEntry = m_pConcrete->currentIndex();
  return true;
}

// Reads the controls first so that the figures follow what is typed now, not what the dialog
// opened with. Those values stay in m_params even if the spacing dialog is cancelled.
void CSteelBoxSecDlg::OnPlateParams(bool yPlates) {
  if (!ReadControls()) return;
  CSpacingDlg spacing(this);
  spacing.m_dSpacing = 1.0;
  if (spacing.DoModal() != QDialog::Accepted) return;
  // A null model leaves steel null as well, so the return below also covers the later calls
  // through m_pModel.
  const CMxMaterial* steel = m_pModel ? m_pModel->FindMaterial(m_nSteelMaterial) : nullptr;
  if (!steel) {
    vorn::CurrentPrompts().Message(vorn::StrFormat("材料番号[%d]が設定されていません", m_nSteelMaterial));
    return;
  }
  const double p1 = steel->m_dP[0];
  const double e = p1 / steel->m_dP[1];
  const P& p = m_params;
  CSecParamDlg shown(this);
  double r = 0, rs = 0, rtw = 0, gamma = 0, gammaReq = 0, lambda = 0;
  // The rib count goes in as the number of panels: 3 ribs divide a plate into 4. The flag is 1 for
  // the group that w names, so w = 1 gives 0 for the y plates and 1 for the z plates. Each call
  // also takes the other group's thickness.
  if (yPlates)
    m_pModel->CalcPlateParams(p.by, p.ny + 1, p.ty, p1, e, p.rwy, p.rty, spacing.m_dSpacing, p.w == 0 ? 1 : 0, p.tz,
                              r, rs, rtw, gamma, gammaReq, lambda);
  else
    m_pModel->CalcPlateParams(p.bz, p.nz + 1, p.tz, p1, e, p.rwz, p.rtz, spacing.m_dSpacing, p.w == 1 ? 1 : 0, p.ty,
                              r, rs, rtw, gamma, gammaReq, lambda);
  shown.m_strRr = FormatReal10(r);
  shown.m_strRs = FormatReal10(rs);
  shown.m_strRtw = FormatReal10(rtw);
  shown.m_strGamma = FormatReal10(gamma);
  shown.m_strGammaReq = FormatReal10(gammaReq);
  shown.m_strLambda = FormatReal10(lambda);
  shown.DoModal();
}

// Each early return leaves the dialog open. Without a fill the concrete is neither checked nor
// changed, so m keeps its earlier number.
void CSteelBoxSecDlg::accept() {
  if (!ReadControls()) return;
  if (m_params.fill) {
    if (m_nConcreteEntry < 0) {
      vorn::CurrentPrompts().Message("ｺﾝｸﾘｰﾄの材料を選択してください");
      return;
    }
    m_params.m = SelectedMaterial(*m_pConcrete);
  }
  // The flag has no control and may arrive with another non-zero value; 5, for instance, leaves as
  // 1.
  m_params.turn = m_params.turn != 0 ? 1 : 0;
  QDialog::accept();
}
