// Interval marks: the solution set of an inequality drawn on the x number line (y = 0) the way a
// textbook does, with its text in a panel of its own.
//
// The two ends are formula texts, so the mark follows variables and measurements: a bar above
// the line between the ends, a dot at each bounded end (solid for a closed end "≤", hollow for
// any other sign), and for an unbounded side a bar running on past the other end. The text panel
// (a plain TDPanel, its own object in the page) shows the same set as an inequality (-2≤x<3) or in
// interval notation ([-2,3)); deleting the panel leaves the mark. Dragging the mark changes the
// bar's height and the length of an unbounded side (DragSize). Everything is drawn at z = 0.001.
#pragma once

#include "model/ShapeObj.h"
#include "model/kinds/panels.h"
#include "scene/Scene.h"

#include <QString>

#include <functional>

// The signs of an end: "≤" closes it; the other sign offered is "<".
namespace InEquSigns {
inline const QString Closed = QStringLiteral("≤");
inline const QString Open = QStringLiteral("<");
}  // namespace InEquSigns

// Where a new mark takes r of its bar height 0.8 + r / 10 (a whole number 0..5): a generator
// seeded once when the program starts, so two marks made at once differ as often as two made
// apart; tests put a fixed source here.
extern std::function<int()> IntervalHeightStep;

class TDInEqu : public TShapeObj {
  VEXLOR_SHAPE_CLASS(TDInEqu)
  // Ends "-2" and "3", no signs, bounded, width 4.5, named from "区间图形标记" ("A1A2A3" style),
  // font size 24; the bar, the two dots and their holes under the 3D root.
  explicit TDInEqu(const TShapeClass& Exact = ClassInfo);
  ~TDInEqu() override;

  // Fields, in their order of declaration.
  QString x1Str = QStringLiteral("-2");  // formula text of the left end
  QString x2Str = QStringLiteral("3");   // of the right end
  float X1 = 0;  // their values at the last UpdateAppearance that evaluated them
  float X2 = 0;
  QString InEquL;  // the sign at each end: InEquSigns::Closed, anything else open
  QString InEquR;
  bool LeftInfinite = false;  // the side is unbounded
  bool RightInfinite = false;
  float HeightValue = 0;    // the bar's height above the line, model units
  float WidthValue = 4.5f;  // the bar's length beyond the finite end on an unbounded side
  bool ShowAsValue = false;  // the text shows the ends' values instead of their formula texts
  bool IntervalNotation = false;  // the text in interval notation
  TRef<TDPanel> DispPanel{this, "DispPanel", TRefLoss::Clears};  // the text panel
  TRef<TShapeObj> Axe{this, "Axe", TRefLoss::Clears};  // a coordinate system; stored only
  TGLOwnedNode<TGLLines> MarkLines;  // the bar: width 2, PenColor, cube nodes while selected
  TGLOwnedNode<TGLDisk> LeftDisk;    // the end dots, PenColor
  TGLOwnedNode<TGLDisk> RightDisk;
  TGLDisk* LeftHole = nullptr;  // white, a child of LeftDisk: an open end
  TGLDisk* RightHole = nullptr;

  static constexpr float MarkDepth = 0.001f;  // z of everything the mark draws
  static constexpr float MinWidth = 1;        // the shortest unbounded side a drag leaves

  // The drag of the select tool (window pixels), with the main window's LastDragX, LastDragY and
  // PixelScale: moving up raises the bar by the mouse's motion in model units; on an unbounded
  // side horizontal motion lengthens (right side: to the right; left side: to the left) down to
  // MinWidth, where LastDragX stays until the mouse comes back past it.
  void DragSize(int X, int Y);
  // The interval dialog calls it; it does nothing.
  void AttachToAxis() {}

  void Recalc() override;  // UpdateAppearance
  // The set as an inequality (x∈R when both sides are unbounded) or in interval notation; the
  // ends as their formula texts or, with ShowAsValue, their values to 2 decimals.
  QString GetValueText() const override;
  // Evaluates the ends the set needs, draws the bar and the dots, and writes the text into the
  // panel (in 楷体 for interval notation, else Times New Roman, in PenColor).
  void UpdateAppearance() override;
  // The common keys and the references, then "x1Str", "x2Str", "InEquL", "InEquR",
  // "LeftInfinite", "RightInfinite", "HeightValue", "widthValue" (read as "WidthValue"; the
  // names match without regard to case), "ShowAsValue", "IntervalNotation".
  void LoadFromXml(TXmlDocument& Xml) override;
  void SaveToXml(TXmlDocument& Xml) override;

private:
  // The value of a formula end; false when it does not evaluate or is not finite.
  bool EvaluateEnd(const QString& Formula, float& Value) const;
  void ShowMark(bool Shown);
  bool EndsEvaluated = true;  // every end the set needs evaluated at the last UpdateAppearance
};
