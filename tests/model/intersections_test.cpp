// Intersection and tangent points: each kind's position after its parents move, the far position
// and the not-existing rules, visibility, names, stored keys and references, deletion with a
// parent, and a document with every kind whose parents are stored, saved, reloaded and undone.
#include "point_line_fixture.h"

#include "model/History.h"
#include "model/kinds/circles.h"
#include "model/kinds/curves.h"
#include "model/kinds/faces.h"
#include "model/kinds/intersections.h"
#include "model/kinds/lines.h"
#include "model/kinds/traces.h"

#include <QRegularExpression>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace {

constexpr float Tol = PointTolerance;


// Both parts must be on. For a hidden point the tests check the sphere and the label on their own,
// since a false result here would also come from just one of them being off.
bool Shown(const TDPoint& P) { return P.PointSphere->Visible && P.NameLabel->Visible; }

// Tests add the parents first, then the points, set the parent fields and call Pass before reading
// a position. Filling in a field by itself computes nothing here.
class IntersectionsTest : public PointLineFixture {
protected:
  TDCircle* AddCircle(float X, float Y, float R)
  {
    auto* C = static_cast<TDCircle*>(Page.AddObject(new TDCircle()));
    C->Position = VectorMake(X, Y, 0);
    C->R = R;
    return C;
  }
  TDTrace* AddTrace(const std::vector<TVector4f>& Samples)
  {
    auto* T = static_cast<TDTrace*>(Page.AddObject(new TDTrace()));
    T->Samples = QList<TVector4f>(Samples.begin(), Samples.end());
    return T;
  }
  // AddObject returns a less specific pointer, so this casts back to the argument's own type. A
  // test can then create, add and keep a typed point in one statement.
  template <class T> T* Add(T* Obj) { return static_cast<T*>(Page.AddObject(Obj)); }
  // The recalculation comes last, so the tests read positions and visibility as it leaves them.
  // Some tests call RefreshAll once more afterwards to check that a refresh does not bring a
  // hidden point back.
  void Pass()
  {
    Page.RefreshAll();
    Page.RecalcAll();
  }
};

// A zigzag crossing the x axis at x = 0.5, 1.5 and 2.5.
const std::vector<TVector4f> Zigzag = {VectorMake(0, -1, 0), VectorMake(1, 1, 0), VectorMake(2, -1, 0),
                                       VectorMake(3, 1, 0)};
// One segment long enough to cover all three zigzag crossings, and also the one at x = 3.5 once
// the zigzag has been moved right by one.
const std::vector<TVector4f> XAxis = {VectorMake(-1, 0, 0), VectorMake(4, 0, 0)};

}  // namespace

TEST_F(IntersectionsTest, LineLinePointMeetsHidesForSkewAndParallelLines)
{
  TDLine2P* X = AddLine({-1, 0, 0}, {1, 0, 0});
  TDLine2P* Y = AddLine({0, -1, 0}, {0, 1, 0});
  auto* P = Add(TDPointLineLine::CreateFromLines(X, Y, 1));
  EXPECT_EQ(P->Text, "E");
  EXPECT_EQ(P->PointIndex, 1);
  EXPECT_TRUE(P->IsOnLine(X) && P->IsOnLine(Y));
  Pass();
  ExpectAt(*P, 0, 0, 0);
  EXPECT_TRUE(Shown(*P));
  EXPECT_TRUE(TDPointLineLine::LinesMeet(X, Y));

  // The point follows its lines.
  MoveLine(Y, {2, -1, 0}, {3, 1, 0});
  Pass();
  // Y reaches y = 0 halfway between its ends, at x = 2.5. That is past the end of X at x = 1, so
  // the lines count as endless and not as segments.
  ExpectAt(*P, 2.5f, 0, 0);

  // Skew: the foot on the first line, hidden, still existing, and still hidden after a refresh.
  MoveLine(Y, {0, -1, 1}, {0, 1, 1});
  Pass();
  ExpectAt(*P, 0, 0, 0);
  EXPECT_FALSE(P->PointSphere->Visible);
  EXPECT_FALSE(P->NameLabel->Visible);
  EXPECT_TRUE(P->Exist);
  Page.RefreshAll();
  EXPECT_FALSE(P->PointSphere->Visible);
  EXPECT_FALSE(TDPointLineLine::LinesMeet(X, Y));

  // Parallel: hidden where it was.
  MoveLine(Y, {5, 1, 0}, {7, 1, 0});
  Pass();
  ExpectAt(*P, 0, 0, 0);
  EXPECT_FALSE(P->PointSphere->Visible);
  EXPECT_FALSE(TDPointLineLine::LinesMeet(X, Y));
  // A line without direction counts as parallel.
  MoveLine(Y, {5, 1, 0}, {5, 1, 0});
  Pass();
  EXPECT_FALSE(P->PointSphere->Visible);
  // A line of zero length has no direction to divide by, so the position is checked for infinities
  // and NaN as well as for being hidden.
  EXPECT_TRUE(IsFinitePoint(P->Position));

  // Hiding is not final: after the skew, parallel and zero-length states, a proper crossing shows
  // the point again.
  MoveLine(Y, {1, -1, 0}, {1, 1, 0});
  Pass();
  ExpectAt(*P, 1, 0, 0);
  EXPECT_TRUE(Shown(*P));
}

TEST_F(IntersectionsTest, CircleLinePointsByIndexAndTheFarPosition)
{
  // First and Second are the places expected for index 1 and 2, of which only x and y are read.
  // Index 1 is the solution further along from A to B: on y = 3 with radius 5 the half chord is
  // sqrt(25 - 9) = 4, so it is (4, 3), and turning the vertical line round swaps the two. In the
  // band case the line passes 0.01 outside the circle and both points take its nearest point, (0,
  // 5.01), which is not on the circle itself.
  struct Case {
    const char* What;
    TAffineVector A, B;
    TAffineVector First, Second;
  } Cases[] = {
      {"secant", {-9, 3, 0}, {9, 3, 0}, {4, 3, 0}, {-4, 3, 0}},
      {"tangent", {-9, 5, 0}, {9, 5, 0}, {0, 5, 0}, {0, 5, 0}},
      {"within the band", {-9, 5.01f, 0}, {9, 5.01f, 0}, {0, 5.01f, 0}, {0, 5.01f, 0}},
      {"miss", {-9, 6, 0}, {9, 6, 0}, {FarAway, FarAway, 7}, {FarAway, FarAway, 7}},
      {"vertical, upwards", {3, -9, 0}, {3, 9, 0}, {3, 4, 0}, {3, -4, 0}},
      {"vertical, downwards", {3, 9, 0}, {3, -9, 0}, {3, -4, 0}, {3, 4, 0}},
  };
  TDCircle* C = AddCircle(0, 0, 5);
  TDLine2P* L = AddLine({0, 0, 0}, {1, 0, 0});
  auto* P1 = Add(new TD2PointCircleLine());
  auto* P2 = Add(new TD2PointCircleLine());
  auto* Other = Add(new TD2PointCircleLine());  // an index of neither solution
  for (TD2PointCircleLine* P : {P1, P2, Other}) {
    P->Circle = C;
    P->Line = L;
    // A start away from every expected place shows which coordinates a recalculation writes: x and
    // y change, while z must still be 7 at the end.
    P->SetPosition(VectorMake(7, 7, 7));
  }
  P1->PointIndex = 1;
  P2->PointIndex = 2;
  Other->PointIndex = 0;
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.What);
    MoveLine(L, K.A, K.B);
    Pass();
    ExpectAt(*P1, K.First.X, K.First.Y, 7);  // z is never touched
    ExpectAt(*P2, K.Second.X, K.Second.Y, 7);
    // A miss is expressed by the far position alone and Exist stays true, unlike the line-curve
    // and tangent points, which stop existing.
    EXPECT_TRUE(P1->Exist && P2->Exist);
  }
  // The far position whatever the index; any other index otherwise keeps the position.
  ExpectAt(*Other, FarAway, FarAway, 7);
  // The miss was the fourth case and two secant cases followed it, so Other was already left far
  // away by those. This repeats the check with a horizontal secant.
  MoveLine(L, {-9, 3, 0}, {9, 3, 0});
  Pass();
  ExpectAt(*Other, FarAway, FarAway, 7);
  // The circle moving moves the points.
  C->Position = VectorMake(1, 0, 0);
  Pass();
  ExpectAt(*P1, 5, 3, 7);
}

TEST_F(IntersectionsTest, CircleCirclePointsByIndexAndTheFarPosition)
{
  // With both radii 5 and the centres 6 apart, the chord lies 3 along and reaches sqrt(25 - 9) = 4
  // to each side. The order is not a fixed side: seen from the first centre towards the second,
  // index 1 is on the left in the first row and on the right in the second. Concentric circles of
  // equal radius share every point, so they give no single solution and count as a miss.
  struct Case {
    const char* What;
    float X2, Y2, R2;
    TAffineVector First, Second;
  } Cases[] = {
      {"two points", 6, 0, 5, {3, 4, 0}, {3, -4, 0}},
      // Centres on one vertical line meet like any others.
      {"centres on a vertical line", 0, 6, 5, {4, 3, 0}, {-4, 3, 0}},
      {"touching: both take the touching point", 8, 0, 3, {5, 0, 0}, {5, 0, 0}},
      {"apart", 20, 0, 5, {FarAway, FarAway, 0}, {FarAway, FarAway, 0}},
      {"concentric", 0, 0, 5, {FarAway, FarAway, 0}, {FarAway, FarAway, 0}},
  };
  TDCircle* C1 = AddCircle(0, 0, 5);
  TDCircle* C2 = AddCircle(6, 0, 5);
  auto* P1 = Add(new TD2PointCircleCircle());
  auto* P2 = Add(new TD2PointCircleCircle());
  for (TD2PointCircleCircle* P : {P1, P2}) {
    P->Circle1 = C1;
    P->Circle2 = C2;
  }
  P1->PointIndex = 1;
  P2->PointIndex = 2;
  // The same two points go through every row, so a row that follows a far position would also show
  // a point that failed to come back. Here the order matters only for the rows after "apart".
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.What);
    C2->Position = VectorMake(K.X2, K.Y2, 0);
    C2->R = K.R2;
    Pass();
    ExpectAt(*P1, K.First.X, K.First.Y, 0);
    ExpectAt(*P2, K.Second.X, K.Second.Y, 0);
  }
}

TEST_F(IntersectionsTest, LinePlanePointMeetsThePlaneOfTheFace)
{
  TDPoint* A = AddPoint(0, 0, 0);
  TDPoint* B = AddPoint(1, 0, 0);
  TDPoint* C = AddPoint(0, 1, 0);
  auto* Face = Add(TDPlaneNPoint::CreateFromPoints({A, B, C}));
  // The line stops at z = 3 and (1, 2) lies outside the triangle A, B, C. The expected point (1,
  // 2, 0) therefore needs both the line and the plane to be extended without limit.
  TDLine2P* L = AddLine({1, 2, 5}, {1, 2, 3});
  auto* P = Add(TDPointLinePlane::CreateFromLineAndPlane(L, Face));
  EXPECT_EQ(P->Text, "F");  // A to E name the points
  EXPECT_EQ(P->Dimension, 3);
  Pass();
  ExpectAt(*P, 1, 2, 0);
  // The face tilts: z = x.
  C->SetPosition(VectorMake(0, 1, 0));
  B->SetPosition(VectorMake(1, 0, 1));
  Pass();
  ExpectAt(*P, 1, 2, 1);
  // A line along the plane keeps the point where it was; so does one without direction.
  MoveLine(L, {0, 5, 0}, {1, 5, 1});
  Pass();
  // This line lies wholly in the plane z = x, so no single point can be chosen. The old position
  // stays although it is not on the new line.
  ExpectAt(*P, 1, 2, 1);
  MoveLine(L, {3, 3, 3}, {3, 3, 3});
  Pass();
  ExpectAt(*P, 1, 2, 1);
  EXPECT_TRUE(P->Exist);
}

TEST_F(IntersectionsTest, LineCurvePointFindsItsCrossingOrDoesNotExist)
{
  TDTrace* T = AddTrace(Zigzag);
  TDLine2P* L = AddLine({-1, 0, 0}, {4, 0, 0});
  auto* P = Add(new TDPointLineTrace());
  P->Line = L;
  P->Trace = T;
  P->PointIndex = 2;
  Pass();
  ExpectAt(*P, 1.5f, 0, 0);
  EXPECT_TRUE(P->Exist && Shown(*P));

  // The line moves up: the crossing follows along the zigzag.
  MoveLine(L, {-1, 0.5f, 0}, {4, 0.5f, 0});
  Pass();
  // The second zigzag segment falls from (1, 1) to (2, -1), so y = 0.5 is reached a quarter of the
  // way along, at x = 1.25. The index stays 2 because the rising segment before it is crossed
  // first, at x = 0.75.
  ExpectAt(*P, 1.25f, 0.5f, 0);

  // Lifted off the plane: no crossing, hidden.
  MoveLine(L, {-1, 0, 0.01f}, {4, 0, 0});
  Pass();
  EXPECT_FALSE(P->Exist);
  EXPECT_FALSE(P->PointSphere->Visible || P->NameLabel->Visible);
  // A vertical line meets the curve where it crosses between the line's ends.
  MoveLine(L, {0.5f, -2, 0}, {0.5f, 2, 0});
  // The line x = 0.5 crosses the zigzag just once, so the index 2 used so far would find nothing.
  P->PointIndex = 1;
  Pass();
  EXPECT_TRUE(P->Exist && Shown(*P));
  ExpectAt(*P, 0.5f, 0, 0);

  // -1 from a document: not found once, then on the last crossing.
  MoveLine(L, {-1, 0, 0}, {4, 0, 0});
  P->PointIndex = -1;
  // This pass replaces -1 by 3, the number of crossings, but still leaves the point not existing.
  // It takes the second pass to place it, so the two passes cannot be merged.
  Pass();
  EXPECT_FALSE(P->Exist);
  EXPECT_EQ(P->PointIndex, 3);
  Pass();
  EXPECT_TRUE(P->Exist);
  ExpectAt(*P, 2.5f, 0, 0);
}

TEST_F(IntersectionsTest, CurveCurvePointsInTheOrderOfTheFirstCurve)
{
  TDTrace* T1 = AddTrace(Zigzag);
  TDTrace* T2 = AddTrace(XAxis);
  EXPECT_EQ(TDPoint2Trace::CountIntersections(T1, T2), 3);
  EXPECT_EQ(TDPoint2Trace::CountIntersections(T1, nullptr), 0);
  std::vector<TDPoint2Trace*> Points;
  // Four points for three crossings: the last index is one too high and covers the case of a
  // crossing that is not there.
  for (int I = 1; I <= 4; ++I)
    Points.push_back(Add(TDPoint2Trace::CreateFromTraces(T1, T2, I)));
  EXPECT_EQ(Points[0]->Text, "A");  // named from A
  // This point is never added to the page, so the unique_ptr has to free it.
  EXPECT_EQ(std::unique_ptr<TDPoint2Trace>(new TDPoint2Trace())->Text, "E");
  Pass();
  for (int I = 0; I < 3; ++I) {
    ExpectAt(*Points[I], 0.5f + I, 0, 0);
    EXPECT_TRUE(Points[I]->Exist && Shown(*Points[I]));
  }
  EXPECT_FALSE(Points[3]->Exist);
  EXPECT_FALSE(Points[3]->PointSphere->Visible);

  // New samples are searched again: the zigzag moves right by one.
  QList<TVector4f> Moved = T1->Samples;
  for (TVector4f& S : Moved)
    S.X += 1;
  T1->Samples = Moved;
  Pass();
  ExpectAt(*Points[0], 1.5f, 0, 0);
  ExpectAt(*Points[2], 3.5f, 0, 0);
  // A change in place as well.
  T1->Samples[0] = VectorMake(1, 1, 0);
  Pass();
  // The moved zigzag began at (1, -1). With (1, 1) its first segment runs level at y = 1 and no
  // longer crosses the axis, so two crossings remain, the old second becomes the first and index 3
  // has none. The number of samples is unchanged, so it cannot serve as the sign of a change.
  EXPECT_EQ(TDPoint2Trace::CountIntersections(T1, T2), 2);
  EXPECT_FALSE(Points[2]->Exist);
  ExpectAt(*Points[0], 2.5f, 0, 0);
}

TEST_F(IntersectionsTest, TangentPointsExistOnlyFromOutside)
{
  TDCircle* C = AddCircle(0, 0, 5);
  TDPoint* Q = AddPoint(10, 0, 0);
  auto* T1 = Add(TDPointCircleQie::CreateFromPointAndCircle(Q, C, 1));
  auto* T2 = Add(TDPointCircleQie::CreateFromPointAndCircle(Q, C, 2));
  EXPECT_EQ(T1->Text, "E");
  Pass();
  // The angle at the centre between Q and a tangent point has cosine 5 / 10, so it is 60 degrees:
  // x = 5 cos 60 = 2.5 and y = 5 sin 60 = 4.3301. Index 1 is turned anticlockwise from the
  // direction of Q, which is why it lies at 150 degrees once Q is at (0, 10).
  ExpectAt(*T1, 2.5f, 4.3301f, 0);
  ExpectAt(*T2, 2.5f, -4.3301f, 0);
  EXPECT_TRUE(Shown(*T1));

  // At a distance of about 1.41 from the centre Q is inside the circle, where no tangent exists.
  Q->SetPosition(VectorMake(1, 1, 0));
  Pass();
  EXPECT_FALSE(T1->Exist || T2->Exist);
  EXPECT_FALSE(T1->PointSphere->Visible || T1->NameLabel->Visible);
  Page.RefreshAll();
  EXPECT_FALSE(T2->PointSphere->Visible);

  Q->SetPosition(VectorMake(0, 10, 0));
  Pass();
  EXPECT_TRUE(T1->Exist && Shown(*T1));
  ExpectAt(*T1, -4.3301f, 2.5f, 0);
}

TEST_F(IntersectionsTest, DeletingAParentDeletesThePoints)
{
  TDLine2P* X = AddLine({-1, 0, 0}, {1, 0, 0});
  TDLine2P* Y = AddLine({0, -1, 0}, {0, 1, 0});
  TDCircle* C = AddCircle(0, 0, 1);
  TDTrace* T = AddTrace(XAxis);
  Add(TDPointLineLine::CreateFromLines(X, Y, 1));
  auto* CL = Add(new TD2PointCircleLine());
  CL->Circle = C;
  CL->Line = Y;
  auto* LT = Add(new TDPointLineTrace());
  LT->Line = Y;
  LT->Trace = T;
  // Both parents are the same curve, yet deleting it must remove this point just once.
  Add(TDPoint2Trace::CreateFromTraces(T, T, 1));
  Add(TDPointCircleQie::CreateFromPointAndCircle(X->StarPoint, C, 1));
  const int Before = Page.Count();
  Y->SetSelected(true);
  Page.DeleteSelected();
  EXPECT_EQ(Page.Count(), Before - 4);  // the line, the line-line, circle-line and line-curve points
  T->SetSelected(true);
  Page.DeleteSelected();
  // The curve and the curve-curve point go here, since the line-curve point already went with its
  // line. The circle then takes the tangent point with it.
  EXPECT_EQ(Page.Count(), Before - 6);
  C->SetSelected(true);
  Page.DeleteSelected();
  EXPECT_EQ(Page.Count(), Before - 8);
}

TEST_F(IntersectionsTest, KeysAndReferencesRoundTrip)
{
  TDLine2P* L1 = AddLine({-1, 0, 0}, {1, 0, 0});  // objects 0 to 2
  TDLine2P* L2 = AddLine({0, -1, 0}, {0, 1, 0});  // 3 to 5
  TDCircle* C1 = AddCircle(0, 0, 5);              // 6
  TDCircle* C2 = AddCircle(1, 0, 5);              // 7
  TDTrace* T1 = AddTrace(Zigzag);                 // 8
  TDTrace* T2 = AddTrace(XAxis);                  // 9
  TDPoint* Q = AddPoint(10, 0, 0);                // 10
  auto* Face = Add(TDPlaneNPoint::CreateFromPoints({L1->StarPoint, L1->EndPoint, L2->EndPoint}));  // 11

  auto* LL = new TDPointLineLine();
  LL->Line1 = L1;
  LL->Line2 = L2;
  LL->PointIndex = 1;
  auto* CL = new TD2PointCircleLine();
  CL->Circle = C1;
  CL->Line = L2;
  CL->PointIndex = 2;
  auto* CC = new TD2PointCircleCircle();
  // The circles are given in reverse order, so that mixing up Circle1 and Circle2 would change the
  // written keys.
  CC->Circle1 = C2;
  CC->Circle2 = C1;
  CC->PointIndex = 1;
  auto* LP = TDPointLinePlane::CreateFromLineAndPlane(L2, Face);
  auto* LT = new TDPointLineTrace();
  LT->Line = L1;
  LT->Trace = T2;
  LT->PointIndex = 3;
  auto* TT = TDPoint2Trace::CreateFromTraces(T1, T2, 2);
  auto* QT = TDPointCircleQie::CreateFromPointAndCircle(Q, C2, 2);
  struct Case {
    TDPoint* Point;
    const char* Keys;  // the stored references and index, as written
  } Cases[] = {
      {LL, R"(Line1="2" Line2="5" PointIndex="1")"},
      {CL, R"(Circle="6" Line="5" PointIndex="2")"},
      {CC, R"(Circle1="7" Circle2="6" PointIndex="1")"},
      {LP, R"(Plane="11" Line="5")"},
      {LT, R"(Line="2" Trace="9" PointIndex="3")"},
      {TT, R"(Trace2="9" Trace1="8" PointIndex="2")"},
      {QT, R"(Circle="7" Point="10" Index="2")"},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Point->ClassName().toStdString());
    // Nothing is recalculated in this loop, so this arbitrary position must come back from the
    // document and not from the parents.
    K.Point->SetPosition(VectorMake(1.5f, -2, 3));
    Page.AddObject(K.Point);
    QString Element = WrittenElement(*K.Point);
    // The references in their order, and the solution index.
    const QString Keys = QString::fromLatin1(K.Keys);
    QStringList Names;
    for (const QRegularExpressionMatch& M : QRegularExpression(QStringLiteral("(\\w+)=")).globalMatch(Keys))
      Names.append(M.captured(1));
    // Attributes are collected in the order in which they were written, so the comparison covers
    // their order as well as their values.
    QStringList Found;
    for (const QRegularExpressionMatch& M :
         QRegularExpression(QStringLiteral("(\\w+)=\"[^\"]*\"")).globalMatch(Element))
      if (Names.contains(M.captured(1)))
        Found.append(M.captured(0));
    const QString Refs = Found.join(QLatin1Char(' '));
    EXPECT_EQ(Refs, QString::fromLatin1(K.Keys)) << Element.toStdString();

    std::unique_ptr<TShapeObj> Back(K.Point->ClassType()->Create());
    TXmlDocument Doc;
    ASSERT_TRUE(Doc.LoadFromBytes(ToCP936(Element)));
    Back->XmlNode = Doc.Root().FirstChild();
    Back->LoadFromXml(Doc);
    // Doc is declared after Back and is destroyed first, so the node is dropped here before it can
    // outlive its document.
    Back->XmlNode = TXmlNode();
    EXPECT_EQ(WrittenElement(*Back), Element);
    EXPECT_EQ(static_cast<TDPoint*>(Back.get())->Position, K.Point->Position);
  }
  // An absent index reads as -1; references of the wrong class read as none.
  auto Bare = ReadElement<TD2PointCircleLine>(DocumentOf(R"(<TD2PointCircleLine Circle="0" Line="6"/>)"));
  // Object 0 is an end point of a line and object 6 a circle, so neither fits the field that names
  // it.
  EXPECT_EQ(Bare->PointIndex, -1);
  EXPECT_EQ(Bare->Circle, nullptr);
  EXPECT_EQ(Bare->Line, nullptr);
  EXPECT_FALSE(Bare->ParentsExist());
  Bare->Recalc();  // nothing to compute from
  EXPECT_EQ(ReadElement<TDPointCircleQie>(DocumentOf("<TDPointCircleQie/>"))->Index, -1);
}

TEST_F(IntersectionsTest, SaveReloadAndUndoKeepEveryKind)
{
  Page.NewDocument();
  THistory History;
  TDLine2P* L1 = AddLine({-2, 0.25f, 0}, {12, 0.25f, 0});
  TDLine2P* L2 = AddLine({0.5f, -1, 3}, {0.5f, 1, -3});
  TDPoint* A = AddPoint(0, 0, 0);
  TDPoint* B = AddPoint(1, 0, 0);
  TDPoint* C = AddPoint(0, 1, 0);
  auto* Face = Add(TDPlaneNPoint::CreateFromPoints({A, B, C}));
  // Each curve is y(t) over x = t from 0 to 10. It is added to the page before UpdateLines builds
  // it.
  auto Curve = [&](const char* Y) {
    TD2Curve* K = TD2Curve::CreateWithExpression(QString::fromLatin1(Y));
    K->funtype = CurveTypes::Parametric2D;
    K->SelfvarName = QStringLiteral("t");
    K->xExpression = QStringLiteral("t");
    K->zExpression = QStringLiteral("0");
    K->xMinS = QStringLiteral("0");
    K->xMaxS = QStringLiteral("10");
    K->PointCountAuto = true;
    Add(K);
    K->UpdateLines();
    return K;
  };
  TD2Curve* Sine = Curve("SIN(t)");
  TD2Curve* Cosine = Curve("COS(t)");
  auto* LL = Add(TDPointLineLine::CreateFromLines(L1, L2, 1));
  auto* LP = Add(TDPointLinePlane::CreateFromLineAndPlane(L2, Face));
  auto* LT = Add(new TDPointLineTrace());
  LT->Line = L1;
  LT->Trace = Sine;
  LT->PointIndex = 2;
  auto* TT = Add(TDPoint2Trace::CreateFromTraces(Sine, Cosine, 2));
  Pass();
  ExpectAt(*LP, 0.5f, 0, 0);
  // The second place where SIN(t) = 0.25 is pi - asin(0.25), about 2.889. The wide tolerance is
  // there because the crossing is found on a sampled curve and not on the exact one.
  ExpectAt(*LT, float(std::numbers::pi - std::asin(0.25)), 0.25f, 0, 2e-2f);
  ExpectAt(*TT, float(5 * std::numbers::pi / 4), float(-std::sqrt(0.5)), 0, 2e-2f);
  Services.ManualClock().Advance(0.5);  // the snapshot of the page as it is

  // A failed ASSERT inside a lambda leaves only the lambda, so the caller still clears the other
  // page and restores CurrentPage. The equal count is asserted first because the objects are then
  // looked up by their index on the original page.
  auto Check = [&](TPage& P) {
    SCOPED_TRACE("reloaded");
    P.RefreshAll();
    P.RecalcAll();
    ASSERT_EQ(P.Count(), Page.Count());
    for (TDPoint* Made : {static_cast<TDPoint*>(LL), static_cast<TDPoint*>(LP), static_cast<TDPoint*>(LT),
                          static_cast<TDPoint*>(TT)}) {
      const TShapeObj* Back = P.Item(Made->Index);
      ASSERT_EQ(Back->ClassType(), Made->ClassType());
      EXPECT_EQ(static_cast<const TDPoint*>(Back)->Position, Made->Position);
      EXPECT_EQ(Back->Exist, Made->Exist);
      EXPECT_EQ(Back->Text, Made->Text);
    }
  };
  const std::unique_ptr<TXmlDocument> Xml = Page.BuildXml();
  {
    TPage Other;
    // CurrentPage must point to the page being loaded and recalculated. It is set back before
    // Other goes out of scope, or it would be left pointing to a destroyed page.
    CurrentPage = &Other;
    Other.LoadFromXml(*Xml, true);
    Check(Other);
    Other.ClearAll();
    CurrentPage = &Page;
  }
  // Undo a later step: the page comes back with every kind in place.
  const int Count = Page.Count();
  // The index is kept because the pointer is not relied on across the undo: LL is fetched again by
  // index and its class is checked before use.
  const int LineLineIndex = LL->Index;
  Add(TDPointLineLine::CreateFromLines(L2, L1, 1));
  // Lets the history record the page with the extra point, so that one step back leads to the
  // state before it.
  Services.ManualClock().Advance(0.5);
  ASSERT_TRUE(History.Step(-1));
  ASSERT_EQ(Page.Count(), Count);
  LL = static_cast<TDPointLineLine*>(Page.Item(LineLineIndex));
  ASSERT_TRUE(LL->InheritsFrom(&TDPointLineLine::ClassInfo));
  Page.RefreshAll();
  Page.RecalcAll();
  // L2 has x = 0.5 throughout and passes z = 0 at y = 0, not at 0.25, so the lines miss each
  // other. The point is the foot on L1, its first line.
  ExpectAt(*LL, 0.5f, 0.25f, 0, 1e-3f);
  EXPECT_FALSE(LL->PointSphere->Visible);  // the lines are skew
}
