#pragma once
// A time function of the "/functions" section: a numbered, named series of
// ground accelerations or load multipliers, sampled at a time step or given
// as (time, value) pairs, with the settings that read it from its external
// text file, its extreme values and its response spectrum.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "records/MxRecord.h"

// Spectrum input that has no meaning (damping outside [0, 1), a time step of
// 0 or less, times that do not increase, a negative period).
class SpectrumError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class CMxWave : public CMxRecord {
 public:
  // Read modes of the external file.
  enum ReadMode { modeNone = 0, modeFixed = 1, modeDelimited = 2, modeColumnRanges = 3, modeEqualColumns = 4 };
  // Response kinds of the spectrum.
  enum SpectrumKind { absoluteAcceleration = 0, relativeVelocity = 1, relativeDisplacement = 2 };
  // The card's header carries the point count in five columns.
  static constexpr int kPointWidth = 5;
  static constexpr int kMaxPoints = 99999;

  CMxWave();
  ~CMxWave() override = default;
  // Rows are copied through Copy, CopySource and CopyHeader only: a plain
  // copy would share the damping cell that links refer to.
  CMxWave(const CMxWave&) = delete;
  CMxWave& operator=(const CMxWave&) = delete;

  int WriteCard(std::string& out) override;
  int WriteExchange(std::string& out) override { return RecordWriteExchangeSkip(out); }
  int ReadCard(vorn::CTextArchive& ar, std::string& line) override;
  int ReadExchange(vorn::CTextArchive& ar, std::string& line) override { return RecordReadExchangeSkip(ar, line); }
  std::string GetFieldText(int column, int) override { return RecordFieldTextDefault(*this, column); }
  std::string GetFieldValue(int column) override;
  std::string GetFieldExact(int column) override;
  int SetField(int column, std::string text) override;
  CellRefusal RefusalOf(int column, const std::string& text) override;
  int IsEmpty() override;

  void Serialize(vorn::CArchive& ar);

  // Number of stored values (twice the number of points for pairs).
  int GetValueCount() const { return static_cast<int>(m_aValues.size()); }
  // Number of points: the value count, or half of it for pairs.
  int GetPointCount() const { return m_nPairs ? GetValueCount() / 2 : GetValueCount(); }

  void ClearValues();
  void Copy(const CMxWave& source);
  void CopySource(const CMxWave& source);
  // Number, time step, scale, name, maximum and minimum. The values stay as
  // they were, so the value count always matches the values held.
  void CopyHeader(const CMxWave& source);

  // The setters of the stored texts, for the editors: each refuses (0) a
  // text that code page 932 cannot hold (vorn::kNotCp932Text says why) and
  // then changes nothing.
  int SetFileName(const std::string& path);
  int SetColumnText(const std::string& text);
  std::string GetDelimiterName() const;
  int SetDelimiterName(const std::string& name);
  void SetColumnFormat(int count, int width);
  int GetColumnFormat(int& count, int& width) const;

  double GetPeak() const;
  void UpdateRange();
  // Whether time moves forward from each point to the next: a time step
  // above 0, or for pairs a time above the one of the pair before.
  bool HasForwardTimeSteps() const;
  // The first pair (from 0) whose time is not above the time of the pair
  // before it, among `points` (time, value) pairs; -1 when every time is.
  static int FirstPairNotAfterPrevious(int points, const double* pairs);

  // Reads the values from the external file: 1 done, 0 the file cannot be
  // opened (or is no regular file), -1 the column text is unusable for the
  // read mode, -2 the content cannot be used (a text that is not a number, no
  // values, more than kMaxPoints points, a file too large, pairs incomplete).
  // On any failure the waveform stays as it was and `message`, when given,
  // says why.
  int ImportFile(std::string* message = nullptr);

  // Response spectrum (kind 0) over the periods at damping ratio h; returns
  // the buffer of n (period, value) pairs, or null when the waveform has no
  // values (nothing changes then). Throws SpectrumError for input without
  // meaning, changing nothing.
  const double* ComputeSpectrum(double h, int n, const double* periods);
  static void SpectrumEqualStep(double h, int n, const double* periods, double dt, int count, const double* values,
                                double scale, int kind, double* out);
  static void SpectrumPairs(double h, int n, const double* periods, int points, const double* pairs, double scale,
                            int kind, double* out);
  // Difference quotient of the values into the spectrum storage (N reals);
  // null for a waveform without values. Throws SpectrumError for a time step
  // of 0 or less.
  const double* ComputeDerivative();

  // The damping ratio of the last spectrum; -1 when none.
  double GetSpectrumDamping() const { return m_pDamping->value; }
  void SetSpectrumDamping(double h) { m_pDamping->value = h; }
  // Stores h into the waveform this one was copied from, while that waveform
  // lives; false when there is none (never copied, or deleted since).
  bool SetSourceDamping(double h);
  bool HasDampingSource() const { return !m_source.expired(); }

  int GetSpectrumCount() const { return m_nSpectrumCount; }
  const double* GetSpectrum() const { return m_aSpectrum.empty() ? nullptr : m_aSpectrum.data(); }

  int m_nReadMode = modeNone;
  int m_nNo = 0;
  int m_nPairs = 0;
  double m_dDt = 0.01;
  double m_dScale = 0.01;
  std::vector<double> m_aValues;
  std::string m_strFile;
  std::string m_strColumns;  // delimiter, column ranges or "NxW"
  int m_nFirstLine = 0;
  double m_dMax = 0;
  double m_dMin = 0;

 private:
  struct DampingCell {
    double value = -1.0;
  };

  // Makes the spectrum storage hold at least `entries` reals.
  double* SpectrumStorage(size_t entries);

  std::shared_ptr<DampingCell> m_pDamping;
  std::weak_ptr<DampingCell> m_source;
  int m_nSpectrumCount = 0;
  std::vector<double> m_aSpectrum;
};

// The edit history keeps header copies of waveforms.
inline void HistoryCopy(CMxWave& to, const CMxWave& from) { to.CopyHeader(from); }
