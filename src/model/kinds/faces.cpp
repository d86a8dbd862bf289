/*
 * Turns an ordered list of corners into a translucent polygon in the scene, and adds the face
 * whose corners are points of the page. A recalculation starts in the derived class, which fills
 * Vertices from its points, and continues in the base, which shifts the corners away from the
 * camera and rebuilds mesh, outline and highlight from the same shifted positions. Corner order
 * decides the winding, and with it the normal that lighting and the flat label use. The point list
 * and PointData hold the same information: parsing turns the text into the list, while saving and
 * the parents check turn the list back into text.
 */
#include "model/kinds/faces.h"

#include "model/NumText.h"
#include "model/Page.h"
#include "model/Services.h"
#include "model/geometry/Constructions.h"
#include "model/kinds/points.h"

#include <algorithm>

VEXLOR_REGISTER_BASE_CLASS(TDPlaneDrawer, TShapeObj);
VEXLOR_REGISTER_SHAPE_CLASS(TDPlaneNPoint, TDPlaneDrawer);

namespace {
constexpr TColor FaceColor = 0x0080FF;  // RGB(255, 128, 0)
constexpr int LabelFontSize = 20;
// At the default size of 20 a label is scaled by 20 * 0.02 / 32 = 0.0125.
constexpr float LabelScalePerSize = 0.02f / 32;

const QString FaceNamePrefix = QStringLiteral("平面");
}  // namespace

// ---- TDPlaneDrawer

TDPlaneDrawer::TDPlaneDrawer(const TShapeClass& Exact) : TShapeObj(Exact)
{
  TGLDummyCube* Root = Page ? Page->Root3D() : nullptr;
  BrushStyle = bsFilled;
  PenColor = clBlack;
  BrushColor = FaceColor;
  Alpha = 0.2f;
  Reversed = false;

  FaceMesh = NewSceneNode<TGLMesh>(Root);
  FaceMesh->Mode = TMeshMode::mmPolygon;
  FaceMesh->VertexMode = TMeshVertexMode::vmVN;
  FaceMesh->Material.BlendingMode = TBlendingMode::bmTransparency;
  // Neither side is culled, so the face can be seen from both sides whichever way its corners
  // wind.
  FaceMesh->Material.FaceCulling = TFaceCulling::fcNoCull;
  FaceMesh->TagObject = this;
  SetMaterialColor(FaceMesh, FaceColor, 1);
  FontSize = LabelFontSize;

  OutlineLines = NewSceneNode<TGLLines>(Root);
  OutlineLines->AntiAliased = true;
  OutlineLines->LineWidth = 2;
  OutlineLines->NodesAspect = TLineNodesAspect::lnaInvisible;
  OutlineLines->LinePattern = 0xFFFF;
  OutlineLines->TagObject = this;
  ShowEdgeLine = true;

  HighlightLines = NewSceneNode<TGLLines>(Root);
  HighlightLines->LineColor = SelectionColour;
  HighlightLines->LineWidth = 4;
  HighlightLines->LinePattern = 0x00FF;
  HighlightLines->Pickable = false;
  HighlightLines->NodesAspect = TLineNodesAspect::lnaInvisible;
  HighlightLines->Visible = false;
  // Comes last because it uses the three nodes made above. Within this constructor the call
  // reaches this class's version, not an override in a derived class whose members do not exist
  // yet.
  UpdateAppearance();
}

TDPlaneDrawer::~TDPlaneDrawer()
{
}

void TDPlaneDrawer::Reverse()
{
  Reversed = !Reversed;
}

TAffineVector TDPlaneDrawer::Centroid() const
{
  TAffineVector Sum{0, 0, 0};
  for (const TAffineVector& V : Vertices)
    Sum = Sum + V;
  return Vertices.isEmpty() ? Sum : Sum * (1.0f / Vertices.size());
}

TAffineVector TDPlaneDrawer::Normal() const
{
  const auto N = Geometry::PolygonNormal(Vertices);
  return N ? N->ToAffine() : TAffineVector{1, 0, 0};
}

void TDPlaneDrawer::SetLabelText(const QString& S)
{
  LabText = S;
  // The other methods test FlatLabel to learn whether there is a label, so the pointer must be
  // cleared together with the delete.
  if (S.isEmpty() && FlatLabel) {
    delete FlatLabel;
    FlatLabel = nullptr;
    return;
  }
  if (!FlatLabel) {
    FlatLabel = FaceMesh->AddNewChild<TGLFlatText>();
    FlatLabel->Layout = TGLTextLayout::tlCenter;
    FlatLabel->Alignment = TAlignment::taCenter;
    FlatLabel->BitmapFont = MainForm ? MainForm->FontTextSONG : nullptr;
    FlatLabel->Pickable = false;
    FlatLabel->TagObject = this;
  }
  // Uses the corners as they are now. A label made before the corners are filled starts at the
  // origin and is placed again by Recalc.
  FlatLabel->Position = PointMake(Centroid());
  FlatLabel->Text = S;
  FlatLabel->ModulateColor = ColorFromWin(static_cast<unsigned>(FontColor), 1);
}

void TDPlaneDrawer::UpdateLabelFont()
{
  if (!FlatLabel)
    return;
  const float Scale = FontSize * LabelScalePerSize;
  FlatLabel->Scale = {Scale, Scale, Scale};
  if (MainForm) {
    FlatLabel->BitmapFont = MainForm->FontTextSONG;
    ApplyFont(FlatLabel);
  }
  FlatLabel->ModulateColor = ColorFromWin(static_cast<unsigned>(FontColor), 1);
}

void TDPlaneDrawer::SetHighlight(bool Value)
{
  Highlighted = Value;
  // Hover wins over selection: the lines turn green while hovered, and when hover ends they stay
  // visible in red if the face is selected.
  HighlightLines->Visible = Value || Selected;
  HighlightLines->LineColor = Value ? ColorMake(0, 0.5f, 0) : ColorMake(1, 0, 0);
}

void TDPlaneDrawer::Recalc()
{
  FaceMesh->ClearVertices();
  OutlineLines->ClearNodes();
  OutlineLines->Visible = false;
  OutlineLines->Pickable = false;
  // A face that lost corners shows no stale outline either.
  HighlightLines->ClearNodes();
  if (Vertices.size() < 3)
    return;
  // The corners are turned in place, so Vertices has to be refilled before the next call; a second
  // pass over the same list would turn them back.
  if (Reversed)
    std::reverse(Vertices.begin(), Vertices.end());

  // The default alpha of 0.2 gives an offset of 0.2 - 0.04 = 0.16, and an opaque face with alpha 1
  // gives 0.
  const float Offset = 0.2f - Alpha / 5;
  QList<TAffineVector> Moved;
  Moved.reserve(Vertices.size());
  for (const TAffineVector& V : Vertices) {
    // P starts as the corner itself, which is the position used when there is no page.
    TAffineVector P = V;
    if (Page)
      Page->OffsetAwayFromCamera(V, FaceMesh, Offset, P);
    Moved.append(P);
    OutlineLines->AddNode(P);
  }
  // Taken after the possible reversal, so the label direction and the fallback normals below
  // follow the order that is drawn.
  const TAffineVector FaceNormal = Normal();
  if (FlatLabel) {
    FlatLabel->Position = PointMake(Centroid());
    FlatLabel->SetDirection(VectorMake(FaceNormal));
  }
  // Closed through the moved first corner, so the outline meets itself.
  OutlineLines->AddNode(Moved.first());
  // Copied after the closing node is in, so the highlight is a closed loop too: four corners give
  // five nodes.
  HighlightLines->AssignNodes(*OutlineLines);

  // Each vertex from the two before it, turned the way the corners wind (as Normal is), so the
  // side drawn as the front is the lit one; the first two take the third's. Corners in a line
  // take the face's normal.
  QList<TAffineVector> Normals(Moved.size());
  // With four corners, the triple 0-1-2 gives normal 2 and the triple 1-2-3 gives normal 3;
  // corners 0 and 1 then copy normal 2. The early return above guarantees that index 2 exists.
  for (int C = 2; C < Moved.size(); ++C) {
    const auto N = Geometry::NormalOf(Moved[C - 2], Moved[C - 1], Moved[C]);
    Normals[C] = N ? N->ToAffine() : FaceNormal;
  }
  Normals[0] = Normals[1] = Normals[2];
  for (int C = 0; C < Moved.size(); ++C)
    FaceMesh->AddVertex(Moved[C], Normals[C]);
  FaceMesh->StructureChanged();
}

bool TDPlaneDrawer::FaceShown() const
{
  // The comparison is strict, so a face whose alpha equals the limit is hidden.
  return Visible && Exist && Alpha > MinShownAlpha;
}

void TDPlaneDrawer::UpdateAppearance()
{
  if (FaceShown()) {
    SetMaterialColor(FaceMesh, BrushColor, Alpha);
    if (FlatLabel) {
      FlatLabel->SetDirection(VectorMake(Normal()));
      UpdateLabelFont();
    }
  }
  FaceMesh->Visible = FaceShown();
  // Alpha plays no part here, so a selected face that is too transparent to be drawn still shows
  // its dashed border.
  HighlightLines->Visible = Selected && Visible && Exist;
  OutlineLines->Visible = false;
}

void TDPlaneDrawer::LoadFromXml(TXmlDocument& Xml)
{
  TShapeObj::LoadFromXml(Xml);
  ShowEdgeLine = ReadBool(QStringLiteral("ShowEdgeLine"), false);
  Reversed = ReadBool(QStringLiteral("Reversed"), false);
  // The label is made before its font fields are read, so UpdateLabelFont has to run at the end to
  // give it the loaded size and colour.
  SetLabelText(ReadText(QStringLiteral("LabText")));
  FontName = ReadText(QStringLiteral("FontName"));
  FontSize = ReadIntDef(QStringLiteral("FontSize"), LabelFontSize);
  FontColor = ReadInteger(QStringLiteral("FontColor"));
  UpdateLabelFont();
}

void TDPlaneDrawer::SaveToXml(TXmlDocument& Xml)
{
  TShapeObj::SaveToXml(Xml);
  WriteBool(QStringLiteral("ShowEdgeLine"), ShowEdgeLine, false);
  WriteBool(QStringLiteral("Reversed"), Reversed, false);
  if (!FlatLabel)
    return;
  WriteText(QStringLiteral("LabText"), LabText);
  WriteText(QStringLiteral("FontName"), FontName);
  WriteIntDef(QStringLiteral("FontSize"), FontSize);
  WriteInteger(QStringLiteral("FontColor"), FontColor);
}

// ---- TDPlaneNPoint

TDPlaneNPoint::TDPlaneNPoint(const TShapeClass& Exact) : TDPlaneDrawer(Exact)
{
  BrushStyle = bsFilled;
  BrushColor = FaceColor;
}

TDPlaneNPoint* TDPlaneNPoint::CreateFromPointData(const QString& PointData)
{
  auto* Face = new TDPlaneNPoint();
  Face->PointData = PointData;
  Face->ParsePointData();
  return Face;
}

TDPlaneNPoint* TDPlaneNPoint::CreateFromPoints(const QList<TDPoint*>& Points)
{
  QString Data;
  for (const TDPoint* P : Points)
    Data += FormatD(P->Index) + QLatin1Char('-');
  // Goes through the text form instead of filling Points directly, so both ways of creating a face
  // share one parsing step that sets the list and the name.
  return CreateFromPointData(Data);
}

void TDPlaneNPoint::ParsePointData()
{
  QString Names;
  QList<TDPoint*> Found;
  // Without a page nothing is looked up: the list becomes empty and the name is the bare prefix.
  if (Page)
    Page->IndexTextToListAs<TDPoint>(PointData, Found, Names);
  Points = Found;
  Text = FaceNamePrefix + Names;
}

void TDPlaneNPoint::AddPoint(TDPoint* P)
{
  // The whole list is rebuilt from the extended text. An order changed only in Points, as Reverse
  // does, must have reached PointData before this call or it is lost.
  PointData += FormatD(P->Index) + QLatin1Char('-');
  ParsePointData();
}

void TDPlaneNPoint::Reverse()
{
  // The point list itself is turned below, so the flag has to be off; otherwise the drawer would
  // turn the corners a second time and cancel the change.
  Reversed = false;
  Points.reverse();
}

void TDPlaneNPoint::Recalc()
{
  // Starting again from the points also discards any reversal the drawer made in place on the
  // previous pass.
  Vertices.clear();
  for (const TDPoint* P : Points)
    Vertices.append(P->PointSphere->Position.Affine());
  TDPlaneDrawer::Recalc();
}

void TDPlaneNPoint::UpdateAppearance()
{
  Text = FaceNamePrefix;
  for (const TDPoint* P : Points)
    Text += P->GetLabel();
  TDPlaneDrawer::UpdateAppearance();
}

namespace {
// A list of derived pointers does not convert to a list of base pointers, so the elements are
// converted one by one through the range constructor.
QList<TShapeObj*> AsShapes(const QList<TDPoint*>& Points)
{
  return {Points.begin(), Points.end()};
}
}  // namespace

// Points that were freed have left the list; PointData follows it.
bool TDPlaneNPoint::ParentsExist() const
{
  if (!TDPlaneDrawer::ParentsExist() || !Page)
    return false;
  // The query is const but still refreshes PointData, and it does so even when too few points
  // remain and the answer is false.
  auto* Self = const_cast<TDPlaneNPoint*>(this);
  Self->PointData = Page->ListToIndexText(AsShapes(Points), QStringLiteral("-"));
  return Points.size() > 2;
}

void TDPlaneNPoint::LoadFromXml(TXmlDocument& Xml)
{
  TDPlaneDrawer::LoadFromXml(Xml);
  PointData = ReadText(QStringLiteral("PointData"));
}

void TDPlaneNPoint::SaveToXml(TXmlDocument& Xml)
{
  TDPlaneDrawer::SaveToXml(Xml);
  if (Page)
    PointData = Page->ListToIndexText(AsShapes(Points), QStringLiteral("-"));
}

template <class TImageOf> TShapeObj* TDPlaneNPoint::AddImageFace(TImageOf ImageOf)
{
  if (!Page)
    return nullptr;
  QList<TDPoint*> Images;
  for (TDPoint* P : Points) {
    // An existing CopyLink is preferred to a new image, so faces that share a point also share its
    // copy.
    TShapeObj* Image = P->CopyLink ? P->CopyLink : ImageOf(P);
    // The class is checked before the cast below. One unusable image gives up the whole face,
    // since leaving a corner out would change its shape.
    if (!Image || !Image->InheritsFrom(&TDPoint::ClassInfo))
      return nullptr;
    Images.append(static_cast<TDPoint*>(Image));
  }
  return Page->AddObject(CreateFromPoints(Images));
}

TShapeObj* TDPlaneNPoint::CopyInPage(bool, float DX, float DY, float DZ)
{
  TShapeObj* Face = AddImageFace([&](TDPoint* P) { return Page->CopyShape(P, false, DX, DY, DZ); });
  // A failed copy leaves the earlier CopyLink as it was. Translation does not record its result
  // here.
  if (Face)
    CopyLink = Face;
  return Face;
}

TShapeObj* TDPlaneNPoint::TranslateInPage(bool, float DX, float DY, float DZ, TShapeObj* Vector1,
                                          TShapeObj* Vector2)
{
  return AddImageFace([&](TDPoint* P) { return Page->TranslateShape(P, false, DX, DY, DZ, Vector1, Vector2); });
}
