#include "model/DataMng.h"

#include "records/MxGProperty.h"

CMxDataMng* g_pDataMng = nullptr;

namespace {

template <class Table>
void Identify(Table& table, int id, const char* name) {
  table.m_nTableId = id;
  table.m_strName = name;
}

template <class Table>
void Identify(Table& table, const TableIdentity& identity) {
  SetIdentity(table, identity);
}

}  // namespace

CMxDataMng::CMxDataMng() {
  m_oldGProperty.SetKeywordMode(1);
  m_gproperty.SetKeywordMode(1);
  m_endisp.SetDisplacementMode();

  Identify(m_nodes, 1, "節点");
  Identify(m_elements, 2, "要素");
  Identify(m_supports, 3, "拘束条件");
  Identify(m_forces, 11, "節点荷重");
  Identify(m_endisp, 12, "強制変位");
  Identify(m_pload, 13, "分布荷重");
  Identify(m_mass, 15, "質量");
  Identify(m_oldNodeForces, 16, "節点力");
  Identify(m_dforce, 16, "節点力");
  Identify(m_materials, 4, "材料");
  Identify(m_sections, 5, "断面");
  Identify(m_scalar, property_instance::kScalar);
  Identify(m_oldGProperty, property_instance::kOldElasticBeams);
  Identify(m_gproperty, property_instance::kElasticBeams);
  Identify(m_nspring, property_instance::kNSpring);
  Identify(m_nsp2, property_instance::kNsp2);
  Identify(m_gap, property_instance::kGap);
  Identify(m_quake, 17, "地盤加速度");
  Identify(m_prestress, 14, "初期応力");
  Identify(m_functions, 0, "波形");
  Identify(m_creep, 28, "クリープ");
  Identify(m_strain, 29, "初期ひずみ");
  Identify(m_hsupportInput, property_instance::kHSupportInput);
  Identify(m_movableBearings, property_instance::kMovableBearing);
  Identify(m_fixedBearings, property_instance::kFixedBearing);
  Identify(m_collisionSprings, property_instance::kCollisionSpring);
  Identify(m_cables, property_instance::kCable);
  Identify(m_pivotBearings, property_instance::kPivotBearing);
  Identify(m_trusses, property_instance::kTruss);
  Identify(m_gsupportInput, property_instance::kGSupportInput);
  Identify(m_pinRollers, property_instance::kPinRoller);
  Identify(m_fixedPins, property_instance::kFixedPin);
  Identify(m_pivotBpb, property_instance::kPivotBpb);
  Identify(m_rbcks, property_instance::kRbcks);
  Identify(m_rigid, 40, "剛体");
  Identify(m_ndequal, 41, "二点拘束");
  Identify(m_pres, 42, "初期力");
  Identify(m_soutput, 49, "出力間隔");
  Identify(m_pshell, 44, "シェル断面");
  Identify(m_cquad, 45, "シェル要素");
  Identify(m_sufload, 46, "シェル分布荷重");
  Identify(m_cqline, 47, "曲要素");
  Identify(m_analysis.m_loadCases, 24, "荷重載荷リスト");
  Identify(m_le, 26, "有効破壊長領域");
  Identify(m_cp, 0, "");

  CInfTable* const influence[] = {&m_infNodes,  &m_infSupport, &m_infElements, &m_infProperty,
                                  &m_infScalar, &m_infMaterials, &m_infLName,  &m_infSkelton,
                                  &m_infLine,   &m_infLLive,    &m_infTLive,    &m_infSLoad,
                                  &m_infDImpact, &m_infRImpact, &m_infFImpact, &m_infCrowd};
  const int influenceIds[] = {1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009,
                              1010, 1011, 1012, 1013, 1016, 1017, 1018, 1019};
  for (int i = 0; i < 16; ++i) Identify(*influence[i], influenceIds[i], i == 0 ? "影響線用節点" : "");

  // Each inspection table's id and display name come with its kind.
  auto identifyInspection = [](auto&... tables) {
    (Identify(tables, tables.Info().tableId, tables.Info().displayName), ...);
  };
  identifyInspection(m_dkt, m_dkh, m_dku, m_dkn, m_dka, m_dkd, m_dkc, m_dkp, m_dkr, m_dks, m_dkk, m_dkm);

  m_setspc.m_strName = "全体拘束";
  m_gravity.m_strName = "重力加速度";
  m_damping.m_strName = "レーリー減衰";
  m_base.m_strName = "地震波伝播速度";
  m_dynamic.m_strName = "動解析パラメータ";
  m_analysis.m_strName = "静解析パラメータ";

  m_print.SelectAllPrintItems();

  // The new form last but one and the old form last, which leaves the
  // process-wide elastic-beam card form at the old form's value.
  m_gproperty.SetKeywordMode(1);
  m_oldGProperty.SetKeywordMode(0);
  m_pivotBearings.SetKeywordMode(1);
  m_cp.m_dParam = 0.05;
  m_infCrowd.SetParameters(6, 1.0, 1.0, 1.0, 1);

  g_pDataMng = this;
}

CMxDataMng::~CMxDataMng() {
  if (g_pDataMng == this) g_pDataMng = nullptr;
}

std::array<CDataTable*, 12> CMxDataMng::InspectionTables() {
  return {&m_dkt, &m_dkh, &m_dku, &m_dkn, &m_dka, &m_dkd, &m_dkc, &m_dkp, &m_dkr, &m_dks, &m_dkk, &m_dkm};
}

void CMxDataMng::ClearAll() {
  m_title.ResetDefaults();
  for (CDataTable* t : std::initializer_list<CDataTable*>{&m_nodes, &m_elements, &m_supports, &m_forces, &m_endisp,
                                                          &m_pload, &m_mass, &m_oldNodeForces, &m_dforce,
                                                          &m_materials, &m_sections, &m_scalar, &m_nspring, &m_nsp2,
                                                          &m_gap})
    t->Clear();
  m_gravity.ResetDefaults();
  m_damping.ResetDefaults();
  m_quake.Clear();
  m_prestress.Clear();
  for (CMxBlock* b : std::initializer_list<CMxBlock*>{&m_base, &m_initial1, &m_initial2, &m_restart1, &m_restart2,
                                                      &m_ckpoint1, &m_ckpoint2, &m_dynamic, &m_analysis})
    b->ResetDefaults();
  m_functions.Clear();
  m_oldGProperty.Clear();
  m_gproperty.Clear();
  m_output.ResetDefaults();
  m_eigen.ResetDefaults();
  for (CDataTable* t : std::initializer_list<CDataTable*>{
           &m_le, &m_creep, &m_strain, &m_hsupportInput, &m_movableBearings, &m_fixedBearings, &m_collisionSprings,
           &m_cables, &m_gsupportInput, &m_pinRollers, &m_fixedPins, &m_pivotBpb, &m_rbcks, &m_trusses, &m_rigid,
           &m_ndequal, &m_pres, &m_pivotBearings, &m_soutput, &m_pshell, &m_cquad, &m_sufload, &m_cqline})
    t->Clear();
  for (CDataTable* t : InspectionTables()) t->Clear();
}

std::vector<CDataTable*> CMxDataMng::LookupChain() {
  return {&m_nodes,          &m_elements,       &m_supports,       &m_forces,          &m_endisp,
          &m_pload,          &m_mass,           &m_dforce,         &m_quake,           &m_prestress,
          &m_analysis.m_loadCases, &m_materials, &m_sections,      &m_scalar,          &m_nspring,
          &m_nsp2,           &m_gap,            &m_gproperty,      &m_le,              &m_creep,
          &m_strain,         &m_hsupportInput,  &m_movableBearings, &m_fixedBearings,  &m_collisionSprings,
          &m_cables,         &m_gsupportInput,  &m_pinRollers,     &m_fixedPins,       &m_pivotBpb,
          &m_rbcks,          &m_rigid,          &m_ndequal,        &m_pres,            &m_pivotBearings,
          &m_soutput,        &m_trusses,        &m_pshell,         &m_cquad,           &m_sufload,
          &m_cqline,         &m_infNodes,       &m_infSupport,     &m_infElements,     &m_infScalar,
          &m_infMaterials,   &m_infProperty,    &m_infLName,       &m_infSkelton,      &m_infLine,
          &m_infLLive,       &m_infTLive,       &m_infSLoad,       &m_infDImpact,      &m_infRImpact,
          &m_infFImpact,     &m_infCrowd,       &m_dkt,            &m_dkh,             &m_dku,
          &m_dkn,            &m_dka,            &m_dkd,            &m_dkc,             &m_dkp,
          &m_dkr,            &m_dks,            &m_dkk,            &m_dkm};
}

CDataTable* CMxDataMng::GetTableById(int id) {
  for (CDataTable* table : LookupChain())
    if (table->m_nTableId == id) return table;
  return nullptr;
}

int CMxDataMng::HasDynamicData() {
  if (m_mass.GetRowCount() > 0 || m_dforce.GetRowCount() > 0) return 1;
  return (!m_damping.IsEmpty() || !m_dynamic.IsEmpty()) ? 1 : 0;
}

void CMxDataMng::UpdateCheckpointStep() { ::UpdateCheckpointStep(m_ckpoint1, m_dynamic); }

CMxMaterial* CMxDataMng::FindMaterial(int number) const { return m_materials.FindByNumber(number); }

std::optional<int> ModelMaterialType(int materialNumber) {
  if (!g_pDataMng) return std::nullopt;
  const CMxMaterial* material = g_pDataMng->FindMaterial(materialNumber);
  if (!material) return std::nullopt;
  return material->m_nType;
}
