#include "app/CellEditGate.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QToolButton>

#include "app/CellEdit.h"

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

}  // namespace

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
}
