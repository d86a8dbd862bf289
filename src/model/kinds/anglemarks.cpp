/*
 * Draws an angle mark from three referenced points, either as ring and sector or as a right-angle
 * square, with a label. The constructor makes all scene objects once and hides them;
 * UpdateAppearance then hides everything again on each call and shows just the objects that the
 * current state needs. Recalc, a drag of the radius and a change of the points all end in that one
 * method, so the state lives in the fields and the scene objects can be rebuilt from them at any
 * time.
 */
#include "model/kinds/anglemarks.h"

#include "model/Services.h"
#include "model/geometry/AngleMarks.h"
#include "model/geometry/Measures.h"
#include "scene/Lines.h"
#include "scene/Solids.h"
#include "scene/Texts.h"

#include <algorithm>
#include <cmath>
#include <numbers>

VEXLOR_REGISTER_SHAPE_CLASS(TDAngLab, TShapeObj);

using Geometry::TVec3;

namespace {
// A TColor holds red in its lowest byte and blue in its third, so red is 0x0000FF here.
constexpr TColor MarkRed = 0x0000FF;    // RGB(255, 0, 0)
constexpr TColor MarkGreen = 0x00FF00;  // RGB(0, 255, 0)
constexpr float FillAlpha = 0.7f;
// Half the ring's width; the ring grows outwards to SelectedOuter while the mark is selected.
constexpr float RingHalfWidth = 0.025f;
// Added to the radius in place of RingHalfWidth, not on top of it.
constexpr float SelectedOuter = 0.06f;
// A dragged radius stands this far beyond the mouse.
constexpr float DragMargin = 0.02f;
constexpr int DiskSlices = 60;

// Lays a disk in the plane of the mark. The start angle stays 0, so the frame's Up alone decides
// where the arc begins, and Degrees sets how far it sweeps. Ring and sector both go through here
// and therefore cover the same angle.
void Orient(TGLDisk* Disk, const TVec3& Centre, const Geometry::TAngleMarkFrame& F)
{
  Disk->Position = PointMake(Centre.ToAffine());
  Disk->SetDirection(F.Normal.ToVector4f());
  Disk->SetUp(F.Up.ToVector4f());
  Disk->StartAngle = 0;
  Disk->SweepAngle = static_cast<float>(-F.Degrees);
}

}  // namespace

TDAngLab::TDAngLab(const TShapeClass& Exact) : TShapeObj(Exact)
{
  Radious = MinRadius;
  ShowLab = true;
  ZhiJiao = false;
  FontSize = 32;
  FontColor = 0;

  // Without a page there is no root, and the nodes are made with a null parent.
  TGLDummyCube* Root = Page ? Page->Root3D() : nullptr;
  auto MakeDisk = [&](bool Translucent) {
    auto* Disk = NewSceneNode<TGLDisk>(Root);
    Disk->Slices = DiskSlices;
    Disk->Loops = 1;
    // Culling is off because in space the mark can be seen from either side of its plane.
    Disk->Material.FaceCulling = TFaceCulling::fcNoCull;
    if (Translucent)
      Disk->Material.BlendingMode = TBlendingMode::bmTransparency;
    // Leads from the scene node back to the mark that owns it.
    Disk->TagObject = this;
    return Disk;
  };
  RingDisk = MakeDisk(false);
  SectorDisk = MakeDisk(true);

  SquarePolygon = NewSceneNode<TGLPolygon>(Root);  // as TPage::NewPolygon makes them
  SquarePolygon->Material.BlendingMode = TBlendingMode::bmTransparency;
  SquarePolygon->Material.FaceCulling = TFaceCulling::fcNoCull;
  SquarePolygon->TagObject = this;

  SquareLines = NewSceneNode<TGLLines>(Root);
  SquareLines->LineColor = ColorFromWin(MarkRed, 1);
  SquareLines->NodeColor = SquareLines->LineColor;
  SquareLines->AntiAliased = true;
  SquareLines->LineWidth = 2;
  SquareLines->NodesAspect = TLineNodesAspect::lnaInvisible;
  SquareLines->TagObject = this;

  Label = NewSceneNode<TGLAbsoluteHUDText>(Root);
  Label->BitmapFont = MainForm ? MainForm->FontRoman : nullptr;
  Label->Layout = TGLTextLayout::tlCenter;
  Label->Alignment = TAlignment::taCenter;
  Label->Pickable = false;
  Label->TagObject = this;

  // A new mark has no points yet, so nothing may show before UpdateAppearance has found a valid
  // frame.
  HideAll();
}

TDAngLab::~TDAngLab() = default;

TDAngLab* TDAngLab::CreateFromPoints(TDPoint* Point1, TDPoint* CenterPoint, TDPoint* Point3)
{
  auto* Mark = new TDAngLab();
  Mark->Point1 = Point1;
  Mark->CenterPoint = CenterPoint;
  Mark->Point3 = Point3;
  Mark->SetPenColor(MarkRed);
  Mark->BrushColor = MarkGreen;
  Mark->BrushStyle = bsFilled;
  // A missing point adds an empty name instead of being dereferenced.
  auto NameOf = [](const TDPoint* P) { return P ? P->Text : QString(); };
  Mark->Text = QStringLiteral("∠") + NameOf(Point1) + NameOf(CenterPoint) + NameOf(Point3) + QStringLiteral("标记");
  Mark->ShowText = true;
  Mark->VarName = QStringLiteral("θ");
  Mark->Dimension = Mark->Page ? Mark->Page->D2D3 : 2;
  return Mark;
}

float TDAngLab::GetAngle() const
{
  if (!Point1 || !CenterPoint || !Point3)
    return 0;
  // AngleAt answers in radians, or none when there is no angle, which becomes 0 degrees.
  const std::optional<double> A = Geometry::AngleAt(Point1->Position, CenterPoint->Position, Point3->Position);
  return A ? static_cast<float>(*A * 180 / std::numbers::pi) : 0.0f;
}

void TDAngLab::DragRadius(int X, int Y)
{
  if (!Point1 || !CenterPoint || !Point3)
    return;
  TGLDummyCube* Root = Page ? Page->Root3D() : nullptr;
  // The points are stored in the root's local space, while the view ray is met in absolute space,
  // so all three are converted before the plane is formed.
  auto World = [Root](const TDPoint* P) {
    return Root ? Root->LocalToAbsolute(PointMake(P->Position.Affine())) : P->Position;
  };
  const TVector4f C = World(CenterPoint);
  TVector4f Hit;
  if (!ScreenPointOnPlane(World(Point1), C, World(Point3), X, Y, Hit))
    return;
  // A hit 1.0 from the vertex gives 1.02; a hit 0.3 away gives 0.32, which is then raised to
  // MinRadius, 0.475.
  const double R = Geometry::Distance(Hit, C) + DragMargin;
  // A distance that is not finite leaves the old radius in place.
  if (!std::isfinite(R))
    return;
  Radious = std::max(static_cast<float>(R), MinRadius);
  UpdateAppearance();
}

void TDAngLab::Recalc() { UpdateAppearance(); }

void TDAngLab::HideAll()
{
  RingDisk->Visible = SectorDisk->Visible = false;
  SquarePolygon->Visible = SquareLines->Visible = false;
  Label->Visible = false;
}

void TDAngLab::UpdateAppearance()
{
  // Hiding first means that every early return below leaves nothing on screen, and that switching
  // between ring and square does not leave the other form behind.
  HideAll();
  // A point that does not exist has no place to mark: nothing is shown until it exists again.
  if (!Point1 || !CenterPoint || !Point3 || !Point1->Exist || !CenterPoint->Exist || !Point3->Exist)
    return;
  const TVec3 C = CenterPoint->Position;
  const std::optional<Geometry::TAngleMarkFrame> F =
      Geometry::AngleMarkFrame(Point1->Position, C, Point3->Position);
  // No plane or no bisector (a point on the vertex, rays along one line): nothing is shown.
  if (!F)
    return;
  // A radius that is not a number draws as a new mark's.
  const double R = std::isfinite(Radious) ? Radious : MinRadius;
  const bool Filled = BrushStyle == bsFilled;

  Label->Visible = ShowLab && Visible;
  if (Label->Visible) {
    Label->Text = VarName;
    Label->Position = PointMake(Geometry::MarkLabelPlace(C, *F, R).ToAffine());
    Label->ModulateColor = ColorFromWin(static_cast<unsigned>(FontColor), 1);
    ApplyFontScale(Label, FontSize);
  }

  if (!Visible)
    return;
  if (!ZhiJiao) {
    // Radii below 0 (a document's radius of 0) are drawn as 0.
    Orient(RingDisk, C, *F);
    // For R = 0.475 the ring runs from 0.45 to 0.5, or to 0.535 while selected.
    RingDisk->InnerRadius = static_cast<float>(std::max(R - RingHalfWidth, 0.0));
    RingDisk->OuterRadius = static_cast<float>(std::max(R + (Selected ? SelectedOuter : RingHalfWidth), 0.0));
    SetMaterialColor(RingDisk, PenColor, Alpha);
    RingDisk->Visible = true;
    if (Filled) {
      Orient(SectorDisk, C, *F);
      SectorDisk->InnerRadius = 0;
      // The sector ends at the ring's inner edge, so the two do not overlap.
      SectorDisk->OuterRadius = static_cast<float>(std::max(R - RingHalfWidth, 0.0));
      SetMaterialColor(SectorDisk, BrushColor, FillAlpha);
      SectorDisk->Visible = true;
    }
    return;
  }

  const Geometry::TMarkSquare S = Geometry::MarkSquare(C, *F, R);
  // Nodes accumulate, so those of the previous update must go first. The outline has three nodes
  // and two sides; the square's other two sides meet at the vertex and are left undrawn.
  SquareLines->ClearNodes();
  for (const TVec3& P : {S.First, S.Corner, S.Second})
    SquareLines->AddNode(P.ToAffine());
  SquareLines->Visible = true;
  if (Filled) {
    SquarePolygon->ClearNodes();
    for (const TVec3& P : {C, S.First, S.Corner, S.Second})
      SquarePolygon->AddNode(P.ToAffine());
    SetMaterialColor(SquarePolygon, MarkGreen, FillAlpha);
    SquarePolygon->Visible = true;
  }
}

void TDAngLab::LoadFromXml(TXmlDocument& Xml)
{
  TShapeObj::LoadFromXml(Xml);
  ShowLab = ReadBool(QStringLiteral("ShowLab"), true);
  ZhiJiao = ReadBool(QStringLiteral("ZhiJiao"), false);
  // An absent radius reads as 0, not as the MinRadius of a new mark. The ring is then drawn from 0
  // to 0.025.
  Radious = ReadFloat(QStringLiteral("Radious"), 0);
  VarName = ReadText(QStringLiteral("VarName"));
}

void TDAngLab::SaveToXml(TXmlDocument& Xml)
{
  TShapeObj::SaveToXml(Xml);
  // The defaults given here must equal those in LoadFromXml, since a value equal to its default is
  // left out and is restored from there.
  WriteBool(QStringLiteral("ShowLab"), ShowLab, true);
  WriteBool(QStringLiteral("ZhiJiao"), ZhiJiao, false);
  WriteFloat(QStringLiteral("Radious"), Radious, 0);
  WriteText(QStringLiteral("VarName"), VarName);
}
