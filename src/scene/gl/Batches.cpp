/*
 * Gathers quads, lines and small solids in plain vectors and hands each batch to OpenGL from
 * client memory in as few calls as its states allow. Add of the line and solid batches first
 * flushes what is stored if the new draw cannot share its states; each Add then calls
 * context.Begin and appends. Flush sets the states, points OpenGL at the vectors, draws, and ends
 * in Discard. Because the pointers are addresses, no buffer may be bound while a batch draws;
 * TMeshCache::Draw unbinds its buffers for the same reason.
 */
#include "scene/gl/Batches.h"

#include "scene/gl/GpuCaches.h"
#include "scene/gl/RenderContext.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

bool SameLighting(const TGLFaceProperties& a, const TGLFaceProperties& b)
{
  return a.Ambient == b.Ambient && a.Specular == b.Specular && a.Emission == b.Emission && a.Shininess == b.Shininess;
}

bool Culls(const TGLMaterial& material) { return material.FaceCulling != TFaceCulling::fcNoCull; }

// Whether two materials draw alike once the front diffuse colour comes from the vertices. Culled
// back faces never show, so their properties do not count.
bool SameBatchMaterial(const TGLMaterial& a, const TGLMaterial& b)
{
  // Only whether a material culls is compared, not which culling it names. Once both sides agree
  // on that, Culls(a) in the last term speaks for both materials.
  return a.BlendingMode == b.BlendingMode && Culls(a) == Culls(b) && a.PolygonMode == b.PolygonMode
         && SameLighting(a.FrontProperties, b.FrontProperties)
         && (Culls(a) || SameLighting(a.BackProperties, b.BackProperties));
}

}  // namespace

void TQuadBatch::Add(TGLRenderContext& context, unsigned texture, const TVector4f& color, const QRectF& quad,
                     const QRectF& uv)
{
  context.Begin(*this);
  // A run stores only its first vertex; its end is the start of the next run or the end of
  // Vertices. Two quads of texture 5 and one of texture 7 give runs starting at vertices 0 and 8,
  // drawn as 8 and 4 vertices.
  if (Runs.empty() || Runs.back().Texture != texture)
    Runs.push_back({texture, Vertices.size() / 8});
  const float x0 = float(quad.left()), x1 = float(quad.right()), y0 = float(quad.top()), y1 = float(quad.bottom());
  const float u0 = float(uv.left()), u1 = float(uv.right()), v0 = float(uv.top()), v1 = float(uv.bottom());
  // The corners go round the edge: top left, bottom left, bottom right, top right. GL_QUADS needs
  // this order; row by row the quad would cross itself.
  for (auto [x, y, u, v] : {std::array{x0, y0, u0, v0}, std::array{x0, y1, u0, v1}, std::array{x1, y1, u1, v1},
                            std::array{x1, y0, u1, v0}})
    Vertices.insert(Vertices.end(), {x, y, u, v, color.X, color.Y, color.Z, color.W});
}

void TQuadBatch::Flush(TGLRenderContext& context)
{
  if (Vertices.empty())
    return;
  TGLFunctions& gl = context.GL;
  context.UseUnlit(TBlendingMode::bmTransparency);
  context.UseArrays(false, true, true);
  constexpr GLsizei stride = 8 * sizeof(float);
  gl.glVertexPointer(2, GL_FLOAT, stride, Vertices.data());
  gl.glTexCoordPointer(2, GL_FLOAT, stride, Vertices.data() + 2);
  gl.glColorPointer(4, GL_FLOAT, stride, Vertices.data() + 4);
  const std::size_t vertices = Vertices.size() / 8;
  for (std::size_t run = 0; run < Runs.size(); ++run) {
    const std::size_t end = run + 1 < Runs.size() ? Runs[run + 1].First : vertices;
    context.UseTexture(Runs[run].Texture, true);
    gl.glDrawArrays(GL_QUADS, GLint(Runs[run].First), GLsizei(end - Runs[run].First));
  }
  context.UseTexture(0, true);
  Discard();
}

// clear() keeps the capacity, so the next quads go into memory already allocated.
void TQuadBatch::Discard()
{
  Runs.clear();
  Vertices.clear();
}

void TLineBatch::Add(TGLRenderContext& context, const TStyle& style, const TLinePath& path, const TVector4f* color)
{
  // Drawn as pieces unless a pattern has to run on along a polyline.
  TStyle key = style;
  // style.Segments says how to read the path, key.Segments how it is stored. A solid polyline of 4
  // points becomes 3 pieces, 6 vertices, and can share a call with separate lines; a patterned one
  // of 4 points stays a strip.
  key.Segments = style.Segments || style.Pattern == 0xFFFF || path.Points.size() <= 2;
  // Must come before Style is overwritten, as Flush draws the stored points with the old Style. An
  // empty batch takes on any style without a flush.
  if (!Points.empty() && !(key == Style))
    Flush(context);
  context.Begin(*this);
  Style = key;
  const std::size_t n = path.Points.size();
  // Without color, path.Colors is read at the same index as path.Points, so it needs an entry for
  // each point used.
  auto add = [&](std::size_t i) {
    Points.push_back(path.Points[i]);
    Colors.push_back(color ? *color : path.Colors[i]);
  };
  // With 5 points the pairs are (0, 1) and (2, 3), and point 4 is dropped.
  if (style.Segments) {
    // Pairs only: an odd point out would shift the pairs of the next path.
    for (std::size_t i = 0; i + 1 < n; i += 2)
      add(i), add(i + 1);
  } else if (key.Segments) {
    // Inner points are stored twice, as the end of one piece and the start of the next. Testing i
    // + 1 < n rather than i < n - 1 keeps an empty path from wrapping round the unsigned count.
    for (std::size_t i = 0; i + 1 < n; ++i)
      add(i), add(i + 1);
  } else {
    // Taken before the points are added, so it is the index of the strip's first point. Strips
    // have at least 3 points, since shorter paths went in as pieces.
    Firsts.push_back(int(Points.size()));
    Counts.push_back(int(n));
    for (std::size_t i = 0; i < n; ++i)
      add(i);
  }
}

void TLineBatch::Flush(TGLRenderContext& context)
{
  if (Points.empty())
    return;
  TGLFunctions& gl = context.GL;
  // The points are still in the coordinates of their model, which is why Model is part of the
  // style and a change of it ends the batch.
  context.LoadModel(Style.Model);
  context.UseUnlit(Style.Blended ? TBlendingMode::bmTransparency : TBlendingMode::bmOpaque);
  context.UseTexture(0, true);
  context.UseLineStyle(Style.Width, Style.AntiAliased);
  if (Style.Pattern != 0xFFFF) {
    DrawPatterned(context);
  } else {
    context.UseArrays(false, true, false);
    gl.glVertexPointer(3, GL_FLOAT, 0, Points.data());
    gl.glColorPointer(4, GL_FLOAT, 0, Colors.data());
    if (Style.Segments)
      gl.glDrawArrays(GL_LINES, 0, GLsizei(Points.size()));
    else
      gl.glMultiDrawArrays(GL_LINE_STRIP, Firsts.data(), Counts.data(), GLsizei(Firsts.size()));
  }
  Discard();
}

void TLineBatch::Discard()
{
  Points.clear();
  Colors.clear();
  Firsts.clear();
  Counts.clear();
}

// Projects each point to window pixels to measure the pieces, then draws them from their model
// coordinates with the measured length as texture coordinate.
void TLineBatch::DrawPatterned(TGLRenderContext& context)
{
  const TMatrix4f toClip = context.Projection * context.View * Style.Model;
  const float width = float(context.Buffer->Width()) * context.PixelRatio;
  const float height = float(context.Buffer->Height()) * context.PixelRatio;
  // The 16 bits of the pattern in pixels, so that counter / period counts turns of the pattern: at
  // one pixel a bit, a counter of 40 is 2.5 turns.
  const float period = 16 * context.PatternBitPixels();
  const bool euclidean = Style.AntiAliased || context.Multisampled;
  struct TSeen {
    float X, Y, W;
  };
  auto see = [&](const TAffineVector& p) {
    const QVector4D clip = toClip * QVector4D(p.X, p.Y, p.Z, 1);
    // A w of zero is replaced for the division only; the vertex still gets the real w.
    const float w = clip.w() != 0 ? clip.w() : 1e-6f;
    return TSeen{(clip.x() / w + 1) * width / 2, (clip.y() / w + 1) * height / 2, clip.w()};
  };
  Patterned.clear();
  // With counter 8, period 16 and w 2 the vertex gets s = 1 and q = 2, and the division gives back
  // half a turn. The zeros between them are t and r.
  auto add = [&](std::size_t i, const TSeen& seen, float counter) {
    const TAffineVector& p = Points[i];
    const TVector4f& c = Colors[i];
    // s times w, divided out again by q = w: s runs evenly along the line in the window.
    Patterned.insert(Patterned.end(), {p.X, p.Y, p.Z, c.X, c.Y, c.Z, c.W, counter / period * seen.W, 0, 0, seen.W});
  };
  // A line of two points or a polyline, its counter starting at 0.
  auto run = [&](std::size_t first, std::size_t count) {
    float counter = 0;
    TSeen a = see(Points[first]);
    for (std::size_t i = first; i + 1 < first + count; ++i) {
      const TSeen b = see(Points[i + 1]);
      // For dx 30 and dy 40 the length is 50 along the line but 40 along the major axis.
      const float dx = std::abs(b.X - a.X), dy = std::abs(b.Y - a.Y);
      // Smoothed lines and lines on a multisampled target count along their length, others
      // along their major axis.
      const float length = euclidean ? std::hypot(dx, dy) : std::max(dx, dy);
      // A piece whose length is infinite or not a number is left out and does not advance the
      // counter, which it would spoil for the rest of the polyline.
      if (std::isfinite(length)) {
        // Only the start is rounded down; counter keeps its fraction, so rounding does not add up.
        // After pieces of 10.6 and 5 pixels, the second has run from 10 to 15, counter is 15.6 and
        // a third starts at 15.
        const float start = std::floor(counter);
        add(i, a, start);
        add(i + 1, b, start + length);
        counter += length;
      }
      a = b;
    }
  };
  if (Style.Segments)
    for (std::size_t i = 0; i + 1 < Points.size(); i += 2)
      run(i, 2);
  else
    for (std::size_t strip = 0; strip < Firsts.size(); ++strip)
      run(std::size_t(Firsts[strip]), std::size_t(Counts[strip]));
  if (Patterned.empty())
    return;
  TGLFunctions& gl = context.GL;
  context.UseArrays(false, true, true);
  context.UseLinePattern(Style.Pattern);
  constexpr GLsizei stride = 11 * sizeof(float);
  gl.glVertexPointer(3, GL_FLOAT, stride, Patterned.data());
  gl.glColorPointer(4, GL_FLOAT, stride, Patterned.data() + 3);
  gl.glTexCoordPointer(4, GL_FLOAT, stride, Patterned.data() + 7);
  gl.glDrawArrays(GL_LINES, 0, GLsizei(Patterned.size() / 11));
  // Back to the solid pattern, so that later draws do not inherit this one.
  context.UseLinePattern(0xFFFF);
}

// A solid qualifies if one colour per vertex can stand for all it shows: no texture, no colours of
// its own, and a visible back in the front's diffuse colour. Its vertices must also still be in
// memory, which TMeshCache::Upload grants only to small meshes.
bool TSolidBatch::Accepts(const TGpuMesh& mesh, const TGLMaterial& material, bool textured)
{
  return !textured && !mesh.HasColors && !mesh.Vertices.empty()
         && (Culls(material) || material.BackProperties.Diffuse == material.FrontProperties.Diffuse);
}

void TSolidBatch::Add(TGLRenderContext& context, const TGpuMesh& mesh, const TGLMaterial& material,
                      const TMatrix4f& model)
{
  // A mirroring model reverses the winding of its triangles. Flush sets glFrontFace once for the
  // whole batch, so mirrored and unmirrored solids cannot share one.
  const bool mirrored = IsMirroring(model);
  if (!Indices.empty() && (mirrored != Mirrored || !SameBatchMaterial(material, Material)))
    Flush(context);
  context.Begin(*this);
  if (Indices.empty()) {
    Material = material;
    Mirrored = mirrored;
  }
  // The mesh counts its indices from 0; first moves them past the vertices already stored, whether
  // or not an index uses those.
  const auto first = std::uint32_t(Vertices.size() / 10);
  const std::size_t firstFloat = Vertices.size();
  const float* m = model.constData();  // column major
  // Normals need the inverse transpose to stay perpendicular to their faces under uneven scaling.
  // Like the model it is column major, so n[0], n[3], n[6] form a row.
  const QMatrix3x3 normalMatrix = model.normalMatrix();
  const float* n = normalMatrix.constData();
  const TVector4f& c = material.FrontProperties.Diffuse;
  for (const TGpuVertex& v : mesh.Vertices) {
    const float x = v.Position[0], y = v.Position[1], z = v.Position[2];
    const float nx = v.Normal[0], ny = v.Normal[1], nz = v.Normal[2];
    Vertices.insert(Vertices.end(), {m[0] * x + m[4] * y + m[8] * z + m[12], m[1] * x + m[5] * y + m[9] * z + m[13],
                                     m[2] * x + m[6] * y + m[10] * z + m[14], n[0] * nx + n[3] * ny + n[6] * nz,
                                     n[1] * nx + n[4] * ny + n[7] * nz, n[2] * nx + n[5] * ny + n[8] * nz, c.X, c.Y,
                                     c.Z, c.W});
  }
  const bool cull = Culls(material) && material.PolygonMode == TPolygonMode::pmFill;
  const TVector4f& eye = context.Eye;
  // Reads positions back from Vertices, so the test below works in scene coordinates, as Eye does.
  auto at = [&](std::uint32_t i) {
    const float* p = &Vertices[firstFloat + 10 * std::size_t(i)];
    return TAffineVector{p[0], p[1], p[2]};
  };
  for (std::size_t t = 0; t + 2 < mesh.Indices.size(); t += 3) {
    const std::uint32_t a = mesh.Indices[t], b = mesh.Indices[t + 1], c = mesh.Indices[t + 2];
    if (cull) {
      const TAffineVector pa = at(a);
      // With W 1 this is the vector from the corner to the eye; with W 0 it is the eye's
      // direction, the same for every triangle.
      const TAffineVector toEye = eye.Affine() - pa * eye.W;
      // For corners (0,0,0), (1,0,0), (0,1,0) and an eye at (0,0,5) the normal is (0,0,1) and the
      // product 5: kept, or skipped if mirrored, where the winding means the opposite side.
      if ((VectorDot(VectorCross(at(b) - pa, at(c) - pa), toEye) < 0) != mirrored)
        continue;
    }
    Indices.insert(Indices.end(), {first + a, first + b, first + c});
  }
}

void TSolidBatch::Flush(TGLRenderContext& context)
{
  if (Indices.empty())
    return;
  TGLFunctions& gl = context.GL;
  // The identity, as Add has already applied each solid's model.
  context.LoadModel(TMatrix4f());
  gl.glFrontFace(Mirrored ? GL_CW : GL_CCW);
  context.UseMaterial(Material, TGLRenderContext::TColorSource::Diffuse);
  context.UseTexture(0, true);
  context.UseArrays(true, true, false);
  constexpr GLsizei stride = 10 * sizeof(float);
  gl.glVertexPointer(3, GL_FLOAT, stride, Vertices.data());
  gl.glNormalPointer(GL_FLOAT, stride, Vertices.data() + 3);
  gl.glColorPointer(4, GL_FLOAT, stride, Vertices.data() + 6);
  gl.glDrawElements(GL_TRIANGLES, GLsizei(Indices.size()), GL_UNSIGNED_INT, Indices.data());
  Discard();
}

// Material and Mirrored may stay: with Indices empty, the next Add replaces both.
void TSolidBatch::Discard()
{
  Vertices.clear();
  Indices.clear();
}
