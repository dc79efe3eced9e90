/*
 * Tests the text exchange of nodes, elements, supports and masses in both directions.
 * SerializeExchange does the reading and the writing, and the archive it is given decides which,
 * so the two helpers differ only in how they make the archive. The tests compare exact text when
 * writing and table contents when reading, then join the two in a round trip and go through real
 * files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "SmallModel.h"
#include "io/Exchange.h"
#include "platform/AtomicFile.h"

namespace {

std::string Written(CMxDataMng& model) {
  vorn::CTextArchive ar;
  model.SerializeExchange(ar);
  return ar.Text();
}

// The text is taken by value so that it can be moved into the archive.
void Read(CMxDataMng& model, std::string text) {
  vorn::CTextArchive ar = vorn::CTextArchive::ForReading(std::move(text));
  model.SerializeExchange(ar);
}

}  // namespace

TEST(Exchange, SmallModelWritesItsFourSections) {
  CMxDataMng model;
  small_model::Fill(model);
  // Numbers are right-aligned in fixed widths and exponents have three digits, so a change of a
  // single blank fails the test. Direction flags are written lowest bit first: a mass with 0b011
  // becomes 110000.
  EXPECT_EQ(Written(model),
            "\"NODE\"\n"
            "         1,  0.000000e+000,  0.000000e+000,  0.000000e+000\n"
            "         3,  2.500000e+000,  0.000000e+000,  0.000000e+000\n"
            "         5,  5.000000e+000,  0.000000e+000,  0.000000e+000\n"
            "        10,  0.000000e+000,  0.000000e+000, -1.500000e+000\n"
            "\"BEAM\"\n"
            "         1,         1,         3,         1\n"
            "         2,         3,        10,        11\n"
            "\"FIX\"\n"
            "        10,    111111\n"
            "\"MASS\"\n"
            "         3,110000,  2.500000e+000\n");
}

TEST(Exchange, OnlyTablesWithRowsWriteASection) {
  CMxDataMng model;
  EXPECT_EQ(Written(model), "");
  auto& node = small_model::Add<CMxNode>(model.m_nodes);
  node.m_nNo = 7;
  auto& element = small_model::Add<CMxElement>(model.m_elements);
  element.m_nNo = 1;
  element.m_nNodeI = 7;
  element.m_nNodeJ = 7;
  // The damping block is never written.
  model.m_damping.m_dH1 = 0.05;
  EXPECT_EQ(Written(model),
            "\"NODE\"\n"
            "         7,  0.000000e+000,  0.000000e+000,  0.000000e+000\n"
            "\"BEAM\"\n"
            "         1,         7,         7,         0\n");
}

// Sections of the other programs are passed over, blank lines included; the
// damping label gives the damping block; two-digit exponents read as well.
TEST(Exchange, ReadingPassesOverForeignSections) {
  CMxDataMng model;
  Read(model,
       "\"NODE\"\n"
       "         1,  1.000000e+000,  2.0e+00,  -3.5\n"
       "\"BEAM\"\n"
       "         1,         1,         2,         5\n"
       "\"LOAD\"\n"
       "         1,  1.000000e+003\n"
       "\n"
       "         2,  2.000000e+003\n"
       "\"FIX\"\n"
       "         1,    111000\n"
       "\"RDAMP\"\n"
       "0.05,1.0,0.05,10.0\n"
       "\"MASS\"\n"
       "         1,001000,  4.000000e+000\n");
  // The rows under the LOAD label have the shape of data rows, so a count of 1 shows that none of
  // them slipped into the node table.
  ASSERT_EQ(model.m_nodes.GetRowCount(), 1);
  EXPECT_DOUBLE_EQ(model.m_nodes.At(0)->m_dX, 1.0);
  EXPECT_DOUBLE_EQ(model.m_nodes.At(0)->m_dY, 2.0);
  EXPECT_DOUBLE_EQ(model.m_nodes.At(0)->m_dZ, -3.5);
  ASSERT_EQ(model.m_elements.GetRowCount(), 1);
  EXPECT_EQ(model.m_elements.At(0)->m_nProperty, 5);
  ASSERT_EQ(model.m_supports.GetRowCount(), 1);
  EXPECT_EQ(model.m_supports.At(0)->GetRestraintText(), "111000");
  EXPECT_DOUBLE_EQ(model.m_damping.m_dH1, 0.05);
  EXPECT_DOUBLE_EQ(model.m_damping.m_dF1, 1.0);
  EXPECT_DOUBLE_EQ(model.m_damping.m_dH2, 0.05);
  EXPECT_DOUBLE_EQ(model.m_damping.m_dF2, 10.0);
  // Reading values for the damping block also clears its default flag.
  EXPECT_EQ(model.m_damping.m_bDefault, 0);
  ASSERT_EQ(model.m_mass.GetRowCount(), 1);
  EXPECT_DOUBLE_EQ(model.m_mass.At(0)->m_dMass, 4.0);
}

// The damping label right before a tag: the tag's section is still read.
TEST(Exchange, DampingLabelWithoutValuesBeforeATag) {
  CMxDataMng model;
  Read(model, "\"RDAMP\"\r\n\"NODE\"\r\n         4,  1.0,  0.0,  0.0\r\n");
  // The tag must not be consumed as the missing damping line: the values stay 0 and node 4 still
  // arrives. The text has CR LF line ends, which reading has to accept too.
  EXPECT_EQ(model.m_damping.m_dH1, 0.0);
  ASSERT_EQ(model.m_nodes.GetRowCount(), 1);
  EXPECT_EQ(model.m_nodes.At(0)->m_nNo, 4);
}

// Written and read back: the same skeleton, generated rows as single rows.
TEST(Exchange, WrittenAndReadBack) {
  CMxDataMng model;
  small_model::Fill(model);
  const std::string text = Written(model);
  CMxDataMng back;
  Read(back, text);
  ASSERT_EQ(back.m_nodes.GetRowCount(), 4);
  const int numbers[] = {1, 3, 5, 10};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(back.m_nodes.At(i)->m_nNo, numbers[i]);
    // The end number is 0 on every row because the text holds only single nodes; the generation
    // that produced them is not kept.
    EXPECT_EQ(back.m_nodes.At(i)->m_nEnd, 0);
  }
  EXPECT_DOUBLE_EQ(back.m_nodes.At(2)->m_dX, 5.0);
  EXPECT_EQ(back.m_elements.GetRowCount(), 2);
  EXPECT_EQ(back.m_supports.GetRowCount(), 1);
  ASSERT_EQ(back.m_mass.GetRowCount(), 1);
  EXPECT_EQ(back.m_mass.At(0)->m_nDirs, 0b011);
  // Generated rows are gone after reading, yet writing again gives the same text, so nothing more
  // is lost in a second pass.
  EXPECT_EQ(Written(back), text);
}

TEST(Exchange, Files) {
  const std::string dir = ::testing::TempDir() + "exchange_files";
  std::filesystem::create_directories(dir);
  CMxDataMng model;
  small_model::Fill(model);
  // Both functions return an empty string on success and an error text otherwise.
  EXPECT_EQ(SaveExchange(model, dir + "/model.zdu"), "");
  CMxDataMng back;
  EXPECT_EQ(LoadExchange(back, dir + "/model.zdu"), "");
  EXPECT_EQ(back.m_nodes.GetRowCount(), 4);
  EXPECT_NE(LoadExchange(back, dir + "/missing.zfu"), "");
  // A failed load leaves the model as it was: the four nodes are neither cleared nor doubled.
  EXPECT_EQ(back.m_nodes.GetRowCount(), 4);
  // Saving does not create the missing folder, it fails.
  EXPECT_NE(SaveExchange(model, dir + "/missing/model.zfu"), "");
  std::filesystem::remove_all(dir);
}
