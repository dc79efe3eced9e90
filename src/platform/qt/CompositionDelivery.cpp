#include "platform/qt/CompositionDelivery.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <algorithm>
#include <utility>

namespace vorn {

bool CCompositionDelivery::IsRepeat(const QObject* receiver) const {
  return std::find(m_receiving.begin(), m_receiving.end(), receiver) != m_receiving.end();
}

namespace {

// The line edit that composes what `receiver` is given: itself, or the line
// edit of an editable combo box, which hands its events on to it.
QLineEdit* LineEditOf(QObject* receiver) {
  if (auto* combo = qobject_cast<QComboBox*>(receiver)) return combo->lineEdit();
  return qobject_cast<QLineEdit*>(receiver);
}

}  // namespace

bool CCompositionDelivery::IsCommittedAgain(const QInputMethodEvent& event) const {
  return !m_strEndedWith.isEmpty() && event.preeditString().isEmpty() && event.replacementLength() == 0 &&
         event.commitString() == m_strEndedWith;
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
  m_bComposing = false;
  QGuiApplication::inputMethod()->reset();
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

void CCompositionDelivery::CommitShown() {
  if (m_bComposing) QGuiApplication::inputMethod()->commit();
}

bool CCompositionDelivery::Deliver(QObject* receiver, QInputMethodEvent& event, const std::function<bool()>& deliver) {
  if (IsRepeat(receiver)) {
    event.accept();
    return true;
  }
  if (IsCommittedAgain(event)) {
    m_strEndedWith.clear();
    event.accept();
    return true;
  }
  const bool composing = !event.preeditString().isEmpty();
  const bool committed = !event.commitString().isEmpty();
  const bool endsComposition = committed && !composing && m_bComposing;
  if (composing) {
    m_bComposing = true;
    m_strEndedWith.clear();
    RememberTextBefore(receiver);
  }
  m_receiving.push_back(receiver);
  struct Received {
    std::vector<QObject*>& receiving;
    ~Received() { receiving.pop_back(); }
  } received{m_receiving};
  const bool result = deliver();
  if (committed) {
    m_bComposing = composing;
    m_strEndedWith = endsComposition ? event.commitString() : QString();
    m_before.reset();
    if (composing) RememberTextBefore(receiver);
  } else if (composing) {
    RememberComposedOver();
  } else if (m_bComposing) {
    EndCancelledComposition();
  }
  return result;
}

}  // namespace vorn
