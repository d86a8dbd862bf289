// Curves through or controlled by a list of points, and the coil of a spring between two points.
// Pure functions of values; the fitted curves are evaluated by the same routines that draw the
// scene's spline and Bezier lines, so a curve sampled here and one drawn in a spline mode agree.
#pragma once

#include "model/geometry/Vec3.h"

#include <optional>
#include <vector>

namespace Geometry {

// Steps between two points of a fitted spline, and steps of a fitted Bezier curve.
inline constexpr int FittedDivisions = 32;

// The natural cubic spline through Points (each coordinate a cubic spline in the point number
// 0, 1, 2, ... with second derivative 0 at both ends), Division steps between two consecutive
// points, ending on the last point: Division (n - 1) + 1 points. Fewer than three points are
// joined straight (two points: the segment in Division steps; one point: itself).
std::vector<TVec3> CubicSplineThrough(const std::vector<TVec3>& Points, int Division);

// The Bezier curve whose control points are Control (degree n - 1) at t = i / Division,
// i = 0 .. Division (de Casteljau). One control point is the curve of itself alone; none gives none.
std::vector<TVec3> BezierCurve(const std::vector<TVec3>& Control, int Division);

// The shape of a spring: coils, their radius, and the straight lengths at the two ends.
struct TSpringShape {
  int Coils = 10;
  double Radius = 1;
  double HeadLength = 0.3;  // at the Star end
  double EndLength = 0.7;   // at the End end
};

// The most coils a spring is drawn with (a document may ask for any number).
inline constexpr int MaxSpringCoils = 1000;
// Nodes of one coil, 5 degrees apart.
inline constexpr int SpringNodesPerCoil = 72;

// The polyline of a spring from End to Star, 72 n + 4 nodes for n coils (n clamped to
// MaxSpringCoils): End; End + EndLength along the axis; 72 nodes per coil at Radius from the axis,
// 5 degrees apart and rising evenly to Star - HeadLength; that point; Star. A negative number of
// coils gives no nodes. None when Star and End coincide (no axis) or a node is not finite. The
// coil's phase: its first node lies off the axis along the unit axis crossed with the coordinate
// axis least aligned with it.
std::optional<std::vector<TVec3>> SpringCoil(const TVec3& Star, const TVec3& End, const TSpringShape& Shape);

}  // namespace Geometry
