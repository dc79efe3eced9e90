#pragma once
// The platform's input context as the GUI tests have it, in the offscreen
// platform's place of one: like the real one, it remembers the pre-edit it
// last sent and, when the focus moves (QInputMethod::commit), commits that
// pre-edit to the object that still has the focus, forgetting it only after
// that event returns; a reset (QInputMethod::reset) forgets it. A focus moved
// again and again from within those commits fails the test, where the real
// one would go on until the stack is gone.
#include <QString>

namespace InputMethod {

// Makes the test input context the one the application takes: called before
// the application is made.
void UseTestInputContext();

// What the context remembers: the pre-edit it sent last, until the
// composition is committed, reset or committed at a focus change.
void Remember(const QString& preEdit);
void Forget();
const QString& Remembered();

}  // namespace InputMethod
