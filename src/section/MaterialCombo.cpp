/*
 * Builds a material list by filtering table rows, formatting each as text and storing its number
 * as item data, which SelectedMaterial reads back.
 */
#include "section/MaterialCombo.h"

#include <QComboBox>
#include <algorithm>
#include <string>
#include <vector>

#include "platform/NumberText.h"
#include "tables/MaterialsTable.h"

bool FilterAdmits(int filter, int materialType) {
  switch (filter) {
    case kConcreteOnly: return materialType == 1 || materialType == 2 || materialType == 3 || materialType == 7;
    case kSteelOnly: return materialType == 0 || materialType == 5 || materialType == 6 || materialType == 8;
    case kShearOnly: return materialType == 10;
    default: return true;
  }
}

void FillMaterialCombo(QComboBox& combo, const CMaterialsTable* table, const MaterialListStyle& style, int selected) {
  struct Entry {
    std::string text;
    int number;
  };
  std::vector<Entry> entries;
  // A null table gives no entries, so the combo ends up empty.
  for (int i = 0; table && i < table->GetRowCount(); ++i) {
    const CMxMaterial* material = table->At(i);
    if (!material || !FilterAdmits(style.filter, material->m_nType)) continue;
    entries.push_back({vorn::StrFormat(style.format, material->m_nNo, material->GetLabel().c_str()), material->m_nNo});
  }
  // Text order puts "10" before "9" when numbers are not padded; equal texts keep their table
  // order.
  if (style.sorted)
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.text < b.text; });
  combo.clear();
  int current = -1;
  for (const Entry& entry : entries) {
    // The count before addItem is the index this entry will get; with duplicate numbers the first
    // listed one is selected.
    if (current < 0 && entry.number == selected) current = combo.count();
    combo.addItem(QString::fromStdString(entry.text), entry.number);
  }
  combo.setCurrentIndex(current);
}

int SelectedMaterial(const QComboBox& combo) {
  return combo.currentIndex() < 0 ? 0 : combo.currentData().toInt();
}
