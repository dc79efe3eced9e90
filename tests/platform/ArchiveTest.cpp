#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/Archive.h"
#include "platform/AtomicFile.h"
#include "platform/FileRead.h"

using vorn::WriteFileAtomically;

using vorn::ArchiveError;
using vorn::CArchive;

namespace {

std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s.push_back(static_cast<char>(v));
  return s;
}

}  // namespace

TEST(Archive, IntegersAndRealsAreLittleEndian) {
  vorn::CArchive ar;
  ar.WriteInt32(-2);
  ar.WriteInt32(0x01020304);
  ar.WriteDouble(1.0);
  EXPECT_EQ(ar.Bytes(), Bytes({0xFE, 0xFF, 0xFF, 0xFF, 0x04, 0x03, 0x02, 0x01, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F}));

  vorn::CArchive in(ar.Bytes());
  EXPECT_EQ(in.ReadInt32(), -2);
  EXPECT_EQ(in.ReadInt32(), 0x01020304);
  EXPECT_EQ(in.ReadDouble(), 1.0);
  EXPECT_TRUE(in.AtEnd());
}

TEST(Archive, CountedTextPrefixAtEveryLengthBoundary) {
  struct Case {
    size_t length;
    std::string prefix;
  };
  const Case cases[] = {
      {0, Bytes({0x00})},
      {254, Bytes({0xFE})},
      {255, Bytes({0xFF, 0xFF, 0x00})},
      {65533, Bytes({0xFF, 0xFD, 0xFF})},
      {65534, Bytes({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00})},
      {70000, Bytes({0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00})},
  };
  for (const Case& c : cases) {
    std::string text(c.length, 'a');
    vorn::CArchive ar;
    ar.WriteString(text);
    ASSERT_EQ(ar.Bytes().size(), c.prefix.size() + c.length) << c.length;
    EXPECT_EQ(ar.Bytes().substr(0, c.prefix.size()), c.prefix) << c.length;
    vorn::CArchive in(ar.Bytes());
    EXPECT_EQ(in.ReadString(), text) << c.length;
    EXPECT_TRUE(in.AtEnd());
  }
}

TEST(Archive, JapaneseTextIsCountedInShiftJisBytes) {
  vorn::CArchive ar;
  ar.WriteString("節点");
  EXPECT_EQ(ar.Bytes(), Bytes({0x04, 0x90, 0xDF, 0x93, 0x5F}));
  vorn::CArchive in(ar.Bytes());
  EXPECT_EQ(in.ReadString(), "節点");
}

TEST(Archive, TruncatedDataFailsCleanly) {
  EXPECT_THROW(vorn::CArchive(Bytes({1, 2, 3})).ReadInt32(), ArchiveError);
  EXPECT_THROW(vorn::CArchive(Bytes({1, 2, 3, 4, 5, 6, 7})).ReadDouble(), ArchiveError);
  // A length prefix promising more bytes than remain.
  EXPECT_THROW(vorn::CArchive(Bytes({0x10, 'a', 'b'})).ReadString(), ArchiveError);
  EXPECT_THROW(vorn::CArchive(Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F})).ReadString(), ArchiveError);
  EXPECT_THROW(vorn::CArchive(Bytes({0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x80})).ReadString(), ArchiveError);
  vorn::CArchive counts(Bytes({1, 2, 3, 4}));
  EXPECT_THROW(counts.CheckCount(1000000, 4, "row"), ArchiveError);
  EXPECT_THROW(counts.CheckCount(-1, 4, "row"), ArchiveError);
  EXPECT_NO_THROW(counts.CheckCount(1, 4, "row"));
}

TEST(Archive, BytesCanBeTakenBetweenWrites) {
  vorn::CArchive ar;
  ar.WriteInt32(1);
  EXPECT_EQ(ar.Bytes(), Bytes({1, 0, 0, 0}));
  ar.WriteUInt16(0x0302);
  ar.WriteUInt8(4);
  EXPECT_EQ(ar.Bytes(), Bytes({1, 0, 0, 0, 2, 3, 4}));
  EXPECT_EQ(ar.Position(), 7u);
  EXPECT_EQ(ar.TakeBytes(), Bytes({1, 0, 0, 0, 2, 3, 4}));
  ar.WriteUInt8(9);
  EXPECT_EQ(ar.Bytes(), Bytes({9}));
}

// An archive that writes into a file hands its bytes out in chunks: values
// across the chunk edges and a text longer than a chunk arrive whole and in order.
TEST(Archive, WritingIntoAFileGivesTheBytesInOrder) {
  auto dir = std::filesystem::temp_directory_path() / ("vorn-archive-test-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "out.bin").string();
  std::string expected;
  const std::string longText(700000, 't');
  {
    vorn::CAtomicFile file(path);
    vorn::CArchive ar(file);
    for (int32_t i = 0; i < 100000; ++i) {
      ar.WriteInt32(i);
      for (int b = 0; b < 4; ++b) expected.push_back(static_cast<char>((i >> (8 * b)) & 0xFF));
      ar.WriteDouble(-2.0);
      expected += Bytes({0, 0, 0, 0, 0, 0, 0, 0xC0});
    }
    ar.WriteString(longText);
    expected += Bytes({0xFF, 0xFF, 0xFF, 0x60, 0xAE, 0x0A, 0x00}) + longText;
    ar.WriteString("節");
    expected += Bytes({0x02, 0x90, 0xDF});
    EXPECT_EQ(ar.Position(), expected.size());
    ar.Flush();
    file.Commit();
  }
  EXPECT_EQ(vorn::ReadWholeFile(path), expected);
  // Read back through the window over the file, the long text across several windows.
  {
    vorn::CFileReader file(path, expected.size());
    vorn::CArchive in(file);
    for (int32_t i = 0; i < 100000; ++i) {
      ASSERT_EQ(in.ReadInt32(), i);
      ASSERT_EQ(in.ReadDouble(), -2.0);
    }
    EXPECT_EQ(in.ReadString(), longText);
    EXPECT_EQ(in.Remaining(), 3u);
    EXPECT_EQ(in.ReadString(), "節");
    EXPECT_TRUE(in.AtEnd());
    EXPECT_THROW(in.ReadUInt8(), ArchiveError);
  }
  // A file that shrinks while it is read ends early, as a cut file does.
  {
    vorn::CFileReader file(path, expected.size());
    vorn::CArchive in(file);
    ASSERT_EQ(truncate(path.c_str(), 400000), 0);
    for (int32_t i = 0; i < 400000 / 12; ++i) {
      ASSERT_EQ(in.ReadInt32(), i);
      ASSERT_EQ(in.ReadDouble(), -2.0);
    }
    EXPECT_THROW(in.ReadDouble(), ArchiveError);  // 4 bytes left of the 8
  }
  WriteFileAtomically(path, expected);
  // Without the commit the file stays as it was.
  {
    vorn::CAtomicFile file(path);
    vorn::CArchive ar(file);
    ar.WriteInt32(7);
    ar.Flush();
  }
  EXPECT_EQ(vorn::ReadWholeFile(path), expected);
  std::filesystem::remove_all(dir);
}

TEST(Archive, ReadsInPlaceFromBorrowedBytes) {
  const std::string bytes = Bytes({0x03, 'a', 'b', 'c', 0x05, 0, 0, 0});
  vorn::CArchive in = vorn::CArchive::Over(bytes);
  EXPECT_EQ(in.ReadString(), "abc");
  EXPECT_EQ(in.ReadInt32(), 5);
  EXPECT_TRUE(in.AtEnd());
  EXPECT_THROW(in.ReadUInt8(), ArchiveError);
}
