#include "platform/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>

#include "platform/NumberText.h"

namespace vorn {
namespace {

using Reason = FileReadError::Reason;

FileReadError CannotOpen(const std::string& path, const char* why) {
  return FileReadError(Reason::cannotOpen, "ﾌｧｲﾙ" + path + "が開けません(" + why + ")");
}

FileReadError CannotRead(const std::string& path, int error) {
  return FileReadError(Reason::cannotOpen, "ﾌｧｲﾙ" + path + "が読めません(" + std::strerror(error) + ")");
}

FileReadError TooLarge(const std::string& path, size_t limit) {
  return FileReadError(Reason::tooLarge, StrFormat("ﾌｧｲﾙ%sは大きすぎます(上限 %zu ﾊﾞｲﾄ)", path.c_str(), limit));
}

FileReadError NoMemory(const std::string& path) {
  return FileReadError(Reason::tooLarge, "ﾌｧｲﾙ" + path + "を読むためのﾒﾓﾘが足りません");
}

constexpr const char kNotRegular[] = "通常のﾌｧｲﾙではありません";

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Reads into [data, data + size) until it is full or the file ends; the
// number of bytes read.
size_t ReadInto(int fd, char* data, size_t size, const std::string& path) {
  size_t filled = 0;
  while (filled < size) {
    const ssize_t n = ::read(fd, data + filled, size - filled);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw CannotRead(path, errno);
    }
    if (n == 0) break;
    filled += static_cast<size_t>(n);
  }
  return filled;
}

std::string ReadOpenFile(int fd, size_t size, size_t limit, const std::string& path) {
  std::string content(size, '\0');
  size_t filled = ReadInto(fd, content.data(), size, path);
  if (filled < size) {
    content.resize(filled);  // the file shrank since it was measured
    return content;
  }
  // The file may have grown since it was measured: read on, up to the bound.
  char more[4096];
  for (;;) {
    const size_t n = ReadInto(fd, more, sizeof more, path);
    if (n == 0) return content;
    if (content.size() + n > limit) throw TooLarge(path, limit);
    content.append(more, n);
  }
}

}  // namespace

std::string ReadWholeFile(const std::string& path, size_t limit) {
  // Look before opening: opening a pipe waits for a writer, and opening a
  // device may do something.
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) throw CannotOpen(path, std::strerror(errno));
  if (!S_ISREG(info.st_mode)) throw CannotOpen(path, kNotRegular);
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) throw CannotOpen(path, std::strerror(errno));
  // The path may have been replaced between the look and the opening.
  if (::fstat(fd.get(), &info) != 0) throw CannotRead(path, errno);
  if (!S_ISREG(info.st_mode)) throw CannotOpen(path, kNotRegular);
  if (info.st_size < 0 || static_cast<uint64_t>(info.st_size) > limit) throw TooLarge(path, limit);
  try {
    return ReadOpenFile(fd.get(), static_cast<size_t>(info.st_size), limit, path);
  } catch (const std::bad_alloc&) {
    throw NoMemory(path);
  } catch (const std::length_error&) {
    throw NoMemory(path);
  }
}

}  // namespace vorn
