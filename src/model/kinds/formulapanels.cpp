/*
 * Shows formulas of curves and equations of shapes as text on the screen. The first panel displays
 * up to three component formulas with a brace and a range line: ShowCurve decides which lines
 * exist and what they say, then Layout measures, scales and places them and sets the hit box. The
 * second panel refers to a shape, chooses an equation builder by the shape's class and leaves the
 * drawing to the base panel. The builders put their numbers through a shared helper that notes any
 * value that is not finite, and one such value replaces the whole equation with a notice.
 */
#include "model/kinds/formulapanels.h"

#include "model/NumText.h"
#include "model/Page.h"
#include "model/Services.h"
#include "model/kinds/circles.h"
#include "model/kinds/conics.h"
#include "model/kinds/graphs.h"
#include "model/kinds/lines.h"
#include "scene/Texts.h"

#include <algorithm>
#include <cmath>

VEXLOR_REGISTER_SHAPE_CLASS(TDPanelFormu, TDPanel);
VEXLOR_REGISTER_SHAPE_CLASS(TDFunFx, TDPanel);

namespace {
const QString RomanFontName = QStringLiteral("Times New Roman");
const QString AxisX = QStringLiteral("x");
const QString AxisY = QStringLiteral("y");
const QString AxisZ = QStringLiteral("z");
const QString NoEquation = QStringLiteral("方程不存在");

// The width is in the font's own units, before the line's scale, so Layout has to multiply it by
// the scale. A missing line or font counts as 0.
int TextWidthIn(const TGLHUDText* Line)
{
  return Line && Line->BitmapFont ? Line->BitmapFont->TextWidth(Line->Text) : 0;
}

int CharHeightOf(const TGLHUDText* Line)
{
  return Line && Line->BitmapFont ? Line->BitmapFont->CharHeight() : 0;
}
}  // namespace

// ---- TDPanelFormu

TDPanelFormu::TDPanelFormu(const TShapeClass& Exact) : TDPanel(Exact)
{
  if (Page)
    Text = Page->NewName(QStringLiteral("函数式"), QStringLiteral("A1A2A3"));
  FontSize = 24;
  FontName = RomanFontName;
}

TGLHUDText* TDPanelFormu::EnsureLine(TGLHUDText*& Line, TGLBitmapFont* Font, const QString& S)
{
  // Line refers to the panel's own pointer, so a new node is remembered there and reused on the
  // next call. Text and font are set either way, because a reused line still holds the previous
  // ones.
  if (!Line)
    Line = NewHudText(HudText, S);
  Line->Text = S;
  Line->BitmapFont = Font;
  return Line;
}

void TDPanelFormu::DropLine(TGLHUDText*& Line)
{
  // The node is detached from its parent before it is deleted, and the cleared pointer lets
  // EnsureLine make a new one later.
  if (Line)
    delete HudText->TakeChild(Line);
  Line = nullptr;
}

void TDPanelFormu::ShowCurve(int AMode, TD2Curve* ACurve)
{
  Curve = ACurve;
  // Without a curve the mode falls to 0, which removes the extra lines and makes Layout return at
  // once. Curve is read only from mode 1 up, where it cannot be null.
  Mode = ACurve ? AMode : 0;
  // The lines a lower mode does not show go; the others are reused, so a panel that follows a
  // variable makes no nodes on each pass.
  if (Mode < 2) {
    DropLine(Brace);
    DropLine(YLine);
    DropLine(RangeLine);
  }
  if (Mode < 3)
    DropLine(ZLine);
  if (Mode >= 1) {
    HudText->Position = PointMake(Left, Top, 0);
    HudText->Text = Curve->FormulaText(AxisX, ShowFanWei);
    if (MainForm)
      HudText->BitmapFont = MainForm->FontRoman;
  }
  if (Mode >= 2) {
    EnsureLine(Brace, MainForm ? MainForm->FontRomanBig : nullptr, QStringLiteral("{"));
    // Replaces the text set above: with several formulas the range moves to its own line, so the
    // first formula is written without it.
    HudText->Text = Curve->FormulaText(AxisX, false);
    EnsureLine(YLine, HudText->BitmapFont, Curve->FormulaText(AxisY, false));
    EnsureLine(RangeLine, HudText->BitmapFont, QLatin1Char('(') + Curve->RangeText() + QLatin1Char(')'));
  }
  if (Mode == 3)
    EnsureLine(ZLine, HudText->BitmapFont, Curve->FormulaText(AxisZ, false));
  // Runs last because it measures the texts and fonts that were just set.
  Layout();
}

void TDPanelFormu::Layout()
{
  if (Mode == 0)
    return;
  // FontSize 24 gives S = 0.75. With characters 32 units high, the line step E is then 32 * 0.75 =
  // 24.
  const float S = FontSize / 32.0f;
  const int H = CharHeightOf(HudText);
  const float E = H * S;
  const TVector4f Colour = ColorFromWin(static_cast<unsigned>(FontColor), 1);
  auto Style = [&](TGLHUDText* Line) {
    Line->ModulateColor = Colour;
    Line->Scale = {S, S, 1};
  };
  Style(HudText);
  HudText->Visible = Visible;
  // Tall and Wide are collected in unscaled font units and multiplied by S once, at the end.
  float Tall = H;
  float Wide = TextWidthIn(HudText);
  if (Mode == 1)
    HudText->Position = PointMake(Left, Top, 0);
  if (Mode >= 2) {
    Brace->ModulateColor = Colour;
    Style(YLine);
    Style(RangeLine);
    // Leaves room for two more lines, the second formula and the range, even if the range is
    // hidden. With 32-unit characters this is 96, or 72 after scaling by 0.75.
    Tall = H + 2.0f * CharHeightOf(YLine);
    Brace->Position = PointMake(Left, Top, 0);
    Brace->Scale = {0.8f * S, 1.4f * S, 0};
    HudText->Position = PointMake(Left + E / 2, Top, 0);
    YLine->Position = PointMake(Left + E / 2, Top + E, 0);
    RangeLine->Position = PointMake(Left + E / 4, Top + 2 * E, 0);
    RangeLine->Visible = ShowFanWei;
    Wide = std::max(Wide, float(TextWidthIn(YLine)));
  }
  if (Mode == 3) {
    // The brace grows by 0.7 * S for each formula it spans: 1.4 for two and 2.1 for three.
    Brace->Scale = {0.8f * S, 2.1f * S, 0};
    Style(ZLine);
    ZLine->Position = PointMake(Left + E / 2, Top + 2 * E, 0);
    // The third formula takes the place the range line had, so the range moves one step down. With
    // E = 24, the z formula is at Top + 48 and the range at Top + 72.
    RangeLine->Position = PointMake(Left + E / 4, Top + 3 * E, 0);
    Wide = std::max(Wide, float(TextWidthIn(ZLine)));
    Tall += CharHeightOf(ZLine);
  }
  // The hit box of the panel.
  Height = RoundToInt(Tall * S);
  // A text 80 units wide at S = 0.75 gives a box 80 * 2.5 * 0.75 = 150 wide.
  Width = RoundToInt(Wide * 2.5 * S);
}

void TDPanelFormu::Recalc()
{
  // Only font, style and placement are renewed here; the formula texts change through ShowCurve.
  UpdateAppearance();
}

void TDPanelFormu::UpdateAppearance()
{
  if (MainForm)
    HudText->BitmapFont = MainForm->FontRoman;
  Layout();
}

void TDPanelFormu::LoadFromXml(TXmlDocument& Xml)
{
  TDPanel::LoadFromXml(Xml);
  ShowAsValue = ReadBool(QStringLiteral("ShowAsValue"), false);
  ShowFanWei = ReadBool(QStringLiteral("ShowFanWei"), true);
}

void TDPanelFormu::SaveToXml(TXmlDocument& Xml)
{
  TDPanel::SaveToXml(Xml);
  WriteBool(QStringLiteral("ShowAsValue"), ShowAsValue, false);
  WriteBool(QStringLiteral("ShowFanWei"), ShowFanWei, true);
}

// ---- TDFunFx

TDFunFx::TDFunFx(const TShapeClass& Exact) : TDPanel(Exact) {}

TDFunFx* TDFunFx::CreateForObject(TShapeObj* Obj)
{
  auto* Label = new TDFunFx();
  Label->FunLine = Obj;
  Label->ImageIndex = -1;
  Label->FontName = RomanFontName;
  Label->FontSize = 24;
  if (MainForm)
    Label->HudText->BitmapFont = MainForm->FontRoman;
  // This is the label's name. The equation itself is worked out in Recalc.
  if (Obj)
    Label->Text = Obj->Text + QStringLiteral("方程");
  return Label;
}

namespace {

// The numbers of one equation; a number that is not finite makes the equation one that does not
// exist, so no "NAN" or "INF" is ever shown.
class TEquation {
public:
  // Once false it stays false, so a TEquation object serves a single equation.
  bool Finite = true;

  QString Num(double V)
  {
    Finite = Finite && std::isfinite(V);
    return FloatToStr(V);
  }
  static double Rounded(double V) { return RoundToDecimals(V, 2); }
  // V with "+" before it when it is positive; a negative V carries its own sign.
  QString Joined(double V) { return V > 0 ? QLatin1Char('+') + Num(V) : Num(V); }
  // V with "+" before it when it is not negative (-0 included).
  QString NonNegativeJoined(double V) { return V >= 0 ? QLatin1Char('+') + Num(V) : Num(V); }
  // The coefficient's text, left out when it is "1".
  QString Coefficient(double V)
  {
    // Compares the text and not the number, so whatever prints as 1 is left out. A value of -1
    // keeps its digit.
    const QString S = Num(V);
    return S == QLatin1String("1") ? QString() : S;
  }
  // V as written, then read back from that text.
  double ReadBack(double V)
  {
    double Back = V;
    StrToFloat(Num(V), Back);
    return Back;
  }
  QString Result(const QString& S) const { return Finite ? S : NoEquation; }
};

QString LineEquation(const TDLine& Line)
{
  if (!Line.Exist)
    return NoEquation;
  TEquation E;
  const float Slope = Line.GetSlope();
  const TVector4f P1 = Line.GetPoint1();
  // The intercept is y1 - slope * x1: slope 2 through (1, 5) gives 3 and the text y=2x+3. It is
  // rounded before the comparison with 0, so a tiny remainder such as 0.001 is dropped and not
  // written as a term.
  const double B = E.Rounded(static_cast<float>(E.Rounded(double(P1.Y) - double(Slope) * P1.X)));
  QString S = QStringLiteral("y=") + E.Num(E.Rounded(Slope)) + QLatin1Char('x');
  if (B != 0)
    S += E.Joined(B);
  return E.Result(S);
}

QString CircleEquation(const TDCircle& Circle)
{
  if (!Circle.Exist)
    return NoEquation;
  TEquation E;
  // The centre is negated because the form subtracts it: centre (2, -3) and radius 4 give
  // (x-2)^2+(y+3)^2=4^2. The radius is shown as a square, not multiplied out.
  return E.Result(QStringLiteral("(x") + E.NonNegativeJoined(E.Rounded(-double(Circle.Position.X))) +
                  QStringLiteral(")^2+(y") + E.NonNegativeJoined(E.Rounded(-double(Circle.Position.Y))) +
                  QStringLiteral(")^2=") + E.Num(E.Rounded(Circle.R)) + QStringLiteral("^2"));
}

QString ParabolaEquation(const TDParabola& Parabola, const QString& Previous)
{
  if (!Parabola.Exist)
    return NoEquation;
  TEquation E;
  // P = 2 gives 4, so a parabola opening to the right reads y^2=4x. A Direction that matches none
  // of the four keeps the previous text.
  const QString TwoP = E.Num(2.0 * Parabola.P);
  QString S;
  if (Parabola.Direction == ConicTexts::Right)
    S = QStringLiteral("y^2=") + TwoP + QLatin1Char('x');
  else if (Parabola.Direction == ConicTexts::Left)
    S = QStringLiteral("y^2=-") + TwoP + QLatin1Char('x');
  else if (Parabola.Direction == ConicTexts::Up)
    S = QStringLiteral("x^2=") + TwoP + QLatin1Char('y');
  else if (Parabola.Direction == ConicTexts::Down)
    S = QStringLiteral("x^2=-") + TwoP + QLatin1Char('y');
  else
    return Previous;
  return E.Result(S);
}

QString QuadraticEquation(const TDPaoWuLine& Graph)
{
  TEquation E;
  QString S;
  // Appends one term, or nothing when the value prints as 0. A plus sign is needed only between
  // terms, as a negative value brings its own sign: 1, -2, 3 give x^2-2x+3, while 0, 2, 0 give 2x.
  // The constant is not a coefficient, so a constant of 1 stays visible.
  auto Term = [&](double V, const char* Power, bool IsCoefficient) {
    const QString Value = E.Num(V);
    if (Value == QLatin1String("0"))
      return;
    if (!S.isEmpty() && V > 0)
      S += QLatin1Char('+');
    S += (IsCoefficient && Value == QLatin1String("1") ? QString() : Value) + QLatin1String(Power);
  };
  Term(Graph.a, "x^2", true);
  Term(Graph.b, "x", true);
  Term(Graph.C, "", false);
  // Every term left out: the graph is y = 0, which reads "0" rather than nothing.
  return E.Result(S.isEmpty() ? QStringLiteral("0") : S);
}

QString TrigonometricEquation(const TDTriAngFun& Graph, const QString& Function)
{
  TEquation E;
  // Function already contains the opening bracket, which the return below closes. A = 2, w = 1 and
  // x0 = 3 with the sine give y=2Sin(x+3).
  QString S = QStringLiteral("y=") + E.Coefficient(Graph.A) + Function + E.Coefficient(Graph.w) + QLatin1Char('x');
  if (Graph.x0 != 0)
    S += E.Joined(Graph.x0);
  return E.Result(S + QLatin1Char(')'));
}

// x^2/a²+y^2/b²=1 or, for the hyperbola, with "-"; foci on y exchange the roles as the curve is
// drawn.
QString ConicEquation(const TDYuanZhuiCurve& Conic, bool Hyperbola)
{
  TEquation E;
  // The semi-axes are squared from their written form, so the result agrees with the numbers as
  // text shows them.
  const QString A2 = E.Num(E.ReadBack(Conic.a) * E.ReadBack(Conic.a));
  const QString B2 = E.Num(E.ReadBack(Conic.b) * E.ReadBack(Conic.b));
  QString S;
  // With a = 5 and b = 3, foci on x give x^2/25+y^2/9=1 and foci on y give x^2/9+y^2/25=1. The
  // hyperbola with foci on y becomes y^2/25-x^2/9=1, its positive term first.
  if (Conic.JiaoDianPosition != ConicTexts::FociOnY)
    S = QStringLiteral("x^2/") + A2 + (Hyperbola ? QStringLiteral("-y^2/") : QStringLiteral("+y^2/")) + B2;
  else if (Hyperbola)
    S = QStringLiteral("y^2/") + A2 + QStringLiteral("-x^2/") + B2;
  else
    S = QStringLiteral("x^2/") + B2 + QStringLiteral("+y^2/") + A2;
  return E.Result(S + QStringLiteral("=1"));
}

}  // namespace

QString TDFunFx::EquationOf(TShapeObj* Obj, const QString& Previous)
{
  // The classes are tested in turn and the first match decides. No object at all gives the notice,
  // whereas an object of a class not listed here returns Previous, so the label keeps its text.
  if (!Obj)
    return NoEquation;
  if (Obj->InheritsFrom(&TDLine::ClassInfo))
    return LineEquation(*static_cast<TDLine*>(Obj));
  if (Obj->InheritsFrom(&TDCircle::ClassInfo))
    return CircleEquation(*static_cast<TDCircle*>(Obj));
  if (Obj->InheritsFrom(&TDParabola::ClassInfo))
    return ParabolaEquation(*static_cast<TDParabola*>(Obj), Previous);
  if (Obj->InheritsFrom(&TDPaoWuLine::ClassInfo))
    return QuadraticEquation(*static_cast<TDPaoWuLine*>(Obj));
  // The rows pair a class with the start of its formula, opening bracket included; all four are
  // read through TDTriAngFun.
  const struct {
    const TShapeClass* Class;
    const char* Function;
  } Trigonometric[] = {{&TDSin::ClassInfo, "Sin("}, {&TDCos::ClassInfo, "Cos("}, {&TDTan::ClassInfo, "tan("},
                       {&TDCtg::ClassInfo, "cot("}};
  for (const auto& Row : Trigonometric)
    if (Obj->InheritsFrom(Row.Class))
      return TrigonometricEquation(*static_cast<TDTriAngFun*>(Obj), QLatin1String(Row.Function));
  if (Obj->InheritsFrom(&TDTuoYuan::ClassInfo))
    return ConicEquation(*static_cast<TDYuanZhuiCurve*>(Obj), false);
  if (Obj->InheritsFrom(&TDShuangQiLine::ClassInfo))
    return ConicEquation(*static_cast<TDYuanZhuiCurve*>(Obj), true);
  // The next three kinds are read through TDExp and differ only in where a stands: a = 2 gives
  // y=2^x, y=log(2,x) or y=x^2.
  TEquation E;
  if (Obj->InheritsFrom(&TDExpLine::ClassInfo))
    return E.Result(QStringLiteral("y=") + E.Num(static_cast<TDExp*>(Obj)->a) + QStringLiteral("^x"));
  if (Obj->InheritsFrom(&TDLogLine::ClassInfo))
    return E.Result(QStringLiteral("y=log(") + E.Num(static_cast<TDExp*>(Obj)->a) + QStringLiteral(",x)"));
  if (Obj->InheritsFrom(&TDMiExpLine::ClassInfo))
    return E.Result(QStringLiteral("y=x^") + E.Num(static_cast<TDExp*>(Obj)->a));
  return Previous;
}

void TDFunFx::Recalc()
{
  // Worked out even while the label is hidden, so DisplayText is current when it is shown again.
  // The old text goes in as the fallback.
  DisplayText = EquationOf(FunLine, DisplayText);
  if (Visible)
    TDPanel::Recalc();
}
