// The material library.
#include "scene/Materials.h"

#include <gtest/gtest.h>

namespace {

// Exercises the material library, a material's two faces and the conversion of colour numbers.
// Materials are kept under their names, and the pointer returned on adding is the one a later
// lookup gives. The change counter shows whether a call altered the library.
TEST(MaterialsTest, AMaterialIsAddedByNameOnlyWhenMissing)
{
  TGLMaterialLibrary library;
  QImage play(198, 24, QImage::Format_ARGB32);
  play.fill(Qt::red);
  TGLLibMaterial* first = library.AddTextureMaterial("AminateCtrPlay", play);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->Material.TextureEnabled);
  EXPECT_EQ(first->Material.Texture.size(), QSize(198, 24));

  QImage other(10, 10, QImage::Format_ARGB32);
  unsigned changes = library.Changes();
  // A name already present returns its entry and drops the new image.
  EXPECT_EQ(library.AddTextureMaterial("AminateCtrPlay", other), first);
  EXPECT_EQ(first->Material.Texture.size(), QSize(198, 24));
  EXPECT_EQ(library.Changes(), changes);
  EXPECT_EQ(library.Count(), 1);

  library.AddTextureMaterial("AminateCtrPause", other);
  EXPECT_EQ(library.Count(), 2);
  EXPECT_EQ(library.LibMaterialByName("AminateCtrPlay"), first);
  // Names are compared with their case.
  EXPECT_EQ(library.LibMaterialByName("aminatectrplay"), nullptr);
  EXPECT_EQ(library.LibMaterialByName("BottonUp"), nullptr);
  EXPECT_EQ(library.Material(5), nullptr);
}

TEST(MaterialsTest, BackEqualsFrontCopiesTheFrontProperties)
{
  TGLMaterial material;
  material.FrontProperties.Diffuse = ColorMake(1, 0.5f, 0, 0.8f);
  material.BackEqualsFront();
  EXPECT_EQ(material.BackProperties.Diffuse, ColorMake(1, 0.5f, 0, 0.8f));
  // The diffuse alpha of 0.8 does not make it blended; the mode does.
  EXPECT_FALSE(material.IsBlended());
  material.BlendingMode = TBlendingMode::bmTransparency;
  EXPECT_TRUE(material.IsBlended());
}

TEST(MaterialsTest, WindowsColourValuesAreBlueGreenRed)
{
  EXPECT_EQ(ColorFromWin(0x0000FF), ColorMake(1, 0, 0));
  // The middle byte 0x80 is green, 128 of 255; alpha comes separately.
  EXPECT_EQ(ColorFromWin(0x008000, 0.5f), ColorMake(0, 128 / 255.0f, 0, 0.5f));
  EXPECT_EQ(ColorFromWin(0xFF0000), ColorMake(0, 0, 1));
}

}  // namespace
