#pragma once
// One curve of (x, y) points drawn into a rectangle of a canvas: the filled
// plot area with its frame, linear or decade grid lines with tick labels,
// the curve clipped to the plot area, reference markers with drop lines,
// rotated axis captions and a title. Plain code: the graph views own one
// and tests drive it on a recording canvas.
#include <string>
#include <vector>

#include "platform/Canvas.h"

// A reference point with its texts on the axes.
struct CXYMarker {
  std::string m_strX;
  std::string m_strY;
  double m_dX = 0;
  double m_dY = 0;
  int m_bLower = 0;  // the X text one step lower
};

class CXYPlotter {
 public:
  // Element bits of the flags.
  enum Flag {
    kSymmetricY = 2,
    kZeroLine = 32,
    kPlotArea = 64,
    kGrid = 128,
    kCurve = 256,
    kCaptions = 512,
    kMarkers = 1024,
  };
  // Fill of a plot area without points: the face colour of dialogs and buttons.
  static constexpr vorn::Color kFaceColor = vorn::MakeColor(240, 240, 240);

  CXYPlotter() = default;

  // Releases the markers, makes room for `count` points at (0, 0) and sets
  // both axes logarithmic when `logAxes` is nonzero.
  void SetPointCount(int count, int logAxes);
  int SetPoint(int index, double x, double y);
  int GetPointCount() const { return m_nCount; }
  double PointX(int index) const { return m_aX[index]; }
  double PointY(int index) const { return m_aY[index]; }
  void SetFlag(int bits, int on);
  int TestFlag(int bits) const { return m_nFlags & bits; }

  // Scales, centres and steps from the points and the plot rectangle.
  void ComputeScale();
  void Draw(vorn::Canvas& dc);

  // Axis coordinates: the base-10 logarithm on a logarithmic axis.
  double AxisValueX(double x) const;
  double AxisValueY(double y) const;
  int ToDeviceX(double u) const;
  int ToDeviceY(double v) const;
  // Whether the point has axis coordinates (finite, and positive on a logarithmic axis).
  bool IsUsable(int index) const;
  // Range of the axis coordinates of the usable points; false when there is none.
  bool GetXRange(double& min, double& max) const;
  bool GetYRange(double& min, double& max) const;

  static double NiceStep(double range);
  static double DecadeStep(double range);
  // A tick label: the value as the number fields show it.
  static std::string TickLabel(double value);

  vorn::Rect m_rcOuter;
  vorn::Rect m_rcPlot;
  double m_dScaleX = 0, m_dScaleY = 0;
  double m_dCenterX = 0, m_dCenterY = 0;
  double m_dStepX = 0, m_dStepY = 0;
  int m_nTextGap = 4;
  std::vector<CXYMarker> m_aMarkers;

  std::string m_strTitle;
  std::string m_strRight;
  std::string m_strCorner;
  std::string m_strYCaption, m_strYSuper, m_strYRest;
  std::string m_strXCaption;

  vorn::Color m_crCurve = vorn::MakeColor(0, 128, 0);
  vorn::Color m_crPlot = vorn::MakeColor(255, 255, 192);
  vorn::Color m_crMarker = vorn::MakeColor(192, 192, 192);
  vorn::Color m_crFrame = vorn::MakeColor(0, 0, 0);
  vorn::Color m_crGrid = vorn::MakeColor(0, 0, 0);
  vorn::Color m_crMinorGrid = vorn::MakeColor(128, 128, 128);
  vorn::Color m_crBackground = vorn::MakeColor(255, 255, 255);
  int m_nCurveWidth = 1;
  int m_nFrameWidth = 3;
  int m_bLogX = 0, m_bLogY = 0;

 private:
  bool HasUsablePoints() const;
  bool GetRange(bool xAxis, double& min, double& max) const;
  void ScaleAxis(bool xAxis);

  void DrawFrame(vorn::Canvas& dc);
  void DrawGrid(vorn::Canvas& dc);
  void DrawLinearGrid(vorn::Canvas& dc);
  void DrawDecadeGrid(vorn::Canvas& dc);
  void DrawMarkers(vorn::Canvas& dc);
  void DrawCurve(vorn::Canvas& dc);
  void DrawCaptions(vorn::Canvas& dc);
  void DrawTitles(vorn::Canvas& dc);

  int m_nFlags = kPlotArea | kGrid | kCurve | kCaptions;
  int m_nCount = 0;
  std::vector<double> m_aX, m_aY;
};
