// Fitted curves and springs: the drawn curve through or on its points and after they move, the
// cubes of the selection, points leaving the curve, the coil between two points and after they
// move, degenerate springs, names, keys, and a figure of both through save, reload and undo.
#include "figure_fixture.h"

#include "model/kinds/fitted.h"
#include "model/kinds/pointson.h"
#include "scene/Scene.h"

#include <QFile>

#include <cmath>

namespace {

// Builds curves and springs from page points and checks the samples and line nodes computed from
// them. Curve and Spring add the object and run both passes, so Samples, the pieces and the point
// marks are current when they return. After a point moves, changes its existence or is deleted,
// Passes must run again before the geometry is read. The key tests read single elements against
// the same page, so references resolve to the points already there. The last two tests work on
// whole documents, one built here and one loaded from a seed file.
class FittedTest : public FigureFixture {
protected:
  FittedTest() { Page.NewDocument(); }
  TDTraceBezier* Curve(const QList<TDPoint*>& Points, const QString& Mode = TDTraceBezier::SplineModeText)
  {
    auto* T = Add(TDTraceBezier::CreateThrough(Points, Mode));
    Passes();
    return T;
  }
  // With 10 coils and the value 1, the coil nodes lie at distance 1 from the axis. The straight
  // ends of 0.3 at the start and 0.7 at the end are not passed in; creation sets them.
  TDSpring* Spring(TDPoint* Star, TDPoint* End)
  {
    auto* S = Add(TDSpring::CreateFromPoints(Star, End, 10, 1.0f));
    Passes();
    return S;
  }
};

// A failure is reported at the lines in this helper, so What has to tell which call it came from.
// The W component is not compared.
void ExpectAt(const TVector4f& Actual, float X, float Y, float Z, const char* What)
{
  EXPECT_NEAR(Actual.X, X, 1e-5) << What;
  EXPECT_NEAR(Actual.Y, Y, 1e-5) << What;
  EXPECT_NEAR(Actual.Z, Z, 1e-5) << What;
}

TVector4f NodeOf(const TGLLines& Lines, int I)
{
  return Lines.Node(I).AsPoint();
}

// A trace without samples passes too, so a test that needs a drawn curve has to check the sample
// count as well.
bool AllFinite(const TDTrace& T)
{
  for (const TVector4f& S : T.Samples)
    if (!IsFinitePoint(S))
      return false;
  return true;
}

}  // namespace

TEST_F(FittedTest, TheSplinePassesThroughItsPointsAndTheBezierCurveReachesItsMiddle)
{
  TDPoint* A = AddPoint(0, 0, 0, "A");
  TDPoint* B = AddPoint(1, 1, 0, "B");
  TDPoint* C = AddPoint(2, 0, 0, "C");
  TDTraceBezier* Spline = Curve({A, B, C});
  TDTraceBezier* Bezier = Curve({A, B, C}, TDTraceBezier::BezierMode);

  // Each span between neighbouring points takes 32 steps, and one closing sample is added: 2 * 32
  // + 1 = 65. Sample 32 is therefore exactly the second point.
  ASSERT_EQ(Spline->Samples.size(), 65);
  ExpectAt(Spline->Samples.at(0), 0, 0, 0, "spline start");
  ExpectAt(Spline->Samples.at(32), 1, 1, 0, "spline middle point");
  ExpectAt(Spline->Samples.at(64), 2, 0, 0, "spline end");
  ASSERT_EQ(Bezier->Samples.size(), 33);
  ExpectAt(Bezier->Samples.at(0), 0, 0, 0, "Bezier start");
  // The middle of the quadratic curve is A/4 + B/2 + C/4, here (0.5 + 0.5, 0.5, 0) = (1, 0.5, 0),
  // so the curve stays below B.
  ExpectAt(Bezier->Samples.at(16), 1, 0.5f, 0, "Bezier middle");
  ExpectAt(Bezier->Samples.at(32), 2, 0, 0, "Bezier end");
  // One piece of the drawn curve, its tube empty: the selection shows on the points.
  ASSERT_GE(Spline->PieceCount(), 1);
  EXPECT_EQ(Spline->Piece(0)->NodeCount(), 65);
  // The nodes are already the samples of the smooth curve, so they are joined by straight lines
  // and not smoothed again.
  EXPECT_EQ(Spline->Piece(0)->SplineMode, TLineSplineMode::lsmLines);
  EXPECT_EQ(Spline->Pipe(0)->NodeCount(), 0);
  EXPECT_EQ(Spline->PointMarks->NodeCount(), 3);

  // The curves follow their points.
  B->SetPosition(VectorMake(1, 3, 1));
  C->SetPosition(VectorMake(4, 0, 0));
  Passes();
  ExpectAt(Spline->Samples.at(32), 1, 3, 1, "spline through the moved point");
  ExpectAt(Spline->Samples.at(64), 4, 0, 0, "spline to the moved end");
  // The same weights on the moved points give x = 1/2 + 4/4 = 1.5, y = 3/2 and z = 1/2.
  ExpectAt(Bezier->Samples.at(16), 1.5f, 1.5f, 0.5f, "Bezier middle after the move");
  ExpectAt(NodeOf(*Spline->PointMarks, 1), 1, 3, 1, "cube on the moved point");
  EXPECT_EQ(Spline->Text, QStringLiteral("拟合曲线"));
  EXPECT_EQ(Spline->BrushColor, TDPoint::ConstructedPointColor);
}

TEST_F(FittedTest, APointOnTheBezierCurveSitsOnTheDrawnCurve)
{
  TDPoint* A = AddPoint(0, 0, 0, "A");
  TDPoint* B = AddPoint(1, 1, 0, "B");
  TDPoint* C = AddPoint(2, 0, 0, "C");
  TDTraceBezier* Bezier = Curve({A, B, C}, TDTraceBezier::BezierMode);
  auto* P = Add(TDPointOnTrace::CreateOnTrace(Bezier));
  P->k = 0.5f;
  Passes();
  ExpectAt(P->Position, 1, 0.5f, 0, "the middle of the curve, not the control point");
}

TEST_F(FittedTest, TheCubesShowHoverAndSelectionOnThePoints)
{
  TDTraceBezier* T = Curve({AddPoint(0, 0), AddPoint(1, 1), AddPoint(2, 0)});
  EXPECT_FALSE(T->PointMarks->Visible);
  T->SetHighlight(true);
  EXPECT_TRUE(T->PointMarks->Visible);
  EXPECT_EQ(T->PointMarks->Node(0).Color, HoverColour);
  // The hover is still on when the selection is set, so this also checks that the selection colour
  // wins.
  T->SetSelected(true);
  EXPECT_TRUE(T->PointMarks->Visible);
  EXPECT_EQ(T->PointMarks->Node(2).Color, SelectionColour);
  T->SetVisible(false);
  EXPECT_FALSE(T->PointMarks->Visible);
  T->SetVisible(true);
  // The test never calls SetHighlight(false), so the earlier hover must no longer keep the cubes
  // visible once the selection ends.
  T->SetSelected(false);
  EXPECT_FALSE(T->PointMarks->Visible);
  EXPECT_EQ(T->Pipe(0)->NodeCount(), 0);
}

TEST_F(FittedTest, APointThatGoesLeavesTheCurveUntilFewerThanThreeRemain)
{
  TDPoint* A = AddPoint(0, 0, 0, "A");
  TDPoint* B = AddPoint(1, 1, 0, "B");
  TDPoint* C = AddPoint(2, 0, 0, "C");
  TDPoint* D = AddPoint(3, 1, 0, "D");
  TDTraceBezier* T = Curve({A, B, C, D});
  ASSERT_EQ(T->Samples.size(), 97);
  // Three spans become two, so the samples drop from 97 to 65 and sample 32 now falls on C.
  // Deleting C next leaves only A and D, and the curve goes too.
  Delete(B);
  ASSERT_TRUE(Page.Objects().contains(T));
  Passes();
  ASSERT_EQ(T->Points.size(), 3);
  ASSERT_EQ(T->Samples.size(), 65);
  ExpectAt(T->Samples.at(32), 2, 0, 0, "through C");
  ExpectAt(T->Samples.at(64), 3, 1, 0, "to D");
  Delete(C);
  EXPECT_FALSE(Page.Objects().contains(T));
}

TEST_F(FittedTest, ACurveWithAPointThatDoesNotExistIsNotDrawn)
{
  TDPoint* A = AddPoint(0, 0, 0, "A");
  TDPoint* B = AddPoint(1, 1, 0, "B");
  TDTraceBezier* T = Curve({A, B, AddPoint(2, 0, 0, "C")});
  // A point that does not exist stays in the curve's list, unlike a deleted one, so the curve
  // comes back complete when the point exists again.
  B->SetExist(false);
  Passes();
  EXPECT_FALSE(T->Exist);
  EXPECT_TRUE(T->Samples.isEmpty());
  EXPECT_EQ(T->PointMarks->NodeCount(), 0);
  B->SetExist(true);
  Passes();
  EXPECT_TRUE(T->Exist);
  EXPECT_EQ(T->Samples.size(), 65);
  // Near the end of single precision: no infinity reaches the samples.
  A->SetPosition(VectorMake(3.4e38f, 0, 0));
  // Both values fit in a float, but their difference of 6.8e38 does not and would become infinite.
  // A curve left without samples would also pass the check below.
  B->SetPosition(VectorMake(-3.4e38f, 0, 0));
  Passes();
  EXPECT_TRUE(AllFinite(*T));
}

TEST_F(FittedTest, TheSpringFollowsItsPoints)
{
  TDPoint* S = AddPoint(0, 0, 0, "S");
  TDPoint* E = AddPoint(0, 10, 0, "E");
  TDSpring* Sp = Spring(S, E);
  EXPECT_EQ(Sp->Text, QStringLiteral("弹簧SE"));
  EXPECT_EQ(Sp->CircleCount, 10);
  EXPECT_FLOAT_EQ(Sp->HeadL, 0.3f);
  EXPECT_FLOAT_EQ(Sp->EndL, 0.7f);
  ASSERT_GE(Sp->PieceCount(), 1);
  // This reference is read again after the points move, so the passes must refill the piece's
  // lines object and not replace it.
  const TGLLines& Main = *Sp->Piece(0);
  // There are 72 nodes for each coil and two for each straight end: 10 * 72 + 4 = 724. Nodes 0 and
  // 1 are the straight part at E, 2 to 721 the coil, and 722 and 723 the straight part at S.
  ASSERT_EQ(Main.NodeCount(), 724);
  ExpectAt(NodeOf(Main, 0), 0, 10, 0, "first node: the end point");
  // X and Z are compared with themselves, so only the height is checked: 10 - 0.7 = 9.3.
  ExpectAt(NodeOf(Main, 2), Main.Node(2).X, 9.3f, Main.Node(2).Z, "the coil starts at 9.3");
  EXPECT_NEAR(Main.Node(721).Y, 0.3f, 1e-5);
  ExpectAt(NodeOf(Main, 723), 0, 0, 0, "last node: the start point");
  EXPECT_EQ(Sp->CopyPiece(0)->NodeCount(), 0);
  EXPECT_EQ(Sp->Pipe(0)->NodeCount(), 0);

  // Moved points: the coil runs between the new places.
  S->SetPosition(VectorMake(2, 0, 0));
  E->SetPosition(VectorMake(2, 0, 4));
  Passes();
  ASSERT_EQ(Main.NodeCount(), 724);
  ExpectAt(NodeOf(Main, 0), 2, 0, 4, "end point moved");
  ExpectAt(NodeOf(Main, 1), 2, 0, 3.3f, "end of the straight part");
  ExpectAt(NodeOf(Main, 723), 2, 0, 0, "start point moved");
  // The axis now runs parallel to z through x = 2, y = 0, so this is the distance of each coil
  // node from it.
  for (int I = 2; I < 722; ++I)
    EXPECT_NEAR(std::hypot(Main.Node(I).X - 2, Main.Node(I).Y), 1, 1e-5) << I;
  // A generic resampling keeps the coil.
  Sp->UpdateLines();
  EXPECT_EQ(Main.NodeCount(), 724);
}

TEST_F(FittedTest, DegenerateSpringsAndLostPoints)
{
  TDPoint* S = AddPoint(1, 1, 1, "S");
  TDPoint* E = AddPoint(1, 1, 1, "E");
  TDSpring* Sp = Spring(S, E);
  // Coincident ends give no axis: not drawn, nothing not finite.
  EXPECT_FALSE(Sp->Exist);
  EXPECT_TRUE(Sp->Samples.isEmpty());
  for (int I = 0; I < Sp->PieceCount(); ++I)
    EXPECT_EQ(Sp->Piece(I)->NodeCount(), 0);
  E->SetPosition(VectorMake(1, 1, 3));
  Passes();
  EXPECT_TRUE(Sp->Exist);
  EXPECT_EQ(Sp->Samples.size(), 724);

  // No coils: the straight polyline of the four end nodes.
  Sp->CircleCount = 0;
  Passes();
  EXPECT_EQ(Sp->Piece(0)->NodeCount(), 4);

  // An end point that goes takes the spring with it.
  Delete(E);
  EXPECT_FALSE(Page.Objects().contains(Sp));
  EXPECT_TRUE(Page.Objects().contains(S));
}

TEST_F(FittedTest, KeysRoundTrip)
{
  TDPoint* A = AddPoint(0, 0, 0, "A");  // 0
  TDPoint* B = AddPoint(1, 1, 0, "B");  // 1
  TDPoint* C = AddPoint(2, 0, 0, "C");  // 2
  TDTraceBezier* T = Curve({A, B, C}, TDTraceBezier::BezierMode);
  QString Element;
  auto T2 = ReadBack<TDTraceBezier>(*T, &Element);
  EXPECT_TRUE(Element.contains(QStringLiteral("PointData=\"0-1-2-\""))) << Element.toStdString();
  EXPECT_EQ(T2->Points, (QList<TDPoint*>{A, B, C}));
  EXPECT_EQ(T2->PointData, QStringLiteral("0-1-2-"));
  EXPECT_EQ(T2->SplineMode, TDTraceBezier::BezierMode);
  EXPECT_TRUE(T2->IsBezier());

  // The start is the later point and the end the earlier one, so swapped references would show up
  // in the indices 2 and 0.
  TDSpring* Sp = Spring(C, A);
  Sp->R = 0.5f;
  auto Sp2 = ReadBack<TDSpring>(*Sp, &Element);
  EXPECT_TRUE(Element.contains(QStringLiteral("StarPoint=\"2\""))) << Element.toStdString();
  EXPECT_EQ(Sp2->StarPoint, C);
  EXPECT_EQ(Sp2->EndPoint, A);
  EXPECT_EQ(Sp2->CircleCount, 10);
  EXPECT_FLOAT_EQ(Sp2->R, 0.5f);
  EXPECT_FLOAT_EQ(Sp2->HeadL, 0.3f);
  EXPECT_FLOAT_EQ(Sp2->EndL, 0.7f);
  // No coils is kept as 0, though an absent count reads as -1.
  Sp->CircleCount = 0;
  EXPECT_EQ(ReadBack<TDSpring>(*Sp)->CircleCount, 0);

  // Absent keys; a count beyond the drawn maximum; references of another kind or outside the page.
  struct {
    const char* Xml;
    int CircleCount;
  } Springs[] = {
      {R"(<TDSpring/>)", -1},
      {R"(<TDSpring CircleCount="2000000000" StarPoint="3" EndPoint="0"/>)", 1000},
  };
  // Index 3 is the curve, which is no point, so StarPoint stays null and the valid EndPoint alone
  // is not enough. Recalc must cope with the null pointer and leave the spring as not existing.
  for (const auto& S : Springs) {
    auto Read = ReadElement<TDSpring>(DocumentOf(S.Xml));
    EXPECT_EQ(Read->CircleCount, S.CircleCount) << S.Xml;
    EXPECT_FLOAT_EQ(Read->R, 0);
    EXPECT_FLOAT_EQ(Read->HeadL, 0);
    EXPECT_FLOAT_EQ(Read->EndL, 0);
    EXPECT_EQ(Read->StarPoint, nullptr);
    EXPECT_FALSE(Read->ParentsExist());
    Read->Recalc();
    EXPECT_FALSE(Read->Exist);
  }
  auto Bare = ReadElement<TDTraceBezier>(DocumentOf(R"(<TDTraceBezier PointData="0-3-1-"/>)"));
  EXPECT_EQ(Bare->Points, (QList<TDPoint*>{A, B}));  // the curve's own index is no point
  EXPECT_TRUE(Bare->SplineMode.isEmpty());
  EXPECT_FALSE(Bare->IsBezier());
  EXPECT_FALSE(Bare->ParentsExist());
  // Nothing is expected of the result; the call has to return normally with only two points and an
  // empty mode.
  Bare->Recalc();
}

TEST_F(FittedTest, SaveReloadAndUndoKeepEveryKind)
{
  TDPoint* A = AddPoint(0, 0, 0, "A");
  TDPoint* B = AddPoint(1, 1, 0, "B");
  TDPoint* C = AddPoint(2, 0, 1, "C");
  Curve({A, B, C});
  Curve({C, B, A}, TDTraceBezier::BezierMode);
  Spring(A, C);
  // The objects are looked up on the page at each call, because loading and undo may replace them
  // and make A, B and C stale. Four decimals keep tiny rounding differences out of the comparison.
  auto State = [this] {
    QStringList S;
    for (TShapeObj* Obj : Page.Objects()) {
      QString Line = Obj->ClassName() + QLatin1Char(' ') + Obj->Text;
      if (auto* T = dynamic_cast<TDTrace*>(Obj))
        for (const TVector4f& P : T->Samples)
          Line += QStringLiteral(" (%1 %2 %3)").arg(P.X, 0, 'f', 4).arg(P.Y, 0, 'f', 4).arg(P.Z, 0, 'f', 4);
      S.append(Line);
    }
    return S;
  };
  const QStringList Built = State();
  // Three points, two curves and a spring. The count keeps a lost object from passing as a figure
  // that merely stays the same.
  ASSERT_EQ(Built.size(), 6);

  ExpectFigureSurvivesReloadAndUndo(State, Built);
}

TEST_F(FittedTest, ADegenerateDocumentLoadsAndDrawsWithoutANaN)
{
  QFile Seed(QStringLiteral(VEXLOR_TEST_FIXTURES "/../../fuzz/seeds/loader/fitted_kinds"));
  ASSERT_TRUE(Seed.open(QIODevice::ReadOnly));
  ASSERT_TRUE(Page.LoadFromString(Seed.readAll(), true, false));
  // Objects lacking the points they need are removed before the passes, so the names kept below
  // are those of complete curves and springs.
  Page.DeleteOrphans();
  Passes();
  QStringList Kept;
  for (TShapeObj* Obj : Page.Objects()) {
    if (auto* T = dynamic_cast<TDTrace*>(Obj)) {
      Kept.append(T->Text);
      EXPECT_TRUE(AllFinite(*T)) << T->Text.toStdString();
      for (int I = 0; I < T->PieceCount(); ++I)
        for (const TGLLinesNode& N : T->Piece(I)->Nodes())
          EXPECT_TRUE(std::isfinite(N.X) && std::isfinite(N.Y) && std::isfinite(N.Z)) << T->Text.toStdString();
    }
  }
  // Curves of fewer than three points and springs without both ends are gone.
  EXPECT_EQ(Kept, QStringList({"s", "b", "t", "k", "m", "n", "o", "p"}));
  auto Named = [this](const char* Name) { return static_cast<TDTrace*>(Page.Item(Page.IndexOfName(QString::fromLatin1(Name)))); };
  EXPECT_EQ(Named("k")->Samples.size(), 724);
  // A count beyond the most drawn, a radius not a number (read as 0).
  EXPECT_EQ(static_cast<TDSpring*>(Named("m"))->CircleCount, 1000);
  // The capped count fixes the size: 1000 * 72 + 4 = 72004.
  EXPECT_EQ(Named("m")->Samples.size(), 72004);
  // A coil beyond single precision, coincident ends: not drawn.
  for (const char* Name : {"o", "p"})
    EXPECT_FALSE(Named(Name)->Exist) << Name;
  EXPECT_TRUE(Named("n")->Samples.isEmpty());
  const QString Saved = FromCP936(Page.BuildXml()->SaveToBytes());
  // The search covers the whole document, so an object name containing these letters would fail as
  // well as a number.
  EXPECT_FALSE(Saved.contains(QStringLiteral("nan"), Qt::CaseInsensitive)) << Saved.toStdString();
  EXPECT_FALSE(Saved.contains(QStringLiteral("inf"), Qt::CaseInsensitive)) << Saved.toStdString();
}
