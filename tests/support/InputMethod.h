#pragma once
// What a platform input method sends while a person composes Japanese (or
// full-width digits): to the object that has the focus, a pre-edit for each
// key of the composition, then the text committed, or an empty event when
// the composition is cancelled (Escape in the input method).
#include <QApplication>
#include <QInputMethodEvent>
#include <QList>
#include <QTextCharFormat>

namespace InputMethod {

inline void Send(QInputMethodEvent& event) {
  if (QObject* focus = QGuiApplication::focusObject()) QApplication::sendEvent(focus, &event);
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
}

// The composition ends with the text committed.
inline void Commit(const QString& text) {
  QInputMethodEvent event;
  event.setCommitString(text);
  Send(event);
}

// The composition ends with nothing committed: the pre-edit goes.
inline void Cancel() {
  QInputMethodEvent event;
  Send(event);
}

// A composition growing one character a key, then committed or cancelled.
inline void Compose(const QString& text, bool commit = true) {
  for (qsizetype length = 1; length <= text.size(); ++length) PreEdit(text.left(length));
  if (commit)
    Commit(text);
  else
    Cancel();
}

}  // namespace InputMethod
