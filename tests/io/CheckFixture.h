/*
 * Copies the entries of a CMxErrorList into plain structs that gtest can compare and print, and
 * fills tables through small builders. A test builds a model, passes a check to RunOne as a member
 * pointer and compares the returned vector, so both the content and the order of the findings
 * count. The builders return a reference to the row held by the table, so a test can set further
 * fields after the call.
 */
#pragma once
// Helpers of the data-check tests: findings as comparable values, and rows
// added to a model in one line each.
#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <vector>

#include "model/DataMng.h"

// Expected values are written as brace lists, so the field order is part of the contract. The
// defaulted comparison covers all seven fields: a list that stops after the column still demands
// that both values are zero.
struct Finding {
  int code;
  int level;  // 0 fatal, 1 warning
  int table;
  int row;
  int column;
  int value1 = 0;
  int value2 = 0;
  bool operator==(const Finding&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Finding& f) {
  return os << "{" << f.code << ", " << f.level << ", " << f.table << ", " << f.row << ", " << f.column << ", "
            << f.value1 << ", " << f.value2 << "}";
}

inline std::vector<Finding> FindingsOf(const CMxErrorList& list) {
  std::vector<Finding> found;
  for (int i = 0; i < list.GetCount(); ++i) {
    const CMxError& e = *list.GetAt(i);
    found.push_back({e.m_nCode, e.m_nLevel, e.m_nTableId, e.m_nRow, e.m_nColumn, e.m_nValue1, e.m_nValue2});
  }
  return found;
}

// The codes of the findings, in order.
inline std::vector<int> CodesOf(const CMxErrorList& list) {
  std::vector<int> codes;
  for (const Finding& f : FindingsOf(list)) codes.push_back(f.code);
  return codes;
}

// Runs one check of the model on an empty list and returns its findings.
inline std::vector<Finding> RunOne(CMxDataMng& dm, int (CMxDataMng::*check)()) {
  // The checks append to the list, so without this the count compared below would include findings
  // of earlier checks.
  dm.m_errors.Clear();
  const int added = (dm.*check)();
  EXPECT_EQ(added, dm.m_errors.GetCount());
  return FindingsOf(dm.m_errors);
}

template <class Row, class Table>
Row& Add(Table& table) {
  // The row goes to the table by raw pointer and is not deleted here. Rows keep the order of the
  // calls, so the first one added is row 0 in a finding.
  auto* row = new Row();
  table.AddRow(row);
  return *row;
}

inline CMxNode& AddNode(CMxDataMng& dm, int no, double x, double y, double z, int end = 0, int inc = 0) {
  CMxNode& n = Add<CMxNode>(dm.m_nodes);
  n.m_nNo = no, n.m_dX = x, n.m_dY = y, n.m_dZ = z, n.m_nEnd = end, n.m_nInc = inc;
  return n;
}

inline CMxElement& AddElement(CMxDataMng& dm, int no, int property, int i, int j, int end = 0, int inc = 0) {
  CMxElement& e = Add<CMxElement>(dm.m_elements);
  e.m_nNo = no, e.m_nProperty = property, e.m_nNodeI = i, e.m_nNodeJ = j, e.m_nEnd = end, e.m_nInc = inc;
  return e;
}

inline CMxMaterial& AddMaterial(CMxDataMng& dm, int no, double shear = 1.0, double density = 0.0) {
  CMxMaterial& m = Add<CMxMaterial>(dm.m_materials);
  m.m_nNo = no, m.m_dShearCoef = shear, m.m_dUnitWeight = density, m.m_dE = 2e5;
  return m;
}

inline CMxSecBlock StraightBlock(double yi, double zi, double yj, double zj, double t, int material = 0) {
  CMxSecBlock b;
  b.m_nNT = 2, b.m_nNW = 4, b.m_nMaterial = material;
  b.m_dYi = yi, b.m_dZi = zi, b.m_dYj = yj, b.m_dZj = zj, b.m_dThick = t;
  return b;
}

// A section with its axis vector, material and one plain block (when asked).
inline CMxSection& AddSection(CMxDataMng& dm, int no, int material, double vx, double vy, double vz,
                              bool withBlock = true) {
  CMxSection& s = Add<CMxSection>(dm.m_sections);
  s.m_nNo = no, s.m_nMaterial = material, s.m_dVx = vx, s.m_dVy = vy, s.m_dVz = vz;
  if (withBlock) s.AddBlock(StraightBlock(0, 0, 1, 0, 0.1));
  return s;
}

template <class Row, class Table>
Row& AddProperty(Table& table, int no, double vx, double vy, double vz) {
  Row& p = Add<Row>(table);
  p.m_nNo = no, p.m_dVx = vx, p.m_dVy = vy, p.m_dVz = vz;
  return p;
}

inline CMxSupport& AddSupport(CMxDataMng& dm, int node, int restraint, int end = 0, int inc = 0) {
  CMxSupport& s = Add<CMxSupport>(dm.m_supports);
  s.m_nNode = node, s.m_nRestraint = restraint, s.m_nEnd = end, s.m_nInc = inc;
  return s;
}

inline CMxLoadCase& AddLoadCase(CMxDataMng& dm, int loadCase, int method, int steps) {
  CMxLoadCase& c = Add<CMxLoadCase>(dm.m_analysis.m_loadCases);
  c.m_nCase = loadCase, c.m_nMethod = method, c.m_nSteps = steps;
  return c;
}

// Serves both nodal loads and forced displacements. With an end and an increment the row stands
// for a series: node 1, end 3, increment 1 means nodes 1, 2 and 3.
inline CMxForce& AddForce(CForcesTable& table, int load, int node, int direction, double value, int end = 0,
                          int inc = 0) {
  CMxForce& f = Add<CMxForce>(table);
  f.m_nLoad = load, f.m_nNode = node, f.m_nDir = direction, f.m_dValue = value, f.m_nEnd = end, f.m_nInc = inc;
  return f;
}

// A comment takes up a row of its own, so the rows added after it have an index one higher in the
// findings.
template <class Table>
void AddComment(Table& table, const char* text) {
  Add<typename Table::RowType>(table).SetComment(text);
}
