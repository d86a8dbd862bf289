/*
 * Keeps meshes, line paths and textures from frame to frame, found again by keys made from what
 * they depend on. A changed source gives a new key rather than an update in place, and the old
 * entry ages until EndFrame removes it. EndFrame therefore has to run once a frame, as it advances
 * the count that ages are measured by. The destructors and the sweeps of meshes and textures
 * delete OpenGL objects, so they need the context current.
 */
#include "scene/gl/GpuCaches.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <string_view>
#include <unordered_map>

namespace {

// The oldest frame whose entries are kept. Were CacheKeepFrames 10, frame 25 would keep what was
// used in frame 15 or later.
unsigned KeepSince(unsigned frame) { return frame > CacheKeepFrames ? frame - CacheKeepFrames : 0; }

}  // namespace

TGeometryKey SharedGeometryKey(TGLNodeKind kind, std::initializer_list<float> values)
{
  TGeometryKey key;
  // The kind takes the first slot, so two kinds with equal measures do not share a mesh. Values
  // beyond the array are dropped, so geometry must not depend on more than fit.
  key.Values[0] = float(kind);
  std::size_t i = 1;
  for (float v : values)
    if (i < key.Values.size())
      key.Values[i++] = std::isnan(v) ? 0 : v;  // keys must order
  return key;
}

// For geometry that belongs to one node. The serial number keeps nodes apart, and a new change
// count makes the next lookup miss the outdated mesh.
TGeometryKey OwnGeometryKey(const TGLBaseSceneObject& node, std::initializer_list<float> values)
{
  TGeometryKey key = SharedGeometryKey(node.Kind(), values);
  key.Owner = node.SerialId();
  key.Changes = node.Changes();
  return key;
}

TMeshCache::~TMeshCache()
{
  Meshes.Clear([this](TGpuMesh& mesh) { Release(mesh); });
}

// glDeleteBuffers ignores 0, so a mesh without buffers can be released too.
void TMeshCache::Release(TGpuMesh& mesh)
{
  GL.glDeleteBuffers(1, &mesh.Buffer);
  GL.glDeleteBuffers(1, &mesh.IndexBuffer);
}

const TGpuMesh& TMeshCache::Get(const TGeometryKey& key, const TGLBaseSceneObject& node)
{
  return Get(key, [&] { return BuildSurface(node); });
}

void TMeshCache::Upload(TGpuMesh& mesh, const TSurfaceMesh& surface)
{
  // An array counts only if it has one entry for each position; otherwise vertices keep the
  // defaults, white and (0, 0).
  const bool colors = surface.Colors.size() == surface.Positions.size();
  const bool texCoords = surface.TexCoords.size() == surface.Positions.size();
  // The triangles share their corners: each distinct vertex is lit once.
  std::vector<TGpuVertex> vertices;
  std::vector<std::uint32_t> indices;
  // Vertices are compared byte by byte through views into corners. That vector has its full size
  // from the start, because growing it would move the bytes the views point to.
  std::unordered_map<std::string_view, std::uint32_t> known;
  std::vector<TGpuVertex> corners(surface.Positions.size());
  for (qsizetype i = 0; i < surface.Positions.size(); ++i) {
    TGpuVertex& v = corners[i];
    const TAffineVector& p = surface.Positions[i];
    const TAffineVector n = i < surface.Normals.size() ? surface.Normals[i] : TAffineVector{0, 0, 1};
    v = {{p.X, p.Y, p.Z}, {n.X, n.Y, n.Z}, {0, 0}, {1, 1, 1, 1}};
    if (texCoords) {
      v.TexCoord[0] = float(surface.TexCoords[i].x());
      v.TexCoord[1] = float(surface.TexCoords[i].y());
    }
    if (colors) {
      const TVector4f& c = surface.Colors[i];
      v.Color[0] = c.X, v.Color[1] = c.Y, v.Color[2] = c.Z, v.Color[3] = c.W;
    }
    // A square of two triangles has 6 corners but 4 distinct vertices, giving indices such as 0 1
    // 2 0 2 3. Corners that differ in normal, colour or texture coordinate stay apart.
    auto [it, added] = known.try_emplace(std::string_view(reinterpret_cast<const char*>(&v), sizeof v),
                                         std::uint32_t(vertices.size()));
    if (added)
      vertices.push_back(v);
    indices.push_back(it->second);
    // A triangle without area (at the pole of a sphere, say) covers nothing.
    if (indices.size() % 3 == 0) {
      // Indices are dropped three at a time, so their count stays in step with i and the last
      // three belong to positions i - 2 to i.
      const std::size_t t = indices.size() - 3;
      const TAffineVector a = surface.Positions[i - 2], b = surface.Positions[i - 1], c = surface.Positions[i];
      const float area = VectorLength(VectorCross(b - a, c - a));
      // Dividing by both lengths would give the sine of the corner at a, so the limit does not
      // depend on the triangle's size. Edges 2 and 3 at a right angle give 6 > 0.000006. The
      // negated test also drops corners that coincide and areas that are not a number.
      if (!(area > 1e-6f * VectorLength(b - a) * VectorLength(c - a)))
        indices.resize(t);
    }
  }
  // A mesh uploaded again keeps its buffers and only gets new contents.
  if (!mesh.Buffer) {
    GL.glGenBuffers(1, &mesh.Buffer);
    GL.glGenBuffers(1, &mesh.IndexBuffer);
  }
  GL.glBindBuffer(GL_ARRAY_BUFFER, mesh.Buffer);
  GL.glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(TGpuVertex)), vertices.data(), GL_STATIC_DRAW);
  GL.glBindBuffer(GL_ARRAY_BUFFER, 0);
  GL.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.IndexBuffer);
  GL.glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(std::uint32_t)), indices.data(),
                  GL_STATIC_DRAW);
  GL.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  mesh.IndexCount = int(indices.size());
  mesh.HasColors = colors;
  mesh.HasTexCoords = texCoords;
  // TSolidBatch reads small meshes from memory. Moving comes last, after the uploads and the count
  // have used the vectors; a large mesh clears copies an earlier upload may have left.
  if (vertices.size() <= TGpuMesh::SmallVertexCount) {
    mesh.Vertices = std::move(vertices);
    mesh.Indices = std::move(indices);
  } else {
    mesh.Vertices.clear();
    mesh.Indices.clear();
  }
}

void TMeshCache::Draw(TGLRenderContext& context, const TGpuMesh& mesh, bool textured)
{
  if (mesh.IndexCount == 0)
    return;
  const bool texCoords = textured && mesh.HasTexCoords;
  constexpr auto stride = GLsizei(sizeof(TGpuVertex));
  // Has to be bound before the pointer calls, which then take their last argument as an offset
  // into this buffer.
  GL.glBindBuffer(GL_ARRAY_BUFFER, mesh.Buffer);
  context.UseArrays(true, mesh.HasColors, texCoords);
  GL.glVertexPointer(3, GL_FLOAT, stride, reinterpret_cast<void*>(offsetof(TGpuVertex, Position)));
  GL.glNormalPointer(GL_FLOAT, stride, reinterpret_cast<void*>(offsetof(TGpuVertex, Normal)));
  if (texCoords)
    GL.glTexCoordPointer(2, GL_FLOAT, stride, reinterpret_cast<void*>(offsetof(TGpuVertex, TexCoord)));
  if (mesh.HasColors)
    GL.glColorPointer(4, GL_FLOAT, stride, reinterpret_cast<void*>(offsetof(TGpuVertex, Color)));
  GL.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.IndexBuffer);
  GL.glDrawElements(GL_TRIANGLES, mesh.IndexCount, GL_UNSIGNED_INT, nullptr);
  GL.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  GL.glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void TMeshCache::EndFrame()
{
  Meshes.Sweep(KeepSince(++Frame), [this](TGpuMesh& mesh) { Release(mesh); });
}

// Paths own no OpenGL objects, so there is nothing to release.
void TPathCache::EndFrame()
{
  Paths.Sweep(KeepSince(++Frame), [](TLinePath&) {});
}

TTextureCache::~TTextureCache()
{
  for (auto& [key, entry] : Textures)
    GL.glDeleteTextures(1, &entry.Texture);
  for (auto& [pattern, texture] : Patterns)
    GL.glDeleteTextures(1, &texture);
}

unsigned TTextureCache::Pattern(std::uint16_t pattern)
{
  unsigned& texture = Patterns[pattern];
  if (texture)
    return texture;
  std::array<unsigned char, 16> alpha{};
  // The lowest bit becomes the first texel: 0x00FF gives eight opaque texels, then eight clear
  // ones.
  for (std::size_t bit = 0; bit < alpha.size(); ++bit)
    alpha[bit] = pattern >> bit & 1 ? 255 : 0;
  GL.glGenTextures(1, &texture);
  GL.glBindTexture(GL_TEXTURE_1D, texture);
  GL.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  GL.glTexImage1D(GL_TEXTURE_1D, 0, GL_ALPHA8, GLsizei(alpha.size()), 0, GL_ALPHA, GL_UNSIGNED_BYTE, alpha.data());
  GL.glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // Nearest filtering keeps the bits sharp, and repeating lets the coordinate run past 1 along a
  // line.
  GL.glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  GL.glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  GL.glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  GL.glBindTexture(GL_TEXTURE_1D, 0);
  return texture;
}

unsigned TTextureCache::Get(const QImage& image, TTextureFilter magFilter)
{
  if (image.isNull())
    return 0;
  // cacheKey changes when an image is modified, so a changed image gets a new texture. The filter
  // is part of the key because it is a setting of the texture itself.
  TEntry& entry = Textures[{image.cacheKey(), magFilter}];
  entry.LastUsed = Frame;
  if (entry.Texture)
    return entry.Texture;
  // OpenGL counts rows from the bottom.
  const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888).mirrored();
  GL.glGenTextures(1, &entry.Texture);
  GL.glBindTexture(GL_TEXTURE_2D, entry.Texture);
  GL.glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  GL.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba.width(), rgba.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                  rgba.constBits());
  GL.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  GL.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter == TTextureFilter::tfNearest ? GL_NEAREST : GL_LINEAR);
  GL.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  GL.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  GL.glBindTexture(GL_TEXTURE_2D, 0);
  return entry.Texture;
}

// Pattern textures are not swept; they are few bytes each and stay until the destructor.
void TTextureCache::EndFrame()
{
  const unsigned keepSince = KeepSince(++Frame);
  for (auto it = Textures.begin(); it != Textures.end();)
    if (it->second.LastUsed < keepSince) {
      GL.glDeleteTextures(1, &it->second.Texture);
      it = Textures.erase(it);
    } else {
      ++it;
    }
}
