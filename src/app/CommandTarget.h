#pragma once
// The command route: a command number goes first to the active pane of the
// active child window, then to the handler of the command table.

// The state of one command, as an update handler leaves it.
class CCmdUI {
 public:
  explicit CCmdUI(int id) : m_nID(id) {}
  void Enable(bool on = true) { m_bEnabled = on; }
  void SetCheck(bool on = true) { m_bChecked = on; }

  int m_nID;
  bool m_bEnabled = false;
  bool m_bChecked = false;
};

// A view that handles commands of its own (the grid's edit commands, the
// drawing's axis commands). A view is enabled for a command only through
// OnUpdateCommand.
class CCommandTarget {
 public:
  virtual ~CCommandTarget() = default;
  // Runs the command and returns true when this target handles it.
  virtual bool OnCommand(int id) = 0;
  // Sets the command's state and returns true when this target handles it.
  virtual bool OnUpdateCommand(CCmdUI& ui) = 0;
};

// A pane or frame that moves to the pending data-check finding (g_CurrentError)
// when the main frame brings its window forward.
class CGotoErrorTarget {
 public:
  virtual ~CGotoErrorTarget() = default;
  virtual void OnGotoError() = 0;
};
