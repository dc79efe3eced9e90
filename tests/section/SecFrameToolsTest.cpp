// The tools of the section editor's main bar on the drawn section: the steel
// box generator replaces the drawn parts or joins them, and Cancel keeps them.
#include <QToolButton>

#include "SectionTestSupport.h"
#include "records/SteelBoxGenerator.h"
#include "section/SecTestSupport.h"

namespace {

void ClickTool(CChildSecFrame& frame, const char* name) {
  WindowInput::Click(frame.MainBar()->findChild<QToolButton*>(QString::fromUtf8(name)));
}

}  // namespace

TEST_F(SectionEditorTest, BoxToolReplacesOrJoinsTheDrawnParts) {
  CChildSecFrame& frame = OpenFrame();
  SteelBoxParams box;
  box.ty = box.tz = 12, box.by = 300, box.bz = 200;
  MakeSteelBox(frame.m_WorkSection, box);
  const int boxBlocks = frame.m_WorkSection.GetBlockCount();
  frame.m_WorkSection.AddBlock(StripBlock(0, 500, 100, 500, 10));
  frame.View()->ReloadItems();
  ASSERT_EQ(frame.View()->Items().GetCount(), boxBlocks + 1);

  OnModal([](CIdDialog& dlg) { Click(dlg, kIdCancel); });
  ClickTool(frame, "c1174");
  EXPECT_EQ(frame.View()->Items().GetCount(), boxBlocks + 1);

  // The dialog shows the stored box; without "作成中のﾓﾃﾞﾙに追加する" the box replaces what is drawn.
  OnModal([](CIdDialog& dlg) {
    EXPECT_EQ(Text(dlg, 1185), "300.");
    Click(dlg, kIdOk);
  });
  ClickTool(frame, "c1174");
  EXPECT_EQ(frame.View()->Items().GetCount(), boxBlocks);

  OnModal([](CIdDialog& dlg) {
    Click(dlg, 1196);
    Click(dlg, kIdOk);
  });
  ClickTool(frame, "c1174");
  EXPECT_EQ(frame.View()->Items().GetCount(), 2 * boxBlocks);
  (void)frame.View()->grab();
  EXPECT_EQ(frame.Info().itemCount, 2 * boxBlocks);
}
