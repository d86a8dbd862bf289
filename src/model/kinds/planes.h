// Planes: finite rectangles of a plane, drawn as plane faces with four corners. TDPlane places
// the rectangle by a normal and a centre in its PlaneFrame (the frame's z axis the normal, its y
// axis the part of its previous y axis across the normal) and spans ScaleX0/ScaleX1 towards -x/+x
// and ScaleY0/ScaleY1 towards -y/+y of that frame. The kinds compute the normal and the centre:
// through a point perpendicular to a line, through two parallel or meeting lines, through a line
// and a point off it.
//
// A normal of zero length (a point on its line, coincident lines, a line without direction)
// spans no plane: the face draws nothing until the figure spans one again.
#pragma once

#include "model/kinds/faces.h"
#include "model/kinds/lines.h"
#include "model/kinds/points.h"

class TDPlane : public TDPlaneDrawer {
  VEXLOR_SHAPE_CLASS(TDPlane)
  // The drawer's face, filled orange, a 6 x 6 square (every extent BaseSize).
  explicit TDPlane(const TShapeClass& Exact = ClassInfo);

  // The size the plane dialog shows as 100 %.
  static constexpr float DefaultBaseSize = 3;

  // Fields, in their order of declaration.
  TGLOwnedNode<TGLDummyCube> PlaneFrame;  // under the page's Root3D
  TAffineVector Normal = {0, 0, 1};       // of any length
  TAffineVector Centre = {0, 0, 0};
  float BaseSize = DefaultBaseSize;  // not stored
  float ScaleX0 = DefaultBaseSize;   // extents from the centre, keys of the same names
  float ScaleX1 = DefaultBaseSize;
  float ScaleY0 = DefaultBaseSize;
  float ScaleY1 = DefaultBaseSize;

  // The frame by Normal and Centre, the four corners (+x+y, -x+y, -x-y, +x-y) as Vertices, then
  // the drawer's Recalc; no corners for a zero Normal.
  void Recalc() override;
  // The drawer's keys, then the four extents (each written when not 0, read as 0 when absent).
  void LoadFromXml(TXmlDocument& Xml) override;
  void SaveToXml(TXmlDocument& Xml) override;

protected:
  // No corners: the face is emptied.
  void DrawNothing();
};

// Through Point, perpendicular to Line.
class TDPlanePointChuiLine : public TDPlane {
  VEXLOR_SHAPE_CLASS(TDPlanePointChuiLine)
  explicit TDPlanePointChuiLine(const TShapeClass& Exact = ClassInfo) : TDPlane(Exact) {}
  // Named "平面" + the point's name + "-" + the line's name.
  static TDPlanePointChuiLine* CreateFromPointAndLine(TDPoint* Point, TDLine* Line);

  TRef<TDLine> Line{this, "Line", TRefLoss::DeletesHolder};
  TRef<TDPoint> Point{this, "Point", TRefLoss::DeletesHolder};

  void Recalc() override;  // Normal the line's direction, Centre the point
};

// Through two lines that are parallel (either direction) or meet (nearest points closer than
// 0.01); skew lines draw nothing.
class TDPlaneLineLine : public TDPlane {
  VEXLOR_SHAPE_CLASS(TDPlaneLineLine)
  explicit TDPlaneLineLine(const TShapeClass& Exact = ClassInfo) : TDPlane(Exact) {}
  // Named "平面" + Line1's name + "-" + Line2's name.
  static TDPlaneLineLine* CreateFromLines(TDLine* Line1, TDLine* Line2);

  TRef<TDLine> Line1{this, "Line1", TRefLoss::DeletesHolder};
  TRef<TDLine> Line2{this, "Line2", TRefLoss::DeletesHolder};

  void Recalc() override;  // Centre the mean of the four ends
};

// Through Line and Point off it.
class TDPlanePointLine : public TDPlane {
  VEXLOR_SHAPE_CLASS(TDPlanePointLine)
  explicit TDPlanePointLine(const TShapeClass& Exact = ClassInfo) : TDPlane(Exact) {}
  // Named "平面" + the point's name + "-" + the line's name.
  static TDPlanePointLine* CreateFromPointAndLine(TDPoint* Point, TDLine* Line);

  TRef<TDLine> Line{this, "Line", TRefLoss::DeletesHolder};
  TRef<TDPoint> Point{this, "Point", TRefLoss::DeletesHolder};

  // Centre the mean of the line's ends and the point, Normal (point - first end) x direction.
  void Recalc() override;
};
