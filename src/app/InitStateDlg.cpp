/*
 * Edits the checkpoint, restart and initial condition settings of the static, eigenvalue and
 * dynamic analyses with one set of widgets shared by three tabs. EditInitialState copies the
 * model's records into the dialog's fields, runs it, and after OK compares the fields with the
 * records and writes them back. Inside the dialog, ShowStore puts one tab's fields into the
 * widgets and ReadStore takes them back before the tab is left or OK is accepted. m_nCurrent names
 * the tab whose values the widgets hold, so it has to change together with them.
 */
#include "app/InitStateDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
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

// An editable box whose list stays as it is: NoInsert keeps Enter from adding the typed text as an
// item.
QComboBox* NumberBox(QWidget* parent, const char* name) {
  auto* box = new QComboBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setEditable(true);
  box->setInsertPolicy(QComboBox::NoInsert);
  return box;
}

QString Text(const std::string& s) { return QString::fromStdString(s); }

// A file name the solver card can carry; a refused one gives a message.
bool ReadFileName(QLineEdit* edit, std::string& name) {
  // The text is held as UTF-8 and only tested for CP932 here, not converted. On refusal name keeps
  // its old value.
  const std::string typed = edit->text().toStdString();
  if (!vorn::IsCp932Encodable(typed)) {
    vorn::CurrentPrompts().Message("ﾌｧｲﾙ名に使用できない文字が含まれています。", vorn::Buttons::ok,
                                   vorn::Icon::warning);
    edit->setFocus();
    return false;
  }
  name = typed;
  return true;
}

// Gives 0 or 1, the form of the dialog's flags, so that EditInitialState can compare the two
// directly.
int InUse(CMxBlockRecord& block) { return block.IsEmpty() ? 0 : 1; }

}  // namespace

// Makes the widgets only. The caller fills the fields and m_nTab next, and DoModal shows them.
CInitStateDlg::CInitStateDlg(CMxDataMng* model, QWidget* parent) : QDialog(parent), m_pDataMng(model) {
  setWindowTitle(QStringLiteral("初期状態読込み"));
  CreateControls();
}

// Analysis numbers are not tab positions: 1 is dynamic, which has the last tab, and 2 is
// eigenvalue, which has the middle one. Any other number opens the static tab.
int CInitStateDlg::TabOfAnalysis(int analysis) {
  switch (analysis) {
    case 1: return kDynamicTab;
    case 2: return kEigenTab;
    default: return kStaticTab;
  }
}

void CInitStateDlg::CreateControls() {
  auto* layout = new QVBoxLayout(this);
  m_pTabs = new QTabBar(this);
  m_pTabs->setObjectName(QStringLiteral("tabs"));
  // Every tab in sight: the tab bar, and with it the dialog, is as wide as its tabs.
  m_pTabs->setUsesScrollButtons(false);
  m_pTabs->setElideMode(Qt::ElideNone);
  // The order of the titles has to match the tab constants, because the tab bar's index is passed
  // straight to ShowStore and ReadStore.
  for (const char* title : {"静的解析で保存", "固有値解析で読込み", "動的解析で読込み"})
    m_pTabs->addTab(QString::fromUtf8(title));
  layout->addWidget(m_pTabs);

  m_pWriteGroup = new QGroupBox(QStringLiteral("書出し"), this);
  auto* write = new QFormLayout(m_pWriteGroup);
  m_pWrite = new QCheckBox(QStringLiteral("書出しﾌｧｲﾙを指定する"), m_pWriteGroup);
  m_pWrite->setObjectName(QStringLiteral("writeFile"));
  write->addRow(m_pWrite);
  m_pLoad = NumberBox(m_pWriteGroup, "loadCase");
  write->addRow(QStringLiteral("荷重ｹｰｽ"), m_pLoad);
  m_pStep = NumberBox(m_pWriteGroup, "step");
  write->addRow(QStringLiteral("ｽﾃｯﾌﾟ"), m_pStep);
  // Hidden and in no layout, but still in use: ShowStore puts the dynamic checkpoint time in it
  // and ReadStore reads it back from there.
  m_pTime = NumberBox(m_pWriteGroup, "time");
  m_pTime->hide();
  m_pWriteFile = new QLineEdit(m_pWriteGroup);
  m_pWriteFile->setObjectName(QStringLiteral("writeFileName"));
  write->addRow(QStringLiteral("ﾌｧｲﾙ名"), m_pWriteFile);
  layout->addWidget(m_pWriteGroup);

  m_pReadGroup = new QGroupBox(QStringLiteral("初期状態読込み"), this);
  auto* read = new QFormLayout(m_pReadGroup);
  m_pRead = new QCheckBox(QStringLiteral("初期状態読込みﾌｧｲﾙを指定する"), m_pReadGroup);
  m_pRead->setObjectName(QStringLiteral("readFile"));
  read->addRow(m_pRead);
  auto* fileRow = new QHBoxLayout;
  m_pReadFile = new QLineEdit(m_pReadGroup);
  m_pReadFile->setObjectName(QStringLiteral("readFileName"));
  m_pBrowse = new QPushButton(QStringLiteral("参照..."), m_pReadGroup);
  m_pBrowse->setObjectName(QStringLiteral("browse"));
  fileRow->addWidget(m_pReadFile);
  fileRow->addWidget(m_pBrowse);
  read->addRow(QStringLiteral("ﾌｧｲﾙ名"), fileRow);
  layout->addWidget(m_pReadGroup);
  layout->addStretch();

  layout->addWidget(NewOkCancelButtons(this));
  // Connected last: adding the first tab already emits currentChanged, which would reach
  // OnTabChanged before the other widgets exist.
  vorn::Connect(m_pTabs, &QTabBar::currentChanged, this, &CInitStateDlg::OnTabChanged);
  vorn::Connect(m_pWrite, &QCheckBox::toggled, this, &CInitStateDlg::EnableDependents);
  vorn::Connect(m_pRead, &QCheckBox::toggled, this, &CInitStateDlg::EnableDependents);
  vorn::Connect(m_pBrowse, &QPushButton::clicked, this, &CInitStateDlg::OnBrowse);
}

// Fills every widget that ReadStore reads for the same tab, hidden ones included. Without this
// call first, ReadStore would store values left by another tab.
void CInitStateDlg::ShowStore(int tab) {
  switch (tab) {
    case kStaticTab:
      m_pWrite->setChecked(m_bStaticCkpoint != 0);
      // Padded to five places: load case 12 appears as three spaces and 12.
      m_pLoad->setEditText(Text(vorn::StrFormat("%5d", m_nStaticLoad)));
      m_pStep->setEditText(Text(vorn::StrFormat("%5d", m_nStaticStep)));
      m_pWriteFile->setText(Text(m_strStaticCkpoint));
      // The restart settings have no widget. They travel through m_bRestart and m_strRestartFile,
      // and ReadStore returns them to the same tab's fields.
      m_bRestart = m_bStaticRestart;
      m_strRestartFile = m_strStaticRestart;
      break;
    case kEigenTab:
      m_pRead->setChecked(m_bEigenInitial != 0);
      m_pReadFile->setText(Text(m_strEigenInitial));
      break;
    case kDynamicTab:
      m_pRead->setChecked(m_bDynamicInitial != 0);
      m_pReadFile->setText(Text(m_strDynamicInitial));
      m_pWrite->setChecked(m_bDynamicCkpoint != 0);
      m_pTime->setEditText(Text(vorn::StrFormat("%6.3f", m_dDynamicTime)));
      m_pWriteFile->setText(Text(m_strDynamicCkpoint));
      m_bRestart = m_bDynamicRestart;
      m_strRestartFile = m_strDynamicRestart;
      break;
  }
  // Called directly because toggled is not emitted when setChecked leaves a box as it was.
  EnableDependents();
}

// Each tab is read into locals first and stored only when all its inputs are accepted, so a
// refusal leaves the tab's fields as they were.
bool CInitStateDlg::ReadStore(int tab) {
  std::string writeFile, readFile;
  switch (tab) {
    case kStaticTab: {
      int load = 0, step = 0;
      // The chain stops at the first refused input, so the user gets one complaint at a time.
      if (!ReadIntField(m_pLoad->lineEdit(), load) || !ReadIntField(m_pStep->lineEdit(), step) ||
          !ReadFileName(m_pWriteFile, writeFile))
        return false;
      m_bStaticCkpoint = m_pWrite->isChecked() ? 1 : 0;
      m_nStaticLoad = load;
      m_nStaticStep = step;
      m_strStaticCkpoint = writeFile;
      m_bStaticRestart = m_bRestart;
      m_strStaticRestart = m_strRestartFile;
      return true;
    }
    case kEigenTab:
      if (!ReadFileName(m_pReadFile, readFile)) return false;
      m_bEigenInitial = m_pRead->isChecked() ? 1 : 0;
      m_strEigenInitial = readFile;
      return true;
    case kDynamicTab: {
      double time = 0;
      // The write group is hidden on this tab, yet its time and file name are read and checked
      // too; they hold what ShowStore put there.
      if (!ReadRealField(m_pTime->lineEdit(), time) || !ReadFileName(m_pWriteFile, writeFile) ||
          !ReadFileName(m_pReadFile, readFile))
        return false;
      m_bDynamicCkpoint = m_pWrite->isChecked() ? 1 : 0;
      m_dDynamicTime = time;
      m_strDynamicCkpoint = writeFile;
      m_bDynamicRestart = m_bRestart;
      m_strDynamicRestart = m_strRestartFile;
      m_bDynamicInitial = m_pRead->isChecked() ? 1 : 0;
      m_strDynamicInitial = readFile;
      return true;
    }
  }
  return true;
}

// Only visibility changes here. The dynamic tab shows just the read group although it also has
// checkpoint values in the write group.
void CInitStateDlg::ShowTabControls(int tab) {
  m_pWriteGroup->setVisible(tab == kStaticTab);
  m_pReadGroup->setVisible(tab != kStaticTab);
}

void CInitStateDlg::EnableDependents() {
  // The casts give the list one element type, which the loop over a braced list needs.
  for (QWidget* w : {static_cast<QWidget*>(m_pLoad), static_cast<QWidget*>(m_pStep),
                     static_cast<QWidget*>(m_pTime), static_cast<QWidget*>(m_pWriteFile)})
    w->setEnabled(m_pWrite->isChecked());
  m_pReadFile->setEnabled(m_pRead->isChecked());
  m_pBrowse->setEnabled(m_pRead->isChecked());
}

// The old tab is read before the new one is shown, because both use the same widgets. Going from
// static to dynamic, the typed file name is stored as the static one before ShowStore replaces it
// with the dynamic one.
void CInitStateDlg::OnTabChanged(int tab) {
  if (tab == m_nCurrent) return;
  if (!ReadStore(m_nCurrent)) {
    const QSignalBlocker blocker(m_pTabs);
    // The tab bar has already moved when the signal arrives, so a refusal moves it back to the tab
    // whose values are still in the widgets.
    m_pTabs->setCurrentIndex(m_nCurrent);
    return;
  }
  m_nCurrent = tab;
  ShowStore(tab);
  ShowTabControls(tab);
}

void CInitStateDlg::OnBrowse() {
  // Without a model the file prompt gets an empty directory.
  const std::string directory = m_pDataMng ? m_pDataMng->m_print.documentDirectory : std::string();
  const auto chosen =
      vorn::CurrentPrompts().OpenFileName("初期状態読込ﾌｧｲﾙ名設定", "全てのﾌｧｲﾙ(*.*) (*)", directory);
  // The full path as chosen; the data check reports a name too long for the card.
  if (chosen) m_pReadFile->setText(Text(*chosen));
}

// Call this after the fields and m_nTab are set. With the tab signal blocked, OnTabChanged does
// not run, so the first tab is shown by the direct calls below.
int CInitStateDlg::DoModal() {
  m_nCurrent = m_nTab;
  {
    const QSignalBlocker blocker(m_pTabs);
    m_pTabs->setCurrentIndex(m_nTab);
  }
  ShowStore(m_nTab);
  ShowTabControls(m_nTab);
  return exec();
}

void CInitStateDlg::accept() {
  // Only the current tab needs reading: the others were read when they were left, or were never
  // opened and still hold the caller's values.
  if (ReadStore(m_nCurrent)) QDialog::accept();
}

// Returns true on OK even if nothing changed, and false on cancel, before any record is touched.
bool EditInitialState(CMxDataMng& dm, int analysis, QWidget* parent) {
  // Static and dynamic checkpoint, restart and initial condition; eigenvalue initial condition.
  CMxCkpoint& staticCk = dm.m_ckpoint2;
  CMxCkpoint& dynamicCk = dm.m_ckpoint1;
  CMxRestart& staticRs = dm.m_restart2;
  CMxRestart& dynamicRs = dm.m_restart1;
  // The numbering differs from the records above: 2 means static for checkpoint and restart, but
  // eigenvalue for the initial condition.
  CMxInitialCondition& dynamicIc = dm.m_initial1;
  CMxInitialCondition& eigenIc = dm.m_initial2;

  CInitStateDlg dlg(&dm, parent);
  dlg.m_nTab = CInitStateDlg::TabOfAnalysis(analysis);
  dlg.m_bStaticCkpoint = InUse(staticCk);
  dlg.m_bDynamicCkpoint = InUse(dynamicCk);
  dlg.m_bStaticRestart = InUse(staticRs);
  dlg.m_bDynamicRestart = InUse(dynamicRs);
  dlg.m_bDynamicInitial = InUse(dynamicIc);
  dlg.m_bEigenInitial = InUse(eigenIc);
  dlg.m_strStaticCkpoint = staticCk.m_strFile;
  dlg.m_strDynamicCkpoint = dynamicCk.m_strFile;
  dlg.m_strStaticRestart = staticRs.m_strFile;
  dlg.m_strDynamicRestart = dynamicRs.m_strFile;
  dlg.m_strDynamicInitial = dynamicIc.m_strFile;
  dlg.m_strEigenInitial = eigenIc.m_strFile;
  dlg.m_nStaticLoad = staticCk.m_nLoad;
  dlg.m_nStaticStep = staticCk.m_nStep;
  dlg.m_dDynamicTime = dynamicCk.m_dTime;
  if (dlg.DoModal() != QDialog::Accepted) return false;

  // Has to be worked out before the write-back, which makes the records equal to the fields. A
  // file name edited and then left with its box unchecked counts as a change too.
  const bool changed =
      dlg.m_bStaticCkpoint != InUse(staticCk) || dlg.m_bDynamicCkpoint != InUse(dynamicCk) ||
      dlg.m_bStaticRestart != InUse(staticRs) || dlg.m_bDynamicRestart != InUse(dynamicRs) ||
      dlg.m_bDynamicInitial != InUse(dynamicIc) || dlg.m_bEigenInitial != InUse(eigenIc) ||
      dlg.m_strStaticCkpoint != staticCk.m_strFile || dlg.m_strDynamicCkpoint != dynamicCk.m_strFile ||
      dlg.m_strStaticRestart != staticRs.m_strFile || dlg.m_strDynamicRestart != dynamicRs.m_strFile ||
      dlg.m_strDynamicInitial != dynamicIc.m_strFile || dlg.m_strEigenInitial != eigenIc.m_strFile ||
      dlg.m_nStaticLoad != staticCk.m_nLoad || dlg.m_nStaticStep != staticCk.m_nStep ||
      dlg.m_dDynamicTime != dynamicCk.m_dTime;
  // Only ever set here, so an earlier unsaved change stays marked.
  if (changed) g_bModified = 1;
  // The flag is turned round: a checked box, 1, gives m_bDefault 0.
  staticCk.m_bDefault = dlg.m_bStaticCkpoint ? 0 : 1;
  dynamicCk.m_bDefault = dlg.m_bDynamicCkpoint ? 0 : 1;
  staticRs.m_bDefault = dlg.m_bStaticRestart ? 0 : 1;
  dynamicRs.m_bDefault = dlg.m_bDynamicRestart ? 0 : 1;
  dynamicIc.m_bDefault = dlg.m_bDynamicInitial ? 0 : 1;
  eigenIc.m_bDefault = dlg.m_bEigenInitial ? 0 : 1;
  // Names and numbers are stored even for an unchecked box, so the text is not dropped with the
  // check.
  staticCk.m_strFile = dlg.m_strStaticCkpoint;
  dynamicCk.m_strFile = dlg.m_strDynamicCkpoint;
  staticRs.m_strFile = dlg.m_strStaticRestart;
  dynamicRs.m_strFile = dlg.m_strDynamicRestart;
  dynamicIc.m_strFile = dlg.m_strDynamicInitial;
  eigenIc.m_strFile = dlg.m_strEigenInitial;
  staticCk.m_nLoad = dlg.m_nStaticLoad;
  staticCk.m_nStep = dlg.m_nStaticStep;
  dynamicCk.m_dTime = dlg.m_dDynamicTime;
  // Runs after the new load, step and time are in the records, and on each OK, changed or not.
  dm.UpdateCheckpointStep();
  return true;
}

bool CZVornDoc::EditInitialState(int analysis) {
  // The leading :: is needed, since the member of the same name hides the free function.
  return ::EditInitialState(DataMng(), analysis, QApplication::activeWindow());
}
