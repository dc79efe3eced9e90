#pragma once
// A dialog that takes what is typed before it has the keyboard.
class QDialog;

namespace vorn {

// Shows `dialog` and waits for its answer, as exec() does; its result. Keys
// typed at once after the command that opened it reach the window it
// opened over until the window system hands it the keyboard, and a modal
// dialog would block that window and so lose them: it is shown modeless, and
// while it is open the input addressed to other windows is held off (keys
// and an input method's text go on to it; clicks, wheels and closes are
// dropped).
int RunTakingTypedAhead(QDialog& dialog);

}  // namespace vorn
