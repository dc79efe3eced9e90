#include "app/ErrorJump.h"

#include <QMdiSubWindow>
#include <map>
#include <string>
#include <vector>

#include "app/CommandTable.h"
#include "app/ErrorListView.h"
#include "app/GridGlobals.h"
#include "app/MainFrame.h"
#include "app/WindowKinds.h"
#include "app/ZVornApp.h"
#include "app/ZVornDoc.h"
#include "model/DataMng.h"
#include "platform/Prompts.h"

namespace {

// Where the findings of a table id lead.
struct FindingJump {
  int tableId;
  int kind;           // the window that shows the table; 0 for a block's dialog
  const char* place;  // what the user calls it; null for a grid window's title
};

std::vector<FindingJump> BuildJumps() {
  std::vector<FindingJump> jumps = {
      {1, 1, nullptr},          {2, 2, nullptr},         {3, 3, nullptr},          {4, 16, "材料"},
      {11, 4, nullptr},         {12, 5, nullptr},        {13, 6, nullptr},         {14, 13, "初期応力"},
      {15, 7, nullptr},         {16, 8, nullptr},        {17, 12, nullptr},        {18, 0, "重力加速度"},
      {19, 0, "減衰"},          {20, 0, "地震波伝播速度"}, {21, 14, "波形"},         {22, 0, "初期状態読込み"},
      {23, 0, "動的解析"},      {24, 11, nullptr},       {28, 20, nullptr},        {29, 21, nullptr},
      {41, 22, nullptr},        {42, 23, nullptr},       {44, 24, nullptr},        {45, 25, nullptr},
      {46, 26, nullptr},        {47, 27, nullptr},
  };
  // The element properties: the section editor.
  for (int id : {5, 6, 7, 8, 9, 10, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 43}) jumps.push_back({id, 10, "特性"});
  return jumps;
}

// Findings that lead to a dialog by their code, whatever table they name: the
// capacity-calculation conditions are counted under the element table, with
// the number of their bad fields as the row, and are edited in their dialog.
struct CodeJump {
  int code;
  int command;
  const char* place;
};
constexpr CodeJump kCodeJumps[] = {{1901, 32822, "保耐計算の条件"}};

const CodeJump* FindCodeJump(int code) {
  for (const CodeJump& jump : kCodeJumps)
    if (jump.code == code) return &jump;
  return nullptr;
}

const FindingJump* FindJump(int tableId) {
  static const std::vector<FindingJump> jumps = BuildJumps();
  for (const FindingJump& jump : jumps)
    if (jump.tableId == tableId) return &jump;
  return nullptr;
}

std::string PlaceOf(const FindingJump& jump) {
  if (jump.place) return jump.place;
  const WindowKind* kind = FindWindowKind(jump.kind);
  return kind ? kind->title : "";
}

// A block's dialog reached through its document command, once that has a handler.
BlockDialogOpener ByCommand(int id) {
  return [id](CMainFrame& frame, CZVornDoc&, const CMxError&) {
    const CommandEntry* entry = FindCommand(id);
    if (!entry || !entry->handler) return false;
    frame.RunCommand(id);
    return true;
  };
}

// The initial-state files on the tab of the analysis the finding names.
bool InitialStateOnItsTab(CMainFrame&, CZVornDoc& doc, const CMxError& error) {
  doc.EditInitialState(error.m_nValue1);
  return true;
}

std::map<int, BlockDialogOpener>& BlockDialogs() {
  static std::map<int, BlockDialogOpener> dialogs = {
      {18, ByCommand(32785)}, {19, ByCommand(32787)}, {20, ByCommand(32791)}, {22, InitialStateOnItsTab},
      {23, ByCommand(32803)},
  };
  return dialogs;
}

// The table a finding's row is in; null for the blocks. The waveforms and the
// elastic beams answer to no table id of their own.
CDataTable* TableOf(CMxDataMng& model, int tableId) {
  if (tableId == 21) return &model.m_functions;
  if (tableId == 10) return &model.m_gproperty;
  return model.GetTableById(tableId);
}

// Puts the target on its row as the table holds it now: where its row object
// stands while the table still holds it, else at its row position. The row
// object is then one the table holds, or null: a finding whose row object is
// gone keeps only its position, which the grids go to, and the editors'
// lists, which go by row object, select nothing in its place.
// False when the finding's row object is gone and its position with it.
bool PlaceOnRow(CMxDataMng& model, CMxError& target) {
  CDataTable* table = TableOf(model, target.m_nTableId);
  if (!table) {
    target.m_pRow = nullptr;
    return true;
  }
  const int rows = table->GetRowCount();
  if (target.m_pRow) {
    for (int i = 0; i < rows; ++i)
      if (table->GetRow(i) == target.m_pRow) {
        target.m_nRow = i;
        return true;
      }
    if (target.m_nRow >= rows) return false;
    target.m_pRow = nullptr;
    return true;
  }
  target.m_pRow = target.m_nRow >= 0 && target.m_nRow < rows ? table->GetRow(target.m_nRow) : nullptr;
  return true;
}

void SayWhere(CMainFrame& frame, const std::string& place, const CMxError& target) {
  frame.SetStatusText(place + ": " + CErrorListView::StatusText(target));
}

}  // namespace

BlockDialogOpener SetBlockDialog(int tableId, BlockDialogOpener opener) {
  auto& dialogs = BlockDialogs();
  const auto at = dialogs.find(tableId);
  if (at == dialogs.end()) return nullptr;
  std::swap(at->second, opener);
  return opener;
}

void JumpToFinding(CMainFrame& frame, CZVornDoc& doc, CMxError& target) {
  if (const CodeJump* byCode = FindCodeJump(target.m_nCode)) {
    if (!ByCommand(byCode->command)(frame, doc, target)) SayWhere(frame, byCode->place, target);
    return;
  }
  const FindingJump* jump = FindJump(target.m_nTableId);
  if (!jump) return;
  if (jump->kind == 0) {
    const BlockDialogOpener& opener = BlockDialogs()[jump->tableId];
    if (!opener || !opener(frame, doc, target)) SayWhere(frame, PlaceOf(*jump), target);
    return;
  }
  if (!PlaceOnRow(doc.DataMng(), target)) {
    vorn::CurrentPrompts().Message(PlaceOf(*jump) + "の" + std::to_string(target.m_nRow + 1) + "行目は削除されています",
                                   vorn::Buttons::ok, vorn::Icon::warning);
    return;
  }
  const WindowKind* kind = FindWindowKind(jump->kind);
  if (!kind || !kind->Available()) {
    SayWhere(frame, PlaceOf(*jump), target);
    return;
  }
  const bool wasOpen = frame.GetOpenFrame(jump->kind) != nullptr;
  frame.OpenWindow(jump->kind);
  // A grid reads the target while it opens; an editor that was not open yet
  // is told as an open one is.
  if (!wasOpen && kind->frame)
    if (auto* editor = dynamic_cast<CGotoErrorTarget*>(frame.GetOpenFrame(jump->kind))) editor->OnGotoError();
}

int CMainFrame::OnGotoError(const CMxError* error) {
  if (!error) return 0;
  // The target is pending only for the length of the jump, however it ends.
  struct ClearTarget {
    ~ClearTarget() { g_CurrentError.Clear(); }
  } clearTarget;
  g_CurrentError.Copy(*error);
  if (CZVornDoc* doc = m_app.GetDocument()) JumpToFinding(*this, *doc, g_CurrentError);
  return 1;
}
