/*
 * Places each intersection or tangent point from its parent objects and decides whether it is
 * shown. Recalc reads the parents, asks a Geometry solver for an optional answer, stores it as the
 * position, and in most classes ends by settling the visibility of sphere and label. The
 * circle-line and circle-circle points share PlaceSolution, which picks one of two answers by
 * index. Curve pairs go through a small cache shared by counting and placing, so several points on
 * the same two curves cost one search. Parents and index must be set before Recalc gives a useful
 * place.
 */
#include "model/kinds/intersections.h"

#include "model/Services.h"
#include "model/geometry/Crossings.h"
#include "model/geometry/Intersections.h"
#include "model/kinds/circles.h"
#include "model/kinds/faces.h"
#include "model/kinds/lines.h"
#include "model/kinds/traces.h"

#include <array>
#include <span>
#include <vector>

VEXLOR_REGISTER_SHAPE_CLASS(TDPointLineLine, TDPoint);
VEXLOR_REGISTER_SHAPE_CLASS(TD2PointCircleLine, TDPoint);
VEXLOR_REGISTER_SHAPE_CLASS(TD2PointCircleCircle, TDPoint);
VEXLOR_REGISTER_SHAPE_CLASS(TDPointLinePlane, TDPoint);
VEXLOR_REGISTER_SHAPE_CLASS(TDPointLineTrace, TDPoint);
VEXLOR_REGISTER_SHAPE_CLASS(TDPoint2Trace, TDPoint);
VEXLOR_REGISTER_SHAPE_CLASS(TDPointCircleQie, TDPoint);

namespace {

using Geometry::TVec3;

const QString PointIndexKey = QStringLiteral("PointIndex");

// The page's next free capital letter from Start.
void NameFrom(TDPoint* P, const char* Start)
{
  // A point without a page keeps the text it has, since the page is what hands out unused names.
  if (P->Page)
    P->Text = P->Page->NewName(QString::fromLatin1(Start), QStringLiteral("ABC"));
}

// Sphere and name label while Shown (and the point is visible and exists), the halo by the state.
void ShowPoint(TDPoint& P, bool Shown)
{
  // Exist is read here, so callers run SetExist first. The label follows the sphere's new state
  // and is never shown without it.
  P.PointSphere->Visible = Shown && P.Visible && P.Exist;
  P.NameLabel->Visible = P.PointSphere->Visible && P.ShowText;
  P.SetHighlight(P.Highlighted);
}

// x and y alone, without a tail sample.
void SetXY(TDPoint& P, const TVec3& V)
{
  // The solvers' doubles are narrowed to single here; z stays as it was.
  P.SetCoordinate(0, static_cast<float>(V.X));
  P.SetCoordinate(1, static_cast<float>(V.Y));
}

// A circle point: solution 1 or 2 by Index (any other index keeps the position), the far position
// when the objects do not meet.
void PlaceSolution(TDPoint& P, const std::optional<Geometry::TPointPair>& Meet, int Index)
{
  if (!Meet)
    SetXY(P, {FarAway, FarAway, 0});
  else if (Index == 1)
    SetXY(P, Meet->First);
  else if (Index == 2)
    SetXY(P, Meet->Second);
}

std::span<const TVector4f> SamplesOf(const TDTrace& T)
{
  // The span owns nothing and holds only while the list is unchanged. constData reads without
  // detaching the list from its shared copies, which the address test in SameList relies on.
  return {T.Samples.constData(), static_cast<size_t>(T.Samples.size())};
}

// Fitted curves keep their control points as samples: they are not searched for crossings.
bool IsFittedCurve(const TDTrace* T)
{
  return T->InheritsFrom(u"TDTraceBezier");
}

// The crossings of two curves, kept for as long as neither curve's samples change. Each entry
// shares the sample lists it was found for: a curve that changes its samples while they are shared
// gets a list of its own first, so an entry matches exactly while both lists are the very ones it
// holds.
struct TCrossingsEntry {
  QList<TVector4f> First, Second;
  std::vector<Geometry::TCurveCrossing> Crossings;
  // Tells a filled slot from a blank one, whose empty lists could otherwise match two curves
  // without samples.
  bool Used = false;
};

bool SameList(const QList<TVector4f>& A, const QList<TVector4f>& B)
{
  // Compares the buffers' addresses, not the values, so the test costs the same for a curve of any
  // length. Equal samples in two separate buffers count as different, which costs a new search but
  // gives no wrong answer.
  return A.size() == B.size() && A.constData() == B.constData();
}

// The order of the curves matters: (A, B) and (B, A) fill separate slots, as crossings are
// numbered along the first curve. The returned reference points into a slot and holds only until
// that slot is filled again.
const std::vector<Geometry::TCurveCrossing>& CrossingsOf(const TDTrace& Trace1, const TDTrace& Trace2)
{
  static std::array<TCrossingsEntry, 8> Entries;
  static size_t Next = 0;
  for (TCrossingsEntry& E : Entries)
    if (E.Used && SameList(E.First, Trace1.Samples) && SameList(E.Second, Trace2.Samples))
      return E.Crossings;
  // Slots are refilled in turn: after eight misses the ninth overwrites the first, whether or not
  // that one was used recently.
  TCrossingsEntry& E = Entries[Next];
  Next = (Next + 1) % Entries.size();
  // Copying a QList shares its buffer. Holding the copy keeps that memory from being freed and
  // given to another list, which could then match by address with stale crossings.
  E.First = Trace1.Samples;
  E.Second = Trace2.Samples;
  E.Used = true;
  Geometry::CurveCrossings(SamplesOf(Trace1), SamplesOf(Trace2), E.Crossings);
  return E.Crossings;
}

}  // namespace

// ---- TDPointLineLine

TDPointLineLine* TDPointLineLine::CreateFromLines(TDLine* Line1, TDLine* Line2, int Index)
{
  // Only the parents, index and name are set here; the position comes with the first Recalc.
  auto* P = new TDPointLineLine();
  P->Line1 = Line1;
  P->Line2 = Line2;
  P->PointIndex = Index;
  NameFrom(P, "E");
  return P;
}

namespace {
std::optional<Geometry::TClosestPoints> Nearest(const TDLine& Line1, const TDLine& Line2)
{
  // Each line goes in as a point and a unit direction, so it counts as infinite, not as the
  // segment between its ends.
  return Geometry::ClosestPoints({Line1.GetPoint1(), Line1.UnitDirection()}, {Line2.GetPoint1(), Line2.UnitDirection()});
}
}  // namespace

bool TDPointLineLine::LinesMeet(const TDLine* Line1, const TDLine* Line2)
{
  if (!Line1 || !Line2)
    return false;
  const auto N = Nearest(*Line1, *Line2);
  return N && Geometry::Distance(N->OnFirst, N->OnSecond) < MeetDistance;
}

bool TDPointLineLine::IsOnLine(const TDLine* Line) const
{
  // The null test comes first, as a null argument would otherwise equal a parent that is not set.
  return Line && (Line == Line1 || Line == Line2);
}

void TDPointLineLine::Recalc()
{
  if (!Line1 || !Line2)
    return;
  // Parallel lines (and a line without direction) have no nearest pair: the point is hidden where
  // it was; skew lines give the point of Line1 nearest to Line2, hidden too.
  const auto N = Nearest(*Line1, *Line2);
  if (N)
    SetPosition(N->OnFirst.ToVector4f());
  // ShowPoint runs after the base recalculation so that it has the last word on visibility. Meets
  // is kept for UpdateAppearance, which can run without a Recalc.
  TDPoint::Recalc();
  Meets = N && Geometry::Distance(N->OnFirst, N->OnSecond) < MeetDistance;
  ShowPoint(*this, Meets);
}

void TDPointLineLine::UpdateAppearance()
{
  // The base class knows nothing of Meets and may show the point again, so hiding has to follow
  // it.
  TDPoint::UpdateAppearance();
  if (!Meets)
    ShowPoint(*this, false);
}

void TDPointLineLine::LoadFromXml(TXmlDocument& Xml)
{
  TDPoint::LoadFromXml(Xml);
  PointIndex = ReadIntDef(PointIndexKey, -1);
}

void TDPointLineLine::SaveToXml(TXmlDocument& Xml)
{
  TDPoint::SaveToXml(Xml);
  WriteIntDef(PointIndexKey, PointIndex);
}

// ---- TD2PointCircleLine

void TD2PointCircleLine::Recalc()
{
  if (!Circle || !Line)
    return;
  // Turns the scale into a distance: 100 would give a band of 0.01. A scale of zero or less gives
  // no band instead of a division by zero.
  const double Band = CircleLineTestScale > 0 ? 1.0 / CircleLineTestScale : 0;
  PlaceSolution(*this, Geometry::CircleLineXY(Circle->Position, Circle->R, Line->GetPoint1(), Line->GetPoint2(), Band),
                PointIndex);
  // A hidden point still gets its new coordinates above; only the base recalculation is skipped.
  if (Visible)
    TDPoint::Recalc();
}

void TD2PointCircleLine::LoadFromXml(TXmlDocument& Xml)
{
  TDPoint::LoadFromXml(Xml);
  PointIndex = ReadIntDef(PointIndexKey, -1);
}

void TD2PointCircleLine::SaveToXml(TXmlDocument& Xml)
{
  TDPoint::SaveToXml(Xml);
  WriteIntDef(PointIndexKey, PointIndex);
}

// ---- TD2PointCircleCircle

void TD2PointCircleCircle::Recalc()
{
  if (!Circle1 || !Circle2)
    return;
  PlaceSolution(*this, Geometry::CircleCircleXY(Circle1->Position, Circle1->R, Circle2->Position, Circle2->R),
                PointIndex);
  if (Visible)
    TDPoint::Recalc();
}

void TD2PointCircleCircle::LoadFromXml(TXmlDocument& Xml)
{
  TDPoint::LoadFromXml(Xml);
  PointIndex = ReadIntDef(PointIndexKey, -1);
}

void TD2PointCircleCircle::SaveToXml(TXmlDocument& Xml)
{
  TDPoint::SaveToXml(Xml);
  WriteIntDef(PointIndexKey, PointIndex);
}

// ---- TDPointLinePlane

TDPointLinePlane* TDPointLinePlane::CreateFromLineAndPlane(TDLine* Line, TDPlaneDrawer* Plane)
{
  // Created without a name at the origin, then named from the page once the parents are set.
  auto* P = TDPoint::CreateAt<TDPointLinePlane>(QString(), 0, 0, 0, QString());
  P->Line = Line;
  P->Plane = Plane;
  NameFrom(P, "E");
  P->Dimension = 3;
  return P;
}

void TDPointLinePlane::Recalc()
{
  if (!Line || !Plane)
    return;
  const QList<TAffineVector>& V = Plane->Vertices;
  // Each step yields nothing when the one before failed, so a face with too few corners is never
  // indexed and Meet is simply empty.
  const auto Face = V.size() >= 3 ? Geometry::PlaneThrough(V[0], V[1], V[2]) : std::nullopt;
  const auto Meet = Face ? Geometry::LinePlane({Line->GetPoint1(), Line->UnitDirection()}, *Face) : std::nullopt;
  if (Meet) {
    // W is carried over from the old position. A line almost parallel to the plane can meet it too
    // far away for single precision; such a result is dropped and the old place kept.
    const TVector4f At = Meet->ToVector4f(Position.W);
    if (IsFinitePoint(At))
      Position = At;
  }
  TDPoint::Recalc();
}

// ---- TDPointLineTrace

void TDPointLineTrace::Recalc()
{
  if (!Line || !Trace)
    return;
  const Geometry::TLineCurveCrossing Search =
      Geometry::LineCurveCrossing(Line->GetPoint1(), Line->GetPoint2(), SamplesOf(*Trace), PointIndex);
  // With three crossings, -1 becomes 3, but Search was made with the old index, so the point
  // appears only from the next Recalc.
  if (PointIndex == -1)
    PointIndex = Search.Count;
  SetExist(Search.Found);
  if (Search.Found)
    SetPosition(Search.Point.ToVector4f());
  TDPoint::Recalc();
  ShowPoint(*this, Search.Found);
}

void TDPointLineTrace::LoadFromXml(TXmlDocument& Xml)
{
  TDPoint::LoadFromXml(Xml);
  PointIndex = ReadIntDef(PointIndexKey, -1);
}

void TDPointLineTrace::SaveToXml(TXmlDocument& Xml)
{
  TDPoint::SaveToXml(Xml);
  WriteIntDef(PointIndexKey, PointIndex);
}

// ---- TDPoint2Trace

TDPoint2Trace::TDPoint2Trace(const TShapeClass& Exact) : TDPoint(Exact)
{
  // This runs for every way of making the object; CreateFromTraces then replaces the name with one
  // from "A".
  NameFrom(this, "E");
}

TDPoint2Trace* TDPoint2Trace::CreateFromTraces(TDTrace* Trace1, TDTrace* Trace2, int Index)
{
  auto* P = new TDPoint2Trace();
  NameFrom(P, "A");
  P->Trace1 = Trace1;
  P->Trace2 = Trace2;
  P->PointIndex = Index;
  return P;
}

int TDPoint2Trace::CountIntersections(const TDTrace* Trace1, const TDTrace* Trace2)
{
  if (!Trace1 || !Trace2 || IsFittedCurve(Trace1) || IsFittedCurve(Trace2))
    return 0;
  // Fills the same cache that Recalc reads, so points made for this pair in the same order need no
  // second search.
  return static_cast<int>(CrossingsOf(*Trace1, *Trace2).size());
}

void TDPoint2Trace::Recalc()
{
  if (!Trace1 || !Trace2)
    return;
  const std::vector<Geometry::TCurveCrossing>* All =
      IsFittedCurve(Trace1) || IsFittedCurve(Trace2) ? nullptr : &CrossingsOf(*Trace1, *Trace2);
  // PointIndex counts from 1: with three crossings, 3 reads element 2, while 4, 0 and -1 find
  // nothing. An index that is out of range is kept, so the point returns when the curves cross
  // often enough again.
  const bool Found = All && PointIndex >= 1 && PointIndex <= static_cast<int>(All->size());
  SetExist(Found);
  if (Found)
    SetPosition((*All)[PointIndex - 1].Point.ToVector4f());
  TDPoint::Recalc();
  ShowPoint(*this, Found);
}

void TDPoint2Trace::LoadFromXml(TXmlDocument& Xml)
{
  TDPoint::LoadFromXml(Xml);
  PointIndex = ReadIntDef(PointIndexKey, -1);
}

void TDPoint2Trace::SaveToXml(TXmlDocument& Xml)
{
  TDPoint::SaveToXml(Xml);
  WriteIntDef(PointIndexKey, PointIndex);
}

// ---- TDPointCircleQie

TDPointCircleQie* TDPointCircleQie::CreateFromPointAndCircle(TDPoint* Point, TDCircle* Circle, int Index)
{
  auto* P = TDPoint::CreateAt<TDPointCircleQie>(QString(), 0, 0, 0, QString());
  P->Point = Point;
  P->Circle = Circle;
  P->Index = Index;
  NameFrom(P, "E");
  return P;
}

void TDPointCircleQie::Recalc()
{
  if (!Circle || !Point)
    return;
  // Only 2 selects the clockwise tangent; every other index, the default -1 included, gives the
  // counter-clockwise one.
  const auto Touch = Geometry::TangentPointXY(Point->Position, Circle->Position, Circle->R, Index != 2);
  SetExist(Touch.has_value());
  if (Touch) {
    // Assigned directly: no tail sample, Moved as it was.
    Position.X = static_cast<float>(Touch->X);
    Position.Y = static_cast<float>(Touch->Y);
    TDPoint::Recalc();
  }
  ShowPoint(*this, Touch.has_value());
}

void TDPointCircleQie::LoadFromXml(TXmlDocument& Xml)
{
  TDPoint::LoadFromXml(Xml);
  // The key is "Index" here, not the "PointIndex" of the other points; it must match the one in
  // SaveToXml for documents to read back.
  Index = ReadIntDef(QStringLiteral("Index"), -1);
}

void TDPointCircleQie::SaveToXml(TXmlDocument& Xml)
{
  TDPoint::SaveToXml(Xml);
  WriteIntDef(QStringLiteral("Index"), Index);
}
