#pragma once
// A generated bridge for the drawing tests: a continuous girder on five piers
// with bearings, supports, loads and masses.
#include "app/ShellTestSupport.h"
#include "app/ZVornDoc.h"
#include "drawing/FigView.h"
#include "model/DataMng.h"

namespace bridge_model {

template <class Row, class Table>
inline Row* Add(Table& table) {
  auto* row = new Row();
  table.AddRow(row);
  return row;
}

inline void FillBridge(CMxDataMng& m) {
  m.m_title.m_strTitle = "連続桁橋 試験モデル";
  auto* girder = Add<CMxNode>(m.m_nodes);  // nodes 1..41 every 5 m at 10 m height
  girder->m_nNo = 1, girder->m_nEnd = 41, girder->m_nInc = 1, girder->m_dZ = 10, girder->m_dDX = 5;
  for (int p = 0; p < 5; ++p) {
    auto* base = Add<CMxNode>(m.m_nodes);
    base->m_nNo = 101 + p, base->m_dX = 50.0 * p;
    auto* top = Add<CMxNode>(m.m_nodes);
    top->m_nNo = 201 + p, top->m_dX = 50.0 * p, top->m_dZ = 9;
    auto* column = Add<CMxElement>(m.m_elements);
    column->m_nNo = 101 + p, column->m_nNodeI = 101 + p, column->m_nNodeJ = 201 + p, column->m_nProperty = 1;
    auto* bearing = Add<CMxElement>(m.m_elements);
    bearing->m_nNo = 201 + p, bearing->m_nNodeI = 201 + p, bearing->m_nNodeJ = 1 + 10 * p, bearing->m_nProperty = 2;
  }
  auto* beams = Add<CMxElement>(m.m_elements);
  beams->m_nNo = 1, beams->m_nEnd = 40, beams->m_nInc = 1, beams->m_nNodeI = 1, beams->m_nNodeJ = 2,
  beams->m_nProperty = 1;
  auto* section = Add<CMxSection>(m.m_sections);
  section->m_nNo = 1, section->m_dVy = 1;
  // A round column of 1.2 m with a ring of bars, drawn at the middle of each member.
  CMxSecBlock ring;
  ring.m_nCoord = -1, ring.m_dYi = 0.3, ring.m_dYj = 0.6, ring.m_dZi = 0, ring.m_dZj = 360, ring.m_nNT = 3,
  ring.m_nNW = 8;
  section->AddBlock(ring);
  CMxSecRebar bars;
  bars.m_nCoord = -1, bars.m_nCount = 12, bars.m_dY1 = 0.5, bars.m_dZ1 = 0, bars.m_dZ2 = 330, bars.m_dArea = 0.005;
  section->AddRebar(bars);
  auto* rigid = Add<CMxSection>(m.m_sections);
  rigid->m_nNo = 2, rigid->m_dVy = 1;
  auto* bases = Add<CMxSupport>(m.m_supports);
  bases->m_nNode = 101, bases->m_nEnd = 105, bases->m_nInc = 1, bases->m_nRestraint = 63;
  auto* loads = Add<CMxForce>(m.m_forces);
  loads->m_nLoad = 1, loads->m_nNode = 6, loads->m_nEnd = 36, loads->m_nInc = 10, loads->m_nDir = 3, loads->m_dValue = -8;
  auto* moment = Add<CMxForce>(m.m_forces);
  moment->m_nLoad = 1, moment->m_nNode = 21, moment->m_nDir = 5, moment->m_dValue = 3;
  auto* spread = Add<CMxPLoad>(m.m_pload);
  spread->m_nLoad = 1, spread->m_nElem = 11, spread->m_nEnd = 18, spread->m_nInc = 1, spread->m_nDir = 3,
  spread->m_dLoadI = 3, spread->m_dLoadJ = 3, spread->m_dPosJ = 0;
  auto* masses = Add<CMxMass>(m.m_mass);
  masses->m_nNode = 1, masses->m_nEnd = 41, masses->m_nInc = 5, masses->m_nDirs = 7, masses->m_dMass = 40;
}


// The bridge in a drawing window of 1200 x 700 with the given layers shown
// as well, its links bound and projected.
struct BridgeView {
  CZVornDoc doc;
  CFigView view{doc};
  explicit BridgeView(unsigned flags) {
    FillBridge(doc.DataMng());
    view.resize(1200, 700);
    view.SetFlag(flags, true);
    doc.UpdateAllViews();
  }
};

}  // namespace bridge_model
