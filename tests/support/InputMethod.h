#pragma once
// What a platform input method sends while a person composes Japanese (or
// full-width digits), as the input context of the tests does it
// (support/TestInputContext.h): to the object that has the focus, a pre-edit
// for each key of the composition, which the context remembers and the input
// method shows; then the text committed, followed by an empty event, or, when
// the composition is cancelled (Escape in the input method), an empty event
// alone. What becomes of a composition left showing when the focus moves or
// the input method is reset depends on the framework the context acts as.
#include <QApplication>
#include <QInputMethodEvent>
#include <QList>
#include <QMetaObject>
#include <QTextCharFormat>
#include <functional>
#include <memory>

#include "support/TestInputContext.h"

namespace InputMethod {

// The input method's events reach the program as a platform hands them on
// from its bus: each from a call of its own, queued, in the order sent.
inline QObject& Bus() {
  static QObject* bus = new QObject;
  return *bus;
}
inline void Post(const std::function<void()>& job) { QMetaObject::invokeMethod(&Bus(), job, Qt::QueuedConnection); }

inline void Send(const QInputMethodEvent& event) {
  std::shared_ptr<QInputMethodEvent> sent(event.clone());
  Post([sent] {
    if (QObject* focus = QGuiApplication::focusObject()) QApplication::sendEvent(focus, sent.get());
  });
  QCoreApplication::sendPostedEvents(&Bus(), QEvent::MetaCall);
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
  Show(text);
  Send(event);
}

// The composition ends with the text committed; the context forgets the
// pre-edit once the commit has been handled, and the pre-edit is hidden.
inline void Commit(const QString& text) {
  QInputMethodEvent event;
  event.setCommitString(text);
  Send(event);
  Committed();
  SendEmpty();
}

// The composition is cancelled: the pre-edit is hidden.
inline void Cancel() {
  Cancelled();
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
