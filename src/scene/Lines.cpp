/*
 * Edits node lists and computes the geometry drawn from them: the path through the nodes and the
 * segments of a grid. Edits that take effect end in StructureChanged, while an index out of range
 * is ignored without it. DrawnPath picks the plain polyline, the cubic spline or the Bezier curve
 * by SplineMode and evaluates it anew on each call. Segments builds the grid from the samples of
 * two scales per plane.
 */
#include "scene/Lines.h"

#include <algorithm>
#include <bit>
#include <vector>

void TGLNodesObject::AddNode(float x, float y, float z)
{
  // The colour is copied now, so a later change of NodeColor leaves existing nodes as they are.
  NodeList.append({x, y, z, NodeColor});
  StructureChanged();
}

void TGLNodesObject::AddNode(const TAffineVector& p, const TVector4f& color)
{
  NodeList.append({p.X, p.Y, p.Z, color});
  StructureChanged();
}

void TGLNodesObject::SetNode(int i, const TAffineVector& p)
{
  if (i < 0 || i >= NodeCount())
    return;
  // Only the position changes; the node keeps its colour.
  TGLLinesNode& node = NodeList[i];
  node.X = p.X;
  node.Y = p.Y;
  node.Z = p.Z;
  StructureChanged();
}

void TGLNodesObject::SetNodeColor(int i, const TVector4f& color)
{
  if (i < 0 || i >= NodeCount())
    return;
  NodeList[i].Color = color;
  StructureChanged();
}

void TGLNodesObject::DeleteNode(int i)
{
  if (i < 0 || i >= NodeCount())
    return;
  NodeList.removeAt(i);
  StructureChanged();
}

void TGLNodesObject::ClearNodes()
{
  NodeList.clear();
  StructureChanged();
}

void TGLNodesObject::AssignNodes(const TGLNodesObject& other)
{
  if (&other == this)
    return;
  NodeList = other.NodeList;
  StructureChanged();
}

namespace {

using TPathPoint = TGLNodesObject::TPathPoint;

// Second derivatives of the natural cubic spline through values at 0, 1, ..., n - 1.
std::vector<double> SplineMoments(const std::vector<double>& y)
{
  // Solves the system by forward elimination and back substitution. Values 0, 1, 0 give a right
  // side of -12 and a middle moment of -12 / 4 = -3. Fewer than three values keep zero moments,
  // which makes the curve straight and keeps n - 2 below from wrapping.
  const size_t n = y.size();
  std::vector<double> m(n, 0.0);
  if (n < 3)
    return m;
  // Tridiagonal system m[i-1] + 4 m[i] + m[i+1] = 6 (y[i+1] - 2 y[i] + y[i-1]), m[0] = m[n-1] = 0.
  std::vector<double> c(n, 0.0), d(n, 0.0);
  for (size_t i = 1; i + 1 < n; ++i) {
    double rhs = 6 * (y[i + 1] - 2 * y[i] + y[i - 1]);
    // c[0] = 0 lets the first row use the same formula. Since c stays below 0.27, denom stays
    // above 3.7 and the division is well behaved.
    double denom = 4 - c[i - 1];
    c[i] = 1 / denom;
    d[i] = (rhs - d[i - 1]) / denom;
  }
  for (size_t i = n - 2; i >= 1; --i)
    m[i] = d[i] - c[i] * m[i + 1];
  return m;
}

double SplineValue(const std::vector<double>& y, const std::vector<double>& m, size_t i, double u)
{
  // The cubic terms vanish at u = 0 and u = 1, so the curve meets every node. For 0, 1, 0 with
  // moments 0, -3, 0, the first piece at u = 0.5 gives 0.5 + 0.1875 = 0.6875.
  double v = 1 - u;
  return v * y[i] + u * y[i + 1] + ((v * v * v - v) * m[i] + (u * u * u - u) * m[i + 1]) / 6;
}

QList<TPathPoint> CubicSplinePath(const QList<TGLLinesNode>& nodes, int division)
{
  const size_t n = nodes.size();
  std::vector<double> coords[3];
  for (const TGLLinesNode& node : nodes) {
    coords[0].push_back(node.X);
    coords[1].push_back(node.Y);
    coords[2].push_back(node.Z);
  }
  std::vector<double> moments[3];
  for (int k = 0; k < 3; ++k)
    moments[k] = SplineMoments(coords[k]);
  QList<TPathPoint> path;
  for (size_t i = 0; i + 1 < n; ++i) {
    // Stops short of u = 1, since that point is the next piece's first; the last node is added at
    // the end. Three nodes with division 10 give 21 points.
    for (int step = 0; step < division; ++step) {
      double u = static_cast<double>(step) / division;
      TAffineVector p{static_cast<float>(SplineValue(coords[0], moments[0], i, u)),
                      static_cast<float>(SplineValue(coords[1], moments[1], i, u)),
                      static_cast<float>(SplineValue(coords[2], moments[2], i, u))};
      path.append({p, VectorLerp(nodes[i].Color, nodes[i + 1].Color, static_cast<float>(u))});
    }
  }
  path.append({nodes.back().AsAffineVector(), nodes.back().Color});
  return path;
}

QList<TPathPoint> BezierPath(const QList<TGLLinesNode>& nodes, int division)
{
  QList<TPathPoint> path;
  std::vector<TPathPoint> work(nodes.size());
  for (int step = 0; step <= division; ++step) {
    float t = static_cast<float>(step) / division;
    // The reduction below overwrites work, so it is refilled from the nodes for each t.
    for (size_t i = 0; i < work.size(); ++i)
      work[i] = {nodes[i].AsAffineVector(), nodes[i].Color};
    // de Casteljau.
    for (size_t level = work.size() - 1; level > 0; --level)
      for (size_t i = 0; i < level; ++i)
        work[i] = {VectorLerp(work[i].P, work[i + 1].P, t), VectorLerp(work[i].Color, work[i + 1].Color, t)};
    path.append(work[0]);
  }
  return path;
}

}  // namespace

QList<TGLNodesObject::TPathPoint> TGLNodesObject::DrawnPath() const
{
  QList<TPathPoint> path;
  if (NodeList.isEmpty())
    return path;
  // Division is a public field; a value below 1 would divide by zero in the Bezier curve.
  const int division = std::max(Division, 1);
  switch (SplineMode) {
  case TLineSplineMode::lsmPoints:
    return path;
  case TLineSplineMode::lsmCubicSpline:
    // With two nodes or fewer this falls through to the plain polyline below.
    if (NodeList.size() >= 3)
      return CubicSplinePath(NodeList, division);
    break;
  case TLineSplineMode::lsmBezierSpline:
    if (NodeList.size() >= 2)
      return BezierPath(NodeList, division);
    break;
  default:
    break;
  }
  for (const TGLLinesNode& node : NodeList)
    path.append({node.AsAffineVector(), node.Color});
  // Two nodes are not closed, as the way back would only retrace the same line.
  if (SplineMode == TLineSplineMode::lsmLoop && NodeList.size() > 2)
    path.append({NodeList.first().AsAffineVector(), NodeList.first().Color});
  return path;
}

QList<float> TGLSamplingScale::Samples() const
{
  QList<float> samples;
  // Written as negations so that a NaN in any of the three fields also yields no samples.
  if (!(Step > 0) || !(Max >= Min))
    return samples;
  // Rounding can push the last sample just past Max; the slack keeps it. Each value is computed
  // from k, so errors do not add up.
  const float slack = Step * 1e-4f;
  for (int k = 0; k < 10000; ++k) {
    float value = Min + Step * k;
    if (value > Max + slack)
      break;
    samples.append(value);
  }
  return samples;
}

QList<TAffineVector> TGLXYZGrid::Segments() const
{
  QList<TAffineVector> segments;
  const unsigned parts = Parts & (gpX | gpY | gpZ);
  if (parts == 0)
    return segments;
  const TGLSamplingScale* scales[3] = {&XSamplingScale, &YSamplingScale, &ZSamplingScale};
  // The planes to draw, each by its two axes.
  QList<std::pair<int, int>> planes;
  if (std::popcount(parts) == 2) {
    // gpX | gpZ gives axes 0 and 2, gpY | gpZ gives 1 and 2, and gpX | gpY gives 0 and 1.
    int a = (parts & gpX) ? 0 : 1;
    int b = (parts & gpZ) ? 2 : 1;
    planes.append({a, b});
  } else {
    planes = {{0, 1}, {0, 2}, {1, 2}};
  }
  for (auto [a, b] : planes) {
    // Lines along axis `along` at every sample of axis `across`.
    for (auto [along, across] : {std::pair{a, b}, std::pair{b, a}}) {
      for (float value : scales[across]->Samples()) {
        TAffineVector from, to;
        // Lines run over the full range of their own axis, whatever its Step. The default scales
        // have 21 samples each, so one plane has 42 lines, or 84 points.
        from[along] = scales[along]->Min;
        to[along] = scales[along]->Max;
        from[across] = to[across] = value;
        segments.append(from);
        segments.append(to);
      }
    }
  }
  return segments;
}
