// Reals typed into the cells of the inspection and influence-line rows pass
// the parse of every other row.
#include <gtest/gtest.h>

#include "auxdata/MxDkRecord.h"
#include "auxdata/MxInfRecord.h"
#include "support/CellEntryCheck.h"

TEST(CellEntry, NonFiniteRealsLeaveInspectionAndInfluenceRowsUnchanged) {
  const CellEntryCase cases[] = {
      CellCase<CMxDkn>("pier", 5, {3, 4}, {1}),
      CellCase<CMxDka>("anchors", 5, {2, 4}),
      CellCase<CMxDkd>("unseating", 3, {2}),
      CellCase<CMxDkc>("connecting plates", 4, {3}),
      CellCase<CMxDkp>("columns and beams", 4, {3}),
      CellCase<CMxDkr>("rubber bearings", 4, {3}, {2}),
      CellCase<CMxDks>("side blocks", 4, {3}, {2}),
      CellCase<CMxDkk>("piles", 3, {2}),
      CellCase<CMxInfNode>("influence nodes", 9, {3, 4, 5, 6, 7, 8}),
      CellCase<CMxInfProperty>("influence property", 9, {2, 3, 4, 5, 6, 7, 8}),
      CellCase<CMxInfScalar>("influence scalar", 11, {2, 3, 4, 5, 6, 7, 8, 9, 10}),
      CellCase<CMxInfMaterial>("influence materials", 5, {1, 2, 3, 4}),
      CellCase<CMxInfSLoad>("influence surface load", 6, {5}),
      CellCase<CMxInfDImpact>("influence impact", 13, {0}),
      CellCase<CMxInfCrowd>("influence crowd", 6, {5}),
      // Offsets of a line row, a listed one and one beyond the list.
      CellCase<CMxInfLine>("influence line", 12, {3, 9, 11}),
  };
  for (const CellEntryCase& c : cases) ExpectNonFiniteRealsRefused(c);
}
