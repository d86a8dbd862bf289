// Circles: the outline samples and the fill in the circle's frame, sweeps and counts (halves to
// even), the formula texts, the fill's material and visibility, and the stored keys.
#include "fixed_measure.h"
#include "kind_keys.h"
#include "stand_ins.h"

#include "model/kinds/circles.h"
#include "scene/SceneGeometry.h"

#include <cmath>
#include <limits>
#include <memory>
#include <numbers>

namespace {

// Builds circles on a page, sets their public fields and checks the two results derived from them:
// the outline in Samples and the fill in Disk. Field changes take effect at the next
// UpdateAppearance or Page.RecalcAll, so the tests call one of these before reading results, while
// the frame setters change the disk's axes at once. Expected points come from OnCircle, which
// works out positions independently of the circle's own code. The last tests write a circle to
// document text and read it back to see which keys are stored and what a left-out key turns into.
constexpr float Tolerance = 1e-4f;

void ExpectNear(const TAffineVector& Actual, const TAffineVector& Expected, float Within = Tolerance)
{
  EXPECT_NEAR(Actual.X, Expected.X, Within);
  EXPECT_NEAR(Actual.Y, Expected.Y, Within);
  EXPECT_NEAR(Actual.Z, Expected.Z, Within);
}

class CirclesTest : public MeasurePageFixture {
protected:
  // A circle of the base kind at Centre with radius Radius, added to the page.
  TDCircle* AddCircle(const TVector4f& Centre, float Radius, const QString& Sweep = QStringLiteral("360"),
                      const QString& Start = QStringLiteral("0"))
  {
    auto* C = static_cast<TDCircle*>(Page.AddObject(new TDCircle()));
    C->Position = Centre;
    C->R = Radius;
    C->CenterAngStr = Sweep;
    C->StarAngStr = Start;
    // Evaluates the texts and fills Samples and Disk, so a test can check the circle right after
    // this helper returns. A test that changes a field afterwards must call it again.
    C->UpdateAppearance();
    return C;
  }
};

// The model point at angle A (degrees) of a circle in the frame (X, Up).
TAffineVector OnCircle(const TVector4f& Centre, float Radius, double Degrees, const TAffineVector& X,
                       const TAffineVector& Up)
{
  // Sine goes with X and cosine with Up, so angle 0 lies towards Up and 90 towards X. With centre
  // (1, 2, 3), radius 2 and the default axes, 90 degrees gives (3, 2, 3). The products are taken
  // in double and narrowed last.
  const double A = Degrees * std::numbers::pi / 180;
  return Centre.Affine() + X * static_cast<float>(Radius * std::sin(A)) + Up * static_cast<float>(Radius * std::cos(A));
}

}  // namespace

TEST_F(CirclesTest, NewCircleDefaults)
{
  // Styling one circle changes what the next new circle starts with. It must come before C is
  // made, or the pen width check below would have nothing to inherit.
  auto* Previous = static_cast<TDCircle*>(Page.AddObject(new TDCircle()));
  Previous->BrushStyle = bsFilled;
  Previous->BrushColor = 0x00FF00;
  Previous->PenWidth = 3;
  std::unique_ptr<TDCircle> C(new TDCircle());
  EXPECT_EQ(C->StarAngStr, "0");
  EXPECT_EQ(C->CenterAngStr, "360");
  EXPECT_EQ(C->InnerRadiusStr, "0");
  EXPECT_EQ(C->Shape, "弓形");
  EXPECT_EQ(C->BrushStyle, bsNone);  // the style memory's brush is overridden ...
  EXPECT_EQ(C->BrushColor, 0x4080FF);
  EXPECT_EQ(C->PenWidth, 3);  // ... its pen is not
  EXPECT_TRUE(C->PointCountAuto);
  EXPECT_TRUE(C->FollowsVariables);
  EXPECT_FALSE(C->ArcMode);
  EXPECT_FLOAT_EQ(C->Alpha, 0.2f);
  EXPECT_EQ(C->R, 0);
  // The text already says 360, but it is not evaluated before the first UpdateAppearance, so the
  // value is still 0.
  EXPECT_EQ(C->CenterAngValue, 0);

  ASSERT_NE(C->Disk, nullptr);
  // The disk hangs in the page's scene although C itself was never added to the page.
  EXPECT_EQ(C->Disk->Parent(), Page.Root3D());
  EXPECT_EQ(C->Disk->Slices, 60);
  EXPECT_EQ(C->Disk->Loops, 1);
  EXPECT_EQ(C->Disk->Material.BlendingMode, TBlendingMode::bmTransparency);
  EXPECT_FALSE(C->Disk->Pickable);
  EXPECT_EQ(C->Disk->TagObject, C.get());
  EXPECT_EQ(C->Disk->Direction(), VectorMake(0, 0, 1));
  EXPECT_EQ(C->Disk->Up(), VectorMake(0, 1, 0));

  // Counts the disks directly under the root; each comparison adds 0 or 1. The disk of Previous is
  // among them, so the check below compares with the count before instead of expecting zero.
  auto Disks = [this] {
    int N = 0;
    for (const TGLBaseSceneObject* Node : Page.Root3D()->Children())
      N += Node->Kind() == TGLNodeKind::Disk;
    return N;
  };
  const int Before = Disks();
  C.reset();
  EXPECT_EQ(Disks(), Before - 1);  // the circle frees its disk
}

TEST_F(CirclesTest, FullCircleHas121SamplesFromUpClockwiseClosingOnTheFirst)
{
  // Three different coordinates, so that swapped axes or a forgotten centre show up in the
  // samples.
  const TVector4f Centre = VectorMake(1, 2, 3);
  TDCircle* C = AddCircle(Centre, 2);
  EXPECT_EQ(C->CenterAngValue, 360);
  EXPECT_EQ(C->PointCount, 120);
  ASSERT_EQ(C->Samples.size(), 121);
  for (int I = 0; I < C->Samples.size(); ++I) {
    const TVector4f S = C->Samples.at(I);
    EXPECT_EQ(S.W, 0);  // one piece
    ExpectNear(S.Affine(), OnCircle(Centre, 2, 3.0 * I, {1, 0, 0}, {0, 1, 0}));
  }
  ExpectNear(C->Samples.first().Affine(), {1, 4, 3});
  ExpectNear(C->Samples.at(30).Affine(), {3, 2, 3});  // a quarter turn on: towards x
  ExpectNear(C->Samples.last().Affine(), C->Samples.first().Affine());
}

TEST_F(CirclesTest, SweepsAndCountsRoundHalvesToEven)
{
  // The automatic count is the size of the sweep divided by 3, rounded with halves to even, and an
  // outline has one sample more than that: 90 / 3 = 30 steps and 31 samples. A count of 0 gives no
  // samples at all, not one. The fractions .0625 and .1875 are exact in binary, so those sweeps
  // are true ties in thousandths and not near misses.
  const struct {
    const char* Sweep;
    float Value;  // the sweep drawn
    int Samples;
  } Cases[] = {
      {"360", 360, 121},
      {"90", 90, 31},
      {"400", 40, 14},             // reduced by a whole turn; Round(13.33) = 13
      {"360.0004", 0, 0},          // reduced to whole thousandths: nothing is left
      {"400.0625", 40.062f, 14},   // 400062.5 thousandths round to the even 400062
      {"400.1875", 40.188f, 14},   // 400187.5 thousandths round to the even 400188
      {"720", 0, 0},               // nothing to draw
      {"4.5", 4.5f, 3},            // Round(1.5) = 2
      {"7.5", 7.5f, 3},            // Round(2.5) = 2
      {"10.5", 10.5f, 5},          // Round(3.5) = 4
      {"1", 1, 0},                 // Round(0.33) = 0: no outline
      {"-90", -90, 31},            // counter-clockwise, as the fill
      {"x+", 0, 0},                // not a formula: 0
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Sweep);
    TDCircle* C = AddCircle(VectorMake(0, 0, 0), 1, QString::fromUtf8(Case.Sweep));
    EXPECT_NEAR(C->CenterAngValue, Case.Value, 1e-4f);
    EXPECT_EQ(C->Samples.size(), Case.Samples);
    for (const TVector4f& S : C->Samples) {
      EXPECT_TRUE(std::isfinite(S.X) && std::isfinite(S.Y) && std::isfinite(S.Z));
      // With the centre at the origin and radius 1, a sample's length is its distance from the
      // centre.
      EXPECT_NEAR(VectorLength(S), 1, Tolerance);
    }
    // The outline must end exactly at the sweep even where the count was rounded: 40 degrees in 13
    // steps averages about 3.08 degrees a step. Fixed steps of 3 would stop at 39.
    if (Case.Samples > 0)
      ExpectNear(C->Samples.last().Affine(), OnCircle(VectorMake(0, 0, 0), 1, Case.Value, {1, 0, 0}, {0, 1, 0}));
    // The fill takes the reduced sweep too, also for a sweep of 1 degree, which has a fill angle
    // but no outline.
    EXPECT_EQ(C->Disk->SweepAngle, C->CenterAngValue);
  }

  // A sweep or start that is not finite draws neither outline nor fill.
  TDCircle* C = AddCircle(VectorMake(0, 0, 0), 1);
  // An empty text leaves the value as it is. Without this, UpdateAppearance would evaluate "360"
  // again and overwrite the bad value set in the loop.
  C->CenterAngStr.clear();
  for (float Bad : {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
    C->CenterAngValue = Bad;
    C->UpdateAppearance();
    EXPECT_TRUE(C->Samples.isEmpty());
    EXPECT_EQ(C->Disk->SweepAngle, 0);
  }
  // The sweep is made good again so that the start angle alone is at fault. Here the fill vanishes
  // through a zero outer radius, where a bad sweep gave a zero sweep angle.
  C->CenterAngValue = 360;
  C->StarAngStr.clear();
  C->StarAngValue = std::numeric_limits<float>::quiet_NaN();
  C->UpdateAppearance();
  EXPECT_TRUE(C->Samples.isEmpty());
  EXPECT_EQ(C->Disk->OuterRadius, 0);
}

TEST_F(CirclesTest, QuarterFromTheStartAngleAndAnEmptiedSweepKeepsThePreviousOne)
{
  TDCircle* C = AddCircle(VectorMake(0, 0, 0), 1, QStringLiteral("90"), QStringLiteral("45"));
  ASSERT_EQ(C->Samples.size(), 31);
  ExpectNear(C->Samples.first().Affine(), OnCircle(VectorMake(0, 0, 0), 1, 45, {1, 0, 0}, {0, 1, 0}));
  // The sweep is counted from the start angle: 45 + 90 = 135.
  ExpectNear(C->Samples.last().Affine(), OnCircle(VectorMake(0, 0, 0), 1, 135, {1, 0, 0}, {0, 1, 0}));

  C->CenterAngStr.clear();
  C->StarAngStr.clear();
  C->UpdateAppearance();
  EXPECT_EQ(C->CenterAngValue, 90);
  EXPECT_EQ(C->StarAngValue, 45);
  EXPECT_EQ(C->Samples.size(), 31);

  C->InnerRadiusStr = QStringLiteral("0.5");
  C->UpdateAppearance();
  EXPECT_EQ(C->InnerRadiusValue, 0.5f);
  // The inner radius differs from the angles: emptying its text sets it to 0 and does not keep the
  // previous 0.5.
  C->InnerRadiusStr.clear();
  C->UpdateAppearance();
  EXPECT_EQ(C->InnerRadiusValue, 0);
}

TEST_F(CirclesTest, TextsNameMeasurementsAndFollowThem)
{
  FixedMeasure* A = Measure("a", 30);
  // With a = 30 the texts give 3 * 30 = 90 for the sweep, 30 / 2 = 15 for the start and, below, 30
  // / 60 = 0.5 for the inner radius.
  TDCircle* C = AddCircle(VectorMake(0, 0, 0), 1, QStringLiteral("3a"), QStringLiteral("a/2"));
  C->InnerRadiusStr = QStringLiteral("a/60");
  C->UpdateAppearance();
  EXPECT_FLOAT_EQ(C->CenterAngValue, 90);
  EXPECT_FLOAT_EQ(C->StarAngValue, 15);
  EXPECT_FLOAT_EQ(C->InnerRadiusValue, 0.5f);

  A->Value = 40;
  Page.RecalcAll();  // FollowsVariables: the texts are evaluated again
  EXPECT_FLOAT_EQ(C->CenterAngValue, 120);
  // The outline is rebuilt along with the value: 3 * 40 = 120 degrees, 120 / 3 = 40 steps, 41
  // samples.
  EXPECT_EQ(C->Samples.size(), 41);

  // With the flag off, a recalculation leaves the last value standing; evaluating the text again
  // would give 3 * 10 = 30.
  C->FollowsVariables = false;
  A->Value = 10;
  Page.RecalcAll();
  EXPECT_FLOAT_EQ(C->CenterAngValue, 120);
}

TEST_F(CirclesTest, FillLiesUnderTheOutlineInTheSamePass)
{
  TDCircle* C = AddCircle(VectorMake(1, -1, 0), 2, QStringLiteral("90"), QStringLiteral("30"));
  C->BrushStyle = bsFilled;
  C->InnerRadiusStr = QStringLiteral("1");
  // A tilted and turned frame makes the comparison below depend on outline and fill using the same
  // axes, which the default frame could not show.
  C->SetFrameDirection(VectorMake(1, 1, 1));
  C->SetFrameTurnAngle(20);
  C->UpdateAppearance();
  TGLDisk* Disk = C->Disk;
  EXPECT_TRUE(Disk->Visible);
  EXPECT_EQ(Disk->OuterRadius, 2);
  EXPECT_EQ(Disk->InnerRadius, 1);
  EXPECT_EQ(Disk->StartAngle, 30);
  EXPECT_EQ(Disk->SweepAngle, 90);

  // The fill's rim, moved back by its shift away from the camera, runs through every sample.
  const TAffineVector Shift = Disk->Position.Affine() - C->Position.Affine();
  EXPECT_NEAR(VectorLength(Shift), 0.1f, 1e-5f);
  const TSurfaceMesh Mesh = BuildSurface(*Disk);
  QList<TAffineVector> Rim;
  // Mesh vertices are in the disk's own coordinates, so a length of 2 picks the outer rim and
  // leaves out the inner one at 1. Each rim vertex then goes through absolute coordinates into
  // those of the root, where the samples are, and loses the shift.
  for (const TAffineVector& V : Mesh.Positions)
    if (std::fabs(VectorLength(V) - 2) < 1e-4f)
      Rim.append(Page.Root3D()->AbsoluteToLocal(Disk->LocalToAbsolute(PointMake(V))).Affine() - Shift);
  ASSERT_FALSE(Rim.isEmpty());
  for (const TVector4f& S : C->Samples) {
    // A sample has to meet a rim vertex, not merely lie on the same arc. At radius 2, samples 3
    // degrees apart are about 0.105 from each other, so a neighbouring vertex cannot satisfy the
    // limit of 1e-4.
    float Nearest = std::numeric_limits<float>::max();
    for (const TAffineVector& V : Rim)
      Nearest = std::min(Nearest, VectorDistance(V, S.Affine()));
    EXPECT_LT(Nearest, 1e-4f);
  }

  // A new radius and a sweep above a whole turn reach the fill in the same pass.
  C->R = 3;
  C->CenterAngStr = QStringLiteral("400");
  C->UpdateAppearance();
  EXPECT_EQ(Disk->OuterRadius, 3);
  EXPECT_EQ(Disk->SweepAngle, 40);
  // This time only the page is recalculated, which must bring the new radius to the fill without a
  // direct UpdateAppearance.
  C->R = 2.5f;
  Page.RecalcAll();
  EXPECT_EQ(Disk->OuterRadius, 2.5f);
}

TEST_F(CirclesTest, NoRadiusNoOutlineAndNoFill)
{
  TDCircle* C = AddCircle(VectorMake(0, 0, 0), 1);
  C->BrushStyle = bsFilled;
  C->UpdateAppearance();
  // The circle is drawn first, so the empty outlines below show that old samples are removed and
  // not just never made.
  ASSERT_EQ(C->Samples.size(), 121);
  for (float Radius : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    SCOPED_TRACE(Radius);
    C->R = Radius;
    C->UpdateAppearance();
    EXPECT_TRUE(C->Samples.isEmpty());
    EXPECT_EQ(C->Disk->OuterRadius, 0);
    EXPECT_EQ(C->Disk->InnerRadius, 0);
    // With both radii 0 the disk shrinks to a point: whatever vertices the mesh has must sit at
    // the local origin, also for a radius that is NaN or infinite.
    for (const TAffineVector& V : BuildSurface(*C->Disk).Positions)
      EXPECT_EQ(VectorLength(V), 0);
  }
}

TEST_F(CirclesTest, DocumentCountsAreBoundedAndACountOfZeroTakesTheAutomaticOne)
{
  TDCircle* C = AddCircle(VectorMake(0, 0, 0), 1);
  C->PointCountAuto = false;
  // A count from the document is used as it stands: 8 steps of 45 degrees and 9 samples, with
  // sample 2 at 90 degrees, which is (1, 0, 0).
  C->PointCount = 8;
  C->UpdateAppearance();
  EXPECT_EQ(C->Samples.size(), 9);
  ExpectNear(C->Samples.at(2).Affine(), {1, 0, 0});
  C->PointCount = 0;
  C->UpdateAppearance();
  EXPECT_EQ(C->Samples.size(), 121);
  EXPECT_EQ(C->PointCount, 0);  // kept as the document gave it
  C->PointCount = -5;
  C->UpdateAppearance();
  EXPECT_EQ(C->Samples.size(), 121);
  // The count must be limited before the closing sample is added, since one more than the largest
  // int overflows.
  C->PointCount = std::numeric_limits<int>::max();
  C->UpdateAppearance();
  EXPECT_EQ(C->Samples.size(), TDCircle::MaxPointCount + 1);
}

TEST_F(CirclesTest, FrameRules)
{
  TDCircle* C = AddCircle(VectorMake(0, 5, 0), 1);
  TGLDisk* Frame = C->Disk;

  // A normal along -y: the circle lies in the plane y = 5, angle 0 towards +z.
  C->SetFrameDirection(VectorMake(0, -3, 0));
  EXPECT_EQ(Frame->Direction(), VectorMake(0, -1, 0));
  ExpectNear(Frame->Up().Affine(), {0, 0, 1});
  C->UpdateAppearance();
  for (const TVector4f& S : C->Samples)
    EXPECT_NEAR(S.Y, 5, Tolerance);
  ExpectNear(C->Samples.first().Affine(), {0, 5, 1});
  ExpectNear(C->Samples.at(30).Affine(), {1, 5, 0});  // x = Up x Direction

  // The axis being set wins and the other one is adjusted to stay perpendicular. In the third case
  // the new Up is (0, 0.707, 0.707); taking its share out of Direction (0, 0, 1) leaves (0, -0.5,
  // 0.5), which normalizes to the expected value. In the zero and non-finite cases the frame ends
  // on the default axes, Direction (0, 0, 1) and Up (0, 1, 0), even where Up was (1, 0, 0) before.
  const struct {
    TVector4f StartDirection, StartUp;  // the frame before
    bool SetUp;                         // set Up (else Direction) to V
    TVector4f V;
    TAffineVector Direction, Up;        // the frame after
  } Cases[] = {
      // Up along Direction: side (0, 0, 1) x Up is zero too, so side = (1, 0, 0) x Up.
      {VectorMake(0, 0, 1), VectorMake(0, 1, 0), true, VectorMake(0, 0, 2), {1, 0, 0}, {0, 0, 1}},
      // Up along Direction, side from (0, 0, 1) x Up.
      {VectorMake(1, 0, 0), VectorMake(0, 1, 0), true, VectorMake(-1, 0, 0), {0, 0, 1}, {-1, 0, 0}},
      // The part of Direction across the new Up.
      {VectorMake(0, 0, 1), VectorMake(0, 1, 0), true, VectorMake(0, 1, 1), {0, -0.70710677f, 0.70710677f},
       {0, 0.70710677f, 0.70710677f}},
      // Zero and not finite vectors.
      {VectorMake(0, 0, 1), VectorMake(1, 0, 0), true, VectorMake(0, 0, 0), {0, 0, 1}, {0, 1, 0}},
      {VectorMake(1, 0, 0), VectorMake(0, 1, 0), false, VectorMake(0, 0, 0), {0, 0, 1}, {0, 1, 0}},
      {VectorMake(1, 0, 0), VectorMake(0, 1, 0), false, VectorMake(std::numeric_limits<float>::quiet_NaN(), 0, 0),
       {0, 0, 1}, {0, 1, 0}},
      {VectorMake(0, 0, 1), VectorMake(0, 1, 0), true, VectorMake(0, std::numeric_limits<float>::infinity(), 0),
       {0, 0, 1}, {0, 1, 0}},
  };
  for (const auto& Case : Cases) {
    std::unique_ptr<TDCircle> F(new TDCircle());
    // Each starting pair is perpendicular, so setting Up second does not disturb the Direction
    // just set.
    F->SetFrameDirection(Case.StartDirection);
    F->SetFrameUp(Case.StartUp);
    if (Case.SetUp)
      F->SetFrameUp(Case.V);
    else
      F->SetFrameDirection(Case.V);
    ExpectNear(F->Disk->Direction().Affine(), Case.Direction);
    ExpectNear(F->Disk->Up().Affine(), Case.Up);
  }
}

TEST_F(CirclesTest, TurnAngleTurnsDirectionAboutUpByTheDifference)
{
  std::unique_ptr<TDCircle> C(new TDCircle());
  // A positive turn about Up (0, 1, 0) takes (0, 0, 1) to (1, 0, 0). The setter turns by the
  // difference from the remembered angle, so repeating a value must not turn the frame again.
  C->SetFrameTurnAngle(90);
  EXPECT_FLOAT_EQ(C->FrameTurnAngle(), 90);
  ExpectNear(C->Disk->Direction().Affine(), {1, 0, 0});
  ExpectNear(C->Disk->Up().Affine(), {0, 1, 0});
  C->SetFrameTurnAngle(90);  // the same value: nothing
  ExpectNear(C->Disk->Direction().Affine(), {1, 0, 0});
  C->SetFrameTurnAngle(270);  // by 180 more, remembered as -90
  EXPECT_FLOAT_EQ(C->FrameTurnAngle(), -90);
  ExpectNear(C->Disk->Direction().Affine(), {-1, 0, 0});
  // An angle that is not finite is ignored, leaving both the remembered angle and the frame as
  // they were.
  C->SetFrameTurnAngle(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(C->FrameTurnAngle(), -90);
  ExpectNear(C->Disk->Direction().Affine(), {-1, 0, 0});
  C->SetFrameTurnAngle(180);  // the plane seen from the other side: arcs run the other way
  ExpectNear(C->Disk->Direction().Affine(), {0, 0, -1});
  C->R = 1;
  C->CenterAngStr = QStringLiteral("90");
  C->UpdateAppearance();
  // The x axis of the circle is Up x Direction, here (0, 1, 0) x (0, 0, -1) = (-1, 0, 0), so a
  // quarter turn ends at -x instead of +x.
  ExpectNear(C->Samples.last().Affine(), {-1, 0, 0});
}

TEST_F(CirclesTest, FillMaterialAndVisibility)
{
  TDCircle* C = AddCircle(VectorMake(0, 0, 0), 1);
  EXPECT_FALSE(C->Disk->Visible);  // not filled
  C->BrushStyle = bsFilled;
  // Red is in the lowest byte of a brush colour and blue in the third, so this value is the pure
  // blue (0, 0, 1) expected of the material. Alpha comes from SetAlpha and is not part of the
  // colour.
  C->BrushColor = 0xFF0000;
  C->SetAlpha(0.7f);
  C->UpdateAppearance();
  EXPECT_TRUE(C->Disk->Visible);
  EXPECT_EQ(C->Disk->Material.BlendingMode, TBlendingMode::bmTransparency);
  EXPECT_EQ(C->Disk->Material.FrontProperties.Diffuse, ColorMake(0, 0, 1, 0.7f));
  EXPECT_EQ(C->Disk->Material.BackProperties.Diffuse, ColorMake(0, 0, 1, 0.7f));
  // Both faces carry the same colour and neither is culled, so the fill can be seen from either
  // side of its plane.
  EXPECT_EQ(C->Disk->Material.FaceCulling, TFaceCulling::fcNoCull);
  // An alpha of 0.7 still blends and 0.71 is drawn opaque, so the switch lies between them.
  C->SetAlpha(0.71f);
  C->UpdateAppearance();
  EXPECT_EQ(C->Disk->Material.BlendingMode, TBlendingMode::bmOpaque);

  // Hatched and grid brushes do not show the disk either; of the styles tried here only bsFilled
  // does.
  for (TBrushStyle Style : {bsNone, bsHatched, bsGrid}) {
    C->BrushStyle = Style;
    C->UpdateAppearance();
    EXPECT_FALSE(C->Disk->Visible) << int(Style);
  }
  // The filled brush is restored first, so that the disk's disappearance is due to SetVisible
  // alone.
  C->BrushStyle = bsFilled;
  C->UpdateAppearance();
  C->SetVisible(false);
  C->UpdateAppearance();
  EXPECT_FALSE(C->Disk->Visible);
  C->SetVisible(true);
  C->UpdateAppearance();
  EXPECT_TRUE(C->Disk->Visible);
}

TEST_F(CirclesTest, DiskStandsATenthAwayFromTheCamera)
{
  TDCircle* C = AddCircle(VectorMake(3, 4, 0), 1);
  C->BrushStyle = bsFilled;
  C->UpdateAppearance();
  // The camera is brought into the root's coordinates, where the circle's Position is given,
  // before the two are subtracted.
  const TAffineVector Camera = Page.Root3D()->AbsoluteToLocal(Services.GLCamera1->AbsolutePosition()).Affine();
  const TAffineVector Away = VectorNormalize(C->Position.Affine() - Camera);
  ExpectNear(C->Disk->Position.Affine(), C->Position.Affine() + Away * 0.1f, 1e-5f);

  // The camera now looks along +z at the centre, so away from it is (0, 0, 1) and the disk moves
  // to z = 0.1. The circle itself is unchanged: the recalculation alone must renew the shift.
  Services.GLCamera1->Position = PointMake(3, 4, -50);  // the view from below
  Page.RecalcAll();
  ExpectNear(C->Disk->Position.Affine(), {3, 4, 0.1f}, 1e-5f);
}

TEST_F(CirclesTest, KeysRoundTrip)
{
  // The fourth component of Position is stored as well, under Position_a. The sweep is stored as
  // the text "3a" and not as a number, although this test makes no measurement named a.
  TDCircle* C = AddCircle(VectorMake(1.5f, 0, -2, 0.5f), 2.25f, QStringLiteral("3a"), QStringLiteral("45"));
  C->InnerRadiusStr = QStringLiteral("0.5");
  C->Shape = QStringLiteral("扇形");
  C->BrushStyle = bsFilled;
  C->BrushColor = 0x00FFFF;
  C->PointCountAuto = false;
  C->PointCount = 12;
  QString Stored;
  std::unique_ptr<TDCircle> Copy = ReadBack<TDCircle>(*C, &Stored);
  for (const char* Key : {"StarAngStr=\"45\"", "CenterAngStr=\"3a\"", "InnerRadiusStr=\"0.5\"", "Shape=\"扇形\"",
                          "Position_x=\"1.5\"", "Position_z=\"-2\"", "Position_a=\"0.5\"", "R=\"2.25\"",
                          "BrushColor=\"65535\"", "PointCount=\"12\""})
    EXPECT_TRUE(Stored.contains(QString::fromUtf8(Key))) << Key << "\n" << Stored.toStdString();
  // A coordinate of 0 is left out and must come back as 0, while its neighbours are stored.
  EXPECT_FALSE(Stored.contains("Position_y"));
  EXPECT_FALSE(Stored.contains("BrushStyle"));  // filled is the default
  EXPECT_EQ(Copy->StarAngStr, "45");
  EXPECT_EQ(Copy->CenterAngStr, "3a");
  EXPECT_EQ(Copy->InnerRadiusStr, "0.5");
  EXPECT_EQ(Copy->Shape, "扇形");
  EXPECT_EQ(Copy->Position, VectorMake(1.5f, 0, -2, 0.5f));
  EXPECT_EQ(Copy->R, 2.25f);
  EXPECT_EQ(Copy->BrushStyle, bsFilled);
  EXPECT_EQ(Copy->BrushColor, 0x00FFFF);
  EXPECT_FALSE(Copy->PointCountAuto);
  EXPECT_EQ(Copy->PointCount, 12);

  // Defaults are left out and read back; an unfilled brush is stored.
  C->BrushStyle = bsNone;
  C->Shape = QStringLiteral("弓形");
  C->InnerRadiusStr.clear();
  C->Position = VectorMake(0, 0, 0);
  C->R = 0;
  Copy = ReadBack<TDCircle>(*C, &Stored);
  // The space before R keeps the search from matching a longer key that ends in R, and the bare
  // "Position" covers all the components.
  for (const char* Key : {"Shape", "InnerRadiusStr", "Position", " R="})
    EXPECT_FALSE(Stored.contains(Key)) << Key;
  EXPECT_TRUE(Stored.contains("BrushStyle=\"无填充\""));
  EXPECT_EQ(Copy->BrushStyle, bsNone);
  EXPECT_EQ(Copy->Shape, "弓形");
  EXPECT_EQ(Copy->InnerRadiusStr, "");
  EXPECT_EQ(Copy->R, 0);

  // An element without keys does not give the circle a constructor gives: the angle texts are
  // empty instead of "0" and "360", and the brush is filled instead of none.
  Copy = ReadElement<TDCircle>(DocumentOf("<TDCircle/>"));
  EXPECT_EQ(Copy->StarAngStr, "");
  EXPECT_EQ(Copy->CenterAngStr, "");
  EXPECT_EQ(Copy->InnerRadiusStr, "");
  EXPECT_EQ(Copy->Shape, "弓形");
  EXPECT_EQ(Copy->BrushStyle, bsFilled);  // the common default of a stored brush
  EXPECT_EQ(Copy->Position, VectorMake(0, 0, 0));
}

TEST_F(CirclesTest, EmptiedAngleTextsAreStoredAsTheAnglesTheyLeft)
{
  TDCircle* C = AddCircle(VectorMake(0, 0, 0), 1, QStringLiteral("90"), QStringLiteral("30"));
  C->CenterAngStr.clear();
  C->StarAngStr.clear();
  C->UpdateAppearance();
  std::unique_ptr<TDCircle> Copy = ReadBack<TDCircle>(*C);
  // The angles in force are written in place of the empty texts, so the copy draws the same arc:
  // 90 / 3 = 30 steps, 31 samples. An emptied inner radius needs no such step, because it means 0.
  EXPECT_EQ(Copy->CenterAngStr, "90");
  EXPECT_EQ(Copy->StarAngStr, "30");
  Copy->UpdateAppearance();
  EXPECT_EQ(Copy->Samples.size(), 31);
}
