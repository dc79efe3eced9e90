#pragma once
// "メール通知設定ﾀﾞｲｱﾛｸﾞ": the subject and the recipients of the mail that the
// extra commands of a Shift run send. Both texts go into batch lines, so a
// character that could change the command is refused.
#include <QDialog>
#include <string>

class QLineEdit;

class CMailNotifyDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CMailNotifyDlg(QWidget* parent = nullptr);
  int DoModal();

  std::string m_strSubject;     // at most 50 characters
  std::string m_strRecipients;  // at most 128 characters, separated by blanks

 public slots:
  void accept() override;

 private:
  QLineEdit* m_pSubject;
  QLineEdit* m_pRecipients;
};
