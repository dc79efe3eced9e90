/*
 * Builds the condition dialogs of the dynamic and the eigenvalue analysis and moves their values
 * between public members and edits. Both classes fill the hooks of CAnalysisCondDlg: ShowFields
 * writes members to the controls, and ReadFields reads them back and returns false at the first
 * refused field. A caller therefore sets the members before the fields are shown.
 */
#include "app/DynamicCondDlg.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/ConditionFields.h"
#include "app/DialogFields.h"

namespace {

// Indexed by analysis type in step with kTypes. The number becomes part of the radio button's
// object name, so type 1 is "radio1279".
constexpr int kTypeRadios[] = {1055, 1279, 1280};
const char* const kTypes[] = {"材料非線形のみ", "材料非線形+幾何学的非線形（Ｋn）",
                              "材料非線形+幾何学的非線形（Ｋn+Ｋσ）"};

}  // namespace

CDynaDlg::CDynaDlg(QWidget* parent) : CAnalysisCondDlg(parent, QStringLiteral("動的解析")), m_pType(new QButtonGroup(this)) {
  auto* layout = new QVBoxLayout(this);
  auto* types = new QGroupBox(QStringLiteral("解析ﾀｲﾌﾟ"), this);
  auto* typeLayout = new QVBoxLayout(types);
  for (int type = 0; type < 3; ++type) {
    auto* radio = new QRadioButton(QString::fromUtf8(kTypes[type]), types);
    radio->setObjectName(QStringLiteral("radio%1").arg(kTypeRadios[type]));
    // The type serves as the button's id in the group, so checkedId() and button() work directly
    // with m_nType.
    m_pType->addButton(radio, type);
    typeLayout->addWidget(radio);
  }
  layout->addWidget(types);

  auto* convergence = new QGroupBox(QStringLiteral("収束判定"), this);
  auto* convergenceForm = new QFormLayout(convergence);
  m_pMaxIter = AddEdit(convergenceForm, 1039, QStringLiteral("各ｽﾃｯﾌﾟでの最大反復回数"));
  m_pTolp = AddEdit(convergenceForm, 1041, QStringLiteral("ｴﾈﾙｷﾞｰ荷重許容誤差 tolp"));
  m_pTolp2 = AddEdit(convergenceForm, 1043, QStringLiteral("荷重許容誤差 tolp2"));
  layout->addWidget(convergence);

  auto* integration = new QGroupBox(QStringLiteral("時間積分"), this);
  auto* integrationForm = new QFormLayout(integration);
  m_pSteps = AddEdit(integrationForm, 1037, QStringLiteral("ｽﾃｯﾌﾟ数"));
  m_pStart = AddEdit(integrationForm, 1045, QStringLiteral("解析開始時間"));
  m_pEnd = AddEdit(integrationForm, 1047, QStringLiteral("解析終了時間"));
  m_pOutputInterval = AddEdit(integrationForm, 1051, QStringLiteral("ﾌｧｲﾙ書出しのｽﾃｯﾌﾟ間隔"));
  m_pAlpha = AddEdit(integrationForm, 1049, QStringLiteral("α法におけるﾊﾟﾗﾒｰﾀ"));
  // The row is hidden but its edit stays in use: ShowFields fills it and ReadFields reads it, so
  // m_dAlpha still makes the round trip through its text.
  integrationForm->setRowVisible(m_pAlpha, false);
  layout->addWidget(integration);
  AddButtons(layout, false);
}

void CDynaDlg::ShowFields() {
  m_pAlpha->setText(RealFieldText(m_dAlpha));
  m_pEnd->setText(RealFieldText(m_dEnd));
  m_pMaxIter->setText(QString::number(m_nMaxIter));
  m_pSteps->setText(QString::number(m_nSteps));
  m_pTolp->setText(RealFieldText(m_dTolp));
  m_pTolp2->setText(RealFieldText(m_dTolp2));
  m_pStart->setText(RealFieldText(m_dStart));
  m_pOutputInterval->setText(QString::number(m_nOutputInterval));
  // button() gives null for an id that no radio has. With m_nType at -1 nothing is checked here,
  // and the group stays as it was.
  if (QAbstractButton* radio = m_pType->button(m_nType)) radio->setChecked(true);
}

bool CDynaDlg::ReadFields() {
  // The || chain stops at the first refusal, so later fields are not read and the user is not
  // shown several messages in a row. The step interval is the one count whose lower limit is 1 and
  // not 0.
  if (!ReadRealField(m_pAlpha, m_dAlpha) || !ReadRealField(m_pEnd, m_dEnd) ||
      !ReadIntInRange(m_pMaxIter, m_nMaxIter, 0, 10000) || !ReadIntInRange(m_pSteps, m_nSteps, 0, 100000000) ||
      !ReadRealField(m_pTolp, m_dTolp) || !ReadRealField(m_pTolp2, m_dTolp2) || !ReadRealField(m_pStart, m_dStart) ||
      !ReadIntInRange(m_pOutputInterval, m_nOutputInterval, 1, 10000))
    return false;
  // This is -1 when no radio is checked, which does not count as a refusal.
  m_nType = m_pType->checkedId();
  return true;
}

CEigenAnalysisDlg::CEigenAnalysisDlg(QWidget* parent)
    : CAnalysisCondDlg(parent, QStringLiteral("固有値解析")) {
  auto* layout = new QVBoxLayout(this);
  // Created without a parent, since addLayout below hands it to the outer layout.
  auto* form = new QFormLayout;
  m_pModes = AddEdit(form, 1265, QStringLiteral("求めるモードﾞ数"));
  layout->addLayout(form);
  AddButtons(layout, false);
}

void CEigenAnalysisDlg::ShowFields() { m_pModes->setText(QString::number(m_nModes)); }

// The limits passed for the number of modes are 1 and 100.
bool CEigenAnalysisDlg::ReadFields() { return ReadIntInRange(m_pModes, m_nModes, 1, 100); }
