#pragma once
// The material list's block: a label-and-value sheet of 34 cells on 16 lines
// and a stress-strain sketch beside the parameter lines.
#include <optional>
#include <string>
#include <vector>

#include "platform/Canvas.h"
#include "tables/MaterialsTable.h"

// The layout questions: 1 the cell count, 2 a cell's line, 3 its width in
// characters (0: to the block's right edge), 4 its alignment code.
int MaterialPrintLayout(int what, int cell);
// The text of a cell of the material in the 0-based row slot; "" for an empty slot.
std::string MaterialPrintText(const CMaterialsTable& table, int slot, int cell);

struct MaterialBlockExtent {
  int width = 0, height = 0;
  vorn::Rect sketch;  // relative to the block's top-left corner, y downward
};
MaterialBlockExtent GetMaterialBlockExtent(int lineHeight, int digit, int inset);

// The sketch box and the curve of the material in the slot, inside the rectangle.
void DrawMaterialSketch(vorn::Canvas& dc, const CMaterialsTable& table, int slot, const vorn::Rect& rect);

// Maps value pairs into the box (its top is towards larger stresses). A pair
// with a value that is not finite has no point, and the range is taken over
// the finite pairs only.
std::vector<std::optional<vorn::Point>> ScaleMaterialPoints(const std::vector<double>& strain,
                                                            const std::vector<double>& stress, const vorn::Rect& box);
