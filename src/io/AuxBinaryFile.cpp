// The auxiliary binary file of pushover runs (".hot"): the element extension
// records, the effective-failure-length regions, the "/weight" conditions and
// the nodal-load extension records.
#include "io/ErrorText.h"
#include "model/DataMng.h"

std::string CMxDataMng::Serialize4H(const std::string& path) {
  return FileErrorText(path, [&] {
    vorn::SaveArchiveFile(path, [&](vorn::CArchive& ar) {
      // The nodal-load part follows only elements of a version above 200.
      const int elementVersion = m_elements.Serialize4H(ar);
      m_le.Serialize4H(ar);
      m_weight.Serialize4H(ar);
      if (elementVersion > 200) m_forces.Serialize4H(ar);
    });
  });
}
