/*
 * Owns named materials, finds them by a linear search and counts additions and clears in
 * ChangeCount.
 */
#include "scene/Materials.h"

TGLMaterialLibrary::TGLMaterialLibrary() = default;
TGLMaterialLibrary::~TGLMaterialLibrary() = default;

int TGLMaterialLibrary::Count() const
{
  return static_cast<int>(Materials.size());
}

TGLLibMaterial* TGLMaterialLibrary::Material(int i) const
{
  return i >= 0 && i < Count() ? Materials[i].get() : nullptr;
}

TGLLibMaterial* TGLMaterialLibrary::LibMaterialByName(const QString& name) const
{
  for (const auto& material : Materials)
    if (material->Name == name)
      return material.get();
  return nullptr;
}

TGLLibMaterial* TGLMaterialLibrary::AddTextureMaterial(const QString& name, const QImage& image)
{
  // The image passed in is ignored when the name is already taken.
  if (TGLLibMaterial* existing = LibMaterialByName(name))
    return existing;
  auto material = std::make_unique<TGLLibMaterial>();
  material->Name = name;
  material->Material.TextureEnabled = true;
  material->Material.Texture = image;
  material->Material.BlendingMode = TBlendingMode::bmModulate;
  material->Material.FrontProperties.Diffuse = ColorMake(1, 1, 1);
  // Must follow the Diffuse setting, or the back faces would keep the default colour.
  material->Material.BackEqualsFront();
  Materials.push_back(std::move(material));
  ++ChangeCount;
  // The vector holds owning pointers, so its growth does not move the materials themselves.
  return Materials.back().get();
}

void TGLMaterialLibrary::Clear()
{
  // Destroys the materials, so pointers handed out earlier must be dropped.
  Materials.clear();
  ++ChangeCount;
}
