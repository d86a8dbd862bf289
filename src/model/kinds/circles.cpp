/*
 * Keeps a circle's outline samples and its filled disk in step, both built from the same centre,
 * radius, frame and angles. UpdateAppearance turns the formula texts into numbers and runs
 * UpdateLines, which lets the kind's UpdateCircle set the geometry, then reduces the sweep, fills
 * Samples and shapes the disk. Recalc refreshes a visible disk and repeats that whole path while
 * FollowsVariables is set. The frame setters copy the frame to the disk and the outline reads its
 * axes back through the disk, so a frame change that bypassed them would leave both stale.
 */
#include "model/kinds/circles.h"

#include "model/NumText.h"
#include "model/geometry/Constructions.h"
#include "model/kinds/formulas.h"
#include "scene/Solids.h"

#include <cmath>

namespace {
// The value of a formula text; 0 when it does not evaluate.
float TextValue(const QString& Text)
{
  float Value = 0;
  return TDCaculate::EvaluateText(Text, Value) ? Value : 0.0f;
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

void TDCircle::SetFrameUp(const TVector4f& V)
{
  CircleFrame.SetUp(V);
  Disk->SetFrame(CircleFrame);
}

void TDCircle::SetFrameDirection(const TVector4f& V)
{
  CircleFrame.SetDirection(V);
  Disk->SetFrame(CircleFrame);
}

float TDCircle::FrameTurnAngle() const { return CircleFrame.TurnAngle(); }

void TDCircle::SetFrameTurnAngle(float Degrees)
{
  CircleFrame.SetTurnAngle(Degrees);
  Disk->SetFrame(CircleFrame);
}

// ---- Geometry

float TDCircle::ReducedSweep(float Sweep)
{
  // Written as a negated comparison so that NaN also returns here. Negative sweeps pass through
  // unreduced: -400 stays -400.
  if (!(Sweep > 360) || !std::isfinite(Sweep))
    return Sweep;
  // Whole thousandths, exact in double for every float; fmod keeps them exact.
  const double Thousandths = RoundHalfEven(static_cast<double>(Sweep) * 1000);
  return static_cast<float>(std::fmod(Thousandths, 360000.0) / 1000);
}

bool TDCircle::Drawable() const
{
  // A NaN radius fails R > 0, so it needs no test of its own.
  return R > 0 && std::isfinite(R) && std::isfinite(CenterAngValue) && std::isfinite(StarAngValue);
}

int TDCircle::SegmentCount() const
{
  // From the size of the sweep, so a negative sweep is drawn as its fill is.
  const int Automatic = RoundToInt(std::fabs(static_cast<double>(CenterAngValue)) / 3);
  // One segment per 3 degrees: 360 gives 120 and 90 gives 30, while a sweep of 1 rounds to 0 and
  // gets no outline.
  if (PointCountAuto || PointCount <= 0)
    return Automatic;
  return std::min(PointCount, MaxPointCount);
}

void TDCircle::PlaceDisk()
{
  // Starts as the centre itself, so that without a page the disk is simply placed there.
  TVector4f Moved = Position;
  if (Page)
    Page->OffsetAwayFromCameraDefault(Position, PieceLines, Moved);
  Disk->Position = PointMake(Moved.X, Moved.Y, Moved.Z);
}

void TDCircle::ShapeDisk()
{
  // An undrawable circle gets zero radii and angles, so the disk keeps no area from its last valid
  // shape.
  const bool Shown = Drawable();
  Disk->OuterRadius = Shown ? R : 0;
  Disk->InnerRadius = Shown && std::isfinite(InnerRadiusValue) ? InnerRadiusValue : 0;
  Disk->StartAngle = Shown ? StarAngValue : 0;
  Disk->SweepAngle = Shown ? CenterAngValue : 0;
}

void TDCircle::UpdateCircle() { PlaceDisk(); }

void TDCircle::UpdateLines()
{
  // Must come first: it sets the centre, radius and frame used below and may replace the sweep,
  // which is only then reduced and counted.
  UpdateCircle();
  CenterAngValue = ReducedSweep(CenterAngValue);
  const int Count = SegmentCount();
  if (PointCountAuto)
    PointCount = Count;
  Samples.clear();
  if (Drawable() && Count > 0) {
    // The frame's x and Up axes in the frame of the pieces.
    auto Across = [this](const TVector4f& Local) {
      // The disk's frame gives the axes in absolute terms; they are then expressed in the frame of
      // PieceLines, which holds the outline.
      const TVector4f Absolute = Disk->LocalToAbsolute(Local);
      return (PieceLines ? PieceLines->AbsoluteToLocal(Absolute) : Absolute).Affine();
    };
    Geometry::SampleArc(Position, Across(VectorMake(1, 0, 0)), Across(VectorMake(0, 1, 0)), R, StarAngValue,
                        CenterAngValue, Count, [this](const Geometry::TVec3& P) {
                          AppendSample(static_cast<float>(P.X), static_cast<float>(P.Y), static_cast<float>(P.Z));
                        });
  }
  ShapeDisk();
  TDTrace::UpdateLines();
  if (Changed)
    ExtendTail();
}

// ---- Passes

void TDCircle::UpdateAppearance()
{
  // An empty angle text leaves the value as it was, whereas an empty inner radius text means no
  // hole. A text that does not evaluate gives 0.
  if (!CenterAngStr.isEmpty())
    CenterAngValue = TextValue(CenterAngStr);
  if (!StarAngStr.isEmpty())
    StarAngValue = TextValue(StarAngStr);
  InnerRadiusValue = InnerRadiusStr.isEmpty() ? 0 : TextValue(InnerRadiusStr);

  const bool Filled = BrushStyle == bsFilled;
  // The fill follows the visibility of the outline, so hiding the circle's lines hides its inside
  // too.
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
  // The disk's offset depends on the camera, so a visible disk is placed again even when no text
  // follows variables and the outline is kept.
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
  // Only the texts are read; the numeric angles follow when UpdateAppearance evaluates them.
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
    // With an empty text and an angle of 90 this writes "90", which loads back as an ordinary
    // formula text. A value that is not finite leaves the text empty.
    return Text.isEmpty() && std::isfinite(Value) ? FloatToStr(Value) : Text;
  };
  WriteText(QStringLiteral("StarAngStr"), AngleText(StarAngStr, StarAngValue));
  WriteText(QStringLiteral("CenterAngStr"), AngleText(CenterAngStr, CenterAngValue));
  WriteText(QStringLiteral("InnerRadiusStr"), InnerRadiusStr);
  WriteText(QStringLiteral("Shape"), Shape);
  WriteVector4(QStringLiteral("Position"), Position);
  WriteFloat(QStringLiteral("R"), R);
}
