// Property animations: three animations under a controller that change properties of other
// objects as its Value moves, without moving geometry. A show/hide animation shows or hides its
// objects inside a window of controller values; a colour animation blends the colours and the
// transparency of its objects between two settings; a growth animation drives the sweep of a
// solid of revolution or the number of strips of an integral region. Each shows its caption
// under the controller.
//
// The show/hide animation's visible window is stored as "minValue" and "maxValue", which name the
// same attributes as the base window's "MinValue" and "MaxValue" (names are matched without regard
// to case). This kind does not use the base window: it stays 0..1, and "maxValue" is always
// written, over the base's value, so that every visible window reads back as it was.
#pragma once

#include "model/kinds/animation.h"

#include <QList>
#include <QString>

class TDAminateVisible : public TDAminate {
  VEXLOR_SHAPE_CLASS(TDAminateVisible)
  // Named 显隐动画1, 2 ..., active over 0..1, visible window 0..1, hidden inside it.
  explicit TDAminateVisible(const TShapeClass& Exact = ClassInfo);

  // Fields, in their order of declaration.
  TRefList<TShapeObj> Objects{this, "PointData"};
  float ActiveMin = 0;  // outside ActiveMin..ActiveMax the objects are left alone
  float ActiveMax = 1;
  float minValue = 0;   // the visible window
  float maxValue = 1;
  bool visibleIn = false;  // shown inside the visible window and hidden outside; false: the reverse

  // The names of the listed objects, joined by ",".
  QString GetObjectNames() const;

  // While the controller's value lies in the active window (ends included): every listed object
  // shown or hidden by whether the value lies in the visible window (ends included), then
  // refreshed.
  void Recalc() override;
  // The caption: the name and, in brackets, the objects' names.
  void UpdateAppearance() override;
  bool ParentsExist() const override;  // and at least one listed object left
  // The animation's keys, then "minValue", "maxValue" (always), "visibleIn" (written when false;
  // absent reads true), "ActiveMin", "ActiveMax" (written when not 1; absent reads 1); the
  // reference "PointData".
  void LoadFromXml(TXmlDocument& Xml) override;
  void SaveToXml(TXmlDocument& Xml) override;
};

class TDAminateColor : public TDAminate {
  VEXLOR_SHAPE_CLASS(TDAminateColor)
  // Named 颜色动画1, 2 ..., black to black, nothing blended yet.
  explicit TDAminateColor(const TShapeClass& Exact = ClassInfo);
  static TDAminateColor* CreateWithCtrl(TDAminateCtrl* Ctrl);

  // Fields, in their order of declaration.
  TRefList<TShapeObj> Objects{this, "AminateObjData"};
  TColor Color1 = 0;  // colour and transparency at progress 0
  float Alpha1 = 0;
  TColor Color2 = 0;  // at progress 1
  float Alpha2 = 0;
  bool AminatePenColor = false;    // blend the line colour
  bool AminateBrushColor = false;  // blend the fill and the label colour
  bool AminColor = false;          // colours are blended at all
  bool AminAlpha = false;          // the transparency is blended

  // Takes out of List every object no longer in its holder's page, then appends the names of the
  // rest to S, joined by ",".
  static void JoinObjectNames(TRefList<TShapeObj>& List, QString& S);
  QString GetObjectNames();
  // 0 below the window, 1 above it, else the ratio (strict ends; 0 for a window of equal ends).
  double GetProgress() const;
  // The colour at the progress: red, green and blue blended and rounded halves to even, each
  // 0..255 (only the low 24 bits of the two colours count).
  TColor BlendedColor(double Progress) const;
  float BlendedAlpha(double Progress) const;

  // Recolours every listed object by the progress (fill and label, line and, on a curve, the end
  // colour of the gradient := this animation's PenColor; transparency), then refreshes it and
  // the caption. Nothing without a controller in the page or objects.
  void Recalc() override;
  // The caption shows the name. (An animation whose objects all went stays, doing nothing.)
  void UpdateAppearance() override;
  // The animation's keys, then "Color1", "Color2" (always; absent reads -1), "Alpha1", "Alpha2",
  // "AminatePenColor", "AminateBrushColor", "AminColor", "AminAlpha" (written when false; absent
  // reads true); the reference "AminateObjData".
  void LoadFromXml(TXmlDocument& Xml) override;
  void SaveToXml(TXmlDocument& Xml) override;
};

class TDAminateRotateCube : public TDAminate {
  VEXLOR_SHAPE_CLASS(TDAminateRotateCube)
  // Named 旋转体动画1, 2 ..., over 0..1.
  explicit TDAminateRotateCube(const TShapeClass& Exact = ClassInfo);
  static TDAminateRotateCube* CreateForObject(TShapeObj* AminateObj, TDAminateCtrl* Ctrl);

  // Fields, in their order of declaration.
  // A solid of revolution (TDRotateCube) or an integral region (TDPlaneJiFen); another kind reads as nil.
  TRef<TShapeObj> AminateObj{this, "AminateObj", TRefLoss::DeletesHolder, TRefNil::WrittenAsMinusOne};
  bool rotateValueReverse = false;  // 1 - p instead of p

  // As the colour animation's, then 1 - p with rotateValueReverse.
  double GetProgress() const;

  // A solid: its sweep from StarAng over p x RotateAng (SweepFactor := p for its next refresh). A
  // region: BuildStrips(p), named "积分区域" + the strips drawn + "等分". Then the caption.
  void Recalc() override;
  void UpdateAppearance() override;  // the caption shows the name
  // The animation's keys, then "rotateValueReverse" (written when true); the reference "AminateObj".
  void LoadFromXml(TXmlDocument& Xml) override;
  void SaveToXml(TXmlDocument& Xml) override;
};
