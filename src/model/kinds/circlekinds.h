// The circle kinds: circles that follow the objects they are made from. Each kind only finds the
// centre, the radius and the plane (the frame of TDCircle) from its parents in UpdateCircle;
// sampling, fill, formula texts and the base keys are TDCircle's.
//
//   TDCircle3P      through three points; as an arc (ArcMode) from the first through the second
//                   to the third
//   TDCircle1P      a centre and a radius formula; the plane's normal typed, or from a line or a
//                   pair of points
//   TDCircle2P      a centre and a point on the circle, the plane turned by a turn angle formula
//   TDCircleM       a centre and the radius of a measurement or of another circle
//   TDCircleRotate  the circle a profile point of a solid of revolution runs on
//
// A circle that has no radius to show (three collinear or coincident points, a radius of 0 or
// less, a radius source that gives no positive number, a profile point on the axis) does not
// exist (Exist false, no outline, no fill) until its parents give it one again; nothing of it
// becomes NaN. It does not exist either while one of its defining points does not.
#pragma once

#include "model/kinds/circles.h"
#include "model/kinds/lines.h"
#include "model/kinds/points.h"
#include "model/kinds/revolution.h"

class TDCircle3P : public TDCircle {
  VEXLOR_SHAPE_CLASS(TDCircle3P)
  explicit TDCircle3P(const TShapeClass& Exact = ClassInfo) : TDCircle(Exact) {}

  // The arc from Point1 through Point2 to Point3 (ArcMode), named "弧" and the three names. The
  // full-circle command then sets ArcMode off and CenterAngStr "360".
  static TDCircle3P* CreateFromPoints(TDPoint* Point1, TDPoint* Point2, TDPoint* Point3);

  TRef<TDPoint> Point1{this, "Point1", TRefLoss::DeletesHolder};
  TRef<TDPoint> Point2{this, "Point2", TRefLoss::DeletesHolder};
  TRef<TDPoint> Point3{this, "Point3", TRefLoss::DeletesHolder};

  // The circumcircle; its normal makes angles grow from Point1 towards Point2, and angle 0 lies at
  // Point1. With ArcMode the sweep is the angle of Point3 in that frame.
  void UpdateCircle() override;
  void UpdateAppearance() override;  // rebuilt at every recalculation
};

class TDCircle1P : public TDCircle {
  VEXLOR_SHAPE_CLASS(TDCircle1P)
  explicit TDCircle1P(const TShapeClass& Exact = ClassInfo);

  // The circle about Center of radius R (RStr: R to 3 decimals) from Start over Sweep degrees,
  // named "圆" and the centre's name, in the working plane of the page (normal (0, -1, 0) in
  // space, (0, 0, -1) in the plane).
  static TDCircle1P* CreateWithRadius(TDPoint* Center, float R, float Sweep, float Start);

  // Fields, in their order of declaration.
  // The direction object: a line, or the first of two points (then Vector2 is the second).
  TRef<TShapeObj> Vector1{this, "Vector1", TRefLoss::DeletesHolderWhenSet};
  TRef<TDPoint> Center{this, "Center", TRefLoss::DeletesHolder};
  TVector4f Direction = VectorMake(0, 0, 1);  // the plane's normal: typed or from the direction object
  bool DirectionIsLine = false;               // the normal comes from the direction object
  QString RStr;                               // formula text of the radius
  TVector4f Up = VectorMake(1, 0, 0);         // stored and shown only
  TRef<TDPoint> Vector2{this, "Vector2", TRefLoss::DeletesHolderWhenSet};
  TRef<TDLine> VectorUp{this, "VectorUp", TRefLoss::Clears};  // its direction sets where angle 0 lies

  // Vector1 := Obj; DirectionIsLine := Obj is set; a line takes no second point.
  void SetDirectionObject(TShapeObj* Obj);

  void UpdateCircle() override;
  // Follows the page's variables when a radius or angle text names one; R from RStr.
  void UpdateAppearance() override;
  // The plane from the direction object and VectorUp first, then the outline, rebuilt when the
  // centre moved, the plane turned or a text follows variables.
  void Recalc() override;
  // The centre; the direction object while DirectionIsLine, and its second point for a point.
  bool ParentsExist() const override;
  void LoadFromXml(TXmlDocument& Xml) override;
  void SaveToXml(TXmlDocument& Xml) override;

};

class TDCircle2P : public TDCircle {
  VEXLOR_SHAPE_CLASS(TDCircle2P)
  explicit TDCircle2P(const TShapeClass& Exact = ClassInfo) : TDCircle(Exact) {}

  // The full circle about Center through ControlPoint, named "圆" and the two names, turned into
  // the page's working plane (TurnAngStr "180" in the plane, "90" in space).
  static TDCircle2P* CreateFromPoints(TDPoint* Center, TDPoint* ControlPoint);

  TRef<TDPoint> Center{this, "Center", TRefLoss::DeletesHolder};
  TRef<TDPoint> ControlPoint{this, "ControlPoint", TRefLoss::DeletesHolder};
  QString TurnAngStr;  // formula text of the plane's turn angle in degrees

  // R the distance of the points; angle 0 at the control point (kept while the points are within
  // 0.1 of each other); the frame turned by TurnAngStr.
  void UpdateCircle() override;
  void LoadFromXml(TXmlDocument& Xml) override;
  void SaveToXml(TXmlDocument& Xml) override;
};

class TDCircleM : public TDCircle1P {
  VEXLOR_SHAPE_CLASS(TDCircleM)
  explicit TDCircleM(const TShapeClass& Exact = ClassInfo) : TDCircle1P(Exact) {}

  // The full circle about Center whose radius is Refer's value (a measurement) or radius (a
  // circle), named "圆" and the centre's name.
  static TDCircleM* CreateWithRadiusOf(TDPoint* Center, TShapeObj* Refer);

  TRef<TShapeObj> Refer{this, "Refer", TRefLoss::DeletesHolder};  // a TDMeasure or a TDCircle

  // The radius Refer gives now: a measurement's value, a circle's R; 0 for anything else, for a
  // source that does not exist and for a value that is not finite.
  float ReferRadius() const;

  void UpdateCircle() override;
  // Follows Refer at every recalculation.
  void UpdateAppearance() override;
};

class TDCircleRotate : public TDCircle {
  VEXLOR_SHAPE_CLASS(TDCircleRotate)
  explicit TDCircleRotate(const TShapeClass& Exact = ClassInfo) : TDCircle(Exact) {}

  // The circle Point runs on when Solid turns it, named from "圆" ("A1A2A3" style).
  static TDCircleRotate* CreateFromPointAndSolid(TDPoint* Point, TDRotateCube* Solid);

  TRef<TDPoint> ControlPoint{this, "ControlPoint", TRefLoss::DeletesHolder};
  TRef<TDRotateCube> CtrlObj{this, "CtrlObj", TRefLoss::DeletesHolder};

  // About the solid's axis of revolution: the centre is the foot of the control point on it, the
  // normal against the axis line (about the vertical through the body without an axis line).
  void Recalc() override;
  void LoadFromXml(TXmlDocument& Xml) override;  // the brush is never filled
};
