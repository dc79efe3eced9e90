#include "app/WindowKinds.h"

#include <algorithm>

#include "app/ChildErrFrm.h"
#include "app/TableWindowFactory.h"
#include "app/TableWindows.h"
#include "drawing/ChildFigFrame.h"
#include "drawing/ChildPrstFrame.h"
#include "material/EditorFrames.h"
#include "section/ChildSecFrame.h"

namespace {

WindowKind Grid(int kind, int tableId, const char* title) {
  return {kind, tableId, title, [kind](CZVornDoc& doc, QWidget* parent) { return CreateTableWindow(kind, doc, parent); },
          nullptr};
}

}  // namespace

const std::vector<WindowKind>& WindowKinds() {
  static const std::vector<WindowKind> kinds = [] {
    std::vector<WindowKind> all = {
        {10, 0, "特性", nullptr, [](CZVornDoc& doc) { return new CChildSecFrame(doc); }},
        {13, 0, "初期応力", nullptr, [](CZVornDoc& doc) { return new CChildPrstFrame(doc); }},
        {14, 0, "", nullptr, CreateWaveEditorFrame},  // waveform editor
        {15, 0, "構造図", nullptr, [](CZVornDoc& doc) { return new CChildFigFrame(doc); }},
        {16, 0, "", nullptr, CreateMaterialEditorFrame},  // material editor
        {17, 0, "", nullptr, [](CZVornDoc& doc) { return new CChildErrFrm(doc); }},  // data-check error list
    };
    for (const TableWindowKind& grid : kTableWindowKinds) all.push_back(Grid(grid.nKind, grid.nTableId, grid.szTitle));
    std::sort(all.begin(), all.end(), [](const WindowKind& a, const WindowKind& b) { return a.kind < b.kind; });
    return all;
  }();
  return kinds;
}

const WindowKind* FindWindowKind(int kind) {
  for (const WindowKind& k : WindowKinds())
    if (k.kind == kind) return &k;
  return nullptr;
}
