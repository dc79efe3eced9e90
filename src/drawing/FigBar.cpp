/*
 * Builds the structure drawing's display bar: the layer check boxes, the number filters, the load
 * case list and the load scale. Checks() is the one table that ties a control number to a label
 * and a scene flag; the constructor makes the boxes from it and then places them by number. The
 * bar changes no drawing itself. Its owner connects the controls, and fills the load case list
 * when DroppingDown announces that it is about to open.
 */
#include "drawing/FigBar.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/PrintCanvas.h"
#include "drawing/FigScene.h"
#include "platform/qt/Guarded.h"

bool CLoadCaseCombo::event(QEvent* event) {
  return vorn::GuardedEvent(event, [&] { return QComboBox::event(event); });
}

void CLoadCaseCombo::showPopup() {
  // Emitted before the base class opens the list, so a directly connected slot can refill it and
  // the popup shows the new items.
  emit DroppingDown();
  QComboBox::showPopup();
}

// The table is built on the first call and shared afterwards, so the reference stays valid. A new
// entry also needs a place in the constructor's layout; without one its box would lie unplaced in
// the bar's top left corner.
const std::vector<CFigBar::Check>& CFigBar::Checks() {
  using namespace drawing;
  static const std::vector<Check> checks = {
      {1226, "節点", kNodes},
      {1231, "節点番号", kNodeNumbers},
      {1233, "要素", kElements},
      {1235, "要素番号", kElementNumbers},
      {1262, "拘束条件", kSupports},
      {1236, "ｼｪﾙ番号", kShellNumbers},
      {1227, "材料番号", kMaterialNumbers},
      {1247, "材料名称", kMaterialNames},
      {1245, "特性番号", kPropertyNumbers},
      {1243, "コメント", kPropertyNames},
      {1237, "要素座標", kLocalAxes},
      {1239, "要素座標定義ﾍﾞｸﾄﾙ", kAxisVectors},
      {1241, "断面形状", kSections},
      {1249, "節点荷重", kNodalLoads},
      {1258, "強制変位", kForcedDisplacements},
      {1257, "分布荷重", kDistributedLoads},
      {1260, "質量", kMasses},
      {1021, "荷重値", kValueTexts},
  };
  return checks;
}

namespace {

QLineEdit* Edit(QWidget* parent, int id) {
  auto* edit = new QLineEdit(parent);
  // The number doubles as the object name, as with the check boxes, so that a control can be found
  // by it.
  edit->setObjectName(QString::number(id));
  return edit;
}

QLabel* Label(const char* text) { return new QLabel(QString::fromUtf8(text)); }

}  // namespace

CFigBar::CFigBar(QWidget* parent) : QWidget(parent) {
  QFont font = this->font();
  QStringList families{QStringLiteral("ＭＳ Ｐゴシック")};
  // The second family is a fallback for systems without the first, and is added only if there is
  // one.
  if (!CPrintCanvas::JapaneseFamily().isEmpty()) families << CPrintCanvas::JapaneseFamily();
  font.setFamilies(families);
  font.setPointSize(9);
  setFont(font);
  for (const Check& check : Checks()) {
    auto* box = new QCheckBox(QString::fromUtf8(check.text), this);
    box->setObjectName(QString::number(check.id));
    // The map has to be complete before the layout code below, which fetches every box by its
    // number through CheckBox.
    m_checks[check.id] = box;
  }
  m_pNodeFilter = Edit(this, 1264);
  m_pElementFilter = Edit(this, 1267);
  m_pShellFilter = Edit(this, 1268);
  m_pLoadScale = Edit(this, 1263);
  m_pLoadCase = new CLoadCaseCombo(this);
  m_pLoadCase->setObjectName(QStringLiteral("1229"));
  m_pLoadCase->setEditable(true);
  // A typed number does not become a list item; the items come from the model alone.
  m_pLoadCase->setInsertPolicy(QComboBox::NoInsert);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  auto* top = new QGridLayout;
  // Each pair is one row of the grid, left and right: 1226 and 1231 share row 0.
  const int pairs[][2] = {{1226, 1231}, {1233, 1235}, {1262, 1236}, {1227, 1247}};
  for (int row = 0; row < 4; ++row) {
    top->addWidget(CheckBox(pairs[row][0]), row, 0);
    top->addWidget(CheckBox(pairs[row][1]), row, 1);
  }
  layout->addLayout(top);
  auto* selections = new QGridLayout;
  selections->addWidget(Label("節点指定"), 0, 0);
  selections->addWidget(m_pNodeFilter, 0, 1);
  selections->addWidget(Label("要素指定"), 1, 0);
  selections->addWidget(m_pElementFilter, 1, 1);
  selections->addWidget(Label("ｼｪﾙ指定"), 2, 0);
  selections->addWidget(m_pShellFilter, 2, 1);
  layout->addLayout(selections);

  // The boxes were created as children of the bar; adding them to a group's layout makes them
  // children of the group.
  auto* properties = new QGroupBox(QStringLiteral("特性"), this);
  auto* propertyGrid = new QGridLayout(properties);
  propertyGrid->addWidget(CheckBox(1245), 0, 0);
  propertyGrid->addWidget(CheckBox(1243), 0, 1);
  propertyGrid->addWidget(CheckBox(1237), 1, 0, 1, 2);
  propertyGrid->addWidget(CheckBox(1239), 2, 0, 1, 2);
  propertyGrid->addWidget(CheckBox(1241), 3, 0, 1, 2);
  layout->addWidget(properties);

  auto* staticLoads = new QGroupBox(QStringLiteral("静荷重"), this);
  auto* staticGrid = new QGridLayout(staticLoads);
  staticGrid->addWidget(Label("荷重番号"), 0, 0);
  staticGrid->addWidget(m_pLoadCase, 0, 1);
  staticGrid->addWidget(CheckBox(1249), 1, 0);
  staticGrid->addWidget(CheckBox(1258), 1, 1);
  staticGrid->addWidget(CheckBox(1257), 2, 0);
  layout->addWidget(staticLoads);

  auto* dynamicLoads = new QGroupBox(QStringLiteral("動荷重"), this);
  auto* dynamicLayout = new QVBoxLayout(dynamicLoads);
  dynamicLayout->addWidget(CheckBox(1260));
  layout->addWidget(dynamicLoads);

  layout->addWidget(CheckBox(1021));
  auto* scale = new QHBoxLayout;
  scale->addWidget(Label("荷重倍率"));
  scale->addWidget(m_pLoadScale);
  layout->addLayout(scale);
  // Takes up spare height, so that the controls stay together at the top when the window is higher
  // than the bar.
  layout->addStretch(1);
}
