#include "model/geometry/Crossings.h"

#include "model/geometry/Intersections.h"
#include "model/geometry/Tolerances.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Geometry {

namespace {

// The tie-break of every orientation: on the line counts as left.
bool Left(double Side) { return Side >= 0; }

TVec3 Flat(const TVec3& V) { return {V.X, V.Y, 0}; }

bool FiniteSample(const TVector4f& S) { return std::isfinite(S.X) && std::isfinite(S.Y) && std::isfinite(S.Z); }

// Segment I (from sample I - 1 to sample I) exists: I does not start a piece and both ends are numbers.
bool IsSegment(std::span<const TVector4f> S, size_t I)
{
  return S[I].W != 1 && FiniteSample(S[I - 1]) && FiniteSample(S[I]);
}

// The crossing point of two segments known to cross: the chord point, or where the sides of the
// first segment's ends against the second divide it (chords almost parallel).
TVec3 CrossingPoint(const TVec3& A0, const TVec3& A1, const TVec3& B0, const TVec3& B1)
{
  if (const std::optional<TVec3> P = ChordPoint(A0, A1, TLine::Through(B0, B1)))
    return *P;
  const double S0 = SideXY(B0, B1, A0), S1 = SideXY(B0, B1, A1);
  const double T = S0 != S1 ? S0 / (S0 - S1) : 0;
  return Lerp(A0, A1, std::clamp(T, 0.0, 1.0));
}

struct TBox {
  double X0, Y0, X1, Y1;
};

TBox BoxOf(const TVector4f& P, const TVector4f& Q)
{
  return {std::min<double>(P.X, Q.X), std::min<double>(P.Y, Q.Y), std::max<double>(P.X, Q.X),
          std::max<double>(P.Y, Q.Y)};
}

// Cells of a G x G grid over an extent; every index is clamped into the grid, so curves reaching
// beyond the extent still map monotonically.
struct TGrid {
  double MinX = 0, MinY = 0, ScaleX = 0, ScaleY = 0;
  int G = 1;
  int Cell(double V, double Min, double Scale) const
  {
    const double C = std::floor((V - Min) * Scale);
    return C <= 0 ? 0 : C >= G - 1 ? G - 1 : static_cast<int>(C);
  }
  int CellX(double X) const { return Cell(X, MinX, ScaleX); }
  int CellY(double Y) const { return Cell(Y, MinY, ScaleY); }
};

// Below this many segment pairs every pair is tested.
constexpr double BrutePairs = 4096;
constexpr int MaxGrid = 1024;

}  // namespace

bool SegmentsCrossXY(const TVec3& A, const TVec3& B, const TVec3& C, const TVec3& D)
{
  return Left(SideXY(A, B, C)) != Left(SideXY(A, B, D)) && Left(SideXY(C, D, A)) != Left(SideXY(C, D, B));
}

std::optional<TVec3> ChordPoint(const TVec3& S0, const TVec3& S1, const TLine& Line)
{
  const std::optional<TClosestPoints> Nearest = ClosestPoints(TLine::Through(S0, S1), Line);
  if (!Nearest)
    return std::nullopt;
  return Lerp(S0, S1, std::clamp(Nearest->T1, 0.0, 1.0));
}

void CurveCrossings(std::span<const TVector4f> A, std::span<const TVector4f> B, std::vector<TCurveCrossing>& Out)
{
  Out.clear();
  if (A.size() < 2 || B.size() < 2)
    return;
  std::vector<int> SegmentsB;
  SegmentsB.reserve(B.size());
  double MinX = std::numeric_limits<double>::infinity(), MinY = MinX, MaxX = -MinX, MaxY = -MinX;
  for (size_t J = 1; J < B.size(); ++J)
    if (IsSegment(B, J)) {
      SegmentsB.push_back(static_cast<int>(J));
      const TBox Box = BoxOf(B[J - 1], B[J]);
      MinX = std::min(MinX, Box.X0);
      MinY = std::min(MinY, Box.Y0);
      MaxX = std::max(MaxX, Box.X1);
      MaxY = std::max(MaxY, Box.Y1);
    }
  if (SegmentsB.empty())
    return;
  auto Add = [&](int I, int J) {
    Out.push_back({I, J, CrossingPoint(A[I - 1], A[I], B[J - 1], B[J])});
  };

  if (double(A.size()) * double(SegmentsB.size()) <= BrutePairs) {
    for (size_t I = 1; I < A.size(); ++I)
      if (IsSegment(A, I))
        for (int J : SegmentsB)
          if (SegmentsCrossXY(A[I - 1], A[I], B[J - 1], B[J]))
            Add(static_cast<int>(I), J);
    return;
  }

  // A grid over B's extent holds every segment of B in each cell its box covers; a segment of A
  // tests the segments in the cells its box covers, and a pair only in the first cell both cover.
  TGrid Grid;
  Grid.MinX = MinX;
  Grid.MinY = MinY;
  Grid.G = std::clamp(static_cast<int>(std::sqrt(double(SegmentsB.size()))), 1, MaxGrid);
  std::vector<int> CellX0(SegmentsB.size()), CellY0(SegmentsB.size()), CellX1(SegmentsB.size()),
      CellY1(SegmentsB.size());
  size_t Entries = 0;
  // Long segments covering many cells make the grid coarser until the entries stay few.
  for (;;) {
    Grid.ScaleX = MaxX > MinX ? Grid.G / (MaxX - MinX) : 0;
    Grid.ScaleY = MaxY > MinY ? Grid.G / (MaxY - MinY) : 0;
    Entries = 0;
    for (size_t K = 0; K < SegmentsB.size(); ++K) {
      const int J = SegmentsB[K];
      const TBox Box = BoxOf(B[J - 1], B[J]);
      CellX0[K] = Grid.CellX(Box.X0);
      CellY0[K] = Grid.CellY(Box.Y0);
      CellX1[K] = Grid.CellX(Box.X1);
      CellY1[K] = Grid.CellY(Box.Y1);
      Entries += size_t(CellX1[K] - CellX0[K] + 1) * size_t(CellY1[K] - CellY0[K] + 1);
    }
    if (Grid.G == 1 || Entries <= 8 * SegmentsB.size() + size_t(Grid.G) * Grid.G)
      break;
    Grid.G /= 2;
  }
  const int G = Grid.G;
  std::vector<int> Start(size_t(G) * G + 1, 0);
  for (size_t K = 0; K < SegmentsB.size(); ++K)
    for (int CY = CellY0[K]; CY <= CellY1[K]; ++CY)
      for (int CX = CellX0[K]; CX <= CellX1[K]; ++CX)
        ++Start[size_t(CY) * G + CX + 1];
  for (size_t C = 1; C < Start.size(); ++C)
    Start[C] += Start[C - 1];
  std::vector<int> Items(Entries);
  std::vector<int> Fill(Start.begin(), Start.end() - 1);
  for (size_t K = 0; K < SegmentsB.size(); ++K)
    for (int CY = CellY0[K]; CY <= CellY1[K]; ++CY)
      for (int CX = CellX0[K]; CX <= CellX1[K]; ++CX)
        Items[Fill[size_t(CY) * G + CX]++] = static_cast<int>(K);

  std::vector<int> Found;
  for (size_t I = 1; I < A.size(); ++I) {
    if (!IsSegment(A, I))
      continue;
    const TBox Box = BoxOf(A[I - 1], A[I]);
    if (Box.X1 < MinX || Box.X0 > MaxX || Box.Y1 < MinY || Box.Y0 > MaxY)
      continue;
    const int AX0 = Grid.CellX(Box.X0), AY0 = Grid.CellY(Box.Y0);
    const int AX1 = Grid.CellX(Box.X1), AY1 = Grid.CellY(Box.Y1);
    Found.clear();
    for (int CY = AY0; CY <= AY1; ++CY)
      for (int CX = AX0; CX <= AX1; ++CX) {
        const size_t Cell = size_t(CY) * G + CX;
        for (int E = Start[Cell]; E < Start[Cell + 1]; ++E) {
          const int K = Items[E];
          if (std::max(AX0, CellX0[K]) != CX || std::max(AY0, CellY0[K]) != CY)
            continue;  // this pair is tested in another cell
          const int J = SegmentsB[K];
          if (SegmentsCrossXY(A[I - 1], A[I], B[J - 1], B[J]))
            Found.push_back(J);
        }
      }
    std::sort(Found.begin(), Found.end());
    for (int J : Found)
      Add(static_cast<int>(I), J);
  }
}

TLineCurveCrossing LineCurveCrossing(const TVec3& A, const TVec3& B, std::span<const TVector4f> Samples, int Index)
{
  TLineCurveCrossing R;
  if (std::fabs(A.Z) > PlaneZ || std::fabs(B.Z) > PlaneZ || !IsFinite(A) || !IsFinite(B))
    return R;
  const int Axis = std::fabs(B.Y - A.Y) > std::fabs(B.X - A.X) ? 1 : 0;
  const double From = Axis ? A.Y : A.X;
  const double Extent = Axis ? B.Y - A.Y : B.X - A.X;
  if (Extent == 0)
    return R;
  auto Inside = [&](const TVector4f& S) {
    const double T = ((Axis ? S.Y : S.X) - From) / Extent;
    return T > 0 && T < 1;
  };
  auto InPlane = [](const TVector4f& S) { return std::fabs(S.Z) <= PlaneZ; };
  for (size_t I = 1; I < Samples.size(); ++I) {
    const TVector4f& S0 = Samples[I - 1];
    const TVector4f& S1 = Samples[I];
    if (!IsSegment(Samples, I) || !InPlane(S0) || !InPlane(S1))
      continue;
    if (Left(SideXY(A, B, S0)) == Left(SideXY(A, B, S1)) || !Inside(S0) || !Inside(S1))
      continue;
    if (++R.Count == Index) {
      R.Found = true;
      R.Point = CrossingPoint(S0, S1, A, B);
      return R;
    }
  }
  return R;
}

std::optional<TPointPair> CircleLineXY(const TVec3& Centre, double Radius, const TVec3& P1, const TVec3& P2,
                                       double Band)
{
  const std::optional<TPointPair> Meet = CircleLine(Flat(Centre), Radius, TLine::Through(Flat(P1), Flat(P2)), Band);
  if (!Meet)
    return std::nullopt;
  // Second lies further along from P1 to P2.
  if (Meet->First.X > Meet->Second.X)
    return Meet;
  return TPointPair{Meet->Second, Meet->First};
}

std::optional<TPointPair> CircleCircleXY(const TVec3& Centre1, double Radius1, const TVec3& Centre2, double Radius2)
{
  const std::optional<TPointPair> Meet =
      CircleCircle(Flat(Centre1), Radius1, Flat(Centre2), Radius2, {0, 0, 1}, TouchingBand(Radius1 + Radius2));
  if (!Meet)
    return std::nullopt;
  const TVec3& P = Meet->First;
  const TVec3& Q = Meet->Second;
  if (P.Y > Q.Y || (P.Y == Q.Y && P.X >= Q.X))
    return Meet;
  return TPointPair{Q, P};
}

std::optional<TVec3> TangentPointXY(const TVec3& P, const TVec3& Centre, double Radius, bool CounterClockwise)
{
  const double D = Distance(P, Centre);
  if (!(Radius >= 0) || !std::isfinite(Radius) || !(D > Radius) || !std::isfinite(D))
    return std::nullopt;
  const double Angle = std::acos(Radius / D) * (CounterClockwise ? 1 : -1);
  const double S = Radius / D;
  const double DX = P.X - Centre.X, DY = P.Y - Centre.Y;
  const double C = std::cos(Angle), Sn = std::sin(Angle);
  return TVec3{Centre.X + S * (DX * C - DY * Sn), Centre.Y + S * (DX * Sn + DY * C), Centre.Z};
}

}  // namespace Geometry
