// Solids of revolution and the plain sphere: random colours by the seed, the profile about an
// axis line or the vertical, the angles of the sweep, the mesh each profile gives (counts and
// bounds), deletion with the profile, and the stored keys.
#include "kind_keys.h"

#include "model/kinds/circlekinds.h"
#include "model/kinds/lines.h"
#include "model/kinds/revolution.h"
#include "model/kinds/solids.h"
#include "scene/SceneGeometry.h"

#include <cmath>
#include <memory>

namespace {

struct TBounds {
  TAffineVector Low{1e9f, 1e9f, 1e9f};
  TAffineVector High{-1e9f, -1e9f, -1e9f};
};

// Counts and bounds of the body's triangles in the body's own frame.
TBounds BoundsOf(const TSurfaceMesh& Mesh)
{
  TBounds B;
  for (const TAffineVector& P : Mesh.Positions)
    for (int I = 0; I < 3; ++I) {
      B.Low[I] = std::min(B.Low[I], P[I]);
      B.High[I] = std::max(B.High[I], P[I]);
    }
  return B;
}

void ExpectNear(const TAffineVector& A, const TAffineVector& B, float Within = 1e-4f)
{
  EXPECT_NEAR(A.X, B.X, Within);
  EXPECT_NEAR(A.Y, B.Y, Within);
  EXPECT_NEAR(A.Z, B.Z, Within);
}

class RevolutionTest : public KindPageFixture {
protected:
  RevolutionTest()
  {
    Page.D2D3 = 3;
    SolidSeedSource = [] { return 7u; };
  }
  ~RevolutionTest() override { SolidSeedSource = Saved; }

  TDPoint* Point(float X, float Y, float Z = 0)
  {
    return static_cast<TDPoint*>(Page.AddObject(TDPoint::CreateAt(QString(), X, Y, Z, QString())));
  }
  TDRotateCubeByPoints* Solid(const QList<TShapeObj*>& Profile, TDLine* Axis = nullptr)
  {
    auto* S = static_cast<TDRotateCubeByPoints*>(
        Page.AddObject(TDRotateCubeByPoints::CreateFromPointData(Page.ListToIndexText(Profile, QStringLiteral("-")))));
    S->Axis = Axis;
    Passes();
    return S;
  }
  void Passes()
  {
    Page.RecalcAll();
    Page.RefreshAll();
  }
  std::function<unsigned()> Saved = SolidSeedSource;
};

}  // namespace

TEST_F(RevolutionTest, ElementNames)
{
  for (const char* Name : {"TDRotateCubeByPoints", "TDRotateCubeByTrace"}) {
    const TShapeClass* Class = ShapeClasses::Find(QString::fromLatin1(Name));
    ASSERT_NE(Class, nullptr) << Name;
    EXPECT_TRUE(Class->InheritsFrom(&TDRotateCube::ClassInfo)) << Name;
  }
  EXPECT_NE(ShapeClasses::Find(u"TDBall"), nullptr);
  EXPECT_FALSE(ShapeClasses::Find(u"TDRotateCube")->Element);  // documents never name the base
}

TEST_F(RevolutionTest, NewSolidDefaultsAndColoursByTheSeed)
{
  auto* S = static_cast<TDRotateCubeByPoints*>(Page.AddObject(new TDRotateCubeByPoints()));
  EXPECT_EQ(S->Text, "旋转体1");
  EXPECT_EQ(S->Dimension, 3);
  EXPECT_EQ(S->BrushStyle, bsFilled);
  EXPECT_FLOAT_EQ(S->Alpha, 0.9f);
  EXPECT_EQ(S->RotateAng, 360);
  EXPECT_EQ(S->SweepFactor, 1);
  EXPECT_TRUE(S->RotateFace);
  EXPECT_FALSE(S->SmoothNode);
  EXPECT_EQ(S->StarAng, 0);
  ASSERT_NE(S->RevolutionBody, nullptr);
  EXPECT_EQ(S->RevolutionBody->Parent(), Page.Root3D());
  EXPECT_EQ(S->RevolutionBody->Slices, 64);
  EXPECT_EQ(S->RevolutionBody->Parts, rspOutside);
  EXPECT_EQ(S->RevolutionBody->TagObject, S);
  EXPECT_EQ(S->RevolutionBody->Material.BlendingMode, TBlendingMode::bmTransparency);
  EXPECT_EQ(S->RevolutionBody->Material.FaceCulling, TFaceCulling::fcNoCull);
  auto* Next = static_cast<TDRotateCubeByPoints*>(Page.AddObject(new TDRotateCubeByPoints()));
  EXPECT_EQ(Next->Text, "旋转体2");

  // The same seed, the same colour; each channel in 0..254; other seeds other colours.
  EXPECT_EQ(Next->BrushColor, S->BrushColor);
  QSet<TColor> Seen;
  for (unsigned Seed = 1; Seed <= 20; ++Seed) {
    SolidSeedSource = [Seed] { return Seed; };
    std::unique_ptr<TDRotateCubeByTrace> T(new TDRotateCubeByTrace());
    for (int Shift : {0, 8, 16})
      EXPECT_LE((T->BrushColor >> Shift) & 0xFF, 254u);
    EXPECT_EQ(T->BrushColor >> 24, 0u);
    Seen.insert(T->BrushColor);
  }
  EXPECT_GT(Seen.size(), 15);
}

TEST_F(RevolutionTest, ProfileAboutAnAxisLineFacesItsFarthestPoint)
{
  // The axis along z from (0, 0, 1); the profile at distances 1 and 2 from it.
  TDPoint* A = Point(0, 0, 1);
  TDPoint* B = Point(0, 0, 5);
  auto* Axis = static_cast<TDLine*>(Page.AddObject(TDLine2P::CreateFromPoints(A, B)));
  TDPoint* Near = Point(1, 0, 1);
  TDPoint* Far = Point(0, 2, 3);
  TDRotateCubeByPoints* S = Solid({Near, Far}, Axis);
  TGLRevolutionSolid& Body = *S->RevolutionBody;
  ASSERT_EQ(Body.NodeCount(), 2);
  ExpectNear(Body.Node(0).AsAffineVector(), {1, 0, 0});
  ExpectNear(Body.Node(1).AsAffineVector(), {2, 2, 0});
  EXPECT_EQ(Body.Position, PointMake(0, 0, 1));
  ExpectNear(Body.Up().Affine(), {0, 0, 1});
  // Angle 0 (the body's x axis) points at the far point.
  ExpectNear(Body.LocalToAbsolute(VectorMake(1, 0, 0)).Affine(), {0, 1, 0});
  EXPECT_EQ(Body.SplineMode, TLineSplineMode::lsmLines);
  QString Names;
  S->GetProfileNames(Names);
  EXPECT_EQ(Names, Near->Text + Far->Text);
  // Passes that move nothing leave the profile as it is, so its drawing is not built again.
  const unsigned Built = Body.Changes();
  Passes();
  EXPECT_EQ(Body.Changes(), Built);

  // The mesh: a frustum of radii 1 and 2, 64 slices of two triangles; closing faces add two
  // triangles each.
  TSurfaceMesh Mesh = BuildSurface(Body);
  EXPECT_EQ(Mesh.TriangleCount(), 128);
  TBounds Box = BoundsOf(Mesh);
  ExpectNear(Box.Low, {-2, 0, -2}, 1e-3f);
  ExpectNear(Box.High, {2, 2, 2}, 1e-3f);
  S->RotateFace = false;
  S->RotateAng = 90;
  Passes();
  Mesh = BuildSurface(Body);
  EXPECT_EQ(Mesh.TriangleCount(), 128 + 4);
  Box = BoundsOf(Mesh);
  // A quarter from x towards -z.
  ExpectNear(Box.Low, {0, 0, -2}, 1e-3f);
  ExpectNear(Box.High, {2, 2, 0}, 1e-3f);

  // A profile on its axis faces nowhere in particular, and nothing becomes NaN.
  Near->SetPosition(VectorMake(0, 0, 2));
  Far->SetPosition(VectorMake(0, 0, 4));
  Passes();
  ASSERT_EQ(Body.NodeCount(), 2);
  ExpectNear(Body.Node(1).AsAffineVector(), {0, 3, 0});
  EXPECT_TRUE(IsFinitePoint(Body.Direction()));
  ExpectNear(Body.Up().Affine(), {0, 0, 1});
}

TEST_F(RevolutionTest, WithoutAnAxisTheProfileTurnsAboutTheVertical)
{
  TDPoint* A = Point(1, 0, 1);
  TDPoint* B = Point(0, 5, 0);
  auto* Axis = static_cast<TDLine*>(Page.AddObject(TDLine2P::CreateFromPoints(A, B)));
  TDPoint* P = Point(1, 0);
  TDPoint* Q = Point(2, 3);
  TDPoint* R = Point(1, 4);
  TDRotateCubeByPoints* S = Solid({P, Q, R}, Axis);
  ASSERT_NE(S->RevolutionBody->Position, PointMake(0, 0, 0));

  // The axis line goes: the solid stays and stands upright at the origin, as a new one does.
  Axis->SetSelected(true);
  Page.DeleteSelected();
  ASSERT_TRUE(Page.Has(S));
  Passes();
  TGLRevolutionSolid& Body = *S->RevolutionBody;
  EXPECT_EQ(Body.Position, PointMake(0, 0, 0));
  ExpectNear(Body.Up().Affine(), {0, 1, 0});
  ExpectNear(Body.Direction().Affine(), {0, 0, 1});
  ASSERT_EQ(Body.NodeCount(), 3);
  ExpectNear(Body.Node(1).AsAffineVector(), {2, 3, 0});

  // Two pieces of 64 slices; a smooth profile draws its spline.
  EXPECT_EQ(BuildSurface(Body).TriangleCount(), 2 * 128);
  const TBounds Bounds = BoundsOf(BuildSurface(Body));
  ExpectNear(Bounds.Low, {-2, 0, -2}, 1e-3f);
  ExpectNear(Bounds.High, {2, 4, 2}, 1e-3f);
  S->SmoothNode = true;
  Passes();
  EXPECT_EQ(Body.SplineMode, TLineSplineMode::lsmCubicSpline);
  EXPECT_GT(BuildSurface(Body).TriangleCount(), 2 * 128);

  // Down to one point: the solid goes with its profile.
  R->SetSelected(true);
  Page.DeleteSelected();
  ASSERT_TRUE(Page.Has(S));
  Q->SetSelected(true);
  Page.DeleteSelected();
  EXPECT_FALSE(Page.Has(S));
}

TEST_F(RevolutionTest, SweepAngles)
{
  TDRotateCubeByPoints* S = Solid({Point(1, 0), Point(1, 1)});
  struct Case {
    float Start, Sweep, Factor;
    float From, To;
  } Cases[] = {
      {0, 360, 1, 0, 360},
      {30, -90, 1, -60, 30},
      {0, 360, 0.5f, 0, 180},
      {10, 0, 1, 10, 10},
  };
  for (const Case& C : Cases) {
    S->StarAng = C.Start;
    S->RotateAng = C.Sweep;
    S->SweepFactor = C.Factor;
    S->UpdateAppearance();
    EXPECT_EQ(S->RevolutionBody->StartAngle, C.From) << C.Start << " " << C.Sweep;
    EXPECT_EQ(S->RevolutionBody->StopAngle, C.To) << C.Start << " " << C.Sweep;
    EXPECT_EQ(S->SweepFactor, 1);
  }
  // The animation's factor lasts one refresh.
  S->StarAng = 0;
  S->RotateAng = 360;
  S->SweepFactor = 0.5f;
  S->UpdateAppearance();
  S->UpdateAppearance();
  EXPECT_EQ(S->RevolutionBody->StopAngle, 360);

  // Colour, selection and visibility.
  S->SetSelected(true);
  EXPECT_EQ(S->RevolutionBody->Material.FrontProperties.Ambient, ColorFromWin(S->BrushColor));
  S->SetSelected(false);
  EXPECT_EQ(S->RevolutionBody->Material.FrontProperties.Ambient, ColorMake(0, 0, 0, 1));
  EXPECT_EQ(S->RevolutionBody->Material.FrontProperties.Diffuse, ColorFromWin(S->BrushColor, 0.9f));
  S->SetVisible(false);
  S->UpdateAppearance();
  EXPECT_FALSE(S->RevolutionBody->Visible);
}

TEST_F(RevolutionTest, ProfileOfACurve)
{
  // A circle of radius 1 about (3, 0, 0) in the plane z = 0, turned about the vertical: a ring.
  auto* C = static_cast<TDCircle*>(Page.AddObject(new TDCircle()));
  C->Position = VectorMake(3, 0, 0);
  C->R = 1;
  C->UpdateAppearance();
  auto* S = static_cast<TDRotateCubeByTrace*>(Page.AddObject(TDRotateCubeByTrace::CreateFromTrace(C)));
  Passes();
  TGLRevolutionSolid& Body = *S->RevolutionBody;
  ASSERT_EQ(Body.NodeCount(), 121);
  const unsigned Built = Body.Changes();
  Passes();
  EXPECT_EQ(Body.Changes(), Built);
  EXPECT_EQ(BuildSurface(Body).TriangleCount(), 120 * 128);
  const TBounds Bounds = BoundsOf(BuildSurface(Body));
  ExpectNear(Bounds.Low, {-4, -1, -4}, 2e-3f);
  ExpectNear(Bounds.High, {4, 1, 4}, 2e-3f);

  // About a line through (3, 0, 0) along x: the samples become (distance, height) nodes.
  auto* Axis = static_cast<TDLine*>(Page.AddObject(TDLine2P::CreateFromPoints(
      static_cast<TDPoint*>(Page.AddObject(TDPoint::CreateAt(QString(), 3, 0, 0, QString()))),
      static_cast<TDPoint*>(Page.AddObject(TDPoint::CreateAt(QString(), 5, 0, 0, QString()))))));
  S->Axis = Axis;
  Passes();
  ASSERT_EQ(Body.NodeCount(), 121);
  for (const TGLLinesNode& N : Body.Nodes()) {
    EXPECT_NEAR(N.X * N.X + N.Y * N.Y, 1, 1e-4f);
    EXPECT_GE(N.X, 0);
  }
  EXPECT_EQ(Body.Position, PointMake(3, 0, 0));
  ExpectNear(Body.Up().Affine(), {1, 0, 0});

  // The curve goes: so does the solid.
  C->SetSelected(true);
  Page.DeleteSelected();
  EXPECT_FALSE(Page.Has(S));
}

TEST_F(RevolutionTest, KeysRoundTrip)
{
  TDPoint* P = Point(1, 0);
  TDPoint* Q = Point(2, 1);
  auto* Axis = static_cast<TDLine*>(Page.AddObject(TDLine2P::CreateFromPoints(P, Q)));
  TDRotateCubeByPoints* S = Solid({P, Q});
  S->Alpha = 0.123456f;
  S->StarAng = 15;
  S->RotateAng = 0;
  S->RotateFace = false;
  S->Axis = Axis;
  QString Element;
  std::unique_ptr<TDRotateCubeByPoints> Back = ReadBack<TDRotateCubeByPoints>(*S, &Element);
  EXPECT_TRUE(Element.contains("Alpha=\"0.123456"));
  EXPECT_TRUE(Element.contains("PointData=\"0-1-\""));
  EXPECT_TRUE(Element.contains("Axis=\"2\""));
  EXPECT_TRUE(Element.contains("SmoothNode=\"否\""));
  EXPECT_FALSE(Element.contains("RotateFace"));
  EXPECT_FLOAT_EQ(Back->Alpha, 0.123456f);
  EXPECT_EQ(Back->StarAng, 15);
  EXPECT_EQ(Back->RotateAng, 0);  // a sweep of 0 stays 0
  EXPECT_FALSE(Back->SmoothNode);
  EXPECT_FALSE(Back->RotateFace);
  S->RotateFace = true;
  EXPECT_TRUE(ReadBack<TDRotateCubeByPoints>(*S)->RotateFace);

  // Older and sparse documents.
  auto Old = ReadElement<TDRotateCubeByTrace>(DocumentOf("<TDRotateCubeByTrace MaxAng=\"120\"/>"));
  EXPECT_EQ(Old->RotateAng, 120);
  EXPECT_TRUE(Old->SmoothNode);
  EXPECT_FALSE(Old->RotateFace);
  EXPECT_EQ(Old->Alpha, 0);
  EXPECT_EQ(Old->StarAng, 0);
  EXPECT_EQ(Old->Axis, nullptr);
  EXPECT_EQ(ReadElement<TDRotateCubeByTrace>(DocumentOf("<TDRotateCubeByTrace/>"))->RotateAng, 360);

  // The whole page through the loader.
  auto* Ball = static_cast<TDBall*>(Page.AddObject(new TDBall()));
  Ball->r = 2;
  Ball->Position = VectorMake(1, -2, 0.5f);
  auto* T = static_cast<TDRotateCubeByTrace*>(Page.AddObject(TDRotateCubeByTrace::CreateFromTrace(Axis)));
  Passes();
  const QString TraceSolidName = T->Text;
  EXPECT_EQ(TraceSolidName, "旋转体2");
  std::unique_ptr<TXmlDocument> Xml = Page.BuildXml();
  Page.ClearAll();
  ASSERT_TRUE(Page.LoadFromXml(*Xml, true));
  ASSERT_EQ(Page.Count(), 6);
  auto* S2 = dynamic_cast<TDRotateCubeByPoints*>(Page.Item(3));
  auto* Ball2 = dynamic_cast<TDBall*>(Page.Item(4));
  auto* T2 = dynamic_cast<TDRotateCubeByTrace*>(Page.Item(5));
  ASSERT_TRUE(S2 && Ball2 && T2);
  EXPECT_EQ(S2->Points, (QList<TDPoint*>{static_cast<TDPoint*>(Page.Item(0)), static_cast<TDPoint*>(Page.Item(1))}));
  EXPECT_EQ(S2->Axis, Page.Item(2));
  EXPECT_EQ(T2->Trace, Page.Item(2));
  EXPECT_EQ(Ball2->r, 2);
  EXPECT_EQ(Ball2->Position, VectorMake(1, -2, 0.5f));
  EXPECT_EQ(T2->Text, TraceSolidName);
}

TEST_F(RevolutionTest, BallIsDrawnJustInsideItsRadius)
{
  auto* Ball = static_cast<TDBall*>(Page.AddObject(new TDBall()));
  EXPECT_EQ(Ball->BallSphere->Radius, 2);
  EXPECT_EQ(Ball->BallSphere->Slices, 36);
  EXPECT_EQ(Ball->BallSphere->Stacks, 36);
  EXPECT_EQ(Ball->BallSphere->TagObject, Ball);
  EXPECT_EQ(Ball->BallSphere->Material.FrontProperties.Diffuse, ColorMake(1, 0.5f, 0, 0.8f));
  EXPECT_FLOAT_EQ(Ball->Alpha, 0.8f);
  EXPECT_EQ(Ball->BrushColor, 0x0080FF);
  Ball->r = 2;
  Ball->Position = VectorMake(1, 2, 3);
  Ball->UpdateAppearance();
  EXPECT_FLOAT_EQ(Ball->BallSphere->Radius, 1.99f);
  EXPECT_EQ(Ball->BallSphere->Position, PointMake(1, 2, 3));
  EXPECT_TRUE(Ball->BallSphere->Visible);
  // No radius: no sphere, and never a negative one.
  Ball->r = 0;
  Ball->UpdateAppearance();
  EXPECT_EQ(Ball->BallSphere->Radius, 0);
  EXPECT_FALSE(Ball->BallSphere->Visible);
  std::unique_ptr<TDBall> Back = ReadBack<TDBall>(*Ball);
  EXPECT_EQ(Back->r, 0);
  EXPECT_EQ(Back->Position, VectorMake(1, 2, 3));
}
