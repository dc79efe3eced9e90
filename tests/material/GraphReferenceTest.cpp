// The material and waveform graphs and the plotter behind them compared with
// their reference pictures.
#include <QImage>
#include <QPainter>
#include <cmath>

#include "EditorTestSupport.h"
#include "material/FuncView.h"
#include "material/MatView2.h"
#include "material/XYPlotter.h"
#include "platform/qt/QtCanvas.h"
#include "records/MxWave.h"
#include "support/ReferencePicture.h"

namespace {

class GraphReference : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    ASSERT_TRUE(conditions.Apply());
  }
  static QImage Grab(QWidget& view) {
    view.resize(400, 300);
    view.show();
    Settle();
    return view.grab().toImage();
  }
  ReferenceConditions conditions;
};

// A decaying swing: 200 values 0.02 s apart, or the same as time-value pairs.
void FillSwing(CMxWave& wave, bool pairs) {
  wave.m_nPairs = pairs ? 1 : 0;
  wave.m_dDt = 0.02;
  wave.m_dScale = pairs ? 1 : 100;
  wave.m_aValues.clear();
  for (int k = 0; k < 200; ++k) {
    const double t = k * 0.02, value = std::exp(-t) * std::sin(2 * M_PI * 1.5 * t) * (pairs ? 250 : 2.5);
    if (pairs) wave.m_aValues.push_back(t);
    wave.m_aValues.push_back(value);
  }
}

// The swing's response spectrum at 5 % damping for periods from 0.1 to 5 s.
void FillSpectrum(CMxWave& wave) {
  FillSwing(wave, false);
  std::vector<double> periods;
  for (int k = 0; k < 30; ++k) periods.push_back(0.1 * std::pow(50.0, k / 29.0));
  ASSERT_NE(wave.ComputeSpectrum(0.05, static_cast<int>(periods.size()), periods.data()), nullptr);
}

}  // namespace

TEST_F(GraphReference, TheMaterialGraphShowsTheEmptyPlot) {
  CMatView2 view(*doc);
  EXPECT_TRUE(MatchesReference(Grab(view), "graph", "material"));
}

TEST_F(GraphReference, TheWaveformGraphShowsTimeHistoriesAndSpectra) {
  CMxWave wave;
  wave.SetComment("EL CENTRO NS");
  FillSpectrum(wave);
  const struct {
    const char* name;
    bool pairs;
    int mode, unit;
  } cases[] = {
      {"wave-time-step-cm", false, CFuncView::kInput, 3},
      {"wave-pairs-gal", true, CFuncView::kInput, 1},
      {"wave-no-unit", false, CFuncView::kInput, 0},
      {"spectrum-m", false, CFuncView::kSpectrum, 4},
  };
  for (const auto& c : cases) {
    CFuncView view(*doc);
    FillSwing(wave, c.pairs);
    view.SetWave(&wave, c.mode, c.unit);
    EXPECT_TRUE(MatchesReference(Grab(view), "graph", c.name)) << c.name;
  }
}

// The plotter's own elements that the views leave unused: markers with their
// drop lines, the corner and right texts, a wide curve clipped at the frame.
TEST_F(GraphReference, ThePlotterDrawsMarkersTextsAndAClippedCurve) {
  CXYPlotter plot;
  plot.m_rcOuter = {0, 0, 400, 300};
  plot.m_rcPlot = {70, 40, 360, 250};
  plot.SetPointCount(5, 0);
  const double points[5][2] = {{0, 0}, {0.002, 300}, {0.01, 400}, {0.03, 450}, {0.05, 900}};
  for (int i = 0; i < 5; ++i) plot.SetPoint(i, points[i][0], points[i][1]);
  plot.SetFlag(CXYPlotter::kMarkers | CXYPlotter::kZeroLine, 1);
  plot.m_aMarkers = {{"εy", "σy", 0.002, 300, 0}, {"εu", "σu", 0.03, 450, 1}};
  plot.m_strTitle = "応力-ひずみ";
  plot.m_strCorner = "σ";
  plot.m_strRight = "ε";
  plot.m_strXCaption = "ひずみ";
  plot.m_strYCaption = "応力 (N/mm";
  plot.m_strYSuper = "2";
  plot.m_strYRest = ")";
  plot.m_nCurveWidth = 2;
  plot.ComputeScale();
  // The last point lies beyond the top: the curve ends on the frame.
  plot.m_dScaleY *= 1.5;
  QImage image(400, 300, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    vorn::QtCanvas canvas(painter);
    canvas.SelectFont({CGraphView::kFontFace, 13});
    plot.Draw(canvas);
  }
  EXPECT_TRUE(MatchesReference(image, "graph", "plotter-markers"));
}
