// Points bound to objects and feet of perpendiculars: each kind's position after its parents move,
// the drags along lines, curves and perpendiculars through the headless view, degenerate carriers
// keeping the position, deletion with a parent, and the stored keys and references.
#include "point_line_fixture.h"

#include "model/kinds/faces.h"
#include "model/kinds/lines.h"
#include "model/kinds/pointson.h"
#include "model/kinds/traces.h"

#include <memory>

namespace {

constexpr float Tol = PointTolerance;


class PointsOnTest : public PointLineFixture {
protected:
  template <class T> T* Add(T* Obj) { return static_cast<T*>(Page.AddObject(Obj)); }
  void Pass()
  {
    Page.RefreshAll();
    Page.RecalcAll();
  }
  // The window pixel showing the model point P.
  QPoint PixelOf(const TAffineVector& P) const
  {
    int X = 0, Y = 0;
    Services.ModelToScreen(Services.GLDummyJin->LocalToAbsolute(PointMake(P)), X, Y);
    return {X, Y};
  }
};

}  // namespace

TEST_F(PointsOnTest, DivisionPointFollowsBothPoints)
{
  TDPoint* A = AddPoint(0, 0, 0);
  TDPoint* B = AddPoint(3, 0, 0);
  auto* M = Add(TDPointMiddle::CreateFromPoints(A, B, 1.0f / 3));
  EXPECT_EQ(M->BrushColor, TDPointMiddle::MiddlePointColor);
  EXPECT_EQ(M->Text, "C");
  Pass();
  ExpectAt(*M, 1, 0, 0);
  A->SetPosition(VectorMake(0, 3, 0));
  Pass();
  ExpectAt(*M, 1, 2, 0);
  B->SetPosition(VectorMake(0, 6, 3));
  Pass();
  ExpectAt(*M, 0, 4, 1);

  TDLine2P* L = AddLine({0, 0, 0}, {4, 0, 0});
  auto* Mid = Add(TDPointMiddle::CreateOnLine(L, 0.5f));
  EXPECT_EQ(Mid->Point1, L->StarPoint);
  Pass();
  ExpectAt(*Mid, 2, 0, 0);
}

TEST_F(PointsOnTest, PointOnLineFollowsTheLineAndTheMouse)
{
  TDLine2P* L = AddLine({0, 0, 0}, {4, 0, 0});
  Pass();
  auto* P = Add(TDPointOnLine::CreateOnLine(L));
  EXPECT_EQ(P->k, 0.5f);
  ExpectAt(*P, 2, 0, 0);  // placed at once
  EXPECT_TRUE(P->IsOnLine(L));
  EXPECT_FALSE(P->IsOnLine(nullptr));

  struct Case {
    const char* What;
    TAffineVector A, B;
    bool Reversed;
    TAffineVector Mouse;  // the model point under the mouse
    float K;
  } Cases[] = {
      {"on the extension", {0, 0, 0}, {4, 0, 0}, false, {5, 0, 0}, 1.25f},
      {"between the ends", {0, 0, 0}, {4, 0, 0}, false, {1, 0, 0}, 0.25f},
      {"before the first end", {0, 0, 0}, {4, 0, 0}, false, {-2, 0, 0}, -0.5f},
      {"a vertical segment, measured on y", {1, 0, 0}, {1.01f, 4, 0}, false, {1, 3, 0}, 0.75f},
      // A reversed line runs from the first end backwards: the point still lands under the mouse.
      {"reversed", {0, 0, 0}, {4, 0, 0}, true, {1, 0, 0}, -0.25f},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    MoveLine(L, C.A, C.B);
    L->Reversed = C.Reversed;
    Pass();
    const QPoint Pixel = PixelOf(C.Mouse);
    P->DragTo(Pixel.x(), Pixel.y());
    EXPECT_NEAR(P->k, C.K, 0.01f);
    Pass();
    ExpectAt(*P, C.Mouse.X, C.Mouse.Y, 0, 0.04f);
  }
  L->Reversed = false;

  // A line without direction keeps k, and the point stays a number.
  MoveLine(L, {2, 2, 0}, {2, 2, 0});
  Pass();
  const float Before = P->k;
  P->DragTo(100, 100);
  EXPECT_EQ(P->k, Before);
  Pass();
  ExpectAt(*P, 2, 2, 0);

  // Made at the mouse: on the line where the mouse is.
  MoveLine(L, {0, 0, 0}, {4, 0, 0});
  Pass();
  const QPoint Pixel = PixelOf({3, 0, 0});
  auto* At = Add(TDPointOnLine::CreateAtMouse(L, Pixel.x(), Pixel.y()));
  EXPECT_NEAR(At->k, 0.75f, 0.01f);
  ExpectAt(*At, 3, 0, 0, 0.04f);
}

TEST_F(PointsOnTest, PointOnCurveJumpsFromSampleToSample)
{
  auto* T = Add(new TDTrace());
  for (int I = 0; I <= 100; ++I)
    T->AppendSample(I * 0.05f, 0.5f, 0);
  auto* P = Add(TDPointOnTrace::CreateOnTrace(T));
  EXPECT_EQ(P->Text, "E");
  EXPECT_FLOAT_EQ(P->k, 0.333f);
  Pass();
  ExpectAt(*P, 33 * 0.05f, 0.5f, 0);
  P->k = 1.7f;
  Pass();
  EXPECT_EQ(P->k, 1);
  ExpectAt(*P, 5, 0.5f, 0);
  P->k = 0.125f;  // 12.5 rounds to even
  Pass();
  ExpectAt(*P, 12 * 0.05f, 0.5f, 0);

  // A drag takes the nearest sample: k is a multiple of 1 / 100.
  const QPoint Pixel = PixelOf({57 * 0.05f + 0.01f, 0.6f, 0});
  P->DragTo(Pixel.x(), Pixel.y());
  EXPECT_FLOAT_EQ(P->k, 0.57f);
  Pass();
  ExpectAt(*P, 57 * 0.05f, 0.5f, 0);

  // The curve moving moves the point.
  T->Samples[57].Y = 1;
  Pass();
  ExpectAt(*P, 57 * 0.05f, 1, 0);

  // Made at the mouse, on the nearest sample; a curve without samples keeps k and position.
  const QPoint End = PixelOf({5, 0.5f, 0});
  auto* At = Add(TDPointOnTrace::CreateAtMouse(T, End.x(), End.y()));
  EXPECT_EQ(At->k, 1);
  ExpectAt(*At, 5, 0.5f, 0);
  T->Samples.clear();
  At->DragTo(0, 0);
  EXPECT_EQ(At->k, 1);
  Pass();
  ExpectAt(*At, 5, 0.5f, 0);
}

TEST_F(PointsOnTest, FootOnALine)
{
  TDPoint* Q = AddPoint(1, 2, 3);
  TDLine2P* L = AddLine({0, 0, 0}, {1, 0, 0});
  auto* F = Add(TDPointChuiZuToLine::CreateFromPointAndLine(Q, L));
  EXPECT_EQ(F->Text, "E");
  EXPECT_TRUE(F->IsOnLine(L));
  Pass();
  ExpectAt(*F, 1, 0, 0);
  EXPECT_EQ(F->Position.W, 0);
  // Beyond the segment's ends the foot stays on the infinite line.
  Q->SetPosition(VectorMake(5, 1, 0));
  Pass();
  ExpectAt(*F, 5, 0, 0);
  MoveLine(L, {0, 0, 0}, {0, 0, 2});
  Pass();
  ExpectAt(*F, 0, 0, 0);
  // No direction: the foot stays.
  MoveLine(L, {3, 3, 3}, {3, 3, 3});
  Pass();
  ExpectAt(*F, 0, 0, 0);
}

TEST_F(PointsOnTest, FootOnAPlaneOfPointsOrAFace)
{
  TDPoint* Q = AddPoint(0, 0, 5);
  TDPoint* A = AddPoint(0, 0, 0);
  TDPoint* B = AddPoint(1, 0, 0);
  TDPoint* C = AddPoint(0, 1, 0);
  auto* Face = Add(TDPlaneNPoint::CreateFromPoints({A, B, C}));
  auto* OnPoints = Add(TDPointChuiZuToFace::CreateFromPointAndPlane(Q, Face));
  auto* OnFace = Add(TDPointChuiZuToFace::CreateFromPointAndFace(Q, Face));
  EXPECT_EQ(OnPoints->Point2, A);
  EXPECT_EQ(OnPoints->Point4, C);
  EXPECT_EQ(OnFace->Point3, nullptr);
  EXPECT_EQ(OnFace->Text, "O");
  EXPECT_EQ(OnFace->Dimension, 3);
  Pass();
  ExpectAt(*OnPoints, 0, 0, 0);
  ExpectAt(*OnFace, 0, 0, 0);
  Q->SetPosition(VectorMake(2, 3, 4));
  Pass();
  ExpectAt(*OnPoints, 2, 3, 0);
  ExpectAt(*OnFace, 2, 3, 0);

  // Three points in a line span no plane: the foot stays.
  C->SetPosition(VectorMake(2, 0, 0));
  Q->SetPosition(VectorMake(7, 7, 7));
  Pass();
  ExpectAt(*OnPoints, 2, 3, 0);
  ExpectAt(*OnFace, 2, 3, 0);

  // Unrelated deletions leave the feet; deleting the face takes the foot on it.
  TDPoint* Other = AddPoint(9, 9, 9);
  Other->SetSelected(true);
  Page.DeleteSelected();
  EXPECT_TRUE(Page.Objects().contains(OnFace));
  const int Count = Page.Count();
  Face->SetSelected(true);
  Page.DeleteSelected();
  EXPECT_EQ(Page.Count(), Count - 2);
  EXPECT_TRUE(Page.Objects().contains(OnPoints));
  C->SetSelected(true);
  Page.DeleteSelected();
  EXPECT_FALSE(Page.Objects().contains(OnPoints));
}

TEST_F(PointsOnTest, ErectedPointsKeepTheirSides)
{
  TDPoint* Q = AddPoint(1, 0, 0);
  TDLine2P* L = AddLine({0, 0, 0}, {4, 0, 0});
  auto* Right = Add(TDPointChuiZuOnLine::CreateFromPointAndLine(Q, L, 0));
  auto* Left = Add(TDPointChuiZuOnLine::CreateFromPointAndLine(Q, L, 1));
  EXPECT_EQ(Right->k, 2);
  EXPECT_EQ(Left->k, -2);
  EXPECT_EQ(Right->BrushColor, TDPoint::ConstructedPointColor);
  Pass();
  ExpectAt(*Right, 1, -2, 0);
  ExpectAt(*Left, 1, 2, 0);

  // Dragged to the other side, each keeps its side at the dragged distance.
  const QPoint Up = PixelOf({1, 3, 0});
  Right->DragAlong(Up.x(), Up.y());
  EXPECT_NEAR(Right->k, 3, 0.02f);
  const QPoint Down = PixelOf({1, -1, 0});
  Left->DragAlong(Down.x(), Down.y());
  EXPECT_NEAR(Left->k, -1, 0.02f);
  Pass();
  ExpectAt(*Right, 1, -3, 0, 0.02f);
  ExpectAt(*Left, 1, 1, 0, 0.02f);

  // The point and the line moving.
  Q->SetPosition(VectorMake(2, 0, 0));
  MoveLine(L, {0, 0, 0}, {0, 4, 0});
  Pass();
  ExpectAt(*Right, 2 + Right->k, 0, 0);
  // A line along z has no clockwise side: the points stay.
  MoveLine(L, {0, 0, 0}, {0, 0, 4});
  Pass();
  ExpectAt(*Right, 2 + Right->k, 0, 0);
  EXPECT_TRUE(IsFinitePoint(Left->Position));
}

TEST_F(PointsOnTest, KeysAndReferencesRoundTrip)
{
  TDLine2P* L = AddLine({0, 0, 0}, {4, 0, 0});  // objects 0 to 2
  auto* T = Add(new TDTrace());                  // 3
  TDPoint* Q = AddPoint(1, 2, 3);                // 4
  TDPoint* C = AddPoint(0, 1, 0);                // 5
  auto* Face = Add(TDPlaneNPoint::CreateFromPoints({L->StarPoint, L->EndPoint, C}));  // 6
  struct Case {
    TDPoint* Point;
    QStringList Present, Absent;
  } Cases[] = {
      {TDPointMiddle::CreateFromPoints(L->StarPoint, Q, 0.25f), {R"(Point1="0")", R"(Point2="4")", R"(k="0.25")"}, {}},
      {TDPointMiddle::CreateFromPoints(L->StarPoint, Q, 0), {}, {"k="}},  // a k of 0 is left out
      {TDPointOnLine::CreateOnLine(L), {R"(Line="2")", R"(k="0.5")"}, {}},
      {TDPointOnTrace::CreateOnTrace(T), {R"(Trace="3")", R"(k="0.333000004291534")"}, {}},
      {TDPointChuiZuToLine::CreateFromPointAndLine(Q, L), {R"(Point="4")", R"(Line="2")"}, {}},
      {TDPointChuiZuToFace::CreateFromPointAndFace(Q, Face), {R"(Point1="4")", R"(Point2="6")"}, {"Point3", "Point4"}},
      {TDPointChuiZuToFace::CreateFromPointAndPlane(Q, Face),
       {R"(Point1="4")", R"(Point2="0")", R"(Point3="1")", R"(Point4="5")"}, {}},
      {TDPointChuiZuOnLine::CreateFromPointAndLine(Q, L, 1), {R"(Point="4")", R"(Line="2")", R"(k="-2")", R"(PointIndex="1")"}, {}},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Point->ClassName().toStdString());
    K.Point->SetPosition(VectorMake(1.5f, -2, 3));
    Page.AddObject(K.Point);
    const QString Element = WrittenElement(*K.Point);
    for (const QString& S : K.Present)
      EXPECT_TRUE(Element.contains(S)) << S.toStdString() << Element.toStdString();
    for (const QString& S : K.Absent)
      EXPECT_FALSE(Element.contains(S)) << S.toStdString() << Element.toStdString();
    std::unique_ptr<TShapeObj> Back(K.Point->ClassType()->Create());
    TXmlDocument Doc;
    ASSERT_TRUE(Doc.LoadFromBytes(ToCP936(Element)));
    Back->XmlNode = Doc.Root().FirstChild();
    Back->LoadFromXml(Doc);
    Back->XmlNode = TXmlNode();
    EXPECT_EQ(WrittenElement(*Back), Element);
    EXPECT_TRUE(Back->ParentsExist());
  }
  // Absent keys: k 0, PointIndex -1. A foot whose Point2 names neither a point nor a face cannot
  // stand.
  auto Erected = ReadElement<TDPointChuiZuOnLine>(DocumentOf("<TDPointChuiZuOnLine/>"));
  EXPECT_EQ(Erected->k, 0);
  EXPECT_EQ(Erected->PointIndex, -1);
  auto Wrong = ReadElement<TDPointChuiZuToFace>(DocumentOf(R"(<TDPointChuiZuToFace Point1="4" Point2="2"/>)"));
  EXPECT_EQ(Wrong->Point1, Q);
  EXPECT_EQ(Wrong->Point2, nullptr);
  EXPECT_FALSE(Wrong->ParentsExist());
  Wrong->Recalc();
  // The argumentless constructor takes nothing from the selection.
  Q->SetSelected(true);
  std::unique_ptr<TDPointChuiZuToFace> Fresh(new TDPointChuiZuToFace());
  EXPECT_EQ(Fresh->Point1, nullptr);
}
