// Motion animations: three animations under a controller that move free points as its Value
// changes. A rotation turns points (and shows turned copies of curves) about an axis line, a
// centre point or the world y axis; a curve motion carries one point along the samples of a
// curve; a translation moves points by a vector. Each takes its progress 0..1 from the
// controller's Value through its own window [MinValue, MaxValue].
//
// Rotation and translation are incremental: each recalculation moves the points by the
// difference between the new progress and the progress already applied (CurrentAng,
// LastProgress), so the points stay ordinary free points the user may still drag.
#pragma once

#include "model/kinds/animation.h"
#include "model/kinds/points.h"
#include "model/kinds/traces.h"

class TGLLines;

class TDAminateRotate : public TDAminate {
  VEXLOR_SHAPE_CLASS(TDAminateRotate)
  // Named 旋转动画1, 2 ..., 90 degrees about the world y axis, nothing listed yet.
  explicit TDAminateRotate(const TShapeClass& Exact = ClassInfo);
  ~TDAminateRotate() override;

  // Fields, in their order of declaration.
  TRefList<TShapeObj> Objects{this, "PointData"};  // points to turn and curves to show turned
  // A line as axis, a point as centre (about z), or nil for the world y axis.
  TRef<TShapeObj> Axis{this, "Axis", TRefLoss::DeletesHolderWhenSet};
  float MaxAng = 90;     // degrees at progress 1
  float CurrentAng = 0;  // radians already applied to the points
  TGLOwnedNode<TGLLines> TurnedCurves;  // the turned copies of the listed curves

  // The names of the listed objects, joined without separator.
  QString GetObjectNames() const;
  // -p * MaxAng in radians, p by the inclusive window (0 at or below MinValue, 1 at or above
  // MaxValue).
  float GetAngle() const;
  // Centre + P - Centre turned by -Angle radians about the unit Axis (so a negative angle turns
  // counter-clockwise seen from the axis' tip). An axis without direction leaves P where it is.
  static TVector4f RotateAbout(const TVector4f& P, const TVector4f& Centre, float Angle, const TVector4f& Axis);

  // Turns the listed points by the angle not yet applied and draws the curves turned by the
  // angle held before; then the caption.
  void Recalc() override;
  // Name and caption: the objects' names, "绕" + axis + "旋转" (or "绕Y轴旋转") and the angle.
  void UpdateAppearance() override;
  bool ParentsExist() const override;  // and at least one listed object left
  // The animation's keys, then "MaxAng" and "CurrentAng" (the references "PointData", "Axis").
  void LoadFromXml(TXmlDocument& Xml) override;
  void SaveToXml(TXmlDocument& Xml) override;

private:
  void AxisLine(TVector4f& Centre, TVector4f& Direction) const;
};

class TDAminateTrace : public TDAminate {
  VEXLOR_SHAPE_CLASS(TDAminateTrace)
  // Named 轨迹动画1, 2 ...
  explicit TDAminateTrace(const TShapeClass& Exact = ClassInfo);
  static TDAminateTrace* CreateForTrace(TDTrace* ATrace);

  // Fields, in their order of declaration.
  TRef<TDTrace> Trace{this, "Trace", TRefLoss::DeletesHolder, TRefNil::WrittenAsMinusOne};
  TRef<TDPoint> AminatePoint{this, "AminatePoint", TRefLoss::DeletesHolder, TRefNil::WrittenAsMinusOne};
  bool TraceReverse = false;   // from the last sample to the first
  bool showTraceLine = false;  // stored only

  // The controller's value lies in the window (ends included).
  bool IsActive() const;
  // The fractional sample index of the progress (reversed with TraceReverse); 0 for a curve of
  // fewer than two samples.
  double GetSamplePosition() const;

  // While active, the point goes to the place between the two samples around the progress.
  void Recalc() override;
  // Name and caption: point + "沿" + curve + "作轨迹运动".
  void UpdateAppearance() override;
  // The animation's keys, then "showTraceLine" and "TraceReverse".
  void LoadFromXml(TXmlDocument& Xml) override;
  void SaveToXml(TXmlDocument& Xml) override;
};

class TDAminateMove : public TDAminate {
  VEXLOR_SHAPE_CLASS(TDAminateMove)
  // Named 平移动画1, 2 ..., no vector; its points' places now count as progress 0.
  explicit TDAminateMove(const TShapeClass& Exact = ClassInfo);
  static TDAminateMove* CreateWithVector(float DX, float DY, float DZ);

  // Fields, in their order of declaration.
  TRefList<TDPoint> Objects{this, "PointData"};
  float dx = 0, dy = 0, dz = 0;  // the translation at progress 1 without a vector object
  // A line (its vector) or the start point of a two-point vector.
  TRef<TShapeObj> Vector1{this, "Vector1", TRefLoss::DeletesHolderWhenSet};
  TRef<TDPoint> Vector2{this, "Vector2", TRefLoss::DeletesHolderWhenSet};  // its end point
  bool HasVector = false;
  float LastProgress = 0;  // applied so far; -1: none yet (a loaded animation)

  // Adds a free point (exactly TDPoint) not yet listed.
  void AddPoint(TDPoint* P);
  void SetVectorObject(TShapeObj* Obj);
  // 0 below the window, 1 above it, else the ratio (strict ends).
  double GetProgress() const;
  // The translation at progress 1: the line's vector, the two points' difference or (dx, dy, dz).
  TVector4f Translation() const;

  // Moves the listed points by the translation times the progress not yet applied.
  void Recalc() override;
  void UpdateAppearance() override;  // the caption shows the name
  // At least one listed point; a vector from a point needs its end point too.
  bool ParentsExist() const override;
  // The animation's keys, then "dx", "dy", "dz" (the references "PointData", "Vector1",
  // "Vector2"). A loaded animation starts from the stored places: LastProgress -1.
  void LoadFromXml(TXmlDocument& Xml) override;
  void SaveToXml(TXmlDocument& Xml) override;
};
