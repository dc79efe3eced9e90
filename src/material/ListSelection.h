#pragma once
// A row of an editor's list selected by the program rather than chosen by
// the user.
class QListWidget;

// Selects the row (none when the list has no such row); `quiet` is set while
// it does, so that the list's own handling of a choice holds back.
void SelectRowQuietly(QListWidget& list, int row, bool& quiet);
