/*
 * Runs the modal dialog for one straight block or one bar group. The constructor binds each edit
 * to a member through m_fields, so the caller sets the members first and then calls DoModal. The
 * first show copies them into the widgets; accept reads them back with the chosen material and
 * closes only when the fields were read. A bar group uses the same widgets under changed captions.
 */
#include "section/BlockDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "model/DataMng.h"
#include "platform/qt/Guarded.h"
#include "section/MaterialCombo.h"

namespace {

const MaterialListStyle kMaterialList{"[%3d] %s"};

}  // namespace

CBlockDlg::CBlockDlg(QWidget* parent) : CIdDialog(parent) {
  setWindowTitle(QStringLiteral("ﾌﾞﾛｯｸ定義"));
  auto* grid = new QGridLayout;
  const struct {
    int id;
    const char* label;
    double CBlockDlg::*field;
  } points[] = {{1160, "Yi", &CBlockDlg::m_dYi},
                {1161, "Zi", &CBlockDlg::m_dZi},
                {1162, "Yj", &CBlockDlg::m_dYj},
                {1164, "Zj", &CBlockDlg::m_dZj}};
  // Two points to a grid row, each a label and its edit: i = 3 (Zj) puts the label at row 1,
  // column 2 and the edit at column 3.
  for (int i = 0; i < 4; ++i) {
    auto* edit = Add(points[i].id, new QLineEdit);
    grid->addWidget(new QLabel(QString::fromUtf8(points[i].label)), i / 2, (i % 2) * 2);
    grid->addWidget(edit, i / 2, (i % 2) * 2 + 1);
    m_fields.Real(edit, &(this->*points[i].field));
  }
  m_pThickLabel = Add(1633, new QLabel(QStringLiteral("厚さ")));
  auto* thick = Add(1165, new QLineEdit);
  grid->addWidget(m_pThickLabel, 2, 0);
  grid->addWidget(thick, 2, 1);
  m_fields.Real(thick, &m_dThick);
  m_pFirstLabel = Add(1634, new QLabel(QStringLiteral("厚さ方向")));
  auto* first = Add(1166, new QLineEdit);
  auto* second = Add(1167, new QLineEdit);
  grid->addWidget(m_pFirstLabel, 3, 0);
  grid->addWidget(first, 3, 1);
  grid->addWidget(new QLabel(QStringLiteral("幅方向")), 3, 2);
  grid->addWidget(second, 3, 3);
  m_fields.Int(first, &m_nFirst);
  m_fields.Int(second, &m_nSecond);
  m_pMaterial = Add(1066, new QComboBox);
  grid->addWidget(new QLabel(QStringLiteral("材料")), 4, 0);
  grid->addWidget(m_pMaterial, 4, 1, 1, 3);

  QDialogButtonBox* buttons = OkCancelButtons();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(buttons);
}

int CBlockDlg::DoModal() {
  m_bInitialised = false;
  return exec();
}

// Qt can send a show event more than once while the dialog runs; the flag keeps a later one from
// overwriting what has been typed.
void CBlockDlg::showEvent(QShowEvent* event) {
  if (!m_bInitialised) {
    m_bInitialised = true;
    OnInitDialog();
  }
  CIdDialog::showEvent(event);
}

void CBlockDlg::OnInitDialog() {
  m_fields.Show();
  FillMaterialCombo(*m_pMaterial, m_pModel ? &m_pModel->m_materials : nullptr, kMaterialList, m_nMaterial);
  m_nFilter = 0;
  // Decided here and not in the constructor, since the caller can set m_bBlock only on a finished
  // object.
  if (!m_bBlock) {
    m_pThickLabel->setText(QStringLiteral("断面積"));
    m_pFirstLabel->setEnabled(false);
    setWindowTitle(QStringLiteral("鉄筋定義"));
  }
}

void CBlockDlg::accept() {
  // A refused field keeps the dialog open and the material members unchanged.
  if (!m_fields.Read()) return;
  m_nComboIndex = m_pMaterial->currentIndex();
  m_nMaterial = SelectedMaterial(*m_pMaterial);
  QDialog::accept();
}
