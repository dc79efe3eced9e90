// The paths the program takes and the files it keeps beside itself: a path
// made absolute names the file the system opens, and a file that cannot be
// written says why.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/Libraries.h"
#include "app/ProgramPaths.h"
#include "app/RunData.h"
#include "platform/FileFailure.h"
#include "platform/FileRead.h"
#include "platform/Prompts.h"
#include "support/TempFolder.h"

TEST(ProgramPaths, AbsolutePathKeepsDotDotThroughALinkedFolder) {
  TempFolder folder;
  // ln leads to real/deep, so ln/.. is real, not the test's folder.
  std::filesystem::create_directories(folder.File("real/deep"));
  std::filesystem::create_directories(folder.File("b"));
  std::filesystem::create_directories(folder.File("real/b"));
  std::filesystem::create_directory_symlink(folder.File("real/deep"), folder.File("ln"));
  folder.Write("real/b/doc.fem", "linked");
  folder.Write("b/doc.fem", "beside");

  CurrentFolder current(folder.Path());
  const std::string cwd = std::filesystem::current_path().string();
  const std::string path = AbsolutePath("ln/../b/doc.fem");
  EXPECT_EQ(path, cwd + "/ln/../b/doc.fem");
  EXPECT_EQ(vorn::ReadWholeFile(path), vorn::ReadWholeFile("ln/../b/doc.fem"));
  EXPECT_EQ(vorn::ReadWholeFile(path), "linked");

  const struct {
    std::string path;
    std::string absolute;
  } cases[] = {
      {"", ""},
      {"doc.fem", cwd + "/doc.fem"},
      {"./b//./doc.fem", cwd + "/b/doc.fem"},
      {"/w/./x/../y.fem", "/w/x/../y.fem"},
      {"//w///y.fem", "/w/y.fem"},
      {"/w/dir/", "/w/dir"},
      {"/", "/"},
  };
  for (const auto& c : cases) EXPECT_EQ(AbsolutePath(c.path), c.absolute) << c.path;
}

namespace {

// While it lives the process acts as an ordinary user, so that permissions
// hold for a test run as root as well.
class OrdinaryUser {
 public:
  OrdinaryUser() : m_bChanged(::geteuid() == 0 && ::seteuid(65534) == 0) {}
  ~OrdinaryUser() {
    if (m_bChanged) {
      EXPECT_EQ(::seteuid(0), 0);
    }
  }
  bool Holds() const { return ::geteuid() != 0; }

 private:
  bool m_bChanged;
};

}  // namespace

// run.dat and the libraries in a folder that cannot be written, or in one
// missing below such a folder, report the access, not the path.
TEST(ProgramFiles, AFolderWithoutWriteAccessIsReportedAsSuch) {
  TempFolder folder;
  std::filesystem::create_directories(folder.File("ro"));
  ASSERT_EQ(::chmod(folder.Path().c_str(), 0755), 0);
  ASSERT_EQ(::chmod(folder.File("ro").c_str(), 0555), 0);
  const std::string denied = "\n\nﾌｧｲﾙｱｸｾｽ禁止";
  for (const std::string& dir : {folder.File("ro/"), folder.File("ro/missing/data/")}) {
    SCOPED_TRACE(dir);
    vorn::ScriptedPrompts prompts;
    std::string runDataFailure;
    {
      OrdinaryUser user;
      if (!user.Holds()) GTEST_SKIP() << "run as root and cannot act as another user: permissions do not stop writes";
      try {
        WriteRunData(dir + kRunDataFile, "/w/b.fem");
        ADD_FAILURE() << "written";
      } catch (const std::exception& e) {
        runDataFailure = e.what();
        EXPECT_EQ(vorn::WithCause("x", vorn::FileFailureCause(e)), "x" + denied) << e.what();
      }
      SaveLibraries(dir, LibraryState{}, prompts);
    }
    ASSERT_EQ(prompts.shown.size(), 2u);
    EXPECT_EQ(prompts.shown[0], dir + kWaveLibraryFile + " を保存できませんでした" + denied);
    EXPECT_EQ(prompts.shown[1], dir + "MatList.zml を保存できませんでした" + denied);
  }
  EXPECT_EQ(folder.Entries(), 1u);
  EXPECT_TRUE(std::filesystem::is_empty(folder.File("ro")));
}

// A missing data folder is made when its files are written.
TEST(ProgramFiles, AMissingFolderIsMadeForTheFiles) {
  TempFolder folder;
  const std::string dir = folder.File("user/data/");
  WriteRunData(dir + kRunDataFile, "/w/b.fem");
  EXPECT_EQ(vorn::ReadWholeFile(dir + kRunDataFile), RunDataText("/w/b.fem"));
  vorn::ScriptedPrompts prompts;
  SaveLibraries(folder.File("lib/"), LibraryState{}, prompts);
  EXPECT_TRUE(prompts.shown.empty());
  EXPECT_TRUE(std::filesystem::exists(folder.File("lib/") + kWaveLibraryFile));
}
