/*
 * Draws a stored picture either as a sprite on the screen or as a textured rectangle lying in a
 * plane face. SetPicture decodes the bytes once and gives the image to the nodes that exist.
 * Recalc chooses between the two forms by what BindObj is bound to; for a bound point or face it
 * also places the picture and calls UpdateAppearance. UpdateAppearance derives the box from the
 * true size, the scale and the focal length, then fits the sprite or the rectangle to it. The
 * rectangle and its selection frame are made when a face first needs them.
 */
#include "model/kinds/pictures.h"

#include "model/NumText.h"
#include "model/Services.h"
#include "model/kinds/faces.h"
#include "model/kinds/points.h"
#include "scene/Scene.h"

#include <QBuffer>
#include <QImageReader>

VEXLOR_REGISTER_SHAPE_CLASS(TDImg, TDPanel);

namespace {
// The image file format of each graphic class that is decoded.
const char* FileFormatOf(const QString& ClassName)
{
  // The class name stored with the picture alone decides the decoder; the bytes are not consulted.
  if (ClassName == u"TBitmap")
    return "BMP";
  if (ClassName == u"TJPEGImage")
    return "JPEG";
  if (ClassName == u"TIcon")
    return "ICO";
  return nullptr;  // metafiles and unknown classes are kept, not drawn
}

bool IsBindable(const TShapeObj* Obj)
{
  return Obj && (Obj->InheritsFrom(&TDPoint::ClassInfo) || Obj->InheritsFrom(&TDPlaneDrawer::ClassInfo));
}
}  // namespace

TDImg::TDImg(const TShapeClass& Exact) : TDPanel(Exact)
{
  Sprite = NewSceneNode<TGLHUDSprite>(Page ? Page->Root3D() : nullptr);
  Sprite->TagObject = this;
  Sprite->Pickable = true;
  Sprite->Material.TextureEnabled = true;
}

TDImg::~TDImg()
{
}

TDImg* TDImg::CreateWithPicture(int X, int Y, const TStoredPicture& Picture)
{
  auto* Img = new TDImg();
  Img->SetLeft(X);
  Img->SetTop(Y);
  if (Img->Page)
    Img->Text = Img->Page->NewName(QStringLiteral("图片"), QStringLiteral("A1A2A3"));
  // The picture must be set before the next two lines, which take the size from Decoded. A picture
  // that does not decode has size 0 x 0 and so an empty box.
  Img->SetPicture(Picture);
  Img->TrueWidth = Img->Decoded.width();
  Img->TrueHeight = Img->Decoded.height();
  // Both scales start at 0, which would shrink the box to nothing.
  Img->kx = 1;
  Img->ky = 1;
  return Img;
}

QImage TDImg::DecodePicture(const TStoredPicture& P)
{
  const char* Format = FileFormatOf(P.ClassName);
  if (!Format)
    return {};
  QByteArray File = P.FileBytes();
  // The buffer works on File in place, so File has to outlive the reader.
  QBuffer Device(&File);
  Device.open(QIODevice::ReadOnly);
  QImageReader Reader(&Device, Format);
  // Keeps the reader from choosing another decoder by looking at the bytes.
  Reader.setDecideFormatFromContent(false);
  // The size is asked for before any pixels are decoded, so an oversized picture is refused
  // without allocating its image. A side of 8192 passes, 8193 does not.
  const QSize Size = Reader.size();
  if (!Size.isValid() || Size.width() > MaxPictureSide || Size.height() > MaxPictureSide)
    return {};
  QImage Result;
  // The limit is tested again on the result, because the first test saw only the announced size.
  if (!Reader.read(&Result) || Result.width() > MaxPictureSide || Result.height() > MaxPictureSide)
    return {};
  return Result;
}

// When decoding fails, Picture is still replaced and Decoded becomes a null image, which Recalc
// treats as nothing to show.
void TDImg::SetPicture(const TStoredPicture& P)
{
  Picture = P;
  Decoded = DecodePicture(P);
  Sprite->Material.Texture = Decoded;
  if (FacePlane)
    FacePlane->Material.Texture = Decoded;
}

// Callers test FacePlane for null first. The current Decoded is copied in here because SetPicture
// could not reach a rectangle that did not exist yet.
void TDImg::MakeFacePlane()
{
  FacePlane = NewSceneNode<TGLPlane>(Page ? Page->Root3D() : nullptr);
  FacePlane->TagObject = this;
  FacePlane->Pickable = true;
  FacePlane->Material.TextureEnabled = true;
  FacePlane->Material.Texture = Decoded;
  // The picture stays visible from both sides of the face.
  FacePlane->Material.FaceCulling = TFaceCulling::fcNoCull;
  Frame = FacePlane->AddNewChild<TGLLines>();
  Frame->NodesAspect = TLineNodesAspect::lnaInvisible;
  Frame->LineColor = ColorMake(1, 0, 0, 1);
  Frame->LineWidth = 2;
  Frame->Pickable = false;
}

bool TDImg::IsOnFace() const { return BoundOf(&TDPlaneDrawer::ClassInfo) != nullptr; }

TShapeObj* TDImg::BoundOf(const TShapeClass* C) const
{
  // A bound object that is no longer in the page counts as no binding, so callers can cast the
  // result without further tests.
  return BindObj && IsInPage(BindObj) && BindObj->InheritsFrom(C) ? BindObj.get() : nullptr;
}

void TDImg::Recalc()
{
  if (Picture.IsEmpty())
    return;
  // This local hides the panel's field of the same name, which concerns hit tests.
  const bool Shown = Visible && Exist && !Decoded.isNull();
  if (auto* Point = static_cast<TDPoint*>(BoundOf(&TDPoint::ClassInfo))) {
    int X = 0, Y = 0;
    if (MainForm)
      MainForm->ModelToScreen(Point->PointSphere->AbsolutePosition(), X, Y);
    const float Scale = CurrentPixelScale();
    // The offset grows with the zoom: at twice ReferencePixelScale a dy of 10 puts the box 20
    // pixels below the point.
    SetTop(Y + RoundToInt(dy * Scale / ReferencePixelScale));
    SetLeft(X + RoundToInt(dx * Scale / ReferencePixelScale));
    Sprite->Visible = Shown;
    if (FacePlane)
      FacePlane->Visible = false;
    // Runs after SetTop and SetLeft, since the sprite's position is computed from them.
    UpdateAppearance();
  } else if (auto* Face = static_cast<TDPlaneDrawer*>(BoundOf(&TDPlaneDrawer::ClassInfo))) {
    if (!FacePlane)
      MakeFacePlane();
    FacePlane->Position = PointMake(Face->Centroid());
    FacePlane->Visible = Shown;
    // Sized first, so the frame fits the rectangle of this pass.
    UpdateAppearance();
    Frame->ClearNodes();
    Frame->Visible = Selected;
    if (Selected) {
      const float W = FacePlane->Width / 2, H = FacePlane->Height / 2;
      // Corners in the rectangle's own coordinates, the first repeated to close the outline. A 4 x
      // 2 rectangle gives (-2,-1), (2,-1), (2,1), (-2,1), (-2,-1).
      for (const TAffineVector& P : {TAffineVector{-W, -H, 0}, TAffineVector{W, -H, 0}, TAffineVector{W, H, 0},
                                     TAffineVector{-W, H, 0}, TAffineVector{-W, -H, 0}})
        Frame->AddNode(P);
    }
  } else if (!BindObj || !IsInPage(BindObj)) {
    if (FacePlane)
      FacePlane->Visible = false;  // the frame with it
    // An unbound picture keeps its Left and Top; its box is not measured again in this branch.
    Sprite->Visible = Shown;
  }
}

void TDImg::UpdateAppearance()
{
  // A picture 400 pixels wide with kx 0.5 gets Width 200 at focal length 500 and 400 at 1000.
  const float F = MainForm ? MainForm->GLCamera1->FocalLength : ReferenceFocalLength;
  Width = RoundToInt(TrueWidth * kx * F / ReferenceFocalLength);
  Height = RoundToInt(TrueHeight * ky * F / ReferenceFocalLength);
  if (auto* Face = static_cast<TDPlaneDrawer*>(BoundOf(&TDPlaneDrawer::ClassInfo))) {
    Sprite->Visible = false;
    if (!FacePlane)
      MakeFacePlane();
    const float Scale = CurrentPixelScale();
    FacePlane->Material.Texture = Decoded;
    // The box is in pixels and the rectangle in model units: 200 pixels at a scale of 50 pixels
    // per unit become 4 units.
    FacePlane->Width = Width / Scale;
    FacePlane->Height = Height / Scale;
    FacePlane->Position = PointMake(Face->Centroid());
    FacePlane->SetDirection(VectorMake(Face->Normal()));
    return;
  }
  Sprite->Width = Width;
  Sprite->Height = Height;
  Sprite->MirrorU = MirrorU;
  Sprite->MirrorV = MirrorV;
  Sprite->Material.BlendingMode = TBlendingMode::bmModulate;
  Sprite->Material.Texture = Decoded;
  Sprite->Material.FrontProperties.Diffuse = ColorMake(1, 1, 1, 1);
  // The sprite is placed by its centre. Dividing by a float keeps the half pixel of odd sizes:
  // Left 20 and Width 101 give 70.5.
  Sprite->Position = PointMake(Left + Width / 2.0f, Top + Height / 2.0f, 0);
  if (FacePlane)
    FacePlane->Visible = false;
}

void TDImg::LoadFromXml(TXmlDocument& Xml)
{
  TDPanel::LoadFromXml(Xml);
  TrueWidth = ReadIntDef(QStringLiteral("TrueWidth"), -1);
  TrueHeight = ReadIntDef(QStringLiteral("TrueHeight"), -1);
  dx = ReadIntDef(QStringLiteral("dx"), -1);
  dy = ReadIntDef(QStringLiteral("dy"), -1);
  kx = ReadFloat(QStringLiteral("kx"), 0);
  ky = ReadFloat(QStringLiteral("ky"), 0);
  // A bound object of another class would match no branch of Recalc, and the picture's visibility
  // would never be updated.
  if (!IsBindable(BindObj))
    BindObj = nullptr;
  MirrorU = ReadBool(QStringLiteral("MirrorU"), false);
  MirrorV = ReadBool(QStringLiteral("MirrorV"), false);
  // A damaged record reads as no picture, which shows nothing.
  TStoredPicture Stored;
  ReadDefinedProperties(XmlNode, Stored);
  SetPicture(Stored);
}

void TDImg::SaveToXml(TXmlDocument& Xml)
{
  TDPanel::SaveToXml(Xml);
  XmlNode.SetAttribute(QStringLiteral("TrueWidth"), FormatD(TrueWidth));
  XmlNode.SetAttribute(QStringLiteral("TrueHeight"), FormatD(TrueHeight));
  WriteFloat(QStringLiteral("kx"), kx);
  WriteFloat(QStringLiteral("ky"), ky);
  XmlNode.SetAttribute(QStringLiteral("dx"), FormatD(dx));
  XmlNode.SetAttribute(QStringLiteral("dy"), FormatD(dy));
  WriteBool(QStringLiteral("MirrorU"), MirrorU, false);
  WriteBool(QStringLiteral("MirrorV"), MirrorV, false);
  WriteDefinedProperties(XmlNode, Picture);
}
