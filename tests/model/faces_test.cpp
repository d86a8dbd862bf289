// Plane faces through points: what is drawn for two and three corners, the shown alpha, the push
// away from the camera, corners that go, reversal, normals of degenerate corners, the label keys
// and the copy command.
#include "kind_keys.h"

#include "model/kinds/faces.h"
#include "model/kinds/points.h"
#include "model/kinds/transformed.h"
#include "scene/Scene.h"

#include <cmath>

namespace {

// Builds plane faces on a fixture page and checks what a pass leaves in their mesh, outline, label
// and written element. Corner points go onto the page before the face that uses them, so PointData
// can name them by page index. AddFace then recalculates and refreshes, and a test can read the
// drawn state at once; later changes to corners or Alpha are followed by another pass or
// UpdateAppearance. Two tests also drive a TDPlaneDrawer by itself, with plain vertices.
class FaceTest : public KindPageFixture {
protected:
  TDPoint* AddPoint(const char* Name, float X, float Y, float Z)
  {
    return static_cast<TDPoint*>(Page.AddObject(TDPoint::CreateAt(QString::fromLatin1(Name), X, Y, Z, {})));
  }
  TDPlaneNPoint* AddFace(const QList<TDPoint*>& Points)
  {
    auto* Face = static_cast<TDPlaneNPoint*>(Page.AddObject(TDPlaneNPoint::CreateFromPoints(Points)));
    Page.RecalcAll();
    Page.RefreshAll();
    return Face;
  }
  // A braced list is evaluated left to right, so A to D get the page indices 0 to 3 on an empty
  // page; the PointData strings expected below depend on that order.
  QList<TDPoint*> Square()
  {
    return {AddPoint("A", 0, 0, 0), AddPoint("B", 2, 0, 0), AddPoint("C", 2, 2, 0), AddPoint("D", 0, 2, 0)};
  }
  TAffineVector CameraPosition() const { return Services.GLCamera1->AbsolutePosition().Affine(); }
};

}  // namespace

TEST_F(FaceTest, TwoPointsDrawNothingAndThreeATriangle)
{
  TDPoint* A = AddPoint("A", 0, 0, 0);
  TDPoint* B = AddPoint("B", 1, 0, 0);
  TDPlaneNPoint* Face = AddFace({A, B});
  EXPECT_EQ(Face->FaceMesh->VertexCount(), 0);
  EXPECT_EQ(Face->HighlightLines->NodeCount(), 0);

  Face->AddPoint(AddPoint("C", 0, 1, 0));
  Page.RecalcAll();
  EXPECT_EQ(Face->FaceMesh->VertexCount(), 3);
  // The outline closes through the first corner.
  ASSERT_EQ(Face->HighlightLines->NodeCount(), 4);
  EXPECT_EQ(Face->HighlightLines->Node(3).AsAffineVector(), Face->HighlightLines->Node(0).AsAffineVector());
  EXPECT_EQ(Face->Text, QStringLiteral("平面ABC"));
  EXPECT_FALSE(Face->OutlineLines->Visible);
}

TEST_F(FaceTest, FacesMoreTransparentThanFivePercentAreHidden)
{
  TDPlaneNPoint* Face = AddFace(Square());
  struct {
    float Alpha;
    bool Shown;
  } const Cases[] = {{0.05f, false}, {0.06f, true}, {0.2f, true}, {0, false}};
  for (const auto& Case : Cases) {
    // Alpha is set as a plain field, so UpdateAppearance must run before the mesh is read. The
    // limit itself counts as hidden: 0.05 is not drawn, 0.06 is.
    Face->Alpha = Case.Alpha;
    Face->UpdateAppearance();
    EXPECT_EQ(Face->FaceMesh->Visible, Case.Shown) << Case.Alpha;
  }
  // The loop ends on alpha 0, which hides the face anyway. At 0.5 it would be shown, so the hidden
  // mesh must come from SetVisible(false).
  Face->Alpha = 0.5f;
  Face->SetVisible(false);
  Face->UpdateAppearance();
  EXPECT_FALSE(Face->FaceMesh->Visible);
}

TEST_F(FaceTest, TransparentFacesSitBehindTheirCornersSeenFromTheCamera)
{
  TDPlaneNPoint* Face = AddFace(Square());
  const TAffineVector C = CameraPosition();
  // The expected offsets equal 0.2 * (1 - Alpha): 0 when opaque, 0.2 * 0.8 = 0.16 at alpha 0.2,
  // and 0.2 * 0.5 = 0.1 at alpha 0.5.
  struct {
    float Alpha;
    float Offset;
  } const Cases[] = {{1, 0}, {0.2f, 0.16f}, {0.5f, 0.1f}};
  for (const auto& Case : Cases) {
    Face->Alpha = Case.Alpha;
    Face->Recalc();
    for (int I = 0; I < 4; ++I) {
      const TAffineVector Corner = Face->Points[I]->PointSphere->Position.Affine();
      const TAffineVector Drawn = Face->FaceMesh->Vertex(I).Position;
      EXPECT_NEAR(VectorDistance(Drawn, Corner), Case.Offset, 1e-5f) << Case.Alpha;
      // The distance to the camera grows by the full length of the shift, which happens only when
      // the vertex moves straight away from the camera. The tolerance is wider because two larger
      // distances are subtracted.
      EXPECT_NEAR(VectorDistance(Drawn, C) - VectorDistance(Corner, C), Case.Offset, 1e-4f) << Case.Alpha;
    }
  }
}

TEST_F(FaceTest, AFaceKeepsItsCornersUntilFewerThanThreeRemain)
{
  QList<TDPoint*> P = Square();
  TDPlaneNPoint* Face = AddFace(P);
  EXPECT_EQ(Face->PointData, QStringLiteral("0-1-2-3-"));

  // Removing B leaves A, C and D, and the page closes the gap in its indices, so the element holds
  // 0-1-2 and not 0-2-3. P still holds B's pointer, so later steps use other entries.
  P[1]->SetSelected(true);
  Page.DeleteSelected();
  ASSERT_TRUE(Page.Has(Face));
  EXPECT_EQ(Face->Points.size(), 3);
  EXPECT_TRUE(WrittenElement(*Face).contains(QStringLiteral("PointData=\"0-1-2-\"")));
  Page.RecalcAll();
  EXPECT_EQ(Face->FaceMesh->VertexCount(), 3);

  P[2]->SetSelected(true);
  Page.DeleteSelected();
  EXPECT_FALSE(Page.Has(Face));
}

TEST_F(FaceTest, ReversingAFaceReversesItsPointDataAtTheNextSave)
{
  TDPlaneNPoint* Face = AddFace(Square());
  Face->Reverse();
  EXPECT_FALSE(Face->Reversed);
  // PointData still has the old order here. WrittenElement brings the new order into the element,
  // so this check must come before that call.
  EXPECT_EQ(Face->PointData, QStringLiteral("0-1-2-3-"));
  const QString Element = WrittenElement(*Face);
  EXPECT_TRUE(Element.contains(QStringLiteral("PointData=\"3-2-1-0-\""))) << Element.toStdString();

  // The drawer's own flag reverses the corners of each pass once.
  TDPlaneDrawer Drawer;
  Drawer.Vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  // An opaque face is not pushed from the camera, so vertex 0 can be compared exactly with the
  // former last corner.
  Drawer.Alpha = 1;
  Drawer.Reverse();
  Drawer.Recalc();
  EXPECT_EQ(Drawer.FaceMesh->Vertex(0).Position, (TAffineVector{0, 1, 0}));
}

TEST_F(FaceTest, NormalsOfCornersInALineStayFinite)
{
  TDPlaneDrawer Drawer;
  // The first three corners lie in a line; the fourth spans the plane z = 0.
  Drawer.Vertices = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}};
  EXPECT_EQ(Drawer.Normal(), (TAffineVector{0, 0, 1}));
  // Corners on one line span no plane, so the normal falls back to (1, 0, 0), as it does for two
  // corners.
  Drawer.Vertices = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}};
  EXPECT_EQ(Drawer.Normal(), (TAffineVector{1, 0, 0}));
  Drawer.Vertices = {{0, 0, 0}, {1, 0, 0}};
  EXPECT_EQ(Drawer.Normal(), (TAffineVector{1, 0, 0}));
  // No triangle of these corners has an area, so normalising its zero cross product would divide
  // by zero.
  Drawer.Vertices = {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {0, 0, 0}};
  Drawer.Recalc();
  for (const TGLMeshVertex& V : Drawer.FaceMesh->Vertices())
    EXPECT_TRUE(std::isfinite(V.Normal.X) && std::isfinite(V.Normal.Y) && std::isfinite(V.Normal.Z));
}

TEST_F(FaceTest, HoverAndSelectionShowTheDashedOutline)
{
  TDPlaneNPoint* Face = AddFace(Square());
  EXPECT_FALSE(Face->HighlightLines->Visible);
  EXPECT_EQ(Face->HighlightLines->LinePattern, 0x00FF);
  Face->SetHighlight(true);
  EXPECT_TRUE(Face->HighlightLines->Visible);
  EXPECT_EQ(Face->HighlightLines->LineColor, ColorMake(0, 0.5f, 0));
  Face->SetSelected(true);
  Face->SetHighlight(false);
  EXPECT_TRUE(Face->HighlightLines->Visible);
  EXPECT_EQ(Face->HighlightLines->LineColor, ColorMake(1, 0, 0));
}

TEST_F(FaceTest, TheLabelKeysAreWrittenOnlyWhileALabelExists)
{
  TDPlaneNPoint* Face = AddFace(Square());
  EXPECT_FALSE(WrittenElement(*Face).contains(QStringLiteral("LabText")));

  Face->SetLabelText(QStringLiteral("底面"));
  ASSERT_NE(Face->FlatLabel, nullptr);
  EXPECT_EQ(Face->FlatLabel->Position.Affine(), (TAffineVector{1, 1, 0}));
  Face->FontSize = 24;
  Face->FontName = QStringLiteral("黑体");
  auto Back = ReadBack<TDPlaneNPoint>(*Face);
  EXPECT_EQ(Back->LabText, QStringLiteral("底面"));
  EXPECT_EQ(Back->FontSize, 24);
  EXPECT_EQ(Back->FontName, QStringLiteral("黑体"));
  EXPECT_EQ(Back->PointData, QStringLiteral("0-1-2-3-"));
  EXPECT_EQ(Back->Points.size(), 4);
  EXPECT_EQ(Back->FlatLabel->BitmapFont, Services.FontTextHEI);

  Face->SetLabelText(QString());
  EXPECT_EQ(Face->FlatLabel, nullptr);
  const QString Element = WrittenElement(*Face);
  EXPECT_FALSE(Element.contains(QStringLiteral("LabText"))) << Element.toStdString();
  // A face read from a document always has a label, empty or not.
  auto Reread = ReadBack<TDPlaneNPoint>(*Face);
  EXPECT_NE(Reread->FlatLabel, nullptr);
  EXPECT_TRUE(Reread->ShowEdgeLine);
  Face->ShowEdgeLine = false;
  EXPECT_FALSE(ReadBack<TDPlaneNPoint>(*Face)->ShowEdgeLine);
}

TEST_F(FaceTest, CopiesOfFacesShareTheCopiesOfSharedPoints)
{
  QList<TDPoint*> P = Square();
  TDPlaneNPoint* First = AddFace({P[0], P[1], P[2]});
  TDPlaneNPoint* Second = AddFace({P[0], P[2], P[3]});
  Page.ClearCopyLinks();
  auto* Copy1 = static_cast<TDPlaneNPoint*>(Page.CopyShape(First, false, 0, 0, 5));
  auto* Copy2 = static_cast<TDPlaneNPoint*>(Page.CopyShape(Second, false, 0, 0, 5));
  ASSERT_NE(Copy1, nullptr);
  ASSERT_NE(Copy2, nullptr);
  EXPECT_EQ(First->CopyLink, Copy1);
  // Four points and four copies make 8; copying the corners of each face separately would give 4 +
  // 6 = 10. The copy of C is corner 2 of the first face and corner 1 of the second.
  EXPECT_EQ(Page.CountOfClass(&TDPoint::ClassInfo), 8);
  EXPECT_EQ(Copy1->Points[0], Copy2->Points[0]);
  EXPECT_EQ(Copy1->Points[2], Copy2->Points[1]);
  EXPECT_EQ(Copy2->Points[2]->Position.Z, 5);
  EXPECT_EQ(Copy1->Points[0]->Text, QStringLiteral("A'"));

  // Translating makes translated points, shared by the translated faces in the same way.
  Page.ClearCopyLinks();
  auto* Moved1 = static_cast<TDPlaneNPoint*>(Page.TranslateShape(First, false, 1, 0, 0, nullptr, nullptr));
  auto* Moved2 = static_cast<TDPlaneNPoint*>(Page.TranslateShape(Second, false, 1, 0, 0, nullptr, nullptr));
  ASSERT_NE(Moved1, nullptr);
  ASSERT_NE(Moved2, nullptr);
  EXPECT_EQ(Moved1->Points[0], Moved2->Points[0]);
  EXPECT_TRUE(Moved1->Points[0]->InheritsFrom(&TDPointTranslate::ClassInfo));
  EXPECT_EQ(Page.CountOfClass(&TDPoint::ClassInfo), 12);
  // D moves from (0, 2, 0) to (0, 2, 1), and its translated point follows at the next pass: adding
  // (1, 0, 0) gives (1, 2, 1).
  P[3]->MoveBy(0, 0, 1);
  Page.RecalcAll();
  EXPECT_EQ(Moved2->Points[2]->Position, VectorMake(1, 2, 1));
}
