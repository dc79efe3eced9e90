#pragma once
// The print and print-preview commands of the windows that print data lists
// (the grid windows and the section, material and waveform editors) and of
// the views that print their picture.
#include <optional>
#include <vector>

struct CommandContext;
class QPrinter;

// A view that prints its own picture in place of the data lists (the structure drawing).
class CPrintTarget {
 public:
  virtual ~CPrintTarget() = default;
  // Through the printer's dialog, or in the print preview.
  virtual void PrintPicture(QPrinter& printer, bool preview) = 0;
};

// The items a window kind prints when only the active window is printed;
// nothing for a kind that prints no lists.
std::optional<std::vector<int>> OwnPrintItems(int windowKind);
// The own items of the active child window; nothing when it prints no lists.
std::optional<std::vector<int>> ActiveWindowPrintItems(CommandContext& ctx);
bool CanPrintLists(CommandContext& ctx);
// The view of the active window that prints its picture, or null.
CPrintTarget* ActivePrintTarget(CommandContext& ctx);
// Lists or a picture to print.
bool CanPrint(CommandContext& ctx);
void OnFilePrint(CommandContext& ctx, bool preview);
