// The circle kinds: centre, radius, plane and sweep from their parents as the parents move, the
// degenerate cases (collinear points, zero radius, a radius source that fails), deletion with
// the parents, the stored keys, and whole documents through save, reload and undo.
#include "fixed_measure.h"
#include "kind_keys.h"

#include "model/History.h"
#include "model/kinds/circlekinds.h"
#include "model/kinds/formulas.h"
#include "model/kinds/lines.h"
#include "model/kinds/revolution.h"

#include <cmath>
#include <limits>
#include <memory>

namespace {

constexpr float Tolerance = 1e-4f;

testing::AssertionResult Near(const TVector4f& A, const TVector4f& B, float Within = Tolerance)
{
  for (int I = 0; I < 3; ++I)
    if (!(std::fabs(A[I] - B[I]) <= Within))
      return testing::AssertionFailure() << "(" << A.X << ", " << A.Y << ", " << A.Z << ") is not (" << B.X << ", "
                                         << B.Y << ", " << B.Z << ")";
  return testing::AssertionSuccess();
}

bool AllFinite(const TDCircle& C)
{
  for (const TVector4f& S : C.Samples)
    if (!IsFinitePoint(S))
      return false;
  return IsFinitePoint(C.Position) && std::isfinite(C.R) && std::isfinite(C.CenterAngValue) &&
         IsFinitePoint(C.Disk->Direction()) && IsFinitePoint(C.Disk->Up());
}

// Some outline sample lies within Within of P.
bool Reaches(const TDCircle& C, const TVector4f& P, float Within = 1e-3f)
{
  for (const TVector4f& S : C.Samples)
    if (Near(S, P, Within))
      return true;
  return false;
}

// Every outline sample lies in the plane through Position across Normal.
bool InPlane(const TDCircle& C, const TVector4f& Normal)
{
  for (const TVector4f& S : C.Samples)
    if (std::fabs(VectorDot(VectorMake(S.X - C.Position.X, S.Y - C.Position.Y, S.Z - C.Position.Z), Normal)) > 1e-4f)
      return false;
  return !C.Samples.isEmpty();
}

class CircleKindsTest : public MeasurePageFixture {
protected:
  TDPoint* Point(float X, float Y, float Z = 0)
  {
    return static_cast<TDPoint*>(Page.AddObject(TDPoint::CreateAt(QString(), X, Y, Z, QString())));
  }
  template <class T> T* Add(T* Obj) { return static_cast<T*>(Page.AddObject(Obj)); }
  void Passes()
  {
    Page.RefreshAll();
    Page.RecalcAll();
  }
  TDCircle3P* Arc(TDPoint* A, TDPoint* B, TDPoint* C)
  {
    TDCircle3P* Circle = Add(TDCircle3P::CreateFromPoints(A, B, C));
    Passes();
    return Circle;
  }
};

}  // namespace

TEST_F(CircleKindsTest, EveryElementNameIsRegistered)
{
  for (const char* Name : {"TDCircle3P", "TDCircle1P", "TDCircle2P", "TDCircleM", "TDCircleRotate"}) {
    const TShapeClass* Class = ShapeClasses::Find(QString::fromLatin1(Name));
    ASSERT_NE(Class, nullptr) << Name;
    EXPECT_TRUE(Class->InheritsFrom(&TDCircle::ClassInfo)) << Name;
  }
  EXPECT_TRUE(ShapeClasses::Find(u"TDCircleM")->InheritsFrom(&TDCircle1P::ClassInfo));
}

TEST_F(CircleKindsTest, ThreePointArcs)
{
  const float H = std::sqrt(0.5f);
  struct Case {
    TVector4f P1, P2, P3;
    TVector4f Centre;
    float R, Sweep;
    TVector4f Passes;  // a point of the arc
  } Cases[] = {
      {VectorMake(0, 1, 0), VectorMake(1, 0, 0), VectorMake(0, -1, 0), VectorMake(0, 0, 0), 1, 180, VectorMake(1, 0, 0)},
      // The centre on the side of the second point: the long way round, by the left and the bottom.
      {VectorMake(0, 1, 0), VectorMake(-1, 0, 0), VectorMake(1, 0, 0), VectorMake(0, 0, 0), 1, 270, VectorMake(0, -1, 0)},
      // A vertical plane takes the long way too.
      {VectorMake(0, 1, 0), VectorMake(0, -H, H), VectorMake(0, 0, -1), VectorMake(0, 0, 0), 1, 270, VectorMake(0, 0, 1)},
      {VectorMake(3, 2, 0), VectorMake(5, 4, 0), VectorMake(7, 2, 0), VectorMake(5, 2, 0), 2, 180, VectorMake(5, 4, 0)},
      // Nearly collinear: a wide circle through its points.
      {VectorMake(0, 0, 0), VectorMake(1, 0.1f, 0), VectorMake(2, 0, 0), VectorMake(1, -4.95f, 0), 5.05f, 22.8424f,
       VectorMake(1, 0.1f, 0)},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(testing::Message() << "sweep " << C.Sweep);
    TDPoint* A = Point(C.P1.X, C.P1.Y, C.P1.Z);
    TDPoint* B = Point(C.P2.X, C.P2.Y, C.P2.Z);
    TDPoint* D = Point(C.P3.X, C.P3.Y, C.P3.Z);
    TDCircle3P* Circle = Arc(A, B, D);
    EXPECT_EQ(Circle->Text, "弧" + A->Text + B->Text + D->Text);
    EXPECT_TRUE(Circle->ArcMode);
    EXPECT_TRUE(Circle->Exist);
    EXPECT_TRUE(Near(Circle->Position, C.Centre, C.R * 1e-4f));
    EXPECT_NEAR(Circle->R, C.R, C.R * 1e-5f);
    EXPECT_NEAR(Circle->CenterAngValue, C.Sweep, 1e-3f);
    EXPECT_EQ(Circle->CenterAngStr, FloatToStr(Circle->CenterAngValue));
    ASSERT_FALSE(Circle->Samples.isEmpty());
    EXPECT_TRUE(Near(Circle->Samples.first(), C.P1, 1e-3f));
    EXPECT_TRUE(Near(Circle->Samples.last(), C.P3, 2e-3f));
    EXPECT_TRUE(Reaches(*Circle, C.Passes, 0.05f));
    EXPECT_TRUE(AllFinite(*Circle));
  }

  // Very nearly collinear: a circle of radius 500, finite; its arc of a quarter degree is too short
  // for one outline segment of the automatic count.
  TDPoint* A = Point(0, 0);
  TDPoint* B = Point(1, 0.001f);
  TDCircle3P* Wide = Arc(A, B, Point(2, 0));
  EXPECT_TRUE(Wide->Exist);
  EXPECT_TRUE(Near(Wide->Position, VectorMake(1, -499.9995f, 0), 0.05f));
  EXPECT_NEAR(Wide->R, 500.0005f, 0.05f);
  EXPECT_NEAR(Wide->CenterAngValue, 0.2292f, 1e-3f);
  EXPECT_TRUE(Wide->Samples.isEmpty());
  EXPECT_TRUE(AllFinite(*Wide));
}

TEST_F(CircleKindsTest, ThreePointCircleFollowsItsPointsAndGoesWhenTheyLineUp)
{
  TDPoint* A = Point(0, 1);
  TDPoint* B = Point(1, 0);
  TDPoint* C = Point(0, -1);
  TDCircle3P* Circle = Arc(A, B, C);
  Circle->ArcMode = false;  // the full-circle command
  Circle->CenterAngStr = QStringLiteral("360");
  Passes();
  EXPECT_EQ(Circle->CenterAngValue, 360);
  EXPECT_EQ(Circle->Samples.size(), 121);

  C->SetPosition(VectorMake(2, 1, 0));
  Passes();
  EXPECT_TRUE(Near(Circle->Position, VectorMake(1, 1, 0)));
  EXPECT_NEAR(Circle->R, 1, 1e-5f);
  EXPECT_EQ(Circle->CenterAngValue, 360);

  // Three points on a vertical line: no circle, nothing drawn, no NaN; the circle stays in the
  // page and comes back with a triangle.
  for (TDPoint* P : {A, B, C})
    P->SetPosition(VectorMake(2, P == A ? 0.0f : P == B ? 1.0f : 3.0f, 0));
  Passes();
  EXPECT_FALSE(Circle->Exist);
  EXPECT_EQ(Circle->R, 0);
  EXPECT_TRUE(Circle->Samples.isEmpty());
  EXPECT_EQ(Circle->Disk->OuterRadius, 0);
  EXPECT_TRUE(AllFinite(*Circle));
  EXPECT_TRUE(Page.Has(Circle));
  // Two points on one place is no circle either.
  B->SetPosition(VectorMake(2, 0, 0));
  Passes();
  EXPECT_FALSE(Circle->Exist);
  EXPECT_TRUE(AllFinite(*Circle));

  B->SetPosition(VectorMake(3, 1, 0));
  Passes();
  EXPECT_TRUE(Circle->Exist);
  EXPECT_GT(Circle->R, 0);
  EXPECT_EQ(Circle->Samples.size(), 121);

  // A point that leaves the page takes the circle with it.
  B->SetSelected(true);
  Page.DeleteSelected();
  EXPECT_FALSE(Page.Has(Circle));
}

TEST_F(CircleKindsTest, TwoPointCircles)
{
  TDPoint* O = Point(1, 1);
  TDPoint* P = Point(3, 1);
  auto* Circle = Add(TDCircle2P::CreateFromPoints(O, P));
  EXPECT_EQ(Circle->Text, "圆" + O->Text + P->Text);
  EXPECT_EQ(Circle->TurnAngStr, "180");
  Circle->CenterAngStr = QStringLiteral("90");
  Passes();
  EXPECT_TRUE(Circle->Exist);
  EXPECT_NEAR(Circle->R, 2, 1e-6f);
  EXPECT_TRUE(Near(Circle->Position, O->Position));
  EXPECT_TRUE(Near(Circle->Disk->Direction(), VectorMake(0, 0, -1)));
  // A quarter counter-clockwise from the control point, seen from +z.
  ASSERT_EQ(Circle->Samples.size(), 31);
  EXPECT_TRUE(Near(Circle->Samples.first(), VectorMake(3, 1, 0)));
  EXPECT_TRUE(Near(Circle->Samples[15], VectorMake(1 + std::sqrt(2.0f), 1 + std::sqrt(2.0f), 0)));
  EXPECT_TRUE(Near(Circle->Samples.last(), VectorMake(1, 3, 0)));

  // The control point moves: radius and angle 0 follow.
  P->SetPosition(VectorMake(1, -3, 0));
  Passes();
  EXPECT_NEAR(Circle->R, 4, 1e-6f);
  EXPECT_TRUE(Near(Circle->Samples.first(), VectorMake(1, -3, 0)));
  EXPECT_TRUE(Near(Circle->Samples.last(), VectorMake(5, 1, 0)));

  // Within 0.1 of the centre angle 0 keeps its direction; on the centre there is no circle.
  P->SetPosition(VectorMake(1.05f, 1, 0));
  Passes();
  EXPECT_TRUE(Near(Circle->Disk->Up(), VectorMake(0, -1, 0)));
  EXPECT_TRUE(Circle->Exist);
  P->SetPosition(VectorMake(1, 1, 0));
  Passes();
  EXPECT_FALSE(Circle->Exist);
  EXPECT_TRUE(Circle->Samples.isEmpty());
  EXPECT_TRUE(AllFinite(*Circle));
  P->SetPosition(VectorMake(1, 2, 0));
  Passes();
  EXPECT_TRUE(Circle->Exist);
  EXPECT_EQ(Circle->Samples.size(), 31);

  // In space the circle lies in the ground plane y = const.
  Page.D2D3 = 3;
  TDPoint* Q = Point(4, 1, 0);
  auto* Ground = Add(TDCircle2P::CreateFromPoints(O, Q));
  EXPECT_EQ(Ground->TurnAngStr, "90");
  Passes();
  EXPECT_TRUE(Near(Ground->Disk->Direction(), VectorMake(0, -1, 0)));
  EXPECT_TRUE(InPlane(*Ground, VectorMake(0, 1, 0)));
  EXPECT_NEAR(Ground->R, 3, 1e-6f);
}

TEST_F(CircleKindsTest, CentreAndRadiusCircles)
{
  TDPoint* O = Point(1, 2);
  auto* Circle = Add(TDCircle1P::CreateWithRadius(O, 2.34567f, 360, 0));
  EXPECT_EQ(Circle->Text, "圆" + O->Text);
  EXPECT_EQ(Circle->RStr, "2.346");
  EXPECT_FALSE(Circle->DirectionIsLine);
  EXPECT_EQ(Circle->Direction, VectorMake(0, 0, -1));
  EXPECT_EQ(Circle->Up, VectorMake(1, 0, 0));
  Passes();
  EXPECT_NEAR(Circle->R, 2.346f, 1e-6f);
  EXPECT_TRUE(Near(Circle->Disk->Direction(), VectorMake(0, 0, -1)));
  EXPECT_EQ(Circle->Samples.size(), 121);

  // The centre moves: the circle follows.
  O->SetPosition(VectorMake(-1, 0, 0));
  Passes();
  EXPECT_TRUE(Near(Circle->Position, VectorMake(-1, 0, 0)));
  EXPECT_TRUE(Reaches(*Circle, VectorMake(-1, 2.346f, 0)));

  // A radius naming a measurement follows it; a radius of 0 or less shows nothing.
  FixedMeasure* M = Measure(QStringLiteral("m"), 1.5f);
  Circle->RStr = QStringLiteral("m*2");
  Passes();
  EXPECT_TRUE(Circle->FollowsVariables);
  EXPECT_NEAR(Circle->R, 3, 1e-6f);
  for (float Bad : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
    M->Value = Bad;
    Passes();
    EXPECT_FALSE(Circle->Exist) << Bad;
    EXPECT_TRUE(Circle->Samples.isEmpty()) << Bad;
    EXPECT_TRUE(AllFinite(*Circle)) << Bad;
  }
  M->Value = 1;
  Passes();
  EXPECT_TRUE(Circle->Exist);
  EXPECT_NEAR(Circle->R, 2, 1e-6f);

  // In space the circle lies in the ground plane.
  Page.D2D3 = 3;
  auto* Ground = Add(TDCircle1P::CreateWithRadius(O, 1, 90, 30));
  EXPECT_EQ(Ground->StarAngStr, "30");
  EXPECT_EQ(Ground->CenterAngStr, "90");
  Passes();
  EXPECT_TRUE(InPlane(*Ground, VectorMake(0, 1, 0)));
  EXPECT_EQ(Ground->Samples.size(), 31);
}

TEST_F(CircleKindsTest, CentreAndRadiusCircleTakesItsPlaneFromALineOrTwoPoints)
{
  TDPoint* O = Point(0, 0);
  TDPoint* A = Point(0, 0, 0);
  TDPoint* B = Point(0, 0, 1);
  auto* Axis = Add(TDLine2P::CreateFromPoints(A, B));
  auto* Circle = Add(TDCircle1P::CreateWithRadius(O, 1, 360, 0));
  Circle->SetDirectionObject(Axis);
  Passes();
  EXPECT_TRUE(Near(Circle->Disk->Direction(), VectorMake(0, 0, 1)));
  EXPECT_TRUE(InPlane(*Circle, VectorMake(0, 0, 1)));

  // The line turns and nothing else changes: one pass puts outline and fill into the new plane.
  B->SetPosition(VectorMake(1, 0, 0));
  Passes();
  EXPECT_TRUE(Near(Circle->Direction, VectorMake(1, 0, 0)));
  EXPECT_TRUE(Near(Circle->Disk->Direction(), VectorMake(1, 0, 0)));
  EXPECT_TRUE(InPlane(*Circle, VectorMake(1, 0, 0)));

  // A line of coincident ends keeps the last plane.
  B->SetPosition(VectorMake(0, 0, 0));
  Passes();
  EXPECT_TRUE(Near(Circle->Disk->Direction(), VectorMake(1, 0, 0)));
  EXPECT_TRUE(AllFinite(*Circle));

  // A pair of points: the normal runs from the first to the second; the circle goes with either.
  TDPoint* C = Point(0, 0, 0);
  TDPoint* D = Point(0, 2, 0);
  Circle->SetDirectionObject(C);
  Circle->Vector2 = D;
  Passes();
  EXPECT_TRUE(Near(Circle->Disk->Direction(), VectorMake(0, 1, 0)));
  EXPECT_TRUE(InPlane(*Circle, VectorMake(0, 1, 0)));
  EXPECT_TRUE(Circle->ParentsExist());
  Circle->Vector2 = nullptr;
  EXPECT_FALSE(Circle->ParentsExist());
  Circle->Vector2 = D;
  D->SetSelected(true);
  Page.DeleteSelected();
  EXPECT_FALSE(Page.Has(Circle));
}

TEST_F(CircleKindsTest, CentreAndRadiusCircleTakesAngleZeroFromALine)
{
  TDPoint* L1 = Point(0, 0);
  TDPoint* L2 = Point(1, 1);
  auto* Line = Add(TDLine2P::CreateFromPoints(L1, L2));
  TDPoint* O = Point(-1, 0);
  auto* Circle = Add(TDCircle1P::CreateWithRadius(O, 2, 90, 0));
  Circle->VectorUp = Line;
  Passes();
  const float H = std::sqrt(0.5f);
  EXPECT_TRUE(Near(Circle->Disk->Up(), VectorMake(H, H, 0)));
  EXPECT_TRUE(Near(Circle->Samples.first(), VectorMake(-1 + 2 * H, 2 * H, 0)));
  // The line turns: the arc starts on its new side at the next pass, in the same plane.
  L2->SetPosition(VectorMake(0, -1, 0));
  Passes();
  EXPECT_TRUE(Near(Circle->Samples.first(), VectorMake(-1, -2, 0)));
  EXPECT_TRUE(InPlane(*Circle, VectorMake(0, 0, 1)));
  // The line goes; the circle stays with the start it had.
  Line->SetSelected(true);
  Page.DeleteSelected();
  ASSERT_TRUE(Page.Has(Circle));
  EXPECT_EQ(Circle->VectorUp, nullptr);
  Passes();
  EXPECT_TRUE(Near(Circle->Samples.first(), VectorMake(-1, -2, 0)));
}

TEST_F(CircleKindsTest, MeasuredRadiusCircles)
{
  TDPoint* O = Point(1, 0);
  FixedMeasure* M = Measure(QStringLiteral("m"), 2);
  auto* Circle = Add(TDCircleM::CreateWithRadiusOf(O, M));
  EXPECT_EQ(Circle->Text, "圆" + O->Text);
  EXPECT_EQ(Circle->RStr, "2");
  EXPECT_EQ(Circle->CenterAngStr, "360");
  EXPECT_EQ(Circle->Direction, VectorMake(0, 0, 1));
  Passes();
  EXPECT_NEAR(Circle->R, 2, 1e-6f);

  // The measurement changes, the centre stays: the next pass follows.
  M->Value = 3;
  Passes();
  EXPECT_NEAR(Circle->R, 3, 1e-6f);
  EXPECT_TRUE(Reaches(*Circle, VectorMake(4, 0, 0)));

  // A failing measurement (not a number, infinite, 0 or negative) shows nothing and no NaN.
  for (float Bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 0.0f, -2.0f}) {
    M->Value = Bad;
    Passes();
    EXPECT_FALSE(Circle->Exist) << Bad;
    EXPECT_EQ(Circle->R, 0) << Bad;
    EXPECT_TRUE(Circle->Samples.isEmpty()) << Bad;
    EXPECT_TRUE(AllFinite(*Circle)) << Bad;
  }
  M->Value = 1;
  Passes();
  EXPECT_TRUE(Circle->Exist);

  // Another circle's radius, followed at every recalculation; the plane stays z = const in space.
  Page.D2D3 = 3;
  TDPoint* P = Point(5, 0);
  auto* Source = Add(TDCircle2P::CreateFromPoints(O, P));
  auto* Copy = Add(TDCircleM::CreateWithRadiusOf(Point(0, 0, 2), Source));
  EXPECT_EQ(Copy->Direction, VectorMake(0, 1, 0));
  Passes();
  Passes();
  EXPECT_NEAR(Copy->R, 4, 1e-6f);
  EXPECT_TRUE(InPlane(*Copy, VectorMake(0, 0, 1)));
  P->SetPosition(VectorMake(7, 0, 0));
  Passes();
  Passes();
  EXPECT_NEAR(Copy->R, 6, 1e-6f);

  // The radius source goes: the circle goes with it.
  M->SetSelected(true);
  Page.DeleteSelected();
  EXPECT_FALSE(Page.Has(Circle));
  EXPECT_TRUE(Page.Has(Copy));
}

TEST_F(CircleKindsTest, CirclesAroundASolidOfRevolution)
{
  Page.D2D3 = 3;
  // An axis through (1, 0, 0) tilted 45 degrees in the xy plane.
  TDPoint* A = Point(1, 0, 0);
  TDPoint* B = Point(2, 1, 0);
  TDPoint* Q = Point(1, 2, 0);
  TDPoint* Q2 = Point(3, 0, 1);
  auto* Axis = Add(TDLine2P::CreateFromPoints(A, B));
  auto* Solid = Add(TDRotateCubeByPoints::CreateFromPointData(Page.ListToIndexText({Q, Q2}, QStringLiteral("-"))));
  Solid->Axis = Axis;
  auto* Circle = Add(TDCircleRotate::CreateFromPointAndSolid(Q, Solid));
  EXPECT_EQ(Circle->Dimension, 3);
  EXPECT_TRUE(Circle->Text.startsWith("圆"));
  Passes();
  const float H = std::sqrt(0.5f);
  EXPECT_TRUE(Near(Circle->Position, VectorMake(2, 1, 0)));
  EXPECT_NEAR(Circle->R, std::sqrt(2.0f), 1e-5f);
  EXPECT_TRUE(Near(Circle->Disk->Direction(), VectorMake(-H, -H, 0)));
  EXPECT_TRUE(InPlane(*Circle, VectorMake(H, H, 0)));
  EXPECT_TRUE(Reaches(*Circle, Q->Position, 0.1f));
  EXPECT_EQ(Circle->BrushStyle, bsNone);

  // Without the axis line: about the vertical through the body.
  Axis->SetSelected(true);
  Page.DeleteSelected();
  ASSERT_TRUE(Page.Has(Circle));
  Passes();
  EXPECT_TRUE(Near(Circle->Position, VectorMake(0, 2, 0)));
  EXPECT_NEAR(Circle->R, 1, 1e-6f);
  EXPECT_TRUE(InPlane(*Circle, VectorMake(0, 1, 0)));

  // A profile point on the axis runs on no circle.
  Q->SetPosition(VectorMake(0, 5, 0));
  Passes();
  EXPECT_FALSE(Circle->Exist);
  EXPECT_TRUE(AllFinite(*Circle));
}

TEST_F(CircleKindsTest, KeysRoundTrip)
{
  TDPoint* O = Point(1, 2);
  TDPoint* P = Point(3, 2);
  TDPoint* Q = Point(2, 5);
  TDPoint* V = Point(0, 0, 1);
  auto* L = Add(TDLine2P::CreateFromPoints(O, V));
  auto* M = static_cast<TDCaculate*>(Page.AddObject(new TDCaculate(QStringLiteral("m"), QStringLiteral("2"))));

  auto* Three = Add(TDCircle3P::CreateFromPoints(O, P, Q));
  auto* One = Add(TDCircle1P::CreateWithRadius(O, 1.5f, 270, 10));
  One->SetDirectionObject(V);
  One->Vector2 = Q;
  One->VectorUp = L;
  auto* Typed = Add(TDCircle1P::CreateWithRadius(Q, 1, 360, 0));
  Typed->Direction = VectorMake(0, 0.5f, -1, 2);
  auto* Two = Add(TDCircle2P::CreateFromPoints(O, P));
  Two->TurnAngStr = QStringLiteral("m*10");
  auto* Measured = Add(TDCircleM::CreateWithRadiusOf(P, M));
  Measured->SetDirectionObject(L);
  Page.D2D3 = 3;
  auto* Solid = Add(TDRotateCubeByPoints::CreateFromPointData(Page.ListToIndexText({P, Q}, QStringLiteral("-"))));
  auto* Rotate = Add(TDCircleRotate::CreateFromPointAndSolid(Q, Solid));
  Rotate->BrushStyle = bsFilled;
  Passes();

  QString Element;
  auto Keys = [&](TShapeObj& Obj, std::initializer_list<const char*> Expected) {
    Element = WrittenElement(Obj);
    for (const char* Key : Expected)
      EXPECT_TRUE(Element.contains(QString::fromUtf8(Key))) << Key << " in " << Element.toStdString();
  };
  Keys(*Three, {"Point1=\"0\"", "Point2=\"1\"", "Point3=\"2\""});
  Keys(*One, {"Center=\"0\"", "RStr=\"1.5\"", "Up_x=\"1\"", "Vector1=\"3\"", "Vector2=\"2\"", "VectorUp=\"4\"",
              "StarAngStr=\"10\"", "CenterAngStr=\"270\""});
  EXPECT_FALSE(Element.contains("Up_y"));
  Keys(*Typed, {"Center=\"2\"", "Direction_y=\"0.5\"", "Direction_z=\"-1\"", "Direction_a=\"2\""});
  EXPECT_FALSE(Element.contains("Direction_x"));
  EXPECT_FALSE(Element.contains("Vector1"));
  Keys(*Two, {"Center=\"0\"", "ControlPoint=\"1\"", "TurnAngStr=\"m*10\""});
  Keys(*Measured, {"Center=\"1\"", "RStr=\"2\"", "Vector1=\"4\"", "Refer=\"5\""});
  EXPECT_FALSE(Element.contains("Vector2"));
  Keys(*Rotate, {"ControlPoint=\"2\"", "CtrlObj=\"11\""});

  // The whole page through the loader: every kind with its keys and references.
  const QString ArcSweep = Three->CenterAngStr;
  std::unique_ptr<TXmlDocument> Xml = Page.BuildXml();
  Page.ClearAll();
  ASSERT_TRUE(Page.LoadFromXml(*Xml, true));
  ASSERT_EQ(Page.Count(), 13);
  auto* Three2 = dynamic_cast<TDCircle3P*>(Page.Item(6));
  auto* One2 = dynamic_cast<TDCircle1P*>(Page.Item(7));
  auto* Typed2 = dynamic_cast<TDCircle1P*>(Page.Item(8));
  auto* Two2 = dynamic_cast<TDCircle2P*>(Page.Item(9));
  auto* Measured2 = dynamic_cast<TDCircleM*>(Page.Item(10));
  auto* Rotate2 = dynamic_cast<TDCircleRotate*>(Page.Item(12));
  ASSERT_TRUE(Three2 && One2 && Typed2 && Two2 && Measured2 && Rotate2);
  EXPECT_FALSE(Typed2->DirectionIsLine);
  EXPECT_EQ(Typed2->Direction, VectorMake(0, 0.5f, -1, 2));
  EXPECT_TRUE(One2->IsClass(&TDCircle1P::ClassInfo));
  EXPECT_EQ(Three2->Point3, Page.Item(2));
  EXPECT_FALSE(Three2->ArcMode);  // not stored: the arc keeps its last sweep
  EXPECT_EQ(Three2->CenterAngStr, ArcSweep);
  EXPECT_EQ(One2->Center, Page.Item(0));
  EXPECT_EQ(One2->RStr, "1.5");
  EXPECT_TRUE(One2->DirectionIsLine);
  EXPECT_EQ(One2->Vector1, Page.Item(3));
  EXPECT_EQ(One2->Vector2, Page.Item(2));
  EXPECT_EQ(One2->VectorUp, Page.Item(4));
  EXPECT_EQ(One2->Up, VectorMake(1, 0, 0));
  EXPECT_EQ(Two2->ControlPoint, Page.Item(1));
  EXPECT_EQ(Two2->TurnAngStr, "m*10");
  EXPECT_EQ(Measured2->Refer, Page.Item(5));
  EXPECT_TRUE(Measured2->DirectionIsLine);
  EXPECT_EQ(Measured2->Vector2, nullptr);
  EXPECT_EQ(Rotate2->CtrlObj, Page.Item(11));
  EXPECT_EQ(Rotate2->BrushStyle, bsNone);
}

TEST_F(CircleKindsTest, MissingKeysReadTheirDefaults)
{
  // No Vector1: the typed normal, no direction object; no TurnAngStr: the frame's own angle.
  std::unique_ptr<TDCircle1P> One = ReadElement<TDCircle1P>(
      DocumentOf("<TDCircle1P Direction_x=\"1\" RStr=\"2\"/>"));
  EXPECT_FALSE(One->DirectionIsLine);
  EXPECT_EQ(One->Vector1, nullptr);
  EXPECT_EQ(One->Direction, VectorMake(1, 0, 0));
  EXPECT_EQ(One->Up, VectorMake(0, 0, 0));
  std::unique_ptr<TDCircle2P> Two = ReadElement<TDCircle2P>(DocumentOf("<TDCircle2P/>"));
  EXPECT_TRUE(Two->TurnAngStr.isEmpty());
}

TEST_F(CircleKindsTest, SaveReloadAndUndoKeepEveryKind)
{
  THistory History;
  Page.NewDocument();
  Page.D2D3 = 3;
  TDPoint* O = Point(0, 0, 0);
  TDPoint* P = Point(2, 0, 0);
  TDPoint* Q = Point(0, 3, 0);
  Add(TDCircle3P::CreateFromPoints(O, P, Q));
  Add(TDCircle1P::CreateWithRadius(O, 1, 360, 0));
  Add(TDCircle2P::CreateFromPoints(O, P));
  Add(TDCircleM::CreateWithRadiusOf(P, Page.AddObject(new TDCaculate(QStringLiteral("m"), QStringLiteral("2")))));
  auto* Solid = Add(TDRotateCubeByPoints::CreateFromPointData(Page.ListToIndexText({P, Q}, QStringLiteral("-"))));
  Add(TDCircleRotate::CreateFromPointAndSolid(P, Solid));
  Passes();
  auto Shape = [this] {
    QStringList Seen;
    for (const TShapeObj* Obj : Page.Objects()) {
      QString Line = Obj->ClassName() + " " + Obj->Text;
      if (auto* C = dynamic_cast<const TDCircle*>(Obj))
        Line += QStringLiteral(" %1 %2 %3 %4").arg(C->Position.X).arg(C->Position.Y).arg(C->R).arg(C->Samples.size());
      Seen << Line;
    }
    return Seen;
  };
  const QStringList Before = Shape();
  ASSERT_EQ(Before.size(), 10);
  ASSERT_TRUE(Before.join(' ').contains("TDCircleM 圆B 2 0 2 121"));

  const QByteArray Saved = Page.BuildXml()->SaveToBytes();
  Page.ClearAll();
  ASSERT_TRUE(Page.LoadFromString(Saved, true, false));
  Passes();
  EXPECT_EQ(Shape(), Before);

  Services.ManualClock().Advance(1);  // the snapshot after the additions
  ASSERT_EQ(History.Count(), 1);
  Page.ClearAll();
  History.Snapshot();
  ASSERT_TRUE(History.Step(-1));
  Passes();
  EXPECT_EQ(Shape(), Before);
}
