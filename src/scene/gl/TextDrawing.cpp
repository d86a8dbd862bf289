// Texts (flat in 3D, at window positions, at the screen image of a 3D point) and HUD sprites.
// A text fills the box the scene library gives it (TextRectAt, the box picking uses); its glyph
// layout is kept by the glyph cache.
#include "scene/gl/NodeDrawers.h"

#include "scene/gl/GlyphCache.h"

#include "scene/Texts.h"

namespace {

// Adds the text's quads at the anchor; flip turns y upwards for texts lying in a plane.
void AddTextQuads(TGLRenderContext& context, const TGLTextBase& text, const QPointF& anchor, qreal scaleX, qreal scaleY,
                  bool flip)
{
  const TTextLayout& layout = context.Glyphs.Layout(text, scaleX, scaleY);
  for (const TTextLayout::TQuad& q : layout.Quads) {
    QRectF quad = q.Quad.translated(anchor);
    if (flip)
      quad = QRectF(quad.left(), -quad.top(), quad.width(), -quad.height());
    context.TextQuads.Add(context, q.Texture, text.ModulateColor, quad, q.Uv);
  }
}

bool HasText(const TGLTextBase& text) { return text.BitmapFont && !text.Text.isEmpty(); }

}  // namespace

bool AlwaysTranslucent(const TGLBaseSceneObject&)
{
  return true;
}

void DrawFlatText(TGLRenderContext& context, const TGLBaseSceneObject& node, const TMatrix4f& model)
{
  const TGLFlatText& text = *node.As<TGLFlatText>();
  if (!HasText(text))
    return;
  // Laid out at scale 1 (one font pixel a local unit): the model matrix scales it.
  context.FlushBatches();
  context.LoadModel(model);
  AddTextQuads(context, text, QPointF(0, 0), 1, 1, true);
  context.FlushBatches();
}

void DrawHUDText(TGLRenderContext& context, const TGLBaseSceneObject& node, const TMatrix4f&)
{
  const TGLHUDText& text = *node.As<TGLHUDText>();
  if (HasText(text))
    AddTextQuads(context, text, QPointF(text.Position.X, text.Position.Y), text.Scale.X, text.Scale.Y, false);
}

void DrawAbsoluteHUDText(TGLRenderContext& context, const TGLBaseSceneObject& node, const TMatrix4f& model)
{
  const TGLAbsoluteHUDText& text = *node.As<TGLAbsoluteHUDText>();
  if (!HasText(text) || !context.Buffer->Camera)
    return;
  const QVector4D origin = model.column(3);
  const TAffineVector screen = context.Buffer->WorldToScreen(TAffineVector{origin.x(), origin.y(), origin.z()});
  if (screen.Z < 0 || screen.Z > 1)
    return;  // behind the camera or beyond the far plane
  AddTextQuads(context, text, QPointF(screen.X, context.Buffer->Height() - screen.Y), text.Scale.X, text.Scale.Y,
               false);
}

void DrawHUDSprite(TGLRenderContext& context, const TGLBaseSceneObject& node, const TMatrix4f&)
{
  const TGLHUDSprite& sprite = *node.As<TGLHUDSprite>();
  const TGLMaterial& material = ResolvedMaterial(sprite.Material);
  const unsigned texture = material.TextureEnabled ? context.Textures.Get(material.Texture, material.MagFilter) : 0;
  context.FlushBatches();
  context.UseUnlit(material.BlendingMode);
  context.UseTexture(texture, true);
  context.UseColor(material.FrontProperties.Diffuse);
  const float x0 = sprite.Position.X - sprite.Width / 2, x1 = sprite.Position.X + sprite.Width / 2;
  const float y0 = sprite.Position.Y - sprite.Height / 2, y1 = sprite.Position.Y + sprite.Height / 2;
  // The image's top row is at v = 1.
  const float u0 = sprite.MirrorU ? 1 : 0, u1 = 1 - u0, v0 = sprite.MirrorV ? 0 : 1, v1 = 1 - v0;
  const float vertices[] = {x0, y0, u0, v0, x0, y1, u0, v1, x1, y1, u1, v1, x1, y0, u1, v0};
  context.UseArrays(false, false, texture != 0);
  context.GL.glVertexPointer(2, GL_FLOAT, 4 * sizeof(float), vertices);
  context.GL.glTexCoordPointer(2, GL_FLOAT, 4 * sizeof(float), vertices + 2);
  context.GL.glDrawArrays(GL_QUADS, 0, 4);
  context.UseTexture(0, true);
}
