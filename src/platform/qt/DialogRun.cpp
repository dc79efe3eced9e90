#include "platform/qt/DialogRun.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QInputMethodEvent>
#include <QKeyEvent>

#include "platform/qt/Guarded.h"

namespace vorn {

namespace {

// While the dialog is open: the input addressed to other windows is its own
// when it is a key or an input method's text, and dropped when it would
// start anything there (a file dropped on the main window could close the
// document under the dialog).
class CHoldOtherWindows : public QObject {
 public:
  explicit CHoldOtherWindows(QDialog& dialog) : m_dialog(dialog) { qApp->installEventFilter(this); }
  ~CHoldOtherWindows() override { qApp->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    return vorn::GuardedEvent(event, [&] { return Hold(watched, event); });
  }

 private:
  // Judged where the window hands the input on to its widgets (or, for a
  // shortcut, at its action); true when the input goes no further.
  bool Hold(QObject* watched, QEvent* event) {
    if (!watched->isWidgetType() && event->type() != QEvent::Shortcut) return false;
    switch (event->type()) {
      case QEvent::ShortcutOverride:  // no shortcut of another window fires: the key comes as a key
        if (Outside(watched)) event->accept();
        return false;
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
        if (!Outside(watched)) return false;
        Forward(static_cast<const QKeyEvent&>(*event));
        return true;
      case QEvent::InputMethod:
        if (!Outside(watched)) return false;
        Forward(static_cast<const QInputMethodEvent&>(*event));
        return true;
      case QEvent::Shortcut:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::Wheel:
      case QEvent::ContextMenu:
        return Outside(watched);
      case QEvent::Close:
        if (!event->spontaneous() || !Outside(watched)) return false;
        event->ignore();
        return true;
      case QEvent::DragEnter:
      case QEvent::DragMove:
      case QEvent::Drop:
        if (!Outside(watched)) return false;
        event->ignore();
        return true;
      default: return false;
    }
  }

  // A receiver that is no part of the dialog (nor of a menu it opened).
  bool Outside(const QObject* receiver) const {
    for (const QObject* o = receiver; o; o = o->parent())
      if (o == &m_dialog) return false;
    return true;
  }
  QWidget* Target() const { return m_dialog.focusWidget() ? m_dialog.focusWidget() : &m_dialog; }
  void Forward(const QKeyEvent& key) {
    QKeyEvent copy(key.type(), key.key(), key.modifiers(), key.text(), key.isAutoRepeat(), key.count());
    QApplication::sendEvent(Target(), &copy);
  }
  void Forward(const QInputMethodEvent& text) {
    QInputMethodEvent copy(text.preeditString(), text.attributes());
    copy.setCommitString(text.commitString(), text.replacementStart(), text.replacementLength());
    QApplication::sendEvent(Target(), &copy);
  }

  QDialog& m_dialog;
};

}  // namespace

int RunTakingTypedAhead(QDialog& dialog) {
  const CHoldOtherWindows hold(dialog);
  QEventLoop loop;
  Connect(&dialog, &QDialog::finished, &loop, &QEventLoop::quit);
  dialog.setModal(false);
  dialog.show();
  dialog.raise();
  dialog.activateWindow();
  loop.exec(QEventLoop::DialogExec);
  return dialog.result();
}

}  // namespace vorn
