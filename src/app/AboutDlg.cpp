/*
 * Builds the whole dialog in its constructor: an icon at the left, four centred text lines beside
 * it and a close button below, which accepts the dialog.
 */
#include "app/AboutDlg.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/NumberText.h"
#include "platform/qt/Guarded.h"

namespace {

constexpr int kVersion[3] = {1, 2, 1};

// Each line belongs to the given parent, which deletes it, so callers may drop the pointer once
// the line is in a layout.
QLabel* CentredLine(const QString& text, QWidget* parent) {
  auto* line = new QLabel(text, parent);
  line->setAlignment(Qt::AlignCenter);
  return line;
}

}  // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"));

  QFont lineFont(QStringLiteral("ＭＳ ゴシック"));
  lineFont.setPixelSize(16);
  lineFont.setItalic(true);
  lineFont.setWeight(QFont::Normal);

  auto* icon = new QLabel(this);
  icon->setPixmap(QIcon(QStringLiteral(":/vorn.svg")).pixmap(48, 48));
  m_pTitleLine = CentredLine(QStringLiteral("Vorn"), this);
  m_pTitleLine->setFont(lineFont);
  m_pVersionLine = CentredLine(
      QString::fromStdString(vorn::StrFormat("Version %d.%d.%d", kVersion[0], kVersion[1], kVersion[2])), this);
  m_pVersionLine->setFont(lineFont);

  auto* lines = new QVBoxLayout;
  lines->addWidget(CentredLine(QStringLiteral("ファイバーモデルによる"), this));
  lines->addWidget(CentredLine(QStringLiteral("弾塑性有限変位解析ソフトウェア"), this));
  lines->addWidget(m_pTitleLine);
  lines->addWidget(m_pVersionLine);

  auto* top = new QHBoxLayout;
  top->addWidget(icon, 0, Qt::AlignTop);
  top->addLayout(lines, 1);

  auto* close = new QPushButton(QStringLiteral("閉じる"), this);
  close->setDefault(true);
  vorn::Connect(close, &QPushButton::clicked, this, &QDialog::accept);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(close, 0, Qt::AlignCenter);
  // Must come last: the size hint is taken from the finished layout, so a widget added later would
  // not be counted in the fixed size.
  setFixedSize(sizeHint());
}
