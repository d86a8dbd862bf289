// Node-list kinds: lines and pipes through a list of nodes, and the XYZ grid.
#pragma once

#include "scene/SceneNode.h"

#include <QList>

#include <cstdint>

// How the nodes are joined.
enum class TLineSplineMode {
  lsmLines,         // one polyline through the nodes
  lsmCubicSpline,   // a cubic spline through the nodes, Division pieces between two nodes
  lsmBezierSpline,  // one Bezier curve with every node a control point, Division + 1 points
  lsmSegments,      // nodes 0-1, 2-3, ... each a separate segment
  lsmLoop,          // a polyline closed back to node 0
  lsmPoints,        // not joined: only the node markers can show
};

// How each node itself is drawn (NodeSize is the marker's size in local units).
enum class TLineNodesAspect { lnaInvisible, lnaAxes, lnaCube, lnaDodecahedron };

struct TGLLinesNode {
  float X = 0, Y = 0, Z = 0;
  TVector4f Color = ColorMake(1, 1, 1);
  TAffineVector AsAffineVector() const { return {X, Y, Z}; }
  TVector4f AsPoint() const { return {X, Y, Z, 1}; }
};

// A list of nodes in the node's local frame. Every edit counts in Changes().
class TGLNodesObject : public TGLBaseSceneObject {
public:
  explicit TGLNodesObject(TGLNodeKind kind) : TGLBaseSceneObject(kind) {}

  int NodeCount() const { return static_cast<int>(NodeList.size()); }
  const TGLLinesNode& Node(int i) const { return NodeList.at(i); }
  const QList<TGLLinesNode>& Nodes() const { return NodeList; }
  // A new node takes NodeColor unless a colour is given.
  void AddNode(float x, float y, float z);
  void AddNode(const TAffineVector& p) { AddNode(p.X, p.Y, p.Z); }
  void AddNode(const TVector4f& p) { AddNode(p.X, p.Y, p.Z); }
  void AddNode(const TAffineVector& p, const TVector4f& color);
  void SetNode(int i, const TAffineVector& p);
  void SetNodeColor(int i, const TVector4f& color);
  void DeleteNode(int i);
  void ClearNodes();
  // Copies the nodes (positions and colours) of another node list.
  void AssignNodes(const TGLNodesObject& other);

  TLineSplineMode SplineMode = TLineSplineMode::lsmLines;
  int Division = 10;
  TVector4f NodeColor = ColorMake(0, 0, 1);

  // The polyline that is drawn, in local coordinates, with a colour per point (node colours,
  // interpolated along splines): the nodes themselves for lines and loops (the loop closed by
  // repeating node 0), the evaluated curve for splines, the raw node pairs for segments, nothing
  // for points.
  struct TPathPoint {
    TAffineVector P;
    TVector4f Color;
  };
  QList<TPathPoint> DrawnPath() const;

private:
  QList<TGLLinesNode> NodeList;
};

class TGLLines : public TGLNodesObject {
public:
  static constexpr TGLNodeKind StaticKind = TGLNodeKind::Lines;
  TGLLines() : TGLNodesObject(StaticKind) {}

  TVector4f LineColor = ColorMake(1, 1, 1);
  float LineWidth = 2;  // pixels
  // 16-bit stipple pattern, bit 0 first, one bit per pixel; $FFFF is solid.
  std::uint16_t LinePattern = 0xFFFF;
  bool AntiAliased = false;
  // Each segment takes the colours of its nodes instead of LineColor.
  bool UseNodeColorForLines = false;
  TLineNodesAspect NodesAspect = TLineNodesAspect::lnaInvisible;
  float NodeSize = 1;
};

// A tube of Radius along the drawn path of its nodes.
class TGLPipe : public TGLNodesObject {
public:
  static constexpr TGLNodeKind StaticKind = TGLNodeKind::Pipe;
  TGLPipe() : TGLNodesObject(StaticKind) {}
  float Radius = 1;
  int Slices = 16;
};

enum TXYZGridPart : unsigned { gpX = 1, gpY = 2, gpZ = 4 };

struct TGLSamplingScale {
  float Min = -10;
  float Max = 10;
  float Step = 1;
  // The sample values Min, Min + Step, ... up to Max (at most 10 000; none when Step <= 0).
  QList<float> Samples() const;
};

// A grid of lines in the local frame. With two parts, the plane they span through the origin:
// gpX | gpY draws lines parallel to x at every y sample and parallel to y at every x sample in
// z = 0; gpX | gpZ the same in y = 0; gpY | gpZ in x = 0. One or three parts draw all three planes.
class TGLXYZGrid : public TGLBaseSceneObject {
public:
  static constexpr TGLNodeKind StaticKind = TGLNodeKind::XYZGrid;
  TGLXYZGrid() : TGLBaseSceneObject(StaticKind) {}

  unsigned Parts = gpX | gpY;
  TGLSamplingScale XSamplingScale;
  TGLSamplingScale YSamplingScale;
  TGLSamplingScale ZSamplingScale;
  TVector4f LineColor = ColorMake(0.5f, 0.5f, 0.5f);
  float LineWidth = 1;
  bool AntiAliased = false;

  // The grid's segments in local coordinates, two points each.
  QList<TAffineVector> Segments() const;
};
