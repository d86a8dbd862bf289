#include "model/geometry/Strips.h"

#include <algorithm>
#include <cmath>

namespace Geometry {

namespace {

// The coordinate the probe line fixes, and the one it runs along.
double Along(const TVec3& P, bool Vertical) { return Vertical ? P.X : P.Y; }
double Across(const TVec3& P, bool Vertical) { return Vertical ? P.Y : P.X; }

std::optional<TVec3> Search(const TStripBoundary& Boundary, const TVec3& Probe, bool Vertical, int First,
                            int& StartIndex)
{
  const std::span<const TVector4f> S = Boundary.Samples;
  const int Size = static_cast<int>(S.size());
  const double G = Along(Probe, Vertical);
  TVec3 Hits[2];
  int Count = 0;
  int SampleOnLine = -1;  // the sample on the line the last counted segment ended on
  // Of two points on the line, the higher (further right) for the top boundary, else the lower.
  auto Outer = [&](const TVec3& P, const TVec3& Q) {
    return (Across(P, Vertical) >= Across(Q, Vertical)) == Boundary.Top ? P : Q;
  };
  for (int K = std::clamp(First, 0, std::max(Size - 1, 0)) + 1; K < Size; ++K) {
    if (S[K].W == 1)
      continue;  // K starts a new piece: no segment ends on it
    const TVec3 A = S[K - 1], E = S[K];
    const double DA = Along(A, Vertical) - G, DE = Along(E, Vertical) - G;
    if (!(DA * DE <= 0))
      continue;  // both on one side, or not a number
    if (DA == 0 && SampleOnLine == K - 1) {
      // The sample on the line was counted with the segment before; a segment lying on the line
      // from there moves that crossing to its outer end.
      if (DE == 0) {
        Hits[Count - 1] = Outer(Hits[Count - 1], E);
        StartIndex = K - 1;
      }
      SampleOnLine = DE == 0 ? K : -1;
      continue;
    }
    const TVec3 Hit = DA == 0 && DE == 0 ? Outer(A, E) : A + (E - A) * std::fabs(DA / (DA - DE));
    Hits[Count++] = Hit;
    StartIndex = K - 1;
    SampleOnLine = DE == 0 ? K : -1;
    if (Boundary.Monotone || Count == 2)
      break;
  }
  if (Count == 0)
    return std::nullopt;
  if (Count == 1)
    return Hits[0];
  const bool FirstBeyond = Across(Hits[0], Vertical) > Across(Probe, Vertical);
  return FirstBeyond == Boundary.Top ? Hits[0] : Hits[1];
}

}  // namespace

int AutoStripCount(double Width)
{
  const double Count = std::nearbyint(std::fabs(Width) / AutoStripWidth);  // halves to even
  if (!std::isfinite(Count))
    return 1;
  return static_cast<int>(std::clamp(Count, 1.0, static_cast<double>(MaxStrips)));
}

int StripCount(double Fraction, int N)
{
  const double Share = std::isnan(Fraction) ? 1.0 : Fraction;
  const double Count = std::ceil(Share * std::max(N, 1));
  return static_cast<int>(std::clamp(Count, 1.0, static_cast<double>(MaxStrips)));
}

std::optional<TVec3> ProbeCrossing(const TStripBoundary& Boundary, const TVec3& Probe, bool Vertical, int& StartIndex)
{
  const int First = Boundary.Monotone ? StartIndex : 0;
  std::optional<TVec3> Hit = Search(Boundary, Probe, Vertical, First, StartIndex);
  if (!Hit && First > 0)
    Hit = Search(Boundary, Probe, Vertical, 0, StartIndex);
  return Hit;
}

void StripCrossings(const TVec3& L, const TVec3& R, int Count, bool Vertical, const TStripBoundary& Top,
                    const TStripBoundary& Bottom, std::vector<TStripCrossings>& Out)
{
  Out.clear();
  int TopIndex = 0, BottomIndex = 0;
  for (int I = 0; I < Count; ++I) {
    const TVec3 Probe = Lerp(L, R, (I + 0.5) / Count);
    const std::optional<TVec3> T = ProbeCrossing(Top, Probe, Vertical, TopIndex);
    const std::optional<TVec3> B = ProbeCrossing(Bottom, Probe, Vertical, BottomIndex);
    if (T && B)
      Out.push_back({I, *T, *B});
  }
}

}  // namespace Geometry
