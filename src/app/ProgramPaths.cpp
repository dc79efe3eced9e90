/*
 * Sets the shared program and data directories, both ending in a slash, and helps with absolute
 * paths and new folders. SetProgramDirectories must run before the two globals are read, as they
 * start empty.
 */
#include "app/ProgramPaths.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>

std::string g_strExeDir;
std::string g_strDataDir;

namespace {

std::string WithSlash(const std::string& dir) { return !dir.empty() && dir.back() == '/' ? dir : dir + "/"; }

}  // namespace

void SetProgramDirectories(const std::string& programDir, const std::string& userDataDir) {
  g_strExeDir = WithSlash(programDir);
  // A program folder that can be written to holds the data too; otherwise the user's folder takes
  // it.
  if (::access(g_strExeDir.c_str(), W_OK) == 0) {
    g_strDataDir = g_strExeDir;
    return;
  }
  std::error_code ignored;
  std::filesystem::create_directories(userDataDir, ignored);
  g_strDataDir = WithSlash(userDataDir);
}

std::string AbsolutePath(const std::string& path) {
  if (path.empty()) return path;
  std::string whole = path;
  if (path.front() != '/') {
    std::error_code failed;
    const std::filesystem::path current = std::filesystem::current_path(failed);
    if (failed) return path;
    whole = current.string() + "/" + path;
  }
  // ".." stays: after a linked folder the system takes it from where the link
  // leads, which the text does not know.
  std::string absolute;
  // Empty parts and "." drop out: "/a//./b/" becomes "/a/b". The last part may have no slash after
  // it, so npos is cut to the length.
  for (size_t from = 0; from < whole.size();) {
    const size_t slash = std::min(whole.find('/', from), whole.size());
    const std::string_view part(whole.data() + from, slash - from);
    if (!part.empty() && part != ".") (absolute += '/') += part;
    from = slash + 1;
  }
  return absolute.empty() ? "/" : absolute;
}

void MakeFolder(const std::string& dir) {
  std::error_code failed;
  std::filesystem::create_directories(dir, failed);
  // A folder that already exists is no failure.
  if (failed) throw std::system_error(failed, "cannot make the folder " + dir);
}
