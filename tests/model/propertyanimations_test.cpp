// Property animations: a controller playing a show/hide, a colour and two growth animations on
// the manual clock in every loop mode; the windows, the colour blend and its rounding, degenerate
// windows and colours, lost objects, the solid's one-shot sweep and the region's strips and
// caption, the stored keys (with the visible window's case-blind collision) and a figure of every
// kind through save, reload and undo.
#include "controller_fixture.h"
#include "round_trip.h"

#include "model/geometry/Strips.h"
#include "model/kinds/lines.h"
#include "model/kinds/propertyanimations.h"
#include "model/kinds/regions.h"
#include "model/kinds/revolution.h"
#include "scene/Scene.h"

#include <QFile>

#include <algorithm>
#include <cmath>

namespace {

constexpr TColor Red = 0x0000FF, Blue = 0xFF0000;

class PropertyAnimationsTest : public ControllerFixture {
protected:
  TDAminateVisible* ShowHide(std::initializer_list<TShapeObj*> Objects, float Min, float Max, bool In)
  {
    auto* A = new TDAminateVisible();
    for (TShapeObj* Obj : Objects)
      A->Objects.append(Obj);
    A->minValue = Min;
    A->maxValue = Max;
    A->visibleIn = In;
    return Bound(A);
  }
  // Red to blue on the fill (and label) only.
  TDAminateColor* Recolour(std::initializer_list<TShapeObj*> Objects)
  {
    auto* A = TDAminateColor::CreateWithCtrl(Ctrl);
    for (TShapeObj* Obj : Objects)
      A->Objects.append(Obj);
    A->Color1 = Red;
    A->Color2 = Blue;
    A->AminColor = true;
    A->AminateBrushColor = true;
    return Bound(A);
  }
  // The solid of (1, 0) to (1, 2) about the vertical, swept -180 degrees from 30.
  TDRotateCube* Solid()
  {
    QList<TShapeObj*> Profile = {Point("S", 1, 0), Point("T", 1, 2)};
    auto* S = static_cast<TDRotateCube*>(
        Page.AddObject(TDRotateCubeByPoints::CreateFromPointData(Page.ListToIndexText(Profile, QStringLiteral("-")))));
    S->RotateAng = -180;
    S->StarAng = 30;
    return S;
  }
  // The unit square over 0..1 in n strips.
  TDPlaneJiFen* Region(int N)
  {
    TDPoint* L = Point("L", 0, 0);
    TDPoint* R = Point("R", 1, 0);
    auto* Top = static_cast<TDLine2P*>(Page.AddObject(TDLine2P::CreateFromPoints(Point("U", 0, 1), Point("V", 1, 1))));
    auto* Bottom = static_cast<TDLine2P*>(Page.AddObject(TDLine2P::CreateFromPoints(L, R)));
    Top->LineType = Bottom->LineType = LineTypes::Segment;
    auto* G = static_cast<TDPlaneJiFen*>(Page.AddObject(new TDPlaneJiFen()));
    G->CurveTop = Top;
    G->CurveBottom = Bottom;
    G->PointL = L;
    G->PointR = R;
    G->n = N;
    return G;
  }
  static int Strips(const TDPlaneJiFen& G) { return G.StripMesh->VertexCount() / 4; }
};

// Red to blue at progress P, each channel rounded halves to even.
TColor RedToBlue(double P)
{
  const int R = static_cast<int>(std::nearbyint(255 * (1 - P)));
  const int B = static_cast<int>(std::nearbyint(255 * P));
  return R | B << 16;
}

}  // namespace

TEST_F(PropertyAnimationsTest, APlayingControllerDrivesEveryPropertyAnimationInEveryLoopMode)
{
  struct {
    const QString& Mode;
    int Ticks;
    double Value;
  } const Cases[] = {
      {LoopModes::ToAndFro, 4, 0.25},   {LoopModes::ToAndFro, 16, 1},     {LoopModes::ToAndFro, 20, 0.75},
      {LoopModes::RunOnce, 9, 0.5625},  {LoopModes::RunOnce, 20, 1},      {LoopModes::OneWayUp, 12, 0.75},
      {LoopModes::OneWayUp, 16, 0},     {LoopModes::OneWayUp, 18, 0.125}, {LoopModes::OneWayDown, 1, 1},
      {LoopModes::OneWayDown, 5, 0.75},
  };
  for (const auto& Case : Cases) {
    const std::string What = Case.Mode.toStdString() + " " + std::to_string(Case.Ticks);
    Page.ClearAll();
    Ctrl = static_cast<TDAminateCtrl*>(Page.AddObject(new TDAminateCtrl()));
    Ctrl->LoopMode = Case.Mode;
    TDPoint* Shown = Point("P", 0, 0);
    TDPoint* Coloured = Point("Q", 1, 0);
    ShowHide({Shown}, 0.5f, 1, true);
    Recolour({Coloured});
    TDRotateCube* S = Solid();
    Bound(TDAminateRotateCube::CreateForObject(S, Ctrl));
    TDPlaneJiFen* G = Region(10);
    auto* Strips = Bound(TDAminateRotateCube::CreateForObject(G, Ctrl));
    Page.RecalcAll();

    Play(Case.Ticks);
    ASSERT_EQ(Ctrl->Value, Case.Value) << What;
    const double V = Case.Value;
    EXPECT_EQ(Shown->Visible, V >= 0.5) << What;
    EXPECT_EQ(Coloured->BrushColor, RedToBlue(V)) << What;
    EXPECT_FLOAT_EQ(S->RevolutionBody->StartAngle, float(30 - 180 * V)) << What;
    EXPECT_FLOAT_EQ(S->RevolutionBody->StopAngle, 30) << What;
    const int Count = std::max(1, int(std::ceil(V * 10)));
    EXPECT_EQ(this->Strips(*G), Count) << What;
    EXPECT_EQ(Strips->Text, QStringLiteral("积分区域%1等分").arg(Count)) << What;
  }
}

TEST_F(PropertyAnimationsTest, ShowHideActsInsideItsActiveWindowOnly)
{
  TDPoint* In = Point("A", 0, 0);
  TDPoint* Out = Point("B", 1, 0);
  auto* Inside = ShowHide({In}, 0.5f, 1, true);
  ShowHide({Out}, 0.5f, 1, false);
  Page.RefreshAll();
  EXPECT_EQ(Inside->DisplayText, Inside->Text + QStringLiteral("(A)"));
  struct {
    double V;
    bool Shown;
  } const Steps[] = {{0, false}, {0.25, false}, {0.49, false}, {0.5, true}, {0.75, true}, {1, true}};
  for (const auto& Step : Steps) {
    SetValue(Step.V);
    EXPECT_EQ(In->Visible, Step.Shown) << Step.V;
    EXPECT_EQ(Out->Visible, !Step.Shown) << Step.V;
  }
  // Active over 0.2..0.8: beyond it the state of 0.8 (or of 0.2) stays.
  Inside->ActiveMin = 0.2f;
  Inside->ActiveMax = 0.8f;
  SetValue(0.8);
  EXPECT_TRUE(In->Visible);
  SetValue(0.9);
  EXPECT_TRUE(In->Visible);
  SetValue(0.3);
  EXPECT_FALSE(In->Visible);
  SetValue(0.1);
  EXPECT_FALSE(In->Visible);
  // A visible window of equal ends shows the objects at that value alone.
  Inside->ActiveMin = 0;
  Inside->ActiveMax = 1;
  Inside->minValue = Inside->maxValue = 0.5f;
  SetValue(0.5);
  EXPECT_TRUE(In->Visible);
  SetValue(0.5625);
  EXPECT_FALSE(In->Visible);
}

TEST_F(PropertyAnimationsTest, TheColourBlendRoundsHalvesToEven)
{
  auto* A = TDAminateColor::CreateWithCtrl(Ctrl);
  struct {
    const char* What;
    TColor C1, C2;
    double P;
    TColor Blend;
  } const Cases[] = {
      {"red to blue at the middle: 127.5 to 128", Red, Blue, 0.5, 0x800080},
      {"0 to 253 at the middle: 126.5 to 126", 0, 253, 0.5, 126},
      {"the start", Red, Blue, 0, Red},
      {"the end", Red, Blue, 1, Blue},
      {"equal colours", 0x123456, 0x123456, 0.3, 0x123456},
      {"absent colours (-1) count their low 24 bits", -1, -1, 0.7, 0xFFFFFF},
  };
  for (const auto& C : Cases) {
    A->Color1 = C.C1;
    A->Color2 = C.C2;
    EXPECT_EQ(A->BlendedColor(C.P), C.Blend) << C.What;
  }
  delete A;
}

TEST_F(PropertyAnimationsTest, TheColourAnimationRecoloursFillsLinesAndTransparency)
{
  TDPoint* P = Point("P", 0, 0);
  TDPoint* Q = Point("Q", 1, 0);
  auto* Line = static_cast<TDLine2P*>(Page.AddObject(TDLine2P::CreateFromPoints(P, Q)));
  const TColor LinePen = Line->PenColor;
  auto* Fill = Recolour({P, Line});
  SetValue(0.5);
  EXPECT_EQ(P->BrushColor, 0x800080);
  EXPECT_EQ(P->FontColor, 0x800080);
  EXPECT_EQ(Line->PenColor, LinePen);  // the line colour is not blended
  EXPECT_EQ(Fill->DisplayText, Fill->Text);

  // The line colour, with the end of a curve's gradient := the animation's own PenColor; then
  // the transparency alone.
  Fill->AminateBrushColor = false;
  Fill->AminatePenColor = true;
  Fill->PenColor = 0x00FF00;
  SetValue(0.25);
  EXPECT_EQ(Line->PenColor, RedToBlue(0.25));
  EXPECT_EQ(Line->EndPenColor, 0x00FF00);
  EXPECT_EQ(P->PenColor, RedToBlue(0.25));
  EXPECT_EQ(P->BrushColor, 0x800080);
  Fill->AminColor = false;
  Fill->AminAlpha = true;
  Fill->Alpha1 = 1;
  Fill->Alpha2 = 0.5f;
  SetValue(0.75);
  EXPECT_FLOAT_EQ(P->Alpha, 0.625f);
  EXPECT_EQ(P->PenColor, RedToBlue(0.25));

  // A window of equal ends: the first setting at its value and below, the second above; no NaN.
  Fill->AminColor = true;
  Fill->MinValue = Fill->MaxValue = 0.5f;
  for (double V : {0.25, 0.5, 0.75}) {
    SetValue(V);
    EXPECT_EQ(P->PenColor, V > 0.5 ? Blue : Red) << V;
    EXPECT_FLOAT_EQ(P->Alpha, V > 0.5 ? 0.5f : 1) << V;
  }
}

TEST_F(PropertyAnimationsTest, LostObjects)
{
  TDPoint* P = Point("P", 0, 0);
  TDPoint* Q = Point("Q", 1, 0);
  auto* Colour = Recolour({P, Q});
  auto* Shows = ShowHide({P, Q}, 0.5f, 1, true);
  EXPECT_EQ(Colour->GetObjectNames(), QStringLiteral("P,Q"));
  Page.DeselectAll();
  P->SetSelected(true);
  Page.DeleteSelected();
  EXPECT_EQ(Shows->GetObjectNames(), QStringLiteral("Q"));
  Q->SetSelected(true);
  Page.DeleteSelected();
  // The show/hide animation goes with its last object; the colour animation stays and does nothing.
  EXPECT_FALSE(Page.Objects().contains(Shows));
  ASSERT_TRUE(Page.Objects().contains(Colour));
  EXPECT_TRUE(Colour->Objects.isEmpty());
  SetValue(0.5);
  EXPECT_EQ(Colour->GetObjectNames(), QString());
}

TEST_F(PropertyAnimationsTest, GrowthOfASolidAndOfARegion)
{
  TDRotateCube* S = Solid();
  auto* Sweep = Bound(TDAminateRotateCube::CreateForObject(S, Ctrl));
  EXPECT_TRUE(Sweep->Text.startsWith(QStringLiteral("旋转体动画")));
  SetValue(0.5);
  EXPECT_FLOAT_EQ(S->RevolutionBody->StartAngle, -60);
  EXPECT_FLOAT_EQ(S->RevolutionBody->StopAngle, 30);
  // The next refresh draws the half sweep once; the one after it the whole solid; the next
  // recalculation the half again.
  S->UpdateAppearance();
  EXPECT_FLOAT_EQ(S->RevolutionBody->StartAngle, -60);
  S->UpdateAppearance();
  EXPECT_FLOAT_EQ(S->RevolutionBody->StartAngle, -150);
  Page.RecalcAll();
  EXPECT_FLOAT_EQ(S->RevolutionBody->StartAngle, -60);
  Sweep->rotateValueReverse = true;
  SetValue(0.25);
  EXPECT_FLOAT_EQ(S->RevolutionBody->StartAngle, 30 - 180 * 0.75f);
  S->RotateAng = 90;
  SetValue(0.75);
  EXPECT_FLOAT_EQ(S->RevolutionBody->StartAngle, 30);
  EXPECT_FLOAT_EQ(S->RevolutionBody->StopAngle, 52.5f);

  TDPlaneJiFen* G = Region(10);
  auto* Grow = Bound(TDAminateRotateCube::CreateForObject(G, Ctrl));
  Page.RecalcAll();  // the animation stands before the region's lines: their samples a pass ahead
  struct {
    double V;
    int Strips;
  } const Steps[] = {{0.34, 4}, {0.05, 1}, {0, 1}, {1, 10}};
  for (const auto& Step : Steps) {
    SetValue(Step.V);
    EXPECT_EQ(Strips(*G), Step.Strips) << Step.V;
    // The caption counts the strips drawn: one at progress 0.
    EXPECT_EQ(Grow->Text, QStringLiteral("积分区域%1等分").arg(Step.Strips)) << Step.V;
    EXPECT_EQ(Grow->DisplayText, Grow->Text);
  }
  // Strips over the whole interval, equally wide.
  SetValue(0.34);
  float Low = 1e9f, High = -1e9f;
  for (int I = 0; I < G->StripMesh->VertexCount(); ++I) {
    Low = std::min(Low, G->StripMesh->Vertex(I).Position.X);
    High = std::max(High, G->StripMesh->Vertex(I).Position.X);
  }
  EXPECT_NEAR(Low, 0, 1e-6);
  EXPECT_NEAR(High, 1, 1e-6);

  // Only a solid or a region is driven.
  EXPECT_EQ(TDAminateRotateCube::CreateForObject(Point("X", 0, 0), Ctrl)->AminateObj, nullptr);
}

TEST_F(PropertyAnimationsTest, KeysAndTheirReadDefaults)
{
  TDPoint* P = Point("P", 0, 0);  // 1, after the controller
  TDPoint* Q = Point("Q", 1, 0);  // 2
  // A visible window ending at 0 and an active window ending at 0 read back as they were.
  auto* Shows = ShowHide({P, Q}, 0, 0, true);
  Shows->ActiveMax = 0;
  QString Element;
  auto Shows2 = ReadBack<TDAminateVisible>(*Shows, &Element);
  EXPECT_TRUE(Element.contains(QStringLiteral("PointData=\"1-2-\""))) << Element.toStdString();
  EXPECT_EQ(Shows2->Objects, (QList<TShapeObj*>{P, Q}));
  EXPECT_FLOAT_EQ(Shows2->maxValue, 0);
  EXPECT_FLOAT_EQ(Shows2->ActiveMax, 0);
  EXPECT_TRUE(Shows2->visibleIn);
  EXPECT_FLOAT_EQ(Shows2->MinValue, 0);
  EXPECT_FLOAT_EQ(Shows2->MaxValue, 1);
  Shows->minValue = 0.25f;
  Shows->maxValue = 0.75f;
  Shows->visibleIn = false;
  Shows->ActiveMin = 0.125f;
  Shows->ActiveMax = 1;
  Shows2 = ReadBack<TDAminateVisible>(*Shows, &Element);
  EXPECT_FLOAT_EQ(Shows2->minValue, 0.25f);
  EXPECT_FLOAT_EQ(Shows2->maxValue, 0.75f);
  EXPECT_FALSE(Shows2->visibleIn);
  EXPECT_FLOAT_EQ(Shows2->ActiveMin, 0.125f);
  EXPECT_FLOAT_EQ(Shows2->ActiveMax, 1);
  EXPECT_FALSE(Element.contains(QStringLiteral("ActiveMax"))) << Element.toStdString();
  // The base window keys are the visible window's: one attribute each.
  EXPECT_EQ(Element.count(QStringLiteral("axValue="), Qt::CaseInsensitive), 1) << Element.toStdString();

  auto* Colour = Recolour({Q});
  Colour->Alpha2 = 0.5f;
  auto Colour2 = ReadBack<TDAminateColor>(*Colour, &Element);
  EXPECT_TRUE(Element.contains(QStringLiteral("AminateObjData=\"2-\""))) << Element.toStdString();
  EXPECT_EQ(Colour2->Objects, (QList<TShapeObj*>{Q}));
  EXPECT_EQ(Colour2->Color1, Red);
  EXPECT_EQ(Colour2->Color2, Blue);
  EXPECT_FLOAT_EQ(Colour2->Alpha1, 0);
  EXPECT_FLOAT_EQ(Colour2->Alpha2, 0.5f);
  EXPECT_TRUE(Colour2->AminColor);
  EXPECT_TRUE(Colour2->AminateBrushColor);
  EXPECT_FALSE(Colour2->AminatePenColor);
  EXPECT_FALSE(Colour2->AminAlpha);
  Colour->Color1 = 0;
  EXPECT_EQ(ReadBack<TDAminateColor>(*Colour)->Color1, 0);  // black is written, so not read as -1

  TDRotateCube* S = Solid();
  auto* Sweep = Bound(TDAminateRotateCube::CreateForObject(S, Ctrl));
  Sweep->rotateValueReverse = true;
  auto Sweep2 = ReadBack<TDAminateRotateCube>(*Sweep, &Element);
  EXPECT_EQ(Sweep2->AminateObj, S);
  EXPECT_TRUE(Sweep2->rotateValueReverse);

  // Absent keys.
  auto Bare = ReadElement<TDAminateVisible>(DocumentOf("<TDAminateVisible/>"));
  EXPECT_FLOAT_EQ(Bare->maxValue, 0);
  EXPECT_FLOAT_EQ(Bare->ActiveMax, 1);
  EXPECT_TRUE(Bare->visibleIn);
  EXPECT_FALSE(Bare->ParentsExist());
  auto BareColour = ReadElement<TDAminateColor>(DocumentOf("<TDAminateColor/>"));
  EXPECT_EQ(BareColour->Color1, -1);
  EXPECT_EQ(BareColour->Color2, -1);
  EXPECT_TRUE(BareColour->AminatePenColor && BareColour->AminateBrushColor && BareColour->AminColor &&
              BareColour->AminAlpha);
  BareColour->Recalc();
  // A driven object of another kind reads as none, and the animation cannot stand.
  auto Other = ReadElement<TDAminateRotateCube>(DocumentOf(R"(<TDAminateRotateCube AminateCtrl="0" AminateObj="1"/>)"));
  EXPECT_EQ(Other->AminateObj, nullptr);
  EXPECT_FALSE(Other->ParentsExist());
  Other->Recalc();
}

TEST_F(PropertyAnimationsTest, SaveReloadAndUndoKeepEveryKind)
{
  THistory History;
  TDPoint* P = Point("P", 0, 0);
  ShowHide({P}, 0.25f, 0, true);
  auto* Colour = Recolour({P});
  Colour->AminAlpha = true;
  Colour->Alpha2 = 0.5f;
  Bound(TDAminateRotateCube::CreateForObject(Solid(), Ctrl));
  Bound(TDAminateRotateCube::CreateForObject(Region(4), Ctrl));
  SetValue(0.5);
  const TRoundTrip Texts = SaveReloadAndUndo(Page, Services, History);
  for (const char* Kind : {"<TDAminateVisible", "<TDAminateColor", "<TDAminateRotateCube"})
    EXPECT_TRUE(Texts.Saved.contains(QString::fromLatin1(Kind))) << Kind;
  EXPECT_EQ(Texts.Saved.count(QStringLiteral("<TDAminateRotateCube")), 2);
  EXPECT_EQ(Texts.Reloaded, Texts.Saved);
  EXPECT_EQ(Texts.Undone, Texts.Saved);
  // Read back, the animations act as before.
  Page.RecalcAll();
  auto* Loaded = static_cast<TDPoint*>(Page.Item(Page.IndexOfName(QStringLiteral("P"))));
  ASSERT_NE(Loaded, nullptr);
  EXPECT_EQ(Loaded->BrushColor, 0x800080);
  EXPECT_FALSE(Loaded->Visible);  // 0.5 lies outside the visible window 0.25..0
  EXPECT_FLOAT_EQ(Loaded->Alpha, 0.25f);
}

TEST_F(PropertyAnimationsTest, ADegenerateDocumentLoadsAndPlaysWithoutANaN)
{
  QFile Seed(QStringLiteral(VEXLOR_TEST_FIXTURES "/../../fuzz/seeds/loader/property_animation_kinds"));
  ASSERT_TRUE(Seed.open(QIODevice::ReadOnly));
  ASSERT_TRUE(Page.LoadFromString(Seed.readAll(), true, false));
  Page.DeleteOrphans();
  Page.RefreshAll();
  for (TShapeObj* Obj : Page.Objects())
    if (auto* C = dynamic_cast<TDAminateCtrl*>(Obj))
      C->Playing = true;
  for (int I = 0; I < 20; ++I)
    AdvanceFrame(Page, 0.125);
  Page.RefreshAll();
  QStringList Kinds;
  for (TShapeObj* Obj : Page.Objects()) {
    Kinds.append(Obj->ClassName() + QLatin1Char(' ') + Obj->Text);
    EXPECT_TRUE(std::isfinite(Obj->Alpha)) << Obj->Text.toStdString();
    if (auto* S = dynamic_cast<TDRotateCube*>(Obj)) {
      EXPECT_TRUE(std::isfinite(S->RevolutionBody->StartAngle));
      EXPECT_TRUE(std::isfinite(S->RevolutionBody->StopAngle));
    }
  }
  // The animation of a point (not a solid or a region) is gone; the colour animation without
  // objects stays.
  EXPECT_FALSE(Kinds.join('\n').contains(QStringLiteral("TDAminateRotateCube k"))) << Kinds.join('\n').toStdString();
  EXPECT_TRUE(Kinds.contains(QStringLiteral("TDAminateColor d"))) << Kinds.join('\n').toStdString();
  const QString Saved = FromCP936(Page.BuildXml()->SaveToBytes());
  EXPECT_FALSE(Saved.contains(QStringLiteral("nan"), Qt::CaseInsensitive)) << Saved.toStdString();
  EXPECT_FALSE(Saved.contains(QStringLiteral("inf"), Qt::CaseInsensitive)) << Saved.toStdString();
}
