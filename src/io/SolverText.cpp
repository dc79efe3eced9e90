// Writing the solver input text: the section orders of the static, dynamic
// and eigenvalue inputs and of the full export.
#include "io/SolverText.h"

#include <initializer_list>

#include "io/CardOverflow.h"
#include "io/ErrorText.h"
#include "records/MxGProperty.h"

namespace {

// A table's section, when the table has any row slot. Returns the rows written.
int WriteSection(vorn::CTextArchive& ar, CDataTable& table) { return table.GetRowCount() ? table.WriteText(ar) : 0; }

// Tables are written in list order, so the order of each list below is the order of the sections
// in the file. A table without row slots leaves no trace, not even its keyword line.
void WriteSections(vorn::CTextArchive& ar, std::initializer_list<CDataTable*> tables) {
  for (CDataTable* table : tables) WriteSection(ar, *table);
}

// Blocks' cards, each when the block is in use.
void WriteBlocks(vorn::CTextArchive& ar, std::initializer_list<CMxBlockRecord*> blocks) {
  // IsEmpty decides here, so a block that must appear even when empty has to call SaveCard itself,
  // as m_output does.
  for (CMxBlockRecord* block : blocks)
    if (!block->IsEmpty()) block->SaveCard(ar);
}

// The elastic beams, with the card form their table keeps.
void WriteElasticBeams(vorn::CTextArchive& ar, CGPropertyTable& table) {
  // g_nGPropertyForm is global and keeps the table's form after the write. A negative form means
  // the table has none of its own, and the current global form stays.
  if (table.GetForm() >= 0) g_nGPropertyForm = table.GetForm();
  WriteSection(ar, table);
}

// The initial forces after the initial stresses: when the stresses wrote a
// row, the forces continue their section without a keyword line of their own.
void WriteStressesAndForces(vorn::CTextArchive& ar, CPrestressTable& stresses, CPresTable& forces) {
  // The test is on rows written, not on row slots: stresses made up only of empty slots count as
  // none, and the forces then write their own keyword line.
  if (WriteSection(ar, stresses) == 0) {
    WriteSection(ar, forces);
    return;
  }
  // The destructor puts the keyword setting back even when writing the forces throws, for instance
  // on a full disk. Otherwise a later write of this table would lack its keyword line.
  struct KeywordBack {
    CPresTable& table;
    ~KeywordBack() { table.SetKeywordEnabled(0); }
  } keywordBack{forces};
  forces.SetKeywordEnabled(-1);
  WriteSection(ar, forces);
}

}  // namespace

// The direction of the archive decides first: when loading, the mode is ignored and the report of
// ReadSolverText is dropped. When writing, a mode outside -1 to 3 writes nothing.
void CMxDataMng::SerializeText(vorn::CTextArchive& ar, int mode) {
  if (ar.IsLoading()) {
    ReadSolverText(ar);
    return;
  }
  switch (mode) {
    case 0:
    case 3: WriteStaticInput(ar); break;
    case 1: WriteDynamicInput(ar); break;
    case 2: WriteEigenInput(ar); break;
    case -1: WriteFullText(ar); break;
    default: break;
  }
}

// The static input takes the restart and checkpoint blocks numbered 2, the dynamic input those
// numbered 1. Loads, displacements and initial stresses are written here but not in the dynamic or
// eigenvalue input, which take masses instead.
void CMxDataMng::WriteStaticInput(vorn::CTextArchive& ar) {
  if (ar.IsLoading()) return;
  WriteBlocks(ar, {&m_title, &m_setspc});
  WriteSections(ar, {&m_nodes, &m_elements, &m_supports, &m_forces, &m_endisp, &m_pload, &m_materials, &m_sections,
                     &m_pshell, &m_cquad, &m_sufload, &m_cqline, &m_scalar, &m_gap});
  WriteElasticBeams(ar, m_gproperty);
  WriteSections(ar, {&m_nspring, &m_nsp2});
  WriteStressesAndForces(ar, m_prestress, m_pres);
  WriteSections(ar, {&m_creep, &m_strain});
  // The three bearing tables go out through one call as a shared section; a reading gathers such
  // rows in m_hsupportInput and distributes them again.
  WriteHSupportSection(ar, m_movableBearings, m_fixedBearings, m_collisionSprings);
  WriteSections(ar, {&m_cables, &m_pivotBearings, &m_pinRollers, &m_fixedPins, &m_pivotBpb, &m_rbcks, &m_trusses,
                     &m_rigid, &m_ndequal});
  WriteBlocks(ar, {&m_restart2, &m_ckpoint2, &m_analysis});
}

// Only this input and the full text carry the earthquake, damping, base and function data.
void CMxDataMng::WriteDynamicInput(vorn::CTextArchive& ar) {
  if (ar.IsLoading()) return;
  WriteBlocks(ar, {&m_title, &m_setspc});
  WriteSections(ar, {&m_nodes, &m_elements, &m_supports, &m_mass, &m_dforce, &m_materials, &m_sections, &m_scalar,
                     &m_gap});
  WriteElasticBeams(ar, m_gproperty);
  WriteSections(ar, {&m_nspring, &m_nsp2});
  WriteBlocks(ar, {&m_gravity});
  WriteSections(ar, {&m_pshell, &m_cquad, &m_cqline});
  WriteHSupportSection(ar, m_movableBearings, m_fixedBearings, m_collisionSprings);
  WriteSections(ar, {&m_cables, &m_pivotBearings, &m_pinRollers, &m_fixedPins, &m_pivotBpb, &m_rbcks, &m_trusses,
                     &m_rigid, &m_ndequal, &m_quake});
  WriteBlocks(ar, {&m_damping, &m_base, &m_restart1, &m_ckpoint1, &m_initial1, &m_dynamic});
  WriteSections(ar, {&m_functions});
  // Called directly, not through WriteBlocks, so the output card is written even when the block is
  // empty.
  m_output.SaveCard(ar);
}

void CMxDataMng::WriteEigenInput(vorn::CTextArchive& ar) {
  if (ar.IsLoading()) return;
  WriteBlocks(ar, {&m_title, &m_setspc});
  WriteSections(ar, {&m_nodes, &m_elements, &m_supports, &m_mass, &m_dforce, &m_materials, &m_sections, &m_gap});
  WriteElasticBeams(ar, m_gproperty);
  WriteSections(ar, {&m_pshell, &m_cquad, &m_cqline, &m_nspring, &m_nsp2});
  WriteHSupportSection(ar, m_movableBearings, m_fixedBearings, m_collisionSprings);
  WriteSections(ar, {&m_cables, &m_pivotBearings, &m_pinRollers, &m_fixedPins, &m_pivotBpb, &m_rbcks, &m_trusses,
                     &m_rigid, &m_ndequal, &m_scalar});
  WriteBlocks(ar, {&m_gravity});
  // This changes the model itself, not just the text, and the option stays set afterwards. It has
  // to come before the list below, since m_eigen is written ahead of m_initial2.
  if (!m_initial2.IsEmpty()) m_eigen.SetOption(2);
  WriteBlocks(ar, {&m_eigen, &m_initial2});
  m_output.SaveCard(ar);
}

// The full text holds the blocks of all three analyses, so both checkpoint blocks can appear in
// it; a reading tells them apart by their load number. The inspection tables at the end are in
// none of the other inputs.
void CMxDataMng::WriteFullText(vorn::CTextArchive& ar) {
  if (ar.IsLoading()) return;
  WriteBlocks(ar, {&m_title, &m_setspc});
  WriteSections(ar, {&m_nodes, &m_elements, &m_supports, &m_forces, &m_endisp, &m_pload, &m_mass, &m_dforce,
                     &m_materials, &m_sections, &m_scalar, &m_gap, &m_creep, &m_strain, &m_pshell, &m_cquad,
                     &m_sufload, &m_cqline});
  // The elastic beams always, in the current form, keyword line included.
  m_gproperty.SetKeywordMode(1);
  // WriteText is called directly because WriteSection would skip a table without rows, and
  // WriteElasticBeams would replace the current form with the table's.
  m_gproperty.WriteText(ar);
  m_gproperty.SetKeywordMode(1);
  WriteSections(ar, {&m_nspring, &m_nsp2});
  WriteStressesAndForces(ar, m_prestress, m_pres);
  WriteSections(ar, {&m_quake});
  WriteBlocks(ar, {&m_damping, &m_base, &m_gravity});
  // Each bearing table its own section.
  WriteSections(ar, {&m_movableBearings, &m_fixedBearings, &m_collisionSprings, &m_cables, &m_pivotBearings,
                     &m_pinRollers, &m_fixedPins, &m_pivotBpb, &m_rbcks, &m_trusses, &m_rigid, &m_ndequal});
  m_output.SaveCard(ar);
  WriteBlocks(ar, {&m_ckpoint2, &m_restart2});
  if (!m_initial2.IsEmpty()) m_eigen.SetOption(2);
  WriteBlocks(ar, {&m_eigen, &m_initial2, &m_ckpoint1, &m_restart1, &m_initial1, &m_dynamic, &m_analysis});
  WriteSections(ar, {&m_functions});
  for (CDataTable* table : InspectionTables()) WriteSection(ar, *table);
}

std::string SaveSolverText(CMxDataMng& model, const std::string& path, int mode) {
  // The refusal is returned before a temporary file exists. WriteCheckedSolverText runs inside the
  // save, so a failure there is also turned into a message by FileErrorText.
  if (std::string refusal = FindCardOverflow(model, mode); !refusal.empty()) return refusal;
  return FileErrorText(path, [&] {
    vorn::SaveTextFile(path, [&](vorn::CTextArchive& ar) { WriteCheckedSolverText(model, ar, mode); });
  });
}
