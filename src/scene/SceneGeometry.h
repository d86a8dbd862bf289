// Faces of the solid kinds as triangles in the node's local frame: one tessellation that the
// picker and the renderer share, so what is drawn is what is picked.
#pragma once

#include "scene/Solids.h"

#include <QList>
#include <QPointF>

struct TSurfaceMesh {
  // Every three consecutive entries form one triangle, counter-clockwise seen from the outside.
  QList<TAffineVector> Positions;
  QList<TAffineVector> Normals;
  // One colour per vertex for meshes with vertex colours (TMeshVertexMode::vmVNC), else empty.
  QList<TVector4f> Colors;
  // Texture coordinates per vertex for planes, else empty.
  QList<QPointF> TexCoords;

  int TriangleCount() const { return static_cast<int>(Positions.size() / 3); }
};

// Sphere, cone, cylinder, annulus, disk, cube, polyhedra, plane, polygon, revolution solid,
// mesh and pipe; an empty mesh for every other kind.
TSurfaceMesh BuildSurface(const TGLBaseSceneObject& node);
