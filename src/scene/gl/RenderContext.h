// What a node drawer works with during a frame: the OpenGL functions, the view, the caches, and
// the state helpers that put materials, lines and textures into effect.
//
// Drawers set every state they rely on through these helpers, so no drawer depends on the one
// before it. The renderer owns the depth writes (off while translucent nodes are drawn) and the
// depth test.
#pragma once

#include "scene/gl/Batches.h"

#include "scene/Camera.h"
#include "scene/Materials.h"

#include <QOpenGLFunctions_2_1>

#include <cstdint>
#include <vector>

using TGLFunctions = QOpenGLFunctions_2_1;

class TGlyphCache;
class TMeshCache;
class TPathCache;
class TTextureCache;

class TGLRenderContext {
public:
  TGLRenderContext(TGLFunctions& gl, TMeshCache& meshes, TPathCache& paths, TTextureCache& textures,
                   TGlyphCache& glyphs);

  TGLFunctions& GL;
  TMeshCache& Meshes;
  TPathCache& Paths;
  TTextureCache& Textures;
  TGlyphCache& Glyphs;
  TQuadBatch TextQuads;
  TLineBatch Lines;
  TSolidBatch Solids;

  // Makes batch the one being filled, drawing the one filled before.
  void Begin(TBatch& batch);
  // Draws the batch being filled; drawers that draw directly call it first.
  void FlushBatches();
  // Drops the batch being filled.
  void DiscardBatches();

  // The frame being drawn.
  const TGLSceneBuffer* Buffer = nullptr;
  TMatrix4f View;
  TMatrix4f Projection;
  // Where the camera looks from, in scene coordinates: a point (w = 1), or for a parallel
  // projection the direction towards the viewer (w = 0).
  TVector4f Eye;
  float PixelRatio = 1;  // device pixels per viewer pixel
  bool Multisampled = false;  // the target has several samples per pixel

  // Scene stage: modelview := View * model; faces wound counter-clockwise stay front faces under
  // a mirroring model matrix.
  void LoadModel(const TMatrix4f& model);
  // Screen pixels per local unit at the origin of model (0 behind the camera).
  float PixelsPerUnitAt(const TMatrix4f& model) const;
  // Window stage: projection onto the viewer's pixels (y downwards), identity modelview.
  void LoadWindowProjection();

  // Lit faces with the material's front and back properties, culling, polygon mode and blending;
  // the vertex colours (or the current colour) may take the place of some of them.
  enum class TColorSource { Material, Diffuse, AmbientAndDiffuse };
  void UseMaterial(const TGLMaterial& material, TColorSource colors = TColorSource::Material);
  // Unlit drawing in the given colour (or vertex colours), blended by mode.
  void UseUnlit(TBlendingMode mode);
  void UseColor(const TVector4f& color);
  // Lines: width in viewer pixels, smoothing.
  void UseLineStyle(float width, bool antiAliased);
  // The dashes of a 16-bit line pattern ($FFFF solid), bit 0 first, each bit a run of
  // PatternBitPixels() device pixels: the pattern's 1D texture, read at texture coordinate s (one
  // period of 16 bits a unit), takes out the fragments of clear bits. The texture coordinates go
  // in the texture coordinate array.
  void UseLinePattern(std::uint16_t pattern);
  float PatternBitPixels() const;
  // The texture on (0: off); modulate multiplies it by the colour, else it is laid over it.
  void UseTexture(unsigned texture, bool modulate);
  // Which client arrays are read besides positions.
  void UseArrays(bool normals, bool colors, bool texCoords);

  // Puts every state the drawers touch back to OpenGL's defaults.
  void ResetState();

private:
  void UseBlending(TBlendingMode mode);
  TBatch* Filling = nullptr;
};

// Whether the matrix mirrors (turns the winding of faces round).
bool IsMirroring(const TMatrix4f& m);

// The material a node is drawn with: the library material it names when that exists, else its own.
const TGLMaterial& ResolvedMaterial(const TGLMaterial& material);
