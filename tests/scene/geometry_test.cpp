// The shared tessellation of solids.
#include "scene/SceneGeometry.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Triangles share no corners: triangle t owns positions 3t to 3t + 2. The centre is their mean.
TAffineVector TriangleCentre(const TSurfaceMesh& mesh, int t)
{
  return (mesh.Positions[3 * t] + mesh.Positions[3 * t + 1] + mesh.Positions[3 * t + 2]) * (1.0f / 3);
}

// For a convex solid around the origin: every face points away from the origin.
void ExpectOutwardFaces(const TSurfaceMesh& mesh)
{
  // An empty mesh would pass the loop below without a single check, so it has to fail here.
  ASSERT_GT(mesh.TriangleCount(), 0);
  for (int t = 0; t < mesh.TriangleCount(); ++t) {
    const TAffineVector& a = mesh.Positions[3 * t];
    // The cross product of two edges points to the side from which the corners run
    // counter-clockwise. In a convex solid around the origin the centre of a face lies outwards
    // from the origin, so a positive dot product means that the face looks out.
    TAffineVector faceNormal = VectorCross(mesh.Positions[3 * t + 1] - a, mesh.Positions[3 * t + 2] - a);
    // The direction of so small a cross product is only rounding noise and cannot be judged.
    if (VectorLength(faceNormal) < 1e-9f)
      continue;  // a sliver at a pole
    EXPECT_GT(VectorDot(faceNormal, TriangleCentre(mesh, t)), 0) << "triangle " << t;
  }
}

TEST(GeometryTest, ClosedSolidsFaceOutwards)
{
  std::vector<std::unique_ptr<TGLBaseSceneObject>> solids;
  solids.push_back(std::make_unique<TGLSphere>());
  solids.push_back(std::make_unique<TGLCube>());
  solids.push_back(std::make_unique<TGLCone>());
  solids.push_back(std::make_unique<TGLCylinder>());
  solids.push_back(std::make_unique<TGLDodecahedron>());
  solids.push_back(std::make_unique<TGLIcosahedron>());
  for (const auto& solid : solids) {
    // The helper reports only a triangle number, so the trace adds which solid failed.
    SCOPED_TRACE(static_cast<int>(solid->Kind()));
    ExpectOutwardFaces(BuildSurface(*solid));
  }
}

TEST(GeometryTest, PolyhedraHaveTheirFacesAndCircumradiusOneHalf)
{
  struct Case {
    TSurfaceMesh Mesh;
    int Triangles;
  };
  // Each of the 12 pentagons is cut into 3 triangles, which makes 36, while the 20 faces of the
  // icosahedron are triangles already.
  for (const Case& c : {Case{BuildSurface(TGLDodecahedron()), 12 * 3}, Case{BuildSurface(TGLIcosahedron()), 20}}) {
    EXPECT_EQ(c.Mesh.TriangleCount(), c.Triangles);
    // This also shows that no pentagon is cut from its middle, because a point there would be
    // nearer to the origin than 0.5.
    for (const TAffineVector& p : c.Mesh.Positions)
      EXPECT_NEAR(VectorLength(p), 0.5, 1e-5);
  }
}

TEST(GeometryTest, APartialDiskCoversItsSweepFromUpTowardsX)
{
  TGLDisk disk;
  disk.InnerRadius = 1;
  disk.OuterRadius = 2;
  disk.StartAngle = 0;
  disk.SweepAngle = 90;
  TSurfaceMesh mesh = BuildSurface(disk);
  ASSERT_GT(mesh.TriangleCount(), 0);
  // A quarter turn from up towards x stays in the quadrant where neither x nor y is negative, and
  // each corner lies between the two radii. The small margins are for rounding.
  for (const TAffineVector& p : mesh.Positions) {
    EXPECT_GE(p.X, -1e-5);
    EXPECT_GE(p.Y, -1e-5);
    float r = VectorLength(p);
    EXPECT_TRUE(r > 1 - 1e-4f && r < 2 + 1e-4f);
  }
  for (int t = 0; t < mesh.TriangleCount(); ++t) {
    const TAffineVector& a = mesh.Positions[3 * t];
    EXPECT_GT(VectorCross(mesh.Positions[3 * t + 1] - a, mesh.Positions[3 * t + 2] - a).Z, 0);  // faces +z
  }
}

TEST(GeometryTest, ARevolutionSolidTurnsItsProfileAboutY)
{
  TGLRevolutionSolid solid;
  // The profile is one upright segment at distance 1 from the axis, so turning it gives a quarter
  // of a cylinder wall.
  solid.AddNode(1, -1, 0);
  solid.AddNode(1, 1, 0);
  solid.StartAngle = 0;
  solid.StopAngle = 90;
  solid.Slices = 8;
  TSurfaceMesh mesh = BuildSurface(solid);
  // One segment times 8 slices gives 8 quads of 2 triangles each.
  EXPECT_EQ(mesh.TriangleCount(), 16);
  for (const TAffineVector& p : mesh.Positions) {
    EXPECT_NEAR(std::hypot(p.X, p.Z), 1, 1e-5);
    EXPECT_LE(p.Z, 1e-5);  // from x towards -z
  }
  // The wall keeps its 16 triangles and the polygon closing each end of the sweep adds 2, which
  // makes 20.
  solid.Parts = rspOutside | rspStartPolygon | rspStopPolygon;
  EXPECT_EQ(BuildSurface(solid).TriangleCount(), 16 + 2 + 2);
}

TEST(GeometryTest, MeshModesMakeTheirTriangles)
{
  struct Case {
    TMeshMode Mode;
    int Triangles;
  };
  // Six vertices give 6 / 3 separate triangles, or 6 - 2 in a strip, fan or polygon. As quads they
  // give one whole quad, so 2 triangles, and the two vertices left over are ignored.
  for (Case c : {Case{TMeshMode::mmTriangles, 2}, Case{TMeshMode::mmTriangleStrip, 4}, Case{TMeshMode::mmTriangleFan, 4},
                 Case{TMeshMode::mmQuads, 2}, Case{TMeshMode::mmPolygon, 4}}) {
    TGLMesh mesh;
    mesh.Mode = c.Mode;
    mesh.VertexMode = TMeshVertexMode::vmVNC;
    for (int i = 0; i < 6; ++i)
      mesh.AddVertex({static_cast<float>(i), static_cast<float>(i % 2), 0}, {0, 0, 1}, ColorMake(1, 0, 0, 0.5f));
    TSurfaceMesh surface = BuildSurface(mesh);
    EXPECT_EQ(surface.TriangleCount(), c.Triangles) << static_cast<int>(c.Mode);
    // Colours are stored per corner like the positions, so the two lists must stay equally long.
    EXPECT_EQ(surface.Colors.size(), surface.Positions.size());
  }
}

TEST(GeometryTest, APipeFollowsItsNodesAtItsRadius)
{
  TGLPipe pipe;
  pipe.Radius = 0.5f;
  pipe.Slices = 12;
  pipe.AddNode(0, 0, 0);
  pipe.AddNode(0, 4, 0);
  TSurfaceMesh mesh = BuildSurface(pipe);
  // One straight piece with 12 sides gives 12 quads, so 24 triangles, and none are left for
  // closing the ends.
  EXPECT_EQ(mesh.TriangleCount(), 24);
  for (const TAffineVector& p : mesh.Positions)
    EXPECT_NEAR(std::hypot(p.X, p.Z), 0.5, 1e-5);
}

TEST(GeometryTest, KindsWithoutFacesGiveNothing)
{
  EXPECT_EQ(BuildSurface(TGLLines()).TriangleCount(), 0);
  EXPECT_EQ(BuildSurface(TGLDummyCube()).TriangleCount(), 0);
  // Two nodes enclose no area, so the polygon gives an empty mesh and no error.
  TGLPolygon tooSmall;
  tooSmall.AddNode(0, 0, 0);
  tooSmall.AddNode(1, 0, 0);
  EXPECT_EQ(BuildSurface(tooSmall).TriangleCount(), 0);
}

}  // namespace

TEST(GeometryTest, HugeTessellationCountsAreBounded)
{
  TGLSphere sphere;
  // Each count fits in a 32-bit int but their product does not, so the counts have to be limited
  // before they are multiplied or used for an allocation.
  sphere.Slices = 1000000000;
  sphere.Stacks = 1000000000;
  TSurfaceMesh mesh = BuildSurface(sphere);
  EXPECT_GT(mesh.TriangleCount(), 0);
  // The bound equals 360 slices by 360 stacks with 2 triangles per cell, 259200 in all.
  EXPECT_LE(mesh.TriangleCount(), 2 * 360 * 360);
}
