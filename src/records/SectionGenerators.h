#pragma once
// What the shape generators of fiber sections share: shape kinds and
// generator families, the parameter arrays, the skip rule of degenerate
// straight blocks and the quarter turn of a whole section.
//
// A maker stores its dimensions in the section's parameter arrays (integer
// entry 0 is the shape kind) and appends blocks and rebar groups; it never
// removes the parts already there. A getter hands the stored dimensions back.
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "records/MxSection.h"

// Integer parameter 0 of a generated section.
enum ShapeKind {
  kShapeSteelBox = 1,
  kShapeSteelCircle = 2,
  kShapeStiffenedBox = 3,
  kShapeRect = 4,
  kShapeRound = 5,
};

// CMxSection::m_nGenFamily of a generated section.
enum GeneratorFamily {
  kFamilyNone = -1,
  kFamilySteelBox = 0,
  kFamilySteelCircle = 1,
  kFamilyParametric = 999,
};

// Input with which a maker could only produce non-finite coordinates (or
// that does not match its own part counts). Thrown before the section is
// changed.
class SectionGeneratorError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Turns every block and rebar group of the section by 90 degrees about the
// origin: (y, z) becomes (-z, y); an arc's centre turns likewise and both its
// angles grow by 90.
void Rotate90(CMxSection& section);

// Number of parts of a parametric section: one outer part, then the layers,
// then the bar rings or bar rows.
struct ShapePartCounts {
  int outer = 1;
  int layers = 0;
  int bars = 0;
};

struct SecPoint {
  double y = 0;
  double z = 0;
};

struct Divisions {
  int nt = 0;
  int nw = 0;
};

// Appends generated parts to a section, with coordinates given relative to
// the generator's centre.
class SectionBuilder {
 public:
  SectionBuilder(CMxSection& section, double yc, double zc) : m_section(section), m_centre{yc, zc} {}

  // A straight block; returns whether it was appended. With `skipDegenerate`
  // a block whose end points coincide is dropped.
  bool Straight(SecPoint i, SecPoint j, double thick, Divisions div, int material, int corner,
                bool skipDegenerate);
  // An arc block about `centre` between the radii r1 and r2 and the angles a1 and a2.
  void Arc(SecPoint centre, double r1, double r2, double a1, double a2, double thick, Divisions div,
           int material);
  // The two half rings, from -90 to 90 degrees and from 90 to 270 degrees.
  void HalfRings(double r1, double r2, double thick, Divisions div, int material);
  void StraightBars(SecPoint first, SecPoint last, int count, int material, double area);
  void ArcBars(SecPoint centre, double radius, double a1, double a2, int count, int material, double area);

 private:
  CMxSection& m_section;
  SecPoint m_centre;
};

// Replaces the section's parameters by the given arrays and sets its family.
void StoreParams(CMxSection& section, int family, const std::vector<int>& ints, const std::vector<double>& reals);

// Reads parameters in order, within the section's counts.
class ParamReader {
 public:
  explicit ParamReader(const CMxSection& section) : m_section(section) {}
  // Whether the section holds `ints` integers and `reals` reals past those read so far.
  bool Holds(long long ints, long long reals) const;
  int Int() { return m_section.m_aIntParams[m_int++]; }
  double Real() { return m_section.m_aRealParams[m_real++]; }

 private:
  const CMxSection& m_section;
  int m_int = 0;
  int m_real = 0;
};

// The parameter layout of a generator with a fixed number of parameters:
// the fields of its parameter structure in the order of the two arrays
// (integer entry 0, the shape kind, not among them).
template <class Params>
struct FixedParamLayout {
  int kind;
  int family;
  std::span<int Params::* const> ints;
  std::span<double Params::* const> reals;
};

template <class Params>
void StoreFixedParams(CMxSection& section, const FixedParamLayout<Params>& layout, const Params& params) {
  std::vector<int> ints{layout.kind};
  for (auto field : layout.ints) ints.push_back(params.*field);
  std::vector<double> reals;
  for (auto field : layout.reals) reals.push_back(params.*field);
  StoreParams(section, layout.family, ints, reals);
}

// Writes the stored values into `params` and sets the family. Returns false,
// changing nothing, when the section holds no parameters of this layout.
template <class Params>
bool LoadFixedParams(CMxSection& section, const FixedParamLayout<Params>& layout, Params& params) {
  ParamReader reader(section);
  if (!reader.Holds(1 + static_cast<long long>(layout.ints.size()), layout.reals.size())) return false;
  if (reader.Int() != layout.kind) return false;
  for (auto field : layout.ints) params.*field = reader.Int();
  for (auto field : layout.reals) params.*field = reader.Real();
  section.m_nGenFamily = layout.family;
  return true;
}

// ---- the parametric generators' shape lists ----

// Throws SectionGeneratorError when the counts are negative or the list
// holds fewer parts than the outer part, the layers and the bars they count.
void CheckShapeList(const ShapePartCounts& counts, size_t partCount);

// The leading integers and reals of a shape part (m_aInt, m_aReal), in field order.
template <class Part>
void PushPartFields(std::vector<int>& ints, std::vector<double>& reals, const Part& part, int intCount,
                    int realCount) {
  ints.insert(ints.end(), part.m_aInt, part.m_aInt + intCount);
  reals.insert(reals.end(), part.m_aReal, part.m_aReal + realCount);
}

template <class Part>
Part ReadPartFields(ParamReader& reader, int intCount, int realCount) {
  Part part;
  for (int i = 0; i < intCount; ++i) part.m_aInt[i] = reader.Int();
  for (int i = 0; i < realCount; ++i) part.m_aReal[i] = reader.Real();
  return part;
}
