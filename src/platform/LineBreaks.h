#pragma once
// The line ends of a text as every reader of the program takes them: a line
// feed, a carriage return, or a carriage return with a line feed after it
// each end one line.
#include <string_view>
#include <vector>

namespace vorn {

// Offset of the first line end at or after `from`; npos when none follows.
size_t FindLineBreak(std::string_view text, size_t from = 0);
// Bytes of the line end at `at`: 2 for CR LF, else 1.
size_t LineBreakLength(std::string_view text, size_t at);
// The lines of the text without their line ends; text after the last line
// end is a last line of its own.
std::vector<std::string_view> SplitLines(std::string_view text);

// The UTF-8 byte order mark that some editors put before a text.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace vorn
