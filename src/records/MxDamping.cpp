/*
 * Keeps the four damping values in one order, constant then frequency for each pair, across card,
 * archive and exchange text. Either kind of reading marks the block as in use.
 */
#include "records/MxDamping.h"

#include "platform/NumberText.h"
#include "records/ExchangeFields.h"

CMxDamping::CMxDamping() {
  m_strKeyword = "/damping";
  m_strLabel = "\"RDAMP\"";
  m_bDefault = 0;
}

const RowLayout<CMxDamping>& CMxDamping::Layout() {
  using R = CMxDamping;
  // The defaults flag is stored here in addition to the block part; dropping it would shift the
  // archive.
  static const RowLayout<R> layout{
      .card = {{{&R::m_dH1, &R::m_dF1, &R::m_dH2, &R::m_dF2}}},
      .stored = {&R::m_dH1, &R::m_dF1, &R::m_dH2, &R::m_dF2, &R::m_bDefault},
  };
  return layout;
}

int CMxDamping::WriteExchange(std::string& out) {
  out = m_strLabel + "\n";
  // Empty before the first value, so four values get three commas.
  const char* separator = "";
  for (double value : {m_dH1, m_dF1, m_dH2, m_dF2}) {
    out += separator;
    out += vorn::FormatExp3(value, 15, 6);
    separator = ",";
  }
  out += "\n";
  return 1;
}

int CMxDamping::ReadExchange(vorn::CTextArchive& ar, std::string& line) {
  const int read = ReadExchangeDataLine(ar, line);
  // A result of 0 or more is final; a negative one means the line holds data to parse.
  if (read >= 0) return read;
  std::string_view rest = line;
  for (double* value : {&m_dH1, &m_dF1, &m_dH2, &m_dF2}) {
    *value = FileReal(NextExchangeValue(rest));
  }
  m_bDefault = 0;
  return 1;
}

void CMxDamping::ResetDefaults() {
  m_bDefault = 1;
  m_dH1 = m_dF1 = m_dH2 = m_dF2 = 0;
}
