#pragma once
// Plane geometry of the drawings: side of a point, hit tests of section
// blocks, intersection of lines and clipping of segments to a rectangle.
// Points are integer device coordinates with y growing downward.
#include "platform/Canvas.h"

struct Quad {
  vorn::Point corner[4];
};

struct Sector {
  double cx, cy, innerRadius, startAngle, outerRadius, endAngle;
};

int Orientation(vorn::Point p, vorn::Point q, vorn::Point point);
int PtInQuad(const Quad& quad, vorn::Point point);
int PtInSector(const Sector& sector, vorn::Point point);
int LineCross(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4, double& x,
              double& y);
int ClipSegment(const vorn::Rect& rect, vorn::Point p1, vorn::Point p2, vorn::Point& out1, vorn::Point& out2);
int ClipSegmentEnd(const vorn::Rect& rect, vorn::Point inside, vorn::Point outside, vorn::Point& out);
int ClipSegmentCross(const vorn::Rect& rect, vorn::Point p1, vorn::Point p2, vorn::Point& out1, vorn::Point& out2);
