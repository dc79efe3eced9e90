#include "io/ReplacingImport.h"

#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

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

// The blocks a reading sets, taken whole from the model read.
constexpr auto kReadBlocks = std::make_tuple(
    &CMxDataMng::m_title, &CMxDataMng::m_setspc, &CMxDataMng::m_gravity, &CMxDataMng::m_damping,
    &CMxDataMng::m_base, &CMxDataMng::m_initial1, &CMxDataMng::m_initial2, &CMxDataMng::m_restart1,
    &CMxDataMng::m_restart2, &CMxDataMng::m_ckpoint1, &CMxDataMng::m_ckpoint2, &CMxDataMng::m_ckpoint3,
    &CMxDataMng::m_dynamic, &CMxDataMng::m_output, &CMxDataMng::m_eigen);

// Moves the blocks read into the open model, and the static analysis's
// conditions without their loading list (a table, swapped with the others).
void MoveBlocks(CMxDataMng& from, CMxDataMng& to) noexcept {
  std::apply(
      [&](auto... block) {
        static_assert((std::is_nothrow_move_assignable_v<std::remove_reference_t<decltype(to.*block)>> && ...));
        ((to.*block = std::move(from.*block)), ...);
      },
      kReadBlocks);
  CMxAnalysis& a = from.m_analysis;
  CMxAnalysis& b = to.m_analysis;
  b.m_nMaxIter = a.m_nMaxIter;
  b.m_nType = a.m_nType;
  b.m_dTold = a.m_dTold;
  b.m_dTolp = a.m_dTolp;
  b.m_bDefault = a.m_bDefault;
  b.TakeCommentOf(a);
}

// The open model's tables that ClearAll empties, each with the table of the
// model read that replaces its rows, or none when the reading fills none.
std::vector<std::pair<CDataTable*, CDataTable*>> TablesToReplace(CMxDataMng& model, CMxDataMng& read) {
  std::vector<std::pair<CDataTable*, CDataTable*>> pairs;
  for (CDataTable* table : model.ClearedTables()) pairs.emplace_back(table, nullptr);
  const auto pairWith = [&](CDataTable& to, CDataTable& from) {
    for (auto& [cleared, replacement] : pairs)
      if (cleared == &to) return void(replacement = &from);
    pairs.emplace_back(&to, &from);
  };
  for (auto tableOf : kReadTables) pairWith(tableOf(model), tableOf(read));
  const std::vector<CDataTable*> from = read.InspectionTables(), to = model.InspectionTables();
  for (size_t i = 0; i < from.size(); ++i) pairWith(*to[i], *from[i]);
  return pairs;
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
  const auto tables = TablesToReplace(model, *fresh);

  // Nothing below can fail: the open model is replaced whole or not at all.
  // Its own rows go with the model read, and its histories are dropped.
  for (const auto& [table, replacement] : tables) {
    if (replacement)
      table->SwapRows(*replacement);
    else
      table->Clear();
  }
  MoveBlocks(*fresh, model);
}
