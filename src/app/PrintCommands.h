#pragma once
// The print and print-preview commands of the windows that print data lists:
// the grid windows and the section, material and waveform editors.
#include <optional>
#include <vector>

struct CommandContext;

// The items a window kind prints when only the active window is printed;
// nothing for a kind that prints no lists.
std::optional<std::vector<int>> OwnPrintItems(int windowKind);
// The own items of the active child window; nothing when it prints no lists.
std::optional<std::vector<int>> ActiveWindowPrintItems(CommandContext& ctx);
bool CanPrintLists(CommandContext& ctx);
void OnFilePrint(CommandContext& ctx, bool preview);
