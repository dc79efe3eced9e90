#pragma once
// The numbers of the section information window: where the pointer is over
// the section drawing and the section properties of what the drawing holds.
struct SectionInfo {
  double x = 0, y = 0;   // pointer position in section coordinates (y, z)
  double area = 0;
  int itemCount = 0;     // blocks and bar groups
  int cellCount = 0;     // fibers: the blocks' divisions multiplied out
  double centroidY = 0, centroidZ = 0;
  double Iy = 0, Iz = 0, Iyz = 0;
  double J = 0;          // torsion constant of the open section
};
