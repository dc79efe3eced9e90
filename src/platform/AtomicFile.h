#pragma once
#include <string>
#include <string_view>

namespace vorn {

// Writes the bytes to a temporary file beside the target and renames it over
// the target only when every byte is on disk. Throws std::runtime_error with a
// message naming the file when anything fails; the old file then stays whole.
void WriteFileAtomically(const std::string& path, std::string_view bytes);

// Reads a whole file; throws std::runtime_error when it cannot.
std::string ReadWholeFile(const std::string& path);

}  // namespace vorn
