#include "platform/qt/CompositionDelivery.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <algorithm>
#include <utility>

namespace vorn {

namespace {

// The line edit that composes what `receiver` is given: itself, or the line
// edit of an editable combo box, which hands its events on to it.
QLineEdit* LineEditOf(QObject* receiver) {
  if (auto* combo = qobject_cast<QComboBox*>(receiver)) return combo->lineEdit();
  return qobject_cast<QLineEdit*>(receiver);
}

bool Taken(QInputMethodEvent& event) {
  event.accept();
  return true;
}

}  // namespace

// Qt's context commits at a focus change just before it tells the widget
// losing the focus that it is about to change, in the same dispatch, and
// resets the input method with it. A widget that loses the focus while a
// composition still shows (to the menu bar, a popup, another window, or
// under the framework that commits only after the focus has moved) has it
// committed here first.
CCompositionDelivery::CDispatching CCompositionDelivery::Dispatching(QObject* receiver, const QEvent& event) {
  if (event.type() == QEvent::FocusAboutToChange && m_ended && m_ended->dispatch == CurrentDispatch())
    m_reset = ResetOf{std::exchange(m_ended, std::nullopt)->text};
  if (event.type() == QEvent::FocusOut && m_shown && m_shown->receiver == receiver) CommitShownNow();
  return CDispatching(*this);
}

const CCompositionDelivery::Receiving* CCompositionDelivery::Handling(const QObject* receiver) const {
  const auto found = std::find_if(m_receiving.begin(), m_receiving.end(),
                                  [&](const Receiving& r) { return r.receiver == receiver; });
  return found == m_receiving.end() ? nullptr : &*found;
}

// After a reset while it showed a pre-edit, the input method hides it (an
// empty event), may show it once more when a key reached it before the
// reset, and may commit it: none of that is typed.
bool CCompositionDelivery::IsAnswerToReset(const QInputMethodEvent& event) {
  if (!m_reset) return false;
  const QString& preEdit = event.preeditString();
  const QString& commit = event.commitString();
  if (preEdit.isEmpty() && commit.isEmpty()) {
    m_reset->acknowledged = true;
    return true;
  }
  if (commit.isEmpty() && preEdit == m_reset->text && !m_reset->acknowledged) return true;
  const bool committedAgain = preEdit.isEmpty() && event.replacementLength() == 0 && commit == m_reset->text;
  m_reset.reset();
  return committedAgain;
}

// The input method forgets its composition; what it commits to the focus
// while it does so was committed already.
void CCompositionDelivery::ResetInputMethod(const QString& shown) {
  const QScopedValueRollback resetting(m_nResetting, m_nResetting + 1);
  QGuiApplication::inputMethod()->reset();
  if (!shown.isEmpty()) m_reset = ResetOf{shown};
}

// A command that the composition's own event starts (a grid committing its
// other edits before it shows the composition) leaves it to go on.
void CCompositionDelivery::CommitShown() {
  if (m_shown && m_shown->receiver && Handling(m_shown->receiver)) return;
  CommitShownNow();
}

void CCompositionDelivery::CommitShownNow() {
  const std::optional<Shown> shown = std::exchange(m_shown, std::nullopt);
  if (!shown) return;
  CommitOwn(*shown);
  ResetInputMethod(shown->text);
}

void CCompositionDelivery::DeliverHeld() {
  if (const std::optional<Shown> held = std::exchange(m_held, std::nullopt)) CommitOwn(*held);
}

// A commit of ours is the composition's end, never an answer to a reset.
void CCompositionDelivery::CommitOwn(const Shown& composition) {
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

bool CCompositionDelivery::Deliver(QObject* receiver, QInputMethodEvent& event, const std::function<bool()>& deliver) {
  const bool composing = !event.preeditString().isEmpty();
  const bool committed = !event.commitString().isEmpty();
  if (m_nResetting > 0) return Taken(event);
  if (const Receiving* handling = Handling(receiver)) {
    // Qt's context commits the pre-edit to an object still handling it when
    // a handler moves the focus or resets the input method.
    if (committed && !composing && !handling->commit) {
      m_held = Shown{receiver, event.commitString()};
      m_reset = ResetOf{event.commitString()};
      m_shown.reset();
    }
    return Taken(event);
  }
  if (!m_bCommittingOwn && IsAnswerToReset(event)) return Taken(event);

  // Objects that hand the event on to another (a grid to its cell editor)
  // deliver it again, inside: the composition is the outermost one's.
  const bool outermost = m_receiving.empty();
  bool endsComposition = false, cancelled = false;
  if (outermost) {
    endsComposition = committed && !composing && m_shown;
    cancelled = !committed && !composing && m_shown;
    if (composing)
      m_shown = Shown{receiver, event.preeditString()};
    else
      m_shown.reset();
  }
  if (composing && !committed) RememberTextBefore(receiver);
  bool result = false;
  {
    m_receiving.push_back(Receiving{receiver, committed});
    const auto received = qScopeGuard([&] { m_receiving.pop_back(); });
    result = deliver();
  }
  if (committed) {
    m_before.reset();
    if (composing) RememberTextBefore(receiver);
    if (endsComposition) m_ended = Ended{event.commitString(), CurrentDispatch()};
  } else if (composing) {
    RememberComposedOver();
  } else if (cancelled) {
    EndCancelledComposition();
  }
  if (m_held && m_held->receiver == receiver && !Handling(receiver)) DeliverHeld();
  return result;
}

}  // namespace vorn
