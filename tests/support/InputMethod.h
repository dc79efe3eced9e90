#pragma once
// What a platform input method sends while a person composes Japanese (or
// full-width digits), as the input context of the tests does it
// (support/TestInputContext.h): to the object that has the focus, a pre-edit
// for each key of the composition, which the input method shows and the
// context remembers; then the text committed, followed by an empty event, or,
// when the composition is cancelled (Escape in the input method), an empty
// event alone. What becomes of a composition left showing when the focus
// moves or the input method is reset depends on the framework the context
// acts as.
#include <QApplication>
#include <QInputMethodEvent>
#include <QList>
#include <QMetaObject>
#include <QTest>
#include <QTextCharFormat>
#include <functional>
#include <memory>

#include "support/TestInputContext.h"
#include "support/WindowInput.h"

namespace InputMethod {

// The input method's events reach the program as a platform hands them on
// from its bus: each from a call of its own, queued, in the order sent.
inline QObject& Bus() {
  static QObject* bus = new QObject;
  return *bus;
}
inline void Post(const std::function<void()>& job) { QMetaObject::invokeMethod(&Bus(), job, Qt::QueuedConnection); }

// While keys are typed ahead the bus holds what the input method sends until
// the program takes it (the tests' Settle); otherwise each event is delivered
// at once.
inline bool& TypingAhead() {
  static bool ahead = false;
  return ahead;
}
class TypedAhead {
 public:
  TypedAhead() { TypingAhead() = true; }
  ~TypedAhead() { TypingAhead() = false; }
  TypedAhead(const TypedAhead&) = delete;
  TypedAhead& operator=(const TypedAhead&) = delete;
};
inline void Deliver() {
  if (!TypingAhead()) QCoreApplication::sendPostedEvents(&Bus(), QEvent::MetaCall);
}

// `delivered` is what the context makes of the event once it has delivered it.
inline void Send(const QInputMethodEvent& event, const std::function<void()>& delivered = {}) {
  std::shared_ptr<QInputMethodEvent> sent(event.clone());
  Post([sent, delivered] {
    if (QObject* focus = QGuiApplication::focusObject()) QApplication::sendEvent(focus, sent.get());
    if (delivered) delivered();
  });
  Deliver();
}

// The input method hides its pre-edit: an empty event.
inline void SendEmpty() {
  QInputMethodEvent empty;
  Send(empty, [] {
    if (ContextForgetsAtAHide()) ContextRemembers(QString());
  });
}

// A key the input method does not take, handed back to the program in its
// turn among the input method's events.
inline void HandBack(Qt::Key key) {
  Post([key] { QTest::keyClick(WindowInput::KeyWindow(), key); });
  Deliver();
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
  InputMethodShows(text);
  Send(event, [text] { ContextRemembers(text); });
}

// The composition ends with the text committed; the context forgets the
// pre-edit once the commit has been handled, and the pre-edit is hidden.
inline void Commit(const QString& text) {
  QInputMethodEvent event;
  event.setCommitString(text);
  InputMethodShows(QString());
  Send(event, [] { ContextRemembers(QString()); });
  SendEmpty();
}

// The composition is cancelled: the pre-edit is hidden.
inline void Cancel() {
  InputMethodShows(QString());
  SendEmpty();
}

// The input method hides the pre-edit of its own accord (the window lost
// the keyboard, and the input method heard of it first), committing nothing.
inline void Hide() { Cancel(); }

// Enter as a person presses it: the input method commits a composition it
// still shows, and otherwise hands the key on.
inline void Enter() {
  const QString shown = ShownByTheInputMethod();
  if (shown.isEmpty())
    QTest::keyClick(WindowInput::KeyWindow(), Qt::Key_Return);
  else
    Commit(shown);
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
