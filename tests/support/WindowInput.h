#pragma once
// Keys and clicks sent as the window system sends them: to a top-level
// window, which hands them on as Qt does for real input (shortcuts first,
// then the focus widget for a key; the widget under the pointer for a
// click, after giving it the focus). A test that sends an event straight to
// a widget skips all of that, and with it what the program does first.
#include <QAbstractItemView>
#include <QApplication>
#include <QDropEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QScrollArea>
#include <QTest>
#include <QUrl>
#include <QWidget>
#include <QWindow>
#include <QWheelEvent>
#include <string>

namespace WindowInput {

// The native window that holds the widget (its top-level widget's).
inline QWindow* WindowOf(QWidget* widget) {
  QWidget* top = widget->window();
  if (!top->windowHandle()) top->winId();
  return top->windowHandle();
}

// A point of the widget in its window's coordinates; the centre by default.
inline QPoint InWindow(QWidget* widget, QPoint at) {
  return widget->mapTo(widget->window(), at == QPoint(-1, -1) ? widget->rect().center() : at);
}

// The widget a click at the point of the widget reaches in its window.
inline QWidget* WidgetAt(QWidget* widget, QPoint at = {-1, -1}) {
  QWidget* top = widget->window();
  QWidget* hit = top->childAt(InWindow(widget, at));
  return hit ? hit : top;
}

// The window the keyboard reaches: the focus window, else the active one.
inline QWindow* KeyWindow() {
  if (QWindow* window = QGuiApplication::focusWindow()) return window;
  if (QWidget* active = QApplication::activeWindow()) return WindowOf(active);
  return nullptr;
}

// Brings the MDI window that holds the widget to the front, as a click on
// its title bar does: another window may cover the widget.
inline void BringForward(QWidget* widget) {
  for (QWidget* w = widget; w; w = w->parentWidget())
    if (auto* frame = qobject_cast<QMdiSubWindow*>(w); frame && frame->mdiArea()) {
      if (frame->mdiArea()->activeSubWindow() != frame) frame->mdiArea()->setActiveSubWindow(frame);
      return;
    }
}

inline void Click(QWidget* widget, QPoint at = {-1, -1}, Qt::MouseButton button = Qt::LeftButton,
                  Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::mouseClick(WindowOf(widget), button, modifiers, InWindow(widget, at));
}
inline void DoubleClick(QWidget* widget, QPoint at = {-1, -1}, Qt::MouseButton button = Qt::LeftButton,
                        Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::mouseDClick(WindowOf(widget), button, modifiers, InWindow(widget, at));
}
inline void Press(QWidget* widget, QPoint at = {-1, -1}, Qt::MouseButton button = Qt::LeftButton,
                  Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::mousePress(WindowOf(widget), button, modifiers, InWindow(widget, at));
}
inline void Release(QWidget* widget, QPoint at = {-1, -1}, Qt::MouseButton button = Qt::LeftButton,
                    Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::mouseRelease(WindowOf(widget), button, modifiers, InWindow(widget, at));
}
inline void Move(QWidget* widget, QPoint at = {-1, -1}) { QTest::mouseMove(WindowOf(widget), InWindow(widget, at)); }

// A wheel turn over a point of the widget, in notches (120 eighths of a degree each).
inline void Wheel(QWidget* widget, QPoint at, int notches, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWindow* window = WindowOf(widget);
  const QPointF local = InWindow(widget, at);
  QWheelEvent wheel(local, window->mapToGlobal(local), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, modifiers,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(window, &wheel);
  QApplication::processEvents();
}

// A key pressed and released, with its modifiers, on the window the keyboard reaches.
inline void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(KeyWindow(), key, modifiers);
}

// A key to the window that holds the widget: a dialog or a menu as it
// shows, before the window system has made it the window with the keyboard.
inline void Key(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(WindowOf(widget), key, modifiers);
}

// The keys that type the text, one character at a time.
inline void Type(const QString& text) {
  for (char32_t code : text.toUcs4()) {
    const QString ch = QString::fromUcs4(&code, 1);
    QWindow* window = KeyWindow();
    if (code > 0x20 && code < 0x7f) {
      QTest::keyClick(window, static_cast<char>(code));
    } else if (code == ' ') {
      QTest::keyClick(window, Qt::Key_Space);
    } else {
      QTest::sendKeyEvent(QTest::Press, window, Qt::Key_unknown, ch, Qt::NoModifier);
      QTest::sendKeyEvent(QTest::Release, window, Qt::Key_unknown, ch, Qt::NoModifier);
    }
  }
}

// A click on a control of a bar, scrolled into sight first as the user would.
inline void ClickInSight(QWidget* control) {
  for (QWidget* up = control->parentWidget(); up; up = up->parentWidget())
    if (auto* scroll = qobject_cast<QScrollArea*>(up)) scroll->ensureWidgetVisible(control);
  QApplication::processEvents();
  Click(control);
}

// A text typed over a box's text, key by key, as a person does: a click into
// the box (which gives its window the keyboard, as the window manager does),
// the old text selected and deleted, then the keys of the new one.
inline void Retype(QWidget* box, const QString& text) {
  ClickInSight(box);
  if (KeyWindow() != WindowOf(box)) {
    box->window()->activateWindow();
    (void)QTest::qWaitForWindowActive(box->window());
  }
  Key(Qt::Key_End);
  Key(Qt::Key_Home, Qt::ShiftModifier);
  Key(Qt::Key_Delete);
  Type(text);
}

// A file dragged over a window and dropped there, as a file manager drops
// it; whether the window took the drag.
inline bool DropFile(QWidget* window, const std::string& path) {
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window, &enter);
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window, &drop);
  return enter.isAccepted();
}

// A click on a row of a list.
inline void ClickRow(QAbstractItemView& list, int row) {
  Click(list.viewport(), list.visualRect(list.model()->index(row, 0)).center());
}

}  // namespace WindowInput
