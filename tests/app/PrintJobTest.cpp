// The print-style dialog, the rendered pages, the PDF file and the print
// commands of the windows.
#include <gtest/gtest.h>

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <optional>

#include "DlgTestSupport.h"
#include "ShellTestSupport.h"
#include "app/PrintCanvas.h"
#include "app/PrintCommands.h"
#include "app/PrintGlyphs.h"
#include "app/PrintJob.h"
#include "app/PrintStyleDlg.h"
#include "io/PrintFramework.h"
#include "io/PrintTestSupport.h"
#include "platform/PdfFile.h"
#include "support/PdfText.h"
#include "support/WindowInput.h"

namespace {

// Follows a printout from the style dialog through the model's print settings to drawn pages, PDF
// bytes and the text read back from them. Populate fills a model, CListPrinter lays out its lists
// and draws them on a canvas, and the tests swap that canvas: an image, a PDF or one that records
// the texts. Code that touches Qt needs TestApplication first, which the print fixtures call in
// SetUp. Messages go to a scripted prompt object, so no test waits for a person. Pictures are
// saved in a grabs directory beside the program, created here on demand.
std::string PrintGrabPath(const std::string& name) {
  const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/grabs");
  QDir().mkpath(dir);
  return (dir + QStringLiteral("/") + QString::fromStdString(name)).toStdString();
}

// Shows the dialog as the print commands do and waits until the window
// system has given it the keyboard.
void ShowActive(CPrintStyleDlg& dlg) {
  // show() returns at once, unlike a modal run, so the test itself goes on to work the dialog and
  // read its widgets.
  dlg.show();
  dlg.activateWindow();
  // Without an active window QApplication::focusWidget() would not report the field that has the
  // focus, which the margin test compares.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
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
  // The length comes from p, so m_dP has to hold at least these six values.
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
  // The current prompts are a pointer to a member of the fixture, so it is withdrawn before that
  // member is destroyed.
  void TearDown() override { vorn::SetCurrentPrompts(nullptr); }
  vorn::ScriptedPrompts prompts;
  CMxDataMng model;
};

TEST_F(PrintStyleDlgTest, ShowsTheSettingsAndTakesTheChoices) {
  CPrintStyleDlg dlg;
  // Values travel in two steps: from the model into the dialog's members here, then into the
  // widgets by UpdateData(false). OK brings them back into the members, and ApplyPrintStyleDlg
  // writes them to the model.
  FillPrintStyleDlg(dlg, model);
  dlg.UpdateData(false);
  ShowActive(dlg);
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

  Type(dlg, "marginLeft", QStringLiteral("25"));
  Type(dlg, "headerLeft", QStringLiteral("%F"));
  ClickMark(dlg, "compact");
  ClickMark(dlg, "allLists");
  ClickMark(dlg, "pagePerItem");
  Press(dlg, "ok");
  EXPECT_EQ(dlg.result(), QDialog::Accepted);

  // The list {1} holds the items of the active window. It does not narrow the result here, because
  // allLists was chosen.
  ApplyPrintStyleDlg(dlg, model, {1});
  const CPrintSettings& s = model.m_print;
  // The dialog works in whole millimetres and the settings in tenths of one: 25 is stored as 250,
  // and filling a new dialog turns it back into 25.
  EXPECT_EQ(s.margins.left, 250);
  EXPECT_EQ(s.headerFooter[0], "%F");
  EXPECT_TRUE(TestPrintFlag(s, PRINT_OPT_ALL_LISTS | PRINT_OPT_PAGE_PER_ITEM));
  EXPECT_FALSE(TestPrintFlag(s, PRINT_OPT_NORMAL_DENSITY));
  // The compact choice also decides the height of the body font, next to clearing the
  // normal-density flag.
  EXPECT_EQ(s.bodyFontHeight, 20);
  // With all lists chosen, a slot holds its index plus one, so slot 48 holds item 49.
  EXPECT_EQ(s.items[48], 49);

  CPrintStyleDlg again;
  FillPrintStyleDlg(again, model);
  EXPECT_EQ(again.m_nMargin[0], 25) << "shown as 25 next time";
  // Radio choices are kept as indexes: range 0 is allLists and density 1 is compact, as clicked
  // above.
  EXPECT_EQ(again.m_nRange, 0);
  EXPECT_EQ(again.m_nDensity, 1);
}

// A margin field keeps every key typed into it; OK takes a whole number of
// millimetres (an exponent too, when the value is whole) and refuses any
// other text, the dialog open and the focus on the field.
TEST_F(PrintStyleDlgTest, AMarginKeepsWhatIsTypedAndOKTakesOnlyAWholeNumber) {
  // side is the index into m_nMargin: left 0, top 1, right 2, bottom 3. 1e10 is a whole number but
  // too large for a 32-bit int, and is refused; 1e1 is taken as 10, and the blanks around 25 do no
  // harm.
  const struct {
    const char* field;
    int side;
    const char* text;
    int stored;  // -1: refused
  } cases[] = {{"marginLeft", 0, "2.5", -1}, {"marginRight", 2, "1e10", -1}, {"marginTop", 1, "", -1},
               {"marginBottom", 3, "1e1", 10}, {"marginLeft", 0, " 25 ", 25}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " \"" + c.text + "\"");
    prompts.shown.clear();
    CPrintStyleDlg dlg;
    FillPrintStyleDlg(dlg, model);
    // A copy of all four margins, to show that a refused OK leaves the members as they were, the
    // other three sides included.
    const std::array<int, 4> before = dlg.m_nMargin;
    dlg.UpdateData(false);
    ShowActive(dlg);
    QLineEdit* margin = Child<QLineEdit>(dlg, c.field);
    Type(dlg, c.field, QString::fromUtf8(c.text));
    EXPECT_EQ(margin->text(), QString::fromUtf8(c.text)) << "the field keeps every key";
    Press(dlg, "ok");
    if (c.stored < 0) {
      EXPECT_TRUE(dlg.isVisible());
      EXPECT_EQ(prompts.shown, std::vector<std::string>{"整数を入力してください。"});
      // The focus is back on the refused field, although pressing OK came after typing.
      EXPECT_EQ(QApplication::focusWidget(), margin);
      EXPECT_EQ(dlg.m_nMargin, before);
      continue;
    }
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_EQ(dlg.m_nMargin[c.side], c.stored);
  }
}

TEST_F(PrintStyleDlgTest, CancelChangesNothingAndTheActiveWindowSelectsItsItems) {
  // The settings are copied by value, so the comparison after the cancel is against the old state.
  const CPrintSettings before = model.m_print;
  WhenShown<CPrintStyleDlg>([](CPrintStyleDlg& dlg) { Press(dlg, "cancel"); });
  EXPECT_FALSE(RunPrintStyleDlg(nullptr, model, {1}));
  EXPECT_EQ(model.m_print.items, before.items);
  EXPECT_EQ(model.m_print.flags, before.flags);

  WhenShown<CPrintStyleDlg>([](CPrintStyleDlg& dlg) { Press(dlg, "ok"); });
  EXPECT_TRUE(RunPrintStyleDlg(nullptr, model, {5}));
  // Unused slots of items hold 0 and are skipped, which leaves the chosen items in order. Passing
  // only item 5 selects 5 to 10 and 31 to 34 as well, so one item can bring in others.
  std::vector<int> selected;
  for (int v : model.m_print.items)
    if (v) selected.push_back(v);
  EXPECT_EQ(selected, (std::vector<int>{5, 6, 7, 8, 9, 10, 31, 32, 33, 34}));
}

// Three answers have to be told apart: a list of items, an empty list as for 2004, and no value at
// all as for 15 and 17, where the window does not print through the item lists.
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
  // Brings the actions up to date with the window just opened, before their enabled state is read.
  Frame().UpdateCommandUI();
  EXPECT_TRUE(Frame().Action(57607)->isEnabled());
  EXPECT_TRUE(Frame().Action(57609)->isEnabled());

  // The style dialog comes first; cancelling it ends the job with nothing changed.
  const int flags = Doc()->DataMng().m_print.flags;
  WhenShown<CPrintStyleDlg>([](CPrintStyleDlg& dlg) { Press(dlg, "cancel"); });
  Frame().RunCommand(57607);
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
  // A new QImage holds undefined pixels, and the counts below need a white ground.
  image.fill(Qt::white);
  {
    // The painter lives in its own block so that it has finished with the image before the image
    // is saved and its pixels are read.
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The canvas counts in tenths of a millimetre, 254 to the inch. At 100 dots per inch the page
    // width of 2100 becomes 2100 * 100 / 254, about 827 pixels, and the height of 2970 about 1169,
    // the size of the image.
    painter.scale(100 / 254.0, 100 / 254.0);
    CPrintCanvas canvas(painter);
    CListPrinter lists(model);
    // y runs negative down the page, so the bottom edge of A4 is -2970.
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
  // The right margin of 20 mm begins at 1900 units, about pixel 748, so the strip from 760 to the
  // page edge lies wholly inside it.
  EXPECT_EQ(inked(760, 200, 827, 900), 0);
  EXPECT_FALSE(CPrintCanvas::JapaneseFamily().isEmpty());
}

TEST(PrintRender, APdfWithItsPagesAndTheirFonts) {
  TestApplication();
  CMxDataMng model;
  // Enough nodes to need more than one page, as the page counts below would prove little with a
  // single one.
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
  // Latin-1 turns each byte into one character, so the patterns can search the binary file without
  // a decoding error.
  const QString text = QString::fromLatin1(pdf);
  // The word boundary after Page keeps the /Type /Pages entries of the page tree out of the count.
  EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b(?!s)"))), pages);
  const QRegularExpressionMatch count = QRegularExpression(QStringLiteral("/Count\\s+(\\d+)")).match(text);
  ASSERT_TRUE(count.hasMatch());
  EXPECT_EQ(count.captured(1).toInt(), pages);
  EXPECT_TRUE(text.contains(QStringLiteral("/Subtype /Type3"))) << "the glyphs are fonts of the file";
  EXPECT_TRUE(text.contains(QStringLiteral("/ToUnicode")));
}

TEST(PrintRender, APdfThatCannotBeLaidOutLeavesNoFile) {
  TestApplication();
  CMxDataMng model;
  Populate(model, 5);
  // The last margin is 260 mm, most of the 297 mm height of an A4 page, which leaves too little
  // room to lay out the node list.
  model.m_print.margins = {300, 300, 200, 2600};
  const QString path = QString::fromStdString(testing::TempDir() + "vorn-print-fails.pdf");
  std::string error;
  // Failure is reported as -1 with a text that names the list; neither the file nor its .part
  // neighbour may stay behind.
  EXPECT_EQ(WritePrintoutPdf(model, path, error), -1);
  EXPECT_NE(error.find("「節点」"), std::string::npos) << error;
  EXPECT_FALSE(QFile::exists(path));
  EXPECT_FALSE(QFile::exists(path + QStringLiteral(".part")));
}

// ---- the text of a PDF file, as a reader gives it back ----

bool HasKangxiRadicals(const std::string& utf8) {
  const std::u32string text = QString::fromStdString(utf8).toStdU32String();
  return std::any_of(text.begin(), text.end(), [](char32_t c) { return c >= 0x2E80 && c <= 0x2FDF; });
}

// Texts of every kind drawn one a line: each comes back as it was drawn.
TEST(PdfText, EveryTextComesBackAsItWasDrawn) {
  TestApplication();
  const std::vector<std::string> texts = {
      "橋脚 P1", "[3]:SM490Y", "ｽｶﾗｰﾊﾞﾈ ﾃﾞｰﾀ", "2024年3月5日 9:07", "支承 行 節点番号 12345",
      "- 3 -", "1.5E+03", "e\u0301te",  // a combining accent: shaped whole
  };
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(QPageSize(QPageSize::A4));
  // Glyphs, fonts and canvas are declared in this order because each is built on the one before
  // and they are destroyed in reverse.
  CPrintGlyphs glyphs(printer);
  vorn::PdfTextFonts fonts(glyphs);
  vorn::PdfCanvas canvas(vorn::PdfPageFrame{}, &glyphs, &fonts);
  const QString path = QString::fromStdString(testing::TempDir() + "vorn-pdf-text.pdf");
  std::string bytes;
  vorn::WritePdfPages(
      canvas, &fonts, 2,
      [&](int page) {
        // The two pages draw the same texts at heights 30 and 60, so the same characters have to
        // come back from either size.
        canvas.SelectFont({"ＭＳ ゴシック", page == 1 ? 30 : 60, 400});
        // Lines lie 150 units apart, more than the larger font height, so neighbouring texts do
        // not run into each other.
        for (size_t i = 0; i < texts.size(); ++i) canvas.TextOut({100, -100 - 150 * static_cast<int>(i)}, texts[i]);
      },
      {}, vorn::kPdfFastCompression, [&bytes](std::string_view piece) { bytes += piece; });
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes.data(), static_cast<qint64>(bytes.size()));
  file.close();
  const std::optional<std::string> extracted = PdfText(path);
  // Without a text extractor on the machine the test is skipped, not failed.
  if (!extracted) GTEST_SKIP() << kNoExtractor;
  if (!getenv("VORN_KEEP_PDF")) QFile::remove(path);
  std::string expected;
  for (const std::string& text : texts) expected += text + "\n";
  // The text is expected twice, once for each page.
  EXPECT_EQ(*extracted, Squeezed(expected + expected));
}

// The lists as the print dialog writes them to a PDF file: every text drawn
// on them comes back, digits and all, and no ideograph turns into another
// character.
TEST(PdfText, TheListsInAPdfFileGiveBackTheirTexts) {
  TestApplication();
  CMxDataMng model;
  Populate(model, 120);
  model.m_nodes.GetRow(3)->SetField(-1, "橋脚 P1 の支承 ﾃﾞｰﾀ 2024年3月5日");
  model.m_materials.GetRow(0)->SetComment("SM490Y");
  model.m_title.m_strTitle = "高架橋 第3径間";
  // Slots 0 to 2 are the header's left, centre and right, 3 to 5 the footer's. 行 and 支 are
  // ideographs with a look-alike in the radical block, which the last check looks for.
  model.m_print.headerFooter = {"2024年3月5日", "%N", "ﾍﾟｰｼﾞ", "", "- %P -", "行 支 1/2"};
  const QString path = QString::fromStdString(testing::TempDir() + "vorn-lists-text.pdf");
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setOutputFileName(path);
  std::string error;
  const int pages = RenderPrintout(printer, model, error);
  ASSERT_GT(pages, 1) << error;
  const std::optional<std::string> extracted = PdfText(path);
  if (!extracted) GTEST_SKIP() << kNoExtractor;
  if (!getenv("VORN_KEEP_PDF")) QFile::remove(path);

  // The texts the lists draw, page by page, on a canvas that records them.
  CListPrinter lists(model);
  PageCanvas drawn;
  const int counted = lists.CountPages(drawn, kA4);
  ASSERT_GT(counted, 0);
  // Counting used the same canvas, so whatever it recorded there is dropped before the pages are
  // drawn.
  drawn.Clear();
  for (int page = 1; page <= counted; ++page) lists.DrawPage(drawn, kA4, page);
  // Looks for each text anywhere in the file, whatever its place, and squeezes it first so that it
  // has the form of the extracted text.
  for (const PrintedText& t : drawn.texts) EXPECT_NE(extracted->find(Squeezed(t.text)), std::string::npos) << t.text;
  EXPECT_NE(extracted->find("橋脚 P1 の支承 ﾃﾞｰﾀ 2024年3月5日"), std::string::npos);
  EXPECT_NE(extracted->find("[1]:SM490Y"), std::string::npos) << *extracted;
  EXPECT_FALSE(HasKangxiRadicals(*extracted));
}

// ---- large printouts and the wait cursor ----

class PrintPromptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    vorn::SetCurrentPrompts(&prompts);
  }
  void TearDown() override { vorn::SetCurrentPrompts(nullptr); }
  // Closes every preview once it shows, counting them.
  void ClosePreviews() {
    // The preview holds up PrintDataLists until it is closed, so a timer has to close it from
    // within the event loop. As a child of m_owner the timer ends with the fixture.
    auto* timer = new QTimer(&m_owner);
    QObject::connect(timer, &QTimer::timeout, [this] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* preview = qobject_cast<QPrintPreviewDialog*>(w); preview && preview->isVisible()) {
          ++previews;
          // Rejecting hides the preview, so the next tick does not count it again.
          preview->reject();
        }
    });
    timer->start(20);
  }
  // The style dialog that the next print command opens, ended with OK.
  static void OkToTheStyle(std::source_location where = std::source_location::current()) {
    // The default argument is evaluated where OkToTheStyle is called, so WhenShown receives the
    // place in the test and not this line.
    WhenShown<CPrintStyleDlg>([](CPrintStyleDlg& dlg) { Press(dlg, "ok"); }, where);
  }
  vorn::ScriptedPrompts prompts;
  int previews = 0;
  // Declared last and so destroyed first: the timer is gone before the counter it writes to.
  QObject m_owner;
};

// Two million nodes one by one: the question names the page count, and "no"
// prints nothing.
TEST_F(PrintPromptTest, APrintoutOfManyPagesAsksFirst) {
  CMxDataMng model;
  // One row stands for all the nodes, 1 to 2000000 in steps of 1, so the model stays small while
  // the printout is large.
  AddNode(model, 1, 0, 0, 0, 2000000, 1);
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  ClosePreviews();
  // The scripted answer has to be in place before the command runs, as the question comes up
  // inside PrintDataLists.
  prompts.answers = {vorn::Answer::no};
  OkToTheStyle();
  PrintDataLists(nullptr, model, printer, {1}, true);
  ASSERT_EQ(prompts.shown.size(), 1u);
  const QRegularExpressionMatch question =
      QRegularExpression(QStringLiteral("^印刷するページ数は (\\d+) ページです。\n印刷しますか\\?$"))
          .match(QString::fromStdString(prompts.shown[0]));
  ASSERT_TRUE(question.hasMatch()) << prompts.shown[0];
  EXPECT_GT(question.captured(1).toInt(), kPrintPagesToAsk);
  EXPECT_LE(question.captured(1).toInt(), kMostPrintPages);
  EXPECT_EQ(previews, 0) << "nothing is printed";

  // Beyond the most pages the printout is refused without a question.
  prompts.shown.clear();
  // Stretching the same row to 2000000000 carries the page count past the upper limit. Only the
  // refusal is shown this time, with no question before it.
  dynamic_cast<CMxNode*>(model.m_nodes.GetRow(0))->m_nEnd = 2000000000;
  OkToTheStyle();
  PrintDataLists(nullptr, model, printer, {1}, true);
  ASSERT_EQ(prompts.shown.size(), 1u);
  EXPECT_EQ(prompts.shown[0], "印刷するページ数が上限の 100000 ページを超えるため、印刷できません。");
  EXPECT_EQ(previews, 0);
}

// A printer that notes the cursor at every new page.
class CursorWatchingPrinter : public QPrinter {
 public:
  CursorWatchingPrinter() : QPrinter(QPrinter::HighResolution) {}
  // Called between pages while the printout is drawn, so the list shows the cursor during the
  // work. No override cursor is noted as an arrow, which the test would reject. The base call
  // still has to be made, or no new page would begin.
  bool newPage() override {
    const QCursor* cursor = QApplication::overrideCursor();
    shapes.push_back(cursor ? cursor->shape() : Qt::ArrowCursor);
    return QPrinter::newPage();
  }
  std::vector<Qt::CursorShape> shapes;
};

TEST_F(PrintPromptTest, ThePreviewOfManyPagesShowsTheWaitCursor) {
  CMxDataMng model;
  // newPage is called only from the second page on, so the model needs enough nodes for several
  // pages.
  Populate(model, 400);
  CursorWatchingPrinter printer;
  printer.setOutputFormat(QPrinter::PdfFormat);
  ClosePreviews();
  OkToTheStyle();
  PrintDataLists(nullptr, model, printer, {1}, true);
  EXPECT_EQ(previews, 1);
  // Without this check the loop below would pass on an empty list.
  ASSERT_FALSE(printer.shapes.empty());
  for (Qt::CursorShape shape : printer.shapes) EXPECT_EQ(shape, Qt::WaitCursor);
  // A null pointer means that each override cursor set during the printout was also taken off
  // again.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the cursor comes back";
}

}  // namespace
