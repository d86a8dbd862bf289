/*
 * Turns solid nodes into plain triangle lists in the node's local coordinates, for callers such as
 * the picker that apply the matrix themselves. BuildSurface chooses a builder by node kind, and
 * the builders append to one TSurfaceBuilder, whose mesh is returned. Spheres, cones, cylinders
 * and annuli are profiles in the (r, y) plane swept by Revolve; the other shapes place their
 * corners directly. Corner order and profile direction decide which side a face looks to, so they
 * must be kept when a builder is changed. Tessellation counts pass through Divisions before they
 * are used.
 */
#include "scene/SceneGeometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double Pi = 3.14159265358979323846;

// Distance from the y axis and height along it; also used for normals in the same plane.
struct TProfilePoint {
  float R, Y;
};

class TSurfaceBuilder {
public:
  TSurfaceMesh Mesh;

  void Triangle(const TAffineVector& a, const TAffineVector& b, const TAffineVector& c,
                const TAffineVector& na, const TAffineVector& nb, const TAffineVector& nc)
  {
    // Corners aren't shared between triangles: three positions and three normals are added
    // together, so both lists stay the same length and index.
    Mesh.Positions << a << b << c;
    Mesh.Normals << na << nb << nc;
  }
  // A triangle with its face normal.
  void FlatTriangle(const TAffineVector& a, const TAffineVector& b, const TAffineVector& c)
  {
    // The normal points to the side from which a, b, c run counterclockwise, so swapping two
    // corners turns the face round.
    TAffineVector n = VectorNormalize(VectorCross(b - a, c - a));
    Triangle(a, b, c, n, n, n);
  }
};

// The point of the profile point p turned by angle (radians) about the local y axis, from x
// towards -z.
TAffineVector Turned(float r, float y, double angle)
{
  // A quarter turn takes (r, y, 0) to (0, y, -r).
  return {static_cast<float>(r * std::cos(angle)), y, static_cast<float>(-r * std::sin(angle))};
}

// Normals of a profile polyline in the (r, y) plane: the outward side of its direction of travel,
// averaged at inner points.
std::vector<TProfilePoint> ProfileNormals(const std::vector<TProfilePoint>& profile)
{
  const size_t n = profile.size();
  std::vector<TProfilePoint> normals(n, {0, 0});
  for (size_t i = 0; i + 1 < n; ++i) {
    float dr = profile[i + 1].R - profile[i].R;
    float dy = profile[i + 1].Y - profile[i].Y;
    float length = std::hypot(dr, dy);
    // Repeated points have no direction; skipping them avoids dividing by zero.
    if (length == 0)
      continue;
    // The direction of travel turned a quarter to the right. Going up from (1, 0) to (1, 2) gives
    // (1, 0), away from the axis; going down gives (-1, 0), towards it.
    TProfilePoint segment{dy / length, -dr / length};
    // Adding the segment's normal to both of its ends sums the two neighbours at an inner point;
    // the loop below scales the sums to unit length.
    for (size_t k : {i, i + 1}) {
      normals[k].R += segment.R;
      normals[k].Y += segment.Y;
    }
  }
  for (TProfilePoint& normal : normals) {
    float length = std::hypot(normal.R, normal.Y);
    if (length > 0)
      normal = {normal.R / length, normal.Y / length};
  }
  return normals;
}

// A tessellation count between least and MaxDivisions: counts may come from documents, and a huge
// one must not stall drawing and picking.
constexpr int MaxDivisions = 360;
int Divisions(int count, int least)
{
  // With least 3, a count of 0 becomes 3 and 100000 becomes 360.
  return std::clamp(count, least, MaxDivisions);
}

// The surface swept by a profile in the (r, y) plane turned about the y axis from startAngle
// through sweep (radians) in slices steps.
void Revolve(TSurfaceBuilder& builder, const std::vector<TProfilePoint>& profile,
             const std::vector<TProfilePoint>& normals, int slices, double startAngle, double sweep)
{
  // Clamped here, so callers may pass the node's raw slice count.
  slices = Divisions(slices, 3);
  for (size_t k = 0; k + 1 < profile.size(); ++k) {
    for (int j = 0; j < slices; ++j) {
      // Angles are computed from j instead of being added up, so the end of one slice is exactly
      // the start of the next and no cracks appear.
      double a0 = startAngle + sweep * j / slices;
      double a1 = startAngle + sweep * (j + 1) / slices;
      TAffineVector p00 = Turned(profile[k].R, profile[k].Y, a0);
      TAffineVector p01 = Turned(profile[k].R, profile[k].Y, a1);
      TAffineVector p11 = Turned(profile[k + 1].R, profile[k + 1].Y, a1);
      TAffineVector p10 = Turned(profile[k + 1].R, profile[k + 1].Y, a0);
      TAffineVector n00 = Turned(normals[k].R, normals[k].Y, a0);
      TAffineVector n01 = Turned(normals[k].R, normals[k].Y, a1);
      TAffineVector n11 = Turned(normals[k + 1].R, normals[k + 1].Y, a1);
      TAffineVector n10 = Turned(normals[k + 1].R, normals[k + 1].Y, a0);
      // For a positive sweep this order faces the same way as the normals from ProfileNormals.
      // Where the profile touches the axis, one of the two triangles shrinks to zero area.
      builder.Triangle(p00, p01, p11, n00, n01, n11);
      builder.Triangle(p00, p11, p10, n00, n11, n10);
    }
  }
}

// A straight profile from a to b in steps pieces, revolved a full turn.
void RevolveSegment(TSurfaceBuilder& builder, TProfilePoint a, TProfilePoint b, int steps, int slices)
{
  // A segment lying on the axis sweeps no surface, for example the top of a cylinder whose top
  // radius is 0.
  if (a.R <= 0 && b.R <= 0)
    return;
  steps = Divisions(steps, 1);
  std::vector<TProfilePoint> profile;
  // Steps pieces need steps + 1 points, so the last one lands on b.
  for (int i = 0; i <= steps; ++i) {
    float t = static_cast<float>(i) / steps;
    profile.push_back({a.R + (b.R - a.R) * t, a.Y + (b.Y - a.Y) * t});
  }
  Revolve(builder, profile, ProfileNormals(profile), slices, 0, 2 * Pi);
}

void BuildSphere(TSurfaceBuilder& builder, const TGLSphere& sphere)
{
  const int stacks = Divisions(sphere.Stacks, 2);
  std::vector<TProfilePoint> profile, normals;
  for (int i = 0; i <= stacks; ++i) {
    // Runs from the south pole to the north, as an upward profile faces outwards. Two stacks give
    // latitudes -90, 0 and 90 degrees, with radii 0, 1 and 0 before scaling.
    double latitude = -Pi / 2 + Pi * i / stacks;
    // On a sphere the unit direction is the exact normal, so no averaging by ProfileNormals is
    // needed.
    TProfilePoint normal{static_cast<float>(std::cos(latitude)), static_cast<float>(std::sin(latitude))};
    normals.push_back(normal);
    profile.push_back({normal.R * sphere.Radius, normal.Y * sphere.Radius});
  }
  Revolve(builder, profile, normals, sphere.Slices, 0, 2 * Pi);
}

void BuildCylinder(TSurfaceBuilder& builder, float bottomR, float topR, float height, int slices, int stacks,
                   int loops, bool sides, bool bottom, bool top)
{
  // The body is centred on the origin. Sides, bottom and top are revolved separately, so normals
  // aren't averaged over the rims and the edges stay sharp.
  const float y0 = -height / 2, y1 = height / 2;
  if (sides)
    RevolveSegment(builder, {bottomR, y0}, {topR, y1}, stacks, slices);
  // Travelling outwards makes the bottom face down; the top below travels inwards and so faces up.
  if (bottom)
    RevolveSegment(builder, {0, y0}, {bottomR, y0}, loops, slices);
  if (top)
    RevolveSegment(builder, {topR, y1}, {0, y1}, loops, slices);
}

void BuildAnnulus(TSurfaceBuilder& builder, const TGLAnnulus& a)
{
  const float y0 = -a.Height / 2, y1 = a.Height / 2;
  if (a.Parts & anOuterSides)
    RevolveSegment(builder, {a.BottomRadius, y0}, {a.TopRadius, y1}, a.Stacks, a.Slices);
  // Runs from top to bottom, against the outer side, so that the normals point to the axis.
  if (a.Parts & anInnerSides)
    RevolveSegment(builder, {a.TopInnerRadius, y1}, {a.BottomInnerRadius, y0}, a.Stacks, a.Slices);
  if (a.Parts & anTop)
    RevolveSegment(builder, {a.TopRadius, y1}, {a.TopInnerRadius, y1}, 1, a.Slices);
  if (a.Parts & anBottom)
    RevolveSegment(builder, {a.BottomInnerRadius, y0}, {a.BottomRadius, y0}, 1, a.Slices);
}

void BuildDisk(TSurfaceBuilder& builder, const TGLDisk& disk)
{
  const int slices = Divisions(disk.Slices, 1);
  const int loops = Divisions(disk.Loops, 1);
  const TAffineVector normal{0, 0, 1};
  // Angle 0 is on +y and 90 degrees on +x, unlike Turned, which starts at x.
  auto at = [](float r, double degrees) {
    double a = degrees * Pi / 180;
    return TAffineVector{static_cast<float>(r * std::sin(a)), static_cast<float>(r * std::cos(a)), 0};
  };
  for (int i = 0; i < loops; ++i) {
    // Ring i spans two neighbouring radii: from 1 to 3 in two loops the rings are 1..2 and 2..3.
    float r0 = disk.InnerRadius + (disk.OuterRadius - disk.InnerRadius) * i / loops;
    float r1 = disk.InnerRadius + (disk.OuterRadius - disk.InnerRadius) * (i + 1) / loops;
    for (int j = 0; j < slices; ++j) {
      double a0 = disk.StartAngle + disk.SweepAngle * j / slices;
      double a1 = disk.StartAngle + disk.SweepAngle * (j + 1) / slices;
      TAffineVector p00 = at(r0, a0), p01 = at(r0, a1), p11 = at(r1, a1), p10 = at(r1, a0);
      // Angles run clockwise seen from +z, radii outwards: this order faces +z.
      if (disk.SweepAngle >= 0) {
        builder.Triangle(p00, p01, p11, normal, normal, normal);
        builder.Triangle(p00, p11, p10, normal, normal, normal);
      } else {
        // A negative sweep reverses the direction of the angles; swapping two corners keeps the
        // face towards +z.
        builder.Triangle(p00, p11, p01, normal, normal, normal);
        builder.Triangle(p00, p10, p11, normal, normal, normal);
      }
    }
  }
}

void BuildCube(TSurfaceBuilder& builder, const TGLCube& cube)
{
  const float x = cube.CubeWidth / 2, y = cube.CubeHeight / 2, z = cube.CubeDepth / 2;
  // The four corners must run counterclockwise seen from outside, as FlatTriangle derives the
  // normal from their order. The quad is split along a-c.
  auto face = [&](TAffineVector a, TAffineVector b, TAffineVector c, TAffineVector d) {
    builder.FlatTriangle(a, b, c);
    builder.FlatTriangle(a, c, d);
  };
  face({-x, -y, z}, {x, -y, z}, {x, y, z}, {-x, y, z});      // front (+z)
  face({x, -y, -z}, {-x, -y, -z}, {-x, y, -z}, {x, y, -z});  // back
  face({x, -y, z}, {x, -y, -z}, {x, y, -z}, {x, y, z});      // right
  face({-x, -y, -z}, {-x, -y, z}, {-x, y, z}, {-x, y, -z});  // left
  face({-x, y, z}, {x, y, z}, {x, y, -z}, {-x, y, -z});      // top
  face({-x, -y, -z}, {x, -y, -z}, {x, -y, z}, {-x, -y, z});  // bottom
}

// A convex face around the direction axis: its corners sorted by angle, as a fan.
void ConvexFace(TSurfaceBuilder& builder, std::vector<TAffineVector> corners, const TAffineVector& axis)
{
  // The corners come by value because they are sorted here, and the centre is their average.
  TAffineVector centre{0, 0, 0};
  for (const TAffineVector& c : corners)
    centre = centre + c;
  centre = centre * (1.0f / corners.size());
  TAffineVector u = VectorNormalize(corners[0] - centre);
  // With u towards one corner and v a quarter turn from it about the axis, growing angles run
  // counterclockwise seen from the tip of the axis. The fan therefore faces along the axis, which
  // must point outwards.
  TAffineVector v = VectorCross(VectorNormalize(axis), u);
  std::sort(corners.begin(), corners.end(), [&](const TAffineVector& a, const TAffineVector& b) {
    return std::atan2(VectorDot(a - centre, v), VectorDot(a - centre, u)) <
           std::atan2(VectorDot(b - centre, v), VectorDot(b - centre, u));
  });
  for (size_t i = 1; i + 1 < corners.size(); ++i)
    builder.FlatTriangle(corners[0], corners[i], corners[i + 1]);
}

// Corners of the forms (0, ±a, ±b), (±a, ±b, 0), (±b, 0, ±a).
void AddCyclic(std::vector<TAffineVector>& points, float a, float b)
{
  // Four sign pairs in three forms give 12 points.
  for (float sa : {-a, a})
    for (float sb : {-b, b}) {
      points.push_back({0, sa, sb});
      points.push_back({sa, sb, 0});
      points.push_back({sb, 0, sa});
    }
}

const float Phi = static_cast<float>((1 + std::sqrt(5.0)) / 2);

std::vector<TAffineVector> IcosahedronCorners()
{
  std::vector<TAffineVector> corners;
  AddCyclic(corners, 1, Phi);
  return corners;
}

std::vector<TAffineVector> DodecahedronCorners()
{
  std::vector<TAffineVector> corners;
  // The eight cube corners and the 12 cyclic ones all lie at distance sqrt(3), since (1 / Phi)^2 +
  // Phi^2 = 3.
  for (float x : {-1.0f, 1.0f})
    for (float y : {-1.0f, 1.0f})
      for (float z : {-1.0f, 1.0f})
        corners.push_back({x, y, z});
  AddCyclic(corners, 1 / Phi, Phi);
  return corners;
}

// A regular polyhedron with circumradius 0.5 from its corners: every candidate direction along
// which exactly faceCorners corners lie furthest out gives one face.
void BuildPolyhedron(TSurfaceBuilder& builder, const std::vector<TAffineVector>& corners, size_t faceCorners)
{
  // 8 + 4 * 12 = 56 candidates, which include the face directions of both solids. For the
  // dodecahedron, (0, Phi, 1) has five corners at the same furthest dot product, Phi + 1, and
  // gives a face; (0, 1, Phi) has only one and is dropped.
  std::vector<TAffineVector> directions;
  for (float x : {-1.0f, 1.0f})
    for (float y : {-1.0f, 1.0f})
      for (float z : {-1.0f, 1.0f})
        directions.push_back({x, y, z});
  AddCyclic(directions, 1, Phi);
  AddCyclic(directions, Phi, 1);
  AddCyclic(directions, 1 / Phi, Phi);
  AddCyclic(directions, Phi, 1 / Phi);
  // One corner is enough to find the scale because the corners are equally far from the origin.
  const float scale = 0.5f / VectorLength(corners[0]);
  for (const TAffineVector& direction : directions) {
    float best = -1e30f;
    for (const TAffineVector& c : corners)
      best = std::max(best, VectorDot(c, direction));
    std::vector<TAffineVector> face;
    // Dot products that should be equal differ by rounding, so a relative tolerance gathers the
    // corners of one face.
    for (const TAffineVector& c : corners)
      if (VectorDot(c, direction) > best - 1e-4f * std::abs(best))
        face.push_back(c * scale);
    if (face.size() == faceCorners)
      ConvexFace(builder, face, direction);
  }
}

void BuildPlane(TSurfaceBuilder& builder, const TGLPlane& plane)
{
  const float x = plane.Width / 2, y = plane.Height / 2;
  const TAffineVector n{0, 0, 1};
  builder.Triangle({-x, -y, 0}, {x, -y, 0}, {x, y, 0}, n, n, n);
  builder.Triangle({-x, -y, 0}, {x, y, 0}, {-x, y, 0}, n, n, n);
  // One coordinate per position, in the same order as the two triangles above; (0, 0) belongs to
  // the corner (-x, -y).
  builder.Mesh.TexCoords << QPointF(0, 0) << QPointF(1, 0) << QPointF(1, 1) << QPointF(0, 0) << QPointF(1, 1)
                         << QPointF(0, 1);
}

// Newell's normal of a polygon.
TAffineVector PolygonNormal(const QList<TAffineVector>& points)
{
  TAffineVector n{0, 0, 0};
  for (qsizetype i = 0; i < points.size(); ++i) {
    const TAffineVector& a = points[i];
    const TAffineVector& b = points[(i + 1) % points.size()];
    // Summing over the edges uses every corner, so collinear first points do no harm. For the unit
    // square (0, 0), (1, 0), (1, 1), (0, 1) the Z terms are 0, 0, 2 and 0, giving +z:
    // counterclockwise faces the viewer.
    n.X += (a.Y - b.Y) * (a.Z + b.Z);
    n.Y += (a.Z - b.Z) * (a.X + b.X);
    n.Z += (a.X - b.X) * (a.Y + b.Y);
  }
  return VectorNormalize(n);
}

void BuildPolygon(TSurfaceBuilder& builder, const TGLPolygon& polygon)
{
  QList<TAffineVector> points;
  for (const auto& point : polygon.DrawnPath())
    points.append(point.P);
  // A closed path repeats its first point at the end; left in, it would add a triangle of zero
  // area.
  if (points.size() >= 3 && points.first() == points.last())
    points.removeLast();
  if (points.size() < 3)
    return;
  TAffineVector n = PolygonNormal(points);
  // A fan of n - 2 triangles around the first point, with one normal for the whole polygon.
  for (qsizetype i = 1; i + 1 < points.size(); ++i)
    builder.Triangle(points[0], points[i], points[i + 1], n, n, n);
}

void BuildRevolutionSolid(TSurfaceBuilder& builder, const TGLRevolutionSolid& solid)
{
  QList<TAffineVector> profile;
  for (const auto& point : solid.DrawnPath())
    profile.append(point.P);
  if (profile.size() < 2)
    return;
  const int slices = Divisions(solid.Slices, 3);
  const double start = solid.StartAngle * Pi / 180;
  const double sweep = (solid.StopAngle - solid.StartAngle) * Pi / 180;
  // Rotates the full 3D point, so a profile may have its own z, which the (r, y) profiles of
  // Revolve can't hold. The angles here are in radians and are converted back to degrees for the
  // call.
  auto turned = [](const TAffineVector& p, double angle) {
    return VectorRotateAroundAxis(p, {0, 1, 0}, static_cast<float>(angle * 180 / Pi));
  };
  if (solid.Parts & rspOutside)
    for (qsizetype k = 0; k + 1 < profile.size(); ++k)
      for (int j = 0; j < slices; ++j) {
        double a0 = start + sweep * j / slices, a1 = start + sweep * (j + 1) / slices;
        TAffineVector p00 = turned(profile[k], a0), p01 = turned(profile[k], a1);
        TAffineVector p11 = turned(profile[k + 1], a1), p10 = turned(profile[k + 1], a0);
        // Each triangle takes its own face normal, so the sides are faceted rather than smooth.
        builder.FlatTriangle(p00, p01, p11);
        builder.FlatTriangle(p00, p11, p10);
      }
  // The end faces close the profile to the axis at the start and the stop angle.
  for (auto [part, angle] : {std::pair{rspStartPolygon, start}, std::pair{rspStopPolygon, start + sweep}}) {
    if (!(solid.Parts & part))
      continue;
    for (qsizetype k = 0; k + 1 < profile.size(); ++k) {
      TAffineVector a = turned(profile[k], angle), b = turned(profile[k + 1], angle);
      // The profile piece is joined to its feet on the y axis: (2, 0, 0) and (1, 3, 0) get (0, 0,
      // 0) and (0, 3, 0), and the quad between them is split in two.
      TAffineVector axisA{0, a.Y, 0}, axisB{0, b.Y, 0};
      builder.FlatTriangle(axisA, a, b);
      builder.FlatTriangle(axisA, b, axisB);
    }
  }
}

void BuildMesh(TSurfaceBuilder& builder, const TGLMesh& mesh)
{
  const QList<TGLMeshVertex>& v = mesh.Vertices();
  // Vertices without normals of their own get the face normal; colours are added only in the mode
  // that has them, and otherwise Colors stays empty.
  const bool ownNormals = mesh.VertexMode != TMeshVertexMode::vmV;
  const bool colors = mesh.VertexMode == TMeshVertexMode::vmVNC;
  auto add = [&](int a, int b, int c) {
    if (ownNormals)
      builder.Triangle(v[a].Position, v[b].Position, v[c].Position, v[a].Normal, v[b].Normal, v[c].Normal);
    else
      builder.FlatTriangle(v[a].Position, v[b].Position, v[c].Position);
    if (colors)
      builder.Mesh.Colors << v[a].Color << v[b].Color << v[c].Color;
  };
  const int n = mesh.VertexCount();
  switch (mesh.Mode) {
  case TMeshMode::mmTriangles:
    // Vertices left over after the last full group are ignored: seven vertices give two triangles.
    // The other modes likewise stop before an incomplete one.
    for (int i = 0; i + 2 < n; i += 3)
      add(i, i + 1, i + 2);
    break;
  case TMeshMode::mmTriangleStrip:
    // In a strip every second triangle runs the other way round; swapping its first two corners,
    // as in (2, 1, 3) for i = 1, keeps the faces on one side.
    for (int i = 0; i + 2 < n; ++i)
      if (i % 2 == 0)
        add(i, i + 1, i + 2);
      else
        add(i + 1, i, i + 2);
    break;
  case TMeshMode::mmTriangleFan:
  case TMeshMode::mmPolygon:
    for (int i = 1; i + 1 < n; ++i)
      add(0, i, i + 1);
    break;
  case TMeshMode::mmQuads:
    for (int i = 0; i + 3 < n; i += 4) {
      // The quad is split along its first and third corners.
      add(i, i + 1, i + 2);
      add(i, i + 2, i + 3);
    }
    break;
  }
}

// A tube around the drawn path; the rings are carried along the path without twisting.
void BuildPipe(TSurfaceBuilder& builder, const TGLPipe& pipe)
{
  QList<TAffineVector> path;
  for (const auto& point : pipe.DrawnPath())
    if (path.isEmpty() || !(path.last() == point.P))
      path.append(point.P);
  if (path.size() < 2 || pipe.Radius <= 0)
    return;
  const int slices = Divisions(pipe.Slices, 3);
  std::vector<std::vector<TAffineVector>> rings, normals;
  TAffineVector side;
  for (qsizetype i = 0; i < path.size(); ++i) {
    // Inner points take the direction from the previous to the next point, so the ring halves the
    // bend; the clamped indexes make the two ends use their single piece.
    TAffineVector tangent = VectorNormalize(path[std::min(i + 1, path.size() - 1)] - path[std::max<qsizetype>(i - 1, 0)]);
    if (i == 0) {
      side = VectorCross(tangent, {0, 0, 1});
      // A path starting along z has no usable cross product with the z axis, so the y axis is used
      // instead.
      if (VectorLength(side) < 1e-3f)
        side = VectorCross(tangent, {0, 1, 0});
    } else {
      // Removing the part along the new tangent keeps the previous side as nearly as possible,
      // which is what stops the rings from twisting.
      side = side - tangent * VectorDot(side, tangent);
    }
    side = VectorNormalize(side);
    TAffineVector other = VectorCross(tangent, side);
    std::vector<TAffineVector> ring, ringNormals;
    // The last point repeats the first, so the loop below can use j + 1 without wrapping round.
    for (int j = 0; j <= slices; ++j) {
      double a = 2 * Pi * j / slices;
      TAffineVector n = side * static_cast<float>(std::cos(a)) + other * static_cast<float>(std::sin(a));
      ringNormals.push_back(n);
      // The unit vector n serves both as the normal and as the offset from the path.
      ring.push_back(path[i] + n * pipe.Radius);
    }
    rings.push_back(ring);
    normals.push_back(ringNormals);
  }
  // Neighbouring rings are joined by quads; nothing closes the two ends of the tube.
  for (size_t i = 0; i + 1 < rings.size(); ++i)
    for (int j = 0; j < slices; ++j) {
      // The rings turn clockwise seen along the path: this order faces outwards.
      builder.Triangle(rings[i][j], rings[i + 1][j + 1], rings[i + 1][j], normals[i][j], normals[i + 1][j + 1],
                       normals[i + 1][j]);
      builder.Triangle(rings[i][j], rings[i][j + 1], rings[i + 1][j + 1], normals[i][j], normals[i][j + 1],
                       normals[i + 1][j + 1]);
    }
}

}  // namespace

TSurfaceMesh BuildSurface(const TGLBaseSceneObject& node)
{
  TSurfaceBuilder builder;
  switch (node.Kind()) {
  case TGLNodeKind::Sphere:
    BuildSphere(builder, *node.As<TGLSphere>());
    break;
  case TGLNodeKind::Cone: {
    const TGLCone& cone = *node.As<TGLCone>();
    // A cone is a cylinder with top radius 0 and no top face. The part masks become bools in the
    // call.
    BuildCylinder(builder, cone.BottomRadius, 0, cone.Height, cone.Slices, cone.Stacks, cone.Loops,
                  cone.Parts & coSides, cone.Parts & coBottom, false);
    break;
  }
  case TGLNodeKind::Cylinder: {
    const TGLCylinder& c = *node.As<TGLCylinder>();
    BuildCylinder(builder, c.BottomRadius, c.TopRadius, c.Height, c.Slices, c.Stacks, c.Loops, c.Parts & cySides,
                  c.Parts & cyBottom, c.Parts & cyTop);
    break;
  }
  case TGLNodeKind::Annulus:
    BuildAnnulus(builder, *node.As<TGLAnnulus>());
    break;
  case TGLNodeKind::Disk:
    BuildDisk(builder, *node.As<TGLDisk>());
    break;
  case TGLNodeKind::Cube:
    BuildCube(builder, *node.As<TGLCube>());
    break;
  case TGLNodeKind::Dodecahedron:
    // The last argument is the number of corners per face: pentagons here, triangles for the
    // icosahedron.
    BuildPolyhedron(builder, DodecahedronCorners(), 5);
    break;
  case TGLNodeKind::Icosahedron:
    BuildPolyhedron(builder, IcosahedronCorners(), 3);
    break;
  case TGLNodeKind::Plane:
    BuildPlane(builder, *node.As<TGLPlane>());
    break;
  case TGLNodeKind::Polygon:
    BuildPolygon(builder, *node.As<TGLPolygon>());
    break;
  case TGLNodeKind::RevolutionSolid:
    BuildRevolutionSolid(builder, *node.As<TGLRevolutionSolid>());
    break;
  case TGLNodeKind::Mesh:
    BuildMesh(builder, *node.As<TGLMesh>());
    break;
  case TGLNodeKind::Pipe:
    BuildPipe(builder, *node.As<TGLPipe>());
    break;
  // Other kinds have no surface and return an empty mesh, which callers can loop over as usual.
  default:
    break;
  }
  // Mesh is a member of a local object, so without std::move it would be copied on return.
  return std::move(builder.Mesh);
}
