#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/AtomicFile.h"
#include "platform/FileFailure.h"
#include "platform/FileRead.h"
#include "support/OrdinaryUser.h"
#include "support/TempFolder.h"

using namespace vorn;

namespace {

struct stat Lstat(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
  return info;
}

}  // namespace

TEST(AtomicFile, ReplacesTheTargetOnlyWhenComplete) {
  TempFolder folder;
  const std::string path = folder.File("model.fem");
  WriteFileAtomically(path, "old");
  WriteFileAtomically(path, "new contents");
  EXPECT_EQ(ReadWholeFile(path), "new contents");
  // A target in a folder that does not exist fails and leaves nothing behind.
  EXPECT_THROW(WriteFileAtomically(folder.File("missing/x.fem"), "x"), std::runtime_error);
  // A file abandoned before its commit leaves the target whole.
  {
    CAtomicFile file(path);
    file.Write("half");
  }
  EXPECT_EQ(ReadWholeFile(path), "new contents");
  EXPECT_EQ(folder.Entries(), 1u);
}

TEST(AtomicFile, ANewFileGetsThePermissionsTheMaskLeaves) {
  TempFolder folder;
  const mode_t mask = ::umask(027);
  WriteFileAtomically(folder.File("new.fem"), "x");
  ::umask(mask);
  EXPECT_EQ(Lstat(folder.File("new.fem")).st_mode & 07777, 0640u);
}

// Saving through a link writes the link's target and keeps the link; the
// replaced file keeps its permissions, and its owner and group where the
// user may give them.
TEST(AtomicFile, SavesThroughLinksAndKeepsModeOwnerAndGroup) {
  TempFolder folder;
  std::filesystem::create_directory(folder.File("real"));
  const std::string target = folder.File("real/model.fem");
  WriteFileAtomically(target, "old");
  ASSERT_EQ(::chmod(target.c_str(), 0604), 0);
  const bool privileged = ::geteuid() == 0;
  if (privileged) {
    ASSERT_EQ(::chown(target.c_str(), 1234, 5678), 0);
  }
  const struct stat before = Lstat(target);
  // A relative link to the file, and a link to that link from another folder.
  ASSERT_EQ(::symlink("real/model.fem", folder.File("link.fem").c_str()), 0);
  std::filesystem::create_directory(folder.File("other"));
  ASSERT_EQ(::symlink(folder.File("link.fem").c_str(), folder.File("other/chain.fem").c_str()), 0);

  for (const std::string& via : {folder.File("link.fem"), folder.File("other/chain.fem")}) {
    SCOPED_TRACE(via);
    WriteFileAtomically(via, "saved through " + via);
    EXPECT_TRUE(S_ISLNK(Lstat(via).st_mode));
    EXPECT_EQ(ReadWholeFile(target), "saved through " + via);
    const struct stat after = Lstat(target);
    EXPECT_TRUE(S_ISREG(after.st_mode));
    EXPECT_EQ(after.st_mode & 07777, 0604u);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
  }
  EXPECT_EQ(std::filesystem::read_symlink(folder.File("link.fem")), "real/model.fem");

  // A link to a file not yet there creates it.
  ASSERT_EQ(::symlink("real/later.fem", folder.File("later.fem").c_str()), 0);
  WriteFileAtomically(folder.File("later.fem"), "first");
  EXPECT_TRUE(S_ISLNK(Lstat(folder.File("later.fem")).st_mode));
  EXPECT_EQ(ReadWholeFile(folder.File("real/later.fem")), "first");

  // A loop of links is refused and changes nothing.
  ASSERT_EQ(::symlink("loop-b", folder.File("loop-a").c_str()), 0);
  ASSERT_EQ(::symlink("loop-a", folder.File("loop-b").c_str()), 0);
  EXPECT_THROW(WriteFileAtomically(folder.File("loop-a"), "x"), std::runtime_error);
  EXPECT_TRUE(S_ISLNK(Lstat(folder.File("loop-a")).st_mode));
}

// The rename would replace a file the user may not write, in a folder the
// user may write: such a file is refused with the access cause and stays
// whole, directly or through a link. A missing file is still made.
TEST(AtomicFile, RefusesAnExistingFileTheUserMayNotWrite) {
  OrdinaryUserFolder folder;
  const std::string locked = folder.Write("locked.fem", "whole");
  ASSERT_EQ(::chmod(locked.c_str(), 0444), 0);
  ASSERT_EQ(::symlink("locked.fem", folder.File("link.fem").c_str()), 0);
  ASSERT_EQ(::chmod(folder.Path().c_str(), 0777), 0);
  OrdinaryUser user(folder.Path());
  if (!user.Holds()) GTEST_SKIP() << user.WhyNot();
  for (const std::string& path : {locked, folder.File("link.fem")}) {
    SCOPED_TRACE(path);
    try {
      WriteFileAtomically(path, "replaced");
      ADD_FAILURE() << "written";
    } catch (const std::exception& e) {
      EXPECT_EQ(FileFailureCause(e), "ﾌｧｲﾙｱｸｾｽ禁止") << e.what();
    }
    EXPECT_EQ(ReadWholeFile(locked), "whole");
  }
  WriteFileAtomically(folder.File("new.fem"), "new");
  EXPECT_EQ(ReadWholeFile(folder.File("new.fem")), "new");
  EXPECT_EQ(folder.Entries(), 3u) << "nothing left beside the files";
}
