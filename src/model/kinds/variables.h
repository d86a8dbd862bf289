// Variables: a named number on the screen that an animation controller drives. While the
// controller's Value runs through the window [tMinValue, tMaxValue] the variable runs linearly
// from MinValue to MaxValue and holds its end values outside it. A variable is a measurement, so
// it stands in the page's MeasureList and formulas use it by its VarName; the read-out is
// VarName=value. Value buttons set a variable by moving its controller to the matching place
// (InverseMap).
#pragma once

#include "model/kinds/animation.h"
#include "model/kinds/measures.h"

class TDVar : public TDMeasure {
  VEXLOR_SHAPE_CLASS(TDVar)
  // The measurement's defaults and 2 decimals; no controller, every window value 0 until the
  // dialog or the loader sets them.
  explicit TDVar(const TShapeClass& Exact = ClassInfo);
  // A variable named AVarName driven by Ctrl.
  static TDVar* CreateWithCtrl(TDAminateCtrl* Ctrl, const QString& AVarName);

  // Fields, in their order of declaration.
  TRef<TDAminateCtrl> AminateCtrl{this, "AminateCtrl", TRefLoss::DeletesHolder, TRefNil::WrittenAsMinusOne};
  float MaxValue = 0;   // the value at the window's upper end
  float MinValue = 0;   // the value at the window's lower end
  float tMaxValue = 0;  // upper end of the controller window (read default 1)
  float tMinValue = 0;  // lower end of the controller window
  int Decimals = 2;     // of the read-out; not stored

  // The controller's value clamped into the window (the upper end first) and mapped linearly
  // onto MinValue..MaxValue, as a single.
  float GetValue() override;
  // The controller value at which the variable shows X.
  float InverseMap(float X) const;

  // UpdateAppearance, then the measurement's recalculation (whose panel step shows this read-out
  // again, never the base one).
  void Recalc() override;
  // VarName=value rounded to Decimals (ShowVarName, Digit and the unit play no part); name
  // "变量" + VarName; the panel shows it.
  void UpdateAppearance() override;

  TShapeObj* OrderController() const override { return AminateCtrl; }
  // The measurement's keys, then "MaxValue", "MinValue", "tMaxValue", "tMinValue" (each left out
  // when it equals its read default: 0, 0, 1, 0) and the reference "AminateCtrl".
  void LoadFromXml(TXmlDocument& Xml) override;
  void SaveToXml(TXmlDocument& Xml) override;
};
