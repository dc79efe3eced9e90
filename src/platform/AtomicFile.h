#pragma once
// Writing a file so that it is either replaced whole or left as it was.
#include <string>
#include <string_view>

namespace vorn {

// A file being written beside its target. The bytes go to a temporary file
// in the target's folder; Commit puts them on disk and renames the temporary
// file over the target. Without a commit (a failure, an exception) the
// temporary file is removed and the target stays whole.
//
// A target that exists and that the user may not write is refused at once,
// as the system refuses writing into it (the rename alone would replace it).
// A target that is a symbolic link is written through the link: its target
// is replaced and the link stays. A replaced file keeps its permissions and,
// where the system permits, its owner and group; a new file gets the usual
// permissions. Every failure throws std::system_error (a std::runtime_error)
// with the system's error number and a message naming the file.
class CAtomicFile {
 public:
  explicit CAtomicFile(const std::string& path);
  ~CAtomicFile();
  CAtomicFile(const CAtomicFile&) = delete;
  CAtomicFile& operator=(const CAtomicFile&) = delete;

  void Write(std::string_view bytes);
  void Commit();

  // The file the bytes replace: the path, or the end of its chain of links.
  const std::string& Target() const { return m_strTarget; }

 private:
  void Discard();

  std::string m_strPath;    // as the caller named it, for messages
  std::string m_strTarget;  // the file replaced
  std::string m_strTemp;
  int m_nFd = -1;
};

// Writes the bytes through a CAtomicFile in one go.
void WriteFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace vorn
