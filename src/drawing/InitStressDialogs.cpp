/*
 * Builds two one-field prompts, one for a whole number and one for a real number. Both
 * constructors get their label, edit and buttons from the same helper and then fill in the
 * starting text. Each accept() reads the edit first and returns early when that fails, which
 * leaves the dialog open; otherwise the value is in the dialog's member when QDialog::accept()
 * closes it.
 */
#include "drawing/InitStressDialogs.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/DialogFields.h"
#include "platform/NumberText.h"
#include "platform/Prompts.h"
#include "platform/qt/DialogButtons.h"
#include "platform/qt/DialogRun.h"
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
  // The field starts with 0, which lies outside the range, so the dialog cannot be accepted with
  // its first text unchanged.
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
    // Has to follow the base call, whose focus change selects the text. With "12" typed the caret
    // then stands at 2 and the next key adds a third character.
    if (visible && !m_strTyped.isEmpty()) {
      m_pEdit->deselect();
      m_pEdit->setCursorPosition(static_cast<int>(m_strTyped.size()));
    }
  });
}

int CStressValueDlg::Run() { return vorn::RunTakingTypedAhead(*this); }

void CStressValueDlg::accept() {
  if (!ReadRealField(m_pEdit, m_dValue)) return;
  QDialog::accept();
}
