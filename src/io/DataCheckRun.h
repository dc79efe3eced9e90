#pragma once
// What the data check's walks share: the lookups of one check run, built
// once per run over the rows the walks look at; the findings of one check;
// the row walks and the rules of generated series.
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "model/DataMng.h"
#include "tables/RowIndex.h"

// The table ids that findings carry.
namespace check_table {
constexpr int kNodes = 1, kElements = 2, kSupports = 3, kMaterials = 4, kSections = 5, kScalars = 6,
              kNonlinearSprings = 7, kRubberBearings = 8, kGaps = 9, kElasticBeams = 10, kNodalLoads = 11,
              kForcedDisplacements = 12, kDistributedLoads = 13, kInitialStresses = 14, kMasses = 15,
              kGroundAccelerations = 17, kDamping = 19, kPropagationVelocity = 20, kWaveforms = 21, kFiles = 22,
              kDynamic = 23, kLoadingList = 24, kRegions = 26, kCreep = 28, kInitialStrains = 29,
              kRigidBodies = 40, kNodeEquals = 41, kInitialForces = 42, kShellElements = 45,
              kCurvedElements = 47, kTrusses = 48;
}  // namespace check_table

// Lookups of one check run. Each is built on first use over the rows of its
// tables that the solver text carries, and kept for the run: empty slots are
// passed over, and so are the comment rows of grid tables, whose comment
// replaces the row's card; a comment names a section, property, material or
// waveform, whose row is written with it and counts.
class CDataCheckRun {
 public:
  explicit CDataCheckRun(CMxDataMng& model);

  // Binds the elements and curved elements to their property rows; the
  // checks that read the bindings call EnsureBound, which binds once per run.
  void Bind();
  void EnsureBound();

  // The node data row whose number or generated range holds the number; null
  // for 0 or less or when none does.
  CMxNode* FindNode(int number) const;
  // Node data rows whose valid series holds the number.
  int CountNodes(int number) const;
  // Rows of the fiber-section, scalar-spring, elastic-beam, nonlinear-spring,
  // rubber-bearing and gap tables that carry the number.
  int CountPropertyNumber(int number);
  // A material that a fiber section or an elastic beam refers to, where an
  // element uses that section or beam.
  bool IsMaterialUsed(int material);
  // A waveform that a ground-acceleration row names.
  bool IsWaveUsed(int wave);
  // A region row (comment and empty rows passed over) with the number.
  bool HasRegion(int region);

 private:
  CMxDataMng& m_model;
  bool m_bBound = false;
  CRowIndex m_nodeFind;
  CRowIndex m_nodeCount;
  std::optional<std::unordered_map<int, int>> m_propertyCounts;
  std::optional<std::unordered_set<int>> m_usedMaterials;
  std::optional<std::unordered_set<int>> m_usedWaves;
  std::optional<std::unordered_set<int>> m_regions;
};

// Gives a check the run in progress, or a run of its own when it is called
// outside one, for the scope's lifetime.
class CCheckRunScope {
 public:
  explicit CCheckRunScope(CMxDataMng& model);
  ~CCheckRunScope();
  CCheckRunScope(const CCheckRunScope&) = delete;
  CCheckRunScope& operator=(const CCheckRunScope&) = delete;

  CDataCheckRun& Run() { return *m_pRun; }

 private:
  CMxDataMng& m_model;
  std::optional<CDataCheckRun> m_ownRun;
  CDataCheckRun* m_pRun;
};

// The findings of one check, added to the model's list. A full list ends the
// check: Add throws ListFull, which RunCheck turns into the check's -1.
class CCheckFindings {
 public:
  struct ListFull {};

  CCheckFindings(CMxErrorList& list, int table) : m_list(list), m_nTable(table) {}

  // What the following findings concern: a row (its position and object) of
  // the table, with the level they take unless one is given; or, for the
  // blocks and whole tables, row 0 and no object.
  void OnRow(int row, CMxRecord* object, int level = CMxError::kFatal) {
    m_nRow = row;
    m_pObject = object;
    m_nLevel = level;
  }
  void OnTable(int table, int level = CMxError::kFatal) {
    m_nTable = table;
    OnRow(0, nullptr, level);
  }
  // The table of the following findings, for a check that walks several.
  void SetTable(int table) { m_nTable = table; }

  void Add(int code, int column = 0, int value1 = 0, int value2 = 0) {
    AddLevel(m_nLevel, code, column, value1, value2);
  }
  void AddLevel(int level, int code, int column = 0, int value1 = 0, int value2 = 0) {
    if (m_list.Add(code, m_nTable, m_nRow, column, value1, value2, level, m_pObject) < 0) throw ListFull();
    ++m_nAdded;
  }
  int Count() const { return m_nAdded; }

 private:
  CMxErrorList& m_list;
  int m_nTable;
  int m_nRow = 0;
  CMxRecord* m_pObject = nullptr;
  int m_nLevel = CMxError::kFatal;
  int m_nAdded = 0;
};

// Runs the body of a check, body(model, findings, run), on the model's list:
// the number of findings it added, or -1 when the list became full.
template <class Body>
int RunCheck(CMxDataMng& model, int table, Body body) {
  CCheckRunScope scope(model);
  CCheckFindings findings(model.m_errors, table);
  try {
    body(model, findings, scope.Run());
  } catch (const CCheckFindings::ListFull&) {
    return -1;
  }
  return findings.Count();
}

// visit(position, row) for every row of the table, empty slots passed over,
// as the writers pass over them.
template <class Table, class Visit>
void WalkRows(const Table& table, Visit visit) {
  for (int i = 0; i < table.GetRowCount(); ++i)
    if (auto* row = table.At(i)) visit(i, *row);
}

// The same walk passing over comment rows and empty rows.
template <class Table, class Visit>
void WalkDataRows(const Table& table, Visit visit) {
  WalkRows(table, [&visit](int i, auto& row) {
    if (row.IsComment() || row.IsEmpty()) return;
    visit(i, row);
  });
}

// Whether the table has a row that WalkDataRows visits.
template <class Table>
bool HasDataRow(const Table& table) {
  for (int i = 0; i < table.GetRowCount(); ++i)
    if (auto* row = table.At(i); row && !row->IsComment() && !row->IsEmpty()) return true;
  return false;
}

// The level of a finding on a row that may or may not be in use.
inline int LevelByUse(bool used) { return used ? CMxError::kFatal : CMxError::kWarning; }

// The codes and grid columns of the findings on a generated series, in the
// order of its cases: End missing, Inc missing, start above End, Inc negative.
struct SeriesRule {
  int codes[4];
  int columns[4];
};

// Gives the finding of the first case that holds and returns false; true
// for a valid series (End and Inc both 0, or start <= End with Inc >= 1).
bool CheckSeries(CCheckFindings& findings, const SeriesRule& rule, int start, int end, int inc);
// Items of a valid series.
int64_t SeriesCount(int start, int end, int inc);
// The last number of a valid series: End, or the start for a single item.
inline int SeriesLast(int start, int end, int inc) { return end == 0 && inc == 0 ? start : end; }
// Item k of a series starting at `first`, as an int the way the fields hold it.
inline int SeriesItem(int first, int inc, int64_t k) { return static_cast<int>(first + k * static_cast<int64_t>(inc)); }

// (|x|, |y|, |z|) over its length; zeros stay zeros.
void AbsoluteDirection(double& x, double& y, double& z);
// True when the absolute direction from p to q equals the unit vector v exactly.
bool LiesAlong(const double p[3], const double q[3], const double v[3]);
