// The measurement kinds: angles at a vertex, values of a line (length, slope, inclination),
// distances from a point, values of a circle or arc, coordinates, and the angles between two
// lines, two faces, or a line and a face. Each is a TDMeasure: it computes one number in
// GetValue from the objects it references, and the base shows it as VarName=value (with "°" for
// the angle kinds, whose values are radians shown in degrees) and lends it to formulas.
//
// A figure that has no such value (a side of zero length, a line without direction) gives the
// value 0, so no read-out and no formula ever sees a number that is not finite.
#pragma once

#include "model/kinds/circles.h"
#include "model/kinds/faces.h"
#include "model/kinds/lines.h"
#include "model/kinds/measures.h"
#include "model/kinds/points.h"

// The value types of TDMeasureLine and TDK.
namespace LineValues {
inline const QString Length = QStringLiteral("长度");
inline const QString Slope = QStringLiteral("斜率");
inline const QString Inclination = QStringLiteral("倾斜角");
}  // namespace LineValues

// The value types of TDMeasureCircle.
namespace CircleValues {
inline const QString Radius = QStringLiteral("半径");
inline const QString CentralAngle = QStringLiteral("圆心角");  // shown in degrees
inline const QString Radians = QStringLiteral("弧度");
inline const QString Circumference = QStringLiteral("周长");
inline const QString ArcLength = QStringLiteral("弧长");
inline const QString Area = QStringLiteral("面积");
}  // namespace CircleValues

inline const QString DegreeSign = QStringLiteral("°");

// The angles: Unit "°" and the HUD text shown with the object, set before every read-out.
class TDAngleMeasure : public TDMeasure {
  VEXLOR_SHAPE_CLASS(TDAngleMeasure)
  explicit TDAngleMeasure(const TShapeClass& Exact = ClassInfo) : TDMeasure(Exact) {}
  void Recalc() override;  // UpdateAppearance, then the base read-out
  void UpdateAppearance() override;

protected:
  // Name, VarName and display text Name, pen red, the page's dimension.
  void NameAngle(const QString& Name);
};

class TDAng : public TDAngleMeasure {
  VEXLOR_SHAPE_CLASS(TDAng)
  explicit TDAng(const TShapeClass& Exact = ClassInfo) : TDAngleMeasure(Exact) {}
  // "∠" and the three names; brush green.
  static TDAng* CreateFromPoints(TDPoint* Point1, TDPoint* CenterPoint, TDPoint* Point3);

  TRef<TDPoint> Point1{this, "Point1", TRefLoss::DeletesHolder};
  TRef<TDPoint> CenterPoint{this, "CenterPoint", TRefLoss::DeletesHolder};
  TRef<TDPoint> Point3{this, "Point3", TRefLoss::DeletesHolder};

  // In [0, pi]; 0 when Point1 or Point3 lies on CenterPoint.
  float GetValue() override;
};

// Length, slope or inclination of a line by ValueType; 0 for any other text.
class TDMeasureLine : public TDMeasure {
  VEXLOR_SHAPE_CLASS(TDMeasureLine)
  explicit TDMeasureLine(const TShapeClass& Exact = ClassInfo) : TDMeasure(Exact) {}
  // Named line name + ValueType; VarName the line's name for a length, "k" + its name for a
  // slope, an angle name for an inclination (free names of the page).
  static TDMeasureLine* CreateFromLine(TDLine* Line, const QString& ValueType);

  TRef<TDLine> Line{this, "Line", TRefLoss::DeletesHolder};
  QString ValueType;  // key "ValueType"

  float GetValue() override;
  // Unit "°" for an inclination; the read-out only while visible.
  void Recalc() override;
  void LoadFromXml(TXmlDocument& Xml) override;  // the measurement's keys, then "ValueType"
  void SaveToXml(TXmlDocument& Xml) override;
};

// A line value read out as line name + ValueType + value ("AB斜率0.5"); from documents only.
class TDK : public TDMeasureLine {
  VEXLOR_SHAPE_CLASS(TDK)
  explicit TDK(const TShapeClass& Exact = ClassInfo) : TDMeasureLine(Exact) {}
  float GetValue() override;  // and LastValue
  void Recalc() override;     // the read-out, without a unit
};

// The distance from a point to a point, to a line (infinite) or to a face's plane.
class TDd : public TDMeasure {
  VEXLOR_SHAPE_CLASS(TDd)
  explicit TDd(const TShapeClass& Exact = ClassInfo) : TDMeasure(Exact) {}
  // Obj a point: VarName the two names, named VarName + "距离"; a line or a face: VarName a free
  // "d" name, named VarName + "=点" + the point's name + "到直线" (a face: "到") + Obj's name + "距离".
  static TDd* CreateFromObjects(TDPoint* Point, TShapeObj* Obj);

  TRef<TDPoint> FPoint{this, "FPoint", TRefLoss::DeletesHolder};
  TRef<TShapeObj> FObj{this, "FObj", TRefLoss::DeletesHolder};

  // 0 for an object that is none of the three.
  float GetValue() override;
};

// A value of a circle or arc by ValueType, from its radius and its sweep; 0 for any other text.
class TDMeasureCircle : public TDMeasure {
  VEXLOR_SHAPE_CLASS(TDMeasureCircle)
  explicit TDMeasureCircle(const TShapeClass& Exact = ClassInfo) : TDMeasure(Exact) {}
  // Named circle name + ValueType + VarName; VarName "r" + the centre's name for a circle on a
  // centre point, otherwise a free name ("r", "c", "l", "s" or an angle name by ValueType).
  static TDMeasureCircle* CreateFromCircle(TDCircle* Circle, const QString& ValueType);

  TRef<TDCircle> Circle{this, "Circle", TRefLoss::DeletesHolder};
  QString ValueType;  // key "ValueType"

  float GetValue() override;
  // Unit "°" for the central angle; the read-out only while visible.
  void Recalc() override;
  void LoadFromXml(TXmlDocument& Xml) override;  // the measurement's keys, then "ValueType"
  void SaveToXml(TXmlDocument& Xml) override;
};

// One coordinate of a point (or of a circle's centre) by XYZ: "x", "y" or "z"; 0 for any other
// text, "xyz" included.
class TDxyz : public TDMeasure {
  VEXLOR_SHAPE_CLASS(TDxyz)
  explicit TDxyz(const TShapeClass& Exact = ClassInfo) : TDMeasure(Exact) {}
  // Named "点" + name + "坐标" + XYZ (no suffix for "xyz"); VarName name + XYZ (the name for
  // "xyz"); dimension 2 for a point, else 3.
  static TDxyz* CreateFromPoint(TShapeObj* Point, const QString& XYZ);

  TRef<TShapeObj> Point{this, "Point", TRefLoss::DeletesHolder};
  QString XYZ;  // key "XYZ"

  float GetValue() override;
  void LoadFromXml(TXmlDocument& Xml) override;  // the measurement's keys, then "XYZ"
  void SaveToXml(TXmlDocument& Xml) override;
};

// The acute angle between two lines' directions (0 when one has none).
class TDAng2L : public TDAngleMeasure {
  VEXLOR_SHAPE_CLASS(TDAng2L)
  explicit TDAng2L(const TShapeClass& Exact = ClassInfo) : TDAngleMeasure(Exact) {}
  // "<" + Line1's name + "," + Line2's name + ">".
  static TDAng2L* CreateFromLines(TDLine* Line1, TDLine* Line2);

  TRef<TDLine> Line1{this, "Line1", TRefLoss::DeletesHolder};
  TRef<TDLine> Line2{this, "Line2", TRefLoss::DeletesHolder};
  bool ShowArc = true;  // stored only (key "ShowArc")

  float GetValue() override;
  void LoadFromXml(TXmlDocument& Xml) override;  // the measurement's keys, then "ShowArc"
  void SaveToXml(TXmlDocument& Xml) override;
};

// The acute angle between two faces' normals.
class TDAng2F : public TDAngleMeasure {
  VEXLOR_SHAPE_CLASS(TDAng2F)
  explicit TDAng2F(const TShapeClass& Exact = ClassInfo) : TDAngleMeasure(Exact) {}
  static TDAng2F* CreateFromPlanes(TDPlaneDrawer* Face1, TDPlaneDrawer* Face2);  // as TDAng2L

  TRef<TDPlaneDrawer> Face1{this, "Face1", TRefLoss::DeletesHolder};
  TRef<TDPlaneDrawer> Face2{this, "Face2", TRefLoss::DeletesHolder};

  float GetValue() override;
};

// The angle between a line and a face: pi / 2 less the acute angle between the line's direction
// and the face's normal (0 for a line without direction).
class TDAngFL : public TDAngleMeasure {
  VEXLOR_SHAPE_CLASS(TDAngFL)
  explicit TDAngFL(const TShapeClass& Exact = ClassInfo) : TDAngleMeasure(Exact) {}
  // "<" + the line's name + "," + the face's name + ">".
  static TDAngFL* CreateFromPlaneAndLine(TDPlaneDrawer* Face, TDLine* Line);

  TRef<TDPlaneDrawer> Face{this, "Face", TRefLoss::DeletesHolder};
  TRef<TDLine> Line{this, "Line", TRefLoss::DeletesHolder};

  float GetValue() override;
};
