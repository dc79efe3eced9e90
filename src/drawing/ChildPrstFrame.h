#pragma once
// The initial-stress editor: initial stresses of the fibre sections of line
// elements, per load case, for the whole section, per block or per rebar
// group. The load cases and elements on the left, the kind and the values on
// the right, the section of the current element in the middle. The editor
// writes the "/prestress" table directly on its register and delete buttons.
#include <QMdiSubWindow>
#include <string>
#include <vector>

class CInitStressBar;
class CInitStressCaseBar;
class CMxDataMng;
class CMxElement;
class CMxPrestress;
class CMxSection;
class CPrstView;
class CZVornDoc;
class QTreeWidgetItem;

class CChildPrstFrame : public QMdiSubWindow {
  Q_OBJECT
 public:
  static constexpr int kWindowKind = 13;

  explicit CChildPrstFrame(CZVornDoc& doc, QWidget* parent = nullptr);
  ~CChildPrstFrame() override;

  CInitStressCaseBar& CaseBar() { return *m_pCaseBar; }
  CInitStressBar& StressBar() { return *m_pBar; }
  CPrstView& View() { return *m_pView; }
  // The generated number of the current element; 0 for none.
  int CurrentElement() const { return m_nCurElement; }

  // Set-up when the view is ready: the lists' columns, the load cases of the
  // table, the kind "全断面".
  void OnPrstInit();
  void FillLoadCaseList();
  // The elements of fibre sections, for the selected load case.
  void FillElementList();
  void OnElementChanged(QTreeWidgetItem* item);
  void OnKindClicked();
  void OnValueChanged();
  void OnRegister();
  void OnDelete();
  void OnAddLoadCase();
  // Selects the load case's item, inserting it when the list has none.
  void AddLoadCase(int loadCase);
  void OnClearLoadCase();

  // What the section view asks its frame.
  const CMxSection* GetSection() const;
  int GetKind();
  bool IsRowSelected(int row) const;
  // Mode 0 selects only the row, 1 toggles it, 2 clears the selection (and
  // returns 1). The row, or 0 for a row outside the list.
  int SelectRow(int mode, int row);
  void SetStress(double value);
  int CountSelected() const;

 signals:
  // What the view shows may have changed: the element, the kind or the selected rows.
  void refreshView();

 private:
  CMxDataMng& Model();
  // The element row that generates the number, or null.
  const CMxElement* ElementRow(int number) const;
  const CMxSection* SectionOf(const CMxElement& element) const;
  void ResetValueList();
  void FillValueList(const CMxPrestress& row);
  // The first number of the element row of each selected item, in list order.
  std::vector<int> SelectedElementRows() const;
  void AddValueRow(const std::string& stress, const std::string& part);

  CZVornDoc& m_doc;
  int m_nCurElement = 0;
  CInitStressCaseBar* m_pCaseBar;
  CInitStressBar* m_pBar;
  CPrstView* m_pView;
};

// The open initial-stress editor, while one is open.
extern CChildPrstFrame* g_pPrstFrame;
