// The object base: class identity and the registry, style inheritance, the state setters, the
// scene routines.
#include "stand_ins.h"

#include "scene/Scene.h"

#include <cmath>

// Checks what the shape classes share: class descriptors and their lookup by name, the values a
// new object starts with, selection, copying of fields, fonts and colours, and the calculation of
// points under a window pixel. Objects are made through the fixture, which adds them to its page,
// or as free-standing locals. Creation order matters, because a new object takes part of its style
// from the last one of exactly its class on the page. The pixel tests work backwards: they choose
// a point on the view ray, lay a line or plane through it and expect that point back.
class ObjectBaseTest : public PageFixture {};

TEST(ClassRegistryTest, FindsRegisteredKindsAndMakesThemByName)
{
  const TShapeClass* C = ShapeClasses::Find(u"T3DObj");
  // Descriptors are compared by address, as each class has a single one. The assert protects the
  // Create call that follows.
  ASSERT_EQ(C, &T3DObj::ClassInfo);
  // Create hands over a bare pointer, so the test has to own the object; no page is involved here.
  std::unique_ptr<TShapeObj> Obj(C->Create());
  ASSERT_NE(Obj, nullptr);
  EXPECT_EQ(Obj->ClassType(), &T3DObj::ClassInfo);
  EXPECT_EQ(Obj->ClassName(), "T3DObj");
  EXPECT_EQ(ShapeClasses::Find(u"t3dobj"), nullptr);  // names compare exactly
}

TEST(ClassRegistryTest, StandInDescriptorsStayOutOfTheRegistry)
{
  // A stand-in carries the kind's name but never takes it in the registry.
  EXPECT_NE(ShapeClasses::Find(u"TDAminateCtrl"), &StandInCtrl::ClassInfo);
  EXPECT_NE(ShapeClasses::Find(u"TDPanel"), &StandInPanel::ClassInfo);
  // A second class of a registered name is refused.
  static const TShapeClass Impostor{"T3DObj", &TShapeObj::ClassInfo, nullptr};
  // The refusal is reported by the return value, and the class registered first keeps the name.
  EXPECT_FALSE(ShapeClasses::Register(Impostor));
  EXPECT_EQ(ShapeClasses::Find(u"T3DObj"), &T3DObj::ClassInfo);
}

TEST(ClassRegistryTest, InheritsFromByDescriptorAndByName)
{
  // The walk goes from a class up through its ancestors and includes the class itself. Siblings do
  // not count, and a null descriptor gives false.
  const TShapeClass& Line2P = StandInLine2P::ClassInfo;
  EXPECT_TRUE(Line2P.InheritsFrom(&StandInLine2P::ClassInfo));
  EXPECT_TRUE(Line2P.InheritsFrom(&StandInLine::ClassInfo));
  EXPECT_TRUE(Line2P.InheritsFrom(&TShapeObj::ClassInfo));
  EXPECT_FALSE(Line2P.InheritsFrom(&StandInParallelLine::ClassInfo));
  // The cast picks the overload for descriptors, as there is another one for names.
  EXPECT_FALSE(Line2P.InheritsFrom(static_cast<const TShapeClass*>(nullptr)));
  // Names are compared along the same chain of ancestors, exactly and with regard to case.
  EXPECT_TRUE(Line2P.InheritsFrom(u"TDLine"));
  EXPECT_TRUE(Line2P.InheritsFrom(u"TDTrace"));
  EXPECT_TRUE(Line2P.InheritsFrom(u"TShapeObj"));
  EXPECT_FALSE(Line2P.InheritsFrom(u"TDLinePingXing"));
  EXPECT_FALSE(Line2P.InheritsFrom(u"tdline"));
}

TEST_F(ObjectBaseTest, ANewObjectTakesThePageAndTheViewOfTheMainWindow)
{
  // Add places the object in the page, and the view objects are expected to come from the
  // fixture's services.
  StandInPoint* P = Add<StandInPoint>("A");
  EXPECT_EQ(P->Page, &Page);
  EXPECT_EQ(P->Camera, Services.GLCamera1);
  EXPECT_EQ(P->Buffer, &Services.GLSceneViewer1.Buffer);
  EXPECT_EQ(P->ButtonImages, &Services.AminateBtnImageList);
  EXPECT_EQ(P->Index, 0);
  // Dimension is taken from the page when an object is made. Changing the page mode later leaves P
  // at 2, and only Q gets 3.
  Page.D2D3 = 3;
  StandInPoint* Q = Add<StandInPoint>("B");
  EXPECT_EQ(P->Dimension, 2);
  EXPECT_EQ(Q->Dimension, 3);
}

// With no earlier object of the class on the page there is nothing to inherit. The later tests
// rely on these values, such as width 2 and font size 24, to recognise a field that was not taken
// over.
TEST_F(ObjectBaseTest, TheFirstObjectOfAClassTakesTheDefaultStyle)
{
  StandInCircle* C = Add<StandInCircle>("c1");
  EXPECT_EQ(C->PenColor, 0);
  EXPECT_EQ(C->PenWidth, 2.0f);
  EXPECT_EQ(C->BrushStyle, bsFilled);
  EXPECT_EQ(C->BrushColor, 0xFFFFFF);
  EXPECT_EQ(C->FontSize, 24);
  EXPECT_EQ(C->FontColor, 0);
  EXPECT_TRUE(C->ShowText);
  EXPECT_EQ(C->Alpha, 0.0f);
  EXPECT_TRUE(C->FontName.isEmpty());
}

TEST_F(ObjectBaseTest, StyleComesFromTheLastObjectOfExactlyTheSameClass)
{
  StandInCircle* First = Add<StandInCircle>("c1");
  // Every field gets a value other than its default, so each check on the second object tells
  // clearly whether the field was inherited.
  First->PenColor = 0x0000FF;
  First->PenWidth = 5;
  First->BrushStyle = bsGrid;
  First->BrushColor = 0x123456;
  First->FontSize = 30;
  First->ShowText = false;
  First->FontColor = 0x00FF00;
  First->FontName = "黑体";
  First->PenStyle = psDot;
  First->Alpha = 0.5f;
  First->Visible = false;
  First->ShowSelectedMark = false;

  StandInCircle* Second = Add<StandInCircle>("c2");
  // Colours, pen width, brush style, font size and ShowText are handed on. Font name, pen style,
  // Alpha and the two visibility flags begin at their defaults again.
  EXPECT_EQ(Second->PenColor, 0x0000FF);
  EXPECT_EQ(Second->PenWidth, 5.0f);
  EXPECT_EQ(Second->BrushStyle, bsGrid);
  EXPECT_EQ(Second->BrushColor, 0x123456);
  EXPECT_EQ(Second->FontSize, 30);
  EXPECT_FALSE(Second->ShowText);
  EXPECT_EQ(Second->FontColor, 0x00FF00);
  // Never inherited.
  EXPECT_TRUE(Second->FontName.isEmpty());
  EXPECT_EQ(Second->PenStyle, psSolid);
  EXPECT_EQ(Second->Alpha, 0.0f);
  EXPECT_TRUE(Second->Visible);
  EXPECT_TRUE(Second->ShowSelectedMark);

  // The last one counts, searched from the end.
  Second->PenColor = 0x00FFFF;
  // The two earlier circles now differ in colour, and the third takes that of the second.
  EXPECT_EQ(Add<StandInCircle>("c3")->PenColor, 0x00FFFF);
}

TEST_F(ObjectBaseTest, NoStyleFromParentOrSiblingClasses)
{
  // A parent class and a sibling class each leave a colour that the new line must not pick up.
  Add<StandInLine>("l1")->PenColor = 0x0000FF;
  Add<StandInParallelLine>("l2")->PenColor = 0x00FF00;
  StandInLine2P* Line = Add<StandInLine2P>("l3");
  EXPECT_EQ(Line->PenColor, 0);
  // A subclass made after its parent class takes nothing either way.
  Line->PenWidth = 7;
  // The search passes over the two newer objects of other classes and finds the first line.
  EXPECT_EQ(Add<StandInLine>("l4")->PenColor, 0x0000FF);
  // The newest object of the class is l4 with width 2. The width 7 belongs to the subclass object
  // and is not taken.
  EXPECT_EQ(Add<StandInLine>("l5")->PenWidth, 2.0f);
}

TEST_F(ObjectBaseTest, TheKindsConstructorOverridesTheInheritedStyle)
{
  StandInGreenPoint* First = Add<StandInGreenPoint>("A");
  First->PenColor = 0x0000FF;
  First->FontSize = 40;
  StandInGreenPoint* Second = Add<StandInGreenPoint>("B");
  // Inheritance happens first and the constructor of the class sets its own colour afterwards, so
  // red on the first point does not carry over. The font size is not set there and is inherited.
  EXPECT_EQ(Second->PenColor, 0x008000);
  EXPECT_EQ(Second->FontSize, 40);
}

// SelectionOrder holds page indexes in the order of selection, so here B is 1 and A is 0.
TEST_F(ObjectBaseTest, SetSelectedChangesTheSelectionOrderOnlyOnAChange)
{
  StandInPoint* A = Add<StandInPoint>("A");
  StandInPoint* B = Add<StandInPoint>("B");
  B->SetSelected(true);
  A->SetSelected(true);
  B->SetSelected(true);
  // Selecting B a second time neither adds an entry nor moves it to the end.
  EXPECT_EQ(Page.SelectionOrder.Items, (std::vector<int>{1, 0}));
  A->SetSelected(false);
  A->SetSelected(false);
  EXPECT_EQ(Page.SelectionOrder.Items, (std::vector<int>{1}));
  // An entry that is not the object's own stays when an unselected object is deselected.
  Page.SelectionOrder.AddIndex(0);
  // A is not selected, so Deselect returns without touching the list, even though index 0 was put
  // there by hand.
  A->Deselect();
  EXPECT_EQ(Page.SelectionOrder.Items, (std::vector<int>{1, 0}));
  B->Deselect();
  EXPECT_FALSE(B->Selected);
  // Deselecting B removes its own index and leaves the entry added by hand.
  EXPECT_EQ(Page.SelectionOrder.Items, (std::vector<int>{0}));
}

TEST_F(ObjectBaseTest, BaseOperations)
{
  StandInPoint* A = Add<StandInPoint>("A");
  // The plain base class shows the answers a kind gives when it overrides nothing.
  T3DObj* Plain = static_cast<T3DObj*>(Page.AddObject(new T3DObj()));
  EXPECT_EQ(Plain->IsDefinedBy(Plain), Plain);
  EXPECT_EQ(Plain->IsDefinedBy(A), nullptr);
  EXPECT_EQ(Plain->IsDefinedBy(nullptr), nullptr);
  // The base has no shape to hit, so both the point test and the rectangle test give null.
  EXPECT_EQ(Plain->HitTest(0, 0), nullptr);
  EXPECT_EQ(Plain->HitTestRect(0, 0, 800, 600), nullptr);
  // An object that depends on nothing counts as complete and is not removed as an orphan.
  EXPECT_TRUE(Plain->ParentsExist());
  Plain->Text = "Z";
  EXPECT_EQ(Plain->GetName(), "Z");
  EXPECT_EQ(Plain->GetValueText(), "Z");
  // Null here means that the kind offers no copy, so callers have to expect it.
  EXPECT_EQ(Page.CopyShape(Plain, true, 1, 2, 3), nullptr);
  EXPECT_EQ(Page.TranslateShape(Plain, true, 1, 2, 3, nullptr, nullptr), nullptr);
}

TEST_F(ObjectBaseTest, AssignCopiesTheTenFields)
{
  // All fields differ from their defaults, also those that Assign leaves out, so the last four
  // checks can tell a skipped field from a copied one.
  StandInPoint* Source = Add<StandInPoint>("A");
  Source->Dimension = 3;
  Source->Visible = false;
  Source->ShowText = false;
  Source->ShowSelectedMark = false;
  Source->BrushStyle = bsHatched;
  Source->BrushColor = 1;
  Source->PenStyle = psDash;
  Source->PenColor = 2;
  Source->PenWidth = 3;
  Source->FontName = "楷体";
  Source->FontSize = 9;
  Source->FontColor = 4;
  Source->Alpha = 0.5f;
  StandInPointOnLine Dest;  // of another class, so nothing is inherited from Source
  Dest.Assign(*Source);
  EXPECT_EQ(Dest.Dimension, 3);
  EXPECT_EQ(Dest.Text, "A");
  EXPECT_FALSE(Dest.Visible);
  EXPECT_FALSE(Dest.ShowText);
  EXPECT_FALSE(Dest.ShowSelectedMark);
  EXPECT_EQ(Dest.BrushStyle, bsHatched);
  EXPECT_EQ(Dest.BrushColor, 1);
  EXPECT_EQ(Dest.PenStyle, psDash);
  EXPECT_EQ(Dest.PenColor, 2);
  EXPECT_EQ(Dest.PenWidth, 3.0f);
  // Font name, size, colour and Alpha are not part of Assign and keep the values Dest was made
  // with.
  EXPECT_TRUE(Dest.FontName.isEmpty());
  EXPECT_EQ(Dest.FontSize, 24);
  EXPECT_EQ(Dest.FontColor, 0);
  EXPECT_EQ(Dest.Alpha, 0.0f);
}

TEST_F(ObjectBaseTest, CopyShapeStyleCopiesOnlyTheChosenGroups)
{
  // These objects are never added to the page, so the two targets inherit nothing from Source and
  // start from the defaults.
  StandInPoint Source;
  Source.PenColor = 1;
  Source.PenStyle = psDot;
  Source.PenWidth = 4;
  Source.BrushColor = 2;
  Source.BrushStyle = bsNone;
  Source.FontColor = 3;
  Source.FontName = "Symbol";
  Source.FontSize = 11;
  StandInPoint PenOnly, BrushAndFont;
  // The middle flag chooses the pen group: colour, style and width together. The target comes
  // first, the source second.
  TShapeObj::CopyShapeStyle(&PenOnly, &Source, false, true, false);
  EXPECT_EQ(PenOnly.PenColor, 1);
  EXPECT_EQ(PenOnly.PenStyle, psDot);
  EXPECT_EQ(PenOnly.PenWidth, 4.0f);
  EXPECT_EQ(PenOnly.BrushColor, 0xFFFFFF);
  EXPECT_EQ(PenOnly.FontSize, 24);
  TShapeObj::CopyShapeStyle(&BrushAndFont, &Source, true, false, true);
  // The pen group was left out, so the default colour remains.
  EXPECT_EQ(BrushAndFont.PenColor, 0);
  EXPECT_EQ(BrushAndFont.BrushColor, 2);
  EXPECT_EQ(BrushAndFont.BrushStyle, bsNone);
  EXPECT_EQ(BrushAndFont.FontColor, 3);
  EXPECT_EQ(BrushAndFont.FontName, "Symbol");
  EXPECT_EQ(BrushAndFont.FontSize, 11);
}

TEST_F(ObjectBaseTest, ApplyFontChoosesTheBitmapFontByName)
{
  const struct {
    QString Name;
    TGLBitmapFont* Font;
  } Cases[] = {
      {"黑体", Services.FontTextHEI},     {"楷体", Services.FontTextKAI},     {"Times New Roman", Services.FontRoman},
      {"Symbol", Services.FontSymbol}, {"宋体", Services.FontTextSONG},   {"Arial", Services.FontTextSONG},
      {"symbol", Services.FontTextSONG}, {"times new roman", Services.FontTextSONG},
  };
  StandInText Obj;
  for (const auto& Case : Cases) {
    // A new label for each case, so no font is left over from the previous one.
    TGLHUDText Label;
    Obj.FontName = Case.Name;
    Obj.ApplyFont(&Label);
    EXPECT_EQ(Label.BitmapFont, Case.Font) << Case.Name.toStdString();
  }
  TGLHUDText Label;
  Label.BitmapFont = Services.FontNormal;
  // An empty font name is not an unknown one: the label keeps the font it already has.
  Obj.FontName.clear();
  Obj.ApplyFont(&Label);
  EXPECT_EQ(Label.BitmapFont, Services.FontNormal);
}

TEST_F(ObjectBaseTest, ApplyFontScaleAndSetMaterialColor)
{
  TGLHUDText Label;
  TShapeObj::ApplyFontScale(&Label, 16);
  // Size 16 halves the width and height, and the depth factor stays 1.
  EXPECT_EQ(Label.Scale, (TAffineVector{0.5f, 0.5f, 1}));

  TGLSphere Sphere;
  // Windows colours keep red in the lowest byte, so 0x0080FF is red 255, green 128 and blue 0. The
  // last argument ends up as the alpha in W, and front and back get the same colour.
  TShapeObj::SetMaterialColor(&Sphere, 0x0080FF, 0.25f);  // red 255, green 128, blue 0
  const TVector4f Expected = ColorFromWin(0x0080FF, 0.25f);
  EXPECT_EQ(Sphere.Material.FrontProperties.Diffuse, Expected);
  EXPECT_FLOAT_EQ(Expected.X, 1);
  EXPECT_FLOAT_EQ(Expected.W, 0.25f);
  EXPECT_EQ(Sphere.Material.BackProperties.Diffuse, Expected);
}

namespace {
// The view ray through a window pixel, as the routines see it.
void RayThrough(const THeadlessServices& Services, int X, int Y, TVector4f& Cam, TVector4f& Ray)
{
  const TGLSceneBuffer& Buffer = Services.GLSceneViewer1.Buffer;
  // Window pixels count down from the top and the buffer counts up from the bottom. In a view 600
  // high, pixel row 20 becomes 580.
  Ray = Buffer.ScreenToVector(AffineVectorMake(X, Buffer.Height() - Y, 0));
  Cam = Services.GLCamera1->AbsolutePosition();
}

// Leaves W out of the comparison; where it matters it is checked separately.
void ExpectNear(const TVector4f& A, const TVector4f& B, float Tolerance)
{
  EXPECT_NEAR(A.X, B.X, Tolerance);
  EXPECT_NEAR(A.Y, B.Y, Tolerance);
  EXPECT_NEAR(A.Z, B.Z, Tolerance);
}
}  // namespace

TEST_F(ObjectBaseTest, ScreenPointToLineFindsTheLinePointNearestTheViewRay)
{
  StandInPoint* Obj = Add<StandInPoint>("A");
  // The middle of the view and two places away from it, where the ray is slanted, so that a
  // mistake in the direction of y would show.
  for (const auto& Pixel : {QPoint(400, 300), QPoint(123, 456), QPoint(700, 20)}) {
    TVector4f Cam, Ray;
    RayThrough(Services, Pixel.x(), Pixel.y(), Cam, Ray);
    const TVector4f Q = Cam + 60.0f * Ray;  // on the ray
    // A line through Q across the ray: the nearest point is Q itself.
    const TVector4f D = VectorMake(1, 2, 0.5f);
    // A start far from the expected result makes sure that an R left unwritten fails.
    TVector4f R = PointMake(99, 99, 99);
    ASSERT_TRUE(Obj->ScreenPointToLine(Q - D, Q + D, Pixel.x(), Pixel.y(), R));
    ExpectNear(R, Q, 1e-3f);
    // A line that misses the ray: R lies on the line and the gap to the ray is across both.
    const TVector4f Offset = VectorNormalize(VectorCross(D, Ray)) * 2.0f;
    // The offset is at right angles to both the line and the ray, so the two lie 2 apart at their
    // closest and Q + Offset is the nearest point. The second end is three times as far away as
    // the first, which shows that the spacing of the given points does not matter.
    ASSERT_TRUE(Obj->ScreenPointToLine(Q + Offset - D, Q + Offset + 3.0f * D, Pixel.x(), Pixel.y(), R));
    ExpectNear(R, Q + Offset, 1e-3f);
  }
}

TEST_F(ObjectBaseTest, ScreenPointToLineHasNoPointForALineAlongTheRay)
{
  StandInPoint* Obj = Add<StandInPoint>("A");
  TVector4f Cam, Ray;
  RayThrough(Services, 250, 150, Cam, Ray);
  const TVector4f Unchanged = PointMake(1, 2, 3);
  TVector4f R = Unchanged;
  // Both points lie on the ray, so no point of the line is nearer to it than another. The answer
  // is false and R keeps its old value.
  EXPECT_FALSE(Obj->ScreenPointToLine(Cam + 10.0f * Ray, Cam + 30.0f * Ray, 250, 150, R));
  EXPECT_EQ(R, Unchanged);
  // Two equal points make no line.
  EXPECT_FALSE(Obj->ScreenPointToLine(PointMake(1, 1, 0), PointMake(1, 1, 0), 250, 150, R));
  EXPECT_EQ(R, Unchanged);
}

TEST_F(ObjectBaseTest, ScreenPointOnPlaneMeetsThePlane)
{
  StandInPoint* Obj = Add<StandInPoint>("A");
  // The board plane z = 0 seen from the front: the middle pixel meets it below the camera.
  TVector4f R;
  ASSERT_TRUE(Obj->ScreenPointOnPlane(PointMake(0, 0, 0), PointMake(1, 0, 0), PointMake(1, 1, 0), 400, 300, R));
  TVector4f Cam, Ray;
  RayThrough(Services, 400, 300, Cam, Ray);
  // The middle ray goes straight down from the camera, so it meets the plane at the camera's own x
  // and y.
  ExpectNear(R, PointMake(Cam.X, Cam.Y, 0), 1e-3f);
  // A slanted plane through a point of another ray.
  RayThrough(Services, 100, 500, Cam, Ray);
  const TVector4f Q = Cam + 40.0f * Ray;
  const TVector4f U = VectorMake(1, 0, 1), V = VectorMake(0, 1, 2);
  // Q is the midpoint of the first and third points and therefore lies in the plane, whatever its
  // slant. As it is on the ray too, it is the crossing point.
  ASSERT_TRUE(Obj->ScreenPointOnPlane(Q - U, Q + V, Q + U, 100, 500, R));
  ExpectNear(R, Q, 1e-3f);
  // W must be 1 to mark the result as a point and not a direction.
  EXPECT_EQ(R.W, 1.0f);
}

TEST_F(ObjectBaseTest, ScreenPointOnPlaneHasNoPointForARayAlongThePlaneOrNoPlane)
{
  StandInPoint* Obj = Add<StandInPoint>("A");
  TVector4f Cam, Ray;
  RayThrough(Services, 300, 200, Cam, Ray);
  const TVector4f Unchanged = PointMake(5, 6, 7);
  TVector4f R = Unchanged;
  // The plane holds the ray's direction.
  const TVector4f Side = VectorMake(0, 0, 1);
  const TVector4f A = PointMake(3, 4, 0);
  // The second point is the first one moved along the ray, so the plane runs parallel to the ray
  // and there is no single crossing.
  EXPECT_FALSE(Obj->ScreenPointOnPlane(A, A + 5.0f * Ray, A + Side, 300, 200, R));
  EXPECT_EQ(R, Unchanged);
  // Three points on one line, and three equal points.
  EXPECT_FALSE(Obj->ScreenPointOnPlane(PointMake(0, 0, 0), PointMake(1, 1, 1), PointMake(2, 2, 2), 300, 200, R));
  // Equal points, like points on one line, give a zero normal and thus no plane. Dividing by its
  // length would fill R with NaN.
  EXPECT_FALSE(Obj->ScreenPointOnPlane(A, A, A, 300, 200, R));
  EXPECT_EQ(R, Unchanged);
  for (float C : {R.X, R.Y, R.Z})
    EXPECT_FALSE(std::isnan(C));
}
