#pragma once
// What the section editor asks of its property list: refilling it, finding
// and selecting entries by number, and which property is selected.
#include <memory>
#include <string>

class CChildSecFrame;
class CMxRecord;
class QWidget;

class CSecListLink {
 public:
  explicit CSecListLink(CChildSecFrame& frame);
  ~CSecListLink();

  // The list pane, made as the splitter's left pane.
  QWidget* CreatePane(QWidget* parent);
  QWidget* Pane() const { return m_pPane; }

  // Refills the list and selects the entry at the position (the last when
  // past the end, none for -1).
  void FillList(int position);
  // The selected property with its kind, entry text and position; null and kind -1 when none.
  CMxRecord* GetSelectedProperty(int& kind, std::string& text, int& position);
  // 1 and the text of the first entry with the number, else 0.
  int FindItemByNumber(int number, std::string& text);
  // Selects the first entry with the number, which loads it into the bars; 0 when there is none.
  int SelectByNumber(int number);
  // Selects the entry of the row the pending data-check finding names.
  void GotoError();
  // The list chose this row of a kind's table (null: nothing chosen).
  void Selected(int kind, CMxRecord* row);

 private:
  // Forgets a remembered row that its table no longer holds.
  void CheckSelected();

  CChildSecFrame& m_frame;
  QWidget* m_pPane = nullptr;
  CMxRecord* m_pSelected = nullptr;
  int m_nSelectedKind = -1;
};

// The text of a property's list entry: its number right-aligned in brackets
// and its name.
std::string PropertyEntryText(const CMxRecord& row, int kind);
