// Materials of scene nodes and the named material library (textures of sprites).
#pragma once

#include "scene/VectorGeometry.h"

#include <QImage>
#include <QString>

#include <memory>
#include <vector>

class TGLMaterialLibrary;

enum class TBlendingMode {
  bmOpaque,        // no blending
  bmTransparency,  // blended by alpha (source alpha, one minus source alpha)
  bmAdditive,
  bmModulate,      // the texture is multiplied by the diffuse colour, blended by alpha
};

enum class TFaceCulling { fcBufferDefault, fcCull, fcNoCull };

// How faces are drawn: filled, as their edges (wire frame) or as their corners.
enum class TPolygonMode { pmFill, pmLines, pmPoints };

enum class TTextureFilter { tfLinear, tfNearest };

// The lighting properties of one side of the faces.
struct TGLFaceProperties {
  TVector4f Ambient = ColorMake(0.2f, 0.2f, 0.2f);
  TVector4f Diffuse = ColorMake(0.8f, 0.8f, 0.8f);
  TVector4f Emission = ColorMake(0, 0, 0);
  TVector4f Specular = ColorMake(0, 0, 0);
  float Shininess = 0;
};

struct TGLMaterial {
  TGLFaceProperties FrontProperties;
  TGLFaceProperties BackProperties;
  TBlendingMode BlendingMode = TBlendingMode::bmOpaque;
  TFaceCulling FaceCulling = TFaceCulling::fcBufferDefault;
  TPolygonMode PolygonMode = TPolygonMode::pmFill;

  // A texture of the node's own (pictures) ...
  bool TextureEnabled = false;
  QImage Texture;
  TTextureFilter MagFilter = TTextureFilter::tfLinear;
  // ... or a material of a library, by name (sprites); it wins when it names a material that exists.
  TGLMaterialLibrary* MaterialLibrary = nullptr;
  QString LibMaterialName;

  // Back properties := front properties.
  void BackEqualsFront() { BackProperties = FrontProperties; }
  // True when the node is drawn with alpha blending.
  bool IsBlended() const { return BlendingMode != TBlendingMode::bmOpaque; }
};

// One named material of a library; its texture image is the material's texture.
struct TGLLibMaterial {
  QString Name;
  TGLMaterial Material;
};

// Named materials with optional texture images. Names compare exactly. Materials live as long as
// the library; pointers to them stay valid while the library is not cleared.
class TGLMaterialLibrary {
public:
  TGLMaterialLibrary();
  ~TGLMaterialLibrary();
  TGLMaterialLibrary(const TGLMaterialLibrary&) = delete;
  TGLMaterialLibrary& operator=(const TGLMaterialLibrary&) = delete;

  int Count() const;
  TGLLibMaterial* Material(int i) const;
  // nullptr when there is no material of that name.
  TGLLibMaterial* LibMaterialByName(const QString& name) const;
  // The material of that name; a new one (texture enabled, modulated, the image as texture) when
  // there is none. An existing material is answered unchanged.
  TGLLibMaterial* AddTextureMaterial(const QString& name, const QImage& image);
  void Clear();

  // Counts additions and clears, so a renderer knows when to reload its textures.
  unsigned Changes() const { return ChangeCount; }

private:
  std::vector<std::unique_ptr<TGLLibMaterial>> Materials;
  unsigned ChangeCount = 0;
};
