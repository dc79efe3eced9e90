#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <stdexcept>
#include <system_error>

namespace vorn {
namespace {

// Carries the system's error number, so that a caller can tell the causes apart.
std::system_error Failure(const std::string& what, const std::string& path, int error) {
  return std::system_error(error, std::generic_category(), what + " " + path);
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The end of the chain of symbolic links that starts at the path (the path
// itself when it is no link). A link may name a file that does not exist yet.
std::string FollowLinks(const std::string& path) {
  std::string current = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat info;
    if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
    std::string link(PATH_MAX, '\0');
    const ssize_t n = ::readlink(current.c_str(), link.data(), link.size());
    if (n < 0) throw Failure("cannot follow the link", path, errno);
    if (n == 0 || static_cast<size_t>(n) == link.size()) throw Failure("cannot follow the link", path, ENAMETOOLONG);
    link.resize(static_cast<size_t>(n));
    const size_t slash = current.rfind('/');
    current = link[0] == '/' || slash == std::string::npos ? link : current.substr(0, slash + 1) + link;
  }
  throw Failure("cannot follow the link", path, ELOOP);
}

// Gives the new file the owner, group and permissions of the file it
// replaces, as far as the system lets this user; a new file gets the
// permissions the user's mask leaves.
void TakeOverAttributes(int fd, const std::string& target) {
  struct stat existing;
  if (::stat(target.c_str(), &existing) != 0) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    return;
  }
  struct stat created;
  if (::fstat(fd, &created) == 0 && (created.st_uid != existing.st_uid || created.st_gid != existing.st_gid)) {
    // Only a privileged user may give a file away; a member of the group may
    // still keep the group.
    if (::fchown(fd, existing.st_uid, existing.st_gid) != 0)
      (void)::fchown(fd, static_cast<uid_t>(-1), existing.st_gid);
  }
  ::fchmod(fd, existing.st_mode & 07777);  // after the owner: a change of owner clears set-id bits
}

// A rename may replace a file the user may not write; such a file is
// refused as writing into it would be. A missing target is made new.
void RefuseUnwritable(const std::string& target, const std::string& path) {
  if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) == 0) return;
  const int error = errno;
  if (error == EACCES || error == EPERM || error == EROFS || error == ETXTBSY) throw Failure("cannot write", path, error);
}

// Puts the folder's new entry on disk, so that the rename survives a crash.
void SyncFolder(const std::string& folder, const std::string& path) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;  // a folder that may be written but not read: the rename stands
  const bool synced = ::fsync(fd) == 0 || errno == EINVAL;  // EINVAL: the file system does not sync folders
  const int error = errno;
  ::close(fd);
  if (!synced) throw Failure("cannot write the folder of", path, error);
}

}  // namespace

CAtomicFile::CAtomicFile(const std::string& path) : m_strPath(path), m_strTarget(FollowLinks(path)) {
  RefuseUnwritable(m_strTarget, m_strPath);
  m_strTemp = m_strTarget + ".tmpXXXXXX";
  m_nFd = ::mkostemp(m_strTemp.data(), O_CLOEXEC);
  if (m_nFd < 0) throw Failure("cannot create a file beside", m_strPath, errno);
}

CAtomicFile::~CAtomicFile() { Discard(); }

void CAtomicFile::Discard() {
  if (m_nFd < 0) return;
  ::close(m_nFd);
  m_nFd = -1;
  ::unlink(m_strTemp.c_str());
}

void CAtomicFile::Write(std::string_view bytes) {
  if (m_nFd < 0) throw Failure("cannot write", m_strPath, EBADF);
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(m_nFd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw Failure("cannot write", m_strPath, errno);
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
}

void CAtomicFile::Commit() {
  if (m_nFd < 0) throw Failure("cannot write", m_strPath, EBADF);
  TakeOverAttributes(m_nFd, m_strTarget);
  if (::fsync(m_nFd) != 0) throw Failure("cannot write", m_strPath, errno);
  const int fd = m_nFd;
  m_nFd = -1;
  if (::close(fd) != 0) {
    const int error = errno;
    ::unlink(m_strTemp.c_str());
    throw Failure("cannot write", m_strPath, error);
  }
  // Made before the rename, so that a lack of memory cannot fail a save that is done.
  const std::string folder = FolderOf(m_strTarget);
  if (std::rename(m_strTemp.c_str(), m_strTarget.c_str()) != 0) {
    const int error = errno;
    ::unlink(m_strTemp.c_str());
    throw Failure("cannot replace", m_strPath, error);
  }
  SyncFolder(folder, m_strPath);
}

void WriteFileAtomically(const std::string& path, std::string_view bytes) {
  CAtomicFile file(path);
  file.Write(bytes);
  file.Commit();
}

}  // namespace vorn
