/*
 * Holds the model's central list of members, pairing each listed table or block with an id, a
 * display name and role bits, and drives the whole-model operations from it. The constructor walks
 * the list to stamp ids and names, ClearAll walks it to empty or reset members, and the lookups
 * walk it to pick tables by id or role. The list is shared by all models, so each entry reaches
 * its member through a function that is given the model. The file also keeps the process-wide
 * pointer to the current model, which ModelMaterialType needs before it can find a material.
 */
#include "model/DataMng.h"

#include "records/MxGProperty.h"

CMxDataMng* g_pDataMng = nullptr;

namespace {

// How the data manager uses a member besides holding it.
enum MemberRole : unsigned {
  // Each role is a separate bit, so one entry can combine several and a test with & picks out one.
  kLookup = 1,      // found by GetTableById
  kCleared = 2,     // emptied (a table) or reset (a block) by ClearAll
  kInspection = 4,  // one of the inspection-point tables
};

// One member of the data manager: the table or block, its table id and
// display name (a block has only its name), and its roles.
struct ModelMember {
  // A function instead of a pointer, because the list outlives any single model and has to be
  // applied to whichever one is passed in.
  CMxRecord& (*member)(CMxDataMng&);
  int id;
  const char* name;
  unsigned roles;
};

// The member pointer is a template argument, so each instantiation is a plain function with the
// one signature ModelMember stores, although the members differ in type.
template <auto Member>
CMxRecord& Get(CMxDataMng& dm) {
  return dm.*Member;
}

// The load-case list sits inside m_analysis, where no pointer to a member of CMxDataMng can reach
// it, so it needs its own function.
CMxRecord& LoadCases(CMxDataMng& dm) { return dm.m_analysis.m_loadCases; }

// Every member with a name or a role, in member order. GetTableById takes the
// first match, so of two tables with one id only one has the lookup role.
const std::vector<ModelMember>& Members() {
  using M = CMxDataMng;
  namespace pi = property_instance;
  constexpr unsigned kTable = kLookup | kCleared;
  // Works out as 1 | 2 | 4 = 7, so these tables are found by id, emptied by ClearAll and returned
  // by InspectionTables.
  constexpr unsigned kDk = kTable | kInspection;
  // Built once, on the first call. The order of entries is the order in which InspectionTables and
  // ClearedTables return their tables. For id 16 the lookup passes over m_oldNodeForces, which has
  // only the cleared role, and gives m_dforce.
  static const std::vector<ModelMember> members = {
      {Get<&M::m_title>, 0, "", kCleared},
      {Get<&M::m_setspc>, 0, "全体拘束", 0},
      {Get<&M::m_nodes>, 1, "節点", kTable},
      {Get<&M::m_elements>, 2, "要素", kTable},
      {Get<&M::m_supports>, 3, "拘束条件", kTable},
      {Get<&M::m_forces>, 11, "節点荷重", kTable},
      {Get<&M::m_endisp>, 12, "強制変位", kTable},
      {Get<&M::m_pload>, 13, "分布荷重", kTable},
      {Get<&M::m_mass>, 15, "質量", kTable},
      {Get<&M::m_oldNodeForces>, 16, "節点力", kCleared},
      {Get<&M::m_dforce>, 16, "節点力", kTable},
      {Get<&M::m_materials>, 4, "材料", kTable},
      {Get<&M::m_sections>, 5, "断面", kTable},
      {Get<&M::m_scalar>, pi::kScalar.id, pi::kScalar.name, kTable},
      {Get<&M::m_oldGProperty>, pi::kOldElasticBeams.id, pi::kOldElasticBeams.name, kCleared},
      {Get<&M::m_gproperty>, pi::kElasticBeams.id, pi::kElasticBeams.name, kTable},
      {Get<&M::m_nspring>, pi::kNSpring.id, pi::kNSpring.name, kTable},
      {Get<&M::m_nsp2>, pi::kNsp2.id, pi::kNsp2.name, kTable},
      {Get<&M::m_gap>, pi::kGap.id, pi::kGap.name, kTable},
      {Get<&M::m_quake>, 17, "地盤加速度", kTable},
      {Get<&M::m_prestress>, 14, "初期応力", kTable},
      {Get<&M::m_functions>, 0, "波形", kCleared},
      {Get<&M::m_creep>, 28, "クリープ", kTable},
      {Get<&M::m_strain>, 29, "初期ひずみ", kTable},
      {Get<&M::m_hsupportInput>, pi::kHSupportInput.id, pi::kHSupportInput.name, kTable},
      {Get<&M::m_movableBearings>, pi::kMovableBearing.id, pi::kMovableBearing.name, kTable},
      {Get<&M::m_fixedBearings>, pi::kFixedBearing.id, pi::kFixedBearing.name, kTable},
      {Get<&M::m_collisionSprings>, pi::kCollisionSpring.id, pi::kCollisionSpring.name, kTable},
      {Get<&M::m_cables>, pi::kCable.id, pi::kCable.name, kTable},
      {Get<&M::m_pivotBearings>, pi::kPivotBearing.id, pi::kPivotBearing.name, kTable},
      {Get<&M::m_trusses>, pi::kTruss.id, pi::kTruss.name, kTable},
      {Get<&M::m_gsupportInput>, pi::kGSupportInput.id, pi::kGSupportInput.name, kTable},
      {Get<&M::m_pinRollers>, pi::kPinRoller.id, pi::kPinRoller.name, kTable},
      {Get<&M::m_fixedPins>, pi::kFixedPin.id, pi::kFixedPin.name, kTable},
      {Get<&M::m_pivotBpb>, pi::kPivotBpb.id, pi::kPivotBpb.name, kTable},
      {Get<&M::m_rbcks>, pi::kRbcks.id, pi::kRbcks.name, kTable},
      {Get<&M::m_rigid>, 40, "剛体", kTable},
      {Get<&M::m_ndequal>, 41, "二点拘束", kTable},
      {Get<&M::m_pres>, 42, "初期力", kTable},
      {Get<&M::m_soutput>, 49, "出力間隔", kTable},
      {Get<&M::m_pshell>, 44, "シェル断面", kTable},
      {Get<&M::m_cquad>, 45, "シェル要素", kTable},
      {Get<&M::m_sufload>, 46, "シェル分布荷重", kTable},
      {Get<&M::m_cqline>, 47, "曲要素", kTable},
      {Get<&M::m_gravity>, 0, "重力加速度", kCleared},
      {Get<&M::m_damping>, 0, "レーリー減衰", kCleared},
      {Get<&M::m_base>, 0, "地震波伝播速度", kCleared},
      {Get<&M::m_initial1>, 0, "", kCleared},
      {Get<&M::m_initial2>, 0, "", kCleared},
      {Get<&M::m_restart1>, 0, "", kCleared},
      {Get<&M::m_restart2>, 0, "", kCleared},
      {Get<&M::m_ckpoint1>, 0, "", kCleared},
      {Get<&M::m_ckpoint2>, 0, "", kCleared},
      {Get<&M::m_dynamic>, 0, "動解析パラメータ", kCleared},
      {Get<&M::m_analysis>, 0, "静解析パラメータ", kCleared},
      {LoadCases, 24, "荷重載荷リスト", kLookup},
      {Get<&M::m_output>, 0, "", kCleared},
      {Get<&M::m_eigen>, 0, "", kCleared},
      {Get<&M::m_le>, 26, "有効破壊長領域", kTable},
      {Get<&M::m_cp>, 0, "", 0},
      {Get<&M::m_infNodes>, 1002, "影響線用節点", kLookup},
      {Get<&M::m_infSupport>, 1003, "", kLookup},
      {Get<&M::m_infElements>, 1004, "", kLookup},
      {Get<&M::m_infProperty>, 1005, "", kLookup},
      {Get<&M::m_infScalar>, 1006, "", kLookup},
      {Get<&M::m_infMaterials>, 1007, "", kLookup},
      {Get<&M::m_infLName>, 1008, "", kLookup},
      {Get<&M::m_infSkelton>, 1009, "", kLookup},
      {Get<&M::m_infLine>, 1010, "", kLookup},
      {Get<&M::m_infLLive>, 1011, "", kLookup},
      {Get<&M::m_infTLive>, 1012, "", kLookup},
      {Get<&M::m_infSLoad>, 1013, "", kLookup},
      {Get<&M::m_infDImpact>, 1016, "", kLookup},
      {Get<&M::m_infRImpact>, 1017, "", kLookup},
      {Get<&M::m_infFImpact>, 1018, "", kLookup},
      {Get<&M::m_infCrowd>, 1019, "", kLookup},
      {Get<&M::m_dkt>, CDktTable::Info().tableId, CDktTable::Info().displayName, kDk},
      {Get<&M::m_dkh>, CDkhTable::Info().tableId, CDkhTable::Info().displayName, kDk},
      {Get<&M::m_dku>, CDkuTable::Info().tableId, CDkuTable::Info().displayName, kDk},
      {Get<&M::m_dkn>, CDknTable::Info().tableId, CDknTable::Info().displayName, kDk},
      {Get<&M::m_dka>, CDkaTable::Info().tableId, CDkaTable::Info().displayName, kDk},
      {Get<&M::m_dkd>, CDkdTable::Info().tableId, CDkdTable::Info().displayName, kDk},
      {Get<&M::m_dkc>, CDkcTable::Info().tableId, CDkcTable::Info().displayName, kDk},
      {Get<&M::m_dkp>, CDkpTable::Info().tableId, CDkpTable::Info().displayName, kDk},
      {Get<&M::m_dkr>, CDkrTable::Info().tableId, CDkrTable::Info().displayName, kDk},
      {Get<&M::m_dks>, CDksTable::Info().tableId, CDksTable::Info().displayName, kDk},
      {Get<&M::m_dkk>, CDkkTable::Info().tableId, CDkkTable::Info().displayName, kDk},
      {Get<&M::m_dkm>, CDkmTable::Info().tableId, CDkmTable::Info().displayName, kDk},
  };
  return members;
}

// Null when the record is not a table; callers use this and AsBlock to tell the two kinds apart.
CDataTable* AsTable(CMxRecord& record) { return dynamic_cast<CDataTable*>(&record); }
CMxBlock* AsBlock(CMxRecord& record) { return dynamic_cast<CMxBlock*>(&record); }

}  // namespace

CMxDataMng::CMxDataMng() {
  m_oldGProperty.SetKeywordMode(1);
  m_gproperty.SetKeywordMode(1);
  m_endisp.SetDisplacementMode();

  for (const ModelMember& entry : Members()) {
    CMxRecord& member = entry.member(*this);
    if (CDataTable* table = AsTable(member)) {
      table->m_nTableId = entry.id;
      table->m_strName = entry.name;
    } else if (CMxBlock* block = AsBlock(member); block && *entry.name) {
      // A block whose entry has an empty name, such as m_title, keeps the name it already has,
      // whereas a table takes the entry's name even when that is empty.
      block->m_strName = entry.name;
    }
  }

  m_print.SelectAllPrintItems();

  // The new form last but one and the old form last, which leaves the
  // process-wide elastic-beam card form at the old form's value.
  m_gproperty.SetKeywordMode(1);
  m_oldGProperty.SetKeywordMode(0);
  m_pivotBearings.SetKeywordMode(1);
  // m_cp has no cleared role, so ClearAll leaves this value in place and it is set only here, once
  // per model.
  m_cp.m_dParam = 0.05;
  m_infCrowd.SetParameters(6, 1.0, 1.0, 1.0, 1);

  // A newly built model takes over the pointer at once, even while an older one is still open. A
  // caller that then drops the new model has to put the old pointer back, as LoadBody does after a
  // failed read.
  g_pDataMng = this;
}

CMxDataMng::~CMxDataMng() {
  // The test matters when a loaded model replaces the open one: the older model is destroyed after
  // the newer has taken the pointer, which must then stay.
  if (g_pDataMng == this) g_pDataMng = nullptr;
}

// Blocks that have the role are left out, since AsTable gives null for them. The pointers refer to
// members of this model and are valid only as long as it lives.
std::vector<CDataTable*> CMxDataMng::TablesWith(unsigned role) {
  std::vector<CDataTable*> tables;
  for (const ModelMember& entry : Members())
    if (entry.roles & role)
      if (CDataTable* table = AsTable(entry.member(*this))) tables.push_back(table);
  return tables;
}

std::vector<CDataTable*> CMxDataMng::InspectionTables() { return TablesWith(kInspection); }

std::vector<CDataTable*> CMxDataMng::ClearedTables() { return TablesWith(kCleared); }

void CMxDataMng::ClearAll() {
  for (const ModelMember& entry : Members()) {
    // Entries without the bit keep their content, among them m_setspc and the influence-line
    // tables; so do members that are not listed at all, such as m_print.
    if (!(entry.roles & kCleared)) continue;
    CMxRecord& member = entry.member(*this);
    if (CDataTable* table = AsTable(member))
      table->Clear();
    else if (CMxBlock* block = AsBlock(member))
      block->ResetDefaults();
  }
}

CDataTable* CMxDataMng::GetTableById(int id) {
  for (const ModelMember& entry : Members()) {
    // Both conditions are needed, because an id may appear on an entry that is not meant to be
    // found by it.
    if (!(entry.roles & kLookup) || entry.id != id) continue;
    if (CDataTable* table = AsTable(entry.member(*this))) return table;
  }
  // An unknown id ends here, so callers must be ready for null.
  return nullptr;
}

int CMxDataMng::HasDynamicData() {
  // Only the number of rows counts, not what they hold; the two blocks are asked only when both
  // tables have no rows.
  if (m_mass.GetRowCount() > 0 || m_dforce.GetRowCount() > 0) return 1;
  return (!m_damping.IsEmpty() || !m_dynamic.IsEmpty()) ? 1 : 0;
}

// The leading :: selects the free function; without it the name would resolve to this member,
// which takes no arguments.
void CMxDataMng::UpdateCheckpointStep() { ::UpdateCheckpointStep(m_ckpoint1, m_dynamic); }

// Empty rows (a solver text's blank lines) hold the number 0 and are passed
// over. The index gives the first row of the number, so only a search for 0
// can meet one, and then walks on past it.
CMxMaterial* CMxDataMng::FindMaterial(int number) const {
  CMxMaterial* first = m_materials.FindByNumber(number);
  // Settles nearly every search: null means no such number, and a filled row is the answer.
  if (!first || !first->IsEmpty()) return first;
  // With rows numbered 0 (empty), 0 (empty) and 0 (filled), a search for 0 gets the first row from
  // the index, then this scan skips both empty rows and returns the third.
  for (int i = 0; i < m_materials.GetRowCount(); ++i) {
    CMxMaterial* row = m_materials.At(i);
    if (row && row->m_nNo == number && !row->IsEmpty()) return row;
  }
  return nullptr;
}

std::optional<int> ModelMaterialType(int materialNumber) {
  // No current model and no such material give the same empty result, so a caller cannot tell them
  // apart.
  if (!g_pDataMng) return std::nullopt;
  const CMxMaterial* material = g_pDataMng->FindMaterial(materialNumber);
  if (!material) return std::nullopt;
  return material->m_nType;
}
