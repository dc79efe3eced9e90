/*
 * Opens a regular file, checks its size against a limit and reads its bytes, turning each failed
 * system call into a FileReadError that carries both a full message and the bare cause. The
 * constructor of CFileReader does all the checking, so an object that exists holds an open
 * descriptor until its destructor closes it. ReadWholeFile builds on it and copes with a file
 * whose size changes between measuring and reading.
 */
#include "platform/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/FileFailure.h"
#include "platform/NumberText.h"

namespace vorn {
namespace {

using Reason = FileReadError::Reason;

FileReadError CannotOpen(const std::string& path, const std::string& why, bool missing = false) {
  return FileReadError(Reason::cannotOpen, "ﾌｧｲﾙ" + path + "が開けません(" + why + ")", why, missing);
}

FileReadError CannotOpen(const std::string& path, int error) {
  // Only ENOENT counts as missing; ENOTDIR, for one, gives a cause text but leaves the flag false.
  return CannotOpen(path, FileErrorCauseText(error, FileAccess::read), error == ENOENT);
}

FileReadError CannotRead(const std::string& path, int error) {
  const std::string why = FileErrorCauseText(error, FileAccess::read);
  return FileReadError(Reason::cannotOpen, "ﾌｧｲﾙ" + path + "が読めません(" + why + ")", why);
}

FileReadError TooLarge(const std::string& path, size_t limit) {
  const std::string why = StrFormat("大きすぎます(上限 %zu ﾊﾞｲﾄ)", limit);
  return FileReadError(Reason::tooLarge, "ﾌｧｲﾙ" + path + "は" + why, why);
}

FileReadError NoMemory(const std::string& path) {
  return FileReadError(Reason::tooLarge, "ﾌｧｲﾙ" + path + "を読むためのﾒﾓﾘが足りません", "ﾒﾓﾘ不足");
}

constexpr const char kNotRegular[] = "通常のﾌｧｲﾙではありません";

}  // namespace

CFileReader::CFileReader(const std::string& path, size_t limit) : m_strPath(path) {
  // Look before opening: opening a pipe waits for a writer, and opening a
  // device may do something.
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) throw CannotOpen(path, errno);
  if (!S_ISREG(info.st_mode)) throw CannotOpen(path, kNotRegular);
  // O_NONBLOCK keeps the opening from waiting if a pipe has taken the place of the file since the
  // look.
  m_nFd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (m_nFd < 0) throw CannotOpen(path, errno);
  // The path may have been replaced between the look and the opening.
  const bool measured = ::fstat(m_nFd, &info) == 0;
  // Saved at once, because the close below may overwrite errno.
  const int error = errno;
  if (!measured || !S_ISREG(info.st_mode) || info.st_size < 0 || static_cast<uint64_t>(info.st_size) > limit) {
    ::close(m_nFd);
    // The descriptor is closed by hand above since the destructor does not run when a constructor
    // throws. A failed fstat is told first, as info then still holds the values of the earlier
    // stat.
    if (!measured) throw CannotRead(path, error);
    if (!S_ISREG(info.st_mode)) throw CannotOpen(path, kNotRegular);
    throw TooLarge(path, limit);
  }
  m_nSize = static_cast<size_t>(info.st_size);
}

CFileReader::~CFileReader() { ::close(m_nFd); }

size_t CFileReader::Read(char* data, size_t count) {
  size_t filled = 0;
  while (filled < count) {
    const ssize_t n = ::read(m_nFd, data + filled, count - filled);
    if (n < 0) {
      // A signal interrupted the read before any byte came; the same request is made again.
      if (errno == EINTR) continue;
      throw CannotRead(m_strPath, errno);
    }
    if (n == 0) break;
    filled += static_cast<size_t>(n);
  }
  return filled;
}

std::string ReadWholeFile(const std::string& path, size_t limit) {
  CFileReader file(path, limit);
  try {
    std::string content(file.Size(), '\0');
    const size_t filled = file.Read(content.data(), content.size());
    if (filled < content.size()) {
      content.resize(filled);  // the file shrank since it was measured
      return content;
    }
    // The file may have grown since it was measured: read on, up to the bound.
    char more[4096];
    // An unchanged file ends this loop at its first read, which returns 0. A file that reports
    // size 0 but has content is read entirely here.
    while (const size_t n = file.Read(more, sizeof more)) {
      if (content.size() + n > limit) throw TooLarge(path, limit);
      content.append(more, n);
    }
    return content;
  } catch (const FileReadError&) {
    // Keeps the TooLarge and read errors from above as they are; the handler below would otherwise
    // turn them into a lack of memory.
    throw;
  } catch (const std::exception&) {  // no memory for the bytes
    throw NoMemory(path);
  }
}

}  // namespace vorn
