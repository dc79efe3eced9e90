/*
 * Turns keys, wheel notches and mouse drags into changes of the scene's centre, scale, angles and
 * flags, made in place. Nothing is drawn here: the key and wheel functions return what the caller
 * must redo, the others whether they changed anything or nothing at all. Panning and scaling drop
 * the fit flag, while turning leaves it set.
 */
#include "drawing/FigControl.h"

#include <algorithm>
#include <cstdlib>

int g_nPresetView = 0;
int g_bReproject = 0;

namespace drawing {

namespace {

constexpr double kMinScale = 1e-10;

double Degrees(double degrees) { return degrees * kPi / 180.0; }

void SetScale(FigScene& scene, double scale) {
  // The comparison is false for a NaN too, so that also ends at the minimum, and Pan and ZoomToBox
  // can divide by the scale.
  scene.view.scale = scale >= kMinScale ? scale : kMinScale;
  scene.flags &= ~kFit;
}

FigChange Pan(FigScene& scene, double dx, double dy) {
  // Dividing by the scale turns device units into model units: 10 units at scale 2 move the centre
  // by 5.
  scene.view.centerX += dx / scene.view.scale;
  scene.view.centerY += dy / scene.view.scale;
  scene.flags &= ~kFit;
  return FigChange::repaint;
}

FigChange Zoom(FigScene& scene, double factor) {
  SetScale(scene, scene.view.scale * factor);
  return FigChange::repaint;
}

FigChange Turn(double& angle, double degrees) {
  angle += Degrees(degrees);
  return FigChange::rotate;
}

struct PresetView {
  double a1, a2, a3;
};
// Plan, the elevations on the X-Z and the Y-Z planes, and two oblique views (the last the initial one).
constexpr PresetView kPresetViews[] = {{0, 0, 0}, {-90, 0, 0}, {-90, 0, 90}, {-45, 0, -135}, {-45, 0, 45}};
constexpr int kPresetCount = sizeof(kPresetViews) / sizeof(kPresetViews[0]);

}  // namespace

FigChange ApplyKey(FigScene& scene, FigKey key, bool shift, bool ctrl) {
  const double pan = kPanStep, zoom = kZoomStep / 100.0;
  ViewAngles& a = scene.angles;
  if (shift) {
    switch (key) {
      case FigKey::left: return Turn(a.a3, kRotationStep);
      case FigKey::right: return Turn(a.a3, -kRotationStep);
      case FigKey::up: return Turn(a.a1, -kRotationStep);
      case FigKey::down: return Turn(a.a1, kRotationStep);
      case FigKey::enter: a.a3 -= kPi / 8; return FigChange::rotate;
    }
  }
  if (ctrl) {
    switch (key) {
      case FigKey::left: return Zoom(scene, 1 - zoom);
      case FigKey::right: return Zoom(scene, 1 + zoom);
      case FigKey::up: return Turn(a.a2, kRotationStep);
      case FigKey::down: return Turn(a.a2, -kRotationStep);
      // Leaves the switch for the plain keys below.
      case FigKey::enter: break;  // as without Ctrl
    }
  }
  switch (key) {
    case FigKey::left: return Pan(scene, pan, 0);
    case FigKey::right: return Pan(scene, -pan, 0);
    case FigKey::up: return Pan(scene, 0, -pan);
    case FigKey::down: return Pan(scene, 0, pan);
    case FigKey::enter:
      // The first press only turns fitting on; a press while it is on steps to the next preset
      // view.
      if (!scene.Has(kFit)) {
        scene.flags |= kFit;
        return FigChange::repaint;
      }
      ApplyPresetView(scene);
      return FigChange::rotate;
  }
  return FigChange::none;
}

bool ToggleLayerKey(FigScene& scene, char letter) {
  static const struct {
    char letter;
    unsigned flag;
  } kLayerKeys[] = {{'b', kLocalAxes}, {'c', kTriad}, {'e', kElements},
                    {'n', kNodes},     {'s', kSections}, {'v', kAxisVectors}};
  const char lower = (letter >= 'A' && letter <= 'Z') ? static_cast<char>(letter - 'A' + 'a') : letter;
  for (const auto& key : kLayerKeys)
    if (key.letter == lower) {
      // XOR flips the one layer's bit and leaves the other flags alone.
      scene.flags ^= key.flag;
      return true;
    }
  return false;
}

FigChange ApplyWheel(FigScene& scene, bool forward, bool shift, bool ctrl) {
  const double turn = forward ? kRotationStep : -kRotationStep;
  if (shift) return Turn(scene.angles.a1, turn);
  if (ctrl) return Turn(scene.angles.a3, turn);
  Zoom(scene, forward ? 1.1 : 0.9);
  return FigChange::rotate;  // the wheel always projects anew
}

bool PanBy(FigScene& scene, vorn::Point anchor, vorn::Point point) {
  const int dx = point.x - anchor.x, dy = point.y - anchor.y;
  if (std::abs(dx) <= kPanSlack && std::abs(dy) <= kPanSlack) return false;
  // The centre moves against the drag so that the picture follows the pointer; dy keeps its sign
  // because device y grows downwards.
  Pan(scene, -dx, dy);
  return true;
}

bool ZoomToBox(FigScene& scene, vorn::Point anchor, vorn::Point point) {
  const int w = point.x - anchor.x, h = point.y - anchor.y;
  if (w == 0 && h == 0) return false;
  Viewport& view = scene.view;
  // The centre must move before SetScale, since these offsets are measured at the old scale.
  view.centerX += ((point.x + anchor.x) / 2 - (view.rect.left + view.rect.right) / 2) / view.scale;
  view.centerY -= ((point.y + anchor.y) / 2 - (view.rect.top + view.rect.bottom) / 2) / view.scale;
  const double width = std::abs(view.rect.right - view.rect.left), height = std::abs(view.rect.bottom - view.rect.top);
  double factor;
  if (h == 0)
    factor = width / std::abs(w);
  else if (w == 0)
    factor = height / std::abs(h);
  else
    factor = std::min(width / std::abs(w), height / std::abs(h));
  // The smaller ratio keeps the whole box in view: a 200 by 100 box in an 800 by 600 window gives
  // min(4, 6) = 4. A box flat in one direction uses the other alone, which avoids a division by
  // zero.
  SetScale(scene, view.scale * factor);
  return true;
}

void ApplyPresetView(FigScene& scene) {
  // An index outside the table, negative ones included, selects the last view, after which the
  // cycle restarts at 0.
  const int index = g_nPresetView >= 0 && g_nPresetView < kPresetCount - 1 ? g_nPresetView : kPresetCount - 1;
  const PresetView& preset = kPresetViews[index];
  scene.angles = {Degrees(preset.a1), Degrees(preset.a2), Degrees(preset.a3)};
  g_nPresetView = index == kPresetCount - 1 ? 0 : index + 1;
}

}  // namespace drawing
