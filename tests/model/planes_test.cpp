// Planes: the rectangle each kind places from its parents and its extents, following the parents
// as they move, the figures that span no plane, deletion with a parent, and the stored keys.
#include "kind_keys.h"

#include "model/History.h"
#include "model/kinds/lines.h"
#include "model/kinds/planes.h"
#include "model/kinds/points.h"

#include <algorithm>
#include <cmath>

namespace {

// Parents go onto the page before the plane built on them. The corners are checked after
// Page.RecalcAll, which AddPlane and Move call themselves; a test that sets a field or a position
// directly has to call it.
class PlanesTest : public KindPageFixture {
protected:
  TDPoint* AddPoint(const char* Name, float X, float Y, float Z)
  {
    return static_cast<TDPoint*>(Page.AddObject(TDPoint::CreateAt(QString::fromLatin1(Name), X, Y, Z, {})));
  }
  TDLine2P* AddLine(TDPoint* A, TDPoint* B) { return static_cast<TDLine2P*>(Page.AddObject(TDLine2P::CreateFromPoints(A, B))); }
  TDLine2P* AddLine(const char* A, const char* B, TVector4f PA, TVector4f PB)
  {
    // A separate statement, because C++ does not fix the order in which arguments are evaluated.
    // The first point must reach the page before the second, as the deletion test compares names
    // in page order.
    TDPoint* First = AddPoint(A, PA.X, PA.Y, PA.Z);
    return AddLine(First, AddPoint(B, PB.X, PB.Y, PB.Z));
  }
  // Returns the concrete kind, so that a test can go on to set the extents of the plane it has
  // just added.
  template <class T> T* AddPlane(T* P)
  {
    Page.AddObject(P);
    Page.RecalcAll();
    return P;
  }
  void Move(TDPoint* P, float X, float Y, float Z)
  {
    P->SetPosition(VectorMake(X, Y, Z, 0));
    Page.RecalcAll();
  }
  // The corners in scene coordinates.
  static QList<TAffineVector> Corners(const TDPlane* P)
  {
    QList<TAffineVector> R;
    // The vertices are local to the mesh. PointMake marks them as points, so the mesh's
    // translation applies as well as its rotation.
    for (const TAffineVector& V : P->Vertices)
      R.append(P->FaceMesh->LocalToAbsolute(PointMake(V)).Affine());
    return R;
  }
  // Every corner lies in the plane through Origin across Normal, and the corners' box spans
  // Low..High.
  static void ExpectRectangle(const TDPlane* P, TAffineVector Origin, TAffineVector Normal, TAffineVector Low,
                              TAffineVector High)
  {
    const QList<TAffineVector> C = Corners(P);
    // Guards C[0] below. A failed ASSERT leaves this helper only, and the calling test runs on.
    ASSERT_EQ(C.size(), 4);
    TAffineVector Min = C[0], Max = C[0];
    for (const TAffineVector& V : C) {
      // The dot product is the distance from the plane as long as Normal has unit length. Its sign
      // does not matter, since 0 is expected.
      EXPECT_NEAR((V.X - Origin.X) * Normal.X + (V.Y - Origin.Y) * Normal.Y + (V.Z - Origin.Z) * Normal.Z, 0, 1e-5);
      for (int I = 0; I < 3; ++I) {
        // The cast is there just to index a const vector; nothing is written through it.
        Min[I] = std::min(Min[I], const_cast<TAffineVector&>(V)[I]);
        Max[I] = std::max(Max[I], const_cast<TAffineVector&>(V)[I]);
      }
    }
    for (int I = 0; I < 3; ++I) {
      // A box describes the rectangle fully only when the edges run along the axes, which holds
      // for the planes passed in here.
      EXPECT_NEAR(Min[I], Low[I], 1e-5) << I;
      EXPECT_NEAR(Max[I], High[I], 1e-5) << I;
    }
    EXPECT_EQ(P->FaceMesh->VertexCount(), 4);
  }
};

}  // namespace

TEST_F(PlanesTest, PerpendicularToALineThroughAPoint)
{
  TDPoint* O = AddPoint("O", 0, 0, 0);
  // The line runs along y, so the plane across it through O is y = 0, reaching 3 to each side of
  // O.
  TDLine2P* L = AddLine("A", "B", VectorMake(5, 0, 0), VectorMake(5, 1, 0));
  auto* P = AddPlane(TDPlanePointChuiLine::CreateFromPointAndLine(O, L));
  EXPECT_EQ(P->Text, QStringLiteral("平面O-AB"));
  ExpectRectangle(P, {0, 0, 0}, {0, 1, 0}, {-3, 0, -3}, {3, 0, 3});
  EXPECT_EQ(P->PlaneFrame->Position, PointMake(0, 0, 0));

  // 50 % on the +x side only.
  P->ScaleX1 = P->BaseSize * 50 / 100;
  Page.RecalcAll();
  const QList<TAffineVector> C = Corners(P);
  // Which world axis the frame uses as its x is left open, so the corners are measured along the
  // frame's own Right vector. O is at the origin, so these lengths are offsets from the centre.
  const TVector4f X = P->PlaneFrame->Right();
  float Low = 1e9f, High = -1e9f;
  for (const TAffineVector& V : C) {
    const float Along = V.X * X.X + V.Y * X.Y + V.Z * X.Z;
    Low = std::min(Low, Along);
    High = std::max(High, Along);
  }
  EXPECT_NEAR(Low, -3, 1e-5);
  // Half of the base size of 3, while the other side keeps its full 3.
  EXPECT_NEAR(High, 1.5f, 1e-5);
  // Back to the full extent, because the box checked next is symmetrical.
  P->ScaleX1 = 3;

  // The point and the line move: the frame follows.
  Move(O, 1, 2, 3);
  // The start stays at 5, 0, 0, so the line now points along z. Around O the box is 1 ± 3 by 2 ± 3
  // at z = 3.
  Move(L->EndPoint, 5, 0, 1);
  EXPECT_EQ(P->PlaneFrame->Position, PointMake(1, 2, 3));
  EXPECT_NEAR(P->PlaneFrame->Direction().Z, 1, 1e-6);
  ExpectRectangle(P, {1, 2, 3}, {0, 0, 1}, {-2, -1, 3}, {4, 5, 3});

  // A line without direction spans no plane.
  Move(L->EndPoint, 5, 0, 0);
  EXPECT_EQ(P->FaceMesh->VertexCount(), 0);
}

TEST_F(PlanesTest, ThroughALineAndAPoint)
{
  TDLine2P* L = AddLine("A", "B", VectorMake(0, 0, 0), VectorMake(3, 0, 0));
  TDPoint* Q = AddPoint("Q", 0, 3, 0);
  auto* P = AddPlane(TDPlanePointLine::CreateFromPointAndLine(Q, L));
  EXPECT_EQ(P->Text, QStringLiteral("平面Q-AB"));
  // The centre is the mean of A, B and Q: (0 + 3 + 0) / 3 = 1 and (0 + 0 + 3) / 3 = 1.
  EXPECT_EQ(P->PlaneFrame->Position, PointMake(1, 1, 0));
  ExpectRectangle(P, {1, 1, 0}, {0, 0, 1}, {-2, -2, 0}, {4, 4, 0});

  Move(Q, 0, 0, 3);
  EXPECT_EQ(P->PlaneFrame->Position, PointMake(1, 0, 1));
  ExpectRectangle(P, {1, 0, 1}, {0, 1, 0}, {-2, 0, -2}, {4, 0, 4});

  // The point comes onto its line: nothing is drawn, and the plane comes back when it leaves.
  Move(Q, 2, 0, 0);
  // With Q at 2, 0, 0 the three points are in one line and give no normal.
  EXPECT_EQ(P->FaceMesh->VertexCount(), 0);
  Move(Q, 0, 3, 0);
  EXPECT_EQ(P->FaceMesh->VertexCount(), 4);
}

TEST_F(PlanesTest, ThroughTwoLines)
{
  TDLine2P* L1 = AddLine("A", "B", VectorMake(0, 0, 0), VectorMake(2, 0, 0));
  TDLine2P* L2 = AddLine("C", "D", VectorMake(0, 2, 0), VectorMake(2, 2, 0));
  auto* P = AddPlane(TDPlaneLineLine::CreateFromLines(L1, L2));
  EXPECT_EQ(P->Text, QStringLiteral("平面AB-CD"));

  // In each drawn case the centre is the mean of the four end points. For the upright pair x is (0
  // + 2 + 0 + 0) / 4 = 0.5. The skew lines pass 1 apart, while the pair 0.005 apart counts as
  // meeting.
  struct {
    const char* Case;
    TVector4f C, D;
    bool Drawn;
    TVector4f Centre;
    TAffineVector Normal;
  } const Cases[] = {
      {"same direction, 2 apart", VectorMake(0, 2, 0), VectorMake(2, 2, 0), true, PointMake(1, 1, 0), {0, 0, 1}},
      {"opposite directions", VectorMake(2, 2, 0), VectorMake(0, 2, 0), true, PointMake(1, 1, 0), {0, 0, 1}},
      {"skew", VectorMake(0, -1, 1), VectorMake(0, 1, 1), false, {}, {}},
      {"meeting within 0.01", VectorMake(1, -1, 0.005f), VectorMake(1, 1, 0.005f), true, PointMake(1, 0, 0.0025f), {0, 0, 1}},
      {"meeting upright", VectorMake(0, 0, -1), VectorMake(0, 0, 1), true, PointMake(0.5f, 0, 0), {0, 1, 0}},
      {"coincident", VectorMake(3, 0, 0), VectorMake(4, 0, 0), false, {}, {}},
  };
  for (const auto& Case : Cases) {
    // One plane goes through all the cases in turn, so an undrawn case has to clear the corners of
    // the case before it, and a drawn one has to bring them back.
    L2->StarPoint->SetPosition(Case.C);
    L2->EndPoint->SetPosition(Case.D);
    Page.RecalcAll();
    EXPECT_EQ(P->FaceMesh->VertexCount(), Case.Drawn ? 4 : 0) << Case.Case;
    if (!Case.Drawn)
      continue;
    EXPECT_NEAR(P->PlaneFrame->Position.X, Case.Centre.X, 1e-6) << Case.Case;
    EXPECT_NEAR(P->PlaneFrame->Position.Y, Case.Centre.Y, 1e-6) << Case.Case;
    EXPECT_NEAR(P->PlaneFrame->Position.Z, Case.Centre.Z, 1e-6) << Case.Case;
    const TVector4f D = P->PlaneFrame->Direction();
    // The absolute value accepts either side of the plane as its front.
    EXPECT_NEAR(std::fabs(D.X * Case.Normal.X + D.Y * Case.Normal.Y + D.Z * Case.Normal.Z), 1, 1e-4) << Case.Case;
  }
}

TEST_F(PlanesTest, DeletingAParentDeletesThePlane)
{
  TDPoint* O = AddPoint("O", 0, 0, 0);
  TDLine2P* L = AddLine("A", "B", VectorMake(5, 0, 0), VectorMake(5, 1, 0));
  AddPlane(TDPlanePointChuiLine::CreateFromPointAndLine(O, L));
  AddPlane(TDPlanePointLine::CreateFromPointAndLine(O, L));
  O->SetSelected(true);
  Page.DeleteSelected();
  // Both planes go with O. The line stays, as it is built on A and B and not on O.
  EXPECT_EQ(PageNames(Page), (QStringList{"A", "B", "AB"}));
}

TEST_F(PlanesTest, ExtentKeys)
{
  TDPoint* O = AddPoint("O", 0, 0, 0);
  TDLine2P* L = AddLine("A", "B", VectorMake(5, 0, 0), VectorMake(5, 1, 0));
  auto* P = AddPlane(TDPlanePointChuiLine::CreateFromPointAndLine(O, L));
  P->ScaleX0 = 1.5f;
  P->ScaleY1 = 0;
  QString Element;
  auto Back = ReadBack<TDPlanePointChuiLine>(*P, &Element);
  EXPECT_TRUE(Element.contains(QStringLiteral("ScaleX0=\"1.5\""))) << Element.toStdString();
  // An extent of 0 is left out of the element and comes back as 0, since that is what an absent
  // key reads as.
  EXPECT_FALSE(Element.contains(QStringLiteral("ScaleY1")));
  EXPECT_EQ(Back->ScaleX0, 1.5f);
  // The untouched extents have to be written for the same reason: left out, they would read as 0
  // and not as 3.
  EXPECT_EQ(Back->ScaleX1, 3);
  EXPECT_EQ(Back->ScaleY0, 3);
  EXPECT_EQ(Back->ScaleY1, 0);

  // Extents beyond single precision draw nothing, never a corner that is not finite.
  P->ScaleX1 = 3e38f;
  P->ScaleX0 = 3e38f;
  // Single precision ends near 3.4e38, so a position and an extent of 3e38 each can no longer be
  // added in the same direction.
  Move(O, -3e38f, 0, 0);
  EXPECT_EQ(P->FaceMesh->VertexCount(), 0);
  for (const TAffineVector& V : P->Vertices)
    EXPECT_TRUE(std::isfinite(V.X));

  // A document without the extents gives a plane of zero size.
  auto Bare = ReadElement<TDPlaneLineLine>(DocumentOf("<TDPlaneLineLine Line1=\"0\" Line2=\"1\"/>"));
  // Differs from a plane made in the program, whose extents start at 3.
  EXPECT_EQ(Bare->ScaleX0, 0);
  EXPECT_EQ(Bare->ScaleY1, 0);
}

TEST_F(PlanesTest, SavingReloadingAndUndoKeepEveryKind)
{
  Page.NewDocument();
  THistory History;
  TDPoint* O = AddPoint("O", 0, 0, 0);
  TDLine2P* L1 = AddLine("A", "B", VectorMake(5, 0, 0), VectorMake(5, 1, 0));
  TDLine2P* L2 = AddLine("C", "D", VectorMake(0, 0, 0), VectorMake(1, 0, 0));
  // An extent unlike the others, so that losing it on the way would change the corners compared
  // below.
  AddPlane(TDPlanePointChuiLine::CreateFromPointAndLine(O, L1))->ScaleY0 = 2;
  AddPlane(TDPlaneLineLine::CreateFromLines(L1, L2));
  AddPlane(TDPlanePointLine::CreateFromPointAndLine(O, L1));
  Page.RecalcAll();
  // Gives one line of text for each plane, with its class and corners. The cast passes over points
  // and lines, and three decimals keep small rounding differences out of the comparison.
  auto Frames = [this] {
    QStringList R;
    for (int I = 0; I < Page.Count(); ++I)
      if (auto* P = dynamic_cast<TDPlane*>(Page.Item(I))) {
        QString S = P->ClassName();
        for (const TAffineVector& V : Corners(P))
          S += QStringLiteral(" %1,%2,%3").arg(V.X, 0, 'f', 3).arg(V.Y, 0, 'f', 3).arg(V.Z, 0, 'f', 3);
        R += S;
      }
    return R;
  };
  const QStringList Before = Frames();
  // Without this count, two empty lists would compare as equal.
  ASSERT_EQ(Before.size(), 3);
  const QByteArray Bytes = Page.BuildXml()->SaveToBytes();
  // Frees the objects, so O, L1 and L2 must not be used from here on.
  Page.ClearAll();
  ASSERT_TRUE(Page.LoadFromString(Bytes, true, false));
  Page.RecalcAll();
  EXPECT_EQ(Frames(), Before);
  EXPECT_EQ(Page.BuildXml()->SaveToBytes(), Bytes);

  Services.ManualClock().Advance(0.5);
  // Item 0 is the reloaded O, the first object added. It is a parent of two of the planes, so the
  // move changes their corners.
  Move(static_cast<TDPoint*>(Page.Item(0)), 0, 0, 4);
  AddPoint("E", 1, 1, 1);
  Services.ManualClock().Advance(0.5);
  ASSERT_GE(History.Count(), 2);
  // One step back has to undo the move of O, although point E was added after it.
  History.Step(-1);
  Page.RecalcAll();
  EXPECT_EQ(Frames(), Before);
}
