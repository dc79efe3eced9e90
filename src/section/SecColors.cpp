/*
 * Supplies the section color table, from a text file or, when that gives no color, from a
 * generated palette. LoadSecColors tries ReadSecColors first and falls back on GenerateSecColors;
 * both fill the start of the table and let Repeat cycle those colors through the rest.
 * SecColorFileText writes the same three-number lines that ParseColor reads.
 */
#include "section/SecColors.h"

#include <algorithm>
#include <random>
#include <string_view>
#include <vector>

#include "platform/AtomicFile.h"
#include "platform/FileRead.h"
#include "platform/NumberText.h"

namespace {

// A line is read up to 254 characters; a longer one goes on as the next line.
constexpr size_t kLineLimit = 254;

// Takes the first three tokens between blanks and ignores the rest. Only the low byte of each
// number counts, so 300 becomes 44.
bool ParseColor(std::string_view line, vorn::Color& color) {
  std::vector<std::string_view> tokens;
  size_t at = 0;
  while (tokens.size() < 3) {
    at = line.find_first_not_of(" \t\r\n", at);
    if (at == std::string::npos) break;
    const size_t end = line.find_first_of(" \t\r\n", at);
    tokens.push_back(line.substr(at, end == std::string::npos ? std::string::npos : end - at));
    at = end;
  }
  if (tokens.size() < 3) return false;
  color = vorn::MakeColor(vorn::TextToInt(tokens[0]) & 0xFF, vorn::TextToInt(tokens[1]) & 0xFF,
                          vorn::TextToInt(tokens[2]) & 0xFF);
  return true;
}

int Channel(int a, int b) { return a > b ? a - b : b - a; }
int Red(vorn::Color c) { return c & 0xFF; }
int Green(vorn::Color c) { return (c >> 8) & 0xFF; }
int Blue(vorn::Color c) { return (c >> 16) & 0xFF; }

// Close means a total difference under 96 with no channel more than 64 apart. Grays 100 and 130
// differ by 90 and are too close; a difference of 70 in red alone is enough to tell two colors
// apart.
bool TooClose(vorn::Color a, vorn::Color b) {
  const int dr = Channel(Red(a), Red(b)), dg = Channel(Green(a), Green(b)), db = Channel(Blue(a), Blue(b));
  return dr + dg + db < 96 && dr <= 64 && dg <= 64 && db <= 64;
}

bool Acceptable(vorn::Color c, const std::vector<vorn::Color>& accepted) {
  const int r = Red(c), g = Green(c), b = Blue(c);
  // Turns down near-black and near-white, where all three channels are under 64 or over 210.
  if (r < 64 && g < 64 && b < 64) return false;
  if (r > 210 && g > 210 && b > 210) return false;
  for (vorn::Color other : accepted)
    if (TooClose(c, other)) return false;
  return true;
}

// Needs have above 0 for the modulo. With three colors, entry 3 repeats entry 0 and entry 4
// repeats entry 1.
void Repeat(SecColorTable& colors, size_t have) {
  for (size_t i = have; i < colors.size(); ++i) colors[i] = colors[i % have];
}

}  // namespace

bool ReadSecColors(const std::string& path, SecColorTable& colors) {
  std::string text;
  try {
    text = vorn::ReadWholeFile(path);
  } catch (const vorn::FileReadError&) {
    return false;
  }
  std::vector<vorn::Color> read;
  const std::string_view all(text);
  for (size_t begin = 0; begin < all.size();) {
    const size_t end = std::min(all.find('\n', begin), all.size());
    const std::string_view line = all.substr(begin, end - begin);
    begin = end + 1;
    // Each piece is parsed as a line: 300 characters give pieces of 254 and 46. The break comes
    // before start can pass the end, where substr would throw.
    for (size_t start = 0;; start += kLineLimit) {
      vorn::Color color = 0;
      if (ParseColor(line.substr(start, kLineLimit), color) && read.size() < colors.size()) read.push_back(color);
      if (start + kLineLimit >= line.size()) break;
    }
  }
  // The table is written only after this point, so a failed read leaves it unchanged.
  if (read.empty()) return false;
  std::copy(read.begin(), read.end(), colors.begin());
  Repeat(colors, read.size());
  return true;
}

void GenerateSecColors(SecColorTable& colors) {
  constexpr size_t kGenerated = 24;
  // The fixed seed gives the same palette on every run.
  std::minstd_rand source(20140501u);
  const auto span = static_cast<long long>(source.max() - source.min());
  // Scales to 0..255 in 64 bits, as the generator's range times 255 does not fit in 32.
  auto channel = [&] { return static_cast<int>(static_cast<long long>(source() - source.min()) * 255 / span); };
  std::vector<vorn::Color> accepted;
  while (accepted.size() < kGenerated) {
    // Drawn in separate initializers to fix the order; as arguments of one call they could be
    // evaluated in any order and change the palette.
    const int r = channel(), g = channel(), b = channel();
    const vorn::Color candidate = vorn::MakeColor(r, g, b);
    if (Acceptable(candidate, accepted)) accepted.push_back(candidate);
  }
  std::copy(accepted.begin(), accepted.end(), colors.begin());
  Repeat(colors, kGenerated);
}

SecColorTable LoadSecColors(const std::string& path) {
  SecColorTable colors{};
  if (!ReadSecColors(path, colors)) GenerateSecColors(colors);
  return colors;
}

std::string SecColorFileText(const SecColorTable& colors) {
  std::string text;
  // 14 is the longest line, "255  255  255" with its line break.
  text.reserve(colors.size() * 14);
  for (vorn::Color c : colors) text += vorn::StrFormat("%d  %d  %d\n", Red(c), Green(c), Blue(c));
  return text;
}

void WriteSecColors(const std::string& path, const SecColorTable& colors) {
  vorn::WriteFileAtomically(path, SecColorFileText(colors));
}
