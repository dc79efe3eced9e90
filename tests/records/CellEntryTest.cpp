// Reals typed into the cells of every row class with a grid: one parse, which
// refuses what no card or file could carry.
#include <gtest/gtest.h>

#include "records/MxCp.h"
#include "records/MxCreep.h"
#include "records/MxDForce.h"
#include "records/MxForce.h"
#include "records/MxLe.h"
#include "records/MxMass.h"
#include "records/MxNode.h"
#include "records/MxPLoad.h"
#include "records/MxPShell.h"
#include "records/MxPres.h"
#include "records/MxPrestress.h"
#include "records/MxQuake.h"
#include "records/MxSufLoad.h"
#include "records/MxWave.h"
#include "records/RowLayout.h"
#include "support/CellEntryCheck.h"

TEST(CellEntry, ParseTakesFiniteRealsByAtofRules) {
  struct Case {
    const char* text;
    bool taken;
    double value;
  };
  const Case cases[] = {
      {"2.5", true, 2.5},     {"  -1e300x", true, -1e300}, {"abc", true, 0.0},       {"", true, 0.0},
      {"1e-400", true, 0.0},  {"1e999", false, 0},         {"-1E999", false, 0},     {"inf", false, 0},
      {" +INFINITY", false, 0}, {"NaN", false, 0},         {"-nan(1)", false, 0},    {"in", true, 0.0},
  };
  for (const Case& c : cases) {
    double value = 7.0;
    EXPECT_EQ(ParseCellReal(c.text, value), c.taken) << c.text;
    EXPECT_EQ(value, c.taken ? c.value : 7.0) << c.text;
  }
}

TEST(CellEntry, NonFiniteRealsLeaveEveryRowUnchanged) {
  // Rows whose grids take no real (supports, elements, shell and curved
  // elements, constraints, output intervals) have nothing to refuse here.
  const CellEntryCase cases[] = {
      CellCase<CMxNode>("node", 9, {1, 2, 3, 6, 7, 8}),
      CellCase<CMxForce>("nodal load", 7, {3}),
      CellCase<CMxPLoad>("element load", 9, {3, 4, 5, 6}),
      CellCase<CMxMass>("mass", 10, {7}),
      CellCase<CMxPres>("initial force", 10, {2, 3, 4, 5, 6, 7}),
      CellCase<CMxSufLoad>("surface load", 8, {2, 3, 4, 5}),
      CellCase<CMxPrestress>("initial stress", 5, {2}),
      CellCase<CMxCreep>("creep", 7, {3, 4}),
      CellCase<CMxStrain>("initial strain", 7, {3, 4}),
      CellCase<CMxCp>("/cp", 5, {2, 3, 4}),
      CellCase<CMxLe>("/le", 3, {1, 2}),
      CellCase<CMxDForce>("time-function force", 6, {3}),
      CellCase<CMxQuake>("ground acceleration", 4, {3}),
      CellCase<CMxPShell>("shell section", 10, {2, 5, 6, 7, 8, 9}),
      CellCase<CMxWave>("waveform", 3, {0, 1, 2}, {},
                        [] {
                          auto wave = std::make_unique<CMxWave>();
                          wave->m_aValues = {1.0, -2.0, 3.0};
                          wave->UpdateRange();
                          return std::unique_ptr<CMxRecord>(std::move(wave));
                        }),
  };
  for (const CellEntryCase& c : cases) ExpectNonFiniteRealsRefused(c);
}
