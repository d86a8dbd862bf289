// Texts on curves: the anchor at a parameter on lines (reversed ones too) and on sampled curves,
// the label's place on the screen, dragging along lines and curves of several pieces with the
// label kept within reach of the mouse, names and parameters of new labels, the selection copy,
// the stored keys, and save, reload and undo.
#include "model/kinds/curvetexts.h"

#include "point_line_fixture.h"
#include "round_trip.h"

#include "model/History.h"
#include "model/Services.h"
#include "model/kinds/conics.h"
#include "scene/Scene.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cmath>

namespace {

class CurveTextsTest : public PointLineFixture {
protected:
  CurveTextsTest() { SeedTextOnTraceRandom(1); }
  template <class T> T* Add(T* Obj) { return static_cast<T*>(Page.AddObject(Obj)); }
  void Pass()
  {
    Page.RecalcAll();
    Page.RefreshAll();
  }
  // The unrounded window pixel of a model point (y downwards).
  TAffineVector PixelOf(const TAffineVector& P) const
  {
    TAffineVector S;
    Services.AffineModelToScreen(Services.GLDummyJin->LocalToAbsolute(PointMake(P)).Affine(), S);
    return S;
  }
  static QPoint Rounded(const TAffineVector& S) { return {RoundToInt(S.X), RoundToInt(S.Y)}; }
  // Where the label is drawn, as a window pixel.
  static TAffineVector Shown(const TDTextOnTrace& L) { return {L.LabelHud->Position.X, L.LabelHud->Position.Y, 0}; }
  static double Distance(const TAffineVector& A, const TAffineVector& B) { return std::hypot(A.X - B.X, A.Y - B.Y); }
  // A label on T at K with no offset.
  TDTextOnTrace* Label(TDTrace* T, float K)
  {
    auto* L = Add(TDTextOnTrace::CreateOnTrace(T));
    L->k = K;
    Pass();
    return L;
  }
  // Samples along y = 0.5 from x = 0 in steps of 0.5, in pieces of the given sizes.
  TDTrace* Curve(std::initializer_list<int> Pieces)
  {
    auto* T = Add(new TDTrace());
    int I = 0;
    for (int Size : Pieces)
      for (int J = 0; J < Size; ++J, ++I) {
        T->AppendSample(I * 0.5f, 0.5f + (J == 0 ? 0 : 0.25f * (I % 2)), 0);
        if (J == 0 && I > 0)
          T->Samples.last().W = 1;
      }
    T->UpdateLines();
    return T;
  }
};

constexpr double PixelTolerance = 1e-3;

}  // namespace

TEST_F(CurveTextsTest, AnchorAtParametersOnLinesAndCurves)
{
  TDLine2P* Segment = AddLine({0, 0, 0}, {4, 0, 0});
  TDLine2P* Reversed = AddLine({0, 1, 0}, {4, 1, 0});
  Reversed->Reverse();  // a two-point line exchanges its points
  TDLine* Turned = static_cast<TDLine*>(Add(new TDLine()));
  Turned->SetPoint1(VectorMake(0, 2, 0));
  Turned->SetPoint2(VectorMake(4, 2, 0));
  Turned->Reversed = true;  // Direction runs from the second end to the first
  TDTrace* Samples = Curve({11});

  const struct {
    TDTrace* Carrier;
    float K;
    TAffineVector At;
  } Cases[] = {
      {Segment, 0, {0, 0, 0}},   {Segment, 0.5f, {2, 0, 0}},  {Segment, 1, {4, 0, 0}},
      {Segment, 1.5f, {6, 0, 0}},  // on the extension
      {Reversed, 0, {4, 1, 0}},  {Reversed, 0.5f, {2, 1, 0}}, {Reversed, 1, {0, 1, 0}},
      {Turned, 0, {0, 2, 0}},    {Turned, 0.5f, {-2, 2, 0}},  {Turned, 1, {-4, 2, 0}},
      {Samples, 0, {0, 0.5f, 0}}, {Samples, 0.5f, {2.5f, 0.75f, 0}}, {Samples, 1, {5, 0.5f, 0}},
      {Samples, 0.34f, {1.5f, 0.75f, 0}},
  };
  for (const auto& C : Cases) {
    TDTextOnTrace* L = Label(C.Carrier, C.K);
    L->LabPos = {7, -3, 0};
    Pass();
    TVector4f Q;
    ASSERT_TRUE(L->Anchor(Q));
    EXPECT_NEAR(Q.X, C.At.X, 1e-5) << C.Carrier->Text.toStdString() << " k=" << C.K;
    EXPECT_NEAR(Q.Y, C.At.Y, 1e-5) << C.Carrier->Text.toStdString() << " k=" << C.K;
    const TAffineVector Pixel = PixelOf(C.At);
    EXPECT_NEAR(Shown(*L).X, Pixel.X + 7, PixelTolerance);
    EXPECT_NEAR(Shown(*L).Y, Pixel.Y - 3, PixelTolerance);
    EXPECT_EQ(L->SelectionText->Position, L->LabelHud->Position);
  }

  // On a curve a parameter outside 0 .. 1 leaves the label where it was.
  TDTextOnTrace* L = Label(Samples, 1);
  const TVector4f Was = L->LabelHud->Position;
  L->k = -0.25f;
  Pass();
  TVector4f Q;
  EXPECT_FALSE(L->Anchor(Q));
  EXPECT_EQ(L->LabelHud->Position, Was);

  // The anchor follows the carrier.
  TDTextOnTrace* Middle = Label(Segment, 0.5f);
  MoveLine(Segment, {0, 0, 0}, {8, 2, 0});
  Pass();
  const TAffineVector Pixel = PixelOf({4, 1, 0});
  EXPECT_NEAR(Shown(*Middle).X, Pixel.X, PixelTolerance);
  EXPECT_NEAR(Shown(*Middle).Y, Pixel.Y, PixelTolerance);
}

TEST_F(CurveTextsTest, DraggedOnALineTheLabelStaysWithinReachOfTheMouse)
{
  for (bool Reverse : {false, true}) {
    TDLine2P* Segment = AddLine({0, 0, 0}, {4, 0, 0});
    if (Reverse)
      Segment->Reversed = true;
    TDTextOnTrace* L = Label(Segment, 0.5f);

    // 100 pixels right of the anchor's image: the anchor slides to the point under the mouse
    // (the line runs along x), the label stays at the mouse.
    const TAffineVector Start = PixelOf({2, 0, 0});
    L->DragTo(RoundToInt(Start.X + 100), RoundToInt(Start.Y));
    Pass();
    TVector4f Q;
    ASSERT_TRUE(L->Anchor(Q));
    EXPECT_NEAR(Q.X, 2 + 100 / Services.PixelScale, 0.05) << Reverse;
    EXPECT_NEAR(Q.Y, 0, 1e-5);
    EXPECT_LE(Distance(Shown(*L), PixelOf({Q.X, Q.Y, Q.Z})), L->MaxOffset + 1e-3);
    EXPECT_NEAR(Shown(*L).X, RoundToInt(Start.X + 100), 0.5) << Reverse;

    // 20 pixels above a point of the line: the label is drawn under the mouse.
    const QPoint Above = Rounded(PixelOf({3, 0, 0})) - QPoint(0, 20);
    L->DragTo(Above.x(), Above.y());
    Pass();
    EXPECT_NEAR(Shown(*L).X, Above.x(), PixelTolerance) << Reverse;
    EXPECT_NEAR(Shown(*L).Y, Above.y(), PixelTolerance) << Reverse;
    EXPECT_NEAR(L->LabPos.Y, -20, 0.5);

    // 100 pixels above: at most 30 pixels from the anchor, straight above it.
    const QPoint Far = Rounded(PixelOf({1, 0, 0})) - QPoint(0, 100);
    L->DragTo(Far.x(), Far.y());
    Pass();
    EXPECT_NEAR(std::hypot(L->LabPos.X, L->LabPos.Y), 30, 1e-4);
    EXPECT_NEAR(Shown(*L).X, Far.x(), 0.5);
    EXPECT_NEAR(Shown(*L).Y, PixelOf({1, 0, 0}).Y - 30, 0.5);
  }
}

TEST_F(CurveTextsTest, DraggedOnACurveOfSeveralPiecesTheLabelFollowsTheNearestSample)
{
  TDTrace* T = Curve({4, 3, 5});  // 12 samples in three pieces
  TDTextOnTrace* L = Label(T, 0);
  for (int I : {9, 5, 0, 11, 3}) {
    const TAffineVector Sample = PixelOf(T->Samples.at(I).Affine());
    const QPoint Mouse = Rounded(Sample) + QPoint(4, -6);
    L->DragTo(Mouse.x(), Mouse.y());
    Pass();
    EXPECT_FLOAT_EQ(L->k, I / 11.0f) << I;
    EXPECT_NEAR(Shown(*L).X, Mouse.x(), PixelTolerance) << I;
    EXPECT_NEAR(Shown(*L).Y, Mouse.y(), PixelTolerance) << I;
  }
}

TEST_F(CurveTextsTest, NothingToFollowKeepsTheLabelAndNothingBecomesNaN)
{
  TDLine2P* Point = AddLine({1, 1, 0}, {1, 1, 0});  // no direction
  TDTextOnTrace* OnPoint = Label(Point, 0.3f);
  OnPoint->LabPos = {5, 5, 0};
  OnPoint->DragTo(10, 10);
  EXPECT_FLOAT_EQ(OnPoint->k, 0.3f);
  EXPECT_EQ(OnPoint->LabPos.X, 5);

  auto* Empty = Add(new TDTrace());
  TDTextOnTrace* OnEmpty = Label(Empty, 0.7f);
  OnEmpty->DragTo(10, 10);
  EXPECT_FLOAT_EQ(OnEmpty->k, 0.7f);

  // A document's values that are not numbers or beyond single precision.
  const QByteArray Bytes =
      DocumentOf("<TDTextOnTrace DisplayText=\"q\" k=\"nan\" LabPos_x=\"1e39\" LabPos_y=\"-inf\" LabPos_z=\"nan\"/>");
  auto Loaded = ReadElement<TDTextOnTrace>(Bytes);
  EXPECT_TRUE(std::isfinite(Loaded->k));
  for (float V : {Loaded->LabPos.X, Loaded->LabPos.Y, Loaded->LabPos.Z})
    EXPECT_TRUE(std::isfinite(V));
  EXPECT_EQ(Loaded->DisplayText, QStringLiteral("q"));
  Pass();
  for (TDTextOnTrace* L : {OnPoint, OnEmpty})
    for (float V : {L->LabelHud->Position.X, L->LabelHud->Position.Y, L->k})
      EXPECT_TRUE(std::isfinite(V));
}

TEST_F(CurveTextsTest, NewLabelsNamesParametersAndPlace)
{
  TDLine2P* Segment = AddLine({0, 0, 0}, {4, 0, 0});
  Pass();
  Segment->Text = QStringLiteral("AB");
  auto* First = Add(TDTextOnTrace::CreateOnTrace(Segment));
  auto* Second = Add(TDTextOnTrace::CreateOnTrace(Segment));
  EXPECT_EQ(First->DisplayText, QStringLiteral("l"));
  EXPECT_EQ(Second->DisplayText, QStringLiteral("m"));
  EXPECT_EQ(First->Text, QStringLiteral("AB的标签l"));
  EXPECT_EQ(First->FontName, QStringLiteral("Times New Roman"));
  EXPECT_EQ(First->FontSize, 24);
  EXPECT_EQ(Page.IndexOfName(QStringLiteral("m")), Second->Index);
  EXPECT_NE(First->k, Second->k);
  for (float K : {First->k, Second->k}) {
    EXPECT_GE(K, 0.2f);
    EXPECT_LE(K, 0.398f + 1e-6f);
    EXPECT_FLOAT_EQ(std::round((K - 0.2f) * 500), (K - 0.2f) * 500);  // 0.2 + n / 500
  }

  // Made by the text tool: the anchor under the mouse, the label 10 pixels left of and above it.
  const QPoint Mouse = Rounded(PixelOf({3, 0, 0}));
  auto* AtMouse = Add(TDTextOnTrace::CreateAtMouse(Segment, Mouse.x(), Mouse.y()));
  Pass();
  EXPECT_NEAR(AtMouse->k, 0.75f, 0.01f);
  EXPECT_EQ(AtMouse->LabPos.X, -10);
  EXPECT_EQ(AtMouse->LabPos.Y, -10);
  EXPECT_NEAR(Shown(*AtMouse).X, Mouse.x() - 10, 0.5);
  EXPECT_NEAR(Shown(*AtMouse).Y, Mouse.y() - 10, 0.5);
  EXPECT_EQ(AtMouse->LabelHud->Text, QStringLiteral("n"));
  EXPECT_EQ(AtMouse->LabelHud->BitmapFont, Services.FontRoman);
  EXPECT_FLOAT_EQ(AtMouse->LabelHud->Scale.X, 24 / 32.0f);
  EXPECT_EQ(AtMouse->LabelHud->TagObject, AtMouse);
  EXPECT_TRUE(AtMouse->LabelHud->Pickable);
  EXPECT_FALSE(AtMouse->SelectionText->Pickable);

  // The label takes its carrier's name at every refresh; deleting the carrier deletes its labels
  // and leaves its points.
  Pass();
  EXPECT_EQ(First->Text, Segment->Text + QStringLiteral("的标签l"));
  Segment->SetSelected(true);
  Page.DeleteSelected();
  EXPECT_EQ(Page.Count(), 2);
}

TEST_F(CurveTextsTest, TheSelectionCopyAndVisibility)
{
  TDTextOnTrace* L = Label(AddLine({0, 0, 0}, {4, 0, 0}), 0.5f);
  EXPECT_FALSE(L->SelectionText->Visible);
  L->SetSelected(true);
  Pass();
  EXPECT_TRUE(L->SelectionText->Visible);
  EXPECT_EQ(L->SelectionText->Text, L->DisplayText);
  EXPECT_EQ(L->SelectionText->ModulateColor, ColorMake(1, 0, 1, 1));
  EXPECT_FLOAT_EQ(L->SelectionText->Scale.X, 24 / 28.0f);
  L->SetSelected(false);
  Pass();
  EXPECT_FALSE(L->SelectionText->Visible);

  L->FontColor = 0x00FF00;
  L->SetVisible(false);
  Pass();
  EXPECT_EQ(L->LabelHud->ModulateColor, ColorMake(0, 1, 0, 1));
  EXPECT_FALSE(L->LabelHud->Visible);
  L->SetVisible(true);
  L->Trace->SetExist(false);
  L->Recalc();
  EXPECT_FALSE(L->Exist);
  EXPECT_FALSE(L->LabelHud->Visible);
}

TEST_F(CurveTextsTest, KeysRoundTrip)
{
  TDTextOnTrace* L = Label(AddLine({0, 0, 0}, {4, 0, 0}), 0.25f);
  L->LabPos = {-10, 12.5f, 0};
  L->FontSize = 30;
  L->FontColor = 0x0000FF;
  QString Element;
  auto Back = ReadBack<TDTextOnTrace>(*L, &Element);
  EXPECT_TRUE(Element.contains(QStringLiteral("Trace=\"2\""))) << Element.toStdString();
  EXPECT_TRUE(Element.contains(QStringLiteral("DisplayText=\"l\""))) << Element.toStdString();
  EXPECT_TRUE(Element.contains(QStringLiteral("k=\"0.25\""))) << Element.toStdString();
  EXPECT_TRUE(Element.contains(QStringLiteral("LabPos_x=\"-10\" LabPos_y=\"12.5\""))) << Element.toStdString();
  EXPECT_FALSE(Element.contains(QStringLiteral("LabPos_z"))) << Element.toStdString();
  EXPECT_FALSE(Element.contains(QStringLiteral("FontName"))) << Element.toStdString();
  EXPECT_EQ(Back->DisplayText, L->DisplayText);
  EXPECT_FLOAT_EQ(Back->k, 0.25f);
  EXPECT_FLOAT_EQ(Back->LabPos.X, -10);
  EXPECT_FLOAT_EQ(Back->LabPos.Y, 12.5f);
  EXPECT_EQ(Back->FontName, QStringLiteral("Times New Roman"));
  EXPECT_EQ(Back->FontSize, 30);
  EXPECT_EQ(Back->FontColor, 0x0000FF);
  EXPECT_EQ(Back->Trace, L->Trace);

  // Absent keys: k 0, no offset, nothing to carry it.
  auto Bare = ReadElement<TDTextOnTrace>(DocumentOf("<TDTextOnTrace/>"));
  EXPECT_EQ(Bare->k, 0);
  EXPECT_EQ(Bare->LabPos.X, 0);
  EXPECT_EQ(Bare->Trace, nullptr);
  EXPECT_FALSE(Bare->ParentsExist());
}

TEST_F(CurveTextsTest, SaveReloadAndUndoKeepTheLabels)
{
  THistory History;
  TDLine2P* Segment = AddLine({0, 0, 0}, {4, 0, 0});
  Segment->Reversed = true;
  TDTextOnTrace* OnLine = Label(Segment, 0.5f);
  OnLine->LabPos = {3, -4, 0};
  TDTextOnTrace* OnCurve = Label(Add(TDShuangQiLine::CreateWithAxes(3, 4)), 0.75f);  // on the second branch
  OnCurve->LabPos = {-10, -10, 0};
  Pass();
  const TVector4f LinePlace = OnLine->LabelHud->Position, CurvePlace = OnCurve->LabelHud->Position;
  const int LineAt = OnLine->Index, CurveAt = OnCurve->Index;
  const TRoundTrip Texts = SaveReloadAndUndo(Page, Services, History);
  EXPECT_EQ(Texts.Reloaded, Texts.Saved);
  EXPECT_EQ(Texts.Undone, Texts.Saved);
  EXPECT_EQ(Texts.Saved.count(QStringLiteral("<TDTextOnTrace ")), 2);
  Pass();
  auto* Line = static_cast<TDTextOnTrace*>(Page.Item(LineAt));
  auto* OnTrace = static_cast<TDTextOnTrace*>(Page.Item(CurveAt));
  ASSERT_TRUE(Line->IsClass(&TDTextOnTrace::ClassInfo));
  EXPECT_EQ(Line->LabelHud->Position, LinePlace);
  EXPECT_EQ(OnTrace->LabelHud->Position, CurvePlace);
  EXPECT_EQ(Line->LabelHud->Text, QStringLiteral("l"));
  EXPECT_EQ(OnTrace->LabelHud->Text, QStringLiteral("m"));
}

TEST_F(CurveTextsTest, ADegenerateDocumentOfPanelsLabelsAndTextsLoadsDragsAndSavesWithoutANaN)
{
  QFile Seed(QStringLiteral(VEXLOR_TEST_FIXTURES "/../../fuzz/seeds/loader/panels_and_texts"));
  ASSERT_TRUE(Seed.open(QIODevice::ReadOnly));
  ASSERT_TRUE(Page.LoadFromString(Seed.readAll(), true, false));
  Pass();
  int Texts = 0;
  for (TShapeObj* Obj : Page.Objects())
    if (auto* L = dynamic_cast<TDTextOnTrace*>(Obj)) {
      ++Texts;
      for (const QPoint& Mouse : {QPoint(400, 300), QPoint(-5, 1e6), QPoint(0, 0)}) {
        L->DragTo(Mouse.x(), Mouse.y());
        Pass();
        for (float V : {L->k, L->LabPos.X, L->LabPos.Y, L->LabelHud->Position.X, L->LabelHud->Position.Y})
          EXPECT_TRUE(std::isfinite(V)) << L->DisplayText.toStdString();
        EXPECT_LE(std::hypot(L->LabPos.X, L->LabPos.Y), L->MaxOffset + 1e-3);
      }
    }
  EXPECT_EQ(Texts, 4);  // the one on a point cannot stand
  const QString Saved = FromCP936(Page.BuildXml()->SaveToBytes());
  EXPECT_FALSE(Saved.contains(QStringLiteral("nan"), Qt::CaseInsensitive)) << Saved.toStdString();
  EXPECT_FALSE(Saved.contains(QStringLiteral("inf"), Qt::CaseInsensitive)) << Saved.toStdString();
  EXPECT_FALSE(Saved.contains(QStringLiteral("orphan")));
}
