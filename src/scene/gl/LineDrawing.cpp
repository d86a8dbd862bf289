// Lines (with their node markers) and the XYZ grid: unlit lines of a width in pixels, stippled
// by the 16-bit pattern, smoothed when antialiased.
#include "scene/gl/NodeDrawers.h"

#include "scene/Lines.h"

#include <algorithm>
#include <array>

namespace {

bool AnyNodeTranslucent(const TGLLines& lines)
{
  return std::any_of(lines.Nodes().begin(), lines.Nodes().end(), [](const TGLLinesNode& n) { return n.Color.W < 1; });
}

const TLinePath& DrawnPathOf(TGLRenderContext& context, const TGLLines& lines)
{
  const TGeometryKey key = OwnGeometryKey(lines, {float(lines.SplineMode), float(lines.Division)});
  return context.Paths.Get(key, [&](TLinePath& path) {
    for (const TGLNodesObject::TPathPoint& point : lines.DrawnPath()) {
      path.Points.push_back(point.P);
      path.Colors.push_back(point.Color);
    }
  });
}

// Short red, green and blue lines along the local axes through each node.
void DrawAxesMarkers(TGLRenderContext& context, const TGLLines& lines, const TMatrix4f& model)
{
  TLinePath axes;
  const float half = lines.NodeSize / 2;
  const std::array<TVector4f, 3> colors = {ColorMake(1, 0, 0), ColorMake(0, 1, 0), ColorMake(0, 0, 1)};
  for (const TGLLinesNode& node : lines.Nodes())
    for (int axis = 0; axis < 3; ++axis) {
      TAffineVector step;
      step[axis] = half;
      axes.Points.insert(axes.Points.end(), {node.AsAffineVector() - step, node.AsAffineVector() + step});
      axes.Colors.insert(axes.Colors.end(), {colors[axis], colors[axis]});
    }
  TLineBatch::TStyle style;
  style.Model = model;
  style.Segments = true;
  context.Lines.Add(context, style, axes, nullptr);
}

// The grid a little farther from the eye than its plane, each point along its own view ray, so it
// covers the same pixels: lines and points lying in the grid's plane (the axes, the user's
// segments) pass the depth test over it everywhere instead of fighting it pixel by pixel. Things
// clearly behind the plane stay hidden behind the grid's lines.
TMatrix4f BehindItsPlane(const TGLRenderContext& context, const TMatrix4f& model)
{
  constexpr float Farther = 1e-3f;  // of the distance from the eye
  const TVector4f& eye = context.Eye;
  TMatrix4f push;
  if (eye.W != 0) {
    push.translate(eye.X, eye.Y, eye.Z);
    push.scale(1 + Farther);
    push.translate(-eye.X, -eye.Y, -eye.Z);
  } else {
    // Parallel rays: a step against the direction towards the viewer, the eye's distance unknown.
    const TAffineVector away = VectorNormalize(eye.Affine()) * -Farther;
    push.translate(away.X, away.Y, away.Z);
  }
  return push * model;
}

}  // namespace

std::uint64_t LineStateOrder(float width, std::uint16_t pattern, bool antiAliased)
{
  const auto quantisedWidth = std::uint64_t(std::clamp(width, 0.0f, 1000.0f) * 16);
  return std::uint64_t(1) << 48 | std::uint64_t(antiAliased) << 47 | std::uint64_t(pattern != 0xFFFF) << 46
         | std::uint64_t(pattern) << 30 | quantisedWidth;
}

std::uint64_t LinesStateOrder(const TGLBaseSceneObject& node)
{
  const TGLLines& lines = *node.As<TGLLines>();
  return LineStateOrder(lines.LineWidth, lines.LinePattern, lines.AntiAliased);
}

std::uint64_t GridStateOrder(const TGLBaseSceneObject& node)
{
  const TGLXYZGrid& grid = *node.As<TGLXYZGrid>();
  return LineStateOrder(grid.LineWidth, 0xFFFF, grid.AntiAliased);
}

bool LinesTranslucent(const TGLBaseSceneObject& node)
{
  const TGLLines& lines = *node.As<TGLLines>();
  const bool nodeColors = lines.UseNodeColorForLines || lines.NodesAspect != TLineNodesAspect::lnaInvisible;
  return lines.LineColor.W < 1 || (nodeColors && AnyNodeTranslucent(lines));
}

void DrawLines(TGLRenderContext& context, const TGLBaseSceneObject& node, const TMatrix4f& model)
{
  const TGLLines& lines = *node.As<TGLLines>();
  const TLinePath& path = DrawnPathOf(context, lines);
  if (path.Points.size() >= 2) {
    const TLineBatch::TStyle style{model, lines.LineWidth, lines.LinePattern, lines.AntiAliased, LinesTranslucent(node),
                                   lines.SplineMode == TLineSplineMode::lsmSegments};
    context.Lines.Add(context, style, path, lines.UseNodeColorForLines ? nullptr : &lines.LineColor);
  }
  switch (lines.NodesAspect) {
  case TLineNodesAspect::lnaInvisible:
    break;
  case TLineNodesAspect::lnaAxes:
    DrawAxesMarkers(context, lines, model);
    break;
  case TLineNodesAspect::lnaCube:
  case TLineNodesAspect::lnaDodecahedron: {
    const TGLNodeKind shape =
        lines.NodesAspect == TLineNodesAspect::lnaCube ? TGLNodeKind::Cube : TGLNodeKind::Dodecahedron;
    for (const TGLLinesNode& n : lines.Nodes()) {
      TMatrix4f marker = model;
      marker.translate(n.X, n.Y, n.Z);
      marker.scale(lines.NodeSize);
      DrawMarkerSolid(context, shape, marker, n.Color);
    }
    break;
  }
  }
}

bool GridTranslucent(const TGLBaseSceneObject& node)
{
  return node.As<TGLXYZGrid>()->LineColor.W < 1;
}

void DrawXYZGrid(TGLRenderContext& context, const TGLBaseSceneObject& node, const TMatrix4f& model)
{
  const TGLXYZGrid& grid = *node.As<TGLXYZGrid>();
  const TGLSamplingScale &x = grid.XSamplingScale, &y = grid.YSamplingScale, &z = grid.ZSamplingScale;
  const TGeometryKey key = SharedGeometryKey(
      node.Kind(), {float(grid.Parts), x.Min, x.Max, x.Step, y.Min, y.Max, y.Step, z.Min, z.Max, z.Step});
  const TLinePath& path = context.Paths.Get(key, [&](TLinePath& p) {
    const QList<TAffineVector> segments = grid.Segments();
    p.Points.assign(segments.begin(), segments.end());
  });
  const TLineBatch::TStyle style{BehindItsPlane(context, model), grid.LineWidth, 0xFFFF, grid.AntiAliased,
                                 GridTranslucent(node), true};
  context.Lines.Add(context, style, path, &grid.LineColor);
}
