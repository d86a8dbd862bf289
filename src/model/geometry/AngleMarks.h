// The shape of an angle mark: the plane, the start and the sweep of the arc that marks the angle
// at a vertex between the rays to two points, the bisector its label stands on, and the corners
// of the square that marks a right angle. Pure functions of values, used by the angle mark.
//
// The arc follows the disk convention of the scene (Solids.h, TGLDisk): angles are measured from
// Up towards Up x Normal. Starting at the ray to B (Up) and sweeping -Degrees, the arc ends on the
// ray to A, whichever way the angle turns; it always marks the angle of at most 180 degrees.
#pragma once

#include "model/geometry/Vec3.h"

#include <optional>

namespace Geometry {

struct TAngleMarkFrame {
  double Degrees = 0;  // the angle at the vertex, 0 .. 180
  TVec3 Normal;        // unit((Vertex - A) x unit(B - Vertex)): the disk's axis
  TVec3 Up;            // unit(B - Vertex): where the sweep starts
  TVec3 RayA;          // unit(A - Vertex): where it ends
  TVec3 Bisector;      // unit(RayA + Up)
};

// The frame of the mark at Vertex between the rays to A and to B. None when A or B lies on the
// vertex or the rays are parallel (the angle is 0 or 180 degrees within the parallel rule of
// Tolerances.h): there is then no plane or no bisector to draw the mark on.
std::optional<TAngleMarkFrame> AngleMarkFrame(const TVec3& A, const TVec3& Vertex, const TVec3& B);

// The right-angle square of size Radius: the open outline First, Corner, Second with First =
// Vertex + RayA R / 1.414, Second = Vertex + Up R / 1.414 and Corner = Vertex + Bisector R (so
// for a right angle Corner is the square's far corner).
struct TMarkSquare {
  TVec3 First;
  TVec3 Corner;
  TVec3 Second;
};
TMarkSquare MarkSquare(const TVec3& Vertex, const TAngleMarkFrame& Frame, double Radius);

// The label sits on the bisector just outside the ring: Vertex + Bisector (Radius + 0.325).
inline constexpr double MarkLabelGap = 0.325;
TVec3 MarkLabelPlace(const TVec3& Vertex, const TAngleMarkFrame& Frame, double Radius);

}  // namespace Geometry
