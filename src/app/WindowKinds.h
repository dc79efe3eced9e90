#pragma once
// The window kinds of the main frame's registry: each kind's title, table and
// how its window is made.
#include <functional>
#include <vector>

class CZVornDoc;
class QMdiSubWindow;
class QWidget;

// Makes one pane of a child window on the document.
using PaneFactory = std::function<QWidget*(CZVornDoc&, QWidget* parent)>;
// Makes a whole child window of a kind with a frame of its own (the editors).
using FrameFactory = std::function<QMdiSubWindow*(CZVornDoc&)>;

struct WindowKind {
  int kind;
  int tableId;        // the table a grid window shows; 0 for the editors
  const char* title;  // the title of a grid window
  PaneFactory pane;   // a grid window's pane in a child frame with splitter panes
  FrameFactory frame; // or a frame of its own; neither while the kind's window is not built
  bool Available() const { return pane || frame; }
};

const std::vector<WindowKind>& WindowKinds();
// The kind, or null for a number that is no window kind.
const WindowKind* FindWindowKind(int kind);
