#pragma once
// Plane geometry of the drawings: side of a point, hit tests of section
// blocks, intersection of lines and clipping of segments to a rectangle.
// Points are integer device coordinates with y growing downward.
#include "platform/Canvas.h"

using vorn::Point;
using vorn::Rect;

struct Quad {
  Point corner[4];
};

struct Sector {
  double cx, cy, innerRadius, startAngle, outerRadius, endAngle;
};

int Orientation(Point p, Point q, Point point);
int PtInQuad(const Quad& quad, Point point);
int PtInSector(const Sector& sector, Point point);
int LineCross(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4, double& x,
              double& y);
int ClipSegment(const Rect& rect, Point p1, Point p2, Point& out1, Point& out2);
int ClipSegmentEnd(const Rect& rect, Point inside, Point outside, Point& out);
int ClipSegmentCross(const Rect& rect, Point p1, Point p2, Point& out1, Point& out2);
