/*
 * Computes curves that are guided by points: a spline or Bezier curve over a list of points, and a
 * coil between two end points. A refresh gathers the positions, has the geometry functions compute
 * the curve and copies it into Samples through a shared check whose result helps decide whether
 * the shape exists. The base trace builds its lines afterwards, so Samples and existence must be
 * settled before it is called. The fitted curve also keeps cubes on its points and restyles them
 * when hover, selection, existence or visibility changes.
 */
#include "model/kinds/fitted.h"

#include "model/geometry/Fitted.h"

#include <algorithm>
#include <vector>

using namespace Geometry;

VEXLOR_REGISTER_SHAPE_CLASS(TDTraceBezier, TDTrace);
VEXLOR_REGISTER_SHAPE_CLASS(TDSpring, TDTrace);

namespace {

// Samples := Curve when every node is finite in single precision; false (and no samples) else.
bool TakeSamples(TDTrace& Trace, const std::vector<TVec3>& Curve)
{
  // Nodes are tested after conversion to the single precision form in which they are stored. One
  // bad node discards those already taken, so Samples holds either the whole curve or nothing.
  Trace.Samples.clear();
  for (const TVec3& P : Curve) {
    const TVector4f S = P.ToVector4f();
    if (!IsFinitePoint(S)) {
      Trace.Samples.clear();
      return false;
    }
    Trace.Samples.append(S);
  }
  // An empty curve ends here as well: it leaves no samples yet returns true, so the caller has to
  // check for itself that there was something to draw.
  return true;
}

}  // namespace

// ---- TDTraceBezier

const QString TDTraceBezier::BezierMode = QStringLiteral("贝塞尔");
const QString TDTraceBezier::SplineModeText = QStringLiteral("三次样条");

TDTraceBezier::TDTraceBezier(const TShapeClass& Exact) : TDTrace(Exact)
{
  BrushStyle = bsFilled;
  BrushColor = TDPoint::ConstructedPointColor;
  Text = QStringLiteral("拟合曲线");
  PointMarks = NewSceneNode<TGLLines>(Page ? Page->RootJin() : nullptr);
  PointMarks->SplineMode = TLineSplineMode::lsmPoints;
  PointMarks->NodesAspect = TLineNodesAspect::lnaCube;
  PointMarks->NodeSize = 0.2f;
  PointMarks->Pickable = false;
  PointMarks->Visible = false;
}

TDTraceBezier* TDTraceBezier::CreateThrough(const QList<TDPoint*>& Points, const QString& Mode)
{
  auto* T = new TDTraceBezier();
  T->SplineMode = Mode;
  for (TDPoint* P : Points)
    T->AddPoint(P);
  return T;
}

void TDTraceBezier::AddPoint(TShapeObj* P)
{
  AppendToPointData(Page, PointData, Points, P);
}

QString TDTraceBezier::ListToText() const
{
  return PointDataText(Page, Points);
}

// Points that were freed have left the list already.
bool TDTraceBezier::ParentsExist() const
{
  return TDTrace::ParentsExist() && Points.size() >= 3;
}

void TDTraceBezier::UpdateLines()
{
  std::vector<TVec3> Nodes;
  bool All = true;
  for (const TDPoint* P : Points) {
    Nodes.emplace_back(P->Position);
    All = All && P->Exist;
  }
  // Computed even when a point does not exist. In that case an empty curve is passed on to clear
  // the samples, and the final test of All keeps the shape from existing, because an empty curve
  // alone would pass TakeSamples.
  const std::vector<TVec3> Curve =
      IsBezier() ? BezierCurve(Nodes, FittedDivisions) : CubicSplineThrough(Nodes, FittedDivisions);
  // A point that does not exist leaves the curve undefined: it is not drawn.
  SetExist(TakeSamples(*this, All ? Curve : std::vector<TVec3>()) && All);
  TDTrace::UpdateLines();
  // Has to follow the base call, which would otherwise leave its tube in place next to the cubes
  // that mark the selection here.
  ClearNodes(false, false, true);
  PointMarks->ClearNodes();
  if (Exist)
    for (const TVec3& P : Nodes)
      PointMarks->AddNode(P.ToAffine());
  // SetExist has already run ShowMarks, but on the old nodes. The nodes just added need their
  // colour too.
  ShowMarks();
}

void TDTraceBezier::Recalc()
{
  UpdateLines();
  TDTrace::Recalc();
}

void TDTraceBezier::UpdateAppearance()
{
  UpdateLines();
  TDTrace::UpdateAppearance();
}

void TDTraceBezier::ShowMarks()
{
  // Hover takes precedence over selection in the colour below, and a curve that is hidden or does
  // not exist shows no cubes in either state.
  const bool Shown = (Highlighted || Selected) && Visible && Exist;
  PointMarks->Visible = Shown;
  PointMarks->NodeColor = !Shown ? ColorFromWin(static_cast<unsigned>(PenColor))
                          : Highlighted ? HoverColour
                                        : SelectionColour;
  for (int I = 0; I < PointMarks->NodeCount(); ++I)
    PointMarks->SetNodeColor(I, PointMarks->NodeColor);
}

void TDTraceBezier::SetHighlight(bool Value)
{
  TDTrace::SetHighlight(Value);
  ShowMarks();
}

void TDTraceBezier::SetSelected(bool Value)
{
  // Calls TShapeObj directly, past TDTrace. The SetHighlight call that follows ends any hover and,
  // through ShowMarks, brings the cubes in line with the new selection.
  TShapeObj::SetSelected(Value);
  SetHighlight(false);
}

void TDTraceBezier::SetExist(bool Value)
{
  TDTrace::SetExist(Value);
  ShowMarks();
}

void TDTraceBezier::SetVisible(bool Value)
{
  TDTrace::SetVisible(Value);
  ShowMarks();
}

void TDTraceBezier::LoadFromXml(TXmlDocument& Xml)
{
  TDTrace::LoadFromXml(Xml);
  PointData = ReadText(QStringLiteral("PointData"));
  SplineMode = ReadText(QStringLiteral("SplineMode"));
}

void TDTraceBezier::SaveToXml(TXmlDocument& Xml)
{
  TDTrace::SaveToXml(Xml);
  PointData = ListToText();
  WriteText(QStringLiteral("SplineMode"), SplineMode);
}

// ---- TDSpring

TDSpring* TDSpring::CreateFromPoints(TDPoint* StartPoint, TDPoint* EndPoint, int CircleCount, float R)
{
  auto* S = new TDSpring();
  S->StarPoint = StartPoint;
  S->EndPoint = EndPoint;
  // The same upper limit is applied on loading, so neither way of making a spring exceeds it.
  S->CircleCount = std::min(CircleCount, MaxSpringCoils);
  S->R = R;
  S->HeadL = 0.3f;
  S->EndL = 0.7f;
  S->Text = QStringLiteral("弹簧") + (StartPoint ? StartPoint->GetLabel() : QString()) +
            (EndPoint ? EndPoint->GetLabel() : QString());
  return S;
}

void TDSpring::UpdateLines()
{
  Samples.clear();
  if (StarPoint && EndPoint) {
    const std::optional<std::vector<TVec3>> Coil =
        SpringCoil(StarPoint->Position, EndPoint->Position, {CircleCount, R, HeadL, EndL});
    // Coincident end points give the coil no axis: the spring is not drawn.
    const bool Ends = StarPoint->Exist && EndPoint->Exist;
    // The order of the tests matters: Coil is checked before it is dereferenced, and TakeSamples
    // is reached only when both ends exist. In the other cases Samples stays empty from the clear
    // above.
    SetExist(Ends && Coil && TakeSamples(*this, *Coil));
  } else {
    SetExist(false);
  }
  TDTrace::UpdateLines();
  ClearNodes(false, true, true);
}

void TDSpring::Recalc()
{
  UpdateLines();
  TDTrace::Recalc();
}

void TDSpring::LoadFromXml(TXmlDocument& Xml)
{
  TDTrace::LoadFromXml(Xml);
  // Only the upper limit is applied, so the default of -1 for an absent key passes through
  // unchanged.
  CircleCount = std::min(ReadIntDef(QStringLiteral("CircleCount"), -1), MaxSpringCoils);
  R = ReadFloat(QStringLiteral("R"), 0);
  HeadL = ReadFloat(QStringLiteral("HeadL"), 0);
  EndL = ReadFloat(QStringLiteral("EndL"), 0);
}

void TDSpring::SaveToXml(TXmlDocument& Xml)
{
  TDTrace::SaveToXml(Xml);
  WriteIntDef(QStringLiteral("CircleCount"), CircleCount);
  WriteFloat(QStringLiteral("R"), R);
  WriteFloat(QStringLiteral("HeadL"), HeadL);
  WriteFloat(QStringLiteral("EndL"), EndL);
}
