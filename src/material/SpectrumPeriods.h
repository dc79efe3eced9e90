#pragma once
// The natural periods at which the waveform editor computes response spectra.
inline constexpr int kSpectrumPeriodCount = 203;

// Seconds, ascending from 0.1 to 10: 200 periods evenly spaced on a log
// scale, with 0.5, 1.0 and 2.0 among them.
extern const double g_SpectrumPeriods[kSpectrumPeriodCount];
