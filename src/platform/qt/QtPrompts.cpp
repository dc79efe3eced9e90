/*
 * Puts questions and file choices to the user through Qt's modal dialogs and hands the outcome
 * back in the program's own terms. A message's buttons, icon and default answer are translated to
 * Qt's values, the box runs until it is closed, and the button that ended it is translated back to
 * an Answer. The file dialogs return a UTF-8 path, or nothing when the user gives up.
 */
#include "platform/qt/QtPrompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace vorn {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

QMessageBox::StandardButtons ToButtons(Buttons b) {
  switch (b) {
    case Buttons::okCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::yesNo: return QMessageBox::Yes | QMessageBox::No;
    // Both sets use Yes, No and Cancel; Message changes only the captions of the second, so its
    // answers also come back as yes and no.
    case Buttons::yesNoCancel:
    case Buttons::registerDiscardCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case Buttons::ok: break;
  }
  return QMessageBox::Ok;
}

QMessageBox::Icon ToIcon(Icon i) {
  switch (i) {
    case Icon::warning: return QMessageBox::Warning;
    case Icon::error: return QMessageBox::Critical;
    case Icon::question: return QMessageBox::Question;
    case Icon::information: break;
  }
  return QMessageBox::Information;
}

QMessageBox::StandardButton ToButton(Answer a) {
  switch (a) {
    case Answer::cancel: return QMessageBox::Cancel;
    case Answer::yes: return QMessageBox::Yes;
    case Answer::no: return QMessageBox::No;
    case Answer::ok: break;
  }
  return QMessageBox::Ok;
}

}  // namespace

Answer QtPrompts::Message(const std::string& text, Buttons buttons, Icon icon, std::optional<Answer> defaultButton) {
  QMessageBox box(ToIcon(icon), QApplication::applicationDisplayName(), Q(text), ToButtons(buttons), m_pParent);
  if (defaultButton) box.setDefaultButton(ToButton(*defaultButton));
  // ToButtons has given this box Yes and No, so neither button() call yields null.
  if (buttons == Buttons::registerDiscardCancel) {
    box.button(QMessageBox::Yes)->setText(QStringLiteral("登録"));
    box.button(QMessageBox::No)->setText(QStringLiteral("破棄"));
  }
  // Closing the box without pressing a button yields Qt's escape button, which is Cancel where the
  // box has one.
  switch (box.exec()) {
    case QMessageBox::Yes: return Answer::yes;
    case QMessageBox::No: return Answer::no;
    case QMessageBox::Cancel: return Answer::cancel;
    default: return Answer::ok;
  }
}

std::optional<std::string> QtPrompts::OpenFileName(const std::string& title, const std::string& filter,
                                                   const std::string& start) {
  QString name = QFileDialog::getOpenFileName(m_pParent, Q(title), Q(start), Q(filter));
  // Qt returns a null string when the dialog is cancelled.
  if (name.isEmpty()) return std::nullopt;
  return name.toStdString();
}

std::optional<std::string> QtPrompts::SaveFileName(const std::string& title, const std::string& filter,
                                                   const std::string& start) {
  QString name = QFileDialog::getSaveFileName(m_pParent, Q(title), Q(start), Q(filter));
  if (name.isEmpty()) return std::nullopt;
  return name.toStdString();
}

}  // namespace vorn
