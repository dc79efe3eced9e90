/*
 * Answers the section frame's questions about its property list in one of two ways, fixed at
 * compile time. With the list view's header present, calls are forwarded to the pane, which
 * CreatePane must have made first because it is cast without a null test. Without it, the same
 * questions are answered by searching the model's property tables. Both ways share the row and
 * kind last reported through Selected, which are dropped when the list is refilled or the row has
 * left its table.
 */
#include "section/SecListLink.h"

#include <QWidget>

#include "app/GridGlobals.h"
#include "model/DataMng.h"
#include "platform/NumberText.h"
#include "section/ChildSecFrame.h"
#include "section/PropertyKinds.h"
#include "tables/DataTable.h"
#if __has_include("section/SecListView.h")
#include "section/SecListView.h"
#define VORN_SECTION_LIST 1
#endif

std::string PropertyEntryText(const CMxRecord& row, int kind) {
  // Number 12 with the name A gives "[   12]  A", with two spaces because the format already ends
  // in one. Only a section's text is stripped at the end, so an unnamed section gives "[   12]".
  std::string text = vorn::StrFormat("[%5d] ", PropertyNumber(row, kind));
  if (!row.GetComment().empty()) text += " " + row.GetComment();
  if (kind == kSecSection)
    while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

CSecListLink::CSecListLink(CChildSecFrame& frame) : m_frame(frame) {}
CSecListLink::~CSecListLink() = default;

#ifdef VORN_SECTION_LIST

QWidget* CSecListLink::CreatePane(QWidget* parent) {
  auto* list = new CSecListView(m_frame.Document(), parent);
  QObject::connect(list, &CSecListView::propertySelected, &m_frame, &CChildSecFrame::LoadProperty);
  m_pPane = list;
  return list;
}

static CSecListView& List(QWidget* pane) { return *static_cast<CSecListView*>(pane); }

void CSecListLink::FillList(int position) {
  // Cleared before the refill, so that a choice reported through Selected while the list selects
  // its entry is kept.
  m_pSelected = nullptr, m_nSelectedKind = -1;
  List(m_pPane).FillList(position);
}

// The list gives the entry's text and place; the row is the one its entry
// stands for, also where another table holds the same number.
CMxRecord* CSecListLink::GetSelectedProperty(int& kind, std::string& text, int& position) {
  CheckSelected();
  CMxRecord* row = List(m_pPane).GetSelectedProperty(kind, text, position);
  if (row && m_pSelected) {
    kind = m_nSelectedKind;
    return m_pSelected;
  }
  return row;
}

int CSecListLink::FindItemByNumber(int number, std::string& text) {
  return List(m_pPane).FindItemByNumber(number, text);
}

int CSecListLink::SelectByNumber(int number) { return List(m_pPane).SelectByNumber(number); }

void CSecListLink::GotoError() { List(m_pPane).OnGotoError(); }

#else

// Without a list of entries the frame keeps what was chosen itself.
QWidget* CSecListLink::CreatePane(QWidget* parent) {
  m_pPane = new QWidget(parent);
  m_pPane->setObjectName(QStringLiteral("CSecListView"));
  return m_pPane;
}

void CSecListLink::FillList(int) { m_pSelected = nullptr, m_nSelectedKind = -1; }

CMxRecord* CSecListLink::GetSelectedProperty(int& kind, std::string& text, int& position) {
  CheckSelected();
  kind = m_pSelected ? m_nSelectedKind : -1;
  text = m_pSelected ? PropertyEntryText(*m_pSelected, m_nSelectedKind) : "";
  position = -1;
  return m_pSelected;
}

int CSecListLink::FindItemByNumber(int number, std::string& text) {
  int kind = -1;
  CMxRecord* row = FindPropertyByNumber(m_frame.Model(), number, kind);
  text = row ? PropertyEntryText(*row, kind) : "";
  return row ? 1 : 0;
}

int CSecListLink::SelectByNumber(int number) {
  int kind = -1;
  CMxRecord* row = FindPropertyByNumber(m_frame.Model(), number, kind);
  if (!row) return 0;
  // LoadProperty wants a slot, so the row found is searched for again in its own kind's table.
  CDataTable* table = KindTableOf(m_frame.Model(), kind);
  for (int i = 0; i < table->GetRowCount(); ++i)
    if (table->GetRow(i) == row) m_frame.LoadProperty(kind, i);
  return 1;
}

void CSecListLink::GotoError() {
  if (g_CurrentError.IsEmpty() || !g_CurrentError.m_pRow) return;
  for (int kind = 0; kind < g_nSecKindCount; ++kind) {
    CDataTable* table = KindTableOf(m_frame.Model(), kind);
    for (int i = 0; i < table->GetRowCount(); ++i)
      if (table->GetRow(i) == g_CurrentError.m_pRow) return m_frame.LoadProperty(kind, i);
  }
}

#endif

// Compares addresses without reading the row, so even a row already deleted can be checked. A kind
// without a table counts as the row being gone.
void CSecListLink::CheckSelected() {
  if (!m_pSelected) return;
  CDataTable* table = KindTableOf(m_frame.Model(), m_nSelectedKind);
  for (int i = 0; table && i < table->GetRowCount(); ++i)
    if (table->GetRow(i) == m_pSelected) return;
  m_pSelected = nullptr, m_nSelectedKind = -1;
}

void CSecListLink::Selected(int kind, CMxRecord* row) {
  m_pSelected = row;
  m_nSelectedKind = row ? kind : -1;
}
