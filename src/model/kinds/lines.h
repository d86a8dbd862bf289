// Straight lines: TDLine, the object between two end points drawn by its line type as a segment,
// a ray in either direction, a full line or an arrow with a cone head, and TDLine2P, the line
// through two point objects that follows them and is named after them.
//
// A line is a trace with exactly one main piece, copy and tube (MainLine, CopyLine,
// SelectionPipe) and two samples, its end points; it never rebuilds from samples. Rays and full
// lines reach 30 model units beyond their points whatever the zoom.
//
// Coincident end points (or ends closer than MinDirectionLength) have no direction: every line
// type is then drawn from Point1 to Point2 without extension and without arrowhead, and
// UnitDirection is the zero vector, so no position, node or stored value becomes NaN. A line with
// an end that is not a number is not drawn.
#pragma once

#include "model/kinds/points.h"
#include "model/kinds/traces.h"

#include <QString>

// The texts of LineType; any other text draws a segment.
namespace LineTypes {
inline const QString Segment = QStringLiteral("线段");
inline const QString RayForward = QStringLiteral("射线→");   // beyond Point2
inline const QString RayBackward = QStringLiteral("射线←");  // beyond Point1
inline const QString Full = QStringLiteral("直线");
inline const QString ArrowForward = QStringLiteral("箭头→");   // head at Point2
inline const QString ArrowBackward = QStringLiteral("箭头←");  // head at Point1
}  // namespace LineTypes

class TDLine : public TDTrace {
  VEXLOR_SHAPE_CLASS(TDLine)
  // The line type of the last line of the same class (a segment for the first), 100 samples, one
  // piece of two nodes, a hidden arrowhead.
  explicit TDLine(const TShapeClass& Exact = ClassInfo);
  ~TDLine() override;  // the arrowhead, then the trace's objects

  // How far rays and full lines reach beyond their points, in model units.
  static constexpr float Extension = 30;
  // Ends closer than this have no direction.
  static constexpr float MinDirectionLength = 1e-6f;
  // Below this PixelScale an arrow shows no head (its line still stops short of the end).
  static constexpr float MinArrowPixelScale = 8;

  // Fields, in their order of declaration.
  TVector4f Point1 = VectorMake(0, 0, 0);
  TVector4f Point2 = VectorMake(0, 0, 0);
  TGLOwnedNode<TGLCone> ArrowCone;  // under the 3D root; shown only for the arrow types
  TGLLines* CopyLine = nullptr;  // copy 0
  TGLLines* MainLine = nullptr;  // main piece 0
  QString LineType = LineTypes::Segment;
  TGLPipe* SelectionPipe = nullptr;  // tube 0
  bool Reversed = false;  // Direction runs from Point2 to Point1

  // The end points with w := 0 (kinds may keep them in another form), and their setters.
  virtual TVector4f GetPoint1() const;
  virtual TVector4f GetPoint2() const;
  virtual void SetPoint1(const TVector4f& P);
  virtual void SetPoint2(const TVector4f& P);
  virtual float GetLength() const;
  // Whether Obj is one of the points the line is built on (none for TDLine).
  virtual bool HasPoint(const TShapeObj* Obj) const;
  virtual void Reverse();  // Reversed := not Reversed

  // Point2 - Point1, or Point1 - Point2 when Reversed (w = 0).
  TVector4f Direction() const;
  // Direction normalised; the zero vector for a line without direction.
  TVector4f UnitDirection() const;
  // The angle of inclination in the xy plane, in [0, pi); pi / 2 when x1 = x2.
  float GetInclination() const;
  // (y2 - y1) / (x2 - x1); 1e12 when x1 = x2.
  float GetSlope() const;
  // The point of the line nearest to the view ray through window pixel (X, Y), in scene
  // coordinates, and its K along Direction from GetPoint1, measured on the axis along which the
  // line runs furthest: GetPoint1 + K Direction is that point, on a reversed line too, so what is
  // bound to the line stays under the mouse. False, both unchanged, for a line without direction
  // or along the ray.
  bool PointAtMouse(int X, int Y, TVector4f& ScenePoint, float& K) const;
  // One coordinate (Index 0..2) of an end point, through GetPoint and SetPoint.
  void SetPoint1Coordinate(int Index, float Value);
  void SetPoint2Coordinate(int Index, float Value);
  bool IsArrow() const;

  void Assign(const TShapeObj& Source) override;  // and LineType
  // Places the two drawn ends by the line type, the arrowhead, the copy and the tube, and leaves
  // a trail segment while DrawTail is on and the drawn ends moved.
  void Recalc() override;
  void UpdateAppearance() override;
  // The trace's keys, then "LineType" and "Reversed".
  void LoadFromXml(TXmlDocument& Xml) override;
  void SaveToXml(TXmlDocument& Xml) override;
  void UpdateLines() override {}
  // The two end points on the three projection planes.
  void AddToProjections() override;

private:
  // Bottom radius 2.4 and height 9.6 pen widths, in pixels.
  void SizeArrowCone();
};

class TDLine2P : public TDLine {
  VEXLOR_SHAPE_CLASS(TDLine2P)
  explicit TDLine2P(const TShapeClass& Exact = ClassInfo) : TDLine(Exact) {}

  // The line from StartPoint to EndPoint (50 samples, space dimension), named after them.
  static TDLine2P* CreateFromPoints(TDPoint* StartPoint, TDPoint* EndPoint);

  // The defining points; a line goes with either.
  TRef<TDPoint> EndPoint{this, "EndPoint", TRefLoss::DeletesHolder};
  TRef<TDPoint> StarPoint{this, "StarPoint", TRefLoss::DeletesHolder};

  // StartPoint's label followed by EndPoint's.
  QString PointsLabel() const;

  // The ends from the two points; exists exactly when both points exist. Nothing without both.
  void Recalc() override;
  TShapeObj* IsDefinedBy(const TShapeObj* Obj) override;
  // Named after its points, then the line's refresh.
  void UpdateAppearance() override;
  bool HasPoint(const TShapeObj* Obj) const override;
  // Exchanges the points and clears Reversed, then recalculates.
  void Reverse() override;

  // The copy command: the line between the copies of its points (a point already copied in this
  // command is reused through its CopyLink), kept as CopyLink.
  TShapeObj* CopyInPage(bool LinkLine, float DX, float DY, float DZ) override;
  // The translate command: the line between the images of its points (nullptr while a point has
  // none).
  TShapeObj* TranslateInPage(bool LinkLine, float DX, float DY, float DZ, TShapeObj* Vector1,
                             TShapeObj* Vector2) override;
};
