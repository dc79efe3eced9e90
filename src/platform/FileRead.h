#pragma once
// Reading a whole file into memory, the one way every reader of the system
// takes a file: only a regular file is opened, at most a bound chosen for
// the kind of file is read, and the bytes arrive with one read into a
// buffer sized once. Every failure, a lack of memory included, becomes a
// FileReadError with the message for the user.
#include <cstddef>
#include <stdexcept>
#include <string>

namespace vorn {

// Bounds of the files read whole, by kind: far above what 65,536 rows in
// every table take, far below what would exhaust the memory.
inline constexpr size_t kMaxDocumentBytes = size_t{1} << 30;
inline constexpr size_t kMaxLibraryBytes = size_t{256} << 20;
inline constexpr size_t kMaxTextFileBytes = size_t{1} << 30;

// The bytes a reader or a writer of a large file holds at a time: read or
// written through a window of this size, kept from one window to the next, a
// file never needs fresh memory of its own size.
inline constexpr size_t kFileChunkBytes = size_t{256} << 10;

class FileReadError : public std::runtime_error {
 public:
  enum class Reason {
    cannotOpen,  // missing, not a regular file, no permission, or the read failed
    tooLarge,    // above the bound, or more than the memory can hold
  };
  FileReadError(Reason reason, const std::string& message, std::string cause, bool missing = false)
      : std::runtime_error(message), m_reason(reason), m_strCause(std::move(cause)), m_bMissing(missing) {}
  Reason reason() const { return m_reason; }
  // Why, in the words of the message without the file's name.
  const std::string& Cause() const { return m_strCause; }
  // There is no file of the name (a file that is there but cannot be opened is not missing).
  bool Missing() const { return m_bMissing; }

 private:
  Reason m_reason;
  std::string m_strCause;
  bool m_bMissing;
};

// A regular file of at most `limit` bytes, open for reading. A directory, a
// device or a named pipe is refused without reading from it, so it can
// neither block nor fill the memory. Throws FileReadError.
class CFileReader {
 public:
  CFileReader(const std::string& path, size_t limit);
  ~CFileReader();
  CFileReader(const CFileReader&) = delete;
  CFileReader& operator=(const CFileReader&) = delete;

  // The size measured when the file was opened.
  size_t Size() const { return m_nSize; }
  const std::string& Path() const { return m_strPath; }

  // Reads up to `count` bytes; fewer only where the file ends. Throws FileReadError.
  size_t Read(char* data, size_t count);

 private:
  std::string m_strPath;
  size_t m_nSize = 0;
  int m_nFd = -1;
};

// The bytes of the regular file at `path`, at most `limit` of them, read with
// one read into a buffer sized once. Throws FileReadError.
std::string ReadWholeFile(const std::string& path, size_t limit = kMaxTextFileBytes);

}  // namespace vorn
