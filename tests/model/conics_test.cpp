// Conics: sampled points on the ellipse, hyperbola and parabolas, foci and directrices at their
// places, degenerate parameters, the stored keys, and a page with conics saved and reloaded.
#include "model/kinds/conics.h"

#include "kind_keys.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Distance tolerance of a sampled point from its conic's equation, relative to the axes.
constexpr double OnCurve = 1e-4;

// Only X, Y and Z are tested; W marks the start of a piece and is left alone. A trace without
// samples counts as finite, so a caller that needs samples has to check their number as well.
bool AllFinite(const TDTrace& T)
{
  for (const TVector4f& S : T.Samples)
    if (!std::isfinite(S.X) || !std::isfinite(S.Y) || !std::isfinite(S.Z))
      return false;
  return true;
}

class ConicsTest : public KindPageFixture {};

// Each conic is checked against its implicit equation, so the test does not depend on where along
// the curve the samples fall. The third case has a < b with the foci still named on x, which must
// not swap the axes.
TEST_F(ConicsTest, EllipseSamplesLieOnItAndCloseTheTurn)
{
  struct Case {
    float A, B;
    QString Side;
  };
  for (const Case& C : {Case{5, 4, ConicTexts::FociOnX}, Case{5, 4, ConicTexts::FociOnY}, Case{2, 7, ConicTexts::FociOnX}}) {
    auto* E = static_cast<TDTuoYuan*>(Page.AddObject(TDTuoYuan::CreateWithAxes(C.A, C.B)));
    // The side is changed after the ellipse is on the page, so the Recalc that follows is needed
    // for the samples to match it.
    E->JiaoDianPosition = C.Side;
    E->Recalc();
    // The size is asserted before indexing because nodes 0 and 159 are read below. Node 159 is
    // already back at the start, so the last node, 160, lies one step past the closed turn.
    ASSERT_EQ(E->Samples.size(), 161);
    // The x and y semi-axes as drawn.
    const double U = C.Side == ConicTexts::FociOnY ? C.B : C.A;
    // With the foci on y the two lengths change places: axes 5 and 4 give U = 4 and V = 5, so the
    // longer axis stands upright.
    const double V = C.Side == ConicTexts::FociOnY ? C.A : C.B;
    for (const TVector4f& S : E->Samples)
      EXPECT_NEAR(S.X * S.X / (U * U) + S.Y * S.Y / (V * V), 1, OnCurve);
    EXPECT_NEAR(E->Samples[0].X, U, 1e-5);
    EXPECT_NEAR(E->Samples[159].X, U, 1e-4);  // node N - 1 closes the turn at 360 degrees
    EXPECT_NEAR(E->Samples[159].Y, 0, 1e-4);
  }
}

// The expected foci follow from c: an ellipse with 5 and 4 has c = sqrt(25 - 16) = 3, one with 3
// and 5 has c = sqrt(25 - 9) = 4, and a hyperbola with 3 and 4 has c = sqrt(9 + 16) = 5. A
// parabola with P = 4 has its one focus P / 2 = 2 from the vertex, so both focus numbers must give
// the same point.
TEST_F(ConicsTest, FociOfEllipseHyperbolaAndParabola)
{
  struct Case {
    TDYuanZhuiCurve* Curve;
    float X1, Y1, X2, Y2;  // focus 1, focus 2
  };
  // Sets the side, the opening and P before the conic joins the page. P goes through a
  // dynamic_cast because the shared base type is passed in; for an ellipse or hyperbola the value
  // is ignored, which is why those rows pass 0.
  auto Conic = [this](TDYuanZhuiCurve* C, const QString& Side, const QString& Dir, float P) {
    C->JiaoDianPosition = Side;
    C->Direction = Dir;
    if (auto* Par = dynamic_cast<TDParabola*>(C))
      Par->P = P;
    return static_cast<TDYuanZhuiCurve*>(Page.AddObject(C));
  };
  // Building the table already adds the conics to the page, in row order, so all nine stand there
  // together when the loop makes the foci.
  const Case Cases[] = {
      {Conic(TDTuoYuan::CreateWithAxes(5, 4), ConicTexts::FociOnX, {}, 0), -3, 0, 3, 0},
      {Conic(TDTuoYuan::CreateWithAxes(5, 4), ConicTexts::FociOnY, {}, 0), 0, -3, 0, 3},
      // a < b with foci on x keeps them on x.
      {Conic(TDTuoYuan::CreateWithAxes(3, 5), ConicTexts::FociOnX, {}, 0), -4, 0, 4, 0},
      {Conic(TDShuangQiLine::CreateWithAxes(3, 4), ConicTexts::FociOnX, {}, 0), -5, 0, 5, 0},
      {Conic(TDShuangQiLine::CreateWithAxes(3, 4), ConicTexts::FociOnY, {}, 0), 0, -5, 0, 5},
      {Conic(new TDParabola(), {}, ConicTexts::Up, 4), 0, 2, 0, 2},
      {Conic(new TDParabola(), {}, ConicTexts::Down, 4), 0, -2, 0, -2},
      {Conic(new TDParabola(), {}, ConicTexts::Left, 4), -2, 0, -2, 0},
      {Conic(new TDParabola(), {}, ConicTexts::Right, 4), 2, 0, 2, 0},
  };
  for (const Case& C : Cases) {
    // The second argument is the number of the focus: 1 is the one on the negative side of the
    // axis and 2 the one on the positive side, for ellipses and hyperbolas alike.
    auto* F1 = static_cast<TDPointFocus*>(Page.AddObject(TDPointFocus::CreateFromCurve(C.Curve, 1)));
    auto* F2 = static_cast<TDPointFocus*>(Page.AddObject(TDPointFocus::CreateFromCurve(C.Curve, 2)));
    F1->Recalc();
    F2->Recalc();
    SCOPED_TRACE(C.Curve->ClassName().toStdString() + " " + C.Curve->JiaoDianPosition.toStdString());
    EXPECT_FLOAT_EQ(F1->Position.X, C.X1);
    EXPECT_FLOAT_EQ(F1->Position.Y, C.Y1);
    EXPECT_FLOAT_EQ(F2->Position.X, C.X2);
    EXPECT_FLOAT_EQ(F2->Position.Y, C.Y2);
  }
}

// The graph y = x^2 has its geometric focus at (0, 0.25). A focus object tied to a quadratic graph
// is not moved there: Recalc leaves all three coordinates as they were set, including Z.
TEST_F(ConicsTest, FocusOfQuadraticGraphKeepsItsPosition)
{
  auto* G = static_cast<TDPaoWuLine*>(Page.AddObject(TDPaoWuLine::CreateWithCoefficients(1, 0, 0)));
  auto* F = static_cast<TDPointFocus*>(Page.AddObject(TDPointFocus::CreateFromCurve(G, 1)));
  F->SetPosition(VectorMake(1, 2, 3));
  F->Recalc();
  EXPECT_FLOAT_EQ(F->Position.X, 1);
  EXPECT_FLOAT_EQ(F->Position.Y, 2);
  EXPECT_FLOAT_EQ(F->Position.Z, 3);
}

TEST_F(ConicsTest, FociAreNamedAndGoWithTheirConic)
{
  auto* E = static_cast<TDTuoYuan*>(Page.AddObject(TDTuoYuan::CreateWithAxes(5, 4)));
  auto* F1 = static_cast<TDPointFocus*>(Page.AddObject(TDPointFocus::CreateFromCurve(E, 1)));
  auto* F2 = static_cast<TDPointFocus*>(Page.AddObject(TDPointFocus::CreateFromCurve(E, 2)));
  EXPECT_EQ(E->Text, QStringLiteral("椭圆1"));
  EXPECT_EQ(F1->Text, QStringLiteral("F1"));
  EXPECT_EQ(F2->Text, QStringLiteral("F2"));
  // The selection is emptied first so that the ellipse alone is selected. If a focus were still
  // selected it would be deleted for that reason, and the test would say nothing about it going
  // with its conic.
  Page.DeselectAll();
  E->SetSelected(true);
  Page.DeleteSelected();
  // After the deletion F1 and F2 serve only as addresses to look up; they must not be dereferenced
  // here.
  EXPECT_FALSE(Page.Has(F1));
  EXPECT_FALSE(Page.Has(F2));
}

// With axes 3 and 4 the curve is x^2/9 - y^2/16 = 1. One sample list holds both branches, and W =
// 1 on a sample tells where the second begins.
TEST_F(ConicsTest, HyperbolaBranchesBoxAndAsymptotes)
{
  auto* H = static_cast<TDShuangQiLine*>(Page.AddObject(TDShuangQiLine::CreateWithAxes(3, 4)));
  H->ShowBox = true;
  H->ShowJianJinLine = true;
  H->Recalc();
  ASSERT_TRUE(AllFinite(*H));
  int Starts = 0;
  for (int I = 0; I < H->Samples.size(); ++I) {
    const TVector4f& S = H->Samples[I];
    // Far from the centre the equation subtracts two large, nearly equal terms, so rounding grows
    // with x^2 and the tolerance grows with it: at x = 30 it is 1e-4 * 901, about 0.09.
    EXPECT_NEAR(S.X * S.X / 9.0 - S.Y * S.Y / 16.0, 1, OnCurve * (1 + S.X * S.X));
    // The mark is counted before the sign is compared, because the sample that carries W = 1
    // already belongs to the second branch. Sample 0 therefore must not carry the mark, or the
    // branch at x < 0 would be counted as the second.
    Starts += S.W == 1;
    // The first piece holds the branch at x < 0, the second the one at x > 0.
    EXPECT_EQ(S.X < 0, Starts == 0) << I;
  }
  EXPECT_EQ(Starts, 1);
  // The box has its corners at (±3, ±4). Absolute values are compared, so the order in which the
  // corners are stored is left open.
  ASSERT_EQ(H->BoxLines->NodeCount(), 4);
  for (int I = 0; I < 4; ++I) {
    EXPECT_FLOAT_EQ(std::fabs(H->BoxLines->Node(I).X), 3);
    EXPECT_FLOAT_EQ(std::fabs(H->BoxLines->Node(I).Y), 4);
  }
  // Nodes are taken in pairs, one pair for each asymptote. The slope is ±b/a = ±4/3, and the ends
  // lie at 100 times the axes: 3 * 100 = 300 across and 4 * 100 = 400 up.
  ASSERT_EQ(H->AsymptoteLines->NodeCount(), 4);
  for (int I = 0; I < 4; I += 2) {
    const auto& P = H->AsymptoteLines->Node(I);
    const auto& Q = H->AsymptoteLines->Node(I + 1);
    EXPECT_FLOAT_EQ(std::fabs((Q.Y - P.Y) / (Q.X - P.X)), 4.0f / 3.0f);
    EXPECT_FLOAT_EQ(std::fabs(P.X), 300);
    EXPECT_FLOAT_EQ(std::fabs(Q.Y), 400);
  }
  // Switching the flags off takes effect at the next Recalc, which has to empty the two line
  // objects rather than leave the old nodes in them.
  H->ShowBox = false;
  H->ShowJianJinLine = false;
  H->Recalc();
  EXPECT_EQ(H->BoxLines->NodeCount(), 0);
  EXPECT_EQ(H->AsymptoteLines->NodeCount(), 0);
}

// With the foci on y, a = 3 belongs to y and b = 4 to x, so the equation becomes y^2/9 - x^2/16 =
// 1. The order of the branches differs from the case on x: here the positive one comes first.
TEST_F(ConicsTest, HyperbolaWithFociOnYSplitsBySignOfY)
{
  auto* H = static_cast<TDShuangQiLine*>(Page.AddObject(TDShuangQiLine::CreateWithAxes(3, 4)));
  H->JiaoDianPosition = ConicTexts::FociOnY;
  H->Recalc();
  int Starts = 0;
  for (const TVector4f& S : H->Samples) {
    EXPECT_NEAR(S.Y * S.Y / 9.0 - S.X * S.X / 16.0, 1, OnCurve * (1 + S.Y * S.Y));
    Starts += S.W == 1;
    EXPECT_EQ(S.Y > 0, Starts == 0);
  }
  // A position that is neither of the two known texts must clear the samples made just before, not
  // keep them.
  H->JiaoDianPosition = QStringLiteral("其他");
  H->Recalc();
  EXPECT_TRUE(H->Samples.isEmpty());
}

// Parabolas are checked against x^2 = 2Py, or y^2 = 2Px when they open sideways; the factor 2 * 2
// below is 2P with P = 2. Quadratic graphs are checked against their own formula.
TEST_F(ConicsTest, ParabolaAndQuadraticSamplesLieOnThem)
{
  for (const QString& D : {ConicTexts::Up, ConicTexts::Down, ConicTexts::Left, ConicTexts::Right}) {
    auto* Par = static_cast<TDParabola*>(Page.AddObject(new TDParabola()));
    Par->P = 2;
    Par->Direction = D;
    Par->Recalc();
    // Without samples the loop below would pass without having checked anything.
    ASSERT_FALSE(Par->Samples.isEmpty());
    // Opening down or left turns the sign of the axis coordinate: with P = 2 and Down, x = 2
    // belongs to y = -1, since 4 = -1 * 4 * -1.
    const double Sign = D == ConicTexts::Down || D == ConicTexts::Left ? -1 : 1;
    const bool Vertical = D == ConicTexts::Up || D == ConicTexts::Down;
    for (const TVector4f& S : Par->Samples) {
      if (Vertical)
        EXPECT_NEAR(S.X * S.X, Sign * 2 * 2 * S.Y, 1e-4);
      else
        EXPECT_NEAR(S.Y * S.Y, Sign * 2 * 2 * S.X, 1e-4);
    }
  }
  auto* G = static_cast<TDPaoWuLine*>(Page.AddObject(TDPaoWuLine::CreateWithCoefficients(2, -1, 3)));
  G->Recalc();
  ASSERT_EQ(G->Samples.size(), G->SampleCount + 1);
  for (const TVector4f& S : G->Samples)
    EXPECT_NEAR(S.Y, 2 * S.X * S.X - S.X + 3, 1e-4);
  // Four TDParabola objects are already on the page, yet the graph gets number 1, so the two kinds
  // are not numbered together.
  EXPECT_EQ(G->Text, QStringLiteral("抛物线1"));
}

// Parameters that make a conic vanish can come from a drawing or a document. The results have to
// stay finite because a NaN would spread from the curve to whatever is computed from it, such as
// its focus.
TEST_F(ConicsTest, DegenerateParametersGiveStatedResultsWithoutNaN)
{
  // Zero axes: the ellipse collapses to its segment or point, the hyperbola to lines on its axis.
  for (const auto& [A, B] : {std::pair{0.0f, 0.0f}, std::pair{0.0f, 3.0f}, std::pair{4.0f, 0.0f}}) {
    auto* E = static_cast<TDTuoYuan*>(Page.AddObject(TDTuoYuan::CreateWithAxes(A, B)));
    auto* H = static_cast<TDShuangQiLine*>(Page.AddObject(TDShuangQiLine::CreateWithAxes(A, B)));
    H->ShowBox = H->ShowJianJinLine = true;
    auto* F = static_cast<TDPointFocus*>(Page.AddObject(TDPointFocus::CreateFromCurve(H, 1)));
    // The hyperbola is recalculated before its focus because the focus takes its place from the
    // curve.
    E->Recalc();
    H->Recalc();
    F->Recalc();
    // A collapsed ellipse still has its full number of samples; they merely fall on a segment or
    // on one point.
    EXPECT_EQ(E->Samples.size(), 161);
    EXPECT_TRUE(AllFinite(*E));
    EXPECT_TRUE(AllFinite(*H));
    EXPECT_TRUE(IsFinitePoint(F->Position));
    for (const TVector4f& S : E->Samples) {
      // The samples may not reach beyond the axes. The small addition covers rounding, which
      // matters where an axis is 0 and the bound would otherwise be exactly 0.
      EXPECT_LE(std::fabs(S.X), A + 1e-5f);
      EXPECT_LE(std::fabs(S.Y), B + 1e-5f);
    }
  }
  // A parabola with P = 0 or an unknown opening draws nothing; its focus sits at the vertex.
  auto* Par = static_cast<TDParabola*>(Page.AddObject(new TDParabola()));
  Par->Direction = ConicTexts::Up;
  Par->Recalc();
  EXPECT_TRUE(Par->Samples.isEmpty());
  auto* F = static_cast<TDPointFocus*>(Page.AddObject(TDPointFocus::CreateFromCurve(Par, 1)));
  F->Recalc();
  EXPECT_FLOAT_EQ(F->Position.Y, 0);
  // P is now nonzero, so the empty result can come only from the unknown direction.
  Par->P = 1;
  Par->Direction = QStringLiteral("斜");
  Par->Recalc();
  EXPECT_TRUE(Par->Samples.isEmpty());
  // A sample count too small to close a turn takes the smallest that does.
  auto* E = static_cast<TDTuoYuan*>(Page.AddObject(TDTuoYuan::CreateWithAxes(1, 1)));
  // The turn is divided into N - 1 steps, so a count of 1 would mean a division by zero. The 4
  // samples expected match a count of 3 by the same N + 1 rule that gives 161: nodes 0, 1 and 2
  // close the turn and one more follows.
  E->SampleCount = 1;
  E->Recalc();
  EXPECT_TRUE(AllFinite(*E));
  EXPECT_EQ(E->Samples.size(), 4);
}

// The directrix lies P / 2 from the vertex on the side away from the opening: with P = 3 and Up it
// is y = -1.5, with Left it is x = 1.5. The ends are checked in order, and for Right they run from
// 5 down to 0.
TEST_F(ConicsTest, DirectrixOfParabolaPerOpening)
{
  struct Case {
    QString Dir;
    float X1, Y1, X2, Y2;
  };
  // The line's own range: xMin 0, xMax 5, no range on y.
  const Case Cases[] = {
      {ConicTexts::Up, 0, -1.5f, 5, -1.5f},
      {ConicTexts::Down, 0, 1.5f, 5, 1.5f},
      // Sideways with no range on y, the line spans xMin .. xMax on y, so it keeps a direction.
      {ConicTexts::Left, 1.5f, 0, 1.5f, 5},
      {ConicTexts::Right, -1.5f, 5, -1.5f, 0},
  };
  for (const Case& C : Cases) {
    auto* Par = static_cast<TDParabola*>(Page.AddObject(new TDParabola()));
    Par->P = 3;
    Par->Direction = C.Dir;
    Par->ShowZhunXian = true;
    auto* L = static_cast<TD2LineZhun*>(Page.AddObject(new TD2LineZhun()));
    // The directrix reads its parabola in Recalc, so the link and the parabola's ShowZhunXian flag
    // must both be set before that call.
    L->Curve = Par;
    L->Recalc();
    SCOPED_TRACE(C.Dir.toStdString());
    EXPECT_FLOAT_EQ(L->Point1.X, C.X1);
    EXPECT_FLOAT_EQ(L->Point1.Y, C.Y1);
    EXPECT_FLOAT_EQ(L->Point2.X, C.X2);
    EXPECT_FLOAT_EQ(L->Point2.Y, C.Y2);
  }
  // With a range on y a sideways directrix takes it.
  auto* Par = static_cast<TDParabola*>(Page.AddObject(new TDParabola()));
  Par->P = 3;
  Par->Direction = ConicTexts::Left;
  Par->ShowZhunXian = true;
  auto* L = static_cast<TD2LineZhun*>(Page.AddObject(new TD2LineZhun()));
  L->Curve = Par;
  // Left takes yMin for its first point and yMax for its second, so the line now runs from -2 to 2
  // instead of 0 to 5.
  L->yMin = -2;
  L->yMax = 2;
  L->Recalc();
  EXPECT_FLOAT_EQ(L->Point1.Y, -2);
  EXPECT_FLOAT_EQ(L->Point2.Y, 2);
  // Directrix off: the line keeps its ends.
  Par->ShowZhunXian = false;
  // 7 is a value that no calculation here would give; the directrix itself would put X at 1.5.
  // Finding it unchanged shows that Recalc did not touch the point.
  L->Point1 = VectorMake(7, 7, 0);
  L->Recalc();
  EXPECT_FLOAT_EQ(L->Point1.X, 7);
}

// A value equal to the loader's default may be left out on saving, since reading fills it in
// again. The danger is a value left out for another reason, such as being 0, when the default is
// something else.
TEST_F(ConicsTest, KeysRoundTripAndOmittedValuesReadBack)
{
  // Each kind with its parameters at its loader defaults (left out) and unlike them (written).
  auto* E = TDTuoYuan::CreateWithAxes(5, 3);
  auto E2 = ReadBack<TDTuoYuan>(*E);
  EXPECT_FLOAT_EQ(E2->a, 5);
  EXPECT_FLOAT_EQ(E2->b, 3);
  EXPECT_EQ(E2->JiaoDianPosition, ConicTexts::FociOnX);
  // The loader's defaults are 5 and 3, so zeros have to be written; if they were dropped as empty
  // values the ellipse would come back with axes 5 and 3.
  E->a = 0;
  E->b = 0;
  E->JiaoDianPosition = ConicTexts::FociOnY;
  E->ShowZhunXian = true;
  E2 = ReadBack<TDTuoYuan>(*E);
  EXPECT_FLOAT_EQ(E2->a, 0);
  EXPECT_FLOAT_EQ(E2->b, 0);
  EXPECT_EQ(E2->JiaoDianPosition, ConicTexts::FociOnY);
  EXPECT_TRUE(E2->ShowZhunXian);
  delete E;

  auto* H = TDShuangQiLine::CreateWithAxes(0, 4);
  H->ShowBox = true;
  H->ShowJianJinLine = true;
  QString Element;
  auto H2 = ReadBack<TDShuangQiLine>(*H, &Element);
  // b = 4 is the hyperbola's default and must be absent from the element. The leading space keeps
  // the search from matching a longer attribute name that ends in b.
  EXPECT_FALSE(Element.contains(QStringLiteral(" b=")));
  EXPECT_FLOAT_EQ(H2->a, 0);
  EXPECT_FLOAT_EQ(H2->b, 4);
  EXPECT_TRUE(H2->ShowBox);
  EXPECT_TRUE(H2->ShowJianJinLine);
  delete H;

  auto* G = TDPaoWuLine::CreateWithCoefficients(0, 1, 0);
  auto G2 = ReadBack<TDPaoWuLine>(*G);
  EXPECT_FLOAT_EQ(G2->a, 0);
  EXPECT_FLOAT_EQ(G2->b, 1);
  // b moves from its default 1 to 0, the other way round from the first reading, where a was the
  // zero that had to be written.
  G->C = -2.5f;
  G->b = 0;
  G2 = ReadBack<TDPaoWuLine>(*G);
  EXPECT_FLOAT_EQ(G2->b, 0);
  EXPECT_FLOAT_EQ(G2->C, -2.5f);
  EXPECT_EQ(G2->PenColor, G->PenColor);
  delete G;

  TDParabola Par;
  Par.P = 1.5f;
  Par.Direction = ConicTexts::Right;
  auto Par2 = ReadBack<TDParabola>(Par);
  EXPECT_FLOAT_EQ(Par2->P, 1.5f);
  EXPECT_EQ(Par2->Direction, ConicTexts::Right);
  EXPECT_FLOAT_EQ(Par2->a, 0);

  TDPointFocus F;
  F.PointIndex = 2;
  // The focus spells its key "Pointindex" and the directrix below spells it "PointIndex". Both
  // spellings belong to the stored form, so making them alike would break the reading of saved
  // documents.
  EXPECT_TRUE(WrittenElement(F).contains(QStringLiteral("Pointindex=\"2\"")));
  EXPECT_EQ(ReadBack<TDPointFocus>(F)->PointIndex, 2);
  F.PointIndex = -1;
  EXPECT_EQ(ReadBack<TDPointFocus>(F)->PointIndex, -1);
  TD2LineZhun L;
  L.PointIndex = 1;
  EXPECT_TRUE(WrittenElement(L).contains(QStringLiteral("PointIndex=\"1\"")));
  EXPECT_EQ(ReadBack<TD2LineZhun>(L)->PointIndex, 1);
}

// An element without attributes shows what a left-out key means. Changing one of these defaults
// changes every saved document that relies on it; note that a quadratic graph without b reads as b
// = 1, not 0.
TEST_F(ConicsTest, LoaderDefaultsOfEachKind)
{
  auto E = ReadElement<TDTuoYuan>(DocumentOf("<TDTuoYuan/>"));
  EXPECT_FLOAT_EQ(E->a, 5);
  EXPECT_FLOAT_EQ(E->b, 3);
  auto H = ReadElement<TDShuangQiLine>(DocumentOf("<TDShuangQiLine/>"));
  EXPECT_FLOAT_EQ(H->a, 3);
  EXPECT_FLOAT_EQ(H->b, 4);
  auto G = ReadElement<TDPaoWuLine>(DocumentOf("<TDPaoWuLine/>"));
  EXPECT_FLOAT_EQ(G->a, 1);
  EXPECT_FLOAT_EQ(G->b, 1);
  EXPECT_FLOAT_EQ(G->C, 0);
  auto F = ReadElement<TDPointFocus>(DocumentOf("<TDPointFocus/>"));
  EXPECT_EQ(F->PointIndex, -1);
}

TEST_F(ConicsTest, PageWithConicsSavesAndReloads)
{
  auto* E = static_cast<TDTuoYuan*>(Page.AddObject(TDTuoYuan::CreateWithAxes(5, 4)));
  Page.AddObject(TDPointFocus::CreateFromCurve(E, 1));
  Page.AddObject(TDPointFocus::CreateFromCurve(E, 2));
  auto* H = static_cast<TDShuangQiLine*>(Page.AddObject(TDShuangQiLine::CreateWithAxes(2, 1)));
  H->JiaoDianPosition = ConicTexts::FociOnY;
  H->ShowBox = true;
  auto* Par = static_cast<TDParabola*>(Page.AddObject(new TDParabola()));
  Par->P = 2;
  Par->Direction = ConicTexts::Down;
  Par->ShowZhunXian = true;
  auto* L = static_cast<TD2LineZhun*>(Page.AddObject(new TD2LineZhun()));
  L->Curve = Par;
  Page.AddObject(TDPointFocus::CreateFromCurve(Par, 1));
  Page.RecalcAll();
  // Writes one line of text for each object, so that two states of the page can be compared.
  // References are recorded as the Index of the curve, or -1 for none, because reloaded objects
  // have new addresses.
  auto Shape = [this] {
    QStringList Seen;
    for (const TShapeObj* Obj : Page.Objects()) {
      QString Line = Obj->ClassName() + " " + Obj->Text;
      if (auto* C = dynamic_cast<const TDYuanZhuiCurve*>(Obj))
        Line += QStringLiteral(" %1 %2 %3 %4 %5").arg(C->a).arg(C->b).arg(C->JiaoDianPosition, C->Direction).arg(C->Samples.size());
      if (auto* P = dynamic_cast<const TDPointFocus*>(Obj))
        Line += QStringLiteral(" %1 %2 %3").arg(P->Position.X).arg(P->Position.Y).arg(P->Curve ? P->Curve->Index : -1);
      if (auto* Z = dynamic_cast<const TD2LineZhun*>(Obj))
        Line += QStringLiteral(" %1 %2 %3").arg(Z->Point1.Y).arg(Z->Point2.X).arg(Z->Curve ? Z->Curve->Index : -1);
      Seen << Line;
    }
    return Seen;
  };
  const QStringList Before = Shape();
  ASSERT_EQ(Before.size(), 7);
  // The second focus of the ellipse with axes 5 and 4 is at (3, 0), and the final 0 is the Index
  // of that ellipse, the first object on the page. This makes sure the compared text holds real
  // positions and links.
  EXPECT_TRUE(Before.join('|').contains(QStringLiteral("TDPointFocus F2 3 0 0")));
  EXPECT_TRUE(Before.join('|').contains(QStringLiteral("TD2LineZhun")));
  const QByteArray Saved = Page.BuildXml()->SaveToBytes();
  // The page is emptied before loading, so what Shape finds afterwards comes from the saved bytes.
  // The pointers taken above are not used again.
  Page.ClearAll();
  ASSERT_TRUE(Page.LoadFromString(Saved, true, false));
  Page.RecalcAll();
  // The lists are compared in order, so the stacking of the objects has to survive as well as
  // their values, links and sample counts.
  EXPECT_EQ(Shape(), Before);
}

}  // namespace
