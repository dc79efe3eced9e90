/*
 * Edits a model's damping, gravity and wave propagation values on three tabs. Values travel from
 * the model into the dialog's public members, from there into the controls, and back the same way.
 * EditDynamicParameters does the model side and UpdateData the control side. OK closes the dialog
 * only when UpdateData has accepted the fields, and the model is written only after that, so
 * cancelling leaves it untouched.
 */
#include "app/DynaParamDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include "app/DialogFields.h"
#include "app/ZVornDoc.h"
#include "model/DataMng.h"
#include "platform/NumberText.h"
#include "platform/qt/Guarded.h"
#include "tables/NodesTable.h"
#include "platform/qt/DialogButtons.h"

// The model is only kept for DoModal, which lists its nodes. It may be null, and the list then
// stays empty.
CDynaParamDlg::CDynaParamDlg(CMxDataMng* model, QWidget* parent) : QDialog(parent), m_pDataMng(model) {
  setWindowTitle(QStringLiteral("動的解析ﾊﾟﾗﾒｰﾀの設定"));
  CreateControls();
}

void CDynaParamDlg::CreateControls() {
  auto* layout = new QVBoxLayout(this);
  m_pTabs = new QTabBar(this);
  m_pTabs->setObjectName(QStringLiteral("tabs"));
  // The tab order must match the order in which pages are added below and the values of Page,
  // because a tab's index is used directly as the page index.
  for (const char* title : {"ﾚｰﾘｰ減衰", "重力加速度", "地震波伝播速度"}) m_pTabs->addTab(QString::fromUtf8(title));
  layout->addWidget(m_pTabs);
  m_pPages = new QStackedWidget(this);
  layout->addWidget(m_pPages);

  auto* damping = new QWidget(m_pPages);
  auto* dampingForm = new QFormLayout(damping);
  // Labels, object names and m_pDamping share one index, and UpdateData lists the members in the
  // same order: h1, f1, h2, f2. Change them together.
  const char* const dampingLabels[] = {"1次減衰定数", "1次固有振動数", "2次減衰定数", "2次固有振動数"};
  const char* const dampingNames[] = {"h1", "f1", "h2", "f2"};
  for (int i = 0; i < 4; ++i) {
    m_pDamping[i] = NewEditField(damping, dampingNames[i]);
    dampingForm->addRow(QString::fromUtf8(dampingLabels[i]), m_pDamping[i]);
  }
  m_pPages->addWidget(damping);

  auto* gravity = new QWidget(m_pPages);
  auto* gravityLayout = new QVBoxLayout(gravity);
  m_pGravity = new QCheckBox(QStringLiteral("重力加速度を入力する(指定しない場合 g=9.8)"), gravity);
  m_pGravity->setObjectName(QStringLiteral("gravityGiven"));
  gravityLayout->addWidget(m_pGravity);
  // The fields sit in a widget of their own, because disabling a parent disables its children: one
  // call then switches the label and the edit.
  m_pGravityFields = new QWidget(gravity);
  auto* gravityForm = new QFormLayout(m_pGravityFields);
  m_pAcceleration = NewEditField(m_pGravityFields, "acceleration");
  gravityForm->addRow(QStringLiteral("重力加速度"), m_pAcceleration);
  gravityLayout->addWidget(m_pGravityFields);
  gravityLayout->addStretch();
  m_pPages->addWidget(gravity);

  auto* propagation = new QWidget(m_pPages);
  auto* propagationLayout = new QVBoxLayout(propagation);
  m_pPropagation = new QCheckBox(QStringLiteral("地震伝播速度を考慮する"), propagation);
  m_pPropagation->setObjectName(QStringLiteral("propagationConsidered"));
  propagationLayout->addWidget(m_pPropagation);
  m_pPropagationFields = new QWidget(propagation);
  auto* propagationForm = new QFormLayout(m_pPropagationFields);
  m_pNode = new QComboBox(m_pPropagationFields);
  m_pNode->setObjectName(QStringLiteral("node"));
  // Being editable gives the combo box the line edit that UpdateData reads. Without it lineEdit()
  // would be null.
  m_pNode->setEditable(true);
  // Enter must not add typed text to the list, which holds the model's node numbers.
  m_pNode->setInsertPolicy(QComboBox::NoInsert);
  propagationForm->addRow(QStringLiteral("基準節点番号"), m_pNode);
  const char* const velocityLabels[] = {"速度X成分", "速度Y成分", "速度Z成分"};
  const char* const velocityNames[] = {"vx", "vy", "vz"};
  for (int i = 0; i < 3; ++i) {
    m_pVelocity[i] = NewEditField(m_pPropagationFields, velocityNames[i]);
    propagationForm->addRow(QString::fromUtf8(velocityLabels[i]), m_pVelocity[i]);
  }
  propagationLayout->addWidget(m_pPropagationFields);
  m_pPages->addWidget(propagation);

  layout->addWidget(NewOkCancelButtons(this));
  vorn::Connect(m_pTabs, &QTabBar::currentChanged, m_pPages, &QStackedWidget::setCurrentIndex);
  vorn::Connect(m_pGravity, &QCheckBox::toggled, this, &CDynaParamDlg::EnableDependents);
  vorn::Connect(m_pPropagation, &QCheckBox::toggled, this, &CDynaParamDlg::EnableDependents);
}

// Disabling a group keeps its text, and UpdateData still reads it.
void CDynaParamDlg::EnableDependents() {
  m_pGravityFields->setEnabled(m_pGravity->isChecked());
  m_pPropagationFields->setEnabled(m_pPropagation->isChecked());
}

bool CDynaParamDlg::UpdateData(bool save) {
  // These tables pair each edit with its member by index, for both directions.
  double* const damping[] = {&m_dH1, &m_dF1, &m_dH2, &m_dF2};
  double* const velocity[] = {&m_dVx, &m_dVy, &m_dVz};
  if (!save) {
    for (int i = 0; i < 4; ++i) m_pDamping[i]->setText(RealFieldText(*damping[i]));
    for (int i = 0; i < 3; ++i) m_pVelocity[i]->setText(RealFieldText(*velocity[i]));
    m_pAcceleration->setText(RealFieldText(m_dGravity));
    m_pGravity->setChecked(m_bGravity != 0);
    m_pPropagation->setChecked(m_bPropagation != 0);
    // The text is set directly instead of choosing an item, so a number that is not among the
    // listed nodes is shown too.
    m_pNode->setEditText(QString::fromStdString(vorn::StrFormat("%5d", m_nNode)));
    // setChecked emits toggled only when the state changes. A box that is already unchecked and
    // stays so sends no signal, so the groups are brought in line here.
    EnableDependents();
    return true;
  }
  // Everything is read first, so that a refused field leaves every member as it was.
  double dampingValues[4], velocityValues[3], acceleration = 0;
  int node = 0;
  // The comma expression brings the refused field's tab to the front and then returns false. The
  // first refusal ends the reading, so the user gets one message at a time.
  for (int i = 0; i < 4; ++i)
    if (!ReadRealField(m_pDamping[i], dampingValues[i])) return m_pTabs->setCurrentIndex(kDampingPage), false;
  if (!ReadRealField(m_pAcceleration, acceleration)) return m_pTabs->setCurrentIndex(kGravityPage), false;
  // The node is read as text, since it may be typed and not chosen. The blanks that "%5d" puts
  // before a short number are trimmed by the reader.
  if (!ReadIntField(m_pNode->lineEdit(), node)) return m_pTabs->setCurrentIndex(kPropagationPage), false;
  for (int i = 0; i < 3; ++i)
    if (!ReadRealField(m_pVelocity[i], velocityValues[i])) return m_pTabs->setCurrentIndex(kPropagationPage), false;
  // From here on nothing can be refused, so the members change together.
  for (int i = 0; i < 4; ++i) *damping[i] = dampingValues[i];
  for (int i = 0; i < 3; ++i) *velocity[i] = velocityValues[i];
  m_dGravity = acceleration;
  m_nNode = node;
  m_bGravity = m_pGravity->isChecked() ? 1 : 0;
  m_bPropagation = m_pPropagation->isChecked() ? 1 : 0;
  return true;
}

int CDynaParamDlg::DoModal() {
  // Emptied first, so that running the same dialog again does not list the nodes twice.
  m_pNode->clear();
  if (m_pDataMng)
    for (int i = 0; i < m_pDataMng->m_nodes.GetRowCount(); ++i) {
      // A row may be null or empty, and such rows are left out of the list.
      auto* node = static_cast<CMxNode*>(m_pDataMng->m_nodes.GetRow(i));
      if (node && !node->IsEmpty()) m_pNode->addItem(QString::fromStdString(vorn::StrFormat("%5d", node->m_nNo)));
    }
  // This has to follow the filling of the list: adding the first item to an empty combo box makes
  // it current and puts its number in the edit, which would replace m_nNode's text.
  UpdateData(false);
  m_pTabs->setCurrentIndex(m_nPage);
  // The tab bar signals only a change of index, so the page is also set directly in case the tab
  // was already current.
  m_pPages->setCurrentIndex(m_nPage);
  return exec();
}

// A refused field leaves the dialog open, with the message shown and the members unchanged.
void CDynaParamDlg::accept() {
  if (UpdateData(true)) QDialog::accept();
}

bool EditDynamicParameters(CMxDataMng& dm, int page, QWidget* parent) {
  CDynaParamDlg dlg(&dm, parent);
  dlg.m_nPage = page;
  // The check boxes state the opposite of IsEmpty: a block that holds data starts checked.
  dlg.m_bPropagation = dm.m_base.IsEmpty() ? 0 : 1;
  dlg.m_bGravity = dm.m_gravity.IsEmpty() ? 0 : 1;
  dlg.m_dVx = dm.m_base.m_dVx;
  dlg.m_dVy = dm.m_base.m_dVy;
  dlg.m_dVz = dm.m_base.m_dVz;
  dlg.m_dH1 = dm.m_damping.m_dH1;
  dlg.m_dF1 = dm.m_damping.m_dF1;
  dlg.m_dH2 = dm.m_damping.m_dH2;
  dlg.m_dF2 = dm.m_damping.m_dF2;
  dlg.m_dGravity = dm.m_gravity.m_dGravity;
  dlg.m_nNode = dm.m_base.m_nNode;
  if (dlg.DoModal() != QDialog::Accepted) return false;

  const int node = dlg.m_nNode;
  // The comparison must come before the assignments below, after which both sides would be equal.
  // The flag is only raised here, so an OK without changes keeps an earlier modification mark.
  const bool changed = dlg.m_bPropagation != (dm.m_base.IsEmpty() ? 0 : 1) ||
                       dlg.m_bGravity != (dm.m_gravity.IsEmpty() ? 0 : 1) || dlg.m_dVx != dm.m_base.m_dVx ||
                       dlg.m_dVy != dm.m_base.m_dVy || dlg.m_dVz != dm.m_base.m_dVz ||
                       dlg.m_dH1 != dm.m_damping.m_dH1 || dlg.m_dF1 != dm.m_damping.m_dF1 ||
                       dlg.m_dH2 != dm.m_damping.m_dH2 || dlg.m_dF2 != dm.m_damping.m_dF2 ||
                       dlg.m_dGravity != dm.m_gravity.m_dGravity || node != dm.m_base.m_nNode;
  if (changed) g_bModified = 1;
  // m_bDefault is the inverse of the check box: checked gives 0, unchecked gives 1. The numbers
  // below are stored in either case, so unchecking a box does not discard them.
  dm.m_base.m_bDefault = dlg.m_bPropagation ? 0 : 1;
  dm.m_gravity.m_bDefault = dlg.m_bGravity ? 0 : 1;
  dm.m_base.m_dVx = dlg.m_dVx;
  dm.m_base.m_dVy = dlg.m_dVy;
  dm.m_base.m_dVz = dlg.m_dVz;
  dm.m_damping.m_dH1 = dlg.m_dH1;
  dm.m_damping.m_dF1 = dlg.m_dF1;
  dm.m_damping.m_dH2 = dlg.m_dH2;
  dm.m_damping.m_dF2 = dlg.m_dF2;
  dm.m_gravity.m_dGravity = dlg.m_dGravity;
  dm.m_base.m_nNode = node;
  return true;
}

// The leading :: selects the free function. The plain name would find this member instead, which
// takes only a page.
bool CZVornDoc::EditDynamicParameters(int page) {
  return ::EditDynamicParameters(DataMng(), page, QApplication::activeWindow());
}
