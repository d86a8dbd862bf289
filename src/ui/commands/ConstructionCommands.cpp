/*
 * Turns the selection into new points, lines, circles, curves and planes. A command fetches
 * objects by class and by their place in the selection order, checks that they suffice, and then
 * hands what it makes to Run.Add, shows a message with Run.Tell, or quietly does nothing. An
 * object that others are built on is added before them. The table at the end pairs the name of an
 * item with its command and with the closing passes that RunCommand makes afterwards, so the
 * commands leave the general recalculation to those.
 */
#include "ui/commands/ConstructionCommands.h"

#include "model/NumText.h"
#include "model/geometry/Measures.h"
#include "model/kinds/bisectors.h"
#include "model/kinds/circlekinds.h"
#include "model/kinds/faces.h"
#include "model/kinds/fitted.h"
#include "model/kinds/intersections.h"
#include "model/kinds/lines.h"
#include "model/kinds/measures.h"
#include "model/kinds/planes.h"
#include "model/kinds/points.h"
#include "model/kinds/pointson.h"
#include "model/kinds/transformed.h"

namespace Construction {

namespace {

// Obj as T when it is of class T or a subclass.
template <class T> const T* As(const TShapeObj* Obj)
{
  // A null Obj gives nullptr; the class test is what makes the static_cast valid.
  return Obj && Obj->InheritsFrom(&T::ClassInfo) ? static_cast<const T*>(Obj) : nullptr;
}

// The line from A to B; its type is the constructor's (that of the last two-point line made).
TDLine2P* AddLine(TCommandRun& Run, TDPoint* A, TDPoint* B) { return Run.Add(TDLine2P::CreateFromPoints(A, B)); }

// T::CreateFromPointAndLine with the first point and the first line, when both are selected.
template <class T> void FromPointAndLine(TCommandRun& Run)
{
  TDPoint* P = Run.Selected<TDPoint>(1);
  TDLine* L = Run.Selected<TDLine>(1);
  if (P && L)
    Run.Add(T::CreateFromPointAndLine(P, L));
}

}  // namespace

// ---- Points

void DivisionPoints(TCommandRun& Run, int N)
{
  // The selection is read once, before the first point is added, so the loop works on what the
  // user selected.
  const QList<TDLine2P*> Lines = Run.AllSelected<TDLine2P>();
  TDPoint* P1 = Run.Selected<TDPoint>(1);
  TDPoint* P2 = Run.Selected<TDPoint>(2);
  // K stops at N - 1, so the end points get no copies: N = 4 gives 0.25, 0.5 and 0.75, and N of 1
  // or less gives nothing. Two lines and two points with N = 3 make 2 * (2 + 1) = 6 points.
  for (int K = 1; K < N; ++K) {
    // Both casts are needed: a division of integers would give 0 for every K.
    const float T = static_cast<float>(K) / static_cast<float>(N);
    for (TDLine2P* Line : Lines)
      Run.Add(TDPointMiddle::CreateOnLine(Line, T));
    if (P1 && P2)
      Run.Add(TDPointMiddle::CreateFromPoints(P1, P2, T));
  }
}

void DivisionPointsAsked(TCommandRun& Run)
{
  // A cancelled box answers the default text, so it divides by 4 just as an unchanged one does.
  const QString Typed =
      Run.AskText(QStringLiteral("等分点"), QStringLiteral("请输入等分数：  "), QStringLiteral("4")).trimmed();
  bool IsInteger = false;
  // Fails on an empty text, on "2.5" and on a number too large for int. Zero and negative numbers
  // pass, and DivisionPoints makes nothing of them.
  const int N = Typed.toInt(&IsInteger);
  if (!IsInteger)
    return Run.Tell(NotAnIntegerText(Typed));
  // Every division makes a point per selected line: the count is held to a figure one can see.
  if (N > MaxDivisions)
    return Run.Tell(QStringLiteral("等分数不能大于%1").arg(MaxDivisions));
  DivisionPoints(Run, N);
}

void Intersection(TCommandRun& Run)
{
  TDLine* L1 = Run.Selected<TDLine>(1);
  TDLine* L2 = Run.Selected<TDLine>(2);
  TDTrace* T1 = Run.Selected<TDTrace>(1);
  TDTrace* T2 = Run.Selected<TDTrace>(2);
  // Two lines go before two traces: when both pairs are selected, only the lines are intersected.
  if (L1 && L2) {
    // Returns at once, so lines that do not meet also end the attempt with a plane below.
    if (!TDPointLineLine::LinesMeet(L1, L2))
      return Run.Tell(QStringLiteral("两直线没有交点。"));
    Run.Add(TDPointLineLine::CreateFromLines(L1, L2, 1));
  } else if (T1 && T2) {
    // The crossings are numbered from 1, and each point made below is given the number of its own.
    const int Crossings = TDPoint2Trace::CountIntersections(T1, T2);
    if (Crossings == 0)
      Run.Tell(T1->Text + QStringLiteral("与") + T2->Text + QStringLiteral("没有交点"));
    for (int K = 1; K <= Crossings; ++K)
      Run.Add(TDPoint2Trace::CreateFromTraces(T1, T2, K));
  }
  // Also reached after the pairs above, so two lines that meet and a plane give two points. Called
  // without a message, since a missing line or plane is no mistake here.
  LinePlaneIntersection(Run, false);
}

void LinePlaneIntersection(TCommandRun& Run, bool Tell)
{
  TDLine* Line = Run.Selected<TDLine>(1);
  TDPlaneDrawer* Plane = Run.Selected<TDPlaneDrawer>(1);
  if (Line && Plane)
    Run.Add(TDPointLinePlane::CreateFromLineAndPlane(Line, Plane));
  else if (Tell)
    Run.Tell(QStringLiteral("作直线与平面的交点时必需选中一条直线和一个平面"));
}

void FreeCentroid(TCommandRun& Run)
{
  // Reads the click list and not the selection, as TrackedCentroid does.
  const QList<TDPoint*> Points = Run.Clicked<TDPoint>();
  if (Points.size() < 2)
    return Run.Tell(QStringLiteral("请选中两个以上的点"));
  // Summed in double and narrowed to float at the end, which keeps rounding small: (0, 0, 0), (3,
  // 0, 0) and (0, 3, 6) give (1, 1, 2). The new point receives only these numbers, so it does not
  // follow its sources later.
  double X = 0, Y = 0, Z = 0;
  for (const TDPoint* P : Points) {
    X += P->Position.X;
    Y += P->Position.Y;
    Z += P->Position.Z;
  }
  const double N = Points.size();
  Run.Add(TDPoint::CreateAt(QString(), static_cast<float>(X / N), static_cast<float>(Y / N),
                            static_cast<float>(Z / N), QString()));
}

// The count is tested on the click list the centroid is built from, so that a selection made
// otherwise (select all) cannot give a centroid of fewer than three points.
void TrackedCentroid(TCommandRun& Run)
{
  const QList<TDPoint*> Points = Run.Clicked<TDPoint>();
  if (Points.size() < 3)
    return Run.Tell(QStringLiteral("请选中三个以上的点"));
  // Added while it still has no points; the closing pass recalculates it after the command has
  // returned, when all of them are in.
  auto* Centroid = Run.Add(new TDPointZhongXing());
  for (TDPoint* P : Points)
    Centroid->AddPoint(P);
}

void PointsOnObjects(TCommandRun& Run)
{
  const QList<TShapeObj*> Objects = Run.Page.Objects();  // the additions do not join the walk
  for (TShapeObj* Obj : Objects) {
    if (!Obj->Selected)
      continue;
    // One object gives at most one point: the line test goes first, and selected objects that are
    // neither lines nor traces are passed over.
    if (Obj->InheritsFrom(&TDLine::ClassInfo))
      Run.Add(TDPointOnLine::CreateOnLine(static_cast<TDLine*>(Obj)));
    else if (Obj->InheritsFrom(&TDTrace::ClassInfo))
      Run.Add(TDPointOnTrace::CreateOnTrace(static_cast<TDTrace*>(Obj)));
  }
}

// ---- Lines

void ConnectingSegment(TCommandRun& Run)
{
  // A second selected point implies a first, so one test covers both. The type is set here because
  // AddLine would otherwise leave that of the last line made.
  if (TDPoint* P2 = Run.Selected<TDPoint>(2))
    AddLine(Run, Run.Selected<TDPoint>(1), P2)->LineType = LineTypes::Segment;
}

void ParallelLine(TCommandRun& Run) { FromPointAndLine<TDLinePingXing>(Run); }

void AngleBisector(TCommandRun& Run)
{
  if (TDPoint* P3 = Run.Selected<TDPoint>(3))
    Run.Add(TDLinePenFen::CreateFromPoints(Run.Selected<TDPoint>(1), Run.Selected<TDPoint>(2), P3));
}

void Tangents(TCommandRun& Run)
{
  TDCircle* C = Run.Selected<TDCircle>(1);
  TDPoint* P = Run.Selected<TDPoint>(1);
  if (!C || !P)
    return Run.Tell(QStringLiteral("请选择一个圆和一点"));
  // Refused because the construction below needs a point away from the circle: it joins P to two
  // points of contact.
  if (LiesOnCircle(P, C))
    return Run.Tell(QStringLiteral("点在圆上，过该点作半径的垂线即可"));
  auto* Q1 = Run.Add(TDPointCircleQie::CreateFromPointAndCircle(P, C, 1));
  auto* Q2 = Run.Add(TDPointCircleQie::CreateFromPointAndCircle(P, C, 2));
  AddLine(Run, P, Q1);
  AddLine(Run, P, Q2);
}

// Off the line, the foot and the line to it are made. On the line, P is itself the foot: in 2D two
// helper points give the perpendicular its direction, while in 3D there are endlessly many, so
// only a message is shown.
void Perpendicular(TCommandRun& Run)
{
  TDPoint* P = Run.Selected<TDPoint>(1);
  TDLine* L = Run.Selected<TDLine>(1);
  if (!P || !L)
    return;
  if (!LiesOnLine(P, L)) {
    auto* Foot = Run.Add(TDPointChuiZuToLine::CreateFromPointAndLine(P, L));
    AddLine(Run, P, Foot);
  } else if (Run.Page.Is2D()) {
    auto* E1 = Run.Add(TDPointChuiZuOnLine::CreateFromPointAndLine(P, L, 0));
    auto* E2 = Run.Add(TDPointChuiZuOnLine::CreateFromPointAndLine(P, L, 1));
    AddLine(Run, E1, E2);
  } else {
    Run.Tell(QStringLiteral("点在直线上，3D状态下垂线不唯一，取消作垂线"));
  }
}

void PerpendicularToFace(TCommandRun& Run)
{
  TDPoint* P = Run.Selected<TDPoint>(1);
  TDPlaneNPoint* Polygon = Run.Selected<TDPlaneNPoint>(1);
  TDPlaneDrawer* Face = Run.Selected<TDPlaneDrawer>(1);
  TDPointChuiZuToFace* Foot = nullptr;
  // Four points go before a polygon or a plane: the first is the one the perpendicular passes
  // through, and the second to fourth span the face.
  if (TDPoint* P4 = Run.Selected<TDPoint>(4)) {
    Foot = TDPointChuiZuToFace::CreateFromPointAndFace(P, Run.Selected<TDPoint>(2));
    // The factory takes just one point of the face; the other two must be set before Add hands the
    // foot to the page.
    Foot->Point3 = Run.Selected<TDPoint>(3);
    Foot->Point4 = P4;
  } else if (P && Polygon) {
    Foot = TDPointChuiZuToFace::CreateFromPointAndPlane(P, Polygon);
  } else if (P && Face) {
    Foot = TDPointChuiZuToFace::CreateFromPointAndFace(P, Face);
  } else {
    return Run.Tell(QStringLiteral("作垂线时必需选中四个点,即过第一个选中点作另外三点所在平面的垂线\r\r或选中一点和一个平面"));
  }
  // The inner Add runs first, so the foot is in the page before the line that ends at it.
  AddLine(Run, P, Run.Add(Foot));
}

// ---- Circles

void CircleCentreAndPoint(TCommandRun& Run)
{
  // The exact class name leaves out points of derived classes, such as midpoints and points on a
  // line, and makes the static_cast valid.
  auto* Centre = static_cast<TDPoint*>(Run.SelectedExactly(QStringLiteral("TDPoint"), 1));
  auto* Through = static_cast<TDPoint*>(Run.SelectedExactly(QStringLiteral("TDPoint"), 2));
  if (Centre && Through)
    Run.Add(TDCircle2P::CreateFromPoints(Centre, Through));
}

// A point is looked for before the warning, so that a selection that makes nothing warns of nothing.
void CircleCentreAndRadius(TCommandRun& Run)
{
  auto* Measure = Run.Selected<TDMeasure>(1);
  if (!Measure)
    return Run.Tell(QStringLiteral("请选择一点和一个变量"));
  TDPoint* Centre = Run.Selected<TDPoint>(1);
  if (!Centre)
    return;
  // Written as a negation so that a value that is not a number is warned of too. The circle is
  // made all the same, since it is built on the measure and not on its present value.
  if (!(Measure->GetValue() > 0))
    Run.Tell(QStringLiteral("半径为零或负值，圆将不能显示"));
  Run.Add(TDCircleM::CreateWithRadiusOf(Centre, Measure));
}

void CircleThrough3Points(TCommandRun& Run)
{
  TDPoint* P3 = Run.Selected<TDPoint>(3);
  if (!P3)
    return;
  TDCircle3P* Circle = TDCircle3P::CreateFromPoints(Run.Selected<TDPoint>(1), Run.Selected<TDPoint>(2), P3);
  // These two settings are what sets this circle apart from ArcThrough3Points, which keeps the
  // values the constructor gives.
  Circle->ArcMode = false;
  Circle->CenterAngStr = QStringLiteral("360");
  Run.Add(Circle);
}

void ArcThrough3Points(TCommandRun& Run)
{
  if (TDPoint* P3 = Run.Selected<TDPoint>(3))
    Run.Add(TDCircle3P::CreateFromPoints(Run.Selected<TDPoint>(1), Run.Selected<TDPoint>(2), P3));
}

// ---- Springs and fitted curves

void Spring(TCommandRun& Run)
{
  TDPoint* P2 = Run.Selected<TDPoint>(2);
  if (!P2)
    return Run.Tell(QStringLiteral("请先选择两点作为弹簧起点和终点"));
  Run.Add(TDSpring::CreateFromPoints(Run.Selected<TDPoint>(1), P2, 10, 1.0f));
}

void FittedCurve(TCommandRun& Run, const QString& Mode)
{
  if (!Run.HasSelected<TDPoint>(3))
    return Run.Tell(QStringLiteral("请选择三个或以上的点"));
  // The curve joins the page empty and then receives its points in selection order; the closing
  // pass calculates it once they are all there.
  auto* Curve = new TDTraceBezier();
  Curve->SplineMode = Mode;
  Run.Add(Curve);
  for (TDPoint* P : Run.AllSelected<TDPoint>())
    Curve->AddPoint(P);
}

// ---- Faces and planes

void FillFace(TCommandRun& Run)
{
  if (!Run.HasSelected<TDPoint>(3))
    return Run.Tell(QStringLiteral("绘制平面必选定三个以上在同一平面上的点！\r\r多点选取方法：用鼠标逆时钟方向顺序选取多个点"));
  auto* Face = Run.Add(new TDPlaneNPoint());
  // The order of selection becomes the order of the corners. The list holds objects of every kind,
  // so the points have to be picked out.
  for (TShapeObj* Obj : Run.SelectionInOrder())
    if (Obj->InheritsFrom(&TDPoint::ClassInfo))
      Face->AddPoint(static_cast<TDPoint*>(Obj));
  // Called after the last AddPoint, so that it sees the complete polygon.
  Face->UpdateAppearance();
}

void PlanePointLine(TCommandRun& Run)
{
  TDLine* L = Run.Selected<TDLine>(1);
  TDPoint* P = Run.Selected<TDPoint>(1);
  if (!L || !P)
    return;
  const Geometry::TLine Through{Geometry::TVec3(L->GetPoint1()), Geometry::TVec3(L->UnitDirection())};
  // Measured from the present coordinates, unlike LiesOnLine: a free point that merely sits on the
  // line is refused as well. A distance of 0.0005 is refused, one of 0.001 is accepted.
  if (Geometry::DistanceToLine(P->Position, Through) < 0.001)
    return Run.Tell(QStringLiteral("一直线和直线上一点不能确定一个平面！"));
  Run.Add(TDPlanePointLine::CreateFromPointAndLine(P, L));
}

void PlanePointPerpendicularLine(TCommandRun& Run) { FromPointAndLine<TDPlanePointChuiLine>(Run); }

void PlaneLineLine(TCommandRun& Run)
{
  if (TDLine* L2 = Run.Selected<TDLine>(2))
    Run.Add(TDPlaneLineLine::CreateFromLines(Run.Selected<TDLine>(1), L2));
}

// ---- Tests of construction

bool LiesOnLine(const TDPoint* P, const TDLine* L)
{
  // Goes by how P was built: a point the line itself has, a division point whose two ends the line
  // has, or one of three constructed kinds that IsOnLine then decides. A free point moved onto the
  // line does not count, so Perpendicular treats it as lying off the line.
  if (L->HasPoint(P))
    return true;
  // The answer for a division point is final here; one with an end missing counts as off the line.
  if (const auto* M = As<TDPointMiddle>(P))
    return M->Point1 && M->Point2 && L->HasPoint(M->Point1) && L->HasPoint(M->Point2);
  if (As<TDPointOnLine>(P) || As<TDPointChuiZuToLine>(P) || As<TDPointLineLine>(P))
    return P->IsOnLine(L);
  return false;
}

bool LiesOnCircle(const TDPoint* P, const TDCircle* C)
{
  // Decided by references and not by distance: P must be a point placed on this very circle or one
  // of the points that define it. A free point that only happens to lie there gives false.
  if (const auto* OnTrace = As<TDPointOnTrace>(P); OnTrace && OnTrace->Trace.get() == C)
    return true;
  if (const auto* Two = As<TDCircle2P>(C); Two && Two->ControlPoint.get() == P)
    return true;
  if (const auto* Three = As<TDCircle3P>(C))
    return Three->Point1.get() == P || Three->Point2.get() == P || Three->Point3.get() == P;
  return false;
}

// ---- The items

namespace {

// N = 2 gives the single ratio 0.5; Trisection below gives 1/3 and 2/3.
void Midpoints(TCommandRun& Run) { DivisionPoints(Run, 2); }
void Trisection(TCommandRun& Run) { DivisionPoints(Run, 3); }
void LinePlaneItem(TCommandRun& Run) { LinePlaneIntersection(Run, true); }
void CubicSpline(TCommandRun& Run) { FittedCurve(Run, TDTraceBezier::SplineModeText); }
void BezierCurve(TCommandRun& Run) { FittedCurve(Run, TDTraceBezier::BezierMode); }

// Short names that keep each item of the table on one line. Obj is enough for the two centroids,
// which recalculate only themselves.
constexpr TClosing C = TClosing::Recalc;
constexpr TClosing RC = TClosing::RefreshRecalc;
constexpr TClosing Obj = TClosing::NewObjects;

// The centre-and-point circle is recalculated like its siblings, so that it shows at once.
const TConstructionItem Items[] = {
    {"ID_MID_POINT", C, Midpoints},
    {"DengFen3N", C, Trisection},
    {"DengFenNN", C, DivisionPointsAsked},
    {"ID_CROSS_POINT", RC, Intersection},
    {"PointLinePlaneN", C, LinePlaneItem},
    {"N51", Obj, FreeCentroid},
    {"N52", Obj, TrackedCentroid},
    {"ID_POINTONOBJ", C, PointsOnObjects},
    {"N128", C, PointsOnObjects},
    {"ID_LINE_CONNECT", RC, ConnectingSegment},
    {"ID_LINE_PINGXING", C, ParallelLine},
    {"ID_LINE_MID_ANG", C, AngleBisector},
    {"ID_LINE_QIE", C, Tangents},
    {"ID_LINE_CHUI", C, Perpendicular},
    {"ID_LINE_FACE_CHUI", C, PerpendicularToFace},
    {"ID_CIRCLE_2POINT", C, CircleCentreAndPoint},
    {"ID_CIRCLE_R_POINT", C, CircleCentreAndRadius},
    {"ID_CIRCLE_3POINT", C, CircleThrough3Points},
    {"ID_RAD_3POINT", C, ArcThrough3Points},
    {"ID_SPRING_ADD", C, Spring},
    {"N7", C, FillFace},
    {"ID_FACE_FILL", C, FillFace},
    {"FillFaceBtn", C, FillFace},
    {"N13", C, PlanePointLine},
    {"N19", C, PlanePointPerpendicularLine},
    {"N66", C, PlaneLineLine},
    {"CubicsplineN", C, CubicSpline},
    {"BeziercurveN", C, BezierCurve},
};

}  // namespace

// The span points into the static table, so it stays valid for the whole run of the program and
// the caller has nothing to free.
std::span<const TConstructionItem> ConstructionItems() { return Items; }

}  // namespace Construction
