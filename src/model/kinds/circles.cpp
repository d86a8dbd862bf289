#include "model/kinds/circles.h"

#include "model/NumText.h"
#include "model/kinds/formulas.h"
#include "scene/Solids.h"

#include <cmath>
#include <numbers>

namespace {
// The value of a formula text; 0 when it does not evaluate.
float TextValue(const QString& Text)
{
  float Value = 0;
  return TDCaculate::EvaluateText(Text, Value) ? Value : 0.0f;
}

// A vector that is not finite counts as zero for the frame rules.
TVector4f FiniteOrZero(const TVector4f& V)
{
  return IsFinitePoint(V) ? V : VectorMake(0, 0, 0);
}
}  // namespace

const TShapeClass TDCircle::ClassInfo{"TDCircle", &TDTrace::ClassInfo, &TShapeClass::MakeOf<TDCircle>};

TDCircle::TDCircle(const TShapeClass& Exact) : TDTrace(Exact)
{
  StarAngStr = QStringLiteral("0");
  CenterAngStr = QStringLiteral("360");
  InnerRadiusStr = QStringLiteral("0");
  Shape = QStringLiteral("弓形");
  BrushStyle = bsNone;
  PointCountAuto = true;
  Alpha = 0.2f;
  BrushColor = 0x4080FF;  // RGB(255, 128, 64)
  FollowsVariables = true;
  Disk = NewSceneNode<TGLDisk>(Page ? Page->Root3D() : nullptr);
  Disk->Slices = 60;
  Disk->Loops = 1;
  Disk->Material.BlendingMode = TBlendingMode::bmTransparency;
  Disk->Pickable = false;
  Disk->TagObject = this;
}

TDCircle::~TDCircle()
{
}

// ---- The frame

void TDCircle::SetFrameUp(const TVector4f& V) { Disk->SetUp(FiniteOrZero(V)); }

void TDCircle::SetFrameDirection(const TVector4f& V) { Disk->SetDirection(FiniteOrZero(V)); }

float TDCircle::FrameTurnAngle() const { return Disk->TurnAngle(); }

void TDCircle::SetFrameTurnAngle(float Degrees)
{
  if (std::isfinite(Degrees))
    Disk->SetTurnAngle(Degrees);
}

// ---- Geometry

float TDCircle::ReducedSweep(float Sweep)
{
  if (!(Sweep > 360) || !std::isfinite(Sweep))
    return Sweep;
  // Whole thousandths, exact in double for every float; fmod keeps them exact.
  const double Thousandths = RoundHalfEven(static_cast<double>(Sweep) * 1000);
  return static_cast<float>(std::fmod(Thousandths, 360000.0) / 1000);
}

bool TDCircle::Drawable() const
{
  return R > 0 && std::isfinite(R) && std::isfinite(CenterAngValue) && std::isfinite(StarAngValue);
}

int TDCircle::SegmentCount() const
{
  // From the size of the sweep, so a negative sweep is drawn as its fill is.
  const int Automatic = RoundToInt(std::fabs(static_cast<double>(CenterAngValue)) / 3);
  if (PointCountAuto || PointCount <= 0)
    return Automatic;
  return std::min(PointCount, MaxPointCount);
}

void TDCircle::PlaceDisk()
{
  TVector4f Moved = Position;
  if (Page)
    Page->OffsetAwayFromCameraDefault(Position, PieceLines, Moved);
  Disk->Position = PointMake(Moved.X, Moved.Y, Moved.Z);
}

void TDCircle::ShapeDisk()
{
  const bool Shown = Drawable();
  Disk->OuterRadius = Shown ? R : 0;
  Disk->InnerRadius = Shown && std::isfinite(InnerRadiusValue) ? InnerRadiusValue : 0;
  Disk->StartAngle = Shown ? StarAngValue : 0;
  Disk->SweepAngle = Shown ? CenterAngValue : 0;
}

void TDCircle::UpdateCircle() { PlaceDisk(); }

void TDCircle::UpdateLines()
{
  UpdateCircle();
  CenterAngValue = ReducedSweep(CenterAngValue);
  const int Count = SegmentCount();
  if (PointCountAuto)
    PointCount = Count;
  Samples.clear();
  if (Drawable() && Count > 0) {
    // The frame's x and Up axes in the frame of the pieces.
    auto Across = [this](const TVector4f& Local) {
      const TVector4f Absolute = Disk->LocalToAbsolute(Local);
      return (PieceLines ? PieceLines->AbsoluteToLocal(Absolute) : Absolute).Affine();
    };
    const TAffineVector X = Across(VectorMake(1, 0, 0));
    const TAffineVector Y = Across(VectorMake(0, 1, 0));
    const double Step = CenterAngValue / 360.0 * 2 * std::numbers::pi / Count;
    const double Start = StarAngValue * std::numbers::pi / 180;
    for (int I = 0; I <= Count; ++I) {
      const double A = I * Step + Start;
      const TAffineVector Offset = X * static_cast<float>(R * std::sin(A)) + Y * static_cast<float>(R * std::cos(A));
      AppendSample(Position.X + Offset.X, Position.Y + Offset.Y, Position.Z + Offset.Z);
    }
  }
  ShapeDisk();
  TDTrace::UpdateLines();
  if (Changed)
    ExtendTail();
}

// ---- Passes

void TDCircle::UpdateAppearance()
{
  if (!CenterAngStr.isEmpty())
    CenterAngValue = TextValue(CenterAngStr);
  if (!StarAngStr.isEmpty())
    StarAngValue = TextValue(StarAngStr);
  InnerRadiusValue = InnerRadiusStr.isEmpty() ? 0 : TextValue(InnerRadiusStr);

  const bool Filled = BrushStyle == bsFilled;
  Disk->Visible = Filled && PieceLines && PieceLines->Visible;
  if (Filled) {
    SetMaterialColor(Disk, BrushColor, Alpha);
    Disk->Material.FaceCulling = TFaceCulling::fcNoCull;
  }
  Disk->Material.BlendingMode = Alpha <= 0.7f ? TBlendingMode::bmTransparency : TBlendingMode::bmOpaque;

  UpdateLines();  // also gives the disk its radii and angles
  TDTrace::UpdateAppearance();
}

void TDCircle::Recalc()
{
  if (Disk->Visible) {
    ShapeDisk();
    PlaceDisk();
  }
  if (FollowsVariables)
    UpdateAppearance();
  TDTrace::Recalc();
}

// ---- Keys

void TDCircle::LoadFromXml(TXmlDocument& Xml)
{
  TDTrace::LoadFromXml(Xml);
  StarAngStr = ReadText(QStringLiteral("StarAngStr"));
  CenterAngStr = ReadText(QStringLiteral("CenterAngStr"));
  InnerRadiusStr = ReadText(QStringLiteral("InnerRadiusStr"));
  Shape = ReadText(QStringLiteral("Shape"));
  ReadVector4(QStringLiteral("Position"), Position, 0, 0, 0);
  R = ReadFloat(QStringLiteral("R"), 0);
}

void TDCircle::SaveToXml(TXmlDocument& Xml)
{
  TDTrace::SaveToXml(Xml);
  // An emptied angle text keeps the angle it had: the angle itself is stored in its place.
  auto AngleText = [](const QString& Text, float Value) {
    return Text.isEmpty() && std::isfinite(Value) ? FloatToStr(Value) : Text;
  };
  WriteText(QStringLiteral("StarAngStr"), AngleText(StarAngStr, StarAngValue));
  WriteText(QStringLiteral("CenterAngStr"), AngleText(CenterAngStr, CenterAngValue));
  WriteText(QStringLiteral("InnerRadiusStr"), InnerRadiusStr);
  WriteText(QStringLiteral("Shape"), Shape);
  WriteVector4(QStringLiteral("Position"), Position);
  WriteFloat(QStringLiteral("R"), R);
}
