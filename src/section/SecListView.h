#pragma once
// The property list of the section editor: every element property of the
// seventeen property tables in one list sorted by its text, with the
// self-weight mark, the name and a picture of the kind. Choosing an entry
// tells the frame which property to load.
#include <QListView>
#include <string>
#include <vector>

#include "section/PropertyList.h"

class CMxRecord;
class CZVornDoc;

class CSecListView : public QListView {
  Q_OBJECT
 public:
  explicit CSecListView(CZVornDoc& doc, QWidget* parent = nullptr);
  ~CSecListView() override;

  // Rebuilds the list, then selects the entry at the position (the last one
  // for a position past the end; none for -1).
  void FillList(int position);
  // The selected entry's text and position, and the property with its number
  // (first table in the fixed search order); null and kind -1 when nothing is
  // selected or no table holds the number.
  CMxRecord* GetSelectedProperty(int& kind, std::string& text, int& position) const;
  // 1 and the text of the first entry with the number; 0 and "" when none.
  int FindItemByNumber(int number, std::string& text) const;
  // Selects the first entry with the number and returns 1; 0 when none.
  int SelectByNumber(int number);
  // Selects the entry of the row and returns 1; 0 when no entry has it.
  int SelectRow(const CMxRecord* row);
  // Selects the entry of the row the pending data-check finding names.
  int OnGotoError();
  // Puts the selection back where it was before the last choice, which the
  // frame did not take; nothing is chosen by that.
  void UndoChoice();

  int GetItemCount() const { return static_cast<int>(m_entries.size()); }
  const PropertyEntry& GetEntry(int position) const { return m_entries[position]; }

 signals:
  // A property was chosen: its kind and its slot in that kind's table.
  void propertySelected(int tableKind, int row);

 private:
  void OnUpdate();
  void SelectPosition(int position);
  void OnSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);

  class Model;
  CZVornDoc& m_doc;
  std::vector<PropertyEntry> m_entries;
  Model* m_pModel;
  // The entry selected before the last choice, -1 none.
  int m_nPrevious = -1;
  bool m_bUndoing = false;
};
