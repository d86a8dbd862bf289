/*
 * Places points whose position follows from other objects. A factory stores the parent references
 * and, for some kinds, a parameter k; Recalc then derives the position from the parents as they
 * now stand and ends in TDPoint::Recalc. The drag methods do not move the point: they only rewrite
 * k, so a Recalc has to follow before the point shows the change. k is saved and loaded with the
 * point, while the position is worked out afresh from the parents.
 */
#include "model/kinds/pointson.h"

#include "model/geometry/Paths.h"
#include "model/geometry/Transforms.h"
#include "model/kinds/faces.h"
#include "model/kinds/lines.h"
#include "model/kinds/traces.h"
#include "scene/Scene.h"

#include <algorithm>
#include <cmath>

VEXLOR_REGISTER_SHAPE_CLASS(TDPointMiddle, TDPoint);
VEXLOR_REGISTER_SHAPE_CLASS(TDPointOnLine, TDPoint);
VEXLOR_REGISTER_SHAPE_CLASS(TDPointOnTrace, TDPoint);
VEXLOR_REGISTER_SHAPE_CLASS(TDPointChuiZuToLine, TDPoint);
VEXLOR_REGISTER_SHAPE_CLASS(TDPointChuiZuToFace, TDPoint);
VEXLOR_REGISTER_SHAPE_CLASS(TDPointChuiZuOnLine, TDPoint);

namespace {

using Geometry::TVec3;

const QString KKey = QStringLiteral("k");

// Replaces the name the constructor gave; without a page that name stays.
void NameFromE(TDPoint* P)
{
  if (P->Page)
    P->Text = P->Page->NewName(QStringLiteral("E"), QStringLiteral("ABC"));
}

// A model point of Line in scene coordinates (through the frame of the line's main piece).
TVector4f LineToScene(const TDLine& Line, const TVector4f& P)
{
  return Line.MainLine->LocalToAbsolute(PointMake(P.X, P.Y, P.Z));
}

// The line through GetPoint1 along the unit direction (none without direction).
Geometry::TLine CarrierOf(const TDLine& Line)
{
  return {Line.GetPoint1(), Line.UnitDirection()};
}

// The line's unit direction turned clockwise by a right angle in the xy plane: unit(d x z).
std::optional<TVec3> ClockwiseNormal(const TDLine& Line)
{
  // A line along x gives (1, 0, 0) x (0, 0, 1) = (0, -1, 0), the side to the right of its
  // direction. For a line along z the product is zero and there is nothing to normalize, so
  // callers have to handle an empty result.
  return Geometry::Normalized(Geometry::Cross(Line.UnitDirection(), TVec3{0, 0, 1}));
}

}  // namespace

// ---- TDPointMiddle

TDPointMiddle* TDPointMiddle::CreateFromPoints(TDPoint* Point1, TDPoint* Point2, float K)
{
  auto* P = TDPoint::CreateAt<TDPointMiddle>(QString(), 0, 0, 0, QString());
  P->Point1 = Point1;
  P->Point2 = Point2;
  P->k = K;
  P->BrushColor = MiddlePointColor;
  return P;
}

TDPointMiddle* TDPointMiddle::CreateOnLine(TDLine2P* Line, float K)
{
  return CreateFromPoints(Line->StarPoint, Line->EndPoint, K);
}

void TDPointMiddle::Recalc()
{
  if (!Point1 || !Point2)
    return;
  // With k = 0.25 between (0, 0, 0) and (8, 4, 0) the point lands on (2, 1, 0). k is not clamped,
  // so values outside 0 .. 1 give points beyond the two ends.
  SetPosition(Geometry::Lerp(Point1->Position, Point2->Position, k).ToVector4f());
  TDPoint::Recalc();
}

void TDPointMiddle::LoadFromXml(TXmlDocument& Xml)
{
  TDPoint::LoadFromXml(Xml);
  k = ReadFloat(KKey, 0);
}

void TDPointMiddle::SaveToXml(TXmlDocument& Xml)
{
  TDPoint::SaveToXml(Xml);
  WriteFloat(KKey, k);
}

// ---- TDPointOnLine

TDPointOnLine* TDPointOnLine::CreateOnLine(TDLine* Line)
{
  auto* P = new TDPointOnLine();
  P->Line = Line;
  P->k = 0.5f;
  // Puts the point on the line at once, without waiting for the next pass.
  P->Recalc();
  return P;
}

TDPointOnLine* TDPointOnLine::CreateAtMouse(TDLine* Line, int X, int Y)
{
  auto* P = TDPoint::CreateAt<TDPointOnLine>(QString(), 0, 0, 0, QString());
  P->Line = Line;
  // Survives only when DragTo finds no parameter, for instance with the line along the view ray;
  // the point then stands one line length beyond the far end.
  P->k = 2;
  P->DragTo(X, Y);
  P->Recalc();
  return P;
}

bool TDPointOnLine::IsOnLine(const TDLine* L) const
{
  // The test of L keeps a null argument from matching an empty Line.
  return L && L == Line;
}

void TDPointOnLine::Recalc()
{
  if (!Line)
    return;
  SetPosition((TVec3(Line->GetPoint1()) + TVec3(Line->Direction()) * double(k)).ToVector4f());
  TDPoint::Recalc();
}

void TDPointOnLine::DragTo(int X, int Y)
{
  // The point found on the line is dropped and only k is kept: Recalc rebuilds the position from
  // k, so the point keeps its ratio when the line moves later.
  TVector4f M;
  if (Line)
    Line->PointAtMouse(X, Y, M, k);
}

void TDPointOnLine::LoadFromXml(TXmlDocument& Xml)
{
  TDPoint::LoadFromXml(Xml);
  k = ReadFloat(KKey, 0);
}

void TDPointOnLine::SaveToXml(TXmlDocument& Xml)
{
  TDPoint::SaveToXml(Xml);
  WriteFloat(KKey, k);
}

// ---- TDPointOnTrace

TDPointOnTrace* TDPointOnTrace::CreateOnTrace(TDTrace* Trace)
{
  auto* P = TDPoint::CreateAt<TDPointOnTrace>(QString(), 0, 0, 0, QString());
  // On a curve of 101 samples this picks sample 33.
  P->k = 0.333f;
  P->Trace = Trace;
  NameFromE(P);
  return P;
}

TDPointOnTrace* TDPointOnTrace::CreateAtMouse(TDTrace* Trace, int X, int Y)
{
  TDPointOnTrace* P = CreateOnTrace(Trace);
  P->DragTo(X, Y);
  P->Recalc();
  return P;
}

void TDPointOnTrace::Recalc()
{
  if (!Trace)
    return;
  // NaN is tested first because std::clamp would hand it back unchanged. The result is stored in k
  // itself, so a value out of range in a document is corrected by the first pass.
  k = std::isnan(k) ? 0 : std::clamp(k, 0.0f, 1.0f);
  const int I = Geometry::SampleAt(static_cast<int>(Trace->Samples.size()), k);
  // A negative index means there is no sample to stand on; the base pass below runs all the same.
  if (I >= 0) {
    const TVector4f& S = Trace->Samples.at(I);
    SetPosition(VectorMake(S.X, S.Y, S.Z, 0));
  }
  TDPoint::Recalc();
}

void TDPointOnTrace::DragTo(int X, int Y)
{
  if (!Trace)
    return;
  const int Count = static_cast<int>(Trace->Samples.size());
  const int Best = Trace->NearestSampleOnScreen(X, Y);
  // The inverse of the choice in Recalc: sample 3 of 13 gives 3 / 12 = 0.25, and 0.25 x 12 leads
  // back to sample 3. A single sample would divide by zero, hence the 0.
  if (Best >= 0)
    k = Count > 1 ? float(double(Best) / (Count - 1)) : 0;
}

void TDPointOnTrace::LoadFromXml(TXmlDocument& Xml)
{
  TDPoint::LoadFromXml(Xml);
  k = ReadFloat(KKey, 0);
}

void TDPointOnTrace::SaveToXml(TXmlDocument& Xml)
{
  TDPoint::SaveToXml(Xml);
  WriteFloat(KKey, k);
}

// ---- TDPointChuiZuToLine

TDPointChuiZuToLine* TDPointChuiZuToLine::CreateFromPointAndLine(TDPoint* Point, TDLine* Line)
{
  auto* P = new TDPointChuiZuToLine();
  P->Point = Point;
  P->Line = Line;
  NameFromE(P);
  return P;
}

bool TDPointChuiZuToLine::IsOnLine(const TDLine* L) const
{
  return L && L == Line;
}

void TDPointChuiZuToLine::Recalc()
{
  if (!Point || !Line)
    return;
  // For the x axis and Point at (3, 4, 0) the foot is (3, 0, 0).
  if (const std::optional<TVec3> Foot = Geometry::FootOnLine(Point->Position, CarrierOf(*Line)))
    SetPosition(Foot->ToVector4f());
  TDPoint::Recalc();
}

// ---- TDPointChuiZuToFace

TDPointChuiZuToFace* TDPointChuiZuToFace::CreateFromPointAndFace(TDPoint* Point, TShapeObj* Face)
{
  auto* P = TDPoint::CreateAt<TDPointChuiZuToFace>(QString(), 0, 0, 0, QString());
  P->Point1 = Point;
  P->Point2 = Face;
  P->Text = QStringLiteral("O");
  P->Dimension = 3;
  return P;
}

TDPointChuiZuToFace* TDPointChuiZuToFace::CreateFromPointAndPlane(TDPoint* Point, TDPlaneNPoint* Plane)
{
  TDPointChuiZuToFace* P = CreateFromPointAndFace(Point, Plane);
  // The three references are replaced together: once Point2 is a point, Recalc needs Point3 and
  // Point4 as well to find a plane.
  if (Plane && Plane->Points.size() >= 3) {
    P->Point2 = Plane->Points.at(0);
    P->Point3 = Plane->Points.at(1);
    P->Point4 = Plane->Points.at(2);
  }
  return P;
}

void TDPointChuiZuToFace::Recalc()
{
  if (!Point1 || !Point2)
    return;
  std::optional<Geometry::TPlane> Plane;
  // The class of Point2 decides how the plane is found: through three points, or through the
  // corners of a face.
  if (const auto* Q1 = Point2.As<TDPoint>()) {
    if (Point3 && Point4)
      Plane = Geometry::PlaneThrough(Q1->Position, Point3->Position, Point4->Position);
  } else if (const auto* Face = Point2.As<TDPlaneDrawer>()) {
    const QList<TAffineVector>& V = Face->Vertices;
    // The first three corners fix the plane; further ones are not looked at.
    if (V.size() >= 3)
      Plane = Geometry::PlaneThrough(V[0], V[1], V[2]);
  }
  if (const std::optional<TVec3> Foot = Plane ? Geometry::FootOnPlane(Point1->Position, *Plane) : std::nullopt) {
    // SetCoordinate takes no tail sample, which SetPosition would do while a tail mode is on.
    const TVector4f At = Foot->ToVector4f();
    for (int I = 0; I < 3; ++I)
      SetCoordinate(I, At[I]);
  }
  TDPoint::Recalc();
}

void TDPointChuiZuToFace::LoadFromXml(TXmlDocument& Xml)
{
  TDPoint::LoadFromXml(Xml);
  // Point2 can refer to a shape of any class, so this check keeps it to the two cases Recalc
  // knows.
  if (!Point2.As<TDPoint>() && !Point2.As<TDPlaneDrawer>())
    Point2 = nullptr;
}

bool TDPointChuiZuToFace::WritesRef(const TRefBase& Ref) const
{
  // The references are told apart by address. Point3 answers for Point4 too, so a foot on a face
  // writes neither.
  if (&Ref == &Point3 || &Ref == &Point4)
    return Point3 != nullptr;
  return true;
}

// ---- TDPointChuiZuOnLine

TDPointChuiZuOnLine* TDPointChuiZuOnLine::CreateFromPointAndLine(TDPoint* Point, TDLine* Line, int Index)
{
  auto* P = new TDPointChuiZuOnLine();
  P->Point = Point;
  P->Line = Line;
  P->PointIndex = Index;
  P->k = Index != 0 ? -2 : 2;
  NameFromE(P);
  return P;
}

void TDPointChuiZuOnLine::Recalc()
{
  if (!Point || !Line)
    return;
  // For a line along x, Point at (1, 1, 0) and k = 2 the result is (1, -1, 0); k = -2 gives (1, 3,
  // 0).
  if (const std::optional<TVec3> N = ClockwiseNormal(*Line))
    SetPosition((TVec3(Point->Position) + *N * double(k)).ToVector4f());
  TDPoint::Recalc();
}

void TDPointChuiZuOnLine::DragAlong(int X, int Y)
{
  if (!Point || !Line)
    return;
  const std::optional<TVec3> N = ClockwiseNormal(*Line);
  if (!N)
    return;
  // P and E are two points of the perpendicular in scene coordinates, the space in which the mouse
  // ray is compared with it.
  const TVector4f P = LineToScene(*Line, Point->Position);
  const TVector4f E = LineToScene(*Line, (TVec3(Point->Position) + *N * 2.0).ToVector4f());
  TVector4f M;
  if (!ScreenPointToLine(P, E, X, Y, M))
    return;
  // A distance has no sign, so the side comes from PointIndex: 3 units give k = 3, or -3 for index
  // 1. Dragging across the line therefore does not move the point to the other side.
  const double Distance = Geometry::Distance(M, P);
  k = static_cast<float>(PointIndex == 1 ? -Distance : Distance);
}

void TDPointChuiZuOnLine::LoadFromXml(TXmlDocument& Xml)
{
  TDPoint::LoadFromXml(Xml);
  k = ReadFloat(KKey, 0);
  // A missing index reads as -1, which DragAlong treats like 0, with a positive k.
  PointIndex = ReadIntDef(QStringLiteral("PointIndex"), -1);
}

void TDPointChuiZuOnLine::SaveToXml(TXmlDocument& Xml)
{
  TDPoint::SaveToXml(Xml);
  WriteFloat(KKey, k);
  WriteIntDef(QStringLiteral("PointIndex"), PointIndex);
}
