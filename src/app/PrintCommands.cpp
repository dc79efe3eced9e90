/*
 * Decides what the active window can print and starts the printing. A view that draws its own
 * picture comes first; otherwise the window's kind is turned into a list of item numbers for
 * PrintDataLists. CanPrint asks the same two questions in the same order as OnFilePrint, so the
 * command's availability and its effect agree.
 */
#include "app/PrintCommands.h"

#include <QMdiSubWindow>

#include "app/ChildFrame.h"
#include "app/CommandTable.h"
#include "app/MainFrame.h"
#include "app/PrintJob.h"
#include "app/WindowKinds.h"
#include "app/ZVornApp.h"
#include "app/ZVornDoc.h"

namespace {

// Editor windows and the item each prints.
constexpr int kSectionEditor = 10, kWaveformEditor = 14, kMaterialEditor = 16;

}  // namespace

// Two results must be kept apart: nullopt means that the window prints no lists, while an empty
// vector still prints.
std::optional<std::vector<int>> OwnPrintItems(int windowKind) {
  switch (windowKind) {
    case kSectionEditor: return std::vector<int>{5};
    case kMaterialEditor: return std::vector<int>{4};
    case kWaveformEditor: return std::vector<int>{21};
    default: break;
  }
  const WindowKind* kind = FindWindowKind(windowKind);
  if (!kind || kind->tableId == 0) return std::nullopt;
  // A grid prints the item numbered as its table; a table without a list prints an empty page.
  if (kind->tableId >= 1 && kind->tableId <= 49) return std::vector<int>{kind->tableId};
  return std::vector<int>{};
}

std::optional<std::vector<int>> ActiveWindowPrintItems(CommandContext& ctx) {
  if (!ctx.doc || !ctx.activeChild) return std::nullopt;
  // The kind is found by comparing each kind's open frame with the active child.
  for (const WindowKind& kind : WindowKinds())
    if (ctx.frame.GetOpenFrame(kind.kind) == ctx.activeChild) return OwnPrintItems(kind.kind);
  return std::nullopt;
}

bool CanPrintLists(CommandContext& ctx) { return ActiveWindowPrintItems(ctx).has_value(); }

CPrintTarget* ActivePrintTarget(CommandContext& ctx) {
  if (!ctx.doc) return nullptr;
  // With a child frame, its active pane alone decides; a pane that is no print target gives null.
  if (ctx.childFrame) return dynamic_cast<CPrintTarget*>(ctx.childFrame->ActivePane());
  return ctx.activeChild ? dynamic_cast<CPrintTarget*>(ctx.activeChild->widget()) : nullptr;
}

bool CanPrint(CommandContext& ctx) { return ActivePrintTarget(ctx) || CanPrintLists(ctx); }

void OnFilePrint(CommandContext& ctx, bool preview) {
  if (CPrintTarget* target = ActivePrintTarget(ctx)) {
    target->PrintPicture(ctx.app.Printer(), preview);
    return;
  }
  const std::optional<std::vector<int>> items = ActiveWindowPrintItems(ctx);
  // Neither a picture nor lists, so the command does nothing.
  if (!items) return;
  PrintDataLists(&ctx.frame, ctx.doc->DataMng(), ctx.app.Printer(), *items, preview);
}
