/*
 * Paints the 16-pixel icons of the lists in code and keeps them in function-local statics, so that
 * repeated fills of a list share them. Both functions start from a transparent pixmap and need the
 * Qt application to exist, as QPixmap does.
 */
#include "material/ListIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <array>

namespace {

constexpr int kSize = 16;

QPixmap Blank() {
  QPixmap pixmap(kSize, kSize);
  // A new QPixmap has undefined contents until it is filled.
  pixmap.fill(Qt::transparent);
  return pixmap;
}

}  // namespace

QIcon WaveItemIcon() {
  static const QIcon icon = [] {
    QPixmap pixmap = Blank();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 128, 0), 1.5));
    QPainterPath wave;
    wave.moveTo(1, 8);
    // The control points at y 0 pull the curve up to y 2 at its crest; those at y 16 take it down
    // to 14.
    wave.cubicTo(4, 0, 6, 0, 8, 8);
    wave.cubicTo(10, 16, 12, 16, 15, 8);
    p.drawPath(wave);
    return QIcon(pixmap);
  }();
  return icon;
}

QIcon MaterialTypeIcon(int image) {
  // Fill and letter of each image: steels, concretes, linear and the others.
  struct Look {
    QColor fill;
    const char* letter;
  };
  // Indexed by image, not by type: CMatListView2::TypeImage maps type 10 to image 9 and type 30 to
  // image 12.
  static const std::array<Look, 13> looks = {{
      {QColor(70, 110, 200), "S"},   // 0 steel, trilinear
      {QColor(150, 150, 150), "C"},  // 1 concrete
      {QColor(200, 150, 60), "2"},   // 2
      {QColor(200, 150, 60), "3"},   // 3
      {QColor(200, 150, 60), "4"},   // 4
      {QColor(40, 80, 170), "S"},    // 5 steel
      {QColor(90, 140, 230), "S"},   // 6 steel, multilinear
      {QColor(110, 110, 110), "C"},  // 7 concrete
      {QColor(200, 150, 60), "8"},   // 8
      {QColor(200, 150, 60), "A"},   // 10
      {QColor(60, 160, 90), "L"},    // others: linear, nonlinear elastic
      {QColor(120, 90, 200), "S"},   // 11 shell steel
      {QColor(180, 70, 120), "B"},   // 30 asymmetric bilinear
  }};
  static std::array<QIcon, 13> icons;
  if (image < 0 || image >= static_cast<int>(looks.size())) image = 10;
  // A null icon marks an image not asked for yet.
  if (icons[image].isNull()) {
    QPixmap pixmap = Blank();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(looks[image].fill);
    p.drawRoundedRect(QRectF(1, 1, 14, 14), 3, 3);
    p.setPen(Qt::white);
    QFont font = p.font();
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRect(0, 0, kSize, kSize), Qt::AlignCenter, QString::fromUtf8(looks[image].letter));
    icons[image] = QIcon(pixmap);
  }
  return icons[image];
}
