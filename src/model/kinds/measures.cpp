/*
 * Turns a number into the text of a panel. Recalc takes the number from GetValue, formats it into
 * DisplayText and lets the panel base draw it, so a derived kind changes what is shown by
 * overriding GetValue.
 */
#include "model/kinds/measures.h"

#include "model/NumText.h"
#include "model/Services.h"
#include "scene/Texts.h"

#include <numbers>

VEXLOR_REGISTER_SHAPE_CLASS(TDMeasure, TDPanel);

TDMeasure::TDMeasure(const TShapeClass& Exact) : TDPanel(Exact)
{
  SetLeft(LeftMargin);
  HudText->Position = PointMake(Left, Top, 0);
  HudText->BitmapFont = MainForm ? MainForm->FontRoman : nullptr;
  FontName = QStringLiteral("Times New Roman");
  FontSize = 24;
  ImageIndex = -1;
  Digit = DefaultDigit;
  Unit.clear();
  ShowVarName = true;
}

float TDMeasure::GetValue()
{
  LastValue = 0;
  return 5;
}

QString TDMeasure::RoundedText(double V) const
{
  return FloatToStrRounded(V, Digit);
}

void TDMeasure::Recalc()
{
  float V = GetValue();
  // Any unit, not just a degree sign, turns on the conversion. It changes the local V alone, so
  // GetValue still answers radians: 1.5708 reads 90°.
  if (!Unit.isEmpty())
    V = static_cast<float>(V * 180 / std::numbers::pi);
  const QString Value = RoundedText(V) + Unit;
  DisplayText = ShowVarName ? VarName + QLatin1Char('=') + Value : Value;
  TDPanel::Recalc();
}

void TDMeasure::LoadFromXml(TXmlDocument& Xml)
{
  TDPanel::LoadFromXml(Xml);
  ShowVarName = ReadBool(QStringLiteral("ShowVarName"), true);
  VarName = ReadText(QStringLiteral("VarName"));
  Digit = ReadIntDef(QStringLiteral("Digit"), DefaultDigit);
}

void TDMeasure::SaveToXml(TXmlDocument& Xml)
{
  TDPanel::SaveToXml(Xml);
  WriteBool(QStringLiteral("ShowVarName"), ShowVarName, true);
  WriteText(QStringLiteral("VarName"), VarName);
  if (Digit != DefaultDigit)
    WriteIntDef(QStringLiteral("Digit"), Digit);
}
