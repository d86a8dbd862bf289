/*
 * Draws clickable screen buttons and carries out what a click on them does. The base class draws
 * its images into the shared material library on demand, lays out cap, face and caption from the
 * box and DisplayText, and tests the hit. Each derived ClickAt calls the base test first and acts
 * only on a hit, so the pressed face shows even when there is nothing to act on. Release puts the
 * normal face back and leaves the effect of the click alone.
 */
#include "model/kinds/buttons.h"

#include "model/NumText.h"
#include "model/Services.h"
#include "model/kinds/animation.h"
#include "model/kinds/points.h"
#include "model/kinds/variables.h"
#include "scene/Scene.h"
#include "scene/Texts.h"

#include <QLinearGradient>
#include <QPainter>

#include <cmath>

VEXLOR_REGISTER_BASE_CLASS(TDButton, TDImg);
VEXLOR_REGISTER_SHAPE_CLASS(TDButtonVisible, TDButton);
VEXLOR_REGISTER_SHAPE_CLASS(TDButtonValue, TDButton);

// ---- Images

namespace ButtonMaterials {

QImage DrawFace(bool Pressed)
{
  QImage Image(100, 30, QImage::Format_ARGB32);
  // A new QImage holds undefined pixels, and the corners outside the rounded outline are never
  // painted, so they must be cleared here.
  Image.fill(Qt::transparent);
  QPainter P(&Image);
  P.setRenderHint(QPainter::Antialiasing);
  QLinearGradient Face(0, 0, 0, Image.height());
  // Pressing reverses the shading: the released face runs from light to dark downwards, the
  // pressed one from dark to light.
  Face.setColorAt(0, Pressed ? QColor(170, 180, 195) : QColor(250, 250, 252));
  Face.setColorAt(1, Pressed ? QColor(215, 222, 232) : QColor(200, 208, 220));
  P.setPen(QPen(QColor(110, 120, 135), 1));
  P.setBrush(Face);
  // The half-pixel inset keeps the outline whole: on a width of 100 the path runs from 0.5 to
  // 99.5, so the pen of width 1 covers 0 to 100.
  P.drawRoundedRect(QRectF(0.5, 0.5, Image.width() - 1, Image.height() - 1), 4, 4);
  return Image;
}

QImage DrawCap()
{
  QImage Image(18, 30, QImage::Format_ARGB32);
  Image.fill(Qt::transparent);
  QPainter P(&Image);
  P.setRenderHint(QPainter::Antialiasing);
  P.setPen(QPen(QColor(110, 120, 135), 1));
  P.setBrush(QColor(60, 110, 190));
  P.drawRoundedRect(QRectF(0.5, 0.5, Image.width() - 1, Image.height() - 1), 4, 4);
  return Image;
}

// Each name is looked up first, so repeated calls add nothing and a material already stored under
// that name is kept.
void AddTo(TGLMaterialLibrary& Library)
{
  if (!Library.LibMaterialByName(Up))
    Library.AddTextureMaterial(Up, DrawFace(false));
  if (!Library.LibMaterialByName(Down))
    Library.AddTextureMaterial(Down, DrawFace(true));
  if (!Library.LibMaterialByName(Cap))
    Library.AddTextureMaterial(Cap, DrawCap());
}

}  // namespace ButtonMaterials

namespace {
void UseLibraryMaterial(TGLHUDSprite* Sprite, const QString& Name)
{
  Sprite->Material.TextureEnabled = true;
  Sprite->Material.LibMaterialName = Name;
  if (MainForm && MainForm->GLMaterialLibrary1) {
    // The materials are added before the sprite gets the library, so the name set above can be
    // found there. Without a main form only the name is set.
    ButtonMaterials::AddTo(*MainForm->GLMaterialLibrary1);
    Sprite->Material.MaterialLibrary = MainForm->GLMaterialLibrary1;
  }
}
}  // namespace

// ---- TDButton

TDButton::TDButton(const TShapeClass& Exact) : TDImg(Exact)
{
  Width = 120;
  Height = 35;
  FontSize = 16;
  if (Page)
    Text = Page->NewName(QStringLiteral("按钮"), QStringLiteral("A1A2A3"));
  UseLibraryMaterial(Sprite, ButtonMaterials::Up);
  CapSprite = NewSceneNode<TGLHUDSprite>(Page ? Page->Root3D() : nullptr);
  CapSprite->TagObject = this;
  CapSprite->Pickable = false;
  UseLibraryMaterial(CapSprite, ButtonMaterials::Cap);
  CapSprite->Width = 17.5f;
  CapSprite->Height = 35;
  HudText->BitmapFont = MainForm ? MainForm->FontNormal : nullptr;
  HudText->ModulateColor = ColorMake(0, 0, 0, 1);
  HudText->Text = QStringLiteral("重置");
  HudText->Alignment = TAlignment::taCenter;
  HudText->Layout = TGLTextLayout::tlCenter;
  HudText->Pickable = false;
}

TDButton::~TDButton() = default;

bool TDButton::ClickAt(int X, int Y)
{
  // All bounds are strict. With Left 10, Width 120 and Height 35, X hits from 28 to 129, since the
  // left bound is 27.5; the cap's side does not react.
  const bool Hit = Left + Height / 2.0 < X && X < Left + Width && Top < Y && Y < Top + Height;
  if (Hit) {
    UseLibraryMaterial(Sprite, ButtonMaterials::Down);
    Pressed = true;
  }
  return Hit;
}

void TDButton::Release()
{
  UseLibraryMaterial(Sprite, ButtonMaterials::Up);
  Pressed = false;
}

void TDButton::UpdateAppearance()
{
  HudText->Text = DisplayText;
  // Font size 32 is scale 1, so size 16 draws the caption at half size.
  const float Scale = FontSize / 32.0f;
  HudText->Scale = {Scale, Scale, 1};
  const float CaptionWidth = HudText->BitmapFont ? float(TextWidthOf(DisplayText)) : 0;
  // A caption 100 wide at size 16 gives 50 + 32 = 82. Without a font the caption counts as 0 and
  // the width is 32.
  Width = RoundToInt(CaptionWidth * FontSize / 32) + 32;
  const float HalfHeight = Height / 2.0f;
  Sprite->Width = float(Width - 21);
  Sprite->Height = FaceHeight;
  // Cap and face meet without a gap: with Left 10, Height 35 and Width 82 the cap spans 12 to 29.5
  // and the face 29.5 to 90.5.
  Sprite->Position = PointMake(Left + HalfHeight + (Width - 21) / 2.0f + 2, Top + HalfHeight, 0);
  HudText->Position = Sprite->Position;
  CapSprite->Width = HalfHeight;
  CapSprite->Height = FaceHeight;
  CapSprite->Position = PointMake(Left + Height / 4.0f + 2, Top + HalfHeight, 0);
  Sprite->Visible = Visible;
  CapSprite->Visible = Visible;
  HudText->Visible = Visible;
  if (FacePlane)
    FacePlane->Visible = false;
}

void TDButton::LoadFromXml(TXmlDocument& Xml)
{
  TDImg::LoadFromXml(Xml);
  // The box is set after the base has loaded, so these values win; UpdateAppearance then replaces
  // the width by the caption's and keeps the height.
  Width = 120;
  Height = 30;
  UpdateAppearance();
}

// ---- TDButtonVisible

TDButtonVisible::TDButtonVisible(const TShapeClass& Exact) : TDButton(Exact) {}

void TDButtonVisible::FillFromSelection()
{
  // Selection indices start at 1. The objects are added to those already listed, and the call
  // below shows the whole list.
  if (Page)
    for (int I = 1; I <= Page->SelectedCount(&TShapeObj::ClassInfo); ++I)
      Objects.append(Page->SelectedOfClass(&TShapeObj::ClassInfo, I));
  SetObjectsHidden(false);
}

void TDButtonVisible::SetObjectsHidden(bool Hidden)
{
  // With no object to name, the caption stays as it is and only the layout is refreshed.
  if (Objects.isEmpty()) {
    UpdateAppearance();
    return;
  }
  for (TShapeObj* Obj : Objects.list())
    Obj->SetVisible(!Hidden);
  DisplayText = Objects.size() == 1 ? Objects.at(0)->GetName() : QStringLiteral("对象");
  const QString Named = UserText.trimmed().isEmpty() ? DisplayText : UserText;
  // The caption is rebuilt from the names on each call, so prefixes never pile up. A single object
  // named A gives "显示A" when hidden and "隐藏A" when shown.
  DisplayText = (Hidden ? QStringLiteral("显示") : QStringLiteral("隐藏")) + Named;
  UpdateAppearance();
}

bool TDButtonVisible::ClickAt(int X, int Y)
{
  const bool Hit = TDButton::ClickAt(X, Y);
  // The first object decides for the whole list: if it is visible and the second is not, this
  // click hides both. The state is read from the object, not remembered by the button.
  if (Hit && !Objects.isEmpty())
    SetObjectsHidden(Objects.at(0)->Visible);
  return Hit;
}

bool TDButtonVisible::ParentsExist() const
{
  return TDButton::ParentsExist() && !Objects.isEmpty();
}

void TDButtonVisible::LoadFromXml(TXmlDocument& Xml)
{
  TDButton::LoadFromXml(Xml);
  UserText = ReadText(QStringLiteral("UserText"));
}

void TDButtonVisible::SaveToXml(TXmlDocument& Xml)
{
  TDButton::SaveToXml(Xml);
  WriteText(QStringLiteral("UserText"), UserText);
}

// ---- TDButtonValue

TDButtonValue::TDButtonValue(const TShapeClass& Exact) : TDButton(Exact) {}

bool TDButtonValue::ClickAt(int X, int Y)
{
  const bool Hit = TDButton::ClickAt(X, Y);
  if (!Hit || !IsInPage(ButtonCtrl))
    return Hit;
  TDAminateCtrl* Ctrl = nullptr;
  float Target = 0;
  if (auto* Var = ButtonCtrl.As<TDVar>()) {
    // The clamp overwrites the stored Value: 12 with a maximum of 10 becomes 10 and is saved as 10
    // afterwards.
    if (Value > Var->MaxValue)
      Value = Var->MaxValue;
    else if (Value < Var->MinValue)
      Value = Var->MinValue;
    Ctrl = Var->AminateCtrl;
    // A variable of equal ends answers its window's lower end (InverseMap), never a NaN.
    Target = Var->InverseMap(Value);
  } else if (auto* Direct = ButtonCtrl.As<TDAminateCtrl>()) {
    // A controller used directly takes values from 0 to 1, so no mapping is needed.
    if (Value > 1)
      Value = 1;
    else if (Value < 0)
      Value = 0;
    Ctrl = Direct;
    Target = Value;
  }
  // A target of another kind, or a variable without a controller, leaves the click with no effect
  // beyond the pressed face.
  if (!Ctrl)
    return Hit;
  if (AminateSetValue) {
    Ctrl->SeekTarget = Target;
    Ctrl->Seeking = true;
    // The seek advances with time, so a stopped cadencer is started here.
    if (MainForm && MainForm->GLCadencer1 && !MainForm->GLCadencer1->Enabled())
      MainForm->GLCadencer1->SetEnabled(true);
    Ctrl->Playing = true;
  } else {
    // Playback stops before the value is set, so the controller does not run on from it.
    Ctrl->Playing = false;
    Ctrl->Value = Target;
  }
  return Hit;
}

void TDButtonValue::LoadFromXml(TXmlDocument& Xml)
{
  TDButton::LoadFromXml(Xml);
  Value = ReadFloat(QStringLiteral("Value"), 0);
  // A missing key reads as true, the same as the field's initial value.
  AminateSetValue = ReadBool(QStringLiteral("AminateSetValue"), true);
}

void TDButtonValue::SaveToXml(TXmlDocument& Xml)
{
  TDButton::SaveToXml(Xml);
  WriteFloat(QStringLiteral("Value"), Value);
  WriteBool(QStringLiteral("AminateSetValue"), AminateSetValue, true);
}
