// Lines: drawn ends by line type (coincident points included), slope and inclination, the
// arrowhead at every zoom, direction and reversal, two-point lines following, naming after and
// depending on their points, trails, stored keys and references, copies and projections.
#include "kind_keys.h"

#include "model/kinds/lines.h"

#include <cmath>
#include <memory>
#include <numbers>

namespace {

// The tests put points and lines into the fixture's page, run its passes and check what the lines
// then draw: main line, copy, selection tube, arrowhead, trail and projections. A two-point line
// takes its ends from its points during a recalculation, so a test that moves or disables a point
// must run a pass before it looks at the line. Drawn nodes are compared apart from the defining
// ends, because rays and full lines reach beyond them and arrows stop short. Further tests follow
// a line through its stored keys, point references, copying and the deletion of a point.
bool NodesFinite(const TGLNodesObject& Lines)
{
  for (const TGLLinesNode& N : Lines.Nodes())
    if (!std::isfinite(N.X) || !std::isfinite(N.Y) || !std::isfinite(N.Z))
      return false;
  // Also the answer for an object without nodes, so this check alone does not prove that anything
  // was drawn.
  return true;
}

// The tolerance is absolute and applies to each coordinate, which leaves room for float rounding
// in ends found by normalizing a direction and scaling it. Failures are reported at these lines,
// so callers that loop add a SCOPED_TRACE to tell the cases apart.
void ExpectNear(const TAffineVector& Actual, const TAffineVector& Expected)
{
  EXPECT_NEAR(Actual.X, Expected.X, 1e-4f);
  EXPECT_NEAR(Actual.Y, Expected.Y, 1e-4f);
  EXPECT_NEAR(Actual.Z, Expected.Z, 1e-4f);
}

class LinesTest : public KindPageFixture {
protected:
  // The empty name leaves the naming to the program: on a fresh page the first two points become A
  // and B, which the tests of names rely on.
  TDPoint* AddPoint(float X, float Y, float Z = 0)
  {
    return static_cast<TDPoint*>(Page.AddObject(TDPoint::CreateAt(QString(), X, Y, Z, QString())));
  }
  TDLine2P* AddLine(TDPoint* A, TDPoint* B, const QString& Type = LineTypes::Segment)
  {
    // The type is set after the line is made, because a new line starts with the type of the
    // page's last line of its class. Without this, a segment asked for after a ray would be a ray.
    // No pass is run here; that is left to the caller.
    auto* L = static_cast<TDLine2P*>(Page.AddObject(TDLine2P::CreateFromPoints(A, B)));
    L->LineType = Type;
    return L;
  }
  // A line of Type between two new points, recalculated.
  TDLine2P* LineBetween(const TAffineVector& A, const TAffineVector& B, const QString& Type)
  {
    TDPoint* P1 = AddPoint(A.X, A.Y, A.Z);
    TDPoint* P2 = AddPoint(B.X, B.Y, B.Z);
    TDLine2P* L = AddLine(P1, P2, Type);
    // Both passes run before the line is returned, so its name, ends and drawing are already in
    // place for the caller.
    Page.RefreshAll();
    Page.RecalcAll();
    return L;
  }
  // A node as drawn, not a defining end: for a full line through (0,0,0) and (1,0,0), End 0 is
  // (-30,0,0).
  static TAffineVector End(const TDLine& L, int I) { return L.MainLine->Node(I).AsAffineVector(); }
};

}  // namespace

TEST_F(LinesTest, NewLineDefaults)
{
  std::unique_ptr<TDLine> L(new TDLine());
  EXPECT_EQ(L->LineType, "线段");
  EXPECT_FALSE(L->Reversed);
  EXPECT_EQ(L->SampleCount, 100);
  ASSERT_EQ(L->PieceCount(), 1);
  // The three named members are the first entries of the piece, copy and pipe lists, so code using
  // either way reaches the same scene object.
  EXPECT_EQ(L->MainLine, L->Piece(0));
  EXPECT_EQ(L->CopyLine, L->CopyPiece(0));
  EXPECT_EQ(L->SelectionPipe, L->Pipe(0));
  EXPECT_EQ(L->MainLine->NodeCount(), 2);
  EXPECT_EQ(L->SelectionPipe->NodeCount(), 2);
  EXPECT_EQ(L->ArrowCone->Parent(), Page.Root3D());
  EXPECT_FALSE(L->ArrowCone->Visible);
  EXPECT_FALSE(L->ArrowCone->Pickable);
  // 54 is the number of pixels per unit, so the head's size is given in pixels: about 0.089 units
  // for the radius and 0.356 for the height.
  EXPECT_FLOAT_EQ(L->ArrowCone->BottomRadius, 2 * 2.4f / 54);
  EXPECT_FLOAT_EQ(L->ArrowCone->Height, 2 * 9.6f / 54);

  // The line type of the last line of the same class only.
  auto* Ray = static_cast<TDLine*>(Page.AddObject(new TDLine()));
  Ray->LineType = LineTypes::RayForward;
  // Makes a TDLine2P the last line of the page. A new TDLine must look past it to the ray, and a
  // new TDLine2P must find this segment and not the ray.
  Page.AddObject(new TDLine2P());
  EXPECT_EQ(std::unique_ptr<TDLine>(new TDLine())->LineType, "射线→");
  EXPECT_EQ(std::unique_ptr<TDLine2P>(new TDLine2P())->LineType, "线段");
}

TEST_F(LinesTest, TwoPointLineIsNamedAfterItsPoints)
{
  TDPoint* A = AddPoint(0, 0);
  TDPoint* B = AddPoint(1, 0);
  // This text is appended to the point's name, which makes the line AB1 instead of AB.
  B->TextXiaoBiao = QStringLiteral("1");
  TDLine2P* L = AddLine(A, B);
  EXPECT_EQ(L->Text, "AB1");
  EXPECT_EQ(L->SampleCount, 50);
  EXPECT_EQ(L->Dimension, 3);
  EXPECT_FALSE(L->Selected);
  A->Text = QStringLiteral("P");
  // The line's name is put together again in the refresh pass; no recalculation is needed for it.
  Page.RefreshAll();
  EXPECT_EQ(L->Text, "PB1");
}

TEST_F(LinesTest, DrawnEndsByLineType)
{
  // End0 and End1 are the expected drawn nodes. An open side reaches 30 units past its point along
  // the unit direction: from (0,0,0) to (0,3,4) the length is 5 and the direction (0,0.6,0.8), so
  // the full line runs from (0,-18,-24) to (0,3+18,4+24) = (0,21,28).
  struct Case {
    QString Type;
    TAffineVector A, B;
    TAffineVector End0, End1;
  } Cases[] = {
      {LineTypes::Segment, {0, 0, 0}, {1, 0, 0}, {0, 0, 0}, {1, 0, 0}},
      {LineTypes::RayForward, {0, 0, 0}, {1, 0, 0}, {0, 0, 0}, {31, 0, 0}},
      {LineTypes::RayBackward, {0, 0, 0}, {1, 0, 0}, {-30, 0, 0}, {1, 0, 0}},
      {LineTypes::Full, {0, 0, 0}, {1, 0, 0}, {-30, 0, 0}, {31, 0, 0}},
      {LineTypes::Full, {0, 0, 0}, {0, 3, 4}, {0, -18, -24}, {0, 21, 28}},
      {QStringLiteral("波浪"), {0, 0, 0}, {1, 0, 0}, {0, 0, 0}, {1, 0, 0}},  // unknown: a segment
      // Coincident points have no direction: a segment of no length, nothing extended.
      {LineTypes::Segment, {2, 2, 0}, {2, 2, 0}, {2, 2, 0}, {2, 2, 0}},
      {LineTypes::RayForward, {2, 2, 0}, {2, 2, 0}, {2, 2, 0}, {2, 2, 0}},
      {LineTypes::RayBackward, {2, 2, 0}, {2, 2, 0}, {2, 2, 0}, {2, 2, 0}},
      {LineTypes::Full, {2, 2, 0}, {2, 2, 0}, {2, 2, 0}, {2, 2, 0}},
      {LineTypes::ArrowForward, {2, 2, 0}, {2, 2, 0}, {2, 2, 0}, {2, 2, 0}},
      {LineTypes::ArrowBackward, {2, 2, 0}, {2, 2, 0}, {2, 2, 0}, {2, 2, 0}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Type.toStdString());
    TDLine2P* L = LineBetween(C.A, C.B, C.Type);
    ExpectNear(End(*L, 0), C.End0);
    ExpectNear(End(*L, 1), C.End1);
    EXPECT_EQ(L->CopyLine->Nodes().size(), 2);
    ExpectNear(L->CopyLine->Node(1).AsAffineVector(), C.End1);
    ExpectNear(L->SelectionPipe->Node(0).AsAffineVector(), C.End0);
    EXPECT_TRUE(NodesFinite(*L->MainLine) && NodesFinite(*L->SelectionPipe));
    // The cone is checked for the types without a head too, since its place and axis come from the
    // same direction, which has no length to divide by when the points coincide.
    EXPECT_TRUE(IsFinitePoint(L->ArrowCone->Position) && IsFinitePoint(L->ArrowCone->Up()));
    const TVector4f U = L->UnitDirection();
    EXPECT_TRUE(IsFinitePoint(U));
    ASSERT_EQ(L->Samples.size(), 2);
    EXPECT_EQ(L->Samples.at(1).Affine(), C.B);  // the samples are the end points themselves
    // With coincident points the unit direction is the zero vector, and the head stays hidden even
    // for the arrow types, as it would have nowhere to point.
    if (C.A == C.B) {
      EXPECT_EQ(U, VectorMake(0, 0, 0));
      EXPECT_FALSE(L->ArrowCone->Visible);
    }
  }
}

TEST_F(LinesTest, AnEndThatIsNotANumberDrawsNothing)
{
  auto* L = static_cast<TDLine*>(Page.AddObject(new TDLine()));
  L->LineType = LineTypes::ArrowForward;
  L->SetPoint1(VectorMake(1, 1, 0));
  L->SetPoint2(VectorMake(3, 1, 0));
  // A first pass with good ends shows the line, so the checks below prove that the bad end hides
  // it.
  L->Recalc();
  EXPECT_TRUE(L->MainLine->Visible);
  L->SetPoint2(VectorMake(std::nanf(""), 1, 0));
  L->Recalc();
  EXPECT_FALSE(L->MainLine->Visible);
  EXPECT_FALSE(L->CopyLine->Visible);
  EXPECT_FALSE(L->ArrowCone->Visible);
  // Hiding is not enough: the nodes of the hidden objects must hold finite numbers as well, and so
  // must the direction that other code may ask for.
  EXPECT_TRUE(NodesFinite(*L->MainLine) && NodesFinite(*L->CopyLine) && NodesFinite(*L->SelectionPipe));
  EXPECT_TRUE(IsFinitePoint(L->UnitDirection()));
  // The bad coordinate must not reach the document either.
  EXPECT_FALSE(WrittenElement(*L).contains(QStringLiteral("nan")));
}

TEST_F(LinesTest, ArrowheadSitsOnTheEnd)
{
  // The last two forward cases enclose the limit of the zoom: the head is shown at 8 pixels per
  // unit and hidden at 7.9.
  struct Case {
    QString Type;
    float PixelScale;
    bool HeadShown;
  } Cases[] = {
      {LineTypes::ArrowForward, 54, true},
      {LineTypes::ArrowForward, 8, true},
      {LineTypes::ArrowForward, 7.9f, false},
      {LineTypes::ArrowBackward, 54, true},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(testing::Message() << C.Type.toStdString() << " at " << C.PixelScale);
    // Has to be set before the line is built, because the passes in LineBetween size the head by
    // it.
    Services.PixelScale = C.PixelScale;
    TDLine2P* L = LineBetween({1, 1, 0}, {1, 5, 0}, C.Type);
    const float Height = 2 * 9.6f / C.PixelScale;
    EXPECT_FLOAT_EQ(L->ArrowCone->Height, Height);
    EXPECT_FLOAT_EQ(L->ArrowCone->BottomRadius, 2 * 2.4f / C.PixelScale);
    EXPECT_EQ(L->ArrowCone->Visible, C.HeadShown);
    const bool Forward = C.Type == LineTypes::ArrowForward;
    const TAffineVector Tip = Forward ? TAffineVector{1, 5, 0} : TAffineVector{1, 1, 0};
    // A backward arrow swaps the roles of the drawn nodes: node 0 is the tail at the second point
    // and node 1 lies by the head at the first.
    const TAffineVector Tail = Forward ? TAffineVector{1, 1, 0} : TAffineVector{1, 5, 0};
    const TAffineVector Axis = Forward ? TAffineVector{0, 1, 0} : TAffineVector{0, -1, 0};
    // The line stops half a head short of the end, head or no head; the apex is the end.
    ExpectNear(End(*L, 0), Tail);
    ExpectNear(End(*L, 1), Tip - Axis * (Height / 2));
    ExpectNear(L->ArrowCone->Up().Affine(), Axis);
    // The cone's position is its middle, so half a height along its axis gives the apex. At 8
    // pixels per unit the height is 19.2 / 8 = 2.4; the forward line stops at y = 5 - 1.2 = 3.8,
    // where the cone's middle also lies, and the apex is at 5.
    ExpectNear(L->ArrowCone->Position.Affine() + L->ArrowCone->Up().Affine() * (Height / 2), Tip);
  }
}

TEST_F(LinesTest, ArrowheadColourAndRefresh)
{
  TDLine2P* L = LineBetween({0, 0, 0}, {1, 0, 0}, LineTypes::ArrowForward);
  // Colours are stored with red in the low byte, so 0x0000FF is red and the 0xFF0000 further down
  // is blue.
  L->SetPenColor(0x0000FF);
  L->Recalc();
  EXPECT_EQ(L->ArrowCone->Material.FrontProperties.Diffuse, ColorMake(1, 0, 0));
  // With two colours the head takes the colour of the line's end, not the pen colour.
  L->SingleColor = false;
  L->EndPenColor = 0xFF0000;
  L->Recalc();
  EXPECT_EQ(L->ArrowCone->Material.FrontProperties.Diffuse, ColorMake(0, 0, 1));
  EXPECT_TRUE(L->ArrowCone->Visible);
  L->SetVisible(false);
  L->Recalc();
  // The refresh after the recalculation must not bring back the head of a hidden line.
  L->UpdateAppearance();
  EXPECT_FALSE(L->ArrowCone->Visible);
  EXPECT_FALSE(L->MainLine->Visible);
}

TEST_F(LinesTest, SlopeAndInclination)
{
  // A vertical line has the slope 1e12 instead of infinity, and coincident points count as
  // vertical. For the falling line the slope is -1 and its arctangent -pi/4; adding pi gives
  // 3*pi/4, which keeps the inclination from 0 up to, but not including, pi.
  struct Case {
    TAffineVector A, B;
    float Slope;
    double Inclination;
  } Cases[] = {
      {{0, 0, 0}, {3, 4, 0}, 4.0f / 3, std::atan(4.0 / 3)},
      {{0, 0, 0}, {2, 0, 0}, 0, 0},                                          // horizontal: 0, not pi
      {{1, 0, 0}, {1, 5, 0}, 1e12f, std::numbers::pi / 2},                   // vertical
      {{0, 0, 0}, {1, -1, 0}, -1, 3 * std::numbers::pi / 4},                 // falling to the right
      {{3, 4, 0}, {0, 0, 0}, 4.0f / 3, std::atan(4.0 / 3)},                  // either order
      {{2, 2, 0}, {2, 2, 0}, 1e12f, std::numbers::pi / 2},                   // coincident
  };
  for (const Case& C : Cases) {
    TDLine2P* L = LineBetween(C.A, C.B, LineTypes::Segment);
    EXPECT_FLOAT_EQ(L->GetSlope(), C.Slope);
    EXPECT_NEAR(L->GetInclination(), C.Inclination, 1e-6);
    EXPECT_GE(L->GetInclination(), 0);
    EXPECT_LT(L->GetInclination(), std::numbers::pi_v<float>);
  }
  EXPECT_FLOAT_EQ(LineBetween({0, 0, 0}, {3, 4, 0}, LineTypes::Segment)->GetLength(), 5);
}

TEST_F(LinesTest, ReversedTurnsTheDirectionOnly)
{
  TDLine2P* L = LineBetween({0, 0, 0}, {2, 0, 0}, LineTypes::RayForward);
  TDPoint* A = L->StarPoint;
  TDPoint* B = L->EndPoint;
  EXPECT_EQ(L->Direction(), VectorMake(2, 0, 0));
  EXPECT_EQ(L->UnitDirection(), VectorMake(1, 0, 0));
  // The qualified call skips the override of the two-point line and runs the base version, which
  // flips the flag and leaves the points alone.
  L->TDLine::Reverse();
  EXPECT_TRUE(L->Reversed);
  EXPECT_EQ(L->Direction(), VectorMake(-2, 0, 0));
  EXPECT_EQ(L->UnitDirection(), VectorMake(-1, 0, 0));
  L->Recalc();
  ExpectNear(End(*L, 1), {32, 0, 0});  // the drawing does not turn

  L->Reverse();  // the two-point line exchanges its points instead
  EXPECT_FALSE(L->Reversed);
  EXPECT_EQ(L->StarPoint, B);
  EXPECT_EQ(L->EndPoint, A);
  // The same direction as before the call, now for another reason: the flag is cleared and the
  // points are exchanged, so it runs from (2,0,0) to (0,0,0).
  EXPECT_EQ(L->Direction(), VectorMake(-2, 0, 0));
  // No pass is run in between, so Reverse has to redraw by itself. The ray now starts at x = 2,
  // passes 0 and ends 30 units beyond it.
  ExpectNear(End(*L, 1), {-30, 0, 0});
}

TEST_F(LinesTest, MovedPointsMoveTheirLinesInTheNextPass)
{
  TDPoint* A = AddPoint(0, 0);
  TDPoint* B = AddPoint(1, 0);
  TDPoint* C = AddPoint(0, 1);
  TDLine2P* AB = AddLine(A, B);
  TDLine2P* BC = AddLine(B, C, LineTypes::Full);
  Page.RefreshAll();
  Page.RecalcAll();

  // Moves B from (1,0) to (3,3). Both lines share B, so a single pass has to bring the end of one
  // and the start of the other along.
  B->MoveBy(2, 3, 0);
  EXPECT_EQ(AB->GetPoint2(), VectorMake(1, 0, 0));  // nothing before the pass
  Page.RecalcAll();
  EXPECT_EQ(AB->GetPoint2(), VectorMake(3, 3, 0));
  ExpectNear(End(*AB, 1), {3, 3, 0});
  EXPECT_EQ(BC->GetPoint1(), VectorMake(3, 3, 0));
  EXPECT_TRUE(AB->Changed);

  C->SetPosition(VectorMake(-1, -1, 0, 0));  // as the main window's drag sets it
  Page.RecalcAll();
  EXPECT_EQ(BC->GetPoint2(), VectorMake(-1, -1, 0));
  // Node 0 lies 30 units behind B, away from C. The direction (4,4) normalized and scaled by 30 is
  // about (21.21,21.21), which puts the node near (24.21,24.21).
  ExpectNear(End(*BC, 0), (VectorMake(3, 3, 0) + VectorNormalize(VectorMake(4, 4, 0)) * 30).Affine());
  // Nothing moved since the last pass, so this one has to clear Changed; the flag speaks of the
  // latest pass only.
  Page.RecalcAll();
  EXPECT_FALSE(AB->Changed);
  EXPECT_FALSE(BC->Changed);  // its drawn ends stood still
}

TEST_F(LinesTest, ALineExistsOnlyWithBothPoints)
{
  TDLine2P* L = LineBetween({0, 0, 0}, {1, 1, 0}, LineTypes::Segment);
  // The flag is set on the point alone; the pass carries it to the line, which then hides its main
  // line, copy and pieces.
  L->EndPoint->Exist = false;
  Page.RecalcAll();
  EXPECT_FALSE(L->Exist);
  EXPECT_FALSE(L->MainLine->Visible);
  EXPECT_FALSE(L->CopyLine->Visible);
  EXPECT_FALSE(L->PieceLines->Visible);
  // The line returns with its point in the next pass, so its disappearance must leave no lasting
  // state behind.
  L->EndPoint->Exist = true;
  Page.RecalcAll();
  EXPECT_TRUE(L->Exist);
  EXPECT_TRUE(L->MainLine->Visible);

  // A line missing a point does nothing and is an orphan.
  std::unique_ptr<TDLine2P> Loose(TDLine2P::CreateFromPoints(L->StarPoint, nullptr));
  // Both calls run with a null EndPoint and have to leave early. The name is then made of the one
  // point there is.
  Loose->Recalc();
  Loose->UpdateAppearance();
  EXPECT_EQ(Loose->Text, L->StarPoint->Text);
  EXPECT_FALSE(Loose->ParentsExist());
}

TEST_F(LinesTest, DeletingAPointDeletesItsLines)
{
  TDLine2P* L = LineBetween({0, 0, 0}, {1, 1, 0}, LineTypes::Segment);
  TDPoint* A = L->StarPoint;
  EXPECT_TRUE(L->ParentsExist());
  EXPECT_TRUE(L->HasPoint(A));
  EXPECT_FALSE(L->HasPoint(L));
  EXPECT_EQ(L->IsDefinedBy(A), A);
  // IsDefinedBy accepts the line itself as well as its points, while HasPoint answers for the
  // points only.
  EXPECT_EQ(L->IsDefinedBy(L), L);
  // Only the point is selected. The line goes because it has lost a parent, and the other point,
  // which depends on neither, is all that remains.
  A->SetSelected(true);
  Page.DeleteSelected();
  EXPECT_EQ(Page.Count(), 1);
  EXPECT_TRUE(Page.Item(0)->InheritsFrom(&TDPoint::ClassInfo));
}

TEST_F(LinesTest, SelectionAndHoverTubes)
{
  TDLine2P* L = LineBetween({0, 0, 0}, {1, 1, 0}, LineTypes::Segment);
  EXPECT_FALSE(L->SelectionPipe->Visible);
  // The tube shows for either of two reasons, hovering or selection. Each is switched on and off
  // apart from the other, so that one cannot stand in for the other in the checks.
  L->SetHighlight(true);
  EXPECT_TRUE(L->SelectionPipe->Visible && L->SelectionPipes->Visible);  // at once, without a pass
  L->Recalc();
  EXPECT_TRUE(L->SelectionPipe->Visible);  // the hover tube lasts through a recalculation
  L->SetHighlight(false);
  L->Recalc();
  EXPECT_FALSE(L->SelectionPipe->Visible);
  L->SetSelected(true);
  L->Recalc();
  EXPECT_TRUE(L->SelectionPipe->Visible);
  EXPECT_TRUE(L->SelectionPipes->Visible);
}

TEST_F(LinesTest, TrailsRecordMovedEnds)
{
  TDLine2P* Segment = LineBetween({0, 0, 0}, {1, 0, 0}, LineTypes::Segment);
  TDLine2P* Ray = LineBetween({0, 1, 0}, {1, 1, 0}, LineTypes::RayForward);
  // Trails are switched on after the passes of LineBetween, so building the lines leaves no entry
  // in them.
  Segment->DrawTail = Ray->DrawTail = true;
  Segment->SetPenColor(0xFF0000);
  // One entry is a pair of nodes. The trail object may not exist before the first entry, which
  // counts as 0.
  auto Segments = [](const TDLine* L) { return L->TailLines ? L->TailLines->NodeCount() / 2 : 0; };

  Page.RecalcAll();
  EXPECT_EQ(Segments(Segment), 0);
  EXPECT_EQ(Segments(Ray), 0);  // standing still leaves nothing, whatever the line type

  Segment->EndPoint->MoveBy(0, 0.009f, 0);
  Page.RecalcAll();
  EXPECT_EQ(Segments(Segment), 0);  // less than a hundredth
  // This step of 0.02 is above the limit of a hundredth by itself, so it is recorded however the
  // earlier 0.009 is counted.
  Segment->EndPoint->MoveBy(0, 0.02f, 0);
  Ray->EndPoint->MoveBy(0, 0.5f, 0);
  Page.RecalcAll();
  ASSERT_EQ(Segments(Segment), 1);
  EXPECT_EQ(Segments(Ray), 1);
  // The trail is drawn in the pen colour, blue here, at an opacity of 0.2.
  EXPECT_EQ(Segment->TailLines->Node(0).Color, ColorMake(0, 0, 1, 0.2f));
  EXPECT_EQ(Segment->TailLines->Parent(), Page.RootJin());

  Services.ZoomInBtn.Down = true;  // nothing while the view moves
  Segment->EndPoint->MoveBy(1, 0, 0);
  Page.RecalcAll();
  EXPECT_EQ(Segments(Segment), 1);
}

TEST_F(LinesTest, KeysRoundTripPerKind)
{
  std::unique_ptr<TDLine> Plain(new TDLine());
  QString Element;
  // Only the written text matters here; the object read back is dropped at once.
  ReadBack<TDLine>(*Plain, &Element);
  EXPECT_FALSE(Element.contains(QStringLiteral("LineType"))) << Element.toStdString();
  EXPECT_FALSE(Element.contains(QStringLiteral("Reversed"))) << Element.toStdString();

  std::unique_ptr<TDLine> L(new TDLine());
  L->LineType = LineTypes::ArrowBackward;
  L->Reversed = true;
  L->SingleColor = false;
  L->SetPenStyle(psDash);
  auto R = ReadBack<TDLine>(*L, &Element);
  EXPECT_TRUE(Element.contains(QStringLiteral("LineType=\"箭头←\""))) << Element.toStdString();
  EXPECT_EQ(R->LineType, LineTypes::ArrowBackward);
  EXPECT_TRUE(R->Reversed);
  EXPECT_FALSE(R->SingleColor);
  EXPECT_EQ(R->PenStyle, psDash);
  // The counterpart of leaving the key out for a segment: an element without LineType must read as
  // one.
  EXPECT_EQ(ReadElement<TDLine>(DocumentOf("<TDLine/>"))->LineType, LineTypes::Segment);
}

TEST_F(LinesTest, TwoPointLineStoresItsPointsByIndex)
{
  TDPoint* A = AddPoint(0, 0);
  // Takes index 1 between the two points, so the stored numbers are 2 and 0 and differ from a
  // plain count of points. The line is also built from B to A, which would reveal exchanged
  // references.
  Page.AddObject(new TDLine());
  TDPoint* B = AddPoint(1, 2);
  TDLine2P* L = AddLine(B, A, LineTypes::Full);
  const QString Element = WrittenElement(*L);
  EXPECT_TRUE(Element.contains(QStringLiteral("StarPoint=\"2\""))) << Element.toStdString();
  EXPECT_TRUE(Element.contains(QStringLiteral("EndPoint=\"0\""))) << Element.toStdString();

  // Read into a page holding the same objects in the same order.
  TPage Other;
  // Reading is given no page, so the stored indexes are looked up in the current one. It has to be
  // switched before the element is read, or the references would lead into the first page.
  CurrentPage = &Other;
  auto* A2 = static_cast<TDPoint*>(Other.AddObject(new TDPoint()));
  auto* NotAPoint = Other.AddObject(new TDLine());
  auto* B2 = static_cast<TDPoint*>(Other.AddObject(new TDPoint()));
  auto* L2 = static_cast<TDLine2P*>(Other.AddObject(ReadElement<TDLine2P>(ToCP936(Element)).release()));
  EXPECT_EQ(L2->StarPoint, B2);
  EXPECT_EQ(L2->EndPoint, A2);
  EXPECT_EQ(L2->LineType, LineTypes::Full);

  // A reference to an object of another class or outside the page reads as none.
  auto Wrong = ReadElement<TDLine2P>(DocumentOf("<TDLine2P StarPoint=\"1\" EndPoint=\"9\"/>"));
  // Other now holds four objects, 0 to 3: index 1 is the plain line, not a point, and 9 lies past
  // the end.
  EXPECT_EQ(Wrong->StarPoint, nullptr);
  EXPECT_EQ(Wrong->EndPoint, nullptr);
  EXPECT_FALSE(Wrong->ParentsExist());
  Wrong->UpdateAppearance();  // nothing to be named after
  Wrong->Recalc();
  (void)NotAPoint;
  Other.ClearAll();
  // Must be put back before Other goes out of scope, or CurrentPage would point to a destroyed
  // page. The checks above are EXPECT and not ASSERT, so a failure still gets here.
  CurrentPage = &Page;
}

TEST_F(LinesTest, CopiesShareTheirCopiedPoints)
{
  TDPoint* A = AddPoint(0, 0);
  TDPoint* B = AddPoint(1, 0);
  TDPoint* C = AddPoint(0, 1);
  TDLine2P* AB = AddLine(A, B);
  TDLine2P* BC = AddLine(B, C);
  // Starts a new copy command. The links from originals to their copies are what lets the second
  // line find the copy of B already made for the first.
  Page.ClearCopyLinks();
  auto* AB2 = static_cast<TDLine2P*>(Page.CopyShape(AB, false, 5, 0, 0));
  auto* BC2 = static_cast<TDLine2P*>(Page.CopyShape(BC, false, 5, 0, 0));
  ASSERT_NE(AB2, nullptr);
  ASSERT_NE(BC2, nullptr);
  // The five originals, one copy each of A, B and C, and the two copied lines; copying B for each
  // line would give 11.
  EXPECT_EQ(Page.Count(), 5 + 3 + 2);
  EXPECT_EQ(AB2->EndPoint, BC2->StarPoint);  // B copied once
  EXPECT_EQ(AB2->StarPoint->Text, "A'");
  EXPECT_EQ(AB2->EndPoint->Position, VectorMake(6, 0, 0));
  EXPECT_EQ(AB->CopyLink, AB2);

  // Translating the lines reuses the images this command made.
  auto* AB3 = static_cast<TDLine2P*>(Page.TranslateShape(AB, false, 5, 0, 0, nullptr, nullptr));
  ASSERT_NE(AB3, nullptr);
  // The links were not cleared since the copying, so the translation finds the copy of A through
  // them and makes no new point.
  EXPECT_EQ(AB3->StarPoint, AB2->StarPoint);
  // B defines AB and is returned as its own image; C is no point of AB, so there is none for it.
  EXPECT_EQ(Page.FindReflection(B, AB), B);
  EXPECT_EQ(Page.FindReflection(C, AB), nullptr);
}

TEST_F(LinesTest, ProjectionsTakeTheEndPoints)
{
  // Both settings come before the line is built, since the projections are made during the passes.
  Page.D2D3 = 3;
  Services.GLDummyPrj->Visible = true;
  TDLine2P* L = LineBetween({1, 2, 3}, {4, 5, 6}, LineTypes::Full);
  // LineBetween has already run a pass, so the count of 2 below also shows that the nodes do not
  // pile up from pass to pass.
  Page.RecalcAll();
  ASSERT_EQ(Services.ProjectLinesX->NodeCount(), 2);  // the two points of the line, flattened
  // The coordinate across the plane is replaced by that of the view and the other two are kept:
  // (1,2,3) becomes (XyzView.X,2,3). The full line's reach of 30 units does not appear.
  EXPECT_EQ(Services.ProjectLinesX->Node(0).AsAffineVector(), AffineVectorMake(Page.XyzView.X, 2, 3));
  EXPECT_EQ(Services.ProjectLinesX->Node(1).AsAffineVector(), AffineVectorMake(Page.XyzView.X, 5, 6));
  EXPECT_EQ(Services.ProjectLinesZ->Node(1).AsAffineVector(), AffineVectorMake(4, 5, Page.XyzView.Z));
  EXPECT_EQ(Services.GLDummyPrjTrace->Count(), 0);  // a line adds no curve copies
  (void)L;
}
