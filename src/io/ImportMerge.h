#pragma once
// The merge import: the model of a solver text added to the model being
// edited, placed by two reference nodes or points, renumbered by an offset,
// with duplicate nodes, elements, materials and properties left out as the
// options say. CMxDataMng::ImportMerge is the whole of it.
#include "model/DataMng.h"

// The options of a solver-text import, as the import dialog leaves them.
struct ImportOptions {
  int nPointMode = 0;   // 0 reference nodes, 1 reference points
  int nOffsetMode = 0;  // 0 automatic offset (10000 steps), 1 the given offset
  int bReplace = 0;     // delete the current data and read the file as a whole
  int bRenumber = 0;    // add an offset to the numbers of the imported part
  int bMaterialNumbers = 0;
  int bSectionNumbers = 0;
  int bTransform = 0;   // place the imported part by the reference nodes or points
  int nOffset = 0;
  int nImpNode1 = 0;
  double dImpX1 = 0, dImpY1 = 0;
  int nImpNode2 = 0;
  double dImpX2 = 0, dImpY2 = 0;
  int nCurNode1 = 0;
  double dCurX1 = 0, dCurY1 = 0;
  int nCurNode2 = 0;
  double dCurX2 = 0, dCurY2 = 0;
  int bDropDuplicates = 0;
  int bReadMaterials = 0;
  int bReadSections = 0;
  int bKeepMaterials = 0;  // keep imported materials whose number exists already
  int bKeepSections = 0;   // keep imported property rows whose number exists already
  int bKeepZ = 0;          // node mode: the reference nodes give no Z difference
  double dTolerance = 1e-6;
};

inline constexpr char kImportNodeNotFoundText[] = "Import : cannot find refered node";
inline constexpr char kImportTooSmallText[] = "Import : cannot transform (too small value)";
// Printf form: the offset, the lowest and the highest number the columns hold.
inline constexpr char kImportOffsetTooLargeText[] =
    "番号に %d を付加すると %lld から %lld の範囲を超える番号ができるため、読み込みを中止しました。";
// Printf form: the nodes merged onto existing ones, the elements left out.
inline constexpr char kImportDuplicatesText[] = "削除された節点数 %d, 要素数 %d";
