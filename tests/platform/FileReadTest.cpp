#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "platform/FileRead.h"
#include "support/TempFolder.h"

using vorn::FileReadError;
using vorn::ReadWholeFile;
using Reason = FileReadError::Reason;

TEST(FileRead, ReadsARegularFileWholeAlsoThroughALink) {
  TempFolder folder;
  std::string bytes(100000, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
  const std::string path = folder.Write("data.bin", bytes);
  EXPECT_EQ(ReadWholeFile(path), bytes);
  EXPECT_EQ(ReadWholeFile(path, bytes.size()), bytes) << "a file exactly at the bound";
  EXPECT_EQ(ReadWholeFile(folder.Write("empty.bin", "")), "");
  ASSERT_EQ(symlink("data.bin", folder.File("link").c_str()), 0);
  EXPECT_EQ(ReadWholeFile(folder.File("link")), bytes);
}

// Nothing but a regular file of at most the bound is read: a pipe would
// block, a device would fill the memory, a folder is no text.
TEST(FileRead, RefusesWhatIsNoRegularFileOrAboveTheBound) {
  TempFolder folder;
  const std::string fifo = folder.File("pipe");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string big = folder.Write("big.bin", std::string(1001, 'x'));
  struct Case {
    std::string path;
    size_t limit;
    Reason reason;
    std::string message;
  };
  const Case cases[] = {
      {folder.File("missing"), 1000, Reason::cannotOpen, "ﾌｧｲﾙ" + folder.File("missing") + "が開けません(ﾌｧｲﾙ未定義)"},
      {folder.Path(), 1000, Reason::cannotOpen, "ﾌｧｲﾙ" + folder.Path() + "が開けません(通常のﾌｧｲﾙではありません)"},
      {fifo, 1000, Reason::cannotOpen, "ﾌｧｲﾙ" + fifo + "が開けません(通常のﾌｧｲﾙではありません)"},
      {"/dev/zero", 1000, Reason::cannotOpen, "ﾌｧｲﾙ/dev/zeroが開けません(通常のﾌｧｲﾙではありません)"},
      {big, 1000, Reason::tooLarge, "ﾌｧｲﾙ" + big + "は大きすぎます(上限 1000 ﾊﾞｲﾄ)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    try {
      ReadWholeFile(c.path, c.limit);
      ADD_FAILURE() << "read";
    } catch (const FileReadError& e) {
      EXPECT_EQ(e.reason(), c.reason);
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

#if !defined(__SANITIZE_ADDRESS__)
namespace {

// Exits with 0 when reading the file under a capped address space fails for
// the lack of memory, with the message that says so.
[[noreturn]] void ReadUnderCappedMemory(const std::string& path, size_t cap) {
  const rlimit limit{cap, cap};
  setrlimit(RLIMIT_AS, &limit);
  try {
    ReadWholeFile(path, size_t{1} << 40);
  } catch (const FileReadError& e) {
    const bool named = std::string(e.what()) == "ﾌｧｲﾙ" + path + "を読むためのﾒﾓﾘが足りません";
    std::_Exit(e.reason() == Reason::tooLarge && named ? 0 : 1);
  }
  std::_Exit(2);
}

}  // namespace

// A file within the bound that the memory cannot hold: the allocation fails
// inside the reader, in a child process whose address space is capped.
TEST(FileRead, AFileTheMemoryCannotHoldIsRefusedWithAMessage) {
  TempFolder folder;
  const std::string sparse = folder.Write("sparse.bin", "");
  long pages = 0;
  std::ifstream("/proc/self/statm") >> pages;
  const size_t inUse = static_cast<size_t>(pages) * static_cast<size_t>(sysconf(_SC_PAGESIZE));
  ASSERT_EQ(truncate(sparse.c_str(), static_cast<off_t>(inUse + (size_t{512} << 20))), 0);  // nothing written
  const size_t cap = inUse + (size_t{256} << 20);
  EXPECT_EXIT(ReadUnderCappedMemory(sparse, cap), testing::ExitedWithCode(0), "");
}
#endif
