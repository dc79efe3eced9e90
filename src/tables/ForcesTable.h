#pragma once
// The nodal loads ("/forces") and, in displacement mode, the forced
// displacements ("/endisp"): rows of CMxForce.
#include "tables/FirstNumberTable.h"
#include "records/MxForce.h"

class CForcesTable : public CFirstNumberTable<CMxForce, &CMxForce::m_nLoad> {
 public:
  CForcesTable();

  int ColumnLayout(int full) override;

  // Makes the table the forced-displacement table.
  void SetDisplacementMode();

  // The extension block of the document: the extra flag of each row.
  void SerializeExt(vorn::CArchive& ar);
  // The nodal-load part of the auxiliary solver file; only ever stored.
  void Serialize4H(vorn::CArchive& ar);

  // The number of data rows that hold the node for the load number and direction.
  int CountMatching(int node, int load, int direction) const;

  int ImportRenumber(int firstImported);

 private:
  // The data rows by the nodes they cover, under their load number and direction.
  CRowIndex m_covering;
};
