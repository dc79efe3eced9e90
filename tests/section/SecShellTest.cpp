// The section editor in the program: its command opens window kind 10 once,
// and a data-check finding of a property table chosen in the error list is
// shown in it.
#include <QDir>
#include <QMdiArea>

#include "app/GridGlobals.h"
#include "app/ShellTestSupport.h"
#include "section/ChildSecFrame.h"
#include "section/PropertyBar.h"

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
  QDir().mkpath(QStringLiteral("grabs"));
  EXPECT_TRUE(Frame().grab().save(QDir::current().absoluteFilePath(QStringLiteral("grabs/section_editor_window.png"))));
}
