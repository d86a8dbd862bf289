/*
 * Keeps a frame's Direction and Up at unit length and right angles while it is aimed or turned.
 * SetDirection and SetUp fix one axis and rebuild the other from a side vector found by FrameSide.
 * The angle setters go through TurnByDifference, which turns only by the change from the
 * remembered angle, while Rotate turns both axes and leaves those angles alone.
 */
#include "scene/Frame.h"

#include <cmath>
#include <initializer_list>

namespace {

TAffineVector FiniteOrZero(const TVector4f& v)
{
  // One component that is not finite discards the whole vector, and the callers then use their
  // default axis.
  const bool finite = std::isfinite(v.X) && std::isfinite(v.Y) && std::isfinite(v.Z);
  return finite ? v.Affine() : TAffineVector{0, 0, 0};
}

// The side vector of the frame rules: d x u, else (0, 0, 1) x u, else (1, 0, 0) x u.
TAffineVector FrameSide(const TAffineVector& d, const TAffineVector& u)
{
  // The cross product vanishes when d and u are parallel. With both at (0, 1, 0) the second try
  // gives (-1, 0, 0), and SetDirection then makes Up (0, 0, -1).
  TAffineVector side = VectorCross(d, u);
  if (VectorLength(side) < 1e-5f)
    side = VectorCross(TAffineVector{0, 0, 1}, u);
  if (VectorLength(side) < 1e-5f)
    side = VectorCross(TAffineVector{1, 0, 0}, u);
  return side;
}

float ReduceDegrees(float degrees)
{
  // 270 becomes -90, while 180 and -180 stay as they are.
  float reduced = std::fmod(degrees, 360.0f);
  if (reduced > 180)
    reduced -= 360;
  else if (reduced < -180)
    reduced += 360;
  return reduced;
}

// Turns each vector about axis (right-handed, degrees), keeping it unit length.
void TurnVectors(const TAffineVector& axis, float degrees, std::initializer_list<TVector4f*> vectors)
{
  if (degrees == 0)
    return;
  for (TVector4f* v : vectors)
    *v = VectorMake(VectorNormalize(VectorRotateAroundAxis(v->Affine(), axis, degrees)));
}

// The remembered-angle rule: turns by the difference and remembers the reduced new angle.
void TurnByDifference(float& remembered, float degrees, const TAffineVector& axis,
                      std::initializer_list<TVector4f*> vectors)
{
  if (degrees == remembered || !std::isfinite(degrees))
    return;
  TurnVectors(axis, degrees - remembered, vectors);
  remembered = ReduceDegrees(degrees);
}

}  // namespace

void TFrame::SetDirection(const TVector4f& v)
{
  TAffineVector d = VectorNormalize(FiniteOrZero(v));
  if (VectorLength(d) == 0)
    d = {0, 0, 1};
  // Needs the old Up, so it comes before UpVector is replaced.
  TAffineVector side = FrameSide(d, UpVector.Affine());
  DirectionVector = VectorMake(d);
  UpVector = VectorMake(VectorNormalize(VectorCross(side, d)));
}

void TFrame::SetUp(const TVector4f& v)
{
  TAffineVector u = VectorNormalize(FiniteOrZero(v));
  if (VectorLength(u) == 0)
    u = {0, 1, 0};
  TAffineVector side = FrameSide(DirectionVector.Affine(), u);
  UpVector = VectorMake(u);
  DirectionVector = VectorMake(VectorNormalize(VectorCross(u, side)));
}

void TFrame::SetTurnAngle(float degrees)
{
  // Up is the axis here and does not move, so only Direction turns; a pitch has to turn both.
  TurnByDifference(TurnDegrees, degrees, UpVector.Affine(), {&DirectionVector});
}

void TFrame::SetRollAngle(float degrees)
{
  TurnByDifference(RollDegrees, degrees, DirectionVector.Affine(), {&UpVector});
}

void TFrame::SetPitchAngle(float degrees)
{
  TurnByDifference(PitchDegrees, degrees, Right().Affine(), {&DirectionVector, &UpVector});
}

void TFrame::Rotate(const TAffineVector& axis, float degrees)
{
  if (VectorLength(axis) > 0)
    TurnVectors(axis, degrees, {&DirectionVector, &UpVector});
}
