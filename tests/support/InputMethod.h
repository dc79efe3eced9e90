#pragma once
// What a platform input method sends while a person composes Japanese (or
// full-width digits), as the input context of the tests does it
// (support/TestInputContext.h): to the object that has the focus, a pre-edit
// for each key of the composition, which the context remembers and the input
// method shows; then the text committed, followed by an empty event, or, when
// the composition is cancelled (Escape in the input method), an empty event
// alone while the context still remembers the pre-edit, to commit it at the
// next focus change unless it is told to forget it. A composition left
// showing is committed by the context when the focus moves, and once more by
// the input method, later (the event loop delivers that).
#include <QApplication>
#include <QInputMethodEvent>
#include <QList>
#include <QTextCharFormat>

#include "support/TestInputContext.h"

namespace InputMethod {

inline void Send(QInputMethodEvent& event) {
  if (QObject* focus = QGuiApplication::focusObject()) QApplication::sendEvent(focus, &event);
}

inline void SendEmpty() {
  QInputMethodEvent empty;
  Send(empty);
}

// The composition so far, underlined, with the caret at its end.
inline void PreEdit(const QString& text) {
  QTextCharFormat underlined;
  underlined.setFontUnderline(true);
  const QList<QInputMethodEvent::Attribute> attributes{
      {QInputMethodEvent::TextFormat, 0, static_cast<int>(text.size()), underlined},
      {QInputMethodEvent::Cursor, static_cast<int>(text.size()), 1, QVariant()},
  };
  QInputMethodEvent event(text, attributes);
  Send(event);
  Show(text);
}

// The composition ends with the text committed; the context forgets the
// pre-edit once the commit has been handled, and the pre-edit is hidden.
inline void Commit(const QString& text) {
  QInputMethodEvent event;
  event.setCommitString(text);
  Send(event);
  Forget();
  Hide();
  SendEmpty();
}

// The composition is cancelled: the pre-edit is hidden, and the context
// still remembers it.
inline void Cancel() {
  Hide();
  SendEmpty();
}

// A composition growing one character a key, left showing.
inline void Begin(const QString& text) {
  for (qsizetype length = 1; length <= text.size(); ++length) PreEdit(text.left(length));
}

// A composition growing one character a key, then committed or cancelled.
inline void Compose(const QString& text, bool commit = true) {
  Begin(text);
  if (commit)
    Commit(text);
  else
    Cancel();
}

}  // namespace InputMethod
