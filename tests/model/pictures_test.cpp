// Pictures: the box by focal length and scale, following a point, lying in a face, the keys,
// the stored bytes written back unchanged, and damaged or oversized bytes that show nothing.
#include "kind_keys.h"

#include "model/kinds/faces.h"
#include "model/kinds/pictures.h"
#include "model/kinds/points.h"
#include "scene/Scene.h"

#include <QBuffer>
#include <QImage>

namespace {

// Encodes in memory with Qt's own writers. A format that Qt cannot write gives an empty array, and
// a case that expects such bytes to decode then fails.
QByteArray FileOf(const QImage& Image, const char* Format)
{
  QByteArray Bytes;
  QBuffer Device(&Bytes);
  Device.open(QIODevice::WriteOnly);
  Image.save(&Device, Format);
  return Bytes;
}

QImage Filled(int W, int H, QColor Color)
{
  // RGB32 has no alpha, so the same image can be written as JPEG, BMP, PNG or ICO. The constructor
  // leaves the pixels uninitialised, so the fill is what makes the encoded bytes repeatable.
  QImage Image(W, H, QImage::Format_RGB32);
  Image.fill(Color);
  return Image;
}

// Class name and bytes have to agree, because the class name decides which format is decoded; the
// last test shows PNG bytes under TJPEGImage giving no image.
TStoredPicture Jpeg(int W, int H)
{
  return TStoredPicture::FromFile(QStringLiteral("TJPEGImage"), FileOf(Filled(W, H, Qt::red), "JPEG"));
}

class PictureTest : public KindPageFixture {
protected:
  // Runs both passes, so the caller gets a picture that is already placed and sized. The box test
  // relies on the default corner of 100, 80.
  TDImg* AddPicture(const TStoredPicture& Picture, int X = 100, int Y = 80)
  {
    auto* Img = static_cast<TDImg*>(Page.AddObject(TDImg::CreateWithPicture(X, Y, Picture)));
    Img->Recalc();
    Img->UpdateAppearance();
    return Img;
  }
  // The empty name leaves the naming to the point itself. Recalc runs here because the binding
  // test reads the sphere's absolute position straight afterwards.
  TDPoint* AddPoint(float X, float Y, float Z)
  {
    auto* P = static_cast<TDPoint*>(Page.AddObject(TDPoint::CreateAt({}, X, Y, Z, {})));
    P->Recalc();
    return P;
  }
};

}  // namespace

TEST_F(PictureTest, TheBoxFollowsTheFocalLengthAndTheScale)
{
  TDImg* Img = AddPicture(Jpeg(200, 100));
  EXPECT_EQ(Img->Text, QStringLiteral("图片1"));
  EXPECT_EQ(Img->TrueWidth, 200);
  EXPECT_EQ(Img->TrueHeight, 100);
  // The expected side is the true side * Focal / 500 * scale. For the last row the width is 200 *
  // 250 / 500 * 1 = 100 and the height 100 * 250 / 500 * 2 = 100.
  struct {
    float Focal, Kx, Ky;
    int W, H;
  } const Cases[] = {{500, 1, 1, 200, 100}, {1000, 1, 1, 400, 200}, {500, 0.5f, 1, 100, 100}, {250, 1, 2, 100, 100}};
  for (const auto& Case : Cases) {
    Services.GLCamera1->FocalLength = Case.Focal;
    Img->kx = Case.Kx;
    Img->ky = Case.Ky;
    // No Recalc here: a change of focal length or scale has to reach the box through
    // UpdateAppearance alone.
    Img->UpdateAppearance();
    EXPECT_EQ(Img->Width, Case.W) << Case.Focal;
    EXPECT_EQ(Img->Height, Case.H) << Case.Focal;
    EXPECT_EQ(Img->Sprite->Width, Case.W);
    // The sprite is placed by its centre, the picture by its top left corner. At focal length 1000
    // the box is 400 by 200, so the centre is at 300, 180.
    EXPECT_EQ(Img->Sprite->Position.X, 100 + Case.W / 2.0f);
    EXPECT_EQ(Img->Sprite->Position.Y, 80 + Case.H / 2.0f);
  }
  EXPECT_TRUE(Img->Sprite->Visible);
  // Scaling changes the sprite and not the texture, which keeps the decoded size.
  EXPECT_EQ(Img->Sprite->Material.Texture.size(), QSize(200, 100));
}

TEST_F(PictureTest, APictureBoundToAPointKeepsItsPixelOffsetAtTheReferenceScale)
{
  TDPoint* P = AddPoint(1, 2, 0);
  TDImg* Img = AddPicture(Jpeg(20, 10));
  Img->BindObj = P;
  Img->dx = 10;
  Img->dy = -20;
  int X = 0, Y = 0;
  // The anchor is read once, before the scale changes, so the loop tests the offset alone.
  Services.ModelToScreen(P->PointSphere->AbsolutePosition(), X, Y);
  // 54 pixels per unit is the reference scale. The offset 10, -20 is used as it is there and
  // becomes 20, -40 at 108.
  for (float Scale : {54.0f, 108.0f}) {
    Services.PixelScale = Scale;
    Img->Recalc();
    EXPECT_EQ(Img->Left, X + 10 * Scale / 54) << Scale;
    EXPECT_EQ(Img->Top, Y - 20 * Scale / 54) << Scale;
  }

  // Deleting the point leaves the picture where it was, unbound.
  const int Left = Img->Left, Top = Img->Top;
  // DeleteSelected works on the selection, so the point is selected and the picture is not.
  P->SetSelected(true);
  Page.DeleteSelected();
  // Has to stop the test on failure, since Img would point to a deleted object in the lines below.
  ASSERT_TRUE(Page.Has(Img));
  EXPECT_EQ(Img->BindObj, nullptr);
  // A second pass must not apply dx and dy again now that there is no anchor.
  Img->Recalc();
  EXPECT_EQ(Img->Left, Left);
  EXPECT_EQ(Img->Top, Top);
  EXPECT_FALSE(WrittenElement(*Img).contains(QStringLiteral("BindObj")));
}

TEST_F(PictureTest, APictureOnAFaceLiesInItWithAFrameOnlyWhileSelected)
{
  // A square of side 2 in the plane y = 0, its corners in order round the edge and its centre at
  // 1, 0, 1.
  QList<TDPoint*> Corners = {AddPoint(0, 0, 0), AddPoint(2, 0, 0), AddPoint(2, 0, 2), AddPoint(0, 0, 2)};
  auto* Face = static_cast<TDPlaneNPoint*>(Page.AddObject(TDPlaneNPoint::CreateFromPoints(Corners)));
  Face->Recalc();
  // At 54 pixels per unit, 108 by 54 pixels make the 2 by 1 rectangle expected below.
  TDImg* Img = AddPicture(Jpeg(108, 54));
  Img->BindObj = Face;
  Img->Recalc();
  EXPECT_FALSE(Img->Sprite->Visible);
  ASSERT_NE(Img->FacePlane, nullptr);
  EXPECT_TRUE(Img->FacePlane->Visible);
  EXPECT_EQ(Img->FacePlane->Width, 2);
  EXPECT_EQ(Img->FacePlane->Height, 1);
  EXPECT_EQ(Img->FacePlane->Position.Affine(), (TAffineVector{1, 0, 1}));
  // A zero cross product means parallel, so the rectangle may face either side of the face.
  EXPECT_EQ(VectorCross(Img->FacePlane->Direction().Affine(), Face->Normal()), (TAffineVector{0, 0, 0}));
  EXPECT_FALSE(Img->Frame->Visible);
  EXPECT_EQ(Img->Frame->NodeCount(), 0);

  Img->SetSelected(true);
  Img->Recalc();
  EXPECT_TRUE(Img->Frame->Visible);
  // Four corners and the first one again, which closes the outline. The nodes are relative to the
  // rectangle's centre, hence half of 2 by 1 on each side.
  ASSERT_EQ(Img->Frame->NodeCount(), 5);
  EXPECT_EQ(Img->Frame->Node(0).AsAffineVector(), (TAffineVector{-1, -0.5f, 0}));
  EXPECT_EQ(Img->Frame->Node(2).AsAffineVector(), (TAffineVector{1, 0.5f, 0}));
  EXPECT_EQ(Img->Frame->Node(4).AsAffineVector(), Img->Frame->Node(0).AsAffineVector());

  // Unbound again: the sprite, the rectangle kept hidden.
  Img->BindObj = nullptr;
  Img->Recalc();
  Img->UpdateAppearance();
  EXPECT_TRUE(Img->Sprite->Visible);
  EXPECT_FALSE(Img->FacePlane->Visible);
}

TEST_F(PictureTest, SavingWritesTheStoredRecordAndTheKeysBack)
{
  TDPoint* P = AddPoint(0, 0, 0);
  const TStoredPicture Stored = Jpeg(30, 20);
  TDImg* Img = AddPicture(Stored);
  Img->MirrorU = true;
  Img->MirrorV = true;
  // One value of each pair, kx with ky and dx with dy, keeps its default, so keys that were
  // swapped would show.
  Img->kx = 0.5f;
  Img->BindObj = P;
  Img->dx = 3;
  QString Element;
  auto Back = ReadBack<TDImg>(*Img, &Element);
  EXPECT_EQ(Back->Picture.ClassName, QStringLiteral("TJPEGImage"));
  // Compares the stored bytes and not the pixels, because encoding a JPEG again could change them
  // without changing the size.
  EXPECT_EQ(Back->Picture.Stored, Stored.Stored);
  EXPECT_EQ(Back->Image().size(), QSize(30, 20));
  EXPECT_TRUE(Back->MirrorU);
  EXPECT_TRUE(Back->MirrorV);
  EXPECT_EQ(Back->kx, 0.5f);
  EXPECT_EQ(Back->ky, 1);
  EXPECT_EQ(Back->dx, 3);
  EXPECT_EQ(Back->dy, 0);
  // The reference has to resolve to the very point on the page, not to a copy of it.
  EXPECT_EQ(Back->BindObj, P);
  EXPECT_EQ(Back->TrueWidth, 30);
  // The reread picture writes the very same element.
  EXPECT_EQ(WrittenElement(*Back), Element);

  // Metafiles are kept for saving, not drawn.
  const TStoredPicture Metafile = TStoredPicture::FromFile(QStringLiteral("TMetafile"), QByteArray(40, '\1'));
  TDImg* Meta = AddPicture(Metafile);
  EXPECT_TRUE(Meta->Image().isNull());
  EXPECT_FALSE(Meta->Sprite->Visible);
  EXPECT_EQ(ReadBack<TDImg>(*Meta)->Picture.Stored, Metafile.Stored);

  // Absent keys do not give the values of a new picture: the scale reads as 0, where a new picture
  // has 1.
  auto Bare = ReadElement<TDImg>(DocumentOf("<TDImg/>"));
  EXPECT_EQ(Bare->TrueWidth, -1);
  EXPECT_EQ(Bare->dx, -1);
  EXPECT_EQ(Bare->kx, 0);
  EXPECT_TRUE(Bare->Picture.IsEmpty());
}

TEST_F(PictureTest, DamagedOrOversizedPicturesDecodeToNothing)
{
  const QByteArray Png = FileOf(Filled(8, 8, Qt::blue), "PNG");
  const QByteArray Bmp = FileOf(Filled(8, 8, Qt::blue), "BMP");
  // One pixel beyond the limit in width and only one pixel high, so the side length is the one
  // thing that can refuse it.
  QByteArray Wide = FileOf(Filled(TDImg::MaxPictureSide + 1, 1, Qt::blue), "BMP");
  // Forty bytes end inside the JPEG headers, before any pixel data.
  QByteArray Truncated = FileOf(Filled(64, 64, Qt::blue), "JPEG").left(40);
  TStoredPicture LyingLength = TStoredPicture::FromFile(QStringLiteral("TBitmap"), Bmp);
  LyingLength.Stored[1] = char(0x7F);  // a length far beyond the bytes
  struct {
    TStoredPicture Picture;
    bool Decodes;
  } const Cases[] = {
      {TStoredPicture::FromFile(QStringLiteral("TBitmap"), Bmp), true},
      {TStoredPicture::FromFile(QStringLiteral("TIcon"), FileOf(Filled(16, 16, Qt::blue), "ICO")), true},
      // Each class is read in its own format only.
      {TStoredPicture::FromFile(QStringLiteral("TJPEGImage"), Png), false},
      {TStoredPicture::FromFile(QStringLiteral("TBitmap"), Png), false},
      {TStoredPicture::FromFile(QStringLiteral("TPngImage"), Png), false},
      {TStoredPicture::FromFile(QStringLiteral("TBitmap"), Wide), false},
      {TStoredPicture::FromFile(QStringLiteral("TJPEGImage"), Truncated), false},
      {TStoredPicture::FromFile(QStringLiteral("TJPEGImage"), QByteArray(100, '\xFF')), false},
      {LyingLength, false},
      {TStoredPicture{QStringLiteral("TBitmap"), QByteArray("\x01")}, false},
  };
  int I = 0;
  for (const auto& Case : Cases) {
    // The index in the message tells which row failed, counting from 0.
    EXPECT_EQ(!TDImg::DecodePicture(Case.Picture).isNull(), Case.Decodes) << I;
    ++I;
  }

  // A record cut short reads as no picture, which shows nothing.
  TDImg* Img = AddPicture(Jpeg(10, 10));
  QString Element = WrittenElement(*Img);
  const int Start = Element.indexOf(QStringLiteral("<DefinedProperties>")) + 19;
  // The 19 above is the length of the opening tag. The first 8 characters after it stay and the
  // rest of the record goes, so the element is still well formed.
  Element.remove(Start + 8, Element.indexOf(QStringLiteral("</DefinedProperties>")) - Start - 8);
  // The element holds a Chinese name, so it is turned back into code page 936 before it is read as
  // a document.
  auto Back = ReadElement<TDImg>(ToCP936(Element));
  EXPECT_TRUE(Back->Picture.IsEmpty());
  // Both passes have to cope with a picture that has no image at all.
  Back->Recalc();
  Back->UpdateAppearance();
  EXPECT_TRUE(Back->Image().isNull());
}
