/*
 * Finds the nodes under a window rectangle by projecting their shapes to pixels and testing them
 * there. Pick turns the rectangle into inclusive float bounds, walks the tree from the camera's
 * root with a TPickPass, and returns the hits sorted nearest first. The pass multiplies node
 * matrices on the way down and tests a pickable node by its kind: as a path, a disk, a text box or
 * a list of triangles from BuildSurface. TProjector supplies window positions and depths to the
 * distance and overlap helpers. A test returns an empty optional for a miss, else the depth to
 * sort by.
 */
#include "scene/Picking.h"

#include "scene/SceneGeometry.h"
#include "scene/Texts.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// The pick rectangle in window pixels; a one-pixel rectangle is the point itself.
struct TPickArea {
  float Left, Top, Right, Bottom;

  float CentreX() const { return (Left + Right) / 2; }
  float CentreY() const { return (Top + Bottom) / 2; }
  bool Contains(float x, float y) const { return x >= Left && x <= Right && y >= Top && y <= Bottom; }
  float DistanceTo(float x, float y) const
  {
    // Zero where the point lies between the two bounds, else the gap to the nearer one: with Left
    // 10 and Right 20, x = 25 gives max(-15, 0, 5) = 5.
    float dx = std::max({Left - x, 0.0f, x - Right});
    float dy = std::max({Top - y, 0.0f, y - Bottom});
    return std::hypot(dx, dy);
  }
  bool Overlaps(const QRectF& box) const
  {
    // Touching edges count, so a one-pixel area, whose Left equals its Right, can still overlap a
    // box.
    return !box.isNull() && Left <= box.right() && Right >= box.left() && Top <= box.bottom() &&
           Bottom >= box.top();
  }
};

// A scene point seen from the camera: window pixel position and depth along the view.
struct TSeen {
  float X, Y, Depth;
};

class TProjector {
public:
  // Needs a camera in the buffer, which Pick checks first. The near plane is kept at 1e-3 or more,
  // so a point that passes InFront has a positive depth to divide by.
  explicit TProjector(const TGLSceneBuffer& buffer)
      : ViewProjection(buffer.ViewProjectionMatrix()), View(buffer.ViewMatrix()), Width(buffer.Width()),
        Height(buffer.Height()), NearPlane(std::max(buffer.Camera->NearPlaneBias / 2, 1e-3f)),
        PixelsPerUnit(buffer.Camera->PixelsPerUnitAtDepthOne())
  {
  }

  // View space looks along -z; the sign change makes points ahead of the camera positive.
  float Depth(const TAffineVector& p) const { return -PointTransform(View, p).Z; }
  bool InFront(const TAffineVector& p) const { return Depth(p) > NearPlane; }
  TSeen See(const TAffineVector& p) const
  {
    TVector4f clip = VectorTransform(ViewProjection, PointMake(p));
    float w = clip.W != 0 ? clip.W : 1e-6f;
    // Maps -1..1 to the window size and flips y, because window y runs downwards: clip.Y / w = 1
    // gives 0, the top, and -1 gives Height.
    return {(clip.X / w + 1) * Width / 2, Height - (clip.Y / w + 1) * Height / 2, Depth(p)};
  }
  // The part of the segment in front of the near plane; false when nothing is.
  bool Clip(TAffineVector& a, TAffineVector& b) const
  {
    float da = Depth(a), db = Depth(b);
    if (da <= NearPlane && db <= NearPlane)
      return false;
    // One end is behind the plane and the other beyond it here, so the divisor can't be zero. With
    // NearPlane 1, da = -1 and db = 3, a moves 2 / 4 = 0.5 of the way, to depth -1 + 4 * 0.5 = 1.
    if (da < NearPlane)
      a = VectorLerp(a, b, (NearPlane - da) / (db - da));
    else if (db < NearPlane)
      b = VectorLerp(b, a, (NearPlane - db) / (da - db));
    return true;
  }
  float PixelsAt(float depth) const { return PixelsPerUnit / depth; }

private:
  TMatrix4f ViewProjection;
  TMatrix4f View;
  float Width, Height;
  float NearPlane;
  float PixelsPerUnit;
};

float Cross2(float ax, float ay, float bx, float by) { return ax * by - ay * bx; }

// Distance from point p to segment ab in the window, with the parameter of the nearest point.
float PointSegmentDistance(float px, float py, const TSeen& a, const TSeen& b, float* parameter = nullptr)
{
  float dx = b.X - a.X, dy = b.Y - a.Y;
  float lengthSquared = dx * dx + dy * dy;
  // Clamping keeps the nearest point between the ends. A segment of zero length takes t = 0, which
  // makes this a point distance; TestPath relies on that for single points.
  float t = lengthSquared > 0 ? std::clamp(((px - a.X) * dx + (py - a.Y) * dy) / lengthSquared, 0.0f, 1.0f) : 0;
  if (parameter)
    *parameter = t;
  return std::hypot(px - (a.X + t * dx), py - (a.Y + t * dy));
}

bool SegmentsCross(float ax, float ay, float bx, float by, float cx, float cy, float dx, float dy)
{
  float d1 = Cross2(bx - ax, by - ay, cx - ax, cy - ay);
  float d2 = Cross2(bx - ax, by - ay, dx - ax, dy - ay);
  float d3 = Cross2(dx - cx, dy - cy, ax - cx, ay - cy);
  float d4 = Cross2(dx - cx, dy - cy, bx - cx, by - cy);
  // The ends of each segment must lie on different sides of the other. Collinear segments give
  // four zeros and so don't cross.
  return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0));
}

// Distance in pixels from the area to segment ab, and the depth of the segment there.
float AreaSegmentDistance(const TPickArea& area, const TSeen& a, const TSeen& b, float& depth)
{
  float t = 0;
  float distance = PointSegmentDistance(area.CentreX(), area.CentreY(), a, b, &t);
  // The depth belongs to the point nearest the area's centre and is set before the early returns,
  // so it is valid on a hit by any route.
  depth = a.Depth + (b.Depth - a.Depth) * t;
  if (area.Contains(a.X, a.Y) || area.Contains(b.X, b.Y))
    return 0;
  const float xs[4] = {area.Left, area.Right, area.Right, area.Left};
  const float ys[4] = {area.Top, area.Top, area.Bottom, area.Bottom};
  // When the two shapes don't meet, their shortest distance starts at an end of the segment or at
  // a corner of the rectangle, so checking those six points is enough.
  float best = std::min(area.DistanceTo(a.X, a.Y), area.DistanceTo(b.X, b.Y));
  for (int i = 0; i < 4; ++i) {
    int j = (i + 1) % 4;
    if (SegmentsCross(a.X, a.Y, b.X, b.Y, xs[i], ys[i], xs[j], ys[j]))
      return 0;
    best = std::min(best, PointSegmentDistance(xs[i], ys[i], a, b));
  }
  return std::min(best, distance);
}

// Whether the triangle meets the area; depth: at the area's centre when it lies inside the
// triangle, else the nearest corner's.
bool TriangleMeetsArea(const TPickArea& area, const TSeen& a, const TSeen& b, const TSeen& c, float& depth)
{
  depth = std::min({a.Depth, b.Depth, c.Depth});
  // Twice the signed area. Dividing by it makes the weights positive inside for either winding, so
  // triangles facing away are hit as well; a triangle seen edge-on has none and is a miss.
  float area2 = Cross2(b.X - a.X, b.Y - a.Y, c.X - a.X, c.Y - a.Y);
  if (area2 == 0)
    return false;
  auto inside = [&](float x, float y, float* weights) {
    float w0 = Cross2(b.X - x, b.Y - y, c.X - x, c.Y - y) / area2;
    float w1 = Cross2(c.X - x, c.Y - y, a.X - x, a.Y - y) / area2;
    float w2 = 1 - w0 - w1;
    if (weights) {
      weights[0] = w0;
      weights[1] = w1;
      weights[2] = w2;
    }
    return w0 >= 0 && w1 >= 0 && w2 >= 0;
  };
  float weights[3];
  if (inside(area.CentreX(), area.CentreY(), weights)) {
    // The weights sum to 1, so this blends the corner depths at the area's centre.
    depth = weights[0] * a.Depth + weights[1] * b.Depth + weights[2] * c.Depth;
    return true;
  }
  // With the centre outside, the shapes can still meet in three ways: a triangle corner in the
  // area, an area corner in the triangle, or crossing edges. These keep the nearest corner's depth
  // set at the top.
  for (const TSeen* corner : {&a, &b, &c})
    if (area.Contains(corner->X, corner->Y))
      return true;
  const float xs[4] = {area.Left, area.Right, area.Right, area.Left};
  const float ys[4] = {area.Top, area.Top, area.Bottom, area.Bottom};
  for (int i = 0; i < 4; ++i) {
    if (inside(xs[i], ys[i], nullptr))
      return true;
    int j = (i + 1) % 4;
    for (auto [p, q] : {std::pair{&a, &b}, std::pair{&b, &c}, std::pair{&c, &a}})
      if (SegmentsCross(p->X, p->Y, q->X, q->Y, xs[i], ys[i], xs[j], ys[j]))
        return true;
  }
  return false;
}

class TPickPass {
public:
  TPickPass(const TGLSceneBuffer& buffer, const TPickArea& area, float lineTolerance)
      : Projector(buffer), Area(area), LineTolerance(lineTolerance)
  {
  }

  TGLPickList Hits;

  void Visit(const TGLBaseSceneObject& node, const TMatrix4f& parentMatrix)
  {
    // An invisible node hides its whole subtree, while one that isn't pickable is only skipped
    // itself and its children are still visited.
    if (!node.Visible)
      return;
    const TMatrix4f matrix = parentMatrix * node.LocalMatrix();
    // The condition asks whether a depth is present, not whether it is nonzero, so texts with
    // depth 0 are still recorded.
    if (node.Pickable)
      if (std::optional<float> depth = Test(node, matrix))
        Hits.append({const_cast<TGLBaseSceneObject*>(&node), *depth});
    for (const TGLBaseSceneObject* child : node.Children())
      Visit(*child, matrix);
  }

private:
  TProjector Projector;
  TPickArea Area;
  float LineTolerance;

  std::optional<float> Test(const TGLBaseSceneObject& node, const TMatrix4f& matrix) const
  {
    switch (node.Kind()) {
    case TGLNodeKind::Lines: {
      const TGLLines& lines = *node.As<TGLLines>();
      return TestPath(lines, matrix, lines.LineWidth / 2 + LineTolerance);
    }
    case TGLNodeKind::Pipe: {
      const TGLPipe& pipe = *node.As<TGLPipe>();
      TAffineVector centre = PointTransform(matrix, {0, 0, 0});
      // One pixel radius serves the whole path, measured at the depth of the node's origin. The
      // lower limit keeps the division in PixelsAt positive when that origin is at or behind the
      // camera.
      float depth = std::max(Projector.Depth(centre), 1e-3f);
      float radius = pipe.Radius * LargestScale(matrix) * Projector.PixelsAt(depth);
      return TestPath(pipe, matrix, radius + LineTolerance);
    }
    case TGLNodeKind::Sphere:
      return TestSphere(*node.As<TGLSphere>(), matrix);
    case TGLNodeKind::HUDText: {
      const TGLHUDText& text = *node.As<TGLHUDText>();
      // Position is used directly as window pixels, without the matrix. Depth 0 sorts the text
      // ahead of hits with a positive depth.
      if (Area.Overlaps(text.TextRectAt(QPointF(text.Position.X, text.Position.Y))))
        return 0.0f;
      return std::nullopt;
    }
    case TGLNodeKind::AbsoluteHUDText: {
      TAffineVector anchor = PointTransform(matrix, {0, 0, 0});
      if (!Projector.InFront(anchor))
        return std::nullopt;
      TSeen seen = Projector.See(anchor);
      if (Area.Overlaps(node.As<TGLAbsoluteHUDText>()->TextRectAt(QPointF(seen.X, seen.Y))))
        return 0.0f;
      return std::nullopt;
    }
    case TGLNodeKind::FlatText:
      return TestFlatText(*node.As<TGLFlatText>(), matrix);
    case TGLNodeKind::Cone:
    case TGLNodeKind::Cylinder:
    case TGLNodeKind::Annulus:
    case TGLNodeKind::Disk:
    case TGLNodeKind::Cube:
    case TGLNodeKind::Dodecahedron:
    case TGLNodeKind::Icosahedron:
    case TGLNodeKind::Plane:
    case TGLNodeKind::Polygon:
    case TGLNodeKind::RevolutionSolid:
    case TGLNodeKind::Mesh:
      return TestSurface(BuildSurface(node).Positions, matrix, node.Material.PolygonMode == TPolygonMode::pmLines);
    default:
      return std::nullopt;  // nothing to hit: frames, cameras, lights, grids, overlays, sprites
    }
  }

  static float LargestScale(const TMatrix4f& m)
  {
    // The first three columns are the images of the local axes, so their lengths are the scales:
    // 1, 2 and 3 give 3.
    float largest = 0;
    for (int column = 0; column < 3; ++column)
      largest = std::max(largest, QVector3D(m(0, column), m(1, column), m(2, column)).length());
    return largest;
  }

  // The ends are taken by value because Clip may move them. Equal ends test a single point.
  std::optional<float> TestSegment(TAffineVector a, TAffineVector b, float tolerance) const
  {
    if (!Projector.Clip(a, b))
      return std::nullopt;
    float depth = 0;
    if (AreaSegmentDistance(Area, Projector.See(a), Projector.See(b), depth) <= tolerance)
      return depth;
    return std::nullopt;
  }

  static void KeepNearest(std::optional<float>& best, std::optional<float> candidate)
  {
    if (candidate && (!best || *candidate < *best))
      best = candidate;
  }

  std::optional<float> TestPath(const TGLNodesObject& object, const TMatrix4f& matrix, float tolerance) const
  {
    std::optional<float> best;
    // Points mode tests the nodes themselves instead of the drawn path, so the gaps between them
    // aren't hit.
    if (object.SplineMode == TLineSplineMode::lsmPoints) {
      for (const TGLLinesNode& node : object.Nodes()) {
        TAffineVector p = PointTransform(matrix, node.AsAffineVector());
        KeepNearest(best, TestSegment(p, p, tolerance));
      }
      return best;
    }
    QList<TAffineVector> points;
    for (const auto& point : object.DrawnPath())
      points.append(PointTransform(matrix, point.P));
    if (points.size() == 1)
      return TestSegment(points[0], points[0], tolerance);
    // Segments mode draws separate pairs: four points give 0-1 and 2-3, and the gap 1-2 must not
    // be hit. Otherwise consecutive points are joined.
    const int step = object.SplineMode == TLineSplineMode::lsmSegments ? 2 : 1;
    for (qsizetype i = 0; i + 1 < points.size(); i += step)
      KeepNearest(best, TestSegment(points[i], points[i + 1], tolerance));
    return best;
  }

  std::optional<float> TestSphere(const TGLSphere& sphere, const TMatrix4f& matrix) const
  {
    TAffineVector centre = PointTransform(matrix, {0, 0, 0});
    float radius = sphere.Radius * LargestScale(matrix);
    if (!Projector.InFront(centre))
      return std::nullopt;
    TSeen seen = Projector.See(centre);
    // The radius is in scene units and is converted to pixels at the centre's depth; the hit depth
    // is that of the sphere's nearest point.
    if (Area.DistanceTo(seen.X, seen.Y) <= radius * Projector.PixelsAt(seen.Depth))
      return seen.Depth - radius;
    return std::nullopt;
  }

  std::optional<float> TestFlatText(const TGLFlatText& text, const TMatrix4f& matrix) const
  {
    // The box in the local xy plane (y up there, down in the box's own terms).
    QRectF box = text.TextRectAt(QPointF(0, 0), 1, 1);
    if (box.isEmpty())
      return std::nullopt;
    QList<TAffineVector> corners;
    // Two triangles sharing the diagonal from top left to bottom right.
    for (QPointF p : {box.topLeft(), box.topRight(), box.bottomRight(), box.topLeft(), box.bottomRight(),
                      box.bottomLeft()})
      corners.append({static_cast<float>(p.x()), static_cast<float>(-p.y()), 0});
    return TestSurface(corners, matrix, false);
  }

  std::optional<float> TestSurface(const QList<TAffineVector>& triangles, const TMatrix4f& matrix,
                                   bool edgesOnly) const
  {
    std::optional<float> best;
    for (qsizetype i = 0; i + 2 < triangles.size(); i += 3) {
      TAffineVector p[3] = {PointTransform(matrix, triangles[i]), PointTransform(matrix, triangles[i + 1]),
                            PointTransform(matrix, triangles[i + 2])};
      if (edgesOnly) {
        // Edges shared by two triangles are tested twice, which is harmless as only the nearest
        // depth is kept. TestSegment clips them, so an edge may reach behind the camera.
        for (int k = 0; k < 3; ++k)
          KeepNearest(best, TestSegment(p[k], p[(k + 1) % 3], LineTolerance));
        continue;
      }
      // See gives usable window positions only in front of the camera, and triangles aren't
      // clipped here.
      if (!Projector.InFront(p[0]) || !Projector.InFront(p[1]) || !Projector.InFront(p[2]))
        continue;
      float depth = 0;
      if (TriangleMeetsArea(Area, Projector.See(p[0]), Projector.See(p[1]), Projector.See(p[2]), depth))
        KeepNearest(best, depth);
    }
    return best;
  }
};

}  // namespace

TGLPickList TGLGeometricPicker::Pick(const TGLSceneBuffer& buffer, const QRect& windowRect) const
{
  if (!buffer.Camera)
    return {};
  const QRect rect = windowRect.normalized();
  // The bounds are the first and last pixel: left 10 and width 5 give 10..14, and width 1 gives
  // Left equal to Right. The max keeps an empty rectangle from turning inside out.
  const TPickArea area{static_cast<float>(rect.left()), static_cast<float>(rect.top()),
                       static_cast<float>(rect.left() + std::max(rect.width() - 1, 0)),
                       static_cast<float>(rect.top() + std::max(rect.height() - 1, 0))};
  TPickPass pass(buffer, area, LineTolerance);
  pass.Visit(*buffer.Camera->Root(), TMatrix4f());
  // Equal depths, such as several window texts at 0, keep the order of the walk: parents before
  // children, earlier siblings first.
  std::stable_sort(pass.Hits.begin(), pass.Hits.end(),
                   [](const TGLPickHit& a, const TGLPickHit& b) { return a.Depth < b.Depth; });
  return pass.Hits;
}
