#include "app/GridFindDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include "platform/qt/DialogButtons.h"
#include "platform/qt/DialogRun.h"

CFindDlg::CFindDlg(QWidget* parent)
    : QDialog(parent), m_pText(new QLineEdit), m_pDirection(new QButtonGroup(this)), m_pExact(new QCheckBox) {
  setWindowTitle(QStringLiteral("検索"));
  m_pExact->setText(QStringLiteral("完全に同一のみ"));

  auto* up = new QRadioButton(QStringLiteral("上へ"));
  auto* down = new QRadioButton(QStringLiteral("下へ"));
  m_pDirection->addButton(up, 0);
  m_pDirection->addButton(down, 1);
  auto* directionBox = new QGroupBox(QStringLiteral("検索する方向"));
  auto* directionLayout = new QHBoxLayout(directionBox);
  directionLayout->addWidget(up);
  directionLayout->addWidget(down);

  // The controls become the dialog's own in the order Tab goes: the text
  // first, the buttons last.
  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("検索する文字列")), 0, 0);
  layout->addWidget(m_pText, 0, 1, 1, 2);
  layout->addWidget(m_pExact, 1, 0, 1, 2);
  layout->addWidget(directionBox, 1, 2);
  layout->addWidget(NewOkCancelButtons(this, QStringLiteral("検索")), 2, 0, 1, 3);
  // The keyboard opens in the text, so that what is typed at once is searched for.
  m_pText->setFocus();
}

// The text searched last comes selected: typing replaces it.
void CFindDlg::SetRequest(const CFindRequest& request) {
  m_pText->setText(QString::fromStdString(request.text));
  m_pText->selectAll();
  if (QAbstractButton* button = m_pDirection->button(request.direction)) button->setChecked(true);
  m_pExact->setChecked(request.exact != 0);
}

CFindRequest CFindDlg::Request() const {
  return {m_pText->text().toStdString(), m_pDirection->checkedId(), m_pExact->isChecked() ? 1 : 0};
}

bool RunFindDialog(QWidget* parent, CFindRequest& request) {
  CFindDlg dialog(parent);
  dialog.SetRequest(request);
  if (vorn::RunTakingTypedAhead(dialog) != QDialog::Accepted) return false;
  request = dialog.Request();
  return true;
}
