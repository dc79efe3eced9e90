/*
 * Runs four modal dialogs and moves their values between the model and the screen. An Edit or
 * Convert routine fills the public members of a dialog and calls DoModal, which loads the widgets
 * from those members and runs the event loop. On OK, accept reads the widgets back into the
 * members, and only then does the routine compare them with the model, set g_bModified and store.
 * After Cancel the routine returns false before it touches the model, so whatever the dialog's
 * members hold by then is dropped.
 */
#include "app/ModelDialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/DialogFields.h"
#include "app/ZVornDoc.h"
#include "model/DataMng.h"
#include "platform/Codec.h"
#include "platform/NumberText.h"
#include "platform/Prompts.h"
#include "platform/qt/DialogButtons.h"
#include "platform/qt/Guarded.h"

namespace {

// OK and Cancel at the bottom right, wired to the dialog.
void AddButtons(QDialog* dlg, QVBoxLayout* layout) {
  // Appended to the end of the layout, so each constructor calls this after its other widgets are
  // in place.
  layout->addWidget(NewOkCancelButtons(dlg));
}

// Entries are UTF-8 because they hold Japanese text, while the object name is plain Latin-1. The
// position of an entry is the value stored for it, so inserting or reordering entries changes the
// meaning of stored indices.
QComboBox* List(QWidget* parent, const char* name, std::initializer_list<const char*> entries) {
  auto* list = new QComboBox(parent);
  list->setObjectName(QString::fromLatin1(name));
  for (const char* entry : entries) list->addItem(QString::fromUtf8(entry));
  return list;
}

QCheckBox* Check(QWidget* parent, const char* text, const char* name) {
  auto* check = new QCheckBox(QString::fromUtf8(text), parent);
  check->setObjectName(QString::fromLatin1(name));
  return check;
}

// The order is shared by the check boxes, by Members() and by the digits 1 to 6 of m_nDirections;
// index i stands for digit i + 1.
const char* const kDirectionNames[6] = {"X", "Y", "Z", "RX", "RY", "RZ"};

}  // namespace

// ---- bearing-capacity conditions

CCapacityCheckDlg::CCapacityCheckDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("保耐計算の条件入力ﾀﾞｲｱﾛｸﾞ"));
  auto* layout = new QVBoxLayout(this);

  auto* capacity = new QGroupBox(QStringLiteral("地震時保有水平耐力および許容塑性率の計算"), this);
  auto* capacityForm = new QFormLayout(capacity);
  // Index 0 is a blank entry, so an unset value shows as blank and "3.0 (タイプⅠ)" is stored as 1.
  // The ground and region lists work the same way.
  m_pSafety = List(capacity, "safety", {"", "3.0 (タイプⅠ)", "1.5 (タイプⅡ)"});
  capacityForm->addRow(QStringLiteral("安全係数"), m_pSafety);
  m_pInitialDisp = Check(capacity, "考慮する", "initialDisp");
  capacityForm->addRow(QStringLiteral("初期変位"), m_pInitialDisp);
  layout->addWidget(capacity);

  auto* seismic = new QGroupBox(QStringLiteral("設計水平震度の計算"), this);
  auto* seismicForm = new QFormLayout(seismic);
  m_pGround = List(seismic, "ground", {"", "Ⅰ種", "Ⅱ種", "Ⅲ種"});
  seismicForm->addRow(QStringLiteral("地盤種別"), m_pGround);
  m_pRegion = List(seismic, "region", {"", "1.0 ", "0.85", "0.7 "});
  seismicForm->addRow(QStringLiteral("地域別補正係数"), m_pRegion);
  layout->addWidget(seismic);

  auto* safety = new QGroupBox(QStringLiteral("安全性の判定"), this);
  auto* safetyForm = new QFormLayout(safety);
  m_pPierWeight = NewEditField(safety, "pierWeight");
  safetyForm->addRow(QStringLiteral("橋脚躯体の重量"), m_pPierWeight);
  m_pUpperWeight = NewEditField(safety, "upperWeight");
  safetyForm->addRow(QStringLiteral("上部構造の重量"), m_pUpperWeight);
  m_pPeriod = NewEditField(safety, "period");
  auto* periodRow = new QHBoxLayout;
  periodRow->addWidget(m_pPeriod);
  periodRow->addWidget(new QLabel(QStringLiteral("sec"), safety));
  safetyForm->addRow(QStringLiteral("固有周期"), periodRow);
  m_pPierHeight = NewEditField(safety, "pierHeight");
  safetyForm->addRow(QStringLiteral("橋脚高さ"), m_pPierHeight);
  layout->addWidget(safety);

  auto* damage = new QGroupBox(QStringLiteral("破壊基準(損傷度)の計算"), this);
  auto* damageLayout = new QVBoxLayout(damage);
  m_pDeadLoadAxial = Check(damage, "死荷重時の軸力を使用する", "deadLoadAxial");
  damageLayout->addWidget(m_pDeadLoadAxial);
  layout->addWidget(damage);

  auto* units = new QGroupBox(QStringLiteral("入力データの単位"), this);
  auto* unitsLayout = new QHBoxLayout(units);
  m_pUnits = new QButtonGroup(this);
  auto* kn = new QRadioButton(QStringLiteral("kN - m"), units);
  kn->setObjectName(QStringLiteral("kN"));
  auto* n = new QRadioButton(QStringLiteral("N - mm"), units);
  n->setObjectName(QStringLiteral("N"));
  // The button ids are the values of m_nUnits themselves, so the click handler can store the id
  // without translating it.
  m_pUnits->addButton(kn, 1);
  m_pUnits->addButton(n, 0);
  unitsLayout->addWidget(kn);
  unitsLayout->addWidget(n);
  layout->addWidget(units);
  AddButtons(this, layout);

  // A changed selection and a click on a unit are stored at once.
  vorn::Connect(m_pSafety, &QComboBox::currentIndexChanged, this, [this](int i) { m_nSafety = i; });
  // These connections are made after the lists are filled, because adding the first entry to an
  // empty combo box already changes its current index and would reach the handlers.
  vorn::Connect(m_pGround, &QComboBox::currentIndexChanged, this, [this](int i) { m_nGround = i; });
  vorn::Connect(m_pRegion, &QComboBox::currentIndexChanged, this, [this](int i) { m_nRegion = i; });
  vorn::Connect(m_pUnits, &QButtonGroup::idClicked, this, [this](int id) { m_nUnits = id; });
}

// Loads the widgets from the public members, so the caller must set those first. The result is
// that of exec(), to be compared with QDialog::Accepted.
int CCapacityCheckDlg::DoModal() {
  m_pPierWeight->setText(RealFieldText(m_dPierWeight));
  m_pUpperWeight->setText(RealFieldText(m_dUpperWeight));
  m_pPeriod->setText(RealFieldText(m_dPeriod));
  m_pPierHeight->setText(RealFieldText(m_dPierHeight));
  m_pInitialDisp->setChecked(m_bInitialDisp != 0);
  m_pDeadLoadAxial->setChecked(m_bDeadLoadAxial != 0);
  // Any nonzero value selects kN - m. Checking a button from code does not emit idClicked, so
  // m_nUnits keeps the value it came with unless the user clicks.
  if (QAbstractButton* unit = m_pUnits->button(m_nUnits ? 1 : 0)) unit->setChecked(true);
  // Indices outside a list select nothing and are kept as they are.
  const int safety = m_nSafety, ground = m_nGround, region = m_nRegion;
  m_pSafety->setCurrentIndex(safety < m_pSafety->count() ? safety : -1);
  m_pGround->setCurrentIndex(ground < m_pGround->count() ? ground : -1);
  m_pRegion->setCurrentIndex(region < m_pRegion->count() ? region : -1);
  // The calls above emit currentIndexChanged, whose handlers write to these members. With
  // m_nSafety at 5 and three entries, the list is set to -1 and the handler stores -1; putting the
  // local copy back keeps the 5 unless the user picks something.
  m_nSafety = safety;
  m_nGround = ground;
  m_nRegion = region;
  return exec();
}

// The lists and the units are already in their members by now, so just the edit fields and check
// boxes are read here.
void CCapacityCheckDlg::accept() {
  double pier = 0, upper = 0, period = 0, height = 0;
  // The four numbers go to locals first, so a field that fails leaves all the members as they
  // were. Reading stops at the first failure, and returning without QDialog::accept() keeps the
  // dialog open.
  if (!ReadRealField(m_pPierWeight, pier) || !ReadRealField(m_pUpperWeight, upper) ||
      !ReadRealField(m_pPeriod, period) || !ReadRealField(m_pPierHeight, height))
    return;
  m_dPierWeight = pier;
  m_dUpperWeight = upper;
  m_dPeriod = period;
  m_dPierHeight = height;
  m_bInitialDisp = m_pInitialDisp->isChecked() ? 1 : 0;
  m_bDeadLoadAxial = m_pDeadLoadAxial->isChecked() ? 1 : 0;
  QDialog::accept();
}

// ---- load to mass

CLoadToMassDlg::CLoadToMassDlg(QWidget* parent, CMxDataMng* model) : QDialog(parent), m_pDataMng(model) {
  setWindowTitle(QStringLiteral("荷重⇒質量変換ﾀﾞｲｱﾛｸﾞ"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  m_pLoad = new QComboBox(this);
  m_pLoad->setObjectName(QStringLiteral("load"));
  form->addRow(QStringLiteral("対象荷重番号"), m_pLoad);
  layout->addLayout(form);
  auto* group = new QGroupBox(QStringLiteral("生成する自由度"), this);
  auto* row = new QHBoxLayout(group);
  for (int i = 0; i < 6; ++i) {
    // The direction name serves both as the visible text and as the object name.
    m_pDirection[i] = Check(group, kDirectionNames[i], kDirectionNames[i]);
    row->addWidget(m_pDirection[i]);
  }
  layout->addWidget(group);
  m_pCopyComments = Check(this, "コメントをコピーする（全てコピーされます）", "copyComments");
  layout->addWidget(m_pCopyComments);
  AddButtons(this, layout);
  // The handler takes the load number from the item's data, as the position in the list is not the
  // number. Clearing the list reports index -1, which has no item and is skipped.
  vorn::Connect(m_pLoad, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (i >= 0) m_nLoad = m_pLoad->itemData(i).toInt();
  });
}

int CLoadToMassDlg::DoModal() {
  for (QCheckBox* check : m_pDirection) check->setChecked(false);
  // Takes the decimal digits from the right: 123 ticks Z, then Y, then X. Digits outside 1 to 6
  // are passed over, and zero or a negative code ticks nothing.
  for (int code = m_nDirections; code > 0; code /= 10) {
    const int digit = code % 10;
    if (digit >= 1 && digit <= 6) m_pDirection[digit - 1]->setChecked(true);
  }
  m_pLoad->clear();
  // The entry for all loads carries 0 as its data, the value m_nLoad uses for every load. It stays
  // available even without a model.
  m_pLoad->addItem(QStringLiteral("全て"), 0);
  if (m_pDataMng) {
    std::vector<int> loads;
    m_pDataMng->FillLoadCaseCombo(loads);
    // The text is padded to four places for display; the unpadded number travels as the item's
    // data.
    for (int load : loads) m_pLoad->addItem(QString::fromStdString(vorn::StrFormat("%4d", load)), load);
  }
  m_pLoad->setCurrentIndex(0);
  // Each opening starts at the entry for all loads, whatever m_nLoad held. It is set here because
  // setCurrentIndex(0) emits nothing when index 0 is already current.
  m_nLoad = 0;
  m_pCopyComments->setChecked(m_bCopyComments != 0);
  return exec();
}

void CLoadToMassDlg::accept() {
  // Rebuilt from zero by appending digits in ascending order: X, Z and RX ticked give 1, then 13,
  // then 134. With nothing ticked the result is 0. The load number needs no reading, as the list's
  // handler has kept it current.
  m_nDirections = 0;
  for (int i = 0; i < 6; ++i)
    if (m_pDirection[i]->isChecked()) m_nDirections = m_nDirections * 10 + i + 1;
  m_bCopyComments = m_pCopyComments->isChecked() ? 1 : 0;
  QDialog::accept();
}

// ---- global restraint

CGlobalRestraintDlg::CGlobalRestraintDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("全体拘束設定ﾀﾞｲｱﾛｸﾞ"));
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  for (int i = 0; i < 6; ++i) {
    m_pCheck[i] = Check(this, kDirectionNames[i], kDirectionNames[i]);
    row->addWidget(m_pCheck[i]);
  }
  layout->addLayout(row);
  AddButtons(this, layout);
}

int CGlobalRestraintDlg::DoModal() {
  const auto members = Members();
  // Box i belongs to members[i]. Members() lists them as X, Y, Z, RX, RY, RZ, which is not the
  // order of their declaration, so both loops must go through it.
  for (int i = 0; i < 6; ++i) m_pCheck[i]->setChecked(*members[i] != 0);
  return exec();
}

void CGlobalRestraintDlg::accept() {
  const auto members = Members();
  for (int i = 0; i < 6; ++i) *members[i] = m_pCheck[i]->isChecked() ? 1 : 0;
  QDialog::accept();
}

// ---- title

CTitleDlg::CTitleDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("タイトル入力ﾀﾞｲｱﾛｸﾞ"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  m_pTitle = NewEditField(this, "title");
  m_pTitle->setMinimumWidth(320);
  form->addRow(QStringLiteral("タイトル"), m_pTitle);
  layout->addLayout(form);
  AddButtons(this, layout);
}

int CTitleDlg::DoModal() {
  m_pTitle->setText(QString::fromStdString(m_strTitle));
  return exec();
}

// Both checks run on a local copy, and m_strTitle changes only when they pass. A rejected title
// gets a message and the focus back, and the dialog stays open with the typed text.
void CTitleDlg::accept() {
  const std::string typed = m_pTitle->text().toStdString();
  // The title goes to the solver card in the Japanese code page.
  if (!vorn::IsCp932Encodable(typed)) {
    vorn::CurrentPrompts().Message("タイトルに使用できない文字が含まれています。", vorn::Buttons::ok,
                                   vorn::Icon::warning);
    m_pTitle->setFocus();
    return;
  }
  // Such a line would read back as a comment or a keyword.
  if (!CMxTitle::ReadsBack(typed)) {
    vorn::CurrentPrompts().Message("「$」または「/」で始まるタイトルは使用できません。", vorn::Buttons::ok,
                                   vorn::Icon::warning);
    m_pTitle->setFocus();
    return;
  }
  m_strTitle = typed;
  QDialog::accept();
}

// ---- the commands' routines

bool EditModelTitle(CMxDataMng& dm, QWidget* parent) {
  CTitleDlg dlg(parent);
  dlg.m_strTitle = dm.m_title.m_strTitle;
  if (dlg.DoModal() != QDialog::Accepted) return false;
  // The comparison has to come before the assignment below, after which the two would be equal.
  if (dlg.m_strTitle != dm.m_title.m_strTitle) g_bModified = 1;
  dm.m_title.m_strTitle = dlg.m_strTitle;
  return true;
}

bool EditGlobalRestraint(CMxDataMng& dm, QWidget* parent) {
  CGlobalRestraintDlg dlg(parent);
  // Pointers in the order of kDirectionDigits, so that one loop can pair each member with its
  // digit in the restraint word.
  int* const members[] = {&dlg.m_bX, &dlg.m_bY, &dlg.m_bZ, &dlg.m_bRX, &dlg.m_bRY, &dlg.m_bRZ};
  // Dividing by the direction's entry and taking the remainder by 10 isolates one decimal digit:
  // with an entry of 10, a word of 110 gives 11, then 1. Any nonzero digit counts as restrained.
  for (int i = 0; i < 6; ++i)
    *members[i] = (dm.m_setspc.m_nRestraint / CMxSetspc::kDirectionDigits[i]) % 10 != 0 ? 1 : 0;
  if (dlg.DoModal() != QDialog::Accepted) return false;
  // The word is built afresh, adding the entry of each ticked direction once, and is then compared
  // as a whole with the stored one.
  int word = 0;
  for (int i = 0; i < 6; ++i)
    if (*members[i]) word += CMxSetspc::kDirectionDigits[i];
  if (word != dm.m_setspc.m_nRestraint) g_bModified = 1;
  dm.m_setspc.m_nRestraint = word;
  return true;
}

bool EditCapacityConditions(CMxDataMng& dm, QWidget* parent) {
  // A reference into the model, so the assignments after the dialog change the document directly.
  CMxWeight& w = dm.m_weight;
  CCapacityCheckDlg dlg(parent);
  dlg.m_nSafety = w.m_nSafety;
  dlg.m_nGround = w.m_nGround;
  dlg.m_nRegion = w.m_nRegion;
  dlg.m_nUnits = w.m_nUnits;
  dlg.m_dPierWeight = w.m_dPierWeight;
  dlg.m_dUpperWeight = w.m_dUpperWeight;
  dlg.m_bInitialDisp = w.m_nInitialDisp;
  dlg.m_dPeriod = w.m_dPeriod;
  dlg.m_dPierHeight = w.m_dPierHeight;
  dlg.m_bDeadLoadAxial = w.m_nDeadLoadAxial;
  if (dlg.DoModal() != QDialog::Accepted) return false;
  // Compared before anything is copied back. The check boxes return exactly 0 or 1, so a model
  // value of 2 comes back as 1 and counts as a change even if the user touched nothing.
  const bool changed = dlg.m_nSafety != w.m_nSafety || dlg.m_nGround != w.m_nGround ||
                       dlg.m_nRegion != w.m_nRegion || dlg.m_nUnits != w.m_nUnits ||
                       dlg.m_dPierWeight != w.m_dPierWeight || dlg.m_dUpperWeight != w.m_dUpperWeight ||
                       dlg.m_bInitialDisp != w.m_nInitialDisp || dlg.m_dPeriod != w.m_dPeriod ||
                       dlg.m_dPierHeight != w.m_dPierHeight || dlg.m_bDeadLoadAxial != w.m_nDeadLoadAxial;
  if (changed) g_bModified = 1;
  w.m_nSafety = dlg.m_nSafety;
  w.m_nGround = dlg.m_nGround;
  w.m_nRegion = dlg.m_nRegion;
  w.m_nUnits = dlg.m_nUnits;
  w.m_dPierWeight = dlg.m_dPierWeight;
  w.m_dUpperWeight = dlg.m_dUpperWeight;
  w.m_nInitialDisp = dlg.m_bInitialDisp;
  w.m_dPeriod = dlg.m_dPeriod;
  w.m_dPierHeight = dlg.m_dPierHeight;
  w.m_nDeadLoadAxial = dlg.m_bDeadLoadAxial;
  return true;
}

bool ConvertLoadsToMass(CMxDataMng& dm, bool distributed, QWidget* parent) {
  CLoadToMassDlg dlg(parent, &dm);
  // Replaces the general title set by the constructor with that of the chosen conversion.
  dlg.setWindowTitle(distributed ? QStringLiteral("分布荷重⇒節点質量変換ﾀﾞｲｱﾛｸﾞ")
                                 : QStringLiteral("節点荷重⇒節点質量変換ﾀﾞｲｱﾛｸﾞ"));
  // Opens with X, Y and Z ticked and the rotations clear; DoModal splits the number into its
  // digits.
  dlg.m_nDirections = 123;
  dlg.m_bCopyComments = 1;
  if (dlg.DoModal() != QDialog::Accepted) return false;
  // A conversion adds its rows after the last row, into empty slots there too;
  // one that fails leaves the masses as they were.
  const int lastBefore = dm.m_mass.GetLastRow();
  try {
    // The two conversions take their arguments in a different order: directions first for
    // distributed loads, load number first for nodal loads. Since both are int, the compiler would
    // not notice a swap.
    if (distributed)
      dm.DistLoadToMass(dlg.m_nDirections, dlg.m_nLoad, dlg.m_bCopyComments);
    else
      dm.NodeLoadToMass(dlg.m_nLoad, dlg.m_nDirections, dlg.m_bCopyComments);
  } catch (const TableFullError& error) {
    // Only a full table is handled here, by showing the error's own text and returning false
    // without setting g_bModified; other exceptions pass on to the caller.
    vorn::CurrentPrompts().Message(error.what(), vorn::Buttons::ok, vorn::Icon::warning);
    return false;
  }
  // An unchanged last row means that the conversion added nothing, so the document is not marked
  // although the command still returns true.
  if (dm.m_mass.GetLastRow() != lastBefore) g_bModified = 1;
  return true;
}
