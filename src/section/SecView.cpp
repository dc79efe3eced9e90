/*
 * Loads the frame's work section into items, maps between section coordinates and pixels, and
 * turns keys, wheel and mouse into zoom, pan, selection and edits. The mapping rests on a centre,
 * a scale and m_rcClient; moving or zooming by hand clears the fit flag, and Fit sets it. A left
 * press starts a drag, moves follow it, and the release decides whether it was a zoom box, a pan
 * or a click. A click on a balloon's cell opens the cell editor, whose text returns to the cell
 * through OnCellEditCommit.
 */
#include "section/SecView.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QSvgGenerator>
#include <QWheelEvent>
#include <cmath>
#include <cstdio>

#include "app/CellEdit.h"
#include "app/DialogBar.h"
#include "app/EditMenuPopup.h"
#include "app/ProgramPaths.h"
#include "platform/NumberText.h"
#include "platform/Prompts.h"
#include "platform/qt/Guarded.h"
#include "platform/qt/Keyboard.h"
#include "section/ChildSecFrame.h"
#include "section/SectionDialogs.h"

int g_bOutlineOnly = 0;
int g_bColorByMaterial = 0;

namespace {

constexpr int kEditCopy = 57634;
constexpr int kEditCut = 57635;
constexpr int kEditPaste = 57637;

vorn::Point ToPoint(const QPoint& p) { return {p.x(), p.y()}; }

std::string ColorFilePath() { return g_strDataDir + kSecColorFile; }

bool ShiftHeld(const QInputEvent& event) { return event.modifiers() & Qt::ShiftModifier; }

}  // namespace

CSecView::CSecView(CChildSecFrame& frame, QWidget* parent)
    : QWidget(parent), m_frame(frame), m_Colors(LoadSecColors(ColorFilePath())) {
  setObjectName(QStringLiteral("CSecView"));
  setFocusPolicy(Qt::StrongFocus);
  // Moves must arrive without a button held, since they also feed the frame's pointer position.
  setMouseTracking(true);
  // Qt no longer clears the background, so the painting has to cover the whole widget itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  m_Font = QFont(QStringLiteral("ＭＳ ゴシック"), 10);
  m_CellEdit = new CCellEdit(this);
  m_CellEdit->setGeometry(0, 0, 10, 10);
  m_CellEdit->setFont(m_Font);
  // A refused value stays in the editor for correction.
  m_CellEdit->onCommit = [this] { return OnCellEditCommit() || !m_pEditCell; };
  m_CellEdit->focusBack = this;
  m_CellEdit->hide();
}

CSecView::~CSecView() = default;

bool CSecView::ShowsSection() const { return m_frame.m_nCurKind == 0; }

void CSecView::ReloadItems() {
  // Forgotten before Finish and Load, so that no later commit writes to a cell of the items being
  // replaced.
  m_pEditCell = nullptr;
  m_CellEdit->Finish();
  m_Items.Load(m_frame.m_WorkSection);
  FitToItems(true);
  update();
}

vorn::Point CSecView::ModelToDevice(double y, double z) const {
  // The middle comes from left plus width, as QRect::right() is one less than that sum. In an 800
  // by 600 client at the origin, with centre 0,0 and scale 2, the point y 10, z 10 lands on 420,
  // 280: z grows upwards, pixels downwards.
  const int cx = (m_rcClient.left() + m_rcClient.left() + m_rcClient.width()) / 2;
  const int cy = (m_rcClient.top() + m_rcClient.top() + m_rcClient.height()) / 2;
  const double x = (y - m_dCenterY) * m_dScale + cx, yy = cy - (z - m_dCenterZ) * m_dScale;
  // Converting a double beyond the int range is undefined, so far-off points are held at a billion
  // pixels.
  auto clampInt = [](double v) { return static_cast<int>(std::clamp(v, -1e9, 1e9)); };
  return {clampInt(x), clampInt(yy)};
}

void CSecView::DeviceToModel(vorn::Point p, double& y, double& z) const {
  const int cx = (m_rcClient.left() + m_rcClient.left() + m_rcClient.width()) / 2;
  const int cy = (m_rcClient.top() + m_rcClient.top() + m_rcClient.height()) / 2;
  // Inverse of ModelToDevice, exact only to about a pixel because that one truncates. The scale
  // must not be zero.
  y = (p.x - cx) / m_dScale + m_dCenterY;
  z = m_dCenterZ - (p.y - cy) / m_dScale;
}

void CSecView::FitToItems(bool withScale) {
  double ymin, zmin, ymax, zmax;
  m_Items.GetBounds(ymin, zmin, ymax, zmax);
  m_dCenterY = (ymin + ymax) / 2;
  m_dCenterZ = (zmin + zmax) / 2;
  if (!withScale) return;
  // A fixed scale, set with F7, still lets the items be centred.
  if (m_bFixedScale) {
    m_dScale = m_dFixedScale;
    return;
  }
  // A fit can be asked for before m_rcClient has been set; the widget's own rectangle then stands
  // in.
  if (m_rcClient.isEmpty()) m_rcClient = rect();
  const double w = ymax - ymin, h = zmax - zmin;
  const double cw = m_rcClient.width(), ch = m_rcClient.height();
  double scale;
  // Items without extent in a direction must not be divided by it. Otherwise the tighter direction
  // wins: items 2 wide and 1 high in 800 by 600 at 0.9 give 360 and 540, so 360 is used.
  if (w == 0 && h == 0)
    scale = 1.0;
  else if (w == 0)
    scale = ch / h * m_dFitZ;
  else if (h == 0)
    scale = cw / w * m_dFitY;
  else
    scale = std::min(cw / w * m_dFitY, ch / h * m_dFitZ);
  // The scale is a divisor elsewhere, so zero, infinity and NaN are replaced.
  m_dScale = scale > 0 && std::isfinite(scale) ? scale : 1.0;
}

void CSecView::Redraw() {
  m_bFitPending = 0;
  update();
}

void CSecView::Fit() {
  m_bFitPending = 1;
  update();
}

void CSecView::ClearSelection() {
  for (const auto& item : m_Items) item->m_bSelected = 0;
}

int CSecView::HitItem(vorn::Point p) const {
  int best = -1;
  double bestArea = 0;
  for (int i = 0; i < m_Items.GetCount(); ++i) {
    const CSecEditItem& item = *m_Items.GetAt(i);
    if (!item.HitFigure(p)) continue;
    const double area = item.GetArea(false);
    // The smallest figure wins, so an item lying inside a larger one can still be picked. On equal
    // areas the earlier item stays.
    if (best < 0 || area < bestArea) best = i, bestArea = area;
  }
  return best;
}

CSecEditItem* CSecView::HitBalloon(vorn::Point p) const {
  for (const auto& item : m_Items)
    if (item->m_bSelected && item->IsBlock() && item->HitBalloon(p)) return item.get();
  return nullptr;
}

void CSecView::BeginCellEdit(CPropCell* cell) {
  m_pEditCell = cell;
  const vorn::Rect& r = cell->m_rect;
  // At least 40 pixels wide, to leave room for typing in a narrow cell.
  m_CellEdit->setGeometry(r.left, r.top, std::max(r.right - r.left, 40), r.bottom - r.top);
  m_CellEdit->Open(QString::fromStdString(cell->m_strText), CCellEdit::Opening::cellText);
  m_CellEdit->show();
  m_bEditing = 1;
  vorn::HandKeyboardTo(*m_CellEdit);
  m_CellEdit->selectAll();
}

// The balloon's text as it was shown would round the value: an editor
// still holding it writes nothing.
bool CSecView::OnCellEditCommit() {
  // False is also the answer when no cell is open. The onCommit hook tells the two apart by
  // m_pEditCell, which stays set only after a refusal.
  if (!m_pEditCell) return false;
  if (m_CellEdit->Untouched()) {
    m_pEditCell = nullptr;
    return true;
  }
  if (!m_pEditCell->SetFromText(vorn::TypedNumberText(m_CellEdit->text().toStdString()))) {
    const char* label = nullptr;
    for (const auto& item : m_Items)
      if (!label) label = item->CellLabel(m_pEditCell);
    vorn::CurrentPrompts().Message(RefusedRealMessage(label ? label : ""), vorn::Buttons::ok, vorn::Icon::warning);
    return false;
  }
  m_pEditCell = nullptr;
  update();
  return true;
}

// ---------------------------------------------------------------------------
// Keys, wheel and mouse.

bool CSecView::event(QEvent* event) {
  return vorn::GuardedEvent(event, [&] { return QWidget::event(event); });
}

void CSecView::keyPressEvent(QKeyEvent* event) {
  if (!ShowsSection()) return QWidget::keyPressEvent(event);
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: Fit(); break;
    case Qt::Key_Left:
      // The arrows shift the drawing their own way by 10 pixels, which at scale 2 is 5 section
      // units.
      if (ctrl) m_dScale *= 0.9; else m_dCenterY += 10 / m_dScale;
      Redraw();
      break;
    case Qt::Key_Right:
      if (ctrl) m_dScale *= 1.1; else m_dCenterY -= 10 / m_dScale;
      Redraw();
      break;
    case Qt::Key_Up: m_dCenterZ -= 10 / m_dScale; Redraw(); break;
    case Qt::Key_Down: m_dCenterZ += 10 / m_dScale; Redraw(); break;
    case Qt::Key_F2:
    case Qt::Key_F3:
    case Qt::Key_F4: {
      const double fill = event->key() == Qt::Key_F2 ? 0.9 : event->key() == Qt::Key_F3 ? 0.7 : 0.5;
      m_dFitY = m_dFitZ = fill;
      // A scale still fixed by F7 would make FitToItems ignore the new fill share.
      m_bFixedScale = 0;
      Fit();
      break;
    }
    case Qt::Key_F5: g_bColorByMaterial = !g_bColorByMaterial; update(); break;
    case Qt::Key_F7: m_dFixedScale = m_dScale; m_bFixedScale = 1; break;
    case Qt::Key_F8: m_bFixedScale = 0; break;
    case Qt::Key_F9:
      if (ShiftHeld(*event)) DeleteColors(); else SaveColors();
      break;
    default: return QWidget::keyPressEvent(event);
  }
  event->accept();
}

void CSecView::SaveColors() {
  try {
    WriteSecColors(ColorFilePath(), m_Colors);
  } catch (const std::exception&) {
    return;
  }
  vorn::CurrentPrompts().Message("配色を保存しました。");
}

void CSecView::DeleteColors() {
  // Only the file goes; the colours loaded by the constructor stay in use in this view.
  std::remove(ColorFilePath().c_str());
  vorn::CurrentPrompts().Message("配色を削除しました。");
}

void CSecView::wheelEvent(QWheelEvent* event) {
  const int delta = event->angleDelta().y();
  m_bFitPending = 0;
  const int steps = std::abs(delta) / 120;
  // A delta of 240 makes two steps, so the scale grows by 1.1 twice, to 1.21 times its value.
  for (int i = 0; i < steps; ++i) m_dScale *= delta > 0 ? 1.1 : 0.9;
  // Keeps repeated zooming out from bringing the divisor down to zero.
  if (m_dScale < 1e-10) m_dScale = 1e-10;
  update();
  event->accept();
}

void CSecView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  setFocus();
  if (!ShowsSection()) return;
  m_ptPress = m_ptLast = ToPoint(event->position().toPoint());
  m_nDrag = ShiftHeld(*event) ? 2 : 1;
  // The picture at the moment of the press is held until the release. A plain press while
  // m_bEditing is set takes none.
  if (m_nDrag == 2 || !m_bEditing) m_Snapshot = grab();
}

void CSecView::mouseMoveEvent(QMouseEvent* event) {
  if (!ShowsSection()) return;
  const vorn::Point p = ToPoint(event->position().toPoint());
  double y, z;
  DeviceToModel(p, y, z);
  m_frame.ShowCursorPoint(y, z);
  if (m_nDrag == 0) return;
  setCursor(Qt::ArrowCursor);
  m_ptLast = p;
  update();
}

void CSecView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  // Reset before EndDrag, because the click handled there may open a cell editor and set it again.
  m_bEditing = 0;
  if (ShowsSection() && m_nDrag) EndDrag(ToPoint(event->position().toPoint()));
  m_nDrag = 0;
  m_Snapshot = QPixmap();
  update();
}

void CSecView::EndDrag(vorn::Point p) {
  const int px = m_ptPress.x, py = m_ptPress.y;
  const int cx = (m_rcClient.left() + m_rcClient.left() + m_rcClient.width()) / 2;
  const int cy = (m_rcClient.top() + m_rcClient.top() + m_rcClient.height()) / 2;
  if (m_nDrag == 2) {
    const int dx = std::abs(p.x - px), dy = std::abs(p.y - py);
    // A box without any size would leave the ratio below infinite.
    if (dx == 0 && dy == 0) return;
    // The centre moves to the middle of the box while the old scale still applies; scaling first
    // would misplace it.
    m_dCenterY += ((px + p.x) / 2 - cx) / m_dScale;
    m_dCenterZ -= ((py + p.y) / 2 - cy) / m_dScale;
    // A side of zero sets no limit. A box of 200 by 100 in an 800 by 600 client gives 4 and 6, and
    // the smaller keeps the whole box in view.
    double ratio = HUGE_VAL;
    if (dx) ratio = std::min(ratio, double(m_rcClient.width()) / dx);
    if (dy) ratio = std::min(ratio, double(m_rcClient.height()) / dy);
    m_dScale *= ratio;
    Redraw();
    return;
  }
  // Up to 3 pixels of movement in each direction still count as a click, so an unsteady hand does
  // not pan.
  if (std::abs(p.x - px) > 3 || std::abs(p.y - py) > 3) {
    // The point grabbed follows the pointer: 20 pixels to the right at scale 2 lower the centre by
    // 10.
    m_dCenterY -= (p.x - px) / m_dScale;
    m_dCenterZ += (p.y - py) / m_dScale;
    Redraw();
    return;
  }
  // Balloons come before the figures beneath them. A click on a balloon outside its cells changes
  // nothing, not even the selection.
  if (CSecEditItem* item = HitBalloon(p)) {
    if (CPropCell* cell = item->CellAt(p)) BeginCellEdit(cell);
    return;
  }
  const int hit = HitItem(p);
  // A click on empty ground therefore leaves nothing selected.
  ClearSelection();
  if (hit >= 0) m_Items.GetAt(hit)->m_bSelected = 1;
  update();
}

void CSecView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !ShowsSection()) return QWidget::mouseDoubleClickEvent(event);
  // Qt sends the double click in place of a second press, so m_nDrag stays 0 and the release that
  // follows ends no drag.
  EditItem(ToPoint(event->position().toPoint()));
}

void CSecView::EditItem(vorn::Point p) {
  const int hit = HitItem(p);
  // Here a figure goes before a balloon, unlike in a single click.
  CSecEditItem* item = hit >= 0 ? m_Items.GetAt(hit) : HitBalloon(p);
  if (!item) return;
  if (item->IsBlock()) {
    CMxSecBlock block;
    item->ToBlock(block);
    // The dialog works on a separate block, so leaving it without accepting keeps the item as it
    // was.
    if (!EditBlockDialog(this, block, &m_frame.Model())) return;
    item->FromBlock(block);
  } else {
    CMxSecRebar rebar;
    item->ToRebar(rebar);
    if (!EditBarGroupDialog(this, rebar, &m_frame.Model())) return;
    item->FromRebar(rebar);
  }
  update();
}

// The Edit menu as a popup in which only the copy can be chosen.
void CSecView::contextMenuEvent(QContextMenuEvent* event) {
  if (!rect().contains(event->pos())) return;
  const int chosen = ExecEditMenuPopup(this, event->globalPos(), [](int command) { return command == kEditCopy; });
  // The picture copied holds the value being typed in a balloon.
  if (chosen && CommitCellEdits(window())) OnCommand(chosen);
}

void CSecView::OnEditCopy() {
  // Put back after both renderings, so that copying leaves the rectangle behind the screen mapping
  // unchanged.
  const QRect saved = m_rcClient;
  QByteArray svg;
  QBuffer buffer(&svg);
  QSvgGenerator generator;
  generator.setOutputDevice(&buffer);
  generator.setSize(size());
  generator.setViewBox(rect());
  generator.setDescription(QStringLiteral("Z-Vorn"));
  {
    // The painter must be gone before svg is read, since the generator writes its document out
    // when painting ends.
    QPainter painter(&generator);
    Render(painter, rect());
  }
  QImage image(size(), QImage::Format_RGB32);
  {
    QPainter painter(&image);
    Render(painter, rect());
  }
  m_rcClient = saved;
  auto* data = new QMimeData;
  data->setData(QStringLiteral("image/svg+xml"), svg);
  data->setImageData(image);
  // The clipboard takes ownership of the data, so it is not deleted here.
  QApplication::clipboard()->setMimeData(data);
}

bool CSecView::OnCommand(int id) {
  if (id == kEditCopy) {
    OnEditCopy();
    return true;
  }
  if (id == 32847) {
    g_bOutlineOnly = !g_bOutlineOnly;
    update();
    return true;
  }
  return false;
}

bool CSecView::OnUpdateCommand(CCmdUI& ui) {
  switch (ui.m_nID) {
    case kEditCopy: ui.Enable(); return true;
    // On the text of the balloon being typed in, as its own keys would.
    case kEditCut:
    case kEditPaste: ui.Enable(m_CellEdit->isVisible() && m_CellEdit->hasFocus()); return true;
    case 32847: ui.Enable(); ui.SetCheck(g_bOutlineOnly != 0); return true;
    // Claimed by this view but disabled in every state.
    case 32842:
    case 32843:
    case 32844: ui.Enable(false); return true;
    default: return false;
  }
}
