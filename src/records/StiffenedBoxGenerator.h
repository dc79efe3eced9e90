#pragma once
// The stiffened steel box generator: the steel box with, beside each rib, a
// T-shaped reinforcement member (a stem parallel to the rib and a flange
// across the stem's far end). The ribs of each pair of plates are placed by
// count or by two distances from the ends of the plate.
#include "records/SteelBoxGenerator.h"

// Dimensions in the order of the maker's arguments: those of the steel box,
// then the following.
struct StiffenedBoxParams : SteelBoxParams {
  int kz = 0;                // rib placement on the z plates: 0 by count nz, 1 by dzu and dzl
  double dzu = 0, dzl = 0;   // distances of a rib from the upper and the lower end of the z plates
  int ky = 0;                // rib placement on the y plates: 0 by count ny, 1 by dyl and dyr
  double dyl = 0, dyr = 0;   // distances of a rib from the left and the right end of the y plates
  // Reinforcement at the ribs of the y plates: flange width and thickness,
  // stem width (height) and thickness, gap between the plate and the stem, material.
  double w1y = 0, t1y = 0, w2y = 0, t2y = 0, w3y = 0;
  int my = 0;
  // The same at the ribs of the z plates.
  double w1z = 0, t1z = 0, w2z = 0, t2z = 0, w3z = 0;
  int mz = 0;

  bool operator==(const StiffenedBoxParams&) const = default;
};

// Stores the parameters (shape kind 3, family 0), appends the fill, plates,
// ribs and reinforcement, and turns the whole section when `turn` is not 0.
void MakeStiffenedBox(CMxSection& section, const StiffenedBoxParams& params);
// The values last given to MakeStiffenedBox; sets the family to 0. False,
// with nothing written, when the section holds no stiffened-box parameters.
bool GetStiffenedBoxParams(CMxSection& section, StiffenedBoxParams& params);
