/*
 * Lists one section's blocks or bar groups beside a set of entry fields and writes each edit into
 * the section at once. A selected row passes through PartValues into the members, and m_fields
 * shows them. Adding and changing go the other way: the fields are read, StorePart fills a part,
 * and the list is rebuilt from the section. m_nPartKind decides which parts the rows stand for,
 * m_nCoord whether the coordinates are y and z or radius and angle. m_pSection must be set before
 * the first show, which fills the list.
 */
#include "section/SectionEditDlg.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/NumberText.h"
#include "platform/Prompts.h"
#include "platform/qt/Guarded.h"
#include "records/MxSection.h"

namespace {

constexpr int kColumnCount = 8;

// The texts that follow the part kind: blocks, then bar groups.
const struct {
  int id;  // a label control, or -1 - column for a column title
  const char* text[2];
} kKindLabels[] = {
    {-1, {"厚分割", "本数"}},         {-2, {"幅分割", "材料"}},           {-7, {"板厚", "断面積"}},
    {1312, {"ﾌﾞﾛｯｸﾘｽﾄ", "鉄筋ﾘｽﾄ"}}, {1175, {"厚さ方向分割", "本数"}}, {1176, {"幅方向分割", "材料番号"}},
    {1199, {"板厚", "断面積"}},
};

// A part's values in the dialog's terms.
struct PartValues {
  // What first, second and thick mean depends on the kind: two division counts and a thickness for
  // a block; bar count, material number and bar area for a bar group. With polar set, yi and yj
  // are radii and zi and zj angles.
  int first, second;
  double thick, yi, zi, yj, zj;
  bool polar;
  double cy, cz;
};

PartValues ValuesOf(const CMxSecBlock& b) {
  // Filled by position, with each point's two coordinates side by side: yi, zi, yj, zj.
  return {b.m_nNT, b.m_nNW, b.m_dThick, b.m_dYi, b.m_dZi, b.m_dYj, b.m_dZj, b.IsArc(), b.m_dCy, b.m_dCz};
}

PartValues ValuesOf(const CMxSecRebar& r) {
  return {r.m_nCount, r.m_nMaterial, r.m_dArea, r.m_dY1, r.m_dZ1, r.m_dY2, r.m_dZ2, r.IsArc(), r.m_dCy, r.m_dCz};
}

QString Text(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

CSectionEditDlg::CSectionEditDlg(QWidget* parent) : CIdDialog(parent) {
  setWindowTitle(QStringLiteral("断面編集"));
  // Captions are read-only line edits because SetLabels and SetCoordinateLabels find them by id,
  // cast them to QLineEdit and rewrite them. The minimum width is taken from a long caption, so a
  // change of text does not cut it off.
  auto readOnly = [this](int id) {
    auto* edit = Add(id, new QLineEdit);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    edit->setFrame(false);
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("厚さ方向分割")) + 8);
    return edit;
  };
  // Ties a field to a member, so that m_fields.Show() and m_fields.Read() can move all values
  // together.
  auto real = [this](int id, double* field) {
    auto* edit = Add(id, new QLineEdit);
    m_fields.Real(edit, field);
    return edit;
  };
  auto integer = [this](int id, int* field) {
    auto* edit = Add(id, new QLineEdit);
    m_fields.Int(edit, field);
    return edit;
  };

  m_pList = Add(1303, new QTreeWidget);
  m_pList->setColumnCount(kColumnCount);
  m_pList->setRootIsDecorated(false);
  m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
  m_pList->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_pList->setUniformRowHeights(true);
  vorn::Connect(m_pList, &QTreeWidget::itemSelectionChanged, this, &CSectionEditDlg::OnItemChanged);
  auto* listSide = new QVBoxLayout;
  listSide->addWidget(readOnly(1312));
  listSide->addWidget(m_pList);

  auto* kindBox = new QGroupBox;
  auto* kindLayout = new QHBoxLayout(kindBox);
  m_pPartKind = new QButtonGroup(this);
  // The button ids 0 and 1 are the values of m_nPartKind and also the index of the text in
  // kKindLabels.
  m_pPartKind->addButton(Add(1306, new QRadioButton(QStringLiteral("ﾌﾞﾛｯｸ要素"))), 0);
  m_pPartKind->addButton(Add(1307, new QRadioButton(QStringLiteral("鉄筋要素"))), 1);
  for (QAbstractButton* b : m_pPartKind->buttons()) kindLayout->addWidget(b);
  // idClicked comes from user clicks and not from setChecked(), so the code can set a button
  // without running the handler.
  vorn::Connect(m_pPartKind, &QButtonGroup::idClicked, this, &CSectionEditDlg::OnPartKind);

  auto* coordBox = new QGroupBox;
  auto* coordLayout = new QHBoxLayout(coordBox);
  m_pCoord = new QButtonGroup(this);
  m_pCoord->addButton(Add(1308, new QRadioButton(QStringLiteral("直交座標"))), 0);
  m_pCoord->addButton(Add(1309, new QRadioButton(QStringLiteral("極座標"))), 1);
  for (QAbstractButton* b : m_pCoord->buttons()) coordLayout->addWidget(b);
  vorn::Connect(m_pCoord, &QButtonGroup::idClicked, this, &CSectionEditDlg::OnCoordinate);

  auto* fields = new QGridLayout;
  fields->addWidget(readOnly(1175), 0, 0);
  fields->addWidget(integer(1166, &m_nFirst), 0, 1);
  fields->addWidget(readOnly(1176), 0, 2);
  fields->addWidget(integer(1167, &m_nSecond), 0, 3);
  fields->addWidget(new QLabel(QStringLiteral("始点")), 1, 0);
  fields->addWidget(readOnly(1594), 2, 0);
  fields->addWidget(real(1160, &m_dYi), 2, 1);
  fields->addWidget(readOnly(1595), 2, 2);
  fields->addWidget(real(1161, &m_dZi), 2, 3);
  fields->addWidget(new QLabel(QStringLiteral("終点")), 3, 0);
  fields->addWidget(readOnly(1596), 4, 0);
  fields->addWidget(real(1162, &m_dYj), 4, 1);
  fields->addWidget(readOnly(1597), 4, 2);
  fields->addWidget(real(1164, &m_dZj), 4, 3);
  fields->addWidget(readOnly(1199), 5, 0);
  fields->addWidget(real(1198, &m_dThick), 5, 1);
  fields->addWidget(new QLabel(QStringLiteral("中心")), 6, 0);
  fields->addWidget(real(1455, &m_dCy), 6, 1);
  fields->addWidget(real(1456, &m_dCz), 6, 3);

  auto* actions = new QHBoxLayout;
  const struct {
    int id;
    const char* text;
    void (CSectionEditDlg::*handler)();
  } buttons[] = {{1304, "追加", &CSectionEditDlg::OnAdd},
                 {1305, "変更", &CSectionEditDlg::OnChange},
                 {1313, "削除...", &CSectionEditDlg::OnDelete}};
  for (const auto& b : buttons) {
    auto* button = Add(b.id, new QPushButton(QString::fromUtf8(b.text)));
    // Without this, Enter in a field could press one of the edit buttons; it goes to the default
    // button, which closes the dialog.
    button->setAutoDefault(false);
    vorn::Connect(button, &QPushButton::clicked, this, b.handler);
    actions->addWidget(button);
  }
  auto* close = Add(kIdOk, new QPushButton(QStringLiteral("閉じる")));
  close->setDefault(true);
  vorn::Connect(close, &QPushButton::clicked, this, &QDialog::accept);
  auto* cancel = Add(kIdCancel, new QPushButton(QStringLiteral("ｷｬﾝｾﾙ")));
  // Never visible, but its id still exists. Rejecting the dialog does not undo edits, which are
  // already in the section.
  cancel->hide();
  vorn::Connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* editSide = new QVBoxLayout;
  editSide->addWidget(kindBox);
  editSide->addWidget(coordBox);
  editSide->addLayout(fields);
  editSide->addLayout(actions);
  editSide->addStretch();
  editSide->addWidget(close, 0, Qt::AlignRight);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(listSide, 3);
  layout->addLayout(editSide, 2);
  resize(940, 420);
}

void CSectionEditDlg::showEvent(QShowEvent* event) {
  // Set-up waits for the first show, because the caller assigns m_pSection after construction.
  // Later shows keep the current state.
  if (!m_bInitialised) {
    m_bInitialised = true;
    OnInitDialog();
  }
  CIdDialog::showEvent(event);
}

void CSectionEditDlg::OnInitDialog() {
  m_nPartKind = 0;
  m_pPartKind->button(0)->setChecked(true);
  // m_nCoord must be 0 or 1 here, since the group has no button for another value.
  m_pCoord->button(m_nCoord)->setChecked(true);
  // The three empty titles, columns 0, 1 and 6, depend on the part kind. SetLabels fills them and
  // so has to run after setHeaderLabels.
  QStringList titles = {"", "", "始点1", "始点2", "終点1", "終点2", "", "座標系"};
  m_pList->setHeaderLabels(titles);
  const int widths[kColumnCount] = {60, 60, 70, 70, 70, 70, 70, 60};
  for (int c = 0; c < kColumnCount; ++c) {
    m_pList->setColumnWidth(c, widths[c]);
    m_pList->headerItem()->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
  }
  m_dCy = m_dCz = 0;
  SetLabels();
  FillList();
  SetCoordinateLabels();
  m_fields.Show();
}

void CSectionEditDlg::SetLabels() {
  for (const auto& label : kKindLabels) {
    const QString text = QString::fromUtf8(label.text[m_nPartKind]);
    // A negative id leads to a column: -7 is column 6, the thickness or bar area.
    if (label.id < 0)
      m_pList->headerItem()->setText(-label.id - 1, text);
    else
      static_cast<QLineEdit*>(Control(label.id))->setText(text);
  }
}

void CSectionEditDlg::SetCoordinateLabels() {
  const bool polar = m_nCoord == 1;
  const char* const texts[] = {polar ? "r" : "y", polar ? "θ" : "z"};
  const int ids[] = {1594, 1595, 1596, 1597};
  // Even positions take the first coordinate's name, odd ones the second's, for the start point
  // and then the end point.
  for (int i = 0; i < 4; ++i) static_cast<QLineEdit*>(Control(ids[i]))->setText(QString::fromUtf8(texts[i % 2]));
  // Only an arc has a centre to enter.
  Control(1455)->setEnabled(polar);
  Control(1456)->setEnabled(polar);
}

// Rebuilds the rows from the section, one per part in the section's order, so a row number is also
// the part's index. The selection is lost, and callers that want one use SelectRow afterwards.
void CSectionEditDlg::FillList() {
  // Clearing the list would otherwise signal a selection change and run OnItemChanged in the
  // middle of the rebuild.
  const QSignalBlocker blocker(m_pList);
  m_pList->clear();
  if (!m_pSection) return;
  const bool blocks = m_nPartKind == 0;
  const int count = blocks ? m_pSection->GetBlockCount() : m_pSection->GetRebarCount();
  QList<QTreeWidgetItem*> rows;
  rows.reserve(count);
  for (int i = 0; i < count; ++i) {
    const PartValues v = blocks ? ValuesOf(*m_pSection->GetBlock(i)) : ValuesOf(*m_pSection->GetRebar(i));
    auto* item = new QTreeWidgetItem;
    // A bar area can be too small for four decimals: 0.000507 would show as 0.0005.
    const char* const thickFormat = blocks ? "%8.4f" : "%8.6f";
    const std::string texts[kColumnCount] = {
        vorn::StrFormat("%d", v.first),       vorn::StrFormat("%d", v.second),    vorn::StrFormat("%8.4f", v.yi),
        vorn::StrFormat("%8.4f", v.zi),       vorn::StrFormat("%8.4f", v.yj),     vorn::StrFormat("%8.4f", v.zj),
        vorn::StrFormat(thickFormat, v.thick), v.polar ? "極" : "直交"};
    for (int c = 0; c < kColumnCount; ++c) {
      item->setText(c, Text(texts[c]));
      item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    rows.push_back(item);
  }
  // The tree takes ownership of the items here.
  m_pList->addTopLevelItems(rows);
}

int CSectionEditDlg::SelectedRow() const {
  const QList<QTreeWidgetItem*> selected = m_pList->selectedItems();
  return selected.isEmpty() ? -1 : m_pList->indexOfTopLevelItem(selected.first());
}

void CSectionEditDlg::SelectRow(int row) {
  // A row outside the list, -1 included, yields null and the call does nothing. Otherwise the
  // selection signal runs OnItemChanged, which loads the part into the fields.
  QTreeWidgetItem* item = m_pList->topLevelItem(row);
  if (!item) return;
  m_pList->setCurrentItem(item);
  item->setSelected(true);
  m_pList->scrollToItem(item);
}

void CSectionEditDlg::OnItemChanged() {
  const int row = SelectedRow();
  // When the selection is cleared, the fields keep their last values.
  if (row < 0 || !m_pSection) return;
  const PartValues v = m_nPartKind == 0 ? ValuesOf(*m_pSection->GetBlock(row)) : ValuesOf(*m_pSection->GetRebar(row));
  m_nFirst = v.first;
  m_nSecond = v.second;
  m_dThick = v.thick;
  m_dYi = v.yi;
  m_dZi = v.zi;
  m_dYj = v.yj;
  m_dZj = v.zj;
  m_nCoord = v.polar ? 1 : 0;
  // An orthogonal part leaves the centre fields alone, so a centre entered before stays available.
  if (v.polar) {
    m_dCy = v.cy;
    m_dCz = v.cz;
  }
  m_pCoord->button(m_nCoord)->setChecked(true);
  SetCoordinateLabels();
  m_fields.Show();
}

// The typed values stay in their fields.
void CSectionEditDlg::OnPartKind(int kind) {
  // The kind has to be set first, since SetLabels and FillList both read it. The new list has no
  // selection.
  m_nPartKind = kind;
  SetLabels();
  FillList();
}

// Only the captions and the centre fields change. The numbers are not converted: a 2 typed as y is
// now read as the radius 2.
void CSectionEditDlg::OnCoordinate(int coord) {
  m_nCoord = coord;
  SetCoordinateLabels();
}

// The fields into a part: a block keeps its material, an orthogonal part its centre.
void CSectionEditDlg::StorePart(CMxSecBlock& block) const {
  block.m_nNT = m_nFirst;
  block.m_nNW = m_nSecond;
  block.m_dThick = m_dThick;
  StoreGeometry(block.m_dYi, block.m_dZi, block.m_dYj, block.m_dZj, block.m_nCoord, block.m_dCy, block.m_dCz);
}

void CSectionEditDlg::StorePart(CMxSecRebar& rebar) const {
  // The reverse of ValuesOf for a bar group: the second field is its material, so unlike a block
  // it gets that from the dialog.
  rebar.m_nCount = m_nFirst;
  rebar.m_nMaterial = m_nSecond;
  rebar.m_dArea = m_dThick;
  StoreGeometry(rebar.m_dY1, rebar.m_dZ1, rebar.m_dY2, rebar.m_dZ2, rebar.m_nCoord, rebar.m_dCy, rebar.m_dCz);
}

// Takes references because blocks and bar groups name these members differently; this way both
// share one set of rules.
void CSectionEditDlg::StoreGeometry(double& yi, double& zi, double& yj, double& zj, int& coord, double& cy,
                                    double& cz) const {
  yi = m_dYi;
  zi = m_dZi;
  yj = m_dYj;
  zj = m_dZj;
  // A part stores polar as -1 while the dialog uses 1, so the value must be translated and not
  // copied.
  coord = m_nCoord == 1 ? -1 : 0;
  if (m_nCoord == 1) {
    cy = m_dCy;
    cz = m_dCz;
  }
}

void CSectionEditDlg::OnAdd() {
  // A failed read stops here, before a part is created.
  if (!m_pSection || !m_fields.Read()) return;
  if (m_nPartKind == 0) {
    // The material is not among the fields, so a new block keeps the one it was constructed with.
    CMxSecBlock block;
    StorePart(block);
    m_pSection->AddBlock(block);
  } else {
    CMxSecRebar rebar;
    StorePart(rebar);
    m_pSection->AddRebar(rebar);
  }
  FillList();
  SelectRow(m_pList->topLevelItemCount() - 1);
  Edited();
}

void CSectionEditDlg::OnChange() {
  const int row = SelectedRow();
  if (row < 0 || !m_pSection) {
    vorn::CurrentPrompts().Message("変更するﾌﾞﾛｯｸを選択して実行してください");
    return;
  }
  // Reading comes after the row test and before StorePart, so a failed read leaves the part as it
  // was.
  if (!m_fields.Read()) return;
  if (m_nPartKind == 0)
    StorePart(*m_pSection->GetBlock(row));
  else
    StorePart(*m_pSection->GetRebar(row));
  FillList();
  // The rebuild dropped the selection; restoring it allows several changes to one part in a row.
  SelectRow(row);
  Edited();
}

void CSectionEditDlg::OnDelete() {
  const int row = SelectedRow();
  if (row < 0 || !m_pSection) return;
  if (m_nPartKind == 0)
    m_pSection->DeleteBlock(row);
  else
    m_pSection->DeleteRebar(row);
  FillList();
  // The same index now holds the next part. Of three rows, deleting row 1 selects the former row
  // 2; deleting row 2 leaves nothing selected, and the fields keep their values.
  SelectRow(row);
  Edited();
}

// Called last in each edit, when the section and the list agree again, so the caller can redraw
// from the section. The callback is optional.
void CSectionEditDlg::Edited() {
  if (m_fnEdited) m_fnEdited();
}
