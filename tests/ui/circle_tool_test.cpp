// The circle tool in the real window: two clicks or one drag make a circle about the first point
// through the second, the centre-and-radius mode a circle of the previewed radius, and a drag of
// the circle in plane mode moves its points; checked on the page and on the board's pixels.
#include "tools_support.h"

#include "model/NumText.h"
#include "model/kinds/circlekinds.h"

#include <QAction>

#include <cmath>
#include <numbers>

namespace {

class CircleToolTest : public BoardToolsTest {
protected:
  // The circle tool in the mode of Item ("PointPointCircle", "PointRCircle"), chosen from the
  // tool button's drop-down.
  void ChooseCircle(const char* Item)
  {
    QAction* Choice = Window->Action(QString::fromLatin1(Item));
    ASSERT_TRUE(Choice->isEnabled());
    Choice->trigger();
    ASSERT_TRUE(Window->IsDown("CircleBtn"));
    ASSERT_TRUE(Choice->isChecked());
  }
  // Black pixels of the outline within a pixel or two of the model point P.
  int InkNear(const QImage& Image, const TVector4f& P)
  {
    return CountNear(Image, QRect(PixelOf(P) - QPoint(2, 2), QSize(5, 5)), Qt::black, 100);
  }
};

// The point of the circle about C of radius R at Degrees from +x towards +y.
TVector4f OnCircle(const TVector4f& C, float R, double Degrees)
{
  const double A = Degrees * std::numbers::pi / 180;
  return VectorMake(C.X + R * static_cast<float>(std::cos(A)), C.Y + R * static_cast<float>(std::sin(A)), 0);
}

}  // namespace

TEST_F(CircleToolTest, TwoClicksMakeACircleAboutTheFirstPointThroughTheSecond)
{
  TMainForm& W = OpenBoard();
  TPage& Page = *CurrentPage;
  ChooseCircle("PointPointCircle");
  const float Pixel = 1 / W.PixelScale;
  Click(PixelOf(VectorMake(-1, 0.5f, 0)));
  ASSERT_NE(W.FirstToolPoint, nullptr);
  EXPECT_EQ(W.DrawState, 0);  // the release's
  Hover(PixelOf(VectorMake(1, 2, 0)));
  EXPECT_TRUE(W.GLLinesPublic->Visible);  // the preview
  Click(PixelOf(VectorMake(2, 0.5f, 0)));

  // Two free points and the circle, nothing else.
  const QList<TDCircle2P*> Circles = ObjectsOf<TDCircle2P>(Page);
  ASSERT_EQ(Circles.size(), 1);
  const QList<TDPoint*> Points = ObjectsOf<TDPoint>(Page);
  ASSERT_EQ(Points.size(), 2);
  EXPECT_EQ(Page.Count(), 3);
  TDCircle2P* Circle = Circles[0];
  EXPECT_EQ(Circle->Center, Points[0]);
  EXPECT_EQ(Circle->ControlPoint, Points[1]);
  EXPECT_TRUE(Near(Points[0]->Position, VectorMake(-1, 0.5f, 0), Pixel));
  EXPECT_TRUE(Near(Points[1]->Position, VectorMake(2, 0.5f, 0), Pixel));
  EXPECT_EQ(Circle->Text, "圆" + Points[0]->Text + Points[1]->Text);
  EXPECT_TRUE(Circle->Exist);
  EXPECT_NEAR(Circle->R, 3, 2 * Pixel);
  EXPECT_EQ(Circle->Samples.size(), 121);
  EXPECT_EQ(W.FirstToolPoint, nullptr);

  // On the board: the outline all round, the inside left clear (the brush is not filled).
  Hover(QPoint(3, 3));
  EXPECT_FALSE(W.GLLinesPublic->Visible);
  const QImage Image = Frame();
  Save(Image, "circle_tool_two_points.png");
  const TVector4f C = Points[0]->Position;
  for (double Degrees : {45.0, 90.0, 135.0, 180.0, 225.0, 270.0, 315.0})
    EXPECT_GT(InkNear(Image, OnCircle(C, Circle->R, Degrees)), 0) << Degrees;
  EXPECT_EQ(InkNear(Image, OnCircle(C, Circle->R / 2, 45)), 0);
  EXPECT_EQ(InkNear(Image, OnCircle(C, Circle->R * 1.3f, 45)), 0);
}

TEST_F(CircleToolTest, OneDragMakesATwoPointCircleInEitherMode)
{
  TMainForm& W = OpenBoard();
  TPage& Page = *CurrentPage;
  for (const char* Mode : {"PointPointCircle", "PointRCircle"}) {
    ChooseCircle(Mode);
    const float Y = ObjectsOf<TDCircle>(Page).isEmpty() ? 2.0f : -2.0f;
    Drag(PixelOf(VectorMake(-2, Y, 0)), PixelOf(VectorMake(-1, Y, 0)));
  }
  EXPECT_EQ(ObjectsOf<TDCircle2P>(Page).size(), 2);
  EXPECT_EQ(ObjectsOf<TDPoint>(Page).size(), 4);
  EXPECT_EQ(W.FirstToolPoint, nullptr);
}

TEST_F(CircleToolTest, CentreAndRadiusModeMakesTheCircleItPreviews)
{
  TMainForm& W = OpenBoard();
  TPage& Page = *CurrentPage;
  TDPoint* O = AddPoint(1, 1, 0);
  ChooseCircle("PointRCircle");
  Click(PixelOf(O->Position));
  ASSERT_EQ(W.FirstToolPoint, O);
  const TVector4f Mouse = VectorMake(3.5f, 1, 0);
  Click(PixelOf(Mouse));
  const QList<TDCircle1P*> Circles = ObjectsOf<TDCircle1P>(Page);
  ASSERT_EQ(Circles.size(), 1);
  EXPECT_EQ(ObjectsOf<TDPoint>(Page).size(), 1);  // the second click places no point
  TDCircle1P* Circle = Circles[0];
  EXPECT_EQ(Circle->Center, O);
  EXPECT_NEAR(Circle->R, 2.5f, 2 / W.PixelScale);
  EXPECT_EQ(Circle->RStr, FloatToStr(RoundToDecimals(Circle->R, 3)));
  EXPECT_EQ(W.FirstToolPoint, nullptr);

  Hover(QPoint(3, 3));
  const QImage Image = Frame();
  Save(Image, "circle_tool_centre_radius.png");
  for (double Degrees : {60.0, 150.0, 240.0, 330.0})
    EXPECT_GT(InkNear(Image, OnCircle(O->Position, Circle->R, Degrees)), 0) << Degrees;
}

TEST_F(CircleToolTest, DraggingACircleInPlaneModeMovesItsPoints)
{
  TMainForm& W = OpenBoard();
  TPage& Page = *CurrentPage;
  TDPoint* O = AddPoint(0, 0, 0);
  TDPoint* P = AddPoint(2, 0, 0);
  auto* Circle = static_cast<TDCircle2P*>(Page.AddObject(TDCircle2P::CreateFromPoints(O, P)));
  Page.RefreshAll();
  Page.RecalcAll();
  SetButtonDown(W, "SelectBtn", true);
  // Grab the outline at its top and drag it by (1, -1).
  const TVector4f Top = VectorMake(0, 2, 0);
  Drag(PixelOf(Top), PixelOf(VectorMake(1, 1, 0)));
  ASSERT_TRUE(Circle->Selected);
  const float Within = 3 / W.PixelScale;
  EXPECT_TRUE(Near(O->Position, VectorMake(1, -1, 0), Within));
  EXPECT_TRUE(Near(P->Position, VectorMake(3, -1, 0), Within));
  EXPECT_NEAR(Circle->R, 2, 1e-4f);
  EXPECT_TRUE(Near(Circle->Position, O->Position, 1e-5f));
}

TEST_F(CircleToolTest, InSpaceModeTheCircleLiesInTheGroundPlane)
{
  TMainForm& W = OpenBoard();
  TPage& Page = *CurrentPage;
  SetButtonDown(W, "ConvertD2D3Btn", true);
  W.ConvertD2D3BtnClick();
  ASSERT_TRUE(Page.Is3D());
  ChooseCircle("PointPointCircle");
  Click(PixelOf(VectorMake(0, 0, 0)));
  Click(PixelOf(VectorMake(2, 0, 1)));
  const QList<TDCircle2P*> Circles = ObjectsOf<TDCircle2P>(Page);
  ASSERT_EQ(Circles.size(), 1);
  TDCircle2P* Circle = Circles[0];
  EXPECT_EQ(Circle->TurnAngStr, "90");
  const TVector4f C = Circle->Center->Position;
  EXPECT_NEAR(C.Y, 0, 1e-4f);
  EXPECT_NEAR(Circle->ControlPoint->Position.Y, 0, 1e-4f);
  EXPECT_NEAR(Circle->R, std::sqrt(5.0f), 0.1f);
  ASSERT_EQ(Circle->Samples.size(), 121);
  for (const TVector4f& S : Circle->Samples)
    EXPECT_NEAR(S.Y, 0, 1e-4f);

  Hover(QPoint(3, 3));
  const QImage Image = Frame();
  Save(Image, "circle_tool_space.png");
  for (double Degrees : {0.0, 90.0, 180.0, 270.0}) {
    const double A = Degrees * std::numbers::pi / 180;
    const TVector4f P = VectorMake(C.X + Circle->R * static_cast<float>(std::cos(A)), 0,
                                   C.Z + Circle->R * static_cast<float>(std::sin(A)));
    EXPECT_GT(InkNear(Image, P), 0) << Degrees;
  }
}
