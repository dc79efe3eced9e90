// The section editor in the program: its command opens window kind 10 once,
// and a data-check finding of a property table chosen in the error list is
// shown in it.
#include <QMdiArea>

#include "app/ErrorListView.h"
#include "app/GridGlobals.h"
#include "app/ShellTestSupport.h"
#include "section/ChildSecFrame.h"
#include "section/PropertyBar.h"
#include "section/SecListView.h"
#include "section/SecTestSupport.h"
#include "support/InputMethod.h"
#include "support/ReferencePicture.h"
#include "support/WindowInput.h"

TEST_F(ShellTest, SectionCommandOpensTheEditorOnceAndJumpsToAFinding) {
  ASSERT_TRUE(Start());
  CMxDataMng& dm = Doc()->DataMng();
  auto* rigid = new CMxRigid;
  rigid->m_nNo = 4, rigid->m_nMaster = 12;
  dm.m_rigid.AddRow(rigid);
  auto* spring = new CMxScalar;
  spring->m_nNo = 5, spring->m_dKx = 2.5;
  dm.m_scalar.AddRow(spring);
  Frame().UpdateCommandUI();
  ASSERT_TRUE(Frame().Action(32778)->isEnabled());
  Frame().RunCommand(32778);
  Settle();
  CMxError finding;
  finding.Set(1, 40, 0, 0, 0, 0, CMxError::kFatal, rigid);
  Frame().OnGotoError(&finding);
  Settle();
  auto* frame = dynamic_cast<CChildSecFrame*>(Frame().GetOpenFrame(10));
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->windowTitle(), QStringLiteral("特性"));
  EXPECT_EQ(frame->m_nCurKind, 9);
  EXPECT_EQ(frame->Bar(9)->Text(1627), "12");
  const int windows = WindowCount();

  finding.Set(1, 6, 0, 0, 0, 0, CMxError::kFatal, spring);
  Frame().OnGotoError(&finding);
  Settle();
  EXPECT_EQ(WindowCount(), windows);
  EXPECT_EQ(frame->m_nCurKind, 1);
  EXPECT_EQ(frame->Bar(1)->Text(1124), "2.5");
  const PictureOnFailure kept(Frame().grab().toImage(), "section", "editor-window");
}

namespace {

// The error list's item of the finding with the code, table and first value; -1 for none.
int FindingItem(int code, int table, int value) {
  CErrorListView& list = *g_pErrorListView;
  for (int i = 0; i < list.topLevelItemCount(); ++i) {
    const CMxError* finding = list.FindingOf(list.topLevelItem(i));
    if (finding && finding->m_nCode == code && finding->m_nTableId == table && finding->m_nValue1 == value) return i;
  }
  return -1;
}

// Double-clicks the error list's item as the mouse gives it.
void DoubleClickItem(CMainFrame& main, int item) {
  CErrorListView& list = *g_pErrorListView;
  main.MdiArea()->setActiveSubWindow(main.GetOpenFrame(17));
  const QPoint at = list.visualItemRect(list.topLevelItem(item)).center();
  WindowInput::DoubleClick(list.viewport(), at);
  Settle();
}

std::string SelectedEntry(CSecListView& list) {
  int kind = -1, position = -1;
  std::string text;
  list.GetSelectedProperty(kind, text, position);
  return text;
}

}  // namespace

// An elastic beam's finding (table 10) selects the beam in the list and
// loads it into the beam's bar.
TEST_F(ShellTest, AnElasticBeamFindingSelectsTheBeam) {
  ASSERT_TRUE(Start());
  CMxDataMng& dm = Doc()->DataMng();
  auto* section = new CMxSection;
  section->m_nNo = 1;
  dm.m_sections.AddRow(section);
  auto* beam = new CMxGProperty;
  beam->m_nNo = 3, beam->m_dA = 0.25;
  dm.m_gproperty.AddRow(beam);
  Frame().RunCommand(32778);
  Settle();
  auto* frame = dynamic_cast<CChildSecFrame*>(Frame().GetOpenFrame(10));
  ASSERT_NE(frame, nullptr);
  WindowInput::ClickRow(*frame->ListPane(), 0);
  ASSERT_EQ(SelectedEntry(*frame->ListPane()), "[    1]");

  Frame().RunCommand(32814);
  Settle();
  const int item = FindingItem(309, 10, 3);  // "断面3の材料が定義されていません"
  ASSERT_GE(item, 0);
  DoubleClickItem(Frame(), item);
  EXPECT_EQ(SelectedEntry(*frame->ListPane()), "[    3] ");
  EXPECT_EQ(frame->m_nCurKind, 4);
  EXPECT_EQ(frame->Bar(4)->Text(1153), "3");
  EXPECT_EQ(frame->Bar(4)->Text(1291), "0.25");
}

// A finding whose property was deleted after the check selects nothing in its
// place: the list keeps its selection and the bar what it shows.
TEST_F(ShellTest, AFindingOfADeletedSectionChangesNothing) {
  ASSERT_TRUE(Start());
  CMxDataMng& dm = Doc()->DataMng();
  for (int number : {1, 2, 3}) {
    auto* section = new CMxSection;
    section->m_nNo = number, section->m_dVx = number;
    dm.m_sections.AddRow(section);
  }
  Frame().RunCommand(32778);
  Settle();
  auto* frame = dynamic_cast<CChildSecFrame*>(Frame().GetOpenFrame(10));
  ASSERT_NE(frame, nullptr);
  CSecListView& list = *frame->ListPane();
  Frame().RunCommand(32814);
  Settle();
  // Delete section 2 with the bar's button, then choose section 1.
  Frame().MdiArea()->setActiveSubWindow(frame);
  WindowInput::ClickRow(list, 1);
  ASSERT_EQ(SelectedEntry(list), "[    2]");
  WindowInput::ClickInSight(frame->Bar(0)->Control(1062));
  ASSERT_EQ(dm.m_sections.GetRowCount(), 2);
  WindowInput::ClickRow(list, 0);
  ASSERT_EQ(frame->Bar(0)->Text(1153), "1");

  const int item = FindingItem(309, 5, 2);
  ASSERT_GE(item, 0);
  DoubleClickItem(Frame(), item);
  EXPECT_EQ(SelectedEntry(list), "[    1]");
  EXPECT_EQ(frame->Bar(0)->Text(1153), "1");
  EXPECT_EQ(frame->Bar(0)->Text(1130), "1.");
}

// "２７０" composed over a balloon's value in the section editor and left
// showing, then the main window's close: under either framework what was
// composed is the balloon's value when the program asks about the work not
// registered, never the empty text the composition left (0).
TEST_F(ShellTest, ACompositionLeftInABalloonAtTheCloseIsItsValue) {
  for (const InputMethod::Framework framework : InputMethod::kFrameworks) {
    SCOPED_TRACE(InputMethod::NameOf(framework));
    const InputMethod::Acting acting(framework);
    ASSERT_TRUE(Start());
    CChildSecFrame* frame = OpenStripBalloonIn(Frame());
    ASSERT_NE(frame, nullptr);
    CSecView& view = *frame->View();
    CCellEdit& editor = *view.CellEdit();
    ASSERT_TRUE(editor.isVisible());
    InputMethod::Begin(QStringLiteral("２７０"));
    prompts_.shown.clear();
    prompts_.answers = {vorn::Answer::cancel};
    Frame().windowHandle()->close();
    Settle();
    EXPECT_TRUE(Frame().isVisible());
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(view.Items().GetAt(0)->m_Thick.m_dValue, 270);
    EXPECT_EQ(prompts_.shown.size(), 1u);
    app_.reset();
  }
}
