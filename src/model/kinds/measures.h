// The measurement base: a panel that shows a number as VarName=value and lends the number to
// formulas under VarName. Measurements, calculated values and variables derive from it; the page
// keeps every one in its MeasureList, the list the formula texts search, and their names share one
// name space (TPage::NewMeasureName, MeasureNameExists).
#pragma once

#include "model/kinds/panels.h"

class TDMeasure : public TDPanel {
  VEXLOR_SHAPE_CLASS(TDMeasure)
  // A panel at the left edge in the Roman font (Times New Roman, 24), without image, 2 decimals,
  // showing its name.
  explicit TDMeasure(const TShapeClass& Exact = ClassInfo);

  static constexpr int DefaultDigit = 2;

  // Fields, in their order of declaration.
  int Digit = DefaultDigit;  // decimals of the read-out (key "Digit")
  bool ShowVarName = true;   // the read-out begins with VarName and "=" (key "ShowVarName")
  float LastValue = 0;       // the value the last GetValue of a calculation produced
  QString Unit;              // appended to the read-out, not stored; when set the value is shown in degrees
  QString VarName;           // the name formulas use for the value (key "VarName")

  // The measured or computed value (angles in radians). This base answers 5 and sets LastValue 0.
  virtual float GetValue();

  // The read-out, then the panel's recalculation (which shows it through UpdateAppearance).
  void Recalc() override;
  // The panel's keys, then "ShowVarName", "VarName", "Digit".
  void LoadFromXml(TXmlDocument& Xml) override;
  void SaveToXml(TXmlDocument& Xml) override;

  QString MeasureVarName() const override { return VarName; }

  // V rounded to Digit decimals, halves to even, in the shortest general form ("2.5", "3").
  QString RoundedText(double V) const;
};
