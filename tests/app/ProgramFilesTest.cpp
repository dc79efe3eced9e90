// The paths the program takes and the files it keeps beside itself: a path
// made absolute names the file the system opens, and a file that cannot be
// written says why.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Libraries.h"
#include "app/ProgramPaths.h"
#include "app/RunData.h"
#include "platform/FileFailure.h"
#include "platform/FileRead.h"
#include "platform/Prompts.h"
#include "support/OrdinaryUser.h"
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

CMxMaterial Material(const std::string& name, int number, double modulus = 205000) {
  CMxMaterial material;
  material.SetComment(name);
  material.m_nNo = number;
  material.m_dE = modulus;
  return material;
}

// A waveform's source settings: the library keeps them, not its number or values.
std::unique_ptr<CMxWave> Wave(const std::string& name, double scale) {
  auto wave = std::make_unique<CMxWave>();
  wave->SetComment(name);
  wave->m_nNo = 3;
  wave->m_dScale = scale;
  return wave;
}

template <class Table>
std::vector<std::string> Names(const Table& library) {
  std::vector<std::string> names;
  for (int i = 0; i < library.GetRowCount(); ++i) names.push_back(library.At(i) ? library.At(i)->GetComment() : "-");
  return names;
}

std::vector<std::string> MaterialFileNames(const std::string& dir) {
  CMaterialsTable file;
  EXPECT_TRUE(LoadMaterialLibrary(file, dir + kMaterialLibraryFile));
  return Names(file);
}

using NameList = std::vector<std::string>;

}  // namespace

// Two programs run over one library: each writes its change when it is made,
// into the file as it then stands, and sees the other's entries from then on.
TEST(ProgramFiles, TwoProgramsChangingOneLibraryKeepEachOthersEntries) {
  TempFolder folder;
  const std::string dir = folder.Path() + "/";
  vorn::ScriptedPrompts prompts;
  CMaterialsTable seed;
  ASSERT_TRUE(PutLibraryMaterial(seed, dir, Material("A", 7), prompts));
  EXPECT_EQ(seed.At(0)->m_nNo, 0) << "a new entry has number 0";

  // Both programs start on the library of A.
  CMaterialsTable first, second;
  ASSERT_TRUE(LoadMaterialLibrary(first, dir + kMaterialLibraryFile));
  ASSERT_TRUE(LoadMaterialLibrary(second, dir + kMaterialLibraryFile));

  ASSERT_TRUE(PutLibraryMaterial(first, dir, Material("B", 2), prompts));
  ASSERT_TRUE(PutLibraryMaterial(second, dir, Material("C", 3), prompts));
  EXPECT_EQ(MaterialFileNames(dir), (NameList{"A", "B", "C"})) << "the second program's change kept the first's";
  EXPECT_EQ(Names(second), (NameList{"A", "B", "C"}));
  EXPECT_EQ(Names(first), (NameList{"A", "B"})) << "the first has not read the file since";

  // The first removes A and writes over C, which it has never seen; the
  // second then writes over B. Each change touches its own entry only.
  ASSERT_TRUE(RemoveLibraryMaterial(first, dir, "A", prompts));
  ASSERT_TRUE(PutLibraryMaterial(first, dir, Material("C", 30, 1), prompts));
  ASSERT_TRUE(PutLibraryMaterial(second, dir, Material("B", 20, 2), prompts));
  ASSERT_TRUE(RemoveLibraryMaterial(second, dir, "A", prompts)) << "an entry already gone changes nothing";
  CMaterialsTable file;
  ASSERT_TRUE(LoadMaterialLibrary(file, dir + kMaterialLibraryFile));
  ASSERT_EQ(Names(file), (NameList{"B", "C"}));
  EXPECT_EQ(file.At(0)->m_nNo, 20);
  EXPECT_EQ(file.At(0)->m_dE, 2);
  EXPECT_EQ(file.At(1)->m_nNo, 30) << "a written-over entry takes the material's number";
  EXPECT_EQ(file.At(1)->m_dE, 1);
  EXPECT_EQ(Names(second), Names(file));
  EXPECT_TRUE(prompts.shown.empty());

  // Waveforms the same way: one entry of a name, the last put's settings.
  CFunctionsTable firstWaves, secondWaves;
  ASSERT_TRUE(PutLibraryWave(firstWaves, dir, *Wave("EW", 1), prompts));
  ASSERT_TRUE(PutLibraryWave(secondWaves, dir, *Wave("NS", 2), prompts));
  ASSERT_TRUE(PutLibraryWave(firstWaves, dir, *Wave("NS", 3), prompts));
  CFunctionsTable waveFile;
  ASSERT_TRUE(waveFile.LoadLibrary(dir + kWaveLibraryFile));
  ASSERT_EQ(Names(waveFile), (NameList{"EW", "NS"}));
  EXPECT_EQ(waveFile.At(1)->m_dScale, 3);
  EXPECT_EQ(waveFile.At(1)->m_nNo, 0);
  EXPECT_EQ(Names(firstWaves), Names(waveFile));
}

// A library change that cannot be made is said and changes neither the file
// nor the library.
TEST(ProgramFiles, ALibraryChangeThatFailsLeavesFileAndLibraryWhole) {
  OrdinaryUserFolder folder;
  const std::string dir = folder.Path() + "/";
  vorn::ScriptedPrompts prompts;
  CMaterialsTable library;
  ASSERT_TRUE(PutLibraryMaterial(library, dir, Material("A", 1), prompts));
  const std::string path = dir + kMaterialLibraryFile;
  const std::string whole = vorn::ReadWholeFile(path);

  // Damaged by someone else since: the change is refused.
  folder.Write(kMaterialLibraryFile, whole.substr(0, 30));
  EXPECT_FALSE(PutLibraryMaterial(library, dir, Material("B", 2), prompts));
  ASSERT_EQ(prompts.shown.size(), 1u);
  EXPECT_EQ(prompts.shown[0].rfind("材料ライブラリ " + path + " が壊れているため読み込めません\n\n", 0), 0u)
      << prompts.shown[0];
  EXPECT_NE(prompts.shown[0].find("\nライブラリは変更されていません。"), std::string::npos) << prompts.shown[0];
  EXPECT_EQ(vorn::ReadWholeFile(path), whole.substr(0, 30));
  EXPECT_EQ(Names(library), NameList{"A"});

  // A file this user may not write, in a folder the user may write.
  folder.Write(kMaterialLibraryFile, whole);
  ASSERT_EQ(::chmod(folder.Path().c_str(), 0777), 0);
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  prompts.shown.clear();
  {
    OrdinaryUser user(folder.Path());
    if (!user.Holds()) GTEST_SKIP() << user.WhyNot();
    EXPECT_FALSE(RemoveLibraryMaterial(library, dir, "A", prompts));
  }
  EXPECT_EQ(prompts.shown, NameList{path + " を保存できませんでした\n\nﾌｧｲﾙｱｸｾｽ禁止"});
  EXPECT_EQ(vorn::ReadWholeFile(path), whole);
  EXPECT_EQ(Names(library), NameList{"A"});
  EXPECT_EQ(folder.Entries(), 1u) << "nothing left beside it";
}

// run.dat and the libraries in a folder that cannot be written, or in one
// missing below such a folder, report the access, not the path.
TEST(ProgramFiles, AFolderWithoutWriteAccessIsReportedAsSuch) {
  OrdinaryUserFolder folder;
  std::filesystem::create_directories(folder.File("ro"));
  ASSERT_EQ(::chmod(folder.Path().c_str(), 0755), 0);
  ASSERT_EQ(::chmod(folder.File("ro").c_str(), 0555), 0);
  const std::string denied = "\n\nﾌｧｲﾙｱｸｾｽ禁止";
  for (const std::string& dir : {folder.File("ro/"), folder.File("ro/missing/data/")}) {
    SCOPED_TRACE(dir);
    vorn::ScriptedPrompts prompts;
    std::string runDataFailure;
    {
      OrdinaryUser user(folder.Path());
      if (!user.Holds()) GTEST_SKIP() << user.WhyNot();
      try {
        WriteRunData(dir + kRunDataFile, "/w/b.fem");
        ADD_FAILURE() << "written";
      } catch (const std::exception& e) {
        runDataFailure = e.what();
        EXPECT_EQ(vorn::WithCause("x", vorn::FileFailureCause(e)), "x" + denied) << e.what();
      }
      CFunctionsTable waves;
      CMaterialsTable materials;
      EXPECT_FALSE(PutLibraryWave(waves, dir, *Wave("W", 1), prompts));
      EXPECT_FALSE(PutLibraryMaterial(materials, dir, Material("M", 1), prompts));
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
  CFunctionsTable waves;
  EXPECT_TRUE(PutLibraryWave(waves, folder.File("lib/"), *Wave("W", 1), prompts));
  EXPECT_TRUE(prompts.shown.empty());
  EXPECT_TRUE(std::filesystem::exists(folder.File("lib/") + kWaveLibraryFile));
}
