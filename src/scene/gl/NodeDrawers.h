// How each node kind is drawn: one entry per kind (NodeDrawers.cpp), whose functions live with
// their family (LineDrawing.cpp, SolidDrawing.cpp, TextDrawing.cpp). A new kind adds its entry.
#pragma once

#include "scene/gl/GpuCaches.h"
#include "scene/gl/RenderContext.h"

#include "scene/SceneNode.h"

#include <cstdint>

enum class TDrawStage {
  None,     // draws nothing (frames, cameras, lights)
  Scene,    // in 3D with the camera: opaque nodes in tree order, then translucent ones far to near
  Window,   // in window pixels over the scene, in tree order
  Overlay,  // the 2D canvas hooks, after everything
};

// model: the node's absolute matrix.
using TDrawFunction = void (*)(TGLRenderContext& context, const TGLBaseSceneObject& node, const TMatrix4f& model);

struct TNodeDrawer {
  TDrawStage Stage = TDrawStage::None;
  // Scene stage: whether the node blends with what is behind it.
  bool (*Translucent)(const TGLBaseSceneObject& node) = nullptr;
  TDrawFunction Draw = nullptr;
  // Solids: what their tessellation is built from.
  TGeometryKey (*GeometryKey)(const TGLBaseSceneObject& node) = nullptr;
  // Opaque scene nodes are drawn in the order of this value (then in tree order), so that nodes
  // drawn with the same states follow each other: switching line states is dear.
  std::uint64_t (*StateOrder)(const TGLBaseSceneObject& node) = nullptr;
  // Window stage: the node only adds to the context's batches (no OpenGL call of its own), so
  // it can be laid out before the target is ready for it.
  bool OnlyBatched = false;
};

const TNodeDrawer& DrawerFor(TGLNodeKind kind);

// Lines.h family.
// Lines come after the solids (their smoothed edges blend over them), grouped by line state.
std::uint64_t LineStateOrder(float width, std::uint16_t pattern, bool antiAliased);
bool LinesTranslucent(const TGLBaseSceneObject& node);
std::uint64_t LinesStateOrder(const TGLBaseSceneObject& node);
void DrawLines(TGLRenderContext& context, const TGLBaseSceneObject& node, const TMatrix4f& model);
bool GridTranslucent(const TGLBaseSceneObject& node);
std::uint64_t GridStateOrder(const TGLBaseSceneObject& node);
void DrawXYZGrid(TGLRenderContext& context, const TGLBaseSceneObject& node, const TMatrix4f& model);

// Solids (and pipes): tessellated by the scene library, lit with the node's material.
bool MaterialTranslucent(const TGLBaseSceneObject& node);
void DrawSolid(TGLRenderContext& context, const TGLBaseSceneObject& node, const TMatrix4f& model);
// Spheres: with fewer faces when they are small on the screen.
void DrawSphere(TGLRenderContext& context, const TGLBaseSceneObject& node, const TMatrix4f& model);
TGeometryKey SphereKey(const TGLBaseSceneObject& node);
TGeometryKey ConeKey(const TGLBaseSceneObject& node);
TGeometryKey CylinderKey(const TGLBaseSceneObject& node);
TGeometryKey AnnulusKey(const TGLBaseSceneObject& node);
TGeometryKey DiskKey(const TGLBaseSceneObject& node);
TGeometryKey CubeKey(const TGLBaseSceneObject& node);
TGeometryKey PolyhedronKey(const TGLBaseSceneObject& node);
TGeometryKey PlaneKey(const TGLBaseSceneObject& node);
TGeometryKey PolygonKey(const TGLBaseSceneObject& node);
TGeometryKey RevolutionSolidKey(const TGLBaseSceneObject& node);
TGeometryKey MeshKey(const TGLBaseSceneObject& node);
TGeometryKey PipeKey(const TGLBaseSceneObject& node);
// The node markers of lines: a unit cube or dodecahedron at model, in color.
void DrawMarkerSolid(TGLRenderContext& context, TGLNodeKind kind, const TMatrix4f& model, const TVector4f& color);

// Texts and sprites.
bool AlwaysTranslucent(const TGLBaseSceneObject& node);
void DrawFlatText(TGLRenderContext& context, const TGLBaseSceneObject& node, const TMatrix4f& model);
void DrawHUDText(TGLRenderContext& context, const TGLBaseSceneObject& node, const TMatrix4f& model);
void DrawAbsoluteHUDText(TGLRenderContext& context, const TGLBaseSceneObject& node, const TMatrix4f& model);
void DrawHUDSprite(TGLRenderContext& context, const TGLBaseSceneObject& node, const TMatrix4f& model);
