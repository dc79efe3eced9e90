// Reading a solver input text into the model: the keyword dispatch, the
// routing of the checkpoint block and the conversions after the last line.
#include <memory>
#include <stdexcept>
#include <unordered_set>
#include <vector>

#include "io/ErrorText.h"
#include "io/ReadingRollback.h"
#include "io/SolverText.h"
#include "io/TextDispatch.h"
#include "records/MxGProperty.h"

namespace {

template <class... Blocks>
void KeepBlocks(CReadingRollback& rollback, Blocks&... blocks) {
  (rollback.Keep(blocks), ...);
}

// The static analysis's conditions without its loading list (a table).
struct AnalysisHead {
  int maxIter, type;
  double told, tolp;
  int isDefault;
  std::string comment;

  static AnalysisHead Of(const CMxAnalysis& a) {
    return {a.m_nMaxIter, a.m_nType, a.m_dTold, a.m_dTolp, a.m_bDefault, a.GetComment()};
  }
  void Restore(CMxAnalysis& a) const {
    a.m_nMaxIter = maxIter;
    a.m_nType = type;
    a.m_dTold = told;
    a.m_dTolp = tolp;
    a.m_bDefault = isDefault;
    a.SetComment(comment);
  }
};

// Appends to the elastic beams each row of their legacy twin whose number no
// beam holds yet, then empties the twin. A named beam counts as holding its
// number like any other.
void AdoptLegacyElasticBeams(CGPropertyTable& legacy, CGPropertyTable& beams) {
  if (legacy.GetRowCount() == 0) return;
  std::unordered_set<int> held;
  for (int i = 0; i < beams.GetRowCount(); ++i)
    if (CMxGProperty* beam = beams.At(i); beam && !beam->IsEmpty()) held.insert(beam->m_nNo);
  for (int i = 0; i < legacy.GetRowCount(); ++i) {
    CMxGProperty* old = legacy.At(i);
    if (!old || (!old->IsEmpty() && !held.insert(old->m_nNo).second)) continue;
    auto copy = std::make_unique<CMxGProperty>(*old);
    if (!beams.AddRow(copy.get())) throw TableFullError(beams.m_strName);
    copy.release();
  }
  legacy.Clear();
}

}  // namespace

CMxDataMng::TextReadReport CMxDataMng::ReadSolverText(vorn::CTextArchive& ar) {
  TextReadReport report;
  if (!ar.IsLoading()) return report;
  m_hsupportInput.Clear();
  m_gsupportInput.Clear();
  m_ckpoint3.ResetDefaults();
  const int firstStress = m_prestress.GetRowCount();

  // The checkpoint block goes to the static analysis when its second card
  // integer (the load number) is set, else to the dynamic analysis.
  TextReader checkpoint = BlockReader(m_ckpoint3);
  checkpoint.read = [this](vorn::CTextArchive& a, std::string& line) {
    m_ckpoint3.ResetDefaults();
    m_ckpoint3.SetComment({});
    m_ckpoint3.ReadCard(a, line);
    (m_ckpoint3.m_nLoad != 0 ? m_ckpoint2 : m_ckpoint1) = m_ckpoint3;
  };
  std::vector<TextReader> readers = {
      BlockReader(m_title),          SectionReader(m_nodes),        SectionReader(m_elements),
      SectionReader(m_supports),     SectionReader(m_forces),       SectionReader(m_endisp),
      SectionReader(m_pload),        SectionReader(m_mass),         SectionReader(m_dforce),
      SectionReader(m_materials),    SectionReader(m_sections),     SectionReader(m_scalar),
      SectionReader(m_nspring),      SectionReader(m_nsp2),         SectionReader(m_gap),
      ElasticBeamReader(m_oldGProperty), ElasticBeamReader(m_gproperty), SectionReader(m_quake),
      SectionReader(m_prestress),    SectionReader(m_functions),    BlockReader(m_damping),
      BlockReader(m_gravity),        BlockReader(m_base),           BlockReader(m_initial1),
      BlockReader(m_restart1),       checkpoint,                    BlockReader(m_dynamic),
      BlockReader(m_output),         BlockReader(m_eigen),          BlockReader(m_analysis),
      SectionReader(m_creep),        SectionReader(m_strain),       BlockReader(m_setspc),
      SectionReader(m_hsupportInput), SectionReader(m_cables),      SectionReader(m_pivotBearings),
      SectionReader(m_pshell),       SectionReader(m_cquad),        SectionReader(m_gsupportInput),
      SectionReader(m_rbcks),        SectionReader(m_rigid),        SectionReader(m_ndequal),
      SectionReader(m_sufload),      SectionReader(m_cqline),       SectionReader(m_trusses),
  };
  for (CDataTable* table : InspectionTables()) readers.push_back(SectionReader(*table));

  std::vector<CDataTable*> grown = {&m_movableBearings, &m_fixedBearings, &m_collisionSprings, &m_pinRollers,
                                    &m_fixedPins, &m_pivotBpb, &m_pres, &m_analysis.m_loadCases};
  for (const TextReader& reader : readers)
    if (reader.table) grown.push_back(reader.table);
  CReadingRollback rollback(grown);
  KeepBlocks(rollback, m_title, m_setspc, m_damping, m_gravity, m_base, m_initial1, m_restart1, m_ckpoint1, m_ckpoint2,
             m_dynamic, m_output, m_eigen);
  rollback.OnFailure([this, head = AnalysisHead::Of(m_analysis), form = g_nGPropertyForm] {
    head.Restore(m_analysis);
    g_nGPropertyForm = form;
    m_hsupportInput.Clear();
    m_gsupportInput.Clear();
    m_oldGProperty.Clear();
  });

  ReadSections(ar, readers, LargeSections::atOnce);

  AdoptLegacyElasticBeams(m_oldGProperty, m_gproperty);
  report.droppedBearings =
      DistributeCountingDropped(m_hsupportInput, m_movableBearings, m_fixedBearings, m_collisionSprings);
  report.droppedPinBearings = DistributeCountingDropped(m_gsupportInput, m_pinRollers, m_fixedPins, m_pivotBpb);
  // Only the stresses this text brought are offered for the move.
  if (m_prestress.GetRowCount() > firstStress) report.movedStresses = MovePrestressToPres(firstStress, 1);
  rollback.Done();
  return report;
}

std::string LoadSolverText(CMxDataMng& model, const std::string& path, CMxDataMng::TextReadReport& report) {
  return FileErrorText(path, [&] {
    vorn::CTextArchive ar = vorn::CTextArchive::FromFile(path);
    report = model.ReadSolverText(ar);
  });
}
