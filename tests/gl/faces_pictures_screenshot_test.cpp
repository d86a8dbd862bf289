// A plane face, a picture and an animation controller drawn by the board renderer, read back by
// pixels.
#include "board_fixture.h"

#include "model/Page.h"
#include "model/kinds/animation.h"
#include "model/kinds/faces.h"
#include "model/kinds/points.h"

#include <QBuffer>

namespace {

// Both tests share a page that outlives each render. The constructor publishes it through the
// global CurrentPage before SetUp runs, and the destructor resets that pointer before the Page
// member is destroyed, so it never refers to a dead page.
class FacePictureScreenshotTest : public BoardTest {
protected:
  FacePictureScreenshotTest() { CurrentPage = &Page; }
  ~FacePictureScreenshotTest() override { CurrentPage = nullptr; }
  void TearDown() override
  {
    // The board is torn down while the page's objects still exist; only then is the page emptied.
    BoardTest::TearDown();
    Page.ClearAll();
  }
  QPoint PixelOfModel(float X, float Y, float Z) const
  {
    // Model coordinates go through Root3D's own transform first, so samples follow the scene root
    // wherever it is placed.
    return PixelOf(Root3D()->LocalToAbsolute(PointMake(X, Y, Z)).Affine());
  }
  // Encodes the image as BMP in memory and wraps the bytes as a stored picture of class TBitmap,
  // so no file on disk is needed.
  static TStoredPicture BitmapOf(const QImage& Image)
  {
    QByteArray Bytes;
    QBuffer Device(&Bytes);
    Device.open(QIODevice::WriteOnly);
    Image.save(&Device, "BMP");
    return TStoredPicture::FromFile(QStringLiteral("TBitmap"), Bytes);
  }

  TPage Page;
};

}  // namespace

TEST_F(FacePictureScreenshotTest, AFaceAPictureAndAControllerDraw)
{
  QList<TDPoint*> Corners;
  for (auto [X, Y] : {std::pair{-3.0f, -2.0f}, {-1.0f, -2.0f}, {-1.0f, 0.0f}, {-3.0f, 0.0f}})
    Corners.append(static_cast<TDPoint*>(Page.AddObject(TDPoint::CreateAt({}, X, Y, 0, {}))));
  auto* Face = static_cast<TDPlaneNPoint*>(Page.AddObject(TDPlaneNPoint::CreateFromPoints(Corners)));
  // The colour's low byte is red and its high byte blue, so 0xFF0000 is blue.
  Face->BrushColor = 0xFF0000;  // blue
  Face->Alpha = 0.8f;

  TDImg* Img = static_cast<TDImg*>(Page.AddObject(TDImg::CreateWithPicture(300, 40, BitmapOf(QuadrantImage()))));
  TDAminateCtrl* Ctrl = static_cast<TDAminateCtrl*>(Page.AddObject(new TDAminateCtrl()));
  Ctrl->SetTop(310);
  Ctrl->Value = 0.5;
  Page.RefreshAll();
  Page.RecalcAll();
  const QImage Image = Render();
  Save(Image, "faces_pictures_controller.png");

  // The face: filled inside its corners only, the white behind it showing through a little.
  const QRect Inside(PixelOfModel(-2.8f, -0.2f, 0), PixelOfModel(-1.2f, -1.8f, 0));
  const QColor Centre = Image.pixelColor(Inside.center());
  EXPECT_LT(Centre.red(), 200) << Centre.name().toStdString();
  // At alpha 0.8 a fifth of the white board remains: 255 / 5 = 51 in red, less 10 for tolerance,
  // gives a floor of 41.
  EXPECT_GT(Centre.red(), 255 / 5 - 10);
  EXPECT_GT(CountNear(Image, Inside, Centre, 4), Inside.width() * Inside.height() * 9 / 10);
  EXPECT_TRUE(ColorNear(Image, PixelOfModel(1, -1, 0), 255, 255, 255, 0));
  // Plain blending at 0.05 would still tint the board, leaving red near 242; the zero tolerance
  // demands that so faint a face is not drawn at all.
  Face->Alpha = 0.05f;
  Face->UpdateAppearance();
  EXPECT_TRUE(ColorNear(Render(), Inside.center(), 255, 255, 255, 0));
  Face->Alpha = 0.8f;
  Face->UpdateAppearance();

  // The picture: its four quadrants at its box.
  ASSERT_EQ(Img->Width, 32);
  // The picture is 32 pixels wide, so offsets 8 and 24 fall at the middle of each 16-pixel
  // quadrant, away from the seams.
  EXPECT_TRUE(ColorNear(Image, {300 + 8, 40 + 8}, 255, 0, 0, 30));
  EXPECT_TRUE(ColorNear(Image, {300 + 24, 40 + 8}, 0, 255, 0, 30));
  EXPECT_TRUE(ColorNear(Image, {300 + 8, 40 + 24}, 0, 0, 255, 30));
  EXPECT_TRUE(ColorNear(Image, {300 + 24, 40 + 24}, 255, 255, 0, 30));

  // The controller: its body, the play symbol in the button box, and the knob over the track.
  const QRect Body(Ctrl->Left, Ctrl->Top, 198, 24);
  EXPECT_GT(CountInked(Image, Body), 198 * 24 / 2);
  EXPECT_GT(CountNear(Image, QRect(Ctrl->Left + 10, Ctrl->Top + 6, 12, 14), QColor(20, 120, 40), 40), 20);
  // With Value at 0.5 the knob is expected 33 + 78 = 111 pixels right of Left; the sample is taken
  // 4 pixels off that centre.
  const QPoint Knob(Ctrl->Left + 33 + 78, Ctrl->Top + 12);
  const QColor KnobColour = Image.pixelColor(Knob + QPoint(4, 4));
  EXPECT_GT(KnobColour.blue(), KnobColour.red() + 40) << KnobColour.name().toStdString();
  // The track where the knob is not.
  const QColor Track = Image.pixelColor(Ctrl->Left + 160, Ctrl->Top + 12);
  // The track is dark and nearly grey, while the knob's blue leads its red by more than 40, so the
  // two checks can't both pass on one colour.
  EXPECT_LT(Track.red(), 150);
  EXPECT_LT(std::abs(Track.red() - Track.blue()), 40);

  // Playing shows the pause image.
  Ctrl->Playing = true;
  Ctrl->UpdateAppearance();
  const QImage Playing = Render();
  // The play symbol's green must be gone entirely, not just covered in part by the pause image.
  EXPECT_EQ(CountNear(Playing, QRect(Ctrl->Left + 10, Ctrl->Top + 6, 12, 14), QColor(20, 120, 40), 40), 0);
  EXPECT_GT(CountNear(Playing, QRect(Ctrl->Left + 10, Ctrl->Top + 7, 12, 12), QColor(170, 40, 30), 40), 20);
}

TEST_F(FacePictureScreenshotTest, APictureOnAFaceIsDrawnInIt)
{
  QList<TDPoint*> Corners;
  for (auto [X, Y] : {std::pair{-2.0f, -2.0f}, {2.0f, -2.0f}, {2.0f, 2.0f}, {-2.0f, 2.0f}})
    Corners.append(static_cast<TDPoint*>(Page.AddObject(TDPoint::CreateAt({}, X, Y, 0, {}))));
  auto* Face = static_cast<TDPlaneNPoint*>(Page.AddObject(TDPlaneNPoint::CreateFromPoints(Corners)));
  Face->Alpha = 0.05f;  // hidden: only the picture shows
  QImage Quadrants = QuadrantImage().scaled(108, 108);
  TDImg* Img = static_cast<TDImg*>(Page.AddObject(TDImg::CreateWithPicture(0, 0, BitmapOf(Quadrants))));
  Page.RecalcAll();
  // Binding happens after the first recalculation, so the passes are run again before the
  // picture's plane is looked at.
  Img->BindObj = Face;
  Page.RefreshAll();
  Page.RecalcAll();
  const QImage Image = Render();
  Save(Image, "picture_on_face.png");
  ASSERT_NE(Img->FacePlane, nullptr);
  // The 108-pixel picture becomes 2 units wide, so it spans -1 to 1 about the centre and its
  // quadrant middles lie at ±0.5.
  EXPECT_EQ(Img->FacePlane->Width, 2);
  // Two units wide about the centroid: the quadrants lie around the face's centre.
  const QPoint UpperLeft = PixelOfModel(-0.5f, 0.5f, 0);
  const QPoint LowerRight = PixelOfModel(0.5f, -0.5f, 0);
  EXPECT_TRUE(ColorNear(Image, UpperLeft, 255, 0, 0, 40));
  EXPECT_TRUE(ColorNear(Image, LowerRight, 255, 255, 0, 40));
  // (1.5, 1.5) is inside the face, which reaches 2, but outside the picture, so pure white shows
  // the face itself stays hidden.
  EXPECT_TRUE(ColorNear(Image, PixelOfModel(1.5f, 1.5f, 0), 255, 255, 255, 0));
}
