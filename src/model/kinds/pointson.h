// Points bound to other objects: the point dividing two points in a ratio (TDPointMiddle), the
// point on a line (TDPointOnLine) and on a curve (TDPointOnTrace) at a parameter, the feet of the
// perpendiculars from a point to a line (TDPointChuiZuToLine) and to a plane (TDPointChuiZuToFace),
// and the point erected on a line at a signed distance (TDPointChuiZuOnLine).
//
// Each is a TDPoint that keeps its sphere, labels, style, tail and keys, holds its parents as
// references (the point goes with a parent) and only computes Position in Recalc, through the
// solvers of model/geometry; Recalc does nothing while a parent is missing and none of them changes
// Exist. A construction without a result (a line without direction, a plane through points in a
// line) keeps the position it had. The points on a line and on a curve follow the mouse along their
// carrier (DragTo), the erected point along its perpendicular (DragAlong).
#pragma once

#include "model/kinds/lines.h"
#include "model/kinds/points.h"
#include "model/kinds/traces.h"

class TDPlaneNPoint;

class TDPointMiddle : public TDPoint {
  VEXLOR_SHAPE_CLASS(TDPointMiddle)
  explicit TDPointMiddle(const TShapeClass& Exact = ClassInfo) : TDPoint(Exact) {}

  // Dark red, at the origin until the first pass; K = 0.5 is the midpoint, i / n a division point.
  static TDPointMiddle* CreateFromPoints(TDPoint* Point1, TDPoint* Point2, float K);
  // The same between the points of Line.
  static TDPointMiddle* CreateOnLine(TDLine2P* Line, float K);
  static constexpr TColor MiddlePointColor = 0x000080;

  TRef<TDPoint> Point1{this, "Point1", TRefLoss::DeletesHolder};
  TRef<TDPoint> Point2{this, "Point2", TRefLoss::DeletesHolder};
  float k = 0;

  // Point1 + k (Point2 - Point1).
  void Recalc() override;
  void LoadFromXml(TXmlDocument& Xml) override;  // the point's keys, the points, then "k"
  void SaveToXml(TXmlDocument& Xml) override;
};

class TDPointOnLine : public TDPoint {
  VEXLOR_SHAPE_CLASS(TDPointOnLine)
  explicit TDPointOnLine(const TShapeClass& Exact = ClassInfo) : TDPoint(Exact) {}

  // At the middle of Line.
  static TDPointOnLine* CreateOnLine(TDLine* Line);
  // Where the view ray through window pixel (X, Y) passes nearest to Line.
  static TDPointOnLine* CreateAtMouse(TDLine* Line, int X, int Y);

  TRef<TDLine> Line{this, "Line", TRefLoss::DeletesHolder};
  // Along the line's Direction from GetPoint1: 0 there, 1 at the other end (at GetPoint2, or on a
  // reversed line at the mirror of GetPoint2 in GetPoint1); beyond 0 .. 1 on the extensions.
  float k = 0;

  bool IsOnLine(const TDLine* Line) const override;
  // GetPoint1 + k Direction.
  void Recalc() override;
  // k of the line point nearest to the view ray through (X, Y), measured on the axis along which
  // the line runs furthest, in the convention of Recalc (so on a reversed line too the point lands
  // under the mouse). A line without direction or along the ray keeps k.
  void DragTo(int X, int Y) override;
  void LoadFromXml(TXmlDocument& Xml) override;  // the point's keys, the line, then "k"
  void SaveToXml(TXmlDocument& Xml) override;
};

class TDPointOnTrace : public TDPoint {
  VEXLOR_SHAPE_CLASS(TDPointOnTrace)
  explicit TDPointOnTrace(const TShapeClass& Exact = ClassInfo) : TDPoint(Exact) {}

  // A third of the way along Trace, named from "E".
  static TDPointOnTrace* CreateOnTrace(TDTrace* Trace);
  // On the sample of Trace nearest to window pixel (X, Y).
  static TDPointOnTrace* CreateAtMouse(TDTrace* Trace, int X, int Y);

  float k = 0;  // 0 .. 1 along the samples
  TRef<TDTrace> Trace{this, "Trace", TRefLoss::DeletesHolder};

  // k clamped to 0 .. 1; the position := sample Round(last index x k), so the point jumps from
  // sample to sample. A curve without samples leaves it.
  void Recalc() override;
  // k := i / last index of the first sample i drawn nearest to (X, Y) (0 for a curve of one
  // sample). Without a curve, samples or a sample on the screen k stays.
  void DragTo(int X, int Y) override;
  void LoadFromXml(TXmlDocument& Xml) override;  // the point's keys, the curve, then "k"
  void SaveToXml(TXmlDocument& Xml) override;
};

class TDPointChuiZuToLine : public TDPoint {
  VEXLOR_SHAPE_CLASS(TDPointChuiZuToLine)
  explicit TDPointChuiZuToLine(const TShapeClass& Exact = ClassInfo) : TDPoint(Exact) {}

  // Named from "E".
  static TDPointChuiZuToLine* CreateFromPointAndLine(TDPoint* Point, TDLine* Line);

  TRef<TDPoint> Point{this, "Point", TRefLoss::DeletesHolder};
  TRef<TDLine> Line{this, "Line", TRefLoss::DeletesHolder};

  bool IsOnLine(const TDLine* Line) const override;
  // The foot of the perpendicular from Point to the infinite line (w = 0).
  void Recalc() override;
};

class TDPointChuiZuToFace : public TDPoint {
  VEXLOR_SHAPE_CLASS(TDPointChuiZuToFace)
  // Every reference empty: the command fills them.
  explicit TDPointChuiZuToFace(const TShapeClass& Exact = ClassInfo) : TDPoint(Exact) {}

  // The foot from Point on Face, named "O", at the origin until the first pass, in space.
  static TDPointChuiZuToFace* CreateFromPointAndFace(TDPoint* Point, TShapeObj* Face);
  // The foot on the plane of the first three points of Plane (on the face itself while it has
  // fewer).
  static TDPointChuiZuToFace* CreateFromPointAndPlane(TDPoint* Point, TDPlaneNPoint* Plane);

  TRef<TDPoint> Point1{this, "Point1", TRefLoss::DeletesHolder};
  // A point (with Point3 and Point4 the plane's three points) or a plane face; a document naming an
  // object of another class reads as none, and the foot goes.
  TRef<TShapeObj> Point2{this, "Point2", TRefLoss::DeletesHolder};
  TRef<TDPoint> Point3{this, "Point3", TRefLoss::DeletesHolderWhenSet};
  TRef<TDPoint> Point4{this, "Point4", TRefLoss::DeletesHolderWhenSet};

  // The orthogonal projection of Point1 on the plane, set coordinate by coordinate. No plane (points
  // in a line, a face of fewer than three corners, a point without Point3 and Point4) keeps it.
  void Recalc() override;
  void LoadFromXml(TXmlDocument& Xml) override;
  // "Point3" and "Point4" only while Point3 is set.
  bool WritesRef(const TRefBase& Ref) const override;
};

class TDPointChuiZuOnLine : public TDPoint {
  VEXLOR_SHAPE_CLASS(TDPointChuiZuOnLine)
  explicit TDPointChuiZuOnLine(const TShapeClass& Exact = ClassInfo) : TDPoint(Exact) {}

  // Named from "E"; Index 0 stands 2 units on the clockwise side of the line, any other -2 (the
  // other side).
  static TDPointChuiZuOnLine* CreateFromPointAndLine(TDPoint* Point, TDLine* Line, int Index);

  float k = 0;
  TRef<TDPoint> Point{this, "Point", TRefLoss::DeletesHolder};
  TRef<TDLine> Line{this, "Line", TRefLoss::DeletesHolder};
  int PointIndex = -1;  // 0 or 1: the side the point keeps while dragged

  // Point + k n, with n the line's unit direction turned clockwise by a right angle in the xy
  // plane. A line along z (or without direction) keeps the position.
  void Recalc() override;
  // k := the distance from Point of the perpendicular's point nearest to the view ray through
  // (X, Y), negated for PointIndex 1, so each point keeps its side.
  void DragAlong(int X, int Y);
  void LoadFromXml(TXmlDocument& Xml) override;  // the point's keys, the references, "k", "PointIndex"
  void SaveToXml(TXmlDocument& Xml) override;
};
