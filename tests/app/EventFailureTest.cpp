// An exception that leaves an event handler is reported, and the program
// goes on: the window that threw, and every other, keeps working.
#include <QTest>
#include <QWidget>
#include <new>
#include <stdexcept>

#include "ShellTestSupport.h"

namespace {

// Throws from its mouse handler what the test gives it; counts the keys it gets.
class CThrowingWidget : public QWidget {
 public:
  std::function<void()> m_throw;
  int m_nKeys = 0;

 protected:
  void mousePressEvent(QMouseEvent*) override { m_throw(); }
  void keyPressEvent(QKeyEvent*) override { ++m_nKeys; }
};

}  // namespace

TEST_F(ShellTest, AnExceptionFromAnEventHandlerIsReportedAndTheProgramGoesOn) {
  ASSERT_NE(dynamic_cast<CVornApplication*>(QCoreApplication::instance()), nullptr);
  WriteBytes(folder_.File("m.fem"), ModelFileBytes(3));
  ASSERT_TRUE(Start(folder_.File("m.fem")));
  g_bModified = 1;

  CThrowingWidget widget;
  widget.resize(100, 100);
  widget.show();
  const struct {
    const char* what;
    std::function<void()> raise;
    std::string cause;
  } cases[] = {
      {"a lack of memory", [] { throw std::bad_alloc(); }, "ﾒﾓﾘ不足"},
      {"a standard exception", [] { throw std::length_error("vector too long"); }, "vector too long"},
      {"anything else", [] { throw 42; }, "不明なｴﾗｰ"},
  };
  for (const auto& c : cases) {
    prompts_.shown.clear();
    widget.m_throw = c.raise;
    QTest::mouseClick(&widget, Qt::LeftButton);
    EXPECT_EQ(prompts_.shown,
              std::vector<std::string>{"処理中にｴﾗｰが発生したため操作を中止しました。\n編集中のﾓﾃﾞﾙはそのまま開いています。\n\n" +
                                       c.cause})
        << c.what;
  }
  // A posted event that throws reaches the same handler from the event loop.
  prompts_.shown.clear();
  QCoreApplication::postEvent(&widget, new QMouseEvent(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5),
                                                       Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
  Settle();
  EXPECT_EQ(prompts_.shown.size(), 1u);

  QTest::keyClick(&widget, Qt::Key_A);
  EXPECT_EQ(widget.m_nKeys, 1) << "the window that threw still takes events";
  EXPECT_EQ(Doc()->DataMng().m_nodes.GetRowCount(), 3);
  EXPECT_EQ(g_bModified, 1) << "the model and its edits are kept";
}
