// Solids: random colour and place, the kinds' primitives and sizes, turn and roll, the selection
// frame and hover, relative solids, and the stored keys of every kind.
#include "kind_keys.h"
#include "stand_ins.h"

#include "model/kinds/points.h"
#include "model/kinds/solids.h"
#include "scene/SceneGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace {

// The box the body's faces fill, in model coordinates (the frame of the 3D root).
struct TBox {
  // The box starts inside out, the minimum at the largest float and the maximum at the most
  // negative one, so the first vertex sets both corners. A mesh without vertices leaves it that
  // way, and Size is then meaningless.
  TAffineVector Min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                    std::numeric_limits<float>::max()};
  TAffineVector Max{-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
                    -std::numeric_limits<float>::max()};
  TAffineVector Size() const { return Max - Min; }
  TAffineVector Centre() const { return (Max + Min) * 0.5f; }
};

// Moves each vertex by itself and then takes the bounds, so scale, turn, roll and position all
// show in the result and the box stays tight. Turning a finished box would make it too large at
// slanted angles.
TBox BoxOf(const TGLBaseSceneObject& Node, const TGLBaseSceneObject& Root)
{
  const TSurfaceMesh Mesh = BuildSurface(Node);
  TBox Box;
  for (const TAffineVector& Local : Mesh.Positions) {
    // Goes from the node's own frame to the scene and from there into Root's frame. Any turn or
    // shift above Root cancels out, so expected sizes can be written in model units.
    const TAffineVector P = Root.AbsoluteToLocal(Node.LocalToAbsolute(PointMake(Local))).Affine();
    for (int I = 0; I < 3; ++I) {
      Box.Min[I] = std::min(Box.Min[I], P[I]);
      Box.Max[I] = std::max(Box.Max[I], P[I]);
    }
  }
  return Box;
}

void ExpectNear(const TAffineVector& Actual, const TAffineVector& Expected, float Tolerance = 1e-4f)
{
  // The components are checked one by one, so a failure names the axis that is off.
  EXPECT_NEAR(Actual.X, Expected.X, Tolerance);
  EXPECT_NEAR(Actual.Y, Expected.Y, Tolerance);
  EXPECT_NEAR(Actual.Z, Expected.Z, Tolerance);
}

// Every new solid reseeds from this value.
class FixedSeed {
public:
  // The old source is saved before the new one is installed. The lambda holds the seed by value
  // because it is called long after the constructor has returned.
  explicit FixedSeed(unsigned Seed) : Saved(SolidSeedSource) { SolidSeedSource = [Seed] { return Seed; }; }
  // Puts back what was there before, which may be the source of an enclosing FixedSeed. Nested
  // ones must therefore end in reverse order, as local variables do.
  ~FixedSeed() { SolidSeedSource = Saved; }

private:
  std::function<unsigned()> Saved;
};

class SolidsTest : public PageFixture {
protected:
  // The page takes over the new object, so tests do not delete the pointer they get back. The cast
  // is needed because AddObject returns a more general type.
  template <class T> T* AddSolid() { return static_cast<T*>(Page.AddObject(new T())); }

  TDPoint* AddPoint(float X, float Y, float Z)
  {
    TDPoint* P = static_cast<TDPoint*>(Page.AddObject(new TDPoint()));
    // Set after the point has been added, so this place is the one that counts.
    P->SetPosition(VectorMake(X, Y, Z));
    return P;
  }

  // Obj written and read back into a new object of its class (in the same page, so stored
  // references resolve there), refreshed as after a load.
  template <class T> std::unique_ptr<T> RoundTrip(T& Obj, QString* Element = nullptr)
  {
    std::unique_ptr<T> Copy = ReadBack<T>(Obj, Element);
    // Reading fills the fields; this call carries them over to the scene nodes, which the tests
    // look at as well.
    Copy->UpdateAppearance();
    return Copy;
  }
  // An object of T read from a document of the one element Xml, refreshed.
  template <class T> std::unique_ptr<T> Read(const char* Xml)
  {
    std::unique_ptr<T> Copy = ReadElement<T>(DocumentOf(Xml));
    // Needed for the same reason as in RoundTrip: sizes and angles are checked on the body's node
    // too.
    Copy->UpdateAppearance();
    return Copy;
  }
};

}  // namespace

TEST_F(SolidsTest, FirstSolidAtTheOriginLaterOnesAtRandomWholePlaces)
{
  FixedSeed Seed(7);
  TDCube* First = AddSolid<TDCube>();
  // The page is still empty, so the solid stands at the origin although a seed is set.
  EXPECT_EQ(First->Position, VectorMake(0, 0, 0));
  EXPECT_EQ(First->SolidHolder->Position, PointMake(0, 0, 0));
  bool SeenNegative = false;
  for (unsigned S = 1; S <= 40; ++S) {
    // Covers the outer seed for this pass only; at the end of each pass the source goes back to 7.
    FixedSeed Next(S);
    TDSphere* Later = AddSolid<TDSphere>();
    const TVector4f P = Later->Position;
    // Random places lie on the ground plane, so only x and z vary.
    EXPECT_EQ(P.Y, 0);
    EXPECT_EQ(P.W, 0);
    for (float C : {P.X, P.Z}) {
      // Whole numbers from -9 to 8, both ends included, which makes 18 possible values on each
      // axis.
      EXPECT_EQ(C, std::floor(C));
      EXPECT_GE(C, -9);
      EXPECT_LE(C, 8);
      SeenNegative = SeenNegative || C < 0;
    }
  }
  // Without this, a generator that gave only 0 to 8 would pass the range checks.
  EXPECT_TRUE(SeenNegative);
}

TEST_F(SolidsTest, ColourIsOneOfEightAndFollowsTheSeed)
{
  QSet<TColor> Seen;
  for (unsigned S = 1; S <= 200; ++S) {
    FixedSeed Seed(S);
    // The colour is chosen in the constructor, so the cube need not be added to the page and is
    // freed at the end of each pass.
    std::unique_ptr<TDCube> Cube(new TDCube());
    const TColor* End = std::end(TDSolid::RandomColors);
    EXPECT_NE(std::find(std::begin(TDSolid::RandomColors), End, Cube->BrushColor), End) << Cube->BrushColor;
    Seen.insert(Cube->BrushColor);
  }
  // The loop has shown that every colour comes from the table. Eight different ones in the set
  // mean that no entry goes unused over the 200 seeds.
  EXPECT_EQ(Seen.size(), 8);

  // The same seed gives the same colour and place.
  AddSolid<TDCube>();
  // The cube just added takes the origin, which is reserved for the first solid. A and B therefore
  // both get places drawn from the seed, and comparing them means something.
  FixedSeed Seed(12345);
  TDCylinder* A = AddSolid<TDCylinder>();
  TDCylinder* B = AddSolid<TDCylinder>();
  EXPECT_EQ(A->BrushColor, B->BrushColor);
  EXPECT_EQ(A->Position, B->Position);
}

TEST_F(SolidsTest, KindsMakeTheirPrimitivesWithTheirSizesAlphaAndName)
{
  // Held by unique_ptr because these solids are never added to the page. They still hang their
  // holders under its 3D root on construction.
  std::unique_ptr<TDAnnulus> Annulus(new TDAnnulus());
  std::unique_ptr<TDCube> Cube(new TDCube());
  std::unique_ptr<TDCylinder> Cylinder(new TDCylinder());
  std::unique_ptr<TDSphere> Sphere(new TDSphere());
  std::unique_ptr<TDFace12> Face12(new TDFace12());
  std::unique_ptr<TDFace20> Face20(new TDFace20());
  std::unique_ptr<TDLengZhui> Prism(new TDLengZhui());

  // The prism is missing from this table because it has no primitive; it is checked separately
  // below.
  const struct {
    TDSolid* Solid;
    TGLNodeKind Kind;
    float Alpha;
    const char* Name;
  } Rows[] = {
      {Annulus.get(), TGLNodeKind::Annulus, 0.9f, "空心圆柱(台)"}, {Cube.get(), TGLNodeKind::Cube, 0.95f, "长方体"},
      {Cylinder.get(), TGLNodeKind::Cylinder, 0.95f, "圆柱（锥）"},  {Sphere.get(), TGLNodeKind::Sphere, 0.9f, "球"},
      {Face12.get(), TGLNodeKind::Dodecahedron, 0.9f, "正十二面体1"}, {Face20.get(), TGLNodeKind::Icosahedron, 0.9f, "正二十面体1"},
  };
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.Name);
    EXPECT_FLOAT_EQ(Row.Solid->Alpha, Row.Alpha);
    EXPECT_EQ(Row.Solid->Text, QString::fromUtf8(Row.Name));
    EXPECT_TRUE(Row.Solid->AbsoluteXYZ);
    EXPECT_EQ(Row.Solid->Refer, nullptr);
    EXPECT_EQ(Row.Solid->SolidHolder->Parent(), Page.Root3D());
    // An assertion, as the lines below go through both pointers.
    ASSERT_TRUE(Row.Solid->Body && Row.Solid->SelectionFrame);
    EXPECT_EQ(Row.Solid->Body->Kind(), Row.Kind);
    EXPECT_EQ(Row.Solid->SelectionFrame->Kind(), Row.Kind);
    EXPECT_EQ(Row.Solid->Body->Parent(), Row.Solid->SolidHolder);
    EXPECT_EQ(Row.Solid->SelectionFrame->Parent(), Row.Solid->SolidHolder);
    // This tag leads from a picked node back to its solid. The selection frame can't be picked, so
    // it never stands in the way of the body.
    EXPECT_EQ(Row.Solid->Body->TagObject, Row.Solid);
    EXPECT_TRUE(Row.Solid->Body->Pickable);
    EXPECT_FALSE(Row.Solid->SelectionFrame->Pickable);
    EXPECT_FALSE(Row.Solid->SelectionFrame->Visible);
  }
  EXPECT_FLOAT_EQ(Prism->Alpha, 0.95f);
  EXPECT_EQ(Prism->Text, "棱柱");
  EXPECT_EQ(Prism->Body, nullptr);
  EXPECT_EQ(Prism->SelectionFrame, nullptr);
  EXPECT_EQ(Prism->SolidHolder->Count(), 0);

  const TGLAnnulus* Tube = Annulus->Body->As<TGLAnnulus>();
  EXPECT_EQ(Tube->Slices, 40);
  EXPECT_EQ(Tube->Stacks, 40);
  // One stack instead of the body's 40 keeps the wire frame to a few lines.
  EXPECT_EQ(Annulus->SelectionFrame->As<TGLAnnulus>()->Stacks, 1);
  EXPECT_EQ(Tube->BottomInnerRadius, 0.5f);
  EXPECT_EQ(Tube->BottomRadius, 1);
  EXPECT_EQ(Tube->TopInnerRadius, 0.5f);
  EXPECT_EQ(Tube->TopRadius, 1);
  EXPECT_EQ(Tube->Height, 3);

  const TGLCylinder* Drum = Cylinder->Body->As<TGLCylinder>();
  const TGLCylinder* DrumFrame = Cylinder->SelectionFrame->As<TGLCylinder>();
  EXPECT_EQ(Drum->Slices, 60);
  EXPECT_EQ(Drum->Stacks, 4);
  EXPECT_EQ(Drum->Parts, unsigned(cySides | cyBottom | cyTop));
  // The frame leaves out the bottom and top discs that the body has.
  EXPECT_EQ(DrumFrame->Parts, unsigned(cySides));
  EXPECT_EQ(DrumFrame->Stacks, 1);
  // The frame's radius is 0.001 larger than the body's 2, so its lines lie just outside the
  // surface and are not lost in it.
  EXPECT_FLOAT_EQ(DrumFrame->TopRadius, 2.001f);
  EXPECT_FLOAT_EQ(DrumFrame->BottomRadius, 2.001f);
  // A new cylinder is a drum with a top radius of 2. This differs from a stored one without a topR
  // key, which reads as 0.
  EXPECT_EQ(Drum->TopRadius, 2);
  EXPECT_EQ(Drum->Height, 3);

  EXPECT_EQ(Sphere->Body->As<TGLSphere>()->Slices, 30);
  EXPECT_EQ(Sphere->Body->As<TGLSphere>()->Stacks, 30);
  EXPECT_EQ(Sphere->Body->As<TGLSphere>()->Radius, 2);
  // A new polyhedron gets 4.5 on all axes, whereas a stored one without a scale reads as 0.
  EXPECT_EQ(Face12->Body->Scale, AffineVectorMake(4.5f, 4.5f, 4.5f));
  EXPECT_EQ(Face20->SelectionFrame->Scale, AffineVectorMake(4.5f, 4.5f, 4.5f));
}

TEST_F(SolidsTest, PolyhedraTakeTheNextFreeNumberedName)
{
  TDFace12* First = AddSolid<TDFace12>();
  TDFace12* Second = AddSolid<TDFace12>();
  TDFace20* Other = AddSolid<TDFace20>();
  EXPECT_EQ(First->Text, "正十二面体1");
  EXPECT_EQ(Second->Text, "正十二面体2");
  // Numbers are counted for each kind separately, so the two dodecahedra do not push this one to
  // 3.
  EXPECT_EQ(Other->Text, "正二十面体1");
}

TEST_F(SolidsTest, MeshesFillTheirSizesAboutTheHolder)
{
  TDCube* Cube = AddSolid<TDCube>();
  Cube->w = 4;
  Cube->h = 2;
  Cube->L = 1;
  Cube->SetPosition(VectorMake(1, 2, 3));
  // The sizes are plain fields, and setting them does not touch the mesh until this call.
  Cube->UpdateAppearance();
  const TBox CubeBox = BoxOf(*Cube->Body, *Page.Root3D());
  // Shows which size belongs to which axis: w is x, h is y and L is z.
  ExpectNear(CubeBox.Size(), {4, 2, 1});
  ExpectNear(CubeBox.Centre(), {1, 2, 3});
  ExpectNear(BoxOf(*Cube->SelectionFrame, *Page.Root3D()).Size(), {4, 2, 1});

  // Cylinders and cones stand along y, centred on the holder.
  TDCylinder* Cone = static_cast<TDCylinder*>(Page.AddObject(TDCylinder::CreateWithSize(0, 3, 3)));
  // The page already holds a solid, so this one was given a random place; it is moved back so that
  // the centre can be checked.
  Cone->SetPosition(VectorMake(0, 0, 0));
  // The arguments of CreateWithSize come in the order top radius, bottom radius, height.
  EXPECT_EQ(Cone->topR, 0);
  EXPECT_EQ(Cone->bottomR, 3);
  EXPECT_EQ(Cone->h, 3);
  const TBox ConeBox = BoxOf(*Cone->Body, *Page.Root3D());
  // The base has radius 3 and so measures 6 across, while the pointed top adds nothing to the
  // width.
  ExpectNear(ConeBox.Size(), {6, 3, 6}, 1e-3f);
  ExpectNear(ConeBox.Centre(), {0, 0, 0}, 1e-3f);
  const TGLCylinder* Drum = Cone->Body->As<TGLCylinder>();
  EXPECT_EQ(Drum->TopRadius, 0);
  EXPECT_EQ(Drum->BottomRadius, 3);

  TDAnnulus* Tube = AddSolid<TDAnnulus>();
  Tube->SetPosition(VectorMake(0, 0, 0));
  // The outer radius 1 sets the width of 2; the hole doesn't show in the box.
  ExpectNear(BoxOf(*Tube->Body, *Page.Root3D()).Size(), {2, 3, 2}, 1e-3f);

  TDSphere* Ball = AddSolid<TDSphere>();
  Ball->SetPosition(VectorMake(0, 0, 0));
  Ball->r = 1.5f;
  Ball->UpdateAppearance();
  // The tolerance is wide because the ball is made of 30 slices of 12 degrees. If a vertex lies on
  // one axis, the nearest to the axis across it is 6 degrees off, so the width there is 3 * cos 6
  // = 2.984 instead of 3.
  ExpectNear(BoxOf(*Ball->Body, *Page.Root3D()).Size(), {3, 3, 3}, 0.02f);

  // The polyhedra: circumradius 0.5 per unit of scale.
  TDFace20* Ico = AddSolid<TDFace20>();
  // At the origin, a vertex's distance from the scene's origin is its distance from the centre:
  // 4.5 * 0.5 = 2.25.
  Ico->SetPosition(VectorMake(0, 0, 0));
  const TSurfaceMesh Mesh = BuildSurface(*Ico->Body);
  EXPECT_EQ(Mesh.TriangleCount(), 20);
  for (const TAffineVector& P : Mesh.Positions)
    EXPECT_NEAR(VectorLength(Ico->Body->LocalToAbsolute(PointMake(P)).Affine()), 2.25f, 1e-4f);
  TDFace12* Dodeca = AddSolid<TDFace12>();
  // A pentagon needs at least three triangles, hence 12 * 3 = 36. The check is a lower bound
  // because other ways of cutting a pentagon give more.
  EXPECT_GE(BuildSurface(*Dodeca->Body).TriangleCount(), 36);  // twelve pentagons
}

TEST_F(SolidsTest, TurnAboutTheHolderYRollAboutTheBodyZByTheDifference)
{
  TDCube* Cube = AddSolid<TDCube>();
  Cube->w = 4;
  Cube->h = 2;
  Cube->L = 1;
  Cube->UpdateAppearance();

  Cube->SetTurnAngle(90);  // x and z change places
  EXPECT_EQ(Cube->TurnAng, 90);
  ExpectNear(BoxOf(*Cube->Body, *Page.Root3D()).Size(), {1, 2, 4});
  // The angle given is a target, not a step. Only the difference from the present angle is
  // applied, here 0; adding it again would bring the box back to {4, 2, 1}.
  Cube->SetTurnAngle(90);  // the same angle again changes nothing
  ExpectNear(BoxOf(*Cube->Body, *Page.Root3D()).Size(), {1, 2, 4});
  Cube->SetTurnAngle(0);
  ExpectNear(BoxOf(*Cube->Body, *Page.Root3D()).Size(), {4, 2, 1});
  // The difference of -90 has brought the holder back, facing along z as at the start.
  ExpectNear(Cube->SolidHolder->Direction().Affine(), {0, 0, 1});

  Cube->SetRollAngle(90);  // x and y change places, for the body and the frame
  EXPECT_EQ(Cube->RollAng, 90);
  ExpectNear(BoxOf(*Cube->Body, *Page.Root3D()).Size(), {2, 4, 1});
  ExpectNear(BoxOf(*Cube->SelectionFrame, *Page.Root3D()).Size(), {2, 4, 1});
  // The roll belongs to the body and the frame, each of which has to be rolled. The holder carries
  // only the turn.
  EXPECT_EQ(Cube->SolidHolder->RollAngle(), 0);

  // Turn and roll together: the roll in the body's frame, the turn of the whole.
  Cube->SetTurnAngle(90);
  // The roll makes {4, 2, 1} into {2, 4, 1}, and the turn then swaps x and z to give {1, 4, 2}.
  ExpectNear(BoxOf(*Cube->Body, *Page.Root3D()).Size(), {1, 4, 2});
  EXPECT_EQ(Cube->Body->TurnAngle(), 0);
}

TEST_F(SolidsTest, AppearanceSelectionFrameHoverAndVisibility)
{
  TDSphere* Ball = AddSolid<TDSphere>();
  // TColor keeps blue in the highest of its three bytes, which is why this value isn't red.
  Ball->BrushColor = 0xFF0000;  // blue
  Ball->SetAlpha(0.5f);
  Ball->SetPosition(VectorMake(2, -1, 4));
  // Moves the holder away on purpose, to show that UpdateAppearance puts it back according to
  // Position.
  Ball->SolidHolder->Position = PointMake(0, 0, 0);
  Ball->UpdateAppearance();
  // A reference to the live material, so the ambient checks further down see later changes without
  // fetching it again.
  const TGLMaterial& Body = Ball->Body->Material;
  EXPECT_EQ(Body.BlendingMode, TBlendingMode::bmTransparency);
  // The colour comes from BrushColor and the fourth component from Alpha.
  EXPECT_EQ(Body.FrontProperties.Diffuse, ColorMake(0, 0, 1, 0.5f));
  EXPECT_EQ(Ball->SolidHolder->Position, PointMake(2, -1, 4));
  const TGLMaterial& Frame = Ball->SelectionFrame->Material;
  EXPECT_EQ(Frame.PolygonMode, TPolygonMode::pmLines);
  EXPECT_EQ(Frame.FrontProperties.Diffuse, ColorMake(1, 0, 0, 1));
  EXPECT_FALSE(Ball->SelectionFrame->Visible);

  Ball->SetSelected(true);
  EXPECT_TRUE(Ball->SelectionFrame->Visible);
  // The page records the selection by the solid's index, and deselecting takes the entry out
  // again.
  EXPECT_EQ(Page.SelectionOrder.Items, std::vector<int>{Ball->Index});
  // A refresh while the solid is selected must not hide the frame.
  Ball->UpdateAppearance();
  EXPECT_TRUE(Ball->SelectionFrame->Visible);
  Ball->SetSelected(false);
  EXPECT_FALSE(Ball->SelectionFrame->Visible);
  EXPECT_TRUE(Page.SelectionOrder.Items.empty());

  EXPECT_EQ(Body.FrontProperties.Ambient, ColorMake(0.2f, 0.2f, 0.2f, 1));
  Ball->SetHighlight(true);
  EXPECT_TRUE(Ball->Highlighted);
  // Hovering halves the ambient light from 0.2 to 0.1, and leaving restores it exactly.
  EXPECT_EQ(Body.FrontProperties.Ambient, ColorMake(0.1f, 0.1f, 0.1f, 1));
  Ball->SetHighlight(false);
  EXPECT_EQ(Body.FrontProperties.Ambient, ColorMake(0.2f, 0.2f, 0.2f, 1));

  Ball->SetVisible(false);
  EXPECT_FALSE(Ball->Visible);
  // Visibility is switched on the holder, so the body and the frame go with it whatever their own
  // flags say.
  EXPECT_FALSE(Ball->SolidHolder->Visible);
  Ball->SetVisible(true);
  EXPECT_TRUE(Ball->SolidHolder->Visible);

  // The prism keeps flags only.
  TDLengZhui* Prism = AddSolid<TDLengZhui>();
  Prism->SetSelected(true);
  Prism->SetHighlight(true);
  Prism->SetPosition(VectorMake(5, 5, 5));
  Prism->UpdateAppearance();
  EXPECT_TRUE(Prism->Selected);
  EXPECT_EQ(Prism->Position, VectorMake(5, 5, 5));
  // Position takes the new value, but the empty holder isn't moved along, unlike with the other
  // solids.
  EXPECT_NE(Prism->SolidHolder->Position, PointMake(5, 5, 5));
}

TEST_F(SolidsTest, RelativeSolidFollowsItsPointAbsoluteOneStays)
{
  TDPoint* P = AddPoint(1, 2, 3);
  TDCube* Relative = AddSolid<TDCube>();
  TDCube* Absolute = AddSolid<TDCube>();
  // Solids start out absolute. All three fields are needed: the switch, the point to follow and
  // the offset from it.
  Relative->AbsoluteXYZ = false;
  Relative->Refer = P;
  Relative->dPosition = VectorMake(0, 1, 0);
  Page.RecalcAll();
  // The point plus the offset: (1, 2, 3) + (0, 1, 0) = (1, 3, 3). The scene node must follow in
  // the same recalculation.
  EXPECT_EQ(Relative->Position, VectorMake(1, 3, 3));
  EXPECT_EQ(Relative->SolidHolder->Position, PointMake(1, 3, 3));
  // A copy by value, because this cube's place was drawn at random and can't be written down as a
  // number.
  const TVector4f Stays = Absolute->Position;

  P->SetPosition(VectorMake(-4, 0, 2));
  Page.RecalcAll();
  EXPECT_EQ(Relative->Position, VectorMake(-4, 1, 2));
  EXPECT_EQ(Absolute->Position, Stays);
}

TEST_F(SolidsTest, DeletedReferPointLeavesTheSolidAbsoluteWhereItStands)
{
  TDPoint* P = AddPoint(1, 2, 3);
  TDCube* Cube = AddSolid<TDCube>();
  Cube->AbsoluteXYZ = false;
  Cube->Refer = P;
  // With no offset set the cube lands exactly on the point. It has to be there before the point
  // goes, as this is the place it must keep.
  Page.RecalcAll();
  ASSERT_EQ(Cube->Position, VectorMake(1, 2, 3));

  P->SetSelected(true);
  Page.DeleteSelected();
  // Deleting the point must not take the dependent cube along. This stops the test first, since
  // the cube is read next.
  ASSERT_TRUE(Page.Has(Cube));
  EXPECT_TRUE(Cube->AbsoluteXYZ);
  EXPECT_EQ(Cube->Refer, nullptr);
  AddPoint(7, 7, 7);  // may take the freed point's place in memory
  // If the cube still held the old address, it could pick up the new point here and jump to (7, 7,
  // 7).
  Page.RecalcAll();
  Page.RefreshAll();
  EXPECT_EQ(Cube->Position, VectorMake(1, 2, 3));

  QString Stored;
  // Only the stored text is wanted, so the copy that is read back is dropped at once.
  RoundTrip(*Cube, &Stored);
  EXPECT_FALSE(Stored.contains("Refer")) << Stored.toStdString();
}

TEST_F(SolidsTest, CommonAndPlacementKeysRoundTrip)
{
  TDPoint* P = AddPoint(1.5f, -0.25f, -2);  // the relative solid stands at P + dPosition
  TDCube* Cube = AddSolid<TDCube>();
  Cube->BrushColor = 0x800080;
  Cube->SetAlpha(0.5f);
  // Agrees with the point plus the offset set next: -0.25 + 0.25 = 0 in y. Both ways of placing
  // the cube give the same position.
  Cube->SetPosition(VectorMake(1.5f, 0, -2));
  Cube->dPosition = VectorMake(0, 0.25f, 0);
  Cube->SetTurnAngle(30);
  Cube->SetRollAngle(-45);
  Cube->AbsoluteXYZ = false;
  Cube->Refer = P;

  QString Stored;
  std::unique_ptr<TDCube> Copy = RoundTrip(*Cube, &Stored);
  // Refer holds the point's index in the page, 0 because it was added first. The references can be
  // resolved only because the copy is read into the same page.
  for (const char* Key : {"AbsoluteXYZ=\"否\"", "dPosition_y=\"0.25\"", "Position_x=\"1.5\"", "Position_z=\"-2\"",
                          "TurnAng=\"30\"", "RollAng=\"-45\"", "Refer=\"0\""})
    EXPECT_TRUE(Stored.contains(QString::fromUtf8(Key))) << Key << "\n" << Stored.toStdString();
  // The leading space matters: dPosition_y is stored and contains the same letters. A y of 0 is
  // left out of the element.
  EXPECT_FALSE(Stored.contains(" Position_y"));
  EXPECT_FALSE(Stored.contains("Position_a"));
  EXPECT_EQ(Copy->BrushColor, 0x800080);
  EXPECT_FLOAT_EQ(Copy->Alpha, 0.5f);
  EXPECT_EQ(Copy->Position, VectorMake(1.5f, 0, -2));
  EXPECT_EQ(Copy->SolidHolder->Position, PointMake(1.5f, 0, -2));
  EXPECT_EQ(Copy->dPosition, VectorMake(0, 0.25f, 0));
  EXPECT_EQ(Copy->TurnAng, 30);
  EXPECT_EQ(Copy->RollAng, -45);
  EXPECT_FLOAT_EQ(Copy->SolidHolder->TurnAngle(), 30);
  // The roll must reach the body and the frame as well as the field, otherwise a loaded solid
  // would look unrolled.
  EXPECT_FLOAT_EQ(Copy->Body->RollAngle(), -45);
  EXPECT_FLOAT_EQ(Copy->SelectionFrame->RollAngle(), -45);
  EXPECT_FALSE(Copy->AbsoluteXYZ);
  EXPECT_EQ(Copy->Refer, P);

  // An absolute solid writes neither AbsoluteXYZ nor Refer, and reads no Refer.
  Cube->AbsoluteXYZ = true;
  // Angles of 0 aren't written either, as the keys listed below show.
  Cube->SetTurnAngle(0);
  Cube->SetRollAngle(0);
  Copy = RoundTrip(*Cube, &Stored);
  for (const char* Key : {"AbsoluteXYZ", "Refer", "TurnAng", "RollAng"})
    EXPECT_FALSE(Stored.contains(Key)) << Key;
  EXPECT_EQ(Copy->Refer, nullptr);
  // Index 0 does name a point here, but without the AbsoluteXYZ key the solid is absolute and the
  // reference is ignored.
  Copy = Read<TDCube>("<TDCube Refer=\"0\"/>");
  EXPECT_EQ(Copy->Refer, nullptr);
  EXPECT_TRUE(Copy->AbsoluteXYZ);
  // A Refer that names no point reads as none.
  Copy = Read<TDCube>("<TDCube AbsoluteXYZ=\"否\" Refer=\"1\"/>");
  // Index 1 exists in the page but is the cube, not a point, so the kind of the object is checked
  // and not just the range.
  EXPECT_EQ(Copy->Refer, nullptr);
}

TEST_F(SolidsTest, SizesRoundTripZerosIncludedAndMissingKeysReadTheirDefaults)
{
  // Sizes of 0 come back as 0.
  TDAnnulus Annulus;
  // A size of 0 must be written out. If it were left out like a zero angle, the missing key would
  // read as the default and come back as 0.5.
  Annulus.BottomInR = 0;
  Annulus.TopInR = 0;
  Annulus.BottomOutR = 2.5f;
  Annulus.TopOutR = 0.75f;
  Annulus.h = 0;
  std::unique_ptr<TDAnnulus> A = RoundTrip(Annulus);
  EXPECT_EQ(A->BottomInR, 0);
  EXPECT_EQ(A->TopInR, 0);
  EXPECT_EQ(A->BottomOutR, 2.5f);
  EXPECT_EQ(A->TopOutR, 0.75f);
  EXPECT_EQ(A->h, 0);
  // The outer radius must also arrive in the primitive that is drawn.
  EXPECT_EQ(A->Body->As<TGLAnnulus>()->BottomRadius, 2.5f);

  TDCube Cube;
  Cube.h = 0;
  Cube.L = 1.25f;
  Cube.w = 7;
  std::unique_ptr<TDCube> C = RoundTrip(Cube);
  EXPECT_EQ(C->h, 0);
  EXPECT_EQ(C->L, 1.25f);
  EXPECT_EQ(C->w, 7);
  EXPECT_EQ(C->Body->As<TGLCube>()->CubeDepth, 1.25f);

  TDCylinder Cylinder;
  Cylinder.topR = 3;
  Cylinder.bottomR = 0;  // a cone upside down
  Cylinder.h = 0.5f;
  std::unique_ptr<TDCylinder> Y = RoundTrip(Cylinder);
  EXPECT_EQ(Y->topR, 3);
  EXPECT_EQ(Y->bottomR, 0);
  EXPECT_EQ(Y->h, 0.5f);
  // The frame's margin of 0.001 is added to the radius even when that is 0.
  EXPECT_FLOAT_EQ(Y->SelectionFrame->As<TGLCylinder>()->BottomRadius, 0.001f);

  TDSphere Sphere;
  Sphere.r = 0;
  EXPECT_EQ(RoundTrip(Sphere)->r, 0);

  TDLengZhui Prism;
  Prism.h = 2;
  Prism.a = 0;
  Prism.n = 0;
  std::unique_ptr<TDLengZhui> L = RoundTrip(Prism);
  EXPECT_EQ(L->h, 2);
  EXPECT_EQ(L->a, 0);
  EXPECT_EQ(L->n, 0);

  TDFace12 Face;
  Face.Scale = VectorMake(1, 2, 3);
  std::unique_ptr<TDFace12> F = RoundTrip(Face);
  EXPECT_EQ(F->Scale.Affine(), AffineVectorMake(1, 2, 3));
  // A scale that differs on each axis shows that the components aren't mixed up or reduced to a
  // single factor.
  EXPECT_EQ(F->Body->Scale, AffineVectorMake(1, 2, 3));

  // Documents without the keys read the kinds' defaults.
  const struct {
    const char* Key;
    float (*Read)();
    float Default;
  } Missing[] = {
      {"TDAnnulus.BottomInR", [] { return ReadElement<TDAnnulus>(DocumentOf("<TDAnnulus/>"))->BottomInR; }, 0.5f},
      {"TDAnnulus.BottomOutR", [] { return ReadElement<TDAnnulus>(DocumentOf("<TDAnnulus/>"))->BottomOutR; }, 1},
      {"TDAnnulus.TopInR", [] { return ReadElement<TDAnnulus>(DocumentOf("<TDAnnulus/>"))->TopInR; }, 0.5f},
      {"TDAnnulus.TopOutR", [] { return ReadElement<TDAnnulus>(DocumentOf("<TDAnnulus/>"))->TopOutR; }, 1},
      {"TDAnnulus.h", [] { return ReadElement<TDAnnulus>(DocumentOf("<TDAnnulus/>"))->h; }, 3},
      {"TDCube.h", [] { return ReadElement<TDCube>(DocumentOf("<TDCube/>"))->h; }, 3},
      {"TDCube.L", [] { return ReadElement<TDCube>(DocumentOf("<TDCube/>"))->L; }, 3},
      {"TDCube.w", [] { return ReadElement<TDCube>(DocumentOf("<TDCube/>"))->w; }, 3},
      {"TDCylinder.topR", [] { return ReadElement<TDCylinder>(DocumentOf("<TDCylinder/>"))->topR; }, 0},
      {"TDCylinder.bottomR", [] { return ReadElement<TDCylinder>(DocumentOf("<TDCylinder/>"))->bottomR; }, 2},
      {"TDCylinder.h", [] { return ReadElement<TDCylinder>(DocumentOf("<TDCylinder/>"))->h; }, 3},
      {"TDSphere.r", [] { return ReadElement<TDSphere>(DocumentOf("<TDSphere/>"))->r; }, 2},
      {"TDLengZhui.h", [] { return ReadElement<TDLengZhui>(DocumentOf("<TDLengZhui/>"))->h; }, 3},
      {"TDLengZhui.a", [] { return ReadElement<TDLengZhui>(DocumentOf("<TDLengZhui/>"))->a; }, 1},
      {"TDLengZhui.n", [] { return float(ReadElement<TDLengZhui>(DocumentOf("<TDLengZhui/>"))->n); }, 3},
  };
  for (const auto& Row : Missing)
    EXPECT_EQ(Row.Read(), Row.Default) << Row.Key;
  // The prism's sizes are read although it draws nothing.
  L = Read<TDLengZhui>("<TDLengZhui h=\"4.5\" a=\"2\" n=\"6\"/>");
  EXPECT_EQ(L->h, 4.5f);
  EXPECT_EQ(L->a, 2);
  EXPECT_EQ(L->n, 6);
  EXPECT_EQ(L->Body, nullptr);

  // A polyhedron without a scale reads scale 0 and shows nothing.
  std::unique_ptr<TDFace20> Ico = Read<TDFace20>("<TDFace20/>");
  EXPECT_EQ(Ico->Scale.Affine(), AffineVectorMake(0, 0, 0));
  EXPECT_EQ(Ico->Body->Scale, AffineVectorMake(0, 0, 0));
}

TEST_F(SolidsTest, EveryElementNameIsRegistered)
{
  for (const char* Name : {"TDCube", "TDAnnulus", "TDCylinder", "TDSphere", "TDLengZhui", "TDFace12", "TDFace20"}) {
    // Finds the class by the name its element has in a document, which is how a loader knows what
    // to create.
    const TShapeClass* Class = ShapeClasses::Find(QString::fromLatin1(Name));
    ASSERT_NE(Class, nullptr) << Name;
    EXPECT_TRUE(Class->InheritsFrom(&TDSolid::ClassInfo)) << Name;
  }
  // The common base isn't registered, so an element with its name creates nothing.
  EXPECT_EQ(ShapeClasses::Find(u"TDSolid"), nullptr);
}

TEST_F(SolidsTest, EveryKindThroughTheDocumentLoader)
{
  TDPoint* P = AddPoint(1, 2, 3);
  TDCube* Cube = AddSolid<TDCube>();
  // Each kind gets at least one value that differs from its default, so a key lost on the way
  // shows up below.
  Cube->w = 0;
  Cube->AbsoluteXYZ = false;
  Cube->Refer = P;
  Cube->dPosition = VectorMake(0, 1, 0);
  AddSolid<TDAnnulus>()->TopInR = 0;
  TDCylinder* Cone = static_cast<TDCylinder*>(Page.AddObject(TDCylinder::CreateWithSize(0, 3, 3)));
  Cone->SetTurnAngle(45);
  AddSolid<TDSphere>()->r = 0.5f;
  AddSolid<TDLengZhui>()->n = 5;
  AddSolid<TDFace12>()->SetRollAngle(10);
  AddSolid<TDFace20>()->SetPosition(VectorMake(-3, 0, 4));
  Page.RecalcAll();
  // A lambda called on the spot, so that the list can be const. It copies the positions of the
  // solids only, in page order, and has to run before ClearAll removes the objects.
  const QList<TVector4f> Places = [this] {
    QList<TVector4f> List;
    for (const TShapeObj* Obj : Page.Objects())
      if (Obj->InheritsFrom(&TDSolid::ClassInfo))
        List.append(static_cast<const TDSolid*>(Obj)->Position);
    return List;
  }();

  // Built while the objects still exist. From ClearAll on the earlier pointers are not used, and
  // everything is reached through Page.Item.
  std::unique_ptr<TXmlDocument> Xml = Page.BuildXml();
  Page.ClearAll();
  ASSERT_TRUE(Page.LoadFromXml(*Xml, true));
  // One point and seven solids. Stopping here keeps the indexed reads below within range.
  ASSERT_EQ(Page.Count(), 8);
  // The expected order is the order in which the objects were added, which saving and loading must
  // keep.
  const TShapeClass* Classes[] = {&TDPoint::ClassInfo,  &TDCube::ClassInfo,     &TDAnnulus::ClassInfo,
                                  &TDCylinder::ClassInfo, &TDSphere::ClassInfo, &TDLengZhui::ClassInfo,
                                  &TDFace12::ClassInfo, &TDFace20::ClassInfo};
  for (int I = 0; I < 8; ++I)
    EXPECT_TRUE(Page.Item(I)->IsClass(Classes[I])) << I << " " << Page.Item(I)->ClassName().toStdString();
  for (int I = 1; I < 8; ++I)
    EXPECT_EQ(static_cast<TDSolid*>(Page.Item(I))->Position, Places.at(I - 1)) << I;

  auto* Loaded = static_cast<TDCube*>(Page.Item(1));
  EXPECT_EQ(Loaded->w, 0);
  EXPECT_FALSE(Loaded->AbsoluteXYZ);
  // The reference has to lead to the newly loaded point, not merely to some index.
  EXPECT_EQ(Loaded->Refer, Page.Item(0));
  static_cast<TDPoint*>(Page.Item(0))->SetPosition(VectorMake(0, 0, 0));
  Page.RecalcAll();
  // Moving the loaded point proves that the link works: (0, 0, 0) plus the stored offset (0, 1,
  // 0).
  EXPECT_EQ(Loaded->Position, VectorMake(0, 1, 0));
  EXPECT_EQ(static_cast<TDAnnulus*>(Page.Item(2))->TopInR, 0);
  auto* LoadedCone = static_cast<TDCylinder*>(Page.Item(3));
  EXPECT_EQ(LoadedCone->topR, 0);
  EXPECT_EQ(LoadedCone->TurnAng, 45);
  EXPECT_FLOAT_EQ(LoadedCone->SolidHolder->TurnAngle(), 45);
  // Read from the scene node with no refresh in this test, so loading through the page has to
  // bring the nodes up to date itself.
  EXPECT_EQ(static_cast<TDSphere*>(Page.Item(4))->Body->As<TGLSphere>()->Radius, 0.5f);
  EXPECT_EQ(static_cast<TDLengZhui*>(Page.Item(5))->n, 5);
  EXPECT_FLOAT_EQ(static_cast<TDFace12*>(Page.Item(6))->Body->RollAngle(), 10);
  EXPECT_EQ(static_cast<TDFace20*>(Page.Item(7))->SolidHolder->Position, PointMake(-3, 0, 4));
}
