// The exchange format: nodes, line elements, supports and nodal masses under
// their quoted tags, and the Rayleigh damping read from its label.
#include "io/Exchange.h"

#include <iterator>

#include "io/ErrorText.h"
#include "io/TextDispatch.h"
#include "tables/AppendRollback.h"

void CMxDataMng::SerializeExchange(vorn::CTextArchive& ar) {
  CDataTable* const tables[] = {&m_nodes, &m_elements, &m_supports, &m_mass};
  if (ar.IsStoring()) {
    for (CDataTable* table : tables)
      if (table->GetRowCount()) table->WriteTagged(ar);
    return;
  }
  CAppendRollback rollback({std::begin(tables), std::end(tables)});
  rollback.Keep(m_damping);
  std::vector<TextReader> readers;
  for (CDataTable* table : tables)
    readers.push_back({[table](const std::string& line) { return table->MatchTag(line); },
                       [table](vorn::CTextArchive& a, std::string& line) { table->ReadTagged(a, line); }, table});
  readers.push_back({[this](const std::string& line) { return m_damping.MatchLabel(line); },
                     [this](vorn::CTextArchive& a, std::string& line) { m_damping.ReadExchange(a, line); }});
  // A tag line that ends a section is offered again at once, also right
  // after the damping label.
  rollback.Run([&] {
    ReadSections(ar, readers);
    return true;
  });
}

std::string SaveExchange(CMxDataMng& model, const std::string& path) {
  return FileErrorText(path, [&] {
    vorn::SaveTextFile(path, [&](vorn::CTextArchive& ar) { model.SerializeExchange(ar); });
  });
}

std::string LoadExchange(CMxDataMng& model, const std::string& path) {
  return FileErrorText(path, [&] {
    vorn::CTextArchive ar = vorn::CTextArchive::FromFile(path);
    model.SerializeExchange(ar);
  });
}
