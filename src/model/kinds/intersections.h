// Intersection and tangent points: constructed points standing where two objects meet. Two lines
// (TDPointLineLine), a circle and a line (TD2PointCircleLine), two circles (TD2PointCircleCircle),
// a line and a plane face (TDPointLinePlane), a line and a curve (TDPointLineTrace), two curves
// (TDPoint2Trace), and the tangent points from a point to a circle (TDPointCircleQie).
//
// Each is a TDPoint that keeps its sphere, labels, style, tail and keys, holds its parents as
// references (the point goes with either parent) and a solution index where there can be several,
// and only computes Position in Recalc, in double from the stored singles, through the solvers of
// model/geometry. Recalc does nothing while a parent is missing. A circle is read through its
// centre Position and R, a line through GetPoint1, GetPoint2 and UnitDirection, a curve through its
// Samples and a plane face through its first three Vertices.
//
// What cannot be constructed: the circle-line and circle-circle points move to the far position
// (FarAway, FarAway) and stay existing; the line-curve, curve-curve and tangent points are marked
// not existing and hidden; the line-line point is hidden and keeps existing; the line-plane point
// keeps its place.
#pragma once

#include "model/kinds/circles.h"
#include "model/kinds/faces.h"
#include "model/kinds/lines.h"
#include "model/kinds/points.h"
#include "model/kinds/traces.h"

class TDPointLineLine : public TDPoint {
  VEXLOR_SHAPE_CLASS(TDPointLineLine)
  explicit TDPointLineLine(const TShapeClass& Exact = ClassInfo) : TDPoint(Exact) {}

  // Named from "E"; the intersection command passes Index 1.
  static TDPointLineLine* CreateFromLines(TDLine* Line1, TDLine* Line2, int Index);
  // The nearest points of the two lines are less than MeetDistance apart (false for parallel lines
  // and lines without direction).
  static bool LinesMeet(const TDLine* Line1, const TDLine* Line2);
  static constexpr double MeetDistance = 0.01;

  TRef<TDLine> Line1{this, "Line1", TRefLoss::DeletesHolder};
  TRef<TDLine> Line2{this, "Line2", TRefLoss::DeletesHolder};
  int PointIndex = -1;  // stored only
  // The last Recalc found lines that meet; a point of lines that do not is hidden until they do.
  bool Meets = true;

  bool IsOnLine(const TDLine* Line) const override;
  // The point of Line1 nearest to Line2, shown while the two lines meet there. Parallel lines hide
  // the point where it was.
  void Recalc() override;
  void UpdateAppearance() override;  // and hidden while the lines do not meet
  void LoadFromXml(TXmlDocument& Xml) override;  // the point's keys, the lines, then "PointIndex"
  void SaveToXml(TXmlDocument& Xml) override;
};

// Where a circle and a line cross in the xy plane (the line taken as infinite). Solution 1 has the
// larger x (on a vertical line: the one further along from the first end to the second), solution
// 2 the other; a line within 1 / CircleLineTestScale of touching gives the foot of the
// perpendicular from the centre to both. Only x and y are set, without a tail sample.
class TD2PointCircleLine : public TDPoint {
  VEXLOR_SHAPE_CLASS(TD2PointCircleLine)
  explicit TD2PointCircleLine(const TShapeClass& Exact = ClassInfo) : TDPoint(Exact) {}

  TRef<TDCircle> Circle{this, "Circle", TRefLoss::DeletesHolder};
  TRef<TDLine> Line{this, "Line", TRefLoss::DeletesHolder};
  int PointIndex = -1;  // 1 or 2; any other index keeps the position while they meet

  // A miss puts the point at the far position whatever its index.
  void Recalc() override;
  void LoadFromXml(TXmlDocument& Xml) override;
  void SaveToXml(TXmlDocument& Xml) override;
};

// Where two circles cross in the xy plane. Solution 1 has the larger y (on a tie the larger x);
// touching circles give the touching point to both.
class TD2PointCircleCircle : public TDPoint {
  VEXLOR_SHAPE_CLASS(TD2PointCircleCircle)
  explicit TD2PointCircleCircle(const TShapeClass& Exact = ClassInfo) : TDPoint(Exact) {}

  TRef<TDCircle> Circle1{this, "Circle1", TRefLoss::DeletesHolder};
  TRef<TDCircle> Circle2{this, "Circle2", TRefLoss::DeletesHolder};
  int PointIndex = -1;

  // Circles that miss (or are concentric) put the point at the far position.
  void Recalc() override;
  void LoadFromXml(TXmlDocument& Xml) override;
  void SaveToXml(TXmlDocument& Xml) override;
};

// Where the infinite line meets the plane of a face.
class TDPointLinePlane : public TDPoint {
  VEXLOR_SHAPE_CLASS(TDPointLinePlane)
  explicit TDPointLinePlane(const TShapeClass& Exact = ClassInfo) : TDPoint(Exact) {}

  // Named from "E", at the origin, in space.
  static TDPointLinePlane* CreateFromLineAndPlane(TDLine* Line, TDPlaneDrawer* Plane);

  TRef<TDPlaneDrawer> Plane{this, "Plane", TRefLoss::DeletesHolder};
  TRef<TDLine> Line{this, "Line", TRefLoss::DeletesHolder};

  // The position is assigned directly (no tail sample); a line along the plane, a line without
  // direction or a face of fewer than three corners (or corners in a line) keeps it.
  void Recalc() override;
};

// The PointIndex-th crossing of a line with a curve in the plane z = 0, counted in the order of
// the curve's samples, between the line's two end points.
class TDPointLineTrace : public TDPoint {
  VEXLOR_SHAPE_CLASS(TDPointLineTrace)
  explicit TDPointLineTrace(const TShapeClass& Exact = ClassInfo) : TDPoint(Exact) {}

  TRef<TDLine> Line{this, "Line", TRefLoss::DeletesHolder};
  TRef<TDTrace> Trace{this, "Trace", TRefLoss::DeletesHolder};
  // From 1; -1 (read from a document) finds nothing once and becomes the number of crossings, so
  // the point then sits on the last one.
  int PointIndex = -1;

  // Exists while the crossing does; hidden otherwise.
  void Recalc() override;
  void LoadFromXml(TXmlDocument& Xml) override;
  void SaveToXml(TXmlDocument& Xml) override;
};

// The PointIndex-th crossing of two curves, counted along Trace1's segments and then Trace2's; the
// point lies on Trace1's chord. Fitted curves are not searched (their samples are control points).
class TDPoint2Trace : public TDPoint {
  VEXLOR_SHAPE_CLASS(TDPoint2Trace)
  // Named from "E".
  explicit TDPoint2Trace(const TShapeClass& Exact = ClassInfo);

  // Named from "A"; the intersection command makes one per crossing, with Index 1, 2, ...
  static TDPoint2Trace* CreateFromTraces(TDTrace* Trace1, TDTrace* Trace2, int Index);
  // The crossings of the two curves (0 when either is missing or a fitted curve).
  static int CountIntersections(const TDTrace* Trace1, const TDTrace* Trace2);

  TRef<TDTrace> Trace2{this, "Trace2", TRefLoss::DeletesHolder};
  TRef<TDTrace> Trace1{this, "Trace1", TRefLoss::DeletesHolder};
  int PointIndex = -1;

  // Exists while the crossing does; hidden otherwise. The crossings of a pair of curves are found
  // once for as long as neither curve's samples change, however many points ask.
  void Recalc() override;
  void LoadFromXml(TXmlDocument& Xml) override;
  void SaveToXml(TXmlDocument& Xml) override;
};

// The point where a tangent from Point touches Circle: Index 1 turns counter-clockwise from the way
// towards Point, Index 2 clockwise. Only x and y are set, without a tail sample.
class TDPointCircleQie : public TDPoint {
  VEXLOR_SHAPE_CLASS(TDPointCircleQie)
  explicit TDPointCircleQie(const TShapeClass& Exact = ClassInfo) : TDPoint(Exact) {}

  // Named from "E", at the origin; the tangent command makes Index 1 and 2.
  static TDPointCircleQie* CreateFromPointAndCircle(TDPoint* Point, TDCircle* Circle, int Index);

  TRef<TDCircle> Circle{this, "Circle", TRefLoss::DeletesHolder};
  TRef<TDPoint> Point{this, "Point", TRefLoss::DeletesHolder};
  int Index = -1;

  // Exists while Point lies outside the circle (in space); hidden otherwise.
  void Recalc() override;
  void LoadFromXml(TXmlDocument& Xml) override;  // the point's keys, the references, then "Index"
  void SaveToXml(TXmlDocument& Xml) override;
};

// Where the circle-line and circle-circle points go when the objects do not meet.
inline constexpr float FarAway = 1000000;
