/*
 * Edits the subject and the recipients of a mail notification in two line edits. DoModal copies
 * the two public strings into the edits and runs the dialog. accept checks both texts and copies
 * them back, so the strings keep their old values when the user cancels.
 */
#include "app/MailNotifyDlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "io/RunFiles.h"
#include "platform/Codec.h"
#include "platform/Prompts.h"
#include "platform/qt/DialogButtons.h"

namespace {

const char kRefusedCharacters[] = "次の文字は使用できません: & | < > ^ % \" ` $ ;";

// A text fit for a batch line: false with a message, the field focused, otherwise.
bool AcceptText(QLineEdit* edit, std::string& text) {
  const std::string typed = edit->text().toStdString();
  // The character test comes first, so a text that fails both tests is reported for its forbidden
  // character.
  const char* refusal = HasRefusedBatchCharacter(typed) ? kRefusedCharacters
                        : !vorn::IsCp932Encodable(typed) ? vorn::kNotCp932Text
                                                          : nullptr;
  if (refusal) {
    vorn::CurrentPrompts().Message(refusal, vorn::Buttons::ok, vorn::Icon::warning);
    edit->setFocus();
    edit->selectAll();
    return false;
  }
  text = typed;
  return true;
}

}  // namespace

CMailNotifyDlg::CMailNotifyDlg(QWidget* parent)
    : QDialog(parent), m_pSubject(new QLineEdit(this)), m_pRecipients(new QLineEdit(this)) {
  setWindowTitle(QStringLiteral("メール通知設定ﾀﾞｲｱﾛｸﾞ"));
  m_pSubject->setObjectName(QStringLiteral("edit1626"));
  m_pRecipients->setObjectName(QStringLiteral("edit1214"));
  m_pSubject->setMaxLength(50);
  m_pRecipients->setMaxLength(128);
  m_pRecipients->setMinimumWidth(320);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("掲題"), m_pSubject);
  form->addRow(QStringLiteral("通知先"), m_pRecipients);
  QDialogButtonBox* buttons = NewOkCancelButtons(this);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(new QLabel(QStringLiteral("※複数を指定するときは半角空白で区切ってください"), this));
  layout->addWidget(buttons);
}

int CMailNotifyDlg::DoModal() {
  m_pSubject->setText(QString::fromStdString(m_strSubject));
  m_pRecipients->setText(QString::fromStdString(m_strRecipients));
  return exec();
}

void CMailNotifyDlg::accept() {
  std::string subject, recipients;
  // Both texts are checked into locals before either is stored, so refused recipients leave the
  // old subject in place too. The first refusal ends the test, so one message appears and the
  // dialog stays open.
  if (!AcceptText(m_pSubject, subject) || !AcceptText(m_pRecipients, recipients)) return;
  m_strSubject = subject;
  m_strRecipients = recipients;
  QDialog::accept();
}
