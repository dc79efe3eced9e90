#include "app/ProgramPaths.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

std::string g_strExeDir;
std::string g_strDataDir;

namespace {

std::string WithSlash(const std::string& dir) { return !dir.empty() && dir.back() == '/' ? dir : dir + "/"; }

}  // namespace

void SetProgramDirectories(const std::string& programDir, const std::string& userDataDir) {
  g_strExeDir = WithSlash(programDir);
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
  std::error_code failed;
  const std::filesystem::path absolute = std::filesystem::absolute(path, failed);
  return failed ? path : absolute.lexically_normal().string();
}
