/*
 * Builds solids of revolution in two stages: first the body's frame and its profile nodes, then
 * the look and the angles. The derived solids do the first stage, taking the frame from AxisFrame
 * or StandUpright and handing their nodes to SetProfile; TDRotateCube::UpdateAppearance does the
 * second and needs at least two nodes. The solid of points builds its profile in Recalc, the solid
 * of a curve in UpdateAppearance, which its Recalc calls as well. The sphere stands apart and is
 * set from its own centre and radius.
 */
#include "model/kinds/revolution.h"

#include "model/NumText.h"
#include "model/geometry/Revolution.h"
#include "model/kinds/lines.h"
#include "model/kinds/points.h"
#include "model/kinds/solids.h"
#include "model/kinds/traces.h"

#include <cmath>

VEXLOR_REGISTER_BASE_CLASS(TDRotateCube, TShapeObj);
VEXLOR_REGISTER_SHAPE_CLASS(TDRotateCubeByPoints, TDRotateCube);
VEXLOR_REGISTER_SHAPE_CLASS(TDRotateCubeByTrace, TDRotateCube);
VEXLOR_REGISTER_SHAPE_CLASS(TDBall, TShapeObj);

// ---- TDRotateCube

TDRotateCube::TDRotateCube(const TShapeClass& Exact) : TShapeObj(Exact)
{
  if (Page)
    Dimension = Page->D2D3;
  BrushStyle = bsFilled;
  ReseedSolidRandom();
  const int Red = SolidRandomBelow(255), Green = SolidRandomBelow(255), Blue = SolidRandomBelow(255);
  // Red sits in the lowest byte: Red = 10, Green = 20 and Blue = 30 give 0x1E140A.
  BrushColor = static_cast<TColor>(Red | Green << 8 | Blue << 16);
  Alpha = 0.9f;
  RevolutionBody = NewSceneNode<TGLRevolutionSolid>(Page ? Page->Root3D() : nullptr);
  RevolutionBody->Slices = 64;
  RevolutionBody->Parts = rspOutside;
  RevolutionBody->Material.BlendingMode = TBlendingMode::bmTransparency;
  RevolutionBody->Material.FaceCulling = TFaceCulling::fcNoCull;
  RevolutionBody->TagObject = this;
  if (Page)
    Text = Page->NewName(QStringLiteral("旋转体"), QStringLiteral("A1A2A3"));
}

TDRotateCube::~TDRotateCube()
{
}

// Origin and Dir may have been written even when the result is false, so callers must test the
// result before using them. A direction that is not a number fails too, because its length does
// not compare greater than 0.
bool TDRotateCube::AxisFrame(TVector4f& Origin, TVector4f& Dir) const
{
  if (!Axis || !IsInPage(Axis))
    return false;
  Origin = Axis->GetPoint1();
  Dir = Axis->UnitDirection();
  return IsFinitePoint(Origin) && VectorLength(Dir) > 0;
}

void TDRotateCube::StandUpright()
{
  // The body keeps the frame of an earlier axis line, so position and up direction are both set
  // back when the line is gone.
  RevolutionBody->Position = PointMake(0, 0, 0);
  RevolutionBody->SetUp(0, 1, 0);
}

std::optional<TAffineVector> TDRotateCube::ProfileNode(const TVector4f& P, const TVector4f& Origin,
                                                      const TVector4f& Dir)
{
  // With the axis through (1, 0, 0) along (0, 1, 0), the point (4, 2, 0) becomes the node (3, 2,
  // 0): 3 from the axis, 2 along it.
  const std::optional<Geometry::TAxisPlace> Place =
      Geometry::PlaceAboutAxis(P, Geometry::TLine{Geometry::TVec3(Origin), Geometry::TVec3(Dir)});
  if (!Place)
    return std::nullopt;
  return TAffineVector{static_cast<float>(Place->Radius), static_cast<float>(Place->Height), 0};
}

void TDRotateCube::SetProfile(const QList<TAffineVector>& Nodes)
{
  TGLRevolutionSolid& Body = *RevolutionBody;
  // The counts are compared first, which keeps Nodes.at(I) in range below; the nodes are then
  // compared in order, so a reordered profile counts as a new one.
  bool Same = Body.NodeCount() == Nodes.size();
  for (int I = 0; Same && I < Nodes.size(); ++I)
    Same = Body.Node(I).AsAffineVector() == Nodes.at(I);
  if (Same)
    return;
  Body.ClearNodes();
  for (const TAffineVector& Node : Nodes)
    Body.AddNode(Node);
}

void TDRotateCube::SetSelected(bool Value)
{
  // The base call comes first because the ambient colour below is chosen by Selected.
  TShapeObj::SetSelected(Value);
  RevolutionBody->Material.FrontProperties.Ambient =
      Selected ? ColorFromWin(static_cast<unsigned>(BrushColor)) : ColorMake(0, 0, 0, 1);
}

void TDRotateCube::UpdateAppearance()
{
  TGLRevolutionSolid& Body = *RevolutionBody;
  // With fewer than two nodes nothing below runs, the base call included, and a SweepFactor
  // already set stays pending for a later refresh.
  if (Body.NodeCount() < 2)
    return;
  Body.SplineMode = SmoothNode ? TLineSplineMode::lsmCubicSpline : TLineSplineMode::lsmLines;
  Body.Parts = RotateFace ? rspOutside : rspOutside | rspStartPolygon | rspStopPolygon;
  SetMaterialColor(&Body, BrushColor, Alpha);
  const float Sweep = RotateAng * SweepFactor;
  // A negative sweep swaps the ends so that the start stays below the stop. StarAng = 30,
  // RotateAng = -90 and SweepFactor = 0.5 give Sweep = -45 and the range -15..30; RotateAng = 90
  // gives 30..75. The sign is taken from RotateAng, so this order relies on a SweepFactor that is
  // not negative.
  const float Start = RotateAng >= 0 ? StarAng : StarAng + Sweep;
  const float Stop = RotateAng >= 0 ? StarAng + Sweep : StarAng;
  // Angles that are not numbers (from a document) draw nothing rather than a broken mesh.
  const bool Finite = std::isfinite(Start) && std::isfinite(Stop);
  Body.StartAngle = Finite ? Start : 0;
  Body.StopAngle = Finite ? Stop : 0;
  Body.Visible = Visible && Finite;
  // The factor holds for one refresh: unless it is set again, the next one draws the full
  // RotateAng.
  SweepFactor = 1;
  TShapeObj::UpdateAppearance();
}

void TDRotateCube::LoadFromXml(TXmlDocument& Xml)
{
  TShapeObj::LoadFromXml(Xml);
  StarAng = ReadFloat(QStringLiteral("StarAng"), 0);
  // "RotateAng" wins over "MaxAng", and 360 applies only when both are absent.
  RotateAng = ReadFloat(QStringLiteral("RotateAng"), ReadFloat(QStringLiteral("MaxAng"), 360));
  SmoothNode = ReadBool(QStringLiteral("SmoothNode"), true);
  RotateFace = ReadBool(QStringLiteral("RotateFace"), false);
}

void TDRotateCube::SaveToXml(TXmlDocument& Xml)
{
  TShapeObj::SaveToXml(Xml);
  WriteFloat(QStringLiteral("Alpha"), Alpha);
  WriteFloat(QStringLiteral("StarAng"), StarAng);
  // Written also when 0: a missing key reads as a full turn.
  if (std::isfinite(RotateAng))
    XmlNode.SetAttribute(QStringLiteral("RotateAng"), FloatToStr(RotateAng));
  // The defaults given here must match those in LoadFromXml, not the values of a new solid:
  // RotateFace starts true but reads false when absent, so true has to be written.
  WriteBool(QStringLiteral("SmoothNode"), SmoothNode, true);
  WriteBool(QStringLiteral("RotateFace"), RotateFace, false);
}

// ---- TDRotateCubeByPoints

TDRotateCubeByPoints::TDRotateCubeByPoints(const TShapeClass& Exact) : TDRotateCube(Exact)
{
  SmoothNode = false;
}

TDRotateCubeByPoints* TDRotateCubeByPoints::CreateFromPointData(const QString& PointData)
{
  auto* Solid = new TDRotateCubeByPoints();
  if (Solid->Page) {
    QList<TDPoint*> Listed;
    QString Names;
    // This only fills the list; the profile nodes come with the next Recalc.
    Solid->Page->IndexTextToListAs<TDPoint>(PointData, Listed, Names);
    Solid->Points = Listed;
  }
  return Solid;
}

void TDRotateCubeByPoints::GetProfileNames(QString& S) const
{
  S.clear();
  for (const TDPoint* P : Points)
    if (IsInPage(P))
      S += P->GetLabel();
}

void TDRotateCubeByPoints::Recalc()
{
  TGLRevolutionSolid& Body = *RevolutionBody;
  QList<TAffineVector> Nodes;
  if (Points.size() < 2) {
    // The empty profile makes UpdateAppearance return early.
    SetProfile(Nodes);
    return;
  }
  TVector4f Origin, Dir;
  if (AxisFrame(Origin, Dir)) {
    Body.SetUp(Dir);
    Body.Position = PointMake(Origin.X, Origin.Y, Origin.Z);
    // Angle 0 faces the point farthest from the axis (the first of equals; the origin when every
    // point lies on the axis).
    Geometry::TVec3 Farthest;
    double Widest = 0;
    for (const TDPoint* P : Points)
      if (const std::optional<TAffineVector> Node = ProfileNode(P->Position, Origin, Dir)) {
        Nodes.append(*Node);
        // The strict comparison keeps the first of equals: distances 1, 3, 3 choose the second
        // point.
        if (Node->X > Widest) {
          Widest = Node->X;
          Farthest = P->Position;
        }
      }
    // A profile on its axis has no side to face: the body keeps a direction across the axis.
    const Geometry::TVec3 Facing = Geometry::Cross(Dir, Geometry::TVec3(Origin) - Farthest);
    if (Geometry::Length(Facing) > 1e-6)
      Body.SetDirection(Facing.ToVector4f());
  } else {
    StandUpright();
    for (const TDPoint* P : Points)
      Nodes.append(P->Position.Affine());
    // Undoes the facing left by an earlier axis line.
    Body.SetDirection(0, 0, 1);
  }
  SetProfile(Nodes);
}

bool TDRotateCubeByPoints::ParentsExist() const { return TDRotateCube::ParentsExist() && Points.size() >= 2; }

// ---- TDRotateCubeByTrace

TDRotateCubeByTrace* TDRotateCubeByTrace::CreateFromTrace(TDTrace* Trace)
{
  auto* Solid = new TDRotateCubeByTrace();
  Solid->SmoothNode = false;
  Solid->Trace = Trace;
  Solid->RevolutionBody->Parts = rspOutside;
  return Solid;
}

void TDRotateCubeByTrace::Recalc()
{
  // This already spends SweepFactor when the profile has two nodes or more, so a factor meant for
  // a refresh has to be set after Recalc.
  UpdateAppearance();
  TDRotateCube::Recalc();
}

void TDRotateCubeByTrace::UpdateAppearance()
{
  TGLRevolutionSolid& Body = *RevolutionBody;
  QList<TAffineVector> Nodes;
  if (!Trace) {
    SetProfile(Nodes);
    return;
  }
  // The samples are read below, so the curve has to be brought up to date first.
  Trace->UpdateLines();
  TVector4f Origin, Dir;
  if (AxisFrame(Origin, Dir)) {
    Body.SetUp(Dir);
    Body.Position = PointMake(Origin.X, Origin.Y, Origin.Z);
    // A sample that gives no node is skipped, and its neighbours become adjacent in the profile.
    for (const TVector4f& Sample : Trace->Samples)
      if (const std::optional<TAffineVector> Node = ProfileNode(Sample, Origin, Dir))
        Nodes.append(*Node);
  } else {
    StandUpright();
    for (const TVector4f& Sample : Trace->Samples)
      if (IsFinitePoint(Sample))
        Nodes.append(Sample.Affine());
  }
  SetProfile(Nodes);
  TDRotateCube::UpdateAppearance();
}

// ---- TDBall

TDBall::TDBall(const TShapeClass& Exact) : TShapeObj(Exact)
{
  BallSphere = NewSceneNode<TGLSphere>(Page ? Page->Root3D() : nullptr);
  BallSphere->Slices = 36;
  BallSphere->Stacks = 36;
  BallSphere->Material.BlendingMode = TBlendingMode::bmTransparency;
  BallSphere->TagObject = this;
  // This radius lasts until the first UpdateAppearance, which takes it from r; r starts at 0, so a
  // ball without a loaded radius is then hidden.
  BallSphere->Radius = 2;
  BallSphere->Material.FrontProperties.Diffuse = ColorMake(1, 0.5f, 0, 0.8f);
  Alpha = 0.8f;
  BrushColor = 0x0080FF;  // RGB(255, 128, 0)
}

TDBall::~TDBall()
{
}

void TDBall::UpdateAppearance()
{
  TGLSphere& Sphere = *BallSphere;
  const bool Finite = IsFinitePoint(Position) && std::isfinite(r);
  // Values that are not finite are kept from the scene node: it goes to the origin with radius 0
  // and is hidden below. For finite values, r = 2 draws 1.99.
  Sphere.Position = Finite ? PointMake(Position.X, Position.Y, Position.Z) : PointMake(0, 0, 0);
  // Drawn just inside its radius; a radius below 0.01 draws no sphere.
  Sphere.Radius = Finite ? std::max(r - 0.01f, 0.0f) : 0;
  Sphere.Material.FrontProperties.Ambient =
      Selected ? ColorFromWin(static_cast<unsigned>(BrushColor)) : ColorMake(0, 0, 0, 1);
  SetMaterialColor(&Sphere, BrushColor, Alpha);
  Sphere.Visible = Visible && Finite && Sphere.Radius > 0;
  TShapeObj::UpdateAppearance();
}

void TDBall::LoadFromXml(TXmlDocument& Xml)
{
  TShapeObj::LoadFromXml(Xml);
  r = ReadFloat(QStringLiteral("r"), 0);
  ReadVector4(QStringLiteral("Position"), Position, 0, 0, 0);
}

void TDBall::SaveToXml(TXmlDocument& Xml)
{
  TShapeObj::SaveToXml(Xml);
  WriteFloat(QStringLiteral("r"), r);
  WriteVector4(QStringLiteral("Position"), Position);
}
