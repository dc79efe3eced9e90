/*
 * Draws a picture once, into an image and into a recording of its calls, and offers both as
 * clipboard data. The image is attached at once; the SVG is made when retrieveData is first asked
 * for it, by playing the recording through a QtCanvas on an SVG generator. The bytes are then kept
 * for later requests.
 */
#include "platform/qt/PictureCopy.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QSvgGenerator>

#include <memory>

#include "platform/CanvasRecord.h"
#include "platform/qt/Guarded.h"
#include "platform/qt/ImageCanvas.h"
#include "platform/qt/QtCanvas.h"

namespace vorn {
namespace {

const QString kSvgType = QStringLiteral("image/svg+xml");

// Clipboard data whose SVG is written from the recorded calls on the
// first request. The recording holds everything it needs: the model it was
// drawn from may change or close before anyone pastes.
class PictureMime : public QMimeData {
 public:
  PictureMime(const PictureFormat& format, std::unique_ptr<CanvasRecord> record)
      : m_format(format), m_pRecord(std::move(record)) {}

  QStringList formats() const override {
    QStringList all = QMimeData::formats();
    if (!all.contains(kSvgType)) all.prepend(kSvgType);
    return all;
  }
  // Goes through formats() so that the SVG is announced although no bytes are stored for it.
  bool hasFormat(const QString& type) const override { return formats().contains(type); }

 protected:
  QVariant retrieveData(const QString& type, QMetaType meta) const override {
    return Guarded([&]() -> QVariant {
      if (type != kSvgType) return QMimeData::retrieveData(type, meta);
      if (!m_bWritten) {
        m_svg = WriteSvg();
        m_bWritten = true;
      }
      return m_svg;
    });
  }

 private:
  QByteArray WriteSvg() const {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setTitle(m_format.title);
    generator.setDescription(m_format.description);
    generator.setSize(m_format.size);
    generator.setViewBox(QRect(QPoint(0, 0), m_format.size));
    generator.setResolution(m_format.dotsPerInch);
    QPainter painter(&generator);
    QtCanvas canvas(painter);
    m_pRecord->Play(canvas);
    // The generator writes out the document when painting ends, so this must come before bytes is
    // returned.
    painter.end();
    return bytes;
  }

  PictureFormat m_format;
  std::unique_ptr<CanvasRecord> m_pRecord;
  mutable QByteArray m_svg;
  mutable bool m_bWritten = false;
};

}  // namespace

QMimeData* PictureMimeData(const PictureFormat& format, const std::function<void(Canvas&)>& draw) {
  // A QImage with a zero side is null and cannot be painted on: 0 by 40 becomes 1 by 40.
  const QSize size(std::max(1, format.size.width()), std::max(1, format.size.height()));
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  std::unique_ptr<CanvasRecord> record;
  {
    // The block ends the canvas's painter before the image is shared with the clipboard data.
    ImageCanvas canvas(image);
    record = std::make_unique<CanvasRecord>(canvas.canvas());
    draw(*record);
  }
  PictureFormat sized = format;
  sized.size = size;
  auto* data = new PictureMime(sized, std::move(record));
  data->setImageData(image);
  return data;
}

void CopyPicture(const PictureFormat& format, const std::function<void(Canvas&)>& draw) {
  // The clipboard takes ownership of the data.
  QGuiApplication::clipboard()->setMimeData(PictureMimeData(format, draw));
}

}  // namespace vorn
