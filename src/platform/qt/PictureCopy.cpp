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
      : format_(format), record_(std::move(record)) {}

  QStringList formats() const override {
    QStringList all = QMimeData::formats();
    if (!all.contains(kSvgType)) all.prepend(kSvgType);
    return all;
  }
  bool hasFormat(const QString& type) const override { return formats().contains(type); }

 protected:
  QVariant retrieveData(const QString& type, QMetaType meta) const override {
    if (type != kSvgType) return QMimeData::retrieveData(type, meta);
    if (!written_) {
      svg_ = WriteSvg();
      written_ = true;
    }
    return svg_;
  }

 private:
  QByteArray WriteSvg() const {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setTitle(format_.title);
    generator.setDescription(format_.description);
    generator.setSize(format_.size);
    generator.setViewBox(QRect(QPoint(0, 0), format_.size));
    generator.setResolution(format_.dotsPerInch);
    QPainter painter(&generator);
    QtCanvas canvas(painter);
    record_->Play(canvas);
    painter.end();
    return bytes;
  }

  PictureFormat format_;
  std::unique_ptr<CanvasRecord> record_;
  mutable QByteArray svg_;
  mutable bool written_ = false;
};

}  // namespace

QMimeData* PictureMimeData(const PictureFormat& format, const std::function<void(Canvas&)>& draw) {
  const QSize size(std::max(1, format.size.width()), std::max(1, format.size.height()));
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  QtCanvas canvas(painter);
  auto record = std::make_unique<CanvasRecord>(canvas);
  draw(*record);
  painter.end();
  PictureFormat sized = format;
  sized.size = size;
  auto* data = new PictureMime(sized, std::move(record));
  data->setImageData(image);
  return data;
}

void CopyPicture(const PictureFormat& format, const std::function<void(Canvas&)>& draw) {
  QGuiApplication::clipboard()->setMimeData(PictureMimeData(format, draw));
}

}  // namespace vorn
