/*
 * Keeps a translucent mesh, and the line segments of its rulings, in step with two source objects.
 * A recalculation runs Build, which brings the curve samples into the 3D root's frame, has
 * Geometry compute a fan or a strip, refills both scene nodes and sets Exist by whether a mesh
 * came out. UpdateAppearance handles colour and fill, and builds again only when the colour stored
 * in the vertices is out of date. A completed build and an appearance update both go through
 * ShowParts, which decides what is visible.
 */
#include "model/kinds/ruledsurfaces.h"

#include "model/NumText.h"
#include "model/Page.h"
#include "model/geometry/RuledSurfaces.h"
#include "model/kinds/points.h"

VEXLOR_REGISTER_SHAPE_CLASS(TDPlaneCurve, TShapeObj);

namespace {
constexpr float FrontAlpha = 0.2f;
}  // namespace

TDPlaneCurve::TDPlaneCurve(const TShapeClass& Exact) : TShapeObj(Exact)
{
  TGLDummyCube* Root = Page ? Page->Root3D() : nullptr;
  Text = QStringLiteral("曲面");
  BrushStyle = bsFilled;
  PenColor = 255;
  BrushColor = 0xFF0000;
  Alpha = 0.5f;
  SurfaceMesh = NewSceneNode<TGLMesh>(Root);
  SurfaceMesh->Mode = TMeshMode::mmQuads;
  SurfaceMesh->VertexMode = TMeshVertexMode::vmVNC;
  SurfaceMesh->Material.PolygonMode = TPolygonMode::pmFill;
  SurfaceMesh->Material.BlendingMode = TBlendingMode::bmTransparency;
  SurfaceMesh->Material.FaceCulling = TFaceCulling::fcNoCull;
  SurfaceMesh->TagObject = this;
  SetMaterialColor(SurfaceMesh, BrushColor, 1);
  RulingLines = NewSceneNode<TGLLines>(Root);
  RulingLines->LineColor = ColorFromWin(static_cast<unsigned>(PenColor), 1);
  RulingLines->LineWidth = 1;
  RulingLines->SplineMode = TLineSplineMode::lsmSegments;
  RulingLines->NodesAspect = TLineNodesAspect::lnaInvisible;
  RulingLines->Pickable = false;
  // Needs both nodes made above, because ShowParts dereferences them. The mesh has no vertices
  // yet, so no build is triggered here.
  UpdateAppearance();
}

TDPlaneCurve::~TDPlaneCurve()
{
}

std::vector<Geometry::TVec3> TDPlaneCurve::SamplesOf(const TDTrace& Trace) const
{
  // One matrix for the run: the line container's frame to the scene, then to the 3D root's.
  TMatrix4f ToRoot;
  if (Trace.PieceLines)
    ToRoot = Trace.PieceLines->AbsoluteMatrix();
  if (Page && Page->Root3D())
    ToRoot = Page->Root3D()->InvAbsoluteMatrix() * ToRoot;
  std::vector<Geometry::TVec3> Points;
  Points.reserve(Trace.Samples.size());
  // Only X, Y and Z are carried over. W is the trace's piece-start flag, not a coordinate, so a
  // trace of several pieces arrives here as one run of points.
  for (const TVector4f& S : Trace.Samples)
    Points.push_back(PointTransform(ToRoot, S.Affine()));
  return Points;
}

TVector4f TDPlaneCurve::VertexColor() const
{
  return ColorFromWin(static_cast<unsigned>(BrushColor), Alpha);
}

void TDPlaneCurve::Build()
{
  // With a source missing or off the page, the old mesh, Exist and the visibility all stay as they
  // were.
  if (!Obj || !IsInPage(Obj) || !Curve || !IsInPage(Curve))
    return;
  Geometry::TRuledMesh Mesh;
  if (const auto* Apex = Obj.As<TDPoint>()) {
    // The mode has to match the vertex order of the helper called next, a fan here and a strip in
    // the other branch. The quad mode set by the constructor holds only until a build gets this
    // far.
    SurfaceMesh->Mode = TMeshMode::mmTriangleFan;
    Mesh = Geometry::RuledFan(Apex->Position, SamplesOf(*Curve), n);
  } else if (const auto* First = Obj.As<TDTrace>()) {
    SurfaceMesh->Mode = TMeshMode::mmTriangleStrip;
    Mesh = Geometry::RuledStrip(SamplesOf(*First), SamplesOf(*Curve), n);
  } else {
    return;
  }
  SurfaceMesh->ClearVertices();
  RulingLines->ClearNodes();
  const TVector4f Color = VertexColor();
  for (std::size_t I = 0; I < Mesh.Vertices.size(); ++I)
    SurfaceMesh->AddVertex(Mesh.Vertices[I].ToAffine(), Mesh.Normals[I].ToAffine(), Color);
  for (const Geometry::TVec3& End : Mesh.RulingEnds)
    RulingLines->AddNode(End.ToAffine());
  SurfaceMesh->Material.FrontProperties.Diffuse.W = FrontAlpha;
  SurfaceMesh->Material.BackProperties.Diffuse.W = Alpha;
  // No mesh (no divisions, a curve of fewer than two samples): nothing is drawn rather than a
  // surface run into the origin.
  SetExist(!Mesh.Empty());
  ShowParts();
}

bool TDPlaneCurve::SurfaceShown() const
{
  return Visible && Exist && Alpha > MinShownAlpha;
}

// The rulings ignore Alpha: a selected surface faded to 0.03 loses its mesh but keeps its rulings.
void TDPlaneCurve::ShowParts()
{
  SurfaceMesh->Visible = SurfaceShown();
  RulingLines->Visible = Selected && Visible && Exist;
}

void TDPlaneCurve::Recalc()
{
  Build();
}

void TDPlaneCurve::UpdateAppearance()
{
  // A hidden surface skips the colour work, so its vertices may hold an old colour. The comparison
  // catches that once the surface is shown again; vertex 0 is enough because Build gives all of
  // them the same colour.
  if (SurfaceShown()) {
    // The vertices carry the colour: a new brush colour or alpha builds them again.
    if (SurfaceMesh->VertexCount() > 0 && !(SurfaceMesh->Vertex(0).Color == VertexColor()))
      Build();
    SetMaterialColor(SurfaceMesh, BrushColor, Alpha);
    SurfaceMesh->Material.PolygonMode = BrushStyle == bsFilled ? TPolygonMode::pmFill : TPolygonMode::pmLines;
  }
  ShowParts();
  TShapeObj::UpdateAppearance();
}

bool TDPlaneCurve::ParentsExist() const
{
  return TShapeObj::ParentsExist() && (Obj.As<TDPoint>() || Obj.As<TDTrace>());
}

void TDPlaneCurve::LoadFromXml(TXmlDocument& Xml)
{
  TShapeObj::LoadFromXml(Xml);
  n = ReadIntDef(QStringLiteral("n"), -1);
  AutoN = ReadBool(QStringLiteral("AutoN"), false);
}

void TDPlaneCurve::SaveToXml(TXmlDocument& Xml)
{
  TShapeObj::SaveToXml(Xml);
  XmlNode.SetAttribute(QStringLiteral("n"), FormatD(n));
  WriteBool(QStringLiteral("AutoN"), AutoN, false);
}
