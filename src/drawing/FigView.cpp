/*
 * Shows the structure drawing in a widget, and turns keys, wheel, mouse drags and commands into
 * changes of one scene. Input alters the scene's view or flags and then calls Redraw, which marks
 * the buffered picture stale and queues a paint; the paint renders the scene into that buffer
 * again and copies it to the screen. The model belongs to the document and its nodes hold a single
 * projection, so drawing, copying and printing each go through PrepareDraw first. The vertical
 * axis is a global that all panes read.
 */
#include "drawing/FigView.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QWheelEvent>
#include <optional>
#include <utility>

#include "app/AppSettings.h"
#include "app/CommandTable.h"
#include "app/EditMenuPopup.h"
#include "app/ZVornDoc.h"
#include "drawing/ChildFigFrame.h"
#include "drawing/FigControl.h"
#include "drawing/FigOutput.h"
#include "model/DataMng.h"
#include "platform/Prompts.h"
#include "platform/qt/Guarded.h"
#include "platform/qt/ImageCanvas.h"
#include "platform/qt/WaitCursor.h"

namespace {

// The ids from X to Z are consecutive, so an id less kAxisUpX plus 1 gives the axis: 32843 gives
// 2.
constexpr int kAxisUpX = 32842, kAxisUpZ = 32844, kCursorDown = 32831, kCursorRight = 32832, kEditCopy = 57634;

vorn::Rect ClientRect(const QWidget& widget) { return {0, 0, widget.width(), widget.height()}; }

// The rubber band: a frame that inverts what lies under it, drawn over the
// picture and gone with the next paint.
void DrawBandOverlay(QPainter& painter, QPoint anchor, QPoint corner) {
  painter.save();
  painter.setCompositionMode(QPainter::CompositionMode_Difference);
  painter.setPen(QPen(Qt::white, 1));
  painter.setBrush(Qt::NoBrush);
  // A drag up or to the left gives a rectangle of negative size; normalized() swaps its corners.
  painter.drawRect(QRect(anchor, corner).normalized());
  painter.restore();
}

}  // namespace

// The model must be set before OnUpdate runs, as that uses it without a check. With
// WA_OpaquePaintEvent Qt does not clear the background, so paintEvent has to cover every pixel
// itself.
CFigView::CFigView(CZVornDoc& doc, QWidget* parent) : QWidget(parent), m_doc(doc) {
  m_scene.colors = drawing::LoadFigColors();
  m_scene.model = &doc.DataMng();
  m_scene.font.height = drawing::kScreenFontHeight;
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  setWindowTitle(QStringLiteral("構造図"));
  doc.FollowUpdates(this, &CFigView::OnUpdate);
  OnUpdate();
}

CChildFigFrame* CFigView::Frame() const {
  for (QWidget* w = parentWidget(); w; w = w->parentWidget())
    if (auto* frame = dynamic_cast<CChildFigFrame*>(w)) return frame;
  return nullptr;
}

// Changes the flags alone: the buffered picture keeps its old layers until Redraw is called.
// Several flags may be passed in one value.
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
  Redraw();
}

// update() only queues a paint, so several calls in a row cost one rendering.
void CFigView::Redraw() {
  m_bBufferValid = false;
  update();
}

// The nodes hold one projection for the whole model: each pane projects its
// own before it draws, and a new axis kept vertical reaches every pane.
void CFigView::PrepareDraw() {
  g_bReproject = 0;
  Rotate();
  m_scene.view.rect = ClientRect(*this);
}

QImage CFigView::Render() {
  PrepareDraw();
  QImage image(size(), QImage::Format_RGB32);
  // A new QImage holds undefined pixels until it is filled.
  image.fill(Qt::white);
  {
    // The block ends the canvas before the image is used further.
    vorn::ImageCanvas canvas(image);
    drawing::DrawFigure(m_scene, canvas.canvas());
  }
  ReportCutRow();
  return image;
}

// Runs after each rendering but speaks only when the message differs from the last one. A drawing
// with no cut row stores the empty message, so the same row is reported again if it is cut later.
void CFigView::ReportCutRow() {
  const std::string message = drawing::CutRowMessage(m_scene);
  if (message == m_strCutReported) return;
  m_strCutReported = message;
  if (message.empty()) return;
  // Shown once the paint is over: a dialog within a paint would paint again.
  vorn::Later(this, [message] { vorn::CurrentPrompts().Message(message, vorn::Buttons::ok, vorn::Icon::warning); });
}

void CFigView::RenderBuffer() {
  // A drawing that took long last time shows the wait cursor this time.
  std::optional<CWaitCursor> wait;
  // The time is that of the previous rendering, so the first slow one shows no wait cursor. The
  // optional keeps the cursor until the function returns.
  if (m_nLastRenderMs > kWaitCursorMs) wait.emplace();
  QElapsedTimer timer;
  timer.start();
  m_buffer = Render();
  m_nLastRenderMs = timer.elapsed();
  m_bBufferValid = true;
}

bool CFigView::event(QEvent* event) {
  return vorn::GuardedEvent(event, [&] { return QWidget::event(event); });
}

void CFigView::paintEvent(QPaintEvent*) {
  if (!m_bBufferValid || m_buffer.size() != size()) RenderBuffer();
  QPainter painter(this);
  if (m_mode == MouseMode::pan) {
    // The buffer is shifted, not rendered anew: a drag from (100, 80) to (130, 70) puts it at (30,
    // -10). The strips it uncovers need the white fill.
    painter.fillRect(rect(), Qt::white);
    painter.drawImage(m_corner - m_anchor, m_buffer);
    return;
  }
  painter.drawImage(0, 0, m_buffer);
  if (m_mode == MouseMode::zoomBox) DrawBandOverlay(painter, m_anchor, m_corner);
}

void CFigView::resizeEvent(QResizeEvent* event) {
  m_bBufferValid = false;
  QWidget::resizeEvent(event);
}

void CFigView::AfterChange(drawing::FigChange change) {
  // With no change the buffer stays valid and nothing is painted.
  if (change == drawing::FigChange::none) return;
  if (change == drawing::FigChange::rotate) Rotate();
  Redraw();
}

void CFigView::keyPressEvent(QKeyEvent* event) {
  static const std::pair<int, drawing::FigKey> kKeys[] = {
      {Qt::Key_Left, drawing::FigKey::left}, {Qt::Key_Right, drawing::FigKey::right},
      {Qt::Key_Up, drawing::FigKey::up},     {Qt::Key_Down, drawing::FigKey::down},
      {Qt::Key_Return, drawing::FigKey::enter}, {Qt::Key_Enter, drawing::FigKey::enter}};
  const bool shift = event->modifiers() & Qt::ShiftModifier, ctrl = event->modifiers() & Qt::ControlModifier;
  for (const auto& [key, figKey] : kKeys)
    if (event->key() == key) {
      AfterChange(drawing::ApplyKey(m_scene, figKey, shift, ctrl));
      return;
    }
  const QString text = event->text();
  // ToggleLayerKey is asked only about a single ASCII character; a key it does not take goes on to
  // QWidget.
  if (text.size() == 1 && text[0].unicode() < 128 && drawing::ToggleLayerKey(m_scene, text[0].toLatin1())) {
    if (CChildFigFrame* frame = Frame()) frame->UpdateBar(this);
    Redraw();
    return;
  }
  QWidget::keyPressEvent(event);
}

void CFigView::wheelEvent(QWheelEvent* event) {
  const QPoint delta = event->angleDelta();
  // A sideways wheel has no y part, so x is used instead. Only the sign counts: 120 and 240 both
  // make one step.
  const int notch = delta.y() != 0 ? delta.y() : delta.x();
  if (notch == 0) return;
  const bool shift = event->modifiers() & Qt::ShiftModifier, ctrl = event->modifiers() & Qt::ControlModifier;
  AfterChange(drawing::ApplyWheel(m_scene, notch > 0, shift, ctrl));
  event->accept();
}

void CFigView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  m_anchor = m_corner = event->position().toPoint();
  // Shift is read at the press alone; letting it go during the drag does not change the mode.
  m_mode = (event->modifiers() & Qt::ShiftModifier) ? MouseMode::zoomBox : MouseMode::pan;
  // The picture to drag is the one on the screen.
  if (!m_bBufferValid || m_buffer.size() != size()) RenderBuffer();
}

void CFigView::mouseMoveEvent(QMouseEvent* event) {
  if (m_mode == MouseMode::none) return;
  // The scene stays as it is until the button is released, so moving only repaints from the
  // buffer.
  m_corner = event->position().toPoint();
  update();
}

void CFigView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || m_mode == MouseMode::none) return QWidget::mouseReleaseEvent(event);
  const vorn::Point anchor{m_anchor.x(), m_anchor.y()};
  const QPoint at = event->position().toPoint();
  const vorn::Point point{at.x(), at.y()};
  // The mouse points are in the widget's coordinates, so the view's rectangle is brought up to the
  // present size before they are applied.
  m_scene.view.rect = ClientRect(*this);
  if (m_mode == MouseMode::pan)
    drawing::PanBy(m_scene, anchor, point);
  else
    drawing::ZoomToBox(m_scene, anchor, point);
  m_mode = MouseMode::none;
  Redraw();
}

// The Edit menu as a popup in which only the copy can be chosen.
void CFigView::contextMenuEvent(QContextMenuEvent* event) {
  if (!rect().contains(event->pos())) return;
  const int chosen = ExecEditMenuPopup(this, event->globalPos(), [](int command) { return command == kEditCopy; });
  if (chosen) OnCommand(chosen);
}

void CFigView::focusInEvent(QFocusEvent* event) {
  // Another pane may have projected the shared nodes with its own angles since this one last drew.
  Rotate();
  m_scene.model->BindNodes();
  m_scene.model->BindProperties();
  if (CChildFigFrame* frame = Frame()) frame->UpdateBar(this);
  QWidget::focusInEvent(event);
}

bool CFigView::OnCommand(int id) {
  if (id >= kAxisUpX && id <= kAxisUpZ) {
    g_nAxisUp = id - kAxisUpX + 1;
    g_bReproject = 1;
    // The axis is global, so every pane in the frame is redrawn; each takes it over in
    // PrepareDraw. Without a frame only this view is.
    if (g_pFigFrame)
      for (CFigView* view : g_pFigFrame->Views()) view->Redraw();
    else
      Redraw();
    return true;
  }
  if (id == kEditCopy) {
    OnEditCopy();
    return true;
  }
  return false;
}

bool CFigView::OnUpdateCommand(CCmdUI& ui) {
  if (ui.m_nID >= kAxisUpX && ui.m_nID <= kAxisUpZ) {
    ui.Enable();
    ui.SetCheck(g_nAxisUp == ui.m_nID - kAxisUpX + 1);
    return true;
  }
  // Returning true marks these two as answered, here as disabled.
  if (ui.m_nID == kCursorDown || ui.m_nID == kCursorRight) {
    ui.Enable(false);
    return true;
  }
  if (ui.m_nID == kEditCopy) {
    ui.Enable();
    return true;
  }
  return false;
}

void CFigView::OnEditCopy() {
  // The clipboard picture is drawn from the scene, not taken from the buffer, so it needs this
  // pane's projection too.
  PrepareDraw();
  QApplication::clipboard()->setMimeData(
      drawing::FigureMimeData(m_scene, size(), logicalDpiX(), logicalDpiY()));
}

// The client rectangle gives the page its scale: the window's area is fitted into the printable
// one.
bool CFigView::PrintPage(QPrinter& printer) {
  PrepareDraw();
  m_scene.model->BindProperties();
  return drawing::PrintFigure(m_scene, printer, ClientRect(*this));
}

void CFigView::PrintPicture(QPrinter& printer, bool preview) {
  if (preview) {
    QPrintPreviewDialog dialog(&printer, this);
    // The dialog asks for the pages again whenever its settings change, so PrintPage can run
    // several times within exec(). The connection must therefore stand before it.
    vorn::Connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* target) {
      CWaitCursor wait;
      PrintPage(*target);
    });
    dialog.exec();
  } else {
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted) {
      CWaitCursor wait;
      PrintPage(printer);
    }
  }
  Redraw();
}
