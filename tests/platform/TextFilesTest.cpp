#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "platform/AtomicFile.h"
#include "platform/TextArchive.h"

using namespace vorn;

TEST(TextArchive, ReadsLfAndCrlfLinesAndHandsBackAPendingLine) {
  CTextArchive ar = CTextArchive::ForReading("one\r\ntwo\n\nlast");
  std::string line;
  ASSERT_TRUE(ar.ReadLine(line));
  EXPECT_EQ(line, "one");
  ASSERT_TRUE(ar.ReadLine(line));
  EXPECT_EQ(line, "two");
  ar.PushBack(line);
  ASSERT_TRUE(ar.ReadLine(line));
  EXPECT_EQ(line, "two");
  ASSERT_TRUE(ar.ReadLine(line));
  EXPECT_EQ(line, "");
  ASSERT_TRUE(ar.ReadLine(line));
  EXPECT_EQ(line, "last");
  EXPECT_FALSE(ar.ReadLine(line));
  EXPECT_EQ(line, "");
}

TEST(TextArchive, WritesLfOrCrlf) {
  CTextArchive lf;
  lf.Write("a\nb\n");
  EXPECT_EQ(lf.Text(), "a\nb\n");
  CTextArchive crlf(true);
  crlf.WriteLine("a");
  EXPECT_EQ(crlf.Text(), "a\r\n");
}

TEST(AtomicFile, ReplacesTheTargetOnlyWhenComplete) {
  auto dir = std::filesystem::temp_directory_path() / ("vorn-atomic-test-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::string path = (dir / "model.fem").string();
  WriteFileAtomically(path, "old");
  WriteFileAtomically(path, "new contents");
  EXPECT_EQ(ReadWholeFile(path), "new contents");
  // A target in a folder that does not exist fails and leaves nothing behind.
  EXPECT_THROW(WriteFileAtomically((dir / "missing" / "x.fem").string(), "x"), std::runtime_error);
  int files = 0;
  for (auto& entry : std::filesystem::directory_iterator(dir)) files += entry.is_regular_file();
  EXPECT_EQ(files, 1);
  std::filesystem::remove_all(dir);
}
