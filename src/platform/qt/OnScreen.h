#pragma once
// Windows that stay within the screen they stand on.

class QWidget;

// Moves a shown window so that its frame lies within the available area of
// its screen; a window larger than that area keeps its top-left corner, with
// the title bar, in it.
void KeepOnScreen(QWidget& window);
