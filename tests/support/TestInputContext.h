#pragma once
// The platform's input context as the GUI tests have it, in the offscreen
// platform's place of one, with the input method behind it:
// - Like the real context, it remembers the pre-edit it last sent and, when
//   the focus moves (QInputMethod::commit), commits that pre-edit to the
//   object that still has the focus, forgetting it only after that event
//   returns; a reset (QInputMethod::reset) forgets it. A focus moved again and
//   again from within those commits fails the test, where the real one would
//   go on until the stack is gone.
// - Both commit and reset reset the input method. One that still shows a
//   pre-edit commits it once more then, later (posted): an empty event, then
//   the text committed, to whatever has the focus by then.
#include <QString>

namespace InputMethod {

// Makes the test input context the one the application takes: called before
// the application is made.
void UseTestInputContext();

// A pre-edit sent: the context remembers it and the input method shows it.
void Show(const QString& preEdit);
// The context forgets its pre-edit (the composition was committed).
void Forget();
// The input method's pre-edit is gone (committed or cancelled there).
void Hide();

// How many times the input method committed its pre-edit again at a reset
// (counted when the commit is posted; the event loop delivers it).
int CommittedAgain();

}  // namespace InputMethod
