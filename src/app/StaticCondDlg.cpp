/*
 * Builds one condition form in two variants, chosen by the pushover flag at construction, and
 * moves values between its widgets and the public members. ShowFields fills the widgets from the
 * members and ReadFields takes them back, false meaning that a field was refused. The load case
 * and load factor exist in the pushover variant alone, so both methods test the flag before
 * touching them.
 */
#include "app/StaticCondDlg.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/ConditionFields.h"
#include "app/DialogFields.h"

namespace {

// The radio buttons of the analysis types 0, 1 and 2.
constexpr int kTypeRadios[] = {1055, 1279, 1280};
// Indexed by analysis type, like the pushover texts and the radio numbers; the three arrays must
// keep the same order and length.
const char* const kStaticTypes[] = {"材料非線形のみ", "材料非線形+幾何学的非線形（Ｋn）",
                                    "材料非線形+幾何学的非線形（Ｋn+Ｋσ）"};
const char* const kPushoverTypes[] = {"材料非線形のみ", "材料非線形+P-δ効果", "材料非線形+P-δ効果+大ひずみ"};

}  // namespace

CStaticAnalysisDlg::CStaticAnalysisDlg(QWidget* parent, bool pushover)
    : CAnalysisCondDlg(parent, pushover ? QStringLiteral("プッシュオーバー解析") : QStringLiteral("静的解析")),
      m_bPushover(pushover),
      m_pType(new QButtonGroup(this)) {
  auto* layout = new QVBoxLayout(this);
  auto* types = new QGroupBox(QStringLiteral("解析ﾀｲﾌﾟ"), this);
  auto* typeLayout = new QVBoxLayout(types);
  for (int type = 0; type < 3; ++type) {
    auto* radio = new QRadioButton(QString::fromUtf8(pushover ? kPushoverTypes[type] : kStaticTypes[type]), types);
    radio->setObjectName(QStringLiteral("radio%1").arg(kTypeRadios[type]));
    // The button's id is the analysis type itself, so checkedId can be stored in m_nType without a
    // translation.
    m_pType->addButton(radio, type);
    typeLayout->addWidget(radio);
  }
  layout->addWidget(types);

  auto* accuracy = new QGroupBox(pushover ? QStringLiteral("精度に関するﾊﾟﾗﾒｰﾀ") : QStringLiteral("収束判定"), this);
  auto* form = new QFormLayout(accuracy);
  m_pMaxIter = AddEdit(form, 1039, QStringLiteral("各荷重増分内での最大反復回数"));
  m_pTold = AddEdit(form, 1056, pushover ? QStringLiteral("変位収束誤差") : QStringLiteral("ｴﾈﾙｷﾞｰ変位許容誤差 told"));
  m_pTolp = AddEdit(form, 1043, pushover ? QStringLiteral("荷重収束誤差") : QStringLiteral("ｴﾈﾙｷﾞｰ荷重許容誤差 tolp"));
  layout->addWidget(accuracy);

  if (pushover) {
    auto* inertia = new QGroupBox(QStringLiteral("慣性力"), this);
    auto* inertiaForm = new QFormLayout(inertia);
    m_pLoadCase = AddEdit(inertiaForm, 1534, QStringLiteral("荷重ケース番号"));
    m_pLoadFactor = AddEdit(inertiaForm, 1535, QStringLiteral("荷重倍率"));
    layout->addWidget(inertia);
  }
  AddButtons(layout, pushover);
}

void CStaticAnalysisDlg::ShowFields() {
  m_pMaxIter->setText(QString::number(m_nMaxIter));
  m_pTold->setText(ToleranceFieldText(m_dTold));
  m_pTolp->setText(ToleranceFieldText(m_dTolp));
  if (m_bPushover) {
    m_pLoadCase->setText(QString::number(m_nLoadCase));
    m_pLoadFactor->setText(RealFieldText(m_dLoadFactor));
  }
  // The group has no button for a type outside 0 to 2 and would return null; a stored type of 5
  // therefore selects button 0.
  m_pType->button(m_nType == 1 || m_nType == 2 ? m_nType : 0)->setChecked(true);
}

bool CStaticAnalysisDlg::ReadFields() {
  // checkedId is -1 when no button is checked, which is taken as type 0.
  m_nType = m_pType->checkedId() < 0 ? 0 : m_pType->checkedId();
  if (!ReadIntField(m_pMaxIter, m_nMaxIter) || !ReadRealField(m_pTold, m_dTold) || !ReadRealField(m_pTolp, m_dTolp))
    return false;
  // The static variant returns true here without evaluating the rest, where its two edit pointers
  // are still null.
  return !m_bPushover || (ReadIntField(m_pLoadCase, m_nLoadCase) && ReadRealField(m_pLoadFactor, m_dLoadFactor));
}
