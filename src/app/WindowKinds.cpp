/*
 * Holds the registry from which child windows are made by kind number. An entry carries either a
 * pane factory, for the table grids, or a frame factory, for windows with a frame of their own.
 * The grid entries repeat the table ids and titles of kTableWindowKinds, and the two lists must be
 * kept in step.
 */
#include "app/WindowKinds.h"

#include "app/ChildErrFrm.h"
#include "app/TableWindowFactory.h"
#include "drawing/ChildFigFrame.h"
#include "drawing/ChildPrstFrame.h"
#include "material/EditorFrames.h"
#include "section/ChildSecFrame.h"

namespace {

// The lambda captures the number by value because the entry outlives this call. The null last
// member leaves the frame factory empty, which marks the entry as a pane.
WindowKind Grid(int kind, int tableId, const char* title) {
  return {kind, tableId, title, [kind](CZVornDoc& doc, QWidget* parent) { return CreateTableWindow(kind, doc, parent); },
          nullptr};
}

}  // namespace

// Built once, on the first call, and constant from then on, so pointers to its entries stay valid
// until the program ends.
const std::vector<WindowKind>& WindowKinds() {
  static const std::vector<WindowKind> kinds = {
      Grid(1, 1, "節点"),
      Grid(2, 2, "要素"),
      Grid(3, 3, "拘束条件"),
      Grid(4, 11, "節点荷重"),
      Grid(5, 12, "強制変位"),
      Grid(6, 13, "分布荷重"),
      Grid(7, 15, "質量"),
      Grid(8, 16, "節点力"),
      {10, 0, "特性", nullptr, [](CZVornDoc& doc) { return new CChildSecFrame(doc); }},
      Grid(11, 24, "荷重ケース"),
      Grid(12, 17, "地盤加速度"),
      {13, 0, "初期応力", nullptr, [](CZVornDoc& doc) { return new CChildPrstFrame(doc); }},
      {14, 0, "", nullptr, CreateWaveEditorFrame},  // waveform editor
      {15, 0, "構造図", nullptr, [](CZVornDoc& doc) { return new CChildFigFrame(doc); }},
      {16, 0, "", nullptr, CreateMaterialEditorFrame},  // material editor
      {17, 0, "", nullptr, [](CZVornDoc& doc) { return new CChildErrFrm(doc); }},  // data-check error list
      Grid(18, 26, "有効破壊長領域"),
      Grid(20, 28, "クリープ荷重"),
      Grid(21, 29, "初期ひずみ"),
      Grid(22, 41, "節点等値"),
      Grid(23, 42, "初期力"),
      Grid(24, 44, "シェル断面"),
      Grid(25, 45, "シェル要素"),
      Grid(26, 46, "ｼｪﾙ分布荷重"),
      Grid(27, 47, "曲要素"),
      Grid(2001, 2001, "路線名"),
      Grid(2002, 2002, "高架橋名"),
      Grid(2003, 2003, "上部構造名"),
      Grid(2004, 2004, "脚名"),
      Grid(2005, 2005, "基礎の評価"),
      Grid(2006, 2006, "落橋の評価"),
      Grid(2007, 2007, "連結板の評価"),
      Grid(2008, 2008, "柱の評価"),
      Grid(2009, 2009, "ゴム支承の評価"),
      Grid(2010, 2010, "杭および基礎の評価"),
      Grid(2011, 2011, "領域の定義"),
      Grid(2012, 2012, "サイドブロックの評価"),
  };
  return kinds;
}

// Searches by number, not by position, because the numbers have gaps: 9 and 19 give null.
const WindowKind* FindWindowKind(int kind) {
  for (const WindowKind& k : WindowKinds())
    if (k.kind == kind) return &k;
  return nullptr;
}
