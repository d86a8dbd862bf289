// Solids and pipes: the scene library's tessellation (the one picking uses), cached in vertex
// buffers and lit with the node's front and back materials.
#include "scene/gl/NodeDrawers.h"

#include "scene/Lines.h"
#include "scene/Solids.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// Fits the Translucent hook that Collect asks: true puts a node in the list sorted far to near and
// drawn without depth writes, false among the opaque ones. The resolved material decides, not the
// node's own field.
bool MaterialTranslucent(const TGLBaseSceneObject& node)
{
  return ResolvedMaterial(node.Material).IsBlended();
}

namespace {

// Slices enough for a circle of this many pixels in radius to stray less than a third of a pixel
// from its polygon.
int SlicesForRadius(float pixels)
{
  // A chord of an n-sided polygon strays r * (1 - cos(pi / n)) from its circle; solved for n, a
  // radius of 10 pixels gives pi / acos(0.95) = 9.9, so 10 slices.
  constexpr float tolerance = 0.5f;
  // Written as a negation so that NaN lands here too. Below a quarter pixel the argument of acos
  // would fall under -1.
  if (!(pixels > tolerance))
    return 3;
  return int(std::ceil(std::numbers::pi_v<float> / std::acos(1 - tolerance / pixels)));
}

// Takes one of two ways: a mesh the solid batch accepts is only queued until the next flush, any
// other is drawn at once with its own matrix, material and texture.
void DrawMesh(TGLRenderContext& context, const TGLBaseSceneObject& node, const TMatrix4f& model, const TGpuMesh& mesh)
{
  if (mesh.IndexCount == 0)
    return;
  const TGLMaterial& material = ResolvedMaterial(node.Material);
  const unsigned texture =
      material.TextureEnabled && mesh.HasTexCoords ? context.Textures.Get(material.Texture, material.MagFilter) : 0;
  if (TSolidBatch::Accepts(mesh, material, texture != 0)) {
    context.Solids.Add(context, mesh, material, model);
    return;
  }
  // What is queued so far must come out first, or nodes earlier in the order would be drawn after
  // this one, which shows among translucent nodes.
  context.FlushBatches();
  context.LoadModel(model);
  // Vertex colours of meshes stand for their ambient and diffuse colours.
  context.UseMaterial(material, mesh.HasColors ? TGLRenderContext::TColorSource::AmbientAndDiffuse
                                               : TGLRenderContext::TColorSource::Material);
  context.UseTexture(texture, material.BlendingMode == TBlendingMode::bmModulate);
  context.Meshes.Draw(context, mesh, texture != 0);
  // Leaves no texture set for the next drawer.
  context.UseTexture(0, true);
}

}  // namespace

// The key function comes from the drawer of the node's kind, so one body serves different kinds of
// solid.
void DrawSolid(TGLRenderContext& context, const TGLBaseSceneObject& node, const TMatrix4f& model)
{
  DrawMesh(context, node, model, context.Meshes.Get(DrawerFor(node.Kind()).GeometryKey(node), node));
}

void DrawSphere(TGLRenderContext& context, const TGLBaseSceneObject& node, const TMatrix4f& model)
{
  // A sphere a few pixels across needs far fewer faces than it asks for (points are such).
  const TGLSphere& sphere = *node.As<TGLSphere>();
  // The inner max keeps the upper bound from dropping under 6, which std::clamp requires. A sphere
  // asking for 32 slices that is 10 pixels in radius gets 10 slices and (10 + 1) / 2 = 5 stacks.
  const int slices = std::clamp(SlicesForRadius(std::abs(sphere.Radius) * context.PixelsPerUnitAt(model)), 6,
                                std::max(sphere.Slices, 6));
  const int stacks = std::clamp((slices + 1) / 2, 3, std::max(sphere.Stacks, 3));
  // Both counts must reach what the node asks for; 16 slices by 16 stacks seen close still comes
  // down to 16 by 8.
  if (slices >= sphere.Slices && stacks >= sphere.Stacks) {
    DrawSolid(context, node, model);
    return;
  }
  // Same values in the same order as SphereKey, so a reduced sphere and a node asking for just
  // these counts have equal keys. Keep the two in step.
  const TGeometryKey key = SharedGeometryKey(node.Kind(), {sphere.Radius, float(slices), float(stacks)});
  DrawMesh(context, node, model, context.Meshes.Get(key, [&] {
    TGLSphere coarse;
    coarse.Radius = sphere.Radius;
    coarse.Slices = slices;
    coarse.Stacks = stacks;
    return BuildSurface(coarse);
  }));
}

// Queues the marker without the Accepts test; it appears at the next flush. A kind other than Cube
// gets the dodecahedron's shape but its own drawer's key, so pass only these two.
void DrawMarkerSolid(TGLRenderContext& context, TGLNodeKind kind, const TMatrix4f& model, const TVector4f& color)
{
  static const TGLCube unitCube;
  static const TGLDodecahedron unitDodecahedron;
  const TGLBaseSceneObject& shape =
      kind == TGLNodeKind::Cube ? static_cast<const TGLBaseSceneObject&>(unitCube) : unitDodecahedron;
  const TGpuMesh& mesh = context.Meshes.Get(DrawerFor(kind).GeometryKey(shape), shape);
  TGLMaterial material;
  material.FrontProperties.Diffuse = color;
  // An alpha of 0.5 blends, 1 is opaque.
  material.BlendingMode = color.W < 1 ? TBlendingMode::bmTransparency : TBlendingMode::bmOpaque;
  context.Solids.Add(context, mesh, material, model);
}

// A shared key must hold each value that shapes the tessellation, since nodes with equal keys get
// the same mesh; place and scale stay in the model matrix.
TGeometryKey SphereKey(const TGLBaseSceneObject& node)
{
  const TGLSphere& s = *node.As<TGLSphere>();
  return SharedGeometryKey(node.Kind(), {s.Radius, float(s.Slices), float(s.Stacks)});
}

// The kind is part of the key, which keeps a cone apart from another solid with the same numbers.
TGeometryKey ConeKey(const TGLBaseSceneObject& node)
{
  const TGLCone& c = *node.As<TGLCone>();
  return SharedGeometryKey(node.Kind(), {c.BottomRadius, c.Height, float(c.Slices), float(c.Stacks), float(c.Loops), float(c.Parts)});
}

TGeometryKey CylinderKey(const TGLBaseSceneObject& node)
{
  const TGLCylinder& c = *node.As<TGLCylinder>();
  return SharedGeometryKey(node.Kind(), {c.TopRadius, c.BottomRadius, c.Height, float(c.Slices), float(c.Stacks),
                                 float(c.Loops), float(c.Parts)});
}

TGeometryKey AnnulusKey(const TGLBaseSceneObject& node)
{
  const TGLAnnulus& a = *node.As<TGLAnnulus>();
  return SharedGeometryKey(node.Kind(), {a.BottomInnerRadius, a.BottomRadius, a.TopInnerRadius, a.TopRadius, a.Height,
                                 float(a.Slices), float(a.Stacks), float(a.Parts)});
}

TGeometryKey DiskKey(const TGLBaseSceneObject& node)
{
  const TGLDisk& d = *node.As<TGLDisk>();
  return SharedGeometryKey(node.Kind(), {d.InnerRadius, d.OuterRadius, d.StartAngle, d.SweepAngle, float(d.Slices), float(d.Loops)});
}

TGeometryKey CubeKey(const TGLBaseSceneObject& node)
{
  const TGLCube& c = *node.As<TGLCube>();
  return SharedGeometryKey(node.Kind(), {c.CubeWidth, c.CubeHeight, c.CubeDepth});
}

// No parameters: nodes of one kind share a single mesh, and only their matrices set them apart.
TGeometryKey PolyhedronKey(const TGLBaseSceneObject& node)
{
  return SharedGeometryKey(node.Kind(), {});
}

TGeometryKey PlaneKey(const TGLBaseSceneObject& node)
{
  const TGLPlane& p = *node.As<TGLPlane>();
  return SharedGeometryKey(node.Kind(), {p.Width, p.Height});
}

// Built from the node itself instead of its kind, as these two settings alone don't describe the
// outline; changing either gives another key.
TGeometryKey PolygonKey(const TGLBaseSceneObject& node)
{
  const TGLPolygon& p = *node.As<TGLPolygon>();
  return OwnGeometryKey(node, {float(p.SplineMode), float(p.Division)});
}

TGeometryKey RevolutionSolidKey(const TGLBaseSceneObject& node)
{
  const TGLRevolutionSolid& r = *node.As<TGLRevolutionSolid>();
  return OwnGeometryKey(node, {r.StartAngle, r.StopAngle, float(r.Slices), float(r.Parts), float(r.SplineMode), float(r.Division)});
}

TGeometryKey MeshKey(const TGLBaseSceneObject& node)
{
  const TGLMesh& m = *node.As<TGLMesh>();
  return OwnGeometryKey(node, {float(m.Mode), float(m.VertexMode)});
}

TGeometryKey PipeKey(const TGLBaseSceneObject& node)
{
  const TGLPipe& p = *node.As<TGLPipe>();
  return OwnGeometryKey(node, {p.Radius, float(p.Slices), float(p.SplineMode), float(p.Division)});
}
