/*
 * Turns two boundary curves and two end points into a quad mesh of strips and, for a selected
 * region, an outline of their edges. UpdateAppearance sets colour, polygon mode and visibility,
 * then calls BuildStrips, which empties both scene nodes, derives the strip count and width, gets
 * the crossings from Geometry and places four corners a strip. Fraction links the two: BuildStrips
 * stores the share it was given, and the next UpdateAppearance draws that share once more before
 * setting it back to 1.
 */
#include "model/kinds/regions.h"

#include "model/NumText.h"
#include "model/geometry/Strips.h"
#include "model/kinds/curves.h"
#include "model/kinds/lines.h"
#include "scene/Lines.h"
#include "scene/Solids.h"

#include <cmath>
#include <span>
#include <vector>

VEXLOR_REGISTER_SHAPE_CLASS(TDPlaneJiFen, TShapeObj);

using Geometry::TVec3;

namespace {
constexpr TColor RegionRed = 0x0000FF;   // RGB(255, 0, 0)
constexpr TColor RegionBlue = 0xFF0000;  // RGB(0, 0, 255)
// Below this alpha the strips are not drawn.
constexpr float MinShownAlpha = 0.05f;
// On a plane page the strips lie this far above the board, over the grid.
constexpr float PlaneLift = 0.1f;

// A line or an explicit graph y = f(x): its samples advance along x.
bool IsMonotone(const TDTrace& Curve)
{
  if (Curve.InheritsFrom(&TDLine::ClassInfo))
    return true;
  return Curve.InheritsFrom(&TD2Curve::ClassInfo) && static_cast<const TD2Curve&>(Curve).funtype == CurveTypes::ExplicitX;
}

Geometry::TStripBoundary BoundaryOf(const TDTrace& Curve, bool Top)
{
  // The samples go over as a pointer and a count, so the curve must not be resampled while the
  // boundary is in use.
  return {{Curve.Samples.constData(), static_cast<std::size_t>(Curve.Samples.size())}, IsMonotone(Curve), Top};
}
}  // namespace

TDPlaneJiFen::TDPlaneJiFen(const TShapeClass& Exact) : TShapeObj(Exact)
{
  Text = QStringLiteral("积分阴影");
  SetPenColor(RegionRed);
  BrushColor = RegionBlue;
  BrushStyle = bsFilled;
  Alpha = 0.5f;

  TGLDummyCube* Root = Page ? Page->Root3D() : nullptr;
  StripMesh = NewSceneNode<TGLMesh>(Root);
  StripMesh->Mode = TMeshMode::mmQuads;
  StripMesh->VertexMode = TMeshVertexMode::vmVN;
  StripMesh->Material.BlendingMode = TBlendingMode::bmTransparency;
  StripMesh->Material.FaceCulling = TFaceCulling::fcNoCull;
  StripMesh->TagObject = this;
  StripMesh->Pickable = true;

  StripOutline = NewSceneNode<TGLLines>(Root);
  StripOutline->SplineMode = TLineSplineMode::lsmSegments;
  StripOutline->LineColor = ColorFromWin(RegionRed, 1);
  StripOutline->NodeColor = StripOutline->LineColor;
  StripOutline->LineWidth = 1;
  StripOutline->NodesAspect = TLineNodesAspect::lnaInvisible;
  StripOutline->TagObject = this;
  StripOutline->Pickable = false;
  StripOutline->Visible = false;

  UpdateAppearance();
}

TDPlaneJiFen::~TDPlaneJiFen() = default;

bool TDPlaneJiFen::Intersect(const TVector4f& Probe, const TDTrace* Curve, bool Vertical, TVector4f& Hit,
                             int& StartIndex) const
{
  if (!Curve)
    return false;
  // The comparison with CurveTop decides the side, so a curve that serves as both boundaries is
  // probed as the top one.
  const std::optional<TVec3> Found =
      Geometry::ProbeCrossing(BoundaryOf(*Curve, Curve == CurveTop.get()), Probe, Vertical, StartIndex);
  if (Found)
    Hit = Found->ToVector4f(Probe.W);
  return Found.has_value();
}

bool TDPlaneJiFen::IntersectVertical(const TVector4f& Probe, const TDTrace* Curve, TVector4f& Hit,
                                     int& StartIndex) const
{
  return Intersect(Probe, Curve, true, Hit, StartIndex);
}

bool TDPlaneJiFen::IntersectHorizontal(const TVector4f& Probe, const TDTrace* Curve, TVector4f& Hit,
                                       int& StartIndex) const
{
  return Intersect(Probe, Curve, false, Hit, StartIndex);
}

void TDPlaneJiFen::BuildStrips(float F)
{
  Fraction = F;
  StripOutline->ClearNodes();
  StripMesh->ClearVertices();
  // A boundary or an end lost before the deletion cascade ran builds nothing.
  if (!ParentsExist())
    return;
  const TVec3 L = PointL->Position, R = PointR->Position;
  if (!Geometry::IsFinite(L) || !Geometry::IsFinite(R))
    return;

  const double A = UpDown ? L.X : L.Y;
  const double B = UpDown ? R.X : R.Y;
  if (AutoN)
    n = Geometry::AutoStripCount(B - A);
  // The raised value stays in n: without AutoN, a region loaded with n = -1 is saved with 1 once
  // it has been drawn.
  if (n < 1)
    n = 1;
  const int Count = Geometry::StripCount(F, n);
  // The strips share the whole interval whatever F is: ends at 0 and 2 with n = 10 and F = 0.35
  // give ceil(3.5) = 4 strips, each 0.5 wide.
  const double W = std::fabs(B - A) / Count;
  // An interval without width gives strips without area: none is drawn.
  if (!(W > 0) || !std::isfinite(W))
    return;

  std::vector<Geometry::TStripCrossings> Strips;
  Geometry::StripCrossings(L, R, Count, UpDown, BoundaryOf(*CurveTop, true), BoundaryOf(*CurveBottom, false), Strips);

  const bool Flat = Page && Page->Is2D();
  const double Half = W / 2;
  const TAffineVector Normal{0, 0, 1};
  for (Geometry::TStripCrossings& S : Strips) {
    if (Flat)
      S.Top.Z = S.Bottom.Z = PlaneLift;
    const TVec3 Step = UpDown ? TVec3(Half, 0, 0) : TVec3(0, Half, 0);
    // The corners run round the strip, as a quad needs them: with UpDown, a middle at x = 0.25 and
    // Half = 0.25, their x values are 0.5, 0, 0, 0.5.
    const TAffineVector Corners[4] = {(S.Top + Step).ToAffine(), (S.Top - Step).ToAffine(),
                                      (S.Bottom - Step).ToAffine(), (S.Bottom + Step).ToAffine()};
    for (const TAffineVector& C : Corners)
      StripMesh->AddVertex(C, Normal);
    if (Selected)
      for (int I = 0; I < 4; ++I) {
        // Segments take their nodes in pairs, so each edge adds both its ends; the modulo closes
        // the outline from corner 3 to corner 0.
        StripOutline->AddNode(Corners[I]);
        StripOutline->AddNode(Corners[(I + 1) % 4]);
      }
  }
  // A direct call of BuildStrips does not pass through UpdateAppearance, so the current Alpha is
  // put on the mesh here too.
  StripMesh->Material.FrontProperties.Diffuse.W = Alpha;
}

void TDPlaneJiFen::UpdateAppearance()
{
  const bool Shown = Visible && Exist && Alpha > MinShownAlpha;
  if (Shown) {
    SetMaterialColor(StripMesh, BrushColor, Alpha);
    if (BrushStyle == bsNone)
      StripMesh->Material.PolygonMode = TPolygonMode::pmLines;
    else if (BrushStyle == bsFilled)
      StripMesh->Material.PolygonMode = TPolygonMode::pmFill;
  }
  StripMesh->Visible = Shown;
  // Alpha has no say here: a selected region too faint for its strips still shows their edges.
  StripOutline->Visible = Selected && Visible && Exist;
  BuildStrips(Fraction);
  // BuildStrips writes its argument into Fraction, so this reset has to follow the call.
  Fraction = 1;
}

void TDPlaneJiFen::LoadFromXml(TXmlDocument& Xml)
{
  TShapeObj::LoadFromXml(Xml);
  n = ReadIntDef(QStringLiteral("n"), -1);
  AutoN = ReadBool(QStringLiteral("AutoN"), false);
  UpDown = ReadBool(QStringLiteral("UpDown"), true);
}

void TDPlaneJiFen::SaveToXml(TXmlDocument& Xml)
{
  TShapeObj::SaveToXml(Xml);
  XmlNode.SetAttribute(QStringLiteral("n"), FormatD(n));
  WriteBool(QStringLiteral("AutoN"), AutoN, false);
  WriteBool(QStringLiteral("UpDown"), UpDown, true);
}
