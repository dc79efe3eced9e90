#pragma once
// Moving, turning and zooming a structure drawing: the keys, the wheel, the
// zoom and pan boxes and the preset views, as changes of one scene's centre,
// scale, angles and display flags.
#include "drawing/FigScene.h"

namespace drawing {

// Steps: pan in device units, rotation in degrees, zoom in percent.
constexpr int kPanStep = 10, kRotationStep = 10, kZoomStep = 10;
// A drag of at most this many device units in each direction does not pan.
constexpr int kPanSlack = 3;

enum class FigKey { left, right, up, down, enter };

// What a change asks of the view afterwards.
enum class FigChange {
  none,     // nothing changed
  repaint,  // centre, scale or flags changed
  rotate,   // an angle changed: project anew, then repaint
};

// A key with Shift or Ctrl held (Shift wins over Ctrl).
FigChange ApplyKey(FigScene& scene, FigKey key, bool shift, bool ctrl);
// A letter that switches a layer (b, c, e, n, s, v in either case).
bool ToggleLayerKey(FigScene& scene, char letter);
// One notch of the wheel, forward or backward.
FigChange ApplyWheel(FigScene& scene, bool forward, bool shift, bool ctrl);
// Drag from the anchor to the point: the pan when it went far enough.
bool PanBy(FigScene& scene, vorn::Point anchor, vorn::Point point);
// The box from the anchor to the point fills the window; false for a box of no size.
bool ZoomToBox(FigScene& scene, vorn::Point anchor, vorn::Point point);
// Sets the preset view of g_nPresetView and advances the index.
void ApplyPresetView(FigScene& scene);

}  // namespace drawing

// The index of the next preset view, for the whole program.
extern int g_nPresetView;
// Set when the axis kept vertical changed: the next drawing projects anew.
extern int g_bReproject;
