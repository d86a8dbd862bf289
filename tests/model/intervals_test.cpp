// Interval marks: the drawn ends, dots and holes and the panel's text for chosen ends, ends that
// fail or cross, ends that follow a variable, the size drag, the stored keys, and a figure that
// survives a save, a reload and an undo.
#include "kind_keys.h"
#include "round_trip.h"

#include "model/History.h"
#include "model/kinds/intervals.h"
#include "model/kinds/variables.h"
#include "scene/Scene.h"

#include <functional>

namespace {

class IntervalsTest : public KindPageFixture {
protected:
  IntervalsTest() { IntervalHeightStep = [] { return 2; }; }  // bars at 1.0
  ~IntervalsTest() override { IntervalHeightStep = Saved; }

  // A mark from X1 to X2 with its signs and its text panel, added to the page as the interval
  // dialog adds them.
  TDInEqu* Mark(const char* X1, const char* X2, const QString& L = InEquSigns::Closed,
                const QString& R = InEquSigns::Open)
  {
    auto* M = static_cast<TDInEqu*>(Page.AddObject(new TDInEqu()));
    M->x1Str = QString::fromUtf8(X1);
    M->x2Str = QString::fromUtf8(X2);
    M->InEquL = L;
    M->InEquR = R;
    auto* P = static_cast<TDPanel*>(Page.AddObject(new TDPanel()));
    P->Text = Page.NewName(QStringLiteral("区间文字标记"), QStringLiteral("A1A2A3"));
    M->DispPanel = P;
    return M;
  }
  void Passes()
  {
    Page.RecalcAll();
    Page.RefreshAll();
  }
  // The bar's nodes as (x y) pairs, to 3 decimals.
  static QString Bar(const TDInEqu& M)
  {
    QStringList S;
    for (const TGLLinesNode& N : M.MarkLines->Nodes()) {
      EXPECT_FLOAT_EQ(N.Z, TDInEqu::MarkDepth);
      S << QStringLiteral("(%1 %2)").arg(N.X, 0, 'f', 3).arg(N.Y, 0, 'f', 3);
    }
    return S.join(' ');
  }
  // The dots: "-" hidden, "o" hollow, "*" solid; each shown one with its x.
  static QString Dots(const TDInEqu& M)
  {
    auto Dot = [](const TGLDisk* D, const TGLDisk* Hole) {
      if (!D->VisibleInTree())
        return QStringLiteral("-");
      return QStringLiteral("%1%2").arg(Hole->Visible ? 'o' : '*').arg(D->Position.X, 0, 'f', 2);
    };
    return Dot(M.LeftDisk, M.LeftHole) + ' ' + Dot(M.RightDisk, M.RightHole);
  }

  std::function<int()> Saved = IntervalHeightStep;
};

}  // namespace

TEST_F(IntervalsTest, DrawnEndsDotsAndTextForChosenEnds)
{
  struct Case {
    const char* What;
    const char *X1, *X2;
    QString L, R;
    bool LeftInfinite, RightInfinite, ShowAsValue;
    bool Exist;
    const char *Bar, *Dots, *Inequality, *Interval;
  } Cases[] = {
      {"closed left, open right", "-2", "3", "≤", "<", false, false, false, true,
       "(-2.000 0.050) (-2.000 1.000) (3.000 1.000) (3.000 0.050)", "*-2.00 o3.00", "-2≤x<3", "[-2,3)"},
      {"open left, closed right", "-2", "3", "<", "≤", false, false, false, true,
       "(-2.000 0.050) (-2.000 1.000) (3.000 1.000) (3.000 0.050)", "o-2.00 *3.00", "-2<x≤3", "(-2,3]"},
      {"unbounded left", "-2", "3", "<", "≤", true, false, false, true,
       "(-1.500 1.000) (3.000 1.000) (3.000 0.050)", "- *3.00", "x≤3", "(-∞,3]"},
      {"unbounded right", "1/2", "3", "<", "≤", false, true, false, true,
       "(0.500 0.050) (0.500 1.000) (5.000 1.000)", "o0.50 -", "1/2<x", "(1/2,∞)"},
      {"unbounded right, values", "1/2", "3", "<", "≤", false, true, true, true,
       "(0.500 0.050) (0.500 1.000) (5.000 1.000)", "o0.50 -", "0.5<x", "(0.5,∞)"},
      {"both unbounded", "-2", "3", "≤", "≤", true, true, false, true, "", "- -", "x∈R", "(-∞,∞)"},
      {"values to 2 decimals", "π", "2*π", "≤", "<", false, false, true, true,
       "(3.142 0.050) (3.142 1.000) (6.283 1.000) (6.283 0.050)", "*3.14 o6.28", "3.14≤x<6.28", "[3.14,6.28)"},
      {"a single point", "1", "1", "≤", "≤", false, false, false, true,
       "(1.000 0.050) (1.000 1.000) (1.000 1.000) (1.000 0.050)", "*1.00 *1.00", "1≤x≤1", "[1,1]"},
      // An end that does not evaluate (or evaluates to no number) draws nothing; the text keeps
      // the formula texts, also where it would show values.
      {"an end that fails", "sqrt(-1)", "3", "≤", "<", false, false, true, false, "", "- -", "sqrt(-1)≤x<3",
       "[sqrt(-1),3)"},
      {"an end of no number", "1/0", "3", "≤", "<", false, false, false, false, "", "- -", "1/0≤x<3", "[1/0,3)"},
      // The formula of an unbounded side is not used.
      {"a failing end not needed", "ln(0)", "3", "<", "<", true, false, false, true,
       "(-1.500 1.000) (3.000 1.000) (3.000 0.050)", "- o3.00", "x<3", "(-∞,3)"},
      // Ends that cross bound no number: nothing is drawn, the text stands as typed.
      {"ends that cross", "5", "3", "≤", "<", false, false, true, false, "", "- -", "5≤x<3", "[5,3)"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    TDInEqu* M = Mark(C.X1, C.X2, C.L, C.R);
    M->LeftInfinite = C.LeftInfinite;
    M->RightInfinite = C.RightInfinite;
    M->ShowAsValue = C.ShowAsValue;
    Passes();
    EXPECT_EQ(M->Exist, C.Exist);
    EXPECT_EQ(Bar(*M), QString::fromUtf8(C.Bar));
    EXPECT_EQ(M->MarkLines->Visible, C.Exist && !(C.LeftInfinite && C.RightInfinite));
    EXPECT_EQ(Dots(*M), QString::fromUtf8(C.Dots));
    EXPECT_TRUE(std::isfinite(M->X1) && std::isfinite(M->X2));
    EXPECT_EQ(M->GetValueText(), QString::fromUtf8(C.Inequality));
    EXPECT_EQ(M->DispPanel->DisplayText, QString::fromUtf8(C.Inequality));
    EXPECT_EQ(M->DispPanel->FontName, QStringLiteral("Times New Roman"));
    M->IntervalNotation = true;
    Passes();
    EXPECT_EQ(M->DispPanel->DisplayText, QString::fromUtf8(C.Interval));
    EXPECT_EQ(M->DispPanel->FontName, QStringLiteral("楷体"));
  }
}

TEST_F(IntervalsTest, TheMarkFollowsAVariable)
{
  auto* Ctrl = static_cast<TDAminateCtrl*>(Page.AddObject(new TDAminateCtrl()));
  TDVar* A = TDVar::CreateWithCtrl(Ctrl, QStringLiteral("a"));
  A->MinValue = -4;
  A->MaxValue = 4;
  A->tMaxValue = 1;
  Page.AddObject(A);
  TDInEqu* M = Mark("a", "a+2");
  TDInEqu* Below = Mark("a", "1", InEquSigns::Open, InEquSigns::Open);
  M->ShowAsValue = true;
  M->PenColor = 0x0000FF;
  Passes();
  EXPECT_EQ(Bar(*M), QStringLiteral("(-4.000 0.050) (-4.000 1.000) (-2.000 1.000) (-2.000 0.050)"));
  EXPECT_EQ(M->DispPanel->DisplayText, QStringLiteral("-4≤x<-2"));
  EXPECT_EQ(M->DispPanel->FontColor, 0x0000FF);
  EXPECT_EQ(M->MarkLines->LineColor, ColorFromWin(0x0000FF, 1));

  // The controller moves: the recalculation alone moves the ends and rewrites the text.
  struct Step {
    double Ctrl;
    const char *Bar, *Text, *Dots;
    bool BelowDrawn;
  } Steps[] = {
      {0.5, "(0.000 0.050) (0.000 1.000) (2.000 1.000) (2.000 0.050)", "0≤x<2", "*0.00 o2.00", true},
      {0.75, "(2.000 0.050) (2.000 1.000) (4.000 1.000) (4.000 0.050)", "2≤x<4", "*2.00 o4.00", false},
      {0.25, "(-2.000 0.050) (-2.000 1.000) (0.000 1.000) (0.000 0.050)", "-2≤x<0", "*-2.00 o0.00", true},
  };
  for (const Step& S : Steps) {
    SCOPED_TRACE(S.Ctrl);
    Ctrl->Value = S.Ctrl;
    Page.RecalcAll();
    EXPECT_EQ(Bar(*M), QString::fromUtf8(S.Bar));
    EXPECT_EQ(M->DispPanel->DisplayText, QString::fromUtf8(S.Text));
    EXPECT_EQ(Dots(*M), QString::fromUtf8(S.Dots));
    // The other mark's left end passes its right end and comes back.
    EXPECT_EQ(Below->Exist, S.BelowDrawn);
    EXPECT_EQ(Below->MarkLines->NodeCount(), S.BelowDrawn ? 4 : 0);
    EXPECT_EQ(Below->DispPanel->DisplayText, QStringLiteral("a<x<1"));
  }
}

TEST_F(IntervalsTest, DragSizeChangesTheHeightAndTheUnboundedSide)
{
  const int S = 54;  // pixels per unit
  ASSERT_EQ(Services.PixelScale, S);
  TDInEqu* M = Mark("0", "2");
  Passes();
  auto Drag = [&](int X, int Y) { M->DragSize(X, Y); };
  Services.LastDragX = 100;
  Services.LastDragY = 200;

  // Up by PixelScale pixels raises the bar by 1; horizontal motion of a bounded mark changes
  // nothing but follows the mouse.
  Drag(100, 200 - S);
  EXPECT_FLOAT_EQ(M->HeightValue, 2);
  EXPECT_EQ(Services.LastDragY, 200 - S);
  EXPECT_EQ(Bar(*M), QStringLiteral("(0.000 0.050) (0.000 2.000) (2.000 2.000) (2.000 0.050)"));
  Drag(100 + 3 * S, 200);
  EXPECT_FLOAT_EQ(M->HeightValue, 1);
  EXPECT_FLOAT_EQ(M->WidthValue, 4.5f);
  EXPECT_EQ(Services.LastDragX, 100 + 3 * S);

  // Unbounded to the right: the width follows the mouse, held at 1; it grows again only once the
  // mouse is back past the place where it was held.
  M->RightInfinite = true;
  Services.LastDragX = 500;
  struct Step {
    int X;
    float Width;
    int LastDragX;
  } Steps[] = {
      {500 + S, 5.5f, 500 + S},
      {500 - 4 * S, 1, 500 + S},      // 5.5 - 5 = 0.5: held at 1
      {500 - 5 * S, 1, 500 + S},      // further left: still held
      {500 + S / 2, 1, 500 + S},      // back right, but not past the held place: 1 - 0.5
      {500 + 2 * S, 2, 500 + 2 * S},  // one unit past it
  };
  for (const Step& St : Steps) {
    SCOPED_TRACE(St.X);
    Drag(St.X, 200);
    EXPECT_FLOAT_EQ(M->WidthValue, St.Width);
    EXPECT_EQ(Services.LastDragX, St.LastDragX);
  }
  EXPECT_EQ(Bar(*M), QStringLiteral("(0.000 0.050) (0.000 1.000) (2.000 1.000)"));

  // Unbounded to the left: dragging to the left lengthens it.
  M->RightInfinite = false;
  M->LeftInfinite = true;
  Services.LastDragX = 300;
  Drag(300 - S, 200);
  EXPECT_FLOAT_EQ(M->WidthValue, 3);
  EXPECT_EQ(Bar(*M), QStringLiteral("(-1.000 1.000) (2.000 1.000) (2.000 0.050)"));
}

TEST_F(IntervalsTest, NewMarksTakeTheirHeightFromTheGenerator)
{
  int Next = 0;
  IntervalHeightStep = [&Next] { return Next++; };
  const float Expected[] = {0.8f, 0.9f, 1.0f, 1.1f, 1.2f, 1.3f};
  for (float H : Expected) {
    TDInEqu M;
    EXPECT_FLOAT_EQ(M.HeightValue, H);
  }
  // The program's own source stays within 0..5.
  IntervalHeightStep = Saved;
  for (int I = 0; I < 50; ++I) {
    const int R = IntervalHeightStep();
    EXPECT_GE(R, 0);
    EXPECT_LE(R, 5);
  }
}

TEST_F(IntervalsTest, NameStyleAndSceneNodes)
{
  TDInEqu* M = Mark("-2", "3");
  TDInEqu* N = Mark("-2", "3");
  EXPECT_EQ(M->Text, QStringLiteral("区间图形标记1"));
  EXPECT_EQ(N->Text, QStringLiteral("区间图形标记2"));
  EXPECT_EQ(M->DispPanel->Text, QStringLiteral("区间文字标记1"));
  EXPECT_EQ(M->FontSize, 24);
  EXPECT_EQ(M->MarkLines->Parent(), Page.Root3D());
  EXPECT_EQ(M->MarkLines->TagObject, M);
  EXPECT_TRUE(M->MarkLines->AntiAliased);
  EXPECT_EQ(M->LeftHole->Parent(), M->LeftDisk.get());
  EXPECT_FLOAT_EQ(M->LeftDisk->OuterRadius, 0.07f);
  EXPECT_FLOAT_EQ(M->RightHole->OuterRadius, 0.04f);
  EXPECT_EQ(M->LeftHole->Material.FrontProperties.Diffuse, ColorMake(1, 1, 1));
  // Selected: the bar's nodes show as cubes.
  M->SetSelected(true);
  Passes();
  EXPECT_EQ(M->MarkLines->NodesAspect, TLineNodesAspect::lnaCube);
  EXPECT_EQ(N->MarkLines->NodesAspect, TLineNodesAspect::lnaInvisible);
  // Hidden: neither the bar nor the dots.
  M->SetVisible(false);
  Passes();
  EXPECT_FALSE(M->MarkLines->Visible);
  EXPECT_FALSE(M->LeftDisk->Visible);
  EXPECT_FALSE(M->RightDisk->Visible);
}

TEST_F(IntervalsTest, DeletingThePanelLeavesTheMark)
{
  TDInEqu* M = Mark("-2", "3");
  TDPanel* P = M->DispPanel;
  Passes();
  Page.DeselectAll();
  P->SetSelected(true);
  Page.DeleteSelected();
  ASSERT_TRUE(Page.Has(M));
  EXPECT_EQ(M->DispPanel, nullptr);
  Passes();
  EXPECT_EQ(M->MarkLines->NodeCount(), 4);
  EXPECT_FALSE(WrittenElement(*M).contains(QStringLiteral("DispPanel")));
}

TEST_F(IntervalsTest, StoredKeysAndTheirReadDefaults)
{
  TDInEqu* M = Mark("a+1", "π", InEquSigns::Open, InEquSigns::Closed);
  M->LeftInfinite = true;
  M->HeightValue = 1.25f;
  M->WidthValue = 6;
  M->ShowAsValue = true;
  M->IntervalNotation = true;
  QString Element;
  auto Back = ReadBack<TDInEqu>(*M, &Element);
  for (const char* Key : {R"(x1Str="a+1")", R"(x2Str="π")", R"(InEquL="&lt;")", R"(InEquR="≤")",
                          R"(LeftInfinite="是")", R"(HeightValue="1.25")", R"(widthValue="6")",
                          R"(ShowAsValue="是")", R"(IntervalNotation="是")"})
    EXPECT_TRUE(Element.contains(QString::fromUtf8(Key))) << Key << "\n" << Element.toStdString();
  EXPECT_FALSE(Element.contains(QStringLiteral("RightInfinite")));
  EXPECT_EQ(Back->x1Str, M->x1Str);
  EXPECT_EQ(Back->x2Str, M->x2Str);
  EXPECT_EQ(Back->InEquL, M->InEquL);
  EXPECT_EQ(Back->InEquR, M->InEquR);
  EXPECT_TRUE(Back->LeftInfinite);
  EXPECT_FALSE(Back->RightInfinite);
  EXPECT_FLOAT_EQ(Back->HeightValue, 1.25f);
  EXPECT_FLOAT_EQ(Back->WidthValue, 6);
  EXPECT_TRUE(Back->ShowAsValue);
  EXPECT_TRUE(Back->IntervalNotation);

  // What is left out reads back as the value it stands for; "WidthValue" is the same attribute.
  auto Bare = ReadElement<TDInEqu>(DocumentOf(R"(<TDInEqu WidthValue="2.5"/>)"));
  EXPECT_EQ(Bare->x1Str, QString());
  EXPECT_EQ(Bare->x2Str, QString());
  EXPECT_EQ(Bare->InEquL, QString());
  EXPECT_FALSE(Bare->LeftInfinite);
  EXPECT_FLOAT_EQ(Bare->HeightValue, 0);
  EXPECT_FLOAT_EQ(Bare->WidthValue, 2.5f);
  EXPECT_FALSE(Bare->ShowAsValue);
  EXPECT_FALSE(Bare->IntervalNotation);
  EXPECT_EQ(Bare->DispPanel, nullptr);
  EXPECT_TRUE(Bare->ParentsExist());
  // Ends without formulas take the evaluator's answer for a text that is no expression (0).
  Bare->UpdateAppearance();
  EXPECT_TRUE(Bare->Exist);
  EXPECT_EQ(Bar(*Bare), QStringLiteral("(0.000 0.050) (0.000 0.000) (0.000 0.000) (0.000 0.050)"));
}

TEST_F(IntervalsTest, SaveReloadAndUndoKeepTheMarkWithItsPanel)
{
  Page.NewDocument();
  THistory History;
  auto* Ctrl = static_cast<TDAminateCtrl*>(Page.AddObject(new TDAminateCtrl()));
  TDVar* A = TDVar::CreateWithCtrl(Ctrl, QStringLiteral("a"));
  A->MinValue = 0;
  A->MaxValue = 2;
  A->tMaxValue = 1;
  Page.AddObject(A);
  Ctrl->Value = 0.5;
  TDInEqu* M = Mark("a", "3");
  M->IntervalNotation = true;
  M->ShowAsValue = true;
  TDInEqu* R = Mark("-1", "0", InEquSigns::Open, InEquSigns::Closed);
  R->RightInfinite = true;
  R->HeightValue = 1.3f;
  Passes();
  auto State = [this] {
    QStringList S;
    for (TShapeObj* Obj : Page.Objects()) {
      QString Line = Obj->ClassName() + ' ' + Obj->Text;
      if (auto* I = dynamic_cast<TDInEqu*>(Obj))
        Line += ' ' + Bar(*I) + ' ' + Dots(*I) + ' ' + (I->DispPanel ? I->DispPanel->Text : QString());
      if (auto* P = dynamic_cast<TDPanel*>(Obj))
        Line += ' ' + P->DisplayText + ' ' + P->FontName;
      S << Line;
    }
    return S;
  };
  const QStringList Built = State();
  EXPECT_TRUE(Built.contains(QStringLiteral("TDPanel 区间文字标记1 [1,3) 楷体"))) << Built.join('\n').toStdString();
  EXPECT_TRUE(Built.contains(QStringLiteral("TDPanel 区间文字标记2 -1<x Times New Roman")))
      << Built.join('\n').toStdString();

  const TRoundTrip Texts = SaveReloadAndUndo(Page, Services, History);
  EXPECT_EQ(Texts.Reloaded, Texts.Saved);
  EXPECT_EQ(Texts.Undone, Texts.Saved);
  Passes();
  EXPECT_EQ(State(), Built);
}
