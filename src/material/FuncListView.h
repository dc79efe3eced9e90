#pragma once
// The left pane of the waveform editor: the model's waveforms by number and
// name, sorted by their text, and the frame's selection queries.
#include <QListWidget>
#include <string>

class CChildFuncFrame;
class CFunctionsTable;
class CMxWave;

class CFuncListView : public QListWidget {
  Q_OBJECT
 public:
  CFuncListView(CChildFuncFrame& frame, QWidget* parent = nullptr);

  // "[%5d] " and the number, then " " and the name when there is one.
  static std::string ItemText(const CMxWave& wave);
  // The number shown in an item's text.
  static int ItemNumber(const std::string& text);

  void FillList();
  // The first row of the table with the number of the selected item; null when none.
  CMxWave* GetSelectedWave() const;
  CMxWave* GetSelectedWaveText(std::string& text, int& position) const;
  // Fills the list and selects the item at the position (the last one beyond the end).
  void RefreshKeepSelection(int position);
  // Selects the first item showing the number; false when there is none.
  bool SelectNumber(int number);

 private:
  CFunctionsTable& Table() const;
  void SelectRow(int row);
  // A waveform chosen is loaded into the frame once its unregistered work is
  // let go; kept, the selection goes back to the row chosen before.
  void OnSelectionChanged();
  void SelectQuietly(int row);

  CChildFuncFrame& m_frame;
  // The row whose waveform the frame loaded, -1 none.
  int m_nChosenRow = -1;
  // Counts the fillings, so that a choice knows whether the list was filled anew under it.
  int m_nFills = 0;
  bool m_bQuiet = false;
};
