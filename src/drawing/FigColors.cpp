/*
 * Builds the drawing's palette by copying a fixed table and overwriting the entries that a text
 * file supplies. The load without a path picks the file in the user's configuration folder, the
 * load with a path reads the head of that file, and the parser turns the text into colours. A
 * missing, short or partly malformed file therefore still yields a full palette.
 */
#include "drawing/FigColors.h"

#include <QStandardPaths>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "platform/FileRead.h"

namespace drawing {

const FigColors& DefaultFigColors() {
  using vorn::MakeColor;
  static const FigColors colors = {
      MakeColor(0, 192, 0),     MakeColor(0, 0, 0),     MakeColor(0, 128, 0),     MakeColor(0, 0, 255),
      MakeColor(0, 128, 128),   MakeColor(192, 192, 192), MakeColor(0, 128, 0),   MakeColor(192, 192, 192),
      MakeColor(128, 0, 0),     MakeColor(128, 0, 128), MakeColor(128, 128, 0),   MakeColor(128, 128, 0),
      MakeColor(0, 128, 128),   MakeColor(255, 0, 255), MakeColor(255, 0, 0),     MakeColor(128, 0, 128),
      MakeColor(0, 0, 255),     MakeColor(0, 128, 128), MakeColor(255, 0, 255),   MakeColor(128, 0, 0),
      MakeColor(0, 0, 255),     MakeColor(128, 0, 0),   MakeColor(128, 0, 0),     MakeColor(0, 128, 0),
      MakeColor(0, 102, 0),
  };
  return colors;
}

namespace {

// The whole numbers of a line separated by commas, blanks, tabs or line ends;
// reading stops at the first field that is not a number.
std::vector<long> LineNumbers(const std::string& line) {
  std::vector<long> numbers;
  size_t pos = 0;
  while (pos < line.size()) {
    pos = line.find_first_not_of(", \t\r\n", pos);
    if (pos == std::string::npos) break;
    const size_t end = line.find_first_of(", \t\r\n", pos);
    const std::string field = line.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
    char* stop = nullptr;
    const long value = std::strtol(field.c_str(), &stop, 10);
    // A field counts only if it is a number to its last character: "12, 34 5x" gives 12 and 34,
    // because strtol stops at the x.
    if (stop == field.c_str() || *stop != '\0') break;
    numbers.push_back(value);
    pos = end == std::string::npos ? line.size() : end;
  }
  return numbers;
}

}  // namespace

FigColors ParseFigColors(const std::string& text) {
  FigColors colors = DefaultFigColors();
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line)) return colors;
  for (int index = 0; index < kFigColorCount && std::getline(in, line); ++index) {
    // The index moves on with each line read, so a blank or malformed line uses up its colour's
    // place and the lines after it still match theirs.
    const std::vector<long> n = LineNumbers(line.substr(0, 254));
    // The mask keeps the low eight bits, so 300 becomes 44 and -1 becomes 255.
    if (n.size() >= 3) colors[index] = vorn::MakeColor(static_cast<int>(n[0] & 0xFF), static_cast<int>(n[1] & 0xFF),
                                                       static_cast<int>(n[2] & 0xFF));
  }
  return colors;
}

FigColors LoadFigColors(const std::string& path) {
  // Only the head of the file holds colours: 26 lines of at most 254 characters.
  constexpr size_t kHeadBytes = size_t{64} << 10;
  try {
    vorn::CFileReader file(path, SIZE_MAX);
    std::string head(kHeadBytes, '\0');
    // Cuts the buffer to what was read, so that its zero padding never reaches the parser.
    head.resize(file.Read(head.data(), head.size()));
    return ParseFigColors(head);
  } catch (const vorn::FileReadError&) {
    return DefaultFigColors();
  }
}

FigColors LoadFigColors() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
  return LoadFigColors((folder + "/fem.clr").toStdString());
}

}  // namespace drawing
