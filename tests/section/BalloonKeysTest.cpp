// A balloon of the section drawing typed into with keys as a keyboard sends
// them: the value opens selected, the first key replaces it, and the keys
// that edit a text act on the balloon's text.
#include <QClipboard>
#include <QTest>
#include <vector>

#include "app/CellEdit.h"
#include "section/SecTestSupport.h"
#include "support/WindowInput.h"

namespace {

TEST_F(SectionEditorTest, ABalloonTakesTheKeysTyped) {
  struct Case {
    const char* name;
    std::vector<Qt::Key> keys;  // Qt::Key_unknown: type `text` there
    const char* text;
    double thickness;
  };
  const Case cases[] = {
      {"a value with a point", {Qt::Key_unknown, Qt::Key_Return}, "2.5", 2.5},
      {"Escape keeps the value", {Qt::Key_unknown, Qt::Key_Escape}, "9", 2},
      {"End, BackSpace and a digit", {Qt::Key_End, Qt::Key_Backspace, Qt::Key_unknown, Qt::Key_Return}, "5", 25},
      {"a paste after a digit", {Qt::Key_unknown, Qt::Key_V, Qt::Key_Return}, "1", 17},
  };
  QApplication::clipboard()->setText(QStringLiteral("7"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CChildSecFrame& frame = OpenFrame();
    CSecView& view = *frame.View();
    frame.m_WorkSection.AddBlock(StripBlock(0, 0, 10, 0, 2, 2, 10));
    view.ReloadItems();
    CCellEdit& editor = OpenThicknessBalloon(view);
    CSecEditItem& item = *view.Items().GetAt(0);
    ASSERT_TRUE(editor.isVisible());
    for (Qt::Key key : c.keys) {
      if (key == Qt::Key_unknown)
        WindowInput::Type(QString::fromUtf8(c.text));
      else
        WindowInput::Key(key, key == Qt::Key_V ? Qt::ControlModifier : Qt::NoModifier);
    }
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(item.m_Thick.m_dValue, c.thickness);
    EXPECT_TRUE(prompts_.shown.empty());
    EXPECT_EQ(QApplication::focusWidget(), &view);
  }
}

}  // namespace
