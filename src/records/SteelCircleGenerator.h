#pragma once
// The circular steel section generator: a steel pipe with optional radial
// ribs on the inside and an optional concrete fill of three rings.
#include "records/SectionGenerators.h"

// Dimensions in the order of the maker's arguments.
struct SteelCircleParams {
  double yc = 0, zc = 0;   // centre
  double d = 0;            // diameter at the middle of the plate thickness
  double t = 0;            // plate thickness
  int nt = 0, nw = 0;      // divisions of the pipe across the thickness and along the arc
  int k3 = 0;              // kept for the dialog
  int nr = 0;              // number of ribs
  double hr = 0, tr = 0;   // height and thickness of the ribs
  int ntr = 0, nwr = 0;    // divisions of each rib
  double a0 = 0;           // reference angle of the ribs, degrees
  int fs = 0;              // the fill is built when above 0; not stored
  int mc = 0;              // material number of the concrete; not stored
  int fill = 0;            // the fill choice as the dialog keeps it
  int i8 = 0, i9 = 0;      // kept for the dialog
  double g = 0;            // radial width of the outermost concrete ring

  bool operator==(const SteelCircleParams&) const = default;
};

// Stores the parameters (shape kind 2, family 1) and appends the fill rings,
// the pipe and the ribs, all centred on (yc, zc).
void MakeSteelCircle(CMxSection& section, const SteelCircleParams& params);
// The values last given to MakeSteelCircle, fs and mc left as they are; sets
// the family to 1. False, with nothing written, when the section holds no
// circular-section parameters.
bool GetCircleParams(CMxSection& section, SteelCircleParams& params);
