#pragma once
// The 25 colours of the structure drawing and the colour file that may replace them.
#include <array>
#include <string>

#include "platform/Canvas.h"

namespace drawing {

constexpr int kFigColorCount = 25;
using FigColors = std::array<vorn::Color, kFigColorCount>;

enum FigColor {
  kNodeColor = 0, kElementColor = 1, kAxisVectorColor = 2, kLocalAxesColor = 3, kTitleColor = 4,
  kBlockFillColor = 5, kBlockDivisionColor = 6, kSectionAxesColor = 7, kPropertyColor = 8,
  kMaterialColor = 9, kNodalLoadColor = 13, kForcedDisplacementColor = 14, kDistributedLoadColor = 15,
  kMassColor = 17, kSupportColor = 20, kRebarColor = 21,
};

const FigColors& DefaultFigColors();

// The colour file's text: a first line ignored, then one line per colour
// (red, green, blue and a fourth number, each colour number taken modulo 256).
// A line with fewer than three numbers keeps that colour's default.
FigColors ParseFigColors(const std::string& text);

// The colours of the file at the path; the defaults when it is absent or
// cannot be read (a directory, a device or a named pipe is not read at all).
FigColors LoadFigColors(const std::string& path);
// "fem.clr" of the user's configuration folder.
FigColors LoadFigColors();

}  // namespace drawing
