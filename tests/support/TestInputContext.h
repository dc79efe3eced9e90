#pragma once
// The platform's input context as the GUI tests have it, in the offscreen
// platform's place of one, with the input method behind it. It does what
// each of the two frameworks Japanese users run does, as their buses show,
// and no more; the tests choose which (ibus unless told):
// - The input method shows a pre-edit as soon as it has the keys; the
//   context remembers it once it has delivered it (keys typed ahead put the
//   input method ahead of the program).
// - ibus: when the focus moves or a line edit moves its caret
//   (QInputMethod::commit) the context commits the pre-edit it remembers to
//   the object that still has the focus, forgetting it only after that event
//   returns, and resets the input method; with no focus object it forgets it
//   without a reset. A click on the pre-edit (QInputMethod::invokeAction)
//   does the same. A reset (QInputMethod::reset) forgets it and resets the
//   input method. A cancel or a hide in the input method leaves the context
//   remembering it.
// - fcitx5: QInputMethod::commit and a click on the pre-edit do nothing; a
//   reset commits the pre-edit the context remembers to the object with the
//   focus, then resets the input method; a change of the focus object
//   commits it to the object the focus left, once the focus has moved, and
//   takes the focus from the input method, which resets it. A cancel or a
//   hide makes the context forget it.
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

// The input method shows `preEdit` ("" for none) from now on.
void InputMethodShows(const QString& preEdit);
// What the input method shows now; "" for nothing.
QString ShownByTheInputMethod();
// The context has delivered a pre-edit ("" for a commit, and for an empty
// event where the framework forgets at one): it remembers it.
void ContextRemembers(const QString& preEdit);
// Whether the context forgets its pre-edit at an empty event (a cancel or a
// hide in the input method).
bool ContextForgetsAtAHide();

// The input method takes a key (Ctrl+S, which moves its caret) before it
// comes to the next reset asked of it, and shows its pre-edit once more.
void TakesAKeyBeforeTheReset();

// How many times the input method committed its pre-edit again at a reset
// (counted when the commit is posted; the event loop delivers it).
int CommittedAgain();

}  // namespace InputMethod
