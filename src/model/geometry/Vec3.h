// The value types of the shared geometry: a vector of three doubles and the line, plane and
// circle made of them.
//
// The kinds store single-precision TVector4f; a TVec3 is made from one implicitly (x, y and z;
// w is dropped) and goes back with ToVector4f, so a kind can pass its positions straight in and
// convert once at the end. Nothing here allocates. A line or a plane is a point and a direction
// (or normal) of any length; the functions that need a unit length normalise it themselves.
#pragma once

#include "scene/VectorGeometry.h"

#include <cmath>
#include <optional>

namespace Geometry {

struct TVec3 {
  double X = 0, Y = 0, Z = 0;

  constexpr TVec3() = default;
  constexpr TVec3(double x, double y, double z) : X(x), Y(y), Z(z) {}
  // The stored singles (implicit on purpose: kinds pass positions as they are).
  constexpr TVec3(const TVector4f& V) : X(V.X), Y(V.Y), Z(V.Z) {}
  constexpr TVec3(const TAffineVector& V) : X(V.X), Y(V.Y), Z(V.Z) {}

  // Rounded to single precision with the given w (0 for the model's positions and directions).
  TVector4f ToVector4f(float W = 0) const
  {
    return {static_cast<float>(X), static_cast<float>(Y), static_cast<float>(Z), W};
  }
  TAffineVector ToAffine() const { return {static_cast<float>(X), static_cast<float>(Y), static_cast<float>(Z)}; }

  constexpr bool operator==(const TVec3&) const = default;
};

constexpr TVec3 operator+(const TVec3& a, const TVec3& b) { return {a.X + b.X, a.Y + b.Y, a.Z + b.Z}; }
constexpr TVec3 operator-(const TVec3& a, const TVec3& b) { return {a.X - b.X, a.Y - b.Y, a.Z - b.Z}; }
constexpr TVec3 operator-(const TVec3& a) { return {-a.X, -a.Y, -a.Z}; }
constexpr TVec3 operator*(const TVec3& a, double s) { return {a.X * s, a.Y * s, a.Z * s}; }
constexpr TVec3 operator*(double s, const TVec3& a) { return a * s; }
constexpr TVec3 operator/(const TVec3& a, double s) { return {a.X / s, a.Y / s, a.Z / s}; }
constexpr double Dot(const TVec3& a, const TVec3& b) { return a.X * b.X + a.Y * b.Y + a.Z * b.Z; }
constexpr TVec3 Cross(const TVec3& a, const TVec3& b)
{
  return {a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
}
constexpr double Length2(const TVec3& a) { return Dot(a, a); }
inline double Length(const TVec3& a) { return std::sqrt(Dot(a, a)); }
inline double Distance(const TVec3& a, const TVec3& b) { return Length(a - b); }
inline bool IsFinite(const TVec3& a) { return std::isfinite(a.X) && std::isfinite(a.Y) && std::isfinite(a.Z); }
// a + (b - a) t.
constexpr TVec3 Lerp(const TVec3& a, const TVec3& b, double t) { return a + (b - a) * t; }
// a of unit length; none for a zero or non-finite a.
std::optional<TVec3> Normalized(const TVec3& a);
// The parallel rule of Tolerances.h (a zero vector is parallel to everything).
bool AreParallel(const TVec3& a, const TVec3& b);

// The line through Origin along Direction (a zero Direction makes no line: the functions answer
// none for it).
struct TLine {
  TVec3 Origin;
  TVec3 Direction;
  static constexpr TLine Through(const TVec3& A, const TVec3& B) { return {A, B - A}; }
  constexpr TVec3 At(double T) const { return Origin + Direction * T; }
};

// The plane through Origin across Normal (a zero Normal makes no plane).
struct TPlane {
  TVec3 Origin;
  TVec3 Normal;
};

// The plane through A, B and C with Normal (B - A) x (C - B); none when the three points span no
// plane (the two sides AB and BC parallel).
std::optional<TPlane> PlaneThrough(const TVec3& A, const TVec3& B, const TVec3& C);

// A circle in space: its plane is the one through Centre across Normal (unit length).
struct TCircle {
  TVec3 Centre;
  double Radius = 0;
  TVec3 Normal;
};

// Two results of a solver that may have two, in the order the solver states.
struct TPointPair {
  TVec3 First;
  TVec3 Second;
};

}  // namespace Geometry
