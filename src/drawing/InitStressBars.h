#pragma once
// The two bars of the initial-stress editor: on the left the load cases and
// the elements, on the right the kind of stress and the list of values.
#include <QEvent>
#include <QListWidget>
#include <QPersistentModelIndex>
#include <QTreeWidget>
#include <QWidget>
#include <array>
#include <functional>
#include <string>
#include <utility>

#include "app/CellEdit.h"
#include "platform/qt/Guarded.h"

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

// Numbers right-aligned in six characters, so that the lists' ascending text
// order is the numeric order.
std::string SortedNumberText(int number);
// A stress as the value list shows it and registration reads it.
std::string StressText(double stress);

// A list whose choice (its current item and its selection) is reported
// once for each change: after the whole of the key or click that made it (a
// click moves the current item first and the selection after it), at once
// when the program makes it. A change made with the list's signals blocked
// is not reported.
template <class List>
class TChoiceList : public List {
 public:
  TChoiceList() {
    vorn::Connect(this, &List::currentItemChanged, this, [this] { OnChange(); });
    vorn::Connect(this, &List::itemSelectionChanged, this, [this] { OnChange(); });
  }

  std::function<void()> m_onChoice;

 protected:
  bool event(QEvent* event) override {
    return vorn::GuardedEvent(event, [&] { return Held(event, [&] { return List::event(event); }); });
  }
  bool viewportEvent(QEvent* event) override {
    return vorn::GuardedEvent(event, [&] { return Held(event, [&] { return List::viewportEvent(event); }); });
  }

 private:
  void OnChange() {
    if (m_nInputDepth > 0)
      m_bChanged = true;
    else if (m_onChoice)
      m_onChoice();
  }
  template <class Handle>
  bool Held(QEvent* event, Handle handle) {
    if (!event->isInputEvent()) return handle();
    ++m_nInputDepth;
    const bool handled = handle();
    if (--m_nInputDepth == 0 && std::exchange(m_bChanged, false) && m_onChoice) m_onChoice();
    return handled;
  }

  int m_nInputDepth = 0;
  bool m_bChanged = false;
};

class CInitStressCaseBar : public QWidget {
  Q_OBJECT
 public:
  explicit CInitStressCaseBar(QWidget* parent = nullptr);

  // The load case of the first selected item; 0 when none is selected.
  int GetSelectedLoadCase() const;
  // The row of the load case's item, or -1.
  int FindLoadCase(int loadCase) const;
  // That row; an item is inserted in its sorted place when there is none.
  int FindOrInsertLoadCase(int loadCase);
  // Selected element items that show a kind.
  int CountDefinedSelected() const;
  // Reads the check box into the defined-only flag.
  void ReadControls();

  int m_bDefinedOnly = 0;
  QPushButton* m_pAdd;
  QPushButton* m_pClear;
  TChoiceList<QListWidget>* m_pLoadCases;
  QCheckBox* m_pDefinedOnly;
  TChoiceList<QTreeWidget>* m_pElements;
};

class CInitStressBar : public QWidget {
  Q_OBJECT
 public:
  enum Kind { kNone = -1, kWhole = 0, kRebar = 1, kBlock = 2 };

  explicit CInitStressBar(QWidget* parent = nullptr);

  // Reads the radios into the kind choice and returns it.
  int ReadKind();
  // Checks the radio of the choice; none for kNone.
  void ShowKind(int kind);
  // Writes the value into column 0 of every selected row.
  void SetSelectedValues(double value);
  // Starts editing the current row in the list's own editor: with the row's
  // text, a typed character, or nothing yet for a composition begun.
  bool StartValueEdit(CCellEdit::Opening opening, const QString& typed = QString());
  // The list's editor: a cell editor, so that its value is entered before
  // any other input starts, and kept for correction when it is refused.
  CCellEdit& ValueEdit() { return *m_pEdit; }

  int m_nKind = kNone;
  QPushButton* m_pRegister;
  QPushButton* m_pDelete;
  QGroupBox* m_pKindBox;
  std::array<QRadioButton*, 3> m_apKinds{};  // by kind choice
  QTreeWidget* m_pValues;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The end of an edit: a number goes to the selected rows; a text that is
  // no number is refused with a message and stays. An untouched text or an
  // empty one changes nothing.
  bool TakeTypedValue();
  // The editor over the cell it edits, where the list has scrolled it.
  void PlaceValueEdit();

  CCellEdit* m_pEdit;
  QPersistentModelIndex m_EditedCell;
};
