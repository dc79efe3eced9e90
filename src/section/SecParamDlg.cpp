/*
 * Builds six read-only fields from one table that ties a control id and label to a string member.
 * The caller fills the strings and then calls DoModal, which copies them into the fields and runs
 * the dialog.
 */
#include "section/SecParamDlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/qt/Guarded.h"

namespace {

const struct {
  int id;
  const char* label;
  std::string CSecParamDlg::*text;
} kRows[] = {
    {1409, "補剛材剛比 γ =", &CSecParamDlg::m_strGamma},
    {1410, "補剛材最適剛比 γ* =", &CSecParamDlg::m_strGammaReq},
    {1406, "補剛板幅厚比パラメータ Rr =", &CSecParamDlg::m_strRr},
    {1407, "補剛材幅厚比パラメータ Rs =", &CSecParamDlg::m_strRs},
    {1408, "せん断幅厚比パラメータ Rtw =", &CSecParamDlg::m_strRtw},
    {1413, "細長比パラメータ λs =", &CSecParamDlg::m_strLambda},
};

}  // namespace

CSecParamDlg::CSecParamDlg(QWidget* parent) : CIdDialog(parent) {
  setWindowTitle(QStringLiteral("断面特性ﾀﾞｲｱﾛｸﾞ"));
  auto* grid = new QGridLayout(this);
  int row = 0;
  for (const auto& r : kRows) {
    // This mark takes a grid row of its own, so the fields from here down sit one row lower than
    // their index in kRows.
    if (r.id == 1413) grid->addWidget(new QLabel(QStringLiteral("＿")), row++, 0, Qt::AlignRight);
    auto* edit = Add(r.id, new QLineEdit);
    edit->setReadOnly(true);
    grid->addWidget(new QLabel(QString::fromUtf8(r.label)), row, 0);
    grid->addWidget(edit, row++, 1);
  }
  auto* close = Add(kIdOk, new QPushButton(QStringLiteral("閉じる")));
  close->setDefault(true);
  vorn::Connect(close, &QPushButton::clicked, this, &QDialog::accept);
  grid->addWidget(close, row, 1, Qt::AlignRight);
}

int CSecParamDlg::DoModal() {
  // The cast relies on the constructor having added a QLineEdit under each id of kRows.
  for (const auto& r : kRows) static_cast<QLineEdit*>(Control(r.id))->setText(QString::fromStdString(this->*r.text));
  return exec();
}
