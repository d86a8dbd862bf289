// Transformed and computed points: translated, reflected and rotated images following their
// sources, centroids losing points, formula points following variables and their reference point,
// what degenerate mirrors and failing formulas do, names, stored keys with their absent values,
// the page's translate command and reflection lookup.
#include "fixed_measure.h"
#include "figure_fixture.h"

#include "model/kinds/lines.h"
#include "model/kinds/transformed.h"

#include <cmath>
#include <memory>

namespace {

// Builds points computed from other objects, changes what they depend on and checks where they
// land. A test usually moves a source, mirror or variable, calls Passes so that the page
// recomputes, and then reads the result through ExpectAt; without the pass the old position would
// be read. The key tests write an object and read it back, with references stored as indices into
// the page, so the order in which objects are added matters there.
class TransformedTest : public FigureFixture {
protected:
  // Adds two new points and then the line, three objects in all, even where a point with these
  // coordinates already exists.
  TDLine2P* LineThrough(const TAffineVector& A, const TAffineVector& B)
  {
    return AddLine(AddPoint(A.X, A.Y, A.Z), AddPoint(B.X, B.Y, B.Z));
  }
  // The returned pointer lets a test change Value later; formulas naming the variable see the new
  // number at the next Passes.
  FixedMeasure* Measure(const QString& Name, float Value)
  {
    auto* M = new FixedMeasure();
    M->VarName = Name;
    M->Value = Value;
    return Add(M);
  }
};

void ExpectAt(const TDPoint* P, float X, float Y, float Z, float Tolerance = 1e-5f)
{
  // A failed ASSERT leaves only this helper, not the test that called it, but it does keep the
  // lines below from using a null point.
  ASSERT_NE(P, nullptr);
  EXPECT_NEAR(P->Position.X, X, Tolerance) << P->Text.toStdString();
  EXPECT_NEAR(P->Position.Y, Y, Tolerance) << P->Text.toStdString();
  EXPECT_NEAR(P->Position.Z, Z, Tolerance) << P->Text.toStdString();
}

}  // namespace

TEST_F(TransformedTest, TranslatedPointsFollowTheirSourceAndVector)
{
  TDPoint* S = AddPoint(1, 1, 0, "S");
  auto* Fixed = Add(TDPointTranslate::Create(S, 2, -1, 0.5f));
  EXPECT_EQ(Fixed->Text, QStringLiteral("S'"));
  EXPECT_EQ(Fixed->NameLabel->Text, QStringLiteral("S'"));
  EXPECT_FALSE(Fixed->UseVector);

  TDLine2P* Line = LineThrough({0, 0, 0}, {1, 2, 0});
  // The offset of 9s must play no part once a vector object is set: S at (1, 1, 0) plus the line's
  // (1, 2, 0) gives (2, 3, 0).
  auto* ByLine = Add(TDPointTranslate::Create(S, 9, 9, 9));
  ByLine->SetVectorObject(Line);
  EXPECT_TRUE(ByLine->UseVector);

  TDPoint* From = AddPoint(0, 0, 0);
  TDPoint* To = AddPoint(0, 0, 3);
  auto* ByPoints = Add(TDPointTranslate::Create(S, 0, 0, 0));
  // A point supplies only the start of the vector, so Vector2 has to be set as well; the offset is
  // To minus From, (0, 0, 3).
  ByPoints->SetVectorObject(From);
  ByPoints->Vector2 = To;

  Passes();
  ExpectAt(Fixed, 3, 0, 0.5f);
  ExpectAt(ByLine, 2, 3, 0);
  ExpectAt(ByPoints, 1, 1, 3);

  S->SetPosition(VectorMake(-1, 0, 2));
  // The line's offset becomes (-1, -2, 0), which takes S from (-1, 0, 2) to (-2, -2, 2).
  Line->Reverse();  // the two points exchange: the offset runs the other way
  Passes();
  ExpectAt(Fixed, 1, -1, 2.5f);
  ExpectAt(ByLine, -2, -2, 2);
  ExpectAt(ByPoints, -1, 0, 5);

  // A point vector without its second point cannot stand; an object of another kind is no vector.
  ByPoints->Vector2 = nullptr;
  EXPECT_FALSE(ByPoints->ParentsExist());
  auto Measured = std::make_unique<FixedMeasure>();
  // The rejected object also clears the line set earlier, so the point no longer uses a vector and
  // keeps no pointer to Measured, which dies with this test.
  ByLine->SetVectorObject(Measured.get());
  EXPECT_EQ(ByLine->Vector1, nullptr);
  EXPECT_FALSE(ByLine->UseVector);
}

TEST_F(TransformedTest, ReflectionsInPointsAndLines)
{
  struct Case {
    const char* Mirror;
    TAffineVector A, B;  // a point mirror is A alone
    TAffineVector Source, Image, MovedSource, MovedImage;
  };
  // A point mirror gives twice the mirror minus the source: (2 - 3, 2 - 1) = (-1, 1). A line does
  // the same with the foot of the perpendicular: on the diagonal, (2, 0) has its foot at (1, 1)
  // and its image at (0, 2).
  const Case Cases[] = {
      {"point", {1, 1, 0}, {}, {3, 1, 0}, {-1, 1, 0}, {1, 4, 0}, {1, -2, 0}},
      {"horizontal line", {0, 0, 0}, {1, 0, 0}, {3, 1, 0}, {3, -1, 0}, {-2, -5, 0}, {-2, 5, 0}},
      {"vertical line", {2, 0, 0}, {2, 7, 0}, {3, 1, 0}, {1, 1, 0}, {-1, 4, 0}, {5, 4, 0}},
      {"line along z (half a turn)", {0, 0, 0}, {0, 0, 1}, {1, 0, 5}, {-1, 0, 5}, {2, 3, -1}, {-2, -3, -1}},
      {"diagonal", {0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {0, 2, 0}, {3, -1, 0}, {-1, 3, 0}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Mirror);
    // The name picks the kind of mirror, so the text "point" is reserved for that case. Comparing
    // through std::string compares the characters and not two pointers.
    TShapeObj* Mirror = std::string(C.Mirror) == "point" ? static_cast<TShapeObj*>(AddPoint(C.A.X, C.A.Y, C.A.Z))
                                                          : LineThrough(C.A, C.B);
    TDPoint* S = AddPoint(C.Source.X, C.Source.Y, C.Source.Z, "P");
    auto* Image = Add(TDPointReflect::CreateFromMirror(Mirror, S));
    EXPECT_EQ(Image->Text, QStringLiteral("P'"));
    Passes();
    ExpectAt(Image, C.Image.X, C.Image.Y, C.Image.Z);
    S->SetPosition(VectorMake(C.MovedSource));
    Passes();
    ExpectAt(Image, C.MovedImage.X, C.MovedImage.Y, C.MovedImage.Z);
    EXPECT_TRUE(Image->Exist);
    // Empties the page for the next case; Mirror, S and Image must not be used after this.
    Page.ClearAll();
  }
}

TEST_F(TransformedTest, AMirrorLineWithoutDirectionLeavesTheImageWhereItWas)
{
  TDPoint* A = AddPoint(0, 0);
  TDPoint* B = AddPoint(1, 0);
  TDPoint* S = AddPoint(3, 1);
  auto* Image = Add(TDPointReflect::CreateFromMirror(AddLine(A, B), S));
  Passes();
  ExpectAt(Image, 3, -1, 0);
  // B now lies on A, so the line has no direction to reflect in. The image stops existing and is
  // hidden, but keeps its last good position.
  B->SetPosition(VectorMake(0, 0, 0));
  Passes();
  EXPECT_FALSE(Image->Exist);
  EXPECT_FALSE(Image->PointSphere->Visible);
  ExpectAt(Image, 3, -1, 0);
  // The line now runs along the y axis, so the image comes back, at (-3, 1), with no other step
  // needed.
  B->SetPosition(VectorMake(0, 1, 0));
  Passes();
  EXPECT_TRUE(Image->Exist);
  EXPECT_TRUE(Image->PointSphere->Visible);
  ExpectAt(Image, -3, 1, 0);
}

TEST_F(TransformedTest, RotationsAboutPointsAndAxes)
{
  struct Case {
    const char* Name;
    TAffineVector Source;
    TAffineVector Centre, AxisEnd;  // a centre point when AxisEnd is Centre
    // K scales the distance from the centre or axis after turning: (2, 0) turned by 90 with 0.5
    // lands on (0, 1).
    float Ang, K;
    TAffineVector Image;
  };
  // The offset from the centre is what turns: (3, 2) about (1, 1) has offset (2, 1), which at -90
  // becomes (1, -2) and lands on (2, -1). 630 is one full turn and 270. About an axis, the
  // coordinate along it is neither turned nor scaled, so z = 3 stays even with K = 0.
  const Case Cases[] = {
      {"90 about the origin", {2, 0, 0}, {0, 0, 0}, {0, 0, 0}, 90, 1, {0, 2, 0}},
      {"90 scaled by 0.5", {2, 0, 0}, {0, 0, 0}, {0, 0, 0}, 90, 0.5f, {0, 1, 0}},
      {"180 about (1, 1)", {3, 2, 0}, {1, 1, 0}, {1, 1, 0}, 180, 1, {-1, 0, 0}},
      {"-90 about (1, 1)", {3, 2, 0}, {1, 1, 0}, {1, 1, 0}, -90, 1, {2, -1, 0}},
      {"270 twice round", {1, 0, 0}, {0, 0, 0}, {0, 0, 0}, 630, 1, {0, -1, 0}},
      {"90 about the z axis line", {1, 0, 0}, {0, 0, 0}, {0, 0, 1}, 90, 1, {0, 1, 0}},
      {"180 about the x axis line", {1, 2, 3}, {0, 0, 0}, {5, 0, 0}, 180, 1, {1, -2, -3}},
      {"90 about a z axis scaled", {2, 0, 3}, {0, 0, 0}, {0, 0, 1}, 90, 0.5f, {0, 1, 3}},
      {"k omitted collapses onto the axis", {2, 0, 3}, {0, 0, 0}, {0, 0, 1}, 90, 0, {0, 0, 3}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    const bool AboutPoint = C.AxisEnd == C.Centre;
    TShapeObj* Centre = AboutPoint ? static_cast<TShapeObj*>(AddPoint(C.Centre.X, C.Centre.Y, C.Centre.Z))
                                   : LineThrough(C.Centre, C.AxisEnd);
    TDPoint* S = AddPoint(C.Source.X, C.Source.Y, C.Source.Z, "Q");
    auto* Image = Add(TDPointRotate::CreateFromPoint(S, Centre, C.Ang, C.K));
    EXPECT_EQ(Image->Text, QStringLiteral("Q'"));
    Passes();
    // Quarter and half turns land exactly.
    EXPECT_EQ(Image->Position.X, C.Image.X);
    // Compared exactly and not within a tolerance: sines and cosines of a rounded quarter turn
    // would leave a tiny remainder where 0 is expected.
    EXPECT_EQ(Image->Position.Y, C.Image.Y);
    // About a point the image does not take its z from the source, so z is compared only for axes.
    if (!AboutPoint) {
      EXPECT_EQ(Image->Position.Z, C.Image.Z);
    }
    Page.ClearAll();
  }
}

TEST_F(TransformedTest, ARotationAboutAPointKeepsItsZAndFollowsTheCentre)
{
  TDPoint* C = AddPoint(0, 0);
  TDPoint* S = AddPoint(2, 0, 4);
  auto* Image = Add(TDPointRotate::CreateFromPoint(S, C, 90, 1));
  Passes();
  ExpectAt(Image, 0, 2, 0);  // the image's own z
  // The offset from the centre shrinks to (1, 0), turns to (0, 1) and puts the image at (1, 1).
  C->SetPosition(VectorMake(1, 0, 0));
  Passes();
  ExpectAt(Image, 1, 1, 0);
}

TEST_F(TransformedTest, CentroidsLosePointsUntilTwoAreLeft)
{
  TDPoint* A = AddPoint(0, 0);
  TDPoint* B = AddPoint(3, 0);
  TDPoint* C = AddPoint(0, 3);
  auto* G = Add(new TDPointZhongXing());
  for (TDPoint* P : {A, B, C})
    G->AddPoint(P);
  // The text holds each point's index in the page followed by a dash, in the order the points were
  // added to the centroid.
  EXPECT_EQ(G->PointData, QStringLiteral("0-1-2-"));
  EXPECT_EQ(G->Points.size(), 3);
  Passes();
  ExpectAt(G, 1, 1, 0);
  C->SetPosition(VectorMake(0, 6, 3));
  Passes();
  ExpectAt(G, 1, 2, 1);

  // Removing A shifts B and C down to indices 0 and 1, so the list has to be written from the
  // points and not from the old text. The centroid becomes the mean of the two left, (1.5, 3,
  // 1.5).
  Delete(A);
  ASSERT_TRUE(Page.Has(G));
  EXPECT_EQ(G->ListToText(), QStringLiteral("0-1-"));  // B and C, renumbered
  Passes();
  ExpectAt(G, 1.5f, 3, 1.5f);
  // One point is too few, so the centroid is deleted along with B.
  Delete(B);
  EXPECT_FALSE(Page.Has(G));
}

TEST_F(TransformedTest, FormulaPointsFollowVariablesAndTheirReferencePoint)
{
  FixedMeasure* T = Measure("t", 1);
  auto* P = Add(new TDPointCaculate());
  EXPECT_EQ(P->BrushColor, TDPoint::ConstructedPointColor);
  P->xFormu = "2*t";
  P->yFormu = "t^2";
  P->zFormu = "";  // an empty text is 0
  Passes();
  ExpectAt(P, 2, 1, 0);
  T->Value = 3;
  Passes();
  ExpectAt(P, 6, 9, 0);

  // Relative to a point: the computed offset from it, wherever it is dragged.
  TDPoint* R = AddPoint(1, 1, 1);
  // From here the formulas give an offset: (6, 9, 0) from R at (1, 1, 1) lands on (7, 10, 1).
  P->AbsoluteXYZ = false;
  P->Refer = R;
  Passes();
  ExpectAt(P, 7, 10, 1);
  R->MoveBy(-1, 0, 0);
  Passes();
  ExpectAt(P, 6, 10, 1);

  // A formula that fails: not existing, kept where it was; back when it evaluates again.
  P->yFormu = "SQRT(5-t)";
  // 5 - 9 is negative, so y fails. The x formula alone would give 18, but the point keeps all
  // three old coordinates and does not move in part.
  T->Value = 9;
  Passes();
  EXPECT_FALSE(P->Exist);
  EXPECT_FALSE(P->PointSphere->Visible);
  ExpectAt(P, 6, 10, 1);
  // Now x is 2 and y is the root of 4, so the offset (2, 2, 0) from R at (0, 1, 1) gives (2, 3,
  // 1).
  T->Value = 1;
  Passes();
  EXPECT_TRUE(P->Exist);
  ExpectAt(P, 2, 3, 1);
  // With t still 1 this is the logarithm of 0, which counts as a failure too.
  P->xFormu = "LN(t-1)";
  Passes();
  EXPECT_FALSE(P->Exist);

  // Deleting the reference point deletes the point placed from it.
  Delete(R);
  EXPECT_FALSE(Page.Has(P));
}

TEST_F(TransformedTest, AnAbsoluteFormulaPointOutlivesAPointItOnceNamed)
{
  TDPoint* R = AddPoint(1, 1, 1);
  auto* P = Add(new TDPointCaculate());
  P->xFormu = "1";
  // An absolute point does not depend on Refer: the key is not written, and deleting R only clears
  // the pointer instead of taking the point along.
  P->Refer = R;  // not used while absolute
  Passes();
  ExpectAt(P, 1, 0, 0);
  EXPECT_FALSE(WrittenElement(*P).contains(QStringLiteral("Refer")));
  Delete(R);
  ASSERT_TRUE(Page.Has(P));
  EXPECT_EQ(P->Refer, nullptr);
}

TEST_F(TransformedTest, KeysRoundTripWithTheirAbsentValues)
{
  TDPoint* A = AddPoint(1, 2, 3, "A");   // 0
  TDPoint* B = AddPoint(4, 5, 6, "B");   // 1
  TDLine2P* L = AddLine(A, B);           // 2

  auto* T = Add(TDPointTranslate::Create(A, 1.5f, 0, -2));
  QString Element;
  auto T2 = ReadBack<TDPointTranslate>(*T, &Element);
  EXPECT_TRUE(Element.contains(QStringLiteral("dx=\"1.5\""))) << Element.toStdString();
  // A zero offset is left out when written and reads back as 0.
  EXPECT_FALSE(Element.contains(QStringLiteral("dy=")));
  EXPECT_FALSE(Element.contains(QStringLiteral("Vector1")));
  EXPECT_EQ(T2->Sourse, A);
  EXPECT_EQ(T2->dx, 1.5f);
  EXPECT_EQ(T2->dy, 0);
  EXPECT_EQ(T2->dz, -2);
  EXPECT_FALSE(T2->UseVector);
  T->SetVectorObject(A);
  T->Vector2 = B;
  T2 = ReadBack<TDPointTranslate>(*T);
  EXPECT_EQ(T2->Vector1, A);
  EXPECT_EQ(T2->Vector2, B);
  EXPECT_TRUE(T2->UseVector);
  T->SetVectorObject(L);
  // A line gives the whole vector by itself, so no second point is needed and no key is written
  // for one.
  T->Vector2 = nullptr;
  T2 = ReadBack<TDPointTranslate>(*T, &Element);
  EXPECT_EQ(T2->Vector1, L);
  EXPECT_FALSE(Element.contains(QStringLiteral("Vector2")));

  auto* R = Add(TDPointReflect::CreateFromMirror(L, B));
  auto R2 = ReadBack<TDPointReflect>(*R);
  EXPECT_EQ(R2->Reflect, L);
  EXPECT_EQ(R2->Sourse, B);
  EXPECT_EQ(R2->Text, QStringLiteral("B'"));

  auto* Q = Add(TDPointRotate::CreateFromPoint(A, B, 30, 2));
  auto Q2 = ReadBack<TDPointRotate>(*Q);
  EXPECT_EQ(Q2->Sourse, A);
  EXPECT_EQ(Q2->Center, B);
  EXPECT_EQ(Q2->Ang, 30);
  EXPECT_EQ(Q2->k, 2);
  // The spelling Sourse is the stored key and has to stay as it is. Without k the factor reads as
  // 0 and not 1, so such an image falls onto its centre or axis.
  auto Bare = ReadElement<TDPointRotate>(DocumentOf(R"(<TDPointRotate Sourse="0" Center="2"/>)"));
  EXPECT_EQ(Bare->Ang, 0);
  EXPECT_EQ(Bare->k, 0);
  EXPECT_EQ(Bare->Center, L);

  auto* G = Add(new TDPointZhongXing());
  // B is added before A so that the stored "1-0-" shows the order of adding, not the order in the
  // page.
  G->AddPoint(B);
  G->AddPoint(A);
  auto G2 = ReadBack<TDPointZhongXing>(*G, &Element);
  EXPECT_TRUE(Element.contains(QStringLiteral("PointData=\"1-0-\""))) << Element.toStdString();
  EXPECT_EQ(G2->PointData, QStringLiteral("1-0-"));
  EXPECT_EQ(G2->Points, (QList<TDPoint*>{B, A}));

  auto* F = Add(new TDPointCaculate());
  F->xFormu = "1+1";
  // A character outside ASCII, which has to survive both writing and reading.
  F->yFormu = "π";
  F->zFormu = "0";
  auto F2 = ReadBack<TDPointCaculate>(*F, &Element);
  EXPECT_FALSE(Element.contains(QStringLiteral("AbsoluteXYZ"))) << Element.toStdString();
  EXPECT_EQ(F2->xFormu, QStringLiteral("1+1"));
  EXPECT_EQ(F2->yFormu, QStringLiteral("π"));
  EXPECT_EQ(F2->zFormu, QStringLiteral("0"));
  EXPECT_TRUE(F2->AbsoluteXYZ);
  F->AbsoluteXYZ = false;
  F->Refer = B;
  F2 = ReadBack<TDPointCaculate>(*F, &Element);
  EXPECT_TRUE(Element.contains(QStringLiteral("AbsoluteXYZ=\"否\""))) << Element.toStdString();
  EXPECT_FALSE(F2->AbsoluteXYZ);
  EXPECT_EQ(F2->Refer, B);
  // "Refer" is read only for a relative point.
  auto Absolute = ReadElement<TDPointCaculate>(DocumentOf(R"(<TDPointCaculate Refer="1"/>)"));
  // Index 1 is a valid point, so the null comes from the point being absolute and not from a
  // failed lookup.
  EXPECT_EQ(Absolute->Refer, nullptr);
  EXPECT_TRUE(Absolute->AbsoluteXYZ);
}

TEST_F(TransformedTest, MirrorsCentresAndVectorsOfAnotherKindReadAsNone)
{
  AddPoint(0, 0);
  AddPoint(1, 0);
  // Index 2 exists but is neither point nor line, so the elements below refer to a real object of
  // the wrong kind.
  Add(new FixedMeasure());  // 2
  auto R = ReadElement<TDPointReflect>(DocumentOf(R"(<TDPointReflect Reflect="2" Sourse="0"/>)"));
  EXPECT_EQ(R->Reflect, nullptr);
  EXPECT_FALSE(R->ParentsExist());
  // Called with no mirror set, as Q is below with no centre: recomputing has to cope with the
  // missing parent.
  R->Recalc();
  auto Q = ReadElement<TDPointRotate>(DocumentOf(R"(<TDPointRotate Sourse="0" Center="2" k="1"/>)"));
  EXPECT_EQ(Q->Center, nullptr);
  EXPECT_FALSE(Q->ParentsExist());
  Q->Recalc();
  auto T = ReadElement<TDPointTranslate>(DocumentOf(R"(<TDPointTranslate Sourse="0" Vector1="2"/>)"));
  EXPECT_EQ(T->Vector1, nullptr);
  EXPECT_FALSE(T->UseVector);
  // Unlike a missing mirror or centre, a rejected vector leaves the point able to stand, placed by
  // its fixed offset.
  EXPECT_TRUE(T->ParentsExist());
  // A point vector stored without its second point.
  T = ReadElement<TDPointTranslate>(DocumentOf(R"(<TDPointTranslate Sourse="0" Vector1="1"/>)"));
  EXPECT_FALSE(T->ParentsExist());
}

TEST_F(TransformedTest, ImagesGoWithTheirSourcesAndMirrors)
{
  TDPoint* A = AddPoint(0, 0);
  TDPoint* B = AddPoint(1, 0);
  TDPoint* S = AddPoint(3, 1);
  TDLine2P* L = AddLine(A, B);
  auto* R = Add(TDPointReflect::CreateFromMirror(L, S));
  // Its source is itself a reflection, so deleting B has to travel through the line and the
  // reflection to reach it. T depends only on S and stays until S goes.
  auto* Q = Add(TDPointRotate::CreateFromPoint(R, A, 90, 1));
  auto* T = Add(TDPointTranslate::Create(S, 1, 0, 0));
  Delete(B);  // the mirror line goes, and with it the reflection and its rotation
  EXPECT_FALSE(Page.Has(R));
  EXPECT_FALSE(Page.Has(Q));
  ASSERT_TRUE(Page.Has(T));
  Delete(S);
  EXPECT_FALSE(Page.Has(T));
}

TEST_F(TransformedTest, FindReflectionFindsTheImageOfAPointInAMirror)
{
  TDPoint* A = AddPoint(0, 0);
  TDPoint* B = AddPoint(1, 0);
  TDPoint* S = AddPoint(3, 1);
  TDLine2P* L = AddLine(A, B);
  EXPECT_EQ(Page.FindReflection(S, L), nullptr);
  auto* R = Add(TDPointReflect::CreateFromMirror(L, S));
  EXPECT_TRUE(R->IsReflectionOf(S, L));
  EXPECT_FALSE(R->IsReflectionOf(S, A));
  EXPECT_FALSE(R->IsReflectionOf(nullptr, L));
  EXPECT_EQ(Page.FindReflection(S, L), R);
  EXPECT_EQ(Page.FindReflection(S, A), nullptr);
  // A lies on the mirror line and is its own image, so it is returned itself although no
  // reflection of it was made.
  EXPECT_EQ(Page.FindReflection(A, L), A);
}

TEST_F(TransformedTest, TranslatingAFigureBuiltOnFreshPoints)
{
  TDPoint* A = AddPoint(0, 0, 0, "A");
  TDPoint* B = AddPoint(1, 0, 0, "B");
  TDPoint* C = AddPoint(0, 1, 0, "C");
  TDLine2P* AB = AddLine(A, B);
  TDLine2P* BC = AddLine(B, C);
  TDLine2P* Vector = LineThrough({0, 0, 0}, {0, 0, 2});
  // Done once before the whole group is translated. CopyLink on a source point remembers its
  // image, which is how the second call finds the image of B made by the first; clearing between
  // the calls would give B two images.
  Page.ClearCopyLinks();
  auto* AB2 = static_cast<TDLine2P*>(Page.TranslateShape(AB, false, 0, 0, 0, Vector, nullptr));
  auto* BC2 = static_cast<TDLine2P*>(Page.TranslateShape(BC, false, 0, 0, 0, Vector, nullptr));
  ASSERT_NE(AB2, nullptr);
  ASSERT_NE(BC2, nullptr);
  auto* A2 = AB2->StarPoint.As<TDPointTranslate>();
  ASSERT_NE(A2, nullptr);
  EXPECT_EQ(A2->Sourse, A);
  EXPECT_EQ(A2->Text, QStringLiteral("A'"));
  EXPECT_EQ(A->CopyLink, A2);
  EXPECT_EQ(A2->Vector1, Vector);
  EXPECT_EQ(AB2->EndPoint, BC2->StarPoint);  // B's image made once
  EXPECT_EQ(AB2->Text, QStringLiteral("A'B'"));
  Passes();
  ExpectAt(BC2->EndPoint, 0, 1, 2);
  // The figure follows its sources.
  B->SetPosition(VectorMake(5, 0, 0));
  // The image points stay tied to their sources, so B at (5, 0, 0) carries the end of AB2 to (5,
  // 0, 2).
  Passes();
  ExpectAt(AB2->EndPoint, 5, 0, 2);

  // A point on its own by a fixed offset, with the segment to its image.
  const int Before = Page.Count();
  auto* D2 = static_cast<TDPoint*>(Page.TranslateShape(AddPoint(1, 1, 1, "D"), true, 1, 0, 0, nullptr, nullptr));
  ASSERT_NE(D2, nullptr);
  // Three objects are new: D itself, added while the arguments are evaluated, its image, and the
  // segment joining them, which comes last.
  EXPECT_EQ(Page.Count(), Before + 3);
  ExpectAt(D2, 2, 1, 1);
  EXPECT_TRUE(Page.Item(Page.Count() - 1)->InheritsFrom(&TDLine2P::ClassInfo));
  // Copies are free points wherever the source was constructed.
  auto* Copy = static_cast<TDPoint*>(Page.CopyShape(A2, false, 0, 1, 0));
  ASSERT_NE(Copy, nullptr);
  EXPECT_TRUE(Copy->IsClass(&TDPoint::ClassInfo));
  ExpectAt(Copy, 0, 1, 2);
}

TEST_F(TransformedTest, ImagesBeyondSinglePrecisionLeaveThePointWhereItWas)
{
  TDPoint* C = AddPoint(0, 0);
  TDPoint* S = AddPoint(1, 0);
  auto* Turned = Add(TDPointRotate::CreateFromPoint(S, C, 90, 1e30f));
  // The image would lie near 6e38, above the largest float of about 3.4e38, so this point can
  // never take its computed place.
  auto* Mirrored = Add(TDPointReflect::CreateFromMirror(AddPoint(3e38f, 0), S));
  Passes();
  // Neighbouring floats near 1e30 are more than 1e22 apart, so the usual tolerance of 1e-5 would
  // demand an exact match.
  ExpectAt(Turned, 0, 1e30f, 0, 1e24f);
  // The offset would now be 1e10 * 1e30 = 1e40, which does not fit a float, so the point keeps its
  // earlier place at 1e30.
  S->SetPosition(VectorMake(1e10f, 0, 0));
  Passes();
  ExpectAt(Turned, 0, 1e30f, 0, 1e24f);
  EXPECT_TRUE(std::isfinite(Mirrored->Position.X));
  EXPECT_TRUE(IsFinitePoint(Turned->Position));
}
