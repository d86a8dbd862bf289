// Curves drawn through points rather than sampled from a formula: the fitted curve through a list
// of points, a cubic spline through them or one Bezier curve with them as control points, and
// the helical spring between two points.
//
// Both compute the drawn curve into Samples (the fitted curve 32 steps between two points or 33
// points of the Bezier curve, the spring its whole coil), so points on them, texts on them and
// their mirror images follow what is drawn. A fitted curve shows its selection by small cubes on
// its points instead of the tube along it; a spring shows none. Both stand only while their
// points are in the page.
#pragma once

#include "model/kinds/traces.h"

#include <QList>
#include <QString>

class TDTraceBezier : public TDTrace {
  VEXLOR_SHAPE_CLASS(TDTraceBezier)
  // No points, filled, orange, named "拟合曲线".
  explicit TDTraceBezier(const TShapeClass& Exact = ClassInfo);

  // The SplineMode that draws one Bezier curve, and the one the spline command writes (any text
  // but BezierMode draws the spline).
  static const QString BezierMode;
  static const QString SplineModeText;

  // A curve through Points (each added in turn) in Mode.
  static TDTraceBezier* CreateThrough(const QList<TDPoint*>& Points, const QString& Mode);

  TRefList<TDPoint> Points{this, "PointData"};  // a point that goes leaves the list
  QString PointData;   // the indexes of Points, each followed by "-"
  QString SplineMode;  // BezierMode, or anything else for the spline
  TGLOwnedNode<TGLLines> PointMarks;  // under GLDummyJin: the cubes of the selection, on the points

  // Appends P's index to PointData and rebuilds Points from it.
  void AddPoint(TShapeObj* P);
  // The index of every listed point still in the page, each followed by "-".
  QString ListToText() const;
  bool IsBezier() const { return SplineMode == BezierMode; }

  // While at least three points remain.
  bool ParentsExist() const override;
  // Samples := the spline or the Bezier curve of the points; then the pieces (without tubes) and
  // the cubes on the points. A curve with a point that does not exist, or a curve beyond single
  // precision, does not exist and draws nothing.
  void UpdateLines() override;
  void Recalc() override;  // UpdateLines and the style
  void UpdateAppearance() override;
  // The cubes show while hovered (HoverColour) or selected (SelectionColour), in PenColor else
  // and hidden.
  void SetHighlight(bool Value) override;
  void SetSelected(bool Value) override;
  void SetExist(bool Value) override;
  void SetVisible(bool Value) override;
  // The trace's keys, then "PointData" and "SplineMode".
  void LoadFromXml(TXmlDocument& Xml) override;
  void SaveToXml(TXmlDocument& Xml) override;

private:
  void ShowMarks();
};

class TDSpring : public TDTrace {
  VEXLOR_SHAPE_CLASS(TDSpring)
  explicit TDSpring(const TShapeClass& Exact = ClassInfo) : TDTrace(Exact) {}

  // A spring from StartPoint to EndPoint of CircleCount coils of radius R, the straight ends 0.3
  // (at StartPoint) and 0.7 long, named "弹簧" followed by the labels of the two points.
  static TDSpring* CreateFromPoints(TDPoint* StartPoint, TDPoint* EndPoint, int CircleCount, float R);

  int CircleCount = 0;  // coils; at most Geometry::MaxSpringCoils are drawn
  float EndL = 0;       // straight length at the EndPoint end
  TRef<TDPoint> EndPoint{this, "EndPoint", TRefLoss::DeletesHolder};
  float HeadL = 0;      // straight length at the StarPoint end
  float R = 0;          // coil radius
  TRef<TDPoint> StarPoint{this, "StarPoint", TRefLoss::DeletesHolder};

  // Samples := the coil (Geometry::SpringCoil) from EndPoint to StarPoint, drawn as main piece 0;
  // the companion copy and the tube stay empty. Coincident end points, an end point that does
  // not exist or a coil beyond single precision: the spring does not exist and draws nothing.
  void UpdateLines() override;
  void Recalc() override;  // UpdateLines and the style
  // The trace's keys, then "CircleCount" (absent: -1; more than the drawn maximum reads as the
  // maximum), "R", "HeadL", "EndL" (the references "EndPoint", "StarPoint").
  void LoadFromXml(TXmlDocument& Xml) override;
  void SaveToXml(TXmlDocument& Xml) override;
};
