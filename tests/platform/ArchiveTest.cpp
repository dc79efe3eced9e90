#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/Archive.h"
#include "platform/AtomicFile.h"
#include "platform/ChunkReader.h"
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

// Runs of values read in one call: across the edges of the window over a
// file as from bytes in memory, in order and little-endian.
TEST(Archive, RunsOfValuesAreReadAcrossWindows) {
  std::string bytes = Bytes({0x07});  // one byte first, so that no run starts on an edge
  for (int32_t i = 0; i < 50000; ++i)
    bytes += Bytes({i & 0xFF, (i >> 8) & 0xFF, (i >> 16) & 0xFF, 0});
  for (int i = 0; i < 50000; ++i) bytes += Bytes({i & 0xFF, (i >> 8) & 0xFF, 0, 0, 0, 0, 0xF0, 0x3F});  // 1 + i 2^-52
  bytes += Bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFE, 0xFF, 0xFF, 0xFF});  // -0.0, then int -2

  auto check = [&](CArchive& in) {
    EXPECT_EQ(in.ReadUInt8(), 7);
    std::vector<int32_t> ints(50000);
    in.ReadInt32s(ints.data(), ints.size());
    for (int32_t i = 0; i < 50000; ++i) ASSERT_EQ(ints[i], i);
    std::vector<double> reals(50001);
    in.ReadDoubles(reals.data(), reals.size());
    for (int i = 0; i < 50000; ++i) ASSERT_EQ(reals[i], 1.0 + std::ldexp(i, -52));
    EXPECT_TRUE(std::signbit(reals[50000]));
    EXPECT_EQ(in.ReadInt32(), -2);
    EXPECT_TRUE(in.AtEnd());
  };
  CArchive memory = CArchive::Over(bytes);
  check(memory);

  auto dir = std::filesystem::temp_directory_path() / ("vorn-archive-runs-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "runs.bin").string();
  WriteFileAtomically(path, bytes);
  vorn::CFileReader file(path, bytes.size());
  CArchive windowed(file);
  check(windowed);
  std::filesystem::remove_all(dir);
}

// A real that is no number in a run is refused just after it, as a single
// read refuses it; a run longer than the data ends early.
TEST(Archive, RunsRefuseRealsThatAreNoNumberWhereTheyEnd) {
  const std::string one = Bytes({0, 0, 0, 0, 0, 0, 0xF0, 0x3F});
  const std::string notNumbers[] = {
      Bytes({0, 0, 0, 0, 0, 0, 0xF0, 0x7F}),  // infinity
      Bytes({0, 0, 0, 0, 0, 0, 0xF0, 0xFF}),  // -infinity
      Bytes({0, 0, 0, 0, 0, 0, 0xF8, 0x7F}),  // NaN
      Bytes({1, 0, 0, 0, 0, 0, 0xF0, 0xFF}),  // NaN with the sign set
  };
  for (const std::string& bad : notNumbers) {
    const std::string bytes = one + one + bad + one;
    CArchive in = CArchive::Over(bytes);
    std::vector<double> reals(4);
    try {
      in.ReadDoubles(reals.data(), reals.size());
      ADD_FAILURE() << "taken";
    } catch (const ArchiveError& e) {
      EXPECT_EQ(std::string(e.what()), "a real that is no number before offset 24");
    }
    EXPECT_EQ(in.Position(), 24u);
  }
  // The archives borrow their bytes, which must outlive them.
  const std::string twoReals = one + one;
  CArchive cut = CArchive::Over(twoReals);
  std::vector<double> reals(3);
  EXPECT_THROW(cut.ReadDoubles(reals.data(), reals.size()), ArchiveError);
  std::vector<int32_t> ints(3);
  const std::string twoAndAHalfInts = Bytes({1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0});
  CArchive cutInts = CArchive::Over(twoAndAHalfInts);
  EXPECT_THROW(cutInts.ReadInt32s(ints.data(), ints.size()), ArchiveError);
}

// The bytes of a record are given in place only when all of them are at
// hand, and are decoded as the single reads decode them.
TEST(Archive, RecordBytesAtHandAreDecodedInPlace) {
  const std::string bytes = Bytes({0xFE, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0xF0, 0xBF});  // -2, -1.0
  CArchive in = CArchive::Over(bytes);
  EXPECT_EQ(in.AtHand(13), nullptr);
  const char* at = in.AtHand(12);
  ASSERT_NE(at, nullptr);
  EXPECT_EQ(CArchive::Int32At(at), -2);
  EXPECT_EQ(CArchive::DoubleAt(at + 4), -1.0);
  EXPECT_EQ(in.Position(), 0u);
  in.Skip(12);
  EXPECT_TRUE(in.AtEnd());

  struct Case {
    std::string bytes;
    uint32_t notFinite;
  };
  const Case cases[] = {
      {Bytes({0, 0, 0, 0, 0, 0, 0xF0, 0x7F}), 1},              // infinity
      {Bytes({0, 0, 0, 0, 0, 0, 0xF0, 0xFF}), 1},              // -infinity
      {Bytes({0, 0, 0, 0, 0, 0, 0xF8, 0x7F}), 1},              // NaN
      {Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}), 1},  // NaN, every bit of the fraction
      {Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xEF, 0x7F}), 0},  // the largest double
      {Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xEF, 0xFF}), 0},  // its negative
      {Bytes({1, 0, 0, 0, 0, 0, 0, 0}), 0},                    // the smallest subnormal
      {Bytes({0, 0, 0, 0, 0, 0, 0, 0x80}), 0},                 // -0.0
      {Bytes({0, 0, 0, 0, 0, 0, 0xF0, 0x3F}), 0},              // 1.0
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CArchive::NotFiniteAt(c.bytes.data()), c.notFinite);
    double value;
    std::memcpy(&value, c.bytes.data(), 8);
    EXPECT_EQ(!std::isfinite(value), c.notFinite == 1);
  }
}

// Values of every size, across the edges of the chunks a file is read in and
// longer than a chunk, read the same while a worker reads the file ahead as
// when the archive reads it in turn, in a file longer than the ring of
// chunks; so does the end of a file cut short.
TEST(Archive, ValuesAcrossChunksReadTheSameAheadAndInTurn) {
  std::string bytes(9'500'000, '\0');
  ASSERT_GT(bytes.size(), vorn::CChunkReader::kMostSlots * vorn::CChunkReader::kChunkBytes);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 2654435761u) >> 13);
  const size_t takes[] = {1, 7, 4093, 20000, 300000, 262143, 9, 40000, 1 << 20};
  auto dir = std::filesystem::temp_directory_path() / ("vorn-archive-ahead-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "ahead.bin").string();
  WriteFileAtomically(path, bytes);

  auto readAll = [&](CArchive& in) {
    size_t at = 0;
    for (int k = 0; at < bytes.size(); ++k) {
      const size_t count = std::min(takes[k % std::size(takes)], bytes.size() - at);
      ASSERT_EQ(in.ReadBytes(count), bytes.substr(at, count)) << "at " << at;
      at += count;
    }
    EXPECT_TRUE(in.AtEnd());
    EXPECT_THROW(in.ReadUInt8(), ArchiveError);
  };
  for (bool ahead : {false, true}) {
    SCOPED_TRACE(ahead ? "ahead" : "in turn");
    vorn::CFileReader file(path, bytes.size());
    CArchive in(file);
    if (ahead)
      in.ReadAheadWhile([&] { readAll(in); });
    else
      readAll(in);
  }

  // What the reading throws comes back to the caller, and the worker stops.
  {
    vorn::CFileReader file(path, bytes.size());
    CArchive in(file);
    EXPECT_THROW(in.ReadAheadWhile([&] {
      in.ReadBytes(600000);
      throw std::runtime_error("stop");
    }),
                 std::runtime_error);
  }
  // A file cut while it is read ahead ends early, where the cut is.
  {
    vorn::CFileReader file(path, bytes.size());
    CArchive in(file);
    ASSERT_EQ(truncate(path.c_str(), 2'000'000), 0);
    in.ReadAheadWhile([&] {
      EXPECT_EQ(in.ReadBytes(1'999'999), bytes.substr(0, 1'999'999));
      EXPECT_THROW(in.ReadInt32(), ArchiveError);
    });
  }
  std::filesystem::remove_all(dir);
}
