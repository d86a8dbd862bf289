// Formula texts and calculated values.
//
// Every formula a user types takes one road to the evaluator: "π" is replaced first (that pass also
// inserts the implicit multiplication signs of ")(" and of a number before "("), then the VarName of
// each measurement in the order of the page's MeasureList, and the text goes to EvalFormula. A name
// counts only as a whole name: exact, case-sensitive, bounded by operator characters "()*+-/^" or
// the ends of the text, or standing right after a number (2x, 1.5x and (2)x are products). A name
// never matches the exponent of a number (the E of 1E-7), so a measurement named E cannot break
// the value texts put in before it.
//
// TDCaculate is also the calculated value: a read-out [VarName=][formula=]value whose value other
// formulas use in turn.
//
// Positions (Pos) are 0-based indexes into the text.
#pragma once

#include "eval/SampledFormula.h"
#include "model/Page.h"
#include "model/kinds/measures.h"

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

class TDCaculate : public TDMeasure {
  VEXLOR_SHAPE_CLASS(TDCaculate)
  // What documents make: the measurement base's defaults, no formula shown, not following.
  explicit TDCaculate(const TShapeClass& Exact = ClassInfo);
  // A new calculation named AVarName computing Formula, showing the formula and following the
  // measurements it names (CreateWithFormula).
  TDCaculate(const QString& AVarName, const QString& Formula);

  QString Formu;                  // the formula as typed (key "Formu")
  bool ShowFormula = false;       // the read-out shows the formula before the value; not stored
  bool FollowsVariables = false;  // the formula names a measurement: each Recalc refreshes the read-out

  // ---- The text machinery (class-level; InPage is the page whose MeasureList is searched)

  // SubstituteNames(Text, no excluded name), then EvalFormula: its result and value.
  static bool EvaluateText(const QString& Text, float& Value, const TPage* InPage = CurrentPage);
  // "π" by π (inserting the implicit signs), then each measurement's VarName by its value in
  // MeasureList order, skipping empty names and ExcludedName (a curve's free variable, a
  // calculation's own name). A calculation lends LastValue, every other measurement a fresh
  // GetValue.
  static QString SubstituteNames(const QString& Text, const QString& ExcludedName,
                                 const TPage* InPage = CurrentPage);
  // ReplaceNameByText with the value's text: the general form with up to 15 significant digits,
  // in parentheses when it begins with "-" ("(-2)").
  static QString ReplaceNameByValue(const QString& Text, const QString& Name, double Value);
  // One left-to-right pass: ")(" becomes ")*(", a "(" after a number "*(", a name after a number
  // gets "*" in front, a name before "(" becomes V + "*", a whole name becomes V. An empty Name
  // changes nothing.
  static QString ReplaceNameByText(const QString& Text, const QString& Name, const QString& V);
  // Every occurrence of Name by the value's text (from a single: 0.1 reads 0.100000001490116),
  // left to right, without whole-name test or implicit signs: the "@"-marked free variable.
  static QString ReplaceAllByValue(const QString& Text, const QString& Name, float Value);
  // Name occurs in Text as a whole name; false when either is empty.
  static bool ContainsName(const QString& Text, const QString& Name);
  // Text contains the VarName of some measurement of the page.
  static bool NameIsUsed(const QString& Text, const TPage* InPage = CurrentPage);

  // Position tests. Pos is where Name occurs in Text (a "(" for PrecededByNumber).
  // Text[Pos-1] is a digit, and before it only digits back to an operator or the text start
  // (2.5(x) gets no sign).
  static bool PrecededByNumber(const QString& Text, int Pos);
  // Text[Pos-1] is ")" or a digit, an operator or the text end follows the name, and before
  // Text[Pos-1] only digits and points back to an operator or the text start: 2x, 1.5x, (2)x,
  // not (a+b)x. Never true for the capital "E" of a number's exponent (the value texts' form;
  // SubstituteNames guards only the value texts it put in, the user's own "2E-7" is 2*E-7).
  static bool FollowsNumber(const QString& Text, const QString& Name, int Pos);
  // An operator or the text start before the name, "(" after it.
  static bool FollowedByParen(const QString& Text, const QString& Name, int Pos);
  // An operator or the text start before the name and an operator or the text end after it; or
  // FollowsNumber.
  static bool IsWholeName(const QString& Text, const QString& Name, int Pos);

  // ---- The calculated value

  // The formula with the calculation's own name left alone, evaluated; LastValue := the value, 0
  // when it does not evaluate or when the formula leads back to the calculation through other
  // calculations (their values would grow with every pass).
  float GetValue() override;
  // Some calculation named in Formu, or one named in its formula and so on, names this one.
  bool DependsOnItself() const;
  void Recalc() override;  // UpdateAppearance while FollowsVariables
  // FollowsVariables := NameIsUsed(Formu); the read-out [VarName=][Formu=]value rounded to Digit
  // decimals, without unit; name "变量" + VarName; shown by the panel.
  void UpdateAppearance() override;
  // Refreshes and answers whether the value changed (bit for bit).
  bool SettleValue() override;
  // The measurement's keys, then "Formu".
  void LoadFromXml(TXmlDocument& Xml) override;
  void SaveToXml(TXmlDocument& Xml) override;
};

// A sampler's formula with its free variables left open, built once per pass from the
// substituted text; each sample then puts in the variables' values and evaluates. Every sampler
// of formulas takes this road: explicit, parametric and polar curves, and implicit curves (with
// "@x" and "@y").
//
// Evaluate answers, bit for bit, what the text road answers (the values' texts put in as the
// Build function names, then EvalFormula), through a program parsed once (TSampledFormula): no
// text is written or parsed and nothing is allocated per sample. Formulas and samples the
// program cannot stand for take that text road itself: a whole name after ")" (whether it
// becomes a product depends on the value's text before the ")"), marker names that a value
// text could complete, a value whose text joins the characters beside it into one number, a
// value that is not finite.
class TOpenFormula {
public:
  // Every occurrence of Markers[0] in Text takes variable 0's value, then every occurrence of
  // Markers[1] variable 1's, ..., as ReplaceAllByValue puts them in one after the other. At
  // most TSampledFormula::MaxVariables markers.
  void BuildMarked(const QString& Text, const QStringList& Markers);
  // Every whole name Name takes the value, with the implicit multiplication signs, as
  // ReplaceNameByValue puts it in.
  void BuildWholeName(const QString& Text, const QString& Name);

  // EvalFormula's result and value for these values of the variables 0, 1, ...
  bool Evaluate(const float* Values, float& Result);
  bool Evaluate(float Value, float& Result) { return Evaluate(&Value, Result); }

  // Every sample takes the text road (tests and benchmarks).
  bool AlwaysTakesTextRoad() const { return TextOnly; }

private:
  bool EvaluateText(const float* Values, float& Result) const;

  TSampledFormula Program;
  QString Text;         // the text road's formula
  QStringList Names;    // its markers, or the one whole name
  bool WholeName = false;
  bool TextOnly = false;
};
