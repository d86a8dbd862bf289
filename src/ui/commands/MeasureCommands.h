// The measurement, label and widget commands of the "变量", "作图" and "动画" menus and of the line
// and point pop-up menus: read-outs of the selected objects (distances, line and circle values,
// angles, coordinates), angle marks, labels on lines and curves, equation labels, and the animation controller and the show/hide button.
//
// Each is a command of CommandRunner.h: it reads the selection, tells its fixed message when the
// selection does not fit, or makes its objects in the order below and adds each at once (a later
// one's free name must see the earlier ones). Where a command tries several cases, the first case
// the selection fits wins, whatever else is selected.
//
// Not here: the window's wiring (MeasureCommandRows is read by TMainForm) and the kinds
// themselves (src/model/kinds/measurekinds.h, anglemarks.h, curvetexts.h, formulapanels.h, animation.h, buttons.h).
#pragma once

#include "ui/commands/CommandRunner.h"

#include <QString>

#include <span>

namespace MeasureMessages {
// Carriage returns as the message box breaks its lines.
inline const QString Distance = QStringLiteral(
    "未先择任何测量对象\r\r两点间距离：请选择两点\r\r点到直线距离：请选择一点和一条直线\r\r点到平面的距离：请选择一点和一个平面");
inline const QString Length = QStringLiteral("测量长度请选择一条直线");
inline const QString Slope = QStringLiteral("测量斜率请选择一条直线");
inline const QString Inclination = QStringLiteral("请选择一条直线");
inline const QString Angle = QStringLiteral("测算角度请按顺序选中三点，第二点为角。或选中两条直线，或两个平面");
inline const QString Circle = QStringLiteral("未选择测量对象，请选择一个圆");
inline const QString AngleMark = QStringLiteral("请顺序选择三点，中间点为角所在点");
inline const QString LineLabel = QStringLiteral("未选择任何线段或曲线");
inline const QString Button = QStringLiteral("未选择任何对象");
}  // namespace MeasureMessages

// The tags of the coordinate items.
namespace CoordinateTags {
constexpr int X = 1;
constexpr int Y = 2;
constexpr int Z = 3;
constexpr int All = 10;  // x, y and z of each point
}  // namespace CoordinateTags

// Two points; else a point and a line; else a point and a plane face: one TDd.
void MeasureDistance(TCommandRun& Run);
// One TDMeasureLine of ValueType (LineValues) per selected line, in selection order.
void MeasureLines(TCommandRun& Run, const QString& ValueType);
// Three points: TDAng at the second and its angle mark; else two lines: TDAng2L; else two polygon
// faces: TDAng2F; else a polygon face and a line: TDAngFL.
void MeasureAngle(TCommandRun& Run);
// Three points: the angle mark (TDAngLab) at the second.
void AddAngleMark(TCommandRun& Run);
// One TDMeasureCircle of ValueType (CircleValues) per selected circle, in selection order.
void MeasureCircles(TCommandRun& Run, const QString& ValueType);
// Per selected point the coordinate of Tag (CoordinateTags), each recalculated as it is added;
// no selected point makes nothing and says nothing.
void MeasureCoordinates(TCommandRun& Run, int Tag);
// A label on each selected line or curve (TDTextOnTrace), in page list order; a selection
// without one makes nothing and says nothing.
void AddLineLabels(TCommandRun& Run);
// An equation label (TDFunFx) for each selected line, circle, conic and function graph: the
// selected objects of each kind in selection order, the kinds in a fixed order; formula curves
// and other kinds get none. Nothing fitting makes nothing and says nothing.
void AddEquationLabels(TCommandRun& Run);
// A new animation controller (at the front of the page; the selection keeps naming its objects).
void AddAnimationController(TCommandRun& Run);
// A show/hide button over the selected objects, in selection order.
void AddShowHideButton(TCommandRun& Run);

// The menu item that started a command: its caption and its tag.
struct TChosenItem {
  QString Caption;
  int Tag = 0;
};

// One menu handler: the items that run it, its passes and the command, which gets the item
// chosen.
struct TMeasureCommandRow {
  std::span<const char* const> Names;
  TClosing Closing;
  void (*Command)(TCommandRun& Run, const TChosenItem& Item);
};
std::span<const TMeasureCommandRow> MeasureCommandRows();
