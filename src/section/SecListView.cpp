/*
 * Shows the document's properties as a wrapped list of icons and texts and reports each choice as
 * a kind and slot. FillList rebuilds the entries in one model reset, at construction, on document
 * updates and on request, and the model reads that same vector without a copy. Every selection
 * made by code runs through SelectPosition, so it reaches OnSelectionChanged just as a click does.
 * UndoChoice is the exception: it raises a flag that keeps the handler silent while the former
 * position is restored.
 */
#include "section/SecListView.h"

#include <QAbstractListModel>
#include <QFontMetrics>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <unordered_set>

#include "app/GridGlobals.h"
#include "app/ZVornDoc.h"
#include "model/DataMng.h"
#include "platform/qt/Guarded.h"

namespace {

// The pictures of the kinds (by picture number): a colour and a letter.
const struct {
  QRgb colour;
  char letter;
} kPictures[kPropertyPictureCount] = {
    {0x1f5fbf, 'F'},  // fiber section
    {0x2f8f2f, 'S'},  // scalar spring or dashpot
    {0x8f2f8f, 'N'},  // nonlinear spring
    {0x5f5f5f, 'G'},  // gap
    {0x1f8f8f, 'E'},  // elastic beam
    {0x7f5f1f, 'R'},  // rubber bearing
    {0x3f7fdf, 'M'},  // movable bearing
    {0xbf3f1f, 'X'},  // fixed bearing
    {0xdf7f1f, 'C'},  // collision spring
    {0x5f3fbf, 'K'},  // cable
    {0x3f9f6f, 'P'},  // pin-roller bearing
    {0x9f6f3f, 'Q'},  // fixed-pin bearing
    {0x6f6f9f, 'B'},  // pivot/BPB bearing
    {0xaf2f5f, 'U'},  // unseating-prevention cable and girder collision
    {0x4f4f2f, 'D'},  // rigid body
    {0x2f6f9f, 'V'},  // pivot bearing
    {0x7f7f1f, 'T'},  // truss
};

// Drawn once, on the first call, and shared afterwards. The index of an icon is the entry's
// picture number, so the order of kPictures must not change by itself.
const std::vector<QIcon>& KindPictures() {
  static const std::vector<QIcon> pictures = [] {
    std::vector<QIcon> icons;
    for (const auto& p : kPictures) {
      QPixmap pixmap(16, 16);
      pixmap.fill(Qt::transparent);
      QPainter painter(&pixmap);
      painter.setRenderHint(QPainter::Antialiasing);
      painter.setPen(Qt::NoPen);
      // The table's colours carry no alpha; fromRgb ignores that part and makes them opaque.
      painter.setBrush(QColor::fromRgb(p.colour));
      painter.drawRoundedRect(QRectF(1, 1, 14, 14), 3, 3);
      QFont font = painter.font();
      font.setPixelSize(11);
      font.setBold(true);
      painter.setFont(font);
      painter.setPen(Qt::white);
      painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QString(QChar::fromLatin1(p.letter)));
      icons.emplace_back(pixmap);
    }
    return icons;
  }();
  return pictures;
}

// The width of the widest entry. When the font's digits are all as wide as
// each other, texts that differ only in their digits are measured once.
int WidestText(const QFontMetrics& metrics, const std::vector<PropertyEntry>& entries) {
  bool tabular = true;
  for (char digit = '1'; digit <= '9'; ++digit)
    tabular = tabular && metrics.horizontalAdvance(QChar::fromLatin1(digit)) == metrics.horizontalAdvance(QChar('0'));
  std::unordered_set<std::string> measured;
  int width = 0;
  for (const PropertyEntry& entry : entries) {
    std::string shape = entry.text;
    // "[   12] A" and "[   57] A" both become "[   00] A" and are measured once. Zeros are left
    // alone since they already have the target shape.
    if (tabular) std::replace_if(shape.begin(), shape.end(), [](char c) { return c >= '1' && c <= '9'; }, '0');
    if (measured.insert(shape).second)
      width = std::max(width, metrics.horizontalAdvance(QString::fromStdString(shape)));
  }
  return width;
}

}  // namespace

// Holds a reference to the view's entries, so that vector may change only between BeginReset and
// EndReset; otherwise Qt would keep indexes to rows that are gone.
class CSecListView::Model : public QAbstractListModel {
 public:
  Model(const std::vector<PropertyEntry>& entries, QObject* parent) : QAbstractListModel(parent), m_entries(entries) {}

  int rowCount(const QModelIndex& parent) const override {
    // A flat list: only the invalid root index has rows.
    return parent.isValid() ? 0 : static_cast<int>(m_entries.size());
  }
  QVariant data(const QModelIndex& index, int role) const override {
    return vorn::Guarded([&]() -> QVariant {
      if (!index.isValid() || index.row() >= static_cast<int>(m_entries.size())) return {};
      const PropertyEntry& entry = m_entries[index.row()];
      if (role == Qt::DisplayRole) return QString::fromStdString(entry.text);
      if (role == Qt::DecorationRole) return KindPictures()[entry.picture];
      if (role == Qt::SizeHintRole) return m_itemSize;
      return {};
    });
  }
  // Every entry takes the size of the widest, as the columns of the list do.
  void SetItemSize(QSize size) { m_itemSize = size; }
  void BeginReset() { beginResetModel(); }
  void EndReset() { endResetModel(); }

 private:
  const std::vector<PropertyEntry>& m_entries;
  QSize m_itemSize;
};

CSecListView::CSecListView(CZVornDoc& doc, QWidget* parent)
    : QListView(parent), m_doc(doc), m_pModel(new Model(m_entries, this)) {
  setViewMode(QListView::ListMode);
  setFlow(QListView::TopToBottom);
  setWrapping(true);
  setResizeMode(QListView::Adjust);
  // Lets Qt take one item's size for all, which holds because SizeHintRole returns the same size
  // for every entry.
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setIconSize(QSize(16, 16));
  setModel(m_pModel);
  // setModel gives the view a new selection model, so this connection has to come after it.
  vorn::Connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &CSecListView::OnSelectionChanged);
  doc.FollowUpdates(this, &CSecListView::OnUpdate);
  FillList(-1);
}

CSecListView::~CSecListView() = default;

void CSecListView::OnUpdate() { FillList(-1); }

void CSecListView::FillList(int position) {
  {
    // Keeps OnSelectionChanged from running while the entries are being replaced. The block ends
    // before SelectPosition below, whose choice must be reported.
    const QSignalBlocker blocker(selectionModel());
    m_pModel->BeginReset();
    m_entries = ListProperties(m_doc.DataMng());
    const QFontMetrics metrics(font());
    const int width = WidestText(metrics, m_entries);
    // The widest text plus the icon and 24 pixels of room: with a 16 pixel icon, a text of 100
    // gives 140.
    m_pModel->SetItemSize(QSize(iconSize().width() + width + 24, std::max(metrics.height(), iconSize().height()) + 2));
    m_pModel->EndReset();
  }
  // With 5 entries, position 9 becomes 4. In an empty list it becomes -1, so nothing is selected.
  if (position >= GetItemCount()) position = GetItemCount() - 1;
  if (position >= 0) SelectPosition(position);
}

void CSecListView::SelectPosition(int position) {
  const QModelIndex index = m_pModel->index(position);
  // Moves the current item along with the selection. Choosing the entry that is already selected
  // changes nothing and so reports nothing.
  selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
  scrollTo(index);
}

CMxRecord* CSecListView::GetSelectedProperty(int& kind, std::string& text, int& position) const {
  kind = -1;
  text.clear();
  const QModelIndexList selected = selectionModel()->selectedIndexes();
  if (selected.isEmpty()) return nullptr;
  position = selected.first().row();
  text = m_entries[position].text;
  const PropertyRef found = EntryProperty(m_doc.DataMng(), m_entries[position]);
  kind = found.kind;
  return found.row;
}

int CSecListView::FindItemByNumber(int number, std::string& text) const {
  text.clear();
  for (const PropertyEntry& entry : m_entries) {
    // The number is read back from the entry's text. The entries are in text order, so the first
    // match is the topmost one in the list.
    if (EntryNumber(entry.text) == number) {
      text = entry.text;
      return 1;
    }
  }
  return 0;
}

int CSecListView::SelectByNumber(int number) {
  for (int i = 0; i < GetItemCount(); ++i) {
    if (EntryNumber(m_entries[i].text) == number) {
      SelectPosition(i);
      return 1;
    }
  }
  return 0;
}

int CSecListView::SelectRow(const CMxRecord* row) {
  // A null row ends the loop at once, so it cannot match an entry that has no row.
  for (int i = 0; row && i < GetItemCount(); ++i) {
    if (m_entries[i].row == row) {
      SelectPosition(i);
      return 1;
    }
  }
  return 0;
}

int CSecListView::OnGotoError() {
  if (!g_CurrentError.IsEmpty()) SelectRow(g_CurrentError.m_pRow);
  return 1;
}

void CSecListView::UndoChoice() {
  m_bUndoing = true;
  // The list may have become shorter since the position was noted; then the selection is cleared
  // instead.
  if (m_nPrevious >= 0 && m_nPrevious < GetItemCount())
    SelectPosition(m_nPrevious);
  else
    selectionModel()->clear();
  m_bUndoing = false;
}

void CSecListView::OnSelectionChanged(const QItemSelection&, const QItemSelection& deselected) {
  if (m_bUndoing) return;
  // Going from entry 3 to entry 7 deselects 3, which is noted here for UndoChoice. A choice made
  // with nothing selected before notes -1.
  m_nPrevious = deselected.indexes().isEmpty() ? -1 : deselected.indexes().first().row();
  const QModelIndexList selected = selectionModel()->selectedIndexes();
  if (selected.isEmpty()) return;
  const PropertyRef found = EntryProperty(m_doc.DataMng(), m_entries[selected.first().row()]);
  if (found.row) emit propertySelected(found.kind, found.slot);
}
