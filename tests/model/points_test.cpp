// Free points: defaults and style memory, the position rules with the motion tail, sizes in pixels
// at every zoom, halo, name and subscript, stored keys, and the copy command.
#include "kind_keys.h"

#include "model/kinds/lines.h"
#include "model/kinds/points.h"

#include <cmath>
#include <limits>
#include <memory>

namespace {

// A constructed kind: everything of the point but its class.
class ConstructedPoint : public TDPoint {
  // Declares the class record that the constructor hands to TDPoint by default. The object is thus
  // built as its own class, on which the style memory and the starting colour depend.
  VEXLOR_SHAPE_CLASS(ConstructedPoint)
  explicit ConstructedPoint(const TShapeClass& Exact = ClassInfo) : TDPoint(Exact) {}
};

// Tests that need other objects or the page's commands use AddPoint. The others hold a point in a
// unique_ptr without adding it to the page, though its scene objects hang in the page's scene
// either way.
class PointsTest : public KindPageFixture {
protected:
  TDPoint* AddPoint(float X, float Y, float Z)
  {
    auto* P = static_cast<TDPoint*>(Page.AddObject(TDPoint::CreateAt(QString(), X, Y, Z, QString())));
    // Both passes run, so the scene objects agree with the fields before a test changes anything.
    P->UpdateAppearance();
    P->Recalc();
    return P;
  }
};

}  // namespace

// Defines the record declared inside the class and names TDPoint as its parent class.
VEXLOR_DEFINE_SHAPE_CLASS_AS(ConstructedPoint, "ConstructedPoint", TDPoint);

TEST_F(PointsTest, NewPointDefaultsAndSceneObjects)
{
  std::unique_ptr<TDPoint> P(new TDPoint());
  EXPECT_EQ(P->Text, "A");
  // Colours are stored with red in the lowest byte and blue in the highest: 0x008000 is green and
  // 0x0000FF is red.
  EXPECT_EQ(P->BrushColor, 0x008000);
  EXPECT_EQ(P->PenColor, 0);
  EXPECT_EQ(P->PenWidth, 2);
  EXPECT_FLOAT_EQ(P->Alpha, 0.8f);
  EXPECT_EQ(P->FontName, "Times New Roman");
  EXPECT_EQ(P->FontSize, 24);
  EXPECT_EQ(P->PointSize, 2);
  EXPECT_EQ(P->ImageIndex, -1);
  EXPECT_EQ(P->DrawCross, "无");
  EXPECT_FALSE(P->FShowPic || P->DrawTailAsLine || P->DrawTailAsPoint);
  EXPECT_TRUE(P->Moved);
  EXPECT_EQ(P->Position, VectorMake(0, 0, 0));
  EXPECT_TRUE(P->TextXiaoBiao.isEmpty());
  EXPECT_EQ(P->TailLines, nullptr);

  EXPECT_EQ(P->PointSphere->Parent(), Page.Root3D());
  // The radius before any UpdateAppearance. After it the radius follows the zoom, which gives 3.2
  // / 54 for the same point size.
  EXPECT_FLOAT_EQ(P->PointSphere->Radius, 0.1f);
  EXPECT_EQ(P->PointSphere->Slices, 10);
  EXPECT_EQ(P->PointSphere->Material.BlendingMode, TBlendingMode::bmTransparency);
  EXPECT_TRUE(P->PointSphere->Pickable);
  EXPECT_EQ(P->PointSphere->TagObject, P.get());
  // As a child of the sphere the halo moves with it and needs no position of its own.
  EXPECT_EQ(P->HaloSphere->Parent(), P->PointSphere);
  EXPECT_FLOAT_EQ(P->HaloSphere->Radius, 0.2f);
  EXPECT_FALSE(P->HaloSphere->Pickable);
  EXPECT_FALSE(P->HaloSphere->Visible);
  EXPECT_EQ(P->HaloSphere->TagObject, P.get());

  EXPECT_EQ(P->NameLabel->Parent(), Page.Root3D());
  EXPECT_EQ(P->NameLabel->BitmapFont, Services.FontRoman);
  EXPECT_EQ(P->NameLabel->Text, "A");
  EXPECT_EQ(P->NameLabel->Layout, TGLTextLayout::tlBottom);
  EXPECT_TRUE(P->NameLabel->Pickable);
  EXPECT_EQ(P->NameLabel->TagObject, P.get());
  EXPECT_EQ(P->SubscriptLabel->Parent(), P->NameLabel);
  EXPECT_EQ(P->SubscriptLabel->BitmapFont, Services.FontAxeNumber);
  EXPECT_EQ(P->SubscriptLabel->TagObject, nullptr);

  // Freeing the point frees its scene objects.
  const int Before = Page.Root3D()->Count();
  P.reset();
  // Two and not four, because the halo and the subscript are children of the sphere and the name
  // label and go with them.
  EXPECT_EQ(Page.Root3D()->Count(), Before - 2);
}

TEST_F(PointsTest, StyleMemoryTakesSizeButNotColour)
{
  TDPoint* First = AddPoint(0, 0, 0);
  First->PointSize = 7;
  First->BrushColor = 0x123456;
  First->FontSize = 30;
  // Added after First, so a style memory that ignored the class would hand its size of 4 to the
  // next free point.
  auto* Constructed = static_cast<ConstructedPoint*>(Page.AddObject(new ConstructedPoint()));
  Constructed->PointSize = 4;

  std::unique_ptr<TDPoint> Free(new TDPoint());
  // The two points on the page already hold A and B.
  EXPECT_EQ(Free->Text, "C");
  EXPECT_EQ(Free->PointSize, 7);
  EXPECT_EQ(Free->BrushColor, 0x008000);  // always green
  EXPECT_EQ(Free->FontSize, 24);          // set by the kind after the style memory

  std::unique_ptr<ConstructedPoint> Other(new ConstructedPoint());
  EXPECT_EQ(Other->PointSize, 4);            // of its own class only
  EXPECT_EQ(Other->BrushColor, 0x0080FF);    // orange
}

TEST_F(PointsTest, CreateAtNamesAndPlaces)
{
  std::unique_ptr<TDPoint> Named(TDPoint::CreateAt(QStringLiteral("P"), 1, 2, 3, QStringLiteral("1")));
  EXPECT_EQ(Named->Text, "P");
  // The label is the name followed directly by the subscript.
  EXPECT_EQ(Named->GetLabel(), "P1");
  EXPECT_EQ(Named->Position, VectorMake(1, 2, 3, 0));
  EXPECT_TRUE(Named->Moved);

  std::unique_ptr<TDPoint> Unnamed(TDPoint::CreateAt(QString(), 0, 0, 0, QString()));
  EXPECT_EQ(Unnamed->Text, "A");
  EXPECT_FALSE(Unnamed->Moved);  // placed where it already was

  std::unique_ptr<TDPoint> FromVector(TDPoint::CreateAtVector(VectorMake(4, 5, 6, 1)));
  // The vector is taken over with its w of 1, where CreateAt gives a position with w = 0.
  EXPECT_EQ(FromVector->Position, VectorMake(4, 5, 6, 1));
}

TEST_F(PointsTest, SetPositionMovedTailAndExistence)
{
  // The first five fields set up the point, the last three are what SetPosition should leave
  // behind.
  struct Case {
    bool SamePosition, TailAsLine, TailAsPoint, Visible, Exist;
    bool Moved;
    int NewNodes;
    bool PositionTaken;
  } Cases[] = {
      {true, true, false, true, true, false, 0, false},    // unchanged: nothing at all
      {false, false, false, true, true, true, 0, true},    // no tail mode
      {false, true, false, true, true, true, 1, true},     // a joined tail
      {false, false, true, true, true, true, 1, true},     // a tail of markers
      {false, true, true, false, true, true, 0, true},     // hidden: no sample
      {false, true, false, true, false, true, 0, false},   // not existing: keeps its place, still Moved
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(testing::Message() << "same " << C.SamePosition << " line " << C.TailAsLine << " point "
                                    << C.TailAsPoint << " visible " << C.Visible << " exist " << C.Exist);
    std::unique_ptr<TDPoint> P(TDPoint::CreateAt(QString(), 1, 1, 0, QString()));
    // The tail modes are set after the point has been placed, so the placing itself adds no sample
    // and the counts start from 0.
    P->DrawTailAsLine = C.TailAsLine;
    P->DrawTailAsPoint = C.TailAsPoint;
    P->Visible = C.Visible;
    P->Exist = C.Exist;
    const TVector4f Target = C.SamePosition ? P->Position : VectorMake(2, 3, 0);
    P->SetPosition(Target);
    // CreateAt has left Moved true. The first row expects false, so SetPosition has to write the
    // flag on each call, also when nothing changes.
    EXPECT_EQ(P->Moved, C.Moved);
    // The tail is made with its first sample, so a missing object counts as no nodes.
    EXPECT_EQ(P->TailLines ? P->TailLines->NodeCount() : 0, C.NewNodes);
    EXPECT_EQ(P->Position, C.PositionTaken ? Target : VectorMake(1, 1, 0));
  }
}

TEST_F(PointsTest, TailNodesTakeTheModeColoursAndNeverShrink)
{
  std::unique_ptr<TDPoint> P(new TDPoint());
  P->BrushColor = 0x0000FF;  // red
  P->DrawTailAsLine = true;
  // Each step records the place it arrives at and not the one it leaves. Five steps from x = 0
  // give nodes at 1 to 5, and node 4 is at x = 5.
  for (int I = 1; I <= 5; ++I)
    P->MoveBy(1, 0, 0);
  ASSERT_NE(P->TailLines, nullptr);
  EXPECT_EQ(P->TailLines->NodeCount(), 5);
  EXPECT_EQ(P->TailLines->SplineMode, TLineSplineMode::lsmLines);
  EXPECT_TRUE(P->TailLines->UseNodeColorForLines);
  EXPECT_FALSE(P->TailLines->Pickable);
  // The node takes the red brush together with the default alpha of 0.8.
  EXPECT_EQ(P->TailLines->Node(4).Color, ColorMake(1, 0, 0, 0.8f));
  EXPECT_EQ(P->TailLines->Node(4).AsAffineVector(), AffineVectorMake(5, 0, 0));

  P->DrawTailAsLine = false;
  P->DrawTailAsPoint = true;
  P->PointSize = 4;
  // The changed mode and size reach the existing tail here, without a further move.
  P->UpdateAppearance();
  EXPECT_EQ(P->TailLines->NodeCount(), 5);  // nothing recorded is dropped
  EXPECT_EQ(P->TailLines->SplineMode, TLineSplineMode::lsmPoints);
  EXPECT_EQ(P->TailLines->NodesAspect, TLineNodesAspect::lnaDodecahedron);
  EXPECT_FLOAT_EQ(P->TailLines->NodeSize, 0.2f);
  // NodeColor does not follow the brush, which is still red; the brush colour is in the single
  // nodes.
  EXPECT_EQ(P->TailLines->NodeColor, ColorMake(0, 0, 1, 0.5f));
}

TEST_F(PointsTest, PositionsThatAreNotNumbersAreRefused)
{
  constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float Inf = std::numeric_limits<float>::infinity();
  std::unique_ptr<TDPoint> P(TDPoint::CreateAt(QString(), 1, 2, 3, QString()));
  P->DrawTailAsLine = true;
  // Each coordinate gets one bad value. NaN needs a check of its own, because it is unequal to
  // itself and would pass as a change of position.
  for (const TVector4f& V : {VectorMake(NaN, 0, 0), VectorMake(0, Inf, 0), VectorMake(0, 0, -Inf)}) {
    P->SetPosition(V);
    // The flag was true after CreateAt, so a refused position clears it just as an unchanged one
    // does.
    EXPECT_FALSE(P->Moved);
    P->MoveBy(V.X, V.Y, V.Z);
    EXPECT_FALSE(P->Moved);
    // The sum passes on the one bad value, as NaN or an infinity plus zeros stays what it is.
    P->SetCoordinate(0, V.X + V.Y + V.Z);
  }
  EXPECT_EQ(P->Position, VectorMake(1, 2, 3));
  // The tail mode was on throughout, so a missing tail proves that no refused value was recorded.
  EXPECT_EQ(P->TailLines, nullptr);
}

TEST_F(PointsTest, SetCoordinateLeavesNoTail)
{
  std::unique_ptr<TDPoint> P(new TDPoint());
  P->DrawTailAsLine = true;
  // A new point starts as moved, so the flag is cleared by hand to make the next check mean
  // something.
  P->Moved = false;
  // Index 1 is y, which is 0 already, so this call changes nothing.
  P->SetCoordinate(1, 0);
  EXPECT_FALSE(P->Moved);
  P->SetCoordinate(1, 2.5f);
  EXPECT_TRUE(P->Moved);
  EXPECT_EQ(P->Position, VectorMake(0, 2.5f, 0));
  // Unlike SetPosition and MoveBy, this setter records no sample even with a tail mode on.
  EXPECT_EQ(P->TailLines, nullptr);
}

TEST_F(PointsTest, PixelSizesFollowTheZoom)
{
  struct Case {
    float PixelScale;
    int PointSize;
    // The sphere has 1.6 pixels of radius for each unit of PointSize and the halo 1.8, but at
    // least 5. Size 12 gives 19.2 and 21.6, while size 2 would give a halo of 3.6 and gets 5.
    float Radius, Halo;  // in pixels
    int Slices;
  } Cases[] = {
      {54, 2, 3.2f, 5, 10},     // the 5-pixel halo wins over 3.6
      {108, 2, 3.2f, 5, 10},
      {27, 5, 8, 9, 10},
      {54, 12, 19.2f, 21.6f, 12},
      {54, 100000, 160000, 180000, TDPoint::MaxSphereSlices},  // a document's size draws no huge sphere
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(testing::Message() << "scale " << C.PixelScale << " size " << C.PointSize);
    // Set before the point is made and refreshed, since the scale is what turns pixels into scene
    // units.
    Services.PixelScale = C.PixelScale;
    std::unique_ptr<TDPoint> P(new TDPoint());
    P->PointSize = C.PointSize;
    P->UpdateAppearance();
    // Dividing by the scale keeps the size on screen: 3.2 pixels are 3.2 / 54 units at one zoom
    // and 3.2 / 108 at twice that zoom.
    EXPECT_FLOAT_EQ(P->PointSphere->Radius, C.Radius / C.PixelScale);
    EXPECT_FLOAT_EQ(P->HaloSphere->Radius, C.Halo / C.PixelScale);
    // The slices stay between 10 and MaxSphereSlices, so small points still look round and a huge
    // size from a document stays affordable.
    EXPECT_EQ(P->PointSphere->Slices, C.Slices);
    EXPECT_EQ(P->PointSphere->Stacks, C.Slices);
    EXPECT_EQ(P->HaloSphere->Slices, C.Slices);
  }
  // A scale that is no number of pixels falls back to the reference zoom.
  Services.PixelScale = 0;
  std::unique_ptr<TDPoint> P(new TDPoint());
  P->UpdateAppearance();
  // Dividing by the scale of 0 would give an infinite radius; 54 is used in its place.
  EXPECT_FLOAT_EQ(P->PointSphere->Radius, 3.2f / 54);
}

TEST_F(PointsTest, AppearanceFollowsStyleAndState)
{
  TDPoint* P = AddPoint(1, 2, 3);
  P->BrushColor = 0xFF0000;  // blue
  P->SetAlpha(0.5f);
  P->FontColor = 0x0000FF;
  P->FontSize = 16;
  P->Text = QStringLiteral("Q");
  P->UpdateAppearance();
  EXPECT_EQ(P->PointSphere->Material.FrontProperties.Diffuse, ColorMake(0, 0, 1, 0.5f));
  EXPECT_EQ(P->PointSphere->Material.BackProperties.Diffuse, ColorMake(0, 0, 1, 0.5f));
  EXPECT_EQ(P->NameLabel->Text, "Q");
  EXPECT_EQ(P->NameLabel->ModulateColor, ColorMake(1, 0, 0));
  // Font size 32 is the full scale, so 16 gives 0.5 in x and y, and z stays at 1.
  EXPECT_EQ(P->NameLabel->Scale, AffineVectorMake(0.5f, 0.5f, 1));
  EXPECT_EQ(P->PointSphere->Position, PointMake(1, 2, 3));
  EXPECT_EQ(P->NameLabel->Position, PointMake(1, 2, 3));

  P->ShowText = false;
  // Recalc is enough for ShowText to take effect.
  P->Recalc();
  EXPECT_FALSE(P->NameLabel->Visible);
  P->ShowText = true;
  // ShowText is true again here, so it is the missing existence that hides the label.
  P->Exist = false;
  P->UpdateAppearance();
  EXPECT_FALSE(P->PointSphere->Visible);
  EXPECT_FALSE(P->NameLabel->Visible);
}

TEST_F(PointsTest, HaloShowsHoverAndSelection)
{
  TDPoint* P = AddPoint(0, 0, 0);
  // A hidden halo reads as a zero vector, so one comparison checks both that the halo shows and
  // its colour.
  auto Halo = [P] { return P->HaloSphere->Visible ? P->HaloSphere->Material.FrontProperties.Diffuse : TVector4f{}; };
  const TVector4f Hover = ColorMake(0, 0.5f, 0, 0.6f);
  const TVector4f Selection = ColorMake(1, 0, 0, 0.6f);

  // The highlight shows at once, while the selection below is followed by an UpdateAppearance.
  P->SetHighlight(true);
  EXPECT_EQ(Halo(), Hover);
  P->SetHighlight(false);
  EXPECT_FALSE(P->HaloSphere->Visible);

  P->SetSelected(true);
  P->UpdateAppearance();
  EXPECT_EQ(Halo(), Selection);
  P->SetHighlight(true);
  // Hover wins over selection while both apply.
  EXPECT_EQ(Halo(), Hover);
  P->UpdateAppearance();  // a refresh keeps the hover halo
  EXPECT_EQ(Halo(), Hover);
  P->SetHighlight(false);
  // Leaving the point brings back the selection colour without a refresh, so the halo must not
  // simply be switched off.
  EXPECT_EQ(Halo(), Selection);

  P->SetVisible(false);
  P->UpdateAppearance();
  EXPECT_FALSE(P->HaloSphere->Visible);  // never around a hidden point
}

TEST_F(PointsTest, SubscriptFollowsTheName)
{
  TDPoint* P = AddPoint(0, 0, 0);
  P->Text = QStringLiteral("AB");
  P->UpdateAppearance();
  EXPECT_FALSE(P->SubscriptLabel->Visible);

  // Twice the reference scale, so an offset that left out the zoom would be wrong by a factor of
  // two.
  Services.PixelScale = 108;
  P->TextXiaoBiao = QStringLiteral("12");
  P->FontSize = 32;
  P->UpdateAppearance();
  EXPECT_TRUE(P->SubscriptLabel->Visible);
  EXPECT_EQ(P->SubscriptLabel->Text, "12");
  // At font size 32 the name has scale 1, and the subscript is 0.7 of it.
  EXPECT_FLOAT_EQ(P->SubscriptLabel->Scale.X, 0.7f);
  EXPECT_FLOAT_EQ(P->SubscriptLabel->Scale.Y, 0.7f);
  const TGLBitmapFont& Font = *Services.FontRoman;
  // With a width of 0 the check of the x offset would pass even if the offset were never set.
  ASSERT_GT(Font.TextWidth(QStringLiteral("AB")), 0);
  // The subscript starts where the name ends, its width in pixels turned into scene units, and
  // sits a quarter of a character's height lower.
  EXPECT_FLOAT_EQ(P->SubscriptLabel->Position.X, Font.TextWidth(QStringLiteral("AB")) / 108.0f);
  EXPECT_FLOAT_EQ(P->SubscriptLabel->Position.Y, -Font.CharHeight() / 108.0f / 4);
  EXPECT_EQ(P->GetLabel(), "AB12");
}

TEST_F(PointsTest, KeysRoundTrip)
{
  std::unique_ptr<TDPoint> Plain(TDPoint::CreateAt(QStringLiteral("A"), 0, 0, 0, QString()));
  QString Element;
  ReadBack<TDPoint>(*Plain, &Element);
  // Values equal to the defaults are not written. The search includes the space before and the
  // equals sign after the key, so that a short key such as x is not found inside a longer name.
  for (const char* Key : {"DrawCross", "TextXiaoBiao", "x", "y", "z", "ImageIndex", "PointSize", "FShowPic",
                          "DrawTailAsLine", "DrawTailAsPoint"})
    EXPECT_FALSE(Element.contains(QLatin1Char(' ') + QLatin1String(Key) + QLatin1Char('=')))
        << Key << " in " << Element.toStdString();

  // From here on the stored values differ from the defaults, so a key that was not written or not
  // read cannot go unnoticed.
  std::unique_ptr<TDPoint> P(TDPoint::CreateAt(QStringLiteral("M"), 1.5f, -2, 0.25f, QStringLiteral("x1")));
  P->DrawCross = QStringLiteral("十字");
  P->ImageIndex = 3;
  P->PointSize = 5;
  P->FShowPic = true;
  P->DrawTailAsLine = true;
  P->DrawTailAsPoint = true;
  P->BrushColor = 0x00FFFF;
  P->BrushStyle = bsNone;
  P->SetAlpha(0.3f);
  auto Q = ReadBack<TDPoint>(*P, &Element);
  // Flags are stored as a Chinese word, not as 1 or true.
  EXPECT_TRUE(Element.contains(QStringLiteral("DrawTailAsLine=\"是\""))) << Element.toStdString();
  EXPECT_EQ(Q->Text, "M");
  // Compares x, y and z and leaves w out.
  EXPECT_EQ(Q->Position.Affine(), AffineVectorMake(1.5f, -2, 0.25f));
  EXPECT_TRUE(Q->Moved);
  EXPECT_EQ(Q->TextXiaoBiao, "x1");
  EXPECT_EQ(Q->DrawCross, "十字");
  EXPECT_EQ(Q->ImageIndex, 3);
  EXPECT_EQ(Q->PointSize, 5);
  EXPECT_TRUE(Q->FShowPic);
  EXPECT_TRUE(Q->DrawTailAsLine);
  EXPECT_TRUE(Q->DrawTailAsPoint);
  EXPECT_EQ(Q->BrushColor, 0x00FFFF);
  EXPECT_EQ(Q->BrushStyle, bsNone);
  EXPECT_FLOAT_EQ(Q->Alpha, 0.3f);
}

TEST_F(PointsTest, AbsentKeysReadAsTheirDefaults)
{
  auto P = ReadElement<TDPoint>(DocumentOf("<TDPoint Text=\"K\"/>"));
  EXPECT_EQ(P->Text, "K");
  // Reading has defaults of its own: alpha is 0.9 and not the 0.8 of a new point, and the brush is
  // grey, 8421504 being 0x808080, and not green.
  EXPECT_FLOAT_EQ(P->Alpha, 0.9f);  // a document point without alpha
  EXPECT_EQ(P->BrushColor, 8421504);
  EXPECT_EQ(P->PointSize, 2);
  EXPECT_EQ(P->ImageIndex, -1);
  EXPECT_EQ(P->DrawCross, "无");
  EXPECT_EQ(P->Position, VectorMake(0, 0, 0));
  EXPECT_TRUE(P->Moved);

  // Coordinates that are no numbers read as 0; no NaN reaches the point.
  auto Q = ReadElement<TDPoint>(DocumentOf("<TDPoint x=\"nan\" y=\"1e999\" z=\"abc\"/>"));
  EXPECT_EQ(Q->Position, VectorMake(0, 0, 0));
}

TEST_F(PointsTest, CopyMakesANamedPointAndItsSegment)
{
  TDPoint* A = AddPoint(1, 1, 0);
  A->PointSize = 6;
  A->BrushColor = 0x0000FF;
  A->DrawTailAsLine = true;
  // The offset is added to the source's place, so 1, 1, 0 moved by 2, 0, 0 gives 3, 1, 0.
  auto* Copy = static_cast<TDPoint*>(Page.CopyShape(A, true, 2, 0, 0));
  ASSERT_NE(Copy, nullptr);
  EXPECT_TRUE(Copy->IsClass(&TDPoint::ClassInfo));
  EXPECT_EQ(Copy->Text, "A'");
  EXPECT_EQ(Copy->Position, VectorMake(3, 1, 0));
  EXPECT_EQ(Copy->PointSize, 6);
  EXPECT_EQ(Copy->BrushColor, 0x0000FF);
  EXPECT_FALSE(Copy->DrawTailAsLine);  // tail flags are not copied
  // The source remembers its image, which is how the translation further down finds it.
  EXPECT_EQ(A->CopyLink, Copy);
  // The source, the copy and the segment joining them; the count is asserted because Item(2) is
  // used next.
  ASSERT_EQ(Page.Count(), 3);
  auto* Link = static_cast<TDLine2P*>(Page.Item(2));
  // Confirms the class before the static_cast pointer is used, as the cast itself checks nothing.
  ASSERT_TRUE(Link->IsClass(&TDLine2P::ClassInfo));
  EXPECT_EQ(Link->StarPoint, A);
  EXPECT_EQ(Link->EndPoint, Copy);

  // Translating reuses the image this command made.
  EXPECT_EQ(Page.TranslateShape(A, false, 2, 0, 0, nullptr, nullptr), Copy);
  // Until this call the link holds and a translation gives back the same image, so it has to be
  // cleared before the next command.
  Page.ClearCopyLinks();
  EXPECT_EQ(A->CopyLink, nullptr);
}

TEST_F(PointsTest, AFreePointIsOnNoLine)
{
  TDPoint* A = AddPoint(0, 0, 0);
  TDPoint* B = AddPoint(1, 0, 0);
  auto* Line = static_cast<TDLine2P*>(Page.AddObject(TDLine2P::CreateFromPoints(A, B)));
  // A is an end of the segment and lies on it, yet the answer is false: what counts is being
  // constructed on a line, not where the point happens to be.
  EXPECT_FALSE(A->IsOnLine(Line));
}
