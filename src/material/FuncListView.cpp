/*
 * Lists the waveforms of the document's functions table and hands the user's choice to the frame.
 * An item carries nothing but its text, so the number is parsed back out of it whenever the
 * waveform behind an item is needed. A change of selection passes through OnSelectionChanged,
 * which lets the frame ask about unregistered work before OnWaveSelected takes the new choice.
 * FillList can run in the middle of that question; m_nFills tells the handler so.
 */
#include "material/FuncListView.h"

#include <QFontDatabase>

#include "app/ZVornDoc.h"
#include "material/ChildFuncFrame.h"
#include "material/ListIcons.h"
#include "material/ListSelection.h"
#include "model/DataMng.h"
#include "platform/NumberText.h"
#include "platform/qt/Guarded.h"
#include "tables/FunctionsTable.h"

CFuncListView::CFuncListView(CChildFuncFrame& frame, QWidget* parent) : QListWidget(parent), m_frame(frame) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSortingEnabled(true);
  setIconSize(QSize(16, 16));
  // Fixed-pitch, so that the right-aligned numbers line up.
  setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  vorn::Connect(this, &QListWidget::itemSelectionChanged, this, &CFuncListView::OnSelectionChanged);
}

void CFuncListView::OnSelectionChanged() {
  if (m_bQuiet) return;
  const QList<QListWidgetItem*> selected = selectedItems();
  // Read before the question, because a refill deletes the items that `selected` points to.
  const int number = selected.isEmpty() ? 0 : ItemNumber(selected.front()->text().toStdString());
  if (GetSelectedWave()) {
    const int fills = m_nFills;
    if (!m_frame.LetGoOfWork()) {
      // With no row chosen before, -1 clears the selection.
      SelectQuietly(m_nChosenRow);
      return;
    }
    // A registration at the question filled the list anew: the waveform is chosen again.
    if (m_nFills != fills) {
      SelectNumber(number);
      return;
    }
  }
  m_nChosenRow = selected.isEmpty() ? -1 : row(selected.front());
  m_frame.OnWaveSelected();
}

void CFuncListView::SelectQuietly(int at) { SelectRowQuietly(*this, at, m_bQuiet); }

CFunctionsTable& CFuncListView::Table() const { return m_frame.Document().DataMng().m_functions; }

std::string CFuncListView::ItemText(const CMxWave& wave) {
  // Number 12 named A gives "[   12]  A"; the padding makes 12 sort before 100 although the list
  // compares text.
  std::string text = vorn::StrFormat("[%5d] ", wave.m_nNo);
  if (!wave.GetComment().empty()) text += " " + wave.GetComment();
  return text;
}

int CFuncListView::ItemNumber(const std::string& text) {
  return text.size() > 1 ? vorn::TextToInt(std::string_view(text).substr(1)) : 0;
}

void CFuncListView::FillList() {
  ++m_nFills;
  m_nChosenRow = -1;
  clear();
  CFunctionsTable& table = Table();
  for (int i = 0; i < table.GetRowCount(); ++i) {
    const CMxWave* wave = table.At(i);
    // Skipped slots and the sorting mean that a row here is not an index into the table.
    if (!wave) continue;
    auto* item = new QListWidgetItem(WaveItemIcon(), QString::fromStdString(ItemText(*wave)));
    addItem(item);
  }
}

CMxWave* CFuncListView::GetSelectedWave() const {
  const QList<QListWidgetItem*> selected = selectedItems();
  if (selected.isEmpty()) return nullptr;
  const int number = ItemNumber(selected.front()->text().toStdString());
  CFunctionsTable& table = Table();
  for (int i = 0; i < table.GetRowCount(); ++i)
    if (CMxWave* wave = table.At(i); wave && wave->m_nNo == number) return wave;
  return nullptr;
}

CMxWave* CFuncListView::GetSelectedWaveText(std::string& text, int& position) const {
  text.clear();
  position = -1;
  const QList<QListWidgetItem*> selected = selectedItems();
  if (selected.isEmpty()) return nullptr;
  text = selected.front()->text().toStdString();
  position = row(selected.front());
  return Table().FindByNumber(ItemNumber(text));
}

// Unlike SelectQuietly this lets the signal through, so a new selection runs OnSelectionChanged
// and reaches the frame.
void CFuncListView::SelectRow(int at) {
  QListWidgetItem* found = item(at);
  if (!found) return;
  setCurrentItem(found);
  found->setSelected(true);
  scrollToItem(found);
}

void CFuncListView::RefreshKeepSelection(int position) {
  FillList();
  if (count() == 0) return;
  // With the last of five rows gone, position 4 becomes 3; the empty list has returned already,
  // since std::clamp needs low <= high.
  SelectRow(std::clamp(position, 0, count() - 1));
}

bool CFuncListView::SelectNumber(int number) {
  for (int i = 0; i < count(); ++i) {
    if (ItemNumber(item(i)->text().toStdString()) == number) {
      SelectRow(i);
      return true;
    }
  }
  return false;
}
