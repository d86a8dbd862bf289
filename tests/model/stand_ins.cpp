#include "stand_ins.h"

VEXLOR_DEFINE_SHAPE_CLASS_AS(StandInShape, "StandInShape", TShapeObj);
// From here to TDTextOnTrace the name differs from the C++ class, while the third argument repeats
// the base declared in the header: TDVar leads through TDMeasure and TDPanel to StandInShape.
VEXLOR_DEFINE_SHAPE_CLASS_AS(StandInPanel, "TDPanel", StandInShape);
VEXLOR_DEFINE_SHAPE_CLASS_AS(StandInText, "TDText", StandInPanel);
VEXLOR_DEFINE_SHAPE_CLASS_AS(StandInMeasure, "TDMeasure", StandInPanel);
VEXLOR_DEFINE_SHAPE_CLASS_AS(StandInVar, "TDVar", StandInMeasure);
VEXLOR_DEFINE_SHAPE_CLASS_AS(StandInCtrl, "TDAminateCtrl", StandInPanel);
VEXLOR_DEFINE_SHAPE_CLASS_AS(StandInAnimation, "TDAminate", StandInPanel);
VEXLOR_DEFINE_SHAPE_CLASS_AS(StandInRotate, "TDAminateRotate", StandInAnimation);
VEXLOR_DEFINE_SHAPE_CLASS_AS(StandInRotateCube, "TDAminateRotateCube", StandInAnimation);
VEXLOR_DEFINE_SHAPE_CLASS_AS(StandInTraceAnimation, "TDAminateTrace", StandInAnimation);
VEXLOR_DEFINE_SHAPE_CLASS_AS(StandInMove, "TDAminateMove", StandInAnimation);
VEXLOR_DEFINE_SHAPE_CLASS_AS(StandInVisibleAnimation, "TDAminateVisible", StandInAnimation);
VEXLOR_DEFINE_SHAPE_CLASS_AS(StandInColorAnimation, "TDAminateColor", StandInAnimation);
VEXLOR_DEFINE_SHAPE_CLASS_AS(StandInPoint, "TDPoint", StandInShape);
VEXLOR_DEFINE_SHAPE_CLASS_AS(StandInPointOnLine, "TDPointOnLine", StandInPoint);
VEXLOR_DEFINE_SHAPE_CLASS_AS(StandInPointReflect, "TDPointReflect", StandInPoint);
VEXLOR_DEFINE_SHAPE_CLASS_AS(StandInTrace, "TDTrace", StandInShape);
VEXLOR_DEFINE_SHAPE_CLASS_AS(StandInLine, "TDLine", StandInTrace);
VEXLOR_DEFINE_SHAPE_CLASS_AS(StandInLine2P, "TDLine2P", StandInLine);
VEXLOR_DEFINE_SHAPE_CLASS_AS(StandInParallelLine, "TDLinePingXing", StandInLine);
VEXLOR_DEFINE_SHAPE_CLASS_AS(StandInCircle, "TDCircle", StandInTrace);
VEXLOR_DEFINE_SHAPE_CLASS_AS(StandInAxe, "TDAxe", StandInShape);
VEXLOR_DEFINE_SHAPE_CLASS_AS(StandInTextOnTrace, "TDTextOnTrace", StandInShape);
// Keeps its own C++ name and sits directly under StandInShape, not under StandInPoint.
VEXLOR_DEFINE_SHAPE_CLASS_AS(StandInGreenPoint, "StandInGreenPoint", StandInShape);

QStringList PageNames(const TPage& Page)
{
  QStringList Names;
  for (const TShapeObj* Obj : Page.Objects())
    Names.append(Obj->Text);
  return Names;
}
