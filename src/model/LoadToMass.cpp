// Nodal masses from distributed loads and from nodal loads.
#include <cmath>

#include "model/DataMng.h"
#include "tables/AppendRollback.h"

namespace {

// Mass-row direction bits from a decimal selection: digit d sets bit d - 1.
int DirectionBits(int directions) {
  int bits = 0;
  for (int rest = std::abs(directions); rest > 0; rest /= 10)
    if (int digit = rest % 10) bits |= 1 << (digit - 1);
  return bits;
}

// The end reactions of a simply supported span of length L under the linear
// load q1 at x1 to q2 at x2: integrals of q(x)(L - x)/L and q(x)x/L.
struct EndShares {
  double i = 0;
  double j = 0;
};

EndShares SplitLoad(double length, double x1, double x2, double q1, double q2) {
  // Over an empty length (equal positions, or an element of length 0) the load carries nothing.
  if (length <= 0 || x1 == x2) return {};
  const double m = (q1 - q2) / (x1 - x2);
  const double k = q1 - m * x1;
  auto fi = [&](double x) {
    return k * x + m * x * x / 2 - k * x * x / (2 * length) - m * x * x * x / (3 * length);
  };
  auto fj = [&](double x) { return (k * x * x / 2 + m * x * x * x / 3) / length; };
  return {fi(x2) - fi(x1), fj(x2) - fj(x1)};
}

// Elements a distributed-load row walks: from its element up to End by Inc,
// End 0 being the element alone and Inc 0 a step of 1; none when the element
// lies above End. A downward Inc never passes End, so such a row stops after
// its own element.
int64_t DistLoadElementCount(const CMxPLoad& load) {
  const int64_t first = load.m_nElem;
  const int64_t last = load.m_nEnd == 0 ? first : load.m_nEnd;
  if (first > last) return 0;
  if (load.m_nInc < 0) return 1;
  const int64_t step = load.m_nInc == 0 ? 1 : load.m_nInc;
  return (last - first) / step + 1;
}

void StoreOrThrow(bool stored, const CDataTable& table) {
  if (!stored) throw TableFullError(table.m_strName);
}

}  // namespace

// Both conversions only add rows after the mass table's last row and sum into
// rows they added: one that fails is cut back to the table as it was, its
// history kept. The rows they add are not in the history.
void CMxDataMng::NodeLoadToMass(int loadCase, int directions, int copyComments) {
  CAppendRollback rollback({&m_mass});
  rollback.Run([&] {
    const int bits = DirectionBits(directions);
    for (int i = 0; i < m_forces.GetRowCount(); ++i) {
      const CMxForce* load = m_forces.At(i);
      if (!load) continue;
      if (load->IsComment()) {
        if (copyComments) StoreOrThrow(m_mass.AddComment(load->GetComment()), m_mass);
        continue;
      }
      if (loadCase >= 1 && load->m_nLoad != loadCase) continue;
      auto mass = std::make_unique<CMxMass>();
      mass->m_nNode = load->m_nNode;
      mass->m_nEnd = load->m_nEnd;
      mass->m_nInc = load->m_nInc;
      mass->m_nDirs = bits;
      mass->m_dMass = std::fabs(load->m_dValue);
      StoreOrThrow(m_mass.AddRow(mass.get()), m_mass);
      mass.release();
    }
    return true;
  });
  m_mass.ClearHistory();
}

void CMxDataMng::DistLoadToMass(int directions, int loadCase, int copyComments) {
  CAppendRollback rollback({&m_mass});
  rollback.Run([&] {
    const int bits = DirectionBits(directions);
    const int searchFrom = m_mass.GetRowCount();
    for (int i = 0; i < m_pload.GetRowCount(); ++i) {
      const CMxPLoad* load = m_pload.At(i);
      if (!load) continue;
      if (load->IsComment()) {
        if (copyComments) StoreOrThrow(m_mass.AddComment(load->GetComment()), m_mass);
        continue;
      }
      if (loadCase >= 1 && load->m_nLoad != loadCase) continue;
      const int64_t first = load->m_nElem;
      const int64_t step = load->m_nInc == 0 ? 1 : load->m_nInc;
      for (int64_t k = 0, count = DistLoadElementCount(*load); k < count; ++k) {
        const int64_t number = first + k * step;
        int nodeI = 0, nodeJ = 0;
        if (!m_elements.FindElement(static_cast<int>(number), nodeI, nodeJ)) continue;
        const CMxNode* rowI = m_nodes.FindNode(nodeI);
        const CMxNode* rowJ = m_nodes.FindNode(nodeJ);
        if (!rowI || !rowJ) continue;
        double xi = 0, yi = 0, zi = 0, xj = 0, yj = 0, zj = 0;
        rowI->GetCoordinates(nodeI, xi, yi, zi);
        rowJ->GetCoordinates(nodeJ, xj, yj, zj);
        const double length = std::sqrt((xj - xi) * (xj - xi) + (yj - yi) * (yj - yi) + (zj - zi) * (zj - zi));
        const EndShares share =
            SplitLoad(length, load->m_dPosI * length, load->m_dPosJ * length, load->m_dLoadI, load->m_dLoadJ);
        StoreOrThrow(m_mass.AddMass(searchFrom, nodeI, bits, std::fabs(share.i)), m_mass);
        StoreOrThrow(m_mass.AddMass(searchFrom, nodeJ, bits, std::fabs(share.j)), m_mass);
      }
    }
    return true;
  });
  m_mass.ClearHistory();
}
