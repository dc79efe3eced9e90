#pragma once
// The program on a few nodes, typed into through the tests' input method
// acting as each framework Japanese users run.
#include <functional>

#include "TypingTestSupport.h"
#include "support/InputMethod.h"

class InputMethodTyping : public TypingShellTest {
 protected:
  // Runs `typing` under each framework on the program started anew, node
  // 4's X the grid's cursor cell.
  void OnNode4XUnderEachFramework(const std::function<void(CFlexView&)>& typing) {
    for (const InputMethod::Framework framework : InputMethod::kFrameworks) {
      SCOPED_TRACE(InputMethod::NameOf(framework));
      const InputMethod::Acting acting(framework);
      CFlexView* grid = StartActive(4);
      ASSERT_NE(grid, nullptr);
      ClickCell(*grid, 4, 2);
      typing(*grid);
      app_.reset();
    }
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
