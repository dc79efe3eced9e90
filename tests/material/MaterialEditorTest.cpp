// The material editor: each model registered from its bar, the derived E,
// the stiffness fields, deleting, the list pane and the material library.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTest>
#include <map>

#include "app/DialogBar.h"
#include "EditorTestSupport.h"
#include "app/GridGlobals.h"
#include "app/WindowKinds.h"
#include "material/ChildFuncFrame.h"
#include "material/ChildMatFrame2.h"
#include "material/MatListView2.h"
#include "material/MatView2.h"
#include "platform/RecordingCanvas.h"
#include "tables/MaterialsTable.h"

namespace {

class MaterialEditor : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    g_MaterialLibrary.Clear();
    frame = new CChildMatFrame2(*doc);
    frame->resize(1200, 760);
    frame->show();
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    Settle();
  }
  void TearDown() override {
    delete frame;
    g_MaterialLibrary.Clear();
    EditorTest::TearDown();
  }

  CDialogBar& Top() { return frame->TopBar(); }
  static void Type(QLineEdit* edit, const std::string& text) { Retype(edit, QString::fromStdString(text)); }
  void TypeTop(int id, const std::string& text) {
    Type(id == 1063 ? Top().Combo(1063)->lineEdit() : Top().Edit(id), text);
  }
  // Chooses a model with the keyboard, as the user does in the closed combo.
  void ChooseModel(int index) {
    Top().Combo(1287)->setFocus();
    WindowInput::Key(Qt::Key_Home);
    for (int i = 0; i < index; ++i) WindowInput::Key(Qt::Key_Down);
  }
  void Click(int id) { ClickInSight(Top().Control(id)); }
  void ClickRadio(CDialogBar& bar, int id) {
    QRadioButton* radio = bar.Radio(id);
    WindowInput::Click(radio, QPoint(6, radio->height() / 2));
  }
  CMxMaterial* AddMaterial(int no, int type, const std::string& name, double unitWeight = 0) {
    auto* m = new CMxMaterial;
    m->m_nNo = no;
    m->m_nType = type;
    m->SetComment(name);
    m->m_dUnitWeight = unitWeight;
    m->m_dP[0] = 235;
    m->m_dP[1] = 0.001;
    m->m_dE = 235000;
    Model().m_materials.AddRow(m);
    return m;
  }
  std::vector<std::string> ListTexts() {
    std::vector<std::string> texts;
    for (int i = 0; i < frame->List().count(); ++i) texts.push_back(frame->List().item(i)->text().toStdString());
    return texts;
  }

  CChildMatFrame2* frame = nullptr;
};

TEST_F(MaterialEditor, EachModelRegisteredFromItsBar) {
  struct Case {
    int index;
    std::vector<std::pair<int, const char*>> fields;
    int radio;  // control clicked, 0 for none
    int type;
    std::map<int, double> params;
    double e;
  };
  const Case cases[] = {
      {0, {{1274, "200000"}}, 0, 999, {}, 200000},
      {1,
       {{1067, "235"}, {1068, "0.00114"}, {1070, "300"}, {1069, "0.01"}, {1071, "350"}, {1072, "0.02"},
        {1109, "400"}, {1111, "0.05"}, {1115, "420"}, {1116, "0.1"}},
       0, 6,
       {{0, 235}, {1, 0.00114}, {2, 300}, {3, 0.01}, {4, 350}, {5, 0.02}, {6, 400}, {7, 0.05}, {8, 420}, {9, 0.1}},
       235 / 0.00114},
      {2, {{1274, "200000"}, {1325, "235"}, {1276, "2000"}, {1270, "0.5"}}, 0, 11,
       {{0, 235}, {1, 2000}, {2, 0.5}}, 200000},
      {3, {{1067, "235"}, {1068, "0.001175"}, {1070, "300"}, {1069, "0.01"}, {1071, "350"}, {1072, "0.05"}}, 0, 0,
       {{0, 235}, {1, 0.001175}, {2, 300}, {3, 0.01}, {4, 350}, {5, 0.05}}, 235 / 0.001175},
      {4, {{1067, "235"}, {1068, "0.001175"}, {1094, "0.01"}, {1090, "30"}, {1060, "0.4"}}, 1302, 5,
       {{0, 235}, {1, 0.001175}, {2, 0.01}, {3, 30}, {4, 0.4}, {5, 1}}, 235 / 0.001175},
      {5, {{1649, "100"}, {1647, "0.001"}, {1650, "-80"}, {1648, "-0.001"}, {1271, "0.01"}, {1272, "0.02"}}, 0, 30,
       {{0, 100}, {1, 0.001}, {2, -80}, {3, -0.001}, {4, 0.01}, {5, 0.02}}, 0},
      {6, {{1649, "100"}, {1647, "0.001"}, {1650, "-80"}, {1648, "-0.001"}, {1271, "0.01"}, {1272, "0.02"}}, 0, 21,
       {{0, 100}, {1, 0.001}, {2, -80}, {3, -0.001}, {4, 0.01}, {5, 0.02}}, 0},
      {7,
       {{1141, "30"}, {1143, "0.002"}, {1123, "500"}, {1148, "0.0035"}, {1074, "0.0001"}, {1075, "0.0002"},
        {1076, "0.001"}},
       0, 1, {{0, 30}, {1, 0.002}, {2, 500}, {3, 0.0035}, {4, 0.0001}, {5, 0.0002}, {6, 0.001}}, 15000},
      {8,
       {{1289, "28000"}, {1141, "30"}, {1291, "345"}, {1292, "126.7"}, {1293, "150"}, {1197, "800"}, {1049, "0.2"},
        {1296, "0.4"}, {1073, "0.004"}, {1074, "0.0001"}, {1075, "0.0002"}, {1076, "0.001"}},
       1121, 7,
       {{0, 28000}, {1, 30}, {2, 345}, {3, 126.7}, {4, 150}, {5, 800}, {6, 0.2}, {7, 0.4}, {8, 1}, {9, 0.004},
        {10, 0.0001}, {11, 0.0002}, {12, 0.001}},
       28000.0 / 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    ChooseModel(c.index);
    ASSERT_EQ(Top().Combo(1287)->currentIndex(), c.index);
    CDialogBar& bar = frame->ModelBar(c.index);
    EXPECT_EQ(frame->VisibleModelBar(), &bar);
    TypeTop(1215, std::to_string(c.index + 1));
    TypeTop(1063, "M" + std::to_string(c.index));
    TypeTop(1060, "1.2");
    TypeTop(1061, c.index == 3 ? "77" : "");
    for (const auto& [control, text] : c.fields) Type(bar.Edit(control), text);
    if (c.radio) ClickRadio(bar, c.radio);
    Click(1058);
    CMxMaterial* row = Model().m_materials.FindByNumber(c.index + 1);
    ASSERT_NE(row, nullptr) << (prompts.shown.empty() ? "" : prompts.shown.back());
    EXPECT_EQ(row->m_nType, c.type);
    EXPECT_EQ(row->GetComment(), "M" + std::to_string(c.index));
    EXPECT_EQ(row->m_dShearCoef, 1.2);
    for (int p = 0; p < CMxMaterial::kParamCount; ++p) {
      const auto at = c.params.find(p);
      EXPECT_DOUBLE_EQ(row->m_dP[p], at == c.params.end() ? 0.0 : at->second) << "p" << p;
    }
    EXPECT_DOUBLE_EQ(row->m_dE, c.e);
  }
  EXPECT_TRUE(prompts.shown.empty());
  EXPECT_EQ(g_bModified, 1);
  ASSERT_EQ(Model().m_materials.GetRowCount(), 9);
  EXPECT_EQ(ListTexts()[3], "[    4]* M3");
  EXPECT_EQ(ListTexts()[0], "[    1]  M0");
  const PictureOnFailure kept(frame->grab().toImage(), "material", "material-editor");

  // Loaded back from the list, the bars show the stored texts and registering asks nothing.
  frame->List().setCurrentRow(8);
  EXPECT_EQ(frame->VisibleModelBar(), &frame->ModelBar(8));
  EXPECT_EQ(frame->ModelBar(8).Text(1292), "126.7");
  EXPECT_TRUE(frame->ModelBar(8).IsChecked(1121));
  Click(1058);
  EXPECT_TRUE(prompts.shown.empty());
  // A changed value asks; Cancel keeps the row.
  Type(frame->ModelBar(8).Edit(1293), "100");
  prompts.answers = {vorn::Answer::cancel};
  Click(1058);
  EXPECT_EQ(prompts.shown.back(), "登録済のﾃﾞｰﾀを書き換えてもよろしいですか?");
  EXPECT_EQ(Model().m_materials.FindByNumber(9)->m_dP[4], 150);
  Click(1058);
  EXPECT_EQ(Model().m_materials.FindByNumber(9)->m_dP[4], 100);
}

TEST_F(MaterialEditor, DerivedModulusAndStiffnessFields) {
  ChooseModel(3);
  CDialogBar& bar = frame->ModelBar(3);
  TypeTop(1215, "1");
  // No strain: no E can be derived, and nothing is stored.
  Type(bar.Edit(1067), "235");
  EXPECT_EQ(bar.Text(1073), "0");
  Click(1058);
  EXPECT_EQ(prompts.shown.back(), "ε1が0のため、ヤング率を求められません");
  EXPECT_EQ(Model().m_materials.GetRowCount(), 0);
  frame->TopBar().Combo(1063)->setEditText("SS400");
  Click(1299);
  EXPECT_EQ(g_MaterialLibrary.GetRowCount(), 0);
  // A value beyond the doubles is refused as well.
  Type(bar.Edit(1068), "1e999");
  Click(1058);
  EXPECT_EQ(prompts.shown.back(), "数値を入力してください。");
  EXPECT_EQ(Model().m_materials.GetRowCount(), 0);

  // Typing the points fills the slopes and their ratios to K1.
  Type(bar.Edit(1068), "0.001");
  Type(bar.Edit(1070), "335");
  Type(bar.Edit(1069), "0.011");
  Type(bar.Edit(1071), "345");
  Type(bar.Edit(1072), "0.011");
  EXPECT_EQ(bar.Text(1073), "235000.");
  EXPECT_EQ(bar.Text(1074), "10000.");
  EXPECT_EQ(bar.Text(1288), "0.042553");
  EXPECT_EQ(bar.Text(1075), "0") << "two points with the same strain";
  EXPECT_EQ(bar.Text(1077), "0");
  // With e1 = 0, K1 reads 0 and the ratios keep their texts.
  Type(bar.Edit(1068), "0");
  EXPECT_EQ(bar.Text(1073), "0");
  EXPECT_EQ(bar.Text(1288), "0.042553");
  // The bar of model 4 computes K1 only.
  ChooseModel(4);
  Type(frame->ModelBar(4).Edit(1067), "200");
  Type(frame->ModelBar(4).Edit(1068), "0.002");
  EXPECT_EQ(frame->ModelBar(4).Text(1073), "100000.");
  // Each bar keeps its own texts across model changes.
  ChooseModel(3);
  EXPECT_EQ(bar.Text(1070), "335");
}

TEST_F(MaterialEditor, ListRowsDeletionAndTheJumpToAFinding) {
  CMxMaterial* a = AddMaterial(3, 0, "SS400", 77);
  CMxMaterial* b = AddMaterial(1, 7, "");
  CMxMaterial* c = AddMaterial(0, 8, "");
  CMxMaterial* d = AddMaterial(2, 21, "NL");
  frame->List().Refill();
  EXPECT_EQ(ListTexts(), (std::vector<std::string>{"[    0]  ", "[    1]  1", "[    2]  NL", "[    3]* SS400"}));
  EXPECT_EQ(CMatListView2::TypeImage(21), 10);
  EXPECT_EQ(CMatListView2::TypeImage(999), 10);
  EXPECT_EQ(CMatListView2::TypeImage(30), 12);
  EXPECT_EQ(CMatListView2::TypeImage(10), 9);

  // A type without a model: its common fields, no model chosen, the message.
  frame->List().setCurrentRow(0);
  EXPECT_EQ(prompts.shown.back(), "このﾀｲﾌﾟの材料は使用できません");
  EXPECT_EQ(Top().Combo(1287)->currentIndex(), -1);
  EXPECT_EQ(Top().Text(1215), "0");
  Click(1058);
  EXPECT_EQ(prompts.shown.back(), "材料情報が不足しています");

  // The jump to a finding selects the material's row and loads it.
  g_CurrentError.Set(1, 4, 0, 0, 0, 0, 0, a);
  frame->OnGotoError();
  g_CurrentError = CMxError();
  EXPECT_EQ(frame->List().GetSelectedMaterial(), a);
  EXPECT_EQ(Top().Text(1063), "SS400");

  // The Delete key deletes the row pressed and leaves nothing selected.
  frame->List().setFocus();
  frame->List().setCurrentRow(2);
  prompts.answers = {vorn::Answer::ok};
  frame->List().setFocus();
  WindowInput::Key(Qt::Key_Delete);
  EXPECT_EQ(prompts.shown.back(), "NLを削除します");
  EXPECT_EQ(Model().m_materials.GetRowCount(), 3);
  EXPECT_EQ(frame->List().GetSelectedMaterial(), nullptr);
  const size_t shown = prompts.shown.size();
  frame->List().setFocus();
  WindowInput::Key(Qt::Key_Delete);
  EXPECT_EQ(prompts.shown.size(), shown) << "nothing selected, nothing asked";
  (void)d;

  // The button deletes the selected row's number and selects the new last row.
  frame->List().setCurrentRow(2);
  prompts.answers = {vorn::Answer::ok};
  Click(1062);
  EXPECT_EQ(prompts.shown.back(), "材料 [    3]* SS400 を削除してよろしいですか?");
  ASSERT_EQ(Model().m_materials.GetRowCount(), 2);
  EXPECT_EQ(frame->List().GetSelectedMaterial(), b);
  // A finding whose material has gone selects nothing.
  frame->List().clearSelection();
  g_CurrentError.Set(1, 4, 0, 0, 0, 0, 0, a);
  frame->OnGotoError();
  g_CurrentError = CMxError();
  EXPECT_EQ(frame->List().GetSelectedMaterial(), nullptr);
  (void)c;

  // Deleting without a selection asks for one first.
  Click(1062);
  EXPECT_EQ(prompts.shown.back(), "左のﾘｽﾄから材料を選択後､このｺﾏﾝﾄﾞを実行してください");

  // The graph pane is never given points: the empty plot.
  vorn::RecordingCanvas dc;
  frame->Graph().OnDraw(dc, {0, 0, 300, 200});
  EXPECT_EQ(frame->Graph().Plotter().GetPointCount(), 0);
  EXPECT_NE(std::find(dc.calls.begin(), dc.calls.end(), vorn::StrFormat("brush 0 %06X", CXYPlotter::kFaceColor)),
            dc.calls.end());
}

TEST_F(MaterialEditor, LibraryTakesAndGivesByName) {
  ChooseModel(0);
  Type(frame->ModelBar(0).Edit(1274), "205000");
  TypeTop(1215, "4");
  Click(1299);
  EXPECT_EQ(prompts.shown.back(), "材料名を指定してください");
  TypeTop(1063, "Steel");
  Click(1299);
  ASSERT_EQ(g_MaterialLibrary.GetRowCount(), 1);
  EXPECT_EQ(g_MaterialLibrary.At(0)->m_nNo, 0);
  EXPECT_EQ(g_MaterialLibrary.At(0)->m_dE, 205000);
  CMaterialsTable file;  // written at once, not at exit
  ASSERT_TRUE(LoadMaterialLibrary(file, g_strDataDir + kMaterialLibraryFile));
  ASSERT_EQ(file.GetRowCount(), 1);
  EXPECT_EQ(file.At(0)->GetComment(), "Steel");
  TypeTop(1063, "steel");
  Click(1299);
  EXPECT_EQ(g_MaterialLibrary.GetRowCount(), 2) << "names differing in case are different entries";
  // The same store again asks, since the number differs from the entry's 0.
  TypeTop(1063, "Steel");
  prompts.answers = {vorn::Answer::ok};
  Click(1299);
  EXPECT_EQ(prompts.shown.back(), "登録済のﾃﾞｰﾀを書き換えてもよろしいですか?");
  EXPECT_EQ(g_MaterialLibrary.At(0)->m_nNo, 4);
  const size_t shown = prompts.shown.size();
  Click(1299);
  EXPECT_EQ(prompts.shown.size(), shown);

  // Choosing an entry loads it and keeps the number field.
  TypeTop(1215, "12");
  ChooseModel(3);
  QComboBox* name = Top().Combo(1063);
  name->showPopup();
  name->hidePopup();
  ASSERT_EQ(name->count(), 2);
  EXPECT_EQ(name->itemText(0), "Steel");
  frame->OnLibrarySelect(0);
  EXPECT_EQ(Top().Combo(1287)->currentIndex(), 0);
  EXPECT_EQ(frame->ModelBar(0).Text(1274), "205000.");
  EXPECT_EQ(Top().Text(1215), "12");

  // Removing it; the stale name is then not found.
  name->setCurrentIndex(0);
  Click(1300);
  EXPECT_EQ(g_MaterialLibrary.GetRowCount(), 1);
  ASSERT_TRUE(LoadMaterialLibrary(file, g_strDataDir + kMaterialLibraryFile));
  EXPECT_EQ(file.GetRowCount(), 1);
  Click(1300);
  EXPECT_EQ(prompts.shown.back(), "材料名[Steel]が見つかりません");
  frame->OnLibrarySelect(0);
  EXPECT_EQ(prompts.shown.back(), "材料名[Steel]が見つかりません");
  name->showPopup();
  name->hidePopup();
  name->setCurrentIndex(-1);
  Click(1300);
  EXPECT_EQ(prompts.shown.back(), "左のﾘｽﾄから材料を選択後､このｺﾏﾝﾄﾞを実行してください");
}

TEST_F(MaterialEditor, RadioEncodingsShowStoredValues) {
  CMxMaterial* steel = AddMaterial(1, 5, "a");
  steel->m_dP[5] = 0.5;
  CMxMaterial* concrete = AddMaterial(2, 7, "b");
  concrete->m_dP[8] = 0;
  frame->List().Refill();
  frame->List().setCurrentRow(0);
  EXPECT_TRUE(frame->ModelBar(4).IsChecked(1302));
  frame->List().setCurrentRow(1);
  EXPECT_TRUE(frame->ModelBar(8).IsChecked(1121));
  prompts.answers = {vorn::Answer::ok};
  Click(1058);
  EXPECT_EQ(concrete->m_dP[8], 1);
  // The frame's title and pointers while it is open.
  EXPECT_EQ(frame->windowTitle(), "材料");
  EXPECT_EQ(g_pMatFrame2, frame);
  EXPECT_EQ(g_pMatListView2, &frame->List());
}

// A new material shows the radio button whose value registering stores.
TEST_F(MaterialEditor, ANewMaterialShowsTheRadioItStores) {
  const struct {
    int index;
    int first, second;
    int param;
    double stored;
    int divisor;  // the field of p1, which a derived E needs
  } cases[] = {{4, 1301, 1302, 5, 0, 1068}, {8, 1121, 1298, 8, 1, 1141}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    ChooseModel(c.index);
    CDialogBar& bar = frame->ModelBar(c.index);
    EXPECT_TRUE(bar.IsChecked(c.first));
    EXPECT_FALSE(bar.IsChecked(c.second));
    TypeTop(1215, std::to_string(c.index));
    Type(bar.Edit(c.divisor), "1");
    Click(1058);
    const CMxMaterial* row = Model().m_materials.FindByNumber(c.index);
    ASSERT_NE(row, nullptr) << (prompts.shown.empty() ? "" : prompts.shown.back());
    EXPECT_EQ(row->m_dP[c.param], c.stored);
  }
}

TEST_F(EditorTest, EditorsOfTheWindowRegistryAndTheirPointers) {
  const WindowKind* waves = FindWindowKind(14);
  ASSERT_TRUE(waves && waves->frame);
  QMdiSubWindow* waveFrame = waves->frame(*doc);
  EXPECT_EQ(g_pFuncFrame, dynamic_cast<CChildFuncFrame*>(waveFrame));
  EXPECT_EQ(waveFrame->windowTitle(), "波形");
  delete waveFrame;
  EXPECT_EQ(g_pFuncFrame, nullptr);

  const WindowKind* materials = FindWindowKind(16);
  ASSERT_TRUE(materials && materials->frame);
  auto* frame = dynamic_cast<CChildMatFrame2*>(materials->frame(*doc));
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(g_pMatListView2, &frame->List());
  delete frame;
  EXPECT_EQ(g_pMatFrame2, nullptr);
  EXPECT_EQ(g_pMatListView2, nullptr);
}

}  // namespace

namespace {

// A finding of the material table, chosen in the error list, opens the
// editor and selects the material's row.
TEST_F(ShellTest, MaterialFindingOpensTheEditorOnItsRow) {
  ASSERT_TRUE(Start());
  CMaterialsTable& materials = Doc()->DataMng().m_materials;
  for (int no : {1, 2}) {
    auto* m = new CMxMaterial;
    m->m_nNo = no;
    m->m_nType = 999;
    m->m_dE = 1000.0 * no;
    m->SetComment(no == 1 ? "A" : "B");
    materials.AddRow(m);
  }
  CMxError finding;
  finding.Set(1, 4, 1, 0, 0, 0, 0, materials.At(1));
  Frame().OnGotoError(&finding);
  Settle();
  ASSERT_NE(g_pMatFrame2, nullptr);
  EXPECT_EQ(Frame().GetOpenFrame(16), g_pMatFrame2);
  EXPECT_EQ(g_pMatListView2->GetSelectedMaterial(), materials.At(1));
  EXPECT_EQ(g_pMatFrame2->TopBar().Text(1063), "B");
  EXPECT_EQ(g_pMatFrame2->ModelBar(0).Text(1274), "2000.");
  // Again with the editor open, on the other row.
  finding.Set(1, 4, 0, 0, 0, 0, 0, materials.At(0));
  Frame().OnGotoError(&finding);
  EXPECT_EQ(g_pMatListView2->GetSelectedMaterial(), materials.At(0));
  EXPECT_TRUE(g_CurrentError.IsEmpty());

  // A finding whose material was deleted since selects nothing in its place:
  // material 1 stays chosen, not the material now on the finding's row.
  auto* third = new CMxMaterial;
  third->m_nNo = 3, third->m_nType = 999;
  third->SetComment("C");
  materials.AddRow(third);
  g_pMatListView2->Refill();
  finding.Set(1, 4, 1, 0, 0, 0, 0, materials.At(1));
  g_pMatListView2->setCurrentRow(1);
  g_pMatListView2->setFocus();
  WindowInput::Key(Qt::Key_Delete);
  ASSERT_EQ(materials.At(1), third);
  g_pMatListView2->setCurrentRow(0);
  Frame().OnGotoError(&finding);
  Settle();
  EXPECT_EQ(g_pMatListView2->GetSelectedMaterial(), materials.At(0));
  EXPECT_EQ(g_pMatFrame2->TopBar().Text(1063), "A");
}

}  // namespace
