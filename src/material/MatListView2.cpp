/*
 * Lists the document's materials and tells the frame which one is selected. Each item stores the
 * address of its material, and MaterialOf gives it back only while the table still holds that
 * address. A user's choice runs through OnSelectionChanged, where the frame may first ask about
 * unregistered work and either keep the old row or go on. Refill blocks the list's signals, so its
 * caller has to pass the resulting selection on to the frame, as RefillAndSelect and OnUpdate do.
 */
#include "material/MatListView2.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <algorithm>

#include "app/GridGlobals.h"
#include "app/ZVornDoc.h"
#include "material/ChildMatFrame2.h"
#include "material/ListIcons.h"
#include "material/ListSelection.h"
#include "model/DataMng.h"
#include "platform/NumberText.h"
#include "platform/qt/Guarded.h"
#include "tables/MaterialsTable.h"

CMatListView2* g_pMatListView2 = nullptr;

namespace {

constexpr int kMaterialRole = Qt::UserRole;

}  // namespace

CMatListView2::CMatListView2(CChildMatFrame2& frame, QWidget* parent) : QListWidget(parent), m_frame(frame) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSortingEnabled(true);
  setIconSize(QSize(16, 16));
  // Fixed-pitch, so that the right-aligned numbers line up.
  setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  g_pMatListView2 = this;
  vorn::Connect(this, &QListWidget::itemSelectionChanged, this, &CMatListView2::OnSelectionChanged);
}

CMatListView2::~CMatListView2() {
  // A view created later may have taken the global over; then it stays.
  if (g_pMatListView2 == this) g_pMatListView2 = nullptr;
}

CMaterialsTable& CMatListView2::Table() const { return m_frame.Document().DataMng().m_materials; }

std::string CMatListView2::RowText(const CMxMaterial& material) {
  return vorn::StrFormat(material.m_dUnitWeight != 0 ? "[%5d]* %s" : "[%5d]  %s", material.m_nNo,
                         material.GetLabel().c_str());
}

int CMatListView2::TypeImage(int type) {
  switch (type) {
    case 0: case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 8: return type;
    // Image 10 stands for the rest, type 9 included, so type 10 uses 9.
    case 10: return 9;
    case 11: return 11;
    case 30: return 12;
    default: return 10;
  }
}

void CMatListView2::Refill() {
  const QSignalBlocker quiet(this);
  m_nChosenRow = -1;
  clear();
  CMaterialsTable& table = Table();
  for (int i = 0; i < table.GetRowCount(); ++i) {
    CMxMaterial* material = table.At(i);
    if (!material) continue;
    auto* item = new QListWidgetItem(MaterialTypeIcon(TypeImage(material->m_nType)),
                                     QString::fromStdString(RowText(*material)));
    item->setData(kMaterialRole, QVariant::fromValue(reinterpret_cast<quintptr>(material)));
    addItem(item);
  }
}

void CMatListView2::SelectRow(int at) {
  QListWidgetItem* found = item(at);
  if (!found) return;
  setCurrentItem(found);
  found->setSelected(true);
  scrollToItem(found);
}

void CMatListView2::OnSelectionChanged() {
  if (m_bQuiet) return;
  CMxMaterial* material = GetSelectedMaterial();
  if (material && !m_frame.LetGoOfWork()) {
    // Quietly, since the kept work is still in the bars and a choice reported to the frame could
    // replace it.
    SelectQuietly(m_nChosenRow);
    return;
  }
  // A registration at the question refilled the list.
  if (material) ShowSelected(material);
  const QList<QListWidgetItem*> selected = selectedItems();
  m_nChosenRow = selected.isEmpty() ? -1 : row(selected.front());
  m_frame.OnMaterialSelected(material);
}

void CMatListView2::SelectQuietly(int at) { SelectRowQuietly(*this, at, m_bQuiet); }

bool CMatListView2::ShowSelected(const CMxMaterial* material) {
  for (int i = 0; i < count(); ++i) {
    if (MaterialOf(item(i)) == material) {
      if (!item(i)->isSelected()) SelectQuietly(i);
      return true;
    }
  }
  return false;
}

void CMatListView2::RefillAndSelect(int position) {
  Refill();
  // With four rows left, position 4 becomes 3; an empty list gives -1 and selects nothing.
  position = std::min(position, count() - 1);
  if (position >= 0) SelectRow(position);
}

void CMatListView2::OnUpdate() {
  Refill();
  // Nothing is selected after the refill, so the frame gets null.
  m_frame.OnMaterialSelected(GetSelectedMaterial());
}

CMxMaterial* CMatListView2::MaterialOf(const QListWidgetItem* item) const {
  if (!item) return nullptr;
  // The stored address may be stale, so it is compared but never dereferenced; the pointer
  // returned comes from the table.
  const auto* wanted = reinterpret_cast<const CMxMaterial*>(item->data(kMaterialRole).value<quintptr>());
  CMaterialsTable& table = Table();
  for (int i = 0; i < table.GetRowCount(); ++i)
    if (table.At(i) == wanted) return table.At(i);
  return nullptr;
}

CMxMaterial* CMatListView2::GetSelectedMaterial() const {
  const QList<QListWidgetItem*> selected = selectedItems();
  return selected.isEmpty() ? nullptr : MaterialOf(selected.front());
}

CMxMaterial* CMatListView2::GetSelectedItem(std::string& text, int& position) const {
  text.clear();
  position = -1;
  const QList<QListWidgetItem*> selected = selectedItems();
  if (selected.isEmpty()) return nullptr;
  text = selected.front()->text().toStdString();
  position = row(selected.front());
  // Goes by the number in the text, so materials sharing a number are not told apart, as
  // GetSelectedMaterial does by address.
  return Table().FindByNumber(text.size() > 1 ? vorn::TextToInt(std::string_view(text).substr(1)) : 0);
}

void CMatListView2::OnGotoError() {
  if (g_CurrentError.IsEmpty()) return;
  for (int i = 0; i < count(); ++i) {
    const CMxMaterial* material = MaterialOf(item(i));
    if (material && static_cast<const CMxRecord*>(material) == g_CurrentError.m_pRow) {
      // Not quiet: a new selection reaches the frame through OnSelectionChanged, after its
      // question about unregistered work.
      SelectRow(i);
      return;
    }
  }
}

bool CMatListView2::event(QEvent* event) {
  return vorn::GuardedEvent(event, [&] { return QListWidget::event(event); });
}

void CMatListView2::keyPressEvent(QKeyEvent* event) {
  // Without a selection the frame is handed null; the base class still sees the key afterwards.
  if (event->key() == Qt::Key_Delete) m_frame.OnDeleteMaterial(GetSelectedMaterial());
  QListWidget::keyPressEvent(event);
}
