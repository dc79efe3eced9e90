// The block, polar block and section-edit dialogs, driven as the section
// editor opens them.
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>

#include "SectionTestSupport.h"
#include "records/MxSection.h"
#include "section/BlockDlg.h"
#include "section/BlockPolarDlg.h"
#include "section/SectionDialogs.h"
#include "section/SectionEditDlg.h"

namespace {

class SecDlg : public SectionDialogTest {
 protected:
  void SetUp() override {
    SectionDialogTest::SetUp();
    AddMaterial(m_model, 1, 0, "SS400");
    m_model.m_materials.AddRow(nullptr);
    AddMaterial(m_model, 3, 1, "C24");
    AddMaterial(m_model, 4, 30, "");
    AddMaterial(m_model, 5, 6, "SM490");
  }

  CMxDataMng m_model;
};

CMxSecBlock StraightBlock() {
  CMxSecBlock block;
  block.m_nNT = 2;
  block.m_nNW = 10;
  block.m_nMaterial = 3;
  block.m_dYi = 1.5;
  block.m_dYj = 100;
  block.m_dZi = -2;
  block.m_dZj = 0.25;
  block.m_dThick = 12.3456789;
  return block;
}

}  // namespace

// The fields show the block as the editors show reals; a typed value and a
// chosen material come back, an untouched field keeps its exact value.
TEST_F(SecDlg, BlockDialogEditsOneBlock) {
  CMxSecBlock block = StraightBlock();
  OnModal([](CIdDialog& dlg) {
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("ﾌﾞﾛｯｸ定義"));
    EXPECT_EQ(Text(dlg, 1160), "1.5");
    EXPECT_EQ(Text(dlg, 1162), "100.");
    EXPECT_EQ(Text(dlg, 1161), "-2.");
    EXPECT_EQ(Text(dlg, 1164), "0.25");
    EXPECT_EQ(Text(dlg, 1165), "12.345679");
    EXPECT_EQ(Text(dlg, 1166), "2");
    EXPECT_EQ(Text(dlg, 1167), "10");
    EXPECT_EQ(ComboTexts(Combo(dlg, 1066)),
              (std::vector<std::string>{"[  1] SS400", "[  3] C24", "[  4] 4", "[  5] SM490"}));
    EXPECT_EQ(Combo(dlg, 1066)->currentIndex(), 1);
    QImage(dlg.grab().toImage()).save(QString::fromStdString(GrabPath("SecDlgBlock.png")));
    Type(dlg, 1160, "7.25");
    Type(dlg, 1167, "12");
    Combo(dlg, 1066)->setCurrentIndex(3);
    Click(dlg, kIdOk);
  });
  ASSERT_TRUE(EditBlockDialog(nullptr, block, &m_model));
  EXPECT_EQ(block.m_dYi, 7.25);
  EXPECT_EQ(block.m_nNW, 12);
  EXPECT_EQ(block.m_nMaterial, 5);
  EXPECT_EQ(block.m_dThick, 12.3456789);
  EXPECT_EQ(block.m_dYj, 100);
}

// A text that is no number keeps the dialog open with a message; Cancel
// then leaves the block as it was.
TEST_F(SecDlg, BlockDialogRefusesWhatIsNoNumber) {
  const struct {
    int id;
    const char* text;
    const char* message;
  } cases[] = {{1160, "abc", "数値を入力してください。"},  {1165, "1e999", "数値を入力してください。"},
               {1165, "nan", "数値を入力してください。"},  {1166, "2.5", "整数を入力してください。"},
               {1167, "", "整数を入力してください。"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    m_prompts.shown.clear();
    CMxSecBlock block = StraightBlock();
    OnModal([&](CIdDialog& dlg) {
      Type(dlg, c.id, c.text);
      Click(dlg, kIdOk);
      EXPECT_TRUE(dlg.isVisible());
      EXPECT_EQ(dlg.focusWidget(), Edit(dlg, c.id));
      Click(dlg, kIdCancel);
    });
    EXPECT_FALSE(EditBlockDialog(nullptr, block, &m_model));
    EXPECT_EQ(m_prompts.shown, std::vector<std::string>{c.message});
    EXPECT_EQ(block.m_dYi, 1.5);
    EXPECT_EQ(block.m_nNT, 2);
  }
}

// A material that is not in the table selects no entry; OK gives 0.
TEST_F(SecDlg, BlockWithAnUnknownMaterialComesBackWithNone) {
  CMxSecBlock block = StraightBlock();
  block.m_nMaterial = 2;
  OnModal([](CIdDialog& dlg) {
    EXPECT_EQ(Combo(dlg, 1066)->currentIndex(), -1);
    Click(dlg, kIdOk);
  });
  ASSERT_TRUE(EditBlockDialog(nullptr, block, &m_model));
  EXPECT_EQ(block.m_nMaterial, 0);
}

// A bar group: the caption, the area label, and its further integer in
// the first field and the bar count in the second.
TEST_F(SecDlg, BarGroupDialogShowsAreaAndCount) {
  CMxSecRebar rebar;
  rebar.m_nCount = 8;
  rebar.m_nNW = 1;
  rebar.m_dArea = 0.000507;
  rebar.m_nMaterial = 5;
  OnModal([](CIdDialog& dlg) {
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("鉄筋定義"));
    EXPECT_EQ(qobject_cast<QLabel*>(dlg.Control(1633))->text(), QStringLiteral("断面積"));
    EXPECT_FALSE(dlg.Control(1634)->isEnabled());
    EXPECT_TRUE(dlg.Control(1166)->isEnabled());
    EXPECT_EQ(Text(dlg, 1166), "1");
    EXPECT_EQ(Text(dlg, 1167), "8");
    EXPECT_EQ(Text(dlg, 1165), "5.07E-4");
    Type(dlg, 1167, "10");
    Click(dlg, kIdOk);
  });
  ASSERT_TRUE(EditBarGroupDialog(nullptr, rebar, &m_model));
  EXPECT_EQ(rebar.m_nCount, 10);
  EXPECT_EQ(rebar.m_nNW, 1);
  EXPECT_EQ(rebar.m_nMaterial, 5);
}

// The polar dialog's filter: steel lists types 0, 5, 6 and 8 but not 30; a
// concrete material drops out of the selection and comes back with "全て".
// A start angle beyond the end angle is taken as it is.
TEST_F(SecDlg, PolarDialogFiltersMaterials) {
  CMxSecBlock arc;
  arc.m_nCoord = -1;
  arc.m_nMaterial = 3;
  arc.m_dYi = 400;
  arc.m_dYj = 500;
  arc.m_dZi = 90;
  arc.m_dZj = -90;
  arc.m_dCy = 10;
  OnModal([](CIdDialog& dlg) {
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("ﾌﾞﾛｯｸ定義（極座標）"));
    EXPECT_EQ(Text(dlg, 1457), "400.");
    EXPECT_EQ(Text(dlg, 1455), "10.");
    EXPECT_TRUE(qobject_cast<QAbstractButton*>(dlg.Control(1418))->isChecked());
    EXPECT_EQ(Combo(dlg, 1066)->currentText(), QStringLiteral("[  3] C24"));
    Click(dlg, 1417);
    EXPECT_EQ(ComboTexts(Combo(dlg, 1066)), (std::vector<std::string>{"[  1] SS400", "[  5] SM490"}));
    EXPECT_EQ(Combo(dlg, 1066)->currentIndex(), -1);
    Click(dlg, 1329);
    EXPECT_EQ(ComboTexts(Combo(dlg, 1066)), std::vector<std::string>{"[  3] C24"});
    Click(dlg, 1419);
    EXPECT_EQ(Combo(dlg, 1066)->count(), 0);
    Click(dlg, 1418);
    EXPECT_EQ(Combo(dlg, 1066)->currentText(), QStringLiteral("[  3] C24"));
    Type(dlg, 1458, "270");
    Click(dlg, kIdOk);
  });
  ASSERT_TRUE(EditBlockDialog(nullptr, arc, &m_model));
  EXPECT_EQ(arc.m_dZi, 270);
  EXPECT_EQ(arc.m_dZj, -90);
  EXPECT_EQ(arc.m_nMaterial, 3);
}

namespace {

class SectionEdit : public SecDlg {
 protected:
  void SetUp() override {
    SecDlg::SetUp();
    for (int i = 0; i < 3; ++i) {
      CMxSecBlock block = StraightBlock();
      block.m_nNT = i + 1;
      m_section.AddBlock(block);
    }
    CMxSecRebar rebar;
    rebar.m_nCount = 6;
    rebar.m_nMaterial = 5;
    rebar.m_dArea = 0.0005;
    rebar.m_dY1 = -1;
    rebar.m_dY2 = 1;
    m_section.AddRebar(rebar);
    m_dialog = std::make_unique<CSectionEditDlg>();
    m_dialog->m_pSection = &m_section;
    m_dialog->m_fnEdited = [this] { ++m_nEdited; };
    m_dialog->show();
    Settle();
  }

  QTreeWidget& List() { return *m_dialog->List(); }
  std::string Cell(int row, int column) { return List().topLevelItem(row)->text(column).toStdString(); }
  int Selected() {
    const auto items = List().selectedItems();
    return items.isEmpty() ? -1 : List().indexOfTopLevelItem(items.first());
  }
  void Select(int row) {
    List().setCurrentItem(List().topLevelItem(row));
  }

  CMxSection m_section;
  std::unique_ptr<CSectionEditDlg> m_dialog;
  int m_nEdited = 0;
};

}  // namespace

// The list of blocks and its texts; switching to bar groups relabels it and
// lists the bar groups, the fields keeping their values.
TEST_F(SectionEdit, ListsBlocksOrBarGroups) {
  ASSERT_EQ(List().topLevelItemCount(), 3);
  const std::vector<std::string> row0 = {"1", "10", "  1.5000", " -2.0000", "100.0000", "  0.2500", " 12.3457", "直交"};
  for (int c = 0; c < 8; ++c) EXPECT_EQ(Cell(0, c), row0[c]) << c;
  EXPECT_EQ(List().headerItem()->text(0), QStringLiteral("厚分割"));
  EXPECT_EQ(Text(*m_dialog, 1312), "ﾌﾞﾛｯｸﾘｽﾄ");
  QImage(m_dialog->grab().toImage()).save(QString::fromStdString(GrabPath("SecDlgSectionEdit.png")));

  Type(*m_dialog, 1160, "3.5");
  Click(*m_dialog, 1307);
  ASSERT_EQ(List().topLevelItemCount(), 1);
  EXPECT_EQ(Cell(0, 0), "6");
  EXPECT_EQ(Cell(0, 1), "5");
  EXPECT_EQ(Cell(0, 6), "0.000500");
  const std::pair<int, const char*> labels[] = {{1312, "鉄筋ﾘｽﾄ"}, {1175, "本数"}, {1176, "材料番号"}, {1199, "断面積"}};
  for (const auto& [id, text] : labels) EXPECT_EQ(Text(*m_dialog, id), text);
  EXPECT_EQ(List().headerItem()->text(1), QStringLiteral("材料"));
  EXPECT_EQ(List().headerItem()->text(6), QStringLiteral("断面積"));
  EXPECT_EQ(Text(*m_dialog, 1160), "3.5");
}

// Deleting a middle row selects the row that followed; deleting the last
// row leaves none selected. Each deletion tells the owner.
TEST_F(SectionEdit, DeleteSelectsTheNextRow) {
  Select(1);
  ASSERT_EQ(Selected(), 1);
  EXPECT_EQ(Text(*m_dialog, 1166), "2");
  Click(*m_dialog, 1313);
  ASSERT_EQ(m_section.GetBlockCount(), 2);
  EXPECT_EQ(m_section.GetBlock(1)->m_nNT, 3);
  EXPECT_EQ(Selected(), 1);
  Click(*m_dialog, 1313);
  EXPECT_EQ(m_section.GetBlockCount(), 1);
  EXPECT_EQ(Selected(), -1);
  EXPECT_EQ(m_nEdited, 2);
  Click(*m_dialog, 1313);  // nothing selected: nothing happens
  EXPECT_EQ(m_section.GetBlockCount(), 1);
  EXPECT_EQ(m_nEdited, 2);
  Click(*m_dialog, 1307);  // the bar groups: delete the only one
  Select(0);
  Click(*m_dialog, 1313);
  EXPECT_EQ(m_section.GetRebarCount(), 0);
}

// A polar block added to the list shows "極", keeps its centre and tells
// the owner; a change rewrites the selected block, keeping its material.
TEST_F(SectionEdit, AddAndChange) {
  Click(*m_dialog, 1309);
  EXPECT_EQ(Text(*m_dialog, 1594), "r");
  EXPECT_EQ(Text(*m_dialog, 1595), "θ");
  EXPECT_TRUE(m_dialog->Control(1455)->isEnabled());
  Type(*m_dialog, 1160, "400");
  Type(*m_dialog, 1162, "500");
  Type(*m_dialog, 1161, "-90");
  Type(*m_dialog, 1164, "90");
  Type(*m_dialog, 1455, "25");
  Click(*m_dialog, 1304);
  ASSERT_EQ(m_section.GetBlockCount(), 4);
  const CMxSecBlock& added = *m_section.GetBlock(3);
  EXPECT_EQ(added.m_nCoord, -1);
  EXPECT_EQ(added.m_dCy, 25);
  EXPECT_EQ(added.m_dYj, 500);
  EXPECT_EQ(added.m_nMaterial, 0);
  EXPECT_EQ(Cell(3, 7), "極");
  EXPECT_EQ(Selected(), 3);
  EXPECT_EQ(m_nEdited, 1);

  Select(0);
  EXPECT_FALSE(m_dialog->Control(1455)->isEnabled());
  Type(*m_dialog, 1198, "9");
  Click(*m_dialog, 1305);
  EXPECT_EQ(m_section.GetBlock(0)->m_dThick, 9);
  EXPECT_EQ(m_section.GetBlock(0)->m_nMaterial, 3);
  EXPECT_EQ(m_section.GetBlock(0)->m_dYi, 1.5);
  EXPECT_EQ(Selected(), 0);
  EXPECT_EQ(m_nEdited, 2);
}

// Change without a selected row, and fields that do not read: a message,
// and the section stays as it was.
TEST_F(SectionEdit, InvalidInputChangesNothing) {
  Click(*m_dialog, 1305);
  EXPECT_EQ(m_prompts.shown, std::vector<std::string>{"変更するﾌﾞﾛｯｸを選択して実行してください"});
  Type(*m_dialog, 1166, "x");
  Click(*m_dialog, 1304);
  EXPECT_EQ(m_section.GetBlockCount(), 3);
  Select(2);
  Type(*m_dialog, 1162, "1..2");
  Click(*m_dialog, 1305);
  EXPECT_EQ(m_section.GetBlock(2)->m_dYj, 100);
  EXPECT_EQ(m_nEdited, 0);
  EXPECT_EQ(m_prompts.shown.size(), 3u);
}

// The dialog as the frame opens it: the changes stay after "閉じる", and
// the call says whether there were any.
TEST_F(SecDlg, EditSectionDialogReportsChanges) {
  CMxSection section;
  section.AddBlock(StraightBlock());
  int edited = 0;
  OnModal([](CIdDialog& dlg) {
    auto* list = qobject_cast<QTreeWidget*>(dlg.Control(1303));
    list->setCurrentItem(list->topLevelItem(0));
    Click(dlg, 1313);
    Click(dlg, kIdOk);
  });
  EXPECT_TRUE(EditSectionDialog(nullptr, section, [&] { ++edited; }));
  EXPECT_EQ(section.GetBlockCount(), 0);
  EXPECT_EQ(edited, 1);
  OnModal([](CIdDialog& dlg) { Click(dlg, kIdOk); });
  EXPECT_FALSE(EditSectionDialog(nullptr, section));
}
