// The work copies of the section, material and waveform editors in the
// program: a change that is not registered is asked about before a choice in
// the list, the window's close or the document's close lets it go, and a
// replacing import leaves nothing of the old model in the editors.
#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "app/DialogBar.h"
#include "EditorTestSupport.h"
#include "io/ImportCommands.h"
#include "material/ChildFuncFrame.h"
#include "material/ChildMatFrame2.h"
#include "material/FuncListView.h"
#include "material/MatListView2.h"
#include "platform/qt/QtPrompts.h"
#include "section/ChildSecFrame.h"
#include "section/PropertyBar.h"
#include "section/SecListView.h"

namespace {

constexpr char kOverwrite[] = "登録済のﾃﾞｰﾀを書き換えてもよろしいですか?";

// One editor: its window kind, its rows, and where its list, number and name are.
struct Editor {
  const char* name;
  int kind;
  std::function<void(CMxDataMng&)> addRows;
  std::function<QAbstractItemView*(QMdiSubWindow*)> list;
  std::function<QLineEdit*(QMdiSubWindow*)> number;
  std::function<QLineEdit*(QMdiSubWindow*)> comment;
  std::function<std::string(CMxDataMng&)> registeredName;  // of row 1
  const char* what;                                        // in the question
  const char* numberRefusal;                               // registration without a number
};

const Editor kEditors[] = {
    {"section", 10, AddSections,
     [](QMdiSubWindow* w) -> QAbstractItemView* { return static_cast<CChildSecFrame*>(w)->ListPane(); },
     [](QMdiSubWindow* w) { return static_cast<CChildSecFrame*>(w)->Bar(0)->Combo(1153)->lineEdit(); },
     [](QMdiSubWindow* w) { return qobject_cast<QLineEdit*>(static_cast<CChildSecFrame*>(w)->Bar(0)->Control(1154)); },
     [](CMxDataMng& m) { return m.m_sections.FindByNumber(1)->GetComment(); }, "断面",
     "特性番号は1以上の整数を指定してください"},
    {"material", 16, AddMaterials,
     [](QMdiSubWindow* w) -> QAbstractItemView* { return &static_cast<CChildMatFrame2*>(w)->List(); },
     [](QMdiSubWindow* w) { return static_cast<CChildMatFrame2*>(w)->TopBar().Edit(1215); },
     [](QMdiSubWindow* w) { return static_cast<CChildMatFrame2*>(w)->TopBar().Combo(1063)->lineEdit(); },
     [](CMxDataMng& m) { return m.m_materials.FindByNumber(1)->GetComment(); }, "材料",
     "材料番号は1以上の整数を指定してください"},
    {"waveform", 14, AddWaves,
     [](QMdiSubWindow* w) -> QAbstractItemView* { return &static_cast<CChildFuncFrame*>(w)->List(); },
     [](QMdiSubWindow* w) { return static_cast<CChildFuncFrame*>(w)->Bar().Edit(1215); },
     [](QMdiSubWindow* w) { return static_cast<CChildFuncFrame*>(w)->Bar().Combo(1063)->lineEdit(); },
     [](CMxDataMng& m) { return m.m_functions.FindByNumber(1)->GetComment(); }, "波形", "波形番号を入力してください。"},
};


int SelectedRow(QAbstractItemView& list) {
  const QModelIndexList selected = list.selectionModel()->selectedIndexes();
  return selected.isEmpty() ? -1 : selected.first().row();
}


enum class Way { listChoice, windowClose, documentClose };
enum class Reply { cancel, discard, registered, registrationRefused };

}  // namespace

// Row 1 is chosen in the list and its name retyped; then the list's row 2,
// the window's close or File/閉じる comes. The question names the row and
// defaults to キャンセル: キャンセル keeps everything as it was, 破棄 lets the
// change go, 登録 registers it first, and a registration refused (here for
// the number, emptied) lets nothing go.
TEST_F(ShellTest, AnUnregisteredChangeIsAskedAboutBeforeItGoes) {
  const struct {
    Way way;
    const char* name;
  } ways[] = {{Way::listChoice, "list"}, {Way::windowClose, "close"}, {Way::documentClose, "document"}};
  const Reply replies[] = {Reply::cancel, Reply::discard, Reply::registered, Reply::registrationRefused};
  for (const Editor& editor : kEditors) {
    for (const auto& way : ways) {
      for (const Reply reply : replies) {
        SCOPED_TRACE(std::string(editor.name) + " " + way.name + " " + std::to_string(static_cast<int>(reply)));
        app_.reset();
        g_bModified = 0;
        prompts_ = {};
        ASSERT_TRUE(Start());
        editor.addRows(Doc()->DataMng());
        Frame().OpenWindow(editor.kind);
        Settle();
        QMdiSubWindow* window = Frame().GetOpenFrame(editor.kind);
        ASSERT_NE(window, nullptr);
        QAbstractItemView& list = *editor.list(window);
        ClickRow(list, 0);
        ASSERT_EQ(editor.number(window)->text(), QStringLiteral("1"));
        Retype(editor.comment(window), QStringLiteral("changed"));
        const bool refused = reply == Reply::registrationRefused;
        if (refused) Retype(editor.number(window), QString());

        switch (reply) {
          case Reply::cancel: prompts_.answers = {vorn::Answer::cancel}; break;
          case Reply::discard: prompts_.answers = {vorn::Answer::no}; break;
          case Reply::registered: prompts_.answers = {vorn::Answer::yes, vorn::Answer::ok, vorn::Answer::no}; break;
          case Reply::registrationRefused: prompts_.answers = {vorn::Answer::yes}; break;
        }
        switch (way.way) {
          case Way::listChoice: ClickRow(list, 1); break;
          case Way::windowClose: window->close(); break;
          case Way::documentClose: Frame().RunCommand(57602); break;
        }
        Settle();

        const std::string question = std::string(editor.what) + (refused ? "" : " 1 ") +
                                     "の変更が登録されていません。登録しますか？";
        ASSERT_FALSE(prompts_.shown.empty());
        EXPECT_EQ(prompts_.shown[0], question);
        EXPECT_EQ(prompts_.defaults[0], vorn::Answer::cancel);
        const bool letGo = reply == Reply::discard || reply == Reply::registered;
        if (reply == Reply::registered) {
          ASSERT_GE(prompts_.shown.size(), 2u);
          EXPECT_EQ(prompts_.shown[1], kOverwrite);
        }
        if (refused) {
          EXPECT_EQ(prompts_.shown, (std::vector<std::string>{question, editor.numberRefusal}));
        }
        if (!letGo) {
          EXPECT_EQ(Frame().GetOpenFrame(editor.kind), window);
          EXPECT_EQ(editor.comment(window)->text(), QStringLiteral("changed"));
          EXPECT_EQ(editor.registeredName(Doc()->DataMng()), "one");
          EXPECT_EQ(g_bModified, 0);
          if (way.way == Way::listChoice) {
            EXPECT_EQ(SelectedRow(list), 0);
          }
          continue;
        }
        switch (way.way) {
          case Way::listChoice:
            EXPECT_EQ(SelectedRow(list), 1);
            EXPECT_EQ(editor.number(window)->text(), QStringLiteral("2"));
            EXPECT_EQ(editor.comment(window)->text(), QStringLiteral("two"));
            break;
          case Way::windowClose: EXPECT_EQ(Frame().GetOpenFrame(editor.kind), nullptr); break;
          case Way::documentClose:
            EXPECT_EQ(Doc(), nullptr);
            // The registration edited the model, which the save question then names.
            EXPECT_EQ(prompts_.shown.size(), reply == Reply::registered ? 3u : 1u);
            break;
        }
        if (Doc()) {
          EXPECT_EQ(editor.registeredName(Doc()->DataMng()), reply == Reply::registered ? "changed" : "one");
        }
      }
    }
  }
}

// The toolbar's Save writes the model, not the editors' work: an unregistered
// change is still asked about when the document closes afterwards.
TEST_F(ShellTest, AChangeSavedWithTheDocumentIsStillUnregistered) {
  ASSERT_TRUE(Start());
  AddSections(Doc()->DataMng());
  Frame().OpenWindow(10);
  Settle();
  QMdiSubWindow* window = Frame().GetOpenFrame(10);
  ClickRow(*kEditors[0].list(window), 0);
  Retype(kEditors[0].comment(window), QStringLiteral("changed"));
  prompts_.fileNames = {folder_.File("saved.fem")};
  Frame().RunCommand(57603);
  ASSERT_TRUE(prompts_.answers.empty());
  prompts_.shown.clear();
  prompts_.answers = {vorn::Answer::cancel};
  Frame().RunCommand(57602);
  Settle();
  EXPECT_EQ(prompts_.shown, std::vector<std::string>{"断面 1 の変更が登録されていません。登録しますか？"});
  EXPECT_NE(Doc(), nullptr);
}

// A replacing import while each editor shows row 1 of the old model, the
// material's with a change not registered: every editor lets go of the old
// rows, the changed one after its question, and lists the rows of the model now open.
TEST_F(ShellTest, AReplacingImportLeavesNothingOfTheOldModelInTheEditors) {
  CMxDataMng imported;
  auto* wave = new CMxWave;
  wave->m_nNo = 9;
  wave->SetComment("new");
  wave->m_aValues = {0.0, 2.0};
  wave->UpdateRange();
  imported.m_functions.AddRow(wave);
  const std::string path = folder_.File("imported.dat");
  prompts_.fileNames = {path};
  ASSERT_TRUE(ExportSolverText(imported, ""));

  ASSERT_TRUE(Start());
  for (const Editor& editor : kEditors) editor.addRows(Doc()->DataMng());
  std::vector<QMdiSubWindow*> windows;
  for (const Editor& editor : kEditors) {
    Frame().OpenWindow(editor.kind);
    Settle();
    windows.push_back(Frame().GetOpenFrame(editor.kind));
    ClickRow(*editor.list(windows.back()), 0);
    ASSERT_EQ(editor.comment(windows.back())->text(), QStringLiteral("one"));
  }
  // The material editor brought forward (as ウィンドウ does), then its comment retyped.
  Frame().MdiArea()->setActiveSubWindow(windows[1]);
  Settle();
  Retype(kEditors[1].comment(windows[1]), QStringLiteral("changed"));

  // The change not registered is asked about before the import goes on:
  // キャンセル keeps it and the model, 破棄 lets it go with the old model.
  const auto importAnswering = [&](vorn::Answer answer) {
    prompts_ = {};
    prompts_.answers = {vorn::Answer::yes, answer};  // long cards, as written; then the question on the change
    prompts_.fileNames = {path};
    QTimer::singleShot(0, [] {
      if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->accept();
    });
    Frame().RunCommand(32799);
    Settle();
    ASSERT_GE(prompts_.shown.size(), 2u);
    EXPECT_EQ(prompts_.shown[1], "材料 1 の変更が登録されていません。登録しますか？");
  };
  importAnswering(vorn::Answer::cancel);
  EXPECT_EQ(Doc()->DataMng().m_functions.GetRowCount(), 2);
  EXPECT_EQ(kEditors[1].comment(windows[1])->text(), QStringLiteral("changed"));
  importAnswering(vorn::Answer::no);
  ASSERT_EQ(Doc()->DataMng().m_functions.GetRowCount(), 1);
  for (size_t i = 0; i < std::size(kEditors); ++i) {
    SCOPED_TRACE(kEditors[i].name);
    EXPECT_EQ(Frame().GetOpenFrame(kEditors[i].kind), windows[i]);
    EXPECT_EQ(kEditors[i].number(windows[i])->text(), QString());
    EXPECT_EQ(kEditors[i].comment(windows[i])->text(), QString());
  }
  QAbstractItemView& waves = *kEditors[2].list(windows[2]);
  ASSERT_EQ(waves.model()->rowCount(), 1);
  EXPECT_EQ(waves.model()->index(0, 0).data().toString(), QStringLiteral("[    9]  new"));
  EXPECT_EQ(static_cast<CChildFuncFrame*>(windows[2])->WorkWave().GetValueCount(), 0);
  EXPECT_EQ(kEditors[0].list(windows[0])->model()->rowCount(), 0);
  EXPECT_EQ(kEditors[1].list(windows[1])->model()->rowCount(), 0);
  // Nothing is left to ask about when the document closes.
  prompts_.shown.clear();
  Frame().RunCommand(57602);
  Settle();
  EXPECT_EQ(Doc(), nullptr);
  EXPECT_TRUE(prompts_.shown.empty());
}

// A change registered at the replacing import's question is a change of the
// model like any other: the import then asks before it lets the model go,
// and キャンセル there keeps the model with the change.
TEST_F(ShellTest, AChangeRegisteredAtAReplacingImportsQuestionIsAskedAboutBeforeTheModelGoes) {
  CMxDataMng imported;
  AddWaves(imported);
  const std::string path = folder_.File("imported.dat");
  prompts_.fileNames = {path};
  ASSERT_TRUE(ExportSolverText(imported, ""));

  ASSERT_TRUE(Start());
  const Editor& materials = kEditors[1];
  materials.addRows(Doc()->DataMng());
  Frame().OpenWindow(materials.kind);
  Settle();
  QMdiSubWindow* window = Frame().GetOpenFrame(materials.kind);
  ClickRow(*materials.list(window), 0);
  Retype(materials.comment(window), QStringLiteral("changed"));
  ASSERT_EQ(g_bModified, 0);

  prompts_ = {};
  // long cards, as written; 登録 at the change's question and OK to its overwrite; キャンセル at the model's
  prompts_.answers = {vorn::Answer::yes, vorn::Answer::yes, vorn::Answer::ok, vorn::Answer::cancel};
  prompts_.fileNames = {path};
  QTimer::singleShot(0, [] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->accept();
  });
  Frame().RunCommand(32799);
  Settle();
  ASSERT_EQ(prompts_.shown.size(), 4u);
  EXPECT_EQ(prompts_.shown[1], "材料 1 の変更が登録されていません。登録しますか？");
  EXPECT_EQ(prompts_.shown[2], kOverwrite);
  EXPECT_EQ(prompts_.shown[3], kDiscardChangesQuestion);
  EXPECT_EQ(materials.registeredName(Doc()->DataMng()), "changed");
  EXPECT_EQ(Doc()->DataMng().m_functions.GetRowCount(), 0);
  EXPECT_EQ(g_bModified, 1);
}

// The question on screen: its buttons read 登録 and 破棄 beside Cancel, which
// Enter presses; nothing is registered then, and the copy is kept.
TEST_F(EditorTest, TheRegisterQuestionsEnterKeepsTheWorkCopy) {
  vorn::QtPrompts boxes;
  vorn::SetCurrentPrompts(&boxes);
  QStringList buttons;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    for (QMessageBox::StandardButton b : {QMessageBox::Yes, QMessageBox::No})
      buttons << (box->button(b) ? box->button(b)->text() : QString());
    EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Cancel));
    QTest::keyClick(WindowInput::WindowOf(box), Qt::Key_Return);
  });
  bool registered = false;
  EXPECT_FALSE(AskToRegisterWorkCopy(UnregisteredWorkQuestion("材料", "3"), [&] { return registered = true; }));
  EXPECT_FALSE(registered);
  EXPECT_EQ(buttons, QStringList({QStringLiteral("登録"), QStringLiteral("破棄")}));
}
