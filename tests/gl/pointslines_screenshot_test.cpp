// Points and lines drawn by the board renderer at the reference zoom (54 pixels per unit), read
// back by pixels: a segment stops at its points, a ray runs on past its second point, a dashed
// line shows gaps, and a point shows its sphere with its name above and to the right.
#include "board_fixture.h"

#include "model/Page.h"
#include "model/kinds/lines.h"

namespace {

class PointsLinesScreenshotTest : public BoardTest {
protected:
  void SetUp() override
  {
    CurrentPage = &Page;
    BoardTest::SetUp();
  }
  void TearDown() override
  {
    Page.ClearAll();
    CurrentPage = nullptr;
    BoardTest::TearDown();
  }

  TDPoint* AddPoint(float X, float Y, const QString& Name = QString())
  {
    return static_cast<TDPoint*>(Page.AddObject(TDPoint::CreateAt(Name, X, Y, 0, QString())));
  }
  // A line of Type and colour between two new points whose spheres and names are hidden.
  TDLine2P* AddLine(const TAffineVector& A, const TAffineVector& B, const QString& Type, TColor Colour)
  {
    TDPoint* P1 = AddPoint(A.X, A.Y);
    TDPoint* P2 = AddPoint(B.X, B.Y);
    P1->SetVisible(false);
    P2->SetVisible(false);
    auto* L = static_cast<TDLine2P*>(Page.AddObject(TDLine2P::CreateFromPoints(P1, P2)));
    L->LineType = Type;
    L->SetPenColor(Colour);
    return L;
  }
  QImage Draw()
  {
    Page.RefreshAll();
    Page.RecalcAll();
    return Render();
  }

  TPage Page;
};

bool IsRed(const QColor& C) { return C.red() > 180 && C.green() < 120 && C.blue() < 120; }
bool IsBlue(const QColor& C) { return C.blue() > 180 && C.red() < 120 && C.green() < 120; }

// A pixel within one row of At that passes Test.
template <class TTest> bool Near(const QImage& Image, QPoint At, TTest Test)
{
  for (int D = -1; D <= 1; ++D)
    if (Test(Image.pixelColor(At.x(), At.y() + D)))
      return true;
  return false;
}

}  // namespace

TEST_F(PointsLinesScreenshotTest, SegmentRayDashedLineAndLabelledPoint)
{
  ASSERT_NEAR(PixelsPerUnit(), 54, 0.1);
  AddLine({-4, 2, 0}, {-1, 2, 0}, LineTypes::Segment, 0x0000FF);      // red
  AddLine({-4, 0.5f, 0}, {-3, 0.5f, 0}, LineTypes::RayForward, 0xFF0000);  // blue
  TDLine2P* Dashed = AddLine({-1, -1, 0}, {1, -1, 0}, LineTypes::Full, 0x000000);
  Dashed->SetPenStyle(psDash);
  TDPoint* P = AddPoint(2, 2, QStringLiteral("P"));
  const QImage Image = Draw();
  Save(Image, "points_lines.png");

  // The segment: red between its points, nothing past them.
  for (float X : {-3.9f, -2.5f, -1.1f})
    EXPECT_TRUE(Near(Image, PixelOf({X, 2, 0}), IsRed)) << X;
  for (float X : {-4.3f, -0.7f})
    EXPECT_EQ(CountInked(Image, QRect(PixelOf({X, 2, 0}) - QPoint(1, 2), QSize(3, 5))), 0) << X;

  // The ray: blue from its first point on to the edge of the view, nothing before it.
  for (float X : {-3.5f, -1.0f, 2.0f, 4.2f})
    EXPECT_TRUE(Near(Image, PixelOf({X, 0.5f, 0}), IsBlue)) << X;
  EXPECT_EQ(CountInked(Image, QRect(PixelOf({-4.3f, 0.5f, 0}) - QPoint(1, 2), QSize(3, 5))), 0);

  // The dashed full line crosses the whole view in dashes of 8 pixels with gaps of 8.
  const int Row = PixelOf({0, -1, 0}).y();
  int Inked = 0, Gaps = 0, Runs = 0;
  bool Previous = false;
  for (int X = 20; X < ViewWidth - 20; ++X) {
    const bool Ink = CountInked(Image, QRect(X, Row - 1, 1, 3)) > 0;
    Inked += Ink;
    Gaps += !Ink;
    Runs += Ink && !Previous;
    Previous = Ink;
  }
  EXPECT_GT(Inked, (ViewWidth - 40) / 3);
  EXPECT_GT(Gaps, (ViewWidth - 40) / 3);
  EXPECT_GT(Runs, (ViewWidth - 40) / 20);

  // The point: a green sphere of 3.2 pixels' radius at its place, its name above and to the right.
  const QPoint At = PixelOf({2, 2, 0});
  const QColor Centre = Image.pixelColor(At);
  EXPECT_GT(Centre.green(), Centre.red() + 40);
  EXPECT_GT(Centre.green(), Centre.blue() + 40);
  EXPECT_EQ(CountInked(Image, QRect(At + QPoint(-12, 6), QSize(6, 6))), 0);  // nothing below left
  const QRect NameBox(At.x(), At.y() - 30, 30, 28);
  EXPECT_GT(CountInked(Image, NameBox), 10);
  EXPECT_EQ(P->NameLabel->Text, "P");

  // Hiding the name leaves the sphere alone.
  P->ShowText = false;
  const QImage Unnamed = Draw();
  EXPECT_EQ(CountInked(Unnamed, NameBox.adjusted(6, 0, 0, -6)), 0);
  EXPECT_GT(Unnamed.pixelColor(At).green(), Unnamed.pixelColor(At).red() + 40);
}
