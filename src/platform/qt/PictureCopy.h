#pragma once
// A drawing on the clipboard: SVG in the place of a metafile, titled and
// described as the program's picture, and the same drawing as an image,
// which spreadsheets and word processors paste.
#include <QSize>
#include <QString>
#include <functional>

#include "platform/Canvas.h"

class QMimeData;

namespace vorn {

struct PictureFormat {
  QSize size;            // the drawing's extent in device units, from (0,0)
  int dotsPerInch = 96;  // gives the SVG its size on paper
  QString title;
  QString description;
};

// Draws the picture once into an image, keeping its calls; the SVG is
// written from them only when a program asks for it, so that copying a
// large drawing costs one draw.
QMimeData* PictureMimeData(const PictureFormat& format, const std::function<void(Canvas&)>& draw);

// Puts the picture on the system clipboard.
void CopyPicture(const PictureFormat& format, const std::function<void(Canvas&)>& draw);

}  // namespace vorn
