// Vector and matrix types of the scene library.
//
// TVector4f is a homogeneous vector: w = 1 for points, w = 0 for directions. TAffineVector has
// three components. Both index like arrays (V[0] is X). Matrices are QMatrix4x4 (column vectors,
// M * v), so the renderer can hand them to OpenGL as they are.
#pragma once

#include <QMatrix4x4>
#include <QVector3D>
#include <QVector4D>

#include <cmath>

struct TAffineVector {
  float X = 0, Y = 0, Z = 0;

  float& operator[](int i) { return i == 0 ? X : i == 1 ? Y : Z; }
  float operator[](int i) const { return i == 0 ? X : i == 1 ? Y : Z; }
  bool operator==(const TAffineVector&) const = default;
};

struct TVector4f {
  float X = 0, Y = 0, Z = 0, W = 0;

  float& operator[](int i) { return i == 0 ? X : i == 1 ? Y : i == 2 ? Z : W; }
  float operator[](int i) const { return i == 0 ? X : i == 1 ? Y : i == 2 ? Z : W; }
  bool operator==(const TVector4f&) const = default;
  TAffineVector Affine() const { return {X, Y, Z}; }
};

inline TAffineVector AffineVectorMake(float x, float y, float z) { return {x, y, z}; }
inline TVector4f VectorMake(float x, float y, float z, float w = 0) { return {x, y, z, w}; }
inline TVector4f PointMake(float x, float y, float z) { return {x, y, z, 1}; }
inline TVector4f PointMake(const TAffineVector& v) { return {v.X, v.Y, v.Z, 1}; }
inline TVector4f VectorMake(const TAffineVector& v, float w = 0) { return {v.X, v.Y, v.Z, w}; }

// Arithmetic. The 4-component forms work on all four components; dot, cross, length and
// normalisation of a TVector4f use x, y, z only (a normalised TVector4f keeps its w).
inline TAffineVector operator+(const TAffineVector& a, const TAffineVector& b) { return {a.X + b.X, a.Y + b.Y, a.Z + b.Z}; }
inline TAffineVector operator-(const TAffineVector& a, const TAffineVector& b) { return {a.X - b.X, a.Y - b.Y, a.Z - b.Z}; }
inline TAffineVector operator-(const TAffineVector& a) { return {-a.X, -a.Y, -a.Z}; }
inline TAffineVector operator*(const TAffineVector& a, float s) { return {a.X * s, a.Y * s, a.Z * s}; }
inline TAffineVector operator*(float s, const TAffineVector& a) { return a * s; }
inline TVector4f operator+(const TVector4f& a, const TVector4f& b) { return {a.X + b.X, a.Y + b.Y, a.Z + b.Z, a.W + b.W}; }
inline TVector4f operator-(const TVector4f& a, const TVector4f& b) { return {a.X - b.X, a.Y - b.Y, a.Z - b.Z, a.W - b.W}; }
inline TVector4f operator*(const TVector4f& a, float s) { return {a.X * s, a.Y * s, a.Z * s, a.W * s}; }
inline TVector4f operator*(float s, const TVector4f& a) { return a * s; }

inline float VectorDot(const TAffineVector& a, const TAffineVector& b) { return a.X * b.X + a.Y * b.Y + a.Z * b.Z; }
inline float VectorDot(const TVector4f& a, const TVector4f& b) { return a.X * b.X + a.Y * b.Y + a.Z * b.Z; }
inline TAffineVector VectorCross(const TAffineVector& a, const TAffineVector& b)
{
  return {a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
}
inline TVector4f VectorCross(const TVector4f& a, const TVector4f& b) { return VectorMake(VectorCross(a.Affine(), b.Affine())); }
inline float VectorLength(const TAffineVector& a) { return std::sqrt(VectorDot(a, a)); }
inline float VectorLength(const TVector4f& a) { return std::sqrt(VectorDot(a, a)); }
inline float VectorDistance(const TAffineVector& a, const TAffineVector& b) { return VectorLength(a - b); }
inline float VectorDistance(const TVector4f& a, const TVector4f& b) { return VectorLength(a.Affine() - b.Affine()); }
// A zero vector stays zero.
TAffineVector VectorNormalize(const TAffineVector& a);
TVector4f VectorNormalize(const TVector4f& a);
// a + (b - a) * t per component.
TAffineVector VectorLerp(const TAffineVector& a, const TAffineVector& b, float t);
TVector4f VectorLerp(const TVector4f& a, const TVector4f& b, float t);
// v turned by angle degrees about the axis (right-handed; the axis need not be unit length).
TAffineVector VectorRotateAroundAxis(const TAffineVector& v, const TAffineVector& axis, float degrees);

// Matrices.
using TMatrix4f = QMatrix4x4;
// M * v with all four components (w = 1 translates, w = 0 does not).
TVector4f VectorTransform(const TMatrix4f& m, const TVector4f& v);
// The point p (w = 1) and the direction d (w = 0) through M.
TAffineVector PointTransform(const TMatrix4f& m, const TAffineVector& p);
TAffineVector DirectionTransform(const TMatrix4f& m, const TAffineVector& d);
inline QVector3D ToQt(const TAffineVector& v) { return {v.X, v.Y, v.Z}; }
inline QVector4D ToQt(const TVector4f& v) { return {v.X, v.Y, v.Z, v.W}; }
inline TAffineVector FromQt(const QVector3D& v) { return {v.x(), v.y(), v.z()}; }
inline TVector4f FromQt(const QVector4D& v) { return {v.x(), v.y(), v.z(), v.w()}; }

// Colours are RGBA vectors with components 0..1.
inline TVector4f ColorMake(float r, float g, float b, float a = 1) { return {r, g, b, a}; }
// A Windows colour value $00BBGGRR (the form documents store) with the given alpha.
TVector4f ColorFromWin(unsigned color, float alpha = 1);
