// Numbers that no row may hold (beyond the range of a double, infinity, NaN)
// make a file damaged: it is refused with the line or the place named, and
// the open model stays as it was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "SmallModel.h"
#include "io/Exchange.h"
#include "io/SolverText.h"
#include "io/TextDispatch.h"
#include "model/Document.h"
#include "platform/AtomicFile.h"
#include "platform/FileRead.h"
#include "support/CardTestSupport.h"
#include "support/TempFolder.h"
#include "tables/FunctionsTable.h"

namespace {

std::string Refusal(int line, const char* field) {
  return std::to_string(line) + " 行目の数値「" + field + "」は範囲外のため、ﾌｧｲﾙを読み込めません。";
}

struct TextCase {
  const char* name;
  bool exchange;
  std::string text;
  int line;
  const char* field;
};

const TextCase kTextCases[] = {
    {"beyond a double", false, "/title\nT\n/nodes\n    1    0    0     1e999\n", 4, "1e999"},
    {"infinity", false, "$ 121426\n/nodes\n    1    0    0       inf\n", 3, "inf"},
    {"negative infinity", false, "/nodes\n    1    0    0         0      -INF\n", 2, "-INF"},
    {"NaN", false, "/nodes\n    2    0    0         0         0       nan\n", 2, "nan"},
    {"exchange node", true, "\"NODE\"\n         1,  1.0e+000,  1e999,  0\n", 2, "1e999"},
    {"exchange mass", true, "\"MASS\"\n         1,001000,  inf\n", 2, "inf"},
    {"exchange damping", true, "\"NODE\"\n         1,  0,  0,  0\n\"RDAMP\"\n0.05,NaN,0.05,10.0\n", 4, "NaN"},
};

class NonFiniteNumbers : public testing::Test {
 protected:
  TempFolder folder_;
};

TEST_F(NonFiniteNumbers, TextFilesAreRefusedNamingTheLine) {
  LayoutScope shortLayout(0);
  for (const TextCase& c : kTextCases) {
    SCOPED_TRACE(c.name);
    CMxDataMng model;
    small_model::Fill(model);
    const std::string before = DocumentBytes(model);
    const std::string path = folder_.File(c.exchange ? "model.zdu" : "model.dat");
    vorn::WriteFileAtomically(path, c.text);
    CMxDataMng::TextReadReport report;
    EXPECT_EQ(c.exchange ? LoadExchange(model, path) : LoadSolverText(model, path, report), Refusal(c.line, c.field));
    EXPECT_EQ(DocumentBytes(model), before);
  }
}

// The same text with finite numbers is read: the refusal is of the number only.
TEST_F(NonFiniteNumbers, FiniteNeighboursAreRead) {
  LayoutScope shortLayout(0);
  CMxDataMng model;
  vorn::CTextArchive ar = vorn::CTextArchive::ForReading("/nodes\n    1    0    0     1e300      -1e3\n");
  model.ReadSolverText(ar);
  ASSERT_EQ(model.m_nodes.GetRowCount(), 1);
  EXPECT_EQ(model.m_nodes.At(0)->m_dX, 1e300);
  EXPECT_EQ(model.m_nodes.At(0)->m_dY, -1e3);
}

// Replaces the eight bytes of the first double `from` in the bytes by `to`.
std::string Patched(std::string bytes, double from, double to) {
  char a[8], b[8];
  std::memcpy(a, &from, 8);
  std::memcpy(b, &to, 8);
  const size_t at = bytes.find(std::string(a, 8));
  EXPECT_NE(at, std::string::npos);
  if (at != std::string::npos) bytes.replace(at, 8, std::string(b, 8));
  return bytes;
}

// The refusal says that a real is no number and names the offset just after
// it: a field of a row, a waveform value. An evaluation result of an element
// is derived data: it is read as not evaluated, so that every document the
// program saved reopens.
TEST_F(NonFiniteNumbers, BinaryFilesAreRefusedAsDamaged) {
  CMxDataMng model;
  small_model::Fill(model);
  model.m_nodes.At(0)->m_dX = 1234.5;
  model.m_elements.At(0)->m_adEval[7] = 2345.5;
  auto* values = new CMxWave;
  values->m_nNo = 3;
  values->m_aValues = {1.0, 2.0, 3456.5, 4.0};
  model.m_functions.AddRow(values);
  const std::string bytes = DocumentBytes(model);
  for (double bad : {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
    for (double marker : {1234.5, 3456.5}) {
      char markerBytes[8];
      std::memcpy(markerBytes, &marker, 8);
      const size_t end = bytes.find(std::string(markerBytes, 8)) + 8;
      try {
        LoadDocumentBytes(Patched(bytes, marker, bad));
        ADD_FAILURE() << "read";
      } catch (const DocumentError& e) {
        EXPECT_EQ(std::string(e.what()), "データファイルが正しくありません\n\n先頭から " + std::to_string(end) +
                                             " ﾊﾞｲﾄ目までの実数が数値ではありません");
      }
    }
    const std::unique_ptr<CMxDataMng> loaded = LoadDocumentBytes(Patched(bytes, 2345.5, bad));
    EXPECT_EQ(loaded->m_elements.At(0)->m_adEval[7], 0.0);
    EXPECT_EQ(loaded->m_nodes.At(0)->m_dX, 1234.5);
  }

  CFunctionsTable library;
  auto* wave = new CMxWave;
  wave->m_nNo = 1;
  wave->m_aValues = {1.0, 4321.5};
  library.AddRow(wave);
  const std::string path = folder_.File("WaveList.zfc");
  library.SaveLibrary(path);
  vorn::WriteFileAtomically(path, Patched(vorn::ReadWholeFile(path), 4321.5, -std::numeric_limits<double>::infinity()));
  CFunctionsTable open;
  auto* kept = new CMxWave;
  kept->m_nNo = 7;
  open.AddRow(kept);
  try {
    open.LoadLibrary(path);
    ADD_FAILURE() << "read";
  } catch (const vorn::ArchiveError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("波形ライブラリ " + path + " が壊れています\n\n先頭から ", 0), 0u) << e.what();
    EXPECT_NE(std::string(e.what()).find(" ﾊﾞｲﾄ目までの実数が数値ではありません"), std::string::npos) << e.what();
  }
  ASSERT_EQ(open.GetRowCount(), 1);
  EXPECT_EQ(open.At(0)->m_nNo, 7);
}

}  // namespace
