// The strips of a Riemann sum between two sampled boundary curves: how many strips an interval
// gets, where each strip's probe line crosses a boundary's sample polyline, and the strips' top
// and bottom crossings. Pure functions of values, used by the integral region.
//
// Vertical strips stand on the probe lines x = g and run from the bottom boundary up to the top
// one; horizontal strips lie on the lines y = g and run from the left boundary (the "bottom") to
// the right one (the "top"). Curves come as their samples (x, y, z, w): a sample with w = 1 starts
// a new piece, so no segment ends on it and no strip reaches across a gap of the curve.
#pragma once

#include "model/geometry/Vec3.h"

#include <optional>
#include <span>
#include <vector>

namespace Geometry {

// The most strips drawn, whatever strip count a document, the dialog or the automatic count
// asks for: the mesh is sized by the count.
inline constexpr int MaxStrips = 10000;
// One automatic strip per this many units of the interval.
inline constexpr double AutoStripWidth = 0.1;

// The automatic strip count of an interval of Width: Width / 0.1 rounded half to even, at least
// 1 and at most MaxStrips; 1 for a width that is not finite.
int AutoStripCount(double Width);

// The strips drawn for the share Fraction of N: ceil(Fraction * N) computed in double, at least 1
// and at most MaxStrips. An N below 1 counts as 1 (a document without a count); a Fraction that
// is not a number draws all N.
int StripCount(double Fraction, int N);

// One boundary of the region.
struct TStripBoundary {
  std::span<const TVector4f> Samples;
  // The samples advance along the probe axis (a straight line, a function graph y = f(x)): one
  // crossing per probe, and the next probe's search resumes where this one found it.
  bool Monotone = false;
  bool Top = false;  // the upper (vertical strips) or right-hand (horizontal strips) boundary
};

// Where the probe line through Probe (x = Probe.x when Vertical, else y = Probe.y) crosses the
// boundary's segments, searching from segment StartIndex + 1 (StartIndex is the index of the
// segment's first sample; a curve that is not monotone always searches from 0). A segment counts
// when its ends lie on both sides of the line or on it; the crossing is interpolated on the
// segment, and StartIndex := the first sample of the segment last hit. A monotone boundary stops
// at its first crossing; another keeps at most two and takes, for the top boundary, the first
// when it lies above (right of) the probe and else the second, for the bottom boundary the reverse.
// A sample lying on the line counts once, not once for each of its two segments; a segment lying
// on the line gives its end that is higher (further right) for the top boundary, lower (further
// left) for the bottom one. A resumed search that finds nothing is made once more from the first
// segment, so strips laid against the order of the samples still find their crossings. None when
// the line misses the boundary.
std::optional<TVec3> ProbeCrossing(const TStripBoundary& Boundary, const TVec3& Probe, bool Vertical, int& StartIndex);

// One strip: its probe's crossings with the top and the bottom boundary.
struct TStripCrossings {
  int Index = 0;  // the strip's number from PointL
  TVec3 Top;
  TVec3 Bottom;
};

// The crossings of Count strips laid from L to R: strip i probes at L + (R - L)(i + 0.5) / Count.
// A strip whose probe misses either boundary is left out. Out is cleared first.
void StripCrossings(const TVec3& L, const TVec3& R, int Count, bool Vertical, const TStripBoundary& Top,
                    const TStripBoundary& Bottom, std::vector<TStripCrossings>& Out);

}  // namespace Geometry
