#pragma once
// Settings of the printed data lists, kept with the model.
#include <array>
#include <string>

#include "platform/Canvas.h"

struct CPrintSettings {
  static constexpr int kItemCount = 49;

  std::string bodyFontFace = "ＭＳ ゴシック";
  int bodyFontHeight = 30;
  std::string titleFontFace = "ＭＳ ゴシック";
  int titleFontHeight = 60;
  int lineSpacing = 5;
  int columnPadding = 5;
  int furtherWidth = 50;
  int framePen = 5;
  int firstRulingPen = 5;
  int secondRulingPen = 1;
  vorn::Rect margins{300, 300, 200, 300};  // left, top, right, bottom
  vorn::Rect insets{50, 30, 50, 30};
  vorn::Rect further{};
  std::array<std::string, 6> headerFooter{"", "%N", "%D %T", "", "- %P -", ""};
  std::string documentPath;
  std::string furtherText;
  std::string documentDirectory;
  int flags = 1727;
  int flags2 = 0;
  std::array<int, kItemCount> items{};  // item k in place k; 0 when not selected
  int printedTableId = 0;
  int furtherWord = 0;

  // Every item selected, and bit 0x100 of the second flag word.
  void SelectAllPrintItems() {
    for (int k = 0; k < kItemCount; ++k) items[k] = k + 1;
    flags2 |= 0x100;
  }
};
