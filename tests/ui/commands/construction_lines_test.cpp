// The construction commands that make lines, circles, faces and planes, run as their menu items run
// them on a headless page.
#include "command_fixture.h"

#include "model/kinds/bisectors.h"
#include "model/kinds/circlekinds.h"
#include "model/kinds/faces.h"
#include "model/kinds/fitted.h"
#include "model/kinds/formulas.h"
#include "model/kinds/intersections.h"
#include "model/kinds/planes.h"
#include "model/kinds/pointson.h"

class ConstructionLinesTest : public CommandFixture {
protected:
  // Three free points A (0, 0), B (4, 0), C (0, 3).
  void Triangle()
  {
    A = AddPoint(0, 0);
    B = AddPoint(4, 0);
    C = AddPoint(0, 3);
  }
  TDPoint *A = nullptr, *B = nullptr, *C = nullptr;
};

TEST_F(ConstructionLinesTest, LinesThroughTheSelectedPointsInSelectionOrder)
{
  Triangle();
  TDLine2P* AB = AddLine(A, B);
  AB->LineType = LineTypes::Full;  // a new line takes the type of the last one, the connecting line does not
  Ready();
  Select({B, C});
  const auto* BC = MadeOne<TDLine2P>("ID_LINE_CONNECT");
  ASSERT_TRUE(BC);
  EXPECT_EQ(BC->StarPoint.get(), B);
  EXPECT_EQ(BC->EndPoint.get(), C);
  EXPECT_EQ(BC->LineType, LineTypes::Segment);
  EXPECT_FLOAT_EQ(BC->Point2.Y, 3);
  EXPECT_EQ(NewSteps(), 1);

  Ready();
  Select({AB, C});
  const auto* Through = MadeOne<TDLinePingXing>("ID_LINE_PINGXING");
  ASSERT_TRUE(Through);
  EXPECT_EQ(Through->Point.get(), C);
  EXPECT_EQ(Through->Line.get(), AB);
  EXPECT_FLOAT_EQ(Through->GetPoint1().Y, 3);
  EXPECT_FLOAT_EQ(Through->GetPoint2().Y, 3);
  EXPECT_EQ(NewSteps(), 1);

  Ready();
  Select({B, A, C});
  const auto* Half = MadeOne<TDLinePenFen>("ID_LINE_MID_ANG");
  ASSERT_TRUE(Half);
  EXPECT_EQ(Half->Point1.get(), B);
  EXPECT_EQ(Half->AngPoint.get(), A);
  EXPECT_EQ(Half->Point2.get(), C);
  const TVector4f Along = Half->UnitDirection();
  EXPECT_NEAR(Along.X, Along.Y, 1e-4);  // along the diagonal of the right angle at A
  EXPECT_EQ(NewSteps(), 1);
}

TEST_F(ConstructionLinesTest, LinesWithTooFewSelectedObjectsMakeNothingSilently)
{
  const char* Items[] = {"ID_LINE_CONNECT", "ID_LINE_PINGXING", "ID_LINE_MID_ANG", "ID_LINE_CHUI",
                         "ID_CIRCLE_2POINT", "ID_CIRCLE_3POINT", "ID_RAD_3POINT", "N13", "N19", "N66"};
  for (const char* Item : Items) {
    SCOPED_TRACE(Item);
    Reset();
    Triangle();
    Ready();
    Select({A});
    Choose(Item);
    ExpectRefused({});
  }
}

TEST_F(ConstructionLinesTest, TangentsFromAPointOffTheCircle)
{
  TDPoint* O = AddPoint(0, 0);
  TDPoint* R = AddPoint(1, 0);
  auto* Circle = Add(TDCircle2P::CreateFromPoints(O, R));
  TDPoint* P = AddPoint(2, 0);
  AddLine(O, R)->LineType = LineTypes::Full;
  Ready();
  Select({P, Circle});
  const QList<TShapeObj*> Added = Choose("ID_LINE_QIE");
  // The tangent points from (2, 0) to the unit circle are (1/2, ±√3/2).
  EXPECT_EQ(Described(Added),
            (QStringList{"TDPointCircleQie (0.5, 0.87, 0)", "TDPointCircleQie (0.5, -0.87, 0)", "TDLine2P", "TDLine2P"}));
  ASSERT_EQ(Added.size(), 4);
  for (int K = 0; K < 2; ++K) {
    const auto* Touch = static_cast<TDPointCircleQie*>(Added[K]);
    EXPECT_EQ(Touch->Point.get(), P);
    EXPECT_EQ(Touch->Circle.get(), Circle);
    EXPECT_EQ(Touch->Index, K + 1);
    const auto* Tangent = static_cast<TDLine2P*>(Added[K + 2]);
    EXPECT_EQ(Tangent->LineType, LineTypes::Full);  // the type of the last line made
    EXPECT_EQ(Tangent->StarPoint.get(), P);
    EXPECT_EQ(Tangent->EndPoint.get(), Touch);
  }
  EXPECT_EQ(NewSteps(), 1);
}

TEST_F(ConstructionLinesTest, TangentsRefuseAPointOnTheCircleByConstruction)
{
  enum TOn { None, Bound, ControlPoint, ThreePoint, Sitting };
  struct TCase {
    TOn Point;
    QString Message;  // empty: the tangents are made
  };
  const TCase Cases[] = {
      {None, QStringLiteral("请选择一个圆和一点")},
      {Bound, QStringLiteral("点在圆上，过该点作半径的垂线即可")},
      {ControlPoint, QStringLiteral("点在圆上，过该点作半径的垂线即可")},
      {ThreePoint, QStringLiteral("点在圆上，过该点作半径的垂线即可")},
      // A free point that merely lies on the circle still gets its (undefined) tangents.
      {Sitting, {}},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(int(Case.Point));
    Reset();
    TDPoint* O = AddPoint(0, 0);
    TDPoint* R = AddPoint(1, 0);
    TDPoint* Top = AddPoint(0, 1);
    TDPoint* Left = AddPoint(-1, 0);
    TDCircle* Circle = Case.Point == ThreePoint ? static_cast<TDCircle*>(Add(TDCircle3P::CreateFromPoints(R, Top, Left)))
                                                : Add(TDCircle2P::CreateFromPoints(O, R));
    Page.RecalcAll();
    TDPoint* P = nullptr;
    if (Case.Point == Bound)
      P = Add(TDPointOnTrace::CreateOnTrace(Circle));
    else if (Case.Point == ControlPoint || Case.Point == ThreePoint)
      P = R;
    else if (Case.Point == Sitting)
      P = Top;
    Ready();
    Page.DeselectAll();
    Circle->SetSelected(true);
    if (P)
      P->SetSelected(true);
    const QList<TShapeObj*> Added = Choose("ID_LINE_QIE");
    if (Case.Message.isEmpty()) {
      EXPECT_EQ(Added.size(), 4);
      EXPECT_TRUE(Told().isEmpty());
    } else {
      ExpectRefused(Case.Message);
    }
  }
}

TEST_F(ConstructionLinesTest, PerpendicularsFollowWhetherThePointLiesOnTheLine)
{
  enum TPointKind { Off, LinePoint, Middle, OnLine, Foot, Meet, Erected };
  struct TCase {
    TPointKind Kind;
    int Dimension;
    QStringList Made;  // empty: refused with the space message
  };
  const QStringList FootAndSegment = {"TDPointChuiZuToLine", "TDLine2P"};
  const QStringList Across = {"TDPointChuiZuOnLine", "TDPointChuiZuOnLine", "TDLine2P"};
  const TCase Cases[] = {
      {Off, 2, FootAndSegment},   {Off, 3, FootAndSegment},   {LinePoint, 2, Across}, {LinePoint, 3, {}},
      {Middle, 2, Across},        {Middle, 3, {}},            {OnLine, 2, Across},    {OnLine, 3, {}},
      {Foot, 2, Across},          {Meet, 2, Across},          {Meet, 3, {}},
      // The end of a perpendicular erected on the line is not asked: it gets a foot.
      {Erected, 2, FootAndSegment},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(testing::Message() << int(Case.Kind) << " in " << Case.Dimension << "D");
    Reset();
    Page.D2D3 = Case.Dimension;
    TDPoint* A = AddPoint(0, 0);
    TDPoint* B = AddPoint(4, 0);
    TDLine2P* AB = AddLine(A, B);
    TDPoint* Off = AddPoint(1, 2);
    TDPoint* P = Off;
    switch (Case.Kind) {
    case TPointKind::Off: break;
    case LinePoint: P = A; break;
    case Middle: P = Add(TDPointMiddle::CreateFromPoints(A, B, 0.25f)); break;
    case OnLine: P = Add(TDPointOnLine::CreateOnLine(AB)); break;
    case Foot: P = Add(TDPointChuiZuToLine::CreateFromPointAndLine(Off, AB)); break;
    case Meet: P = Add(TDPointLineLine::CreateFromLines(AB, AddLine(AddPoint(2, -1), AddPoint(2, 1)), 1)); break;
    case Erected: P = Add(TDPointChuiZuOnLine::CreateFromPointAndLine(A, AB, 0)); break;
    }
    Ready();
    Select({AB, P});
    const QList<TShapeObj*> Added = Choose("ID_LINE_CHUI");
    if (Case.Made.isEmpty()) {
      ExpectRefused(QStringLiteral("点在直线上，3D状态下垂线不唯一，取消作垂线"));
      continue;
    }
    QStringList Classes;
    for (const TShapeObj* Obj : Added)
      Classes << Obj->ClassName();
    EXPECT_EQ(Classes, Case.Made);
    EXPECT_EQ(NewSteps(), 1);
  }
}

TEST_F(ConstructionLinesTest, APerpendicularIsBuiltOnThePointAndTheLine)
{
  Triangle();
  TDLine2P* AB = AddLine(A, B);
  TDPoint* P = AddPoint(1, 2);
  Ready();
  Select({P, AB});
  const QList<TShapeObj*> Off = Choose("ID_LINE_CHUI");
  ASSERT_EQ(Off.size(), 2);
  EXPECT_EQ(Described(Off), (QStringList{"TDPointChuiZuToLine (1, 0, 0)", "TDLine2P"}));
  const auto* Foot = static_cast<TDPointChuiZuToLine*>(Off[0]);
  EXPECT_TRUE(Foot->IsOnLine(AB));
  EXPECT_EQ(static_cast<TDLine2P*>(Off[1])->StarPoint.get(), P);
  EXPECT_EQ(static_cast<TDLine2P*>(Off[1])->EndPoint.get(), Foot);

  // Through B on the line: two erected points, one on each side, and the segment between them.
  Ready();
  Select({B, AB});
  const QList<TShapeObj*> Across = Choose("ID_LINE_CHUI");
  ASSERT_EQ(Across.size(), 3);
  const auto* E1 = static_cast<TDPointChuiZuOnLine*>(Across[0]);
  const auto* E2 = static_cast<TDPointChuiZuOnLine*>(Across[1]);
  EXPECT_EQ(E1->Point.get(), B);
  EXPECT_EQ(E1->Line.get(), AB);
  EXPECT_EQ(E1->PointIndex, 0);
  EXPECT_EQ(E2->PointIndex, 1);
  EXPECT_FLOAT_EQ(E1->Position.X, 4);
  EXPECT_FLOAT_EQ(E2->Position.X, 4);
  EXPECT_LT(E1->Position.Y * E2->Position.Y, 0);
  EXPECT_EQ(static_cast<TDLine2P*>(Across[2])->StarPoint.get(), E1);
  EXPECT_EQ(static_cast<TDLine2P*>(Across[2])->EndPoint.get(), E2);
}

TEST_F(ConstructionLinesTest, PerpendicularsToAFace)
{
  // The plane z = 0 through three points, or as a face; the point above it.
  struct TCase {
    const char* Name;
    int Faces;  // 0: four points, 1: a polygon face, 2: a plane through two lines
  };
  for (const TCase Case : {TCase{"four points", 0}, TCase{"a polygon face", 1}, TCase{"a plane", 2}}) {
    SCOPED_TRACE(Case.Name);
    Reset();
    Page.D2D3 = 3;
    TDPoint* P = AddPoint(1, 1, 5);
    Triangle();
    TShapeObj* Face = nullptr;
    if (Case.Faces == 1)
      Face = Add(TDPlaneNPoint::CreateFromPoints({A, B, C}));
    else if (Case.Faces == 2)
      Face = Add(TDPlaneLineLine::CreateFromLines(AddLine(A, B), AddLine(A, C)));
    Ready();
    if (Face)
      Select({P, Face});
    else
      Select({P, A, B, C});
    const QList<TShapeObj*> Added = Choose("ID_LINE_FACE_CHUI");
    EXPECT_EQ(Described(Added), (QStringList{"TDPointChuiZuToFace (1, 1, 0)", "TDLine2P"}));
    ASSERT_EQ(Added.size(), 2);
    const auto* Foot = static_cast<TDPointChuiZuToFace*>(Added[0]);
    EXPECT_EQ(Foot->Point1.get(), P);
    EXPECT_EQ(Foot->Point2.get(), Case.Faces == 2 ? Face : static_cast<TShapeObj*>(A));
    EXPECT_EQ(static_cast<TDLine2P*>(Added[1])->StarPoint.get(), P);
    EXPECT_EQ(NewSteps(), 1);
  }
  Reset();
  Triangle();
  Ready();
  Select({A, B, C});
  Choose("ID_LINE_FACE_CHUI");
  ExpectRefused(QStringLiteral("作垂线时必需选中四个点,即过第一个选中点作另外三点所在平面的垂线\r\r或选中一点和一个平面"));
}

TEST_F(ConstructionLinesTest, CirclesFromTheirCentreAndAPointOrARadius)
{
  Triangle();
  Ready();
  Select({A, B});
  const auto* Circle = MadeOne<TDCircle2P>("ID_CIRCLE_2POINT");
  ASSERT_TRUE(Circle);
  EXPECT_EQ(Circle->Center.get(), A);
  EXPECT_EQ(Circle->ControlPoint.get(), B);
  EXPECT_FLOAT_EQ(Circle->R, 4);  // computed at once
  EXPECT_EQ(NewSteps(), 1);

  // Constructed points are not free points: nothing.
  Ready();
  Select({Add(TDPointMiddle::CreateFromPoints(A, B, 0.5f)), Add(TDPointMiddle::CreateFromPoints(A, C, 0.5f))});
  Ready();
  Choose("ID_CIRCLE_2POINT");
  ExpectRefused({});

  for (const char* Radius : {"2", "0"}) {
    SCOPED_TRACE(Radius);
    Ready();
    auto* Measure = Add(new TDCaculate(QStringLiteral("m"), QString::fromLatin1(Radius)));
    Ready();
    Select({Measure, C});
    const auto* ByRadius = MadeOne<TDCircleM>("ID_CIRCLE_R_POINT");
    EXPECT_EQ(Told(), QString::fromLatin1(Radius) == "0" ? QStringList{"半径为零或负值，圆将不能显示"} : QStringList());
    ASSERT_TRUE(ByRadius);
    EXPECT_EQ(ByRadius->Center.get(), C);
    EXPECT_EQ(ByRadius->Refer.get(), Measure);
    EXPECT_EQ(NewSteps(), 1);
  }
  Ready();
  Select({A});
  Choose("ID_CIRCLE_R_POINT");
  ExpectRefused(QStringLiteral("请选择一点和一个变量"));
  // A measurement of 0 without a point: no warning about a circle that is not made.
  Ready();
  Select({Page.MeasureList.last()});
  Choose("ID_CIRCLE_R_POINT");
  ExpectRefused({});
}

TEST_F(ConstructionLinesTest, CircleAndArcThroughThreePoints)
{
  Triangle();
  for (const char* Item : {"ID_CIRCLE_3POINT", "ID_RAD_3POINT"}) {
    SCOPED_TRACE(Item);
    Ready();
    Select({B, C, A});
    const auto* Circle = MadeOne<TDCircle3P>(Item);
    ASSERT_TRUE(Circle);
    EXPECT_EQ(Circle->Point1.get(), B);
    EXPECT_EQ(Circle->Point2.get(), C);
    EXPECT_EQ(Circle->Point3.get(), A);
    EXPECT_FLOAT_EQ(Circle->R, 2.5f);  // half the hypotenuse of the 3-4-5 triangle
    const bool Full = QLatin1String(Item) == QLatin1String("ID_CIRCLE_3POINT");
    EXPECT_EQ(Circle->ArcMode, !Full);
    if (Full)
      EXPECT_EQ(Circle->CenterAngStr, "360");
    EXPECT_EQ(NewSteps(), 1);
  }
}

TEST_F(ConstructionLinesTest, TheFaceFillTakesThePointsInSelectionOrder)
{
  Triangle();
  TDPoint* D = AddPoint(4, 3);
  TDLine2P* AB = AddLine(A, B);
  for (const char* Item : {"N7", "ID_FACE_FILL", "FillFaceBtn"}) {
    SCOPED_TRACE(Item);
    Ready();
    Select({A, B, AB, D, C});
    const auto* Face = MadeOne<TDPlaneNPoint>(Item);
    ASSERT_TRUE(Face);
    EXPECT_EQ(Face->Points, (QList<TDPoint*>{A, B, D, C}));
    EXPECT_EQ(Face->Vertices.size(), 4);
    EXPECT_EQ(NewSteps(), 1);
  }
  Ready();
  Select({A, AB, C});
  Choose("ID_FACE_FILL");
  ExpectRefused(QStringLiteral("绘制平面必选定三个以上在同一平面上的点！\r\r多点选取方法：用鼠标逆时钟方向顺序选取多个点"));
}

TEST_F(ConstructionLinesTest, PlanesThroughLinesAndPoints)
{
  Page.D2D3 = 3;
  Triangle();
  TDLine2P* AB = AddLine(A, B);
  TDLine2P* AC = AddLine(A, C);
  for (float Off : {0.0011f, 0.0009f}) {
    SCOPED_TRACE(Off);
    TDPoint* P = AddPoint(2, 0, Off);
    Ready();
    Select({P, AB});
    const QList<TShapeObj*> Made = Choose("N13");
    if (Off < 0.001f) {
      ExpectRefused(QStringLiteral("一直线和直线上一点不能确定一个平面！"));
      continue;
    }
    ASSERT_EQ(Made.size(), 1);
    const auto* Plane = static_cast<TDPlanePointLine*>(Made[0]);
    EXPECT_EQ(Plane->ClassName(), "TDPlanePointLine");
    EXPECT_EQ(Plane->Point.get(), P);
    EXPECT_EQ(Plane->Line.get(), AB);
    EXPECT_EQ(NewSteps(), 1);
  }

  Ready();
  Select({AC, B});
  const auto* Across = MadeOne<TDPlanePointChuiLine>("N19");
  ASSERT_TRUE(Across);
  EXPECT_EQ(Across->Point.get(), B);
  EXPECT_EQ(Across->Line.get(), AC);
  EXPECT_EQ(NewSteps(), 1);

  Ready();
  Select({AC, AB});
  const auto* Both = MadeOne<TDPlaneLineLine>("N66");
  ASSERT_TRUE(Both);
  EXPECT_EQ(Both->Line1.get(), AC);
  EXPECT_EQ(Both->Line2.get(), AB);
  EXPECT_EQ(NewSteps(), 1);
}

TEST_F(ConstructionLinesTest, SpringsAndFittedCurvesThroughTheSelectedPoints)
{
  Triangle();
  TDPoint* D = AddPoint(4, 3);
  Ready();
  Select({C, B});
  const auto* Spring = MadeOne<TDSpring>("ID_SPRING_ADD");
  ASSERT_TRUE(Spring);
  EXPECT_EQ(Spring->StarPoint.get(), C);
  EXPECT_EQ(Spring->EndPoint.get(), B);
  EXPECT_EQ(Spring->CircleCount, 10);
  EXPECT_FLOAT_EQ(Spring->R, 1);
  EXPECT_FALSE(Spring->Samples.isEmpty());  // coiled at once
  EXPECT_EQ(NewSteps(), 1);

  struct TCase {
    const char* Item;
    QString Mode;
  };
  for (const TCase& Case : {TCase{"CubicsplineN", TDTraceBezier::SplineModeText},
                            TCase{"BeziercurveN", TDTraceBezier::BezierMode}}) {
    SCOPED_TRACE(Case.Item);
    Ready();
    Select({D, A, B, C});
    const auto* Curve = MadeOne<TDTraceBezier>(Case.Item);
    ASSERT_TRUE(Curve);
    EXPECT_EQ(Curve->SplineMode, Case.Mode);
    EXPECT_EQ(Curve->Points, (QList<TDPoint*>{D, A, B, C}));
    EXPECT_TRUE(Curve->Exist);
    EXPECT_FALSE(Curve->Samples.isEmpty());
    EXPECT_EQ(NewSteps(), 1);

    // Two points: the message, and nothing is added.
    Ready();
    Select({A, B});
    Choose(Case.Item);
    ExpectRefused(QStringLiteral("请选择三个或以上的点"));
  }
  Ready();
  Select({A});
  Choose("ID_SPRING_ADD");
  ExpectRefused(QStringLiteral("请先选择两点作为弹簧起点和终点"));
}
