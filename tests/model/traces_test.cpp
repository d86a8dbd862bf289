// Traces: pieces split where w = 1 and reused without new scene objects, copies and tubes,
// colours, dash patterns and widths in pixels, the filtered sample append of the formula curves,
// selection and hover tubes, trails, stored keys and the three-view projection.
#include "kind_keys.h"

#include "model/kinds/traces.h"

#include <cmath>
#include <memory>

namespace {

// Places TDTrace objects on the fixture's page and checks the lines, copies and tubes built from
// their samples. Many tests write Samples directly and call UpdateLines to cut them into pieces
// before reading Piece, CopyPiece or Pipe; others go through AddSample, which itself decides what
// is kept and where a break goes. A sample's W carries the break: 1 starts a new piece, 0 joins
// the last one. Style and selection are often changed after the pieces exist, to show that the
// change reaches them.
class TracesTest : public KindPageFixture {
protected:
  TDTrace* AddTrace()
  {
    auto* T = static_cast<TDTrace*>(Page.AddObject(new TDTrace()));
    T->UpdateAppearance();
    return T;
  }

  // Samples at x = 0, 1, 2 ... with the given w.
  static void SetSamples(TDTrace& T, std::initializer_list<float> Ws)
  {
    // Samples are only appended below, so without this a second call on the same trace would
    // extend the old curve instead of replacing it.
    T.Samples.clear();
    float X = 0;
    // X is the sample's index, so {0, 0, 1} gives x = 0, 1, 2 and a node's x tells which sample it
    // came from.
    for (float W : Ws)
      T.Samples.append(VectorMake(X++, 0, 0, W));
  }

  // The x of every node of every main piece.
  static QList<QList<float>> PieceXs(const TDTrace& T)
  {
    QList<QList<float>> Pieces;
    // Pieces without nodes count too and come out as empty lists, so a comparison also shows what
    // was left unused.
    for (int I = 0; I < T.PieceCount(); ++I) {
      QList<float> Xs;
      for (const TGLLinesNode& N : T.Piece(I)->Nodes())
        Xs.append(N.X);
      Pieces.append(Xs);
    }
    return Pieces;
  }
};

}  // namespace

TEST_F(TracesTest, NewTraceDefaults)
{
  // Held by the test and not given to the page with AddObject, yet its scene parents are still
  // expected to be the page's roots.
  std::unique_ptr<TDTrace> T(new TDTrace());
  EXPECT_EQ(T->PenColor, 0);
  EXPECT_EQ(T->SampleCount, 10000);
  EXPECT_TRUE(T->SingleColor);
  EXPECT_TRUE(T->Changed);
  EXPECT_FALSE(T->DrawTail);
  EXPECT_EQ(T->xMax, 5);
  EXPECT_EQ(T->PieceCount(), 0);
  EXPECT_EQ(T->TailLines, nullptr);
  EXPECT_EQ(RangeStartDefault, -5);
  EXPECT_EQ(T->PieceLines->Parent(), Page.RootJin());
  EXPECT_EQ(T->CopyLines->Parent(), Page.Root3D());
  EXPECT_EQ(T->SelectionPipes->Parent(), Page.Root3D());
}

TEST_F(TracesTest, PiecesSplitWhereWIsOne)
{
  TDTrace* T = AddTrace();
  // The cases run in this order on one trace. The first breaks at samples 1 and 4 and so makes
  // three pieces; the later ones reuse them, which is why each expectation lists three even when
  // there are no samples.
  struct Case {
    std::initializer_list<float> Ws;
    QList<QList<float>> Pieces;
  } Cases[] = {
      {{0, 1, 0, 0, 1, 0}, {{0}, {1, 2, 3}, {4, 5}}},
      {{1, 0, 0}, {{0, 1, 2}, {}, {}}},  // the first sample starts piece 0 whatever its w; 1 and 2 stay empty
      {{0, 0, 1, 1}, {{0, 1}, {2}, {3}}},
      {{}, {{}, {}, {}}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(testing::Message() << "samples " << C.Ws.size());
    SetSamples(*T, C.Ws);
    T->UpdateLines();
    EXPECT_EQ(PieceXs(*T), C.Pieces);
    for (int I = 0; I < T->PieceCount(); ++I) {
      EXPECT_EQ(T->CopyPiece(I)->Nodes().size(), T->Piece(I)->Nodes().size());
      EXPECT_EQ(T->Pipe(I)->Nodes().size(), T->Piece(I)->Nodes().size());
    }
  }
}

TEST_F(TracesTest, RebuildingMakesNoNewSceneObjects)
{
  TDTrace* T = AddTrace();
  // Breaks at samples 2 and 4 make three pieces, the most that a frame below needs, so the count
  // of children taken here must never grow.
  SetSamples(*T, {0, 0, 1, 0, 1, 0});
  T->UpdateLines();
  // Comparing the id shows it is the same object; an address alone could belong to a new object
  // made where a freed one was.
  const std::uint64_t FirstPiece = T->Piece(0)->SerialId();
  const int Children = T->PieceLines->Count() + T->CopyLines->Count() + T->SelectionPipes->Count();
  for (int Frame = 0; Frame < 50; ++Frame) {
    // Even frames need three pieces and odd frames one, so pieces are emptied and filled again by
    // turns.
    SetSamples(*T, Frame % 2 ? std::initializer_list<float>{0, 0} : std::initializer_list<float>{0, 1, 1});
    T->UpdateLines();
    T->UpdateAppearance();
  }
  EXPECT_EQ(T->PieceLines->Count() + T->CopyLines->Count() + T->SelectionPipes->Count(), Children);
  EXPECT_EQ(T->Piece(0)->SerialId(), FirstPiece);
}

TEST_F(TracesTest, ScenePiecesAreSetUpAsTheyAreMade)
{
  TDTrace* T = AddTrace();
  // Set before UpdateLines, and the test calls no UpdateStyle, so a new tube has to pick up the
  // width while it is made: 4 / 40 = 0.1.
  T->PenWidth = 4;
  SetSamples(*T, {0, 0});
  T->UpdateLines();
  const TGLLines& Main = *T->Piece(0);
  EXPECT_TRUE(Main.AntiAliased);
  EXPECT_EQ(Main.NodesAspect, TLineNodesAspect::lnaInvisible);
  EXPECT_FLOAT_EQ(Main.NodeSize, 0.2f);
  EXPECT_EQ(Main.TagObject, T);
  EXPECT_EQ(Main.SplineMode, TLineSplineMode::lsmLines);
  const TGLLines& Copy = *T->CopyPiece(0);
  EXPECT_EQ(Copy.LinePattern, TDTrace::CopyPattern);
  EXPECT_EQ(Copy.TagObject, T);
  const TGLPipe& Tube = *T->Pipe(0);
  EXPECT_EQ(Tube.Material.BlendingMode, TBlendingMode::bmTransparency);
  EXPECT_FLOAT_EQ(Tube.Radius, 4.0f / 40);
  EXPECT_EQ(Tube.TagObject, T);
}

TEST_F(TracesTest, StyleGivesWidthsPatternsAndColours)
{
  TDTrace* T = AddTrace();
  SetSamples(*T, {0, 0, 0, 1});  // a piece of three nodes and one of a single node
  T->UpdateLines();

  // The main pieces follow the pen style, with 7 getting the same full pattern as psSolid, while
  // the copies keep 0x00FF whatever the style.
  struct Case {
    TPenStyle Style;
    unsigned short Pattern;
  } Patterns[] = {{psSolid, 0xFFFF}, {psDash, 0x00FF}, {psDot, 0xCCCC}, {TPenStyle(7), 0xFFFF}};
  for (const Case& C : Patterns) {
    T->SetPenStyle(C.Style);
    T->UpdateStyle();
    EXPECT_EQ(T->Piece(0)->LinePattern, C.Pattern) << int(C.Style);
    EXPECT_EQ(T->CopyPiece(0)->LinePattern, 0x00FF);
  }

  // With this scale and a pen of 3 the main line is 3 wide, the copy 0.8 of it, 2.4, and the
  // tube's radius is 3 * 1.2 / 108, about 0.033.
  Services.PixelScale = 108;
  T->PenWidth = 3;
  // Red sits in the lowest byte of a pen colour and blue in the third, so 0x0000FF becomes (1, 0,
  // 0) and 0xFF0000 becomes (0, 0, 1).
  T->SetPenColor(0x0000FF);  // red
  T->UpdateStyle();
  EXPECT_FLOAT_EQ(T->Piece(0)->LineWidth, 3);
  EXPECT_FLOAT_EQ(T->CopyPiece(0)->LineWidth, 2.4f);
  EXPECT_FLOAT_EQ(T->Pipe(0)->Radius, 3 * 1.2f / 108);
  EXPECT_EQ(T->Piece(0)->LineColor, ColorMake(1, 0, 0));
  EXPECT_EQ(T->CopyPiece(0)->LineColor, ColorMake(1, 0, 0));
  EXPECT_FALSE(T->Piece(0)->UseNodeColorForLines);

  T->SingleColor = false;
  T->EndPenColor = 0xFF0000;  // blue
  // Spreads the colours from PenColor to EndPenColor over the nodes of each piece. With three
  // nodes the fractions are 0, 0.5 and 1, so the middle node is half red and half blue.
  T->Recalc();
  EXPECT_TRUE(T->Piece(0)->UseNodeColorForLines);
  EXPECT_TRUE(T->CopyPiece(0)->UseNodeColorForLines);
  EXPECT_EQ(T->Piece(0)->Node(0).Color, ColorMake(1, 0, 0));
  EXPECT_EQ(T->Piece(0)->Node(1).Color, ColorMake(0.5f, 0, 0.5f));
  EXPECT_EQ(T->Piece(0)->Node(2).Color, ColorMake(0, 0, 1));
  EXPECT_EQ(T->CopyPiece(0)->Node(1).Color, ColorMake(0.5f, 0, 0.5f));
  EXPECT_EQ(T->Piece(1)->Node(0).Color, ColorMake(1, 0, 0));  // one node: the start colour, no 0 / 0
}

TEST_F(TracesTest, PenColourReachesThePiecesAtOnce)
{
  TDTrace* T = AddTrace();
  SetSamples(*T, {0, 0, 1, 0});
  T->UpdateLines();
  // No UpdateStyle or UpdateLines follows: the setter itself has to recolour the pieces, the
  // second as well as the first.
  T->SetPenColor(0x00FF00);
  EXPECT_EQ(T->Piece(0)->LineColor, ColorMake(0, 1, 0));
  EXPECT_EQ(T->Piece(1)->LineColor, ColorMake(0, 1, 0));
}

TEST_F(TracesTest, AddSampleKeepsToTheWindow)
{
  TDTrace* T = AddTrace();
  T->SampleWindowLow = -2;
  T->SampleWindowHigh = 2;
  // About 0.926, so the window from -2 to 2 really takes y from just above -2.926 up to and
  // including 2.926.
  const float Margin = 50.0f / 54;
  TAffineVector Prev;
  // Prev and PenUp are the caller's state, carried from one AddSample call to the next. PenUp
  // starts true so that the first sample kept gets W = 1.
  bool PenUp = true;
  // Steps up to the whole window's height join the piece.
  auto Add = [&](float X, float Y) { T->AddSample(Prev, PenUp, X, Y, 0, 10); };

  Add(0, 0);
  // This step of about 2.93 is more than half the window's height of 4, the default limit; the 10
  // passed by Add is what lets it join with W = 0.
  Add(0.1f, 2 + Margin);  // exactly at the upper edge: kept
  Add(0.2f, 2.01f + Margin);  // above: the pen lifts
  EXPECT_TRUE(PenUp);
  Add(0.3f, -2 - Margin);  // exactly at the lower edge: dropped
  Add(0.4f, 1);  // back inside: a new piece
  EXPECT_FALSE(PenUp);
  Add(0.5f, 1.5f);
  ASSERT_EQ(T->Samples.size(), 4);
  EXPECT_EQ(T->Samples.at(0), VectorMake(0, 0, 0, 1));
  EXPECT_EQ(T->Samples.at(1), VectorMake(0.1f, 2 + Margin, 0, 0));
  EXPECT_EQ(T->Samples.at(2), VectorMake(0.4f, 1, 0, 1));
  EXPECT_EQ(T->Samples.at(3), VectorMake(0.5f, 1.5f, 0, 0));
  // Dropped samples leave no mark here: Prev ends at the last sample appended.
  EXPECT_EQ(Prev, AffineVectorMake(0.5f, 1.5f, 0));
}

TEST_F(TracesTest, AFarStepStartsANewPiece)
{
  TDTrace* T = AddTrace();
  // The window is 20 high, so the default limit, chosen by passing 0, is 10. The steps in y are 5,
  // 13 and 1, and only the second breaks the curve.
  T->SampleWindowLow = -10;
  T->SampleWindowHigh = 10;
  TAffineVector Prev;
  bool PenUp = true;
  // Half the window's height (10) is the largest step a piece joins by default.
  for (const TAffineVector& P : {AffineVectorMake(0, -9, 0), AffineVectorMake(0.1f, -4, 0),
                                 AffineVectorMake(0.2f, 9, 0), AffineVectorMake(0.3f, 8, 0)})
    T->AddSample(Prev, PenUp, P.X, P.Y, P.Z, 0);
  ASSERT_EQ(T->Samples.size(), 4);
  EXPECT_EQ(T->Samples.at(2).W, 1);  // 13 from the last sample: no chord across the jump
  EXPECT_EQ(T->Samples.at(3).W, 0);
  T->UpdateLines();
  EXPECT_EQ(PieceXs(*T), (QList<QList<float>>{{0, 0.1f}, {0.2f, 0.3f}}));
}

TEST_F(TracesTest, SamplesThatAreNotNumbersLiftThePen)
{
  TDTrace* T = AddTrace();
  T->SampleWindowLow = -10;
  T->SampleWindowHigh = 10;
  TAffineVector Prev;
  bool PenUp = true;
  // A NaN compares false with every number, so bounds checks alone could let it through. The calls
  // below put a bad value in y, x and z in turn.
  const float NaN = std::nanf("");
  T->AddSample(Prev, PenUp, 0, 1, 0, 0);
  T->AddSample(Prev, PenUp, 0.1f, NaN, 0, 0);  // sqrt of a negative number, say
  EXPECT_TRUE(PenUp);
  T->AddSample(Prev, PenUp, NaN, 1, 0, 0);
  T->AddSample(Prev, PenUp, 0.3f, 1, INFINITY, 0);
  T->AddSample(Prev, PenUp, 0.4f, 1.5f, 0, 0);
  ASSERT_EQ(T->Samples.size(), 2);
  // The step from the first sample is small, so W = 1 comes from the lifted pen and not from the
  // distance.
  EXPECT_EQ(T->Samples.at(1), VectorMake(0.4f, 1.5f, 0, 1));
}

TEST_F(TracesTest, TubesShowSelectionAndHoverOnlyWhileShown)
{
  TDTrace* T = AddTrace();
  SetSamples(*T, {0, 0, 1, 0});
  T->UpdateLines();
  // Reads the tube of the second piece, so the colour has to reach more than the first one, and
  // reads it afresh at each call.
  auto TubeColour = [T] { return T->Pipe(1)->Material.FrontProperties.Diffuse; };
  EXPECT_FALSE(T->SelectionPipes->Visible);

  T->SetHighlight(true);
  EXPECT_TRUE(T->SelectionPipes->Visible);
  EXPECT_EQ(TubeColour(), ColorMake(0, 0.5f, 0, 0.6f));
  T->SetSelected(true);  // selecting ends the hover
  EXPECT_FALSE(T->Highlighted);
  EXPECT_TRUE(T->SelectionPipes->Visible);
  EXPECT_EQ(TubeColour(), ColorMake(1, 0, 0, 0.6f));
  T->SetHighlight(true);
  EXPECT_EQ(TubeColour(), ColorMake(1, 0, 0, 0.6f));  // the selection colour wins

  T->SetVisible(false);
  EXPECT_FALSE(T->SelectionPipes->Visible);
  EXPECT_FALSE(T->PieceLines->Visible);
  EXPECT_FALSE(T->CopyLines->Visible);
  T->SetVisible(true);
  T->SetExist(false);
  EXPECT_FALSE(T->SelectionPipes->Visible);
  EXPECT_FALSE(T->PieceLines->Visible);
  T->SetExist(true);
  // Neither hiding the curve nor ending its existence cleared the selection, so the tubes return
  // without another SetSelected. They are checked only after UpdateLines has run.
  T->UpdateLines();
  EXPECT_TRUE(T->SelectionPipes->Visible);

  T->SetSelected(false);
  // The hover asked for while the curve was selected does not keep the tubes shown once the
  // selection ends.
  EXPECT_FALSE(T->SelectionPipes->Visible);
}

TEST_F(TracesTest, CurveTrailIsMadeOnlyWhileNoViewButtonIsHeld)
{
  TDTrace* T = AddTrace();
  T->ExtendTail();
  EXPECT_EQ(T->TailLines, nullptr);  // no trail asked for
  T->DrawTail = true;
  Services.TurnLeftBtn.Down = true;
  T->ExtendTail();
  EXPECT_EQ(T->TailLines, nullptr);
  Services.TurnLeftBtn.Down = false;
  Services.HandleViewBtn.Down = true;  // the hand button does not count
  // Set before the call that makes the trail, which takes its line width from the pen.
  T->PenWidth = 3;
  T->ExtendTail();
  ASSERT_NE(T->TailLines, nullptr);
  EXPECT_EQ(T->TailLines->Parent(), Page.RootJin());
  EXPECT_EQ(T->TailLines->SplineMode, TLineSplineMode::lsmSegments);
  EXPECT_FLOAT_EQ(T->TailLines->LineWidth, 3);
  EXPECT_FALSE(T->TailLines->Pickable);
  // The trace has no samples at this point, and the trail is made without nodes.
  EXPECT_EQ(T->TailLines->NodeCount(), 0);
}

TEST_F(TracesTest, SamePointWithinAHundredth)
{
  // Two coordinates differ by 0.009 each. The straight distance is about 0.0127, so a limit of a
  // hundredth has to apply to each coordinate separately.
  EXPECT_TRUE(TDTrace::SamePoint(VectorMake(1, 2, 3), VectorMake(1.009f, 1.991f, 3)));
  EXPECT_FALSE(TDTrace::SamePoint(VectorMake(1, 2, 3), VectorMake(1, 2, 3.02f)));
}

TEST_F(TracesTest, KeysRoundTrip)
{
  std::unique_ptr<TDTrace> Plain(new TDTrace());
  // An absent PointCountAuto reads as true, so with this value the key need not be written.
  Plain->PointCountAuto = true;
  QString Element;
  ReadBack<TDTrace>(*Plain, &Element);
  // The space before and the equals sign after matter: without them a search for PointCount would
  // also match PointCountAuto.
  for (const char* Key : {"SingleColor", "EndPenColor", "DrawTail", "PointCount", "PointCountAuto", "BrushColor"})
    EXPECT_FALSE(Element.contains(QLatin1Char(' ') + QLatin1String(Key) + QLatin1Char('=')))
        << Key << " in " << Element.toStdString();

  std::unique_ptr<TDTrace> T(new TDTrace());
  T->SingleColor = false;
  T->EndPenColor = 0x123456;
  T->DrawTail = true;
  T->PointCount = 300;
  T->PointCountAuto = false;
  T->SetPenColor(0x0000FF);
  T->SetPenStyle(psDot);
  T->PenWidth = 1.5f;
  auto R = ReadBack<TDTrace>(*T, &Element);
  EXPECT_TRUE(Element.contains(QStringLiteral("SingleColor=\"否\""))) << Element.toStdString();
  EXPECT_FALSE(R->SingleColor);
  EXPECT_EQ(R->EndPenColor, 0x123456);
  EXPECT_TRUE(R->DrawTail);
  EXPECT_EQ(R->PointCount, 300);
  EXPECT_FALSE(R->PointCountAuto);
  EXPECT_EQ(R->PenColor, 0x0000FF);
  EXPECT_EQ(R->PenStyle, psDot);
  EXPECT_FLOAT_EQ(R->PenWidth, 1.5f);

  // An element without keys has to give the same values that were left out when writing, or a
  // saved default would come back changed.
  auto Absent = ReadElement<TDTrace>(DocumentOf("<TDTrace/>"));
  EXPECT_TRUE(Absent->SingleColor);
  EXPECT_TRUE(Absent->PointCountAuto);
  EXPECT_EQ(Absent->EndPenColor, 0);
  EXPECT_EQ(Absent->PointCount, 0);
}

TEST_F(TracesTest, ProjectionsCopyTheFirstPiece)
{
  Page.D2D3 = 3;
  Services.GLDummyPrj->Visible = true;
  TDTrace* T = AddTrace();
  // The break at sample 3 leaves pieces of three and two nodes, so a node count of 3 shows that
  // only the first piece was copied.
  SetSamples(*T, {0, 0, 0, 1, 0});
  T->UpdateLines();
  Page.UpdateProjections();
  ASSERT_EQ(Services.GLDummyPrjTrace->Count(), 3);
  const auto* X = Services.GLDummyPrjTrace->Child(0)->As<TGLLines>();
  ASSERT_NE(X, nullptr);
  EXPECT_EQ(X->NodeCount(), 3);
  // The sample's own x is 2; in this view it is replaced by the fixed x of XyzView.
  EXPECT_EQ(X->Node(2).X, Page.XyzView.X);

  T->SetVisible(false);  // hidden curves are left out
  Page.UpdateProjections();
  EXPECT_EQ(Services.GLDummyPrjTrace->Count(), 0);
}
