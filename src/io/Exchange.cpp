// The exchange format: nodes, line elements, supports and nodal masses under
// their quoted tags, and the Rayleigh damping read from its label.
#include "io/Exchange.h"

#include <iterator>

#include "io/ErrorText.h"
#include "io/ReadingRollback.h"

void CMxDataMng::SerializeExchange(CTextArchive& ar) {
  CDataTable* const tables[] = {&m_nodes, &m_elements, &m_supports, &m_mass};
  if (ar.IsStoring()) {
    for (CDataTable* table : tables)
      if (table->GetRowCount()) table->WriteTagged(ar);
    return;
  }
  CReadingRollback rollback({std::begin(tables), std::end(tables)});
  rollback.Keep(m_damping);
  // A reader leaves in hand the line that ended its section: a tag line is
  // offered again at once (also right after the damping label), anything
  // else is passed over.
  std::string line;
  bool inHand = ar.ReadLine(line);
  while (inHand) {
    bool read = false;
    for (CDataTable* table : tables)
      if (table->MatchTag(line)) {
        table->ReadTagged(ar, line);
        read = true;
        break;
      }
    if (!read && m_damping.MatchLabel(line)) {
      m_damping.ReadExchange(ar, line);
      read = true;
    }
    if (read && !line.empty()) continue;
    inHand = ar.ReadLine(line);
  }
  rollback.Done();
}

std::string SaveExchange(CMxDataMng& model, const std::string& path) {
  return ErrorText([&] {
    CTextArchive ar;
    model.SerializeExchange(ar);
    ar.SaveToFile(path);
  });
}

std::string LoadExchange(CMxDataMng& model, const std::string& path) {
  return ErrorText([&] {
    CTextArchive ar = CTextArchive::FromFile(path);
    model.SerializeExchange(ar);
  });
}
