#pragma once
// What one structure drawing shows: the model, the view's angles, scale and
// centre, its display flags, load case, filters and colours.
#include <string>

#include "drawing/FigColors.h"
#include "drawing/FigScratch.h"
#include "drawing/Projection.h"
#include "drawing/RangeFilter.h"

class CMxDataMng;

namespace drawing {

// Display flags.
enum FigFlag : unsigned {
  kFit = 0x1, kNodes = 0x2, kElements = 0x4, kNodeNumbers = 0x8, kElementNumbers = 0x10,
  kAxisVectors = 0x20, kLocalAxes = 0x40, kTriad = 0x80, kSections = 0x100, kPropertyNames = 0x200,
  kPropertyNumbers = 0x400, kMaterialNames = 0x800, kMaterialNumbers = 0x1000, kNodalLoads = 0x10000,
  kForcedDisplacements = 0x20000, kDistributedLoads = 0x40000, kMasses = 0x100000, kSupports = 0x800000,
  kValueTexts = 0x1000000, kShellNumbers = 0x10000000,
};
constexpr unsigned kInitialFlags = 0x87;

// Symbol sizes in device units; a printed page scales them with the picture.
struct FigSymbols {
  int nodeRadius = 3, localAxisLength = 30, triadLength = 30, supportSize = 10, massRadius = 20, headLength = 8,
      headHalfWidth = 4;
  // Every size times the ratio, truncated; the node radius at most 5.
  FigSymbols Scaled(double ratio) const;
  bool operator==(const FigSymbols&) const = default;
};

struct FigScene {
  CMxDataMng* model = nullptr;
  Viewport view;
  unsigned flags = kInitialFlags;
  int loadCase = 1;
  double loadScale = 1.0;
  ViewAngles angles;
  int axisUp = 3;
  FigColors colors = DefaultFigColors();
  RangeFilter nodeFilter, elementFilter, shellFilter;
  vorn::Font font{"ＭＳ ゴシック", 13};
  double axis[3][2] = {{1, 0}, {0, 1}, {0, 0}};  // projected unit axes X, Y, Z
  FigSymbols symbols;
  FigScratch scratch;  // the working tables of the last draw

  bool Has(unsigned bits) const { return (flags & bits) != 0; }
  void Project(double X, double Y, double Z, double& x, double& y) const {
    ProjectVector(TrigOf(angles), axisUp, X, Y, Z, x, y);
  }
  // Projects the model's nodes and the unit axes with the current angles.
  void Rotate();
  // Fits the node extent into the view's rectangle.
  void Fit();
};

// Draws every layer the scene's flags select, in the drawing's fixed order.
void DrawFigure(FigScene& scene, vorn::Canvas& canvas);

// The message that names the generated row the last draw of the scene could
// not draw whole, or "" when it drew every row whole.
std::string CutRowMessage(const FigScene& scene);

}  // namespace drawing
