// Batches: consecutive draws that share their states, merged into one call. On a software
// renderer every call and every change of state is dear, so drawers add to a batch where they
// can; a batch is drawn when a draw of another style comes, when another batch takes over, and at
// the end of a stage (TGLRenderContext::FlushBatches), so the order of drawing stays the order of
// the nodes.
#pragma once

#include "scene/Materials.h"
#include "scene/VectorGeometry.h"

#include <QRectF>

#include <cstdint>
#include <vector>

class TGLRenderContext;
struct TGpuMesh;
struct TLinePath;

class TBatch {
public:
  virtual ~TBatch() = default;
  virtual void Flush(TGLRenderContext& context) = 0;
  // Drops what was added, drawing nothing.
  virtual void Discard() = 0;
};

// Textured quads (glyphs), drawn with the modelview current at the flush: unlit, blended by
// alpha, the texture's alpha times the quad's colour; a run of quads for each change of texture.
class TQuadBatch : public TBatch {
public:
  // uv.top() and uv.bottom() are the texture v of the quad's top and bottom edges.
  void Add(TGLRenderContext& context, unsigned texture, const TVector4f& color, const QRectF& quad, const QRectF& uv);
  void Flush(TGLRenderContext& context) override;
  void Discard() override;

private:
  struct TRun {
    unsigned Texture;
    std::size_t First;  // vertex
  };
  std::vector<TRun> Runs;
  std::vector<float> Vertices;  // x, y, u, v, r, g, b, a
};

// Lines of one style: solid polylines and lines of two points go in as their pieces, all in
// one call; patterned polylines as strips, so that the pattern runs on along them. Patterned
// lines are drawn as pieces too, each with the pattern's counter at its ends (texture
// coordinates), counted in window pixels as stippling counts: from 0 on each line of two points
// and on from the whole pixels reached along a polyline.
class TLineBatch : public TBatch {
public:
  struct TStyle {
    TMatrix4f Model;
    float Width = 1;
    std::uint16_t Pattern = 0xFFFF;
    bool AntiAliased = false;
    bool Blended = false;
    bool Segments = false;  // the path is pairs of points, else a polyline
    bool operator==(const TStyle&) const = default;
  };
  // The path's points in their own colours, or all in color when it is given.
  void Add(TGLRenderContext& context, const TStyle& style, const TLinePath& path, const TVector4f* color);
  void Flush(TGLRenderContext& context) override;
  void Discard() override;

private:
  void DrawPatterned(TGLRenderContext& context);
  TStyle Style;
  std::vector<TAffineVector> Points;
  std::vector<TVector4f> Colors;
  std::vector<int> Firsts, Counts;  // strips
  std::vector<float> Patterned;     // pieces: x, y, z, r, g, b, a, s w, 0, 0, w
};

// Small untextured solids that share their material but for the front diffuse colour, moved into
// scene coordinates here and lit in one call, the diffuse colour per vertex. Faces turned away
// from the eye are left out here when the material culls them.
class TSolidBatch : public TBatch {
public:
  static bool Accepts(const TGpuMesh& mesh, const TGLMaterial& material, bool textured);
  void Add(TGLRenderContext& context, const TGpuMesh& mesh, const TGLMaterial& material, const TMatrix4f& model);
  void Flush(TGLRenderContext& context) override;
  void Discard() override;

private:
  TGLMaterial Material;  // its front diffuse colour unused
  bool Mirrored = false;
  std::vector<float> Vertices;  // x, y, z, nx, ny, nz, r, g, b, a
  std::vector<std::uint32_t> Indices;
};
