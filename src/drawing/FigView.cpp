#include "drawing/FigView.h"

#include <QImage>
#include <QPainter>

#include "app/AppSettings.h"
#include "app/ZVornDoc.h"
#include "model/DataMng.h"
#include "platform/qt/QtCanvas.h"

CFigView* g_pFigView = nullptr;

CFigView::CFigView(CZVornDoc& doc, QWidget* parent) : QWidget(parent), m_doc(doc) {
  m_scene.colors = drawing::LoadFigColors();
  m_scene.model = &doc.DataMng();
  setAttribute(Qt::WA_OpaquePaintEvent);
  setWindowTitle(QStringLiteral("構造図"));
  connect(&doc, &CZVornDoc::ViewsNeedUpdate, this, &CFigView::OnUpdate);
  g_pFigView = this;
  OnUpdate();
}

CFigView::~CFigView() {
  if (g_pFigView == this) g_pFigView = nullptr;
}

void CFigView::SetFlag(unsigned bits, bool on) {
  m_scene.flags = on ? (m_scene.flags | bits) : (m_scene.flags & ~bits);
}

void CFigView::Rotate() {
  m_scene.axisUp = g_nAxisUp;
  m_scene.Rotate();
}

void CFigView::OnUpdate() {
  Rotate();
  // Rows may have been added, renumbered or deleted: no link may outlive its row.
  m_scene.model->BindNodes();
  m_scene.model->BindProperties();
  update();
}

QImage CFigView::Render() {
  QImage image(size(), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setFont(QFont(QString::fromStdString(m_scene.font.face)));
  vorn::QtCanvas canvas(painter);
  m_scene.view.rect = {0, 0, width(), height()};
  drawing::DrawFigure(m_scene, canvas);
  return image;
}

void CFigView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  vorn::QtCanvas canvas(painter);
  m_scene.view.rect = {0, 0, width(), height()};
  drawing::DrawFigure(m_scene, canvas);
}
