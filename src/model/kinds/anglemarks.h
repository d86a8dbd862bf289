// The angle mark: the decoration of the angle at a vertex between the rays to two points, as a
// geometry figure marks it. A thin arc ring at the radius Radious, with a filled sector inside it
// when the brush is filled, or, for a right angle (ZhiJiao), a small square; and a label (VarName,
// "θ" when made) on the bisector just outside the ring. The mark lies in the plane of its three
// points and follows them in plane and space mode; dragging its ring, sector or square changes the
// radius. Its shape is Geometry::AngleMarkFrame; the mark only places its scene objects.
//
// Where the figure has no angle to mark (a point on the vertex, or rays along one line, so there
// is no plane or no bisector) everything of the mark is hidden; it shows again when the points
// move apart.
#pragma once

#include "model/kinds/points.h"

class TGLDisk;
class TGLPolygon;

class TDAngLab : public TShapeObj {
  VEXLOR_SHAPE_CLASS(TDAngLab)
  // Radius 0.475, label shown, font size 32 in black, the five scene objects.
  explicit TDAngLab(const TShapeClass& Exact = ClassInfo);
  ~TDAngLab() override;
  // The mark at CenterPoint (the angle-mark and angle-measurement commands): red ring, green
  // sector, named "∠" + the three names + "标记", label "θ", the page's dimension.
  static TDAngLab* CreateFromPoints(TDPoint* Point1, TDPoint* CenterPoint, TDPoint* Point3);

  // The smallest radius a drag leaves, and the radius of a new mark.
  static constexpr float MinRadius = 0.475f;

  // Fields, in their order of declaration.
  TRef<TDPoint> Point1{this, "Point1", TRefLoss::DeletesHolder};            // on the first ray
  TRef<TDPoint> CenterPoint{this, "CenterPoint", TRefLoss::DeletesHolder};  // the vertex
  TRef<TDPoint> Point3{this, "Point3", TRefLoss::DeletesHolder};            // on the second ray
  float Radious = MinRadius;  // model units
  bool ShowLab = true;
  bool ZhiJiao = false;       // the right-angle square instead of ring and sector
  QString VarName;            // the label text
  TGLOwnedNode<TGLDisk> RingDisk;
  TGLOwnedNode<TGLDisk> SectorDisk;
  TGLOwnedNode<TGLPolygon> SquarePolygon;
  TGLOwnedNode<TGLLines> SquareLines;  // the square's outline, always red
  TGLOwnedNode<TGLAbsoluteHUDText> Label;

  // The angle at CenterPoint in degrees, 0 .. 180; 0 while a point lies on the vertex.
  float GetAngle() const;
  // Radious := the distance from the vertex to where the view ray through window pixel (X, Y)
  // meets the plane of the three points, + 0.02, at least MinRadius. A ray that misses the plane
  // (seen edge-on) or points that span none change nothing.
  void DragRadius(int X, int Y);

  void Recalc() override;  // UpdateAppearance
  void UpdateAppearance() override;
  // The references, then "ShowLab" (written when false), "ZhiJiao" (when true), "Radious" (when
  // not 0) and "VarName" (when not empty).
  void LoadFromXml(TXmlDocument& Xml) override;
  void SaveToXml(TXmlDocument& Xml) override;

private:
  void HideAll();
};
