// The steel box and steel pipe generator dialogs, run as the section
// editor runs them on its work section.
#include <cmath>

#include "SectionTestSupport.h"
#include "records/CardFormat.h"
#include "records/MxSection.h"
#include "records/SteelBoxGenerator.h"
#include "records/SectionGenerators.h"
#include "records/SteelCircleGenerator.h"
#include "section/SectionDialogs.h"

namespace {

struct Line {
  double yi, zi, yj, zj, t;
};

std::vector<Line> Blocks(const CMxSection& section) {
  std::vector<Line> lines;
  for (const CMxSecBlock* b = section.m_pFirstBlock; b; b = b->next)
    lines.push_back({b->m_dYi, b->m_dZi, b->m_dYj, b->m_dZj, b->m_dThick});
  return lines;
}

void ExpectBlocks(const CMxSection& section, const std::vector<Line>& expected) {
  const std::vector<Line> got = Blocks(section);
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_DOUBLE_EQ(got[i].yi, expected[i].yi);
    EXPECT_DOUBLE_EQ(got[i].zi, expected[i].zi);
    EXPECT_DOUBLE_EQ(got[i].yj, expected[i].yj);
    EXPECT_DOUBLE_EQ(got[i].zj, expected[i].zj);
    EXPECT_DOUBLE_EQ(got[i].t, expected[i].t);
  }
}

class SteelDlg : public SectionDialogTest {
 protected:
  void SetUp() override {
    SectionDialogTest::SetUp();
    AddMaterial(m_model, 1, 0, "SS400");
    m_model.m_materials.At(0)->m_dP[0] = 235;
    m_model.m_materials.At(0)->m_dP[1] = 0.001175;
    m_model.m_materials.AddRow(nullptr);
    AddMaterial(m_model, 3, 1, "C24");
    AddMaterial(m_model, 12, 1, "C30");
  }

  // The values of the plain box of the generator's first example.
  static void TypeExampleBox(CIdDialog& dlg) {
    const std::pair<int, const char*> fields[] = {
        {1193, "0"}, {1195, "0"},    {1186, "10"}, {1185, "100"}, {1175, "10"}, {1171, "80"}, {1189, "1"},
        {1191, "8"}, {1190, "20"},   {1179, "0"},  {1182, "0"},   {1181, "0"},  {1510, "5"},  {1314, "0"}};
    for (const auto& [id, text] : fields)
      if (dlg.Control(id)->isEnabled()) Type(dlg, id, text);  // the corner block is typed with the fill only
    if (qobject_cast<QAbstractButton*>(dlg.Control(1313))->isChecked()) Click(dlg, 1313);
    Click(dlg, 1367);
  }

  CMxDataMng m_model;
};

const std::vector<Line> kExampleBox = {{55, 45, -55, 45, 10},  {55, -45, -55, -45, 10}, {-45, 40, -45, -40, 10},
                                       {45, 40, 45, -40, 10},  {0, 40, 0, 20, 8},       {0, -40, 0, -20, 8}};

}  // namespace

// The example values give the plates and ribs of the generator in place of
// the parts the section held; Cancel changes nothing; the next opening on a
// section of no generator shows the values of the last use.
TEST_F(SteelDlg, BoxMakesTheExampleAndKeepsItsValues) {
  CMxSection section;
  CMxSecBlock old;
  old.m_dYj = 1;
  section.AddBlock(old);
  OnModal([](CIdDialog& dlg) {
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("鋼製箱型断面作成ﾀﾞｲｱﾛｸﾞ"));
    TypeExampleBox(dlg);
    QImage(dlg.grab().toImage()).save(QString::fromStdString(GrabPath("SteelDlgBox.png")));
    Click(dlg, kIdOk);
  });
  ASSERT_TRUE(RunSteelBoxDialog(nullptr, section, 0, &m_model));
  ExpectBlocks(section, kExampleBox);
  EXPECT_EQ(section.m_aIntParams[0], 1);

  OnModal([](CIdDialog& dlg) {
    Type(dlg, 1185, "300");
    Click(dlg, kIdCancel);
  });
  EXPECT_FALSE(RunSteelBoxDialog(nullptr, section, 0, &m_model));
  ExpectBlocks(section, kExampleBox);

  CMxSection other;
  OnModal([](CIdDialog& dlg) {
    EXPECT_EQ(Text(dlg, 1185), "100.");
    EXPECT_EQ(Text(dlg, 1171), "80.");
    EXPECT_EQ(Text(dlg, 1189), "1");
    EXPECT_EQ(Text(dlg, 1510), "5.");
    EXPECT_TRUE(qobject_cast<QAbstractButton*>(dlg.Control(1367))->isChecked());
    EXPECT_FALSE(qobject_cast<QAbstractButton*>(dlg.Control(1366))->isChecked());
    Click(dlg, kIdCancel);
  });
  EXPECT_FALSE(RunSteelBoxDialog(nullptr, other, 0, &m_model));
  EXPECT_EQ(other.GetBlockCount(), 0);
}

// A box section shows its stored values; "作成中のﾓﾃﾞﾙに追加する" always
// opens cleared and, ticked, keeps the parts already there.
TEST_F(SteelDlg, BoxShowsStoredValuesAndAddsWhenAsked) {
  CMxSection section;
  SteelBoxParams stored;
  stored.ty = stored.tz = 12;
  stored.by = 300;
  stored.bz = 200;
  stored.w = 1;
  MakeSteelBox(section, stored);
  const int before = section.GetBlockCount();
  OnModal([](CIdDialog& dlg) {
    EXPECT_EQ(Text(dlg, 1185), "300.");
    EXPECT_EQ(Text(dlg, 1186), "12.");
    EXPECT_TRUE(qobject_cast<QAbstractButton*>(dlg.Control(1366))->isChecked());
    EXPECT_FALSE(qobject_cast<QAbstractButton*>(dlg.Control(1196))->isChecked());
    Click(dlg, 1196);
    Click(dlg, kIdOk);
  });
  ASSERT_TRUE(RunSteelBoxDialog(nullptr, section, 0, &m_model));
  EXPECT_EQ(section.GetBlockCount(), 2 * before);
  OnModal([](CIdDialog& dlg) {
    EXPECT_FALSE(qobject_cast<QAbstractButton*>(dlg.Control(1196))->isChecked());
    Click(dlg, kIdCancel);
  });
  RunSteelBoxDialog(nullptr, section, 0, &m_model);
}

// A rib count out of range, and a fill without a material, keep the dialog
// open with their messages; the chosen entry gives the material it shows,
// also with an empty row in the material table.
TEST_F(SteelDlg, BoxRefusesWhatItCannotMake) {
  CMxSection section;
  OnModal([this](CIdDialog& dlg) {
    TypeExampleBox(dlg);
    Type(dlg, 1189, "21");
    Click(dlg, kIdOk);
    EXPECT_TRUE(dlg.isVisible());
    Type(dlg, 1189, "1");
    Click(dlg, 1313);
    EXPECT_TRUE(dlg.Control(1315)->isEnabled());
    EXPECT_TRUE(dlg.Control(1314)->isEnabled());
    Combo(dlg, 1315)->setCurrentIndex(-1);
    Click(dlg, kIdOk);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(m_prompts.shown, (std::vector<std::string>{"0 から 20 までの整数を入力してください。",
                                                          "ｺﾝｸﾘｰﾄの材料を選択してください"}));
    EXPECT_EQ(ComboTexts(Combo(dlg, 1315)), (std::vector<std::string>{"[  1]:SS400", "[  3]:C24", "[ 12]:C30"}));
    Type(dlg, 1314, "10");
    Combo(dlg, 1315)->setCurrentIndex(2);
    Click(dlg, kIdOk);
  });
  ASSERT_TRUE(RunSteelBoxDialog(nullptr, section, 0, &m_model));
  ASSERT_GT(section.GetBlockCount(), 9);
  EXPECT_EQ(section.GetBlock(0)->m_nMaterial, 12);
  EXPECT_EQ(section.m_aIntParams[3], 1);
}

// The stiffened-plate parameters: the buttons stand disabled without a
// steel material; a number that names no material is reported; Cancel of
// the spacing shows nothing; the y plates run through the corners when the
// corner direction is y.
TEST_F(SteelDlg, PlateParameters) {
  CMxSection section;
  OnModal([](CIdDialog& dlg) {
    EXPECT_FALSE(dlg.Control(1403)->isEnabled());
    EXPECT_FALSE(dlg.Control(1404)->isEnabled());
    Click(dlg, kIdCancel);
  });
  RunSteelBoxDialog(nullptr, section, 0, &m_model);

  OnModal([](CIdDialog& dlg) {
    OnModal([](CIdDialog& spacing) { Click(spacing, kIdOk); });
    Click(dlg, 1403);
    OnModal([](CIdDialog& spacing) { Click(spacing, kIdCancel); });
    Click(dlg, 1404);
    Click(dlg, kIdCancel);
  });
  RunSteelBoxDialog(nullptr, section, 7, &m_model);
  EXPECT_EQ(m_prompts.shown, std::vector<std::string>{"材料番号[7]が設定されていません"});

  std::vector<std::string> shown;
  OnModal([&shown](CIdDialog& dlg) {
    TypeExampleBox(dlg);
    OnModal([&shown](CIdDialog& spacing) {
      EXPECT_EQ(spacing.windowTitle(), QStringLiteral("a"));
      EXPECT_EQ(Text(spacing, 1269), "1.");
      Type(spacing, 1269, "500");
      OnModal([&shown](CIdDialog& params) {
        EXPECT_EQ(params.windowTitle(), QStringLiteral("断面特性ﾀﾞｲｱﾛｸﾞ"));
        for (int id : {1406, 1407, 1408, 1409, 1410, 1413}) shown.push_back(Text(params, id));
        Click(params, kIdOk);
      });
      Click(spacing, kIdOk);
    });
    Click(dlg, 1403);
    Click(dlg, kIdCancel);
  });
  RunSteelBoxDialog(nullptr, section, 1, &m_model);
  double r, rs, rtw, gamma, gammaReq, lambda;
  m_model.CalcPlateParams(100, 2, 10, 235, 235 / 0.001175, 20, 8, 500, 1, 10, r, rs, rtw, gamma, gammaReq, lambda);
  EXPECT_EQ(shown, (std::vector<std::string>{FormatReal10(r), FormatReal10(rs), FormatReal10(rtw), FormatReal10(gamma),
                                             FormatReal10(gammaReq), FormatReal10(lambda)}));
}

// The pipe's checks in their order, each with its message and the dialog
// left open; rib fields are not checked without ribs.
TEST_F(SteelDlg, PipeChecksInOrder) {
  CMxSection section;
  const struct {
    std::vector<std::pair<int, const char*>> fields;
    bool fill;
    const char* message;
  } cases[] = {
      {{{1197, "1000"}, {1198, "0"}, {1205, "3"}, {1207, "0"}}, false, "板厚を入力してください"},
      {{{1198, "20"}, {1205, "51"}}, false, "0 から 50 までの整数を入力してください。"},
      {{{1205, "3"}, {1207, "0"}}, false, "ﾘﾌﾞの高さを入力してください"},
      {{{1207, "50"}, {1209, "0"}}, false, "ﾘﾌﾞの厚さを入力してください"},
      {{{1205, "0"}, {1207, "0"}, {1209, "0"}}, true, "充填ｺﾝｸﾘｰﾄの材料が不明です"},
  };
  OnModal([&](CIdDialog& dlg) {
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("鋼製円形断面作成ﾀﾞｲｱﾛｸﾞ"));
    for (const auto& c : cases) {
      SCOPED_TRACE(c.message);
      m_prompts.shown.clear();
      for (const auto& [id, text] : c.fields) Type(dlg, id, text);
      if (qobject_cast<QAbstractButton*>(dlg.Control(1313))->isChecked() != c.fill) Click(dlg, 1313);
      if (c.fill) Combo(dlg, 1066)->setCurrentIndex(-1);
      Click(dlg, kIdOk);
      EXPECT_TRUE(dlg.isVisible());
      EXPECT_EQ(m_prompts.shown, std::vector<std::string>{c.message});
    }
    Click(dlg, kIdCancel);
  });
  EXPECT_FALSE(RunSteelPipeDialog(nullptr, section, &m_model));
  EXPECT_EQ(section.GetBlockCount(), 0);
}

// A filled pipe: the three concrete rings and the pipe, the fill of the
// material chosen in the sorted list; the add-to-model choice stays as left.
TEST_F(SteelDlg, PipeMakesFillAndPipe) {
  CMxSection section;
  OnModal([](CIdDialog& dlg) {
    const std::pair<int, const char*> fields[] = {{1193, "0"}, {1195, "0"}, {1197, "1000"}, {1198, "20"},
                                                  {1205, "0"}, {1211, "0"}, {1314, "60"}};
    if (!qobject_cast<QAbstractButton*>(dlg.Control(1313))->isChecked()) Click(dlg, 1313);
    for (const auto& [id, text] : fields)
      if (dlg.Control(id)->isEnabled()) Type(dlg, id, text);  // the corner block is typed with the fill only
    EXPECT_EQ(ComboTexts(Combo(dlg, 1066)), (std::vector<std::string>{"[  1]:SS400", "[  3]:C24", "[ 12]:C30"}));
    Combo(dlg, 1066)->setCurrentIndex(1);
    if (!qobject_cast<QAbstractButton*>(dlg.Control(1196))->isChecked()) Click(dlg, 1196);
    QImage(dlg.grab().toImage()).save(QString::fromStdString(GrabPath("SteelDlgPipe.png")));
    Click(dlg, kIdOk);
  });
  ASSERT_TRUE(RunSteelPipeDialog(nullptr, section, &m_model));
  const double radii[][2] = {{0, 0.6666666666666666 * 430}, {0.6666666666666666 * 430, 430}, {430, 490}, {490, 510}};
  ASSERT_EQ(section.GetBlockCount(), 8);
  for (int i = 0; i < 8; ++i) {
    const CMxSecBlock& b = *section.GetBlock(i);
    EXPECT_EQ(b.m_nCoord, -1);
    EXPECT_DOUBLE_EQ(b.m_dYi, radii[i / 2][0]) << i;
    EXPECT_DOUBLE_EQ(b.m_dYj, radii[i / 2][1]) << i;
    EXPECT_EQ(b.m_nMaterial, i < 6 ? 3 : 0) << i;
  }
  EXPECT_EQ(section.GetBlock(6)->m_nNW, 32);
  OnModal([](CIdDialog& dlg) {
    EXPECT_TRUE(qobject_cast<QAbstractButton*>(dlg.Control(1196))->isChecked());
    EXPECT_EQ(Text(dlg, 1197), "1000.");
    Click(dlg, kIdCancel);
  });
  RunSteelPipeDialog(nullptr, section, &m_model);
}

// A generator that refuses its input shows its message; the section keeps
// its parts and its stored values, also when it would have been cleared.
TEST_F(SteelDlg, RefusedGenerationLeavesTheSectionAsItWas) {
  CMxSection section;
  SteelBoxParams stored;
  stored.by = 100;
  stored.bz = 80;
  stored.ty = stored.tz = 10;
  MakeSteelBox(section, stored);
  const std::vector<Line> before = Blocks(section);
  EXPECT_FALSE(ApplySectionGenerator(section, false, [](CMxSection& s) {
    s.AddBlock(CMxSecBlock());
    throw SectionGeneratorError("断面形状データの数が一致しません");
  }));
  EXPECT_EQ(m_prompts.shown, std::vector<std::string>{"断面形状データの数が一致しません"});
  EXPECT_EQ(Blocks(section).size(), before.size());
  SteelBoxParams back;
  ASSERT_TRUE(GetBoxParams(section, back));
  EXPECT_EQ(back, stored);
}
