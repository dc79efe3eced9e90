/*
 * Stores and loads the body of a document by walking one ordered list of members in both
 * directions. Each entry pairs a data version with a function that serializes one part of
 * CMxDataMng, and the archive's direction decides whether that function writes or reads. The loop
 * puts nothing between entries, so the order of the list is the layout of the file. Loading ends
 * at the first entry newer than the file and then converts the prestress rows of older data.
 */
#include <functional>

#include "model/DataMng.h"
#include "platform/ScopedValue.h"

namespace {

// One entry of the document body: the first data version whose files hold
// it, and how it is stored and loaded.
struct BodyMember {
  // Must not decrease along the list, since loading stops at the first entry above the file's
  // version.
  int fromVersion;
  std::function<void(CMxDataMng&, vorn::CArchive&)> serialize;
};

// Captures a pointer to member, not the address of a table, so the one static list works on
// whichever CMxDataMng is passed in.
template <class Table>
BodyMember TableMember(int fromVersion, Table CMxDataMng::* table) {
  return {fromVersion, [table](CMxDataMng& dm, vorn::CArchive& ar) { (dm.*table).Serialize(ar); }};
}

template <class Block>
BodyMember BlockMember(int fromVersion, Block CMxDataMng::* block) {
  return {fromVersion, [block](CMxDataMng& dm, vorn::CArchive& ar) { (dm.*block).Serialize(ar); }};
}

// Built on the first call and shared by all documents afterwards. An entry inserted ahead of
// existing ones would shift the bytes that older files hold for them, so new entries belong at the
// end.
const std::vector<BodyMember>& Body() {
  using M = CMxDataMng;
  static const std::vector<BodyMember> body = {
      BlockMember(0, &M::m_title),
      TableMember(0, &M::m_nodes),
      TableMember(0, &M::m_elements),
      TableMember(0, &M::m_supports),
      TableMember(0, &M::m_forces),
      TableMember(0, &M::m_endisp),
      TableMember(0, &M::m_pload),
      TableMember(0, &M::m_mass),
      TableMember(0, &M::m_oldNodeForces),
      TableMember(0, &M::m_materials),
      TableMember(0, &M::m_sections),
      TableMember(0, &M::m_scalar),
      TableMember(0, &M::m_nspring),
      TableMember(0, &M::m_gap),
      BlockMember(0, &M::m_gravity),
      BlockMember(0, &M::m_damping),
      TableMember(0, &M::m_quake),
      TableMember(0, &M::m_prestress),
      BlockMember(0, &M::m_base),
      BlockMember(0, &M::m_initial1),
      BlockMember(0, &M::m_restart1),
      BlockMember(0, &M::m_restart2),
      BlockMember(0, &M::m_ckpoint1),
      BlockMember(0, &M::m_ckpoint2),
      BlockMember(0, &M::m_dynamic),
      BlockMember(0, &M::m_analysis),  // the block, then the loading list
      TableMember(0, &M::m_functions),
      TableMember(101, &M::m_gproperty),
      BlockMember(102, &M::m_output),
      BlockMember(103, &M::m_eigen),
      TableMember(104, &M::m_nsp2),
      BlockMember(105, &M::m_initial2),
      {200, [](M& dm, vorn::CArchive& ar) { dm.m_elements.SerializeExt(ar); }},
      TableMember(200, &M::m_le),
      BlockMember(200, &M::m_weight),
      {201, [](M& dm, vorn::CArchive& ar) { dm.m_forces.SerializeExt(ar); }},
      TableMember(222, &M::m_creep),
      TableMember(222, &M::m_strain),
      BlockMember(223, &M::m_setspc),
      TableMember(224, &M::m_dkt),
      TableMember(224, &M::m_dkh),
      TableMember(224, &M::m_dku),
      TableMember(224, &M::m_dkn),
      TableMember(224, &M::m_dka),
      TableMember(224, &M::m_dkd),
      TableMember(224, &M::m_dkc),
      TableMember(224, &M::m_dkp),
      TableMember(224, &M::m_dkr),
      TableMember(224, &M::m_dkk),
      TableMember(225, &M::m_movableBearings),
      TableMember(225, &M::m_fixedBearings),
      TableMember(225, &M::m_collisionSprings),
      TableMember(225, &M::m_cables),
      TableMember(226, &M::m_pinRollers),
      TableMember(226, &M::m_fixedPins),
      TableMember(226, &M::m_pivotBpb),
      TableMember(226, &M::m_rbcks),
      TableMember(227, &M::m_dkm),
      TableMember(227, &M::m_dks),
      TableMember(400, &M::m_rigid),
      TableMember(400, &M::m_ndequal),
      TableMember(401, &M::m_pres),
      TableMember(402, &M::m_pivotBearings),
      TableMember(500, &M::m_pshell),
      TableMember(500, &M::m_cquad),
      TableMember(501, &M::m_sufload),
      TableMember(600, &M::m_cqline),
      TableMember(601, &M::m_trusses),
  };
  return body;
}

}  // namespace

// Storing writes every entry whatever the version, so a stored body loads back whole only under
// version 601 or higher.
void CMxDataMng::Serialize(vorn::CArchive& ar, int version) {
  vorn::ScopedValue<int> loadVersion(g_nLoadVersion, version);
  for (const BodyMember& member : Body()) {
    // A file of version 226 is read up to m_rbcks; m_dkm, at 227, ends the loop.
    if (ar.IsLoading() && version < member.fromVersion) break;
    member.serialize(*this, ar);
  }
  // Such files end before m_pres. The move looks up elements and sections, so it has to follow the
  // loop; the zeros mean from the first row and without asking.
  if (ar.IsLoading() && version < 401) MovePrestressToPres(0, 0);
}
