// Formula panels and equation labels: the equation text of each kind, the panel's lines and their
// layout by mode, the panel following its curve's formula and variables, the link between curve
// and panel through a save and a reload, and save, reload and undo of both kinds.
#include "model/kinds/formulapanels.h"

#include "figure_fixture.h"
#include "fixed_measure.h"
#include "round_trip.h"

#include "model/kinds/circlekinds.h"
#include "model/kinds/conics.h"
#include "model/kinds/graphs.h"
#include "scene/Scene.h"

#include <gtest/gtest.h>

namespace {

// Shared set-up for the formula panel and equation label tests. A panel and its curve hold
// pointers to each other, and the panel's text comes from the curve, so the helper sets every
// curve field and both pointers before it asks for the panel's text.
class FormulaPanelsTest : public FigureFixture {
protected:
  // What the formula-curve dialog makes: the panel, then its curve, linked both ways.
  TD2Curve* CurveWithPanel(const QString& Type, const QString& Formula, const QString& Var, const QString& Low,
                           const QString& High, bool ShowAsValue = false)
  {
    // The panel joins the page before its curve and so gets the lower index. The save test relies
    // on this: it expects FunPanel="0", the panel as item 0 and the curve as item 1.
    auto* Panel = Add(new TDPanelFormu());
    Panel->ShowAsValue = ShowAsValue;
    TD2Curve* Curve = Add(TD2Curve::CreateWithExpression(Formula));
    Curve->funtype = Type;
    Curve->SelfvarName = Var;
    Curve->PointCountAuto = true;
    Curve->xMinS = Low;
    Curve->xMaxS = High;
    Curve->FunPanel = Panel;
    Panel->Curve = Curve;
    // Comes after the fields and both links are set, because the panel's lines are built from
    // them. A test that changes an expression afterwards has to call this again, as the parametric
    // cases do for xExpression.
    Curve->UpdateFormulaPanel();
    Curve->UpdateLines();
    Page.RefreshAll();
    Page.RecalcAll();
    return Curve;
  }
  static TDPanelFormu* PanelOf(const TD2Curve* Curve) { return Curve->FormulaPanel(); }
  // The second argument is the text to keep when the object is of a kind that has no equation. A
  // plain point therefore gives back "before", while a null object gives the "does not exist"
  // text.
  static QString Equation(TShapeObj* Obj) { return TDFunFx::EquationOf(Obj, QStringLiteral("before")); }
  TDLine2P* Segment(float X1, float Y1, float X2, float Y2) { return AddLine(AddPoint(X1, Y1), AddPoint(X2, Y2)); }
};

TEST_F(FormulaPanelsTest, EquationTextOfEachKind)
{
  const QString None = QStringLiteral("方程不存在");
  // The focus side decides the form of the equation. For the ellipse with axes 5 and 4 it swaps
  // the denominators, 25 and 16; for the hyperbola with axes 3 and 4 the denominators 9 and 16
  // stay in place and x and y swap.
  auto Conic = [&](auto* C, const QString& Side) {
    C->JiaoDianPosition = Side;
    return Add(C);
  };
  // The equation shows twice P, with the sign taken from the direction: P = 1.5 to the right gives
  // y^2=3x, and P = 2 to the left gives y^2=-4x. Up and Down put the square on x instead.
  auto Parabola = [&](float P, const QString& Direction) {
    auto* C = Add(new TDParabola());
    C->P = P;
    C->Direction = Direction;
    return C;
  };
  auto Trig = [&](auto* G) { return Add(G); };
  TDCircle1P* Gone = Add(TDCircle1P::CreateWithRadius(AddPoint(0, 0), 1, 360, 0));
  TDParabola* GoneParabola = Parabola(1, ConicTexts::Up);
  // Both ends have x = 1, so there is no finite slope. The expected 999999995904 is 1e12 rounded
  // to single precision, and the constant term is that slope times -1.
  TDLine2P* Vertical = Segment(1, 0, 1, 5);

  // The texts differ in what they leave out. A line drops a zero constant but keeps a slope of 0
  // or 1 (y=0x-3, y=1x+2). A circle keeps zero centre coordinates as +0. The quadratic drops zero
  // terms and a factor of 1 but writes -1 in full, and with all coefficients zero it reads "0".
  // Trigonometric curves also drop a factor of 1 and a zero phase.
  const struct {
    TShapeObj* Obj;
    QString Text;
  } Cases[] = {
      {Segment(0, 2, 1, 3), QStringLiteral("y=1x+2")},
      {Segment(0, -3, 4, -3), QStringLiteral("y=0x-3")},
      {Segment(0, 0, 2, 1), QStringLiteral("y=0.5x")},
      {Segment(0, 0.125f, 8, 1.125f), QStringLiteral("y=0.12x+0.12")},  // halves to even
      {Vertical, QStringLiteral("y=999999995904x-999999995904")},
      {Add(TDCircle1P::CreateWithRadius(AddPoint(2, -3), 1.5f, 360, 0)), QStringLiteral("(x-2)^2+(y+3)^2=1.5^2")},
      {Add(TDCircle1P::CreateWithRadius(AddPoint(0, 0), 1, 360, 0)), QStringLiteral("(x+0)^2+(y+0)^2=1^2")},
      {Gone, None},
      {Parabola(1.5f, ConicTexts::Right), QStringLiteral("y^2=3x")},
      {Parabola(2, ConicTexts::Left), QStringLiteral("y^2=-4x")},
      {Parabola(0.25f, ConicTexts::Up), QStringLiteral("x^2=0.5y")},
      {Parabola(1, ConicTexts::Down), QStringLiteral("x^2=-2y")},
      {GoneParabola, None},
      {Add(TDPaoWuLine::CreateWithCoefficients(1, 0, -2)), QStringLiteral("x^2-2")},
      {Add(TDPaoWuLine::CreateWithCoefficients(-1, 1, 0.5f)), QStringLiteral("-1x^2+x+0.5")},
      {Add(TDPaoWuLine::CreateWithCoefficients(0, -3, 1)), QStringLiteral("-3x+1")},
      {Add(TDPaoWuLine::CreateWithCoefficients(0, 0, 0)), QStringLiteral("0")},
      {Trig(TDTriAngFun::CreateWithParams<TDSin>(1, 1, 0)), QStringLiteral("y=Sin(x)")},
      {Trig(TDTriAngFun::CreateWithParams<TDCos>(2, 3, 30)), QStringLiteral("y=2Cos(3x+30)")},
      {Trig(TDTriAngFun::CreateWithParams<TDTan>(1, 0.5f, -45)), QStringLiteral("y=tan(0.5x-45)")},
      {Trig(TDTriAngFun::CreateWithParams<TDCtg>(-1, 1, 0)), QStringLiteral("y=-1cot(x)")},
      {Conic(TDTuoYuan::CreateWithAxes(5, 4), ConicTexts::FociOnX), QStringLiteral("x^2/25+y^2/16=1")},
      {Conic(TDTuoYuan::CreateWithAxes(5, 4), ConicTexts::FociOnY), QStringLiteral("x^2/16+y^2/25=1")},
      {Conic(TDShuangQiLine::CreateWithAxes(3, 4), ConicTexts::FociOnX), QStringLiteral("x^2/9-y^2/16=1")},
      {Conic(TDShuangQiLine::CreateWithAxes(3, 4), ConicTexts::FociOnY), QStringLiteral("y^2/9-x^2/16=1")},
      {Add(TDExp::CreateWithBase<TDExpLine>(2)), QStringLiteral("y=2^x")},
      {Add(TDExp::CreateWithBase<TDLogLine>(0.5f)), QStringLiteral("y=log(0.5,x)")},
      {Add(TDExp::CreateWithBase<TDMiExpLine>(3)), QStringLiteral("y=x^3")},
      {AddPoint(1, 1), QStringLiteral("before")},
      {nullptr, None},
  };
  // The passes run while every object still exists. The two flags are cleared afterwards, with no
  // pass between that and the comparison, so the result does not depend on what a pass does to the
  // flag.
  Passes();
  Gone->SetExist(false);
  GoneParabola->SetExist(false);
  for (const auto& Case : Cases)
    EXPECT_EQ(Equation(Case.Obj), Case.Text) << (Case.Obj ? Case.Obj->Text.toStdString() : "nil");

  // A line that does not exist, and a slope beyond single precision.
  Vertical->SetExist(false);
  // The same line gave a text in the table above, so the missing flag alone turns the answer into
  // the "does not exist" text.
  EXPECT_EQ(Equation(Vertical), None);
  // Both end points fit in single precision, but the slope is 1e10 / 1e-30 = 1e40, above the
  // largest float of about 3.4e38. Such a line counts as having no equation.
  TDLine2P* Steep = Segment(0, 0, 1e-30f, 1e10f);
  Passes();
  EXPECT_EQ(Equation(Steep), None);
}

// Text is the label's name, made from the line's name, while DisplayText is the computed equation
// and HudText is what is drawn. The test keeps the three apart, because hiding the label stops
// only the last from being updated.
TEST_F(FormulaPanelsTest, AnEquationLabelFollowsItsObjectAndGoesWithIt)
{
  TDPoint* A = AddPoint(0, 2, 0, "A");
  TDLine2P* L = AddLine(A, AddPoint(1, 3, 0, "B"));
  auto* Label = Add(TDFunFx::CreateForObject(L));
  EXPECT_EQ(Label->Text, L->Text + QStringLiteral("方程"));
  EXPECT_EQ(Label->FontName, QStringLiteral("Times New Roman"));
  EXPECT_EQ(Label->FontSize, 24);
  EXPECT_EQ(Label->ImageIndex, -1);
  Passes();
  EXPECT_EQ(Label->DisplayText, QStringLiteral("y=1x+2"));
  EXPECT_EQ(Label->HudText->Text, QStringLiteral("y=1x+2"));
  EXPECT_EQ(Label->HudText->BitmapFont, Services.FontRoman);

  // With A at (0, 1) and B still at (1, 3), the slope is (3 - 1) / 1 = 2 and the constant is 1.
  // The recalculation is what brings the new position into the label.
  A->SetPosition(VectorMake(0, 1, 0));
  Page.RecalcAll();
  EXPECT_EQ(Label->DisplayText, QStringLiteral("y=2x+1"));

  // A hidden label keeps computing but does not re-show its text.
  Label->SetVisible(false);
  // The line now runs from (0, 0) to (1, 3), so DisplayText becomes y=3x, while the drawn node
  // keeps the text from before the label was hidden.
  A->SetPosition(VectorMake(0, 0, 0));
  Page.RecalcAll();
  EXPECT_EQ(Label->DisplayText, QStringLiteral("y=3x"));
  EXPECT_EQ(Label->HudText->Text, QStringLiteral("y=2x+1"));

  // Only the line is deleted, and the label has to leave the page with it. The test reads nothing
  // through the label pointer after this.
  Delete(L);
  EXPECT_FALSE(Page.Has(Label));
}

// Mode is the number of equation lines: 1 for y as a function of x, 2 for a plane parametric curve
// and 3 for a space curve. One curve of each kind is checked, then the third is switched back to
// one line.
TEST_F(FormulaPanelsTest, PanelLinesAndLayoutByMode)
{
  TD2Curve* Plain = CurveWithPanel(CurveTypes::ExplicitX, QStringLiteral("x^2"), QStringLiteral("x"),
                                   QStringLiteral("-1"), QStringLiteral("2"));
  TDPanelFormu* P1 = PanelOf(Plain);
  ASSERT_NE(P1, nullptr);
  EXPECT_EQ(P1->Text, QStringLiteral("函数式1"));
  EXPECT_EQ(P1->Mode, 1);
  EXPECT_EQ(P1->HudText->Text, QStringLiteral("y=x^2,  -1<x<2"));
  EXPECT_EQ(P1->HudText->Count(), 0);
  EXPECT_EQ(P1->HudText->BitmapFont, Services.FontRoman);
  // The scale is 0.75, and every expected size below uses it. A character height of 32, for
  // example, would make a one-line panel 24 high.
  const float S = 24 / 32.0f;
  const int H = Services.FontRoman->CharHeight();
  EXPECT_EQ(P1->HudText->Position, PointMake(P1->Left, P1->Top, 0));
  EXPECT_FLOAT_EQ(P1->HudText->Scale.X, S);
  EXPECT_EQ(P1->Height, RoundToInt(H * S));
  EXPECT_EQ(P1->Width, RoundToInt(Services.FontRoman->TextWidth(P1->HudText->Text) * 2.5 * S));

  TD2Curve* Plane = CurveWithPanel(CurveTypes::Parametric2D, QStringLiteral("SIN(t)"), QStringLiteral("t"),
                                   QStringLiteral("0"), QStringLiteral("2π"));
  // The helper's formula is the y expression, so x is set here, after the panel was first filled.
  // Without the update that follows, the panel would not yet show the new x line.
  Plane->xExpression = QStringLiteral("COS(t)");
  Plane->UpdateFormulaPanel();
  TDPanelFormu* P2 = PanelOf(Plane);
  ASSERT_EQ(P2->Mode, 2);
  ASSERT_NE(P2->Brace, nullptr);
  EXPECT_EQ(P2->Brace->Text, QStringLiteral("{"));
  EXPECT_EQ(P2->Brace->BitmapFont, Services.FontRomanBig);
  // The panel's main node carries the x line itself; the y line, the range and the brace are
  // separate nodes.
  EXPECT_EQ(P2->HudText->Text, QStringLiteral("x=COS(t)"));
  EXPECT_EQ(P2->YLine->Text, QStringLiteral("y=SIN(t)"));
  EXPECT_EQ(P2->RangeLine->Text, QStringLiteral("(0<t<2π)"));
  EXPECT_EQ(P2->ZLine, nullptr);
  // E is the height of one line on screen. The equations are indented by half of it and stacked E
  // apart, and the range comes below them, indented by a quarter.
  const float E = H * S;
  const float L = P2->Left, T = P2->Top;
  EXPECT_EQ(P2->Brace->Position, PointMake(L, T, 0));
  EXPECT_FLOAT_EQ(P2->Brace->Scale.Y, 1.4f * S);
  EXPECT_EQ(P2->HudText->Position, PointMake(L + E / 2, T, 0));
  EXPECT_EQ(P2->YLine->Position, PointMake(L + E / 2, T + E, 0));
  EXPECT_EQ(P2->RangeLine->Position, PointMake(L + E / 4, T + 2 * E, 0));
  EXPECT_TRUE(P2->RangeLine->Visible);
  EXPECT_EQ(P2->Height, RoundToInt(3 * H * S));

  TD2Curve* Space = CurveWithPanel(CurveTypes::Parametric3D, QStringLiteral("SIN(t)"), QStringLiteral("t"),
                                   QStringLiteral("0"), QStringLiteral("1"));
  Space->xExpression = QStringLiteral("COS(t)");
  Space->zExpression = QStringLiteral("t/4");
  TDPanelFormu* P3 = PanelOf(Space);
  P3->ShowFanWei = false;
  Space->UpdateFormulaPanel();
  ASSERT_EQ(P3->Mode, 3);
  EXPECT_EQ(P3->ZLine->Text, QStringLiteral("z=t/4"));
  EXPECT_EQ(P3->ZLine->Position, PointMake(P3->Left + E / 2, P3->Top + 2 * E, 0));
  EXPECT_EQ(P3->RangeLine->Position, PointMake(P3->Left + E / 4, P3->Top + 3 * E, 0));
  // The brace grows by 0.7 of the scale for each equation line: 1.4 for two lines, 2.1 for three.
  EXPECT_FLOAT_EQ(P3->Brace->Scale.Y, 2.1f * S);
  EXPECT_FALSE(P3->RangeLine->Visible);
  // A hidden range line still takes up its row, so the height is three equations plus one, the
  // same as if the range were shown.
  EXPECT_EQ(P3->Height, RoundToInt(4 * H * S));
  const int Widest = std::max({Services.FontRoman->TextWidth(QStringLiteral("x=COS(t)")),
                               Services.FontRoman->TextWidth(QStringLiteral("y=SIN(t)")),
                               Services.FontRoman->TextWidth(QStringLiteral("z=t/4"))});
  EXPECT_EQ(P3->Width, RoundToInt(Widest * 2.5 * S));

  // Back to one line: the system's lines go, and the range of a one-line panel follows ShowFanWei.
  Space->funtype = CurveTypes::ExplicitX;
  // Expression is still SIN(t), and it becomes the whole right side once the type has no x or z
  // part. ShowFanWei is still false from above, so no range follows the equation.
  Space->UpdateFormulaPanel();
  EXPECT_EQ(P3->Mode, 1);
  EXPECT_EQ(P3->HudText->Count(), 0);
  EXPECT_EQ(P3->Brace, nullptr);
  EXPECT_EQ(P3->HudText->Text, QStringLiteral("y=SIN(t)"));

  // Colour and visibility follow the panel's.
  P1->FontColor = 0x0000FF;
  P1->SetVisible(false);
  Page.RecalcAll();
  EXPECT_EQ(P1->HudText->ModulateColor, ColorMake(1, 0, 0, 1));
  EXPECT_FALSE(P1->HudText->Visible);
}

// Two curves use the same variable: the first panel shows its texts as typed, the second, made
// with ShowAsValue, shows values. With a = 2 the upper bound a+1 reads 3.
TEST_F(FormulaPanelsTest, PanelTextFollowsTheFormulaAndTheVariables)
{
  auto* A = Add(new FixedMeasure());
  A->VarName = QStringLiteral("a");
  A->Value = 2;
  TD2Curve* Typed = CurveWithPanel(CurveTypes::ExplicitX, QStringLiteral("a*x"), QStringLiteral("x"),
                                   QStringLiteral("-a"), QStringLiteral("a"));
  TD2Curve* Valued = CurveWithPanel(CurveTypes::Parametric2D, QStringLiteral("a*t"), QStringLiteral("t"),
                                    QStringLiteral("0"), QStringLiteral("a+1"), true);
  EXPECT_EQ(PanelOf(Typed)->HudText->Text, QStringLiteral("y=a*x,  -a<x<a"));
  EXPECT_EQ(PanelOf(Valued)->RangeLine->Text, QStringLiteral("(0<t<3)"));

  // A variable changes: the panel that shows values follows on the next pass, the other keeps the
  // texts as typed.
  A->Value = 1.23456f;
  // The bound is now 1.23456 + 1 = 2.23456, shown with two decimals as 2.23.
  Page.RecalcAll();
  EXPECT_EQ(PanelOf(Valued)->RangeLine->Text, QStringLiteral("(0<t<2.23)"));
  EXPECT_EQ(PanelOf(Typed)->HudText->Text, QStringLiteral("y=a*x,  -a<x<a"));
  EXPECT_EQ(Typed->RangeText(), QStringLiteral("-a<x<a"));
  EXPECT_EQ(Valued->RangeText(), QStringLiteral("0<t<2.23"));

  // The formula changes (as the curve dialog changes it): the panel takes it at once.
  Typed->Expression = QStringLiteral("x^3");
  Typed->xMaxS = QStringLiteral("4");
  // No recalculation runs here; this call alone carries the new formula to the panel. The lower
  // bound was not touched, so it still reads -a beside the new 4.
  Typed->UpdateFormulaPanel();
  EXPECT_EQ(PanelOf(Typed)->HudText->Text, QStringLiteral("y=x^3,  -a<x<4"));
  PanelOf(Typed)->ShowFanWei = false;
  Typed->UpdateFormulaPanel();
  EXPECT_EQ(PanelOf(Typed)->HudText->Text, QStringLiteral("y=x^3"));

  // A panel that follows values makes no new nodes on each pass.
  TGLHUDText* Range = PanelOf(Valued)->RangeLine;
  Page.RecalcAll();
  EXPECT_EQ(PanelOf(Valued)->RangeLine, Range);
  EXPECT_EQ(PanelOf(Valued)->HudText->Count(), 3);
}

TEST_F(FormulaPanelsTest, ACurveWithItsPanelSavedAndReloadedKeepsTheLink)
{
  TD2Curve* Curve = CurveWithPanel(CurveTypes::Parametric2D, QStringLiteral("SIN(t)"), QStringLiteral("t"),
                                   QStringLiteral("0"), QStringLiteral("1"));
  Curve->xExpression = QStringLiteral("t");
  TDPanelFormu* Panel = PanelOf(Curve);
  // Both flags are turned round from what the helper left, so a reload that lost them would fail
  // the checks below.
  Panel->ShowFanWei = false;
  Panel->ShowAsValue = true;
  Panel->SetLeft(300);
  Panel->SetTop(200);
  Curve->UpdateFormulaPanel();
  const QString Element = WrittenElement(*Panel);
  EXPECT_TRUE(Element.contains(QStringLiteral("ShowAsValue=\"是\""))) << Element.toStdString();
  EXPECT_TRUE(Element.contains(QStringLiteral("ShowFanWei=\"否\""))) << Element.toStdString();

  // The file is in code page 936, so it is decoded before the search. The link is written as the
  // panel's index on the page, which is 0 because the panel was added first.
  const QByteArray Saved = Page.BuildXml()->SaveToBytes();
  EXPECT_TRUE(FromCP936(Saved).contains(QStringLiteral("FunPanel=\"0\""))) << Saved.toStdString();
  Page.ClearAll();
  ASSERT_TRUE(Page.LoadFromString(Saved, true, false));
  ASSERT_EQ(Page.Count(), 2);
  auto* Loaded = static_cast<TD2Curve*>(Page.Item(1));
  auto* LoadedPanel = static_cast<TDPanelFormu*>(Page.Item(0));
  ASSERT_TRUE(LoadedPanel->IsClass(&TDPanelFormu::ClassInfo));
  EXPECT_EQ(Loaded->FunPanel, LoadedPanel);
  EXPECT_EQ(LoadedPanel->Curve, Loaded);
  EXPECT_EQ(LoadedPanel->Mode, 2);
  EXPECT_FALSE(LoadedPanel->ShowFanWei);
  EXPECT_TRUE(LoadedPanel->ShowAsValue);
  EXPECT_EQ(LoadedPanel->Left, 300);
  EXPECT_EQ(LoadedPanel->HudText->Text, QStringLiteral("x=t"));
  EXPECT_EQ(LoadedPanel->YLine->Text, QStringLiteral("y=SIN(t)"));
  EXPECT_FALSE(LoadedPanel->RangeLine->Visible);
  // A pass over the loaded page must leave the saved form unchanged, so a second save has to match
  // the first exactly.
  Page.RecalcAll();
  EXPECT_EQ(Page.BuildXml()->SaveToBytes().toStdString(), Saved.toStdString());

  // The panel goes with its curve.
  Delete(Loaded);
  EXPECT_EQ(Page.Count(), 0);
}

TEST_F(FormulaPanelsTest, OlderPanelNameAndPanelsWithoutTheirCurve)
{
  // The older element name makes a formula panel, and a curve links it; a panel that no curve
  // names cannot stand and is dropped; a curve naming something else has no panel.
  QByteArray Document = DocumentOf("");
  // FunPanel counts elements from 0 in document order. The first curve names the older panel
  // element at 0, nothing names the panel at 2, and the last curve names the point at 3.
  Document.replace("</Vexlor>", ToCP936(QStringLiteral(
      "<TD2CurvePanel/><TD2Curve Expression=\"x\" funtype=\"直角坐标方程1\" SelfvarName=\"x\" xMinS=\"0\" "
      "xMaxS=\"1\" FunPanel=\"0\"/><TDPanelFormu/><TDPoint/><TD2Curve Expression=\"x\" FunPanel=\"3\"/>"
      "</Vexlor>")));
  ASSERT_TRUE(Page.LoadFromString(Document, true, false));
  // Five elements are read and the unlinked panel is dropped. The point therefore moves from index
  // 3 to 2 and the last curve from 4 to 3.
  ASSERT_EQ(Page.Count(), 4);
  auto* Panel = dynamic_cast<TDPanelFormu*>(Page.Item(0));
  ASSERT_NE(Panel, nullptr);
  auto* Curve = static_cast<TD2Curve*>(Page.Item(1));
  EXPECT_EQ(Panel->Curve, Curve);
  EXPECT_EQ(Panel->HudText->Text, QStringLiteral("y=x,  0<x<1"));
  EXPECT_EQ(static_cast<TD2Curve*>(Page.Item(3))->FunPanel, nullptr);
  EXPECT_TRUE(Page.Item(2)->IsClass(&TDPoint::ClassInfo));
}

// The page holds two labels, on a line and on an ellipse, and one curve with its panel. The saved
// text has to survive both the reload and the undo unchanged.
TEST_F(FormulaPanelsTest, SaveReloadAndUndoKeepBothKinds)
{
  THistory History;
  TDLine2P* L = Segment(0, 2, 1, 3);
  Add(TDFunFx::CreateForObject(L));
  Add(TDFunFx::CreateForObject(Add(TDTuoYuan::CreateWithAxes(5, 4))));
  CurveWithPanel(CurveTypes::Parametric3D, QStringLiteral("t"), QStringLiteral("t"), QStringLiteral("0"),
                 QStringLiteral("1"), true);
  const TRoundTrip Texts = SaveReloadAndUndo(Page, Services, History);
  EXPECT_EQ(Texts.Reloaded, Texts.Saved);
  EXPECT_EQ(Texts.Undone, Texts.Saved);
  const struct {
    const char* Text;
    int Count;
  } Written[] = {{"<TDFunFx ", 2}, {"FunLine=", 2}, {"<TDPanelFormu ", 1}, {"FunPanel=", 1}};
  // The space after a tag name keeps longer names that begin the same way from being counted. Each
  // label writes one FunLine, and the one curve writes one FunPanel.
  for (const auto& W : Written)
    EXPECT_EQ(Texts.Saved.count(QString::fromLatin1(W.Text)), W.Count) << W.Text;
  Page.RecalcAll();
  // The labels are looked up on the page again, since the objects may have been made anew. Their
  // drawn texts must come back in page order.
  QStringList Shown;
  for (TShapeObj* Obj : Page.Objects())
    if (auto* Label = dynamic_cast<TDFunFx*>(Obj))
      Shown.append(Label->HudText->Text);
  EXPECT_EQ(Shown, QStringList({QStringLiteral("y=1x+2"), QStringLiteral("x^2/25+y^2/16=1")}));
}

}  // namespace
