#pragma once
// Cubic Bézier curves as polylines for the devices that draw straight lines.
#include <vector>

#include "platform/Canvas.h"

namespace vorn {

// The cubic segments (first point, then three per segment) of `count` points
// as a polyline with as many points per segment as keep it within
// `tolerance` device units of the curve.
void FlattenBezier(const Point* points, int count, double tolerance, std::vector<Point>& polyline);

}  // namespace vorn
