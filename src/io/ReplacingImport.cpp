#include "io/ReplacingImport.h"

#include <memory>

#include "records/MxGProperty.h"

namespace {

template <auto Member>
CDataTable& TableOf(CMxDataMng& m) {
  return m.*Member;
}

CDataTable& LoadCasesOf(CMxDataMng& m) { return m.m_analysis.m_loadCases; }

// Every table a solver text or an exchange file is read into.
constexpr CDataTable& (*kReadTables[])(CMxDataMng&) = {
    TableOf<&CMxDataMng::m_nodes>,          TableOf<&CMxDataMng::m_elements>,
    TableOf<&CMxDataMng::m_supports>,       TableOf<&CMxDataMng::m_forces>,
    TableOf<&CMxDataMng::m_endisp>,         TableOf<&CMxDataMng::m_pload>,
    TableOf<&CMxDataMng::m_mass>,           TableOf<&CMxDataMng::m_dforce>,
    TableOf<&CMxDataMng::m_materials>,      TableOf<&CMxDataMng::m_sections>,
    TableOf<&CMxDataMng::m_scalar>,         TableOf<&CMxDataMng::m_oldGProperty>,
    TableOf<&CMxDataMng::m_gproperty>,      TableOf<&CMxDataMng::m_nspring>,
    TableOf<&CMxDataMng::m_nsp2>,           TableOf<&CMxDataMng::m_gap>,
    TableOf<&CMxDataMng::m_quake>,          TableOf<&CMxDataMng::m_prestress>,
    TableOf<&CMxDataMng::m_functions>,      TableOf<&CMxDataMng::m_creep>,
    TableOf<&CMxDataMng::m_strain>,         TableOf<&CMxDataMng::m_hsupportInput>,
    TableOf<&CMxDataMng::m_movableBearings>, TableOf<&CMxDataMng::m_fixedBearings>,
    TableOf<&CMxDataMng::m_collisionSprings>, TableOf<&CMxDataMng::m_cables>,
    TableOf<&CMxDataMng::m_pivotBearings>,  TableOf<&CMxDataMng::m_trusses>,
    TableOf<&CMxDataMng::m_gsupportInput>,  TableOf<&CMxDataMng::m_pinRollers>,
    TableOf<&CMxDataMng::m_fixedPins>,      TableOf<&CMxDataMng::m_pivotBpb>,
    TableOf<&CMxDataMng::m_rbcks>,          TableOf<&CMxDataMng::m_rigid>,
    TableOf<&CMxDataMng::m_ndequal>,        TableOf<&CMxDataMng::m_pres>,
    TableOf<&CMxDataMng::m_pshell>,         TableOf<&CMxDataMng::m_cquad>,
    TableOf<&CMxDataMng::m_sufload>,        TableOf<&CMxDataMng::m_cqline>,
    LoadCasesOf,
};

// Hands the rows of one table to the same table of another model, which
// loses what it held.
void MoveRows(CDataTable& from, CDataTable& to) {
  to.Clear();
  const int count = from.GetRowCount();
  for (int i = 0; i < count; ++i) to.SetRow(i, from.GetRow(i));
  from.DeleteRows(0, count, 0);
}

// The blocks a reading sets, the static analysis's conditions without their
// loading list (a table, moved with the others).
void CopyBlocks(const CMxDataMng& from, CMxDataMng& to) {
  to.m_title = from.m_title;
  to.m_setspc = from.m_setspc;
  to.m_gravity = from.m_gravity;
  to.m_damping = from.m_damping;
  to.m_base = from.m_base;
  to.m_initial1 = from.m_initial1;
  to.m_initial2 = from.m_initial2;
  to.m_restart1 = from.m_restart1;
  to.m_restart2 = from.m_restart2;
  to.m_ckpoint1 = from.m_ckpoint1;
  to.m_ckpoint2 = from.m_ckpoint2;
  to.m_ckpoint3 = from.m_ckpoint3;
  to.m_dynamic = from.m_dynamic;
  to.m_output = from.m_output;
  to.m_eigen = from.m_eigen;
  const CMxAnalysis& a = from.m_analysis;
  CMxAnalysis& b = to.m_analysis;
  b.m_nMaxIter = a.m_nMaxIter;
  b.m_nType = a.m_nType;
  b.m_dTold = a.m_dTold;
  b.m_dTolp = a.m_dTolp;
  b.m_bDefault = a.m_bDefault;
  b.SetComment(a.GetComment());
}

}  // namespace

void ReadReplacing(CMxDataMng& model, const std::function<void(CMxDataMng&)>& read) {
  // A model made and destroyed here takes g_pDataMng with it.
  struct PointAtModel {
    CMxDataMng& model;
    ~PointAtModel() { g_pDataMng = &model; }
  } pointAtModel{model};
  // Building a model sets the elastic-beam card form; the reading decides it.
  const int form = g_nGPropertyForm;
  auto fresh = std::make_unique<CMxDataMng>();
  g_nGPropertyForm = form;
  // The new model starts as the open one would after ClearAll: blocks reset
  // (not as constructed), and what ClearAll keeps that a reading may change.
  fresh->ClearAll();
  fresh->m_setspc = model.m_setspc;
  fresh->m_ckpoint3 = model.m_ckpoint3;

  read(*fresh);

  model.ClearAll();
  for (auto tableOf : kReadTables) MoveRows(tableOf(*fresh), tableOf(model));
  const std::vector<CDataTable*> from = fresh->InspectionTables(), to = model.InspectionTables();
  for (size_t i = 0; i < from.size(); ++i) MoveRows(*from[i], *to[i]);
  CopyBlocks(*fresh, model);
}
