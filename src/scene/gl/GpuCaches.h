// What the renderer keeps between frames: tessellated meshes in vertex buffers, the drawn paths
// of lines and grids, and textures of images.
//
// A geometry key holds what a shape is built from. Shapes given only by their sizes (spheres,
// cones, cubes, ...) are shared by every node of the same sizes; shapes built from a node's own
// lists (pipes, polygons, meshes, lines) belong to that node and are rebuilt when its key changes
// (the node's change counter is part of it). Entries not used for a while are dropped, which
// also frees those of deleted nodes.
#pragma once

#include "scene/SceneGeometry.h"
#include "scene/gl/RenderContext.h"

#include <QImage>

#include <array>
#include <compare>
#include <initializer_list>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

struct TGeometryKey {
  std::uint64_t Owner = 0;  // the node's serial for its own shape; 0 for a shared shape
  unsigned Changes = 0;     // the node's change counter
  std::array<float, 12> Values{};
  auto operator<=>(const TGeometryKey&) const = default;
};

// The key of a shape shared by every node of its kind with the same values.
TGeometryKey SharedGeometryKey(TGLNodeKind kind, std::initializer_list<float> values);
// The key of a shape built from the node's own lists (and the values).
TGeometryKey OwnGeometryKey(const TGLBaseSceneObject& node, std::initializer_list<float> values);

// Entries of a cache by geometry key, with their last use.
template <class T>
class TKeyedCache {
public:
  // The entry of key; make(T&) fills a new one, or refills a node's entry whose key changed.
  template <class Make>
  T& Get(const TGeometryKey& key, unsigned frame, Make make)
  {
    TEntry* entry = nullptr;
    if (key.Owner) {
      auto [it, added] = Owned.try_emplace(key.Owner);
      entry = &it->second;
      if (!added && entry->Key != key) {
        make(entry->Value);
        entry->Key = key;
      } else if (added) {
        entry->Key = key;
        make(entry->Value);
      }
    } else {
      auto [it, added] = Shared.try_emplace(key);
      entry = &it->second;
      if (added)
        make(entry->Value);
    }
    entry->LastUsed = frame;
    return entry->Value;
  }
  // Drops the entries not used since frame keepSince; release(T&) frees what an entry holds.
  template <class Release>
  void Sweep(unsigned keepSince, Release release)
  {
    auto sweep = [&](auto& map) {
      for (auto it = map.begin(); it != map.end();)
        if (it->second.LastUsed < keepSince) {
          release(it->second.Value);
          it = map.erase(it);
        } else {
          ++it;
        }
    };
    sweep(Shared);
    sweep(Owned);
  }
  template <class Release>
  void Clear(Release release)
  {
    Sweep(~0u, release);
  }

private:
  struct TEntry {
    TGeometryKey Key;
    T Value{};
    unsigned LastUsed = 0;
  };
  std::map<TGeometryKey, TEntry> Shared;
  std::unordered_map<std::uint64_t, TEntry> Owned;
};

struct TGpuVertex {
  float Position[3];
  float Normal[3];
  float TexCoord[2];
  float Color[4];
};

// A tessellated mesh in vertex buffers (each distinct vertex once, three indices per triangle);
// small meshes keep their vertices here too, for batches.
struct TGpuMesh {
  unsigned Buffer = 0;
  unsigned IndexBuffer = 0;
  int IndexCount = 0;
  bool HasColors = false;
  bool HasTexCoords = false;
  std::vector<TGpuVertex> Vertices;
  std::vector<std::uint32_t> Indices;

  static constexpr int SmallVertexCount = 2000;
};

class TMeshCache {
public:
  explicit TMeshCache(TGLFunctions& gl) : GL(gl) {}
  ~TMeshCache();  // needs the context current
  TMeshCache(const TMeshCache&) = delete;
  TMeshCache& operator=(const TMeshCache&) = delete;

  // The mesh of key, tessellated from node (BuildSurface) when missing or out of date.
  const TGpuMesh& Get(const TGeometryKey& key, const TGLBaseSceneObject& node);
  // The same with the tessellation build() answers.
  template <class Build>
  const TGpuMesh& Get(const TGeometryKey& key, Build build)
  {
    return Meshes.Get(key, Frame, [&](TGpuMesh& mesh) { Upload(mesh, build()); });
  }
  // Draws the mesh with the current material (texture coordinates only when textured).
  void Draw(TGLRenderContext& context, const TGpuMesh& mesh, bool textured);
  void EndFrame();

private:
  void Upload(TGpuMesh& mesh, const TSurfaceMesh& surface);
  void Release(TGpuMesh& mesh);
  TGLFunctions& GL;
  TKeyedCache<TGpuMesh> Meshes;
  unsigned Frame = 1;
};

// The polyline a line kind draws, in local coordinates.
struct TLinePath {
  std::vector<TAffineVector> Points;
  std::vector<TVector4f> Colors;  // one per point
};

class TPathCache {
public:
  // The path of key; fill(TLinePath&) makes it (from empty) when missing or out of date.
  template <class Fill>
  const TLinePath& Get(const TGeometryKey& key, Fill fill)
  {
    return Paths.Get(key, Frame, [&](TLinePath& path) {
      path = TLinePath();
      fill(path);
    });
  }
  void EndFrame();

private:
  TKeyedCache<TLinePath> Paths;
  unsigned Frame = 1;
};

// Textures of images by the image's cache key (which changes with the image) and filter.
class TTextureCache {
public:
  explicit TTextureCache(TGLFunctions& gl) : GL(gl) {}
  ~TTextureCache();  // needs the context current
  TTextureCache(const TTextureCache&) = delete;
  TTextureCache& operator=(const TTextureCache&) = delete;

  // The texture of image (0 for a null image); row 0 of the image is at texture v = 1.
  unsigned Get(const QImage& image, TTextureFilter magFilter);
  // A line pattern as a 1D texture of 16 texels, bit 0 first: alpha 1 where the bit is set, else
  // 0; sampled nearest and repeated.
  unsigned Pattern(std::uint16_t pattern);
  void EndFrame();

private:
  struct TEntry {
    unsigned Texture = 0;
    unsigned LastUsed = 0;
  };
  TGLFunctions& GL;
  std::map<std::pair<qint64, TTextureFilter>, TEntry> Textures;
  std::map<std::uint16_t, unsigned> Patterns;  // kept: documents use a handful
  unsigned Frame = 1;
};

// Frames an unused entry is kept.
constexpr unsigned CacheKeepFrames = 600;
