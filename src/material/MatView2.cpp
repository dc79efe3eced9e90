/*
 * Sets the plotter's colours, grid off and markers on, once at construction; a refresh then merely
 * schedules a repaint.
 */
#include "material/MatView2.h"

CMatView2::CMatView2(CZVornDoc& doc, QWidget* parent) : CGraphView(doc, parent) {
  m_plot.m_crCurve = vorn::MakeColor(255, 0, 0);
  m_plot.m_crPlot = vorn::MakeColor(224, 224, 255);
  m_plot.m_crBackground = vorn::MakeColor(255, 255, 255);
  m_plot.SetFlag(CXYPlotter::kGrid, 0);
  m_plot.SetFlag(CXYPlotter::kMarkers, 1);
}

void CMatView2::OnRefresh(const CMxMaterial*) { update(); }
