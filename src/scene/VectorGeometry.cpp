/*
 * Holds the vector, transform and colour helpers too long to be inline; they keep no state.
 */
#include "scene/VectorGeometry.h"

TAffineVector VectorNormalize(const TAffineVector& a)
{
  float length = VectorLength(a);
  return length > 0 ? a * (1 / length) : a;
}

TVector4f VectorNormalize(const TVector4f& a)
{
  TAffineVector n = VectorNormalize(a.Affine());
  return {n.X, n.Y, n.Z, a.W};
}

TAffineVector VectorLerp(const TAffineVector& a, const TAffineVector& b, float t)
{
  // Values of t outside 0..1 extrapolate; from 2 to 6, t = 0.25 gives 3.
  return {a.X + (b.X - a.X) * t, a.Y + (b.Y - a.Y) * t, a.Z + (b.Z - a.Z) * t};
}

TVector4f VectorLerp(const TVector4f& a, const TVector4f& b, float t)
{
  return {a.X + (b.X - a.X) * t, a.Y + (b.Y - a.Y) * t, a.Z + (b.Z - a.Z) * t, a.W + (b.W - a.W) * t};
}

TAffineVector VectorRotateAroundAxis(const TAffineVector& v, const TAffineVector& axis, float degrees)
{
  // The formula needs a unit axis. A zero axis stays zero and returns v unturned. Turning (1, 0,
  // 0) by 90 degrees about (0, 0, 1) gives (0, 1, 0) up to rounding.
  TAffineVector k = VectorNormalize(axis);
  if (VectorLength(k) == 0)
    return v;
  // Rodrigues' rotation formula.
  double radians = degrees * M_PI / 180.0;
  float c = static_cast<float>(std::cos(radians));
  float s = static_cast<float>(std::sin(radians));
  return v * c + VectorCross(k, v) * s + k * (VectorDot(k, v) * (1 - c));
}

TVector4f VectorTransform(const TMatrix4f& m, const TVector4f& v)
{
  return FromQt(m.map(ToQt(v)));
}

TAffineVector PointTransform(const TMatrix4f& m, const TAffineVector& p)
{
  return VectorTransform(m, PointMake(p)).Affine();
}

TAffineVector DirectionTransform(const TMatrix4f& m, const TAffineVector& d)
{
  // The result keeps any scaling in m, so it need not be unit length.
  return VectorTransform(m, VectorMake(d)).Affine();
}

TVector4f ColorFromWin(unsigned color, float alpha)
{
  // Red sits in the lowest byte: 0x00FF8000 gives red 0, green 128 / 255 and blue 1.
  return {(color & 0xFF) / 255.0f, ((color >> 8) & 0xFF) / 255.0f, ((color >> 16) & 0xFF) / 255.0f, alpha};
}
