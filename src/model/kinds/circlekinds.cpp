#include "model/kinds/circlekinds.h"

#include "model/NumText.h"
#include "model/geometry/Constructions.h"
#include "model/geometry/Revolution.h"
#include "model/kinds/formulas.h"
#include "model/kinds/lines.h"
#include "model/kinds/measures.h"
#include "model/kinds/points.h"
#include "model/kinds/revolution.h"
#include "scene/Solids.h"

#include <cmath>

VEXLOR_REGISTER_SHAPE_CLASS(TDCircle3P, TDCircle);
VEXLOR_REGISTER_SHAPE_CLASS(TDCircle1P, TDCircle);
VEXLOR_REGISTER_SHAPE_CLASS(TDCircle2P, TDCircle);
VEXLOR_REGISTER_SHAPE_CLASS(TDCircleM, TDCircle1P);
VEXLOR_REGISTER_SHAPE_CLASS(TDCircleRotate, TDCircle);

namespace {
// The value of a formula text; 0 when it does not evaluate.
float ValueOf(const QString& Text)
{
  float Value = 0;
  return TDCaculate::EvaluateText(Text, Value) ? Value : 0.0f;
}

bool Exists(const TDPoint* P) { return P && P->Exist; }

// The end of every kind's UpdateCircle: a radius that is not a positive number leaves R 0, so
// the base draws no outline and no fill, and the circle does not exist until it has one again.
void SettleRadius(TDCircle& C, bool PartsExist)
{
  if (!(C.R > 0) || !std::isfinite(C.R))
    C.R = 0;
  if (!IsFinitePoint(C.Position))
    C.Position = VectorMake(0, 0, 0);
  C.SetExist(PartsExist && C.R > 0);
}

QString LabelOf(const TDPoint* P) { return P ? P->GetLabel() : QString(); }
}  // namespace

// ---- TDCircle3P

TDCircle3P* TDCircle3P::CreateFromPoints(TDPoint* Point1, TDPoint* Point2, TDPoint* Point3)
{
  auto* C = new TDCircle3P();
  C->ArcMode = true;
  C->Point1 = Point1;
  C->Point2 = Point2;
  C->Point3 = Point3;
  C->Text = QStringLiteral("弧") + LabelOf(Point1) + LabelOf(Point2) + LabelOf(Point3);
  return C;
}

void TDCircle3P::UpdateCircle()
{
  if (!Point1 || !Point2 || !Point3)
    return;
  const TVector4f A = Point1->Position;
  // Collinear or coincident points have no circle: R 0, so nothing is drawn and the circle does
  // not exist; the centre and the frame stay where they were.
  const std::optional<Geometry::TCircle> Found = Geometry::CircleThrough(A, Point2->Position, Point3->Position);
  if (Found) {
    Position = Found->Centre.ToVector4f();
    R = static_cast<float>(Found->Radius);
    SetFrameDirection(Found->Normal.ToVector4f());
    SetFrameUp((Geometry::TVec3(A) - Found->Centre).ToVector4f());
  } else {
    R = 0;
  }
  // The sweep runs to Point3's angle in the circle's own frame, whatever plane the circle lies in.
  if (Found && ArcMode)
    if (const std::optional<double> Sweep =
            Geometry::AngleInFrame(Point3->Position, Found->Centre, Geometry::TVec3(Disk->Right()),
                                   Geometry::TVec3(Disk->Up()))) {
      CenterAngValue = static_cast<float>(*Sweep);
      CenterAngStr = FloatToStr(CenterAngValue);
    }
  SettleRadius(*this, Exists(Point1) && Exists(Point2) && Exists(Point3));
  TDCircle::UpdateCircle();
}

void TDCircle3P::UpdateAppearance()
{
  FollowsVariables = true;
  TDCircle::UpdateAppearance();
}

// ---- TDCircle1P

TDCircle1P::TDCircle1P(const TShapeClass& Exact) : TDCircle(Exact) {}

TDCircle1P* TDCircle1P::CreateWithRadius(TDPoint* Center, float R, float Sweep, float Start)
{
  auto* C = new TDCircle1P();
  C->Center = Center;
  C->R = std::isfinite(R) ? R : 0;
  C->Text = QStringLiteral("圆") + LabelOf(Center);
  C->StarAngStr = FloatToStr(Start);
  C->CenterAngStr = FloatToStr(Sweep);
  C->RStr = FloatToStr(RoundToDecimals(C->R, 3));
  C->SetDirectionObject(nullptr);
  const bool Space = C->Page && C->Page->Is3D();
  C->Direction = Space ? VectorMake(0, -1, 0) : VectorMake(0, 0, -1);
  C->SetFrameDirection(C->Direction);
  C->Up = VectorMake(1, 0, 0);
  return C;
}

void TDCircle1P::SetDirectionObject(TShapeObj* Obj)
{
  Vector1 = Obj;
  DirectionIsLine = Obj != nullptr;
  if (Obj && Obj->InheritsFrom(&TDLine::ClassInfo))
    Vector2 = nullptr;
}

void TDCircle1P::UpdateCircle()
{
  if (!Center)
    return;
  Position = Center->Position;
  SettleRadius(*this, Exists(Center));
  TDCircle::UpdateCircle();
}

void TDCircle1P::UpdateAppearance()
{
  FollowsVariables = TDCaculate::NameIsUsed(RStr, Page) || TDCaculate::NameIsUsed(CenterAngStr, Page) ||
                     TDCaculate::NameIsUsed(StarAngStr, Page);
  if (!RStr.isEmpty())
    R = ValueOf(RStr);
  TDCircle::UpdateAppearance();
}

void TDCircle1P::Recalc()
{
  // The plane first, so the outline rebuilt below lies in it. A direction object without a
  // direction (a line of coincident ends, two coincident points) keeps the normal it gave last.
  if (DirectionIsLine && Vector1) {
    std::optional<Geometry::TVec3> Normal;
    if (auto* Line = Vector1.As<TDLine>())
      Normal = Geometry::Normalized(Line->UnitDirection());
    else if (auto* First = Vector1.As<TDPoint>(); First && Vector2)
      Normal = Geometry::Normalized(Geometry::TVec3(Vector2->Position) - First->Position);
    if (Normal)
      Direction = Normal->ToVector4f();
  }
  const TVector4f WasDirection = Disk->Direction(), WasUp = Disk->Up();
  if (VectorUp && IsInPage(VectorUp))
    if (const std::optional<Geometry::TVec3> U = Geometry::Normalized(VectorUp->UnitDirection()))
      SetFrameUp(U->ToVector4f());
  if (IsClass(&TDCircle1P::ClassInfo))
    SetFrameDirection(Direction);
  const bool Turned = !(Disk->Direction() == WasDirection) || !(Disk->Up() == WasUp);
  const bool Moved = Center && Center->Moved;
  TDCircle::Recalc();
  if (!FollowsVariables && (Moved || Turned))
    UpdateAppearance();
}

bool TDCircle1P::ParentsExist() const
{
  if (!TDCircle::ParentsExist())
    return false;
  if (!DirectionIsLine)
    return true;
  if (!Vector1 || !IsInPage(Vector1))
    return false;
  return !Vector1->InheritsFrom(&TDPoint::ClassInfo) || (Vector2 && IsInPage(Vector2));
}

void TDCircle1P::LoadFromXml(TXmlDocument& Xml)
{
  TDCircle::LoadFromXml(Xml);
  RStr = ReadText(QStringLiteral("RStr"));
  ReadVector4(QStringLiteral("Direction"), Direction, 0, 0, 0);
  ReadVector4(QStringLiteral("Up"), Up, 0, 0, 0);
  // The references are read by the base: the normal comes from an object exactly when one is
  // named.
  SetDirectionObject(Vector1);
}

void TDCircle1P::SaveToXml(TXmlDocument& Xml)
{
  TDCircle::SaveToXml(Xml);
  WriteText(QStringLiteral("RStr"), RStr);
  WriteVector4(QStringLiteral("Direction"), Direction);
  WriteVector4(QStringLiteral("Up"), Up);
}

// ---- TDCircle2P

TDCircle2P* TDCircle2P::CreateFromPoints(TDPoint* Center, TDPoint* ControlPoint)
{
  auto* C = new TDCircle2P();
  C->Center = Center;
  C->ControlPoint = ControlPoint;
  C->Text = QStringLiteral("圆") + LabelOf(Center) + LabelOf(ControlPoint);
  C->CenterAngStr = QStringLiteral("360");
  C->StarAngStr = QStringLiteral("0");
  C->TurnAngStr = C->Page && C->Page->Is3D() ? QStringLiteral("90") : QStringLiteral("180");
  return C;
}

void TDCircle2P::UpdateCircle()
{
  if (!Center || !ControlPoint)
    return;
  const Geometry::TVec3 Radial = Geometry::TVec3(ControlPoint->Position) - Center->Position;
  R = static_cast<float>(Geometry::Length(Radial));
  // Closer points would give angle 0 a direction from rounding: the last one stays.
  if (R > 0.1f)
    SetFrameUp(Radial.ToVector4f());
  if (TurnAngStr.isEmpty())
    TurnAngStr = FloatToStr(FrameTurnAngle());
  SetFrameTurnAngle(ValueOf(TurnAngStr));
  Position = Center->Position;
  SettleRadius(*this, Exists(Center) && Exists(ControlPoint));
  TDCircle::UpdateCircle();
}

void TDCircle2P::LoadFromXml(TXmlDocument& Xml)
{
  TDCircle::LoadFromXml(Xml);
  TurnAngStr = ReadText(QStringLiteral("TurnAngStr"));
}

void TDCircle2P::SaveToXml(TXmlDocument& Xml)
{
  TDCircle::SaveToXml(Xml);
  WriteText(QStringLiteral("TurnAngStr"), TurnAngStr);
}

// ---- TDCircleM

TDCircleM* TDCircleM::CreateWithRadiusOf(TDPoint* Center, TShapeObj* Refer)
{
  auto* C = new TDCircleM();
  const bool Space = C->Page && C->Page->Is3D();
  C->Direction = Space ? VectorMake(0, 1, 0) : VectorMake(0, 0, 1);
  C->Center = Center;
  C->Text = QStringLiteral("圆") + LabelOf(Center);
  C->Refer = Refer;
  C->RStr = FloatToStr(C->ReferRadius());
  C->CenterAngStr = QStringLiteral("360");
  return C;
}

float TDCircleM::ReferRadius() const
{
  float Value = 0;
  if (auto* Measure = Refer.As<TDMeasure>())
    Value = Measure->GetValue();
  else if (auto* Circle = Refer.As<TDCircle>())
    Value = Circle->R;
  return Refer && Refer->Exist && std::isfinite(Value) ? Value : 0.0f;
}

void TDCircleM::UpdateCircle()
{
  R = ReferRadius();
  TDCircle1P::UpdateCircle();
}

void TDCircleM::UpdateAppearance()
{
  TDCircle1P::UpdateAppearance();
  // The radius source changes without a text naming it: every recalculation rebuilds the circle.
  FollowsVariables = true;
}

// ---- TDCircleRotate

TDCircleRotate* TDCircleRotate::CreateFromPointAndSolid(TDPoint* Point, TDRotateCube* Solid)
{
  auto* C = new TDCircleRotate();
  C->Dimension = 3;
  C->ControlPoint = Point;
  C->CtrlObj = Solid;
  if (C->Page)
    C->Text = C->Page->NewName(QStringLiteral("圆"), QStringLiteral("A1A2A3"));
  return C;
}

void TDCircleRotate::Recalc()
{
  if (ControlPoint && CtrlObj) {
    const TVector4f P = ControlPoint->Position;
    TVector4f Origin, Dir;
    if (CtrlObj->AxisFrame(Origin, Dir)) {
      const TGLRevolutionSolid& Body = *CtrlObj->RevolutionBody;
      const Geometry::TLine Turning{Geometry::TVec3(Body.Position), Geometry::TVec3(Body.Up())};
      if (const std::optional<Geometry::TAxisPlace> Place = Geometry::PlaceAboutAxis(P, Turning)) {
        Position = Place->Foot.ToVector4f();
        R = static_cast<float>(Place->Radius);
      } else {
        R = 0;
      }
      SetFrameDirection(VectorMake(-Dir.X, -Dir.Y, -Dir.Z));
    } else {
      const TVector4f Body = CtrlObj->RevolutionBody->Position;
      Position = VectorMake(Body.X, P.Y, Body.Z);
      R = static_cast<float>(Geometry::Distance(P, Position));
      SetFrameDirection(VectorMake(0, -1, 0));
    }
    // A profile point on the axis runs on no circle.
    SettleRadius(*this, Exists(ControlPoint) && CtrlObj->Exist);
  }
  TDCircle::Recalc();
}

void TDCircleRotate::LoadFromXml(TXmlDocument& Xml)
{
  TDCircle::LoadFromXml(Xml);
  BrushStyle = bsNone;
}
