#pragma once
// The initial-stress editor: initial stresses of the fibre sections of line
// elements, per load case, for the whole section, per block or per rebar
// group. The load cases and elements on the left, the kind and the values on
// the right, the section of the current element in the middle. The editor
// writes the "/prestress" table directly on its register and delete buttons;
// the values on show are its work until they are registered.
#include <QMdiSubWindow>
#include <string>
#include <vector>

#include "app/WorkCopyOwner.h"

class CInitStressBar;
class CInitStressCaseBar;
class CMxDataMng;
class CMxElement;
class CMxPrestress;
class CMxSection;
class CPrstView;
class CZVornDoc;

class CChildPrstFrame : public QMdiSubWindow, public CWorkCopyOwner {
  Q_OBJECT
 public:
  static constexpr int kWindowKind = 13;

  explicit CChildPrstFrame(CZVornDoc& doc, QWidget* parent = nullptr);
  ~CChildPrstFrame() override;

  CInitStressCaseBar& CaseBar() { return *m_pCaseBar; }
  CInitStressBar& StressBar() { return *m_pBar; }
  CPrstView& View() { return *m_pView; }
  // The generated number of the current element; 0 for none.
  int CurrentElement() const { return m_Chosen.current; }

  // Set-up when the view is ready, and again for a model that replaced the
  // one open: the load cases of the table, none selected, the kind "全断面".
  void OnPrstInit();
  void FillLoadCaseList();
  // The elements of fibre sections, for the selected load case. The elements
  // chosen stay chosen where they are still listed; when the current one is
  // not, there is none, and nothing is on show.
  void FillElementList();
  // A choice in the lists: the work on show is asked about before another
  // load case or current element takes its place; kept, the choice goes back.
  void OnLoadCaseChoice();
  void OnElementChoice();
  void OnDefinedOnlyClicked();
  void OnKindClicked();
  void OnValueChanged();
  // False when nothing was registered: a message said why, or the question
  // of a registration of zeros was cancelled.
  bool OnRegister();
  bool OnDelete();
  void OnAddLoadCase();
  // Selects the load case's item, inserting it when the list has none.
  void AddLoadCase(int loadCase);
  void OnClearLoadCase();

  // Values on show, zeros included, whose registration would store other
  // than what is stored for the current element.
  bool HasUnregisteredWork();
  // Enters the value typed in the value list's editor (false when it is
  // refused), then asks 登録 / 破棄 / キャンセル about such values; true
  // when they may go.
  bool LetGoOfWork();
  bool LetGoOfWorkCopies() override { return LetGoOfWork(); }

  // What the section view asks its frame.
  const CMxSection* GetSection() const;
  int GetKind();
  bool IsRowSelected(int row) const;
  // Mode 0 selects only the row, 1 toggles it, 2 clears the selection (and
  // returns 1). The row, or 0 for a row outside the list.
  int SelectRow(int mode, int row);
  void SetStress(double value);
  int CountSelected() const;
  // Before a value typed over the view is asked for: the selected rows, or
  // the one row there is, selected now; with none, a message says what to
  // select and the result is false.
  bool ChooseRowsForTypedValue();
  // After a change of the model in place (a merging import): the load cases
  // and elements listed anew, the choices kept.
  void OnModelUpdate();

 signals:
  // What the view shows may have changed: the element, the kind or the selected rows.
  void refreshView();

 private:
  // The current element item's number and the selected items' numbers.
  struct ElementChoice {
    int current = 0;
    std::vector<int> selected;
  };

  CMxDataMng& Model();
  // The element row that generates the number, or null.
  const CMxElement* ElementRow(int number) const;
  const CMxSection* SectionOf(const CMxElement& element) const;
  void ResetValueList();
  void FillValueList(const CMxPrestress& row);
  // The first number of the element row of each selected item, in list order.
  std::vector<int> SelectedElementRows() const;
  void AddValueRow(const std::string& stress, const std::string& part);
  ElementChoice ReadElementChoice() const;
  // Puts the choice on the list, without a report of it; numbers not listed are left out.
  void ShowElementChoice(const ElementChoice& choice);
  void ShowLoadCaseChoice(int loadCase);
  // The kind and the values stored for the current element in the load case; nothing without one.
  void ShowCurrentElement();
  // What a registration would store from the values on show: empty for none or zeros.
  std::string ShownState();
  void MarkRegistered();
  std::string TableBytes();
  // After a change of the table: the document marked modified when its rows
  // differ from those before, the element list refilled, the current
  // element's values on show as stored.
  void ShowTableChange(const std::string& before);

  CZVornDoc& m_doc;
  int m_nLoadCase = 0;
  ElementChoice m_Chosen;
  std::string m_strRegistered;
  CInitStressCaseBar* m_pCaseBar;
  CInitStressBar* m_pBar;
  CPrstView* m_pView;
};

// The open initial-stress editor, while one is open.
extern CChildPrstFrame* g_pPrstFrame;
