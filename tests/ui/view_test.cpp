// Plane and space mode, zoom reset, screen to model conversions with snapping, grid and View items.
#include "ui_support.h"

#include "model/kinds/lines.h"
#include "model/kinds/points.h"
#include "ui/XyzViewSetForm.h"

#include <QAction>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolBar>

#include <cmath>

namespace {

// Compares X, Y and Z only, so W needs a check of its own wherever it matters. A difference equal
// to Tolerance still passes, and the first component beyond it fails with both vectors printed.
testing::AssertionResult Near(const TVector4f& A, const TVector4f& B, float Tolerance = 1e-4f)
{
  for (int I = 0; I < 3; ++I)
    if (std::fabs(A[I] - B[I]) > Tolerance)
      return testing::AssertionFailure() << "(" << A.X << ", " << A.Y << ", " << A.Z << ") is not (" << B.X << ", "
                                         << B.Y << ", " << B.Z << ")";
  return testing::AssertionSuccess();
}

// The expected directions are written with two decimals and are not quite of length 1: (0, -0.37,
// 0.93) has length about 1.0009, so its Z becomes about 0.9292. That shift of 0.0008 is more than
// the default tolerance of Near, so raw literals would not do as expected values.
TVector4f Unit(float X, float Y, float Z) { return VectorNormalize(VectorMake(X, Y, Z)); }

// The window pixel (rounded) of a model point.
QPoint PixelOf(TMainForm& W, const TVector4f& ModelPoint)
{
  int X = 0, Y = 0;
  // The point goes from the frame of GLDummyJin to the scene first, so the pixel follows the
  // current turn of the view. A pixel taken before a mode change must be taken again after it.
  W.ModelToScreen(W.GLDummyJin->LocalToAbsolute(ModelPoint), X, Y);
  return {X, Y};
}

}  // namespace

TEST_F(MainWindowTest, StartsInPlaneModeWithTheReferenceZoomAndNoGrid)
{
  TMainForm& W = Open();
  ASSERT_NE(CurrentPage, nullptr);
  EXPECT_EQ(CurrentPage->D2D3, 2);
  EXPECT_FALSE(W.IsDown("ConvertD2D3Btn"));
  EXPECT_EQ(W.GLCamera1->CameraStyle, TGLCameraStyle::csInfinitePerspective);
  EXPECT_EQ(W.GLCamera1->FocalLength, 500);
  EXPECT_NEAR(W.PixelScale, 53.99f, 0.01f);
  // The first measurement fills both fields, so they agree exactly until the zoom changes.
  EXPECT_EQ(W.InitialPixelScale, W.PixelScale);
  EXPECT_FALSE(W.GLXYZGrid1->Visible);
  EXPECT_FALSE(W.GridSnap);
  EXPECT_FALSE(W.IsDown("UnZoomBtn"));
}

TEST_F(MainWindowTest, PixelScaleIs54UntilTheFirstMeasurement)
{
  // Open is left out on purpose: showing the window would measure the scale and replace these
  // starting values.
  TMainForm W;  // never shown
  EXPECT_EQ(W.PixelScale, 54.0f);
  EXPECT_EQ(W.InitialPixelScale, 0.0f);
}

TEST_F(MainWindowTest, SetDimensionPlacesCameraGridAndRotationNodes)
{
  TMainForm& W = Open();
  struct TCase {
    int D;
    unsigned Parts;
    TGLCameraStyle Style;
    TVector4f WeiDirection, WeiUp, JinDirection, JinUp;
  };
  // Space mode comes first because the window opens in plane mode. Each case is then a real change
  // of mode, and the second also starts from what the first left behind.
  const TCase Cases[] = {
      {3, gpX | gpZ, TGLCameraStyle::csPerspective, Unit(0, -0.37f, 0.93f), Unit(0, 0.93f, 0.37f),
       Unit(-0.5f, 0, 0.87f), Unit(0, 1, 0)},
      {2, gpX | gpY, TGLCameraStyle::csInfinitePerspective, Unit(0, 0, 1), Unit(0, 1, 0), Unit(0, 0, 1), Unit(0, 1, 0)},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.D);
    // Moved off in each round, since the case before has put the camera back at (0, 0, 70).
    // Otherwise the position check below would pass without any reset.
    W.GLCamera1->Position = PointMake(3, 4, 50);  // a panned view
    W.SetDimension(C.D, true);
    EXPECT_EQ(CurrentPage->D2D3, C.D);
    EXPECT_EQ(W.IsDown("ConvertD2D3Btn"), C.D == 3);
    EXPECT_EQ(W.GLXYZGrid1->Parts, C.Parts);
    EXPECT_EQ(W.GLCamera1->CameraStyle, C.Style);
    EXPECT_TRUE(Near(W.GLCamera1->Position, PointMake(0, 0, 70)));
    EXPECT_TRUE(Near(W.GLCamera1->Direction(), Unit(0, 0, -1)));
    EXPECT_TRUE(Near(W.GLCamera1->Up(), Unit(0, 1, 0)));
    EXPECT_TRUE(Near(W.GLDummyWei->Direction(), C.WeiDirection));
    EXPECT_TRUE(Near(W.GLDummyWei->Up(), C.WeiUp));
    EXPECT_TRUE(Near(W.GLDummyJin->Direction(), C.JinDirection));
    EXPECT_TRUE(Near(W.GLDummyJin->Up(), C.JinUp));
    EXPECT_EQ(W.GLPipeZ->Visible, C.D == 3);
  }
}

TEST_F(MainWindowTest, SetDimensionWithoutResetKeepsTheOrientationAndStopsTheViewButtons)
{
  TMainForm& W = Open();
  W.SetDimension(3, true);
  // A turn of 30 degrees away from the fixed space view, so that a reset by the next SetDimension
  // would show.
  W.GLDummyJin->RotateAbsolute(AffineVectorMake(0, 1, 0), 30);
  SetButtonDown(W, "TurnLeftBtn", true);
  SetButtonDown(W, "HandleViewBtn", true);
  // The turn button turns the view while events run; SetDimension keeps the view it finds.
  TVector4f Turned = W.GLDummyJin->Direction();
  // The second argument is the difference from the test above: false leaves the direction of
  // GLDummyJin as it stands, though the mode number is set again.
  W.SetDimension(3, false);
  EXPECT_TRUE(Near(W.GLDummyJin->Direction(), Turned));
  EXPECT_FALSE(W.IsDown("TurnLeftBtn"));
  EXPECT_TRUE(W.IsDown("HandleViewBtn"));  // the hand view is not a view button of the group
}

TEST_F(MainWindowTest, SwitchingModesGivesTheFixedViewsEveryTime)
{
  TMainForm& W = Open();
  // The second round enters space mode after the user's turns of the first, so anything left of
  // the 40 or 15 degrees would show in the fixed views.
  for (int Round = 0; Round < 2; ++Round) {
    W.Action("ConvertD2D3Btn")->trigger();  // to space mode
    ASSERT_EQ(CurrentPage->D2D3, 3);
    EXPECT_TRUE(Near(W.GLDummyWei->Direction(), Unit(0, -0.37f, 0.93f)));
    EXPECT_TRUE(Near(W.GLDummyJin->Direction(), Unit(-0.5f, 0, 0.87f)));
    // In space mode these two nodes lie 10 to either side of the origin along z. In plane mode
    // both fall on the origin, so nothing is left between them.
    EXPECT_EQ(W.GLLinesXYZ->Node(4).AsAffineVector(), AffineVectorMake(0, 0, 10));
    EXPECT_EQ(W.GLLinesXYZ->Node(5).AsAffineVector(), AffineVectorMake(0, 0, -10));
    // The user turns the view and moves the grid, then goes back to plane mode.
    W.GLDummyJin->RotateAbsolute(AffineVectorMake(0, 1, 0), 40);
    W.GLDummyWei->RotateAbsolute(AffineVectorMake(1, 0, 0), 15);
    W.GLXYZGrid1->Position = PointMake(1, 2, 3);
    // Put down so that its release can be seen. A change of mode by the button lets it up, while
    // SetDimension(3, false) leaves it down.
    SetButtonDown(W, "HandleViewBtn", true);
    W.Action("ConvertD2D3Btn")->trigger();
    ASSERT_EQ(CurrentPage->D2D3, 2);
    EXPECT_TRUE(Near(W.GLXYZGrid1->Position, PointMake(0, 0, 0)));
    EXPECT_FALSE(W.IsDown("HandleViewBtn"));
    EXPECT_TRUE(Near(W.GLDummyWei->Direction(), Unit(0, 0, 1)));
    EXPECT_TRUE(Near(W.GLDummyJin->Up(), Unit(0, 1, 0)));
    EXPECT_EQ(W.GLLinesXYZ->Node(4).AsAffineVector(), AffineVectorMake(0, 0, 0));
    EXPECT_EQ(W.GLLinesXYZ->Node(5).AsAffineVector(), AffineVectorMake(0, 0, 0));
  }
}

TEST_F(MainWindowTest, TheViewAndBoardItemsSwitchTheModeAsTheButtonDoes)
{
  TMainForm& W = Open();
  // Both items toggle: the first goes from plane to space mode, the second back again, and the
  // check button follows each time.
  W.Action("ID_VIEW_D2D3")->trigger();
  EXPECT_EQ(CurrentPage->D2D3, 3);
  EXPECT_TRUE(W.IsDown("ConvertD2D3Btn"));
  W.Action("PopD2D3N")->trigger();
  EXPECT_EQ(CurrentPage->D2D3, 2);
  EXPECT_FALSE(W.IsDown("ConvertD2D3Btn"));
}

TEST_F(MainWindowTest, UnzoomResetsTheFocalLengthAndKeepsTheInitialPixelScale)
{
  TMainForm& W = Open();
  float Initial = W.InitialPixelScale;
  ASSERT_NEAR(Initial, 53.99f, 0.01f);
  // Twice the reference focal length of 500 gives twice the pixels per unit, about 107.98 instead
  // of 53.99. The scale is read after UpdatePixelScale has measured again.
  W.GLCamera1->FocalLength = 1000;
  W.UpdatePixelScale();
  EXPECT_NEAR(W.PixelScale, 2 * Initial, 0.02f);
  EXPECT_EQ(W.InitialPixelScale, Initial);
  // A zoom button is held down so the test can see that the zoom reset also lets it up.
  SetButtonDown(W, "ZoomInBtn", true);
  W.Action("UnZoomBtn")->trigger();
  EXPECT_EQ(W.GLCamera1->FocalLength, 500);
  EXPECT_NEAR(W.PixelScale, Initial, 1e-3f);
  EXPECT_EQ(W.InitialPixelScale, Initial);
  EXPECT_FALSE(W.IsDown("ZoomInBtn"));
  EXPECT_FALSE(W.IsDown("UnZoomBtn"));
}

TEST_F(MainWindowTest, ScreenToModelMeetsTheWorkingPlaneOfEachMode)
{
  TMainForm& W = Open();
  for (int D : {2, 3}) {
    SCOPED_TRACE(D);
    W.SetDimension(D, true);
    const TVector4f Points[] = {PointMake(0, 0, 0), PointMake(3, -2, 0), PointMake(-4.5f, 1.25f, 0)};
    for (TVector4f P : Points) {
      // The same numbers serve both modes: (3, -2, 0) becomes (3, 0, -2), with the second one
      // moved to z. P is a copy, so the table stays as it is.
      if (D == 3)
        P = PointMake(P.X, 0, P.Y);  // on the ground plane
      QPoint Pixel = PixelOf(W, P);
      TVector4f V;
      ASSERT_TRUE(W.ScreenToModel(Pixel.x(), Pixel.y(), false, V));
      // The pixel was rounded, so the way back is not exact. One pixel is about 1/54 = 0.019 units
      // in plane mode, and the slanted ground of space mode needs more room.
      EXPECT_TRUE(Near(V, P, 0.05f));
      // Exact, unlike the check above: the coordinate across the working plane must be 0 itself,
      // with no rounding remainder.
      EXPECT_EQ(D == 2 ? V.Z : V.Y, 0.0f);
      EXPECT_EQ(V.W, 1.0f);
      EXPECT_EQ(PixelOf(W, V), Pixel);
    }
  }
}

TEST_F(MainWindowTest, TheOriginIsInTheMiddleOfTheBoardInPlaneMode)
{
  TMainForm& W = Open();
  QPoint Centre = PixelOf(W, PointMake(0, 0, 0));
  // One pixel of slack covers the integer halving of the size and the rounding of the projected
  // point.
  EXPECT_NEAR(Centre.x(), W.Board()->width() / 2, 1);
  EXPECT_NEAR(Centre.y(), W.Board()->height() / 2, 1);
}

TEST_F(MainWindowTest, SnappingRoundsToTheGridStepsHalvesToEven)
{
  TMainForm& W = Open();
  struct TCase {
    TVector4f In;
    float Step;
    TVector4f Out;
  };
  // Each coordinate is divided by the step, rounded and multiplied back. With step 0.5, 0.74 is
  // 1.48 steps and gives 0.5, 0.76 is 1.52 steps and gives 1, and -0.25 is half a step and goes to
  // the even 0.
  const TCase Cases[] = {
      {PointMake(2.4f, -0.6f, 0), 1, PointMake(2, -1, 0)},
      {PointMake(2.5f, 3.5f, -0.5f), 1, PointMake(2, 4, 0)},
      {PointMake(1.5f, 0, -2.5f), 1, PointMake(2, 0, -2)},
      {PointMake(0.74f, 0.76f, -0.25f), 0.5f, PointMake(0.5f, 1, 0)},
      {PointMake(0.3f, -1.7f, 2.2f), 0, PointMake(0.3f, -1.7f, 2.2f)},  // no step: no snapping
  };
  for (const TCase& C : Cases) {
    // Each axis has a step of its own, so all three are set for a case.
    for (TGLSamplingScale* Scale :
         {&W.GLXYZGrid1->XSamplingScale, &W.GLXYZGrid1->YSamplingScale, &W.GLXYZGrid1->ZSamplingScale})
      Scale->Step = C.Step;
    TVector4f V = C.In;
    // Cleared first, so the check for 1 shows that SnapToGrid writes W, even when a step of 0
    // leaves the coordinates alone.
    V.W = 0;
    W.SnapToGrid(V);
    EXPECT_TRUE(Near(V, C.Out, 1e-6f));
    EXPECT_EQ(V.W, 1.0f);
  }
}

TEST_F(MainWindowTest, AClickSnapsInThePlaneAndOnTheGround)
{
  TMainForm& W = Open();
  QPoint Pixel = PixelOf(W, PointMake(2.4f, -0.6f, 0));
  TVector4f V;
  ASSERT_TRUE(W.ScreenToModel(Pixel.x(), Pixel.y(), true, V));
  // The tolerance can be this small because snapping comes after the pixel's rounding error and
  // removes it.
  EXPECT_TRUE(Near(V, PointMake(2, -1, 0), 1e-6f));

  W.SetDimension(3, true);
  Pixel = PixelOf(W, PointMake(1.4f, 0, -2.3f));
  ASSERT_TRUE(W.ScreenToModel(Pixel.x(), Pixel.y(), true, V));
  EXPECT_TRUE(Near(V, PointMake(1, 0, -2), 1e-6f));
  EXPECT_EQ(V.Y, 0.0f);

  int SX = 0, SY = 0;
  // Goes from pixel to pixel: with snapping the answer is the pixel of the grid point (1, 0, -2),
  // without it the pixel that went in.
  W.SnapScreenPoint(Pixel.x(), Pixel.y(), true, SX, SY);
  EXPECT_EQ(QPoint(SX, SY), PixelOf(W, PointMake(1, 0, -2)));
  W.SnapScreenPoint(Pixel.x(), Pixel.y(), false, SX, SY);
  EXPECT_EQ(QPoint(SX, SY), Pixel);
}

TEST_F(MainWindowTest, ARayAlongThePlaneMeetsNothing)
{
  TMainForm& W = Open();
  const int X = 300, Y = 200;
  // Window pixels count y from the top, while the viewer's buffer counts from the bottom, hence
  // Height() - Y.
  TVector4f Ray = W.GLSceneViewer1.Buffer.ScreenToVector(AffineVectorMake(X, W.GLSceneViewer1.Height() - Y, 0));
  // A plane that holds the ray's direction, away from the camera (plane mode: model = scene frame).
  TVector4f Normal = VectorMake(VectorCross(Ray.Affine(), AffineVectorMake(0, 1, 0)));
  // Marker values: a call that finds no meeting point must return false and leave its output
  // untouched.
  TVector4f V = PointMake(7, 8, 9);
  EXPECT_FALSE(W.ScreenToPlane(X, Y, PointMake(0, 5, 0) + Normal * 3, Normal, false, V));
  EXPECT_TRUE(Near(V, PointMake(7, 8, 9)));
}

TEST_F(MainWindowTest, GridItemsShowHideAndSnap)
{
  TMainForm& W = Open();
  struct TCase {
    const char* Item;
    bool Visible;
    bool Snap;
    int Image;
  };
  // The order matters: GridNoShowN comes last, when both the grid and snapping are on, so it has
  // to clear the two.
  const TCase Cases[] = {{"GridShowN", true, false, 2}, {"GridAlignN", true, true, 16}, {"GridNoShowN", false, false, 17}};
  for (const TCase& C : Cases) {
    W.Action(C.Item)->trigger();
    EXPECT_EQ(W.GLXYZGrid1->Visible, C.Visible) << C.Item;
    EXPECT_EQ(W.GridSnap, C.Snap) << C.Item;
    // Equal cache keys mean that the button shows this very entry of the image list, not just a
    // similar picture.
    EXPECT_EQ(W.Action("GridBtn")->icon().cacheKey(), W.ImageList32().at(C.Image).cacheKey()) << C.Item;
  }
}

TEST_F(MainWindowTest, ViewMenuItems)
{
  TMainForm& W = Open();
  W.Action("ID_VIEW_STATUS")->trigger();
  EXPECT_FALSE(W.Action("ID_VIEW_STATUS")->isChecked());
  EXPECT_TRUE(W.StatusBar1->isHidden());
  W.Action("ID_VIEW_STATUS")->trigger();
  EXPECT_FALSE(W.StatusBar1->isHidden());

  W.Action("ID_VIEW_TOOL")->trigger();
  EXPECT_FALSE(W.Action("ID_VIEW_TOOL")->isChecked());
  EXPECT_TRUE(W.ToolBarLeft->isVisible());  // the item flips its check mark only

  W.Action("ID_VIEW_FULLSCREEN")->trigger();
  EXPECT_TRUE(W.IsFullScreenView());
  EXPECT_TRUE(W.isMaximized());
  // Leaving the full screen view ends in a maximized window, not in the 1024 by 768 that Open gave
  // it.
  W.Action("ID_VIEW_FULLSCREEN")->trigger();
  EXPECT_FALSE(W.IsFullScreenView());
  EXPECT_TRUE(W.isMaximized());
  EXPECT_TRUE(W.isVisible());
}

TEST_F(MainWindowTest, ThreeViewsFlipTheProjectionGroups)
{
  TMainForm& W = Open();
  ASSERT_FALSE(W.GLDummyPrj->Visible);
  W.Action("N165")->trigger();
  EXPECT_TRUE(W.GLDummyPrj->Visible);
  EXPECT_TRUE(W.GLDummyPrjTrace->Visible);
  W.Action("N165")->trigger();
  EXPECT_FALSE(W.GLDummyPrj->Visible);
  EXPECT_FALSE(W.GLDummyPrjTrace->Visible);
}

TEST_F(MainWindowTest, ThreeViewsProjectEachVisibleLineInSpaceModeOnly)
{
  TMainForm& W = Open();
  // The points go in before the line, which is built from the pointers that AddObject returns.
  auto* A = CurrentPage->AddObject(TDPoint::CreateAt("A", 1, 2, 3, ""));
  auto* B = CurrentPage->AddObject(TDPoint::CreateAt("B", -2, 1, 0, ""));
  CurrentPage->AddObject(TDLine2P::CreateFromPoints(static_cast<TDPoint*>(A), static_cast<TDPoint*>(B)));
  W.Action("N165")->trigger();
  ASSERT_TRUE(W.GLDummyPrj->Visible);
  for (TGLLines* Projection : {W.ProjectLinesX, W.ProjectLinesY, W.ProjectLinesZ})
    EXPECT_EQ(Projection->NodeCount(), 0);  // plane mode: nothing
  // The change of mode alone must fill the projections, as the item is not chosen again.
  W.Action("ConvertD2D3Btn")->trigger();
  for (TGLLines* Projection : {W.ProjectLinesX, W.ProjectLinesY, W.ProjectLinesZ})
    EXPECT_EQ(Projection->NodeCount(), 2);  // the segment once in each plane
  // Each projection is flattened onto one plane, so its nodes share that plane's coordinate from
  // XyzView, whatever the segment's own coordinates are.
  EXPECT_EQ(W.ProjectLinesX->Node(0).X, CurrentPage->XyzView.X);
  EXPECT_EQ(W.ProjectLinesY->Node(1).Y, CurrentPage->XyzView.Y);
  EXPECT_EQ(W.ProjectLinesZ->Node(0).Z, CurrentPage->XyzView.Z);
}

TEST_F(MainWindowTest, ThreeViewSettingsTakeAndSetThePlanePositions)
{
  // The window is needed only for the CurrentPage it brings, which the form reads and writes.
  Open();
  CurrentPage->XyzView = {-10.4f, -6.6f, 3.5f, 0};
  TxyzViewSetForm Form;
  Form.show();
  QApplication::processEvents();
  EXPECT_EQ(Form.windowTitle(), "三视图显示调整");
  EXPECT_EQ(Form.SpinEdit1->value(), 4);    // z, rounded half to even
  EXPECT_EQ(Form.SpinEdit2->value(), -7);   // y
  EXPECT_EQ(Form.SpinEdit3->value(), -10);  // x
  EXPECT_EQ(CurrentPage->XyzView.Z, 3.5f);  // filling the boxes changes nothing
  // Changing one box writes all three back: Y becomes -3, and Z and X take the rounded values of
  // their boxes, 4 for 3.5 and -10 for -10.4.
  Form.SpinEdit2->setValue(-3);
  EXPECT_EQ(CurrentPage->XyzView.Y, -3.0f);
  EXPECT_EQ(CurrentPage->XyzView.Z, 4.0f);
  EXPECT_EQ(CurrentPage->XyzView.X, -10.0f);
  Form.SpinEdit1->clear();  // an empty box: the change waits
  EXPECT_EQ(CurrentPage->XyzView.Z, 4.0f);
}
