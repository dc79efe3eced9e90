/*
 * Builds two side bars for initial stresses: one lists load cases and elements, the other the kind
 * and the stress values. The value list cannot be edited by itself; an event filter watches its
 * keys and opens one shared editor over the first column. When the editor commits, the typed
 * number is checked and written as text to all selected rows. The lists thus hold the values as
 * shown, and the owner of the bars fills and reads them. ReadControls and ReadKind copy the state
 * of the check box and the radio buttons into members, which stay as they were until then.
 */
#include "drawing/InitStressBars.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/CellEdit.h"
#include "app/DialogFields.h"
#include "platform/NumberText.h"
#include "platform/Prompts.h"
#include "platform/qt/Guarded.h"
#include "platform/qt/Keyboard.h"

namespace {

constexpr int kBarWidth = 200;

QString Q(const std::string& s) { return QString::fromStdString(s); }

struct Column {
  const char* title;
  int width;
  Qt::Alignment alignment;
};

// The list is made without a parent; adding it to a bar's layout gives it one. The alignment is
// set on the header only, so whoever adds rows must align their cells.
template <class List, size_t N>
List* ReportList(const Column (&columns)[N], QAbstractItemView::SelectionMode selection) {
  auto* list = new List;
  list->setRootIsDecorated(false);
  list->setAllColumnsShowFocus(true);
  list->setSelectionMode(selection);
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  list->setColumnCount(static_cast<int>(N));
  QStringList titles;
  for (const Column& c : columns) titles << QString::fromUtf8(c.title);
  list->setHeaderLabels(titles);
  for (size_t i = 0; i < N; ++i) {
    list->setColumnWidth(static_cast<int>(i), columns[i].width);
    list->headerItem()->setTextAlignment(static_cast<int>(i), columns[i].alignment | Qt::AlignVCenter);
  }
  // Grid lines between the cells; a selected row keeps the highlight colours.
  list->setStyleSheet(
      "QTreeView::item { border: 1px solid #d9d9d9; border-top: none; border-left: none; }"
      "QTreeView::item:selected { background: palette(highlight); color: palette(highlighted-text); }");
  return list;
}

// The key's character for the value list: a digit, a sign or a point; 0 for any other key.
QChar TypedCharacter(const QKeyEvent& key) {
  // Keys held with Ctrl or Alt stay commands. Shift is let through, since many keyboards need it
  // for the plus sign.
  if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return QChar();
  const int k = key.key();
  // Qt numbers the digit keys in sequence, so Key_7 gives '0' + 7, the character 7.
  if (k >= Qt::Key_0 && k <= Qt::Key_9) return QChar('0' + (k - Qt::Key_0));
  if (k == Qt::Key_Plus) return QChar('+');
  if (k == Qt::Key_Minus) return QChar('-');
  if (k == Qt::Key_Period) return QChar('.');
  return QChar();
}

}  // namespace

// The padding makes sorting by text agree with sorting by number: "     9" comes before "    10",
// while a bare "10" would come before "9". This holds up to six digits.
std::string SortedNumberText(int number) { return vorn::StrFormat("%6d", number); }
// Rounds to three decimals, so 1.23456 becomes 1.235, and a value read back from the list is the
// rounded one.
std::string StressText(double stress) { return vorn::StrFormat("%12.3f", stress); }

CInitStressCaseBar::CInitStressCaseBar(QWidget* parent) : QWidget(parent) {
  setObjectName("InitStressCaseBar");
  setFixedWidth(kBarWidth + 20);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(5, 5, 5, 5);
  auto* head = new QHBoxLayout;
  head->addWidget(new QLabel(QStringLiteral("荷重番号")));
  m_pAdd = new QPushButton(QStringLiteral("追加..."));
  m_pClear = new QPushButton(QStringLiteral("削除..."));
  head->addWidget(m_pAdd);
  head->addWidget(m_pClear);
  layout->addLayout(head);
  m_pLoadCases = new TChoiceList<QListWidget>;
  m_pLoadCases->setViewMode(QListView::ListMode);
  m_pLoadCases->setFlow(QListView::TopToBottom);
  m_pLoadCases->setWrapping(true);
  m_pLoadCases->setSelectionMode(QAbstractItemView::SingleSelection);
  m_pLoadCases->setSortingEnabled(true);
  m_pLoadCases->setFixedHeight(90);
  layout->addWidget(m_pLoadCases);
  m_pDefinedOnly = new QCheckBox(QStringLiteral("定義済み要素のみ表示"));
  layout->addWidget(m_pDefinedOnly);
  static const Column columns[] = {{"要素番号", 60, Qt::AlignRight},
                                   {"断面番号", 60, Qt::AlignRight},
                                   {"種類", 60, Qt::AlignLeft}};
  m_pElements = ReportList<TChoiceList<QTreeWidget>>(columns, QAbstractItemView::ExtendedSelection);
  m_pElements->setSortingEnabled(true);
  m_pElements->sortByColumn(0, Qt::AscendingOrder);
  // Keeps the rows in the order of the first column, as a click on a header would otherwise sort
  // by another one.
  m_pElements->header()->setSectionsClickable(false);
  layout->addWidget(m_pElements, 1);
}

// Returns 0 when nothing is selected, so 0 cannot serve as a load case number here.
int CInitStressCaseBar::GetSelectedLoadCase() const {
  for (int i = 0; i < m_pLoadCases->count(); ++i)
    if (m_pLoadCases->item(i)->isSelected()) return m_pLoadCases->item(i)->data(Qt::UserRole).toInt();
  return 0;
}

int CInitStressCaseBar::FindLoadCase(int loadCase) const {
  for (int i = 0; i < m_pLoadCases->count(); ++i)
    if (m_pLoadCases->item(i)->data(Qt::UserRole).toInt() == loadCase) return i;
  return -1;
}

int CInitStressCaseBar::FindOrInsertLoadCase(int loadCase) {
  if (const int found = FindLoadCase(loadCase); found >= 0) return found;
  auto* item = new QListWidgetItem(Q(SortedNumberText(loadCase)));
  item->setData(Qt::UserRole, loadCase);
  m_pLoadCases->addItem(item);
  // Sorting decides where the item lands, so its row is asked for afterwards: adding 3 to a list
  // of 1 and 5 gives row 1. A later insertion may shift it.
  return m_pLoadCases->row(item);
}

// An element counts as defined when its third column has text, so that cell must stay empty for
// the others.
int CInitStressCaseBar::CountDefinedSelected() const {
  int count = 0;
  for (const QTreeWidgetItem* item : m_pElements->selectedItems())
    if (!item->text(2).isEmpty()) ++count;
  return count;
}

void CInitStressCaseBar::ReadControls() { m_bDefinedOnly = m_pDefinedOnly->isChecked() ? 1 : 0; }

CInitStressBar::CInitStressBar(QWidget* parent) : QWidget(parent) {
  setObjectName("InitStressBar");
  setFixedWidth(kBarWidth);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(5, 5, 5, 5);
  auto* buttons = new QHBoxLayout;
  m_pRegister = new QPushButton(QStringLiteral("登録"));
  m_pDelete = new QPushButton(QStringLiteral("削除"));
  buttons->addWidget(m_pRegister);
  buttons->addWidget(m_pDelete);
  layout->addLayout(buttons);
  m_pKindBox = new QGroupBox(QStringLiteral("種類"));
  auto* kinds = new QHBoxLayout(m_pKindBox);
  auto* group = new QButtonGroup(this);
  const char* texts[] = {"全断面", "鉄筋", "ﾌﾞﾛｯｸ"};
  for (int i = 0; i < 3; ++i) {
    m_apKinds[i] = new QRadioButton(QString::fromUtf8(texts[i]));
    // The button ids equal the indexes in m_apKinds, which are also the kind numbers ReadKind and
    // ShowKind use.
    group->addButton(m_apKinds[i], i);
    kinds->addWidget(m_apKinds[i]);
  }
  m_apKinds[kRebar]->hide();  // only a stored row of rebar stresses checks it
  layout->addWidget(m_pKindBox);
  static const Column columns[] = {{"応力度", 100, Qt::AlignRight}, {"ﾌﾞﾛｯｸ", 50, Qt::AlignLeft}};
  m_pValues = ReportList<QTreeWidget>(columns, QAbstractItemView::ExtendedSelection);
  m_pValues->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_pValues->installEventFilter(this);
  // The editor is a child of the viewport because visualRect gives cell positions in the
  // viewport's coordinates.
  m_pEdit = new CCellEdit(m_pValues->viewport());
  m_pEdit->setObjectName(QStringLiteral("stressEdit"));
  m_pEdit->focusBack = m_pValues;
  m_pEdit->onCommit = [this] { return TakeTypedValue(); };
  // The editor does not scroll with the rows, so it is put back over its cell whenever the list
  // moves.
  vorn::Connect(m_pValues->verticalScrollBar(), &QScrollBar::valueChanged, this, &CInitStressBar::PlaceValueEdit);
  layout->addWidget(m_pValues, 1);
}

// Gives kNone when no button is checked, a state ShowKind can bring about.
int CInitStressBar::ReadKind() {
  m_nKind = kNone;
  for (int i = 0; i < 3; ++i)
    if (m_apKinds[i]->isChecked()) m_nKind = i;
  return m_nKind;
}

void CInitStressBar::ShowKind(int kind) {
  m_nKind = kind;
  QButtonGroup* group = m_apKinds[0]->group();
  // An exclusive group does not let its checked button be unchecked, so this is lifted for the
  // change. A kind outside 0 to 2 then leaves all three unchecked.
  group->setExclusive(false);
  for (int i = 0; i < 3; ++i) m_apKinds[i]->setChecked(i == kind);
  group->setExclusive(true);
}

void CInitStressBar::SetSelectedValues(double value) {
  const QString text = Q(StressText(value));
  for (int i = 0; i < m_pValues->topLevelItemCount(); ++i)
    if (QTreeWidgetItem* row = m_pValues->topLevelItem(i); row->isSelected()) row->setText(0, text);
}

// Runs when the editor commits; false tells it that the text was refused. Empty text changes
// nothing and counts as accepted.
bool CInitStressBar::TakeTypedValue() {
  const QString typed = m_pEdit->text();
  // An untouched text must not be written: with several rows selected, opening and closing the
  // editor would give them all the current row's value.
  if (m_pEdit->Untouched() || typed.trimmed().isEmpty()) return true;
  double value = 0;
  if (!ReadTypedReal(typed, value)) {
    vorn::CurrentPrompts().Message("数値を入力してください。", vorn::Buttons::ok, vorn::Icon::warning);
    return false;
  }
  SetSelectedValues(value);
  return true;
}

void CInitStressBar::PlaceValueEdit() {
  if (m_EditedCell.isValid()) m_pEdit->setGeometry(m_pValues->visualRect(m_EditedCell));
}

bool CInitStressBar::StartValueEdit(CCellEdit::Opening opening, const QString& typed) {
  QTreeWidgetItem* hot = m_pValues->currentItem();
  if (!hot) return false;
  // Scrolling comes first, since the editor's place is read from where the cell then stands.
  m_pValues->scrollToItem(hot);
  // The value is edited in the first column, whichever column is current.
  m_EditedCell = m_pValues->currentIndex().siblingAtColumn(0);
  PlaceValueEdit();
  // A typed character is a change of its own: Enter right after it enters it.
  const bool cellText = opening == CCellEdit::Opening::cellText;
  m_pEdit->Open(cellText ? hot->text(0).trimmed() : typed, opening);
  m_pEdit->show();
  // With composed text the keyboard is not handed over here; TakeComposition, which called this,
  // carries on with the event.
  if (opening == CCellEdit::Opening::composition) return true;
  vorn::HandKeyboardTo(*m_pEdit);
  if (cellText)
    m_pEdit->selectAll();
  else
    m_pEdit->setCursorPosition(static_cast<int>(typed.size()));
  return true;
}

// Returning true keeps the key from the list, which would otherwise handle it too. F2 is taken
// even when there is no current row to edit.
bool CInitStressBar::eventFilter(QObject* watched, QEvent* event) {
  return vorn::GuardedEvent(event, [&] {
    if (watched != m_pValues) return QWidget::eventFilter(watched, event);
    // Text composed over the list goes to its editor, as a typed key does.
    if (event->type() == QEvent::InputMethod)
      return m_pEdit->TakeComposition(static_cast<QInputMethodEvent&>(*event),
                                      [&] { StartValueEdit(CCellEdit::Opening::composition); });
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (key.key() == Qt::Key_F2) {
      StartValueEdit(CCellEdit::Opening::cellText);
      return true;
    }
    const QChar typed = TypedCharacter(key);
    // Other keys, such as the arrows, go on to the list.
    if (typed.isNull()) return QWidget::eventFilter(watched, event);
    StartValueEdit(CCellEdit::Opening::typedKey, QString(typed));
    return true;
  });
}
