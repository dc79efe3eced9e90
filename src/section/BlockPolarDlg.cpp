/*
 * Runs the modal dialog for one arc block or bar group given in polar form. The constructor binds
 * the edits to the members, and the first show after DoModal copies the members into them. The
 * filter buttons refill the material combo through OnFilter and FillMaterials, with m_nMaterial
 * carrying the choice from one filling to the next. Accepting reads the fields back and then takes
 * the material from the combo.
 */
#include "section/BlockPolarDlg.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "model/DataMng.h"
#include "platform/qt/Guarded.h"
#include "section/MaterialCombo.h"

CBlockPolarDlg::CBlockPolarDlg(QWidget* parent) : CIdDialog(parent) {
  setWindowTitle(QStringLiteral("ﾌﾞﾛｯｸ定義（極座標）"));
  auto* grid = new QGridLayout;
  // Makes an edit and binds it to its member in one step; the field must outlive the dialog's use
  // of m_fields, which holds here because the members passed in belong to the dialog itself.
  auto real = [&](int id, double* field) {
    auto* edit = Add(id, new QLineEdit);
    m_fields.Real(edit, field);
    return edit;
  };
  auto integer = [&](int id, int* field) {
    auto* edit = Add(id, new QLineEdit);
    m_fields.Int(edit, field);
    return edit;
  };
  grid->addWidget(new QLabel(QStringLiteral("ｽﾀｰﾄ")), 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("ｴﾝﾄﾞ")), 0, 3);
  grid->addWidget(new QLabel(QStringLiteral("ｒ")), 1, 0);
  grid->addWidget(real(1457, &m_dR1), 1, 1);
  grid->addWidget(Add(1631, new QLabel(QStringLiteral("ｒ"))), 1, 2);
  grid->addWidget(real(1459, &m_dR2), 1, 3);
  grid->addWidget(new QLabel(QStringLiteral("θ")), 2, 0);
  grid->addWidget(real(1458, &m_dTheta1), 2, 1);
  grid->addWidget(new QLabel(QStringLiteral("θ")), 2, 2);
  grid->addWidget(real(1460, &m_dTheta2), 2, 3);
  grid->addWidget(new QLabel(QStringLiteral("中心  y")), 3, 0);
  grid->addWidget(real(1455, &m_dCy), 3, 1);
  grid->addWidget(new QLabel(QStringLiteral("z")), 3, 2);
  grid->addWidget(real(1456, &m_dCz), 3, 3);
  grid->addWidget(Add(1632, new QLabel(QStringLiteral("径方向"))), 4, 0);
  grid->addWidget(integer(1440, &m_nFirst), 4, 1);
  grid->addWidget(new QLabel(QStringLiteral("周方向")), 4, 2);
  grid->addWidget(integer(1166, &m_nSecond), 4, 3);
  auto* note = new QLabel(QStringLiteral("ｽﾀｰﾄ ＜ ｴﾝﾄﾞ に\nなるように入力\nしてください。\nθの単位は度です。"));
  grid->addWidget(note, 0, 4, 5, 1);

  auto* filterBox = new QGroupBox;
  auto* filterLayout = new QVBoxLayout(filterBox);
  m_pFilter = new QButtonGroup(this);
  const struct {
    int id;
    const char* text;
  } filters[] = {{1418, "全て"}, {1329, "コンクリートのみ"}, {1417, "鋼のみ"}, {1419, "せん断非線形のみ"}};
  // The button's id in the group is its place in the table, and OnFilter receives it as the filter
  // number: the third button, "鋼のみ", gives 2.
  for (int i = 0; i < 4; ++i) {
    auto* radio = Add(filters[i].id, new QRadioButton(QString::fromUtf8(filters[i].text)));
    m_pFilter->addButton(radio, i);
    filterLayout->addWidget(radio);
  }
  // idClicked comes from a user's click and not from setChecked, so checking button 0 in
  // OnInitDialog does not refill the combo a second time.
  vorn::Connect(m_pFilter, &QButtonGroup::idClicked, this, &CBlockPolarDlg::OnFilter);
  m_pMaterial = Add(1066, new QComboBox);
  grid->addWidget(new QLabel(QStringLiteral("材料")), 5, 0);
  grid->addWidget(m_pMaterial, 5, 1, 1, 3);
  grid->addWidget(filterBox, 6, 0, 1, 4);

  QDialogButtonBox* buttons = OkCancelButtons();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(buttons);
}

int CBlockPolarDlg::DoModal() {
  m_bInitialised = false;
  return exec();
}

// Only the first show after DoModal fills the widgets; a repeated show event would otherwise undo
// typed values and the filter.
void CBlockPolarDlg::showEvent(QShowEvent* event) {
  if (!m_bInitialised) {
    m_bInitialised = true;
    OnInitDialog();
  }
  CIdDialog::showEvent(event);
}

void CBlockPolarDlg::FillMaterials() {
  FillMaterialCombo(*m_pMaterial, m_pModel ? &m_pModel->m_materials : nullptr, {"[%3d] %s", m_nFilter},
                    m_nMaterial);
}

void CBlockPolarDlg::OnInitDialog() {
  m_fields.Show();
  // Reset before FillMaterials, which reads it, and in step with the button checked below,
  // whatever filter an earlier run left.
  m_nFilter = 0;
  FillMaterials();
  m_pFilter->button(0)->setChecked(true);
  if (!m_bBlock) {
    Control(1632)->setEnabled(false);
    Control(1631)->setEnabled(false);
    setWindowTitle(QStringLiteral("鉄筋定義（極座標）"));
  }
}

// The typed values stay in the fields; a filtered-out material is dropped
// from the selection until a filter that admits it is chosen again.
void CBlockPolarDlg::OnFilter(int filter) {
  // With nothing selected the remembered number stays. If material 5 is hidden by filter 1, the
  // index is -1, so going back to filter 0 still finds 5 in m_nMaterial and can select it again.
  if (m_pMaterial->currentIndex() >= 0) m_nMaterial = SelectedMaterial(*m_pMaterial);
  m_nFilter = filter;
  FillMaterials();
}

void CBlockPolarDlg::accept() {
  // The material is taken only after the fields were read, so a refusal leaves the dialog open
  // with m_nMaterial as it was.
  if (!m_fields.Read()) return;
  m_nComboIndex = m_pMaterial->currentIndex();
  m_nMaterial = SelectedMaterial(*m_pMaterial);
  QDialog::accept();
}
