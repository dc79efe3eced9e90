// The colour file of the structure drawing.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "drawing/FigColors.h"
#include "support/TempFolder.h"

using namespace drawing;

TEST(FigColors, FileLinesReplaceDefaultsInOrder) {
  const std::string text =
      "1 2 3\r\n"
      "255,0,0,0\r\n"     // index 0: red
      "256 0 0 0\r\n"     // index 1: the low byte, black
      "10\t20\t30\t0\n"   // index 2
      "12 x 7 0\n"        // index 3: malformed, keeps its default
      "1 2\n";            // index 4: too few numbers, keeps its default
  const FigColors colors = ParseFigColors(text);
  EXPECT_EQ(colors[0], vorn::MakeColor(255, 0, 0));
  EXPECT_EQ(colors[1], vorn::MakeColor(0, 0, 0));
  EXPECT_EQ(colors[2], vorn::MakeColor(10, 20, 30));
  EXPECT_EQ(colors[3], DefaultFigColors()[3]);
  EXPECT_EQ(colors[4], DefaultFigColors()[4]);
  for (int i = 5; i < kFigColorCount; ++i) EXPECT_EQ(colors[i], DefaultFigColors()[i]) << i;
}

TEST(FigColors, DefaultsOfTheTable) {
  const FigColors& colors = DefaultFigColors();
  EXPECT_EQ(colors[0], vorn::MakeColor(0, 192, 0));
  EXPECT_EQ(colors[13], vorn::MakeColor(255, 0, 255));
  EXPECT_EQ(colors[20], vorn::MakeColor(0, 0, 255));
  EXPECT_EQ(colors[24], vorn::MakeColor(0, 102, 0));
  EXPECT_EQ(ParseFigColors(""), colors);
}

namespace {

// Exits with 0 when the file gives the default colours. The child process
// that runs it ran the test anew up to here, with a folder of its own, which
// it removes itself: it ends without unwinding, so no destructor does.
[[noreturn]] void LoadDefaultsWithin10SecondsAnd2GB(const std::string& path, const std::string& folder) {
  alarm(10);
#if !defined(__SANITIZE_ADDRESS__)
  // The address sanitizer reserves more address space than that at its start.
  const rlimit memory{rlim_t{2} << 30, rlim_t{2} << 30};
  setrlimit(RLIMIT_AS, &memory);
#endif
  const bool defaults = LoadFigColors(path) == DefaultFigColors();
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  std::_Exit(defaults ? 0 : 1);
}

}  // namespace

TEST(FigColors, TheFileIsReadFromItsBytes) {
  TempFolder dir;
  const std::string path = dir.Write("fem.clr", "0 0 0\r\n255 0 0 0\r\n0,0,255,0\r\n");
  const FigColors colors = LoadFigColors(path);
  EXPECT_EQ(colors[0], vorn::MakeColor(255, 0, 0));
  EXPECT_EQ(colors[1], vorn::MakeColor(0, 0, 255));
  EXPECT_EQ(colors[2], DefaultFigColors()[2]);
}

// A named pipe or a device in the file's place is not read: the drawing
// starts at once with its own colours, neither waiting for a writer nor
// filling the memory. Each load runs in a child process held to ten seconds
// and 2 GB, so that a load that hangs or grows fails the test.
TEST(FigColors, AFileThatIsNotRegularGivesTheDefaultsAtOnce) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  TempFolder dir;
  const std::string fifo = dir.File("fifo.clr"), zero = dir.File("zero.clr");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  ASSERT_EQ(symlink("/dev/zero", zero.c_str()), 0);
  for (const std::string& path : {fifo, zero, dir.Path(), dir.File("missing.clr")}) {
    EXPECT_EXIT(LoadDefaultsWithin10SecondsAnd2GB(path, dir.Path()), testing::ExitedWithCode(0), "") << path;
  }
}
