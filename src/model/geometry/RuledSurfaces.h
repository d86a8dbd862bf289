// Surfaces swept by segments: from one point to every point of a curve (a fan, cone-like) or
// between the points at equal fractions of two curves (a strip, a ruled band). Pure functions of
// sample runs, shared by the ruled surface kind; the kind hands the vertices to a mesh.
//
// A curve is a run of samples taken as one path (piece marks are not considered). The fraction T
// of a run of H + 1 samples falls at b = H T: sample Floor(b), moved towards the next one by the
// fractional part. Each curve is divided by its own count, so the k-th rulings of two curves of
// different sample counts join equal fractions of each.
#pragma once

#include "model/geometry/Vec3.h"

#include <optional>
#include <span>
#include <vector>

namespace Geometry {

// The most divisions a surface is built with, whatever count a document gives.
inline constexpr int MaxRuledDivisions = 10000;

// The point at fraction K / Divisions of Samples (K clamped to 0 .. Divisions); none for fewer
// than two samples or Divisions below 1.
std::optional<TVec3> DivisionPoint(std::span<const TVec3> Samples, int K, int Divisions);

// The vertices of a fan or a strip with a normal each, in the order a triangle fan (apex first,
// then the rim) or a triangle strip (first curve, second curve, alternately) takes them. A normal
// agrees with the winding of the triangles the vertex begins, so two-sided lighting lights
// either side; where the surface has no direction (a ruling of no length, a rim that stands
// still) it is (0, 0, 1).
struct TRuledMesh {
  std::vector<TVec3> Vertices;
  std::vector<TVec3> Normals;
  // The rulings: the apex or a point of the first curve, and its partner, Divisions + 1 pairs.
  std::vector<TVec3> RulingEnds;
  bool Empty() const { return Vertices.empty(); }
};

// The apex, then the Divisions + 1 rim points at fractions k / Divisions of Rim. Empty when
// Divisions is below 1, Rim has fewer than two samples, or a point is not finite. Divisions above
// MaxRuledDivisions count as MaxRuledDivisions.
TRuledMesh RuledFan(const TVec3& Apex, std::span<const TVec3> Rim, int Divisions);
// For k = 0 .. Divisions the points at fraction k / Divisions of First and of Second. Empty as
// for RuledFan when either curve has fewer than two samples.
TRuledMesh RuledStrip(std::span<const TVec3> First, std::span<const TVec3> Second, int Divisions);

}  // namespace Geometry
