/*
 * Holds the state and default behaviour shared by page objects and moves it to and from XML.
 * Construction ties an object to the current page, its viewer buffer and the main window's camera,
 * and destruction makes the references to it let go. Loading and saving run over the bound
 * XmlNode: the read routines fall back from attribute to child element to default, and the write
 * routines leave out defaults, so the two sides have to change together. Picking routines turn a
 * window pixel into a view ray and intersect it with a line or plane. T3DObj shows how a kind
 * extends loading and saving by calling the base first.
 */
#include "model/ShapeObj.h"

#include "model/NumText.h"
#include "model/Page.h"
#include "model/Services.h"
#include "model/geometry/Intersections.h"

#include <algorithm>
#include <cmath>

const TShapeClass TShapeObj::ClassInfo{"TShapeObj", nullptr, &TShapeClass::MakeOf<TShapeObj>};

// The exact class comes in as an argument because the virtual ClassType() still answers TShapeObj
// while this base constructor runs.
TShapeObj::TShapeObj(const TShapeClass& Exact) : ExactClass(&Exact)
{
  Page = CurrentPage;
  if (MainForm) {
    ButtonImages = &MainForm->AminateBtnImageList;
    Camera = MainForm->GLCamera1;
  }
  if (Page) {
    if (Page->Viewer)
      Buffer = &Page->Viewer->Buffer;
    Dimension = Page->D2D3;
  }
  // Has to come after Page and ExactClass are set, since the search for the last object uses both.
  // A derived constructor runs later, so its own defaults win over the inherited style.
  InheritStyle();
}

// Clears every reference to this object; each one's Lost takes its links out of Referrers.
TShapeObj::~TShapeObj()
{
  // Reads back() afresh on each pass because Lost shortens this vector; an iterator over it would
  // be invalidated.
  while (!Referrers.empty())
    Referrers.back()->Lost(this);
}

// The style of the last object of exactly this class; the defaults of the fields otherwise.
void TShapeObj::InheritStyle()
{
  // Without a page, or with no earlier object of the class, the field initialisers stand.
  // PenStyle, FontName and Alpha are not taken over.
  const TShapeObj* Last = Page ? Page->LastOfClass(ExactClass) : nullptr;
  if (!Last)
    return;
  PenColor = Last->PenColor;
  PenWidth = Last->PenWidth;
  BrushStyle = Last->BrushStyle;
  BrushColor = Last->BrushColor;
  FontSize = Last->FontSize;
  ShowText = Last->ShowText;
  FontColor = Last->FontColor;
}

// ---- The virtual protocol

void TShapeObj::SetAlpha(float Value) { Alpha = Value; }
void TShapeObj::SetExist(bool Value) { Exist = Value; }
void TShapeObj::SetHighlight(bool Value) { Highlighted = Value; }
void TShapeObj::SetPenColor(TColor Value) { PenColor = Value; }
void TShapeObj::SetPenStyle(TPenStyle Value) { PenStyle = Value; }

void TShapeObj::SetSelected(bool Value)
{
  // Repeating the same value must not add Index to the selection order a second time.
  if (Value == Selected)
    return;
  Selected = Value;
  if (!Page)
    return;
  // The order stores page positions, not pointers, so Index has to be current when this is called.
  // Without a page only the flag changes.
  if (Value)
    Page->SelectionOrder.AddIndex(Index);
  else
    Page->SelectionOrder.RemoveIndex(Index);
}

void TShapeObj::SetVisible(bool Value) { Visible = Value; }

void TShapeObj::Assign(const TShapeObj& Source)
{
  // Fields are assigned directly, so overridden setters such as SetPenColor do not run. Font
  // settings, Alpha, the selection and the references stay as they are in this object.
  Dimension = Source.Dimension;
  Text = Source.Text;
  Visible = Source.Visible;
  ShowText = Source.ShowText;
  ShowSelectedMark = Source.ShowSelectedMark;
  BrushStyle = Source.BrushStyle;
  BrushColor = Source.BrushColor;
  PenStyle = Source.PenStyle;
  PenColor = Source.PenColor;
  PenWidth = Source.PenWidth;
}

void TShapeObj::DragTo(int X, int Y) {}
void TShapeObj::Recalc() {}
QString TShapeObj::GetValueText() const { return Text; }
QString TShapeObj::GetName() const { return Text; }
TShapeObj* TShapeObj::HitTest(int X, int Y) { return nullptr; }
TShapeObj* TShapeObj::HitTestRect(int X1, int Y1, int X2, int Y2) { return nullptr; }
TShapeObj* TShapeObj::IsDefinedBy(const TShapeObj* Obj) { return Obj == this ? this : nullptr; }
void TShapeObj::Deselect() { SetSelected(false); }
void TShapeObj::UpdateAppearance() {}
bool TShapeObj::ParentsExist() const
{
  // An object that declares no references passes, as all_of is true for an empty list.
  return std::all_of(Refs.begin(), Refs.end(), [](const TRefBase* Ref) { return Ref->Holds(); });
}

// Curves keep no fill in documents, except circles.
bool TShapeObj::HasBrushKeys() const
{
  // Loading and saving both ask this, which keeps the brush keys they handle the same.
  return !InheritsFrom(u"TDTrace") || InheritsFrom(u"TDCircle");
}

void TShapeObj::LoadFromXml(TXmlDocument& Xml)
{
  // XmlNode must already be bound to this object's element. A malformed whole number throws
  // midway, leaving the fields read so far changed.
  Text = ReadText(QStringLiteral("Text"));
  Visible = ReadBool(QStringLiteral("FVisible"), true);
  ShowText = ReadBool(QStringLiteral("ShowText"), true);
  ShowSelectedMark = ReadBool(QStringLiteral("ShowSelectedMark"), true);
  if (HasBrushKeys()) {
    BrushStyle = TDType::TextToBrushStyle(ReadText(QStringLiteral("BrushStyle")));
    BrushColor = ReadInteger(QStringLiteral("BrushColor"));
  }
  // Pen style, pen colour and alpha go through the virtual setters so that a kind's override sees
  // the loaded values. Those overrides run before the font keys and the references are read, so
  // they cannot count on either.
  SetPenStyle(TDType::TextToPenStyle(ReadText(QStringLiteral("PenStyle"))));
  SetPenColor(ReadInteger(QStringLiteral("PenColor")));
  PenWidth = ReadFloat(QStringLiteral("PenWidth"), DefaultPenWidth);
  SetAlpha(ReadFloat(QStringLiteral("Alpha"), AbsentAlpha()));
  FontName = ReadText(QStringLiteral("FontName"));
  FontSize = ReadIntDef(QStringLiteral("FontSize"), 24);
  FontColor = ReadInteger(QStringLiteral("FontColor"));
  // A reference without a key is not stored in the document.
  for (TRefBase* Ref : Refs)
    if (Ref->Key())
      Ref->Read();
}

void TShapeObj::SaveToXml(TXmlDocument& Xml)
{
  // Every write below lands on this new element. It starts without keys, so whatever the writers
  // skip is truly absent and falls to the defaults on reading.
  XmlNode = Xml.Root().AddChild(ClassName());
  WriteText(QStringLiteral("Text"), Text);
  WriteBool(QStringLiteral("FVisible"), Visible, true);
  WriteBool(QStringLiteral("ShowText"), ShowText, true);
  WriteBool(QStringLiteral("ShowSelectedMark"), ShowSelectedMark, true);
  if (HasBrushKeys()) {
    WriteIntDef(QStringLiteral("BrushColor"), BrushColor);
    WriteText(QStringLiteral("BrushStyle"), TDType::BrushStyleToText(BrushStyle));
  }
  // Two decimals are kept: an Alpha of 0.456 is stored as 0.46. The default compared against is
  // the one loading uses for an absent key.
  WriteFloat(QStringLiteral("Alpha"), static_cast<float>(RoundToDecimals(Alpha, 2)), AbsentAlpha());
  WriteText(QStringLiteral("PenStyle"), TDType::PenStyleToText(PenStyle));
  WriteInteger(QStringLiteral("PenColor"), PenColor);
  WriteFloat(QStringLiteral("PenWidth"), PenWidth, DefaultPenWidth);
  if (!FontName.isEmpty())
    WriteText(QStringLiteral("FontName"), FontName);
  WriteIntDef(QStringLiteral("FontSize"), FontSize);
  WriteInteger(QStringLiteral("FontColor"), FontColor);
  for (const TRefBase* Ref : Refs)
    if (Ref->Key() && WritesRef(*Ref))
      Ref->Write();
}

// ---- Scene routines

void TShapeObj::SetMaterialColor(TGLBaseSceneObject* SceneObj, TColor Color, float Alpha)
{
  if (!SceneObj)
    return;
  SceneObj->Material.FrontProperties.Diffuse = ColorFromWin(static_cast<unsigned>(Color), Alpha);
  SceneObj->Material.BackEqualsFront();
}

void TShapeObj::ApplyFont(TGLTextBase* Label) const
{
  if (!Label || !MainForm || FontName.isEmpty())
    return;
  if (FontName == QStringLiteral("黑体"))
    Label->BitmapFont = MainForm->FontTextHEI;
  else if (FontName == QStringLiteral("楷体"))
    Label->BitmapFont = MainForm->FontTextKAI;
  else if (FontName == QLatin1String("Times New Roman"))
    Label->BitmapFont = MainForm->FontRoman;
  else if (FontName == QLatin1String("Symbol"))
    Label->BitmapFont = MainForm->FontSymbol;
  else
    Label->BitmapFont = MainForm->FontTextSONG;
}

void TShapeObj::ApplyFontScale(TGLBaseSceneObject* Label, int Size)
{
  // Size 32 is the font's natural scale; the default FontSize of 24 gives 0.75.
  if (Label)
    Label->Scale = {Size / 32.0f, Size / 32.0f, 1};
}

bool TShapeObj::IsInPage(const TShapeObj* Obj) const
{
  return Page && Page->Contains(Obj);
}

void TShapeObj::CopyShapeStyle(TShapeObj* Dest, const TShapeObj* Source, bool Brush, bool Pen, bool Font)
{
  if (!Dest || !Source)
    return;
  if (Pen) {
    // Plain field copies, as in Assign: the overridden setters are not called.
    Dest->PenColor = Source->PenColor;
    Dest->PenStyle = Source->PenStyle;
    Dest->PenWidth = Source->PenWidth;
  }
  if (Brush) {
    Dest->BrushColor = Source->BrushColor;
    Dest->BrushStyle = Source->BrushStyle;
  }
  if (Font) {
    Dest->FontColor = Source->FontColor;
    Dest->FontName = Source->FontName;
    Dest->FontSize = Source->FontSize;
  }
}

namespace {
bool Finite(const TVector4f& V)
{
  return std::isfinite(V.X) && std::isfinite(V.Y) && std::isfinite(V.Z) && std::isfinite(V.W);
}
}  // namespace

// The view ray through window pixel (X, Y): its unit direction and the camera's position.
static bool ViewRay(const TGLSceneBuffer* Buffer, const TGLCamera* Camera, int X, int Y, TVector4f& Ray,
                    TVector4f& Cam)
{
  if (!Buffer || !Camera)
    return false;
  const float H = static_cast<float>(Buffer->Height());
  // Window y runs downwards and the buffer's y upwards, hence the flip: with a height of 600, y =
  // 100 becomes 500.
  Ray = Buffer->ScreenToVector(AffineVectorMake(static_cast<float>(X), H - static_cast<float>(Y), 0));
  // W = 0 marks the ray as a direction rather than a point.
  Ray.W = 0;
  Cam = Camera->AbsolutePosition();
  return true;
}

bool TShapeObj::ScreenPointToLine(const TVector4f& P1, const TVector4f& P2, int X, int Y, TVector4f& R) const
{
  TVector4f Ray, Cam;
  if (!ViewRay(Buffer, Camera, X, Y, Ray, Cam))
    return false;
  // T1 is not clamped here, so the result may lie beyond P1 or P2. It also interpolates w: with
  // P1.W = 2, P2.W = 6 and T1 = 0.25, w becomes 3.
  const auto Nearest = Geometry::ClosestPoints(Geometry::TLine::Through(P1, P2), {Cam, Ray});
  if (!Nearest)
    return false;
  // w runs along the line with x, y and z.
  const TVector4f Result = Nearest->OnFirst.ToVector4f(P1.W + static_cast<float>(Nearest->T1) * (P2.W - P1.W));
  // R is assigned only after this check, so a failed call leaves the caller's point untouched.
  if (!Finite(Result))
    return false;
  R = Result;
  return true;
}

bool TShapeObj::ScreenPointOnPlane(const TVector4f& A, const TVector4f& B, const TVector4f& C, int X, int Y,
                                   TVector4f& R) const
{
  TVector4f Ray, Cam;
  if (!ViewRay(Buffer, Camera, X, Y, Ray, Cam))
    return false;
  // Three points that span no plane give an empty Plane, which the next line passes on as an empty
  // Hit.
  const auto Plane = Geometry::PlaneThrough(A, B, C);
  const auto Hit = Plane ? Geometry::LinePlane({Cam, Ray}, *Plane) : std::nullopt;
  if (!Hit)
    return false;
  const TVector4f Result = Hit->ToVector4f(Cam.W);
  if (!Finite(Result))
    return false;
  R = Result;
  return true;
}

// ---- Attribute routines

namespace {
QString DefaultOf(TPage* Page, const QString& Name, const TShapeObj* Obj)
{
  // An object outside a page gets its defaults from a temporary TDType that has no page.
  if (Page)
    return Page->GetDefault(Name, Obj);
  TDType Types(nullptr);
  return Types.GetDefault(Name, Obj);
}

int WholeNumber(const QString& Name, const QString& S)
{
  // Text that is no whole number is an error in the document, reported with the key and the text
  // found.
  int V = 0;
  if (!StrToInt(S, V))
    throw EDocumentError(Name, S);
  return V;
}
}  // namespace

QString TShapeObj::ReadText(const QString& Name) const
{
  QString S = XmlNode.AttributeByName(Name);
  if (S.isEmpty())
    S = XmlNode.FindChild(Name).Text();
  if (S.isEmpty())
    S = DefaultOf(Page, Name, this);
  return S;
}

bool TShapeObj::ReadBool(const QString& Name, bool Default) const
{
  return TDType::TextToBool(ReadText(Name), Default);
}

int TShapeObj::ReadInteger(const QString& Name) const
{
  return ReadIntDef(Name, 0);
}

int TShapeObj::ReadIntDef(const QString& Name, int Default) const
{
  const QString S = ReadText(Name);
  return S.isEmpty() ? Default : WholeNumber(Name, S);
}

float TShapeObj::ReadFloat(const QString& Name, float Default) const
{
  const QString S = ReadText(Name);
  if (S.isEmpty())
    return Default;
  double V = 0;
  // Unlike the integer readers, this does not throw: unreadable text gives 0, not Default.
  if (!StrToFloat(S, V))
    return 0;
  // Checked after narrowing, because a number such as 1e39 fits a double but becomes infinite as a
  // float; it then reads as 0.
  const float Single = static_cast<float>(V);
  return std::isfinite(Single) ? Single : 0;
}

TShapeObj* TShapeObj::ReadRef(const QString& Name) const
{
  const QString S = ReadText(Name);
  if (S.isEmpty())
    return nullptr;
  // A malformed index throws, while a well-formed one that names no object gives nullptr.
  const int I = WholeNumber(Name, S);
  return Page ? Page->RefTarget(I) : nullptr;
}

void TShapeObj::ReadVector3(const QString& Name, TVector4f& V, float DefX, float DefY, float DefZ) const
{
  V.X = ReadFloat(Name + QLatin1String("_x"), DefX);
  V.Y = ReadFloat(Name + QLatin1String("_y"), DefY);
  V.Z = ReadFloat(Name + QLatin1String("_z"), DefZ);
}

void TShapeObj::ReadVector4(const QString& Name, TVector4f& V, float DefX, float DefY, float DefZ) const
{
  ReadVector3(Name, V, DefX, DefY, DefZ);
  V.W = ReadFloat(Name + QLatin1String("_a"), 0);
}

void TShapeObj::WriteText(const QString& Name, const QString& S)
{
  if (S == DefaultOf(Page, Name, this))
    return;
  TXmlNode Child = XmlNode.FindChild(Name);
  // The limit counts bytes, not characters: 50 Chinese characters take 100 bytes and still fit an
  // attribute, 51 go to a child element.
  if (CP936Length(S) <= MaxAttributeBytes) {
    if (Child)
      XmlNode.RemoveChild(Child);
    XmlNode.SetAttribute(Name, S);
    return;
  }
  // ReadText looks at the attribute first, so an old one left here would hide the new child text.
  XmlNode.RemoveAttribute(Name);
  if (!Child)
    Child = XmlNode.AddChild(Name);
  Child.SetText(S);
}

void TShapeObj::WriteBool(const QString& Name, bool Value, bool Default)
{
  if (Value != Default)
    WriteText(Name, TDType::BoolToText(Value));
}

void TShapeObj::WriteInteger(const QString& Name, int Value)
{
  // 0 can be left out because ReadInteger turns an empty text into 0.
  if (Value != 0)
    XmlNode.SetAttribute(Name, FormatD(Value));
}

void TShapeObj::WriteIntDef(const QString& Name, int Value)
{
  // Compared as text, so where the default is empty even 0 is written.
  const QString S = FormatD(Value);
  if (S != DefaultOf(Page, Name, this))
    XmlNode.SetAttribute(Name, S);
}

// A value that is not finite is left out, so it reads back as the default.
void TShapeObj::WriteFloat(const QString& Name, float Value, float Default)
{
  if (Value != Default && std::isfinite(Value))
    XmlNode.SetAttribute(Name, FloatToStr(Value));
}

void TShapeObj::WriteVector3(const QString& Name, const TVector4f& V)
{
  // Components equal to 0 are left out, so they read back correctly only if ReadVector3 is given 0
  // as their default.
  WriteFloat(Name + QLatin1String("_x"), V.X);
  WriteFloat(Name + QLatin1String("_y"), V.Y);
  WriteFloat(Name + QLatin1String("_z"), V.Z);
}

void TShapeObj::WriteVector4(const QString& Name, const TVector4f& V)
{
  WriteVector3(Name, V);
  WriteFloat(Name + QLatin1String("_a"), V.W);
}

// ---- T3DObj

VEXLOR_REGISTER_SHAPE_CLASS(T3DObj, TShapeObj);

void T3DObj::LoadFromXml(TXmlDocument& Xml)
{
  TShapeObj::LoadFromXml(Xml);
  Z = ReadFloat(QStringLiteral("z"), 0);
}

void T3DObj::SaveToXml(TXmlDocument& Xml)
{
  // The base call comes first because it creates and binds the element that z is written to.
  TShapeObj::SaveToXml(Xml);
  WriteFloat(QStringLiteral("z"), Z);
}
