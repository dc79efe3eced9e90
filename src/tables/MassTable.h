#pragma once
// The nodal masses ("/mass", exchange "MASS"): rows of CMxMass; and the
// legacy nodal-force table that documents still carry.
#include <memory>
#include <unordered_map>

#include "tables/RowTable.h"
#include "records/MxMass.h"

class CMassTable : public CRowTable<CMxMass> {
 public:
  CMassTable();

  int ColumnLayout(int full) override;
  // Joins the per-direction cards of one mass back into one row.
  int ReadText(vorn::CTextArchive& ar, std::string& line) override;

  // The largest mass of rows first .. end - 1, 0.0 when none is positive.
  double GetMaxMass(int first, int end) const;
  // Adds the mass to the first data row from `firstRow` on at the node, or
  // stores a new row after the last occupied slot. False when the table is
  // full (nothing is stored then).
  bool AddMass(int firstRow, int node, int directions, double mass);
  // Stores a comment row after the last occupied slot; false when the table is full.
  bool AddComment(const std::string& text);

  int ImportRenumber(int firstImported);

 private:
  // Stores a new row right after the last occupied slot.
  bool StoreAfterLast(std::unique_ptr<CMxMass> row);

  // The first data row at each node from the first row that AddMass searches;
  // kept up to date by AddMass and AddComment, rebuilt after any other change.
  struct NodeRows {
    std::unordered_map<int, int> rowOfNode;
    int firstRow = -1;
    unsigned long generation = 0;
    bool built = false;
  } m_addIndex;
};

class COldNodeForceTable : public CRowTable<CMxOldNodeForce> {
 public:
  // Nothing edits, writes, prints or checks these rows.
  int SetCell(int, int, std::string) override { return 0; }
  int DeleteRows(int, int, int) override { return 1; }
  int ColumnLayout(int) override;
};
