// A measurement with a value set by the test, and a page fixture that adds such measurements, for
// the tests of measurements and formulas.
#pragma once

#include "stand_ins.h"

#include "model/kinds/measures.h"

class FixedMeasure : public TDMeasure {
  VEXLOR_SHAPE_CLASS(FixedMeasure)
  explicit FixedMeasure(const TShapeClass& Exact = ClassInfo) : TDMeasure(Exact) {}
  float Value = 0;
  int Evaluations = 0;  // GetValue calls
  float GetValue() override
  {
    ++Evaluations;
    return Value;
  }
};

inline VEXLOR_DEFINE_SHAPE_CLASS_AS(FixedMeasure, "FixedMeasure", TDMeasure);

class MeasurePageFixture : public PageFixture {
protected:
  // A measurement named Name of value Value, added to the page.
  FixedMeasure* Measure(const QString& Name, float Value)
  {
    auto* M = new FixedMeasure();
    M->VarName = Name;
    M->Value = Value;
    Page.AddObject(M);
    return M;
  }
};
