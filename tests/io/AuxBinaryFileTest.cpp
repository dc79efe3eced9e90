/*
 * Checks the bytes Serialize4H writes against streams put together by hand, so a field moved,
 * added or resized shows as a difference. Element rows come first, then regions, the weight part
 * and the loads, with a row count before each kind of row. A failing write must return a message
 * and leave the folder as it was.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "SmallModel.h"
#include "model/DataMng.h"
#include "platform/AtomicFile.h"
#include "support/TestBytes.h"

namespace {

// The ".hot" file of the model, read back as bytes.
std::string Written(CMxDataMng& model) {
  // The process id keeps test runs going on at the same time off each other's file.
  const std::string path = ::testing::TempDir() + "aux_binary_file-" + std::to_string(::getpid()) + ".hot";
  EXPECT_EQ(model.Serialize4H(path), "");
  std::string bytes = vorn::ReadWholeFile(path);
  std::filesystem::remove(path);
  return bytes;
}

// The weight part of a new model: version, then the "/weight" fields.
ByteBuilder& NewWeight(ByteBuilder& b) {
  // Nine integers of 4 bytes and five reals of 8 make 76 bytes; the one field after the version
  // that is not zero is m_nUnits, 1 by default.
  return b.I(201).I(0).I(0).D(0).D(0).I(0).I(0).I(0).D(0).I(1).D(0).I(0).I(0).D(0);
}

}  // namespace

TEST(AuxBinaryFile, EmptyModel) {
  CMxDataMng model;
  ByteBuilder expected;
  expected.I(201).I(0).I(0);
  NewWeight(expected).I(0);
  const std::string bytes = Written(model);
  // 12 bytes of version and two counts, 76 of weight, 4 for the load count.
  EXPECT_EQ(bytes.size(), 92u);
  EXPECT_EQ(bytes, expected.bytes);
}

// Comment rows are left out of every part; a generated row is one record.
TEST(AuxBinaryFile, PartsInOrder) {
  CMxDataMng model;
  auto& generated = small_model::Add<CMxElement>(model.m_elements);
  generated.m_nNo = 1;
  generated.m_nEnd = 9;
  generated.m_nInc = 2;
  generated.m_nRegion = 3;
  generated.m_anEval = {1, 2, 3, 4, 5};
  generated.m_adEval[0] = 0.5;
  generated.m_adEval[24] = 2.5;
  model.m_elements.AddRow(new CMxElement());
  model.m_elements.At(1)->SetComment("girder");
  small_model::Add<CMxElement>(model.m_elements).m_nNo = 20;

  auto& region = small_model::Add<CMxLe>(model.m_le);
  region.m_nNo = 3;
  model.m_le.AddRow(new CMxLe());
  model.m_le.At(1)->SetComment("none");

  model.m_weight.m_nEvaluation = 1;
  model.m_weight.m_nInitialDisp = 1;
  model.m_weight.m_dPierWeight = 100.0;
  model.m_weight.m_dUpperWeight = 200.0;
  model.m_weight.m_nSafety = 2;
  model.m_weight.m_nGround = 3;
  model.m_weight.m_nRegion = 4;
  model.m_weight.m_dPeriod = 0.5;
  // Differs from the default 1, so the expected 0 shows that the field itself is written.
  model.m_weight.m_nUnits = 0;
  model.m_weight.m_dPierHeight = 12.0;
  model.m_weight.m_nDeadLoadAxial = 1;
  model.m_weight.m_nPushoverCase = 5;
  model.m_weight.m_dLoadFactor = 1.5;

  auto& load = small_model::Add<CMxForce>(model.m_forces);
  load.m_nNode = 7;
  load.m_nLoad = 2;
  load.m_nEnd = 11;
  load.m_nInc = 2;
  model.m_forces.AddRow(new CMxForce());
  model.m_forces.At(1)->SetComment("loads");

  ByteBuilder expected;
  // Two elements are counted from three rows, the comment row being skipped. The end 9 and step 2
  // of the generated row appear nowhere in its record.
  expected.I(201).I(2);
  expected.I(1).I(3).I(1).I(2).I(3).I(4).I(5).D(0.5);
  for (int i = 1; i < 24; ++i) expected.D(0);
  expected.D(2.5);
  expected.I(20).I(0).I(0).I(0).I(0).I(0).I(0);
  for (int i = 0; i < 25; ++i) expected.D(0);
  // A region record: number, version, its integer, a, its further real, D.
  expected.I(1).I(3).I(201).I(0).D(0).D(0).D(1.0);
  expected.I(201).I(1).I(1).D(100).D(200).I(2).I(3).I(4).D(0.5).I(0).D(12).I(1).I(5).D(1.5);
  expected.I(1).I(7).I(2).I(1);
  EXPECT_EQ(Written(model), expected.bytes);
}

TEST(AuxBinaryFile, FailureIsReportedAndLeavesTheOldFile) {
  const std::string dir = ::testing::TempDir() + "aux_binary_fail-" + std::to_string(::getpid());
  // A directory under the target's name makes the write fail for root too, which a read-only file
  // would not.
  std::filesystem::create_directories(dir + "/busy.hot");
  CMxDataMng model;
  EXPECT_NE(model.Serialize4H(dir + "/busy.hot"), "");
  EXPECT_TRUE(std::filesystem::is_directory(dir + "/busy.hot"));
  EXPECT_NE(model.Serialize4H(dir + "/missing/run.hot"), "");
  // Only busy.hot may remain: no temporary file left behind, and no "missing" folder created.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
  std::filesystem::remove_all(dir);
}
