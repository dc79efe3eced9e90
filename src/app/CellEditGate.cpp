#include "app/CellEditGate.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScrollBar>
#include <QShortcutEvent>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QToolButton>

#include "app/CellEdit.h"
#include "platform/qt/Guarded.h"

namespace {

bool IsModifierKey(int key) {
  return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
         key == Qt::Key_AltGr || key == Qt::Key_CapsLock || key == Qt::Key_NumLock;
}

// The menus start nothing themselves: what they trigger goes through the
// command route. A scroll bar only moves the view.
bool OnlyLeads(const QWidget* widget) {
  if (qobject_cast<const QMenu*>(widget) || qobject_cast<const QScrollBar*>(widget)) return true;
  for (; widget; widget = widget->parentWidget())
    if (qobject_cast<const QMenuBar*>(widget)) return true;
  return false;
}

// Ctrl+Tab and Ctrl+Shift+Tab bring another window forward, whichever
// widget has the keyboard: the editor's own keys are judged there too. While
// a modal window shows, no other window comes forward: they are keys as any.
bool MovesToAnotherWindow(const QKeyEvent& event) {
  const Qt::KeyboardModifiers mods = event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  const bool control = mods == Qt::ControlModifier || mods == (Qt::ControlModifier | Qt::ShiftModifier);
  return control && (event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab) &&
         !QApplication::activeModalWidget();
}

bool HoldsEveryEdit(const QWidget& frame) {
  for (const CCellEdit* edit : OpenCellEdits())
    if (!frame.isAncestorOf(edit)) return false;
  return true;
}

// The child window that a press on its close button or its close key
// (Ctrl+W) closes; null for other input.
const QMdiSubWindow* ClosedChildWindow(const QObject* receiver, const QEvent& event) {
  if (event.type() == QEvent::Shortcut) {
    const auto* menu = receiver ? qobject_cast<const QMenu*>(receiver->parent()) : nullptr;
    const auto* frame = menu ? qobject_cast<const QMdiSubWindow*>(menu->parent()) : nullptr;
    const bool close =
        QKeySequence::keyBindings(QKeySequence::Close).contains(static_cast<const QShortcutEvent&>(event).key());
    return close ? frame : nullptr;
  }
  const auto* frame = qobject_cast<const QMdiSubWindow*>(receiver);
  if (!frame || !frame->mdiArea() || event.type() != QEvent::MouseButtonPress) return nullptr;
  const auto& press = static_cast<const QMouseEvent&>(event);
  const bool onClose = press.button() == Qt::LeftButton && CloseButtonOf(*frame).contains(press.position().toPoint());
  return onClose ? frame : nullptr;
}

// Closing the window that holds the edits: the close itself enters the
// values, or asks whether to drop a refused one. Closing another window is
// input elsewhere.
bool ClosesTheEditsWindow(const QObject* receiver, const QEvent& event) {
  const QMdiSubWindow* closed = ClosedChildWindow(receiver, event);
  return closed && HoldsEveryEdit(*closed);
}

// The widget an input goes to, or the one a shortcut's action belongs to.
const QWidget* WidgetOf(const QObject* receiver) {
  for (; receiver; receiver = receiver->parent())
    if (receiver->isWidgetType()) return static_cast<const QWidget*>(receiver);
  return nullptr;
}

// A modal window that holds none of the editors came after them (a
// question of a close, a message): its answers start nothing, while it
// shows the windows behind it take no input and keep their text as it is.
bool GoesToAModalWindowOverTheEdits(const QObject* receiver) {
  const QWidget* widget = WidgetOf(receiver);
  const QWidget* modal = QApplication::activeModalWidget();
  if (!widget || !modal || widget->window() != modal) return false;
  for (const CCellEdit* edit : OpenCellEdits())
    if (modal->isAncestorOf(edit)) return false;
  return true;
}

}  // namespace

// The title bar inside the border the window keeps around it, as high as
// the style makes it; the window's top margin holds both (and the border
// twice while the window is minimised).
QRect CloseButtonOf(const QMdiSubWindow& frame) {
  QStyleOptionTitleBar option;
  option.initFrom(&frame);
  option.subControls = QStyle::SC_All;
  option.titleBarFlags = frame.windowFlags();
  option.titleBarState = frame.windowState();
  const QStyle& style = *frame.style();
  const int height = style.pixelMetric(QStyle::PM_TitleBarHeight, &option, &frame);
  const bool bordered = !style.styleHint(QStyle::SH_TitleBar_NoBorder, &option, &frame);
  const int border = bordered ? (frame.contentsMargins().top() - height) / (frame.isMinimized() ? 2 : 1) : 0;
  option.rect = QRect(border, border, frame.width() - 2 * border, height);
  return style.subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarCloseButton, &frame);
}

CCellEditGate::CCellEditGate(QObject* routedActions) : QObject(routedActions), m_pRoutedActions(routedActions) {
  qApp->installEventFilter(this);
}

CCellEditGate::~CCellEditGate() { qApp->removeEventFilter(this); }

bool CCellEditGate::IsRouted(const QAction* action) const { return action && action->parent() == m_pRoutedActions; }

bool CCellEditGate::StartsInput(const QObject* receiver, const QEvent& event) const {
  bool key = false;
  switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::ContextMenu:
    case QEvent::KeyPress:
      // The window system's input reaches the top-level window first, which
      // hands it on to the widget it goes to (the focus widget for a key,
      // after the shortcuts; the widget under the pointer for a click): it
      // is judged there.
      if (!receiver->isWidgetType()) return false;
      if (event.type() != QEvent::KeyPress) break;
      if (IsModifierKey(static_cast<const QKeyEvent&>(event).key())) return false;
      if (MovesToAnotherWindow(static_cast<const QKeyEvent&>(event))) return true;
      key = true;
      break;
    case QEvent::InputMethod: {
      // An input method sends its text straight to the focus widget: judged
      // as a key is, once it carries text (a composition or a commit).
      const auto& composed = static_cast<const QInputMethodEvent&>(event);
      if (!receiver->isWidgetType() || (composed.commitString().isEmpty() && composed.preeditString().isEmpty()))
        return false;
      key = true;
      break;
    }
    case QEvent::Shortcut:
      if (IsRouted(qobject_cast<const QAction*>(receiver))) return false;
      break;
    default: return false;
  }
  if (ClosesTheEditsWindow(receiver, event) || GoesToAModalWindowOverTheEdits(receiver)) return false;
  if (const auto* button = qobject_cast<const QToolButton*>(receiver); button && IsRouted(button->defaultAction()))
    return false;
  if (receiver->isWidgetType() && OnlyLeads(static_cast<const QWidget*>(receiver))) return false;
  for (const CCellEdit* edit : OpenCellEdits())
    if (edit->OwnsInput(receiver, key)) return false;
  return true;
}

bool CCellEditGate::EndsRefusedGesture(const QObject* receiver, const QEvent& event) const {
  if (!m_pRefusedPress || receiver != m_pRefusedPress) return false;
  if (event.type() == QEvent::MouseButtonDblClick) return true;
  return event.type() == QEvent::ContextMenu &&
         static_cast<const QContextMenuEvent&>(event).reason() == QContextMenuEvent::Mouse;
}

bool CCellEditGate::eventFilter(QObject* watched, QEvent* event) {
  return vorn::GuardedEvent(event, [&] {
    if (CellEditCommitRunning() || OpenCellEdits().empty() || !StartsInput(watched, *event)) return false;
    if (EndsRefusedGesture(watched, *event)) {
      event->accept();
      return true;
    }
    m_pRefusedPress = nullptr;
    if (CommitOpenCellEdits()) return false;
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
      m_pRefusedPress = watched;
    event->accept();
    return true;
  });
}
