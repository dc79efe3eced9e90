/*
 * Edits the initial stresses of one load case at a time: a choice on the left loads the stored row
 * into the value list, and registering writes the values on show to every selected element's row.
 * m_nLoadCase and m_Chosen hold the choice in force, while the lists may briefly show a newer one.
 * Before a choice replaces the values, LetGoOfWork compares them with the state noted by
 * MarkRegistered and asks about a difference. Changes of the table end in ShowTableChange, which
 * refills the element list and reloads the values.
 */
#include "drawing/ChildPrstFrame.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <algorithm>

#include "app/CellEdit.h"
#include "app/ZVornDoc.h"
#include "drawing/InitStressBars.h"
#include "drawing/InitStressDialogs.h"
#include "drawing/PrstView.h"
#include "model/DataMng.h"
#include "platform/Archive.h"
#include "platform/NumberText.h"
#include "platform/Prompts.h"
#include "platform/qt/Guarded.h"

CChildPrstFrame* g_pPrstFrame = nullptr;

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The sign of a stored kind tells what its stresses belong to: 0 the whole section, above 0 rebar
// groups, below 0 blocks. The size is the number of non-zero values, as OnRegister writes it, so
// -3 is a block row with three stresses.
const char* KindText(int kind) { return kind == 0 ? "全断面" : kind > 0 ? "鉄筋" : "ﾌﾞﾛｯｸ"; }

// The kind choice that shows a stored row's kind.
int ChoiceOfKind(int kind) {
  return kind > 0 ? CInitStressBar::kRebar : kind < 0 ? CInitStressBar::kBlock : CInitStressBar::kWhole;
}

const char kSelectLoadCase[] = "荷重ｹｰｽを選択してください";
const char kSelectElement[] = "要素を選択してください";
const char kSelectKind[] = "種類を選択してください";

}  // namespace

CChildPrstFrame::CChildPrstFrame(CZVornDoc& doc, QWidget* parent)
    : QMdiSubWindow(parent), m_doc(doc), m_pCaseBar(new CInitStressCaseBar), m_pBar(new CInitStressBar) {
  // Closing the window deletes it, and the destructor then clears g_pPrstFrame.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("初期応力"));
  g_pPrstFrame = this;
  m_pView = new CPrstView(*this);
  auto* body = new QWidget;
  auto* layout = new QHBoxLayout(body);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(m_pCaseBar);
  layout->addWidget(m_pView, 1);
  layout->addWidget(m_pBar);
  setWidget(body);

  m_pCaseBar->m_pLoadCases->m_onChoice = [this] { OnLoadCaseChoice(); };
  vorn::Connect(m_pCaseBar->m_pDefinedOnly, &QCheckBox::clicked, this, &CChildPrstFrame::OnDefinedOnlyClicked);
  m_pCaseBar->m_pElements->m_onChoice = [this] { OnElementChoice(); };
  for (QRadioButton* radio : m_pBar->m_apKinds) vorn::Connect(radio, &QRadioButton::clicked, this, &CChildPrstFrame::OnKindClicked);
  vorn::Connect(m_pBar->m_pValues, &QTreeWidget::itemSelectionChanged, this, &CChildPrstFrame::OnValueChanged);
  vorn::Connect(m_pBar->m_pRegister, &QPushButton::clicked, this, &CChildPrstFrame::OnRegister);
  vorn::Connect(m_pBar->m_pDelete, &QPushButton::clicked, this, &CChildPrstFrame::OnDelete);
  vorn::Connect(m_pCaseBar->m_pAdd, &QPushButton::clicked, this, &CChildPrstFrame::OnAddLoadCase);
  vorn::Connect(m_pCaseBar->m_pClear, &QPushButton::clicked, this, &CChildPrstFrame::OnClearLoadCase);
  connect(this, &CChildPrstFrame::refreshView, m_pView, &CPrstView::OnRefreshView);
  doc.FollowReplacement(this, &CChildPrstFrame::OnPrstInit);
  doc.FollowUpdates(this, &CChildPrstFrame::OnModelUpdate);
  // Comes last, when the bars, the view and their connections are all in place.
  m_pView->OnInitialUpdate();
}

CChildPrstFrame::~CChildPrstFrame() {
  if (g_pPrstFrame == this) g_pPrstFrame = nullptr;
}

CMxDataMng& CChildPrstFrame::Model() { return m_doc.DataMng(); }

const CMxElement* CChildPrstFrame::ElementRow(int number) const {
  // 0 stands for no current element here, so callers can pass m_Chosen.current unchecked.
  if (number == 0) return nullptr;
  int nodeI = 0, nodeJ = 0;
  return m_doc.DataMng().m_elements.FindElement(number, nodeI, nodeJ);
}

const CMxSection* CChildPrstFrame::SectionOf(const CMxElement& element) const {
  // The sections are the first table the binding searches, so an element
  // whose property number names a fibre section is bound to it.
  return m_doc.DataMng().m_sections.FindByNumber(element.m_nProperty);
}

void CChildPrstFrame::OnPrstInit() {
  {
    QSignalBlocker block(m_pCaseBar->m_pLoadCases);
    m_pCaseBar->m_pLoadCases->clear();
  }
  // Both are reset before the lists are filled: without a load case FillElementList lists nothing,
  // and no old element number is looked up in the new model.
  m_nLoadCase = 0;
  m_Chosen = {};
  FillElementList();
  FillLoadCaseList();
  ShowCurrentElement();
  // ShowCurrentElement leaves the kind at none, so this has to follow it. The value list is empty
  // at this point, so ShownState stays empty and the preset kind does not count as unregistered
  // work.
  m_pBar->ShowKind(CInitStressBar::kWhole);
}

void CChildPrstFrame::OnModelUpdate() {
  FillLoadCaseList();
  FillElementList();
}

// Only adds to the list. A load case entered by hand that has no rows yet therefore stays listed
// when the model is updated.
void CChildPrstFrame::FillLoadCaseList() {
  const CPrestressTable& table = Model().m_prestress;
  QSignalBlocker block(m_pCaseBar->m_pLoadCases);
  for (int i = 0; i < table.GetRowCount(); ++i) {
    const CMxPrestress* row = table.At(i);
    if (!row) break;
    if (!row->IsComment()) m_pCaseBar->FindOrInsertLoadCase(row->m_nLset);
  }
}

void CChildPrstFrame::FillElementList() {
  m_pCaseBar->ReadControls();
  QTreeWidget* list = m_pCaseBar->m_pElements;
  // Kept to see, after the refill, whether the current element is still the one whose values are
  // on show.
  const int shown = m_Chosen.current;
  {
    QSignalBlocker block(list);
    list->clear();
  }
  CMxDataMng& model = Model();
  model.BindProperties();
  const int loadCase = m_nLoadCase;
  if (loadCase > 0) {
    list->setSortingEnabled(false);
    QList<QTreeWidgetItem*> items;
    for (int i = 0; i < model.m_elements.GetRowCount(); ++i) {
      const CMxElement* element = model.m_elements.At(i);
      if (!element) break;
      if (element->IsComment()) continue;
      const CMxSection* section = SectionOf(*element);
      if (!section) continue;
      // One item for each number the row generates, up to the 0 that ends them: a row generating
      // 10, 12 and 14 gives three items, and k = 3 ends the loop.
      for (int k = 0;; ++k) {
        const int number = element->GetNumberAt(k);
        if (number == 0) break;
        const CMxPrestress* row = model.m_prestress.FindByElement(loadCase, number);
        if (!row && m_pCaseBar->m_bDefinedOnly) continue;
        auto* item = new QTreeWidgetItem;
        item->setText(0, Q(SortedNumberText(number)));
        item->setText(1, Q(vorn::StrFormat("%d", element->m_nProperty)));
        if (row) item->setText(2, QString::fromUtf8(KindText(row->m_nKind)));
        item->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        // The plain number is kept beside the display text; ReadElementChoice and
        // ShowElementChoice identify items by it.
        item->setData(0, Qt::UserRole, number);
        items.append(item);
      }
    }
    QSignalBlocker block(list);
    list->addTopLevelItems(items);
    list->setSortingEnabled(true);
    list->sortByColumn(0, Qt::AscendingOrder);
    list->header()->setSortIndicatorShown(false);
  }
  // Putting the old choice on the new items and reading it back drops the numbers no longer
  // listed. If element 12 was current and has gone, current becomes 0 and the values are cleared.
  // If it is still listed, the values are left alone, so unregistered ones survive a refill.
  ShowElementChoice(m_Chosen);
  m_Chosen = ReadElementChoice();
  if (m_Chosen.current != shown) ShowCurrentElement();
}

CChildPrstFrame::ElementChoice CChildPrstFrame::ReadElementChoice() const {
  ElementChoice choice;
  QTreeWidget* list = m_pCaseBar->m_pElements;
  if (const QTreeWidgetItem* current = list->currentItem()) choice.current = current->data(0, Qt::UserRole).toInt();
  for (int i = 0; i < list->topLevelItemCount(); ++i)
    if (const QTreeWidgetItem* item = list->topLevelItem(i); item->isSelected())
      choice.selected.push_back(item->data(0, Qt::UserRole).toInt());
  return choice;
}

void CChildPrstFrame::ShowElementChoice(const ElementChoice& choice) {
  QTreeWidget* list = m_pCaseBar->m_pElements;
  QSignalBlocker block(list);
  // Clears what the list has chosen first, so that a choice whose current number is not listed
  // ends with no current item.
  list->setCurrentItem(nullptr, 0, QItemSelectionModel::Clear);
  for (int i = 0; i < list->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = list->topLevelItem(i);
    const int number = item->data(0, Qt::UserRole).toInt();
    // NoUpdate moves the current item without touching the selection, which the next line sets for
    // each item by itself.
    if (number == choice.current) list->setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
    item->setSelected(std::find(choice.selected.begin(), choice.selected.end(), number) != choice.selected.end());
  }
}

void CChildPrstFrame::ShowLoadCaseChoice(int loadCase) {
  QListWidget* list = m_pCaseBar->m_pLoadCases;
  QSignalBlocker block(list);
  // Load case 0, or one not listed, has no row; the selection is then cleared.
  const int row = m_pCaseBar->FindLoadCase(loadCase);
  if (row >= 0)
    list->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
  else
    list->setCurrentItem(nullptr, QItemSelectionModel::Clear);
}

void CChildPrstFrame::OnLoadCaseChoice() {
  const int chosen = m_pCaseBar->GetSelectedLoadCase();
  if (chosen == m_nLoadCase) return;
  // The work is asked about, and registered, with the load case it belongs to.
  ShowLoadCaseChoice(m_nLoadCase);
  if (!LetGoOfWork()) return;
  ShowLoadCaseChoice(chosen);
  // m_nLoadCase changes only after LetGoOfWork has returned true, since OnRegister, which may run
  // inside it, stores under this number. Going from case 1 to 3, the values on show are still
  // registered under 1.
  m_nLoadCase = chosen;
  FillElementList();
  // Needed even when the current element stays the same: FillElementList reloads the values only
  // for a changed element, but the new load case has its own row for this one.
  ShowCurrentElement();
}

void CChildPrstFrame::OnElementChoice() {
  // The choice is held as numbers, not items, because a registration inside LetGoOfWork refills
  // the list and deletes its items.
  const ElementChoice chosen = ReadElementChoice();
  if (chosen.current == m_Chosen.current) {
    m_Chosen = chosen;  // the selection alone: the values on show stay
    return;
  }
  // The work is asked about, and registered, with the elements it belongs to.
  ShowElementChoice(m_Chosen);
  if (!LetGoOfWork()) return;
  ShowElementChoice(chosen);
  // Read back rather than copied: a refill during the question may have removed some of the chosen
  // elements.
  m_Chosen = ReadElementChoice();
  ShowCurrentElement();
}

void CChildPrstFrame::OnDefinedOnlyClicked() {
  // Only defined elements listed: a current element without a row leaves the list, and its work with it.
  const bool leaves = m_pCaseBar->m_pDefinedOnly->isChecked() && m_Chosen.current != 0 &&
                      !Model().m_prestress.FindByElement(m_nLoadCase, m_Chosen.current);
  if (leaves && !LetGoOfWork()) {
    // The click has already checked the box, so refusing means unchecking it again. Unchecking by
    // the user needs no question, as it only brings more elements into the list.
    QSignalBlocker block(m_pCaseBar->m_pDefinedOnly);
    m_pCaseBar->m_pDefinedOnly->setChecked(false);
    return;
  }
  FillElementList();
}

void CChildPrstFrame::ShowCurrentElement() {
  const CMxPrestress* row =
      m_Chosen.current != 0 ? Model().m_prestress.FindByElement(m_nLoadCase, m_Chosen.current) : nullptr;
  // The kind is set first because ResetValueList reads it back to decide how many rows to make,
  // and FillValueList then needs those rows. MarkRegistered follows once the stored values are in,
  // so that they become the state later edits are compared with.
  m_pBar->ShowKind(row ? ChoiceOfKind(row->m_nKind) : CInitStressBar::kNone);
  ResetValueList();
  if (row) FillValueList(*row);
  MarkRegistered();
  emit refreshView();
}

void CChildPrstFrame::AddValueRow(const std::string& stress, const std::string& part) {
  auto* item = new QTreeWidgetItem({Q(stress), Q(part)});
  item->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
  item->setFlags(item->flags() | Qt::ItemIsEditable);
  m_pBar->m_pValues->addTopLevelItem(item);
}

// Builds the rows for the kind on show, all zero: a single row for the whole section, or one for
// each rebar group or block of the section. Parts count from 1, so row index i stands for part i +
// 1. Without a current element or a kind the list stays empty.
void CChildPrstFrame::ResetValueList() {
  const int kind = m_pBar->ReadKind();
  QTreeWidget* values = m_pBar->m_pValues;
  QSignalBlocker block(values);
  values->clear();
  if (m_Chosen.current == 0) return;
  const std::string zero = StressText(0);
  if (kind == CInitStressBar::kWhole) {
    AddValueRow(zero, "0");
    return;
  }
  const CMxSection* section = GetSection();
  if (!section || (kind != CInitStressBar::kRebar && kind != CInitStressBar::kBlock)) return;
  const int count = kind == CInitStressBar::kRebar ? section->GetRebarCount() : section->GetBlockCount();
  for (int i = 0; i < count; ++i) AddValueRow(zero, vorn::StrFormat("%d", i + 1));
}

void CChildPrstFrame::FillValueList(const CMxPrestress& row) {
  QTreeWidget* values = m_pBar->m_pValues;
  QSignalBlocker block(values);
  if (row.m_nKind != 0) {
    for (const CMxPrstEntry& entry : row.Entries()) {
      const QString text = Q(StressText(entry.m_dStress));
      if (entry.m_nPart < 1) continue;  // a part before the first has no row
      // Part 2 goes to row index 1. A part beyond the section's count, such as 5 in a section with
      // three, gets an added row marked as an error, so that the stored stress is still seen.
      if (entry.m_nPart - 1 < values->topLevelItemCount())
        values->topLevelItem(entry.m_nPart - 1)->setText(0, text);
      else
        AddValueRow(text.toStdString(), vorn::StrFormat("%d[ERROR]", entry.m_nPart));
    }
  } else if (values->topLevelItemCount() > 0) {
    values->topLevelItem(0)->setText(0, Q(StressText(row.m_dPstre)));
  }
  values->setCurrentItem(nullptr, 0, QItemSelectionModel::NoUpdate);
}

void CChildPrstFrame::OnKindClicked() {
  const int choice = m_pBar->ReadKind();
  ResetValueList();
  const CMxPrestress* row =
      m_Chosen.current != 0 ? Model().m_prestress.FindByElement(m_nLoadCase, m_Chosen.current) : nullptr;
  // The stored values return only with the stored kind; another kind starts from zeros.
  // MarkRegistered is not called here, so leaving a stored non-zero row for another kind counts as
  // unregistered work, and going back to its kind ends that.
  if (row && ChoiceOfKind(row->m_nKind) == choice) FillValueList(*row);
  emit refreshView();
}

void CChildPrstFrame::OnValueChanged() { emit refreshView(); }

std::vector<int> CChildPrstFrame::SelectedElementRows() const {
  std::vector<int> numbers;
  QTreeWidget* list = m_pCaseBar->m_pElements;
  for (int i = 0; i < list->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = list->topLevelItem(i);
    if (!item->isSelected()) continue;
    // A later element of a generated row stands for the row's first element.
    // Each row once, so that a second item of it cannot reach another row.
    const CMxElement* element = ElementRow(item->data(0, Qt::UserRole).toInt());
    if (element && std::find(numbers.begin(), numbers.end(), element->m_nNo) == numbers.end())
      numbers.push_back(element->m_nNo);
  }
  // With a row generating 10, 12 and 14, selecting 12 and 14 gives 10 once.
  return numbers;
}

bool CChildPrstFrame::OnRegister() {
  const int loadCase = m_nLoadCase;
  if (loadCase <= 0) {
    vorn::CurrentPrompts().Message(kSelectLoadCase);
    return false;
  }
  const std::vector<int> elements = SelectedElementRows();
  if (elements.empty()) {
    vorn::CurrentPrompts().Message(kSelectElement);
    return false;
  }
  QTreeWidget* values = m_pBar->m_pValues;
  std::vector<double> stresses;
  int nonzero = 0;
  for (int i = 0; i < values->topLevelItemCount(); ++i) {
    stresses.push_back(vorn::TextToReal(values->topLevelItem(i)->text(0).toStdString()));
    if (stresses.back() != 0) ++nonzero;
  }
  // A registration of zeros stores no empty rows but deletes the stored ones, after OnDelete's own
  // question. Cancelling there makes the registration fail as well.
  if (nonzero == 0) return OnDelete();
  const int choice = m_pBar->ReadKind();
  int kind = 0;
  if (choice == CInitStressBar::kRebar)
    kind = nonzero;
  else if (choice == CInitStressBar::kBlock)
    kind = -nonzero;
  else if (choice != CInitStressBar::kWhole) {
    vorn::CurrentPrompts().Message(kSelectKind);
    return false;
  }
  // Taken before the first row is touched, since ShowTableChange compares the table with it.
  const std::string before = TableBytes();
  CPrestressTable& table = Model().m_prestress;
  bool registered = true;
  // The values on show go to all selected elements, not just the current one.
  for (const int element : elements) {
    CMxPrestress* row = table.FindByElement(loadCase, element);
    if (!row) {
      if (!table.CanHold(1)) {
        vorn::CurrentPrompts().Message("初期応力をこれ以上登録できません", vorn::Buttons::ok, vorn::Icon::warning);
        // The loop stops here, but rows written for earlier elements stay, and ShowTableChange
        // below still reports them.
        registered = false;
        break;
      }
      row = new CMxPrestress;
      row->m_nLset = loadCase;
      row->m_nElem = element;
      table.AddRow(row);
    }
    // A stored row keeps its element, End and Inc: the range it covers stays.
    row->m_nKind = kind;
    // Without this, parts that had a stress before and are now zero would keep it, because zeros
    // are skipped below.
    row->ClearStresses();
    for (size_t i = 0; i < stresses.size(); ++i) {
      if (stresses[i] == 0) continue;
      if (kind != 0) {
        // Rebar values 0, 5, 0, 3 give kind 2 with stress 5 for part 2 and 3 for part 4. A whole
        // section takes its one value in m_dPstre instead.
        row->AddStress(static_cast<int>(i) + 1, stresses[i]);
      } else {
        row->m_dPstre = stresses[i];
        break;
      }
    }
  }
  ShowTableChange(before);
  return registered;
}

bool CChildPrstFrame::OnDelete() {
  const int loadCase = m_nLoadCase;
  if (loadCase <= 0) {
    vorn::CurrentPrompts().Message(kSelectLoadCase);
    return false;
  }
  const int defined = m_pCaseBar->CountDefinedSelected();
  // Counts as success, so that LetGoOfWork does not take a registration of zeros for a failed one.
  if (defined == 0) return true;  // nothing is stored for the selected elements
  if (vorn::CurrentPrompts().Message(vorn::StrFormat("%d 個の初期応力を削除します", defined), vorn::Buttons::okCancel,
                                     vorn::Icon::question) != vorn::Answer::ok)
    return false;
  const std::string before = TableBytes();
  for (const int element : SelectedElementRows()) Model().m_prestress.DeleteByElement(loadCase, element);
  ShowTableChange(before);
  return true;
}

void CChildPrstFrame::OnAddLoadCase() {
  CInitStressCaseDlg dialog(this);
  if (dialog.exec() == QDialog::Accepted) AddLoadCase(dialog.m_nLoadCase);
}

void CChildPrstFrame::AddLoadCase(int loadCase) {
  m_pCaseBar->FindOrInsertLoadCase(loadCase);
  ShowLoadCaseChoice(loadCase);
  // ShowLoadCaseChoice blocks the list's signals, so the choice is handled by a direct call. It
  // asks about unregistered work like a click would; if that is refused, the old load case is
  // selected again and the new item stays listed.
  OnLoadCaseChoice();
}

void CChildPrstFrame::OnClearLoadCase() {
  const int loadCase = m_nLoadCase;
  if (loadCase <= 0) {
    vorn::CurrentPrompts().Message(kSelectLoadCase);
    return;
  }
  if (vorn::CurrentPrompts().Message(vorn::StrFormat("荷重ｹｰｽ %d の内容をクリアします", loadCase),
                                     vorn::Buttons::okCancel, vorn::Icon::question) != vorn::Answer::ok)
    return;
  const std::string before = TableBytes();
  // Deletes the rows of the load case but leaves its item selected in the list, ready for new
  // values.
  Model().m_prestress.DeleteLoadCase(loadCase);
  ShowTableChange(before);
}

std::string CChildPrstFrame::TableBytes() {
  vorn::CArchive bytes;
  Model().m_prestress.Serialize(bytes);
  return bytes.Bytes();
}

void CChildPrstFrame::ShowTableChange(const std::string& before) {
  // Comparing contents means that registering the same values again does not mark the document.
  // The flag is only set here, so earlier changes stay marked.
  if (TableBytes() != before) g_bModified = 1;
  FillElementList();
  // Called whether or not the current element changed, because its stored row may have.
  ShowCurrentElement();
}

// Joins the kind and the text of each value, one to a line, or gives an empty string when every
// value is zero. Two states are compared as text, so the same number written in another way counts
// as a change.
std::string CChildPrstFrame::ShownState() {
  QTreeWidget* values = m_pBar->m_pValues;
  std::string state = vorn::StrFormat("%d", m_pBar->ReadKind());
  bool stored = false;
  for (int i = 0; i < values->topLevelItemCount(); ++i) {
    const std::string text = values->topLevelItem(i)->text(0).toStdString();
    stored = stored || vorn::TextToReal(text) != 0;
    state += '\n' + text;
  }
  return stored ? state : std::string();
}

void CChildPrstFrame::MarkRegistered() { m_strRegistered = ShownState(); }

bool CChildPrstFrame::HasUnregisteredWork() { return ShownState() != m_strRegistered; }

bool CChildPrstFrame::LetGoOfWork() {
  // A value still in the cell editor is not yet in the list's items, so it has to be entered
  // before the states are compared.
  if (!CommitCellEdits(this)) return false;
  return !HasUnregisteredWork() ||
         AskToRegisterWorkCopy(UnregisteredWorkQuestion("初期応力", ""), [this] { return OnRegister(); });
}

const CMxSection* CChildPrstFrame::GetSection() const {
  const CMxElement* element = ElementRow(m_Chosen.current);
  // Null without a current element, and also when the element's property number names no fibre
  // section; ResetValueList checks for that.
  return element ? SectionOf(*element) : nullptr;
}

int CChildPrstFrame::GetKind() { return m_pBar->ReadKind(); }

bool CChildPrstFrame::IsRowSelected(int row) const {
  QTreeWidget* values = m_pBar->m_pValues;
  return row >= 0 && row < values->topLevelItemCount() && values->topLevelItem(row)->isSelected();
}

int CChildPrstFrame::SelectRow(int mode, int row) {
  QTreeWidget* values = m_pBar->m_pValues;
  // In mode 0 the selection is cleared before the toggle below, so the row always ends up
  // selected, even if it was before.
  if (mode == 0 || mode == 2) values->clearSelection();
  if (mode == 2) return 1;
  if (row < 0 || row >= values->topLevelItemCount()) return 0;
  QTreeWidgetItem* item = values->topLevelItem(row);
  item->setSelected(!item->isSelected());
  // Moves the current item to the row without changing the selection just made.
  values->setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
  return row;
}

void CChildPrstFrame::SetStress(double value) { m_pBar->SetSelectedValues(value); }

bool CChildPrstFrame::ChooseRowsForTypedValue() {
  QTreeWidget* values = m_pBar->m_pValues;
  if (CountSelected() > 0) return true;
  if (values->topLevelItemCount() == 1) {
    SelectRow(0, 0);
    emit refreshView();
    return true;
  }
  // The message names the first thing missing, in working order: load case, element, kind, and
  // last the rebar group or block. The kind is the default, as an element without a kind has no
  // value rows.
  const char* select = kSelectKind;
  if (m_nLoadCase <= 0)
    select = kSelectLoadCase;
  else if (m_Chosen.current == 0)
    select = kSelectElement;
  else if (values->topLevelItemCount() > 1)
    select = m_pBar->ReadKind() == CInitStressBar::kRebar ? "鉄筋を選択してください" : "ﾌﾞﾛｯｸを選択してください";
  vorn::CurrentPrompts().Message(select);
  return false;
}

int CChildPrstFrame::CountSelected() const { return static_cast<int>(m_pBar->m_pValues->selectedItems().size()); }
