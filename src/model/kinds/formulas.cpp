#include "model/kinds/formulas.h"

#include "eval/Eval.h"
#include "model/NumText.h"

#include <QSet>

#include <cstring>
#include <numbers>
#include <string_view>

VEXLOR_REGISTER_SHAPE_CLASS(TDCaculate, TDMeasure);

namespace {
const QString Pi = QStringLiteral("π");

bool IsOperator(QChar C)
{
  switch (C.unicode()) {
  case '(': case ')': case '*': case '+': case '-': case '/': case '^': return true;
  default: return false;
  }
}

bool IsDigit(QChar C) { return C >= u'0' && C <= u'9'; }
bool IsDigitOrPoint(QChar C) { return IsDigit(C) || C == u'.'; }
bool IsCloseOrDigit(QChar C) { return C == u')' || IsDigit(C); }

// The characters before Pos all satisfy InRun back to an operator or the text start.
template <class TTest> bool RunBackToOperator(const QString& Text, int Pos, TTest InRun)
{
  for (int I = Pos; I >= 0; --I) {
    if (IsOperator(Text.at(I)))
      return true;
    if (!InRun(Text.at(I)))
      return false;
  }
  return true;
}

// Pos is the capital "E" of a number's exponent written right after its digits, as value texts
// write it: 1E-7, 2.5E+3, 1.5E20.
bool IsExponentOfNumber(const QString& Text, int Pos)
{
  if (Pos < 1 || !IsDigit(Text.at(Pos - 1)) || Text.at(Pos) != u'E')
    return false;
  const int Next = Pos + 1;
  if (Next < Text.size() && IsDigit(Text.at(Next)))
    return true;
  return Next + 1 < Text.size() && (Text.at(Next) == u'-' || Text.at(Next) == u'+') && IsDigit(Text.at(Next + 1));
}

// Where value texts were put into a formula: one flag per character. Only an "E" inside a value
// text is a number's exponent that no name may take; in the user's own text "2E-7" with a
// measurement E reads 2*E-7. Without flags (nullptr) the origin is unknown and every such "E" is
// taken for an exponent.
using TSubstituted = QByteArray;

bool IsGuardedExponent(const QString& Text, int Pos, const TSubstituted* Substituted)
{
  return IsExponentOfNumber(Text, Pos) && (!Substituted || (Pos < Substituted->size() && Substituted->at(Pos)));
}

// An operator character or the end of the text at Pos.
bool OperatorOrEnd(const QString& Text, int Pos)
{
  return Pos >= Text.size() || IsOperator(Text.at(Pos));
}

// An operator character before Pos, or Pos at the text start.
bool StartOrOperatorBefore(const QString& Text, int Pos)
{
  return Pos == 0 || (Pos > 0 && Pos <= Text.size() && IsOperator(Text.at(Pos - 1)));
}

// The text a value takes in a formula.
QString FormulaValueText(double Value)
{
  const QString S = FloatToStr(Value);
  return S.startsWith(u'-') ? QLatin1Char('(') + S + QLatin1Char(')') : S;
}

bool EvaluateFormula(const QString& Text, float& Value)
{
  const QByteArray Bytes = Text.toUtf8();
  return EvalFormula(std::string_view(Bytes.constData(), static_cast<std::size_t>(Bytes.size())), Value);
}
}  // namespace

// ---- Position tests

bool TDCaculate::PrecededByNumber(const QString& Text, int Pos)
{
  if (Pos < 1 || Pos > Text.size() || !IsDigit(Text.at(Pos - 1)))
    return false;
  return RunBackToOperator(Text, Pos - 2, IsDigit);
}

namespace {
bool FollowsNumberIn(const QString& Text, const QString& Name, int Pos, const TSubstituted* Substituted)
{
  if (Pos < 1 || Pos > Text.size() || !IsCloseOrDigit(Text.at(Pos - 1)))
    return false;
  if (!OperatorOrEnd(Text, Pos + Name.size()))
    return false;
  if (Pos < Text.size() && IsGuardedExponent(Text, Pos, Substituted))
    return false;
  return RunBackToOperator(Text, Pos - 2, IsDigitOrPoint);
}

bool IsWholeNameIn(const QString& Text, const QString& Name, int Pos, const TSubstituted* Substituted)
{
  if (StartOrOperatorBefore(Text, Pos) && OperatorOrEnd(Text, Pos + Name.size()))
    return true;
  return FollowsNumberIn(Text, Name, Pos, Substituted);
}

// ReplaceNameByText on W, keeping Substituted (when given) in step with it.
void ReplaceNameIn(QString& W, TSubstituted* Substituted, const QString& Name, const QString& V)
{
  if (Name.isEmpty())
    return;
  auto Insert = [&](int At, QChar C) {
    W.insert(At, C);
    if (Substituted)
      Substituted->insert(At, '\0');
  };
  auto Replace = [&](int At, const QString& By) {
    W.replace(At, Name.size(), By);
    if (Substituted)
      Substituted->replace(At, Name.size(), TSubstituted(By.size(), '\1'));
  };
  int I = 0;
  while (I < W.size()) {
    if (W.at(I) == u')' && I + 1 < W.size() && W.at(I + 1) == u'(') {
      Insert(I + 1, u'*');
      I += 3;
    } else if (W.at(I) == u'(') {
      if (TDCaculate::PrecededByNumber(W, I)) {
        Insert(I, u'*');
        I += 2;
      } else {
        I += 1;
      }
    } else if (QStringView(W).mid(I).startsWith(Name)) {
      if (FollowsNumberIn(W, Name, I, Substituted)) {
        Insert(I, u'*');
        I += 1;
      }
      if (TDCaculate::FollowedByParen(W, Name, I)) {
        Replace(I, V + QLatin1Char('*'));
        I += V.size() + 1;
      } else if (IsWholeNameIn(W, Name, I, Substituted)) {
        Replace(I, V);
        I += V.size();
      } else {
        I += 1;
      }
    } else {
      I += 1;
    }
  }
}

bool ContainsNameIn(const QString& Text, const QString& Name, const TSubstituted* Substituted)
{
  if (Text.isEmpty() || Name.isEmpty())
    return false;
  for (int Pos = Text.indexOf(Name); Pos >= 0; Pos = Text.indexOf(Name, Pos + 1))
    if (IsWholeNameIn(Text, Name, Pos, Substituted))
      return true;
  return false;
}
}  // namespace

bool TDCaculate::FollowsNumber(const QString& Text, const QString& Name, int Pos)
{
  return FollowsNumberIn(Text, Name, Pos, nullptr);
}

bool TDCaculate::FollowedByParen(const QString& Text, const QString& Name, int Pos)
{
  const int After = Pos + Name.size();
  return StartOrOperatorBefore(Text, Pos) && After < Text.size() && Text.at(After) == u'(';
}

bool TDCaculate::IsWholeName(const QString& Text, const QString& Name, int Pos)
{
  return IsWholeNameIn(Text, Name, Pos, nullptr);
}

// ---- Replacing names

QString TDCaculate::ReplaceNameByText(const QString& Text, const QString& Name, const QString& V)
{
  QString W = Text;
  ReplaceNameIn(W, nullptr, Name, V);
  return W;
}

QString TDCaculate::ReplaceNameByValue(const QString& Text, const QString& Name, double Value)
{
  return ReplaceNameByText(Text, Name, FormulaValueText(Value));
}

QString TDCaculate::ReplaceAllByValue(const QString& Text, const QString& Name, float Value)
{
  if (Name.isEmpty())
    return Text;
  QString W = Text;
  return W.replace(Name, FormulaValueText(Value));
}

QString TDCaculate::SubstituteNames(const QString& Text, const QString& ExcludedName, const TPage* InPage)
{
  // The user's text, then the value texts put into it.
  QString W = Text;
  TSubstituted Substituted(W.size(), '\0');
  ReplaceNameIn(W, &Substituted, Pi, FormulaValueText(std::numbers::pi));
  if (!InPage)
    return W;
  // A copy: the list stays as it is while values are computed.
  const QList<TShapeObj*> Measures = InPage->MeasureList;
  for (TShapeObj* Obj : Measures) {
    if (!Obj->InheritsFrom(&TDMeasure::ClassInfo))
      continue;
    auto* Measure = static_cast<TDMeasure*>(Obj);
    if (Measure->VarName.isEmpty() || Measure->VarName == ExcludedName)
      continue;
    // A calculation lends the value of its last evaluation: no recursion through formulas.
    const float Value = Measure->InheritsFrom(&TDCaculate::ClassInfo) ? Measure->LastValue : Measure->GetValue();
    ReplaceNameIn(W, &Substituted, Measure->VarName, FormulaValueText(Value));
  }
  return W;
}

bool TDCaculate::EvaluateText(const QString& Text, float& Value, const TPage* InPage)
{
  return EvaluateFormula(SubstituteNames(Text, QString(), InPage), Value);
}

bool TDCaculate::ContainsName(const QString& Text, const QString& Name)
{
  return ContainsNameIn(Text, Name, nullptr);
}

bool TDCaculate::NameIsUsed(const QString& Text, const TPage* InPage)
{
  if (!InPage)
    return false;
  const TSubstituted Own(Text.size(), '\0');  // the user's text: no value text in it
  for (const TShapeObj* Obj : InPage->MeasureList)
    if (ContainsNameIn(Text, Obj->MeasureVarName(), &Own))
      return true;
  return false;
}

// ---- Open formulas

namespace {
// A character that does not occur in Text (noncharacters come from no keyboard and no document of
// code page 936); empty when Text holds them all.
QString MarkerFor(const QString& Text)
{
  for (char16_t C = 0xFDD0; C <= 0xFDEF; ++C)
    if (!Text.contains(QChar(C)))
      return QString(QChar(C));
  return {};
}

// Whether putting a value text in could complete an occurrence of Marker that is not in the
// text: a marker that starts with a character of a value text, or holds one that can start it.
bool ValueCanCompleteMarker(const QString& Marker)
{
  static const QString Starts = QStringLiteral("0123456789(IN");
  static const QString Inside = QStringLiteral("0123456789.()-EINAF");
  if (Marker.isEmpty())
    return false;
  if (Inside.contains(Marker.front()))
    return true;
  for (int I = 1; I < Marker.size(); ++I)
    if (Starts.contains(Marker.at(I)))
      return true;
  return false;
}
}  // namespace

void TOpenFormula::BuildMarked(const QString& AText, const QStringList& Markers)
{
  Text = AText;
  Names = Markers.mid(0, TSampledFormula::MaxVariables);
  WholeName = false;
  TextOnly = false;
  // The markers go in one after the other, so a later one is searched in a text that holds
  // the earlier values.
  for (int I = 1; I < Names.size(); ++I)
    TextOnly = TextOnly || ValueCanCompleteMarker(Names.at(I));
  if (TextOnly)
    return;
  // The pieces between the markers' occurrences, marker by marker.
  std::vector<QString> Pieces{Text};
  std::vector<int> Variables;
  for (int V = 0; V < Names.size(); ++V) {
    if (Names.at(V).isEmpty())
      continue;
    std::vector<QString> Split;
    std::vector<int> SplitVariables;
    for (std::size_t P = 0; P < Pieces.size(); ++P) {
      const QStringList Parts = Pieces[P].split(Names.at(V));
      for (int I = 0; I < Parts.size(); ++I) {
        if (I > 0)
          SplitVariables.push_back(V);
        Split.push_back(Parts.at(I));
      }
      if (P < Variables.size())
        SplitVariables.push_back(Variables[P]);
    }
    Pieces = std::move(Split);
    Variables = std::move(SplitVariables);
  }
  std::vector<std::string> Bytes;
  for (const QString& Piece : Pieces)
    Bytes.push_back(Piece.toStdString());
  Program.Build(Bytes, Variables);
}

void TOpenFormula::BuildWholeName(const QString& AText, const QString& Name)
{
  const QString Marker = MarkerFor(AText);
  if (!Name.isEmpty() && (Marker.isEmpty() || AText.contains(QLatin1Char(')') + Name))) {
    Text = AText;
    Names = QStringList{Name};
    WholeName = true;
    TextOnly = true;
    return;
  }
  BuildMarked(TDCaculate::ReplaceNameByText(AText, Name, Marker), QStringList{Marker});
}

bool TOpenFormula::EvaluateText(const float* Values, float& Result) const
{
  if (WholeName)
    return EvaluateFormula(TDCaculate::ReplaceNameByValue(Text, Names.front(), Values[0]), Result);
  QString W = Text;
  for (int I = 0; I < Names.size(); ++I)
    W = TDCaculate::ReplaceAllByValue(W, Names.at(I), Values[I]);
  return EvaluateFormula(W, Result);
}

bool TOpenFormula::Evaluate(const float* Values, float& Result)
{
  bool Success = false;
  if (!TextOnly && Program.Evaluate(Values, Success, Result))
    return Success;
  return EvaluateText(Values, Result);
}

// ---- The calculated value

TDCaculate::TDCaculate(const TShapeClass& Exact) : TDMeasure(Exact) {}

TDCaculate::TDCaculate(const QString& AVarName, const QString& Formula) : TDCaculate()
{
  VarName = AVarName;
  Formu = Formula;
  ShowFormula = true;
  FollowsVariables = true;
}

bool TDCaculate::DependsOnItself() const
{
  if (!Page)
    return false;
  QList<const TDCaculate*> Pending{this};
  QSet<const TDCaculate*> Seen;
  while (!Pending.isEmpty()) {
    const TDCaculate* User = Pending.takeLast();
    for (const TShapeObj* Obj : Page->MeasureList) {
      if (!Obj->InheritsFrom(&ClassInfo))
        continue;
      const auto* Used = static_cast<const TDCaculate*>(Obj);
      // A formula never receives its own calculation's name (SubstituteNames excludes it).
      if (Used->VarName == User->VarName || !ContainsName(User->Formu, Used->VarName))
        continue;
      if (Used == this)
        return true;
      if (!Seen.contains(Used)) {
        Seen.insert(Used);
        Pending.append(Used);
      }
    }
  }
  return false;
}

float TDCaculate::GetValue()
{
  float Value = 0;
  if (DependsOnItself() || !EvaluateFormula(SubstituteNames(Formu, VarName, Page), Value))
    Value = 0;
  LastValue = Value;
  return Value;
}

void TDCaculate::Recalc()
{
  if (FollowsVariables)
    UpdateAppearance();
}

void TDCaculate::UpdateAppearance()
{
  FollowsVariables = NameIsUsed(Formu, Page);
  const QString Value = RoundedText(GetValue());
  DisplayText = ShowFormula ? Formu + QLatin1Char('=') + Value : Value;
  if (ShowVarName)
    DisplayText = VarName + QLatin1Char('=') + DisplayText;
  Text = QStringLiteral("变量") + VarName;
  TDMeasure::UpdateAppearance();
}

bool TDCaculate::SettleValue()
{
  const float Before = LastValue;
  UpdateAppearance();
  return std::memcmp(&Before, &LastValue, sizeof Before) != 0;
}

void TDCaculate::LoadFromXml(TXmlDocument& Xml)
{
  TDMeasure::LoadFromXml(Xml);
  Formu = ReadText(QStringLiteral("Formu"));
}

void TDCaculate::SaveToXml(TXmlDocument& Xml)
{
  TDMeasure::SaveToXml(Xml);
  WriteText(QStringLiteral("Formu"), Formu);
}
