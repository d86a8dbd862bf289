// Angle marks: what the command makes, the ring and sector on the angle, the right-angle square,
// the label, the radius drag through the headless view, the figures without an angle, deletion
// with a point, and the stored keys through save, reload and undo.
#include "figure_fixture.h"
#include "round_trip.h"

#include "model/kinds/anglemarks.h"
#include "scene/Lines.h"
#include "scene/Solids.h"
#include "scene/Texts.h"

#include <cmath>
#include <numbers>

namespace {

// The tests place three points, hang a mark on them, and compare its ring, sector, square and
// label nodes with values worked out from the points. The fixture starts each test with a right
// angle at O, its arms running to A on the x axis and B on the y axis. A moved point takes effect
// in the nodes through Passes(), while a changed radius, fill or selection is brought in by
// UpdateAppearance() alone. The key and reload tests also lean on the order in which the objects
// enter the page, since that order gives their indexes.
class AngleMarksTest : public FigureFixture {
protected:
  // The order matters: O, A and B get the page indexes 0, 1 and 2, which KeysAndDefaults expects
  // in the saved element.
  void SetUp() override
  {
    O = AddPoint(0, 0, 0, "O");
    A = AddPoint(1, 0, 0, "A");
    B = AddPoint(0, 1, 0, "B");
  }
  // C is the vertex, P1 and P3 lie on the arms. The mark comes back after a full pass, so its
  // nodes can be checked at once.
  TDAngLab* Mark(TDPoint* P1, TDPoint* C, TDPoint* P3)
  {
    TDAngLab* M = Add(TDAngLab::CreateFromPoints(P1, C, P3));
    Passes();
    return M;
  }
  // The expected coordinates are written to three or four decimals, so the tolerance is 1e-4. The
  // trace names the node that failed.
  static void ExpectNode(const TGLNodesObject& Nodes, int I, float X, float Y, float Z)
  {
    SCOPED_TRACE(I);
    EXPECT_NEAR(Nodes.Node(I).X, X, 1e-4f);
    EXPECT_NEAR(Nodes.Node(I).Y, Y, 1e-4f);
    EXPECT_NEAR(Nodes.Node(I).Z, Z, 1e-4f);
  }
  // Nothing of the mark is shown.
  static void ExpectHidden(const TDAngLab& M)
  {
    EXPECT_FALSE(M.RingDisk->Visible);
    EXPECT_FALSE(M.SectorDisk->Visible);
    EXPECT_FALSE(M.SquareLines->Visible);
    EXPECT_FALSE(M.SquarePolygon->Visible);
    EXPECT_FALSE(M.Label->Visible);
  }
  // Goes from page coordinates through the root node to a window pixel. The result is a whole
  // pixel, so a point sent this way and back can be off by a fraction of one.
  QPoint PixelOf(const TAffineVector& P) const
  {
    int X = 0, Y = 0;
    Services.ModelToScreen(Page.Root3D()->LocalToAbsolute(PointMake(P)), X, Y);
    return {X, Y};
  }

  TDPoint *O = nullptr, *A = nullptr, *B = nullptr;
};

}  // namespace

TEST_F(AngleMarksTest, CommandMakesARedRingOnAGreenSectorWithTheta)
{
  TDAngLab* M = Mark(A, O, B);
  // The text is built from the names given in SetUp, with the vertex in the middle.
  EXPECT_EQ(M->Text, QStringLiteral("∠AOB标记"));
  EXPECT_EQ(M->VarName, QStringLiteral("θ"));
  // Colours have red in the lowest byte: 0x0000FF is red, 0x00FF00 green.
  EXPECT_EQ(M->PenColor, 0x0000FF);
  EXPECT_EQ(M->BrushColor, 0x00FF00);
  EXPECT_EQ(M->BrushStyle, bsFilled);
  EXPECT_EQ(M->FontSize, 32);
  EXPECT_EQ(M->FontColor, 0);
  EXPECT_FLOAT_EQ(M->Radious, 0.475f);
  EXPECT_FLOAT_EQ(M->GetAngle(), 90);

  EXPECT_TRUE(M->RingDisk->Visible);
  EXPECT_EQ(M->RingDisk->TagObject, M);
  EXPECT_EQ(M->RingDisk->Material.FrontProperties.Diffuse, ColorFromWin(0x0000FF, M->Alpha));
  EXPECT_TRUE(M->SectorDisk->Visible);
  EXPECT_EQ(M->SectorDisk->Material.FrontProperties.Diffuse, ColorFromWin(0x00FF00, 0.7f));
  EXPECT_EQ(M->SectorDisk->Material.BlendingMode, TBlendingMode::bmTransparency);
  EXPECT_FALSE(M->SquareLines->Visible);
  EXPECT_FALSE(M->SquarePolygon->Visible);
  ASSERT_TRUE(M->Label->Visible);
  EXPECT_EQ(M->Label->Text, QStringLiteral("θ"));
  EXPECT_FALSE(M->Label->Pickable);
}

// One mark goes through all the cases, so each also checks that nothing is left over from the turn
// before. The angle is the smaller one between the arms: in the reflex case the counter-clockwise
// turn from Point1 to Point3 is 270 degrees, yet 90 is expected.
TEST_F(AngleMarksTest, RingAndSectorSweepTheAngleForEveryTurn)
{
  struct Case {
    const char* What;
    TVector4f P1, C, P3;
    float Degrees;
  } Cases[] = {
      {"right, counter-clockwise", {1, 0, 0, 0}, {0, 0, 0, 0}, {0, 1, 0, 0}, 90},
      {"right, clockwise", {0, 1, 0, 0}, {0, 0, 0, 0}, {1, 0, 0, 0}, 90},
      {"reflex turn", {3, 2, 0, 0}, {2, 2, 0, 0}, {2, 1, 0, 0}, 90},
      {"obtuse", {1, 0, 0, 0}, {0, 0, 0, 0}, {-1, 1, 0, 0}, 135},
      {"in space", {0, 0, 2, 0}, {0, 0, 0, 0}, {0, 3, 0, 0}, 90},
  };
  TDAngLab* M = Mark(A, O, B);
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    A->SetPosition(C.P1);
    O->SetPosition(C.C);
    B->SetPosition(C.P3);
    Passes();
    EXPECT_NEAR(M->GetAngle(), C.Degrees, 1e-4f);
    const TGLDisk& Ring = *M->RingDisk;
    EXPECT_EQ(Ring.Position, PointMake(C.C.Affine()));
    EXPECT_EQ(Ring.StartAngle, 0);
    // The sweep is negative for both turning directions, so it is the disk's frame that has to
    // flip to the right side.
    EXPECT_NEAR(Ring.SweepAngle, -C.Degrees, 1e-4f);
    // The sweep starts on the ray to Point3 and ends on the ray to Point1 (Solids.h convention).
    const TVector4f U3 = VectorNormalize(C.P3 - C.C);
    const TVector4f U1 = VectorNormalize(C.P1 - C.C);
    const float Sweep = Ring.SweepAngle * std::numbers::pi_v<float> / 180;
    // With a sweep of -90 the sine is -1 and the cosine 0, so End is -Right. In the first case
    // Right must therefore be (-1, 0, 0) for End to meet the arm to A at (1, 0, 0).
    const TVector4f End = Ring.Right() * std::sin(Sweep) + Ring.Up() * std::cos(Sweep);
    EXPECT_LT(VectorDistance(Ring.Up(), U3), 1e-5f);
    EXPECT_LT(VectorDistance(End, U1), 1e-5f);
    EXPECT_EQ(M->SectorDisk->Frame(), Ring.Frame());
    EXPECT_EQ(M->SectorDisk->SweepAngle, Ring.SweepAngle);
  }

  // Radii: a ring 0.05 wide around the radius, the sector inside it; selected, the ring thickens
  // outwards only.
  EXPECT_FLOAT_EQ(M->RingDisk->InnerRadius, 0.45f);
  EXPECT_FLOAT_EQ(M->RingDisk->OuterRadius, 0.5f);
  EXPECT_FLOAT_EQ(M->SectorDisk->InnerRadius, 0);
  EXPECT_FLOAT_EQ(M->SectorDisk->OuterRadius, 0.45f);
  M->SetSelected(true);
  // No point has moved, so the appearance update is enough. The outer radius grows by 0.035, from
  // 0.5 to 0.535, and the inner edge stays on the sector's rim.
  M->UpdateAppearance();
  EXPECT_FLOAT_EQ(M->RingDisk->InnerRadius, 0.45f);
  EXPECT_FLOAT_EQ(M->RingDisk->OuterRadius, 0.535f);

  // Not filled: the ring alone.
  M->BrushStyle = bsNone;
  M->UpdateAppearance();
  EXPECT_TRUE(M->RingDisk->Visible);
  EXPECT_FALSE(M->SectorDisk->Visible);
}

// ZhiJiao puts a square in the place of ring and sector. Its far corner at (0.3359, 0.3359) is
// 0.475 from O, so the mark's radius is the diagonal of the square, not its side.
TEST_F(AngleMarksTest, RightAngleSquareFollowsThePoints)
{
  TDAngLab* M = Mark(A, O, B);
  M->ZhiJiao = true;
  Passes();
  EXPECT_FALSE(M->RingDisk->Visible);
  EXPECT_FALSE(M->SectorDisk->Visible);
  // This reference is read again after later passes, so the mark has to keep its nodes and refill
  // them rather than make new ones.
  const TGLLines& Lines = *M->SquareLines;
  ASSERT_TRUE(Lines.Visible);
  ASSERT_EQ(Lines.NodeCount(), 3);  // two segments
  EXPECT_EQ(Lines.SplineMode, TLineSplineMode::lsmLines);
  EXPECT_EQ(Lines.LineColor, ColorFromWin(0x0000FF, 1));
  ExpectNode(Lines, 0, 0.336f, 0, 0);
  ExpectNode(Lines, 1, 0.3359f, 0.3359f, 0);
  ExpectNode(Lines, 2, 0, 0.336f, 0);
  const TGLPolygon& Square = *M->SquarePolygon;
  ASSERT_TRUE(Square.Visible);
  // The outline leaves out the two sides along the arms; the polygon adds the vertex as node 0 to
  // close the area.
  ASSERT_EQ(Square.NodeCount(), 4);
  ExpectNode(Square, 0, 0, 0, 0);
  ExpectNode(Square, 2, 0.3359f, 0.3359f, 0);
  EXPECT_EQ(Square.Material.FrontProperties.Diffuse, ColorFromWin(0x00FF00, 0.7f));

  // Not filled, with a new pen colour: only the red outline, and it follows a moved point.
  M->BrushStyle = bsNone;
  M->SetPenColor(0xFF0000);
  // B is now 2 away from O instead of 1, yet node 2 stays 0.336 from O: the arms give the square
  // its directions, not its size.
  B->SetPosition(VectorMake(0, -2, 0));  // a reflex turn from A
  Passes();
  EXPECT_FALSE(M->SquarePolygon->Visible);
  ASSERT_TRUE(Lines.Visible);
  // The pen is blue by now, but the outline of the square keeps its red.
  EXPECT_EQ(Lines.LineColor, ColorFromWin(0x0000FF, 1));
  ExpectNode(Lines, 0, 0.336f, 0, 0);
  ExpectNode(Lines, 1, 0.3359f, -0.3359f, 0);
  ExpectNode(Lines, 2, 0, -0.336f, 0);
}

TEST_F(AngleMarksTest, LabelOnTheBisectorAndTheVisibilityRules)
{
  TDAngLab* M = Mark(A, O, B);
  M->FontSize = 16;
  M->FontColor = 0x0000FF;
  Passes();
  const TGLAbsoluteHUDText& Label = *M->Label;
  // The label is 0.475 + 0.325 = 0.8 from O on the bisector, which at 45 degrees is about 0.566
  // along each axis.
  const float Along = (0.475f + 0.325f) / std::sqrt(2.0f);
  EXPECT_NEAR(Label.Position.X, Along, 1e-5f);
  EXPECT_NEAR(Label.Position.Y, Along, 1e-5f);
  EXPECT_EQ(Label.ModulateColor, ColorFromWin(0x0000FF, 1));
  // A font size of 16 is half the default of 32 and gives half the scale.
  EXPECT_FLOAT_EQ(Label.Scale.X, 0.5f);
  EXPECT_EQ(Label.Layout, TGLTextLayout::tlCenter);
  EXPECT_EQ(Label.Alignment, TAlignment::taCenter);

  M->ShowLab = false;
  Passes();
  EXPECT_FALSE(Label.Visible);
  EXPECT_TRUE(M->RingDisk->Visible);

  M->ShowLab = true;
  // A hidden mark hides its label too, although ShowLab is true again.
  M->SetVisible(false);
  Passes();
  ExpectHidden(*M);
}

TEST_F(AngleMarksTest, FiguresWithoutAnAngleShowNothingUntilTheyHaveOne)
{
  TDAngLab* M = Mark(A, O, B);
  // B on the vertex gives an arm without length, B beyond A an angle of 0, and B opposite A an
  // angle of 180.
  const TVector4f Cases[] = {VectorMake(0, 0, 0), VectorMake(2, 0, 0), VectorMake(-3, 0, 0)};
  for (const TVector4f& At : Cases) {
    B->SetPosition(At);
    Passes();
    ExpectHidden(*M);
    // Normalizing an arm of length 0 could give NaN, which must not get into the angle.
    EXPECT_TRUE(std::isfinite(M->GetAngle()));
  }
  B->SetPosition(VectorMake(0, 1, 0));
  Passes();
  EXPECT_TRUE(M->RingDisk->Visible);
  EXPECT_TRUE(M->Label->Visible);

  // A radius of 0 (a document without "Radious") gives no negative radius.
  M->Radious = 0;
  M->UpdateAppearance();
  // Half the ring's width off a radius of 0 would give -0.025; both radii stop at 0 instead.
  EXPECT_EQ(M->RingDisk->InnerRadius, 0);
  EXPECT_EQ(M->SectorDisk->OuterRadius, 0);
}

TEST_F(AngleMarksTest, DraggingTheRingSetsTheRadius)
{
  TDAngLab* M = Mark(A, O, B);
  // The length of one pixel in model units, used as the measure for the tolerance below.
  const float Unit = 1 / Services.PixelScale;
  // The radius is the mouse's distance from the vertex plus 0.02, but at least 0.475. (0.6, 0.8)
  // is 1 away and gives 1.02; (0.1, 0.1) is about 0.14 away and is raised to 0.475.
  struct Case {
    const char* What;
    TAffineVector Mouse;
    float Radius;
  } Cases[] = {
      {"one unit away", {0.6f, 0.8f, 0}, 1.02f},
      {"far out", {3, 0, 0}, 3.02f},
      {"towards the vertex", {0.1f, 0.1f, 0}, 0.475f},
      {"on the vertex", {0, 0, 0}, 0.475f},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    const QPoint P = PixelOf(C.Mouse);
    M->DragRadius(P.x(), P.y());
    EXPECT_NEAR(M->Radious, C.Radius, 1.5f * Unit);
    EXPECT_GE(M->Radious, TDAngLab::MinRadius);
    // There is no pass after the drag, so DragRadius has to update the ring itself.
    EXPECT_NEAR(M->RingDisk->InnerRadius, M->Radious - 0.025f, 1e-6f);
  }

  // Points along one line span no plane: the drag changes nothing.
  const float Before = M->Radious;
  B->SetPosition(VectorMake(-1, 0, 0));
  Passes();
  const QPoint P = PixelOf({2, 2, 0});
  M->DragRadius(P.x(), P.y());
  EXPECT_EQ(M->Radious, Before);
}

TEST_F(AngleMarksTest, GoesWithAnyOfItsPoints)
{
  // Victim points at the fixture's own member, so the new point made at the end of a round
  // replaces the deleted one for the next mark.
  for (TDPoint** Victim : {&A, &O, &B}) {
    TDAngLab* M = Mark(A, O, B);
    const int Before = Page.Count();
    Delete(*Victim);
    // Two objects go: the point and the mark that hangs on it.
    EXPECT_EQ(Page.Count(), Before - 2);
    // M is compared as an address and must not be dereferenced here.
    EXPECT_FALSE(Page.Objects().contains(M));
    *Victim = AddPoint(0.5f, 0.5f, 1);
  }
}

TEST_F(AngleMarksTest, KeysAndDefaults)
{
  TDAngLab* M = Mark(A, O, B);
  QString Element;
  auto Same = ReadBack<TDAngLab>(*M, &Element);
  EXPECT_TRUE(Element.contains(QStringLiteral("Point1=\"1\"")));
  EXPECT_TRUE(Element.contains(QStringLiteral("CenterPoint=\"0\"")));
  EXPECT_TRUE(Element.contains(QStringLiteral("Point3=\"2\"")));
  // 0.475 has no exact float; this is the stored float written with 15 digits, enough to read the
  // same float back.
  EXPECT_TRUE(Element.contains(QStringLiteral("Radious=\"0.474999994039536\"")));
  EXPECT_TRUE(Element.contains(QStringLiteral("VarName=\"θ\"")));
  // Both keys are at their read defaults here and are left out of the element.
  EXPECT_FALSE(Element.contains(QStringLiteral("ShowLab")));
  EXPECT_FALSE(Element.contains(QStringLiteral("ZhiJiao")));
  // The saved indexes are resolved on the same page, so they lead back to the very same points.
  EXPECT_EQ(Same->Point1, A);
  EXPECT_EQ(Same->CenterPoint, O);
  EXPECT_EQ(Same->Point3, B);
  EXPECT_EQ(Same->Radious, M->Radious);
  EXPECT_EQ(Same->VarName, M->VarName);

  M->ShowLab = false;
  M->ZhiJiao = true;
  M->Radious = 1.25f;
  M->VarName = QStringLiteral("α");
  auto Changed = ReadBack<TDAngLab>(*M);
  EXPECT_FALSE(Changed->ShowLab);
  EXPECT_TRUE(Changed->ZhiJiao);
  EXPECT_EQ(Changed->Radious, 1.25f);
  EXPECT_EQ(Changed->VarName, QStringLiteral("α"));

  // A bare element: every key at its read default, no points.
  auto Bare = ReadElement<TDAngLab>(DocumentOf("<TDAngLab/>"));
  EXPECT_TRUE(Bare->ShowLab);
  EXPECT_FALSE(Bare->ZhiJiao);
  // The read default is 0, not the 0.475 of a newly made mark, so an element without the key gives
  // a mark of radius 0.
  EXPECT_EQ(Bare->Radious, 0);
  EXPECT_TRUE(Bare->VarName.isEmpty());
  EXPECT_FALSE(Bare->Point1);
  EXPECT_FALSE(Bare->ParentsExist());
}

TEST_F(AngleMarksTest, SaveReloadAndUndoKeepTheMark)
{
  THistory History;
  TDPoint* P = AddPoint(-1, 2, 0, "P");
  TDAngLab* Square = Mark(A, O, B);
  Square->ZhiJiao = true;
  Square->BrushStyle = bsNone;
  TDAngLab* Ring = Mark(P, O, A);
  Ring->Radious = 0.9f;
  Ring->ShowLab = false;
  const TRoundTrip Texts = SaveReloadAndUndo(Page, Services, History);
  EXPECT_EQ(Texts.Reloaded, Texts.Saved);
  EXPECT_EQ(Texts.Undone, Texts.Saved);
  // Three points from SetUp, then P, Square and Ring, which puts Ring at index 5.
  ASSERT_EQ(Page.Count(), 6);
  // The mark is looked up by index because reload and undo may have replaced the objects; Square
  // and Ring are not used after them.
  auto* Back = dynamic_cast<TDAngLab*>(Page.Item(5));
  ASSERT_TRUE(Back);
  Page.RefreshAll();
  EXPECT_TRUE(Back->RingDisk->Visible);
  EXPECT_FLOAT_EQ(Back->RingDisk->OuterRadius, 0.925f);
  EXPECT_FALSE(Back->Label->Visible);
}
