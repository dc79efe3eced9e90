// The main frame's model dialogs: title, global restraint, bearing-capacity
// conditions and load-to-mass conversion.
#include <QRadioButton>

#include "DlgTestSupport.h"
#include "app/ModelDialogs.h"
#include "model/DataMng.h"
#include "platform/Archive.h"
#include "records/MxElement.h"
#include "records/MxForce.h"
#include "records/MxMass.h"
#include "records/MxNode.h"
#include "records/MxPLoad.h"

namespace {

// Runs the modal dialogs that edit a model's title, restraint word, capacity conditions and
// load-to-mass conversion, and checks what reaches the model. The call that opens a dialog returns
// only once it is closed, so a test first gives WhenShown the steps to carry out in the dialog and
// then makes that call. The return value says whether the edit went through, while the global
// g_bModified says whether the model changed, so the two are checked apart. A test that goes on
// after a change sets the flag back to 0 itself.
class ModelDlgTest : public DlgTest {};

TEST_F(ModelDlgTest, TheTitle) {
  model.m_title.m_strTitle = "橋脚A";
  WhenShown<CTitleDlg>([](CTitleDlg& dlg) {
    EXPECT_EQ(FieldText(dlg, "title"), QStringLiteral("橋脚A"));
    SaveGrab(dlg, "title-dialog.png");
    Press(dlg, "ok");
  });
  // OK on an unchanged title still returns true, but the model must not count as modified.
  EXPECT_TRUE(EditModelTitle(model, nullptr));
  EXPECT_EQ(g_bModified, 0);

  WhenShown<CTitleDlg>([](CTitleDlg& dlg) {
    Type(dlg, "title", QStringLiteral("橋脚B"));
    Press(dlg, "cancel");
  });
  // The typed text goes no further than the dialog: cancel gives false and the old title stays.
  EXPECT_FALSE(EditModelTitle(model, nullptr));
  EXPECT_EQ(model.m_title.m_strTitle, "橋脚A");

  WhenShown<CTitleDlg>([](CTitleDlg& dlg) {
    Type(dlg, "title", QStringLiteral("橋脚B"));
    Press(dlg, "ok");
  });
  EXPECT_TRUE(EditModelTitle(model, nullptr));
  EXPECT_EQ(model.m_title.m_strTitle, "橋脚B");
  EXPECT_EQ(g_bModified, 1);
}

// A title that the solver text would give back as a comment or a keyword is
// refused where it is typed; the dialog stays open with the typed text.
TEST_F(ModelDlgTest, ATitleBeginningWithACommentOrKeywordMarkIsRefused) {
  // The third title shows that leading blanks do not hide the mark.
  for (const char* typed : {"$橋脚", "/橋脚", "  /title"}) {
    SCOPED_TRACE(typed);
    model.m_title.m_strTitle = "橋脚A";
    // The check in the dialog compares the whole list of messages, so the message of the round
    // before has to go first.
    prompts.shown.clear();
    WhenShown<CTitleDlg>([typed, this](CTitleDlg& dlg) {
      Type(dlg, "title", QString::fromUtf8(typed));
      Press(dlg, "ok");
      EXPECT_TRUE(dlg.isVisible());
      EXPECT_EQ(FieldText(dlg, "title"), QString::fromUtf8(typed));
      EXPECT_EQ(prompts.shown, std::vector<std::string>{"「$」または「/」で始まるタイトルは使用できません。"});
      // The refused OK left the dialog open; without this cancel EditModelTitle would not return.
      Press(dlg, "cancel");
    });
    EXPECT_FALSE(EditModelTitle(model, nullptr));
    EXPECT_EQ(model.m_title.m_strTitle, "橋脚A");
    EXPECT_EQ(g_bModified, 0);
  }
  // The marks are refused at the beginning only; inside a title both are allowed.
  WhenShown<CTitleDlg>([](CTitleDlg& dlg) {
    Type(dlg, "title", QStringLiteral("橋脚 $1/2"));
    Press(dlg, "ok");
  });
  EXPECT_TRUE(EditModelTitle(model, nullptr));
  EXPECT_EQ(model.m_title.m_strTitle, "橋脚 $1/2");
}

TEST_F(ModelDlgTest, TheRestraintWordAndItsChecks) {
  // The word is read as six decimal digits, X Y Z RX RY RZ from the left, with 1 for a ticked
  // direction: 101010 ticks X, Z and RY.
  model.m_setspc.m_nRestraint = 101010;
  WhenShown<CGlobalRestraintDlg>([](CGlobalRestraintDlg& dlg) {
    for (const char* name : {"X", "Z", "RY"}) EXPECT_TRUE(Checked(dlg, name)) << name;
    for (const char* name : {"Y", "RX", "RZ"}) EXPECT_FALSE(Checked(dlg, name)) << name;
    SaveGrab(dlg, "global-restraint-dialog.png");
    Press(dlg, "ok");
  });
  EXPECT_TRUE(EditGlobalRestraint(model, nullptr));
  EXPECT_EQ(model.m_setspc.m_nRestraint, 101010);
  EXPECT_EQ(g_bModified, 0);

  WhenShown<CGlobalRestraintDlg>([](CGlobalRestraintDlg& dlg) {
    // Each click flips a mark, so X, Z and RY go off and RZ goes on. The digits become 000001,
    // stored as the plain number 1.
    for (const char* name : {"X", "Z", "RY"}) ClickMark(dlg, name);
    ClickMark(dlg, "RZ");
    Press(dlg, "ok");
  });
  EXPECT_TRUE(EditGlobalRestraint(model, nullptr));
  EXPECT_EQ(model.m_setspc.m_nRestraint, 1);
  EXPECT_EQ(g_bModified, 1);
}

TEST_F(ModelDlgTest, TheBearingCapacityConditions) {
  CMxWeight& w = model.m_weight;
  // The value is the index of an entry in the ground list: 3 shows Ⅲ種, and 0 is the empty entry
  // chosen further down.
  w.m_nGround = 3;
  w.m_nSafety = 1;
  w.m_nUnits = 0;
  w.m_dPeriod = 0.85;
  WhenShown<CCapacityCheckDlg>([this](CCapacityCheckDlg& dlg) {
    EXPECT_EQ(FieldText(dlg, "ground"), QStringLiteral("Ⅲ種"));
    EXPECT_TRUE(Checked(dlg, "N"));
    EXPECT_FALSE(Checked(dlg, "kN"));
    SaveGrab(dlg, "capacity-conditions-dialog.png");
    // A unit after the number makes the text invalid. OK is refused with one message and the
    // dialog stays open, so the same callback can correct the field and press OK again.
    Type(dlg, "pierHeight", QStringLiteral("12m"));
    Press(dlg, "ok");
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(prompts.shown, (std::vector<std::string>{"数値を入力してください。"}));
    Type(dlg, "pierHeight", QStringLiteral("12.5"));
    Choose(dlg, "ground", 0);  // the empty entry
    ClickMark(dlg, "kN");
    ClickMark(dlg, "deadLoadAxial");
    Press(dlg, "ok");
  });
  EXPECT_TRUE(EditCapacityConditions(model, nullptr));
  EXPECT_EQ(g_bModified, 1);
  EXPECT_EQ(w.m_nGround, 0);
  // Neither the safety choice nor the period was touched, so both must come through the dialog
  // unaltered.
  EXPECT_EQ(w.m_nSafety, 1);
  EXPECT_EQ(w.m_nUnits, 1);
  EXPECT_EQ(w.m_dPierHeight, 12.5);
  EXPECT_EQ(w.m_dPeriod, 0.85);
  EXPECT_EQ(w.m_nDeadLoadAxial, 1);

  // The second pass starts from a cleared flag and presses OK at once. The flag stays 0 only if
  // the values come back equal, such as 12.5 after its trip through a text field.
  g_bModified = 0;
  WhenShown<CCapacityCheckDlg>([](CCapacityCheckDlg& dlg) { Press(dlg, "ok"); });
  EXPECT_TRUE(EditCapacityConditions(model, nullptr));
  EXPECT_EQ(g_bModified, 0);
}

TEST_F(ModelDlgTest, TheDirectionCodeOfTheLoadToMassDialog) {
  struct Case {
    int code;
    std::vector<const char*> checked;
    int after;
  };
  // Each digit of the code names a direction, 1 to 6 for X, Y, Z, RX, RY, RZ. 316 ticks Z, X and
  // RZ and comes back in ascending order as 136; the digits of 789 lie outside that range, so
  // nothing is ticked and 0 comes back.
  for (const Case& c : {Case{316, {"X", "Z", "RZ"}, 136}, Case{0, {}, 0}, Case{789, {}, 0}}) {
    // Built directly, not through ConvertLoadsToMass, so that the code can be set before the
    // dialog opens and read after it closes.
    CLoadToMassDlg dlg(nullptr, &model);
    dlg.m_nDirections = c.code;
    WhenShown<CLoadToMassDlg>([&c](CLoadToMassDlg& shown) {
      for (const char* name : {"X", "Y", "Z", "RX", "RY", "RZ"}) {
        // The names are compared as std::string because == on two const char* would compare
        // addresses.
        const bool expected = std::find_if(c.checked.begin(), c.checked.end(), [name](const char* n) {
                                return std::string(n) == name;
                              }) != c.checked.end();
        EXPECT_EQ(Checked(shown, name), expected) << c.code << " " << name;
      }
      auto* loads = Child<QComboBox>(shown, "load");
      EXPECT_EQ(loads->count(), 1) << "a model without loads shows only 全て";
      EXPECT_EQ(loads->currentText(), QStringLiteral("全て"));
      Press(shown, "ok");
    });
    ASSERT_EQ(dlg.DoModal(), QDialog::Accepted);
    EXPECT_EQ(dlg.m_nDirections, c.after) << c.code;
    // 0 stands for 全て, the only entry here.
    EXPECT_EQ(dlg.m_nLoad, 0);
  }
}

TEST_F(ModelDlgTest, NodalLoadsOfOneCaseBecomeMasses) {
  struct Load {
    int load, node, end, inc;
    double value;
  };
  // Load case 1 acts on nodes 5 to 9 in steps of 2, load case 2 on node 6. The value -12.5 comes
  // back below as a mass of 12.5, without its sign.
  for (const Load& l : {Load{1, 5, 9, 2, -12.5}, Load{2, 6, 0, 0, 3.0}}) {
    auto* force = new CMxForce;
    force->m_nLoad = l.load;
    force->m_nNode = l.node;
    force->m_nEnd = l.end;
    force->m_nInc = l.inc;
    force->m_dValue = l.value;
    model.m_forces.AddRow(force);
  }
  WhenShown<CLoadToMassDlg>([](CLoadToMassDlg& dlg) {
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("節点荷重⇒節点質量変換ﾀﾞｲｱﾛｸﾞ"));
    for (const char* name : {"X", "Y", "Z"}) EXPECT_TRUE(Checked(dlg, name));
    EXPECT_TRUE(Checked(dlg, "copyComments"));
    auto* loads = Child<QComboBox>(dlg, "load");
    // One entry for 全て and one for each of the two load cases.
    ASSERT_EQ(loads->count(), 3);
    EXPECT_EQ(loads->itemText(1), QStringLiteral("   1"));
    SaveGrab(dlg, "load-to-mass-dialog.png");
    Choose(dlg, "load", 1);
    // X, Y and Z start ticked, so this click takes Y away and the next one adds RZ.
    ClickMark(dlg, "Y");
    ClickMark(dlg, "RZ");
    Press(dlg, "ok");
  });
  EXPECT_TRUE(ConvertLoadsToMass(model, false, nullptr));
  EXPECT_EQ(g_bModified, 1);
  // Only load case 1 was chosen, so the force on node 6 leaves no row.
  ASSERT_EQ(model.m_mass.GetRowCount(), 1);
  const CMxMass* mass = model.m_mass.At(0);
  EXPECT_EQ(mass->m_nNode, 5);
  EXPECT_EQ(mass->m_dMass, 12.5);
  // In the mass row the directions are bits, not the decimal digits of the dialog: X is bit 0, Z
  // bit 2 and RZ bit 5, which makes 1 + 4 + 32 = 37.
  EXPECT_EQ(mass->m_nDirs, 0b100101) << "X, Z and RZ";
  EXPECT_EQ(mass->m_nEnd, 9);
  EXPECT_EQ(mass->m_nInc, 2);

  g_bModified = 0;
  WhenShown<CLoadToMassDlg>([](CLoadToMassDlg& dlg) { Press(dlg, "cancel"); });
  EXPECT_FALSE(ConvertLoadsToMass(model, true, nullptr));
  EXPECT_EQ(model.m_mass.GetRowCount(), 1);
  EXPECT_EQ(g_bModified, 0);
}

// A conversion into masses is whole or not at all: one that fills up the
// mass table takes none of its rows (also none of those it stored into the
// empty slots after the last row), says why and leaves the model unmodified;
// one whose rows all go into such slots marks it modified.
TEST_F(ModelDlgTest, LoadsBecomeMassesWholeOrNotAtAll) {
  for (int no = 1; no <= 2; ++no) {
    auto* node = new CMxNode;
    node->m_nNo = no;
    node->m_dX = 3.0 * (no - 1);
    model.m_nodes.AddRow(node);
  }
  auto* element = new CMxElement;
  element->m_nNo = 1;
  element->m_nNodeI = 1;
  element->m_nNodeJ = 2;
  model.m_elements.AddRow(element);
  auto* girders = new CMxPLoad;
  girders->SetComment("girders");
  model.m_pload.AddRow(girders);
  auto* load = new CMxPLoad;
  load->m_nLoad = 1;
  load->m_nElem = 1;
  load->m_dLoadI = load->m_dLoadJ = 2.0;
  load->m_dPosJ = 1.0;
  model.m_pload.AddRow(load);
  auto* bearings = new CMxForce;
  bearings->SetComment("bearings");
  model.m_forces.AddRow(bearings);
  for (int node : {5, 6}) {
    auto* force = new CMxForce;
    force->m_nLoad = 1;
    force->m_nNode = node;
    force->m_dValue = 2.0;
    model.m_forces.AddRow(force);
  }
  auto massBytes = [&] {
    vorn::CArchive ar;
    model.m_mass.Serialize(ar);
    return ar.Bytes();
  };
  // WhenShown is set up anew for each conversion, as each opens its own dialog; OK accepts the
  // choices it opens with.
  auto convert = [&](bool distributed) {
    WhenShown<CLoadToMassDlg>([](CLoadToMassDlg& dlg) { Press(dlg, "ok"); });
    return ConvertLoadsToMass(model, distributed, nullptr);
  };

  for (const bool distributed : {true, false}) {
    model.m_mass.Clear();
    // Indexes count from 0, so a row at kMaxRows - 3 leaves two places, kMaxRows - 2 and kMaxRows
    // - 1. Both conversions need more than that and hit the limit.
    model.m_mass.SetRow(CDataTable::kMaxRows - 3, new CMxMass);
    model.m_mass.SetRow(CDataTable::kMaxRows - 2, nullptr);
    const std::string before = massBytes();
    prompts.shown.clear();
    EXPECT_FALSE(convert(distributed)) << distributed;
    // Written with EXPECT_TRUE because a failing EXPECT_EQ would print both byte strings of a very
    // long table.
    EXPECT_TRUE(massBytes() == before) << distributed;
    EXPECT_EQ(prompts.shown, std::vector<std::string>{"表「質量」の行数が上限の 65536 行を超えるため、読み込めません。"})
        << distributed;
    EXPECT_EQ(g_bModified, 0) << distributed;
  }

  model.m_mass.Clear();
  model.m_mass.AddRow(new CMxMass);
  // Slots 1 to 3 now lie empty behind the only row. The last new row lands in slot 3, so the table
  // ends at 4 rows.
  model.m_mass.SetRow(3, nullptr);
  EXPECT_TRUE(convert(true));
  EXPECT_EQ(model.m_mass.GetRowCount(), 4);
  EXPECT_NE(model.m_mass.GetRow(3), nullptr);
  EXPECT_EQ(g_bModified, 1);
}

}  // namespace
