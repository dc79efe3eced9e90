/*
 * Holds the search and jump state the grid windows share, and tells whether a key is held down.
 */
#include "app/GridGlobals.h"

#include <QGuiApplication>

std::string g_strFindText;
int g_nFindDirection = 1;
int g_bFindExact = 0;

CMxError g_CurrentError;

int IsKeyDown(int key) {
  if (key == Qt::LeftButton) return (QGuiApplication::mouseButtons() & Qt::LeftButton) ? 1 : 0;
  // Asks the system itself; keyboardModifiers() would reflect only events already received.
  const Qt::KeyboardModifiers held = QGuiApplication::queryKeyboardModifiers();
  switch (key) {
    case Qt::Key_Shift: return (held & Qt::ShiftModifier) ? 1 : 0;
    case Qt::Key_Control: return (held & Qt::ControlModifier) ? 1 : 0;
    case Qt::Key_Alt: return (held & Qt::AltModifier) ? 1 : 0;
    default: return 0;
  }
}
