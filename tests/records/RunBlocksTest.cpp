/*
 * Pins down the run-control blocks in the two forms they are kept in, text card and binary
 * archive, along with the step arithmetic of CMxDynamic. CardOf and ReadInto go through the card,
 * Stored and LoadArchive through the archive. Column widths follow the layout in force, which
 * LayoutScope switches until its scope ends, so the place of that declaration in a test matters.
 * Card and archive do not always carry the same fields, and some tests fix which ones are left
 * out.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "records/MxDynamic.h"
#include "records/MxEigen.h"
#include "records/MxInitialCondition.h"
#include "records/MxOutput.h"
#include "records/MxWeight.h"
#include "support/CardTestSupport.h"
#include "support/TestBytes.h"

namespace {

// A result of 1 means that a data line was taken, 0 that another card began; line then holds that
// card's keyword for the caller to go on with.
template <class Block>
int ReadInto(Block& block, const std::string& text, std::string& line) {
  auto in = Reader(text);
  return block.ReadCard(in, line);
}

CMxDynamic Dynamic(int steps, double start, double end) {
  CMxDynamic dynamic;
  dynamic.m_nSteps = steps;
  dynamic.m_dStart = start;
  dynamic.m_dEnd = end;
  return dynamic;
}

}  // namespace

TEST(MxDynamic, TimeToStep) {
  struct Case {
    int steps;
    double start, end, time;
    int step;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The step is the elapsed share of the interval times the step count, rounded down: with 3 steps
  // over 0 to 1, time 0.5 lies at 1.5 and gives 1. Both ends belong to the range. Outside it, or
  // without steps or a positive duration, the answer is -1. NaN compares false with everything, so
  // a plain test for lying outside would let it through.
  const Case cases[] = {
      {1000, 0, 20, 10, 500}, {1000, 0, 20, 0, 0},   {1000, 0, 20, 20, 1000}, {1000, 0, 20, 20.01, -1},
      {1000, 0, 20, -0.1, -1}, {0, 0, 20, 10, -1},   {3, 0, 1, 0.5, 1},       {10, 5, 5, 5, -1},
      {10, 6, 5, 5.5, -1},    {1000, 0, 20, nan, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Dynamic(c.steps, c.start, c.end).TimeToStep(c.time), c.step) << c.steps << " " << c.time;
}

TEST(MxDynamic, CheckpointStepFollowsItsTimeOnlyWhileInUse) {
  const CMxDynamic dynamic = Dynamic(1000, 0, 20);
  struct Case {
    int inUseFlag;
    double time;
    int step;
  };
  // The flag goes into m_bDefault, where 0 means in use. A time out of range gives step 0 here,
  // not the -1 of TimeToStep, and an unused checkpoint keeps its 7.
  const Case cases[] = {{0, 10, 500}, {0, 20.01, 0}, {1, 10, 7}};
  for (const Case& c : cases) {
    CMxCkpoint checkpoint;
    checkpoint.m_bDefault = c.inUseFlag;
    checkpoint.m_dTime = c.time;
    checkpoint.m_nStep = 7;
    UpdateCheckpointStep(checkpoint, dynamic);
    EXPECT_EQ(checkpoint.m_nStep, c.step) << c.time;
  }
}

TEST(MxDynamic, CardInBothLayoutsLeavesTheDefaultsFlag) {
  CMxDynamic dynamic;
  dynamic.m_nSteps = 2000, dynamic.m_nMaxIter = 8, dynamic.m_nType = 2;
  dynamic.m_dTolp = 0.001, dynamic.m_dTolp2 = 0.01, dynamic.m_dStart = 0, dynamic.m_dEnd = 20, dynamic.m_dAlpha = 0.05;
  // Five fields of ten characters, the same in both layouts; only the integers narrow, from ten
  // columns to five.
  const std::string reals = "1.00000E-3  0.010000         0 20.000000  0.050000";
  EXPECT_EQ(CardOf(dynamic), "/dynamic\n      2000         8" + reals + "         2\n");
  LayoutScope shortLayout(0);
  const std::string data = " 2000    8" + reals + "    2";
  EXPECT_EQ(CardOf(dynamic), "/dynamic\n" + data + "\n");

  CMxDynamic read;
  std::string line;
  EXPECT_EQ(ReadInto(read, data + "\n", line), 1);
  EXPECT_EQ(read.m_nSteps, 2000);
  EXPECT_EQ(read.m_nMaxIter, 8);
  EXPECT_EQ(read.m_dTolp, 0.001);
  EXPECT_EQ(read.m_dTolp2, 0.01);
  EXPECT_EQ(read.m_dEnd, 20.0);
  EXPECT_EQ(read.m_dAlpha, 0.05);
  EXPECT_EQ(read.m_nType, 2);
  EXPECT_EQ(read.m_bDefault, 1);
  EXPECT_EQ(read.IsEmpty(), 0);
}

TEST(MxDynamic, ArchiveHasTheIntegersFirst) {
  CMxDynamic dynamic;
  dynamic.m_nSteps = 3, dynamic.m_nMaxIter = 8, dynamic.m_nType = 1;
  dynamic.m_dTolp = 0.5, dynamic.m_dTolp2 = 1.5, dynamic.m_dStart = 1, dynamic.m_dEnd = 2, dynamic.m_dAlpha = 3;
  // Six integers, then five doubles, little-endian. The type stands among the integers here,
  // although the card puts it after the reals.
  const std::string bytes = Hex(
      "00000000 00000000 01000000 03000000 08000000 01000000 000000000000e03f 000000000000f83f "
      "000000000000f03f 0000000000000040 0000000000000840");
  EXPECT_EQ(Stored(dynamic), bytes);
  CMxDynamic loaded;
  LoadArchive(loaded, bytes);
  EXPECT_EQ(loaded.m_nType, 1);
  EXPECT_EQ(loaded.m_dAlpha, 3.0);
}

TEST(MxOutput, EmptinessCardAndArchive) {
  CMxOutput output;
  // Untouched defaults count as empty, yet the card still writes them.
  EXPECT_EQ(output.IsEmpty(), 1);
  EXPECT_EQ(CardOf(output), "/output\n     10000         1\n");
  output.m_nInterval = 2;
  EXPECT_EQ(output.IsEmpty(), 0);
  LayoutScope shortLayout(0);
  EXPECT_EQ(CardOf(output), "/output\n10000    2\n");

  CMxOutput read;
  std::string line;
  EXPECT_EQ(ReadInto(read, "  500    5\n", line), 1);
  EXPECT_EQ(read.m_nFirst, 500);
  EXPECT_EQ(read.m_nInterval, 5);
  EXPECT_EQ(read.m_bDefault, 1);
  const std::string bytes = Hex("00000000 00000000 01000000 f4010000 05000000");
  EXPECT_EQ(Stored(read), bytes);
}

TEST(MxEigen, SecondIntegerIsWrittenOnlyWhenSet) {
  LayoutScope shortLayout(0);
  CMxEigen eigen;
  EXPECT_EQ(CardOf(eigen), "/eigen\n    5\n");
  eigen.SetOption(2);
  EXPECT_EQ(CardOf(eigen), "/eigen\n    5    2\n");
  {
    LayoutScope longLayout(1);
    EXPECT_EQ(CardOf(eigen), "/eigen\n         5         2\n");
  }
  std::string line;
  // Only the mode count is taken from the card: the 9 is ignored and the option stays 2. The
  // archive has no option either and ends with the 12 (0c).
  EXPECT_EQ(ReadInto(eigen, "   12    9\n", line), 1);
  EXPECT_EQ(eigen.m_nModes, 12);
  EXPECT_EQ(eigen.m_nOption, 2);
  EXPECT_EQ(Stored(eigen), Hex("00000000 00000000 01000000 0c000000"));
}

TEST(MxWeight, StoresVersion201WithEveryField) {
  CMxWeight weight;
  weight.m_nEvaluation = 1, weight.m_nInitialDisp = 1, weight.m_dPierWeight = 0.5, weight.m_dUpperWeight = 1.5;
  weight.m_nSafety = 2, weight.m_nGround = 3, weight.m_nRegion = 1, weight.m_dPeriod = 2.0, weight.m_nUnits = 0;
  weight.m_dPierHeight = 12.5, weight.m_nDeadLoadAxial = 1, weight.m_nPushoverCase = 4, weight.m_dLoadFactor = 7.25;
  // The leading c9 is version 201; pushover case 4 and factor 7.25 close the record.
  const std::string bytes = Hex(
      "c9000000 01000000 01000000 000000000000e03f 000000000000f83f 02000000 03000000 01000000 "
      "0000000000000040 00000000 0000000000002940 01000000 04000000 0000000000001d40");
  EXPECT_EQ(Stored(weight), bytes);
  vorn::CArchive aux;
  weight.Serialize4H(aux);
  EXPECT_EQ(aux.Bytes(), bytes);

  CMxWeight loaded;
  LoadArchive(loaded, bytes);
  EXPECT_EQ(loaded.m_nSafety, 2);
  EXPECT_EQ(loaded.m_nGround, 3);
  EXPECT_EQ(loaded.m_dPeriod, 2.0);
  EXPECT_EQ(loaded.m_nUnits, 0);
  EXPECT_EQ(loaded.m_dPierHeight, 12.5);
  EXPECT_EQ(loaded.m_nPushoverCase, 4);
  EXPECT_EQ(loaded.m_dLoadFactor, 7.25);
}

TEST(MxWeight, Version200DropsOneRealAndSetsThePushoverDefaults) {
  // Version 200 (c8) has an extra real after the two weights, here 3.0, which must be read past to
  // keep the later fields aligned. It ends before the pushover fields, so these become 0 and 1.0;
  // the 9 and 5 set beforehand show that loading overwrites them.
  const std::string bytes = Hex(
      "c8000000 01000000 00000000 000000000000e03f 000000000000f83f 0000000000000840 02000000 03000000 "
      "01000000 0000000000000040 01000000 0000000000002940 01000000");
  CMxWeight loaded;
  loaded.m_nPushoverCase = 9;
  loaded.m_dLoadFactor = 5;
  LoadArchive(loaded, bytes);
  EXPECT_EQ(loaded.m_nEvaluation, 1);
  EXPECT_EQ(loaded.m_dPierWeight, 0.5);
  EXPECT_EQ(loaded.m_dUpperWeight, 1.5);
  EXPECT_EQ(loaded.m_nSafety, 2);
  EXPECT_EQ(loaded.m_nGround, 3);
  EXPECT_EQ(loaded.m_nRegion, 1);
  EXPECT_EQ(loaded.m_dPeriod, 2.0);
  EXPECT_EQ(loaded.m_nUnits, 1);
  EXPECT_EQ(loaded.m_dPierHeight, 12.5);
  EXPECT_EQ(loaded.m_nDeadLoadAxial, 1);
  EXPECT_EQ(loaded.m_dLoadFactor, 1.0);
  EXPECT_EQ(loaded.m_nPushoverCase, 0);

  CMxWeight truncated;
  // Three integers and two weights take 28 bytes, so 30 break off inside the extra real.
  EXPECT_THROW(LoadArchive(truncated, bytes.substr(0, 30)), vorn::ArchiveError);
}

TEST(MxWeight, CardWritesWeightsAndFactorAndReadingChangesNothing) {
  CMxWeight weight;
  weight.m_dPierWeight = 0.5, weight.m_dUpperWeight = 1.5, weight.m_dLoadFactor = 1.0;
  weight.SetComment("not written");
  EXPECT_EQ(CardOf(weight), "/weight\n  0.500000  1.500000  1.000000\n");
  EXPECT_EQ(weight.IsEmpty(), 0);

  CMxWeight read;
  std::string line;
  // The $ line is skipped and the data line consumed, but neither the comment nor the numbers are
  // kept: the fields stay at their initial 0.
  EXPECT_EQ(ReadInto(read, "$c\n  0.500000  1.500000  1.000000\n", line), 1);
  EXPECT_EQ(read.m_dPierWeight, 0.0);
  EXPECT_EQ(read.m_dLoadFactor, 0.0);
  EXPECT_EQ(read.IsComment(), false);
  EXPECT_EQ(ReadInto(read, "/nodes\n", line), 0);
  EXPECT_EQ(line, "/nodes");
}
