/*
 * Answers the lookups that the checks share and holds the arithmetic of generated series and
 * absolute directions. A scope takes the run stored on the model, or makes one and stores it
 * there, so that checks called inside one another use the same run. Node lookups go through two
 * row indexes set up with the run, while the other sets and counts are built at the first
 * question. Once built, these do not follow later changes to their tables. CheckSeries must accept
 * a series before SeriesCount is asked about it.
 */
#include "io/DataCheckRun.h"

#include <cmath>

#include "tables/RowIndex.h"

namespace {

template <class T, class Build>
const T& BuildOnce(std::optional<T>& value, Build build) {
  // The returned reference points into the run's own member and stays valid as long as the run
  // does.
  if (!value) value.emplace(build());
  return *value;
}

// Adds to the map it is given, so calls for several tables build one combined count.
template <class Table>
void CountNumbers(const Table& table, std::unordered_map<int, int>& counts) {
  WalkRows(table, [&counts](int, const auto& row) { ++counts[row.m_nNo]; });
}

}  // namespace

CDataCheckRun::CDataCheckRun(CMxDataMng& model)
    : m_model(model),
      m_nodeFind(model.m_nodes, IndexedRows::data, RowNumbers<CMxNode>([](const CMxNode& row, HeldNumbers& held) {
                   held.Add(NumberSeries::Generated(row.m_nNo, row.m_nEnd, row.m_nInc));
                 })),
      m_nodeCount(model.m_nodes, IndexedRows::data, RowNumbers<CMxNode>([](const CMxNode& row, HeldNumbers& held) {
                    held.Add(NumberSeries::Upward(row.m_nNo, row.m_nEnd, row.m_nInc));
                  })) {}

void CDataCheckRun::Bind() {
  m_model.BindProperties();
  m_bBound = true;
}

void CDataCheckRun::EnsureBound() {
  if (!m_bBound) Bind();
}

CMxNode* CDataCheckRun::FindNode(int number) const {
  if (number <= 0) return nullptr;
  const int row = m_nodeFind.FirstRow(number);
  return row >= 0 ? m_model.m_nodes.At(row) : nullptr;
}

int CDataCheckRun::CountNodes(int number) const { return m_nodeCount.CountRows(number); }

int CDataCheckRun::CountPropertyNumber(int number) {
  const auto& counts = BuildOnce(m_propertyCounts, [this] {
    // The tables share one numbering here: number 5 used by a section and by a gap gives 2.
    std::unordered_map<int, int> c;
    CountNumbers(m_model.m_sections, c);
    CountNumbers(m_model.m_scalar, c);
    CountNumbers(m_model.m_gproperty, c);
    CountNumbers(m_model.m_nspring, c);
    CountNumbers(m_model.m_nsp2, c);
    CountNumbers(m_model.m_gap, c);
    return c;
  });
  auto it = counts.find(number);
  return it == counts.end() ? 0 : it->second;
}

bool CDataCheckRun::IsMaterialUsed(int material) {
  const auto& used = BuildOnce(m_usedMaterials, [this] {
    std::unordered_set<int> u;
    const CElementsTable& elements = m_model.m_elements;
    WalkRows(m_model.m_sections, [&](int, const CMxSection& section) {
      // A section that no element uses contributes none of its materials.
      if (!elements.IsPropertyUsed(section.m_nNo)) return;
      // The materials UsesMaterial answers for: never 0.
      u.insert(section.m_nMaterial);
      for (const CMxSecBlock* b = section.m_pFirstBlock; b; b = b->next) u.insert(b->m_nMaterial);
      for (const CMxSecRebar* r = section.m_pFirstRebar; r; r = r->next) u.insert(r->m_nMaterial);
    });
    WalkRows(m_model.m_gproperty, [&](int, const CMxGProperty& beam) {
      if (elements.IsPropertyUsed(beam.m_nNo)) u.insert(beam.m_nMaterial);
    });
    // Removed once at the end, because the section, block, rebar and beam fields may each have put
    // a 0 in.
    u.erase(0);
    return u;
  });
  return used.count(material) != 0;
}

bool CDataCheckRun::IsWaveUsed(int wave) {
  const auto& used = BuildOnce(m_usedWaves, [this] {
    std::unordered_set<int> u;
    WalkDataRows(m_model.m_quake, [&u](int, const CMxQuake& row) { u.insert(row.m_nWave); });
    return u;
  });
  return used.count(wave) != 0;
}

bool CDataCheckRun::HasRegion(int region) {
  const auto& regions = BuildOnce(m_regions, [this] {
    std::unordered_set<int> r;
    WalkDataRows(m_model.m_le, [&r](int, const CMxLe& row) { r.insert(row.m_nNo); });
    return r;
  });
  return regions.count(region) != 0;
}

CCheckRunScope::CCheckRunScope(CMxDataMng& model) : m_model(model), m_pRun(model.m_pCheckRun) {
  // With a run in progress m_ownRun stays empty, which is how the destructor knows that this scope
  // is not the owner.
  if (m_pRun) return;
  m_ownRun.emplace(model);
  m_pRun = &*m_ownRun;
  m_model.m_pCheckRun = m_pRun;
}

CCheckRunScope::~CCheckRunScope() {
  // Only the scope that made the run clears the pointer; an inner scope must leave it for the
  // outer check.
  if (m_ownRun) m_model.m_pCheckRun = nullptr;
}

bool CheckSeries(CCheckFindings& findings, const SeriesRule& rule, int start, int end, int inc) {
  int which = -1;
  int value2 = 0;
  if (end == 0 && inc == 0) return true;
  // The order decides which finding is given: start 5, End 3 and Inc -1 is reported as a start
  // above End, not as a negative Inc.
  if (end == 0)
    which = 0;
  else if (inc == 0)
    which = 1;
  else if (start > end)
    which = 2, value2 = end;
  else if (inc < 0)
    which = 3;
  if (which < 0) return true;
  findings.Add(rule.codes[which], rule.columns[which], start, value2);
  return false;
}

int64_t SeriesCount(int start, int end, int inc) {
  if (end == 0 && inc == 0) return 1;
  // Widened before subtracting, so that distant ends cannot overflow an int. The division drops
  // the remainder: 2 to 9 by 3 gives 7 / 3 + 1 = 3 items.
  return (static_cast<int64_t>(end) - start) / inc + 1;
}

void AbsoluteDirection(double& x, double& y, double& z) {
  const double length = std::sqrt(x * x + y * y + z * z);
  // Coinciding points have no direction; returning here avoids a division by zero.
  if (length == 0) return;
  x = std::fabs(x) / length;
  y = std::fabs(y) / length;
  z = std::fabs(z) / length;
}

bool LiesAlong(const double p[3], const double q[3], const double v[3]) {
  double d[3] = {p[0] - q[0], p[1] - q[1], p[2] - q[2]};
  AbsoluteDirection(d[0], d[1], d[2]);
  // With no tolerance, `v` has to come from the same normalisation, or rounding alone could make
  // the comparison fail.
  return d[0] == v[0] && d[1] == v[1] && d[2] == v[2];
}
