#include "drawing/InitStressDialogs.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/DialogFields.h"
#include "platform/NumberText.h"
#include "platform/Prompts.h"
#include "platform/qt/DialogButtons.h"
#include "platform/qt/Guarded.h"

namespace {

constexpr int kLastLoadCase = 99999;

QLineEdit* AddPrompted(QDialog& dialog, const char* label, const char* name) {
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(new QLabel(QString::fromUtf8(label)));
  QLineEdit* edit = NewEditField(&dialog, name);
  layout->addWidget(edit);
  layout->addWidget(NewOkCancelButtons(&dialog));
  return edit;
}

// While the dialog is open: the input addressed to other windows is its own
// when it is a key or an input method's text, and dropped when it would
// start anything there (a file dropped on the main window could close the
// document under the dialog).
class CHoldOtherWindows : public QObject {
 public:
  explicit CHoldOtherWindows(QDialog& dialog) : m_dialog(dialog) { qApp->installEventFilter(this); }
  ~CHoldOtherWindows() override { qApp->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    return vorn::GuardedEvent(event, [&] { return Hold(watched, event); });
  }

 private:
  // Judged where the window hands the input on to its widgets (or, for a
  // shortcut, at its action); true when the input goes no further.
  bool Hold(QObject* watched, QEvent* event) {
    if (!watched->isWidgetType() && event->type() != QEvent::Shortcut) return false;
    switch (event->type()) {
      case QEvent::ShortcutOverride:  // no shortcut of another window fires: the key comes as a key
        if (Outside(watched)) event->accept();
        return false;
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
        if (!Outside(watched)) return false;
        Forward(static_cast<const QKeyEvent&>(*event));
        return true;
      case QEvent::InputMethod:
        if (!Outside(watched)) return false;
        Forward(static_cast<const QInputMethodEvent&>(*event));
        return true;
      case QEvent::Shortcut:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::Wheel:
      case QEvent::ContextMenu:
        return Outside(watched);
      case QEvent::Close:
        if (!event->spontaneous() || !Outside(watched)) return false;
        event->ignore();
        return true;
      case QEvent::DragEnter:
      case QEvent::DragMove:
      case QEvent::Drop:
        if (!Outside(watched)) return false;
        event->ignore();
        return true;
      default: return false;
    }
  }

  // A receiver that is no part of the dialog (nor of a menu it opened).
  bool Outside(const QObject* receiver) const {
    for (const QObject* o = receiver; o; o = o->parent())
      if (o == &m_dialog) return false;
    return true;
  }
  QWidget* Target() const { return m_dialog.focusWidget() ? m_dialog.focusWidget() : &m_dialog; }
  void Forward(const QKeyEvent& key) {
    QKeyEvent copy(key.type(), key.key(), key.modifiers(), key.text(), key.isAutoRepeat(), key.count());
    QApplication::sendEvent(Target(), &copy);
  }
  void Forward(const QInputMethodEvent& text) {
    QInputMethodEvent copy(text.preeditString(), text.attributes());
    copy.setCommitString(text.commitString(), text.replacementStart(), text.replacementLength());
    QApplication::sendEvent(Target(), &copy);
  }

  QDialog& m_dialog;
};

}  // namespace

CInitStressCaseDlg::CInitStressCaseDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("初期応力荷重ｹｰｽ"));
  m_pEdit = AddPrompted(*this, "荷重番号を入力してください", "loadCase");
  m_pEdit->setText(QString::number(m_nLoadCase));
  m_pEdit->selectAll();
}

void CInitStressCaseDlg::accept() {
  int number = 0;
  if (!ReadIntField(m_pEdit, number)) return;
  if (number < 1 || number > kLastLoadCase) {
    vorn::CurrentPrompts().Message(vorn::StrFormat("%d から %d までの整数を入力してください。", 1, kLastLoadCase),
                                   vorn::Buttons::ok, vorn::Icon::warning);
    m_pEdit->setFocus();
    m_pEdit->selectAll();
    return;
  }
  m_nLoadCase = number;
  QDialog::accept();
}

CStressValueDlg::CStressValueDlg(const QString& typed, QWidget* parent) : QDialog(parent), m_strTyped(typed) {
  setWindowTitle(QStringLiteral("応力度"));
  m_pEdit = AddPrompted(*this, "応力度", "stress");
  m_pEdit->setText(typed.isEmpty() ? RealFieldText(m_dValue) : typed);
  m_pEdit->selectAll();
  m_pEdit->setFocus();
}

void CStressValueDlg::setVisible(bool visible) {
  vorn::Guarded([&] {
    QDialog::setVisible(visible);
    if (visible && !m_strTyped.isEmpty()) {
      m_pEdit->deselect();
      m_pEdit->setCursorPosition(static_cast<int>(m_strTyped.size()));
    }
  });
}

int CStressValueDlg::Run() {
  const CHoldOtherWindows hold(*this);
  QEventLoop loop;
  vorn::Connect(this, &QDialog::finished, &loop, &QEventLoop::quit);
  setModal(false);
  show();
  raise();
  activateWindow();
  loop.exec(QEventLoop::DialogExec);
  return result();
}

void CStressValueDlg::accept() {
  if (!ReadRealField(m_pEdit, m_dValue)) return;
  QDialog::accept();
}
