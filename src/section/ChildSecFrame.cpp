/*
 * Holds the property window: a list, a drawing and a property bar for each editable kind, of which
 * ShowKind keeps one on show. A choice in the list reaches LoadProperty, which enters half-typed
 * values, settles unregistered work and then copies the row into m_Work and the bar. Registration
 * runs the other way: ReadBar checks the fields, a number in use is claimed, and StoreAndRefresh
 * puts the work record into the model. m_Registered holds each kind's state as last loaded or
 * stored; comparing it with ShownState tells whether work would be lost.
 */
#include "section/ChildSecFrame.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QRadioButton>
#include <QScrollArea>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/CellEdit.h"
#include "app/DialogBar.h"
#include "app/ZVornDoc.h"
#include "model/DataMng.h"
#include "platform/Archive.h"
#include "platform/NumberText.h"
#include "platform/Prompts.h"
#include "platform/qt/Guarded.h"
#include "section/PropertyBar.h"
#include "section/PropertyKinds.h"
#include "section/SecInfoDlg.h"
#include "section/SecListView.h"
#include "section/SectionDialogs.h"
#include "section/SecView.h"

// The frame constructed last, or null once that frame is gone.
CChildSecFrame* g_pSecFrame = nullptr;

namespace {

QString Q(const char* s) { return QString::fromUtf8(s); }

// Fields of a bar that hold a real of the record.
template <class Row>
struct RealField {
  // Control id within one bar. The same id can stand for different members in different tables:
  // 1134 is m_dVz of a section but m_dKYZ of a scalar.
  int id;
  double Row::*member;
};

const RealField<CMxSection> kSectionReals[] = {
    {1130, &CMxSection::m_dVx}, {1132, &CMxSection::m_dVy}, {1134, &CMxSection::m_dVz},
    {1140, &CMxSection::m_dDampingRatio}, {1142, &CMxSection::m_dRefFrequency}, {1124, &CMxSection::m_dKx},
    {1127, &CMxSection::m_dKy}, {1129, &CMxSection::m_dKz}};
const RealField<CMxGProperty> kGPropertyReals[] = {
    {1291, &CMxGProperty::m_dA},  {1128, &CMxGProperty::m_dIy}, {1137, &CMxGProperty::m_dIz},
    {1139, &CMxGProperty::m_dJ},  {1127, &CMxGProperty::m_dKy}, {1129, &CMxGProperty::m_dKz},
    {1130, &CMxGProperty::m_dVx}, {1132, &CMxGProperty::m_dVy}, {1134, &CMxGProperty::m_dVz},
    {1140, &CMxGProperty::m_dDampingRatio}, {1142, &CMxGProperty::m_dFrequency}};
const RealField<CMxScalar> kScalarReals[] = {
    {1124, &CMxScalar::m_dKx},  {1127, &CMxScalar::m_dKy},  {1129, &CMxScalar::m_dKz},
    {1131, &CMxScalar::m_dKMx}, {1133, &CMxScalar::m_dKMy}, {1136, &CMxScalar::m_dKMz},
    {1134, &CMxScalar::m_dKYZ}, {1137, &CMxScalar::m_dKZY}, {1147, &CMxScalar::m_dVx},
    {1150, &CMxScalar::m_dVy},  {1152, &CMxScalar::m_dVz}};
const RealField<CMxNSpring> kNSpringReals[] = {
    {1155, &CMxNSpring::m_dPd}, {1157, &CMxNSpring::m_dSlope2}, {1125, &CMxNSpring::m_dSlopeRatio},
    {1130, &CMxNSpring::m_dVx}, {1132, &CMxNSpring::m_dVy},     {1134, &CMxNSpring::m_dVz}};

template <class Row, size_t N>
void ShowReals(CPropertyBar& bar, const Row& row, const RealField<Row> (&fields)[N]) {
  for (const auto& f : fields) bar.SetReal(f.id, row.*f.member);
}

// Every real of the bar into the row, or none when one is refused.
template <class Row, size_t N>
bool ReadReals(const CPropertyBar& bar, Row& row, const RealField<Row> (&fields)[N]) {
  // The values are gathered here and assigned only after the last one was read, so a refusal at
  // the third field leaves the row's first two members untouched.
  double values[N] = {};
  for (size_t i = 0; i < N; ++i)
    if (!bar.ReadReal(fields[i].id, values[i])) return false;
  for (size_t i = 0; i < N; ++i) row.*fields[i].member = values[i];
  return true;
}

// The reals of the bar of a kind into its work record, or none.
bool ReadKindReals(const CPropertyBar& bar, int kind, CSecWorkRecords& work) {
  switch (kind) {
    case kKindSection: return ReadReals(bar, work.section, kSectionReals);
    case kKindGProperty: return ReadReals(bar, work.gproperty, kGPropertyReals);
    case kKindScalar: return ReadReals(bar, work.scalar, kScalarReals);
    case kKindNSpring: return ReadReals(bar, work.nspring, kNSpringReals);
    // A rigid property comes here: it has no table of reals, so there is nothing to refuse.
    default: return true;
  }
}

// A type other than 1 or 2 checks button 1282, which ReadDampingType turns into 0; an unknown type
// 7 would thus be registered as 0.
void ShowDampingType(CPropertyBar& bar, int type) {
  bar.SetChecked(type == 1 ? 1283 : type == 2 ? 1284 : 1282, true);
}

int ReadDampingType(const CPropertyBar& bar) { return bar.IsChecked(1283) ? 1 : bar.IsChecked(1284) ? 2 : 0; }

void ShowHeader(CPropertyBar& bar, int number, const std::string& comment) {
  bar.SetInt(1153, number);
  bar.SetText(1154, comment);
}

// The pictures of the main bar: an arrow, a box with inner ribs, a ring with inner ribs.
QIcon ToolIcon(int picture) {
  QPixmap pixmap(20, 20);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 1.5));
  // Picture 0 is the arrow and 3 the box; any other number gives the ring, for which MakeMainBar
  // passes 4.
  if (picture == 0) {
    p.setBrush(Qt::black);
    p.drawPolygon(QPolygon({QPoint(6, 3), QPoint(6, 16), QPoint(9, 13), QPoint(12, 18), QPoint(14, 17),
                            QPoint(11, 12), QPoint(15, 12)}));
  } else if (picture == 3) {
    p.drawRect(3, 3, 14, 14);
    for (int x : {8, 12}) p.drawLine(x, 3, x, 6), p.drawLine(x, 14, x, 17);
  } else {
    p.drawEllipse(QPointF(10, 10), 7.5, 7.5);
    // Four ribs a quarter turn apart, each from the ring at radius 7.5 inward to 4.5: k = 1 draws
    // from (10, 17.5) to (10, 14.5).
    for (int k = 0; k < 4; ++k) {
      const double a = k * 3.14159265 / 2;
      p.drawLine(QPointF(10 + 7.5 * std::cos(a), 10 + 7.5 * std::sin(a)),
                 QPointF(10 + 4.5 * std::cos(a), 10 + 4.5 * std::sin(a)));
    }
  }
  return QIcon(pixmap);
}

}  // namespace

CChildSecFrame::CChildSecFrame(CZVornDoc& doc, QWidget* parent)
    : QMdiSubWindow(parent), m_doc(doc) {
  setObjectName(QStringLiteral("CChildSecFrame"));
  auto* client = new QWidget;
  auto* row = new QHBoxLayout(client);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  m_pSplitter = new QSplitter(Qt::Horizontal, client);
  m_pList = new CSecListView(doc, m_pSplitter);
  connect(m_pList, &CSecListView::propertySelected, this, &CChildSecFrame::LoadProperty);
  m_pView = new CSecView(*this, m_pSplitter);
  m_pSplitter->addWidget(m_pList);
  m_pSplitter->addWidget(m_pView);
  m_pSplitter->setStretchFactor(1, 1);
  m_pSplitter->setSizes({200, 400});
  row->addWidget(m_pSplitter, 1);
  std::vector<QWidget*> bars;
  for (const BarSpec& spec : PropertyBarSpecs()) {
    auto* bar = new CPropertyBar(spec);
    bars.push_back(bar);
    // Bars are stored by the row of their kind in the kind table, the same index that Bar and
    // m_Registered use.
    m_KindBars[FindSecKindRow(spec.kind)] = bar;
    QComboBox* kinds = bar->Combo(1064);
    // Every bar carries its own copy of the kind combo. The kind is kept as item data, because
    // rows without a bar are left out and the item's index need not equal the table row.
    for (const SecKindRow& kindRow : g_SecKinds)
      if (kindRow.barId >= 0) kinds->addItem(Q(g_SecKindLabels[kindRow.row]), kindRow.kind);
    kinds->setCurrentIndex(0);
    connect(bar, &CPropertyBar::command, this, [this](int id) {
      // A button press need not have ended an open cell edit, so the edit is entered first; when
      // it is refused, the command is dropped.
      if (!CommitTypedValues()) return;
      if (id == 1058) OnRegisterProperty();
      if (id == 1062) OnDeleteProperty();
      if (id == 1357) OnSectionInfo();
    });
    connect(bar, &CPropertyBar::kindSelected, this, &CChildSecFrame::OnKindChange);
    connect(bar, &CPropertyBar::materialDropDown, this, &CChildSecFrame::OnMaterialDropDown);
    bar->hide();
  }
  m_pBarColumn = NewBarColumn(bars, client);
  row->addWidget(m_pBarColumn);
  m_pMainBar = MakeMainBar();
  row->addWidget(m_pMainBar);
  setWidget(client);
  setWindowTitle(Q("特性"));
  g_pSecFrame = this;
  // Needs the view, the bar column and the main bar, all of which ShowKind uses, so it comes after
  // they are made.
  InitBars();
  // The empty bars are the first snapshots; without them an untouched bar would count as
  // unregistered work.
  for (const SecKindRow& kindRow : g_SecKinds)
    if (kindRow.barId >= 0) MarkRegistered(kindRow.kind);
  doc.FollowReplacement(this, &CChildSecFrame::OnModelReplaced);
  auto* info = new CSecInfoDlg(this);
  connect(this, &CChildSecFrame::sectionInfoChanged, info, &CSecInfoDlg::ShowValues);
  SetInfoWindow(info);
}

// Cleared only while it still points here, since a frame made later may have taken the pointer
// over.
CChildSecFrame::~CChildSecFrame() {
  if (g_pSecFrame == this) g_pSecFrame = nullptr;
}

CMxDataMng& CChildSecFrame::Model() { return m_doc.DataMng(); }

// Null for a kind that is not in the table or has no bar; callers given a kind from outside test
// for it.
CPropertyBar* CChildSecFrame::Bar(int kind) const {
  const int row = FindSecKindRow(kind);
  return row >= 0 ? m_KindBars[row] : nullptr;
}

QWidget* CChildSecFrame::MakeMainBar() {
  auto* bar = new QWidget;
  bar->setObjectName(QStringLiteral("bar110main"));
  auto* column = new QVBoxLayout(bar);
  column->setContentsMargins(2, 4, 2, 4);
  // Makes one tool button. A negative picture shows the text instead of an icon, and a null
  // handler leaves the click unconnected, as for the select tool, whose checked state is read by
  // IsSelectTool.
  auto add = [&](int id, const char* text, int picture, void (CChildSecFrame::*handler)()) {
    auto* button = new QToolButton(bar);
    button->setObjectName(QStringLiteral("c%1").arg(id));
    button->setFixedSize(30, 30);
    button->setToolTip(Q(text));
    if (picture >= 0)
      button->setIcon(ToolIcon(picture));
    else
      button->setText(Q(text));
    if (handler)
      vorn::Connect(button, &QToolButton::clicked, this, [this, handler] {
        if (CommitTypedValues()) (this->*handler)();
      });
    column->addWidget(button);
    column->addSpacing(9);
    return button;
  };
  m_pSelectTool = add(1158, "Radio1", 0, nullptr);
  m_pSelectTool->setCheckable(true);
  m_pSelectTool->setAutoExclusive(true);
  add(1174, "BOX", 3, &CChildSecFrame::OnSteelBox);
  add(1177, "CIRCLE", 4, &CChildSecFrame::OnSteelPipe);
  add(1178, "ﾘｽﾄ", -1, &CChildSecFrame::OnEditSection);
  column->addStretch(1);
  return bar;
}

void CChildSecFrame::InitBars() {
  ShowKind(g_SecKinds[0].kind);
  m_pSelectTool->setChecked(true);
}

bool CChildSecFrame::IsSelectTool() const { return m_pSelectTool->isChecked(); }

std::string CChildSecFrame::GetMaterialText() const { return Bar(kKindSection)->Text(1066); }

// A value typed and refused keeps the kind it belongs to on show, and the
// kind combo goes back to it.
void CChildSecFrame::OnKindChange() {
  // The combo belongs to the bar still on show, so m_nCurKind must keep the old kind until
  // ShowKind has run.
  QComboBox* kinds = Bar(m_nCurKind)->Combo(1064);
  if (!CommitTypedValues()) {
    kinds->setCurrentIndex(GetSecKindComboIndex(m_nCurKind));
    return;
  }
  ShowKind(kinds->currentData().toInt());
}

// Swaps the bar on show without asking about unregistered work or filling any field; a kind
// without a bar changes nothing. Callers settle typed values beforehand where they matter.
void CChildSecFrame::ShowKind(int kind) {
  CPropertyBar* shown = Bar(kind);
  if (!shown) return;
  // The bar comes up before the others go, and takes the focus from the bar
  // it replaces: the keys and the wheel that chose the kind go on to its kind
  // combo, which shows the same kind.
  QWidget* focus = QApplication::focusWidget();
  QComboBox* kinds = shown->Combo(1064);
  // This bar's combo may still stand at the kind last chosen in it, the one that made the bar go,
  // so it is set back to the bar's own kind.
  kinds->setCurrentIndex(GetSecKindComboIndex(kind));
  shown->show();
  for (CPropertyBar* bar : m_KindBars) {
    if (!bar || bar == shown) continue;
    // Done before the hide: Qt moves the focus on by itself when the widget holding it is hidden.
    if (focus && bar->isAncestorOf(focus)) kinds->setFocus(Qt::OtherFocusReason);
    bar->hide();
  }
  // The section tools work on the fiber section alone, so their bar goes with that kind.
  m_pMainBar->setVisible(kind == kKindSection);
  // Laid out now, not when the event loop comes to it: the next notch of a
  // quick wheel turn finds the new kind combo under the mouse.
  if (QLayout* stack = m_pBarColumn->widget()->layout()) stack->activate();
  m_nCurKind = kind;
  InvalidateRightPane();
}

void CChildSecFrame::InvalidateRightPane() { m_pView->update(); }

// A value typed in a balloon (or in a grid) and not yet entered is entered
// first, as Enter would, before anything reads the items or replaces them;
// nothing follows when it is refused.
bool CChildSecFrame::CommitTypedValues() { return CommitCellEdits(window()); }

// ---------------------------------------------------------------------------
// Loading a chosen property.

namespace {

// The number of the row in a slot of a kind's table; false when the slot holds none.
bool NumberAt(CMxDataMng& model, int kind, int slot, int& number) {
  // Stays false, with number untouched, when the slot is empty or the kind has no table to visit.
  bool held = false;
  VisitPropertyTable(model, kind, [&](auto& table) {
    if (const auto* row = table.At(slot)) held = true, number = row->m_nNo;
  });
  return held;
}

// The row of a kind with the number, in its slot when it is still there.
CMxRecord* FindProperty(CMxDataMng& model, int kind, int slot, int number) {
  CMxRecord* found = nullptr;
  VisitPropertyTable(model, kind, [&](auto& table) {
    auto* row = table.At(slot);
    found = row && row->m_nNo == number ? row : table.FindByNumber(number);
  });
  return found;
}

}  // namespace

// Loads the row the list reports, or leaves everything as it was and puts the list's choice back
// when a typed value is refused or the user keeps unregistered work. The count at the top is
// raised even when nothing is loaded, since OnGotoError uses it to see that the list made a
// choice.
void CChildSecFrame::LoadProperty(int tableKind, int slot) {
  ++m_nChoices;
  int number = 0;
  // The number is noted before any question is asked, because it is the means of finding the row
  // again after the list and the table have changed.
  if (!NumberAt(Model(), tableKind, slot, number) || !Bar(tableKind)) return;
  if (!CommitTypedValues() || !LetGoOfWork(tableKind)) {
    m_pList->UndoChoice();
    return;
  }
  // A registration at the question refilled the list, and may have taken
  // the number over from the chosen row: the row is found again by it.
  CMxRecord* chosen = FindProperty(Model(), tableKind, slot, number);
  if (!chosen) return;
  LoadRow(tableKind, chosen);
  // Selects the row found again, which need not be the one at the slot first clicked.
  m_pList->SelectRow(chosen);
}

void CChildSecFrame::LoadSelection() {
  int kind = -1, position = -1;
  std::string text;
  const CMxRecord* row = m_pList->GetSelectedProperty(kind, text, position);
  if (!row || !Bar(kind) || !CommitTypedValues() || !LetGoOfWork(kind)) return;
  LoadRow(kind, row);
}

// The bar is filled before it is shown, so the previous property of that kind does not appear
// first. A kind without a bar ends here with the display unchanged.
void CChildSecFrame::LoadRow(int kind, const CMxRecord* row) {
  if (!row || FillBar(kind, *row) < 0) return;
  InvalidateRightPane();
  if (kind != m_nCurKind) ShowKind(kind);
}

// A finding of another entry loads it as the list's choice does; one of the
// entry chosen already loads it afresh.
void CChildSecFrame::OnGotoError() {
  // The list's own handler reaches LoadProperty through propertySelected when the choice changes.
  // An unchanged count therefore means the entry was chosen already, and it is loaded from the
  // selection instead.
  const int choices = m_nChoices;
  m_pList->OnGotoError();
  if (m_nChoices == choices) LoadSelection();
}

// Must give the same text as the items made in OnMaterialDropDown, which looks it up by exact
// match: number 5 gives "[  5]:" followed by the label. A number not in the table gives an empty
// text.
std::string CChildSecFrame::MaterialComboText(int number) {
  const CMxMaterial* material = Model().m_materials.FindByNumber(number);
  return material ? vorn::StrFormat("[%3d]:", number) + material->GetLabel() : "";
}

// Copies the row into the work record and the bar, and returns the kind's table row, or -1 without
// a bar. The kind decides the cast, so it must be the kind of the table the row came from.
int CChildSecFrame::FillBar(int kind, const CMxRecord& row) {
  CPropertyBar* bar = Bar(kind);
  if (!bar) return -1;
  switch (kind) {
    case kKindSection: FillFiberSection(static_cast<const CMxSection&>(row), *bar); break;
    case kKindGProperty: FillGProperty(static_cast<const CMxGProperty&>(row), *bar); break;
    case kKindScalar: FillScalar(static_cast<const CMxScalar&>(row), *bar); break;
    case kKindNSpring: FillNSpring(static_cast<const CMxNSpring&>(row), *bar); break;
    case kKindRigid: FillRigid(static_cast<const CMxRigid&>(row), *bar); break;
  }
  // Must follow the filling, so that the loaded values become the state against which later
  // changes are measured.
  MarkRegistered(kind);
  return FindSecKindRow(kind);
}

// Describes what the user would lose as one string: the bar's fields and, for a section, the
// serialized record with the drawing's items in it. It is compared with an earlier result only and
// never read back.
std::string CChildSecFrame::ShownState(int kind) {
  std::string state = Bar(kind)->FieldState();
  if (kind == kKindSection) {
    // The items are stored into a copy, so asking for the state does not alter the work record.
    CMxSection parts;
    parts.Copy(m_Work.section);
    StoreEditorItems(m_pView->Items(), parts);
    vorn::CArchive bytes;
    parts.Serialize(bytes);
    state += bytes.Bytes();
  }
  return state;
}

void CChildSecFrame::MarkRegistered(int kind) { m_Registered[FindSecKindRow(kind)] = ShownState(kind); }

// Compares whole states, so a value changed and then typed back as it was does not count as work.
bool CChildSecFrame::HasUnregisteredWork(int kind) {
  return Bar(kind) && ShownState(kind) != m_Registered[FindSecKindRow(kind)];
}

// Returns true when the kind's bar may be overwritten: nothing was changed, or the user answered
// the question so that the work may go. The callback reports a failed registration as false, and
// `refused` tells that case from a choice to keep the work.
bool CChildSecFrame::LetGoOfWork(int kind) {
  if (!HasUnregisteredWork(kind)) return true;
  const int shown = m_nCurKind;
  // The bar asked about must be the current one before the question, as RegisterProperty works on
  // m_nCurKind; it also lets the user see the work in question.
  ShowKind(kind);
  bool refused = false;
  const bool letGo = AskToRegisterWorkCopy(UnregisteredWorkQuestion("断面", Bar(kind)->Text(1153)), [&] {
    refused = RegisterProperty() < 0;
    return !refused;
  });
  // Kept at the question: the bar on show as it was. A refused registration
  // leaves the bar whose field it names.
  if (!letGo && !refused) ShowKind(shown);
  return letGo;
}

// Asks for each kind in turn, the one on show first, and stops at the first that is not let go.
// Registrations already made by then stay in the model.
bool CChildSecFrame::LetGoOfWorkCopies() {
  const int shown = m_nCurKind;
  if (!CommitTypedValues() || !LetGoOfWork(shown)) return false;
  for (const SecKindRow& kindRow : g_SecKinds)
    if (kindRow.barId >= 0 && kindRow.kind != shown && !LetGoOfWork(kindRow.kind)) return false;
  return true;
}

// Drops all work without a question, since it belonged to the model that is gone.
void CChildSecFrame::OnModelReplaced() {
  ClearWorkRecords(m_Work);
  for (CPropertyBar* bar : m_KindBars)
    if (bar) bar->ClearFields();
  m_pView->ReloadItems();
  // Taken after the fields and the drawing were emptied; otherwise every bar that had held values
  // would count as changed.
  for (const SecKindRow& kindRow : g_SecKinds)
    if (kindRow.barId >= 0) MarkRegistered(kindRow.kind);
  InvalidateRightPane();
}

// The drawing is reloaded last, when the work record already holds the new row. The other kinds
// have no drawing to reload.
void CChildSecFrame::FillFiberSection(const CMxSection& row, CPropertyBar& bar) {
  LoadWorkRecord(m_Work, kKindSection, row);
  ShowHeader(bar, row.m_nNo, row.GetComment());
  bar.SetMaterialText(MaterialComboText(row.m_nMaterial));
  ShowReals(bar, row, kSectionReals);
  ShowDampingType(bar, row.m_nDampingType);
  m_pView->ReloadItems();
}

void CChildSecFrame::FillGProperty(const CMxGProperty& row, CPropertyBar& bar) {
  LoadWorkRecord(m_Work, kKindGProperty, row);
  ShowHeader(bar, row.m_nNo, row.GetComment());
  bar.SetMaterialText(MaterialComboText(row.m_nMaterial));
  ShowReals(bar, row, kGPropertyReals);
  ShowDampingType(bar, row.m_nDampingType);
}

void CChildSecFrame::FillScalar(const CMxScalar& row, CPropertyBar& bar) {
  LoadWorkRecord(m_Work, kKindScalar, row);
  ShowHeader(bar, row.m_nNo, row.GetComment());
  ShowReals(bar, row, kScalarReals);
  // Any type other than 0 checks 1121, and RegisterScalar stores that button as 1.
  bar.SetChecked(row.m_nType == 0 ? 1118 : 1121, true);
}

void CChildSecFrame::FillNSpring(const CMxNSpring& row, CPropertyBar& bar) {
  LoadWorkRecord(m_Work, kKindNSpring, row);
  ShowHeader(bar, row.m_nNo, row.GetComment());
  ShowReals(bar, row, kNSpringReals);
  const int direction = row.m_nDirection;
  // Directions 1 to 6 are items 0 to 5: direction 3 shows item 2 and ReadBar turns it back into 3.
  // Any other value shows no item, and ReadBar then asks for a choice before the spring can be
  // registered.
  bar.Combo(1065)->setCurrentIndex(direction >= 1 && direction <= 6 ? direction - 1 : -1);
}

void CChildSecFrame::FillRigid(const CMxRigid& row, CPropertyBar& bar) {
  LoadWorkRecord(m_Work, kKindRigid, row);
  ShowHeader(bar, row.m_nNo, row.GetComment());
  bar.SetInt(1627, row.m_nMaster);
}

void CChildSecFrame::RefreshList(int position) { m_pList->FillList(position); }

int CChildSecFrame::SelectByNumber(int number) { return m_pList->SelectByNumber(number); }

// ---------------------------------------------------------------------------
// Registration and deletion.

void CChildSecFrame::OnRegisterProperty() {
  const int number = RegisterProperty();
  // A refused registration returns -1, and the selection then stays where it was.
  if (number > 0) SelectByNumber(number);
}

// Registers the bar on show and returns the number stored, or -1 when a field, the claim of the
// number or the store is refused. LetGoOfWork relies on the negative value to see a refusal.
int CChildSecFrame::RegisterProperty() {
  CPropertyBar& bar = *Bar(m_nCurKind);
  // Every field is read before the number is claimed: a refused value stops
  // the registration before any property is replaced.
  TypedFields typed;
  if (!ReadBar(bar, typed)) return -1;
  // A number that is not in the list goes straight to the store; one that is must be claimed
  // first, and a claim turned down ends the registration with the model's properties still in
  // place.
  std::string itemText;
  if (m_pList->FindItemByNumber(typed.number, itemText) &&
      !ClaimNumber(Model(), typed.number, m_nCurKind, itemText, vorn::CurrentPrompts()))
    return -1;
  switch (m_nCurKind) {
    case kKindSection: return RegisterFiberSection(bar, typed);
    case kKindGProperty: return RegisterGProperty(bar, typed);
    case kKindScalar: return RegisterScalar(bar, typed);
    case kKindNSpring: return RegisterNSpring(typed);
    case kKindRigid: return RegisterRigid(typed);
    default: return -1;
  }
}

// The number, comment and choice go into `typed`; the reals go straight into the work record. They
// are read last, so a refusal of any earlier field leaves that record unchanged.
bool CChildSecFrame::ReadBar(CPropertyBar& bar, TypedFields& typed) {
  if (!bar.ReadNumber(typed.number) || !bar.ReadText(1154, typed.comment)) return false;
  if (m_nCurKind == kKindNSpring) {
    // With nothing selected the index is -1 and the choice becomes 0, which the test below
    // catches.
    typed.choice = bar.Combo(1065)->currentIndex() + 1;
    if (typed.choice < 1) {
      vorn::CurrentPrompts().Message("方向を選んでください。");
      return false;
    }
  }
  if (m_nCurKind == kKindRigid && !bar.ReadInt(1627, typed.choice)) return false;
  return ReadKindReals(bar, m_nCurKind, m_Work);
}

// The common end of all registrations. A refused store returns before the snapshot is renewed, so
// the bar goes on counting as unregistered work and the document is not marked as modified by it.
int CChildSecFrame::StoreAndRefresh() {
  const int number = StoreWorkRecord(Model(), m_nCurKind, m_Work, vorn::CurrentPrompts());
  if (number < 0) return -1;
  // From here on the stored values are the state to compare with, and LetGoOfWork no longer asks
  // about them.
  MarkRegistered(m_nCurKind);
  RefreshList(-1);
  g_bModified = 1;
  return number;
}

// The work record already has its reals from ReadBar. The drawing's items, number, material,
// comment and damping type are added here, and all must be in place before StoreAndRefresh writes
// the record to the model.
int CChildSecFrame::RegisterFiberSection(CPropertyBar& bar, const TypedFields& typed) {
  CMxSection& work = m_Work.section;
  StoreEditorItems(m_pView->Items(), work);
  work.m_nNo = typed.number;
  work.m_nMaterial = bar.MaterialNumber();
  work.SetComment(typed.comment);
  work.m_nDampingType = ReadDampingType(bar);
  return StoreAndRefresh();
}

int CChildSecFrame::RegisterGProperty(CPropertyBar& bar, const TypedFields& typed) {
  CMxGProperty& work = m_Work.gproperty;
  work.m_nNo = typed.number;
  work.m_nMaterial = bar.MaterialNumber();
  work.SetComment(typed.comment);
  work.m_nDampingType = ReadDampingType(bar);
  return StoreAndRefresh();
}

int CChildSecFrame::RegisterScalar(CPropertyBar& bar, const TypedFields& typed) {
  CMxScalar& work = m_Work.scalar;
  work.m_nNo = typed.number;
  work.SetComment(typed.comment);
  work.m_nType = bar.IsChecked(1118) ? 0 : 1;
  return StoreAndRefresh();
}

int CChildSecFrame::RegisterNSpring(const TypedFields& typed) {
  CMxNSpring& work = m_Work.nspring;
  work.m_nNo = typed.number;
  work.SetComment(typed.comment);
  work.m_nDirection = typed.choice;
  return StoreAndRefresh();
}

int CChildSecFrame::RegisterRigid(const TypedFields& typed) {
  CMxRigid& work = m_Work.rigid;
  work.m_nNo = typed.number;
  work.SetComment(typed.comment);
  work.m_nMaster = typed.choice;
  return StoreAndRefresh();
}

// Deletes the row selected in the list, whatever kind the bar on show has. The kind, text and
// position are taken from the list before the deletion, as the question and the refilling need
// them.
void CChildSecFrame::OnDeleteProperty() {
  int kind = -1, position = -1;
  std::string text;
  CMxRecord* row = m_pList->GetSelectedProperty(kind, text, position);
  vorn::Prompts& prompts = vorn::CurrentPrompts();
  if (!row) {
    prompts.Message("左のﾘｽﾄから断面を選択後､このｺﾏﾝﾄﾞを実行してください");
    return;
  }
  if (prompts.Message("断面 " + text + " を削除してよろしいですか?", vorn::Buttons::okCancel,
                      vorn::Icon::information) != vorn::Answer::ok)
    return;
  DeletePropertyRow(Model(), row, kind);
  RefreshList(position);
  g_bModified = 1;
}

// Rebuilds the items each time the list is opened, so that materials added or renamed since then
// appear. Kinds other than section and general property are left alone, having no material to
// choose.
void CChildSecFrame::OnMaterialDropDown() {
  if (m_nCurKind != kKindSection && m_nCurKind != kKindGProperty) return;
  QComboBox* combo = Bar(m_nCurKind)->Combo(1066);
  // Kept before the clear, which would lose the choice.
  const QString remembered = combo->currentText();
  combo->clear();
  const CMaterialsTable& materials = Model().m_materials;
  // Table slots can be empty and are skipped, so an item's index is not a slot number.
  for (int i = 0; i < materials.GetRowCount(); ++i)
    if (const CMxMaterial* material = materials.At(i))
      combo->addItem(QString::fromStdString(vorn::StrFormat("[%3d]:", material->m_nNo) + material->GetLabel()));
  // findText gives -1 when no item has the remembered text, for instance after the material was
  // deleted, and the combo then shows no choice.
  combo->setCurrentIndex(combo->findText(remembered, Qt::MatchExactly));
}

// ---------------------------------------------------------------------------
// Section tools.

void CChildSecFrame::OnSteelBox() {
  // The items drawn since the last store go into the record first, so the dialog starts from what
  // is on screen. When it is cancelled, the drawing is not reloaded.
  StoreEditorItems(m_pView->Items(), m_WorkSection);
  if (!RunSteelBoxDialog(this, m_WorkSection, Bar(kKindSection)->MaterialNumber(), &Model())) return;
  m_pView->ReloadItems();
  InvalidateRightPane();
}

// Takes the same steps as OnSteelBox, but hands over no material number from the bar.
void CChildSecFrame::OnSteelPipe() {
  StoreEditorItems(m_pView->Items(), m_WorkSection);
  if (!RunSteelPipeDialog(this, m_WorkSection, &Model())) return;
  m_pView->ReloadItems();
  InvalidateRightPane();
}

// The callback redraws on each edit reported while the dialog is open. The reload after it runs
// however the dialog was closed, so the drawing ends in step with the record.
void CChildSecFrame::OnEditSection() {
  StoreEditorItems(m_pView->Items(), m_WorkSection);
  EditSectionDialog(this, m_WorkSection, [this] { OnSectionEdited(); });
  m_pView->ReloadItems();
  InvalidateRightPane();
}

void CChildSecFrame::OnSectionEdited() {
  m_pView->ReloadItems();
  InvalidateRightPane();
}

void CChildSecFrame::OnSectionInfo() {
  if (m_pInfoDlg) m_pInfoDlg->setVisible(!m_pInfoDlg->isVisible());
}

// Replaces the whole stored set, including the cursor point; ShowCursorPoint changes that point
// alone and sends the rest again as last given.
void CChildSecFrame::ShowSectionInfo(const SectionInfo& info) {
  m_Info = info;
  emit sectionInfoChanged(m_Info);
}

// The section's y goes to x and its z to y: the point y = 3, z = 5 is sent as x = 3, y = 5.
void CChildSecFrame::ShowCursorPoint(double y, double z) {
  m_Info.x = y, m_Info.y = z;
  emit sectionInfoChanged(m_Info);
}

// ---------------------------------------------------------------------------
// Commands: the drawing's while the list does not hold the focus.

bool CChildSecFrame::OnCommand(int id) {
  // False reports the command as not handled here, without passing it to the drawing.
  if (ListPane()->hasFocus()) return false;
  return m_pView->OnCommand(id);
}

// Tests the focus just as OnCommand does, so that the drawing sets the state of a command only
// when it would also receive it.
bool CChildSecFrame::OnUpdateCommand(CCmdUI& ui) {
  if (ListPane()->hasFocus()) return false;
  return m_pView->OnUpdateCommand(ui);
}
