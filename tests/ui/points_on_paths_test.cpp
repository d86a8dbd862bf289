// Points on paths in the real window: the point tool on a segment or a curve makes the point bound
// to it, and the select tool drags it along its path, checked on the page and on the board's pixels.
#include "tools_support.h"

#include "model/geometry/Transforms.h"
#include "model/kinds/lines.h"
#include "model/kinds/pointson.h"
#include "model/kinds/traces.h"

namespace {

// The distance of P from the line through A and B.
double OffLine(const TVector4f& P, const TVector4f& A, const TVector4f& B)
{
  const auto Foot = Geometry::FootOnLine(P, Geometry::TLine::Through(A, B));
  return Foot ? Geometry::Distance(*Foot, P) : 1e9;
}

class PointsOnPathsTest : public BoardToolsTest {};

}  // namespace

TEST_F(PointsOnPathsTest, APointPlacedOnASegmentIsDraggedAlongIt)
{
  TMainForm& W = OpenBoard();
  TPage& Page = *CurrentPage;
  const float Pixel = 1 / W.PixelScale;
  TDPoint* A = AddPoint(-3, -1, 0);
  TDPoint* B = AddPoint(3, 2, 0);
  auto* Segment = static_cast<TDLine2P*>(Page.AddObject(TDLine2P::CreateFromPoints(A, B)));
  Page.RecalcAll();
  Page.RefreshAll();

  // The point tool on the segment, two thirds of the way from A: a point bound to the segment.
  SetButtonDown(W, "PointBtn", true);
  Click(PixelOf(VectorMake(1, 1, 0)));
  const QList<TDPointOnLine*> OnLine = ObjectsOf<TDPointOnLine>(Page);
  ASSERT_EQ(OnLine.size(), 1);
  TDPointOnLine* P = OnLine[0];
  EXPECT_EQ(P->Line, Segment);
  EXPECT_NEAR(P->k, 2.0f / 3, 2 * Pixel);
  EXPECT_TRUE(Near(P->Position, VectorMake(1, 1, 0), 2 * Pixel));
  EXPECT_EQ(ObjectsOf<TDPoint>(Page).size(), 3);  // no free point besides A and B

  // Dragged with the select tool to a place off the segment: it stays on the segment, at the
  // segment's point nearest to the mouse.
  SetButtonDown(W, "SelectBtn", true);
  const TVector4f Mouse = VectorMake(-1.5f, 1.5f, 0);  // projects to 11/30 of the way from A
  Drag(PixelOf(P->Position), PixelOf(Mouse));
  EXPECT_LT(OffLine(P->Position, A->Position, B->Position), 1e-4);
  EXPECT_NEAR(P->k, 11.0f / 30, 2 * Pixel);
  EXPECT_TRUE(Near(P->Position, VectorMake(-0.8f, 0.1f, 0), 2 * Pixel));
  EXPECT_TRUE(Near(A->Position, VectorMake(-3, -1, 0), 1e-6f));  // the segment did not move
  EXPECT_TRUE(Near(B->Position, VectorMake(3, 2, 0), 1e-6f));

  // The board shows the point on the segment and nothing under the mouse.
  Hover(QPoint(2, 2));
  const QImage Image = Frame();
  Save(Image, "point_on_segment.png");
  const QPoint At = PixelOf(P->Position);
  // The point is orange under a red halo; the segment is black.
  auto Reddish = [&](QPoint Around) {
    int N = 0;
    for (int Y = -5; Y <= 5; ++Y)
      for (int X = -5; X <= 5; ++X) {
        const QColor C = Image.pixelColor(Around + QPoint(X, Y));
        N += C.red() > C.blue() + 60;
      }
    return N;
  };
  EXPECT_GT(Reddish(At), 20);
  EXPECT_EQ(Reddish(PixelOf(VectorMake(1, 1, 0))), 0);  // where it was placed only the segment remains
  EXPECT_EQ(CountInked(Image, QRect(PixelOf(Mouse) - QPoint(3, 3), QSize(7, 7))), 0);

  // Moving an end point carries the point along: it keeps its place on the segment.
  B->SetPosition(VectorMake(3, 5, 0));
  Page.RecalcAll();
  EXPECT_LT(OffLine(P->Position, A->Position, B->Position), 1e-4);
}

TEST_F(PointsOnPathsTest, APointPlacedOnACurveIsDraggedFromSampleToSample)
{
  TMainForm& W = OpenBoard();
  TPage& Page = *CurrentPage;
  auto* Curve = static_cast<TDTrace*>(Page.AddObject(new TDTrace()));
  Curve->PenWidth = 3;
  for (int I = 0; I <= 60; ++I)
    Curve->AppendSample(-3 + I * 0.1f, 0.5f * std::sin(I * 0.1f), 0);
  Curve->UpdateLines();
  Page.RecalcAll();
  Page.RefreshAll();

  SetButtonDown(W, "PointBtn", true);
  const TVector4f& S20 = Curve->Samples.at(20);
  Click(PixelOf(S20));
  const QList<TDPointOnTrace*> OnCurve = ObjectsOf<TDPointOnTrace>(Page);
  ASSERT_EQ(OnCurve.size(), 1);
  TDPointOnTrace* P = OnCurve[0];
  EXPECT_EQ(P->Trace, Curve);
  EXPECT_FLOAT_EQ(P->k, 20.0f / 60);
  EXPECT_TRUE(Near(P->Position, S20, 1e-6f));

  SetButtonDown(W, "SelectBtn", true);
  const TVector4f& S45 = Curve->Samples.at(45);
  Drag(PixelOf(P->Position), PixelOf(S45));
  EXPECT_FLOAT_EQ(P->k, 45.0f / 60);
  EXPECT_TRUE(Near(P->Position, S45, 1e-6f));
}
