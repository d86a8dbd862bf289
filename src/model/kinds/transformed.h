// Points computed from other points: the translated image (TDPointTranslate), the mirror image in
// a point or a line (TDPointReflect), the image turned about a point or an axis line and scaled
// (TDPointRotate), the centroid of a list of points (TDPointZhongXing) and the point whose
// coordinates are formula texts (TDPointCaculate).
//
// Each keeps TDPoint's scene objects, style, labels and keys and only computes Position in Recalc,
// through the shared geometry. An image exists while the objects it is made from exist and its
// transformation is defined; otherwise it is marked not existing and keeps its last position, so
// nothing built on it jumps or becomes NaN. A mirror, centre or vector that may be a point or a
// line is taken (and read from a document) only as one of those; any other object counts as none.
#pragma once

#include "model/geometry/Vec3.h"
#include "model/kinds/points.h"

#include <QString>

#include <optional>

// Obj is a TDPoint or a TDLine.
bool IsPointOrLine(const TShapeObj* Obj);
// Ref := nil when it names an object that is neither (a mirror, centre or vector read from a
// document).
void KeepPointOrLine(TRef<TShapeObj>& Ref);

// The image of P in Mirror: 2 C - P for a point C; for a line, P turned half a turn about it (in
// the plane: the mirror image). None for a line without direction or an object of another kind.
std::optional<Geometry::TVec3> MirrorImage(const TShapeObj* Mirror, const Geometry::TVec3& P);

// Source moved by a fixed offset, by a line's direction or by the vector between two points.
class TDPointTranslate : public TDPoint {
  VEXLOR_SHAPE_CLASS(TDPointTranslate)
  explicit TDPointTranslate(const TShapeClass& Exact = ClassInfo) : TDPoint(Exact) {}

  // Source moved by (DX, DY, DZ), named after Source with a "'".
  static TDPointTranslate* Create(TDPoint* Source, float DX, float DY, float DZ);

  // Fields (references in their order of writing).
  TRef<TDPoint> Sourse{this, "Sourse", TRefLoss::DeletesHolder};
  TRef<TShapeObj> Vector1{this, "Vector1", TRefLoss::DeletesHolderWhenSet};  // a line, a point or nil
  TRef<TDPoint> Vector2{this, "Vector2", TRefLoss::DeletesHolderWhenSet};    // with a point Vector1
  float dx = 0, dy = 0, dz = 0;
  bool UseVector = false;  // Vector1 is set

  // Vector1 := Obj when it is a point or a line (else nil); UseVector := Vector1 is set.
  void SetVectorObject(TShapeObj* Obj);
  // The offset: the Direction of a line Vector1, Vector2 - Vector1 for a point Vector1, else
  // (dx, dy, dz). None while a point Vector1 has no Vector2.
  std::optional<Geometry::TVec3> Offset() const;

  // Also Vector2 while Vector1 is a point.
  bool ParentsExist() const override;
  void Recalc() override;
  // The point's keys, then "dx", "dy", "dz" (omitted when 0) and the references; Vector1 read
  // through SetVectorObject.
  void LoadFromXml(TXmlDocument& Xml) override;
  void SaveToXml(TXmlDocument& Xml) override;
};

// The mirror image of Sourse in a point or a line (turned half a turn about a line in space).
class TDPointReflect : public TDPoint {
  VEXLOR_SHAPE_CLASS(TDPointReflect)
  explicit TDPointReflect(const TShapeClass& Exact = ClassInfo) : TDPoint(Exact) {}

  // The image of Source in Mirror, named after Source with a "'".
  static TDPointReflect* CreateFromMirror(TShapeObj* Mirror, TDPoint* Source);

  TRef<TShapeObj> Reflect{this, "Reflect", TRefLoss::DeletesHolder};  // the mirror: a point or a line
  TRef<TDPoint> Sourse{this, "Sourse", TRefLoss::DeletesHolder};

  bool IsReflectionOf(const TShapeObj* Source, const TShapeObj* Mirror) const override;
  void Recalc() override;
  // The point's keys, then "Reflect" and "Sourse".
  void LoadFromXml(TXmlDocument& Xml) override;
};

// Sourse turned by Ang degrees about a centre point in the xy plane, or about an axis line in
// space, its distance from the centre (the axis) scaled by k.
class TDPointRotate : public TDPoint {
  VEXLOR_SHAPE_CLASS(TDPointRotate)
  explicit TDPointRotate(const TShapeClass& Exact = ClassInfo) : TDPoint(Exact) {}

  // The image of Source about Centre by Ang degrees scaled by K, named after Source with a "'".
  static TDPointRotate* CreateFromPoint(TDPoint* Source, TShapeObj* Centre, float Ang, float K);

  TRef<TDPoint> Sourse{this, "Sourse", TRefLoss::DeletesHolder};
  TRef<TShapeObj> Center{this, "Center", TRefLoss::DeletesHolder};  // a point or a line
  float Ang = 0;  // degrees, counter-clockwise (seen from the tip of an axis line's direction)
  float k = 0;    // scale; a document without it collapses the image onto the centre

  // About a point: x and y are assigned without a tail sample and z stays. About a line: the
  // foot F of the source P on it, P' := F + k (P - F) turned about the line (with its
  // direction), set with SetPosition.
  void Recalc() override;
  // The point's keys, then "Sourse", "Center", "Ang" and "k" (omitted when 0).
  void LoadFromXml(TXmlDocument& Xml) override;
  void SaveToXml(TXmlDocument& Xml) override;
};

// The mean of a list of points.
class TDPointZhongXing : public TDPoint {
  VEXLOR_SHAPE_CLASS(TDPointZhongXing)
  explicit TDPointZhongXing(const TShapeClass& Exact = ClassInfo) : TDPoint(Exact) {}

  // A point that goes leaves the list; the centroid stands while two are left.
  TRefList<TDPoint> Points{this, "PointData"};
  QString PointData;  // the indexes of Points, each followed by "-"

  // Appends P's index to PointData and rebuilds Points from it.
  void AddPoint(TShapeObj* P);
  // The index of every listed point still in the page, each followed by "-".
  QString ListToText() const;

  bool ParentsExist() const override;
  void Recalc() override;  // nothing without points
  // The point's keys, then "PointData".
  void LoadFromXml(TXmlDocument& Xml) override;
  void SaveToXml(TXmlDocument& Xml) override;
};

// The point whose x, y and z are formula texts, in the model frame or (AbsoluteXYZ false) from the
// point Refer.
class TDPointCaculate : public TDPoint {
  VEXLOR_SHAPE_CLASS(TDPointCaculate)
  explicit TDPointCaculate(const TShapeClass& Exact = ClassInfo) : TDPoint(Exact) {}

  bool AbsoluteXYZ = true;
  // Not a parent while the point is absolute; a point placed from Refer goes with it.
  TRef<TDPoint> Refer{this, "Refer", TRefLoss::Clears};
  QString xFormu, yFormu, zFormu;

  // The three texts evaluated (variables and measurements by their values; an empty text is 0),
  // plus Refer's position unless AbsoluteXYZ. A text that does not evaluate, or a Refer that does
  // not exist, marks the point not existing and leaves it where it was.
  void FollowFormulas();

  bool ParentsExist() const override;
  void ReferenceLost(const TRefBase& Ref) override;
  bool WritesRef(const TRefBase& Ref) const override;
  void Recalc() override;            // FollowFormulas, then the point's recalculation
  void UpdateAppearance() override;  // FollowFormulas, then the point's refresh
  // The point's keys, then "xFormu", "yFormu", "zFormu", "AbsoluteXYZ" ("否" when false) and
  // "Refer" (only when not absolute, and only read then).
  void LoadFromXml(TXmlDocument& Xml) override;
  void SaveToXml(TXmlDocument& Xml) override;

private:
  bool ReferGone = false;  // Refer was freed while the point was placed from it
};
