#pragma once
// Plate-buckling parameters of steel box sections, stored in the element
// rows before a pushover run.

// The dominant global axis of a vector, which is normalised in place: +-1
// for X, +-2 for Y, +-3 for Z, the sign that of the component.
int DominantAxis(double& x, double& y, double& z);

// The quadrant of the direction (a, b): 1 or 3 where |b| is above |a| (b at
// least 0 or not), else 0 or 2 (a at least 0 or not).
int QuadrantCode(double a, double b);

// Where the evaluation's results stand in an element's extension record.
namespace steel_eval {
enum Int { kMemberDirection = 0, kOrientation, kLoadDirection, kPanels, kWebPanels };
enum Real {
  kInterval = 0, kWidth, kThickness, kStiffenerHeight, kStiffenerThickness, kSteelArea, kYieldForce, kYieldStress,
  kYieldStrain, kModulus, kR, kGyration, kG, kRho, kLambda, kStiffenedArea, kInertia, kRs, kRtau, kTauY, kK,
  kAlphaW, kWebWidth, kWebThickness, kTauU,
};
}  // namespace steel_eval
