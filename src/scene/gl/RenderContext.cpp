/*
 * Puts the view, materials, line styles and textures of a frame into OpenGL's fixed-function
 * state, and decides when batched geometry is drawn. Buffer, View, Projection and PixelRatio have
 * to be set before the helpers that read them. At most one batch is being filled at a time, and
 * moving to another draws the first, which keeps the drawing order. The helpers overlap on
 * blending and texturing, so the order in which a drawer calls them matters.
 */
#include "scene/gl/RenderContext.h"

#include "scene/gl/GpuCaches.h"

#include <algorithm>

namespace {

// Each colour is passed by the address of its X, so OpenGL reads four floats in a row from there:
// X, Y, Z and W must lie next to each other.
void SetFace(TGLFunctions& gl, GLenum face, const TGLFaceProperties& properties)
{
  gl.glMaterialfv(face, GL_AMBIENT, &properties.Ambient.X);
  gl.glMaterialfv(face, GL_DIFFUSE, &properties.Diffuse.X);
  gl.glMaterialfv(face, GL_SPECULAR, &properties.Specular.X);
  gl.glMaterialfv(face, GL_EMISSION, &properties.Emission.X);
  // OpenGL rejects a shininess outside 0 to 128 and would keep the previous one; 200 becomes 128
  // here.
  gl.glMaterialf(face, GL_SHININESS, std::clamp(properties.Shininess, 0.0f, 128.0f));
}

GLenum PolygonMode(TPolygonMode mode)
{
  switch (mode) {
  case TPolygonMode::pmLines:
    return GL_LINE;
  case TPolygonMode::pmPoints:
    return GL_POINT;
  case TPolygonMode::pmFill:
    break;
  }
  return GL_FILL;
}

}  // namespace

// Only references are kept, so the functions and caches must outlive the context.
TGLRenderContext::TGLRenderContext(TGLFunctions& gl, TMeshCache& meshes, TPathCache& paths,
                                   TTextureCache& textures, TGlyphCache& glyphs)
    : GL(gl), Meshes(meshes), Paths(paths), Textures(textures), Glyphs(glyphs)
{
}

// Leaves the projection alone: after LoadWindowProjection the scene's projection has to be loaded
// again before solids are drawn.
void TGLRenderContext::LoadModel(const TMatrix4f& model)
{
  const TMatrix4f modelView = View * model;
  GL.glMatrixMode(GL_MODELVIEW);
  GL.glLoadMatrixf(modelView.constData());
  // A mirroring matrix turns the winding of the faces round.
  GL.glFrontFace(IsMirroring(model) ? GL_CW : GL_CCW);
}

float TGLRenderContext::PixelsPerUnitAt(const TMatrix4f& model) const
{
  // Column 3 of model is its origin in scene coordinates. With a perspective projection w is the
  // depth in front of the eye, so zero or less means there is no usable size.
  const QVector4D clip = Projection * (View * model).column(3);
  if (clip.w() <= 0)
    return 0;
  // The longest axis counts, so an unevenly scaled node is measured by its largest extent.
  const float scale = std::max({model.column(0).toVector3D().length(), model.column(1).toVector3D().length(),
                                model.column(2).toVector3D().length()});
  // Clip x from -w to w spans the buffer's width. With scale 2, Projection(0, 0) 1.5, width 800
  // and w 10 this gives 2 * 1.5 * 800 / 2 / 10 = 120 pixels.
  return scale * Projection(0, 0) * float(Buffer->Width()) / 2 / clip.w();
}

void TGLRenderContext::LoadWindowProjection()
{
  TMatrix4f projection;
  // Bottom is the height and top is 0, which makes y grow downwards.
  projection.ortho(0, float(Buffer->Width()), float(Buffer->Height()), 0, -1, 1);
  GL.glMatrixMode(GL_PROJECTION);
  GL.glLoadMatrixf(projection.constData());
  GL.glMatrixMode(GL_MODELVIEW);
  GL.glLoadIdentity();
  // A mirroring model may have left clockwise faces as the front ones.
  GL.glFrontFace(GL_CCW);
}

void TGLRenderContext::UseBlending(TBlendingMode mode)
{
  switch (mode) {
  case TBlendingMode::bmOpaque:
    GL.glDisable(GL_BLEND);
    return;
  case TBlendingMode::bmAdditive:
    GL.glEnable(GL_BLEND);
    // The destination is kept whole, so overlapping additive faces give the same sum in either
    // order, up to clamping.
    GL.glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    return;
  case TBlendingMode::bmTransparency:
  case TBlendingMode::bmModulate:
    GL.glEnable(GL_BLEND);
    GL.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    return;
  }
}

void TGLRenderContext::Begin(TBatch& batch)
{
  // Asking again for the batch already being filled lets it grow; only a change of batch costs a
  // draw.
  if (Filling && Filling != &batch)
    Filling->Flush(*this);
  Filling = &batch;
}

void TGLRenderContext::FlushBatches()
{
  if (Filling)
    Filling->Flush(*this);
  Filling = nullptr;
}

void TGLRenderContext::DiscardBatches()
{
  // What was collected never reaches OpenGL, and clearing Filling keeps the next Begin from
  // flushing it.
  if (Filling)
    Filling->Discard();
  Filling = nullptr;
}

void TGLRenderContext::UseMaterial(const TGLMaterial& material, TColorSource colors)
{
  GL.glEnable(GL_LIGHTING);
  SetFace(GL, GL_FRONT, material.FrontProperties);
  SetFace(GL, GL_BACK, material.BackProperties);
  if (colors == TColorSource::Material) {
    GL.glDisable(GL_COLOR_MATERIAL);
  } else {
    // The tracked properties are chosen before tracking is enabled, because enabling copies the
    // current colour into them at once.
    GL.glColorMaterial(GL_FRONT_AND_BACK, colors == TColorSource::Diffuse ? GL_DIFFUSE : GL_AMBIENT_AND_DIFFUSE);
    GL.glEnable(GL_COLOR_MATERIAL);
  }
  // The buffer's default culls the back faces; only faces seen from behind need their back lit.
  if (material.FaceCulling == TFaceCulling::fcNoCull) {
    // With both sides visible, two-sided lighting gives back faces the back properties and a
    // reversed normal.
    GL.glDisable(GL_CULL_FACE);
    GL.glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
  } else {
    GL.glEnable(GL_CULL_FACE);
    GL.glCullFace(GL_BACK);
    GL.glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
  }
  GL.glPolygonMode(GL_FRONT_AND_BACK, PolygonMode(material.PolygonMode));
  UseBlending(material.BlendingMode);
}

// Texturing is left as it was, so callers also choose it with UseTexture or UseLinePattern.
void TGLRenderContext::UseUnlit(TBlendingMode mode)
{
  GL.glDisable(GL_LIGHTING);
  GL.glDisable(GL_COLOR_MATERIAL);
  GL.glDisable(GL_CULL_FACE);
  GL.glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  UseBlending(mode);
}

void TGLRenderContext::UseColor(const TVector4f& color)
{
  GL.glColor4f(color.X, color.Y, color.Z, color.W);
}

void TGLRenderContext::UseLineStyle(float width, bool antiAliased)
{
  // OpenGL refuses a width of 0 or less, hence the floor. Width 1.5 at ratio 2 gives 3 device
  // pixels.
  GL.glLineWidth(std::max(width * PixelRatio, 0.1f));
  if (antiAliased) {
    GL.glEnable(GL_LINE_SMOOTH);
    GL.glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    // Smoothing needs blending even for opaque lines.
    GL.glEnable(GL_BLEND);
    // Call this after UseUnlit or UseMaterial, whose opaque mode would switch the blending off
    // again. Without smoothing, the blending they chose stays.
    GL.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  } else {
    GL.glDisable(GL_LINE_SMOOTH);
  }
}

// Not by stippling: the software renderer stipples by cutting every line into its dashes, each
// then drawn on its own, which costs more than the lines themselves.
void TGLRenderContext::UseLinePattern(std::uint16_t pattern)
{
  if (pattern == 0xFFFF) {
    GL.glDisable(GL_TEXTURE_1D);
    GL.glDisable(GL_ALPHA_TEST);
    return;
  }
  // When both are enabled the 2D texture wins over the 1D one, and the pattern would not show.
  GL.glDisable(GL_TEXTURE_2D);
  GL.glEnable(GL_TEXTURE_1D);
  GL.glBindTexture(GL_TEXTURE_1D, Textures.Pattern(pattern));
  GL.glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  // Clear bits leave neither colour nor depth.
  GL.glEnable(GL_ALPHA_TEST);
  // Modulating by a texel of alpha 0 gives alpha 0, which fails this test. For 0x00FF the first
  // half of each period is drawn and the second half dropped. The test stays on until
  // UseLinePattern(0xFFFF) or ResetState.
  GL.glAlphaFunc(GL_GREATER, 0);
}

float TGLRenderContext::PatternBitPixels() const
{
  // Whole pixels keep the dashes even: ratio 1.25 gives 1, 1.5 gives 2, and tiny ratios still give
  // 1.
  return float(std::max(1, int(PixelRatio + 0.5f)));
}

void TGLRenderContext::UseTexture(unsigned texture, bool modulate)
{
  if (!texture) {
    GL.glDisable(GL_TEXTURE_2D);
    return;
  }
  GL.glEnable(GL_TEXTURE_2D);
  GL.glBindTexture(GL_TEXTURE_2D, texture);
  // GL_DECAL mixes by the texture's alpha and keeps the alpha of the colour.
  GL.glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, modulate ? GL_MODULATE : GL_DECAL);
}

void TGLRenderContext::UseArrays(bool normals, bool colors, bool texCoords)
{
  GL.glEnableClientState(GL_VERTEX_ARRAY);
  // Unused arrays are switched off explicitly, since an enabled one would be read through whatever
  // pointer it was last given.
  auto use = [this](GLenum array, bool on) {
    if (on)
      GL.glEnableClientState(array);
    else
      GL.glDisableClientState(array);
  };
  use(GL_NORMAL_ARRAY, normals);
  use(GL_COLOR_ARRAY, colors);
  use(GL_TEXTURE_COORD_ARRAY, texCoords);
}

void TGLRenderContext::ResetState()
{
  // What a painter on the same context (the overlay) may leave behind.
  GL.glUseProgram(0);
  // Texture bindings and enables act on the active unit, so unit 0 is selected before they are
  // reset.
  GL.glActiveTexture(GL_TEXTURE0);
  for (GLuint attribute = 0; attribute < 4; ++attribute)
    GL.glDisableVertexAttribArray(attribute);
  GL.glDisable(GL_SCISSOR_TEST);
  GL.glDisable(GL_STENCIL_TEST);
  for (GLenum array : {GL_VERTEX_ARRAY, GL_NORMAL_ARRAY, GL_COLOR_ARRAY, GL_TEXTURE_COORD_ARRAY})
    GL.glDisableClientState(array);
  // While a buffer is bound, array pointers are taken as offsets into it; client memory needs none
  // bound.
  GL.glBindBuffer(GL_ARRAY_BUFFER, 0);
  GL.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  GL.glBindTexture(GL_TEXTURE_2D, 0);
  GL.glBindTexture(GL_TEXTURE_1D, 0);
  // Depth testing and normal rescaling end up off too, and no helper here turns them on: the
  // caller has to after a reset.
  for (GLenum capability : {GL_TEXTURE_1D, GL_TEXTURE_2D, GL_LIGHTING, GL_COLOR_MATERIAL, GL_CULL_FACE, GL_BLEND,
                            GL_LINE_STIPPLE, GL_LINE_SMOOTH, GL_ALPHA_TEST, GL_DEPTH_TEST, GL_NORMALIZE})
    GL.glDisable(capability);
  // With depth writes off, clearing the depth buffer would have no effect.
  GL.glDepthMask(GL_TRUE);
  GL.glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  GL.glFrontFace(GL_CCW);
  GL.glLineWidth(1);
  GL.glColor4f(1, 1, 1, 1);
  GL.glBlendFunc(GL_ONE, GL_ZERO);
  GL.glAlphaFunc(GL_ALWAYS, 0);
  GL.glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  GL.glMatrixMode(GL_PROJECTION);
  GL.glLoadIdentity();
  GL.glMatrixMode(GL_MODELVIEW);
  GL.glLoadIdentity();
}

bool IsMirroring(const TMatrix4f& m)
{
  // The determinant of the upper 3x3 part; translation plays no role. Scaling by (-1, 1, 1) gives
  // -1 and mirrors, (-1, -1, 1) gives 1 and is a mere half turn. A flattened matrix with 0 counts
  // as not mirroring.
  const float determinant = m(0, 0) * (m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1))
                            - m(0, 1) * (m(1, 0) * m(2, 2) - m(1, 2) * m(2, 0))
                            + m(0, 2) * (m(1, 0) * m(2, 1) - m(1, 1) * m(2, 0));
  return determinant < 0;
}

const TGLMaterial& ResolvedMaterial(const TGLMaterial& material)
{
  // An unknown name falls back to the node's own material. The lookup goes one level deep: a
  // library material's own reference is not followed. The result refers into the library or to the
  // argument, so it lasts no longer than they do.
  if (material.MaterialLibrary && !material.LibMaterialName.isEmpty())
    if (const TGLLibMaterial* named = material.MaterialLibrary->LibMaterialByName(material.LibMaterialName))
      return named->Material;
  return material;
}
