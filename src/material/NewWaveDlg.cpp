/*
 * Gathers the settings for importing a waveform from a text file and shows the file's lines so
 * that the user can judge their layout. The caller fills the public members beforehand; the first
 * show copies them into the controls, and OK or the file button reads the typed fields back.
 * Clicks on the radio buttons write their two members at once, because the enabling of the fields
 * works from the members. The dialog parses no wave values itself: that is left to the reader
 * callback that OK runs.
 */
#include "material/NewWaveDlg.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <optional>

#include "app/DialogBar.h"
#include "app/DialogFields.h"
#include "app/FieldExchange.h"
#include "platform/Codec.h"
#include "platform/FileRead.h"
#include "platform/NumberText.h"
#include "platform/Prompts.h"
#include "platform/qt/Guarded.h"
#include "records/CardFormat.h"
#include "records/WaveImport.h"
#include "platform/qt/DialogButtons.h"
#include "platform/qt/OnScreen.h"

namespace {

enum : int {
  kTimeStep = 1202,
  kFile = 1199,
  kNumber = 1206,
  kName = 1214,
  kColumns = 1222,
  kWidth = 1221,
  kScale = 1204,
  kStartLine = 1213,
  kRanges = 1223,
  kDelimiter = 1220,
  kStepGiven = 1208,
  kStepFromFile = 1210,
  kDelimited = 1216,
  kFixed = 1218,
  kRangesChoice = 1219,
  kChooseFile = 1217,
};

}  // namespace

CNewWaveDlg::CNewWaveDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("新規波形"));
  auto* layout = new QVBoxLayout(this);
  m_pControls = new CDialogBar(161, this);
  CDialogBar& c = *m_pControls;
  c.AddEdit(kNumber, "波形番号");
  c.AddEdit(kName, "名称");
  c.AddEdit(kScale, "倍率");
  c.AddHeading("時間刻み");
  auto* time = new QButtonGroup(this);
  c.AddRadio(kStepGiven, "指定する", time);
  c.AddEdit(kTimeStep, "");
  c.AddRadio(kStepFromFile, "ﾌｧｲﾙから読込む(時間､加速度の順)", time);
  c.BeginRow();
  QLineEdit* file = c.AddEdit(kFile, "", true);
  c.AddButton(kChooseFile, "ﾌｧｲﾙ指定...");
  c.EndRow(file);
  // The field keeps the width the dialog gives it: a long path scrolls (a
  // new text shows its end, the file's name) and shows whole as the tooltip.
  vorn::Connect(file, &QLineEdit::textChanged, file, &QLineEdit::setToolTip);
  c.AddEdit(kStartLine, "読込み開始行");
  c.AddHeading("ﾌｧｲﾙ形式");
  auto* format = new QButtonGroup(this);
  c.AddRadio(kDelimited, "区切り文字", format);
  QComboBox* delimiter = c.AddCombo(kDelimiter, "", true);
  for (const char* name : {"空白", "ｶﾝﾏ(，)", "ﾀﾌﾞ"}) delimiter->addItem(QString::fromUtf8(name));
  c.AddRadio(kFixed, "固定ﾌｨｰﾙﾄﾞ", format);
  c.BeginRow();
  c.AddEdit(kWidth, "文字数");
  c.AddEdit(kColumns, "×列数");
  c.EndRow();
  // Column ranges cannot be picked by a click. The format becomes 2 only when the caller presets
  // m_nFormat, and EnableControls then opens the edit but not this button.
  c.AddRadio(kRangesChoice, "ｶﾗﾑ指定", format)->setEnabled(false);
  c.AddEdit(kRanges, "例) 1-10;11-20")->setEnabled(false);
  layout->addWidget(m_pControls);

  m_pPreview = new QTreeWidget(this);
  m_pPreview->setObjectName(QStringLiteral("ctl1224"));
  m_pPreview->setRootIsDecorated(false);
  m_pPreview->setUniformRowHeights(true);
  m_pPreview->setHeaderLabels({QStringLiteral("行番号"), QStringLiteral("ﾌｧｲﾙ内容")});
  m_pPreview->setColumnWidth(0, 60);
  m_pPreview->setColumnWidth(1, 500);
  // A fixed-pitch font keeps the characters of the file's lines aligned with the ruler in the
  // first row.
  QFont font(QStringLiteral("ＭＳ ゴシック"));
  font.setStyleHint(QFont::Monospace);
  font.setPointSize(8);
  m_pPreview->setFont(font);
  m_pPreview->setMinimumSize(560, 200);
  layout->addWidget(m_pPreview, 1);

  layout->addWidget(NewOkCancelButtons(this));

  // The signal is clicked and not toggled, so the SetChecked calls in UpdateData do not come back
  // through here.
  for (int id : {kStepGiven, kStepFromFile, kDelimited, kFixed, kRangesChoice})
    vorn::Connect(c.Radio(id), &QRadioButton::clicked, this, [this, id] {
      if (id == kStepGiven || id == kStepFromFile)
        m_nTimeChoice = id == kStepFromFile ? 1 : 0;
      else
        m_nFormat = id == kDelimited ? 0 : id == kFixed ? 1 : 2;
      EnableControls();
    });
  vorn::Connect(c.Button(kChooseFile), &QPushButton::clicked, this, &CNewWaveDlg::OnChooseFile);
}

// Looks at the members, not at the buttons, so it must run after either choice changes. With a
// choice of -1 the fields that belong to it are all disabled.
void CNewWaveDlg::EnableControls() {
  CDialogBar& c = *m_pControls;
  c.Enable(kTimeStep, m_nTimeChoice == 0);
  c.Enable(kDelimiter, m_nFormat == 0);
  c.Enable(kWidth, m_nFormat == 1);
  c.Enable(kColumns, m_nFormat == 1);
  c.Enable(kRanges, m_nFormat == 2);
}

bool CNewWaveDlg::event(QEvent* event) {
  return vorn::GuardedEvent(event, [&] { return QDialog::event(event); });
}

void CNewWaveDlg::showEvent(QShowEvent* event) {
  // A dialog can be shown more than once; filling the controls again would overwrite what has been
  // typed since.
  if (!m_bInitialized) {
    m_bInitialized = true;
    UpdateData(false);
    EnableControls();
    // An empty path is no error and leaves the preview blank.
    if (!m_strFile.empty() && PreviewFile(m_strFile) < 0) ShowError();
  }
  QDialog::showEvent(event);
  KeepOnScreen(*this);
}

bool CNewWaveDlg::UpdateData(bool save) {
  CDialogBar& c = *m_pControls;
  if (!save) {
    c.SetReal(kTimeStep, m_dTimeStep);
    c.SetText(kFile, m_strFile);
    c.SetText(kNumber, vorn::StrFormat("%d", m_nNumber));
    c.SetText(kName, m_strName);
    c.SetText(kColumns, vorn::StrFormat("%d", m_nColumns));
    c.SetText(kWidth, vorn::StrFormat("%d", m_nWidth));
    c.SetReal(kScale, m_dScale);
    c.SetText(kStartLine, vorn::StrFormat("%d", m_nStartLine));
    c.SetText(kRanges, m_strRanges);
    c.SetText(kDelimiter, m_strDelimiter);
    c.SetChecked(kStepGiven, m_nTimeChoice == 0);
    c.SetChecked(kStepFromFile, m_nTimeChoice == 1);
    c.SetChecked(kDelimited, m_nFormat == 0);
    c.SetChecked(kFixed, m_nFormat == 1);
    c.SetChecked(kRangesChoice, m_nFormat == 2);
    return true;
  }
  // In the order of the members: the first field that does not read stops the rest.
  const auto real = [&c](int id, double& to) { return c.ReadReal(id, to); };
  const auto integer = [&c](int id, int& to, int min = INT_MIN, int max = INT_MAX) {
    return ReadWholeField(TypedEdit(c.Control(id)), to, min, max);
  };
  const auto text = [&c](int id, std::string& to) { return c.ReadText(id, to); };
  // Everything is read into locals first, so a field that fails leaves all members as they were,
  // including those for the fields read before it.
  double timeStep = m_dTimeStep, scale = m_dScale;
  int number = m_nNumber, columns = m_nColumns, width = m_nWidth, startLine = m_nStartLine;
  std::string name, ranges, delimiter;
  // The fields are read whichever time step or format is chosen. The file path is not among them:
  // m_strFile changes only where a file is chosen or the caller sets it.
  const bool ok = real(kTimeStep, timeStep) && integer(kNumber, number, 1, kMaxNumber) && text(kName, name) &&
                  integer(kColumns, columns) && integer(kWidth, width) && real(kScale, scale) &&
                  integer(kStartLine, startLine, 1, kMaxNumber) && text(kRanges, ranges) &&
                  text(kDelimiter, delimiter);
  if (!ok) return false;
  m_dTimeStep = timeStep;
  m_nNumber = number;
  m_strName = name;
  m_nColumns = columns;
  m_nWidth = width;
  m_dScale = scale;
  m_nStartLine = startLine;
  m_strRanges = ranges;
  m_strDelimiter = delimiter;
  // When no button of a group is on, the choice becomes -1, the same value as the members'
  // default.
  m_nTimeChoice = c.IsChecked(kStepFromFile) ? 1 : c.IsChecked(kStepGiven) ? 0 : -1;
  m_nFormat = c.IsChecked(kDelimited) ? 0 : c.IsChecked(kFixed) ? 1 : c.IsChecked(kRangesChoice) ? 2 : -1;
  return true;
}

// The members are updated before the reader runs, since it takes its settings from them. If it
// returns false the dialog stays open with the new values kept; without a reader OK closes at
// once.
void CNewWaveDlg::accept() {
  if (UpdateData(true) && (!m_reader || m_reader(*this))) QDialog::accept();
}

void CNewWaveDlg::ShowError() {
  m_pPreview->clear();
  m_pPreview->addTopLevelItem(new QTreeWidgetItem({QStringLiteral("ｴﾗｰ"), QStringLiteral("このﾌｧｲﾙは読み込めません")}));
}

void CNewWaveDlg::OnChooseFile() {
  // A field that does not read ends this before the file prompt opens.
  if (!UpdateData(true)) return;
  const std::optional<std::string> path = vorn::CurrentPrompts().OpenFileName("ファイルを開く", "", m_strFile);
  // Cancelling keeps the previous file and its preview.
  if (!path) return;
  // The newly chosen file replaces the previous one even when it cannot be
  // read: OK reads the file shown, and reports that it cannot, or none.
  m_pPreview->clear();
  const bool storable = vorn::IsCp932Encodable(*path);
  m_strFile = storable ? *path : std::string();
  m_pControls->SetText(kFile, m_strFile);
  if (!storable)
    vorn::CurrentPrompts().Message(vorn::kNotCp932Text, vorn::Buttons::ok, vorn::Icon::warning);
  else if (PreviewFile(m_strFile) < 0)
    ShowError();
}

// Splits at line feeds and drops one carriage return before each: "ab\r\ncd" gives the rows "ab"
// and "cd" and returns 3. A line feed at the very end adds no empty row, and an empty file returns
// 1, for the ruler alone.
int CNewWaveDlg::PreviewFile(const std::string& path) {
  std::string bytes;
  try {
    bytes = vorn::ReadWholeFile(path, wave_import::kMaxFileBytes);
  } catch (const vorn::FileReadError&) {
    // The preview has not been touched yet; the callers put the error row in its place.
    return -1;
  }
  // Override cursors stack, so this one needs its matching restore below.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  m_pPreview->clear();
  // The rows are collected and handed over in one call, which spares the tree an update per line;
  // the tree then owns them.
  QList<QTreeWidgetItem*> rows;
  rows.append(new QTreeWidgetItem({QStringLiteral("文字数"), QString::fromUtf8(kRuler)}));
  int lines = 0;
  size_t at = 0;
  while (at < bytes.size()) {
    size_t end = bytes.find('\n', at);
    if (end == std::string::npos) end = bytes.size();
    size_t stop = end;
    // The test against the line's start keeps an empty line from looking at the byte before it.
    if (stop > at && bytes[stop - 1] == '\r') --stop;
    ++lines;
    rows.append(new QTreeWidgetItem({QString::number(lines),
                                     QString::fromStdString(vorn::FromCp932(std::string_view(bytes).substr(at, stop - at)))}));
    at = end + 1;
  }
  m_pPreview->addTopLevelItems(rows);
  QApplication::restoreOverrideCursor();
  return lines + 1;
}
