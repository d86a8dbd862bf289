// Ruled surfaces: the mesh of a point and a circle (a cone) and of two circles of different sample
// counts (a band), following their sources; the counts and curves that build nothing; what is
// shown; the stored keys; and a figure that survives a save, a reload and an undo.
#include "figure_fixture.h"
#include "round_trip.h"

#include "model/History.h"
#include "model/kinds/circlekinds.h"
#include "model/kinds/panels.h"
#include "model/kinds/ruledsurfaces.h"
#include "scene/Scene.h"

#include <cmath>

namespace {

class RuledSurfacesTest : public FigureFixture {
protected:
  RuledSurfacesTest() { Page.NewDocument(); }
  // As the window runs them after a change: a circle takes a new radius text when refreshed.
  void Passes()
  {
    Page.RefreshAll();
    Page.RecalcAll();
  }

  // A full circle of radius R about a new point at Z above the origin, in the plane z = Z; Segments
  // 0 takes the automatic 120.
  TDCircle1P* Circle(float R, float Z, int Segments = 0)
  {
    auto* C = Add(TDCircle1P::CreateWithRadius(AddPoint(0, 0, Z), R, 360, 0));
    if (Segments > 0) {
      C->PointCount = Segments;
      C->PointCountAuto = false;
    }
    return C;
  }
  TDPlaneCurve* Surface(TShapeObj* First, TDTrace* Second, int N)
  {
    auto* S = Add(new TDPlaneCurve());
    S->Obj = First;
    S->Curve = Second;
    S->n = N;
    return S;
  }
  // "count [low .. high]" of the mesh's vertices, to 3 decimals.
  static QString Extent(const TDPlaneCurve& S)
  {
    const TGLMesh& M = *S.SurfaceMesh;
    if (M.VertexCount() == 0)
      return QStringLiteral("0");
    TAffineVector Low = M.Vertex(0).Position, High = Low;
    for (const TGLMeshVertex& V : M.Vertices())
      for (int I = 0; I < 3; ++I) {
        Low[I] = std::min(Low[I], V.Position[I]);
        High[I] = std::max(High[I], V.Position[I]);
      }
    auto Text = [](const TAffineVector& P) {
      return QStringLiteral("%1 %2 %3").arg(P.X, 0, 'f', 3).arg(P.Y, 0, 'f', 3).arg(P.Z, 0, 'f', 3);
    };
    return QStringLiteral("%1 [%2 .. %3]").arg(M.VertexCount()).arg(Text(Low), Text(High));
  }
};

}  // namespace

TEST_F(RuledSurfacesTest, ACone_FromAPointToACircle)
{
  TDPoint* Apex = AddPoint(0, 0, 3);
  TDCircle1P* Rim = Circle(2, 0);
  TDPlaneCurve* S = Surface(Apex, Rim, 10);
  Passes();
  ASSERT_EQ(Rim->Samples.size(), 121);
  EXPECT_TRUE(S->Exist);
  EXPECT_EQ(S->SurfaceMesh->Mode, TMeshMode::mmTriangleFan);
  EXPECT_EQ(S->SurfaceMesh->VertexMode, TMeshVertexMode::vmVNC);
  // The apex, then the rim at samples 0, 12, 24 ... 120 (angles 0, 36, 72 ... from +y).
  EXPECT_EQ(Extent(*S), QStringLiteral("12 [-1.902 -2.000 0.000 .. 1.902 2.000 3.000]"));
  EXPECT_EQ(S->SurfaceMesh->Vertex(0).Position, (TAffineVector{0, 0, 3}));
  for (int K = 0; K <= 10; ++K) {
    const TVector4f& Sample = Rim->Samples.at(12 * K);
    EXPECT_EQ(S->SurfaceMesh->Vertex(K + 1).Position, Sample.Affine()) << K;
    EXPECT_NEAR(VectorLength(S->SurfaceMesh->Vertex(K + 1).Normal), 1, 1e-5) << K;
    EXPECT_EQ(S->SurfaceMesh->Vertex(K + 1).Color, ColorFromWin(0xFF0000, 0.5f)) << K;
  }
  EXPECT_EQ(S->RulingLines->NodeCount(), 22);

  // It follows its sources: the apex moves, the circle grows.
  Apex->SetPosition(VectorMake(1, 0, 4));
  Rim->RStr = QStringLiteral("3");
  Passes();
  EXPECT_EQ(Extent(*S), QStringLiteral("12 [-2.853 -3.000 0.000 .. 2.853 3.000 4.000]"));
  EXPECT_EQ(S->SurfaceMesh->Vertex(0).Position, (TAffineVector{1, 0, 4}));
}

TEST_F(RuledSurfacesTest, ABand_BetweenCurvesOfDifferentSampleCounts)
{
  TDCircle1P* Low = Circle(1, 0, 60);
  TDCircle1P* High = Circle(2, 2, 120);
  TDPlaneCurve* S = Surface(Low, High, 12);
  Passes();
  ASSERT_EQ(Low->Samples.size(), 61);
  ASSERT_EQ(High->Samples.size(), 121);
  EXPECT_EQ(S->SurfaceMesh->Mode, TMeshMode::mmTriangleStrip);
  EXPECT_EQ(Extent(*S), QStringLiteral("26 [-2.000 -2.000 0.000 .. 2.000 2.000 2.000]"));
  // Each curve is divided by its own count: the k-th ruling joins sample 5k of the first and
  // sample 10k of the second, at the same angle.
  for (int K = 0; K <= 12; ++K) {
    const TGLMeshVertex &A = S->SurfaceMesh->Vertex(2 * K), &B = S->SurfaceMesh->Vertex(2 * K + 1);
    EXPECT_EQ(A.Position, Low->Samples.at(5 * K).Affine()) << K;
    EXPECT_EQ(B.Position, High->Samples.at(10 * K).Affine()) << K;
    EXPECT_NEAR(B.Position.X, 2 * A.Position.X, 1e-5) << K;
    EXPECT_NEAR(B.Position.Y, 2 * A.Position.Y, 1e-5) << K;
    EXPECT_EQ(A.Normal, B.Normal) << K;
  }
  // Sides swapped: the same band, its vertices in the other order.
  TDPlaneCurve* Swapped = Surface(High, Low, 12);
  Passes();
  EXPECT_EQ(Extent(*Swapped), Extent(*S));
  EXPECT_EQ(Swapped->SurfaceMesh->Vertex(0).Position, S->SurfaceMesh->Vertex(1).Position);
}

TEST_F(RuledSurfacesTest, CountsAndCurvesThatBuildNothing)
{
  TDPoint* Apex = AddPoint(0, 0, 3);
  TDCircle1P* Rim = Circle(2, 0);
  TDPlaneCurve* S = Surface(Apex, Rim, 10);
  Passes();
  ASSERT_EQ(S->SurfaceMesh->VertexCount(), 12);
  struct Case {
    const char* What;
    int N;
    const char* R;
  } Cases[] = {
      {"no divisions", 0, "2"},
      {"a negative count (a document without n)", -1, "2"},
      {"a curve without samples (radius 0)", 10, "0"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    S->n = C.N;
    Rim->RStr = QString::fromLatin1(C.R);
    Passes();
    EXPECT_FALSE(S->Exist);
    EXPECT_EQ(S->SurfaceMesh->VertexCount(), 0);
    EXPECT_EQ(S->RulingLines->NodeCount(), 0);
    EXPECT_FALSE(S->SurfaceMesh->Visible);
    // Back to a drawable state: built again.
    S->n = 10;
    Rim->RStr = QStringLiteral("2");
    Passes();
    EXPECT_TRUE(S->Exist);
    EXPECT_TRUE(S->SurfaceMesh->Visible);
    EXPECT_EQ(S->SurfaceMesh->VertexCount(), 12);
  }
  // A count beyond the bound is built with the bound and stays as it was given.
  S->n = 1 << 30;
  Passes();
  EXPECT_EQ(S->SurfaceMesh->VertexCount(), 10002);
  EXPECT_EQ(S->n, 1 << 30);
}

TEST_F(RuledSurfacesTest, WhatIsShown)
{
  TDPlaneCurve* S = Surface(AddPoint(0, 0, 3), Circle(2, 0), 10);
  Passes();
  EXPECT_EQ(S->Text, QStringLiteral("曲面"));
  EXPECT_EQ(S->SurfaceMesh->Parent(), Page.Root3D());
  EXPECT_EQ(S->SurfaceMesh->TagObject, S);
  EXPECT_EQ(S->SurfaceMesh->Material.FaceCulling, TFaceCulling::fcNoCull);
  EXPECT_TRUE(S->SurfaceMesh->Material.IsBlended());
  EXPECT_FALSE(S->RulingLines->Pickable);
  EXPECT_EQ(S->RulingLines->SplineMode, TLineSplineMode::lsmSegments);
  EXPECT_EQ(S->RulingLines->LineColor, ColorMake(1, 0, 0));
  EXPECT_TRUE(S->SurfaceMesh->Visible);
  EXPECT_EQ(S->SurfaceMesh->Material.PolygonMode, TPolygonMode::pmFill);
  EXPECT_FALSE(S->RulingLines->Visible);

  S->SetSelected(true);
  Passes();
  EXPECT_TRUE(S->RulingLines->Visible);
  S->SetSelected(false);

  // An unfilled brush: the wire frame. A new colour reaches the vertices at the next refresh.
  S->BrushStyle = bsNone;
  S->BrushColor = 0x00FF00;
  Page.RefreshAll();
  EXPECT_EQ(S->SurfaceMesh->Material.PolygonMode, TPolygonMode::pmLines);
  EXPECT_EQ(S->SurfaceMesh->Vertex(5).Color, ColorFromWin(0x00FF00, 0.5f));
  EXPECT_EQ(S->SurfaceMesh->Material.FrontProperties.Diffuse, ColorFromWin(0x00FF00, 0.5f));

  // Alpha 0.05 and below hides it, as does hiding it.
  S->SetAlpha(0.05f);
  Passes();
  EXPECT_FALSE(S->SurfaceMesh->Visible);
  S->SetAlpha(0.06f);
  Passes();
  EXPECT_TRUE(S->SurfaceMesh->Visible);
  S->SetVisible(false);
  S->SetSelected(true);
  Passes();
  EXPECT_FALSE(S->SurfaceMesh->Visible);
  EXPECT_FALSE(S->RulingLines->Visible);
}

TEST_F(RuledSurfacesTest, DeletingEitherSourceDeletesTheSurface)
{
  for (int Which = 0; Which < 2; ++Which) {
    SCOPED_TRACE(Which);
    TDPoint* Apex = AddPoint(0, 0, 3);
    TDCircle1P* Rim = Circle(2, 0);
    TDPlaneCurve* S = Surface(Apex, Rim, 10);
    Passes();
    Delete(Which == 0 ? static_cast<TShapeObj*>(Apex) : Rim);
    EXPECT_FALSE(Page.Has(S));
    Page.ClearAll();
  }
}

TEST_F(RuledSurfacesTest, StoredKeysAndTheirReadDefaults)
{
  TDPoint* Apex = AddPoint(0, 0, 3);
  TDCircle1P* Rim = Circle(2, 0);
  TDPlaneCurve* S = Surface(Apex, Rim, 40);
  S->AutoN = true;
  QString Element;
  auto Back = ReadBack<TDPlaneCurve>(*S, &Element);
  EXPECT_TRUE(Element.contains(QStringLiteral(R"(Obj="0" Curve="2" n="40" AutoN="是")"))) << Element.toStdString();
  EXPECT_EQ(Back->Obj, Apex);
  EXPECT_EQ(Back->Curve, Rim);
  EXPECT_EQ(Back->n, 40);
  EXPECT_TRUE(Back->AutoN);
  EXPECT_FLOAT_EQ(Back->Alpha, 0.5f);
  EXPECT_EQ(Back->BrushColor, 0xFF0000);
  EXPECT_EQ(Back->PenColor, 255);

  // n is always written; AutoN only when set.
  S->n = 0;
  S->AutoN = false;
  EXPECT_TRUE(WrittenElement(*S).contains(QStringLiteral(R"(n="0")")));
  EXPECT_FALSE(WrittenElement(*S).contains(QStringLiteral("AutoN")));

  auto Bare = ReadElement<TDPlaneCurve>(DocumentOf(R"(<TDPlaneCurve Obj="0" Curve="2"/>)"));
  EXPECT_EQ(Bare->n, -1);
  EXPECT_FALSE(Bare->AutoN);
  EXPECT_TRUE(Bare->ParentsExist());
  // A first object that is neither a point nor a curve, or a second that is no curve, holds
  // nothing.
  Add(new TDPanel());
  auto NoApex = ReadElement<TDPlaneCurve>(DocumentOf(R"(<TDPlaneCurve Obj="3" Curve="2" n="4"/>)"));
  EXPECT_FALSE(NoApex->ParentsExist());
  auto NoCurve = ReadElement<TDPlaneCurve>(DocumentOf(R"(<TDPlaneCurve Obj="0" Curve="0" n="4"/>)"));
  EXPECT_EQ(NoCurve->Curve, nullptr);
  EXPECT_FALSE(NoCurve->ParentsExist());
  NoApex->Recalc();
  NoCurve->Recalc();
  EXPECT_EQ(NoApex->SurfaceMesh->VertexCount(), 0);
}

TEST_F(RuledSurfacesTest, SaveReloadAndUndoKeepBothSurfaces)
{
  THistory History;
  TDPoint* Apex = AddPoint(0, 0, 3, "P");
  TDCircle1P* Low = Circle(1, 0, 60);
  TDCircle1P* High = Circle(2, 2);
  Surface(Apex, High, 10);
  TDPlaneCurve* Band = Surface(Low, High, 12);
  Band->BrushStyle = bsNone;
  Band->SetAlpha(0.3f);
  Passes();
  auto State = [this] {
    QStringList S;
    for (TShapeObj* Obj : Page.Objects()) {
      QString Line = Obj->ClassName() + ' ' + Obj->Text;
      if (auto* Surface = dynamic_cast<TDPlaneCurve*>(Obj))
        Line += QStringLiteral(" %1 %2 %3 ").arg(int(Surface->SurfaceMesh->Mode)).arg(Surface->Alpha, 0, 'f', 2).arg(
                    int(Surface->SurfaceMesh->Material.PolygonMode)) +
                Extent(*Surface);
      S << Line;
    }
    return S;
  };
  const QStringList Built = State();
  EXPECT_TRUE(Built.contains(QStringLiteral("TDPlaneCurve 曲面 2 0.50 0 12 [-1.902 -2.000 2.000 .. 1.902 2.000 3.000]")))
      << Built.join('\n').toStdString();
  EXPECT_TRUE(Built.contains(QStringLiteral("TDPlaneCurve 曲面 1 0.30 1 26 [-2.000 -2.000 0.000 .. 2.000 2.000 2.000]")))
      << Built.join('\n').toStdString();

  const TRoundTrip Texts = SaveReloadAndUndo(Page, Services, History);
  EXPECT_EQ(Texts.Reloaded, Texts.Saved);
  EXPECT_EQ(Texts.Undone, Texts.Saved);
  Passes();
  EXPECT_EQ(State(), Built);
}
