// Bisectors, parallels and mirrored curves: their ends and drawn extents, degenerate angles and
// reference lines, hidden bisectors, pieces kept apart in a mirror, names and keys; then a figure
// of every transformed and derived kind through save, reload and undo.
#include "figure_fixture.h"

#include "model/kinds/bisectors.h"
#include "model/kinds/transformed.h"
#include "scene/Scene.h"

#include <cmath>
#include <memory>

namespace {

// Builds small figures on the fixture's page, runs recalculation passes and compares the computed
// ends, samples and drawn nodes with numbers worked out by hand. Passes() has to run before a
// computed position is read, and again after a point moves, a line is reversed or a sample is
// edited. The key tests use the same page, since references are written as indices into it, and
// the derived fixture further down compares a whole figure as text.
class BisectorsTest : public FigureFixture {
protected:
  // A trace of two pieces: (0, 0) to (1, 1), then (3, 1) to (4, 0).
  TDTrace* TwoPieces()
  {
    auto* T = Add(new TDTrace());
    T->Text = QStringLiteral("c");
    // The fourth component marks breaks: the 1 on (3, 1) starts a new piece, so no segment joins
    // it to (1, 1).
    T->Samples = {VectorMake(0, 0, 0, 0), VectorMake(1, 1, 0, 0), VectorMake(3, 1, 0, 1), VectorMake(4, 0, 0, 0)};
    T->UpdateLines();
    return T;
  }
};

void ExpectNear(const TAffineVector& Actual, const TAffineVector& Expected, float Tolerance = 1e-4f)
{
  EXPECT_NEAR(Actual.X, Expected.X, Tolerance);
  EXPECT_NEAR(Actual.Y, Expected.Y, Tolerance);
  EXPECT_NEAR(Actual.Z, Expected.Z, Tolerance);
}

TAffineVector Node(const TGLLines& Lines, int I)
{
  return Lines.Node(I).AsAffineVector();
}

// An empty list counts as finite, so this excludes NaN and infinity but does not show that
// something was drawn.
bool NodesFinite(const TGLNodesObject& Lines)
{
  for (const TGLLinesNode& N : Lines.Nodes())
    if (!std::isfinite(N.X) || !std::isfinite(N.Y) || !std::isfinite(N.Z))
      return false;
  return true;
}

}  // namespace

TEST_F(BisectorsTest, TheBisectorRunsFromTheVertexThroughTheChord)
{
  // With arms of 4 and 2 the bisector differs from the median: y = x cuts the chord at (4/3, 4/3),
  // while the chord's midpoint is (2, 1).
  TDPoint* A = AddPoint(4, 0, 0, "A");
  TDPoint* V = AddPoint(0, 0, 0, "V");
  TDPoint* B = AddPoint(0, 2, 0, "B");
  auto* L = Add(TDLinePenFen::CreateFromPoints(A, V, B));
  EXPECT_EQ(L->Text, QStringLiteral("角平分线AVB"));
  EXPECT_EQ(L->LineType, LineTypes::RayForward);
  EXPECT_EQ(L->Dimension, 3);
  Passes();
  ExpectNear(L->GetPoint1().Affine(), {0, 0, 0});
  // The second end lies 2.5 times as far from the vertex as the chord does: 4/3 * 2.5 = 10/3.
  ExpectNear(L->GetPoint2().Affine(), {10.0f / 3, 10.0f / 3, 0});
  // Drawn 30 units beyond, along y = x.
  const float Beyond = 10.0f / 3 + 30 / std::sqrt(2.0f);
  ExpectNear(Node(*L->MainLine, 1), {Beyond, Beyond, 0}, 1e-3f);

  EXPECT_EQ(L->IsDefinedBy(V), V);
  EXPECT_EQ(L->IsDefinedBy(A), nullptr);
  EXPECT_EQ(L->IsDefinedBy(L), L);

  // Hidden, it still follows its points, so what is built on it does too.
  L->SetVisible(false);
  auto* Image = Add(TDPointReflect::CreateFromMirror(L, AddPoint(1, 0)));
  B->SetPosition(VectorMake(0, 4, 0));
  Passes();
  ExpectNear(L->GetPoint2().Affine(), {5, 5, 0});
  ExpectNear(Image->Position.Affine(), {0, 1, 0});
  EXPECT_FALSE(L->MainLine->Visible);
}

TEST_F(BisectorsTest, DegenerateAnglesHaveAStatedDirection)
{
  struct Case {
    const char* Name;
    TAffineVector A, V, B, End;
  };
  // The factor 2.5 shows here too. Where one arm has no length, the end is 2.5 times the other
  // arm: 2 gives 5 and 3 gives 7.5. Where neither has a length, a unit step along +x takes its
  // place, so x ends at 1 + 2.5 = 3.5. A straight angle has no chord point apart from the vertex,
  // so the direction is a perpendicular instead.
  const Case Cases[] = {
      {"straight angle: the perpendicular", {-1, 0, 0}, {0, 0, 0}, {2, 0, 0}, {0, -5, 0}},
      {"vertex on Point1: towards Point2", {0, 0, 0}, {0, 0, 0}, {0, 2, 0}, {0, 5, 0}},
      {"vertex on Point2: towards Point1", {3, 0, 0}, {0, 0, 0}, {0, 0, 0}, {7.5f, 0, 0}},
      {"all three on one point: +x", {1, 1, 0}, {1, 1, 0}, {1, 1, 0}, {3.5f, 1, 0}},
      {"straight along z: +x", {0, 0, -1}, {0, 0, 0}, {0, 0, 1}, {2.5f, 0, 0}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto* L = Add(TDLinePenFen::CreateFromPoints(AddPoint(C.A.X, C.A.Y, C.A.Z), AddPoint(C.V.X, C.V.Y, C.V.Z),
                                                 AddPoint(C.B.X, C.B.Y, C.B.Z)));
    Passes();
    ExpectNear(L->GetPoint1().Affine(), C.V);
    ExpectNear(L->GetPoint2().Affine(), C.End);
    EXPECT_TRUE(NodesFinite(*L->MainLine));
    EXPECT_TRUE(NodesFinite(*L->SelectionPipe));
    Page.ClearAll();
  }
}

TEST_F(BisectorsTest, TheParallelTakesTheDirectionAndLengthOfItsLine)
{
  TDPoint* A = AddPoint(0, 0, 0, "A");
  TDPoint* B = AddPoint(2, 1, 0, "B");
  TDLine2P* AB = AddLine(A, B);
  TDPoint* P = AddPoint(0, 3, 0, "P");
  auto* L = Add(TDLinePingXing::CreateFromPointAndLine(P, AB));
  EXPECT_EQ(L->Text, QStringLiteral("平行线P-AB"));
  EXPECT_EQ(L->LineType, LineTypes::Full);
  Passes();
  ExpectNear(L->GetPoint1().Affine(), {0, 3, 0});
  ExpectNear(L->GetPoint2().Affine(), {2, 4, 0});
  // (2, 1) has length sqrt(5), so 30 units along it are (2U, U) with U about 13.42. A full line
  // gets this extension at both ends.
  const float U = 30 / std::sqrt(5.0f);
  ExpectNear(Node(*L->MainLine, 0), {-2 * U, 3 - U, 0}, 1e-3f);
  ExpectNear(Node(*L->MainLine, 1), {2 + 2 * U, 4 + U, 0}, 1e-3f);
  EXPECT_TRUE(L->HasPoint(P));
  EXPECT_FALSE(L->HasPoint(A));
  EXPECT_EQ(L->IsDefinedBy(P), P);
  // AB is not reported as defining the parallel, yet the parallel depends on it: deleting AB below
  // removes it from the page.
  EXPECT_EQ(L->IsDefinedBy(AB), nullptr);

  // A reversed line turns the parallel; a line without direction gives the one point.
  AB->Reverse();
  Passes();
  ExpectNear(L->GetPoint2().Affine(), {-2, 2, 0});
  // Both ends go to (2, 1), so their difference is zero whichever end Reverse() left first, and
  // the second end of the parallel falls on P.
  B->SetPosition(VectorMake(2, 1, 0));
  A->SetPosition(VectorMake(2, 1, 0));
  Passes();
  ExpectNear(L->GetPoint2().Affine(), {0, 3, 0});
  EXPECT_TRUE(NodesFinite(*L->MainLine));

  Delete(AB);
  EXPECT_FALSE(Page.Has(L));
}

TEST_F(BisectorsTest, AMirroredCurveKeepsItsPiecesApart)
{
  TDTrace* Source = TwoPieces();
  TDPoint* A = AddPoint(0, 0);
  TDPoint* B = AddPoint(1, 0);
  TDLine2P* Axis = AddLine(A, B);
  auto* M = Add(TDTraceReflect::CreateFromTrace(Source, Axis));
  EXPECT_EQ(M->Text, QStringLiteral("c'"));
  EXPECT_EQ(Add(TDTraceReflect::CreateFromTrace(Source, Axis))->Text, QStringLiteral("c''"));
  Passes();
  ASSERT_EQ(M->Samples.size(), 4);
  // Mirroring in the x axis flips the sign of Y and leaves the fourth component alone; the 1
  // carried over on sample 2 is what keeps the image in two pieces.
  EXPECT_EQ(M->Samples[1], VectorMake(1, -1, 0, 0));
  EXPECT_EQ(M->Samples[2], VectorMake(3, -1, 0, 1));
  // At least two, because the list may also hold pieces without nodes. The assertion guards the
  // calls to Piece(1) below.
  ASSERT_GE(M->PieceCount(), 2);
  ASSERT_EQ(M->Piece(0)->NodeCount(), 2);
  ASSERT_EQ(M->Piece(1)->NodeCount(), 2);
  ExpectNear(Node(*M->Piece(1), 1), {4, 0, 0});
  EXPECT_EQ(M->CopyPiece(1)->NodeCount(), 2);

  // In a point: the half turn about it.
  auto* P = Add(TDTraceReflect::CreateFromTrace(Source, AddPoint(1, 0)));
  Source->Samples[1] = VectorMake(3, 2, 0, 0);
  Source->UpdateLines();
  Passes();
  // The half turn is twice the centre minus the point: (2, 0) - (3, 2) = (-1, -2).
  EXPECT_EQ(P->Samples[1], VectorMake(-1, -2, 0, 0));
  EXPECT_EQ(M->Samples[1], VectorMake(3, -2, 0, 0));

  // A mirror line without direction: nothing drawn, not existing; back when it has one.
  B->SetPosition(VectorMake(0, 0, 0));
  Passes();
  EXPECT_FALSE(M->Exist);
  EXPECT_TRUE(M->Samples.isEmpty());
  EXPECT_EQ(M->Piece(0)->NodeCount(), 0);
  // The axis is now x = 0 instead of y = 0, so X changes sign this time: (4, 0) becomes (-4, 0).
  B->SetPosition(VectorMake(0, 1, 0));
  Passes();
  EXPECT_TRUE(M->Exist);
  EXPECT_EQ(M->Samples[0], VectorMake(0, 0, 0, 0));
  EXPECT_EQ(M->Samples[3], VectorMake(-4, 0, 0, 0));

  Delete(Source);
  EXPECT_FALSE(Page.Has(M));
  EXPECT_FALSE(Page.Has(P));
}

TEST_F(BisectorsTest, TheMirrorOfARayReachesAsFarAsTheRayIsDrawn)
{
  TDLine2P* Ray = AddLine(AddPoint(0, 1), AddPoint(1, 1), LineTypes::RayForward);
  auto* M = Add(TDTraceReflect::CreateFromTrace(Ray, AddLine(AddPoint(0, 0), AddPoint(1, 0))));
  Passes();
  ASSERT_EQ(M->Samples.size(), 2);
  ExpectNear(M->Samples[0].Affine(), {0, -1, 0});
  // The ray's second point is at x = 1, but it is drawn 30 units further, so the image ends at 1 +
  // 30 = 31.
  ExpectNear(M->Samples[1].Affine(), {31, -1, 0});
}

TEST_F(BisectorsTest, KeysRoundTrip)
{
  // The trailing numbers are page indices, which the keys store as references. An object added
  // before these would shift the indices expected below.
  TDPoint* A = AddPoint(1, 0, 0, "A");  // 0
  TDPoint* V = AddPoint(0, 0, 0, "V");  // 1
  TDPoint* B = AddPoint(0, 1, 0, "B");  // 2
  TDLine2P* AB = AddLine(A, B);         // 3

  auto* Bisector = Add(TDLinePenFen::CreateFromPoints(A, V, B));
  QString Element;
  auto Bisector2 = ReadBack<TDLinePenFen>(*Bisector, &Element);
  EXPECT_TRUE(Element.contains(QStringLiteral("Point1=\"0\""))) << Element.toStdString();
  EXPECT_TRUE(Element.contains(QStringLiteral("AngPoint=\"1\"")));
  EXPECT_EQ(Bisector2->Point1, A);
  EXPECT_EQ(Bisector2->Point2, B);
  EXPECT_EQ(Bisector2->AngPoint, V);
  EXPECT_EQ(Bisector2->LineType, LineTypes::RayForward);
  EXPECT_EQ(Bisector2->Text, QStringLiteral("角平分线AVB"));

  auto* Parallel = Add(TDLinePingXing::CreateFromPointAndLine(V, AB));
  auto Parallel2 = ReadBack<TDLinePingXing>(*Parallel);
  EXPECT_EQ(Parallel2->Point, V);
  EXPECT_EQ(Parallel2->Line, AB);
  EXPECT_EQ(Parallel2->LineType, LineTypes::Full);

  auto* Mirror = Add(TDTraceReflect::CreateFromTrace(AB, V));
  auto Mirror2 = ReadBack<TDTraceReflect>(*Mirror);
  EXPECT_EQ(Mirror2->Reflect, V);
  EXPECT_EQ(Mirror2->Sourse, AB);

  // Absent or of another kind: none, and the object cannot stand.
  auto Bare = ReadElement<TDTraceReflect>(DocumentOf(R"(<TDTraceReflect Reflect="6" Sourse="3"/>)"));
  EXPECT_EQ(Bare->Reflect, nullptr);
  EXPECT_FALSE(Bare->ParentsExist());
  Bare->Recalc();
  // Index 0 is point A, not a line, so the reference is read as null. Recalc() then has to get
  // through without it.
  auto NoLine = ReadElement<TDLinePingXing>(DocumentOf(R"(<TDLinePingXing Point="1" Line="0"/>)"));
  EXPECT_EQ(NoLine->Line, nullptr);
  EXPECT_FALSE(NoLine->ParentsExist());
  NoLine->Recalc();
}

// Every transformed and derived kind on one page: the positions it computes survive a save and a
// reload, and undo brings the figure back after it was deleted.
class FigureTest : public BisectorsTest {
protected:
  FigureTest() { Page.NewDocument(); }

  // The page ends up with 12 objects: A, V, B and AB, then eight derived from them. The translated
  // point needs no Add() because TranslateShape() puts it on the page itself.
  void BuildFigure()
  {
    TDPoint* A = AddPoint(4, 0, 0, "A");
    TDPoint* V = AddPoint(0, 0, 0, "V");
    TDPoint* B = AddPoint(0, 2, 0, "B");
    TDLine2P* AB = AddLine(A, B);
    Page.ClearCopyLinks();
    Page.TranslateShape(A, false, 1, 1, 1, nullptr, nullptr);
    Add(TDPointReflect::CreateFromMirror(AB, V));
    Add(TDPointRotate::CreateFromPoint(A, V, 90, 0.5f));
    auto* G = Add(new TDPointZhongXing());
    for (TDPoint* P : {A, V, B})
      G->AddPoint(P);
    auto* F = Add(new TDPointCaculate());
    F->xFormu = "1+2";
    F->AbsoluteXYZ = false;
    // The position is relative, so the formula counts from B: (0, 2) plus 3 in X gives (3, 2).
    F->Refer = B;
    auto* Bisector = Add(TDLinePenFen::CreateFromPoints(A, V, B));
    Add(TDLinePingXing::CreateFromPointAndLine(V, AB));
    Add(TDTraceReflect::CreateFromTrace(Bisector, AB));
    Passes();
  }
  // Class name and computed position (points) or ends (lines) and samples (curves) of every object.
  QStringList State()
  {
    QStringList S;
    for (TShapeObj* Obj : Page.Objects()) {
      QString Line = Obj->ClassType()->ClassName() + QLatin1Char(' ') + Obj->Text;
      auto Add = [&](const TVector4f& P) {
        Line += QStringLiteral(" (%1 %2 %3)").arg(P.X, 0, 'f', 3).arg(P.Y, 0, 'f', 3).arg(P.Z, 0, 'f', 3);
      };
      if (Obj->InheritsFrom(&TDPoint::ClassInfo))
        Add(static_cast<TDPoint*>(Obj)->Position);
      else if (Obj->InheritsFrom(&TDTrace::ClassInfo))
        for (const TVector4f& P : static_cast<TDTrace*>(Obj)->Samples)
          Add(P);
      S.append(Line);
    }
    return S;
  }
};

TEST_F(FigureTest, SaveReloadAndUndoKeepEveryKind)
{
  BuildFigure();
  const QStringList Built = State();
  ASSERT_EQ(Built.size(), 12);
  // The space ends the match at the end of the class name, so a longer name that starts the same
  // way is not counted.
  for (const char* Kind : {"TDPointTranslate", "TDPointReflect", "TDPointRotate", "TDPointZhongXing",
                           "TDPointCaculate", "TDLinePenFen", "TDLinePingXing", "TDTraceReflect"})
    EXPECT_EQ(Built.filter(QString::fromLatin1(Kind) + QLatin1Char(' ')).size(), 1) << Kind;
  EXPECT_TRUE(Built.contains(QStringLiteral("TDPointRotate A' (0.000 2.000 0.000)"))) << Built.join('\n').toStdString();
  EXPECT_TRUE(Built.contains(QStringLiteral("TDPointCaculate D (3.000 2.000 0.000)"))) << Built.join('\n').toStdString();

  // The state is passed as a function because it has to be read again from the page after the
  // reload and after the undo.
  ExpectFigureSurvivesReloadAndUndo([this] { return State(); }, Built);
}

TEST_F(BisectorsTest, AMirrorImageBeyondSinglePrecisionIsNotDrawn)
{
  TDTrace* Source = TwoPieces();
  // The image's X is 2 * 3e38 - X, about 6e38, which is above the largest float of about 3.4e38
  // and overflows to infinity.
  auto* M = Add(TDTraceReflect::CreateFromTrace(Source, AddPoint(3e38f, 0)));
  Passes();
  EXPECT_FALSE(M->Exist);
  EXPECT_TRUE(M->Samples.isEmpty());
  for (int I = 0; I < M->PieceCount(); ++I)
    EXPECT_EQ(M->Piece(I)->NodeCount(), 0);
}
