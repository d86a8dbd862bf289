// Buttons: screen panels over the view that a teacher clicks during a lesson. A button is a
// caption on a face made of two sprites (a small cap at the left end and the face), pressed by a
// mouse-down inside the face and released at every mouse-up. A show/hide button shows or hides a
// list of objects and names the action its next click performs; a value button sets a controller
// or a variable to a stored value, at once or by running the controller there.
#pragma once

#include "model/kinds/pictures.h"

#include <QImage>

class TGLMaterialLibrary;

// The buttons' images in the material library.
namespace ButtonMaterials {
inline const QString Up = QStringLiteral("BottonUp");      // the face, released
inline const QString Down = QStringLiteral("BottonDown");  // the face, pressed
inline const QString Cap = QStringLiteral("ButtonLeft");   // the cap at the left end
// The three materials, drawn when the library lacks them.
void AddTo(TGLMaterialLibrary& Library);
QImage DrawFace(bool Pressed);
QImage DrawCap();
}  // namespace ButtonMaterials

class TDButton : public TDImg {
  VEXLOR_SHAPE_CLASS(TDButton)
  // Named 按钮1, 2 ..., 120 x 35, captioned "重置" in black, centred, font size 16.
  explicit TDButton(const TShapeClass& Exact = ClassInfo);
  ~TDButton() override;

  static constexpr int FaceHeight = 30;

  // Fields, in their order of declaration.
  bool Pressed = false;
  TGLOwnedNode<TGLHUDSprite> CapSprite;

  // A press strictly inside the face (right of the cap's half height, inside the box) shows the
  // pressed face and answers true; a miss changes nothing.
  virtual bool ClickAt(int X, int Y);
  void Release();  // the released face

  void Recalc() override {}
  // Caption, then Width from the caption's width, the face and the cap placed in the box.
  void UpdateAppearance() override;
  // The picture's keys, then a box of 120 x 30 and the appearance.
  void LoadFromXml(TXmlDocument& Xml) override;
};

class TDButtonVisible : public TDButton {
  VEXLOR_SHAPE_CLASS(TDButtonVisible)
  explicit TDButtonVisible(const TShapeClass& Exact = ClassInfo);

  // Fields, in their order of declaration.
  TRefList<TShapeObj> Objects{this, "ObjList"};
  QString UserText;  // when not blank, named in the caption instead of the objects

  // The page's selection appended in selection order, then shown.
  void FillFromSelection();
  // Every listed object shown or hidden, and the caption naming the next action: "显示" or "隐藏"
  // followed by the user's text, the one object's name or "对象".
  void SetObjectsHidden(bool Hidden);
  // A hit hides the objects when the first is visible and shows them otherwise.
  bool ClickAt(int X, int Y) override;
  bool ParentsExist() const override;  // some listed object is left
  // The button's keys, then "UserText" (the reference "ObjList").
  void LoadFromXml(TXmlDocument& Xml) override;
  void SaveToXml(TXmlDocument& Xml) override;
};

class TDButtonValue : public TDButton {
  VEXLOR_SHAPE_CLASS(TDButtonValue)
  explicit TDButtonValue(const TShapeClass& Exact = ClassInfo);

  // Fields, in their order of declaration.
  TRef<TShapeObj> ButtonCtrl{this, "ButtonCtrl", TRefLoss::DeletesHolder, TRefNil::WrittenAsMinusOne};
  float Value = 0;              // in the target's scale; clamped into it by a click
  bool AminateSetValue = true;  // run the controller there instead of setting it at once

  // A hit clamps Value into the target's range and sets the controller (the variable's) to the
  // place where the target shows it, or starts a seek there.
  bool ClickAt(int X, int Y) override;
  // The button's keys, then "Value", "AminateSetValue" (the reference "ButtonCtrl").
  void LoadFromXml(TXmlDocument& Xml) override;
  void SaveToXml(TXmlDocument& Xml) override;
};
