// The damping, gravity and propagation-velocity dialog on a model.
#include "DlgTestSupport.h"
#include "app/DynaParamDlg.h"
#include "model/DataMng.h"
#include "platform/ScopedValue.h"
#include "records/CardFormat.h"
#include "records/MxNode.h"

namespace {

// SetUp fills the three blocks with values that differ from one another, so a test can tell an
// untouched field from a rewritten one. Each test hands its steps to WhenShown before it calls
// EditDynamicParameters, because that call returns only once those steps have closed the dialog.
class DynaParamDlgTest : public DlgTest {
 protected:
  void SetUp() override {
    DlgTest::SetUp();
    model.m_damping.m_dH1 = 0.02;
    model.m_damping.m_dF1 = 1.5;
    model.m_gravity.m_dGravity = 9.7;  // with its defaults flag: not in use
    // A flag of 0 puts the block in use, so its mark starts set and IsEmpty is false.
    model.m_base.m_bDefault = 0;
    model.m_base.m_nNode = 12;
    // Fifteen significant digits: a field that showed fewer would change the value on a plain OK.
    model.m_base.m_dVx = 0.123456789012345;
    for (int number : {3, 12}) {
      auto* node = new CMxNode;
      node->m_nNo = number;
      model.m_nodes.AddRow(node);
    }
  }
};

TEST_F(DynaParamDlgTest, ChangedValuesReachTheBlocksOnOk) {
  WhenShown<CDynaParamDlg>([](CDynaParamDlg& dlg) {
    EXPECT_EQ(Child<QTabBar>(dlg, "tabs")->currentIndex(), 2) << "opened on the propagation tab";
    // Node numbers are padded on the left to five columns: 12 gets three blanks.
    EXPECT_EQ(FieldText(dlg, "node"), QStringLiteral("   12"));
    auto* nodes = Child<QComboBox>(dlg, "node");
    ASSERT_EQ(nodes->count(), 2);
    EXPECT_EQ(nodes->itemText(0), QStringLiteral("    3"));
    EXPECT_TRUE(Checked(dlg, "propagationConsidered"));
    SaveGrab(dlg, "dynamic-parameters-dialog.png");
    // Node 7 is not among the model's nodes 3 and 12; the field takes a number outside its list.
    Type(dlg, "node", QStringLiteral("7"));
    ClickTab(dlg, 1);
    EXPECT_FALSE(Child(dlg, "acceleration")->isEnabled());
    ClickMark(dlg, "gravityGiven");
    EXPECT_TRUE(Child(dlg, "acceleration")->isEnabled());
    Type(dlg, "acceleration", QStringLiteral("9.81"));
    ClickTab(dlg, 0);
    Type(dlg, "h2", QStringLiteral("0.05"));
    Press(dlg, "ok");
  });
  // OK is pressed on the damping page, yet the edits of all three pages must arrive.
  EXPECT_TRUE(EditDynamicParameters(model, CDynaParamDlg::kPropagationPage, nullptr));
  EXPECT_EQ(g_bModified, 1);
  EXPECT_EQ(model.m_base.m_nNode, 7);
  EXPECT_EQ(model.m_base.m_dVx, 0.123456789012345);
  EXPECT_FALSE(model.m_gravity.IsEmpty());
  EXPECT_EQ(model.m_gravity.m_dGravity, 9.81);
  EXPECT_EQ(model.m_damping.m_dH1, 0.02);
  EXPECT_EQ(model.m_damping.m_dH2, 0.05);
}

TEST_F(DynaParamDlgTest, UnchangedOkAndCancelLeaveTheModelAlone) {
  WhenShown<CDynaParamDlg>([](CDynaParamDlg& dlg) { Press(dlg, "ok"); });
  // The result tells how the dialog was closed, not whether anything changed; g_bModified tells
  // that.
  EXPECT_TRUE(EditDynamicParameters(model, CDynaParamDlg::kDampingPage, nullptr));
  EXPECT_EQ(g_bModified, 0) << "fifteen significant digits come back exactly";

  WhenShown<CDynaParamDlg>([](CDynaParamDlg& dlg) {
    Type(dlg, "h1", QStringLiteral("0.9"));
    ClickTab(dlg, 2);
    ClickMark(dlg, "propagationConsidered");
    Press(dlg, "cancel");
  });
  EXPECT_FALSE(EditDynamicParameters(model, CDynaParamDlg::kDampingPage, nullptr));
  EXPECT_EQ(g_bModified, 0);
  EXPECT_EQ(model.m_damping.m_dH1, 0.02);
  EXPECT_FALSE(model.m_base.IsEmpty());
}

TEST_F(DynaParamDlgTest, ClearingAChecksKeepsItsValuesAndSetsTheDefaultsFlag) {
  WhenShown<CDynaParamDlg>([](CDynaParamDlg& dlg) {
    // The block starts in use, so this click clears the mark.
    ClickMark(dlg, "propagationConsidered");
    EXPECT_FALSE(Child(dlg, "vx")->isEnabled());
    Press(dlg, "ok");
  });
  EXPECT_TRUE(EditDynamicParameters(model, CDynaParamDlg::kPropagationPage, nullptr));
  // IsEmpty follows the flag, not the values: it turns true while node 12 and the velocity stay.
  // The flag alone counts as a modification.
  EXPECT_TRUE(model.m_base.IsEmpty());
  EXPECT_EQ(model.m_base.m_nNode, 12);
  EXPECT_EQ(model.m_base.m_dVx, 0.123456789012345);
  EXPECT_EQ(g_bModified, 1);
}

// The node stored is the number the field's check read, whatever form it was typed in.
TEST_F(DynaParamDlgTest, TheNodeStoredIsTheNumberTheCheckRead) {
  struct Case {
    const char* typed;
    int node;
  };
  // Reading only the leading digits would store 1 for both "1e3" and "1E+01". The stored node runs
  // 12, 1000, 10, 7, so every pass makes a real change.
  for (const Case& c : {Case{"1e3", 1000}, Case{"1E+01", 10}, Case{" 7.0 ", 7}}) {
    WhenShown<CDynaParamDlg>([&c](CDynaParamDlg& dlg) {
      Type(dlg, "node", QString::fromUtf8(c.typed));
      Press(dlg, "ok");
    });
    EXPECT_TRUE(EditDynamicParameters(model, CDynaParamDlg::kPropagationPage, nullptr));
    EXPECT_EQ(model.m_base.m_nNode, c.node) << c.typed;
  }
}

TEST_F(DynaParamDlgTest, TextsThatAreNoNumberKeepTheDialogOpen) {
  // 123456 has six digits and is refused as too large only under this layout.
  const vorn::ScopedValue shortLayout(g_bLongFormat, 0);  // five-digit node numbers
  struct Case {
    int page;
    const char* field;
    const char* text;
    const char* message;
  };
  // "1.5x" is refused although it starts with a number, and an empty velocity is not taken as 0.
  for (const Case& c : {Case{0, "f1", "1.5x", "数値を入力してください。"}, Case{2, "node", "abc", "整数を入力してください。"},
                        Case{2, "node", "123456", "数値が大きすぎます。"}, Case{2, "vx", "", "数値を入力してください。"}}) {
    prompts.shown.clear();
    WhenShown<CDynaParamDlg>([&c, this](CDynaParamDlg& dlg) {
      Type(dlg, c.field, QString::fromUtf8(c.text));
      // Leaving the page first makes the refusal bring it back for the fields of page 2.
      ClickTab(dlg, 0);
      Press(dlg, "ok");
      EXPECT_TRUE(dlg.isVisible()) << c.field;
      ASSERT_EQ(prompts.shown.size(), 1u) << c.field;
      EXPECT_EQ(prompts.shown[0], c.message);
      EXPECT_EQ(Child<QTabBar>(dlg, "tabs")->currentIndex(), c.page) << "the page of the refused field shows";
      // The refused OK left the dialog open, so it must be cancelled for the call below to return.
      Press(dlg, "cancel");
    });
    EXPECT_FALSE(EditDynamicParameters(model, c.page, nullptr));
  }
  EXPECT_EQ(g_bModified, 0);
  EXPECT_EQ(model.m_damping.m_dF1, 1.5);
  EXPECT_EQ(model.m_base.m_nNode, 12);
}

}  // namespace
