// The print-style dialog, the rendered pages, the PDF file and the print
// commands of the windows.
#include <gtest/gtest.h>

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include "ShellTestSupport.h"
#include "app/PrintCanvas.h"
#include "app/PrintCommands.h"
#include "app/PrintJob.h"
#include "app/PrintStyleDlg.h"
#include "io/PrintFramework.h"

namespace {

std::string PrintGrabPath(const std::string& name) {
  const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/grabs");
  QDir().mkpath(dir);
  return (dir + QStringLiteral("/") + QString::fromStdString(name)).toStdString();
}

template <class Widget>
Widget* Child(QWidget& parent, const char* name) {
  auto* widget = parent.findChild<Widget*>(QString::fromLatin1(name));
  EXPECT_NE(widget, nullptr) << name;
  return widget;
}

// Clicks a check box or radio button on its mark.
void ClickMark(QAbstractButton* button) {
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

void Retype(QLineEdit* edit, const QString& text) {
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClicks(edit, text);
}

// A model with something in every kind of list.
void Populate(CMxDataMng& m, int nodes) {
  for (int i = 1; i <= nodes; ++i) {
    auto* node = new CMxNode;
    node->m_nNo = i;
    node->m_dX = 1.5 * i;
    m.m_nodes.AddRow(node);
  }
  m.m_elements.SetCell(0, 0, "1");
  m.m_elements.SetCell(0, 1, "1");
  m.m_elements.SetCell(0, 2, "2");
  auto* steel = new CMxMaterial;
  steel->m_nNo = 1;
  steel->SetComment("鋼材SM490");
  const double p[] = {315, 0.0015, 400, 0.02, 490, 0.1};
  std::copy(std::begin(p), std::end(p), steel->m_dP);
  m.m_materials.AddRow(steel);
  m.m_scalar.SetCell(0, 0, "5");
  m.m_gravity.m_bDefault = 0;
  m.m_damping.m_dH1 = 0.02;
  m.m_title.m_strTitle = "高架橋モデル";
}

class PrintStyleDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    vorn::SetCurrentPrompts(&prompts);
  }
  void TearDown() override { vorn::SetCurrentPrompts(nullptr); }
  vorn::ScriptedPrompts prompts;
  CMxDataMng model;
};

TEST_F(PrintStyleDlgTest, ShowsTheSettingsAndTakesTheChoices) {
  CPrintStyleDlg dlg;
  FillPrintStyleDlg(dlg, model);
  dlg.UpdateData(false);
  dlg.show();
  EXPECT_EQ(dlg.windowTitle(), QStringLiteral("印刷ｽﾀｲﾙ"));
  EXPECT_EQ(Child<QLineEdit>(dlg, "headerCentre")->text(), QStringLiteral("%N"));
  EXPECT_EQ(Child<QLineEdit>(dlg, "footerCentre")->text(), QStringLiteral("- %P -"));
  EXPECT_EQ(Child<QLineEdit>(dlg, "marginLeft")->text(), QStringLiteral("30"));
  EXPECT_EQ(Child<QLineEdit>(dlg, "marginRight")->text(), QStringLiteral("20"));
  EXPECT_TRUE(Child<QRadioButton>(dlg, "activeWindow")->isChecked());
  EXPECT_TRUE(Child<QRadioButton>(dlg, "normal")->isChecked());
  EXPECT_TRUE(Child<QCheckBox>(dlg, "rules")->isChecked());
  EXPECT_FALSE(Child<QCheckBox>(dlg, "pagePerItem")->isChecked());
  EXPECT_TRUE(dlg.grab().save(QString::fromStdString(PrintGrabPath("print-style-dialog.png"))));

  Retype(Child<QLineEdit>(dlg, "marginLeft"), QStringLiteral("25"));
  Retype(Child<QLineEdit>(dlg, "headerLeft"), QStringLiteral("%F"));
  ClickMark(Child<QRadioButton>(dlg, "compact"));
  ClickMark(Child<QRadioButton>(dlg, "allLists"));
  ClickMark(Child<QCheckBox>(dlg, "pagePerItem"));
  QTest::mouseClick(Child<QPushButton>(dlg, "ok"), Qt::LeftButton);
  EXPECT_EQ(dlg.result(), QDialog::Accepted);

  ApplyPrintStyleDlg(dlg, model, {1});
  const CPrintSettings& s = model.m_print;
  EXPECT_EQ(s.margins.left, 250);
  EXPECT_EQ(s.headerFooter[0], "%F");
  EXPECT_TRUE(TestPrintFlag(s, PRINT_OPT_ALL_LISTS | PRINT_OPT_PAGE_PER_ITEM));
  EXPECT_FALSE(TestPrintFlag(s, PRINT_OPT_NORMAL_DENSITY));
  EXPECT_EQ(s.bodyFontHeight, 20);
  EXPECT_EQ(s.items[48], 49);

  CPrintStyleDlg again;
  FillPrintStyleDlg(again, model);
  EXPECT_EQ(again.m_nMargin[0], 25) << "shown as 25 next time";
  EXPECT_EQ(again.m_nRange, 0);
  EXPECT_EQ(again.m_nDensity, 1);
}

TEST_F(PrintStyleDlgTest, AMarginThatIsNotAWholeNumberKeepsTheDialogOpen) {
  CPrintStyleDlg dlg;
  FillPrintStyleDlg(dlg, model);
  dlg.UpdateData(false);
  dlg.show();
  QLineEdit* top = Child<QLineEdit>(dlg, "marginTop");
  Retype(top, QStringLiteral("25.5"));
  EXPECT_EQ(top->text(), QStringLiteral("255")) << "the point cannot be typed";
  top->setText(QStringLiteral("25.5"));
  QTest::mouseClick(Child<QPushButton>(dlg, "ok"), Qt::LeftButton);
  EXPECT_TRUE(dlg.isVisible());
  ASSERT_EQ(prompts.shown.size(), 1u);
  EXPECT_EQ(prompts.shown[0], "整数を入力してください。");
  EXPECT_EQ(dlg.m_nMargin[1], 30);
}

TEST_F(PrintStyleDlgTest, CancelChangesNothingAndTheActiveWindowSelectsItsItems) {
  const CPrintSettings before = model.m_print;
  QTimer::singleShot(0, [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* dlg = qobject_cast<CPrintStyleDlg*>(w); dlg && dlg->isVisible())
        QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("cancel")), Qt::LeftButton);
  });
  EXPECT_FALSE(RunPrintStyleDlg(nullptr, model, {1}));
  EXPECT_EQ(model.m_print.items, before.items);
  EXPECT_EQ(model.m_print.flags, before.flags);

  QTimer::singleShot(0, [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* dlg = qobject_cast<CPrintStyleDlg*>(w); dlg && dlg->isVisible())
        QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("ok")), Qt::LeftButton);
  });
  EXPECT_TRUE(RunPrintStyleDlg(nullptr, model, {5}));
  std::vector<int> selected;
  for (int v : model.m_print.items)
    if (v) selected.push_back(v);
  EXPECT_EQ(selected, (std::vector<int>{5, 6, 7, 8, 9, 10, 31, 32, 33, 34}));
}

TEST(PrintCommands, OwnItemsOfTheWindowKinds) {
  EXPECT_EQ(OwnPrintItems(1), (std::vector<int>{1}));
  EXPECT_EQ(OwnPrintItems(4), (std::vector<int>{11}));
  EXPECT_EQ(OwnPrintItems(11), (std::vector<int>{24}));
  EXPECT_EQ(OwnPrintItems(18), (std::vector<int>{26})) << "prints one empty page";
  EXPECT_EQ(OwnPrintItems(2004), (std::vector<int>{}));
  EXPECT_EQ(OwnPrintItems(10), (std::vector<int>{5}));
  EXPECT_EQ(OwnPrintItems(16), (std::vector<int>{4}));
  EXPECT_EQ(OwnPrintItems(14), (std::vector<int>{21}));
  EXPECT_FALSE(OwnPrintItems(15).has_value()) << "the structure drawing prints by its own means";
  EXPECT_FALSE(OwnPrintItems(17).has_value());
}

class PrintShellTest : public ShellTest {};

TEST_F(PrintShellTest, TheGridWindowsPrintCommands) {
  ASSERT_TRUE(Start());
  Frame().RunCommand(32774);  // the node grid
  Settle();
  Frame().UpdateCommandUI();
  EXPECT_TRUE(Frame().Action(57607)->isEnabled());
  EXPECT_TRUE(Frame().Action(57609)->isEnabled());

  // The style dialog comes first; cancelling it ends the job with nothing changed.
  const int flags = Doc()->DataMng().m_print.flags;
  bool shown = false;
  QTimer::singleShot(0, [&shown] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* dlg = qobject_cast<CPrintStyleDlg*>(w); dlg && dlg->isVisible()) {
        shown = true;
        QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("cancel")), Qt::LeftButton);
      }
  });
  Frame().RunCommand(57607);
  EXPECT_TRUE(shown);
  EXPECT_EQ(Doc()->DataMng().m_print.flags, flags);
}

// ---- pages on Qt ----

TEST(PrintRender, APageOnAnImage) {
  TestApplication();
  CMxDataMng model;
  Populate(model, 40);
  model.BindProperties();
  // A4 at 100 dots per inch.
  QImage image(827, 1169, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(100 / 254.0, 100 / 254.0);
    CPrintCanvas canvas(painter);
    CListPrinter lists(model);
    const vorn::Rect printable{0, 0, 2100, -2970};
    ASSERT_GE(lists.CountPages(canvas, printable), 1);
    lists.DrawPage(canvas, printable, 1);
  }
  EXPECT_TRUE(image.save(QString::fromStdString(PrintGrabPath("print-page-1.png"))));
  // Ink inside the drawing area, none beyond the page's right margin but the frame.
  auto inked = [&image](int x0, int y0, int x1, int y1) {
    int count = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) count += qGray(image.pixel(x, y)) < 128;
    return count;
  };
  EXPECT_GT(inked(130, 130, 700, 400), 1000);
  EXPECT_EQ(inked(760, 200, 827, 900), 0);
  EXPECT_FALSE(CPrintCanvas::JapaneseFamily().isEmpty());
}

TEST(PrintRender, APdfWithItsPagesAndTheJapaneseFontEmbedded) {
  TestApplication();
  CMxDataMng model;
  Populate(model, 230);
  const QString path = QString::fromStdString(testing::TempDir() + "vorn-print.pdf");
  std::string error;
  const int pages = WritePrintoutPdf(model, path, error);
  ASSERT_GT(pages, 1) << error;
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray pdf = file.readAll();
  file.close();
  if (!getenv("VORN_KEEP_PDF")) QFile::remove(path);
  EXPECT_TRUE(pdf.startsWith("%PDF-"));
  EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
  const QString text = QString::fromLatin1(pdf);
  EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b(?!s)"))), pages);
  const QRegularExpressionMatch count = QRegularExpression(QStringLiteral("/Count\\s+(\\d+)")).match(text);
  ASSERT_TRUE(count.hasMatch());
  EXPECT_EQ(count.captured(1).toInt(), pages);
  EXPECT_TRUE(text.contains(QStringLiteral("/FontFile"))) << "the fonts are embedded";
  const QString family = CPrintCanvas::JapaneseFamily().remove(QLatin1Char(' '));
  EXPECT_TRUE(text.contains(QStringLiteral("/BaseFont")));
  EXPECT_TRUE(text.contains(family, Qt::CaseInsensitive)) << family.toStdString();
}

TEST(PrintRender, APdfThatCannotBeLaidOutLeavesNoFile) {
  TestApplication();
  CMxDataMng model;
  Populate(model, 5);
  model.m_print.margins = {300, 300, 200, 2600};
  const QString path = QString::fromStdString(testing::TempDir() + "vorn-print-fails.pdf");
  std::string error;
  EXPECT_EQ(WritePrintoutPdf(model, path, error), -1);
  EXPECT_NE(error.find("「節点」"), std::string::npos) << error;
  EXPECT_FALSE(QFile::exists(path));
  EXPECT_FALSE(QFile::exists(path + QStringLiteral(".part")));
}

}  // namespace
