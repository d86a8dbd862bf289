// A length measurement's read-out and a plane in space mode, drawn by the board renderer and
// read back by pixels.
#include "board_fixture.h"

#include "model/Page.h"
#include "model/kinds/lines.h"
#include "model/kinds/measurekinds.h"
#include "model/kinds/planes.h"
#include "model/kinds/points.h"

namespace {

class MeasurePlaneScreenshotTest : public PageBoardTest {
protected:
  TDPoint* AddPoint(float X, float Y, float Z)
  {
    auto* P = static_cast<TDPoint*>(Page.AddObject(TDPoint::CreateAt({}, X, Y, Z, {})));
    P->SetVisible(false);
    return P;
  }
  TDLine2P* AddHiddenLine(TDPoint* A, TDPoint* B)
  {
    auto* L = static_cast<TDLine2P*>(Page.AddObject(TDLine2P::CreateFromPoints(A, B)));
    L->SetVisible(false);
    return L;
  }
  QPoint PixelOfModel(float X, float Y, float Z) const { return PageBoardTest::PixelOfModel({X, Y, Z}); }
};

}  // namespace

TEST_F(MeasurePlaneScreenshotTest, ALengthMeasurementShowsItsReadOut)
{
  TDPoint* A = AddPoint(0, 0, 0);
  TDPoint* B = AddPoint(1.5f, 2, 0);
  TDLine2P* Line = AddHiddenLine(A, B);
  Line->Text = QStringLiteral("AB");
  auto* M = static_cast<TDMeasureLine*>(Page.AddObject(TDMeasureLine::CreateFromLine(Line, LineValues::Length)));
  M->FontColor = 0x0000FF;  // red
  M->SetTop(80);
  // A plain panel in the same font and place, showing the text the read-out must be.
  auto* Expected = static_cast<TDPanel*>(Page.AddObject(new TDPanel()));
  Expected->FontName = M->FontName;
  Expected->FontSize = M->FontSize;
  Expected->FontColor = M->FontColor;
  Expected->SetLeft(M->Left);
  Expected->SetTop(M->Top);
  Expected->SetVisible(false);
  Passes();
  ASSERT_EQ(M->DisplayText, QStringLiteral("AB=2.5"));

  const QRect Box = QRect(0, 0, ViewWidth / 2, M->Top + 60);
  const QImage Shown = Render();
  Save(Shown, "measure_length.png");
  EXPECT_GT(CountNear(Shown, Box, QColor(255, 0, 0), 100), 40);
  EXPECT_EQ(CountInked(Shown, Shown.rect()) - CountInked(Shown, Box), 0);

  auto PanelShowing = [&](const QString& Text) {
    M->SetVisible(false);
    Expected->SetVisible(true);
    Expected->DisplayText = Text;
    Passes();
    const QImage Image = Render();
    M->SetVisible(true);
    Expected->SetVisible(false);
    Passes();
    return Image.copy(Box);
  };
  EXPECT_EQ(Shown.copy(Box), PanelShowing(QStringLiteral("AB=2.5")));
  EXPECT_NE(Shown.copy(Box), PanelShowing(QStringLiteral("AB=2.6")));

  // B moves: the board shows the new length.
  B->SetPosition(VectorMake(3, 4, 0, 0));
  Passes();
  const QImage Moved = Render();
  Save(Moved, "measure_length_moved.png");
  EXPECT_EQ(Moved.copy(Box), PanelShowing(QStringLiteral("AB=5")));
}

TEST_F(MeasurePlaneScreenshotTest, APlaneInSpaceModeFollowsItsPoint)
{
  SpaceMode();

  TDPoint* O = AddPoint(0, 0, 0);
  // Along -z: the face's lit side turns to the camera.
  TDLine2P* Axis = AddHiddenLine(AddPoint(5, 5, 1), AddPoint(5, 5, 0));
  auto* Plane = static_cast<TDPlanePointChuiLine*>(Page.AddObject(TDPlanePointChuiLine::CreateFromPointAndLine(O, Axis)));
  Plane->BrushColor = 0xFF0000;  // blue
  Plane->Alpha = 0.8f;
  for (float* Extent : {&Plane->ScaleX0, &Plane->ScaleX1, &Plane->ScaleY0, &Plane->ScaleY1})
    *Extent = 1;
  Passes();
  const QImage Image = Render();
  Save(Image, "plane_space.png");

  // The square z = 0, |x|, |y| <= 1: filled inside, white beyond its edges.
  auto Filled = [](const QImage& I, QPoint At) { return qGray(I.pixel(At)) < 200; };  // filled, not the board
  for (auto [X, Y] : {std::pair{0.0f, 0.0f}, {0.8f, 0.8f}, {-0.8f, 0.8f}, {-0.8f, -0.8f}, {0.8f, -0.8f}})
    EXPECT_TRUE(Filled(Image, PixelOfModel(X, Y, 0))) << X << " " << Y;
  for (auto [X, Y] : {std::pair{1.3f, 0.0f}, {0.0f, 1.3f}, {1.6f, 1.6f}})
    EXPECT_TRUE(ColorNear(Image, PixelOfModel(X, Y, 0), 255, 255, 255, 0)) << X << " " << Y;

  // The point moves: the square follows it.
  O->SetPosition(VectorMake(0.8f, 0.8f, 0, 0));
  Passes();
  const QImage Moved = Render();
  Save(Moved, "plane_space_moved.png");
  EXPECT_TRUE(Filled(Moved, PixelOfModel(1.6f, 1.6f, 0)));
  EXPECT_TRUE(ColorNear(Moved, PixelOfModel(-0.8f, -0.8f, 0), 255, 255, 255, 0));
}
