/*
 * Edits the pipe, rib and fill values in m_params and checks them as a set on OK. DoModal makes
 * the next show event load the controls; accept reads them back, runs the kChecks table and closes
 * only if every entry passes. Callers can then take MakerParams, a copy with the settings no
 * control shows filled in.
 */
#include "section/SteelPipeSecDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "model/DataMng.h"
#include "platform/Prompts.h"
#include "platform/qt/Guarded.h"
#include "section/MaterialCombo.h"

namespace {

using P = SteelCircleParams;

constexpr int kMaxRibs = 50;
const MaterialListStyle kConcreteList{"[%3d]:%s", kAllMaterials, true};

CSteelPipeSecDlg* g_pSteelPipeDlg = nullptr;

// The checks of OK, in order: the first that fails is reported.
const struct {
  // A plain function pointer suffices because the lambdas capture nothing and get the dialog as
  // argument. The rib checks count only when there are ribs: nr = 0 passes with hr = 0, while nr =
  // 4 with hr = 0 brings up the height message.
  bool (*passes)(const CSteelPipeSecDlg&);
  const char* message;
} kChecks[] = {
    {[](const CSteelPipeSecDlg& d) { return d.m_params.t > 0; }, "板厚を入力してください"},
    {[](const CSteelPipeSecDlg& d) { return d.m_params.nt >= 1; }, "ﾌﾞﾛｯｸの厚さ方向分割数を入力してください"},
    {[](const CSteelPipeSecDlg& d) { return d.m_params.nw >= 1; }, "ﾌﾞﾛｯｸの幅方向分割数を入力してください"},
    {[](const CSteelPipeSecDlg& d) { return d.m_params.nr <= 0 || d.m_params.hr > 0; }, "ﾘﾌﾞの高さを入力してください"},
    {[](const CSteelPipeSecDlg& d) { return d.m_params.nr <= 0 || d.m_params.tr > 0; }, "ﾘﾌﾞの厚さを入力してください"},
    {[](const CSteelPipeSecDlg& d) { return d.m_params.nr <= 0 || d.m_params.ntr >= 1; },
     "ﾘﾌﾞの厚さ方向分割数を入力してください"},
    {[](const CSteelPipeSecDlg& d) { return d.m_params.nr <= 0 || d.m_params.nwr >= 1; },
     "ﾘﾌﾞの幅方向分割数を入力してください"},
    {[](const CSteelPipeSecDlg& d) { return !d.m_params.fill || d.m_nConcreteEntry >= 0; },
     "充填ｺﾝｸﾘｰﾄの材料が不明です"},
};

}  // namespace

// Deleted on aboutToQuit because a widget must be gone before the application object is; the
// pointer is cleared so that it never refers to the deleted dialog.
CSteelPipeSecDlg& CSteelPipeSecDlg::Instance() {
  if (!g_pSteelPipeDlg) {
    g_pSteelPipeDlg = new CSteelPipeSecDlg;
    vorn::Connect(qApp, &QCoreApplication::aboutToQuit, qApp, [] {
      delete g_pSteelPipeDlg;
      g_pSteelPipeDlg = nullptr;
    });
  }
  return *g_pSteelPipeDlg;
}

CSteelPipeSecDlg::CSteelPipeSecDlg(QWidget* parent) : CIdDialog(parent) {
  setWindowTitle(QStringLiteral("鋼製円形断面作成ﾀﾞｲｱﾛｸﾞ"));
  auto row = [this](QGridLayout* grid, int r, const char* label, int id, double P::*member) {
    auto* edit = Add(id, new QLineEdit);
    m_fields.Real(edit, &(m_params.*member));
    grid->addWidget(new QLabel(QString::fromUtf8(label)), r, 0);
    grid->addWidget(edit, r, 1);
  };
  auto* pipeBox = new QGroupBox(QStringLiteral("円管"));
  auto* pipeGrid = new QGridLayout(pipeBox);
  row(pipeGrid, 0, "直径(板厚中心)", 1197, &P::d);
  row(pipeGrid, 1, "板厚", 1198, &P::t);

  auto* centreBox = new QGroupBox(QStringLiteral("中心座標"));
  auto* centreGrid = new QGridLayout(centreBox);
  row(centreGrid, 0, "Y", 1193, &P::yc);
  row(centreGrid, 1, "Z", 1195, &P::zc);

  auto* ribBox = new QGroupBox(QStringLiteral("ﾘﾌﾞ"));
  auto* ribGrid = new QGridLayout(ribBox);
  auto* count = Add(1205, new QLineEdit);
  // The only field here with limits, 0 to kMaxRibs; the sizes are left to the checks of OK.
  m_fields.Int(count, &m_params.nr, 0, kMaxRibs);
  ribGrid->addWidget(new QLabel(QStringLiteral("ﾘﾌﾞ数")), 0, 0);
  ribGrid->addWidget(count, 0, 1);
  row(ribGrid, 1, "高さ", 1207, &P::hr);
  row(ribGrid, 2, "板厚", 1209, &P::tr);
  row(ribGrid, 3, "基準角", 1211, &P::a0);

  auto* fillBox = new QGroupBox(QStringLiteral("充填ｺﾝｸﾘｰﾄ"));
  auto* fillGrid = new QGridLayout(fillBox);
  m_pFill = Add(1313, new QCheckBox(QStringLiteral("ｺﾝｸﾘｰﾄを充填する")));
  vorn::Connect(m_pFill, &QCheckBox::clicked, this, &CSteelPipeSecDlg::OnFillConcrete);
  fillGrid->addWidget(m_pFill, 0, 0, 1, 2);
  m_pConcrete = Add(1066, new QComboBox);
  fillGrid->addWidget(new QLabel(QStringLiteral("材料")), 1, 0);
  fillGrid->addWidget(m_pConcrete, 1, 1);
  row(fillGrid, 2, "外縁部径寸法", 1314, &P::g);

  m_pAdd = Add(1196, new QCheckBox(QStringLiteral("作成中のﾓﾃﾞﾙに追加する")));
  QDialogButtonBox* buttons = OkCancelButtons();

  auto* grid = new QGridLayout(this);
  grid->addWidget(pipeBox, 0, 0);
  grid->addWidget(centreBox, 0, 1);
  grid->addWidget(ribBox, 1, 0);
  grid->addWidget(fillBox, 1, 1);
  grid->addWidget(m_pAdd, 2, 0);
  grid->addWidget(buttons, 2, 1);
}

// The parent is lent for the run only. Taking it away afterwards keeps the shared instance from
// being deleted with the caller's window, and Qt::Dialog keeps it a window of its own through both
// changes.
int CSteelPipeSecDlg::DoModal(QWidget* parent) {
  m_bInitialised = false;
  setParent(parent ? parent->window() : nullptr, Qt::Dialog);
  const int result = exec();
  setParent(nullptr, Qt::Dialog);
  return result;
}

// Loads the controls on the first show of a run only, so a repeated show leaves the user's entries
// alone.
void CSteelPipeSecDlg::showEvent(QShowEvent* event) {
  if (!m_bInitialised) {
    m_bInitialised = true;
    OnInitDialog();
  }
  CIdDialog::showEvent(event);
}

// The combo must be filled before its index is taken, and the fill mark set before
// EnableFillControls, which reads it. Without a model the combo gets a null material list.
void CSteelPipeSecDlg::OnInitDialog() {
  m_fields.Show();
  m_pAdd->setChecked(m_bAddToModel != 0);
  m_pFill->setChecked(m_params.fill != 0);
  FillMaterialCombo(*m_pConcrete, m_pModel ? &m_pModel->m_materials : nullptr, kConcreteList, m_params.mc);
  m_nConcreteEntry = m_pConcrete->currentIndex();
  EnableFillControls();
}

void CSteelPipeSecDlg::EnableFillControls() {
  Control(1314)->setEnabled(m_pFill->isChecked());
  m_pConcrete->setEnabled(m_pFill->isChecked());
}

// Stores the mark at once, so the choice stays in m_params even when the dialog is cancelled.
void CSteelPipeSecDlg::OnFillConcrete() {
  m_params.fill = m_pFill->isChecked() ? 1 : 0;
  EnableFillControls();
}

// Works on a copy, so m_params keeps its own values for the next opening. With the default of 32
// fill divisions, fs is 32 when the fill is on and 0 when it is off; an mc of -1 becomes 0.
SteelCircleParams CSteelPipeSecDlg::MakerParams() const {
  SteelCircleParams p = m_params;
  p.k3 = 1;
  p.fs = p.fill ? m_nFillDivisions : 0;
  p.mc = p.mc > 0 ? p.mc : 0;
  p.i8 = p.i9 = 0;
  return p;
}

// The values are stored before the checks because the checks look at the members, not the
// controls. A failed check therefore leaves the dialog open with the new values already in
// m_params.
void CSteelPipeSecDlg::accept() {
  if (!m_fields.Read()) return;
  m_bAddToModel = m_pAdd->isChecked() ? 1 : 0;
  m_params.fill = m_pFill->isChecked() ? 1 : 0;
  m_nConcreteEntry = m_pConcrete->currentIndex();
  for (const auto& check : kChecks) {
    if (!check.passes(*this)) {
      vorn::CurrentPrompts().Message(check.message);
      return;
    }
  }
  // The last check has made sure that an entry is selected whenever the fill is on; without a
  // fill, mc keeps its earlier number.
  if (m_params.fill) m_params.mc = SelectedMaterial(*m_pConcrete);
  QDialog::accept();
}
