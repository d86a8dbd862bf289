// The drawn extent of an angle's bisector ray, for every angle, degenerate ones included: a pure
// function of values built on the bisector solvers of Constructions.h.
#pragma once

#include "model/geometry/Vec3.h"

namespace Geometry {

// The second end of the bisector ray drawn from Vertex: Vertex + 2.5 (D - Vertex), D where the
// bisector meets the segment AB (BisectorOnChord). When D lies on Vertex (within 1e-7 of the
// longer side S: a straight angle, or Vertex on A or on B) it is Vertex + 2.5 S u instead (S := 1
// when all three points coincide), u the bisector's direction for a straight angle (the
// perpendicular of BisectorDirection; +x when the sides run along z), the direction towards the
// other point when Vertex lies on one of them, and +x when all three coincide. Always finite for
// finite points.
TVec3 BisectorRayEnd(const TVec3& A, const TVec3& Vertex, const TVec3& B);

}  // namespace Geometry
