// The boxes of the section, material and waveform editors outside their
// grids, typed into through the program's window: a number box takes a whole
// number in its range, a real box a number, a stored text what the Shift-JIS
// code page holds. Anything else is refused with the dialogs' message before
// any question or write, the focus on the box; what a box showed when its
// row was chosen it takes back unchanged.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <functional>

#include "app/DialogBar.h"
#include "EditorTestSupport.h"
#include "material/ChildFuncFrame.h"
#include "material/ChildMatFrame2.h"
#include "material/FuncListView.h"
#include "material/MatListView2.h"
#include "platform/Codec.h"
#include "section/ChildSecFrame.h"
#include "section/PropertyBar.h"
#include "section/SecListView.h"

namespace {

constexpr char kNotInteger[] = "整数を入力してください。";
constexpr char kNotNumber[] = "数値を入力してください。";
constexpr char kOverwrite[] = "登録済のﾃﾞｰﾀを書き換えてもよろしいですか?";

// One editor: its window kind, its rows, its list, and a control of its bar by id.
struct Editor {
  int kind;
  void (*addRows)(CMxDataMng&);
  std::function<QAbstractItemView*(QMdiSubWindow*)> list;
  std::function<QWidget*(QMdiSubWindow*, int)> control;
  std::function<int(CMxDataMng&)> rowCount;
};

const Editor kSection{
    10, AddSections, [](QMdiSubWindow* w) -> QAbstractItemView* { return static_cast<CChildSecFrame*>(w)->ListPane(); },
    [](QMdiSubWindow* w, int id) { return static_cast<CChildSecFrame*>(w)->Bar(0)->Control(id); },
    [](CMxDataMng& m) { return m.m_sections.GetRowCount(); }};
const Editor kMaterial{
    16, AddMaterials, [](QMdiSubWindow* w) -> QAbstractItemView* { return &static_cast<CChildMatFrame2*>(w)->List(); },
    [](QMdiSubWindow* w, int id) { return static_cast<CChildMatFrame2*>(w)->TopBar().Control(id); },
    [](CMxDataMng& m) { return m.m_materials.GetRowCount(); }};
const Editor kWaveform{
    14, AddWaves, [](QMdiSubWindow* w) -> QAbstractItemView* { return &static_cast<CChildFuncFrame*>(w)->List(); },
    [](QMdiSubWindow* w, int id) { return static_cast<CChildFuncFrame*>(w)->Bar().Control(id); },
    [](CMxDataMng& m) { return m.m_functions.GetRowCount(); }};

// The row is there and has the name.
bool Named(const CMxRecord* row, const char* name) { return row && row->GetComment() == name; }

}  // namespace

// Row 1 chosen, one box retyped, 登録 clicked: refused with the message (the
// model untouched, no question), or taken as `stored` says.
TEST_F(ShellTest, TheEditorsBoxesTakeAValueAsTypedOrRefuseIt) {
  const struct {
    const Editor* editor;
    const char* box;
    int id;
    const char* text;
    const char* message;  // null when taken
    std::function<bool(CMxDataMng&)> stored;
  } cases[] = {
      {&kSection, "特性番号", 1153, "3.7", kNotInteger, nullptr},
      {&kSection, "特性番号", 1153, "2e10", kNotInteger, nullptr},
      {&kSection, "特性番号", 1153, "1e1", nullptr,
       [](CMxDataMng& m) { return Named(m.m_sections.FindByNumber(10), "one"); }},
      {&kSection, "Kx", 1124, "2.5x", kNotNumber, nullptr},
      {&kSection, "Ky", 1127, "abc", kNotNumber, nullptr},
      {&kSection, "Kz", 1129, "1,5", kNotNumber, nullptr},
      {&kSection, "Kx", 1124, "", kNotNumber, nullptr},
      {&kSection, "Kx", 1124, "2.5e0", nullptr, [](CMxDataMng& m) { return m.m_sections.FindByNumber(1)->m_dKx == 2.5; }},
      {&kSection, "ｺﾒﾝﾄ", 1154, "断面€テスト", vorn::kNotCp932Text, nullptr},
      {&kSection, "ｺﾒﾝﾄ", 1154, "changed", nullptr,
       [](CMxDataMng& m) {
         const CMxSection* row = m.m_sections.FindByNumber(1);
         return row->GetComment() == "changed" && row->m_dKx == 1.23456789012;
       }},
      {&kMaterial, "材料番号", 1215, "4.5", kNotInteger, nullptr},
      {&kMaterial, "材料番号", 1215, "7.9", kNotInteger, nullptr},
      {&kMaterial, "材料番号", 1215, "3e0", nullptr,
       [](CMxDataMng& m) { return Named(m.m_materials.FindByNumber(3), "one"); }},
      {&kMaterial, "横せん断係数", 1060, "abc", kNotNumber, nullptr},
      {&kMaterial, "比重量", 1061, "77.5x", kNotNumber, nullptr},
      {&kMaterial, "コメント", 1063, "材料€", vorn::kNotCp932Text, nullptr},
      {&kMaterial, "コメント", 1063, "changed", nullptr,
       [](CMxDataMng& m) {
         const CMxMaterial* row = m.m_materials.FindByNumber(1);
         return row->GetComment() == "changed" && row->m_dShearCoef == 0.123456789012;
       }},
      {&kWaveform, "波形番号", 1215, "2.5", kNotInteger, nullptr},
      {&kWaveform, "波形番号", 1215, "-3", "1 から 100000 までの整数を入力してください。", nullptr},
      {&kWaveform, "名称", 1063, "波形€", vorn::kNotCp932Text, nullptr},
      {&kWaveform, "波形番号", 1215, "3", nullptr,
       [](CMxDataMng& m) { return Named(m.m_functions.FindByNumber(3), "one"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.box) + " \"" + c.text + "\"");
    app_.reset();
    g_bModified = 0;
    prompts_ = {};
    ASSERT_TRUE(Start());
    c.editor->addRows(Doc()->DataMng());
    Frame().OpenWindow(c.editor->kind);
    Settle();
    QMdiSubWindow* window = Frame().GetOpenFrame(c.editor->kind);
    ASSERT_NE(window, nullptr);
    ClickRow(*c.editor->list(window), 0);
    QWidget* control = c.editor->control(window, c.id);
    auto* combo = qobject_cast<QComboBox*>(control);
    QLineEdit* box = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(control);
    ASSERT_NE(box, nullptr);
    Retype(box, QString::fromUtf8(c.text));
    EXPECT_EQ(box->text(), QString::fromUtf8(c.text)) << "the box keeps every key";
    ClickInSight(c.editor->control(window, 1058));
    Settle();

    CMxDataMng& model = Doc()->DataMng();
    if (c.message) {
      EXPECT_EQ(prompts_.shown, std::vector<std::string>{c.message});
      EXPECT_TRUE(box->hasFocus());
      EXPECT_EQ(g_bModified, 0);
      EXPECT_EQ(c.editor->rowCount(model), 2);
      continue;
    }
    EXPECT_TRUE(prompts_.shown.empty() || prompts_.shown == std::vector<std::string>{kOverwrite});
    EXPECT_TRUE(c.stored(model));
    EXPECT_EQ(g_bModified, 1);
  }
}
