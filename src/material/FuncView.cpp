/*
 * Turns a waveform into the points, title and axis captions of the plotter that the base class
 * paints. SetWave picks the time history or the response spectrum by mode, copies the points, then
 * calls SetAxisUnits, which stores kinds and units in the base class's fields and rebuilds the
 * captions through BuildCaption. Both setters end with update(), so painting follows later from
 * the event loop.
 */
#include "material/FuncView.h"

#include "records/MxWave.h"

namespace {

enum Kind { kNone = 0, kTime = 1, kFrequency = 2, kPeriod = 3, kDistance = 4, kVelocity = 5, kAcceleration = 6 };
constexpr int kGal = 1, kCm = 3;

const char* const kKindNames[] = {"", "時間", "周波数", "周期", "距離", "速度", "加速度"};

}  // namespace

const char* const CFuncView::kUnitNames[6] = {"", "gal", "mm", "cm", "m", "km"};

CFuncView::CFuncView(CZVornDoc& doc, QWidget* parent) : CGraphView(doc, parent) {
  m_plot.SetFlag(CXYPlotter::kSymmetricY, 0);
  m_plot.SetFlag(CXYPlotter::kZeroLine, 1);
}

CFuncView::Caption CFuncView::BuildCaption(int kind, int unit) {
  if (kind < 0 || kind > kAcceleration) kind = kNone;
  if (unit < 0 || unit > 5) unit = 0;
  // Gal measures acceleration alone, so a velocity asked for in gal is captioned in cm: "速度
  // (cm/s)".
  if (unit == kGal && kind != kAcceleration) unit = kCm;
  const std::string name = kKindNames[kind];
  Caption caption{name, "", ""};
  if (unit == 0) return caption;
  const std::string unitName = kUnitNames[unit];
  switch (kind) {
    case kTime:
    case kPeriod: caption.text = name + " (Sec)"; break;
    case kFrequency: caption.text = name + " (Hz)"; break;
    case kDistance: caption.text = name + " (" + unitName + ")"; break;
    case kVelocity: caption.text = name + " (" + unitName + "/s)"; break;
    case kAcceleration:
      if (unit == kGal) {
        caption.text = name + " (gal)";
      } else {
        // Acceleration in mm comes out as "加速度 (mm/s", "2" and ")", so that the plotter can raise
        // the exponent.
        caption.text = name + " (" + unitName + "/s";
        caption.superscript = "2";
        caption.rest = ")";
      }
      break;
    default: break;
  }
  return caption;
}

void CFuncView::SetAxisUnits(int xKind, int xUnit, int yKind, int yUnit) {
  if (xKind != -1) m_nXKind = xKind;
  if (xUnit != -1) m_nXUnit = xUnit;
  if (yKind != -1) m_nYKind = yKind;
  if (yUnit != -1) m_nYUnit = yUnit;
  if (xKind != -1 || xUnit != -1 || yKind != -1 || yUnit != -1) {
    // The captions use the stored settings, so changing one argument keeps the other three in
    // effect.
    m_plot.m_strXCaption = BuildCaption(m_nXKind, m_nXUnit).text;
    const Caption y = BuildCaption(m_nYKind, m_nYUnit);
    m_plot.m_strYCaption = y.text;
    m_plot.m_strYSuper = y.superscript;
    m_plot.m_strYRest = y.rest;
  }
  update();
}

void CFuncView::SetWave(const CMxWave* wave, int mode, int unit) {
  if (!wave) return;
  m_plot.m_strTitle = wave->GetComment();
  // A waveform without values (or without a spectrum) shows the empty plot
  // under its own title rather than the curve of the one shown before.
  if (mode == kInput) {
    const std::vector<double>& v = wave->m_aValues;
    if (v.empty()) {
      m_plot.SetPointCount(0, 0);
    } else {
      const int count = wave->GetPointCount();
      m_plot.SetPointCount(count, 0);
      for (int k = 0; k < count; ++k) {
        // Pairs hold abscissa and value in turn; otherwise the step gives the abscissa, so with
        // m_dDt 0.01 the value k = 2 lies at 0.02. The scale touches the value only.
        if (wave->m_nPairs)
          m_plot.SetPoint(k, v[2 * k], v[2 * k + 1] * wave->m_dScale);
        else
          m_plot.SetPoint(k, k * wave->m_dDt, v[k] * wave->m_dScale);
      }
      m_plot.SetFlag(CXYPlotter::kSymmetricY, 1);
      // The X unit is only 0 or 1: any unit chosen adds "(Sec)", none leaves the bare name.
      SetAxisUnits(kTime, unit > 0, kAcceleration, unit);
    }
  } else {
    m_plot.SetFlag(CXYPlotter::kSymmetricY, 0);
    const double* spectrum = wave->GetSpectrum();
    const int count = wave->GetSpectrumCount();
    if (!spectrum || count < 1) {
      m_plot.SetPointCount(0, 1);
    } else {
      m_plot.SetPointCount(count, 1);
      for (int k = 0; k < count; ++k) m_plot.SetPoint(k, spectrum[2 * k], spectrum[2 * k + 1]);
      SetAxisUnits(kPeriod, unit > 0, kAcceleration, unit);
    }
  }
  update();
}
