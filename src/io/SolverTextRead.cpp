// Reading a solver input text into the model: the keyword dispatch, the
// routing of the checkpoint block and the conversions after the last line.
#include <memory>
#include <stdexcept>
#include <unordered_set>
#include <vector>

#include "io/ErrorText.h"
#include "io/SolverText.h"
#include "io/TextDispatch.h"
#include "records/MxGProperty.h"
#include "tables/AppendRollback.h"

namespace {

// The fold calls Keep once for each block, from left to right, so blocks of different types can
// share one call.
template <class... Blocks>
void KeepBlocks(CAppendRollback& rollback, Blocks&... blocks) {
  (rollback.Keep(blocks), ...);
}

// The static analysis's conditions without its loading list (a table).
struct AnalysisHead {
  int maxIter, type;
  double told, tolp;
  int isDefault;
  std::string comment;

  // Takes copies, so the values stay as they were when the reading began, whatever it does to the
  // analysis.
  static AnalysisHead Of(const CMxAnalysis& a) {
    return {a.m_nMaxIter, a.m_nType, a.m_dTold, a.m_dTolp, a.m_bDefault, a.GetComment()};
  }
  // Restores field by field because m_loadCases is also part of the analysis; its rows are cut
  // back with the other tables.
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
  // The set starts with the beams' numbers and grows with each legacy row taken, so duplicates
  // within the twin are caught too. With beams 1 and 2 and legacy rows 2, 3 and 3, only the first
  // 3 is appended.
  std::unordered_set<int> held;
  for (int i = 0; i < beams.GetRowCount(); ++i)
    if (CMxGProperty* beam = beams.At(i); beam && !beam->IsEmpty()) held.insert(beam->m_nNo);
  for (int i = 0; i < legacy.GetRowCount(); ++i) {
    CMxGProperty* old = legacy.At(i);
    // Null slots are skipped, but an empty row is copied without a number check, so it reserves no
    // number.
    if (!old || (!old->IsEmpty() && !held.insert(old->m_nNo).second)) continue;
    // The pointer owns the copy until AddRow accepts it; only then does release leave it to the
    // table. When the table is full, the throw deletes the copy.
    auto copy = std::make_unique<CMxGProperty>(*old);
    if (!beams.AddRow(copy.get())) throw TableFullError(beams.m_strName);
    copy.release();
  }
  legacy.Clear();
}

}  // namespace

// The readers refer to the model's own tables and blocks, so they must not outlive it.
std::vector<TextReader> SolverTextReaders(CMxDataMng& m) {
  // The checkpoint block goes to the static analysis when its second card
  // integer (the load number) is set, else to the dynamic analysis.
  TextReader checkpoint = BlockReader(m.m_ckpoint3);
  checkpoint.read = [&m](vorn::CTextArchive& a, std::string& line) {
    // Cleared first, so that a value or comment of an earlier checkpoint block in the same text
    // can't carry over. A load number of 5 sends the block to m_ckpoint2, 0 to m_ckpoint1, and a
    // text with both kinds fills both.
    m.m_ckpoint3.ResetDefaults();
    m.m_ckpoint3.SetComment({});
    m.m_ckpoint3.ReadCard(a, line);
    (m.m_ckpoint3.m_nLoad != 0 ? m.m_ckpoint2 : m.m_ckpoint1) = m.m_ckpoint3;
  };
  std::vector<TextReader> readers = {
      BlockReader(m.m_title),          SectionReader(m.m_nodes),        SectionReader(m.m_elements),
      SectionReader(m.m_supports),     SectionReader(m.m_forces),       SectionReader(m.m_endisp),
      SectionReader(m.m_pload),        SectionReader(m.m_mass),         SectionReader(m.m_dforce),
      SectionReader(m.m_materials),    SectionReader(m.m_sections),     SectionReader(m.m_scalar),
      SectionReader(m.m_nspring),      SectionReader(m.m_nsp2),         SectionReader(m.m_gap),
      ElasticBeamReader(m.m_oldGProperty), ElasticBeamReader(m.m_gproperty), SectionReader(m.m_quake),
      SectionReader(m.m_prestress),    SectionReader(m.m_functions),    BlockReader(m.m_damping),
      BlockReader(m.m_gravity),        BlockReader(m.m_base),           BlockReader(m.m_initial1),
      BlockReader(m.m_restart1),       checkpoint,                      BlockReader(m.m_dynamic),
      BlockReader(m.m_output),         BlockReader(m.m_eigen),          BlockReader(m.m_analysis),
      SectionReader(m.m_creep),        SectionReader(m.m_strain),       BlockReader(m.m_setspc),
      SectionReader(m.m_hsupportInput), SectionReader(m.m_cables),      SectionReader(m.m_pivotBearings),
      SectionReader(m.m_pshell),       SectionReader(m.m_cquad),        SectionReader(m.m_gsupportInput),
      SectionReader(m.m_rbcks),        SectionReader(m.m_rigid),        SectionReader(m.m_ndequal),
      SectionReader(m.m_sufload),      SectionReader(m.m_cqline),       SectionReader(m.m_trusses),
  };
  for (CDataTable* table : m.InspectionTables()) readers.push_back(SectionReader(*table));
  return readers;
}

// Appends the text's rows to those the model already has, then converts the rows gathered in
// intermediate tables. The rollback must be complete before the first section is read, since it
// keeps the state found at that moment. An archive open for writing gives an empty report.
CMxDataMng::TextReadReport CMxDataMng::ReadSolverText(vorn::CTextArchive& ar) {
  TextReadReport report;
  if (!ar.IsLoading()) return report;
  // Rows left in these intermediate tables would be distributed again together with the new ones.
  m_hsupportInput.Clear();
  m_gsupportInput.Clear();
  m_ckpoint3.ResetDefaults();
  // Also the index of the first stress row this text can add: with 4 rows present, the move below
  // starts at index 4.
  const int firstStress = m_prestress.GetRowCount();

  const std::vector<TextReader> readers = SolverTextReaders(*this);
  // No reader names these tables, yet a reading can make them grow: by distributing bearings, by
  // moving stresses, or through the loading list of m_analysis. A new conversion that fills
  // another table needs that table here.
  std::vector<CDataTable*> grown = {&m_movableBearings, &m_fixedBearings, &m_collisionSprings, &m_pinRollers,
                                    &m_fixedPins, &m_pivotBpb, &m_pres, &m_analysis.m_loadCases};
  for (const TextReader& reader : readers)
    if (reader.table) grown.push_back(reader.table);
  CAppendRollback rollback(grown);
  KeepBlocks(rollback, m_title, m_setspc, m_damping, m_gravity, m_base, m_initial1, m_restart1, m_ckpoint1, m_ckpoint2,
             m_dynamic, m_output, m_eigen);
  // The head and the card form are captured by value now, before the reading can change them. The
  // intermediate tables are emptied because a failure can come before their rows are converted.
  rollback.OnFailure([this, head = AnalysisHead::Of(m_analysis), form = g_nGPropertyForm] {
    head.Restore(m_analysis);
    g_nGPropertyForm = form;
    m_hsupportInput.Clear();
    m_gsupportInput.Clear();
    m_oldGProperty.Clear();
  });

  rollback.Run([&] {
    // Holds one entry per reader with a table, so the loop below advances k only for those: with a
    // block reader first, reader 1 uses entry 0.
    std::vector<int> rowsBefore;
    for (const TextReader& reader : readers)
      if (reader.table) rowsBefore.push_back(reader.table->GetRowCount());
    ReadSections(ar, readers, LargeSections::atOnce, &report);
    // Counted before the conversions, which move rows between tables. Once the legacy beams are
    // cleared, their difference could be negative.
    for (size_t i = 0, k = 0; i < readers.size(); ++i)
      if (readers[i].table) report.rowsRead += readers[i].table->GetRowCount() - rowsBefore[k++];

    // Runs after all sections are read, so a current beam wins over a legacy one with the same
    // number wherever it stands in the text.
    AdoptLegacyElasticBeams(m_oldGProperty, m_gproperty);
    report.droppedBearings =
        DistributeCountingDropped(m_hsupportInput, m_movableBearings, m_fixedBearings, m_collisionSprings);
    report.droppedPinBearings = DistributeCountingDropped(m_gsupportInput, m_pinRollers, m_fixedPins, m_pivotBpb);
    // Only the stresses this text brought are offered for the move.
    if (m_prestress.GetRowCount() > firstStress) report.movedStresses = MovePrestressToPres(firstStress, 1);
    return true;
  });
  return report;
}

std::string LoadSolverText(CMxDataMng& model, const std::string& path, CMxDataMng::TextReadReport& report) {
  // The report is assigned only when the reading returns; after a failure the caller's report
  // keeps its earlier contents. A file that can't be opened fails before the model is touched.
  return FileErrorText(path, [&] {
    vorn::CTextArchive ar = vorn::CTextArchive::FromFile(path);
    report = model.ReadSolverText(ar);
  });
}
