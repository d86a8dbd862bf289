#include "model/geometry/Contours.h"

#include "model/NumText.h"
#include "model/geometry/Tolerances.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <limits>

namespace Geometry {

namespace {

// The segments of each case as pairs of edges; -1 ends a list.
constexpr int CaseSegments[16][4] = {
    {-1, -1, -1, -1}, {0, 3, -1, -1}, {0, 1, -1, -1}, {1, 3, -1, -1}, {1, 2, -1, -1}, {0, 1, 2, 3},
    {0, 2, -1, -1},   {2, 3, -1, -1}, {2, 3, -1, -1}, {0, 2, -1, -1}, {0, 3, 1, 2},   {1, 2, -1, -1},
    {1, 3, -1, -1},   {0, 1, -1, -1}, {0, 3, -1, -1}, {-1, -1, -1, -1}};

// Chain labels: room left between neighbours, and the largest magnitude before a relabel.
constexpr std::int64_t LabelGap = std::int64_t{1} << 20;
constexpr std::int64_t LabelLimit = std::int64_t{1} << 62;
// The side of the index's squares: 256 touching distances, so that the points touching a point
// lie in one or two squares along each axis, nearly always in its own.
constexpr double SquareSide = 256 * ContourTouchDistance;
// A coordinate beyond this many squares from 0 takes its bits as its square: there, points
// that touch are equal.
constexpr double SquareLimit = 1152921504606846976.0;  // 2^60

}  // namespace

int ContourCase(const TContourSample& C0, const TContourSample& C1, const TContourSample& C2,
                const TContourSample& C3)
{
  return (C0.V < 0 ? 1 : 0) | (C1.V < 0 ? 2 : 0) | (C2.V < 0 ? 4 : 0) | (C3.V < 0 ? 8 : 0);
}

TAffineVector InterpolateEdge(const TContourSample& A, const TContourSample& B)
{
  const double Difference = static_cast<double>(A.V) - B.V;
  if (std::fabs(Difference) < ContourFlatEdge)
    return {A.X, A.Y, A.Z};
  const double T = RoundToDecimals(A.V / Difference, 2);
  const auto Along = [T](float From, float To) {
    return static_cast<float>(From + T * (static_cast<double>(To) - From));
  };
  return {Along(A.X, B.X), Along(A.Y, B.Y), Along(A.Z, B.Z)};
}

int AddCellSegments(const TContourSample& C0, const TContourSample& C1, const TContourSample& C2,
                    const TContourSample& C3, std::vector<TAffineVector>& Segments)
{
  const int Case = ContourCase(C0, C1, C2, C3);
  const int* Edges = CaseSegments[Case];
  if (Edges[0] < 0)
    return 0;
  const TContourSample* Corners[4] = {&C0, &C1, &C2, &C3};
  // Only the crossed edges of the case are computed.
  TAffineVector Crossing[4];
  for (int K = 0; K < 4 && Edges[K] >= 0; ++K)
    Crossing[Edges[K]] = InterpolateEdge(*Corners[Edges[K]], *Corners[(Edges[K] + 1) % 4]);
  int Count = 0;
  for (int K = 0; K < 4 && Edges[K] >= 0; K += 2, ++Count) {
    Segments.push_back(Crossing[Edges[K]]);
    Segments.push_back(Crossing[Edges[K + 1]]);
  }
  return Count;
}

void TraceContour(const TContourSample* Grid, int N, std::vector<TAffineVector>& Segments)
{
  const int Side = N + 1;
  for (int J = 0; J < N; ++J)
    for (int I = 0; I < N; ++I) {
      const TContourSample* Column = Grid + I * Side + J;
      AddCellSegments(Column[0], Column[Side], Column[Side + 1], Column[1], Segments);
    }
}

bool ContourPointsTouch(const TAffineVector& A, const TAffineVector& B)
{
  const double DX = static_cast<double>(A.X) - B.X;
  const double DY = static_cast<double>(A.Y) - B.Y;
  const double DZ = static_cast<double>(A.Z) - B.Z;
  return DX * DX + DY * DY + DZ * DZ < ContourTouchDistance * ContourTouchDistance;
}

// ---- TSegmentJoiner

std::int64_t TSegmentJoiner::SquareOf(float C)
{
  const double Q = std::floor(C / SquareSide);
  if (std::fabs(Q) < SquareLimit)
    return static_cast<std::int64_t>(Q);
  return (std::int64_t{1} << 61) + std::bit_cast<std::uint32_t>(C);
}

void TSegmentJoiner::SquaresNear(float C, std::int64_t& Low, std::int64_t& High)
{
  const double Q = std::floor(C / SquareSide);
  if (!(std::fabs(Q) < SquareLimit)) {
    Low = High = SquareOf(C);
    return;
  }
  // A little wider than the touching distance, against the rounding of the bounds.
  constexpr double Reach = ContourTouchDistance * 1.01;
  Low = static_cast<std::int64_t>(std::floor((C - Reach) / SquareSide));
  High = static_cast<std::int64_t>(std::floor((C + Reach) / SquareSide));
}

std::size_t TSegmentJoiner::BucketOf(std::int64_t SX, std::int64_t SY) const
{
  std::uint64_t H = static_cast<std::uint64_t>(SX) * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(SY);
  H ^= H >> 31;
  H *= 0xBF58476D1CE4E5B9ull;
  H ^= H >> 29;
  return static_cast<std::size_t>(H) & BucketMask;
}

void TSegmentJoiner::BuildIndex(const std::vector<TAffineVector>& Segments)
{
  const std::size_t Ends = Segments.size() & ~std::size_t{1};
  std::size_t Count = 16;
  while (Count < Ends)
    Count *= 2;
  BucketMask = Count - 1;
  Buckets.assign(Count, None);
  NextInBucket.assign(Ends, None);
  // Each bucket's list runs from its highest end down.
  for (std::size_t E = 0; E < Ends; ++E) {
    int& Head = Buckets[BucketOf(SquareOf(Segments[E].X), SquareOf(Segments[E].Y))];
    NextInBucket[E] = Head;
    Head = static_cast<int>(E);
  }
}

template <class F> void TSegmentJoiner::ForEndsNear(const TAffineVector& P, F&& Visit) const
{
  std::int64_t X0 = 0, X1 = 0, Y0 = 0, Y1 = 0;
  SquaresNear(P.X, X0, X1);
  SquaresNear(P.Y, Y0, Y1);
  for (std::int64_t SX = X0; SX <= X1; ++SX)
    for (std::int64_t SY = Y0; SY <= Y1; ++SY)
      for (int E = Buckets[BucketOf(SX, SY)]; E != None; E = NextInBucket[E]) {
        ++Visited;
        Visit(E);
      }
}

int TSegmentJoiner::QueueTouching(const TAffineVector& P)
{
  int Best = None;
  const auto Before = [this](int A, int B) {
    const int SA = A / 2, SB = B / 2;
    if (Place[SA].Chain != Place[SB].Chain)
      return Place[SA].Chain < Place[SB].Chain;
    if (SA != SB)
      return Place[SA].Label < Place[SB].Label;
    return A == Place[SA].FirstEnd;
  };
  ForEndsNear(P, [&](int E) {
    const int S = E / 2;
    if (Place[S].State == Queued || !ContourPointsTouch(P, (*Points)[E]))
      return;
    if (Place[S].State == Left) {
      Place[S].State = Queued;
      Waiting.push_back(S);
      std::push_heap(Waiting.begin(), Waiting.end(), std::greater<int>());
    } else if (Best == None || Before(E, Best)) {
      Best = E;
    }
  });
  return Best;
}

void TSegmentJoiner::StartChain(int S, int First)
{
  Place[S].State = Placed;
  Place[S].Chain = static_cast<int>(Heads.size());
  Place[S].Label = 0;
  Place[S].Prev = Place[S].Next = None;
  Place[S].FirstEnd = First;
  Heads.push_back(S);
}

void TSegmentJoiner::Relabel(int Chain)
{
  std::int64_t L = 0;
  for (int S = Heads[Chain]; S != None; S = Place[S].Next, L += LabelGap)
    Place[S].Label = L;
}

void TSegmentJoiner::Insert(int S, int First, int At, bool After)
{
  const int Chain = Place[At].Chain;
  const int Low = After ? At : Place[At].Prev;
  const int High = After ? Place[At].Next : At;
  const auto Room = [&] {
    if (Low == None)
      return Place[High].Label > -LabelLimit;
    if (High == None)
      return Place[Low].Label < LabelLimit;
    return Place[High].Label - Place[Low].Label >= 2;
  };
  if (!Room())
    Relabel(Chain);
  Place[S].Label = Low == None    ? Place[High].Label - LabelGap
             : High == None ? Place[Low].Label + LabelGap
                            : Place[Low].Label + (Place[High].Label - Place[Low].Label) / 2;
  Place[S].State = Placed;
  Place[S].Chain = Chain;
  Place[S].FirstEnd = First;
  Place[S].Prev = Low;
  Place[S].Next = High;
  if (Low != None)
    Place[Low].Next = S;
  else
    Heads[Chain] = S;
  if (High != None)
    Place[High].Prev = S;
}

void TSegmentJoiner::Join(const std::vector<TAffineVector>& Segments, std::vector<TAffineVector>& Output,
                          std::vector<int>& Chains)
{
  Output.clear();
  Chains.clear();
  Visited = 0;
  const int Count = static_cast<int>(Segments.size() / 2);
  if (Count == 0)
    return;
  Points = &Segments;
  BuildIndex(Segments);
  Place.assign(Count, TPlace());
  Heads.clear();
  Waiting.clear();

  const auto Begin = [&](int S, int First) {
    StartChain(S, First);
    QueueTouching(Segments[2 * S]);
    QueueTouching(Segments[2 * S + 1]);
  };
  // The first chain starts from the first segment turned round, every later one from the last
  // segment left as it stands.
  Begin(0, 1);
  int Last = Count - 1;
  for (;;) {
    while (!Waiting.empty()) {
      std::pop_heap(Waiting.begin(), Waiting.end(), std::greater<int>());
      const int S = Waiting.back();
      Waiting.pop_back();
      // The segments left that touch either end wait from now on (the heap orders them);
      // the first end that touches the output is the one that meets it.
      const int Match0 = QueueTouching(Segments[2 * S]);
      const int Match1 = QueueTouching(Segments[2 * S + 1]);
      const int Near = Match0 != None ? 2 * S : 2 * S + 1;
      const int Match = Match0 != None ? Match0 : Match1;
      const int Far = Near ^ 1;
      // The touching end meets the matched node: before its segment when it is the segment's
      // first node, after it when it is the second.
      const int At = Match / 2;
      if (Match == Place[At].FirstEnd)
        Insert(S, Far, At, false);
      else
        Insert(S, Near, At, true);
    }
    while (Last >= 0 && Place[Last].State == Placed)
      --Last;
    if (Last < 0)
      break;
    Begin(Last, 2 * Last);
  }

  Output.reserve(2 * static_cast<std::size_t>(Count));
  for (int Head : Heads) {
    Chains.push_back(static_cast<int>(Output.size()));
    for (int S = Head; S != None; S = Place[S].Next) {
      Output.push_back(Segments[Place[S].FirstEnd]);
      Output.push_back(Segments[Place[S].FirstEnd ^ 1]);
    }
  }
  Points = nullptr;
}

}  // namespace Geometry
