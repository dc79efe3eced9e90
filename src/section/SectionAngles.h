#pragma once
// Angles in degrees for the section drawings: sines and cosines that are
// exact at the quarter turns, the quadrant of an angle, and rounding to a
// number of decimals.

// Exact 0, 1 or -1 within 1e-10 of a multiple of 90 degrees, for negative
// angles as well.
double SinDeg(double degrees);
double CosDeg(double degrees);
// 0 right (from -45 to 45), 1 up, 2 left, 3 down.
int AngleQuadrant(double degrees);
// x rounded to n decimals, halves away from zero.
double RoundDecimals(double x, int n);
