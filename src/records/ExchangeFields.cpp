/*
 * Classifies exchange lines by their first character and cuts them by moving a view over the
 * caller's text, which must outlive the pieces.
 */
#include "records/ExchangeFields.h"

int ReadExchangeDataLine(vorn::CTextArchive& ar, std::string& line) {
  if (!ar.ReadLine(line)) return 0;
  if (line.empty()) return 1;
  if (line[0] == '"') return 0;
  return -1;
}

std::string_view NextExchangeField(std::string_view& rest) {
  const size_t comma = rest.find(',');
  std::string_view field = rest.substr(0, comma);
  rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
  return field;
}

std::string_view NextExchangeValue(std::string_view& rest) {
  // Not cut at the comma: "3,4" is returned whole and leaves "4".
  const std::string_view value = rest;
  const size_t comma = rest.find(',');
  if (comma != std::string_view::npos) rest = rest.substr(comma + 1);
  return value;
}
