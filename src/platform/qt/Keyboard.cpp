#include "platform/qt/Keyboard.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <memory>
#include <optional>
#include <utility>
#include <xcb/xcb.h>

#include "platform/qt/Guarded.h"

namespace vorn {

namespace {

// The window that X gives the keyboard to; nullopt where the program does
// not run on X or X does not say.
std::optional<xcb_window_t> XFocusWindow() {
  const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (!connection) return std::nullopt;
  const std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&std::free)> reply(
      xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr), &std::free);
  if (!reply || reply->focus == XCB_INPUT_FOCUS_POINTER_ROOT) return std::nullopt;
  return reply->focus;
}

bool AskTheWindowSystem() {
  const std::optional<xcb_window_t> focus = XFocusWindow();
  if (!focus) return QGuiApplication::focusWindow() != nullptr;
  for (QWindow* window : QGuiApplication::allWindows())
    if (window->handle() && static_cast<xcb_window_t>(window->winId()) == *focus) return true;
  return false;
}

KeyboardOwnerQuery g_keyboardOwnerQuery = AskTheWindowSystem;

}  // namespace

bool KeyboardIsInTheProgram() { return g_keyboardOwnerQuery(); }

KeyboardOwnerQuery SetKeyboardOwnerQuery(KeyboardOwnerQuery query) {
  return std::exchange(g_keyboardOwnerQuery, query);
}

void KeepInputMethodOnTheFocus(QGuiApplication& application) {
  Connect(&application, &QGuiApplication::focusObjectChanged, &application, [](QObject* object) {
    QWindow* window = QGuiApplication::focusWindow();
    if (window && object != window->focusObject()) emit window->focusObjectChanged(window->focusObject());
  });
}

// Qt leaves the input method alone only when a popup takes the keyboard.
void HandKeyboardTo(QWidget& widget) { widget.setFocus(Qt::PopupFocusReason); }

}  // namespace vorn
