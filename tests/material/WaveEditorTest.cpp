// The waveform editor: reading a record through the new-waveform dialog,
// its graphs, registering, the library and deleting, driven through the bar.
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QMimeData>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <fstream>

#include "app/DialogBar.h"
#include "EditorTestSupport.h"
#include "material/ChildFuncFrame.h"
#include "material/FuncListView.h"
#include "material/FuncView.h"
#include "material/NewWaveDlg.h"
#include "material/SpectrumPeriods.h"
#include "platform/RecordingCanvas.h"
#include "support/TempFolder.h"
#include "tables/FunctionsTable.h"

namespace {

// Drives the waveform editor as a user would and checks the work waveform, function table,
// library, list and plot after each step. The new-waveform dialog reads a file into the work
// waveform; button 1058 then registers that as a table row and records its source settings in the
// library. Choosing a row or a library name loads it back into the work waveform. Prompt answers
// and file names must be queued before the click that needs them. The last two tests open no
// window and check axis captions and the spectrum's period table.
const std::string kElCentro = std::string(VORN_TEST_DATA) + "/elcentro-1940-ns.csv";

// Opens one editor frame per test on the base fixture's document. The bar, list, graph and work
// waveform are all reached through that frame, and controls are addressed by their numbers.
class WaveEditor : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    // The library is global and outlives the frame, so it is emptied on both sides of a test; an
    // entry left behind would upset the row counts checked here.
    g_WaveLibrary.Clear();
    frame = new CChildFuncFrame(*doc);
    frame->resize(1000, 700);
    frame->show();
    frame->activateWindow();
    // Typed keys reach only the active window, so the test stops here if the frame does not become
    // active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    Settle();
  }
  void TearDown() override {
    // The frame was built on the document, so it goes before the base class tears down.
    delete frame;
    g_WaveLibrary.Clear();
    EditorTest::TearDown();
  }

  CDialogBar& Bar() { return frame->Bar(); }
  void Type(int id, const QString& text) { Retype(Bar().Edit(id), text); }
  void Click(int id) { ClickInSight(Bar().Control(id)); }
  // A radio button reacts only over its indicator and label, so a click in the middle of a wide
  // control could miss. The point 6 pixels from the left edge lands on the indicator.
  void ClickRadio(CDialogBar& bar, int id) {
    QRadioButton* radio = bar.Radio(id);
    WindowInput::Click(radio, QPoint(6, radio->height() / 2));
  }

  // Opens the new-waveform dialog with the button and reads the record as
  // comma-delimited time-value pairs from line 2.
  void ReadElCentro() {
    prompts.fileNames.push_back(kElCentro);
    // An ASSERT inside the handler leaves only the handler. The flag, set just before accept,
    // tells the test that every step before it ran.
    bool filled = false;
    // The handler has to be in place before button 1203 is clicked, because that click does not
    // return until the dialog is closed.
    OnNextModal([&](QWidget& window) {
      auto* dlg = qobject_cast<CNewWaveDlg*>(&window);
      ASSERT_NE(dlg, nullptr);
      CDialogBar& c = dlg->Controls();
      WindowInput::Click(c.Button(1217));
      // One ruler row, one heading line and 1560 data lines make 1562 rows. The ruler is row 0, so
      // the file's first line is row 1.
      EXPECT_EQ(dlg->Preview().topLevelItemCount(), 1562);
      EXPECT_EQ(dlg->Preview().topLevelItem(1)->text(1), "time,acc (g)");
      Retype(c.Edit(1214), QStringLiteral("EL CENTRO NS"));
      // The heading gives the acceleration in g; the scale 980.665 turns it into cm/s².
      Retype(c.Edit(1204), QStringLiteral("980.665"));
      ClickRadio(c, 1210);
      // With the times taken from the file, field 1202 has nothing to say and is switched off.
      EXPECT_FALSE(c.Edit(1202)->isEnabled());
      ClickRadio(c, 1216);
      c.Combo(1220)->setCurrentIndex(1);  // "ｶﾝﾏ(，)"
      Retype(c.Edit(1213), QStringLiteral("2"));
      filled = true;
      dlg->accept();
    });
    Click(1203);
    ASSERT_TRUE(filled);
  }

  CChildFuncFrame* frame = nullptr;
  TempFolder folder;
};

TEST_F(WaveEditor, ElCentroReadGraphedRegisteredAndKeptInTheLibrary) {
  // The dialog's own number field is not touched in this test, so this 7 has to pass through the
  // dialog to the row registered further down.
  Type(1215, "7");
  ReadElCentro();
  CMxWave& work = frame->WorkWave();
  EXPECT_EQ(work.m_nReadMode, CMxWave::modeDelimited);
  EXPECT_EQ(work.m_strColumns, ",");
  EXPECT_EQ(work.m_nPairs, 1);
  EXPECT_EQ(work.m_nFirstLine, 2);
  ASSERT_EQ(work.GetPointCount(), 1560) << (prompts.shown.empty() ? "" : prompts.shown.back());
  EXPECT_EQ(Bar().Text(1201), "1560");
  EXPECT_EQ(Bar().Text(1063), "EL CENTRO NS");
  EXPECT_EQ(Bar().Text(1212), "0.29839");
  EXPECT_EQ(Bar().Text(1202), "");
  EXPECT_TRUE(Bar().IsChecked(1210));
  auto* values = qobject_cast<QTreeWidget*>(Bar().Control(1225));
  ASSERT_EQ(values->topLevelItemCount(), 1560);
  EXPECT_EQ(values->topLevelItem(1)->text(0), "   0.0200");
  // The value list shows the numbers as the file holds them. The scale enters in the plot, where
  // the same point is 0.0063 × 980.665, about 6.178.
  EXPECT_EQ(values->topLevelItem(1)->text(1), "   0.00630");
  EXPECT_EQ(Bar().Text(1509), "0.05");
  // Damping matters to the spectrum only, so its field is off while the time history is shown.
  EXPECT_FALSE(Bar().Control(1509)->isEnabled());

  // The time history: scaled values, Y symmetric about 0.
  CXYPlotter& plot = frame->Graph().Plotter();
  ASSERT_EQ(plot.GetPointCount(), 1560);
  EXPECT_DOUBLE_EQ(plot.PointY(1), 0.0063 * 980.665);
  EXPECT_TRUE(plot.TestFlag(CXYPlotter::kSymmetricY));
  EXPECT_EQ(plot.m_strTitle, "EL CENTRO NS");

  // Units on the axes.
  Bar().Combo(1617)->setCurrentIndex(3);  // cm
  EXPECT_EQ(plot.m_strXCaption, "時間 (Sec)");
  EXPECT_EQ(plot.m_strYCaption, "加速度 (cm/s");
  EXPECT_EQ(plot.m_strYSuper, "2");

  // The response spectrum on log axes, drawn with its decade labels.
  ClickRadio(Bar(), 1557);
  EXPECT_EQ(frame->DisplayMode(), 1);
  EXPECT_TRUE(Bar().Control(1558)->isEnabled());
  // The spectrum has one point for each period in the table, however many points the record has.
  ASSERT_EQ(plot.GetPointCount(), kSpectrumPeriodCount);
  EXPECT_EQ(plot.m_bLogX, 1);
  EXPECT_FALSE(plot.TestFlag(CXYPlotter::kSymmetricY));
  EXPECT_EQ(plot.m_strXCaption, "周期 (Sec)");
  EXPECT_DOUBLE_EQ(work.GetSpectrumDamping(), 0.05);
  vorn::RecordingCanvas dc;
  frame->Graph().OnDraw(dc, {0, 0, 640, 420});
  for (const char* label : {"0.1", "1.", "10."})
    EXPECT_TRUE(std::any_of(dc.calls.begin(), dc.calls.end(),
                            [&](const std::string& c) { return c.rfind("text", 0) == 0 && c.ends_with(label); }))
        << label;
  // Only a lower bound, so the exact number of grid and frame lines is left open.
  EXPECT_GT(std::count_if(dc.calls.begin(), dc.calls.end(), [](const std::string& c) { return c.rfind("line", 0) == 0; }),
            200);
  frame->Graph().update();
  Settle();
  const PictureOnFailure keptGraph(frame->Graph().grab().toImage(), "material", "wave-spectrum-elcentro");
  const PictureOnFailure keptEditor(frame->grab().toImage(), "material", "wave-editor");
  // Copy puts the picture on the clipboard as SVG and as an image.
  frame->Graph().OnEditCopy();
  // The clipboard owns this object, and the pointer holds only until the clipboard's contents
  // change.
  const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(copied, nullptr);
  EXPECT_TRUE(copied->data("image/svg+xml").contains("Z-Vorn"));
  EXPECT_TRUE(copied->hasImage());

  // Damping 0.02 and "再表示" recompute; the number 7 and the name register it.
  Type(1509, "0.02");
  Click(1558);
  EXPECT_DOUBLE_EQ(work.GetSpectrumDamping(), 0.02);
  Click(1058);
  CFunctionsTable& table = Model().m_functions;
  ASSERT_EQ(table.GetRowCount(), 1);
  CMxWave* row = table.At(0);
  EXPECT_EQ(row->m_nNo, 7);
  EXPECT_EQ(row->GetComment(), "EL CENTRO NS");
  EXPECT_EQ(row->GetPointCount(), 1560);
  EXPECT_EQ(g_bModified, 1);
  ASSERT_EQ(frame->List().count(), 1);
  EXPECT_EQ(frame->List().item(0)->text(), "[    7]  EL CENTRO NS");
  EXPECT_TRUE(frame->List().item(0)->isSelected());
  EXPECT_EQ(frame->DisplayMode(), 0) << "the row is loaded back";
  EXPECT_EQ(Bar().Text(1509), "0.02");

  // The library keeps the source settings without number or values.
  ASSERT_EQ(g_WaveLibrary.GetRowCount(), 1);
  // Registering the row added this entry by itself. With the file name, layout and scale kept, the
  // points can be read again later, so the entry needs no values of its own.
  CMxWave* item = g_WaveLibrary.At(0);
  EXPECT_EQ(item->GetComment(), "EL CENTRO NS");
  EXPECT_EQ(item->m_strFile, kElCentro);
  EXPECT_EQ(item->m_nNo, 0);
  EXPECT_EQ(item->GetValueCount(), 0);
  EXPECT_EQ(item->m_dScale, 980.665);

  // Taken back by name: the drop-down finds the entry by its beginning and
  // choosing it reads the file again, with number 0.
  QComboBox* name = Bar().Combo(1063);
  name->setEditText("el");
  name->showPopup();
  // The typed "el" finds "EL CENTRO NS", so the search ignores case.
  EXPECT_EQ(name->currentIndex(), 0);
  name->hidePopup();
  frame->OnNameSelChange(0);
  EXPECT_EQ(Bar().Text(1215), "0");
  EXPECT_EQ(frame->WorkWave().GetPointCount(), 1560);
  // The entry's number 0 means no number yet, so registering is refused until one is typed.
  Click(1058);
  EXPECT_EQ(prompts.shown.back(), "波形番号を入力してください。");
  name->setEditText("zz");
  name->showPopup();
  name->hidePopup();
  // A text that begins no entry's name is cleared when the drop-down opens.
  EXPECT_EQ(name->currentText(), "");
  Click(1058);
  // The number is still 0 here, yet the message is about the name: the name is checked before the
  // number.
  EXPECT_EQ(prompts.shown.back(), "名称を入力してください。");
  EXPECT_EQ(table.GetRowCount(), 1);

  // Deleting the selected waveform empties the list; the work waveform stays.
  // Choosing it lets the unregistered library choice go (破棄).
  frame->List().clearSelection();
  prompts.answers = {vorn::Answer::no};
  frame->List().SelectNumber(7);
  // The 0 is the number of the library choice still in the work waveform, not of the row being
  // selected.
  EXPECT_EQ(prompts.shown.back(), "波形 0 の変更が登録されていません。登録しますか？");
  EXPECT_TRUE(frame->WorkWave().HasDampingSource());
  prompts.answers = {vorn::Answer::ok};
  Click(1062);
  EXPECT_EQ(prompts.shown.back(), "波形 [    7]  EL CENTRO NS を削除してよろしいですか?");
  EXPECT_EQ(table.GetRowCount(), 0);
  EXPECT_EQ(frame->List().count(), 0);
  // The link to the chosen row ends when the row is deleted. The points stay, since the work
  // waveform holds its own copy.
  EXPECT_FALSE(frame->WorkWave().HasDampingSource());
  EXPECT_EQ(frame->WorkWave().GetPointCount(), 1560);
  Click(1062);
  EXPECT_EQ(prompts.shown.back(), "左のﾘｽﾄから波形を選択後､このｺﾏﾝﾄﾞを実行してください");
}

TEST_F(WaveEditor, OverwriteAsksAndTheLibraryFollowsTheName) {
  for (int no : {5, 9}) {
    auto* wave = new CMxWave;
    wave->m_nNo = no;
    wave->SetComment(no == 5 ? "old" : "other");
    Model().m_functions.AddRow(wave);
  }
  // The rows went straight into the table, so the list has to be filled by hand.
  frame->List().FillList();
  Type(1215, "5");
  ReadElCentro();
  // Cancel leaves row 5 as it was; OK replaces it in its place.
  prompts.answers = {vorn::Answer::cancel};
  Click(1058);
  EXPECT_EQ(prompts.shown.back(), "登録済のﾃﾞｰﾀを書き換えてもよろしいですか?");
  EXPECT_EQ(Model().m_functions.At(0)->GetComment(), "old");
  // The library is written only after the overwrite is confirmed; a cancelled registration leaves
  // both row and library alone.
  EXPECT_EQ(g_WaveLibrary.GetRowCount(), 0);
  prompts.answers = {vorn::Answer::ok};
  Click(1058);
  EXPECT_EQ(Model().m_functions.At(0)->GetComment(), "EL CENTRO NS");
  EXPECT_EQ(Model().m_functions.At(0)->GetPointCount(), 1560);
  // Still two rows, and the new data is at index 0: an overwrite keeps the row's place.
  EXPECT_EQ(Model().m_functions.GetRowCount(), 2);
  ASSERT_EQ(g_WaveLibrary.GetRowCount(), 1);
  // The same name under a new number reuses the library entry without asking.
  Type(1215, "11");
  Retype(Bar().Combo(1063)->lineEdit(), QStringLiteral("EL CENTRO NS"));
  const size_t asked = prompts.shown.size();
  Click(1058);
  EXPECT_EQ(prompts.shown.size(), asked);
  // Library entries are matched by name, not number, so rows 5 and 11 share one entry.
  EXPECT_EQ(g_WaveLibrary.GetRowCount(), 1);
  EXPECT_EQ(Model().m_functions.GetRowCount(), 3);
}

// Calls PresetNewWave and ApplyNewWave directly, without showing the dialog, so each layout can be
// set in the dialog's fields. Format -1 means none chosen, 0 delimited and 1 columns of fixed
// width.
TEST_F(WaveEditor, LayoutsThatDoNotFitReportWhy) {
  // Blank-delimited from the heading line: the reader names the text.
  CNewWaveDlg dlg;
  frame->PresetNewWave(dlg);
  EXPECT_EQ(dlg.m_nNumber, 1);
  EXPECT_EQ(dlg.m_nFormat, -1);
  EXPECT_EQ(dlg.m_nStartLine, 1);
  dlg.m_strFile = kElCentro;
  dlg.m_nFormat = 0;
  dlg.m_strDelimiter = "空白";
  dlg.m_nTimeChoice = 0;
  dlg.m_dTimeStep = 0.02;
  frame->ApplyNewWave(dlg);
  ASSERT_FALSE(prompts.shown.empty());
  // Split at blanks, the heading "time,acc (g)" gives "time,acc" as its first text, which is the
  // one reported.
  EXPECT_EQ(prompts.shown.back(), "1行目の「time,acc」は数値として読めません");
  EXPECT_EQ(frame->WorkWave().GetValueCount(), 0);
  EXPECT_EQ(qobject_cast<QTreeWidget*>(Bar().Control(1225))->topLevelItemCount(), 0);
  EXPECT_EQ(frame->Graph().Plotter().GetPointCount(), 0);

  // A fixed layout without a usable count and width.
  dlg.m_nFormat = 1;
  dlg.m_nColumns = 0;
  dlg.m_nWidth = 0;
  frame->ApplyNewWave(dlg);
  // The message shows the layout as count x width, here zero for both.
  EXPECT_EQ(prompts.shown.back(), "指定ﾌｧｲﾙが認識できません(0x0)");

  // The legacy layout is offered as 8 columns of 10 characters from line 2.
  frame->WorkWave().m_nReadMode = CMxWave::modeFixed;
  frame->WorkWave().m_strFile = folder.Write("fixed.dat", "       2    0\n       1.0      -1.0\n");
  CNewWaveDlg legacy;
  frame->PresetNewWave(legacy);
  EXPECT_EQ(legacy.m_nFormat, 1);
  EXPECT_EQ(legacy.m_nStartLine, 2);
  EXPECT_TRUE(frame->ApplyNewWave(legacy)) << prompts.shown.back();
  EXPECT_EQ(frame->WorkWave().m_aValues, (std::vector<double>{0, 1, -1}));
  // Applying the dialog rewrites the old fixed mode as equal columns, with the layout spelled out
  // as "8x10".
  EXPECT_EQ(frame->WorkWave().m_nReadMode, CMxWave::modeEqualColumns);
  EXPECT_EQ(frame->WorkWave().m_strColumns, "8x10");
  EXPECT_EQ(frame->WorkWave().m_nFirstLine, 2);

}

// A file chosen after a good one that cannot be read replaces it: the dialog
// shows its name with the error row, and OK reads it and says why it cannot,
// reading nothing from the file chosen before.
TEST_F(WaveEditor, AnUnreadableFileChosenLastIsTheOneOkReads) {
  const std::string missing = std::string(VORN_TEST_DATA) + "/no-such-wave.txt";
  // Each press of button 1217 takes the next queued name, so the good file comes first and the
  // missing one second.
  prompts.fileNames.push_back(kElCentro);
  prompts.fileNames.push_back(missing);
  bool done = false;
  OnNextModal([&](QWidget& window) {
    auto* dlg = qobject_cast<CNewWaveDlg*>(&window);
    ASSERT_NE(dlg, nullptr);
    CDialogBar& c = dlg->Controls();
    ClickRadio(c, 1210);
    ClickRadio(c, 1216);
    c.Combo(1220)->setCurrentIndex(1);  // "ｶﾝﾏ(，)"
    Retype(c.Edit(1213), QStringLiteral("2"));
    WindowInput::Click(c.Button(1217));
    EXPECT_EQ(c.Text(1199), kElCentro);
    EXPECT_EQ(dlg->Preview().topLevelItemCount(), 1562);
    WindowInput::Click(c.Button(1217));
    EXPECT_EQ(c.Text(1199), missing);
    // The 1562 rows of the first file are gone; only the error row remains.
    ASSERT_EQ(dlg->Preview().topLevelItemCount(), 1);
    EXPECT_EQ(dlg->Preview().topLevelItem(0)->text(1), "このﾌｧｲﾙは読み込めません");
    const PictureOnFailure kept(dlg->grab().toImage(), "material", "wave-new-unreadable");
    WindowInput::Click(dlg->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok));
    ASSERT_FALSE(prompts.shown.empty());
    // Finding the text at position 0 is a test of the beginning only; whatever follows in the
    // message is left open.
    EXPECT_EQ(prompts.shown.back().rfind("ﾌｧｲﾙ" + missing + "が開けません", 0), 0u) << prompts.shown.back();
    EXPECT_TRUE(dlg->isVisible());  // the settings stay for another try
    done = true;
    // The failed OK left the dialog open, so the handler must close it or the click on 1203 would
    // not return.
    dlg->reject();
  });
  Click(1203);
  ASSERT_TRUE(done);
  EXPECT_EQ(frame->WorkWave().m_strFile, "");
  EXPECT_EQ(frame->WorkWave().GetValueCount(), 0);
  EXPECT_EQ(Bar().Text(1199), "");
}

// A file that does not read with the dialog's settings adds nothing: the
// message says what was not recognised, the dialog stays open with what was
// typed, and the waveform shown stays. Read right, it becomes the work waveform.
TEST_F(WaveEditor, AFailedReadFromTheDialogLeavesTheWaveformShown) {
  auto* row = new CMxWave;
  row->m_nNo = 3;
  row->SetComment("base");
  // Three values without times count as three points, which is the "3" the bar shows.
  row->m_aValues = {0, 1, 2};
  Model().m_functions.AddRow(row);
  frame->List().FillList();
  ASSERT_TRUE(frame->List().SelectNumber(3));
  Settle();
  ASSERT_EQ(Bar().Text(1201), "3");
  // Each line ends in a comma. The empty text after it adds no value, so the two lines give four
  // numbers.
  const std::string path = folder.Write("w.csv", "0,1.5,\n0.01,-2,\n");
  prompts.fileNames.push_back(path);
  // Counts the presses of OK reached, so a handler that stopped early fails the test afterwards.
  int tries = 0;
  OnNextModal([&](QWidget& window) {
    auto* dlg = qobject_cast<CNewWaveDlg*>(&window);
    ASSERT_NE(dlg, nullptr);
    CDialogBar& c = dlg->Controls();
    QPushButton* ok = dlg->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    WindowInput::Click(c.Button(1217));
    Retype(c.Edit(1206), QStringLiteral("9"));
    Retype(c.Edit(1214), QStringLiteral("new"));
    ClickRadio(c, 1210);
    // No layout chosen.
    WindowInput::Click(ok);
    ++tries;
    EXPECT_EQ(prompts.shown.back(), "指定ﾌｧｲﾙが認識できません(ﾌｧｲﾙ形式が指定されていません)");
    ASSERT_TRUE(dlg->isVisible());
    // The dialog already holds number 9 and name "new"; neither may reach the frame before a read
    // succeeds.
    EXPECT_EQ(frame->WorkWave().m_nNo, 3);
    EXPECT_EQ(Bar().Text(1063), "base");
    EXPECT_EQ(Bar().Text(1201), "3");
    EXPECT_EQ(Bar().Text(1199), "");
    // Delimited without a delimiter given: each line is one value.
    ClickRadio(c, 1216);
    WindowInput::Click(ok);
    ++tries;
    // With no delimiter the line is not split, so the message quotes all of it, commas included.
    EXPECT_EQ(prompts.shown.back(), "1行目の「0,1.5,」は数値として読めません");
    ASSERT_TRUE(dlg->isVisible());
    EXPECT_EQ(Bar().Text(1201), "3");
    c.Combo(1220)->setCurrentIndex(1);  // "ｶﾝﾏ(，)"
    // This read succeeds and OK closes the dialog, so no accept or reject is needed here.
    WindowInput::Click(ok);
    ++tries;
  });
  Click(1203);
  ASSERT_EQ(tries, 3);
  const CMxWave& work = frame->WorkWave();
  EXPECT_EQ(work.m_aValues, (std::vector<double>{0, 1.5, 0.01, -2}));
  EXPECT_EQ(work.m_nNo, 9);
  // Times and values alternate in the array, so four numbers make two points.
  EXPECT_EQ(Bar().Text(1201), "2");
  EXPECT_EQ(Bar().Text(1215), "9");
  EXPECT_EQ(Bar().Text(1063), "new");
  EXPECT_EQ(Bar().Text(1199), path);
  EXPECT_EQ(Model().m_functions.GetRowCount(), 1);  // registering is the user's step
}

TEST_F(WaveEditor, DialogRangesAndPreviewOfAnEmptyFile) {
  CNewWaveDlg dlg;
  frame->PresetNewWave(dlg);
  // False fills the controls from the members and true reads them back with checks. Filling first
  // makes sure that only the field spoiled below can fail.
  dlg.UpdateData(false);
  dlg.Controls().SetText(1206, "100001");
  EXPECT_FALSE(dlg.UpdateData(true));
  EXPECT_EQ(prompts.shown.back(), "1 から 100000 までの整数を入力してください。");
  dlg.Controls().SetText(1206, "100000");
  dlg.Controls().SetText(1213, "0");
  EXPECT_FALSE(dlg.UpdateData(true));
  dlg.Controls().SetText(1213, "3");
  dlg.Controls().SetText(1204, "abc");
  EXPECT_FALSE(dlg.UpdateData(true));
  EXPECT_EQ(prompts.shown.back(), "数値を入力してください。");
  dlg.Controls().SetText(1204, "1.5");
  EXPECT_TRUE(dlg.UpdateData(true));
  EXPECT_EQ(dlg.m_nNumber, 100000);
  EXPECT_EQ(dlg.m_nStartLine, 3);

  const std::string empty = testing::TempDir() + "vorn-empty-wave.txt";
  // Opening and closing the stream leaves a file of no length.
  std::ofstream(empty).close();
  // The result counts the rows shown, and an empty file still gets its ruler.
  EXPECT_EQ(dlg.PreviewFile(empty), 1);
  ASSERT_EQ(dlg.Preview().topLevelItemCount(), 1);
  EXPECT_EQ(dlg.Preview().topLevelItem(0)->text(1), CNewWaveDlg::kRuler);
  // A folder cannot be read as a file, which gives -1 instead of a row count.
  EXPECT_EQ(dlg.PreviewFile(testing::TempDir()), -1);
  std::remove(empty.c_str());
}

TEST_F(WaveEditor, ListSortsByTextAndLoadsTheFirstOfANumber) {
  for (int no : {99999, 100000, 9999, 5, 5}) {
    auto* wave = new CMxWave;
    wave->m_nNo = no;
    // The lookup runs before the new row is added, so the first 5 is named "first" and the next
    // one "second".
    wave->SetComment(no == 5 ? (Model().m_functions.FindByNumber(5) ? "second" : "first") : "");
    Model().m_functions.AddRow(wave);
  }
  frame->List().FillList();
  std::vector<std::string> texts;
  for (int i = 0; i < frame->List().count(); ++i) texts.push_back(frame->List().item(i)->text().toStdString());
  // Numbers are padded to five places and compared as text. A blank sorts before a digit, so 9999
  // comes before 100000, and 100000 before 99999 because 1 sorts before 9.
  EXPECT_EQ(texts, (std::vector<std::string>{"[    5]  first", "[    5]  second", "[ 9999] ", "[100000] ", "[99999] "}));
  frame->List().setCurrentRow(1);
  // List row 1 reads "second", but loading goes by number and finds the first row numbered 5.
  EXPECT_EQ(frame->WorkWave().GetComment(), "first");
}

TEST(FuncViewCaptions, UnitsOnTheAxes) {
  struct Case {
    int kind, unit;
    const char* text;
    const char* superscript;
  };
  // The meaning of a unit index depends on the kind: unit 1 is Sec for kind 1 and gal for kind 6.
  // Unit 0 or a negative one leaves the bare name, and kind -1 gives no caption at all.
  const Case cases[] = {
      {1, 0, "時間", ""},          {6, 0, "加速度", ""},           {1, 1, "時間 (Sec)", ""},
      {6, 1, "加速度 (gal)", ""},  {6, 4, "加速度 (m/s", "2"},     {5, 1, "速度 (cm/s)", ""},
      {4, 5, "距離 (km)", ""},     {2, 2, "周波数 (Hz)", ""},      {3, 3, "周期 (Sec)", ""},
      {-1, 3, "", ""},             {6, -2, "加速度", ""},
  };
  for (const Case& c : cases) {
    const CFuncView::Caption caption = CFuncView::BuildCaption(c.kind, c.unit);
    EXPECT_EQ(caption.text, c.text) << c.kind << " " << c.unit;
    EXPECT_EQ(caption.superscript, c.superscript) << c.kind << " " << c.unit;
    // A raised exponent splits the caption in three: "加速度 (m/s", "2" and the closing bracket.
    // Without one, the bracket is already in the text and the rest is empty.
    EXPECT_EQ(caption.rest, *c.superscript ? ")" : "");
  }
}

// The periods are spaced almost evenly on a log axis: 70 steps from 0.1 to 0.5, then 31 for each
// doubling up to 2.0, about 0.01 in log10 per step.
TEST(SpectrumPeriods, TheirPlacesAndTheirRoundings) {
  EXPECT_EQ(g_SpectrumPeriods[0], 0.1);
  EXPECT_EQ(g_SpectrumPeriods[70], 0.5);
  EXPECT_EQ(g_SpectrumPeriods[101], 1.0);
  EXPECT_EQ(g_SpectrumPeriods[132], 2.0);
  EXPECT_EQ(g_SpectrumPeriods[kSpectrumPeriodCount - 1], 10.0);
  EXPECT_TRUE(std::is_sorted(g_SpectrumPeriods, g_SpectrumPeriods + kSpectrumPeriodCount));
  // These are compared exactly, so the table must hold them to the last digit; a period recomputed
  // from a formula would fail here if it differed at all.
  for (double kept : {0.63683, 1.84643, 8.11985, 8.90736})
    EXPECT_NE(std::find(g_SpectrumPeriods, g_SpectrumPeriods + kSpectrumPeriodCount, kept),
              g_SpectrumPeriods + kSpectrumPeriodCount)
        << kept;
}

}  // namespace
