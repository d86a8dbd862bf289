#include "model/geometry/RuledSurfaces.h"

#include <algorithm>
#include <cmath>

namespace Geometry {

namespace {

constexpr TVec3 NoDirection{0, 0, 1};

TVec3 UnitOr(const TVec3& V, const TVec3& Fallback)
{
  const std::optional<TVec3> N = Normalized(V);
  return N ? *N : Fallback;
}

// The points at fractions k / Divisions of Samples, k = 0 .. Divisions.
std::vector<TVec3> DividedRun(std::span<const TVec3> Samples, int Divisions)
{
  std::vector<TVec3> Points;
  Points.reserve(Divisions + 1);
  for (int K = 0; K <= Divisions; ++K)
    Points.push_back(*DivisionPoint(Samples, K, Divisions));
  return Points;
}

// Along Points at K: the chord of its neighbours, one-sided at the ends.
TVec3 TangentAt(const std::vector<TVec3>& Points, int K)
{
  const int Last = static_cast<int>(Points.size()) - 1;
  return Points[std::min(K + 1, Last)] - Points[std::max(K - 1, 0)];
}

int BoundedDivisions(int Divisions) { return std::min(Divisions, MaxRuledDivisions); }

bool AllFinite(const TRuledMesh& Mesh)
{
  return std::all_of(Mesh.Vertices.begin(), Mesh.Vertices.end(), [](const TVec3& V) { return IsFinite(V); });
}

}  // namespace

std::optional<TVec3> DivisionPoint(std::span<const TVec3> Samples, int K, int Divisions)
{
  if (Samples.size() < 2 || Divisions < 1)
    return std::nullopt;
  // (last index x K) / Divisions: a place that is a whole sample is found exactly.
  const int Last = static_cast<int>(Samples.size()) - 1;
  const double B = static_cast<double>(Last) * std::clamp(K, 0, Divisions) / Divisions;
  const int I = std::clamp(static_cast<int>(std::floor(B)), 0, Last);
  if (B == I || I == Last)
    return Samples[I];
  return Lerp(Samples[I], Samples[I + 1], B - I);
}

TRuledMesh RuledFan(const TVec3& Apex, std::span<const TVec3> Rim, int Divisions)
{
  TRuledMesh Mesh;
  if (Divisions < 1 || Rim.size() < 2)
    return Mesh;
  const std::vector<TVec3> Points = DividedRun(Rim, BoundedDivisions(Divisions));
  // The apex's normal: the faces' normals summed, by their areas (a cone's axis).
  TVec3 Sum;
  for (std::size_t K = 0; K + 1 < Points.size(); ++K)
    Sum = Sum + Cross(Points[K] - Apex, Points[K + 1] - Apex);
  Mesh.Vertices.push_back(Apex);
  Mesh.Normals.push_back(UnitOr(Sum, NoDirection));
  for (int K = 0; K < static_cast<int>(Points.size()); ++K) {
    Mesh.Vertices.push_back(Points[K]);
    Mesh.Normals.push_back(UnitOr(Cross(Points[K] - Apex, TangentAt(Points, K)), NoDirection));
    Mesh.RulingEnds.push_back(Apex);
    Mesh.RulingEnds.push_back(Points[K]);
  }
  return AllFinite(Mesh) ? Mesh : TRuledMesh();
}

TRuledMesh RuledStrip(std::span<const TVec3> First, std::span<const TVec3> Second, int Divisions)
{
  TRuledMesh Mesh;
  if (Divisions < 1 || First.size() < 2 || Second.size() < 2)
    return Mesh;
  const int N = BoundedDivisions(Divisions);
  const std::vector<TVec3> A = DividedRun(First, N), B = DividedRun(Second, N);
  for (int K = 0; K <= N; ++K) {
    // Triangle (A k, B k, A k+1) turns as (B k - A k) x (A k+1 - A k).
    const TVec3 Normal = UnitOr(Cross(B[K] - A[K], TangentAt(A, K) + TangentAt(B, K)), NoDirection);
    Mesh.Vertices.push_back(A[K]);
    Mesh.Vertices.push_back(B[K]);
    Mesh.Normals.push_back(Normal);
    Mesh.Normals.push_back(Normal);
    Mesh.RulingEnds.push_back(A[K]);
    Mesh.RulingEnds.push_back(B[K]);
  }
  return AllFinite(Mesh) ? Mesh : TRuledMesh();
}

}  // namespace Geometry
