#include "platform/qt/CompositionDelivery.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <algorithm>
#include <utility>

#include "platform/NumberText.h"
#include "platform/qt/Keyboard.h"

namespace vorn {

namespace {

// The line edit that composes what `receiver` is given: itself, or the line
// edit of an editable combo box, which hands its events on to it.
QLineEdit* LineEditOf(QObject* receiver) {
  if (auto* combo = qobject_cast<QComboBox*>(receiver)) return combo->lineEdit();
  return qobject_cast<QLineEdit*>(receiver);
}

bool TakesNoInputMethod(QObject* receiver) {
  const QLineEdit* edit = LineEditOf(receiver);
  return edit && edit->isReadOnly();
}

bool Taken(QInputMethodEvent& event) {
  event.accept();
  return true;
}

// Whether `text` begins with `start`, or with what spells the same as it
// does in a number: the input method may rewrite a mark as it takes the next
// key (kana mode's "ー" before a digit becomes the minus sign).
bool BeginsAsTyped(const QString& text, const QString& start) {
  if (text.startsWith(start)) return true;
  return text.size() >= start.size() && NumberCharactersInAscii(text.left(start.size()).toStdString()) ==
                                             NumberCharactersInAscii(start.toStdString());
}

bool IsEmpty(const QInputMethodEvent& event) {
  return event.preeditString().isEmpty() && event.commitString().isEmpty();
}

// What the input method is told of by the mouse and the wheel, before the
// widget under the pointer acts on them.
bool IsPressOrWheel(const QEvent& event) {
  switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::TabletPress:
    case QEvent::TouchBegin:
    case QEvent::Wheel: return true;
    default: return false;
  }
}

}  // namespace

void CCompositionDelivery::BeforeDelivering(QObject* receiver, const QEvent& event) {
  const std::optional<Composition> justEnded = std::exchange(m_justEnded, std::nullopt);
  if (IsPressOrWheel(event)) {
    CommitShown();
    return;
  }
  switch (event.type()) {
    // Qt's ibus context commits at a focus change just before it tells the
    // widget losing the focus that it is about to change, and resets the
    // input method with it.
    case QEvent::FocusAboutToChange:
      if (justEnded) AwaitAnswer(justEnded->text, false, true);
      return;
    // The keyboard leaving the object composed in where Qt commits nothing:
    // to the menu bar or a popup, or with fcitx5's commit still to come.
    case QEvent::FocusOut:
      if (m_shown && m_shown->receiver == receiver) CommitShownNow();
      return;
    default: return;
  }
}

void CCompositionDelivery::Answered(QObject* receiver, QInputMethodQueryEvent& query) const {
  if ((query.queries() & Qt::ImEnabled) && TakesNoInputMethod(receiver)) query.setValue(Qt::ImEnabled, false);
}

const CCompositionDelivery::Receiving* CCompositionDelivery::Handling(const QObject* receiver) const {
  for (const Receiving* r = m_pReceiving; r; r = r->outer)
    if (r->receiver == receiver) return r;
  return nullptr;
}

bool CCompositionDelivery::IsAnswerToReset(const QInputMethodEvent& event) const {
  if (m_answer->continued) return false;
  if (IsEmpty(event)) return true;
  const QString& preEdit = event.preeditString();
  const QString& commit = event.commitString();
  if (commit.isEmpty()) return preEdit == m_answer->text && m_answer->commitsAgain && !m_answer->hidden;
  return preEdit.isEmpty() && event.replacementLength() == 0 && commit == m_answer->text;
}

// The answer is whole once the pre-edit is hidden where the input method
// commits nothing again, and once it has committed again where it does
// (ibus after the hide; fcitx5, when the program's reset found no object with
// the focus to commit to, as the focus leaves, before it). A commit of the
// text before the hide is the input method's own Enter, which reached it
// before the reset did.
void CCompositionDelivery::TakeAnswer(const QInputMethodEvent& event) {
  if (!event.commitString().isEmpty()) {
    m_answer.reset();
  } else if (IsEmpty(event)) {
    m_answer->hidden = true;
    if (!m_answer->commitsAgain) m_answer.reset();
  }
}

void CCompositionDelivery::AwaitAnswer(const QString& shown, bool hidden, bool commitsAgain) {
  if (shown.isEmpty() || (hidden && !commitsAgain))
    m_answer.reset();
  else
    m_answer = AwaitedAnswer{shown, hidden, commitsAgain};
}

// The input method forgets its composition; what it commits to the focus
// while it does so was committed already, and tells that it will not commit
// it again.
void CCompositionDelivery::ResetInputMethod(const QString& shown, bool hidden) {
  bool committed = false;
  {
    const QScopedValueRollback resetting(m_nResetting, m_nResetting + 1);
    const QScopedValueRollback committedWhileResetting(m_bCommittedWhileResetting, false);
    QGuiApplication::inputMethod()->reset();
    committed = m_bCommittedWhileResetting;
  }
  AwaitAnswer(shown, hidden, !committed);
}

// A command that the composition's own event starts (a grid committing its
// other edits before it shows the composition) leaves it to go on.
void CCompositionDelivery::CommitShown() {
  if (m_shown && m_shown->receiver && Handling(m_shown->receiver)) return;
  CommitShownNow();
}

void CCompositionDelivery::CommitShownNow(bool hidden) {
  const std::optional<Composition> shown = std::exchange(m_shown, std::nullopt);
  if (!shown) return;
  CommitOwn(*shown);
  ResetInputMethod(shown->text, hidden);
}

// The held commit goes where it was sent, once that object has handled the
// event it came in; to an object gone it goes nowhere.
void CCompositionDelivery::DeliverHeld() {
  if (const std::optional<HeldCommit> held = std::exchange(m_held, std::nullopt))
    CommitOwn(Composition{held->receiver, held->text});
}

// A commit of ours is the composition's end, never an answer to a reset.
void CCompositionDelivery::CommitOwn(const Composition& composition) {
  if (!composition.receiver) return;
  QInputMethodEvent commit;
  commit.setCommitString(composition.text);
  const QScopedValueRollback own(m_bCommittingOwn, true);
  QCoreApplication::sendEvent(composition.receiver, &commit);
}

// The first pre-edit a line edit gets in a composition may take its selected
// text away; what it held is kept for a cancel.
void CCompositionDelivery::RememberTextBefore(QObject* receiver) {
  QLineEdit* edit = LineEditOf(receiver);
  if (!edit || (m_before && m_before->edit == edit)) return;
  m_before = TextBefore{edit, edit->text(), edit->selectionStart(), static_cast<int>(edit->selectedText().size()),
                        edit->cursorPosition(), std::nullopt};
}

void CCompositionDelivery::RememberComposedOver() {
  if (m_before && m_before->edit && !m_before->composedOver) m_before->composedOver = m_before->edit->text();
}

// Only what the composition itself took is given back: a text changed
// meanwhile by other means (a paste) stays as it is.
void CCompositionDelivery::EndCancelledComposition() {
  ResetInputMethod(QString());
  const std::optional<TextBefore> before = std::exchange(m_before, std::nullopt);
  if (!before || !before->edit) return;
  QLineEdit& edit = *before->edit;
  if (edit.text() == before->text || edit.text() != before->composedOver.value_or(edit.text())) return;
  edit.setText(before->text);
  if (before->selectionLength > 0)
    edit.setSelection(before->selectionStart, before->selectionLength);
  else
    edit.setCursorPosition(before->cursor);
}

// The attributes of an event without the first `length` characters of its
// pre-edit, moved with them.
QList<QInputMethodEvent::Attribute> AttributesWithoutFirst(const QInputMethodEvent& event, qsizetype length) {
  QList<QInputMethodEvent::Attribute> attributes;
  const int cut = static_cast<int>(length);
  for (QInputMethodEvent::Attribute attribute : event.attributes()) {
    if (attribute.type == QInputMethodEvent::TextFormat || attribute.type == QInputMethodEvent::Cursor) {
      const int end = std::max(0, attribute.start + attribute.length - cut);
      attribute.start = std::max(0, attribute.start - cut);
      if (attribute.type == QInputMethodEvent::TextFormat) attribute.length = end - attribute.start;
    }
    attributes.append(attribute);
  }
  return attributes;
}

// A pre-edit or commit that goes on from the text the program committed, as
// the input method sends it when keys reached it before the reset did.
bool CCompositionDelivery::ContinuesAnswered(const QInputMethodEvent& event) const {
  const QString& preEdit = event.preeditString();
  const QString& commit = event.commitString();
  if ((!preEdit.isEmpty() && !commit.isEmpty()) || event.replacementLength() != 0) return false;
  const QString& text = commit.isEmpty() ? preEdit : commit;
  const qsizetype shortest = m_answer->text.size() + (m_answer->continued && !commit.isEmpty() ? 0 : 1);
  return text.size() >= shortest && BeginsAsTyped(text, m_answer->text);
}

bool CCompositionDelivery::Deliver(QObject* receiver, QInputMethodEvent& event, const Delivery& deliver) {
  m_justEnded.reset();
  if (m_nResetting > 0) {
    if (!event.commitString().isEmpty()) m_bCommittedWhileResetting = true;
    return Taken(event);
  }
  if (const Receiving* handling = Handling(receiver)) {
    // Qt's context commits a pre-edit to an object still handling one when a
    // handler moves the focus or resets the input method: the one it
    // remembers, which may be the one before. What shows is the one handled.
    const QString& handled = handling->event.preeditString();
    if (!event.commitString().isEmpty() && event.preeditString().isEmpty() &&
        handling->event.commitString().isEmpty()) {
      const QString& text = handled.isEmpty() ? event.commitString() : handled;
      m_held = HeldCommit{receiver, text};
      AwaitAnswer(text, false, true);
      m_shown.reset();
    }
    return Taken(event);
  }
  // The answer comes to the object with the focus; one that hands it on
  // (a grid to its cell editor) hands on what is typed of it.
  if (m_answer && !m_bCommittingOwn && !m_pReceiving) {
    if (IsAnswerToReset(event)) {
      TakeAnswer(event);
      return Taken(event);
    }
    // The input method hides what went on from the text committed as the
    // reset reaches it: ibus commits it next, fcitx5 forgets it, and it is
    // committed where it shows.
    if (m_answer->continued && IsEmpty(event)) {
      if (m_answer->commitsAgain) {
        m_answer->hidden = true;
      } else {
        m_answer.reset();
        CommitShownNow(true);
      }
      return Taken(event);
    }
    // What goes on from the text committed is typed from there on.
    if (ContinuesAnswered(event)) {
      const qsizetype length = m_answer->text.size();
      QInputMethodEvent rest(event.preeditString().mid(length), AttributesWithoutFirst(event, length));
      if (!event.commitString().isEmpty()) rest.setCommitString(event.commitString().mid(length));
      m_answer->continued = true;
      if (!event.commitString().isEmpty()) m_answer.reset();
      const bool result = DeliverTyped(receiver, rest, deliver);
      event.setAccepted(rest.isAccepted());
      return result;
    }
    m_answer.reset();
  }
  if (TakesNoInputMethod(receiver)) return Taken(event);
  return DeliverTyped(receiver, event, deliver);
}

bool CCompositionDelivery::DeliverTyped(QObject* receiver, QInputMethodEvent& event, const Delivery& deliver) {
  const bool composing = !event.preeditString().isEmpty();
  const bool committed = !event.commitString().isEmpty();
  // Objects that hand the event on to another (a grid to its cell editor)
  // deliver it again, inside: the composition is the outermost one's.
  const bool outermost = !m_pReceiving;
  bool endsComposition = false, cancelled = false;
  if (outermost) {
    endsComposition = committed && !composing && m_shown;
    cancelled = !committed && !composing && m_shown;
    // The input method hides the pre-edit of a window losing the keyboard.
    if (cancelled && !KeyboardIsInTheProgram()) {
      CommitShownNow(true);
      return Taken(event);
    }
    if (composing)
      m_shown = Composition{receiver, event.preeditString()};
    else
      m_shown.reset();
  }
  if (composing && !committed) RememberTextBefore(receiver);
  bool result = false;
  {
    const Receiving receiving{receiver, event, m_pReceiving};
    const QScopedValueRollback innermost(m_pReceiving, &receiving);
    result = deliver(event);
  }
  if (committed) {
    m_before.reset();
    if (composing) RememberTextBefore(receiver);
  } else if (composing) {
    RememberComposedOver();
  } else if (cancelled) {
    EndCancelledComposition();
  }
  if (m_held && !Handling(m_held->receiver)) DeliverHeld();
  // fcitx5's context commits to the object the focus left, and takes the
  // focus from the input method, which forgets the composition: what it
  // sends of it meanwhile is answer too.
  if (endsComposition && receiver != QGuiApplication::focusObject())
    AwaitAnswer(event.commitString(), false, false);
  else if (endsComposition)
    m_justEnded = Composition{receiver, event.commitString()};
  return result;
}

}  // namespace vorn
