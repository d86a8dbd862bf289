// Lines and curves derived from other objects: the bisector ray of an angle given by two points and
// its vertex (TDLinePenFen), the line through a point parallel to a line (TDLinePingXing), and the
// mirror image of a curve in a point or a line (TDTraceReflect).
//
// The two lines set their end points in Recalc and let TDLine draw them; the mirror fills its
// samples from what its source draws, piece by piece, so the pieces of the source stay apart in
// the image and a ray or a full line is mirrored as far as it is drawn. Each follows its parents'
// existence; a construction the parents do not define has the result its comment states, never a
// NaN.
#pragma once

#include "model/kinds/lines.h"
#include "model/kinds/traces.h"

#include <QString>

// The ray from the vertex AngPoint along the bisector of the angle Point1 AngPoint Point2.
class TDLinePenFen : public TDLine {
  VEXLOR_SHAPE_CLASS(TDLinePenFen)
  explicit TDLinePenFen(const TShapeClass& Exact = ClassInfo) : TDLine(Exact) {}

  // A ray "射线→" in space named "角平分线" and the names of the three points.
  static TDLinePenFen* CreateFromPoints(TDPoint* Point1, TDPoint* Vertex, TDPoint* Point2);

  // The defining points (they hide TDLine's end vectors of the same names, which stay reachable
  // through GetPoint1 and GetPoint2).
  TRef<TDPoint> Point1{this, "Point1", TRefLoss::DeletesHolder};
  TRef<TDPoint> Point2{this, "Point2", TRefLoss::DeletesHolder};
  TRef<TDPoint> AngPoint{this, "AngPoint", TRefLoss::DeletesHolder};

  // The ends: the vertex V and V + 2.5 (D - V), D where the bisector meets the segment between the
  // two points. Computed also while hidden, so what is built on a hidden bisector follows.
  void Recalc() override;
  TShapeObj* IsDefinedBy(const TShapeObj* Obj) override;  // and the vertex
};

// The line through Point along the direction of Line, as long as Line's defining segment.
class TDLinePingXing : public TDLine {
  VEXLOR_SHAPE_CLASS(TDLinePingXing)
  explicit TDLinePingXing(const TShapeClass& Exact = ClassInfo) : TDLine(Exact) {}

  // A full line "直线" named "平行线", the point's name, "-" and the line's name.
  static TDLinePingXing* CreateFromPointAndLine(TDPoint* Point, TDLine* Line);

  TRef<TDPoint> Point{this, "Point", TRefLoss::DeletesHolder};
  TRef<TDLine> Line{this, "Line", TRefLoss::DeletesHolder};

  // The ends Point and Point + Line's Direction (a reference line without direction gives a
  // parallel without direction, drawn as the one point).
  void Recalc() override;
  TShapeObj* IsDefinedBy(const TShapeObj* Obj) override;  // and Point
  bool HasPoint(const TShapeObj* Obj) const override;     // Point
};

// The mirror image of the curve Sourse in a point or a line.
class TDTraceReflect : public TDTrace {
  VEXLOR_SHAPE_CLASS(TDTraceReflect)
  explicit TDTraceReflect(const TShapeClass& Exact = ClassInfo) : TDTrace(Exact) {}

  // The image of Source in Mirror, named after Source in the style "A/" (its name with primes).
  static TDTraceReflect* CreateFromTrace(TDTrace* Source, TShapeObj* Mirror);

  TRef<TShapeObj> Reflect{this, "Reflect", TRefLoss::DeletesHolder};  // the mirror: a line or a point
  TRef<TDTrace> Sourse{this, "Sourse", TRefLoss::DeletesHolder};

  // Samples := the image of every node of the source's drawn pieces, each further piece starting
  // a piece of its own (w = 1); then the pieces, the style and the refresh.
  void Recalc() override;
  // The trace's keys, then "Reflect" and "Sourse".
  void LoadFromXml(TXmlDocument& Xml) override;
};
