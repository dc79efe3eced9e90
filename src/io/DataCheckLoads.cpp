// The checks of the data check that depend on the analysis kind: load
// tables, masses, ground motion, damping, propagation velocity, waveforms,
// the static and dynamic parameters, the analyses' state files and the
// pushover conditions.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "io/DataCheckRun.h"
#include "io/OutputSize.h"
#include "platform/Codec.h"
#include "records/CardFormat.h"

using namespace check_table;

namespace {

// The rules of one load table: which fields hold the load number and the
// node or element of the series, and the codes of the shared steps.
template <class Row>
struct LoadRules {
  // Pointers to members, so one walk can read the load number and the series start from row types
  // that name these fields differently.
  int Row::*load;
  int Row::*target;
  // Given when the load number is below 1.
  int loadCode;
  SeriesRule series;
  // Given when the last number of the series is too long for the short layout; the column beside
  // it places the finding in the grid.
  int fiveDigitCode;
  int fiveDigitColumn;
};

// The pattern the load checks share, per row: load number, the table's own
// tests, the series of nodes or elements, the five-digit limit, then the
// test of each node or element of the series.
template <class Table, class Row, class OwnTests, class EachTarget>
void CheckLoadRows(CCheckFindings& f, const Table& table, const LoadRules<Row>& rules, OwnTests ownTests,
                   EachTarget eachTarget) {
  // The steps run in a fixed order, and only a bad series cuts a row short. A load number below 1
  // is reported and the row's other tests still run.
  WalkDataRows(table, [&](int i, Row& row) {
    f.OnRow(i, &row);
    const int load = row.*rules.load, target = row.*rules.target;
    if (load < 1) f.Add(rules.loadCode, 0, load, target);
    ownTests(row);
    // Leaves this row only; the walk goes on with the next one. The steps below need a valid
    // series: with End 10 and Inc 0, SeriesCount would divide by zero.
    if (!CheckSeries(f, rules.series, target, row.m_nEnd, row.m_nInc)) return;
    // A valid series does not descend, so testing its upper end covers the numbers before it. The
    // number tested is End itself, even when the steps do not land on it.
    if (IsShortIdOverflow(SeriesLast(target, row.m_nEnd, row.m_nInc)))
      f.Add(rules.fiveDigitCode, rules.fiveDigitColumn);
    // Start 1, End 10 and Inc 4 give 9 / 4 + 1 = 3 items: 1, 5 and 9. A row with End and Inc both
    // 0 gives one item, the start.
    const int64_t count = SeriesCount(target, row.m_nEnd, row.m_nInc);
    for (int64_t k = 0; k < count; ++k) eachTarget(row, SeriesItem(target, row.m_nInc, k));
  });
}

// Directions count from 1 and `last` is included: the load tables pass 6, ground acceleration
// passes 3.
bool OutsideDirections(int direction, int last) { return direction < 1 || direction > last; }

// The low six bits of a mass row's direction field. A value such as 0x40 has none of them set and
// counts as no direction.
constexpr int kDirectionBits = 0x3F;

// The file names that do not fit the short layout's eight columns.
bool IsLongFileName(const std::string& name) { return !g_bLongFormat && vorn::Cp932Length(name) > 8; }

// Whether the path names a regular file that can be opened for reading. The
// file is opened and closed at once; nothing is read. A directory, a device
// or a pipe counts as missing (opening them could wait or act).
bool CanOpenForReading(const std::string& path) {
  struct stat info;
  // Tested before the open, so that a device or pipe is not opened at all in the normal case. stat
  // follows symbolic links, so a link to a regular file passes.
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  // The path may have come to name something else since stat. O_NONBLOCK keeps the open from
  // waiting on a pipe, O_NOCTTY keeps a terminal from becoming the controlling one, and O_CLOEXEC
  // keeps the descriptor out of programs started meanwhile.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  // Asks the opened file itself rather than the path, so the answer holds for what was really
  // opened. It is stored first because the descriptor must be closed on both outcomes.
  const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  ::close(fd);
  return regular;
}

// The loads of an element: an element that no element row holds.
auto ElementExists(CMxDataMng& m, CCheckFindings& f, int code) {
  // The code is captured by value because the parameter is gone once this function returns. The
  // model and findings are captured by reference and must outlive the returned test. The row is
  // taken as a generic argument and ignored, so the same test serves the different load row types.
  return [&m, &f, code](const auto&, int n) {
    if (!m.m_elements.HasNumber(n)) f.Add(code, 1, n);
  };
}

void CheckNodalLoadRows(CMxDataMng& m, CCheckFindings& f, CDataCheckRun& run) {
  // The four series codes follow the case order of SeriesRule: 504 for a missing End, 505 for a
  // missing Inc, 506 for a start above End, 507 for a negative Inc.
  const LoadRules<CMxForce> rules{&CMxForce::m_nLoad, &CMxForce::m_nNode, 501, {{504, 505, 506, 507}, {4, 5, 4, 5}},
                                  510, 1};
  CheckLoadRows(
      f, m.m_forces, rules,
      [&](const CMxForce& row) {
        if (OutsideDirections(row.m_nDir, 6)) f.Add(502, 2, row.m_nDir, row.m_nNode);
        // A load of exactly zero has no effect, so it takes the warning level instead of the row's
        // fatal one.
        if (row.m_dValue == 0) f.AddLevel(CMxError::kWarning, 503, 3, row.m_nNode);
      },
      [&](const CMxForce&, int n) {
        // FindNode also searches generated node ranges, so a load may name a node that has no row
        // of its own.
        if (!run.FindNode(n)) f.Add(509, 1, n);
      });
}

void CheckForcedDisplacementRows(CMxDataMng& m, CCheckFindings& f, CDataCheckRun& run) {
  const LoadRules<CMxForce> rules{&CMxForce::m_nLoad, &CMxForce::m_nNode, 601, {{604, 605, 606, 607}, {4, 5, 4, 5}},
                                  610, 0};
  CheckLoadRows(
      f, m.m_endisp, rules,
      [&](const CMxForce& row) {
        if (OutsideDirections(row.m_nDir, 6)) f.Add(602, 2, row.m_nDir, row.m_nNode);
      },
      [&](const CMxForce& row, int n) {
        // Asked for each node of the series with the row's load number and direction. The count
        // includes the row being checked, so 1 is the normal answer and 2 or more means a
        // duplicate.
        if (m.m_endisp.CountMatching(n, row.m_nLoad, row.m_nDir) > 1) f.Add(608, 0, n, row.m_nDir);
        if (!run.FindNode(n)) f.Add(609, 1, n);
      });
}

void CheckDistributedLoadRows(CMxDataMng& m, CCheckFindings& f, CDataCheckRun&) {
  const LoadRules<CMxPLoad> rules{&CMxPLoad::m_nLoad, &CMxPLoad::m_nElem, 701, {{707, 708, 709, 710}, {7, 8, 7, 8}},
                                  712, 1};
  CheckLoadRows(
      f, m.m_pload, rules,
      [&](const CMxPLoad& row) {
        if (OutsideDirections(row.m_nDir, 6)) f.Add(702, 2, row.m_nDir, row.m_nElem);
        // Warns only when both end values are zero; 0 at one end and 5 at the other is a valid
        // varying load.
        if (row.m_dLoadI == 0 && row.m_dLoadJ == 0) f.AddLevel(CMxError::kWarning, 703, 3, row.m_nElem);
        if (row.m_dPosI < 0) f.Add(705, 5);
        if (row.m_dPosJ > 1) f.Add(706, 6);
      },
      ElementExists(m, f, 711));
}

void CheckInitialStressRows(CMxDataMng& m, CCheckFindings& f, CDataCheckRun&) {
  const LoadRules<CMxPrestress> rules{&CMxPrestress::m_nLset, &CMxPrestress::m_nElem, 801,
                                      {{803, 804, 805, 806}, {4, 5, 4, 5}}, 808, 1};
  CheckLoadRows(
      f, m.m_prestress, rules,
      [&](const CMxPrestress& row) {
        if (row.m_nLset == 0 && row.m_dPstre == 0) f.AddLevel(CMxError::kWarning, 802, 3, row.m_nElem);
      },
      ElementExists(m, f, 807));
}

// Creep loads and initial strains share their rows and rules.
template <class Table>
void CheckCreepStrainRows(CMxDataMng& m, CCheckFindings& f, const Table& table, int firstCode) {
  using Row = typename Table::RowType;
  // The codes are offsets from the table's first code, so the two tables must keep the same code
  // layout. With 2001, a bad load number gives 2001, the series cases 2007 to 2010, a missing
  // element 2011 and a number that is too long 2012; with 2101 each lies 100 higher.
  const LoadRules<Row> rules{&Row::m_nLset,
                             &Row::m_nElement,
                             firstCode,
                             {{firstCode + 6, firstCode + 7, firstCode + 8, firstCode + 9}, {7, 8, 7, 8}},
                             firstCode + 11,
                             1};
  CheckLoadRows(
      f, table, rules,
      [&](const Row& row) {
        if (row.m_nMid < 1) f.Add(firstCode + 1, 2, row.m_nMid, row.m_nElement);
        if (row.m_dValue == 0) f.AddLevel(CMxError::kWarning, firstCode + 2, 3, row.m_nElement);
      },
      ElementExists(m, f, firstCode + 10));
}

void CheckCreepRows(CMxDataMng& m, CCheckFindings& f, CDataCheckRun&) { CheckCreepStrainRows(m, f, m.m_creep, 2001); }

void CheckInitialStrainRows(CMxDataMng& m, CCheckFindings& f, CDataCheckRun&) {
  CheckCreepStrainRows(m, f, m.m_strain, 2101);
}

void CheckInitialForceRows(CMxDataMng& m, CCheckFindings& f, CDataCheckRun&) {
  const LoadRules<CMxPres> rules{&CMxPres::m_nLoad, &CMxPres::m_nElem, 2401, {{2403, 2404, 2405, 2406}, {4, 5, 4, 5}},
                                 2408, 1};
  CheckLoadRows(
      f, m.m_pres, rules,
      [&](const CMxPres& row) {
        const bool noForce = row.m_dAxial == 0 && row.m_dShearY == 0 && row.m_dShearZ == 0 && row.m_dTorsion == 0 &&
                             row.m_dBendY == 0 && row.m_dBendZ == 0;
        if (row.m_nLoad == 0 && noForce) f.AddLevel(CMxError::kWarning, 2402, 3, row.m_nElem);
      },
      ElementExists(m, f, 2407));
}

void CheckStaticAnalysisRows(CMxDataMng& m, CCheckFindings& f, CDataCheckRun&) {
  // No row has been set yet, so this finding concerns the table as a whole, at row 0.
  if (m.m_analysis.m_nMaxIter < 1) f.Add(1601, 0, m.m_analysis.m_nMaxIter);
  const CLoadCaseTable& cases = m.m_analysis.m_loadCases;
  WalkDataRows(cases, [&](int i, CMxLoadCase& row) {
    if (row.m_nMethod != 0 && row.m_nMethod != 1) f.Add(1602, 0, row.m_nMethod);
    // A case that no load row carries: a warning on the row that names it.
    if (!m.HasLoadCaseLoads(row.m_nCase)) {
      // The row is set for this one warning only; the method finding above is given at row 0, with
      // its value telling what was found.
      f.OnRow(i, &row);
      f.AddLevel(CMxError::kWarning, 1603, 0, row.m_nCase);
      // Goes back to row 0 and no object. Without it, the next case's method finding, or another
      // whole-table finding, would carry this row.
      f.OnTable(kLoadingList);
    }
  });
  // Comment and empty rows do not count as load cases, so a table holding nothing else is reported
  // too.
  if (!HasDataRow(cases)) f.Add(1604);
}

void CheckStaticFileBlocks(CMxDataMng& m, CCheckFindings& f, CDataCheckRun&) {
  const int analysis = 0;  // the initial tab for the static analysis's files
  if (!m.m_restart2.IsEmpty()) {
    if (IsLongFileName(m.m_restart2.m_strFile)) f.Add(1501, 0, analysis);
    // Folder and name are joined as they stand, with no separator put between them, so the folder
    // string must bring its own.
    if (!CanOpenForReading(m.m_strDocDir + m.m_restart2.m_strFile)) f.Add(1502, 0, analysis);
  }
  if (!m.m_ckpoint2.IsEmpty()) {
    if (IsLongFileName(m.m_ckpoint2.m_strFile)) f.Add(1503, 0, analysis);
    // The checkpoint is not tested for an existing file; what matters is that its load and step
    // occur in the analysis, since otherwise the point would not be reached.
    if (!m.m_analysis.HasLoadStep(m.m_ckpoint2.m_nLoad, m.m_ckpoint2.m_nStep)) f.Add(1504, 0, analysis, 0);
  }
}

void CheckMassRows(CMxDataMng& m, CCheckFindings& f, CDataCheckRun& run) {
  constexpr SeriesRule kMassSeries{{903, 904, 905, 906}, {4, 5, 4, 5}};
  bool hasMass = false;
  WalkDataRows(m.m_mass, [&](int i, CMxMass& row) {
    f.OnRow(i, &row);
    // Other bits in the field are masked off first, so they cannot stand in for a direction.
    if ((row.m_nDirs & kDirectionBits) == 0) f.Add(901, 0, row.m_nNode);
    if (row.m_dMass == 0)
      f.AddLevel(CMxError::kWarning, 902, 2, row.m_nNode);
    else
      hasMass = true;
    // Comes after the mass value is noted, so a row with a broken series still counts as having a
    // mass and does not also bring on finding 908.
    if (!CheckSeries(f, kMassSeries, row.m_nNode, row.m_nEnd, row.m_nInc)) return;
    const int64_t count = SeriesCount(row.m_nNode, row.m_nEnd, row.m_nInc);
    for (int64_t k = 0; k < count; ++k) {
      const int n = SeriesItem(row.m_nNode, row.m_nInc, k);
      if (!run.FindNode(n)) f.Add(907, 1, n);
    }
  });
  // The model needs mass from one source at least: a nonzero mass row, or the unit weight of a
  // material in use. The materials are searched only when the rows gave none.
  if (!hasMass && !m.HasMaterialDensity()) {
    // Clears the row left by the walk, as the finding concerns the whole table.
    f.OnTable(kMasses);
    f.Add(908);
  }
}

void CheckGroundAccelerationRows(CMxDataMng& m, CCheckFindings& f, CDataCheckRun& run) {
  WalkDataRows(m.m_quake, [&](int i, CMxQuake& row) {
    f.OnRow(i, &row);
    // Node 0 is accepted without a lookup. A negative number is looked up, and FindNode returns
    // null for it, so it is reported.
    if (row.m_nNode != 0 && !run.FindNode(row.m_nNode)) f.Add(1001, 1, row.m_nNode);
    if (m.m_functions.CountNumber(row.m_nWave) == 0) f.AddLevel(CMxError::kWarning, 1002, 2, row.m_nWave);
    if (OutsideDirections(row.m_nDir, 3)) f.Add(1003, 0, row.m_nDir);
    if (row.m_dMult == 0) f.AddLevel(CMxError::kWarning, 1004, 0, row.m_nNode);
  });
}

void CheckDampingBlock(CMxDataMng& m, CCheckFindings& f, CDataCheckRun&) {
  const CMxDamping& d = m.m_damping;
  if (m.m_damping.IsEmpty()) return;
  // The first value carried is the number of the pair, 1 or 2. A pair whose H is 0 may leave F at
  // 0.
  if (d.m_dH1 != 0 && d.m_dF1 == 0) f.Add(1101, 0, 1);
  if (d.m_dH2 != 0 && d.m_dF2 == 0) f.Add(1102, 0, 2);
}

void CheckPropagationVelocityBlock(CMxDataMng& m, CCheckFindings& f, CDataCheckRun& run) {
  CMxBase& base = m.m_base;
  if (base.IsEmpty()) return;
  // Unlike in the ground-acceleration rows, 0 is not accepted here: FindNode returns null for it.
  if (!run.FindNode(base.m_nNode)) f.Add(1201, 0, base.m_nNode);
  // One nonzero component is enough; the velocity may lie along a single axis.
  if (base.m_dVx == 0 && base.m_dVy == 0 && base.m_dVz == 0) f.Add(1202, 0, base.m_nNode);
}

// Waveforms are named by their comment: the walk passes over empty rows only.
void CheckWaveformRows(CMxDataMng& m, CCheckFindings& f, CDataCheckRun& run) {
  WalkRows(m.m_functions, [&](int i, CMxWave& row) {
    if (row.IsEmpty()) return;
    const int no = row.m_nNo;
    // Sets the level for the findings given through Add below: fatal when a ground-acceleration
    // row names the waveform, a warning when none does.
    f.OnRow(i, &row, LevelByUse(run.IsWaveUsed(no)));
    if (no < 1) {
      // Numbers below 1 are reported as such and not searched for duplicates. The count includes
      // this row, so two rows numbered 7 give a count of 2 and are both reported.
      f.Add(1301, 0, no);
    } else if (const int c = m.m_functions.CountNumber(no); c > 1) {
      f.Add(1302, 0, no, c);
    }
    if (IsShortIdOverflow(no)) f.Add(1306, 0, no);
    bool hasValues = row.GetValueCount() >= 1;
    // A row without values tries its file before it is reported. This check can therefore change
    // the model: imported values stay in the row, and the count has to be read again.
    if (!hasValues) {
      row.ImportFile();
      hasValues = row.GetValueCount() >= 1;
      if (!hasValues) f.Add(1303, 0, no);
    }
    // The peak means something only when there are values; an empty waveform has already been
    // given 1303.
    if (hasValues && row.GetPeak() == 0) f.AddLevel(CMxError::kWarning, 1304, 0, no);
    if (!row.HasForwardTimeSteps()) f.Add(1305, 0, no);
    // The number of points is written to a card field of fixed width, so a count with too many
    // digits could not be carried.
    if (!FitsCardField(row.GetPointCount(), CMxWave::kPointWidth)) f.Add(1307, 0, no);
  });
}

void CheckDynamicFileBlocks(CMxDataMng& m, CCheckFindings& f, CDataCheckRun&) {
  const int analysis = 1;  // the initial tab for the dynamic analysis's files
  // Kept for the restart block, since giving both an initial-state file and a restart file is a
  // finding of its own.
  const bool hasInitial = !m.m_initial1.IsEmpty();
  if (hasInitial) {
    if (IsLongFileName(m.m_initial1.m_strFile)) f.Add(1401, 0, analysis);
    // The initial-state file is looked for in m_strExeDir, while the restart file below is looked
    // for in m_strDocDir.
    if (!CanOpenForReading(m.m_strExeDir + m.m_initial1.m_strFile)) f.Add(1402, 0, analysis);
  }
  if (!m.m_restart1.IsEmpty()) {
    if (IsLongFileName(m.m_restart1.m_strFile)) f.Add(1403, 0, analysis);
    if (!CanOpenForReading(m.m_strDocDir + m.m_restart1.m_strFile)) f.Add(1404, 0, analysis);
    if (hasInitial) f.Add(1408, 0, analysis);
  }
  const CMxCkpoint& write = m.m_ckpoint1;
  if (!m.m_ckpoint1.IsEmpty()) {
    if (IsLongFileName(write.m_strFile)) f.Add(1405, 0, analysis);
    // The time must lie within the analysis, ends included. With a start of 0 and an end of 10, a
    // time of 10 passes and 12 gives 1407.
    if (write.m_dTime < m.m_dynamic.m_dStart)
      f.Add(1406, 0, analysis);
    else if (write.m_dTime > m.m_dynamic.m_dEnd)
      f.Add(1407, 0, analysis);
  }
}

void CheckEigenFileBlocks(CMxDataMng& m, CCheckFindings& f, CDataCheckRun&) {
  const int analysis = 2;  // the initial tab for the eigenvalue analysis's files
  if (m.m_initial2.IsEmpty()) return;
  if (IsLongFileName(m.m_initial2.m_strFile)) f.Add(2201, 0, analysis);
  if (!CanOpenForReading(m.m_strExeDir + m.m_initial2.m_strFile)) f.Add(2202, 0, analysis);
}

void CheckDynamicParameters(CMxDataMng& m, CCheckFindings& f, CDataCheckRun&) {
  const CMxDynamic& d = m.m_dynamic;
  if (d.m_nSteps < 1) f.Add(1701, 0, d.m_nSteps);
  if (d.m_nMaxIter < 1) f.Add(1702, 0, d.m_nMaxIter);
  if (d.m_dStart < 0) f.Add(1703);
  // Written as a negated comparison so that equal times, and a time that is not a number, are
  // reported as well.
  if (!(d.m_dStart < d.m_dEnd)) f.Add(1704);
  // Receives the model and not the findings, so nothing it does enters the count this check
  // returns.
  WarnOfLargeStressFile(m);
}

// The number of capacity-calculation conditions outside their ranges.
int CountBadCapacityConditions(const CMxWeight& w) {
  auto isFlag = [](int v) { return v == 0 || v == 1; };
  auto inRange = [](int v, int low, int high) { return v >= low && v <= high; };
  // The limit is 0.0001 rather than zero, so 0.00005 counts as bad; a value that is not a number
  // fails the comparison and counts too.
  auto positive = [](double v) { return v >= 0.0001; };
  // All eleven conditions are evaluated, without stopping at the first bad one, because the caller
  // reports how many failed.
  const bool valid[] = {
      isFlag(w.m_nEvaluation),     isFlag(w.m_nInitialDisp),  positive(w.m_dPeriod),
      positive(w.m_dPierWeight),   positive(w.m_dUpperWeight), inRange(w.m_nGround, 1, 3),
      inRange(w.m_nSafety, 1, 2),  inRange(w.m_nRegion, 1, 3), isFlag(w.m_nUnits),
      positive(w.m_dPierHeight),   isFlag(w.m_nDeadLoadAxial),
  };
  int bad = 0;
  for (bool ok : valid) bad += ok ? 0 : 1;
  return bad;
}

void CheckFailureRegionRows(CMxDataMng& m, CCheckFindings& f, CDataCheckRun& run) {
  // Bind rather than EnsureBound: the properties are bound again here even if the run has bound
  // them before.
  run.Bind();
  f.SetTable(kElements);
  WalkDataRows(m.m_elements, [&](int i, CMxElement& row) {
    f.OnRow(i, &row);
    // Region 0 means that the element belongs to none and passes. A negative number fails at once,
    // and a positive one needs a region row with that number.
    if (row.m_nRegion < 0 || (row.m_nRegion > 0 && !run.HasRegion(row.m_nRegion))) f.Add(117, 0, row.m_nNo);
  });
  f.SetTable(kRegions);
  WalkDataRows(m.m_le, [&](int i, CMxLe& row) {
    f.OnRow(i, &row);
    if (row.m_dA < 0.0001) f.Add(1801);
    if (row.m_dD < 0.0001) f.Add(1802);
  });
  if (const int bad = CountBadCapacityConditions(m.m_weight); bad > 0) {
    // The walk above left the table at kRegions, so it is set back before the row is filled in.
    f.OnTable(kElements);
    // The row position carries the number of bad conditions, not a row: three bad conditions give
    // one finding 1901 at row 3, with no object.
    f.OnRow(bad, nullptr);
    f.Add(1901);
  }
}

}  // namespace

int CMxDataMng::CheckNodalLoads() { return RunCheck(*this, kNodalLoads, CheckNodalLoadRows); }
int CMxDataMng::CheckForcedDisplacements() {
  return RunCheck(*this, kForcedDisplacements, CheckForcedDisplacementRows);
}
int CMxDataMng::CheckDistributedLoads() { return RunCheck(*this, kDistributedLoads, CheckDistributedLoadRows); }
int CMxDataMng::CheckInitialStresses() { return RunCheck(*this, kInitialStresses, CheckInitialStressRows); }
int CMxDataMng::CheckStaticAnalysis() { return RunCheck(*this, kLoadingList, CheckStaticAnalysisRows); }
// The static, dynamic and eigenvalue file checks share the table id kFiles; the first value of
// their findings (0, 1 or 2) tells them apart.
int CMxDataMng::CheckStaticFiles() { return RunCheck(*this, kFiles, CheckStaticFileBlocks); }
int CMxDataMng::CheckCreep() { return RunCheck(*this, kCreep, CheckCreepRows); }
int CMxDataMng::CheckInitialStrains() { return RunCheck(*this, kInitialStrains, CheckInitialStrainRows); }
int CMxDataMng::CheckInitialForces() { return RunCheck(*this, kInitialForces, CheckInitialForceRows); }
int CMxDataMng::CheckMasses() { return RunCheck(*this, kMasses, CheckMassRows); }
int CMxDataMng::CheckGroundAccelerations() {
  return RunCheck(*this, kGroundAccelerations, CheckGroundAccelerationRows);
}
int CMxDataMng::CheckDamping() { return RunCheck(*this, kDamping, CheckDampingBlock); }
int CMxDataMng::CheckPropagationVelocity() {
  return RunCheck(*this, kPropagationVelocity, CheckPropagationVelocityBlock);
}
int CMxDataMng::CheckWaveforms() { return RunCheck(*this, kWaveforms, CheckWaveformRows); }
int CMxDataMng::CheckDynamicFiles() { return RunCheck(*this, kFiles, CheckDynamicFileBlocks); }
int CMxDataMng::CheckDynamicAnalysis() { return RunCheck(*this, kDynamic, CheckDynamicParameters); }
int CMxDataMng::CheckEigenFiles() { return RunCheck(*this, kFiles, CheckEigenFileBlocks); }
// kElements is only the starting table; the body switches to kRegions for its second walk.
int CMxDataMng::CheckFailureRegions() { return RunCheck(*this, kElements, CheckFailureRegionRows); }

bool CMxDataMng::HasMaterialDensity() {
  // Called from the mass check, this joins that check's run and its kept set of used materials.
  // Called alone, it gets a run that ends with this function.
  CCheckRunScope scope(*this);
  bool found = false;
  WalkRows(m_materials, [&](int, const CMxMaterial& row) {
    // Once found, the rest of the walk does no more lookups. Zero unit weights are passed over
    // before the question of use, which may have to build the set.
    found = found || (row.m_dUnitWeight != 0 && scope.Run().IsMaterialUsed(row.m_nNo));
  });
  return found;
}

bool CMxDataMng::HasLoadCaseLoads(int loadCase) {
  // A row in one of these five tables is enough. Creep, initial-strain and initial-force rows are
  // not counted as loads of a case here.
  return TableHasNumber(m_forces, loadCase) || TableHasNumber(m_endisp, loadCase) ||
         TableHasNumber(m_pload, loadCase) || TableHasNumber(m_prestress, loadCase) ||
         TableHasNumber(m_sufload, loadCase);
}
