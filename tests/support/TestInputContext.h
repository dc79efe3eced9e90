#pragma once
// The platform's input context as the GUI tests have it, in the offscreen
// platform's place of one, with the input method behind it. It does what
// each of the two frameworks Japanese users run does, as their buses show,
// and no more; the tests choose which (ibus unless told):
// - Both remember the pre-edit last sent, as the input method shows it.
// - ibus: when the focus moves (QInputMethod::commit) the context commits the
//   pre-edit it remembers to the object that still has the focus, forgetting
//   it only after that event returns, and resets the input method; a reset
//   (QInputMethod::reset) forgets it and resets the input method. A cancel
//   in the input method leaves the context remembering it.
// - fcitx5: QInputMethod::commit does nothing; a reset commits the pre-edit
//   the context remembers to the object with the focus, then resets the
//   input method; a change of the focus object commits it to the object the
//   focus left, once the focus has moved, and takes the focus from the
//   input method, which resets it. A cancel makes the context forget it.
// - An input method reset while it shows a pre-edit hides it, later
//   (posted): an empty event to what has the focus by then; ibus's then
//   commits that pre-edit once more to the same.
// A focus moved again and again from within those commits fails the test,
// where the real one would go on until the stack is gone.
#include <QString>

namespace InputMethod {

enum class Framework { ibus, fcitx5 };
inline constexpr Framework kFrameworks[] = {Framework::ibus, Framework::fcitx5};
const char* NameOf(Framework framework);

// Makes the test input context the one the application takes: called before
// the application is made.
void UseTestInputContext();
// The framework the context acts as from now on, its memory emptied.
void UseFramework(Framework framework);

// Acts as `framework` while it lives, then as ibus again.
class Acting {
 public:
  explicit Acting(Framework framework) { UseFramework(framework); }
  ~Acting() { UseFramework(Framework::ibus); }
  Acting(const Acting&) = delete;
  Acting& operator=(const Acting&) = delete;
};

// A pre-edit sent: the context remembers it and the input method shows it.
void Show(const QString& preEdit);
// The composition was committed by the input method: neither holds it.
void Committed();
// The composition was cancelled in the input method: it shows it no more.
void Cancelled();

// The input method takes a key (Ctrl+S, which moves its caret) before it
// comes to the next reset asked of it, and shows its pre-edit once more.
void TakesAKeyBeforeTheReset();

// How many times the input method committed its pre-edit again at a reset
// (counted when the commit is posted; the event loop delivers it).
int CommittedAgain();

}  // namespace InputMethod
