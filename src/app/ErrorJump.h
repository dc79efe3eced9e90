#pragma once
// The jump to a data-check finding: which window or dialog each table id of a
// finding leads to, and the dialogs of the single-record blocks.
#include <functional>

class CMainFrame;
class CMxError;
class CZVornDoc;

// Opens the dialog that edits the block of a finding; false when the dialog
// is not part of the program.
using BlockDialogOpener = std::function<bool(CMainFrame&, CZVornDoc&, const CMxError&)>;

// The dialog of the findings of a block's table id: 18 gravity, 19 damping,
// 20 propagation velocity, 22 initial-state files, 23 dynamic analysis.
// 18, 19, 20 and 23 run their document command when it has a handler; the
// dialog of the initial-state files is given the finding's first value, the
// analysis whose tab it shows.
// Returns the opener it replaces; setting an opener of another table id
// does nothing and returns none.
BlockDialogOpener SetBlockDialog(int tableId, BlockDialogOpener opener);

// The window of a finding's table brought forward or opened with the
// finding's cell current, or the dialog of its block (the capacity-calculation
// conditions' dialog for theirs, whatever table they name); where neither is
// part of the program yet, the status bar says where the finding is. Reads and
// may adjust the pending target g_CurrentError, which the caller sets.
void JumpToFinding(CMainFrame& frame, CZVornDoc& doc, CMxError& target);
