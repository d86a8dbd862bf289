#include "model/kinds/variables.h"

#include "model/NumText.h"

#include <cmath>

VEXLOR_REGISTER_SHAPE_CLASS(TDVar, TDMeasure);

TDVar::TDVar(const TShapeClass& Exact) : TDMeasure(Exact)
{
  Decimals = 2;
}

TDVar* TDVar::CreateWithCtrl(TDAminateCtrl* Ctrl, const QString& AVarName)
{
  auto* Var = new TDVar();
  Var->VarName = AVarName;
  Var->AminateCtrl = Ctrl;
  return Var;
}

float TDVar::GetValue()
{
  float T = AminateCtrl ? float(AminateCtrl->Value) : 0.0f;
  if (T >= tMaxValue)
    T = tMaxValue;
  else if (T <= tMinValue)
    T = tMinValue;
  // A window of equal ends is a step: MaxValue from its value on (the clamp puts every value
  // there), so nothing is divided by zero.
  if (tMaxValue == tMinValue)
    return MaxValue;
  const double V = MinValue + (double(MaxValue) - MinValue) * (double(T) - tMinValue) / (double(tMaxValue) - tMinValue);
  return std::isfinite(V) ? float(V) : MinValue;
}

float TDVar::InverseMap(float X) const
{
  // A range of equal ends shows its one value over the whole window: its lower end is answered.
  if (MaxValue == MinValue)
    return tMinValue;
  const double T = tMinValue + (double(X) - MinValue) / (double(MaxValue) - MinValue) * (double(tMaxValue) - tMinValue);
  return std::isfinite(T) ? float(T) : tMinValue;
}

void TDVar::Recalc()
{
  UpdateAppearance();
  TDMeasure::Recalc();
}

void TDVar::UpdateAppearance()
{
  DisplayText = VarName + QLatin1Char('=') + FloatToStrRounded(GetValue(), Decimals);
  Text = QStringLiteral("变量") + VarName;
  TDMeasure::UpdateAppearance();
}

void TDVar::LoadFromXml(TXmlDocument& Xml)
{
  TDMeasure::LoadFromXml(Xml);
  MaxValue = ReadFloat(QStringLiteral("MaxValue"), 0);
  MinValue = ReadFloat(QStringLiteral("MinValue"), 0);
  tMaxValue = ReadFloat(QStringLiteral("tMaxValue"), 1);
  tMinValue = ReadFloat(QStringLiteral("tMinValue"), 0);
}

void TDVar::SaveToXml(TXmlDocument& Xml)
{
  TDMeasure::SaveToXml(Xml);
  WriteFloat(QStringLiteral("MaxValue"), MaxValue);
  WriteFloat(QStringLiteral("MinValue"), MinValue);
  WriteFloat(QStringLiteral("tMaxValue"), tMaxValue, 1);
  WriteFloat(QStringLiteral("tMinValue"), tMinValue);
}
