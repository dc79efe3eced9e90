/*
 * Builds the dialog from tables that tie each item number to a field of m_options, and walks the
 * same tables again to move values between the controls and the fields. The constructor makes the
 * controls and keeps them by number in m_controls; the first show fills them, so the caller sets
 * m_options before that. A click on a check or radio saves the buttons to the fields, applies the
 * couplings between them, writes them back and runs the enable rules again. The edits are read
 * only on OK, where one that is refused keeps the dialog open.
 */
#include "app/ImportDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <functional>
#include <string>
#include <vector>

#include "app/DialogFields.h"
#include "platform/qt/DialogButtons.h"
#include "platform/qt/Guarded.h"

namespace {

using Options = ImportOptions;

// The note has a number so that an enable rule can grey it like any other control.
constexpr int kNote = 1486;

// The checks and the field each one sets.
const struct {
  // Key in m_controls. The same numbers are written out in kEnableRules, in the constructor's
  // layout and in OnClickCheck, so a change here has to be made there too.
  int id;
  int Options::*field;
  const char* text;
} kChecks[] = {
    {1464, &Options::bReplace, "編集中のデータを削除する"},
    {1465, &Options::bTransform, "節点座標と要素座標定義ベクトルを座標変換する"},
    {1613, &Options::bKeepZ, "Ｚ座標を変更しない"},
    {1467, &Options::bRenumber, "再番号付けする"},
    {1559, &Options::bMaterialNumbers, "材料番号も対象とする"},
    {1561, &Options::bSectionNumbers, "断面番号も対象とする"},
    {1555, &Options::bDropDuplicates, "二重節点および二重要素は削除する"},
    {1560, &Options::bReadMaterials, "材料を読み込む"},
    {1610, &Options::bKeepMaterials, "同一番号の材料も強制的に読み込む"},
    {1609, &Options::bReadSections, "断面を読み込む"},
    {1611, &Options::bKeepSections, "同一番号の断面も強制的に読み込む"},
};

// The radio pairs: the first selects mode 0, the second mode 1.
const struct {
  int first, second;
  // A value other than 0 or 1 shows neither radio checked, and is saved back as 0 because only the
  // second radio is asked.
  int Options::*mode;
  const char* firstText;
  const char* secondText;
} kRadioPairs[] = {
    {1466, 1480, &Options::nPointMode, "同一位置に存在する２節点の番号を指定する",
     "同一位置に存在する２点の座標値を指定する"},
    {1054, 1478, &Options::nOffsetMode, "自動（１００００単位で付加）", "指定する"},
};

const struct {
  int id;
  int Options::*field;
} kIntEdits[] = {
    {1468, &Options::nCurNode1}, {1470, &Options::nCurNode2}, {1431, &Options::nImpNode1},
    {1432, &Options::nImpNode2}, {1479, &Options::nOffset},
};

// The numbers do not follow the reading order: 1472 is Y of the first point and 1471 is X of the
// second. Go by the field, not by the number.
const struct {
  int id;
  double Options::*field;
} kRealEdits[] = {
    {1469, &Options::dCurX1}, {1472, &Options::dCurY1}, {1471, &Options::dCurX2}, {1473, &Options::dCurY2},
    {1474, &Options::dImpX1}, {1477, &Options::dImpY1}, {1475, &Options::dImpX2}, {1476, &Options::dImpY2},
    {1593, &Options::dTolerance},
};

// Which controls are enabled, for the fields as they stand.
struct EnableRule {
  // Each rule sets the state outright, so a number listed in two rules would follow the later one.
  // 1464 is in no rule and stays enabled.
  std::vector<int> ids;
  // A plain function pointer: the lambdas in the table can capture nothing and must decide from
  // the options alone.
  bool (*when)(const Options&);
};
bool Merging(const Options& o) { return !o.bReplace; }
// Example: with bReplace 0, bTransform 1 and nPointMode 1, the eight coordinate edits are enabled
// and the node number edits are not. With bReplace 1 every control listed here is disabled.
const EnableRule kEnableRules[] = {
    {{kNote, 1465, 1467, 1555, 1560, 1609}, Merging},
    {{1610}, [](const Options& o) { return Merging(o) && o.bReadMaterials; }},
    {{1611}, [](const Options& o) { return Merging(o) && o.bReadSections; }},
    {{1559, 1561, 1054, 1478}, [](const Options& o) { return Merging(o) && o.bRenumber; }},
    {{1479}, [](const Options& o) { return Merging(o) && o.bRenumber && o.nOffsetMode == 1; }},
    {{1466, 1480}, [](const Options& o) { return Merging(o) && o.bTransform; }},
    {{1468, 1470, 1431, 1432, 1613}, [](const Options& o) { return Merging(o) && o.bTransform && o.nPointMode == 0; }},
    {{1469, 1471, 1472, 1473, 1474, 1475, 1476, 1477},
     [](const Options& o) { return Merging(o) && o.bTransform && o.nPointMode == 1; }},
    {{1593}, [](const Options& o) { return Merging(o) && o.bDropDuplicates; }},
};

// The label has no parent yet; it gets one, and with it an owner, when its layout is joined to the
// group's.
QLabel* Centred(const char* text) {
  auto* label = new QLabel(QString::fromUtf8(text));
  label->setAlignment(Qt::AlignCenter);
  return label;
}

}  // namespace

// The controls are made first and laid out afterwards, since the layout fetches them from
// m_controls by number. No values are set here, because m_options is filled only after
// construction.
CImportDlg::CImportDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("ｲﾝﾎﾟｰﾄﾀﾞｲｱﾛｸﾞ"));

  for (const auto& check : kChecks) {
    auto* box = new QCheckBox(QString::fromUtf8(check.text));
    const int id = check.id;
    // clicked comes from the user's action and not from setChecked, so writing the fields back to
    // the boxes does not call the handler again.
    vorn::Connect(box, &QCheckBox::clicked, this, [this, id] { OnClickCheck(id); });
    m_controls[id] = box;
  }
  for (const auto& pair : kRadioPairs)
    for (auto [id, text] : {std::pair{pair.first, pair.firstText}, std::pair{pair.second, pair.secondText}}) {
      auto* radio = new QRadioButton(QString::fromUtf8(text));
      // The pair is kept exclusive here, not by the radios' shared parent.
      radio->setAutoExclusive(false);
      vorn::Connect(radio, &QRadioButton::clicked, this, [this, id] { OnClickRadio(id); });
      m_controls[id] = radio;
    }
  auto addEdit = [this](int id) {
    auto* edit = new QLineEdit;
    edit->setMinimumWidth(90);
    m_controls[id] = edit;
  };
  for (const auto& edit : kIntEdits) addEdit(edit.id);
  for (const auto& edit : kRealEdits) addEdit(edit.id);
  auto* note = new QLabel(QStringLiteral("構造情報、拘束条件、静的荷重、節点質量以外のデータは読み込まれません。"));
  m_controls[kNote] = note;

  // Throws for a number that none of the tables above has created.
  auto at = [this](int id) { return m_controls.at(id); };
  auto indented = [](QLayout* inner) {
    auto* row = new QHBoxLayout;
    row->addSpacing(24);
    row->addLayout(inner);
    return row;
  };

  // Placement by two nodes or two points.
  auto* nodes = new QGridLayout;
  nodes->addWidget(Centred("編集中のデータ"), 0, 1);
  nodes->addWidget(Centred("読み込むデータ"), 0, 2);
  nodes->addWidget(new QLabel(QStringLiteral("第１節点")), 1, 0);
  nodes->addWidget(at(1468), 1, 1);
  nodes->addWidget(at(1431), 1, 2);
  nodes->addWidget(new QLabel(QStringLiteral("第２節点")), 2, 0);
  nodes->addWidget(at(1470), 2, 1);
  nodes->addWidget(at(1432), 2, 2);
  nodes->addWidget(at(1613), 3, 1, 1, 2);
  auto* points = new QGridLayout;
  points->addWidget(Centred("編集中のデータ"), 0, 1, 1, 2);
  points->addWidget(Centred("読み込むデータ"), 0, 3, 1, 2);
  for (int column : {1, 3}) {
    points->addWidget(Centred("Ｘ座標値"), 1, column);
    points->addWidget(Centred("Ｙ座標値"), 1, column + 1);
  }
  // One row for each point: X and Y of the current model, then X and Y of the imported one. Row 0,
  // column 2 is 1474 (dImpX1) and lands in grid row 2, column 3, below the two heading rows.
  const int pointRows[2][4] = {{1469, 1472, 1474, 1477}, {1471, 1473, 1475, 1476}};
  for (int row = 0; row < 2; ++row) {
    points->addWidget(new QLabel(row == 0 ? QStringLiteral("第１点") : QStringLiteral("第２点")), row + 2, 0);
    for (int column = 0; column < 4; ++column) points->addWidget(at(pointRows[row][column]), row + 2, column + 1);
  }
  auto* placement = new QVBoxLayout;
  placement->addWidget(at(1466));
  placement->addLayout(indented(nodes));
  placement->addWidget(at(1480));
  placement->addLayout(indented(points));

  // Renumbering.
  auto* offset = new QGridLayout;
  offset->addWidget(at(1054), 0, 0, 1, 3);
  offset->addWidget(at(1478), 1, 0);
  offset->addWidget(new QLabel(QStringLiteral("読み込むデータに付加する値")), 1, 1);
  offset->addWidget(at(1479), 1, 2);
  offset->addWidget(at(1559), 2, 0, 1, 2);
  offset->addWidget(at(1561), 2, 2);

  auto* duplicates = new QHBoxLayout;
  duplicates->addWidget(at(1555));
  duplicates->addStretch();
  duplicates->addWidget(new QLabel(QStringLiteral("節点の許容範囲")));
  duplicates->addWidget(at(1593));

  auto* reading = new QGridLayout;
  reading->addWidget(at(1560), 0, 0);
  reading->addWidget(at(1610), 0, 1);
  reading->addWidget(at(1609), 1, 0);
  reading->addWidget(at(1611), 1, 1);

  auto* group = new QGroupBox(QStringLiteral("読み込むデータの処置"));
  // Everything laid out in here becomes a child of the group, so the four radios of both pairs
  // share one parent.
  auto* inGroup = new QVBoxLayout(group);
  inGroup->addWidget(note);
  inGroup->addWidget(at(1465));
  inGroup->addLayout(indented(placement));
  inGroup->addWidget(at(1467));
  inGroup->addLayout(indented(offset));
  inGroup->addLayout(duplicates);
  inGroup->addLayout(reading);

  QDialogButtonBox* buttons = NewOkCancelButtons(this);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(at(1464));
  layout->addWidget(group);
  layout->addWidget(buttons);
}

// Returns null for an unknown number, unlike the at() lookups elsewhere. The dialog keeps
// ownership of the widget.
QWidget* CImportDlg::Control(int id) const {
  const auto found = m_controls.find(id);
  return found == m_controls.end() ? nullptr : found->second;
}

bool CImportDlg::event(QEvent* event) {
  return vorn::GuardedEvent(event, [&] { return QDialog::event(event); });
}

// Only the first show copies m_options to the controls; a later change to m_options does not
// appear when the dialog is shown again.
void CImportDlg::showEvent(QShowEvent* event) {
  if (!m_bInitialised) {
    m_bInitialised = true;
    OnInitDialog();
  }
  QDialog::showEvent(event);
}

void CImportDlg::OnInitDialog() {
  DoDataExchange(false);
  EnableControls();
}

// Clicks, and edits read before a refused one, have already changed m_options, so its values count
// only when the dialog ends as accepted.
void CImportDlg::accept() {
  if (!DoDataExchange(true)) return;
  QDialog::accept();
}

// Kept apart from the edits so that a click can be handled while an edit holds unfinished text.
// The casts rely on the constructor having made the matching widget type for each number.
void CImportDlg::ExchangeChecks(bool save) {
  for (const auto& check : kChecks) {
    auto* box = static_cast<QCheckBox*>(m_controls.at(check.id));
    if (save)
      m_options.*check.field = box->isChecked() ? 1 : 0;
    else
      box->setChecked(m_options.*check.field != 0);
  }
  for (const auto& pair : kRadioPairs) {
    auto* first = static_cast<QRadioButton*>(m_controls.at(pair.first));
    auto* second = static_cast<QRadioButton*>(m_controls.at(pair.second));
    if (save) {
      m_options.*pair.mode = second->isChecked() ? 1 : 0;
    } else {
      first->setChecked(m_options.*pair.mode == 0);
      second->setChecked(m_options.*pair.mode == 1);
    }
  }
}

// Saving stops at the first refused edit, so one message appears at a time, in table order.
// Disabled edits are read as well.
bool CImportDlg::DoDataExchange(bool save) {
  ExchangeChecks(save);
  for (const auto& entry : kIntEdits) {
    auto* edit = static_cast<QLineEdit*>(m_controls.at(entry.id));
    if (!save)
      edit->setText(QString::number(m_options.*entry.field));
    else if (!ReadTypedInt(edit->text(), m_options.*entry.field))
      return RefuseField(edit, "整数を入力してください。");
  }
  for (const auto& entry : kRealEdits) {
    auto* edit = static_cast<QLineEdit*>(m_controls.at(entry.id));
    if (!save)
      edit->setText(RealFieldText(m_options.*entry.field));
    else if (!ReadTypedReal(edit->text(), m_options.*entry.field))
      return RefuseField(edit, "数値を入力してください。");
  }
  return true;
}

void CImportDlg::EnableControls() {
  for (const EnableRule& rule : kEnableRules) {
    const bool enabled = rule.when(m_options);
    for (int id : rule.ids) m_controls.at(id)->setEnabled(enabled);
  }
}

// The button has already changed when this runs, so saving first gives the new state. The
// couplings then act on the fields, and writing back shows them.
void CImportDlg::OnClickCheck(int id) {
  ExchangeChecks(true);
  Options& o = m_options;
  if (id == 1467) {
    if (o.bRenumber) {
      // Example: turning on 1467 with bMaterialNumbers 1 and bSectionNumbers 0 sets both material
      // reading fields and leaves the section ones as they were.
      if (o.bMaterialNumbers) o.bReadMaterials = o.bKeepMaterials = 1;
      if (o.bSectionNumbers) o.bReadSections = o.bKeepSections = 1;
    } else {
      // bMaterialNumbers and bSectionNumbers are kept, so turning renumbering on again sets the
      // reading fields from them.
      o.bReadMaterials = o.bKeepMaterials = o.bReadSections = o.bKeepSections = 0;
    }
  } else if (id == 1559) {
    // Follows the check both ways: clearing it also clears reading and forced reading of
    // materials.
    o.bReadMaterials = o.bKeepMaterials = o.bMaterialNumbers;
  } else if (id == 1561) {
    o.bReadSections = o.bKeepSections = o.bSectionNumbers;
  }
  ExchangeChecks(false);
  EnableControls();
}

void CImportDlg::OnClickRadio(int id) {
  ExchangeChecks(true);
  // With automatic exclusion off, a click only flips the clicked radio, so the saved mode can be
  // wrong. Clicking a checked 1480 unchecks it and saves 0; this loop sets 1 again, and the
  // write-back checks it and clears 1466.
  for (const auto& pair : kRadioPairs)
    if (id == pair.first || id == pair.second) m_options.*pair.mode = id == pair.second ? 1 : 0;
  ExchangeChecks(false);
  EnableControls();
}
