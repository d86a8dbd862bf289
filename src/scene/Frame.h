// An orientation: the value a scene node turns by and a circle lies in.
//
// Direction is the local z axis, Up the local y axis and Right = Up x Direction the local x axis;
// the three stay of unit length and at right angles. The setting rules keep the other axis as
// close to its old self as they can, and three remembered angles turn the frame by differences,
// so a kind can set "the turn angle is 90" on every recalculation and turn only once. A vector
// that is not finite counts as zero and an angle that is not finite changes nothing, so no rule
// ever makes a NaN axis.
//
// A plain value: copy it to compare, store or hand to a node (TGLBaseSceneObject::SetFrame).
#pragma once

#include "scene/VectorGeometry.h"

class TFrame {
public:
  TVector4f Direction() const { return DirectionVector; }
  TVector4f Up() const { return UpVector; }
  TVector4f Right() const { return VectorCross(UpVector, DirectionVector); }

  // Direction := v normalised (a zero v gives (0, 0, 1)); side := Direction x Up, or (0, 0, 1) x Up
  // when that is shorter than 1e-5, or (1, 0, 0) x Up; Up := side x Direction, normalised.
  void SetDirection(const TVector4f& v);
  // Up := v normalised (a zero v gives (0, 1, 0)); side found as for SetDirection;
  // Direction := Up x side, normalised (the part of the old Direction across the new Up).
  void SetUp(const TVector4f& v);

  // Remembered angles in degrees (0 for a new frame). Setting a different value t turns the
  // frame by t - old (right-handed): the turn about Up, the roll about Direction, the pitch about
  // Right; the angle is kept reduced into -180..180. Setting the same value again changes nothing.
  float TurnAngle() const { return TurnDegrees; }
  float RollAngle() const { return RollDegrees; }
  float PitchAngle() const { return PitchDegrees; }
  void SetTurnAngle(float degrees);
  void SetRollAngle(float degrees);
  void SetPitchAngle(float degrees);

  // Turns Direction and Up about axis (in the frame's own parent coordinates; right-handed,
  // degrees); a zero axis changes nothing. The remembered angles stay.
  void Rotate(const TAffineVector& axis, float degrees);

  bool operator==(const TFrame&) const = default;

private:
  TVector4f DirectionVector = VectorMake(0, 0, 1);
  TVector4f UpVector = VectorMake(0, 1, 0);
  float TurnDegrees = 0;
  float RollDegrees = 0;
  float PitchDegrees = 0;
};
