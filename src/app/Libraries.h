#pragma once
// The waveform library "WaveList.zfc" and the material library "MatList.zml"
// beside the program: loaded at start, saved at exit.
#include <string>

namespace vorn {
class Prompts;
}

inline constexpr char kWaveLibraryFile[] = "WaveList.zfc";

// Which libraries may be written back at exit: a library whose file was
// damaged stays empty for the session and its file is left as it was.
struct LibraryState {
  bool waveWritable = true;
  bool materialWritable = true;
};

// Loads both libraries from the directory (ending in "/"); a missing file is
// skipped, a damaged one is reported.
LibraryState LoadLibraries(const std::string& dir, vorn::Prompts& prompts);
// Why the library of the file stayed empty at start: the load failure, or ""
// when it loaded or had no file. The editors tell the user.
std::string LibraryProblem(const std::string& file);
// Saves the libraries that may be written, making the directory when it is
// missing; a file that cannot be written is reported with its cause.
void SaveLibraries(const std::string& dir, const LibraryState& state, vorn::Prompts& prompts);
