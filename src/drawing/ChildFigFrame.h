#pragma once
// The structure drawing's window: splitter panes of drawing views and, on
// its left edge, the display bar, whose controls act on the active pane.
#include <vector>

#include "app/ChildFrame.h"

class CFigBar;
class CFigView;

class CChildFigFrame : public CChildFrame {
  Q_OBJECT
 public:
  explicit CChildFigFrame(CZVornDoc& doc, QWidget* parent = nullptr);
  ~CChildFigFrame() override;

  CFigBar* Bar() const { return m_pBar; }
  // The pane the bar acts on: the active one.
  CFigView* ActiveView() const;
  std::vector<CFigView*> Views() const;

  // Shows the view's layers, load scale and load case in the bar.
  void UpdateBar(CFigView* view);
  void ApplyCheck(unsigned flag, bool state);
  void OnLoadCaseDropDown();
  void OnLoadCaseChange(int index);
  void OnLoadScaleChange(const QString& text);

 private:
  CFigBar* m_pBar;
};

// The open structure drawing window, while one is open.
extern CChildFigFrame* g_pFigFrame;
