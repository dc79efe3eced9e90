#pragma once
// The graph pane of the waveform editor: the work waveform as a time history
// or as its response spectrum on logarithmic axes, with unit captions.
#include <string>

#include "material/GraphView.h"

class CMxWave;

class CFuncView : public CGraphView {
  Q_OBJECT
 public:
  enum Mode { kInput = 0, kSpectrum = 1 };
  // Names of the unit choice, by index: none, gal, mm, cm, m, km.
  static const char* const kUnitNames[6];

  explicit CFuncView(CZVornDoc& doc, QWidget* parent = nullptr);

  // Loads the waveform into the plotter; `unit` is the index of the unit choice.
  void SetWave(const CMxWave* wave, int mode, int unit);
  // Stores each setting that is not -1 and rebuilds the captions.
  void SetAxisUnits(int xKind, int xUnit, int yKind, int yUnit);

  struct Caption {
    std::string text;
    std::string superscript;
    std::string rest;
  };
  // Kinds: 0 none, 1 time, 2 frequency, 3 period, 4 distance, 5 velocity, 6 acceleration.
  static Caption BuildCaption(int kind, int unit);
};
