// Where lines, planes and circles meet: pure functions of values, shared by the construction
// kinds, the object base's screen rays and the window's screen-to-plane conversion.
//
// A view ray is a TLine from the camera along the ray, so ray-line is ClosestPoints and
// ray-plane is LinePlane. Every function answers none (std::nullopt) where there is no single
// answer: parallel or coincident lines, a line along a plane, a zero direction or normal,
// circles that miss or share their centre, a result that is not finite. Parallel means the rule
// of Tolerances.h. What to show for "none" is the kind's decision.
#pragma once

#include "model/geometry/Vec3.h"

#include <optional>

namespace Geometry {

// The nearest points of two lines in space, and their parameters along each line's Direction
// (OnFirst = First.At(T1)). For lines that meet, OnFirst and OnSecond coincide.
struct TClosestPoints {
  TVec3 OnFirst;
  TVec3 OnSecond;
  double T1 = 0;
  double T2 = 0;
};
// None for parallel (and coincident) lines and for a zero direction.
std::optional<TClosestPoints> ClosestPoints(const TLine& First, const TLine& Second);

// The crossing of the two lines seen in the plane z = 0 (their z is ignored; the result has
// z = 0). None when the lines are parallel in that plane or either has no direction there.
std::optional<TVec3> MeetInXY(const TLine& First, const TLine& Second);

// Where the infinite line meets the plane. None when the line runs along the plane (lying in it
// included), or the line has no direction or the plane no normal.
std::optional<TVec3> LinePlane(const TLine& Line, const TPlane& Plane);

// The line common to two planes: Direction = First.Normal x Second.Normal (not of unit length),
// Origin the point of that line nearest to the scene origin. None for parallel (and coincident)
// planes or a zero normal.
std::optional<TLine> PlanePlane(const TPlane& First, const TPlane& Second);

// The points of the line at distance Radius from Centre: the line against the circle when the
// line lies in the circle's plane (in space, the line against the sphere). First and Second in
// the order of the line's Direction. A line within Band of touching (its distance from Centre
// within Band of Radius, on either side) is a tangent: both points are the foot of the
// perpendicular from Centre. None when the line misses by more than Band, has no direction, or
// Radius is negative or not finite.
std::optional<TPointPair> CircleLine(const TVec3& Centre, double Radius, const TLine& Line, double Band = 0);

// The meeting points of two circles lying in one plane across Normal. With u the unit vector
// from Centre1 to Centre2, First lies on the right of u and Second on its left, seen from the tip
// of Normal (for Normal (0, 0, 1) and centres on the x axis: First below, Second above). Circles
// within Band of touching (outside or inside) touch: both points are the touching point on the
// line of centres. None when they miss by more than Band, one lies inside the other, their centres
// are at most Band apart (concentric and coincident circles: no single points), a radius is
// negative or not finite, or Normal is parallel to the line of centres.
std::optional<TPointPair> CircleCircle(const TVec3& Centre1, double Radius1, const TVec3& Centre2, double Radius2,
                                       const TVec3& Normal = {0, 0, 1}, double Band = 0);

}  // namespace Geometry
