// The construction commands that make points: division points, intersections, centroids and points
// on objects, run as their menu items run them on a headless page.
#include "command_fixture.h"

#include "model/kinds/circlekinds.h"
#include "model/kinds/faces.h"
#include "model/kinds/intersections.h"
#include "model/kinds/pointson.h"
#include "model/kinds/transformed.h"

class ConstructionPointsTest : public CommandFixture {};

TEST_F(ConstructionPointsTest, DivisionPointsRunOverTheFractionsThenTheLinesThenThePointPair)
{
  TDPoint* A = AddPoint(0, 0);
  TDPoint* B = AddPoint(6, 0);
  TDPoint* C = AddPoint(0, 3);
  TDPoint* D = AddPoint(3, 3);
  TDLine2P* AB = AddLine(A, B);
  TDLine2P* CD = AddLine(C, D);
  TDPoint* P = AddPoint(0, -3);
  TDPoint* Q = AddPoint(3, -3);
  Ready();
  Select({AB, CD, P, Q});
  const QList<TShapeObj*> Added = Choose("DengFen3N");
  EXPECT_EQ(Described(Added), (QStringList{"TDPointMiddle (2, 0, 0)", "TDPointMiddle (1, 3, 0)",
                                           "TDPointMiddle (1, -3, 0)", "TDPointMiddle (4, 0, 0)",
                                           "TDPointMiddle (2, 3, 0)", "TDPointMiddle (2, -3, 0)"}));
  ASSERT_EQ(Added.size(), 6);
  const auto* OnCD = static_cast<TDPointMiddle*>(Added[4]);
  EXPECT_EQ(OnCD->Point1.get(), C);
  EXPECT_EQ(OnCD->Point2.get(), D);
  EXPECT_FLOAT_EQ(OnCD->k, 2.0f / 3);
  const auto* OfPair = static_cast<TDPointMiddle*>(Added[2]);
  EXPECT_EQ(OfPair->Point1.get(), P);
  EXPECT_EQ(OfPair->Point2.get(), Q);
  EXPECT_TRUE(Told().isEmpty());
  EXPECT_EQ(NewSteps(), 1);

  // The midpoint item: one point per line and one of the pair.
  Ready();
  EXPECT_EQ(Described(Choose("ID_MID_POINT")),
            (QStringList{"TDPointMiddle (3, 0, 0)", "TDPointMiddle (1.5, 3, 0)", "TDPointMiddle (1.5, -3, 0)"}));
}

TEST_F(ConstructionPointsTest, TheTypedDivisionCountIsAnIntegerUpToTheCap)
{
  struct TCase {
    std::optional<QString> Typed;  // nothing: cancelled
    int Points;
    QString Message;
  };
  const TCase Cases[] = {
      {QStringLiteral("4"), 3, {}},
      {std::nullopt, 3, {}},  // a cancelled box gives its default "4"
      {QStringLiteral("5"), 4, {}},
      {QStringLiteral("1"), 0, {}},
      {QStringLiteral("-3"), 0, {}},
      {QStringLiteral("abc"), 0, QStringLiteral("“abc”不是有效的整数")},
      {QStringLiteral("2.5"), 0, QStringLiteral("“2.5”不是有效的整数")},
      {QStringLiteral("100000000"), 0, QStringLiteral("等分数不能大于100")},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Typed.value_or(QStringLiteral("(cancelled)")).toStdString());
    Reset();
    TDLine2P* Line = AddLine(AddPoint(0, 0), AddPoint(4, 0));
    Ready();
    Select({Line});
    QStringList Asked;
    const QList<TShapeObj*> Added = Choose("DengFenNN", [&](const QString& Caption, const QString& Prompt,
                                                            const QString& Default) {
      Asked << Caption << Prompt << Default;
      return Case.Typed;
    });
    EXPECT_EQ(Asked, (QStringList{"等分点", "请输入等分数：  ", "4"}));
    if (Case.Points == 0) {
      ExpectRefused(Case.Message);
      continue;
    }
    ASSERT_EQ(Added.size(), Case.Points);
    EXPECT_FLOAT_EQ(static_cast<TDPoint*>(Added[0])->Position.X, 4.0f / (Case.Points + 1));
    EXPECT_EQ(NewSteps(), 1);
  }
}

// A figure for the intersection command: two lines through the origin, a parallel to the first,
// a face across the first in the plane x = 1, and two pairs of circles.
class IntersectionTest : public ConstructionPointsTest {
protected:
  void Build()
  {
    L1 = AddLine(AddPoint(-2, 0), AddPoint(4, 0));
    L2 = AddLine(AddPoint(0, -2), AddPoint(0, 4));
    Parallel = AddLine(AddPoint(-2, 2), AddPoint(4, 2));
    F1 = AddPoint(1, -5, -5);
    F2 = AddPoint(1, 5, -5);
    F3 = AddPoint(1, 0, 5);
    Face = Add(TDPlaneNPoint::CreateFromPoints({F1, F2, F3}));
    TDPoint* O = AddPoint(0, 0);
    Crossing1 = Add(TDCircle2P::CreateFromPoints(O, AddPoint(2, 0)));
    Crossing2 = Add(TDCircle2P::CreateFromPoints(AddPoint(2, 0), AddPoint(4, 0)));
    Apart = Add(TDCircle2P::CreateFromPoints(AddPoint(20, 0), AddPoint(21, 0)));
    Ready();
  }

public:  // read by the cases' lambdas
  TDLine2P *L1 = nullptr, *L2 = nullptr, *Parallel = nullptr;
  TDPoint *F1 = nullptr, *F2 = nullptr, *F3 = nullptr;
  TDPlaneNPoint* Face = nullptr;
  TDCircle2P *Crossing1 = nullptr, *Crossing2 = nullptr, *Apart = nullptr;
};

TEST_F(IntersectionTest, LinesFirstThenCurvesThenTheLineAndPlanePoint)
{
  struct TCase {
    const char* Name;
    std::function<QList<TShapeObj*>(IntersectionTest&)> Selection;
    QStringList Made;
    std::function<QString(IntersectionTest&)> Message;
  };
  const TCase Cases[] = {
      {"lines that meet, and a face",
       [](IntersectionTest& T) { return QList<TShapeObj*>{T.L1, T.L2, T.Face}; },
       {"TDPointLineLine (0, 0, 0)", "TDPointLinePlane (1, 0, 0)"},
       nullptr},
      {"lines that do not meet, and a face",
       [](IntersectionTest& T) { return QList<TShapeObj*>{T.L1, T.Parallel, T.Face}; },
       {},
       [](IntersectionTest&) { return QStringLiteral("两直线没有交点。"); }},
      {"three points, a line and a face",
       [](IntersectionTest& T) { return QList<TShapeObj*>{T.F1, T.F2, T.F3, T.L1, T.Face}; },
       {"TDPointLinePlane (1, 0, 0)"},
       nullptr},
      {"circles that cross",
       [](IntersectionTest& T) { return QList<TShapeObj*>{T.Crossing1, T.Crossing2}; },
       {"TDPoint2Trace (1, 1.73, 0)", "TDPoint2Trace (1, -1.73, 0)"},
       nullptr},
      {"circles apart",
       [](IntersectionTest& T) { return QList<TShapeObj*>{T.Crossing1, T.Apart}; },
       {},
       [](IntersectionTest& T) { return T.Crossing1->Text + "与" + T.Apart->Text + "没有交点"; }},
      {"one line", [](IntersectionTest& T) { return QList<TShapeObj*>{T.L1}; }, {}, nullptr},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Reset();
    Build();
    Page.DeselectAll();
    for (TShapeObj* Obj : Case.Selection(*this))
      Obj->SetSelected(true);
    const QList<TShapeObj*> Added = Choose("ID_CROSS_POINT");
    if (Case.Made.isEmpty()) {
      ExpectRefused(Case.Message ? Case.Message(*this) : QString());
      continue;
    }
    EXPECT_EQ(Described(Added), Case.Made);
    EXPECT_TRUE(Told().isEmpty());
    EXPECT_EQ(NewSteps(), 1);
  }
}

TEST_F(IntersectionTest, EachPointIsBuiltOnTheSelectedObjects)
{
  Build();
  Select({L2, Face, L1});
  const QList<TShapeObj*> Added = Choose("ID_CROSS_POINT");
  ASSERT_EQ(Added.size(), 2);
  const auto* Meet = static_cast<TDPointLineLine*>(Added[0]);
  EXPECT_EQ(Meet->Line1.get(), L2);
  EXPECT_EQ(Meet->Line2.get(), L1);
  EXPECT_EQ(Meet->PointIndex, 1);
  // The line-plane point takes the first selected line.
  const auto* Through = static_cast<TDPointLinePlane*>(Added[1]);
  EXPECT_EQ(Through->Line.get(), L2);
  EXPECT_EQ(Through->Plane.get(), Face);

  Ready();
  Select({Crossing2, Crossing1});
  const QList<TShapeObj*> Crossings = Choose("ID_CROSS_POINT");
  ASSERT_EQ(Crossings.size(), 2);
  for (int K = 0; K < 2; ++K) {
    const auto* P = static_cast<TDPoint2Trace*>(Crossings[K]);
    EXPECT_EQ(P->Trace1.get(), Crossing2);
    EXPECT_EQ(P->Trace2.get(), Crossing1);
    EXPECT_EQ(P->PointIndex, K + 1);
  }

  // The line-plane item alone tells what it needs.
  Ready();
  Select({L1, L2});
  Choose("PointLinePlaneN");
  ExpectRefused(QStringLiteral("作直线与平面的交点时必需选中一条直线和一个平面"));
  Ready();
  Select({Face, L1});
  EXPECT_EQ(Described(Choose("PointLinePlaneN")), QStringList{"TDPointLinePlane (1, 0, 0)"});
}

TEST_F(ConstructionPointsTest, CentroidsTakeTheClickedPointsInClickOrder)
{
  TDPoint* A = AddPoint(0, 0, 0);
  TDPoint* B = AddPoint(3, 0, 3);
  TDPoint* C = AddPoint(0, 6, 0);
  TDLine2P* AB = AddLine(A, B);
  Ready();
  Click({C, AB, A, B});  // the line is no point and is skipped
  Select({C, AB, A, B});

  const QList<TShapeObj*> Free = Choose("N51");
  EXPECT_EQ(Described(Free), QStringList{"TDPoint (1, 2, 1)"});
  EXPECT_EQ(NewSteps(), 1);
  // A free point: it stays when the points move.
  A->SetPosition(VectorMake(30, 0, 0));
  Page.RecalcAll();
  EXPECT_FLOAT_EQ(static_cast<TDPoint*>(Free[0])->Position.X, 1);

  Ready();
  const QList<TShapeObj*> Tracked = Choose("N52");
  ASSERT_EQ(Tracked.size(), 1);
  const auto* Centroid = static_cast<TDPointZhongXing*>(Tracked[0]);
  EXPECT_EQ(Centroid->Points, (QList<TDPoint*>{C, A, B}));
  EXPECT_EQ(Described(Tracked), QStringList{"TDPointZhongXing (11, 2, 1)"});
  EXPECT_EQ(NewSteps(), 1);
}

TEST_F(ConstructionPointsTest, CentroidsRefuseTooFewClickedPoints)
{
  TDPoint* A = AddPoint(0, 0);
  TDPoint* B = AddPoint(3, 0);
  TDPoint* C = AddPoint(0, 6);
  Ready();
  Click({A});
  Select({A});
  Choose("N51");
  ExpectRefused(QStringLiteral("请选中两个以上的点"));

  // Three points selected otherwise than by clicking (select all) make no centroid of the clicks.
  Reset();
  A = AddPoint(0, 0);
  B = AddPoint(3, 0);
  C = AddPoint(0, 6);
  Ready();
  Click({A, B});
  Select({A, B, C});
  Choose("N52");
  ExpectRefused(QStringLiteral("请选中三个以上的点"));
}

TEST_F(ConstructionPointsTest, PointsOnObjectsGoOnEverySelectedCurveInPageOrder)
{
  TDPoint* A = AddPoint(0, 0);
  TDPoint* B = AddPoint(4, 0);
  TDLine2P* AB = AddLine(A, B);
  auto* Circle = Add(TDCircle2P::CreateFromPoints(A, B));
  Ready();
  Select({Circle, A, AB});
  const QList<TShapeObj*> Added = Choose("ID_POINTONOBJ");
  ASSERT_EQ(Added.size(), 2);
  EXPECT_EQ(Described(Added), (QStringList{"TDPointOnLine (2, 0, 0)", Described({Added[1]})[0]}));
  EXPECT_EQ(static_cast<TDPointOnLine*>(Added[0])->Line.get(), AB);
  const auto* OnCircle = static_cast<TDPointOnTrace*>(Added[1]);
  EXPECT_EQ(OnCircle->ClassName(), "TDPointOnTrace");
  EXPECT_EQ(OnCircle->Trace.get(), Circle);
  // On the circle: 4 from its centre.
  EXPECT_NEAR(std::hypot(OnCircle->Position.X, OnCircle->Position.Y), 4, 0.01);
  EXPECT_EQ(NewSteps(), 1);

  // The line's pop-up item is the same command; a selection without curves makes nothing.
  Ready();
  Select({A});
  Choose("N128");
  ExpectRefused({});
}
