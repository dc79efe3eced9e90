/*
 * Shows the findings of the model in a tree of six columns and hands clicks on them to the main
 * frame. Fill copies the findings out of the model and gives each item just the index of its copy;
 * FindingOf turns an item back into that copy for the mouse handlers. OnInitialUpdate must come
 * before a useful fill, because it takes the model pointer; until then Fill leaves the list empty
 * and emits no counts.
 */
#include "app/ErrorListView.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <algorithm>

#include "app/MainFrame.h"
#include "app/ZVornDoc.h"
#include "model/DataMng.h"
#include "platform/qt/Guarded.h"

CErrorListView* g_pErrorListView = nullptr;

namespace {

// Item data: the index of the item's finding in m_aFindings; none for "NoError".
constexpr int kFindingRole = Qt::UserRole;

// The entries stand in the order of the Column enum, since one index picks title, alignment, width
// and cell text. The widths are starting values in pixels, which WidenColumns may raise.
const struct {
  const char* title;
  Qt::Alignment alignment;
  int width;
} kColumns[CErrorListView::kColumnCount] = {
    {"No.", Qt::AlignRight, 50},   {"ﾚﾍﾞﾙ", Qt::AlignHCenter, 100}, {"項目", Qt::AlignHCenter, 150},
    {"内容", Qt::AlignLeft, 300},  {"行", Qt::AlignRight, 50},      {"列", Qt::AlignRight, 50},
};

QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

CErrorListView::CErrorListView(CZVornDoc& doc, QWidget* parent) : QTreeWidget(parent), m_doc(doc) {
  setObjectName(QStringLiteral("CErrorListView"));
  setRootIsDecorated(false);
  setUniformRowHeights(true);
  setItemsExpandable(false);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setAllColumnsShowFocus(true);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  header()->setStretchLastSection(false);
  header()->setSectionsMovable(false);
  g_pErrorListView = this;
}

// The pointer is cleared only while it still names this view, so a view made later stays
// registered when an older one goes.
CErrorListView::~CErrorListView() {
  if (g_pErrorListView == this) g_pErrorListView = nullptr;
}

void CErrorListView::OnInitialUpdate() {
  m_pDataMng = &m_doc.DataMng();
  InsertColumns();
  Fill();
}

int CErrorListView::OnRefreshView() {
  Fill();
  return 1;
}

void CErrorListView::InsertColumns() {
  setColumnCount(kColumnCount);
  auto* titles = new QTreeWidgetItem;
  for (int c = 0; c < kColumnCount; ++c) {
    titles->setText(c, QString::fromUtf8(kColumns[c].title));
    titles->setTextAlignment(c, kColumns[c].alignment | Qt::AlignVCenter);
  }
  // The tree takes ownership of the header item.
  setHeaderItem(titles);
  for (int c = 0; c < kColumnCount; ++c) setColumnWidth(c, kColumns[c].width);
}

void CErrorListView::WidenColumns() {
  // A column grows to its widest text and title; a width the user chose stays.
  for (int c = 0; c < kColumnCount; ++c)
    setColumnWidth(c, std::max({columnWidth(c), sizeHintForColumn(c), header()->sectionSizeHint(c)}));
}

const char* CErrorListView::LevelText(int level) {
  switch (level) {
    case CMxError::kFatal:
      return "致命的";
    case CMxError::kWarning:
      return "警告";
    default:
      return "";
  }
}

// Rows and columns are stored from 0: a finding at row 4, column 2 reads "5行3列 [item]:message".
// The second argument of GetText chooses the text, 1 for the item and 0 for the message.
std::string CErrorListView::StatusText(const CMxError& error) {
  std::string item;
  std::string message;
  error.GetText(item, 1);
  error.GetText(message, 0);
  return std::to_string(error.m_nRow + 1) + "行" + std::to_string(error.m_nColumn + 1) + "列 [" + item + "]:" +
         message;
}

void CErrorListView::Fill() {
  clear();
  m_aFindings.clear();
  if (!m_pDataMng) return;
  const CMxErrorList& list = m_pDataMng->m_errors;
  // The walk ends at the first null or empty entry, so a finding stored after an empty entry would
  // not be listed.
  for (int i = 0;; ++i) {
    const CMxError* error = list.GetAt(i);
    if (!error || error->IsEmpty()) break;
    m_aFindings.push_back(*error);
  }
  for (int i = 0; i < static_cast<int>(m_aFindings.size()); ++i) AddFinding(i, m_aFindings[i]);
  if (m_aFindings.empty()) AddNoErrorItem();
  WidenColumns();
  // The counts come from the model's list, not from the copies, and are sent after the items
  // stand.
  emit countsChanged(list.CountLevel(CMxError::kFatal), list.CountLevel(CMxError::kWarning));
}

void CErrorListView::AddFinding(int index, const CMxError& error) {
  std::string item;
  std::string message;
  error.GetText(item, 1);
  error.GetText(message, 0);
  const std::string texts[kColumnCount] = {
      std::to_string(error.m_nCode), LevelText(error.m_nLevel),       item,
      message,                       std::to_string(error.m_nRow + 1), std::to_string(error.m_nColumn + 1),
  };
  auto* line = new QTreeWidgetItem(this);
  for (int c = 0; c < kColumnCount; ++c) {
    line->setText(c, Q(texts[c]));
    line->setTextAlignment(c, kColumns[c].alignment | Qt::AlignVCenter);
  }
  // The index sits on column 0 whichever column is clicked, because FindingOf looks there.
  line->setData(0, kFindingRole, index);
}

// Fills four of the six columns and sets no kFindingRole, by which FindingOf tells this item from
// a finding.
void CErrorListView::AddNoErrorItem() {
  const char* texts[] = {"NoError", "○", "なし", "エラー項目は存在しません"};
  auto* line = new QTreeWidgetItem(this);
  for (int c = 0; c < 4; ++c) {
    line->setText(c, QString::fromUtf8(texts[c]));
    line->setTextAlignment(c, kColumns[c].alignment | Qt::AlignVCenter);
  }
}

// The pointer returned goes into m_aFindings and holds until the next Fill clears it.
const CMxError* CErrorListView::FindingOf(const QTreeWidgetItem* item) const {
  if (!item) return nullptr;
  const QVariant data = item->data(0, kFindingRole);
  // This test has to come before toInt, which gives 0 for an invalid variant and would name the
  // first finding.
  if (!data.isValid()) return nullptr;
  const int index = data.toInt();
  return index >= 0 && index < static_cast<int>(m_aFindings.size()) ? &m_aFindings[index] : nullptr;
}

bool CErrorListView::event(QEvent* event) {
  return vorn::GuardedEvent(event, [&] { return QTreeWidget::event(event); });
}

bool CErrorListView::viewportEvent(QEvent* event) {
  return vorn::GuardedEvent(event, [&] { return QTreeWidget::viewportEvent(event); });
}

void CErrorListView::mousePressEvent(QMouseEvent* event) {
  const CMxError* error = FindingOf(itemAt(event->position().toPoint()));
  // Empty space and the "NoError" item take no click.
  if (!error) return;
  if (g_pMainFrame) g_pMainFrame->SetStatusText(StatusText(*error));
  QTreeWidget::mousePressEvent(event);
}

// A double click on the "NoError" item passes null to OnGotoError; one on empty space ends here.
void CErrorListView::mouseDoubleClickEvent(QMouseEvent* event) {
  QTreeWidgetItem* item = itemAt(event->position().toPoint());
  if (!item) return;
  if (g_pMainFrame) g_pMainFrame->OnGotoError(FindingOf(item));
  QTreeWidget::mouseDoubleClickEvent(event);
}
