/*
 * Moves points of a page as a controller's value runs through a window: by turning them about an
 * axis, by carrying one along the samples of a curve, or by shifting them. Recalc turns the value
 * into a progress from 0 to 1, and that into an angle, a sample position or a share of a vector.
 * The turn and the shift add just the difference from what they applied before, so CurrentAng and
 * LastProgress must match the points' present places. The curve motion keeps no such memory and
 * sets the place outright.
 */
#include "model/kinds/motions.h"

#include "model/NumText.h"
#include "model/Services.h"
#include "model/geometry/Transforms.h"
#include "model/kinds/lines.h"
#include "scene/Lines.h"
#include "scene/Texts.h"

#include <cmath>
#include <numbers>

VEXLOR_REGISTER_SHAPE_CLASS(TDAminateRotate, TDAminate);
VEXLOR_REGISTER_SHAPE_CLASS(TDAminateTrace, TDAminate);
VEXLOR_REGISTER_SHAPE_CLASS(TDAminateMove, TDAminate);

namespace {
// From the line's first end point to its second (reversed when the line is), not normalised; a
// two-point line from its points, so a line later in the page is not a pass behind.
TVector4f LineVector(TDLine& Line)
{
  if (Line.InheritsFrom(&TDLine2P::ClassInfo)) {
    auto& Line2P = static_cast<TDLine2P&>(Line);
    if (Line2P.StarPoint && Line2P.EndPoint) {
      const Geometry::TVec3 D = Geometry::TVec3(Line2P.EndPoint->Position) - Line2P.StarPoint->Position;
      return (Line.Reversed ? -D : D).ToVector4f();
    }
  }
  // For another kind of line, or with an end point missing, the line's own direction is used, and
  // Recalc brings it up to date first.
  Line.Recalc();
  return Line.Direction();
}
}  // namespace

// ---- TDAminateRotate

TDAminateRotate::TDAminateRotate(const TShapeClass& Exact) : TDAminate(Exact)
{
  MaxAng = 90;
  CurrentAng = 0;
  UseNormalFont();
  if (Page)
    Text = Page->NewName(QStringLiteral("旋转动画"), QStringLiteral("A1A2A3"));
  TurnedCurves = NewSceneNode<TGLLines>(Page ? Page->Root3D() : nullptr);
  TurnedCurves->AntiAliased = true;
  TurnedCurves->LineWidth = 2;
  TurnedCurves->LineColor = ColorFromWin(static_cast<unsigned>(PenColor), 1);
  TurnedCurves->NodeColor = TurnedCurves->LineColor;
  TurnedCurves->NodesAspect = TLineNodesAspect::lnaInvisible;
  TurnedCurves->Pickable = false;
  TurnedCurves->UseNodeColorForLines = true;
}

TDAminateRotate::~TDAminateRotate() = default;

QString TDAminateRotate::GetObjectNames() const
{
  QString S;
  for (const TShapeObj* Obj : Objects)
    if (IsInPage(Obj))
      S += Obj->GetName();
  return S;
}

float TDAminateRotate::GetAngle() const
{
  const double P = WindowProgress(ControllerValue(), MinValue, MaxValue, TWindowEdges::Inclusive);
  return float(-P * MaxAng * std::numbers::pi / 180);
}

TVector4f TDAminateRotate::RotateAbout(const TVector4f& P, const TVector4f& Centre, float Angle, const TVector4f& Axis)
{
  // Radians become degrees and the sign is turned back: halfway through the window with MaxAng 90,
  // GetAngle gives -0.785, which arrives here as 45. The W of P is kept.
  const std::optional<Geometry::TVec3> R =
      Geometry::RotateAboutAxis(P, Geometry::TLine{Centre, Axis}, -double(Angle) * 180 / std::numbers::pi);
  return R ? R->ToVector4f(P.W) : P;
}

void TDAminateRotate::AxisLine(TVector4f& Centre, TVector4f& Direction) const
{
  Centre = VectorMake(0, 0, 0);
  Direction = VectorMake(0, 1, 0);
  if (!Axis)
    return;
  if (Axis->InheritsFrom(&TDLine2P::ClassInfo)) {
    auto* Line = static_cast<TDLine2P*>(Axis.get());
    Direction = LineVector(*Line);
    Centre = Line->StarPoint ? Line->StarPoint->Position : Line->GetPoint1();
  } else if (Axis->InheritsFrom(&TDPoint::ClassInfo)) {
    Centre = static_cast<TDPoint*>(Axis.get())->Position;
    Direction = VectorMake(0, 0, 1);
  } else if (Axis->InheritsFrom(&TDLine::ClassInfo)) {
    auto* Line = static_cast<TDLine*>(Axis.get());
    // The direction comes before the centre because LineVector recalculates the line, and
    // GetPoint1 is then read from the fresh state.
    Direction = LineVector(*Line);
    Centre = Line->GetPoint1();
  }
}

void TDAminateRotate::Recalc()
{
  if (!AminateCtrl || Objects.isEmpty())
    return;
  TurnedCurves->ClearNodes();
  // Just the part not yet applied is turned: with -0.524 held and -0.785 wanted, Delta is -0.261,
  // about 15 degrees more. The points are already turned by CurrentAng, so the whole angle would
  // be added again on every pass.
  const float Delta = GetAngle() - CurrentAng;
  // An axis line without direction turns nothing (RotateAbout leaves the points), while the
  // angle still counts as applied, so nothing jumps once the line has a direction again.
  TVector4f C, A;
  // Read once before the loop, so the points all turn about the same line even when the axis hangs
  // on a listed point that moves.
  AxisLine(C, A);
  for (TShapeObj* Obj : Objects.list()) {
    if (!IsInPage(Obj))
      continue;
    if (Obj->InheritsFrom(&TDPoint::ClassInfo)) {
      auto* P = static_cast<TDPoint*>(Obj);
      P->SetPosition(RotateAbout(P->Position, C, Delta, A));
    } else if (Obj->InheritsFrom(&TDTrace::ClassInfo)) {
      // The samples themselves stay unturned, so their copies take the whole CurrentAng instead of
      // Delta.
      for (const TVector4f& S : static_cast<TDTrace*>(Obj)->Samples)
        TurnedCurves->AddNode(RotateAbout(S, C, CurrentAng, A));
    }
  }
  CurrentAng += Delta;
  TDAminate::Recalc();
}

void TDAminateRotate::UpdateAppearance()
{
  // Builds the caption anew and replaces the name given in the constructor. Points A and B without
  // an axis, at 90 degrees, read "AB绕Y轴旋转90°".
  QString Name = GetObjectNames();
  if (Axis)
    Name += QStringLiteral("绕") + Axis->GetName() + QStringLiteral("旋转");
  else
    Name += QStringLiteral("绕Y轴旋转");
  Text = Name + FloatToStrRounded(MaxAng, 2) + QStringLiteral("°");
  DisplayText = Text;
  TDAminate::UpdateAppearance();
}

bool TDAminateRotate::ParentsExist() const
{
  if (!TDAminate::ParentsExist())
    return false;
  for (const TShapeObj* Obj : Objects)
    if (IsInPage(Obj))
      return true;
  return false;
}

void TDAminateRotate::LoadFromXml(TXmlDocument& Xml)
{
  TDAminate::LoadFromXml(Xml);
  MaxAng = ReadFloat(QStringLiteral("MaxAng"), 0);
  // Belongs to the stored places of the points, which are already turned by it. Starting from 0,
  // the first Recalc would turn them by that angle a second time.
  CurrentAng = ReadFloat(QStringLiteral("CurrentAng"), 0);
}

void TDAminateRotate::SaveToXml(TXmlDocument& Xml)
{
  TDAminate::SaveToXml(Xml);
  WriteFloat(QStringLiteral("MaxAng"), MaxAng);
  WriteFloat(QStringLiteral("CurrentAng"), CurrentAng);
}

// ---- TDAminateTrace

TDAminateTrace::TDAminateTrace(const TShapeClass& Exact) : TDAminate(Exact)
{
  UseNormalFont();
  if (Page)
    Text = Page->NewName(QStringLiteral("轨迹动画"), QStringLiteral("A1A2A3"));
}

TDAminateTrace* TDAminateTrace::CreateForTrace(TDTrace* ATrace)
{
  auto* A = new TDAminateTrace();
  A->Trace = ATrace;
  return A;
}

bool TDAminateTrace::IsActive() const
{
  const double V = ControllerValue();
  return MinValue <= V && V <= MaxValue;
}

double TDAminateTrace::GetSamplePosition() const
{
  const int H = Trace ? int(Trace->Samples.size()) - 1 : 0;
  if (H <= 0)
    return 0;
  // A window of equal ends gives progress 0 at its value (WindowProgress), no NaN.
  const double P = WindowProgress(ControllerValue(), MinValue, MaxValue, TWindowEdges::Strict);
  // H is the index of the last sample: with five samples it is 4, and progress 0.6 gives 2.4, or
  // 1.6 when reversed.
  return H * (TraceReverse ? 1 - P : P);
}

// Sets an absolute place, so a point dragged off the curve returns to it on the next active pass.
// Outside the window the point is left where it is.
void TDAminateTrace::Recalc()
{
  // A curve of fewer than two samples does not move the point.
  if (!IsInPage(AminateCtrl) || !IsInPage(Trace) || !AminatePoint || Trace->Samples.size() < 2 || !IsActive())
    return;
  const int H = int(Trace->Samples.size()) - 1;
  const double Pos = GetSamplePosition();
  // Position 2.4 starts at sample 2 and goes 0.4 of the way to sample 3. The clamp and the test I
  // < H below keep the end of the curve from reading a sample past the last.
  const int I = std::clamp(int(std::floor(Pos)), 0, H);
  // From the frame of the curve's pieces to the frame of the points.
  auto ToPointFrame = [this](const TVector4f& S) {
    // The curve's pieces and the points may hang under different nodes, so a sample goes to
    // absolute coordinates first and from there into the root's frame.
    TVector4f P = PointMake(S.X, S.Y, S.Z);
    if (Trace->PieceLines)
      P = Trace->PieceLines->LocalToAbsolute(P);
    if (Page && Page->Root3D())
      P = Page->Root3D()->AbsoluteToLocal(P);
    return Geometry::TVec3(P);
  };
  Geometry::TVec3 P = ToPointFrame(Trace->Samples.at(I));
  if (Pos != I && I < H)
    P = Geometry::Lerp(P, ToPointFrame(Trace->Samples.at(I + 1)), Pos - I);
  AminatePoint->SetPosition(P.ToVector4f(AminatePoint->Position.W));
  TDAminate::Recalc();
}

void TDAminateTrace::UpdateAppearance()
{
  DisplayText = (AminatePoint ? AminatePoint->GetName() : QString()) + QStringLiteral("沿") +
                (Trace ? Trace->GetName() : QString()) + QStringLiteral("作轨迹运动");
  Text = DisplayText;
  TDAminate::UpdateAppearance();
}

void TDAminateTrace::LoadFromXml(TXmlDocument& Xml)
{
  TDAminate::LoadFromXml(Xml);
  showTraceLine = ReadBool(QStringLiteral("showTraceLine"), false);
  TraceReverse = ReadBool(QStringLiteral("TraceReverse"), false);
}

void TDAminateTrace::SaveToXml(TXmlDocument& Xml)
{
  TDAminate::SaveToXml(Xml);
  WriteBool(QStringLiteral("showTraceLine"), showTraceLine, false);
  WriteBool(QStringLiteral("TraceReverse"), TraceReverse, false);
}

// ---- TDAminateMove

TDAminateMove::TDAminateMove(const TShapeClass& Exact) : TDAminate(Exact)
{
  if (Page)
    Text = Page->NewName(QStringLiteral("平移动画"), QStringLiteral("A1A2A3"));
  LastProgress = 0;
}

TDAminateMove* TDAminateMove::CreateWithVector(float DX, float DY, float DZ)
{
  auto* A = new TDAminateMove();
  A->dx = DX;
  A->dy = DY;
  A->dz = DZ;
  return A;
}

void TDAminateMove::AddPoint(TDPoint* P)
{
  // Recalc moves each entry of the list, so a point listed twice would move twice as far.
  if (P && P->IsClass(&TDPoint::ClassInfo) && !Objects.contains(P))
    Objects.append(P);
}

void TDAminateMove::SetVectorObject(TShapeObj* Obj)
{
  // A point given here is just the start of the vector: until Vector2 is set too, Translation
  // gives zero and ParentsExist answers false. Null brings dx, dy and dz back into use.
  Vector1 = Obj;
  HasVector = Obj != nullptr;
}

double TDAminateMove::GetProgress() const
{
  // A window of equal ends gives progress 0 at its value (WindowProgress), no NaN.
  return WindowProgress(ControllerValue(), MinValue, MaxValue, TWindowEdges::Strict);
}

TVector4f TDAminateMove::Translation() const
{
  if (Vector1 && Vector1->InheritsFrom(&TDLine::ClassInfo))
    return LineVector(*static_cast<TDLine*>(Vector1.get()));
  if (Vector1 && Vector1->InheritsFrom(&TDPoint::ClassInfo)) {
    const TVector4f& A = static_cast<TDPoint*>(Vector1.get())->Position;
    return Vector2 ? VectorMake(Vector2->Position.X - A.X, Vector2->Position.Y - A.Y, Vector2->Position.Z - A.Z)
                   : VectorMake(0, 0, 0);
  }
  return VectorMake(dx, dy, dz);
}

void TDAminateMove::Recalc()
{
  const double Progress = GetProgress();
  // -1 lies outside the range of a progress and marks a loaded animation. Its first pass counts
  // the current progress as applied, so Delta is 0 and the stored places stay.
  if (LastProgress == -1)
    LastProgress = float(Progress);
  const double Delta = Progress - LastProgress;
  // With the vector (4, 0, 0), 0.25 applied and progress now 0.75, Delta is 0.5 and each point
  // moves 2 along x. A falling progress makes Delta negative and moves the points back.
  const Geometry::TVec3 Step = Geometry::TVec3(Translation()) * Delta;
  for (TDPoint* P : Objects.list()) {
    if (!IsInPage(P))
      continue;
    P->SetPosition((Geometry::TVec3(P->Position) + Step).ToVector4f(P->Position.W));
    P->Recalc();
  }
  LastProgress = float(Progress);
}

void TDAminateMove::UpdateAppearance()
{
  DisplayText = Text;
  TDAminate::UpdateAppearance();
}

bool TDAminateMove::ParentsExist() const
{
  if (!TDAminate::ParentsExist() || Objects.isEmpty())
    return false;
  // A vector from a point needs its end point; a lost vector object took the animation with it.
  return !(Vector1 && Vector1->InheritsFrom(&TDPoint::ClassInfo) && !Vector2);
}

void TDAminateMove::LoadFromXml(TXmlDocument& Xml)
{
  TDAminate::LoadFromXml(Xml);
  dx = ReadFloat(QStringLiteral("dx"), 0);
  dy = ReadFloat(QStringLiteral("dy"), 0);
  dz = ReadFloat(QStringLiteral("dz"), 0);
  HasVector = Vector1 != nullptr;
  // SaveToXml writes no applied progress, unlike the rotation with its CurrentAng, so the first
  // Recalc has to take it from the controller.
  LastProgress = -1;
}

void TDAminateMove::SaveToXml(TXmlDocument& Xml)
{
  TDAminate::SaveToXml(Xml);
  WriteFloat(QStringLiteral("dx"), dx);
  WriteFloat(QStringLiteral("dy"), dy);
  WriteFloat(QStringLiteral("dz"), dz);
}
