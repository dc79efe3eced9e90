// The data check: the sequence of checks per analysis kind, and the checks of
// the structural model (nodes, elements, supports, element properties,
// materials, rigid bodies, two-point constraints, shell, curved and truss
// elements). The checks of loads and analysis conditions are in
// DataCheckLoads.cpp.
#include <vector>

#include "io/DataCheckRun.h"
#include "records/CardFormat.h"

using namespace check_table;

namespace {

using Check = int (CMxDataMng::*)();

// The checks of a kind, in the order they run.
std::vector<Check> ChecksOfKind(int kind) {
  // These ten checks run for every kind, as do the five added last. Kind 3, for example, runs
  // these ten, the masses, the eigenvalue files and the last five, 17 in all.
  std::vector<Check> checks = {
      &CMxDataMng::CheckNodes,        &CMxDataMng::CheckElements,         &CMxDataMng::CheckSupports,
      &CMxDataMng::CheckSections,     &CMxDataMng::CheckScalars,          &CMxDataMng::CheckElasticBeams,
      &CMxDataMng::CheckNonlinearSprings, &CMxDataMng::CheckGaps,         &CMxDataMng::CheckPropertyNumbers,
      &CMxDataMng::CheckMaterials,
  };
  auto add = [&checks](std::initializer_list<Check> more) { checks.insert(checks.end(), more); };
  if (kind == 0 || kind == 1 || kind == 4)
    add({&CMxDataMng::CheckNodalLoads, &CMxDataMng::CheckForcedDisplacements, &CMxDataMng::CheckDistributedLoads,
         &CMxDataMng::CheckInitialStresses, &CMxDataMng::CheckStaticAnalysis, &CMxDataMng::CheckStaticFiles,
         &CMxDataMng::CheckCreep, &CMxDataMng::CheckInitialStrains, &CMxDataMng::CheckInitialForces});
  if (kind == 0 || kind == 2 || kind == 3) add({&CMxDataMng::CheckMasses});
  if (kind == 0 || kind == 2)
    add({&CMxDataMng::CheckGroundAccelerations, &CMxDataMng::CheckDamping, &CMxDataMng::CheckPropagationVelocity,
         &CMxDataMng::CheckWaveforms, &CMxDataMng::CheckDynamicFiles, &CMxDataMng::CheckDynamicAnalysis});
  if (kind == 0 || kind == 3) add({&CMxDataMng::CheckEigenFiles});
  // The failure regions belong to kind 4 alone; kind 0, which takes in the other optional groups,
  // leaves them out.
  if (kind == 4) add({&CMxDataMng::CheckFailureRegions});
  add({&CMxDataMng::CheckRigidBodies, &CMxDataMng::CheckNodeEquals, &CMxDataMng::CheckShellElements,
       &CMxDataMng::CheckCurvedElements, &CMxDataMng::CheckTrusses});
  return checks;
}

constexpr SeriesRule kNodeSeries{{1, 2, 3, 4}, {4, 5, 4, 5}};
constexpr SeriesRule kElementSeries{{109, 110, 111, 112}, {4, 5, 5, 5}};
constexpr SeriesRule kCurvedSeries{{159, 160, 161, 162}, {4, 5, 5, 5}};
constexpr SeriesRule kShellSeries{{5009, 5010, 5011, 5012}, {4, 5, 5, 5}};
constexpr SeriesRule kSupportSeries{{203, 204, 205, 206}, {7, 8, 7, 8}};
constexpr SeriesRule kNodeEqualSeries{{2302, 2303, 2304, 2305}, {4, 5, 4, 5}};

// The six low bits of a restraint or flag word. Higher bits do not count as a direction: a word of
// 0x40 masks to 0 and is reported as having none.
constexpr int kDirectionBits = 0x3F;

// The comparison is exact, so a very small component already makes the vector count as given.
bool AllZero(double x, double y, double z) { return x == 0 && y == 0 && z == 0; }

// A material number that no material row holds.
bool IsMissingMaterial(const CMxDataMng& model, int material) {
  // A 0 is looked up like any other number, so callers for which 0 means that no material is given
  // test for it first.
  return model.m_materials.CountNumber(material) == 0;
}

// The coordinates of the node numbered n, held by the row.
void Coordinates(const CMxNode& row, int n, double p[3]) { row.GetCoordinates(n, p[0], p[1], p[2]); }

// What the element and curved-element checks give for one member from node
// i to node j: a missing end (codes first and first + 1, columns 2 and 3),
// a zero length (first + 2) or a member along its axis vector (first + 7).
void CheckMemberEnds(CCheckFindings& f, CDataCheckRun& run, int firstCode, int n, int i, int j, const double v[3]) {
  // With firstCode 101 the codes are 101 and 102 for the ends, 103 for zero length and 108 for the
  // axis; with 151 they are 151, 152, 153 and 158. Both missing ends are reported, but the
  // geometry is judged only when both nodes exist.
  const CMxNode* nodeI = run.FindNode(i);
  const CMxNode* nodeJ = run.FindNode(j);
  if (!nodeI) f.Add(firstCode, 2, n, i);
  if (!nodeJ) f.Add(firstCode + 1, 3, n, j);
  if (!nodeI || !nodeJ) return;
  double p[3], q[3];
  Coordinates(*nodeI, i, p);
  Coordinates(*nodeJ, j, q);
  // Coordinates are compared exactly, so ends that are merely close pass. Two different nodes at
  // one point count as zero length just as a repeated node number does. Such a member has no
  // direction, which is why the axis test is left to the other branch.
  if (p[0] == q[0] && p[1] == q[1] && p[2] == q[2])
    f.Add(firstCode + 2, 0, n, j);
  else if (LiesAlong(p, q, v))
    f.Add(firstCode + 7, 0, n);
}

// The rules every property row with a number and an axis vector shares: the
// number rule and the five-digit limit (a warning where fiveDigitLevel says
// so, -1 for the row's level).
template <class Row>
void CheckPropertyHead(CCheckFindings& f, const Row& row, int numberCode, int fiveDigitCode, int fiveDigitLevel,
                       int fiveDigitValue2 = 0) {
  // The axis vector is not tested here; callers whose rows need one do it under their own codes.
  // Findings without a fixed level take the one given to OnRow, so that call has to come first.
  if (row.m_nNo < 1) f.Add(numberCode, 0, row.m_nNo);
  if (IsShortIdOverflow(row.m_nNo)) {
    if (fiveDigitLevel < 0)
      f.Add(fiveDigitCode, 0, row.m_nNo, fiveDigitValue2);
    else
      f.AddLevel(fiveDigitLevel, fiveDigitCode, 0, row.m_nNo, fiveDigitValue2);
  }
}

void CheckNodeRows(CMxDataMng& m, CCheckFindings& f, CDataCheckRun& run) {
  WalkDataRows(m.m_nodes, [&](int i, CMxNode& row) {
    f.OnRow(i, &row);
    if (row.m_nNo < 1) f.Add(5, 0, row.m_nNo);
    // The loop below expands the series, so a row whose series is refused is left here, after the
    // tests that need only its own number.
    if (!CheckSeries(f, kNodeSeries, row.m_nNo, row.m_nEnd, row.m_nInc)) return;
    if (IsShortIdOverflow(SeriesLast(row.m_nNo, row.m_nEnd, row.m_nInc))) f.Add(9);
    const int64_t count = SeriesCount(row.m_nNo, row.m_nEnd, row.m_nInc);
    for (int64_t k = 0; k < count; ++k) {
      const int n = SeriesItem(row.m_nNo, row.m_nInc, k);
      // The count covers the whole model, so a number held by two rows is reported on both of
      // them.
      const int c = run.CountNodes(n);
      if (c > 1) f.Add(7, 0, n, c);
      // Only the three element tables count as use. A node named solely by a support, a rigid body
      // or a two-point constraint still gets this finding.
      if (!m.m_elements.IsNodeUsed(n) && !m.m_cquad.IsNodeUsed(n) && !m.m_cqline.IsNodeUsed(n)) f.Add(6, 0, n);
    }
  });
  // With no data row there is no row to attach the finding to, so it is placed on the table
  // itself.
  if (!HasDataRow(m.m_nodes)) {
    f.OnTable(kNodes);
    f.Add(8);
  }
}

void CheckElementRows(CMxDataMng& m, CCheckFindings& f, CDataCheckRun& run) {
  run.Bind();
  WalkDataRows(m.m_elements, [&](int i, CMxElement& row) {
    f.OnRow(i, &row);
    if (row.m_nNo < 1) f.Add(113, 0, row.m_nNo);
    // A property of 0 means none was entered. A nonzero entry for which GetPropertyNumber gives 0
    // has its own code and carries the entered value, so that the message can name it.
    if (row.m_nProperty == 0)
      f.Add(104, 0, row.m_nNo);
    else if (row.GetPropertyNumber() == 0)
      f.Add(107, 0, row.m_nNo, row.m_nProperty);
    if (!CheckSeries(f, kElementSeries, row.m_nNo, row.m_nEnd, row.m_nInc)) return;
    if (IsShortIdOverflow(SeriesLast(row.m_nNo, row.m_nEnd, row.m_nInc))) f.Add(119, 0, row.m_nNo);
    double v[3];
    row.GetAxisVector(v[0], v[1], v[2]);
    // The zero test takes the vector as the row gives it, before AbsoluteDirection works on it.
    // The result is then shared by every member of the series.
    if (AllZero(v[0], v[1], v[2])) f.Add(115, 0, row.m_nNo);
    AbsoluteDirection(v[0], v[1], v[2]);
    const int64_t count = SeriesCount(row.m_nNo, row.m_nEnd, row.m_nInc);
    for (int64_t k = 0; k < count; ++k) {
      const int n = SeriesItem(row.m_nNo, row.m_nInc, k);
      // Duplicates are counted among the rows of m_elements; the curved elements make the same
      // test within their own table.
      const int c = m.m_elements.CountNumber(n);
      if (c > 1) f.Add(114, 0, n, c);
      // Both end nodes advance by the same increment as the element number, so each generated
      // member is tested with its own pair of nodes.
      CheckMemberEnds(f, run, 101, n, SeriesItem(row.m_nNodeI, row.m_nInc, k), SeriesItem(row.m_nNodeJ, row.m_nInc, k),
                      v);
    }
  });
}

void CheckSupportRows(CMxDataMng& m, CCheckFindings& f, CDataCheckRun& run) {
  WalkDataRows(m.m_supports, [&](int i, CMxSupport& row) {
    f.OnRow(i, &row);
    // This test stands before the series test, so a row with a refused series still reports a
    // missing direction.
    if ((row.m_nRestraint & kDirectionBits) == 0) f.Add(202, 0, row.m_nNode);
    if (!CheckSeries(f, kSupportSeries, row.m_nNode, row.m_nEnd, row.m_nInc)) return;
    const int64_t count = SeriesCount(row.m_nNode, row.m_nEnd, row.m_nInc);
    for (int64_t k = 0; k < count; ++k) {
      const int n = SeriesItem(row.m_nNode, row.m_nInc, k);
      const int c = m.m_supports.CountByNode(n);
      // A node may be named by one support only, counting the generated ones; each row that names
      // it again gets the finding for that node.
      if (c > 1) f.Add(207, 0, n, c);
      if (!run.FindNode(n)) f.Add(201, 0, n);
    }
  });
  if (!HasDataRow(m.m_supports)) {
    f.OnTable(kSupports);
    f.Add(208);
  }
}

void CheckSectionRows(CMxDataMng& m, CCheckFindings& f, CDataCheckRun&) {
  WalkRows(m.m_sections, [&](int i, CMxSection& row) {
    // The level depends on whether an element uses the section number. Findings added with
    // AddLevel below, and the five-digit limit, keep their fixed level whatever the use.
    f.OnRow(i, &row, LevelByUse(m.m_elements.IsPropertyUsed(row.m_nNo)));
    const int no = row.m_nNo;
    CheckPropertyHead(f, row, 301, 329, CMxError::kWarning);
    if (row.m_nMaterial == 0)
      f.Add(309, 0, no);
    else if (IsMissingMaterial(m, row.m_nMaterial))
      f.Add(310, 0, no, row.m_nMaterial);
    // Blocks or bars alone are enough; the finding needs both lists to be empty.
    if (row.GetBlockCount() == 0 && row.GetRebarCount() == 0) f.Add(302, 0, no);
    if (AllZero(row.m_dVx, row.m_dVy, row.m_dVz)) f.Add(311, 0, no);
    // The mask covers the lowest kReleaseBits bits; a width of 3, for example, would give 7. Any
    // one of them set is fatal, even for a section that no element uses.
    if (row.m_nRelease & ((1 << CMxSection::kReleaseBits) - 1)) f.AddLevel(CMxError::kFatal, 337, 0, no);
    int k = 0;
    for (const CMxSecBlock* b = row.m_pFirstBlock; b; b = b->next) {
      ++k;
      if (b->GetArea() == 0) f.Add(303, 0, no, k);
      // The width follows the card layout in force, so the same divisions can pass in one layout
      // and fail in the other. FindSectionOverflow applies the same limit when it refuses to write
      // the file.
      if (b->m_nNT == 0 || b->m_nNW == 0 || !FitsCardField(b->m_nNT, CardIntWidth()) ||
          !FitsCardField(b->m_nNW, CardIntWidth()))
        f.Add(304, 0, no, k);
      // A block material of 0 is accepted without a finding; only a number that is given must
      // exist. The bars below follow the same rule.
      if (b->m_nMaterial != 0 && IsMissingMaterial(m, b->m_nMaterial)) f.Add(305, 0, no, k);
    }
    // The count starts again because bars are numbered from 1 separately from the blocks, and k is
    // the number the finding carries.
    k = 0;
    for (const CMxSecRebar* r = row.m_pFirstRebar; r; r = r->next) {
      ++k;
      if (r->m_dArea <= 0) f.Add(306, 0, no, k);
      if (r->m_nCount <= 0) f.Add(307, 0, no, k);
      // The bar count must fit in both layouts, but the divisions are tested in the short layout
      // only, just as FindSectionOverflow does.
      if (!FitsCardField(r->m_nCount, CardIntWidth()) || (!g_bLongFormat && !FitsCardField(r->m_nNW, CardIntWidth())))
        f.Add(339, 0, no, k);
      if (r->m_nMaterial != 0 && IsMissingMaterial(m, r->m_nMaterial)) f.Add(308, 0, no, k);
    }
  });
}

// The walk of a property table: every row, each at the level its use gives.
template <class Table, class Rules>
void WalkProperties(CMxDataMng& m, CCheckFindings& f, const Table& table, Rules rules) {
  // The table may be one whose rows are not beam sections: rigid bodies and trusses come through
  // here too, and their level likewise depends on whether an element uses their number.
  WalkRows(table, [&](int i, auto& row) {
    f.OnRow(i, &row, LevelByUse(m.m_elements.IsPropertyUsed(row.m_nNo)));
    rules(row);
  });
}

void CheckScalarRows(CMxDataMng& m, CCheckFindings& f, CDataCheckRun&) {
  WalkProperties(m, f, m.m_scalar, [&](const CMxScalar& row) {
    // The five-digit finding is fixed as a warning here, as for sections, while the other property
    // tables pass -1 and take the level of the row.
    CheckPropertyHead(f, row, 316, 330, CMxError::kWarning, 5);
    if (!row.HasAxis()) f.Add(317, 0, row.m_nNo);
  });
}

void CheckElasticBeamRows(CMxDataMng& m, CCheckFindings& f, CDataCheckRun&) {
  WalkProperties(m, f, m.m_gproperty, [&](const CMxGProperty& row) {
    const int no = row.m_nNo;
    CheckPropertyHead(f, row, 319, 331, -1);
    if (row.m_nMaterial == 0)
      f.Add(309, 0, no);
    else if (IsMissingMaterial(m, row.m_nMaterial))
      f.Add(310, 0, no, row.m_nMaterial);
    if (!row.HasAxis()) f.Add(320, 0, no);
    // Any of the twelve low bits is fatal, whether or not an element uses the beam.
    if (row.m_nRelease & 0xFFF) f.AddLevel(CMxError::kFatal, 338, 0, no);
    // The position in this array is the finding's second value, so the order matters: a row whose
    // m_dIz is 0 reports 2. Each constant is tested on its own, and one row can give four
    // warnings.
    const double constants[4] = {row.m_dA, row.m_dIy, row.m_dIz, row.m_dJ};
    for (int c = 0; c < 4; ++c)
      if (constants[c] <= 0) f.AddLevel(CMxError::kWarning, 321, 0, no, c);
  });
}

void CheckNonlinearSpringRows(CMxDataMng& m, CCheckFindings& f, CDataCheckRun&) {
  WalkProperties(m, f, m.m_nspring, [&](const CMxNSpring& row) {
    CheckPropertyHead(f, row, 322, 332, -1);
    if (!row.HasAxis()) f.Add(323, 0, row.m_nNo);
  });
}

void CheckGapRows(CMxDataMng& m, CCheckFindings& f, CDataCheckRun&) {
  WalkProperties(m, f, m.m_gap, [&](const CMxGap& row) {
    CheckPropertyHead(f, row, 324, 333, -1);
    if (!row.HasAxis()) f.Add(325, 0, row.m_nNo);
    // A gap of exactly 0 is accepted, whereas the spring value has to be above 0.
    if (row.m_dGap < 0) f.AddLevel(CMxError::kWarning, 326);
    if (row.m_dSpring <= 0) f.AddLevel(CMxError::kWarning, 327);
  });
}

void CheckPropertyNumberRows(CMxDataMng& m, CCheckFindings& f, CDataCheckRun& run) {
  auto walk = [&](const auto& table, int id) {
    WalkRows(table, [&](int i, auto& row) {
      // The number is counted without regard to the table being walked, and each row that shares
      // it gets a warning in its own table.
      const int c = run.CountPropertyNumber(row.m_nNo);
      if (c <= 1) return;
      // RunCheck starts this check on the sections, so the table has to be switched before OnRow
      // places the finding.
      f.SetTable(id);
      f.OnRow(i, &row, CMxError::kWarning);
      f.Add(328, 0, row.m_nNo, c);
    });
  };
  walk(m.m_sections, kSections);
  walk(m.m_scalar, kScalars);
  walk(m.m_gproperty, kElasticBeams);
  walk(m.m_nspring, kNonlinearSprings);
  walk(m.m_nsp2, kRubberBearings);
  walk(m.m_gap, kGaps);
}

void CheckMaterialRows(CMxDataMng& m, CCheckFindings& f, CDataCheckRun& run) {
  WalkRows(m.m_materials, [&](int i, CMxMaterial& row) {
    const int no = row.m_nNo;
    // An unused material gets the level LevelByUse gives for no use; the shear coefficient below
    // stays a warning in either case.
    f.OnRow(i, &row, LevelByUse(run.IsMaterialUsed(no)));
    if (no < 1) {
      // Numbers below 1 are not counted as duplicates: two rows numbered 0 give 401 each and no
      // 402.
      f.Add(401, 0, no);
    } else if (const int c = m.m_materials.CountNumber(no); c > 1) {
      f.Add(402, 0, no, c);
    }
    if (IsShortIdOverflow(no)) f.Add(404, 0, no);
    if (row.m_dShearCoef <= 0) f.AddLevel(CMxError::kWarning, 403, 0, no);
  });
}

void CheckRigidBodyRows(CMxDataMng& m, CCheckFindings& f, CDataCheckRun& run) {
  WalkProperties(m, f, m.m_rigid, [&](const CMxRigid& row) {
    CheckPropertyHead(f, row, 334, 335, -1);
    // A missing master node is a warning even when an element uses the rigid body, unlike a
    // missing end node of a member, which takes the level of its row.
    if (!run.FindNode(row.m_nMaster)) f.AddLevel(CMxError::kWarning, 336, 0, row.m_nNo, row.m_nMaster);
  });
}

void CheckNodeEqualRows(CMxDataMng& m, CCheckFindings& f, CDataCheckRun& run) {
  WalkDataRows(m.m_ndequal, [&](int i, CMxNdEqual& row) {
    f.OnRow(i, &row);
    if ((row.m_nFlags & kDirectionBits) == 0) f.Add(2301, 0, row.m_nMaster);
    // A refused series skips only the nodes it would generate. The row is not left here, because
    // the slave node does not depend on the series and is still looked up below.
    if (CheckSeries(f, kNodeEqualSeries, row.m_nMaster, row.m_nEnd, row.m_nInc)) {
      const int64_t count = SeriesCount(row.m_nMaster, row.m_nEnd, row.m_nInc);
      for (int64_t k = 0; k < count; ++k) {
        const int n = SeriesItem(row.m_nMaster, row.m_nInc, k);
        if (!run.FindNode(n)) f.Add(2306, 1, n);
      }
    }
    if (!run.FindNode(row.m_nSlave)) f.Add(2307, 1, row.m_nSlave);
  });
}

void CheckShellElementRows(CMxDataMng& m, CCheckFindings& f, CDataCheckRun& run) {
  WalkDataRows(m.m_cquad, [&](int i, CMxCQuad& row) {
    f.OnRow(i, &row);
    if (row.m_nNo < 1) f.Add(5013, 0, row.m_nNo);
    if (!CheckSeries(f, kShellSeries, row.m_nNo, row.m_nEnd, row.m_nInc)) return;
    if (IsShortIdOverflow(SeriesLast(row.m_nNo, row.m_nEnd, row.m_nInc))) f.Add(5019, 0, row.m_nNo);
    const int64_t count = SeriesCount(row.m_nNo, row.m_nEnd, row.m_nInc);
    // The corners form the outer loop, so findings come corner by corner and not element by
    // element. Corners 0 to 3 are reported in columns 2 to 5, each under the number of the
    // generated element it belongs to.
    for (int c = 0; c < 4; ++c) {
      for (int64_t k = 0; k < count; ++k) {
        const int node = SeriesItem(row.*CMxCQuad::kNodeFields[c], row.m_nInc, k);
        if (!run.FindNode(node)) f.Add(5001, c + 2, SeriesItem(row.m_nNo, row.m_nInc, k), node);
      }
    }
  });
}

void CheckCurvedElementRows(CMxDataMng& m, CCheckFindings& f, CDataCheckRun& run) {
  // In the order of ChecksOfKind the element check has already called Bind by now; when this check
  // is called by itself, nothing before it in this function has.
  run.EnsureBound();
  WalkDataRows(m.m_cqline, [&](int i, CMxCQLine& row) {
    f.OnRow(i, &row);
    if (row.m_nNo < 1) f.Add(163, 0, row.m_nNo);
    // As for elements, 0 means that no section was entered, while an entry for which
    // GetSectionNumber gives 0 is reported with the entered value.
    if (row.m_nSection == 0)
      f.Add(154, 0, row.m_nNo);
    else if (row.GetSectionNumber() == 0)
      f.Add(157, 0, row.m_nNo, row.m_nSection);
    if (!CheckSeries(f, kCurvedSeries, row.m_nNo, row.m_nEnd, row.m_nInc)) return;
    if (IsShortIdOverflow(SeriesLast(row.m_nNo, row.m_nEnd, row.m_nInc))) f.Add(169, 0, row.m_nNo);
    double v[3];
    row.GetSectionVector(v[0], v[1], v[2]);
    if (AllZero(v[0], v[1], v[2])) f.Add(165, 0, row.m_nNo);
    AbsoluteDirection(v[0], v[1], v[2]);
    const int64_t count = SeriesCount(row.m_nNo, row.m_nEnd, row.m_nInc);
    for (int64_t k = 0; k < count; ++k) {
      const int n = SeriesItem(row.m_nNo, row.m_nInc, k);
      const int c = m.m_cqline.CountNumber(n);
      if (c > 1) f.Add(164, 0, n, c);
      CheckMemberEnds(f, run, 151, n, SeriesItem(row.m_nNodeI, row.m_nInc, k), SeriesItem(row.m_nNodeJ, row.m_nInc, k),
                      v);
      // The middle node is optional and 0 stands for none. It has to stay 0 along the whole
      // series, since adding the increment would turn it into the number of a node nobody entered.
      const int middle = row.m_nNodeK == 0 ? 0 : SeriesItem(row.m_nNodeK, row.m_nInc, k);
      if (middle != 0 && !run.FindNode(middle)) f.Add(170, 2, n, middle);
    }
  });
}

void CheckTrussRows(CMxDataMng& m, CCheckFindings& f, CDataCheckRun&) {
  WalkProperties(m, f, m.m_trusses, [&](const CMxGTruss& row) {
    const int no = row.m_nNo;
    CheckPropertyHead(f, row, 2601, 2604, -1);
    // The E material is required and shares code 309 with sections and elastic beams when it is 0,
    // but a missing one has a code of its own.
    if (row.m_nMaterialE == 0)
      f.Add(309, 0, no);
    else if (IsMissingMaterial(m, row.m_nMaterialE))
      f.Add(2605, 0, no, row.m_nMaterialE);
    // Both G materials are optional, with 0 accepted. They are tested separately, so the same
    // missing number in both fields is reported twice.
    for (int material : {row.m_nMaterialG1, row.m_nMaterialG2})
      if (material != 0 && IsMissingMaterial(m, material)) f.Add(2606, 0, no, material);
    if (!row.HasAxis()) f.Add(2602, 0, no);
    if (row.m_dArea <= 0) f.AddLevel(CMxError::kWarning, 2603, 0, no);
  });
}

}  // namespace

int CMxDataMng::CheckData(int kind) {
  // Findings of an earlier run are dropped once, before the sequence; the checks then add to the
  // same list.
  m_errors.Clear();
  // Nothing reads this object by name; it is held for its lifetime, which spans all the checks of
  // the sequence.
  CCheckRunScope run(*this);
  int result = 0;
  for (Check check : ChecksOfKind(kind)) {
    result = (this->*check)();
    // A negative result ends the sequence at once, leaving the later checks undone. Otherwise the
    // value returned is that of the last check, CheckTrusses for every kind, and not a sum.
    if (result < 0) return -1;
  }
  return result;
}

int CMxDataMng::CheckNodes() { return RunCheck(*this, kNodes, CheckNodeRows); }
int CMxDataMng::CheckElements() { return RunCheck(*this, kElements, CheckElementRows); }
int CMxDataMng::CheckSupports() { return RunCheck(*this, kSupports, CheckSupportRows); }
int CMxDataMng::CheckSections() { return RunCheck(*this, kSections, CheckSectionRows); }
int CMxDataMng::CheckScalars() { return RunCheck(*this, kScalars, CheckScalarRows); }
int CMxDataMng::CheckElasticBeams() { return RunCheck(*this, kElasticBeams, CheckElasticBeamRows); }
int CMxDataMng::CheckNonlinearSprings() { return RunCheck(*this, kNonlinearSprings, CheckNonlinearSpringRows); }
int CMxDataMng::CheckGaps() { return RunCheck(*this, kGaps, CheckGapRows); }
// The sections are only the starting table; the row function switches to the table of each
// duplicate itself.
int CMxDataMng::CheckPropertyNumbers() { return RunCheck(*this, kSections, CheckPropertyNumberRows); }
int CMxDataMng::CheckMaterials() { return RunCheck(*this, kMaterials, CheckMaterialRows); }
int CMxDataMng::CheckRigidBodies() { return RunCheck(*this, kRigidBodies, CheckRigidBodyRows); }
int CMxDataMng::CheckNodeEquals() { return RunCheck(*this, kNodeEquals, CheckNodeEqualRows); }
int CMxDataMng::CheckShellElements() { return RunCheck(*this, kShellElements, CheckShellElementRows); }
int CMxDataMng::CheckCurvedElements() { return RunCheck(*this, kCurvedElements, CheckCurvedElementRows); }
int CMxDataMng::CheckTrusses() { return RunCheck(*this, kTrusses, CheckTrussRows); }

int CMxDataMng::CountPropertyNumber(int number) {
  // The scope is opened here so that the count can also be asked for outside CheckData.
  CCheckRunScope scope(*this);
  return scope.Run().CountPropertyNumber(number);
}

bool CMxDataMng::IsMaterialUsed(int material) {
  CCheckRunScope scope(*this);
  return scope.Run().IsMaterialUsed(material);
}

// A section counts as having weight when at least one material it uses has a nonzero unit weight.
// If the section has none, or no section bears the number, an elastic beam of that number decides;
// with no beam or no material the answer is false.
bool CMxDataMng::HasSelfWeight(int property) {
  if (const CMxSection* section = m_sections.FindByNumber(property)) {
    bool found = false;
    WalkRows(m_materials, [&](int, const CMxMaterial& row) {
      // The walk goes on after a hit, so the earlier result has to be carried along; once it is
      // true, UsesMaterial is no longer called.
      found = found || (row.m_dUnitWeight != 0 && section->UsesMaterial(row.m_nNo));
    });
    if (found) return true;
  }
  const CMxGProperty* beam = m_gproperty.FindByNumber(property);
  const CMxMaterial* material = beam ? FindMaterial(beam->m_nMaterial) : nullptr;
  return material && material->m_dUnitWeight != 0;
}
