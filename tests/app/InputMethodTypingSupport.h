#pragma once
// The program on a few nodes, typed into through the tests' input method
// acting as each framework Japanese users run.
#include <QLineEdit>
#include <QVBoxLayout>
#include <functional>

#include "TypingTestSupport.h"
#include "support/InputMethod.h"

class InputMethodTyping : public TypingShellTest {
 protected:
  // Runs `typing` under each framework on the program started anew, the
  // X of `node` (of nodes 1 to 4) the grid's cursor cell, or open in the
  // editor F2 opens on it.
  enum class Where { cell, itsEditor };
  void OnNodeXUnderEachFramework(int node, const std::function<void(CFlexView&)>& typing,
                                 Where where = Where::cell) {
    for (const InputMethod::Framework framework : InputMethod::kFrameworks) {
      SCOPED_TRACE(InputMethod::NameOf(framework));
      const InputMethod::Acting acting(framework);
      CFlexView* grid = StartActive(4);
      ASSERT_NE(grid, nullptr);
      ClickCell(*grid, node, 2);
      if (where == Where::itsEditor) Key(Qt::Key_F2);
      typing(*grid);
      app_.reset();
    }
  }
  void OnNode4XUnderEachFramework(const std::function<void(CFlexView&)>& typing) {
    OnNodeXUnderEachFramework(4, typing);
  }

  // What `keys` typed at the end of node 4's X (4.5) in its F2 editor store.
  double TypedAtTheEndOfNode4(const QString& keys = QStringLiteral("12")) {
    CFlexView* grid = StartActive(4);
    EXPECT_NE(grid, nullptr);
    if (!grid) return 0;
    ClickCell(*grid, 4, 2);
    Key(Qt::Key_F2);
    Type(keys);
    Key(Qt::Key_Return);
    const std::optional<double> typed = XOf(4);
    EXPECT_TRUE(typed && *typed != 4.5);
    app_.reset();
    return typed.value_or(0);
  }
};

// A line edit that hands the keyboard on while it handles input-method text
// (only text committed, when `atACommit`).
class CHandingOn : public QLineEdit {
 public:
  QWidget* next = nullptr;
  bool atACommit = false;

 protected:
  void inputMethodEvent(QInputMethodEvent* event) override {
    QLineEdit::inputMethodEvent(event);
    if (next && (!atACommit || !event->commitString().isEmpty())) next->setFocus();
  }
};

// `typing` into a field alone in its window, shown and active, under each
// framework in turn.
inline void InAFieldUnderEachFramework(const std::function<void(QLineEdit&)>& typing) {
  TestApplication();
  for (const InputMethod::Framework framework : InputMethod::kFrameworks) {
    SCOPED_TRACE(InputMethod::NameOf(framework));
    const InputMethod::Acting acting(framework);
    QLineEdit field;
    field.show();
    field.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&field));
    typing(field);
  }
}

// A window of two fields, shown and active, the first with the keyboard.
template <class First = QLineEdit>
class TwoFields {
 public:
  QWidget window;
  First* first = new First;
  QLineEdit* second = new QLineEdit;

  TwoFields() {
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(first);
    layout->addWidget(second);
    window.show();
    window.activateWindow();
  }
  [[nodiscard]] bool Ready() {
    if (!QTest::qWaitForWindowActive(&window)) return false;
    first->setFocus();
    return true;
  }
};
