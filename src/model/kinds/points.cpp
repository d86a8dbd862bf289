/*
 * Keeps a point's model position and shows it as a sphere with a halo, a name label with a
 * subscript, and an optional trail. SetPosition stores a new place and extends the trail, Recalc
 * carries the place over to the scene nodes, and UpdateAppearance sets sizes, colours and
 * visibility from the fields and the current pixel scale. Moved records whether the last position
 * given was a change. CopyInPage and TranslateInPage add further points to the page and remember
 * the result in CopyLink.
 */
#include "model/kinds/points.h"

#include "model/NumText.h"
#include "model/Services.h"
#include "model/kinds/lines.h"
#include "model/kinds/transformed.h"
#include "scene/Scene.h"

#include <algorithm>
#include <cmath>

float PixelsToModel(float Pixels)
{
  const float Scale = CurrentPixelScale();
  // A zero, negative or non-finite scale is replaced by the reference scale, so the result stays
  // usable. At a scale of 50, 25 pixels are 0.5 units.
  return Pixels / (Scale > 0 && std::isfinite(Scale) ? Scale : ReferencePixelScale);
}

bool IsFinitePoint(const TVector4f& V)
{
  return std::isfinite(V.X) && std::isfinite(V.Y) && std::isfinite(V.Z);
}

void AppendToPointData(const TPage* Page, QString& PointData, TRefList<TDPoint>& Points, const TShapeObj* P)
{
  if (!P || !Page)
    return;
  // The list is rebuilt from the whole text instead of being appended to, so the two agree: "3-5-"
  // and an object with index 7 give "3-5-7-".
  PointData += FormatD(P->Index) + QLatin1Char('-');
  QList<TDPoint*> Found;
  QString Names;
  Page->IndexTextToListAs<TDPoint>(PointData, Found, Names);
  Points = Found;
}

QString PointDataText(const TPage* Page, const TRefList<TDPoint>& Points)
{
  return Page ? Page->ListToIndexText({Points.begin(), Points.end()}, QStringLiteral("-")) : QString();
}

VEXLOR_REGISTER_SHAPE_CLASS(TDPoint, TShapeObj);

TDPoint::TDPoint(const TShapeClass& Exact) : TShapeObj(Exact)
{
  if (Page)
    Text = Page->NewName(QStringLiteral("A"), QStringLiteral("ABC"));
  PenWidth = 2;
  ImageIndex = -1;
  DrawCross = QStringLiteral("无");
  FShowPic = false;
  // A new point takes its size from the page's last point of exactly its own class, so a size the
  // user has chosen carries over.
  const TShapeObj* Last = Page ? Page->LastOfClass(&Exact) : nullptr;
  PointSize = Last ? static_cast<const TDPoint*>(Last)->PointSize : DefaultPointSize;
  // Only an object that is exactly a TDPoint counts as free; every derived class starts with the
  // constructed colour.
  BrushColor = &Exact == &ClassInfo ? FreePointColor : ConstructedPointColor;
  SetPenColor(0);
  FontName = QStringLiteral("Times New Roman");
  FontSize = 24;
  DrawTailAsLine = false;
  DrawTailAsPoint = false;
  SetAlpha(0.8f);
  Position = VectorMake(0, 0, 0);
  Moved = true;

  TGLDummyCube* Root = Page ? Page->Root3D() : nullptr;
  PointSphere = NewSceneNode<TGLSphere>(Root);
  PointSphere->Material.BlendingMode = TBlendingMode::bmTransparency;
  // A starting value only; UpdateAppearance computes the radius from PointSize.
  PointSphere->Radius = 0.1f;
  PointSphere->Slices = 10;
  PointSphere->Stacks = 10;
  PointSphere->TagObject = this;
  PointSphere->Pickable = true;

  // As a child of PointSphere the halo moves with it and needs no position of its own. It is not
  // pickable, so the larger sphere does not widen the area that reacts to the mouse.
  HaloSphere = PointSphere->AddNewChild<TGLSphere>();
  HaloSphere->Material.BlendingMode = TBlendingMode::bmTransparency;
  HaloSphere->Radius = PointSphere->Radius * 2;
  HaloSphere->Slices = PointSphere->Slices;
  HaloSphere->Stacks = PointSphere->Stacks;
  HaloSphere->TagObject = this;
  HaloSphere->Pickable = false;
  HaloSphere->Visible = false;

  NameLabel = NewSceneNode<TGLAbsoluteHUDText>(Root);
  NameLabel->BitmapFont = MainForm ? MainForm->FontRoman : nullptr;
  NameLabel->ModulateColor = ColorMake(0, 0, 0, 1);
  NameLabel->Text = Text;
  NameLabel->Layout = TGLTextLayout::tlBottom;
  NameLabel->TagObject = this;
  NameLabel->Pickable = true;

  // A child of NameLabel, so its position is an offset from the name.
  SubscriptLabel = NameLabel->AddNewChild<TGLAbsoluteHUDText>();
  SubscriptLabel->BitmapFont = MainForm ? MainForm->FontAxeNumber : nullptr;
  SubscriptLabel->ModulateColor = ColorMake(0, 0, 0, 1);
  SubscriptLabel->Layout = TGLTextLayout::tlBottom;
  SubscriptLabel->Pickable = false;

  TextXiaoBiao.clear();
}

TDPoint::~TDPoint()
{
}

// ---- Position

void TDPoint::SetPosition(const TVector4f& V)
{
  // An unusable or unchanged position leaves everything as it was, adds no trail node and clears
  // Moved.
  if (!IsFinitePoint(V) || (V.X == Position.X && V.Y == Position.Y && V.Z == Position.Z)) {
    Moved = false;
    return;
  }
  if ((DrawTailAsLine || DrawTailAsPoint) && Visible && Exist) {
    if (!TailLines)
      CreateTail();
    TailLines->AddNode(V);
    // The colour is fixed node by node, so after a change of BrushColor the older stretch of a
    // line trail keeps its former colour.
    if (DrawTailAsLine)
      TailLines->SetNodeColor(TailLines->NodeCount() - 1, ColorFromWin(static_cast<unsigned>(BrushColor), 0.8f));
  }
  // While Exist is false the last position is kept, yet Moved is still set.
  if (Exist)
    Position = V;
  Moved = true;
}

void TDPoint::SetCoordinate(int Index, float Value)
{
  if (Index < 0 || Index > 2 || !std::isfinite(Value))
    return;
  // Unlike SetPosition, this adds no trail node and leaves Moved as it is when the value is the
  // same.
  if (Position[Index] != Value) {
    Position[Index] = Value;
    Moved = true;
  }
}

void TDPoint::MoveBy(float DX, float DY, float DZ)
{
  // The last component is 0, so only x, y and z shift. A sum that overflows is turned away by
  // SetPosition.
  SetPosition(Position + VectorMake(DX, DY, DZ, 0));
}

QString TDPoint::GetLabel() const
{
  return Text + TextXiaoBiao;
}

// A plain point answers false even when its coordinates happen to lie on the line; nothing is
// measured.
bool TDPoint::IsOnLine(const TDLine* Line) const
{
  return false;
}

// The trail hangs under the page's root and not under PointSphere, otherwise the recorded places
// would travel along with the point. SetPosition calls this when the first node is due.
void TDPoint::CreateTail()
{
  TailLines = NewSceneNode<TGLLines>(Page ? Page->Root3D() : nullptr);
  TailLines->AntiAliased = true;
  TailLines->LineColor = ColorFromWin(static_cast<unsigned>(BrushColor));
  TailLines->NodeColor = ColorFromWin(static_cast<unsigned>(BrushColor), 0.5f);
  TailLines->LineWidth = 2;
  TailLines->UseNodeColorForLines = true;
  TailLines->NodesAspect = TLineNodesAspect::lnaInvisible;
  TailLines->SplineMode = DrawTailAsLine ? TLineSplineMode::lsmLines : TLineSplineMode::lsmPoints;
  if (DrawTailAsPoint)
    TailLines->NodeSize = 0.1f;
  TailLines->Pickable = false;
}

// ---- Passes

void TDPoint::Recalc()
{
  // Built from x, y and z alone, so the fourth component of Position does not reach the scene.
  const TVector4f At = PointMake(Position.X, Position.Y, Position.Z);
  PointSphere->Position = At;
  NameLabel->Position = At;
  NameLabel->Visible = Visible && Exist && ShowText;
}

void TDPoint::UpdateAppearance()
{
  SetMaterialColor(PointSphere, BrushColor, Alpha);
  // The radius is a pixel size converted at the current scale, so after a zoom this has to run
  // again to keep the point's size on screen. PointSize 10 means 16 pixels, or 0.32 units at a
  // scale of 50.
  PointSphere->Radius = PixelsToModel(PointSize * 1.6f);
  // Small points keep at least 10 slices to look round: PointSize 4 gives 10. The clamp requires
  // MaxSphereSlices to be at least 10.
  PointSphere->Slices = std::clamp(PointSize, 10, MaxSphereSlices);
  PointSphere->Stacks = PointSphere->Slices;
  PointSphere->Visible = Visible && Exist;

  NameLabel->Visible = Visible && Exist && ShowText;
  NameLabel->Text = Text;
  NameLabel->ModulateColor = ColorFromWin(static_cast<unsigned>(FontColor));
  ApplyFontScale(NameLabel, FontSize);
  UpdateSubscript();

  // At least 5 pixels, so tiny points still get a visible halo: PointSize 2 would give 3.6 and is
  // raised to 5, while 10 gives 18 around a sphere of 16.
  HaloSphere->Radius = PixelsToModel(std::max(5.0f, PointSize * 1.8f));
  HaloSphere->Slices = PointSphere->Slices;
  HaloSphere->Stacks = PointSphere->Stacks;
  // Has to follow the update of PointSphere's visibility, which ShowHalo reads.
  ShowHalo();

  // For a hidden point the trail is not touched and keeps its last look.
  if (TailLines && Visible && Exist) {
    TailLines->Visible = true;
    TailLines->SplineMode = DrawTailAsLine ? TLineSplineMode::lsmLines : TLineSplineMode::lsmPoints;
    TailLines->NodesAspect = DrawTailAsPoint ? TLineNodesAspect::lnaDodecahedron : TLineNodesAspect::lnaInvisible;
    if (DrawTailAsPoint) {
      // A size in model units, not converted from pixels, so trail nodes grow with the zoom:
      // PointSize 10 gives 0.5.
      TailLines->NodeSize = PointSize * 0.05f;
      TailLines->NodeColor = ColorFromWin(0xFF0000, 0.5f);  // blue
    }
  }
  TShapeObj::UpdateAppearance();
}

void TDPoint::UpdateSubscript()
{
  SubscriptLabel->Visible = !TextXiaoBiao.isEmpty();
  if (TextXiaoBiao.isEmpty())
    return;
  SubscriptLabel->Text = TextXiaoBiao;
  // The subscript is drawn at 0.7 of the name's font size: FontSize 24 gives a scale of 0.525.
  const float S = FontSize * 0.7f / 32;
  SubscriptLabel->Scale = {S, S, 1};
  const TGLBitmapFont* Font = NameLabel->BitmapFont;
  const float Width = Font ? static_cast<float>(Font->TextWidth(Text)) : 0;
  const float Height = Font ? static_cast<float>(Font->CharHeight()) : 0;
  // Shifted right by the measured width of the name and down by a quarter of the line height.
  // Without a font both are 0 and the subscript sits at the label's origin.
  SubscriptLabel->Position = PointMake(PixelsToModel(Width), -PixelsToModel(Height) / 4, 0);
}

void TDPoint::ShowHalo()
{
  const bool Shown = (Highlighted || Selected) && PointSphere->Visible;
  HaloSphere->Visible = Shown;
  if (Shown) {
    // Hovering wins over selection when both apply.
    const TVector4f& C = Highlighted ? HoverColour : SelectionColour;
    HaloSphere->Material.FrontProperties.Diffuse = ColorMake(C.X, C.Y, C.Z, HighlightAlpha);
    HaloSphere->Material.BackEqualsFront();
  }
}

void TDPoint::SetHighlight(bool Value)
{
  TShapeObj::SetHighlight(Value);
  // The halo depends on Highlighted, so it is refreshed after the base class has handled the
  // change.
  ShowHalo();
}

void TDPoint::Assign(const TShapeObj& Source)
{
  TShapeObj::Assign(Source);
  // From an object that is not a point only the common properties are taken. For points, the
  // subscript and the trail settings are not among the fields copied below.
  if (!Source.InheritsFrom(&ClassInfo))
    return;
  const TDPoint& P = static_cast<const TDPoint&>(Source);
  DrawCross = P.DrawCross;
  SetPosition(P.Position);
  ImageIndex = P.ImageIndex;
  PointSize = P.PointSize;
  FShowPic = P.FShowPic;
}

// ---- Keys

void TDPoint::LoadFromXml(TXmlDocument& Xml)
{
  TShapeObj::LoadFromXml(Xml);
  DrawCross = ReadText(QStringLiteral("DrawCross"));
  // Written directly and not through SetPosition, so loading adds no trail node; Moved is
  // therefore set by hand.
  Position.X = ReadFloat(QStringLiteral("x"), 0);
  Position.Y = ReadFloat(QStringLiteral("y"), 0);
  Position.Z = ReadFloat(QStringLiteral("z"), 0);
  Moved = true;
  ImageIndex = ReadInteger(QStringLiteral("ImageIndex"));
  PointSize = ReadInteger(QStringLiteral("PointSize"));
  FShowPic = ReadBool(QStringLiteral("FShowPic"), false);
  DrawTailAsLine = ReadBool(QStringLiteral("DrawTailAsLine"), false);
  DrawTailAsPoint = ReadBool(QStringLiteral("DrawTailAsPoint"), false);
  TextXiaoBiao = ReadText(QStringLiteral("TextXiaoBiao"));
}

void TDPoint::SaveToXml(TXmlDocument& Xml)
{
  TShapeObj::SaveToXml(Xml);
  WriteText(QStringLiteral("DrawCross"), DrawCross);
  WriteText(QStringLiteral("TextXiaoBiao"), TextXiaoBiao);
  WriteFloat(QStringLiteral("x"), Position.X);
  WriteFloat(QStringLiteral("y"), Position.Y);
  WriteFloat(QStringLiteral("z"), Position.Z);
  WriteIntDef(QStringLiteral("ImageIndex"), ImageIndex);
  WriteIntDef(QStringLiteral("PointSize"), PointSize);
  WriteBool(QStringLiteral("FShowPic"), FShowPic, false);
  WriteBool(QStringLiteral("DrawTailAsLine"), DrawTailAsLine, false);
  WriteBool(QStringLiteral("DrawTailAsPoint"), DrawTailAsPoint, false);
}

// ---- Copies

void TDPoint::AddLinkLine(TDPoint* Image)
{
  if (Page && Image)
    Page->AddObject(TDLine2P::CreateFromPoints(this, Image));
}

TShapeObj* TDPoint::CopyInPage(bool LinkLine, float DX, float DY, float DZ)
{
  if (!Page)
    return nullptr;
  // The copy is a plain TDPoint even when a derived kind is copied, so it stands on its own
  // instead of following the original.
  TDPoint* Copy = new TDPoint();
  Copy->Assign(*this);
  Copy->Text = Text + QLatin1Char('\'');
  // Name and offset come after Assign, which sets the position that the offset is added to. A
  // point A yields A'.
  Copy->MoveBy(DX, DY, DZ);
  CopyLink = Copy;
  Page->AddObject(Copy);
  if (LinkLine)
    AddLinkLine(Copy);
  return Copy;
}

TShapeObj* TDPoint::TranslateInPage(bool LinkLine, float DX, float DY, float DZ, TShapeObj* Vector1,
                                    TShapeObj* Vector2)
{
  // An image made earlier is reused, so objects sharing this point also share its image; the
  // offsets and vectors passed are then ignored.
  TDPoint* Image = CopyLink.As<TDPoint>();
  if (!Image && Page) {
    TDPointTranslate* Translated = TDPointTranslate::Create(this, DX, DY, DZ);
    CopyLink = Translated;
    Page->AddObject(Translated);
    Translated->SetVectorObject(Vector1);
    // Anything other than a point is dropped, since the cast is valid only for points.
    Translated->Vector2 = Vector2 && Vector2->InheritsFrom(&ClassInfo) ? static_cast<TDPoint*>(Vector2) : nullptr;
    // Recalculated once both vector references are set, so the image takes them into account.
    Translated->Recalc();
    Image = Translated;
  }
  if (Image && LinkLine)
    AddLinkLine(Image);
  // Null when there is neither an earlier image nor a page to put a new one in.
  return Image;
}
