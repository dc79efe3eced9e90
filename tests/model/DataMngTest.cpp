/*
 * Checks the model object CMxDataMng on its own, without window or document: the lookup of tables
 * by id, the values set at construction, what ClearAll resets or keeps, and a few queries that
 * depend on several members. Each test builds its own model on the stack or in a unique_ptr, so
 * nothing carries over between tests except the process-wide globals. Construction writes those
 * globals: g_pDataMng names the newest model, and g_nGPropertyForm is left on the old card form.
 * ModelMaterialType reads the model through g_pDataMng, so a test that calls it needs its own
 * model to be the last one built.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/DataMng.h"
#include "records/MxGProperty.h"

namespace {

// One expected result of the id lookup. The table pointer is the address of a member of the test's
// own model, so a case is valid only as long as that model lives.
struct IdCase {
  int id;
  CDataTable* table;  // the member the id must reach
  const char* name;
  const char* keyword;
};

// A table with one comment row; sections and waveforms take no cell text
// and get a row of their own.
void PutOneRow(CDataTable& table) {
  // The comment text is tried first. Only if it leaves the table without a row is a plain number
  // written, so a table never ends up with two rows from here. The caller asserts the row count
  // afterwards, which catches a table that accepts neither text.
  table.SetCell(0, 0, "$kept");
  if (table.GetRowCount() == 0) table.SetCell(0, 0, "1");
}

}  // namespace

// The found table is compared by address because its texts do not identify it: ids 30 to 33 share
// the keyword "/hsupport", 35 to 38 share "/gsupport", and 30 and 35 have empty names as well.
TEST(DataMng, GetTableByIdFindsEveryTableWithItsIdAndName) {
  CMxDataMng dm;
  // Must come after the model, since the cases store addresses of its members. Id 0 is an ordinary
  // entry here and finds the elastic-beam table; it does not mean "no table".
  const std::vector<IdCase> cases = {
      {1, &dm.m_nodes, "節点", "/nodes"},
      {2, &dm.m_elements, "要素", "/elements"},
      {3, &dm.m_supports, "拘束条件", "/support"},
      {4, &dm.m_materials, "材料", "/materials"},
      {5, &dm.m_sections, "断面", "/sections"},
      {6, &dm.m_scalar, "スカラー", "/scalar"},
      {7, &dm.m_nspring, "非線形バネ", "/nspring"},
      {8, &dm.m_nsp2, "ゴム支承", "/nsp2"},
      {9, &dm.m_gap, "ギャップ", "/gap"},
      {11, &dm.m_forces, "節点荷重", "/forces"},
      {12, &dm.m_endisp, "強制変位", "/endisp"},
      {13, &dm.m_pload, "分布荷重", "/pload"},
      {14, &dm.m_prestress, "初期応力", "/prestress"},
      {15, &dm.m_mass, "質量", "/mass"},
      {16, &dm.m_dforce, "節点力", "/dforce"},
      {17, &dm.m_quake, "地盤加速度", "/quake"},
      {24, &dm.m_analysis.m_loadCases, "荷重載荷リスト", ""},
      {26, &dm.m_le, "有効破壊長領域", "/le"},
      {28, &dm.m_creep, "クリープ", "/creep"},
      {29, &dm.m_strain, "初期ひずみ", "/strain"},
      {30, &dm.m_hsupportInput, "", "/hsupport"},
      {31, &dm.m_movableBearings, "可動支承", "/hsupport"},
      {32, &dm.m_fixedBearings, "固定支承", "/hsupport"},
      {33, &dm.m_collisionSprings, "衝突バネ", "/hsupport"},
      {34, &dm.m_cables, "ケーブル", "/pccable"},
      {35, &dm.m_gsupportInput, "", "/gsupport"},
      {36, &dm.m_pinRollers, "ピンローラー支承", "/gsupport"},
      {37, &dm.m_fixedPins, "固定ピン支承", "/gsupport"},
      {38, &dm.m_pivotBpb, "ピボット・ＢＰＢ支承", "/gsupport"},
      {39, &dm.m_rbcks, "落橋防止ケーブル・桁衝突", "/rbcks"},
      {40, &dm.m_rigid, "剛体", "/rigid"},
      {41, &dm.m_ndequal, "二点拘束", "/ndequal"},
      {42, &dm.m_pres, "初期力", "/pres"},
      {43, &dm.m_pivotBearings, "ピボット支承", "/pivot"},
      {44, &dm.m_pshell, "シェル断面", "/pshell"},
      {45, &dm.m_cquad, "シェル要素", "/cquad"},
      {46, &dm.m_sufload, "シェル分布荷重", "/sufload"},
      {47, &dm.m_cqline, "曲要素", "/cqline"},
      {48, &dm.m_trusses, "トラス要素", "/gtruss"},
      {49, &dm.m_soutput, "出力間隔", "/soutput"},
      {0, &dm.m_gproperty, "弾性ビーム要素", "/gproperty"},
      {2001, &dm.m_dkt, "路線名", "/tenken-t"},
      {2002, &dm.m_dkh, "高架橋名", "/tenken-h"},
      {2003, &dm.m_dku, "上部構造名", "/tenken-u"},
      {2004, &dm.m_dkn, "脚名", "/tenken-n"},
      {2005, &dm.m_dka, "アンカーおよび基礎の評価", "/tenken-a"},
      {2006, &dm.m_dkd, "落橋の評価", "/tenken-d"},
      {2007, &dm.m_dkc, "連結板の評価", "/tenken-c"},
      {2008, &dm.m_dkp, "柱・梁の評価", "/tenken-p"},
      {2009, &dm.m_dkr, "ゴム支承の評価", "/tenken-r"},
      {2010, &dm.m_dkk, "杭・基礎の評価", "/tenken-k"},
      {2011, &dm.m_dkm, "領域の定義", "/tenken-m"},
      {2012, &dm.m_dks, "サイドブロックの評価", "/tenken-s"},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].id);
    CDataTable* found = dm.GetTableById(cases[i].id);
    EXPECT_EQ(found, cases[i].table);
    // Stops the test on a failed lookup before the lines below dereference the pointer. The
    // comparison above has by then already reported the mismatch.
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->m_nTableId, cases[i].id);
    EXPECT_EQ(found->m_strName, cases[i].name);
    EXPECT_EQ(found->m_strKeyword, cases[i].keyword);
  }

  // Influence-line tables: ids 1002 to 1013 and 1016 to 1019 in member order.
  const std::vector<CDataTable*> influence = {
      &dm.m_infNodes,  &dm.m_infSupport,  &dm.m_infElements, &dm.m_infProperty, &dm.m_infScalar,  &dm.m_infMaterials,
      &dm.m_infLName,  &dm.m_infSkelton,  &dm.m_infLine,     &dm.m_infLLive,    &dm.m_infTLive,   &dm.m_infSLoad,
      &dm.m_infDImpact, &dm.m_infRImpact, &dm.m_infFImpact,  &dm.m_infCrowd};
  // Runs parallel to the list above, index by index. The ids are written out because they skip
  // 1014 and 1015: index 11 is 1013 but index 12 is 1016, so 1002 + i would be wrong from there
  // on.
  const int influenceIds[] = {1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009,
                              1010, 1011, 1012, 1013, 1016, 1017, 1018, 1019};
  for (size_t i = 0; i < influence.size(); ++i) {
    SCOPED_TRACE(influenceIds[i]);
    EXPECT_EQ(dm.GetTableById(influenceIds[i]), influence[i]);
    EXPECT_EQ(influence[i]->m_strName, i == 0 ? "影響線用節点" : "");
  }

  // These ids are holes inside the ranges (10, 18, 25, 27, 1014, 1015) and values just outside
  // them (-1, 50, 1001, 1020, 2000, 2013). An unknown id must give a null pointer, not a
  // neighbouring table. 0 is missing from the list because it is a valid id.
  for (int unknown : {-1, 10, 18, 25, 27, 50, 1001, 1014, 1015, 1020, 2000, 2013})
    EXPECT_EQ(dm.GetTableById(unknown), nullptr) << unknown;
}

// A table's m_nTableId is not a unique key. Several members carry an id under which the lookup
// returns a different table, so they can be reached only through the member itself.
TEST(DataMng, MembersOutsideTheLookupKeepTheirIdsAndNames) {
  CMxDataMng dm;
  // Both nodal-force tables carry 16, but only "/dforce" is found by it.
  EXPECT_EQ(dm.m_oldNodeForces.m_nTableId, 16);
  EXPECT_EQ(dm.m_oldNodeForces.m_strName, "節点力");
  // This table, the waveforms and m_cp all carry 0, yet GetTableById(0) returns m_gproperty.
  EXPECT_EQ(dm.m_oldGProperty.m_nTableId, 0);
  EXPECT_EQ(dm.m_oldGProperty.m_strName, "旧弾性ビーム要素");
  EXPECT_EQ(dm.m_oldGProperty.m_strKeyword, "/property");
  EXPECT_EQ(dm.m_functions.m_nTableId, 0);
  EXPECT_EQ(dm.m_functions.m_strName, "波形");
  EXPECT_EQ(dm.m_cp.m_nTableId, 0);
  EXPECT_EQ(dm.m_cp.m_strName, "");
  // The old form was set last: the process-wide elastic-beam card form is the old one.
  EXPECT_EQ(g_nGPropertyForm, 0);
}

TEST(DataMng, ConstructionSetsBlockNamesPrintSettingsAndParameters) {
  CMxDataMng dm;
  EXPECT_EQ(dm.m_setspc.m_strName, "全体拘束");
  EXPECT_EQ(dm.m_gravity.m_strName, "重力加速度");
  EXPECT_EQ(dm.m_damping.m_strName, "レーリー減衰");
  EXPECT_EQ(dm.m_base.m_strName, "地震波伝播速度");
  EXPECT_EQ(dm.m_dynamic.m_strName, "動解析パラメータ");
  EXPECT_EQ(dm.m_analysis.m_strName, "静解析パラメータ");
  // The blocks have different types, so they are listed as pointers to their common base to be
  // checked in one loop.
  for (const CMxBlock* unnamed : std::initializer_list<const CMxBlock*>{
           &dm.m_title, &dm.m_initial1, &dm.m_initial2, &dm.m_restart1, &dm.m_restart2, &dm.m_ckpoint1,
           &dm.m_ckpoint2, &dm.m_ckpoint3, &dm.m_output, &dm.m_eigen, &dm.m_weight})
    EXPECT_EQ(unnamed->m_strName, "");
  EXPECT_EQ(dm.m_restart1.m_strKeyword, "/restart");
  EXPECT_EQ(dm.m_initial2.m_strKeyword, "/initial condition");

  EXPECT_EQ(dm.m_print.flags, 1727);
  // Only this one bit is required; the other bits of flags2 are left open, whereas flags above
  // must match as a whole.
  EXPECT_NE(dm.m_print.flags2 & 0x100, 0);
  // The items start in their natural order and count from 1: items[0] is 1, items[1] is 2, and so
  // on.
  for (int k = 0; k < CPrintSettings::kItemCount; ++k) EXPECT_EQ(dm.m_print.items[k], k + 1);
  const CPrintSettings& print = dm.m_print;
  EXPECT_EQ(print.bodyFontFace, "ＭＳ ゴシック");
  EXPECT_EQ(print.bodyFontHeight, 30);
  EXPECT_EQ(print.titleFontFace, "ＭＳ ゴシック");
  EXPECT_EQ(print.titleFontHeight, 60);
  EXPECT_EQ((std::vector<int>{print.lineSpacing, print.columnPadding, print.furtherWidth}),
            (std::vector<int>{5, 5, 50}));
  EXPECT_EQ((std::vector<int>{print.framePen, print.firstRulingPen, print.secondRulingPen}),
            (std::vector<int>{5, 5, 1}));
  EXPECT_EQ(print.margins, (vorn::Rect{300, 300, 200, 300}));
  EXPECT_EQ(print.insets, (vorn::Rect{50, 30, 50, 30}));
  EXPECT_EQ(print.further, vorn::Rect{});
  EXPECT_EQ(print.headerFooter, (std::array<std::string, 6>{"", "%N", "%D %T", "", "- %P -", ""}));
  EXPECT_EQ(print.documentPath, "");
  EXPECT_EQ(print.documentDirectory, "");
  EXPECT_EQ(print.printedTableId, 0);
  EXPECT_EQ(print.furtherWord, 0);
  EXPECT_EQ(dm.m_cp.m_dParam, 0.05);
  EXPECT_EQ(dm.m_infCrowd.m_nParam1, 6);
  EXPECT_EQ(dm.m_infCrowd.m_dParam2, 1.0);
  EXPECT_EQ(dm.m_infCrowd.m_dParam3, 1.0);
  EXPECT_EQ(dm.m_infCrowd.m_dParam4, 1.0);
  EXPECT_EQ(dm.m_infCrowd.m_nParam5, 1);
  EXPECT_EQ(dm.m_strMailTo, "");
  EXPECT_EQ(dm.m_strMailSubject, "解析終了");
  EXPECT_EQ(dm.m_errors.GetCount(), 0);
  EXPECT_EQ(dm.m_endisp.m_strKeyword, "/endisp");
}

// The global is a single pointer, not a stack of models. Building a model overwrites it, and
// destroying the named model sets it to null.
TEST(DataMng, GlobalPointerNamesTheModelBuiltLastAndIsClearedWithIt) {
  auto first = std::make_unique<CMxDataMng>();
  EXPECT_EQ(g_pDataMng, first.get());
  {
    CMxDataMng second;
    EXPECT_EQ(g_pDataMng, &second);
  }
  // The first model is still alive here, but the pointer does not go back to it. Code that uses
  // the global after a temporary model has gone finds null.
  EXPECT_EQ(g_pDataMng, nullptr);
  // Destroying a model that is not the one named leaves the pointer alone.
  auto third = std::make_unique<CMxDataMng>();
  // The global names the third model by now, so destroying the first must not clear it.
  first.reset();
  EXPECT_EQ(g_pDataMng, third.get());
}

// Every table and block gets content that differs from its reset state before ClearAll, or already
// differs from it by construction. Both outcomes are then visible: what is cleared changes, and
// what is kept still shows the test's value.
TEST(DataMng, ClearAllEmptiesTheModelButKeepsWhatItDoesNotOwn) {
  CMxDataMng dm;
  std::vector<CDataTable*> cleared = {
      &dm.m_nodes,       &dm.m_elements,        &dm.m_supports,      &dm.m_forces,          &dm.m_endisp,
      &dm.m_pload,       &dm.m_mass,            &dm.m_dforce,        &dm.m_materials,       &dm.m_scalar,
      &dm.m_nspring,     &dm.m_nsp2,            &dm.m_gap,           &dm.m_quake,           &dm.m_prestress,
      &dm.m_oldGProperty, &dm.m_gproperty,      &dm.m_le,            &dm.m_creep,           &dm.m_strain,
      &dm.m_hsupportInput, &dm.m_movableBearings, &dm.m_fixedBearings, &dm.m_collisionSprings, &dm.m_cables,
      &dm.m_gsupportInput, &dm.m_pinRollers,    &dm.m_fixedPins,     &dm.m_pivotBpb,        &dm.m_rbcks,
      &dm.m_trusses,     &dm.m_rigid,           &dm.m_ndequal,       &dm.m_pres,            &dm.m_pivotBearings,
      &dm.m_soutput,     &dm.m_pshell,          &dm.m_cquad,         &dm.m_sufload,         &dm.m_cqline,
      &dm.m_analysis.m_loadCases, &dm.m_dkt,    &dm.m_dkh,           &dm.m_dku,             &dm.m_dkn,
      &dm.m_dka,         &dm.m_dkd,             &dm.m_dkc,           &dm.m_dkp,             &dm.m_dkr,
      &dm.m_dks,         &dm.m_dkk,             &dm.m_dkm};
  // Runs before the three tables below are added to the list, because those need row objects of
  // their own type instead of cell text.
  for (CDataTable* table : cleared) PutOneRow(*table);
  dm.m_sections.AddRow(new CMxSection);
  dm.m_functions.AddRow(new CMxWave);
  dm.m_oldNodeForces.AddRow(new CMxOldNodeForce);
  cleared.insert(cleared.end(), {&dm.m_sections, &dm.m_functions, &dm.m_oldNodeForces});
  // Without this check, a table that never received its row would pass the test for 0 rows after
  // ClearAll without proving anything.
  for (CDataTable* table : cleared) ASSERT_EQ(table->GetRowCount(), 1) << table->m_strKeyword;

  const std::vector<CDataTable*> kept = {&dm.m_cp, &dm.m_infNodes, &dm.m_infCrowd};
  for (CDataTable* table : kept) {
    PutOneRow(*table);
    ASSERT_EQ(table->GetRowCount(), 1) << table->m_strKeyword;
  }

  dm.m_title.m_strTitle = "bridge";
  dm.m_setspc.m_nRestraint = 101001;
  dm.m_setspc.m_bDefault = 0;
  dm.m_weight.m_dPierWeight = 12.5;
  dm.m_weight.m_nPushoverCase = 3;
  dm.m_ckpoint3.m_strFile = "buffer";
  dm.m_ckpoint3.m_bDefault = 0;
  // Only the flag is changed; the gravity value stays as constructed, so the 0.0 expected below
  // shows that ClearAll does not restore the constructor's value.
  dm.m_gravity.m_bDefault = 0;
  dm.m_damping.m_dH1 = 0.05;
  dm.m_base.m_nNode = 4;
  dm.m_initial1.m_strFile = "a";
  dm.m_initial2.m_strFile = "b";
  dm.m_restart1.m_strFile = "c";
  dm.m_restart2.m_strFile = "d";
  dm.m_ckpoint1.m_nStep = 5;
  dm.m_ckpoint2.m_nLoad = 6;
  dm.m_dynamic.m_nSteps = 100;
  dm.m_analysis.m_nMaxIter = 3;
  dm.m_output.m_nInterval = 7;
  dm.m_print.flags = 5;
  dm.m_strMailTo = "someone";
  dm.m_errors.Add(1, 1, 0, 0, 0, 0, 0, nullptr);

  dm.ClearAll();

  for (CDataTable* table : cleared) EXPECT_EQ(table->GetRowCount(), 0) << table->m_strKeyword;
  for (CDataTable* table : kept) EXPECT_EQ(table->GetRowCount(), 1) << table->m_strKeyword;

  EXPECT_EQ(dm.m_title.m_strTitle, "");
  EXPECT_EQ(dm.m_gravity.m_dGravity, 0.0);  // the reset value, not the constructor's 9.8
  EXPECT_EQ(dm.m_gravity.m_bDefault, 1);
  EXPECT_EQ(dm.m_damping.m_dH1, 0.0);
  EXPECT_EQ(dm.m_damping.m_bDefault, 1);
  EXPECT_EQ(dm.m_base.m_nNode, 0);
  EXPECT_EQ(dm.m_initial1.m_strFile, "");
  EXPECT_EQ(dm.m_initial2.m_strFile, "");
  EXPECT_EQ(dm.m_restart1.m_strFile, "");
  EXPECT_EQ(dm.m_restart2.m_strFile, "");
  EXPECT_EQ(dm.m_ckpoint1.m_nStep, 0);
  EXPECT_EQ(dm.m_ckpoint2.m_nLoad, 0);
  EXPECT_EQ(dm.m_dynamic.m_nSteps, 0);
  // Not every reset value is zero: the iteration limit goes from 3 to 16, and the output interval
  // below goes from 7 to 1.
  EXPECT_EQ(dm.m_analysis.m_nMaxIter, 16);
  EXPECT_EQ(dm.m_output.m_nInterval, 1);
  EXPECT_EQ(dm.m_eigen.m_nModes, 0);  // the reset value, not the constructor's 5

  // From here on the values set above must survive, including the cleared default flags of the
  // restraint and the third checkpoint.
  EXPECT_EQ(dm.m_setspc.m_nRestraint, 101001);
  EXPECT_EQ(dm.m_setspc.m_bDefault, 0);
  EXPECT_EQ(dm.m_weight.m_dPierWeight, 12.5);
  EXPECT_EQ(dm.m_weight.m_nPushoverCase, 3);
  EXPECT_EQ(dm.m_ckpoint3.m_strFile, "buffer");
  EXPECT_EQ(dm.m_ckpoint3.m_bDefault, 0);
  EXPECT_EQ(dm.m_print.flags, 5);
  EXPECT_EQ(dm.m_strMailTo, "someone");
  EXPECT_EQ(dm.m_errors.GetCount(), 1);
}

// Each source of dynamic data is set alone and undone before the next one, so each check shows
// that this source is enough by itself.
TEST(DataMng, HasDynamicData) {
  CMxDataMng dm;
  EXPECT_EQ(dm.HasDynamicData(), 0);

  // Empty mass slots count.
  dm.m_mass.SetRow(1, nullptr);
  ASSERT_EQ(dm.m_mass.GetRowCount(), 2);
  EXPECT_EQ(dm.HasDynamicData(), 1);
  dm.m_mass.Clear();

  dm.m_dforce.SetRow(0, nullptr);
  EXPECT_EQ(dm.HasDynamicData(), 1);
  dm.m_dforce.Clear();

  dm.m_damping.m_dF2 = 1.0;
  EXPECT_EQ(dm.HasDynamicData(), 1);
  dm.m_damping.m_dF2 = 0.0;

  dm.m_dynamic.m_nSteps = 1;
  EXPECT_EQ(dm.HasDynamicData(), 1);
  dm.m_dynamic.m_nSteps = 0;
  // Back to 0 once everything is undone, so none of the earlier answers came from a source left
  // set.
  EXPECT_EQ(dm.HasDynamicData(), 0);
}

TEST(DataMng, UpdateCheckpointStepTakesTheStepOfTheTime) {
  CMxDataMng dm;
  dm.m_dynamic.m_nSteps = 1000;
  dm.m_dynamic.m_dStart = 0.0;
  dm.m_dynamic.m_dEnd = 20.0;
  // A value the calculation would not give, so an untouched step can be told from a computed one.
  dm.m_ckpoint1.m_nStep = 77;

  dm.m_ckpoint1.m_dTime = 10.0;
  dm.UpdateCheckpointStep();  // defaults flag 1: unchanged
  EXPECT_EQ(dm.m_ckpoint1.m_nStep, 77);

  dm.m_ckpoint1.m_bDefault = 0;
  dm.UpdateCheckpointStep();
  // Time 10 is half of the range 0 to 20, and half of 1000 steps is 500.
  EXPECT_EQ(dm.m_ckpoint1.m_nStep, 500);

  dm.m_ckpoint1.m_dTime = 20.01;  // outside the time range
  dm.UpdateCheckpointStep();
  EXPECT_EQ(dm.m_ckpoint1.m_nStep, 0);

  // Only the dynamic checkpoint is concerned.
  dm.m_ckpoint2.m_bDefault = 0;
  // The same time that gave 500 for the first checkpoint, with the default flag off here too; the
  // step must still stay at 9.
  dm.m_ckpoint2.m_dTime = 10.0;
  dm.m_ckpoint2.m_nStep = 9;
  dm.UpdateCheckpointStep();
  EXPECT_EQ(dm.m_ckpoint2.m_nStep, 9);
}

// Two rows share number 3 but differ in type, 1 and 0, so the type returned also tells which row
// was used. The empty slots 0 and 1 before them must be skipped without being dereferenced.
TEST(DataMng, FindMaterialTakesTheFirstRowOfTheNumber) {
  CMxDataMng dm;
  dm.m_materials.SetRow(1, nullptr);  // an empty slot first
  auto* concrete = new CMxMaterial;
  concrete->m_nNo = 3;
  concrete->m_nType = 1;
  concrete->SetComment("コンクリート");  // a named row is still found
  dm.m_materials.SetRow(2, concrete);
  auto* later = new CMxMaterial;
  later->m_nNo = 3;
  later->m_nType = 0;
  dm.m_materials.SetRow(3, later);

  EXPECT_EQ(dm.FindMaterial(3), concrete);
  EXPECT_EQ(dm.FindMaterial(4), nullptr);
  // The steel-box recognition looks materials up in the model named by g_pDataMng.
  EXPECT_EQ(ModelMaterialType(3), 1);
  // A missing number gives no value at all, which keeps it distinct from type 0, a value a
  // material can hold.
  EXPECT_EQ(ModelMaterialType(4), std::nullopt);
}

// An empty row (a blank line of a solver text) holds the number 0 but is no
// material: the search for 0 passes over it to the comment row after it.
TEST(DataMng, FindMaterialPassesOverEmptyRows) {
  CMxDataMng dm;
  dm.m_materials.AddRow(new CMxMaterial);
  // The only row has number 0, the number searched for, and is still not returned.
  EXPECT_EQ(dm.FindMaterial(0), nullptr);
  auto* steel = new CMxMaterial;
  steel->m_nNo = 1;
  dm.m_materials.AddRow(steel);
  auto* comment = new CMxMaterial;
  comment->SetComment("鋼材");
  dm.m_materials.AddRow(comment);
  dm.m_materials.AddRow(new CMxMaterial);
  // The rows are now empty, steel, comment, empty. The comment row never had a number set, so it
  // matches 0, and its text is what sets it apart from the empty rows on either side.
  EXPECT_EQ(dm.FindMaterial(0), comment);
  EXPECT_EQ(dm.FindMaterial(1), steel);
}
