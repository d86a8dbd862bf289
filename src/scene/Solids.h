// Solid kinds: primitives given by their sizes, polygons, revolution solids and meshes.
//
// Unless said otherwise a primitive is centred on its local origin; the round primitives that
// have an axis (cone, cylinder, annulus) stand along the local y axis, and the flat ones (disk,
// plane, polygon) lie in the local xy plane facing +z. Angles are in degrees.
#pragma once

#include "scene/Lines.h"

#include <QList>

class TGLSphere : public TGLBaseSceneObject {
public:
  static constexpr TGLNodeKind StaticKind = TGLNodeKind::Sphere;
  TGLSphere() : TGLBaseSceneObject(StaticKind) {}
  float Radius = 0.5f;
  int Slices = 16;
  int Stacks = 16;
};

enum TConePart : unsigned { coSides = 1, coBottom = 2 };

// Apex at y = +Height/2, base at y = -Height/2.
class TGLCone : public TGLBaseSceneObject {
public:
  static constexpr TGLNodeKind StaticKind = TGLNodeKind::Cone;
  TGLCone() : TGLBaseSceneObject(StaticKind) {}
  float BottomRadius = 0.5f;
  float Height = 1;
  int Slices = 16;
  int Stacks = 4;
  int Loops = 1;
  unsigned Parts = coSides | coBottom;
};

enum TCylinderPart : unsigned { cySides = 1, cyBottom = 2, cyTop = 4 };

// A cylinder or frustum: top at y = +Height/2.
class TGLCylinder : public TGLBaseSceneObject {
public:
  static constexpr TGLNodeKind StaticKind = TGLNodeKind::Cylinder;
  TGLCylinder() : TGLBaseSceneObject(StaticKind) {}
  float TopRadius = 0.5f;
  float BottomRadius = 0.5f;
  float Height = 1;
  int Slices = 16;
  int Stacks = 4;
  int Loops = 1;
  unsigned Parts = cySides | cyBottom | cyTop;
};

enum TAnnulusPart : unsigned { anInnerSides = 1, anOuterSides = 2, anBottom = 4, anTop = 8 };

// A hollow cylinder or frustum: top at y = +Height/2.
class TGLAnnulus : public TGLBaseSceneObject {
public:
  static constexpr TGLNodeKind StaticKind = TGLNodeKind::Annulus;
  TGLAnnulus() : TGLBaseSceneObject(StaticKind) {}
  float BottomInnerRadius = 0.3f;
  float BottomRadius = 0.5f;
  float TopInnerRadius = 0.3f;
  float TopRadius = 0.5f;
  float Height = 1;
  int Slices = 16;
  int Stacks = 4;
  unsigned Parts = anInnerSides | anOuterSides | anBottom | anTop;
};

// A disk, ring or partial ring in the local xy plane. Angles are measured from the local y axis
// (Up) towards the local x axis: the point at angle a and radius r is r (sin a, cos a, 0).
class TGLDisk : public TGLBaseSceneObject {
public:
  static constexpr TGLNodeKind StaticKind = TGLNodeKind::Disk;
  TGLDisk() : TGLBaseSceneObject(StaticKind) {}
  float InnerRadius = 0;
  float OuterRadius = 0.5f;
  float StartAngle = 0;
  float SweepAngle = 360;
  int Slices = 16;
  int Loops = 2;
};

class TGLCube : public TGLBaseSceneObject {
public:
  static constexpr TGLNodeKind StaticKind = TGLNodeKind::Cube;
  TGLCube() : TGLBaseSceneObject(StaticKind) {}
  float CubeWidth = 1;   // along x
  float CubeHeight = 1;  // along y
  float CubeDepth = 1;   // along z
};

// Regular polyhedra with circumradius 0.5 (size them with Scale).
class TGLDodecahedron : public TGLBaseSceneObject {
public:
  static constexpr TGLNodeKind StaticKind = TGLNodeKind::Dodecahedron;
  TGLDodecahedron() : TGLBaseSceneObject(StaticKind) {}
};

class TGLIcosahedron : public TGLBaseSceneObject {
public:
  static constexpr TGLNodeKind StaticKind = TGLNodeKind::Icosahedron;
  TGLIcosahedron() : TGLBaseSceneObject(StaticKind) {}
};

// A Width x Height rectangle in the local xy plane; a texture covers it once.
class TGLPlane : public TGLBaseSceneObject {
public:
  static constexpr TGLNodeKind StaticKind = TGLNodeKind::Plane;
  TGLPlane() : TGLBaseSceneObject(StaticKind) {}
  float Width = 1;
  float Height = 1;
};

// A filled polygon through its nodes (local coordinates).
class TGLPolygon : public TGLNodesObject {
public:
  static constexpr TGLNodeKind StaticKind = TGLNodeKind::Polygon;
  TGLPolygon() : TGLNodesObject(StaticKind) {}
};

enum TRevolutionSolidPart : unsigned { rspOutside = 1, rspStartPolygon = 2, rspStopPolygon = 4 };

// The profile of its nodes (the drawn path: straight pieces or a cubic spline by SplineMode)
// turned about the local y axis from StartAngle to StopAngle; angle 0 is on the local x axis and
// angles grow from x towards -z (right-handed about y).
class TGLRevolutionSolid : public TGLNodesObject {
public:
  static constexpr TGLNodeKind StaticKind = TGLNodeKind::RevolutionSolid;
  TGLRevolutionSolid() : TGLNodesObject(StaticKind) {}
  float StartAngle = 0;
  float StopAngle = 360;
  int Slices = 64;
  unsigned Parts = rspOutside;
};

enum class TMeshMode { mmTriangles, mmTriangleStrip, mmTriangleFan, mmQuads, mmPolygon };

// Which vertex data the mesh uses: positions; with normals; with normals and colours.
enum class TMeshVertexMode { vmV, vmVN, vmVNC };

struct TGLMeshVertex {
  TAffineVector Position;
  TAffineVector Normal = {0, 0, 1};
  TVector4f Color = ColorMake(1, 1, 1);
};

// Faces built from a vertex list by Mode (local coordinates). Every edit counts in Changes().
class TGLMesh : public TGLBaseSceneObject {
public:
  static constexpr TGLNodeKind StaticKind = TGLNodeKind::Mesh;
  TGLMesh() : TGLBaseSceneObject(StaticKind) {}

  TMeshMode Mode = TMeshMode::mmTriangles;
  TMeshVertexMode VertexMode = TMeshVertexMode::vmVN;

  int VertexCount() const { return static_cast<int>(VertexList.size()); }
  const TGLMeshVertex& Vertex(int i) const { return VertexList.at(i); }
  const QList<TGLMeshVertex>& Vertices() const { return VertexList; }
  void AddVertex(const TAffineVector& position, const TAffineVector& normal = {0, 0, 1},
                 const TVector4f& color = ColorMake(1, 1, 1));
  void SetVertexNormal(int i, const TAffineVector& normal);
  void ClearVertices();

private:
  QList<TGLMeshVertex> VertexList;
};
