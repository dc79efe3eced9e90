// The File menu's import and export commands on the open document, answered
// from a script; the import dialog is answered by clicks.
#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <new>
#include <utility>

#include "ShellTestSupport.h"
#include "support/WindowInput.h"
#include "app/ImportDlg.h"
#include "material/ChildMatFrame2.h"
#include "app/DialogBar.h"
#include "material/MatListView2.h"
#include "io/ImportCommands.h"
#include "io/SmallModel.h"

namespace {

// Clicks the given checks of the import dialog once it is shown, then OK.
void AnswerImportDialog(std::vector<int> clicks) {
  QTimer::singleShot(0, [clicks] {
    auto* dialog = qobject_cast<CImportDlg*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    for (int id : clicks) WindowInput::Click(dialog->Control(id), QPoint(6, 6));
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
      if (button->text() == QStringLiteral("OK")) WindowInput::Click(button);
  });
}

}  // namespace

TEST_F(ShellTest, ExportAndImportCommandsOnTheOpenDocument) {
  ASSERT_TRUE(Start());
  small_model::Fill(Doc()->DataMng());
  for (int id : {32797, 32798, 32799, 32794, 32795, 32806, 32904}) {
    const CommandEntry* entry = FindCommand(id);
    ASSERT_NE(entry, nullptr);
    EXPECT_NE(entry->handler, nullptr) << id;
  }

  // Exports: the exchange formats, the full solver text in the short layout,
  // the inspection-point file; the layout in force is back afterwards.
  g_bLongFormat = 1;
  prompts_.answers = {vorn::Answer::no};
  prompts_.fileNames = {folder_.File("model.zdu"), folder_.File("model.zfu"), folder_.File("model"),
                       folder_.File("model.chk")};
  for (int id : {32794, 32795, 32806, 32904}) Frame().RunCommand(id);
  EXPECT_EQ(prompts_.shown, std::vector<std::string>({"Z-TARVIK/NL形式で保存", "Z-OSKEL3D形式で保存",
                                                      kLongFormatQuestion, "MIRVU-FEM形式で保存",
                                                      "点検箇所定義形式で保存"}));
  EXPECT_EQ(g_bLongFormat, 1);
  for (const char* name : {"model.zdu", "model.zfu", "model.dat", "model.chk"})
    EXPECT_TRUE(std::filesystem::exists(folder_.File(name))) << name;
  EXPECT_NE(vorn::ReadWholeFile(folder_.File("model.dat")).find("/nodes\n    1    5    2"), std::string::npos);
  EXPECT_FALSE(Doc()->IsModified()) << "an export changes no modified mark";

  // A replacing import after an edit asks first; the document takes the
  // file's name without its extension and is not modified.
  CZVornDoc* doc = Doc();
  g_bModified = 1;
  g_bAnalysisSaved = 1;
  prompts_.shown.clear();
  prompts_.answers = {vorn::Answer::ok};
  prompts_.fileNames = {folder_.File("model.zfu")};
  Frame().RunCommand(32798);
  EXPECT_EQ(prompts_.shown,
            std::vector<std::string>({"編集中のﾌｧｲﾙは変更されています.\n破棄してもよろしいですか？",
                                      "Z-OSKEL3D形式ﾌｧｲﾙ"}));
  EXPECT_EQ(Doc(), doc);
  EXPECT_EQ(Doc()->GetPathName(), folder_.File("model"));
  EXPECT_EQ(Doc()->GetTitle(), "model");
  EXPECT_EQ(Doc()->DataMng().m_print.documentPath, folder_.File("model"));
  EXPECT_EQ(g_bModified, 0);
  EXPECT_EQ(g_bAnalysisSaved, 0);
  EXPECT_FALSE(Doc()->IsModified());
  EXPECT_EQ(Doc()->DataMng().m_nodes.GetRowCount(), 4) << "the generated row comes back as single rows";
  EXPECT_EQ(g_pDataMng, &Doc()->DataMng());
  EXPECT_EQ(WindowCount(), 1);

  // The solver-text import through the dialog: a merge, renumbered.
  prompts_.shown.clear();
  prompts_.answers = {vorn::Answer::no};
  prompts_.fileNames = {folder_.File("model.dat")};
  AnswerImportDialog({1464, 1467});
  Frame().RunCommand(32799);
  ASSERT_GE(prompts_.shown.size(), 2u);
  EXPECT_EQ(prompts_.shown[0], kLongFormatQuestion);
  EXPECT_EQ(prompts_.shown[1], "FemDat形式ﾌｧｲﾙ");
  EXPECT_EQ(g_bLongFormat, 1);
  EXPECT_EQ(Doc()->DataMng().m_nodes.GetRowCount(), 4 + 3);
  EXPECT_EQ(Doc()->DataMng().m_nodes.At(4)->m_nNo, 10001);
  EXPECT_EQ(Doc()->GetPathName(), folder_.File("model"));
  EXPECT_EQ(g_bModified, 1);
  EXPECT_TRUE(Doc()->IsModified());
}

// Cancel in the import dialog ends the command with nothing changed.
TEST_F(ShellTest, CancelledImportDialogChangesNothing) {
  ASSERT_TRUE(Start());
  small_model::Fill(Doc()->DataMng());
  const std::string bytes = DocumentBytes(Doc()->DataMng());
  prompts_.answers = {vorn::Answer::yes};
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<CImportDlg*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->reject();
  });
  Frame().RunCommand(32799);
  EXPECT_EQ(prompts_.shown, std::vector<std::string>{kLongFormatQuestion});
  EXPECT_EQ(DocumentBytes(Doc()->DataMng()), bytes);
  EXPECT_FALSE(Doc()->IsModified());
}

// A replacing import through the menu: a file with nothing to read leaves the
// document, its name and its changes as they were and says so; a file with a
// line passed over is read, and one message lists the line.
TEST_F(ShellTest, ReplacingImportSaysWhatItDidNotRead) {
  ASSERT_TRUE(Start());
  small_model::Fill(Doc()->DataMng());
  Doc()->SetPathName(folder_.File("open"));
  g_bModified = 1;
  Doc()->SetModifiedFlag(true);
  const std::string bytes = DocumentBytes(Doc()->DataMng());
  const struct {
    const char* name;
    std::string text;
  } files[] = {{"nothing.dat", "/NODES\n    1\n"}, {"stray.dat", "stray\n/nodes\n    7\n"}};
  for (const auto& file : files) vorn::WriteFileAtomically(folder_.File(file.name), file.text);

  prompts_.answers = {vorn::Answer::no, vorn::Answer::ok};  // short layout; discard the changes
  prompts_.fileNames = {folder_.File("nothing.dat")};
  AnswerImportDialog({});
  Frame().RunCommand(32799);
  ASSERT_FALSE(prompts_.shown.empty());
  EXPECT_EQ(prompts_.shown.back(),
            "ﾌｧｲﾙには読み込めるデータがありません。編集中のデータはそのままです。\n\n"
            "次の行はそのままでは読み込めませんでした。\n1 行目: 不明なキーワード「/NODES」");
  EXPECT_EQ(DocumentBytes(Doc()->DataMng()), bytes);
  EXPECT_EQ(Doc()->GetPathName(), folder_.File("open"));
  EXPECT_TRUE(Doc()->IsModified());

  prompts_.shown.clear();
  prompts_.answers = {vorn::Answer::no, vorn::Answer::ok};
  prompts_.fileNames = {folder_.File("stray.dat")};
  AnswerImportDialog({});
  Frame().RunCommand(32799);
  ASSERT_FALSE(prompts_.shown.empty());
  EXPECT_EQ(prompts_.shown.back(), "次の行はそのままでは読み込めませんでした。\n1 行目: セクションの外の行「stray」");
  ASSERT_EQ(Doc()->DataMng().m_nodes.GetRowCount(), 1);
  EXPECT_EQ(Doc()->DataMng().m_nodes.At(0)->m_nNo, 7);
  EXPECT_EQ(Doc()->GetPathName(), folder_.File("stray"));
  EXPECT_FALSE(Doc()->IsModified());
}

namespace {

void AddMaterial(CMxDataMng& model, int number, const char* name) {
  auto& row = small_model::Add<CMxMaterial>(model.m_materials);
  row.m_nNo = number;
  row.SetComment(name);
}

}  // namespace

// A replacing import whose last steps fail (memory runs short while a window
// follows the document) finishes the switch all the same: the document has
// the file's model, name and mark. A window that cannot follow the new model
// is closed and said by its title; the windows after it follow all the same
// (the material editor lets go of the old model and lists the new one). A
// title that cannot follow is said as not shown.
TEST_F(ShellTest, AReplacingImportClosesTheWindowsThatCannotFollowAndSaysThem) {
  CMxDataMng file;
  small_model::Fill(file);  // no materials
  prompts_.fileNames = {folder_.File("model.zfu")};
  ASSERT_TRUE(::ExportData(file, "", "zfu"));

  using Fail = std::function<void(CZVornDoc&, QMdiSubWindow&, int&)>;
  // A part of the window that fails each time it follows the model.
  const auto failingPart = [](bool updates) -> Fail {
    return [updates](CZVornDoc& doc, QMdiSubWindow& window, int& failed) {
      auto* part = new QObject(&window);
      const auto follow = [&failed](QObject*) {
        ++failed;
        throw std::bad_alloc();
      };
      updates ? doc.FollowUpdates(part, follow) : doc.FollowReplacement(part, follow);
    };
  };
  const struct {
    const char* what;
    Fail fail;
    bool closed;  // the node grid, else the title
  } failures[] = {
      {"the node grid letting go of the old model", failingPart(false), true},
      {"the node grid showing the new model", failingPart(true), true},
      {"the title",
       [](CZVornDoc& doc, QMdiSubWindow& window, int& failed) {
         QObject::connect(&doc, &CZVornDoc::TitleChanged, &window, [&failed] {
           ++failed;
           throw std::bad_alloc();
         });
       },
       false},
  };
  for (const auto& failure : failures) {
    SCOPED_TRACE(failure.what);
    ASSERT_TRUE(Start());
    AddMaterial(Doc()->DataMng(), 7, "seven");
    Doc()->SetPathName(folder_.File("open"));
    g_bModified = 1;
    Doc()->SetModifiedFlag(true);
    QPointer<QMdiSubWindow> nodes = Frame().GetOpenFrame(1);
    ASSERT_NE(nodes, nullptr);
    const std::string nodesTitle = nodes->windowTitle().toStdString();
    int failed = 0;
    failure.fail(*Doc(), *nodes, failed);
    // Opened after the failing part: told after it.
    Frame().OpenWindow(16);
    Settle();
    auto* editor = static_cast<CChildMatFrame2*>(Frame().GetOpenFrame(16));
    ASSERT_NE(editor, nullptr);
    WindowInput::ClickRow(editor->List(), 0);
    ASSERT_EQ(editor->TopBar().Edit(1215)->text(), QStringLiteral("7"));

    prompts_.shown.clear();
    prompts_.answers = {vorn::Answer::ok};  // discard the changes
    prompts_.fileNames = {folder_.File("model.zfu")};
    Frame().RunCommand(32798);
    Settle();

    EXPECT_GE(failed, 1) << "the failure came";
    EXPECT_EQ(Doc()->GetPathName(), folder_.File("model"));
    EXPECT_EQ(Doc()->GetTitle(), "model");
    EXPECT_EQ(Doc()->DataMng().m_print.documentPath, folder_.File("model"));
    EXPECT_EQ(g_bModified, 0);
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_EQ(Doc()->DataMng().m_nodes.GetRowCount(), 4);
    EXPECT_EQ(Doc()->DataMng().m_materials.GetRowCount(), 0);
    EXPECT_EQ(g_pDataMng, &Doc()->DataMng());
    EXPECT_EQ(nodes.isNull(), failure.closed) << "the window that could not follow is closed, and only that";
    EXPECT_EQ(Frame().GetOpenFrame(16), editor);
    EXPECT_EQ(editor->TopBar().Edit(1215)->text(), QString()) << "the editor let go of the old model";
    EXPECT_EQ(editor->List().model()->rowCount(), 0) << "the editor lists the file's materials";
    const std::string said = failure.closed ? std::string(kWindowsClosedText) + "\n" + nodesTitle : kModelNotShownText;
    EXPECT_NE(std::find(prompts_.shown.begin(), prompts_.shown.end(), said), prompts_.shown.end())
        << testing::PrintToString(prompts_.shown);
    app_.reset();
  }
}
