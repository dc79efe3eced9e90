// The structure drawing on the clipboard.
#include <QMimeData>

#include "drawing/FigOutput.h"
#include "platform/qt/PictureCopy.h"

namespace drawing {

QMimeData* FigureMimeData(FigScene& scene, const QSize& size, double dotsPerInchX, double dotsPerInchY) {
  const Viewport screen = scene.view;
  scene.view.rect = {0, 0, size.width(), size.height()};
  scene.view.yUp = false;
  // One resolution for both directions; the frame follows the screen's pixels.
  const vorn::PictureFormat format{size, static_cast<int>((dotsPerInchX + dotsPerInchY) / 2 + 0.5),
                                   QStringLiteral("Z-Vorn"), QStringLiteral("Z-Vorn")};
  QMimeData* data = vorn::PictureMimeData(format, [&scene](vorn::Canvas& canvas) { DrawFigure(scene, canvas); });
  scene.view = screen;
  return data;
}

}  // namespace drawing
