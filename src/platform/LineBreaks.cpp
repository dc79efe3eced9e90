/*
 * Finds line ends and cuts a text into views of its lines, which stay valid only as long as the
 * text's own storage does.
 */
#include "platform/LineBreaks.h"

namespace vorn {

size_t FindLineBreak(std::string_view text, size_t from) {
  for (size_t i = from; i < text.size(); ++i)
    if (text[i] == '\n' || text[i] == '\r') return i;
  return std::string_view::npos;
}

size_t LineBreakLength(std::string_view text, size_t at) {
  return text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
}

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (size_t end; (end = FindLineBreak(text, start)) != std::string_view::npos;) {
    lines.push_back(text.substr(start, end - start));
    start = end + LineBreakLength(text, end);
  }
  // A text that ends with a line end gets no empty last line: "a\r\n" gives one.
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

}  // namespace vorn
