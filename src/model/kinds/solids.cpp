/*
 * Builds ready-made solids out of scene primitives and keeps nodes, fields and document keys in
 * agreement. TDSolid handles the shared part: placement, angles, colour, selection frame and the
 * optional link to a point. Each drawable kind makes its body and frame while it is constructed,
 * holds its own sizes and pushes them to both nodes through ApplySizes. A size changed later, in a
 * field or by loading, reaches the scene only when UpdateAppearance runs, which does the shared
 * part first and then the sizes.
 */
#include "model/kinds/solids.h"

#include "model/NumText.h"
#include "model/kinds/points.h"

#include <QDateTime>

#include <cmath>
#include <cstdlib>

std::function<unsigned()> SolidSeedSource = [] {
  return static_cast<unsigned>(QDateTime::currentMSecsSinceEpoch());
};

// Calling an empty std::function would throw, so having no source means seed 0. Reseeding restarts
// the std::rand sequence for its other users in the program too.
void ReseedSolidRandom() { std::srand(SolidSeedSource ? SolidSeedSource() : 0); }

// Adding 1 to RAND_MAX keeps Unit below 1, so Count itself is never returned: with Count 8 the
// highest draw still gives 7. The sum is done in double because RAND_MAX may be the largest int.
int SolidRandomBelow(int Count)
{
  const double Unit = static_cast<double>(std::rand()) / (static_cast<double>(RAND_MAX) + 1);
  return static_cast<int>(Unit * Count);
}

// ---- TDSolid

const TShapeClass TDSolid::ClassInfo{"TDSolid", &TShapeObj::ClassInfo, nullptr};

TDSolid::TDSolid(const TShapeClass& Exact) : TShapeObj(Exact)
{
  SolidHolder = NewSceneNode<TGLDummyCube>(Page ? Page->Root3D() : nullptr);
  ReseedSolidRandom();
  Alpha = 0.95f;
  // The draws come in a fixed order, colour, then X, then Z; reordering them changes what a fixed
  // seed produces.
  BrushColor = RandomColors[SolidRandomBelow(8)];
  // While the page counts no solid yet, the new one stays at the origin; otherwise it gets a
  // random place in the y = 0 plane. SolidRandomBelow(18) - 9 runs from -9 to 8.
  if (Page && Page->CountOfClass(&TDSolid::ClassInfo) > 0) {
    const int X = SolidRandomBelow(18) - 9;
    const int Z = SolidRandomBelow(18) - 9;
    Position = VectorMake(static_cast<float>(X), 0, static_cast<float>(Z));
  }
  // A virtual call from a base constructor cannot reach an override, and the qualified name makes
  // that plain. The holder is placed here for every kind.
  TDSolid::SetPosition(Position);
}

TDSolid::~TDSolid()
{
}

void TDSolid::ReferenceLost(const TRefBase& Ref)
{
  // Position keeps the last value taken from the point, so the solid does not jump when the link
  // ends.
  if (&Ref == &Refer)
    AbsoluteXYZ = true;
}

bool TDSolid::WritesRef(const TRefBase& Ref) const
{
  // An absolute solid may still hold a Refer. Leaving it unwritten agrees with LoadFromXml, which
  // drops Refer for an absolute solid.
  return &Ref != &Refer || !AbsoluteXYZ;
}

void TDSolid::SetPosition(const TVector4f& V)
{
  Position = V;
  SolidHolder->Position = PointMake(V.X, V.Y, V.Z);
}

void TDSolid::SetRollAngle(int A)
{
  RollAng = A;
  // Both are null until the kind has made them, and stay null for TDLengZhui. RollAng keeps the
  // angle in any case, so it is still saved.
  for (TGLBaseSceneObject* Node : {Body, SelectionFrame})
    if (Node)
      Node->SetRollAngle(static_cast<float>(A));
}

void TDSolid::SetTurnAngle(int A)
{
  TurnAng = A;
  SolidHolder->SetTurnAngle(static_cast<float>(A));
}

void TDSolid::SetHighlight(bool Value)
{
  TShapeObj::SetHighlight(Value);
  if (Body) {
    const float Grey = Value ? 0.1f : 0.2f;
    Body->Material.FrontProperties.Ambient = ColorMake(Grey, Grey, Grey, 1);
  }
}

void TDSolid::SetSelected(bool Value)
{
  TShapeObj::SetSelected(Value);
  if (SelectionFrame)
    SelectionFrame->Visible = Selected;
}

void TDSolid::SetVisible(bool Value)
{
  TShapeObj::SetVisible(Value);
  SolidHolder->Visible = Value;
}

void TDSolid::Recalc()
{
  // An absolute solid takes its place from no other object. A relative one runs the whole virtual
  // update, which is where the position of Refer is read again.
  if (!AbsoluteXYZ)
    UpdateAppearance();
}

void TDSolid::UpdateAppearance()
{
  TShapeObj::UpdateAppearance();
  if (Body) {
    Body->Material.BlendingMode = TBlendingMode::bmTransparency;
    Body->Material.FrontProperties.Diffuse = ColorFromWin(static_cast<unsigned>(BrushColor), Alpha);
  }
  TDSolid::SetPosition(Position);
  if (SelectionFrame) {
    SelectionFrame->Material.FrontProperties.Diffuse = ColorFromWin(0x0000FF, 1);
    SelectionFrame->Material.PolygonMode = TPolygonMode::pmLines;
    SelectionFrame->Visible = Selected;
  }
  // Position itself is overwritten: a point at (1, 2, 0) with dPosition (0, 0, 3) gives (1, 2, 3).
  // The Position that is saved is therefore the last place followed.
  if (!AbsoluteXYZ && Refer)
    SetPosition(Refer->Position + dPosition);
}

void TDSolid::LoadFromXml(TXmlDocument& Xml)
{
  TShapeObj::LoadFromXml(Xml);
  SetRollAngle(ReadInteger(QStringLiteral("RollAng")));
  SetTurnAngle(ReadInteger(QStringLiteral("TurnAng")));
  // A missing key counts as absolute, so a document without it ends up with no followed point.
  AbsoluteXYZ = ReadBool(QStringLiteral("AbsoluteXYZ"), true);
  if (AbsoluteXYZ)
    Refer = nullptr;
  TVector4f V = VectorMake(0, 0, 0);
  ReadVector4(QStringLiteral("Position"), V, 0, 0, 0);
  // The call is virtual, so TDLengZhui stores the place without moving its holder. For a relative
  // solid this value stands until the next UpdateAppearance derives it from Refer.
  SetPosition(V);
  dPosition = VectorMake(0, 0, 0);
  ReadVector4(QStringLiteral("dPosition"), dPosition, 0, 0, 0);
}

void TDSolid::SaveToXml(TXmlDocument& Xml)
{
  TShapeObj::SaveToXml(Xml);
  WriteBool(QStringLiteral("AbsoluteXYZ"), AbsoluteXYZ, true);
  WriteVector4(QStringLiteral("dPosition"), dPosition);
  WriteVector4(QStringLiteral("Position"), Position);
  WriteInteger(QStringLiteral("TurnAng"), TurnAng);
  WriteInteger(QStringLiteral("RollAng"), RollAng);
}

void TDSolid::WriteSize(const QString& Name, float Value)
{
  // An infinite or NaN size is left out, and the next load falls back to the kind's default: a
  // sphere with a NaN radius comes back with r 2.
  if (std::isfinite(Value))
    XmlNode.SetAttribute(Name, FloatToStr(Value));
}

// ---- TDAnnulus

VEXLOR_REGISTER_SHAPE_CLASS(TDAnnulus, TDSolid);

TDAnnulus::TDAnnulus(const TShapeClass& Exact) : TDSolid(Exact)
{
  // FrameAs and ApplySizes give pointers that are used without a test, so MakeBody has to come
  // first. The other drawable kinds depend on the same order.
  TGLAnnulus* Tube = MakeBody<TGLAnnulus>();
  Tube->Slices = 40;
  Tube->Stacks = 40;
  FrameAs<TGLAnnulus>()->Slices = 40;
  // One stack leaves the wire frame without rings between bottom and top.
  FrameAs<TGLAnnulus>()->Stacks = 1;
  ApplySizes();
  // Replaces the 0.95 set by the base constructor, which has already run.
  Alpha = 0.9f;
  Text = QStringLiteral("空心圆柱(台)");
}

void TDAnnulus::ApplySizes()
{
  for (TGLAnnulus* Tube : {BodyAs<TGLAnnulus>(), FrameAs<TGLAnnulus>()}) {
    Tube->Height = h;
    Tube->BottomInnerRadius = BottomInR;
    Tube->BottomRadius = BottomOutR;
    Tube->TopInnerRadius = TopInR;
    Tube->TopRadius = TopOutR;
  }
}

void TDAnnulus::UpdateAppearance()
{
  TDSolid::UpdateAppearance();
  ApplySizes();
}

void TDAnnulus::LoadFromXml(TXmlDocument& Xml)
{
  TDSolid::LoadFromXml(Xml);
  BottomInR = ReadFloat(QStringLiteral("BottomInR"), 0.5f);
  BottomOutR = ReadFloat(QStringLiteral("BottomOutR"), 1);
  TopInR = ReadFloat(QStringLiteral("TopInR"), 0.5f);
  TopOutR = ReadFloat(QStringLiteral("TopOutR"), 1);
  h = ReadFloat(QStringLiteral("h"), 3);
}

void TDAnnulus::SaveToXml(TXmlDocument& Xml)
{
  TDSolid::SaveToXml(Xml);
  WriteSize(QStringLiteral("BottomInR"), BottomInR);
  WriteSize(QStringLiteral("BottomOutR"), BottomOutR);
  WriteSize(QStringLiteral("TopInR"), TopInR);
  WriteSize(QStringLiteral("TopOutR"), TopOutR);
  WriteSize(QStringLiteral("h"), h);
}

// ---- TDCube

VEXLOR_REGISTER_SHAPE_CLASS(TDCube, TDSolid);

TDCube::TDCube(const TShapeClass& Exact) : TDSolid(Exact)
{
  MakeBody<TGLCube>();
  ApplySizes();
  Alpha = 0.95f;
  Text = QStringLiteral("长方体");
}

void TDCube::ApplySizes()
{
  for (TGLCube* Box : {BodyAs<TGLCube>(), FrameAs<TGLCube>()}) {
    Box->CubeWidth = w;
    Box->CubeHeight = h;
    Box->CubeDepth = L;
  }
}

void TDCube::UpdateAppearance()
{
  TDSolid::UpdateAppearance();
  ApplySizes();
}

void TDCube::LoadFromXml(TXmlDocument& Xml)
{
  TDSolid::LoadFromXml(Xml);
  h = ReadFloat(QStringLiteral("h"), 3);
  L = ReadFloat(QStringLiteral("L"), 3);
  w = ReadFloat(QStringLiteral("w"), 3);
}

void TDCube::SaveToXml(TXmlDocument& Xml)
{
  TDSolid::SaveToXml(Xml);
  WriteSize(QStringLiteral("h"), h);
  WriteSize(QStringLiteral("L"), L);
  WriteSize(QStringLiteral("w"), w);
}

// ---- TDCylinder

VEXLOR_REGISTER_SHAPE_CLASS(TDCylinder, TDSolid);

TDCylinder::TDCylinder(const TShapeClass& Exact) : TDSolid(Exact)
{
  TGLCylinder* Drum = MakeBody<TGLCylinder>();
  Drum->Slices = 60;
  Drum->Stacks = 4;
  // The frame outlines the side surface only, without wires across the caps.
  FrameAs<TGLCylinder>()->Parts = cySides;
  FrameAs<TGLCylinder>()->Stacks = 1;
  ApplySizes();
  Alpha = 0.95f;
  Text = QStringLiteral("圆柱（锥）");
}

TDCylinder* TDCylinder::CreateWithSize(float TopR, float BottomR, float H)
{
  TDCylinder* Cylinder = new TDCylinder();
  Cylinder->topR = TopR;
  Cylinder->bottomR = BottomR;
  Cylinder->h = H;
  // The constructor has already sized the nodes from the field defaults, so the three new values
  // need this call to reach them.
  Cylinder->UpdateAppearance();
  return Cylinder;
}

void TDCylinder::ApplySizes()
{
  TGLCylinder* Drum = BodyAs<TGLCylinder>();
  Drum->TopRadius = topR;
  Drum->BottomRadius = bottomR;
  Drum->Height = h;
  TGLCylinder* Frame = FrameAs<TGLCylinder>();
  // The margin keeps the wires from coinciding with the body's side: a radius of 2 gives a frame
  // of 2.001, and a cone with topR 0 gets a frame top of 0.001. The heights stay equal.
  Frame->TopRadius = topR + FrameMargin;
  Frame->BottomRadius = bottomR + FrameMargin;
  Frame->Height = h;
}

void TDCylinder::UpdateAppearance()
{
  TDSolid::UpdateAppearance();
  ApplySizes();
}

void TDCylinder::LoadFromXml(TXmlDocument& Xml)
{
  TDSolid::LoadFromXml(Xml);
  // A missing topR loads as a cone, while a newly made cylinder starts with topR 2. Leaving the
  // key out on saving would therefore change the shape.
  topR = ReadFloat(QStringLiteral("topR"), 0);
  bottomR = ReadFloat(QStringLiteral("bottomR"), 2);
  h = ReadFloat(QStringLiteral("h"), 3);
}

void TDCylinder::SaveToXml(TXmlDocument& Xml)
{
  TDSolid::SaveToXml(Xml);
  WriteSize(QStringLiteral("topR"), topR);
  WriteSize(QStringLiteral("bottomR"), bottomR);
  WriteSize(QStringLiteral("h"), h);
}

// ---- TDLengZhui

VEXLOR_REGISTER_SHAPE_CLASS(TDLengZhui, TDSolid);

// MakeBody is not called, so Body and SelectionFrame stay null. Code that handles any TDSolid has
// to test them before use.
TDLengZhui::TDLengZhui(const TShapeClass& Exact) : TDSolid(Exact)
{
  Alpha = 0.95f;
  Text = QStringLiteral("棱柱");
}

void TDLengZhui::SetPosition(const TVector4f& V) { Position = V; }

// Recalc ends here as well, so Position stays as last set even when AbsoluteXYZ is false.
void TDLengZhui::UpdateAppearance() {}

void TDLengZhui::LoadFromXml(TXmlDocument& Xml)
{
  TDSolid::LoadFromXml(Xml);
  h = ReadFloat(QStringLiteral("h"), 3);
  a = ReadFloat(QStringLiteral("a"), 1);
  n = ReadIntDef(QStringLiteral("n"), 3);
}

void TDLengZhui::SaveToXml(TXmlDocument& Xml)
{
  TDSolid::SaveToXml(Xml);
  WriteSize(QStringLiteral("h"), h);
  WriteSize(QStringLiteral("a"), a);
  XmlNode.SetAttribute(QStringLiteral("n"), FormatD(n));
}

// ---- TDSphere

VEXLOR_REGISTER_SHAPE_CLASS(TDSphere, TDSolid);

TDSphere::TDSphere(const TShapeClass& Exact) : TDSolid(Exact)
{
  TGLSphere* Ball = MakeBody<TGLSphere>();
  Ball->Slices = 30;
  Ball->Stacks = 30;
  ApplySizes();
  Alpha = 0.9f;
  Text = QStringLiteral("球");
}

void TDSphere::ApplySizes()
{
  BodyAs<TGLSphere>()->Radius = r;
  FrameAs<TGLSphere>()->Radius = r;
}

void TDSphere::UpdateAppearance()
{
  TDSolid::UpdateAppearance();
  ApplySizes();
}

void TDSphere::LoadFromXml(TXmlDocument& Xml)
{
  TDSolid::LoadFromXml(Xml);
  r = ReadFloat(QStringLiteral("r"), 2);
}

void TDSphere::SaveToXml(TXmlDocument& Xml)
{
  TDSolid::SaveToXml(Xml);
  WriteSize(QStringLiteral("r"), r);
}

// ---- Regular polyhedra

const TShapeClass TDRegularPolyhedron::ClassInfo{"TDRegularPolyhedron", &TDSolid::ClassInfo, nullptr};

// ApplySizes cannot be called here: it dereferences Body, which exists only after the derived
// constructor has run MakePolyhedron.
TDRegularPolyhedron::TDRegularPolyhedron(const TShapeClass& Exact) : TDSolid(Exact)
{
  Alpha = 0.9f;
}

void TDRegularPolyhedron::ApplySizes()
{
  // The default 4.5 turns the circumradius 0.5 into 2.25. The axes are stretched separately, so
  // unequal values give a distorted polyhedron.
  const TAffineVector Stretch = Scale.Affine();
  Body->Scale = Stretch;
  SelectionFrame->Scale = Stretch;
}

void TDRegularPolyhedron::UpdateAppearance()
{
  TDSolid::UpdateAppearance();
  ApplySizes();
}

void TDRegularPolyhedron::LoadFromXml(TXmlDocument& Xml)
{
  TDSolid::LoadFromXml(Xml);
  ReadVector3(QStringLiteral("Scale"), Scale, 0, 0, 0);
}

void TDRegularPolyhedron::SaveToXml(TXmlDocument& Xml)
{
  TDSolid::SaveToXml(Xml);
  WriteVector3(QStringLiteral("Scale"), Scale);
}

VEXLOR_REGISTER_SHAPE_CLASS(TDFace12, TDRegularPolyhedron);

TDFace12::TDFace12(const TShapeClass& Exact) : TDRegularPolyhedron(Exact)
{
  MakePolyhedron<TGLDodecahedron>(QStringLiteral("正十二面体"));
}

VEXLOR_REGISTER_SHAPE_CLASS(TDFace20, TDRegularPolyhedron);

TDFace20::TDFace20(const TShapeClass& Exact) : TDRegularPolyhedron(Exact)
{
  MakePolyhedron<TGLIcosahedron>(QStringLiteral("正二十面体"));
}
