// The plotter's scales, ticks, labels, clipping and markers on a recording canvas.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "material/XYPlotter.h"
#include "platform/NumberText.h"
#include "platform/RecordingCanvas.h"

namespace {

using vorn::StrFormat;

// Plot rectangle 600 x 400 inside a 700 x 500 view.
CXYPlotter MakePlot(const std::vector<std::pair<double, double>>& points, int logAxes = 0) {
  CXYPlotter plot;
  plot.m_rcOuter = {0, 0, 700, 500};
  plot.m_rcPlot = {100, 50, 700, 450};
  plot.SetPointCount(static_cast<int>(points.size()), logAxes);
  for (size_t i = 0; i < points.size(); ++i) plot.SetPoint(static_cast<int>(i), points[i].first, points[i].second);
  plot.ComputeScale();
  return plot;
}

std::vector<std::string> Draw(CXYPlotter& plot) {
  vorn::RecordingCanvas dc;
  plot.Draw(dc);
  return dc.calls;
}

bool Has(const std::vector<std::string>& calls, const std::string& call) {
  return std::find(calls.begin(), calls.end(), call) != calls.end();
}

int CountPrefix(const std::vector<std::string>& calls, const std::string& prefix) {
  return static_cast<int>(
      std::count_if(calls.begin(), calls.end(), [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
}

// The texts drawn, in order.
std::vector<std::string> Texts(const std::vector<std::string>& calls) {
  std::vector<std::string> texts;
  for (const std::string& c : calls)
    if (c.rfind("text ", 0) == 0) texts.push_back(c.substr(c.find(')') + 2));
  return texts;
}

TEST(XYPlotter, TickStepsFromTheRoundedMantissa) {
  struct Case {
    double range;
    double nice;
    double decade;
  };
  const Case cases[] = {
      {150, 50, 100},      {5, 1, 1},          {7.3, 2, 1},     {0.0123, 0.004, 0.01}, {0, 0, 0},
      {1.499, 0.4, 1},     {1.4996, 0.5, 1},   {2, 0.5, 1},     {2.5, 1, 1},           {8, 4, 1},
      {9.9996, 4, 10},     {-1, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(CXYPlotter::NiceStep(c.range), c.nice) << c.range;
    EXPECT_DOUBLE_EQ(CXYPlotter::DecadeStep(c.range), c.decade) << c.range;
  }
  EXPECT_EQ(CXYPlotter::NiceStep(std::numeric_limits<double>::infinity()), 0);
  EXPECT_EQ(CXYPlotter::NiceStep(std::nan("")), 0);
}

TEST(XYPlotter, RangesScalesAndDeviceMapping) {
  // Symmetric Y: -3 .. 1 centres on 0 with range 6 and step 2.
  CXYPlotter sym;
  sym.SetFlag(CXYPlotter::kSymmetricY, 1);
  sym.m_rcPlot = {100, 50, 700, 450};
  sym.SetPointCount(2, 0);
  sym.SetPoint(0, 0, -3);
  sym.SetPoint(1, 10, 1);
  sym.ComputeScale();
  EXPECT_EQ(sym.m_dCenterY, 0);
  EXPECT_DOUBLE_EQ(sym.m_dScaleY, 400.0 / 6 * 0.9);
  EXPECT_EQ(sym.m_dStepY, 2);
  EXPECT_EQ(sym.ToDeviceY(0), 250);
  EXPECT_EQ(sym.m_dCenterX, 5);
  EXPECT_DOUBLE_EQ(sym.m_dScaleX, 600.0 / 10 * 0.9);
  EXPECT_EQ(sym.m_dStepX, 4);  // range 10: mantissa 1.0
  EXPECT_EQ(sym.ToDeviceX(0), 400 - 270);
  EXPECT_EQ(sym.ToDeviceX(10), 400 + 270);

  // One point: ranges 0, scales 1, no grid steps, the point in the middle.
  CXYPlotter one = MakePlot({{3, 7}});
  EXPECT_EQ(one.m_dScaleX, 1.0);
  EXPECT_EQ(one.m_dScaleY, 1.0);
  EXPECT_EQ(one.m_dStepX, 0);
  EXPECT_EQ(one.m_dStepY, 0);
  EXPECT_EQ(one.ToDeviceX(3), 400);
  EXPECT_EQ(one.ToDeviceY(7), 250);
  auto calls = Draw(one);
  EXPECT_EQ(CountPrefix(calls, "line"), 0) << "no grid lines and no curve segment";

  // Log Y 50 .. 800 spans whole decades 1 .. 3 with step 1.
  CXYPlotter logY = MakePlot({{0.5, 50}, {3, 800}}, 1);
  double min, max;
  ASSERT_TRUE(logY.GetYRange(min, max));
  EXPECT_EQ(min, 1);
  EXPECT_EQ(max, 3);
  EXPECT_EQ(logY.m_dStepY, 1);
  EXPECT_EQ(logY.m_dCenterY, 2);
}

TEST(XYPlotter, LogPeriodAxisSpansThreeDecades) {
  CXYPlotter plot = MakePlot({{0.5, 120}, {1.0, 300}, {3.0, 60}}, 1);
  double min, max;
  ASSERT_TRUE(plot.GetXRange(min, max));
  EXPECT_EQ(min, -1);
  EXPECT_EQ(max, 1);
  EXPECT_EQ(plot.m_dStepX, 1);
  const auto calls = Draw(plot);
  // Decade lines at 0.1, 1 and 10 (X = 130, 400, 670) from top to bottom.
  for (int x : {130, 400, 670}) {
    EXPECT_TRUE(Has(calls, StrFormat("move (%d,50)", x))) << x;
    EXPECT_TRUE(Has(calls, StrFormat("line (%d,450)", x))) << x;
  }
  // Minor lines at 0.2 .. 0.9 and 2 .. 9, none beyond 10.
  for (int i = 2; i <= 9; ++i) {
    EXPECT_TRUE(Has(calls, StrFormat("move (%d,50)", plot.ToDeviceX(-1 + std::log10(i))))) << i;
    EXPECT_TRUE(Has(calls, StrFormat("move (%d,50)", plot.ToDeviceX(std::log10(i))))) << i;
  }
  EXPECT_FALSE(Has(calls, StrFormat("move (%d,50)", plot.ToDeviceX(1 + std::log10(2)))));
  const auto texts = Texts(calls);
  for (const char* label : {"0.1", "1.", "10.", "100.", "1000."})
    EXPECT_NE(std::find(texts.begin(), texts.end(), label), texts.end()) << label;
  EXPECT_TRUE(Has(calls, "text (400,454) 1."));
  EXPECT_TRUE(Has(calls, "text (96,250) 100."));
}

TEST(XYPlotter, LinearTicksAndLabels) {
  CXYPlotter plot = MakePlot({{0, -3}, {30, 1}});
  plot.SetFlag(CXYPlotter::kSymmetricY, 1);
  plot.ComputeScale();
  EXPECT_EQ(plot.m_dStepX, 10);  // range 30: mantissa 3.0
  const auto texts = Texts(Draw(plot));
  // X ticks 0 .. 30 (the centre 15 truncates to the tick 10), Y ticks -2 .. 2 by 2 from 0.
  for (const char* label : {"0", "10.", "20.", "30.", "2.", "-2."})
    EXPECT_NE(std::find(texts.begin(), texts.end(), label), texts.end()) << label;
  // Fine steps count from exact multiples: the zero tick reads "0".
  CXYPlotter fine = MakePlot({{0, 0}, {0.3, 1}});
  const auto fineTexts = Texts(Draw(fine));
  EXPECT_NE(std::find(fineTexts.begin(), fineTexts.end(), "0.1"), fineTexts.end());
  for (const std::string& t : fineTexts) EXPECT_EQ(t.find('E'), std::string::npos) << t;
}

TEST(XYPlotter, CurveIsClippedToThePlot) {
  // Inside to far outside: drawn up to the right border.
  CXYPlotter plot = MakePlot({{0, 0}, {10, 10}});
  plot.m_aMarkers.clear();
  plot.SetPointCount(3, 0);
  plot.SetPoint(0, 0, 0);
  plot.SetPoint(1, 10, 10);
  plot.SetPoint(2, 1000, 10);
  // Keep the scale of the first two points.
  plot.m_dCenterX = 5;
  plot.m_dCenterY = 5;
  plot.m_dScaleX = 54;
  plot.m_dScaleY = 36;
  vorn::RecordingCanvas dc;
  plot.SetFlag(CXYPlotter::kGrid, 0);
  plot.Draw(dc);
  EXPECT_TRUE(Has(dc.calls, "move (130,430)"));
  EXPECT_TRUE(Has(dc.calls, "line (670,70)"));
  EXPECT_TRUE(Has(dc.calls, "move (670,70)"));
  EXPECT_TRUE(Has(dc.calls, "line (700,70)"));

  // Two outside points whose segment crosses the plot: drawn between the border crossings.
  CXYPlotter cross = plot;
  cross.SetPointCount(2, 0);
  cross.SetPoint(0, -100, 5);
  cross.SetPoint(1, 100, 5);
  vorn::RecordingCanvas dc2;
  cross.Draw(dc2);
  EXPECT_TRUE(Has(dc2.calls, "move (100,250)"));
  EXPECT_TRUE(Has(dc2.calls, "line (700,250)"));

  // A segment wholly outside draws nothing.
  cross.SetPoint(0, -100, 100);
  cross.SetPoint(1, 100, 100);
  vorn::RecordingCanvas dc3;
  cross.Draw(dc3);
  EXPECT_EQ(CountPrefix(dc3.calls, "line"), 0);
}

TEST(XYPlotter, MarkersInsideOnly) {
  CXYPlotter plot = MakePlot({{0, 0}, {10, 10}});
  plot.SetFlag(CXYPlotter::kGrid, 0);
  plot.SetFlag(CXYPlotter::kCurve, 0);
  plot.SetFlag(CXYPlotter::kMarkers, 1);
  plot.m_aMarkers = {{"Tp", "Sa", 5, 5, 0}, {"far", "away", 50, 5, 0}, {"low", "", 0, 0, 1}};
  const auto calls = Draw(plot);
  // (5, 5) is the middle: drop lines to the bottom and to the left edge, inside the frame.
  EXPECT_TRUE(Has(calls, "line (400,448)"));
  EXPECT_TRUE(Has(calls, "line (102,250)"));
  EXPECT_TRUE(Has(calls, "text (400,454) Tp"));
  EXPECT_TRUE(Has(calls, "text (100,246) Sa"));
  EXPECT_TRUE(Has(calls, "text (130,466) low"));
  const auto texts = Texts(calls);
  EXPECT_EQ(std::find(texts.begin(), texts.end(), "far"), texts.end());
  EXPECT_EQ(std::find(texts.begin(), texts.end(), "away"), texts.end());
}

TEST(XYPlotter, EmptyPlotAndPointsWithoutLogCoordinates) {
  const std::string face = StrFormat("brush 0 %06X", CXYPlotter::kFaceColor);
  // Never given points: the framed face-coloured rectangle and the title only.
  CXYPlotter empty;
  empty.m_rcPlot = {10, 30, 300, 200};
  empty.m_strTitle = "材料";
  empty.ComputeScale();
  auto calls = Draw(empty);
  EXPECT_TRUE(Has(calls, face));
  EXPECT_TRUE(Has(calls, "rectangle (10,30,300,200)"));
  EXPECT_EQ(CountPrefix(calls, "line"), 0);
  EXPECT_EQ(Texts(calls), std::vector<std::string>{"材料"});

  // On log axes zero, negative and non-finite values are left out of the scale and the curve.
  const double nan = std::nan("");
  CXYPlotter mixed = MakePlot({{0, 10}, {0.5, 100}, {-1, 5}, {2, 1000}, {3, 0}, {nan, 4}, {1, -2}}, 1);
  double min, max;
  ASSERT_TRUE(mixed.GetYRange(min, max));
  EXPECT_EQ(min, 2);
  EXPECT_EQ(max, 3);
  mixed.SetFlag(CXYPlotter::kGrid, 0);
  calls = Draw(mixed);
  EXPECT_EQ(CountPrefix(calls, "line"), 1) << "only 0.5 -> 2 is drawn";

  // Nothing left: the empty plot, and the scale kept as it was.
  CXYPlotter none = MakePlot({{0, 1}, {-2, 3}, {1, 0}}, 1);
  EXPECT_FALSE(none.GetXRange(min, max));
  EXPECT_EQ(none.m_dScaleX, 0);
  calls = Draw(none);
  EXPECT_TRUE(Has(calls, face));
  EXPECT_EQ(CountPrefix(calls, "line"), 0);
}

TEST(XYPlotter, CaptionsAndTitle) {
  CXYPlotter plot = MakePlot({{0, 0}, {1, 1}});
  plot.m_strXCaption = "時間 (Sec)";
  plot.m_strYCaption = "加速度 (cm/s";
  plot.m_strYSuper = "2";
  plot.m_strYRest = ")";
  plot.m_strTitle = "EL CENTRO";
  vorn::RecordingCanvas dc;
  plot.Draw(dc);
  EXPECT_TRUE(Has(dc.calls, "text (400,496) 時間 (Sec)"));
  EXPECT_TRUE(Has(dc.calls, "font ＭＳ ゴシック 12"));
  EXPECT_TRUE(Has(dc.calls, "text (4,250) 加速度 (cm/s"));
  EXPECT_TRUE(Has(dc.calls, "font ＭＳ ゴシック 8"));
  EXPECT_TRUE(Has(dc.calls, "font ＭＳ　ゴシック 16"));
  EXPECT_TRUE(Has(dc.calls, "text (400,46) EL CENTRO"));
}

}  // namespace
