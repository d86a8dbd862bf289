/*
 * Edits a mesh's vertex list and counts each edit made, so cached geometry can be recognised as
 * outdated.
 */
#include "scene/Solids.h"

void TGLMesh::AddVertex(const TAffineVector& position, const TAffineVector& normal, const TVector4f& color)
{
  VertexList.append({position, normal, color});
  StructureChanged();
}

void TGLMesh::SetVertexNormal(int i, const TAffineVector& normal)
{
  // An index out of range changes and counts nothing.
  if (i < 0 || i >= VertexCount())
    return;
  VertexList[i].Normal = normal;
  StructureChanged();
}

void TGLMesh::ClearVertices()
{
  VertexList.clear();
  StructureChanged();
}
