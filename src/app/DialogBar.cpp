/*
 * Builds bars of labelled controls and carries values between those controls and the caller's
 * variables. The Add methods create a control, register it under its id in m_controls and lay it
 * out; the readers and setters find it again through that map, and typed values pass through the
 * FieldExchange helpers. Layout depends on m_pRow: while a row is open, edits, combos and buttons
 * join that line, whereas lists and headings always go straight to the form. FieldState and
 * ClearFields walk the whole map, so they cover only registered controls.
 */
#include "app/DialogBar.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/FieldExchange.h"
#include "platform/qt/Guarded.h"

namespace {

QString Q(const char* text) { return QString::fromUtf8(text); }

}  // namespace

std::string RefusedRealMessage(std::string_view label) { return std::string(label) + "の値が大きすぎます"; }

std::string RefusedNumberMessage(std::string_view label) {
  return std::string(label) + "は1以上の整数を指定してください";
}

std::string InputState(const QWidget& control) {
  if (auto* edit = qobject_cast<const QLineEdit*>(&control)) return edit->text().toStdString();
  if (auto* combo = qobject_cast<const QComboBox*>(&control)) return combo->currentText().toStdString();
  // A plain push button is not checkable, so it falls through to the empty text and pressing it
  // does not count as a change.
  if (auto* button = qobject_cast<const QAbstractButton*>(&control); button && button->isCheckable())
    return button->isChecked() ? "1" : "0";
  return {};
}

int LineEditWidthFor(const QLineEdit& edit, const QString& text) {
  QStyleOptionFrame option;
  option.initFrom(&edit);
  // A frameless edit gets a line width of 0, so that the style is not told of a frame that is not
  // drawn.
  option.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
  const QMargins margins = edit.textMargins() + edit.contentsMargins();
  // 4: the edit keeps 2 pixels of its own on each side of the text.
  const int content = edit.fontMetrics().horizontalAdvance(text) + 4 + margins.left() + margins.right();
  return edit.style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(content, edit.height()), &edit).width();
}

// The bars must already hold their controls, because the width is fixed here from their size hints
// and does not follow later additions. The scroll area takes over the column, and with it the
// bars.
QScrollArea* NewBarColumn(const std::vector<QWidget*>& bars, QWidget* parent) {
  auto* column = new QWidget;
  auto* stack = new QVBoxLayout(column);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->setSpacing(0);
  int width = 0;
  for (QWidget* bar : bars) {
    stack->addWidget(bar);
    width = std::max(width, bar->sizeHint().width());
  }
  // Bars that take turns stand at the top; a bar alone fills the column, its lists growing.
  if (bars.size() > 1) stack->addStretch(1);
  auto* scroll = new QScrollArea(parent);
  scroll->setWidget(column);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Room for the vertical scroll bar is reserved even while it is hidden, since horizontal
  // scrolling is off and the bars would otherwise be cut. With a widest bar of 180, a scroll bar
  // of 16 and a frame of 1, the column is 180 + 16 + 2 = 198 wide.
  scroll->setFixedWidth(width + scroll->verticalScrollBar()->sizeHint().width() + 2 * scroll->frameWidth());
  return scroll;
}

CDialogBar::CDialogBar(int resource, QWidget* parent, bool inLine) : QWidget(parent), m_nResource(resource) {
  setObjectName(QStringLiteral("bar%1").arg(resource));
  m_pForm = new QFormLayout(this);
  m_pForm->setContentsMargins(6, 6, 6, 6);
  m_pForm->setVerticalSpacing(4);
  // The row opened here stays open until EndRow, so an in-line bar needs no BeginRow from its
  // user.
  if (inLine) BeginRow();
}

// Ids must be unique within a bar: a second control under the same id replaces the first in the
// map, though both stay on the form.
void CDialogBar::Register(int id, QWidget* control) {
  control->setObjectName(QStringLiteral("ctl%1").arg(id));
  m_controls[id] = control;
}

void CDialogBar::Place(const char* label, QWidget* control) {
  if (m_pRow) {
    if (label && *label) m_pRow->layout()->addWidget(new QLabel(Q(label), m_pRow));
    m_pRow->layout()->addWidget(control);
    return;
  }
  if (label && *label)
    m_pForm->addRow(Q(label), control);
  else
    m_pForm->addRow(control);
}

QLineEdit* CDialogBar::AddEdit(int id, const char* label, bool readOnly) {
  auto* edit = new QLineEdit(this);
  edit->setReadOnly(readOnly);
  Register(id, edit);
  Place(label, edit);
  return edit;
}

bool CDropDownCombo::event(QEvent* event) {
  return vorn::GuardedEvent(event, [&] { return QComboBox::event(event); });
}

void CDropDownCombo::showPopup() {
  // The signal goes out before the list opens, so a directly connected slot can still fill or
  // change the items about to be shown.
  emit droppedDown();
  QComboBox::showPopup();
}

CDropDownCombo* CDialogBar::AddCombo(int id, const char* label, bool editable) {
  auto* combo = new CDropDownCombo(this);
  combo->setEditable(editable);
  // Without this, pressing Enter in the edit field would add the typed text to the list.
  if (editable) combo->setInsertPolicy(QComboBox::NoInsert);
  Register(id, combo);
  Place(label, combo);
  return combo;
}

QPushButton* CDialogBar::AddButton(int id, const char* text) {
  auto* button = new QPushButton(Q(text), this);
  // Inside a dialog, an auto-default button could be pressed by Enter typed in another field.
  button->setAutoDefault(false);
  Register(id, button);
  Place(nullptr, button);
  return button;
}

QRadioButton* CDialogBar::AddRadio(int id, const char* text, QButtonGroup* group) {
  auto* radio = new QRadioButton(Q(text), this);
  // The group uses the control id as the button id, so the group's checked id can be used directly
  // with the bar's own lookups.
  if (group) group->addButton(radio, id);
  Register(id, radio);
  Place(nullptr, radio);
  return radio;
}

QTreeWidget* CDialogBar::AddList(int id, const char* label) {
  auto* list = new QTreeWidget(this);
  list->setRootIsDecorated(false);
  list->setUniformRowHeights(true);
  Register(id, list);
  // The label gets a line of its own above the list, which leaves the list the full width of the
  // form.
  if (label && *label) m_pForm->addRow(new QLabel(Q(label), this));
  m_pForm->addRow(list);
  return list;
}

void CDialogBar::AddHeading(const char* text) {
  auto* heading = new QLabel(Q(text), this);
  QFont font = heading->font();
  font.setBold(true);
  heading->setFont(font);
  m_pForm->addRow(heading);
}

// Calling this with a row still open simply starts another line; the earlier one then gets no
// spare room from EndRow.
void CDialogBar::BeginRow() {
  m_pRow = new QWidget(this);
  auto* layout = new QHBoxLayout(m_pRow);
  layout->setContentsMargins(0, 0, 0, 0);
  m_pForm->addRow(m_pRow);
}

void CDialogBar::EndRow(QWidget* stretched) {
  if (auto* row = m_pRow ? qobject_cast<QHBoxLayout*>(m_pRow->layout()) : nullptr) {
    if (stretched)
      row->setStretchFactor(stretched, 1);
    else
      row->addStretch(1);
  }
  // Later controls go back to the form's column. With no row open, the whole call has no effect.
  m_pRow = nullptr;
}

QWidget* CDialogBar::Control(int id) const {
  const auto at = m_controls.find(id);
  return at == m_controls.end() ? nullptr : at->second;
}

// The cast gives null for a null control as well as for one of another type, so callers test one
// result for both an unknown id and a wrong kind.
QLineEdit* CDialogBar::Edit(int id) const { return qobject_cast<QLineEdit*>(Control(id)); }
QComboBox* CDialogBar::Combo(int id) const { return qobject_cast<QComboBox*>(Control(id)); }
QRadioButton* CDialogBar::Radio(int id) const { return qobject_cast<QRadioButton*>(Control(id)); }
QPushButton* CDialogBar::Button(int id) const { return qobject_cast<QPushButton*>(Control(id)); }

std::string CDialogBar::Text(int id) const {
  if (QLineEdit* edit = Edit(id)) return edit->text().toStdString();
  if (QComboBox* combo = Combo(id)) return combo->currentText().toStdString();
  return {};
}

// A combo without an edit field keeps its choice, although Text does read such a combo's current
// text.
void CDialogBar::SetText(int id, const std::string& text) {
  if (QLineEdit* edit = Edit(id)) {
    edit->setText(QString::fromStdString(text));
  } else if (QComboBox* combo = Combo(id); combo && combo->isEditable()) {
    combo->setEditText(QString::fromStdString(text));
  }
}

void CDialogBar::SetReal(int id, double value) { ShowRealField(TypedEdit(Control(id)), value); }

bool CDialogBar::ReadReal(int id, double& value) const { return ReadShownReal(TypedEdit(Control(id)), value); }

bool CDialogBar::PeekReal(int id, double& value) const { return PeekShownReal(TypedEdit(Control(id)), value); }

bool CDialogBar::ReadNumber(int id, int& value, int low, int high, const std::string& outOfRange) const {
  return ReadNumberBox(TypedEdit(Control(id)), value, low, high, outOfRange);
}

bool CDialogBar::ReadText(int id, std::string& text) const { return ReadStoredText(TypedEdit(Control(id)), text); }

bool CDialogBar::IsChecked(int id) const {
  QRadioButton* radio = Radio(id);
  return radio && radio->isChecked();
}

void CDialogBar::SetChecked(int id, bool on) {
  QRadioButton* radio = Radio(id);
  if (!radio) return;
  // A group keeps one button on: switching one off goes through its partner.
  if (QButtonGroup* group = radio->group(); group && !on) {
    // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted for this
    // one step. Afterwards the group may have no button checked at all.
    group->setExclusive(false);
    radio->setChecked(false);
    group->setExclusive(true);
    return;
  }
  radio->setChecked(on);
}

void CDialogBar::Enable(int id, bool on) {
  if (QWidget* control = Control(id)) control->setEnabled(on);
}

// The map is walked in id order, so two states compare position by position. An edit holding "12"
// followed by a checked radio button gives "12\n1\n"; controls without a state still add their
// newline. A list adds only that newline, so changes in it do not show here.
std::string CDialogBar::FieldState() const {
  std::string state;
  for (const auto& [id, control] : m_controls) state += InputState(*control) + '\n';
  return state;
}

// Read-only edits are emptied too, while combos keep their items and lose only the text or the
// choice.
void CDialogBar::ClearFields() {
  for (const auto& [id, control] : m_controls) {
    if (auto* edit = qobject_cast<QLineEdit*>(control)) ClearRealField(edit);
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
      if (combo->isEditable())
        combo->setEditText(QString());
      else
        combo->setCurrentIndex(-1);
    }
  }
  // Only groups that are children of the bar are found, so a group owned elsewhere keeps its
  // choice. The first button is the one added first, and checking it unchecks the others of an
  // exclusive group.
  for (QButtonGroup* group : findChildren<QButtonGroup*>())
    if (!group->buttons().isEmpty()) group->buttons().front()->setChecked(true);
}
