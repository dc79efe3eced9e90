/*
 * Runs the waveform window: a list, a graph and a control bar, all arranged around one work copy,
 * m_wave. A list selection or library pick is copied into m_wave, and ShowWave spreads it over
 * bar, value list and graph; the new-waveform dialog fills it through ApplyNewWave. OnRegister
 * copies m_wave into a row of the model's table and hands it to the library. ShownState condenses
 * the work into a text, and comparing it with the copy kept by MarkRegistered tells whether there
 * is unregistered work. Methods that touch controls need CreateBar to have run.
 */
#include "material/ChildFuncFrame.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTreeWidget>
#include <algorithm>

#include "app/DialogBar.h"
#include "app/DialogFields.h"
#include "app/FieldExchange.h"
#include "app/Libraries.h"
#include "app/ProgramPaths.h"
#include "app/ZVornDoc.h"
#include "material/FuncListView.h"
#include "material/FuncView.h"
#include "material/NewWaveDlg.h"
#include "material/SpectrumPeriods.h"
#include "model/DataMng.h"
#include "platform/Archive.h"
#include "platform/NumberText.h"
#include "platform/Prompts.h"
#include "platform/qt/Guarded.h"
#include "records/CardFormat.h"
#include "tables/FunctionsTable.h"
#include "tables/NSpringTable.h"

CChildFuncFrame* g_pFuncFrame = nullptr;

namespace {

// Controls of the bar.
enum : int {
  // Ids by which the bar finds its controls. Some of the numbers occur again in the material
  // window, where they are looked up on other bars, so the two sets do not clash.
  kRegister = 1058,
  kDelete = 1062,
  kNew = 1203,
  kNumber = 1215,
  kName = 1063,
  kFile = 1199,
  kCount = 1201,
  kScale = 1204,
  kMax = 1212,
  kMin = 1213,
  kStepGiven = 1208,
  kStep = 1202,
  kStepFromFile = 1210,
  kValues = 1225,
  kUnit = 1617,
  kShowInput = 1556,
  kShowSpectrum = 1557,
  kDamping = 1509,
  kRedraw = 1558,
};
constexpr int kBarResource = 160;
constexpr int kEditCopy = 57634;

std::string Real(double value) { return TrimZeros(FormatReal10(value)); }

void Warn(const std::string& text) { vorn::CurrentPrompts().Message(text, vorn::Buttons::ok, vorn::Icon::warning); }

}  // namespace

// The order matters: CreateBar precedes SetMode, InitBar and MarkRegistered because all of these
// look up controls on m_pBar. MarkRegistered records the still empty work copy, so a window just
// opened has no unregistered work.
CChildFuncFrame::CChildFuncFrame(CZVornDoc& doc, QWidget* parent) : QMdiSubWindow(parent), m_doc(doc) {
  g_pFuncFrame = this;
  setWindowTitle(QStringLiteral("波形"));
  auto* client = new QWidget(this);
  auto* layout = new QHBoxLayout(client);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  m_pSplitter = new QSplitter(Qt::Horizontal, client);
  m_pList = new CFuncListView(*this, m_pSplitter);
  m_pGraph = new CFuncView(doc, m_pSplitter);
  m_pSplitter->addWidget(m_pList);
  m_pSplitter->addWidget(m_pGraph);
  m_pSplitter->setSizes({200, 400});
  layout->addWidget(m_pSplitter, 1);

  CreateBar();
  layout->addWidget(NewBarColumn({m_pBar}, client));
  setWidget(client);

  SetMode(0);
  m_pBar->Combo(kUnit)->setCurrentIndex(0);
  InitBar();
  m_pList->FillList();
  MarkRegistered();
  // The window starts to follow the document last, when list, graph and bar are in place. A
  // replaced model empties the work copy, while an ordinary update only refills the list.
  doc.FollowReplacement(this, &CChildFuncFrame::OnModelReplaced);
  doc.FollowUpdates(m_pList, &CFuncListView::FillList);
}

CChildFuncFrame::~CChildFuncFrame() {
  // Another window may have put itself here in its constructor meanwhile, and its pointer must
  // survive.
  if (g_pFuncFrame == this) g_pFuncFrame = nullptr;
}

void CChildFuncFrame::CreateBar() {
  m_pBar = new CDialogBar(kBarResource);
  CDialogBar& bar = *m_pBar;
  bar.BeginRow();
  vorn::Connect(bar.AddButton(kRegister, "登録"), &QPushButton::clicked, this, &CChildFuncFrame::OnRegister);
  vorn::Connect(bar.AddButton(kDelete, "削除"), &QPushButton::clicked, this, &CChildFuncFrame::OnDelete);
  vorn::Connect(bar.AddButton(kNew, "新規..."), &QPushButton::clicked, this, &CChildFuncFrame::OnNewWave);
  bar.EndRow();
  bar.AddEdit(kNumber, "波形番号");
  CDropDownCombo* name = bar.AddCombo(kName, "名称", true);
  connect(name, &CDropDownCombo::droppedDown, this, &CChildFuncFrame::OnNameDropDown);
  vorn::Connect(name, &QComboBox::activated, this, &CChildFuncFrame::OnNameSelChange);
  bar.AddEdit(kFile, "ﾌｧｲﾙ名", true);
  bar.AddEdit(kCount, "ﾃﾞｰﾀ数", true);
  bar.AddEdit(kScale, "倍率", true);
  bar.BeginRow();
  bar.AddEdit(kMax, "最大値", true);
  bar.AddEdit(kMin, "", true);
  bar.EndRow();
  bar.AddHeading("時間");
  // The time-step pair and the graph pair below each have their own button group, so a choice in
  // one leaves the other alone.
  auto* time = new QButtonGroup(&bar);
  bar.AddRadio(kStepGiven, "時間刻み指定", time);
  bar.AddEdit(kStep, "", true);
  bar.AddRadio(kStepFromFile, "ﾌｧｲﾙ読込み", time);
  bar.AddList(kValues, "ﾘｽﾄ")->setMinimumHeight(160);
  QComboBox* unit = bar.AddCombo(kUnit, "単位表示", false);
  // The item order gives the index its meaning, from 0 for no unit to 5 for km; UnitIndex passes
  // that index to the graph. The items are added before the signal is connected, so filling the
  // combo does not call OnUnitSelChange.
  for (const char* text : {"なし", "gal", "mm", "cm", "m", "km"}) unit->addItem(QString::fromUtf8(text));
  vorn::Connect(unit, &QComboBox::currentIndexChanged, this, &CChildFuncFrame::OnUnitSelChange);
  bar.AddHeading("グラフ表示");
  auto* graph = new QButtonGroup(&bar);
  vorn::Connect(bar.AddRadio(kShowInput, "入力波形", graph), &QRadioButton::clicked, this, &CChildFuncFrame::OnShowInput);
  vorn::Connect(bar.AddRadio(kShowSpectrum, "応答スペクトル", graph), &QRadioButton::clicked, this,
          &CChildFuncFrame::OnShowSpectrum);
  bar.AddEdit(kDamping, "減衰 h");
  // Shares its handler with the spectrum button, so a changed damping is read again and the
  // spectrum computed afresh.
  vorn::Connect(bar.AddButton(kRedraw, "再表示"), &QPushButton::clicked, this, &CChildFuncFrame::OnShowSpectrum);
}

void CChildFuncFrame::InitBar() {
  // These two buttons only report how the waveform stores its times. ShowFields sets them from
  // m_nPairs, so they are closed to the user.
  m_pBar->Enable(kStepGiven, false);
  m_pBar->Enable(kStepFromFile, false);
  auto* values = qobject_cast<QTreeWidget*>(m_pBar->Control(kValues));
  values->setHeaderLabels({QStringLiteral("時間"), QStringLiteral("加速度")});
  values->headerItem()->setTextAlignment(0, Qt::AlignRight);
  values->headerItem()->setTextAlignment(1, Qt::AlignRight);
  values->setColumnWidth(0, 72);
  values->setColumnWidth(1, 96);
}

// A combo without a current item reports -1, which counts as index 0, no unit.
int CChildFuncFrame::UnitIndex() const { return std::max(0, m_pBar->Combo(kUnit)->currentIndex()); }

// Mode 0 is the input waveform and mode 1 the response spectrum, the only one in which damping and
// redraw are open to input. Only the controls change here; the caller has to give the graph its
// waveform itself.
void CChildFuncFrame::SetMode(int mode) {
  m_nMode = mode;
  m_pBar->SetChecked(kShowInput, mode == 0);
  m_pBar->SetChecked(kShowSpectrum, mode == 1);
  m_pBar->Enable(kRedraw, mode == 1);
  m_pBar->Enable(kDamping, mode == 1);
}

void CChildFuncFrame::FillValueList() {
  auto* list = qobject_cast<QTreeWidget*>(m_pBar->Control(kValues));
  list->clear();
  const std::vector<double>& v = m_wave.m_aValues;
  const int n = m_wave.GetPointCount();
  // The rows are collected and inserted in one call, which spares the tree an insertion per point.
  // From then on the tree owns the items, and the clear() above deletes them at the next filling.
  QList<QTreeWidgetItem*> rows;
  rows.reserve(n);
  for (int k = 0; k < n; ++k) {
    // Pairs lie as time, value, time, value, so point 3 is v[6] and v[7]. Without pairs only
    // values are stored and the time follows from the step: at a step of 0.02, point 3 lies at
    // 0.06 and its value is v[3].
    const double time = m_wave.m_nPairs ? v[2 * k] : k * m_wave.m_dDt;
    const double value = m_wave.m_nPairs ? v[2 * k + 1] : v[k];
    auto* row = new QTreeWidgetItem({QString::fromStdString(vorn::StrFormat("%9.4f", time)),
                                     QString::fromStdString(vorn::StrFormat("%10.5f", value))});
    row->setTextAlignment(0, Qt::AlignRight);
    row->setTextAlignment(1, Qt::AlignRight);
    rows.append(row);
  }
  list->addTopLevelItems(rows);
}

void CChildFuncFrame::ShowFields() {
  CDialogBar& bar = *m_pBar;
  bar.SetText(kNumber, vorn::StrFormat("%d", m_wave.m_nNo));
  bar.SetText(kName, m_wave.GetComment());
  bar.SetText(kFile, m_wave.m_strFile);
  bar.SetText(kCount, vorn::StrFormat("%d", m_wave.GetPointCount()));
  bar.SetText(kScale, Real(m_wave.m_dScale));
  bar.SetText(kMax, Real(m_wave.m_dMax));
  bar.SetText(kMin, Real(m_wave.m_dMin));
  // Pairs carry their own times, so there is no single step to show.
  bar.SetText(kStep, m_wave.m_nPairs ? "" : Real(m_wave.m_dDt));
  bar.SetChecked(kStepFromFile, m_wave.m_nPairs != 0);
  bar.SetChecked(kStepGiven, m_wave.m_nPairs == 0);
}

void CChildFuncFrame::ShowWave() {
  // Empty values are taken as a file not yet read. A waveform copied together with its values is
  // therefore shown without opening the file again.
  if (m_wave.m_aValues.empty()) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::string why;
    const int read = m_wave.ImportFile(&why);
    QApplication::restoreOverrideCursor();
    // The results -1 and 0 have a fallback text for an empty reason: the first quotes the column
    // setting, the second the file name. A 0 without a file name passes silently, as there was no
    // file to open.
    if (read == -1)
      Warn(why.empty() ? "指定ﾌｧｲﾙが認識できません(" + m_wave.m_strColumns + ")" : why);
    else if (read == 0 && !m_wave.m_strFile.empty())
      Warn(why.empty() ? "ﾌｧｲﾙ" + m_wave.m_strFile + "が開けません" : why);
    else if (read < 0)
      Warn(why);
  }
  // The value list always shows the work waveform's values: none after a failed read.
  FillValueList();
  ShowFields();
  SetMode(0);
  // A negative damping counts as not set and is replaced by the default; 0 is kept.
  if (m_wave.GetSpectrumDamping() < 0) m_wave.SetSpectrumDamping(kDefaultDamping);
  m_pBar->SetReal(kDamping, m_wave.GetSpectrumDamping());
  m_pGraph->SetWave(&m_wave, CFuncView::kInput, UnitIndex());
}

void CChildFuncFrame::OnWaveSelected() {
  // Without a selection the window keeps what it shows. MarkRegistered comes last because ShowWave
  // may read the file and rewrites the fields, and both enter the recorded state.
  if (CMxWave* selected = m_pList->GetSelectedWave()) {
    m_wave.Copy(*selected);
    ShowWave();
    MarkRegistered();
  }
}

// Number and name are taken from the bar as typed, since m_wave may not have received them yet.
// The comparison is one of text, so "01" in place of "1" already counts as a change.
std::string CChildFuncFrame::ShownState() {
  vorn::CArchive bytes;
  m_wave.Serialize(bytes);
  return bytes.Bytes() + '\n' + m_pBar->Text(kNumber) + '\n' + m_pBar->Text(kName);
}

bool CChildFuncFrame::HasUnregisteredWork() { return ShownState() != m_strRegistered; }

bool CChildFuncFrame::LetGoOfWork() {
  return !HasUnregisteredWork() ||
         AskToRegisterWorkCopy(UnregisteredWorkQuestion("波形", m_pBar->Text(kNumber)), [this] { return OnRegister(); });
}

// The state is recorded last, from the emptied work copy and fields, so the new model starts
// without unregistered work.
void CChildFuncFrame::OnModelReplaced() {
  const CMxWave none;
  m_wave.Copy(none);
  FillValueList();
  for (int id : {kNumber, kName, kFile, kCount, kScale, kMax, kMin, kStep}) m_pBar->SetText(id, "");
  SetMode(0);
  m_pGraph->SetWave(&m_wave, CFuncView::kInput, UnitIndex());
  MarkRegistered();
}

void CChildFuncFrame::RefreshList(int index) { m_pList->RefreshKeepSelection(index); }

void CChildFuncFrame::OnShowInput() {
  SetMode(0);
  m_pGraph->SetWave(&m_wave, CFuncView::kInput, UnitIndex());
}

void CChildFuncFrame::OnShowSpectrum() {
  double h = 0.0;
  if (!m_pBar->ReadReal(kDamping, h)) return;
  // The mode changes before the calculation, so after a SpectrumError the damping field and the
  // redraw button are open for another value.
  SetMode(1);
  try {
    // If this throws, the next step is skipped and the source keeps the damping it had.
    m_wave.ComputeSpectrum(h, kSpectrumPeriodCount, g_SpectrumPeriods);
    // The row or library item the waveform came from remembers the damping last used.
    m_wave.SetSourceDamping(h);
  } catch (const SpectrumError& e) {
    Warn(e.what());
    return;
  }
  m_pGraph->SetWave(&m_wave, CFuncView::kSpectrum, UnitIndex());
}

void CChildFuncFrame::OnUnitSelChange() {
  if (!m_pGraph) return;
  const int unit = UnitIndex();
  m_pGraph->SetAxisUnits(-1, unit > 0, -1, unit);
}

// Name and number are checked before the table is consulted, and each refusal returns false
// without writing a row. Number 0 gets a message of its own; other numbers outside 1 to kMaxNumber
// get the range message.
bool CChildFuncFrame::OnRegister() {
  std::string name;
  if (!m_pBar->ReadText(kName, name)) return false;
  if (name.empty()) return RefuseField(m_pBar->Control(kName), "名称を入力してください。");
  int number = 0;
  if (!m_pBar->ReadNumber(kNumber, number)) return false;
  QWidget* numberBox = m_pBar->Control(kNumber);
  if (number == 0) return RefuseField(numberBox, "波形番号を入力してください。");
  if (number < 1 || number > CNewWaveDlg::kMaxNumber)
    return RefuseField(numberBox, IntRangeMessage(1, CNewWaveDlg::kMaxNumber));
  m_wave.SetComment(name);
  m_wave.m_nNo = number;
  CFunctionsTable& table = m_doc.DataMng().m_functions;
  CMxWave* row = table.FindByNumber(number);
  if (row) {
    if (vorn::CurrentPrompts().Message("登録済のﾃﾞｰﾀを書き換えてもよろしいですか?", vorn::Buttons::okCancel,
                                       vorn::Icon::question) != vorn::Answer::ok)
      return false;
  } else if (!table.CanHold(1) || !table.AddRow(row = new CMxWave)) {
    // With a full table no row was created and row is still null, so the delete does nothing. If
    // AddRow refused, the new row still belongs to this method and must be freed here.
    delete row;
    Warn("波形をこれ以上登録できません。");
    return false;
  }
  // A new row enters the table empty and gets its contents here, by the same line that rewrites an
  // existing one. Touch therefore follows in both cases.
  row->Copy(m_wave);
  table.Touch();

  PutLibraryWave(g_WaveLibrary, g_strDataDir, m_wave, vorn::CurrentPrompts());

  g_bModified = 1;
  MarkRegistered();
  m_pList->FillList();
  m_pList->SelectNumber(number);
  return true;
}

// Removes the table row only; the work waveform stays on show. The list position is fetched along
// with the row, because RefreshList needs it after the row has gone.
void CChildFuncFrame::OnDelete() {
  std::string text;
  int position = -1;
  CMxWave* row = m_pList->GetSelectedWaveText(text, position);
  if (!row) {
    vorn::CurrentPrompts().Message("左のﾘｽﾄから波形を選択後､このｺﾏﾝﾄﾞを実行してください");
    return;
  }
  if (vorn::CurrentPrompts().Message("波形 " + text + " を削除してよろしいですか?", vorn::Buttons::okCancel,
                                     vorn::Icon::information) != vorn::Answer::ok)
    return;
  // The work waveform's link to the row's damping lapses with the row.
  TableRemoveRecord(m_doc.DataMng().m_functions, row);
  RefreshList(position);
  g_bModified = 1;
}

void CChildFuncFrame::OnNameDropDown() {
  // The reason is looked up only while the library is empty, and the flag limits the message to
  // one per window. A library that is empty without a problem stays silent.
  if (g_WaveLibrary.GetRowCount() == 0 && !m_bLibraryProblemShown) {
    const std::string problem = LibraryProblem(kWaveLibraryFile);
    if (!problem.empty()) {
      m_bLibraryProblemShown = true;
      vorn::CurrentPrompts().Message(
          std::string("波形ライブラリ ") + kWaveLibraryFile + " を読み込めなかったため、一覧は空です。\n" + problem,
          vorn::Buttons::ok, vorn::Icon::warning);
    }
  }
  QComboBox* combo = m_pBar->Combo(kName);
  // Clearing the combo also clears its edit field, so the typed text is saved first. The blocker
  // keeps the refilling from raising the combo's signals.
  const QString typed = combo->currentText();
  const QSignalBlocker quiet(combo);
  combo->clear();
  QStringList names;
  for (int i = 0; i < g_WaveLibrary.GetRowCount(); ++i)
    if (const CMxWave* item = g_WaveLibrary.At(i)) names << QString::fromStdString(item->GetComment());
  // Compares character codes without regard to the locale, so "B" sorts before "a".
  std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return a.compare(b) < 0; });
  combo->addItems(names);
  // Picks the first name that begins with the typed text, ignoring case: "wa" finds "Wave1".
  // Without a match the index becomes -1 and the field is emptied.
  const int found = combo->findText(typed, Qt::MatchStartsWith);
  combo->setCurrentIndex(found);
  if (found < 0) combo->setEditText(QString());
}

void CChildFuncFrame::OnNameSelChange(int index) {
  if (index < 0) return;
  // The combo is sorted and the library need not be, so the index cannot be used there and the
  // entry is sought by name. Of several entries with one name, the first in the library is taken.
  const std::string name = m_pBar->Combo(kName)->itemText(index).toStdString();
  for (int i = 0; i < g_WaveLibrary.GetRowCount(); ++i) {
    if (CMxWave* item = g_WaveLibrary.At(i); item && item->GetComment() == name) {
      m_wave.Copy(*item);
      ShowWave();
      return;
    }
  }
}

void CChildFuncFrame::PresetNewWave(CNewWaveDlg& dlg) {
  // A number that is no whole number proposes none.
  m_wave.m_nNo = 0;
  ReadTypedInt(QString::fromStdString(m_pBar->Text(kNumber)), m_wave.m_nNo);
  // A typed 7 is now the number of both the work waveform and the dialog. For "abc" the work
  // waveform has 0 and the dialog proposes 1.
  dlg.m_nNumber = m_wave.m_nNo == 0 ? 1 : m_wave.m_nNo;
  dlg.m_nTimeChoice = m_wave.m_nPairs ? 1 : 0;
  if (!m_wave.m_nPairs) dlg.m_dTimeStep = m_wave.m_dDt;
  dlg.m_strFile = m_wave.m_strFile;
  dlg.m_strName = m_wave.GetComment();
  dlg.m_dScale = m_wave.m_dScale;
  // The dialog's formats are 0 for delimited, 1 for equal columns and 2 for column ranges.
  // TakeNewWaveSettings maps them back, so the two switches must agree.
  switch (m_wave.m_nReadMode) {
    case CMxWave::modeFixed:
      dlg.m_nFormat = 1;
      dlg.m_nWidth = 10;
      dlg.m_nColumns = 8;
      dlg.m_nStartLine = 2;
      break;
    case CMxWave::modeDelimited:
      dlg.m_nFormat = 0;
      dlg.m_strDelimiter = m_wave.GetDelimiterName();
      dlg.m_nStartLine = m_wave.m_nFirstLine;
      break;
    case CMxWave::modeColumnRanges:
      dlg.m_nFormat = 2;
      dlg.m_strRanges = m_wave.m_strColumns;
      dlg.m_nStartLine = m_wave.m_nFirstLine;
      break;
    case CMxWave::modeEqualColumns:
      dlg.m_nFormat = 1;
      m_wave.GetColumnFormat(dlg.m_nColumns, dlg.m_nWidth);
      dlg.m_nStartLine = m_wave.m_nFirstLine;
      break;
    default: dlg.m_nFormat = -1; break;
  }
  if (dlg.m_nStartLine == 0) dlg.m_nStartLine = 1;
}

namespace {

// The dialog's settings on a waveform, its values dropped.
void TakeNewWaveSettings(CMxWave& wave, const CNewWaveDlg& dlg) {
  // Values read under the old settings must not survive the new ones.
  wave.ClearValues();
  wave.m_dScale = dlg.m_dScale;
  wave.m_nNo = dlg.m_nNumber;
  if (dlg.m_nTimeChoice == 1) {
    wave.m_dDt = 0;
    wave.m_nPairs = 1;
  } else {
    wave.m_dDt = dlg.m_dTimeStep;
    wave.m_nPairs = 0;
  }
  // The dialog refuses texts that code page 932 cannot hold, so these take.
  wave.SetFileName(dlg.m_strFile);
  wave.SetComment(dlg.m_strName);
  wave.m_nFirstLine = dlg.m_nStartLine;
  switch (dlg.m_nFormat) {
    case 0:
      wave.m_nReadMode = CMxWave::modeDelimited;
      wave.SetDelimiterName(dlg.m_strDelimiter);
      break;
    case 1:
      wave.m_nReadMode = CMxWave::modeEqualColumns;
      wave.SetColumnFormat(dlg.m_nColumns, dlg.m_nWidth);
      break;
    case 2:
      wave.m_nReadMode = CMxWave::modeColumnRanges;
      wave.SetColumnText(dlg.m_strRanges);
      break;
    // Any other format, such as the -1 of an unknown read mode, leaves the waveform's read mode as
    // it was.
    default: break;
  }
}

}  // namespace

bool CChildFuncFrame::ApplyNewWave(const CNewWaveDlg& dlg) {
  // Read on a copy first: the work waveform takes the settings only with values.
  CMxWave read;
  read.Copy(m_wave);
  TakeNewWaveSettings(read, dlg);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  std::string why;
  const int result = read.ImportFile(&why);
  QApplication::restoreOverrideCursor();
  if (result != 1) {
    Warn(why);
    return false;
  }
  // The first call changed only the copy. This one clears the values of m_wave, so it has to come
  // before the new values are moved in.
  TakeNewWaveSettings(m_wave, dlg);
  // A header line of the file may set these.
  m_wave.m_nPairs = read.m_nPairs;
  m_wave.m_dScale = read.m_dScale;
  m_wave.m_dDt = read.m_dDt;
  m_wave.m_aValues = std::move(read.m_aValues);
  // Needs the new values, and must precede ShowWave, which prints the maximum and minimum.
  m_wave.UpdateRange();
  ShowWave();
  return true;
}

void CChildFuncFrame::OnNewWave() {
  CNewWaveDlg dlg(this);
  PresetNewWave(dlg);
  dlg.SetReader([this](const CNewWaveDlg& settings) { return ApplyNewWave(settings); });
  // The result is not needed: ApplyNewWave has already taken the settings over while the dialog
  // was open.
  dlg.exec();
}

bool CChildFuncFrame::OnCommand(int id) {
  // Copy is handled only while the graph has the focus; false leaves the command unhandled here.
  if (id != kEditCopy || !m_pGraph->hasFocus()) return false;
  m_pGraph->OnEditCopy();
  return true;
}

bool CChildFuncFrame::OnUpdateCommand(CCmdUI& ui) {
  // The same test as in OnCommand, so the command is not enabled here when OnCommand would decline
  // it.
  if (ui.m_nID != kEditCopy || !m_pGraph->hasFocus()) return false;
  ui.Enable(true);
  return true;
}
