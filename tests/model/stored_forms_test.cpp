// Documents written by hand in the stored form of the marks, regions, ruled surfaces, implicit
// curves and conics: what each element loads to (values of absent keys, references, positions,
// shown texts and the worked figures), and the keys the page writes back, which read back to the
// same document.
#include "figure_fixture.h"

#include "model/Xml.h"
#include "model/kinds/anglemarks.h"
#include "model/kinds/conics.h"
#include "model/kinds/curves.h"
#include "model/kinds/intervals.h"
#include "model/kinds/panels.h"
#include "model/kinds/regions.h"
#include "model/kinds/ruledsurfaces.h"
#include "scene/Lines.h"
#include "scene/Solids.h"
#include "scene/Texts.h"

#include <cmath>
#include <optional>

namespace {

QString Fixture(const QString& Name)
{
  return QStringLiteral(VEXLOR_TEST_FIXTURES "/documents/") + Name;
}

// One key of one element of the written document: its text ("~" and a number: a single's value),
// or nothing when it is not written.
struct TWrittenKey {
  int Element;
  const char* Key;
  std::optional<QString> Value;
};

class StoredFormsTest : public FigureFixture {
protected:
  // Loads the fixture as the window opens a file, then recalculates and refreshes.
  void Open(const char* Name)
  {
    ASSERT_TRUE(Page.LoadFromFile(Fixture(QString::fromLatin1(Name)), true));
    Passes();
  }
  template <class T> T* Obj(int I) const
  {
    T* Found = dynamic_cast<T*>(Page.Item(I));
    EXPECT_NE(Found, nullptr) << "element " << I;
    return Found;
  }
  // The page written, checked key by key, read back and written again to the same text.
  void ExpectWritten(std::initializer_list<TWrittenKey> Keys)
  {
    const QByteArray Saved = Page.BuildXml()->SaveToBytes();
    TXmlDocument Xml;
    ASSERT_TRUE(Xml.LoadFromBytes(Saved));
    std::vector<TXmlNode> Elements;
    for (TXmlNode N = Xml.Root().FirstChild(); N; N = N.NextSibling())
      Elements.push_back(N);
    for (const TWrittenKey& K : Keys) {
      ASSERT_LT(K.Element, static_cast<int>(Elements.size()));
      const TXmlNode& E = Elements[K.Element];
      const QString Key = QString::fromLatin1(K.Key);
      if (!K.Value) {
        EXPECT_FALSE(E.HasAttribute(Key)) << K.Element << " " << K.Key;
        EXPECT_FALSE(E.FindChild(Key)) << K.Element << " " << K.Key;
      } else if (K.Value->startsWith(u'~')) {
        // A single written widened to 15 digits (0.475 as 0.474999994039536).
        EXPECT_EQ(E.AttributeByName(Key).toFloat(), K.Value->mid(1).toFloat())
            << K.Element << " " << K.Key;
      } else {
        EXPECT_EQ(E.AttributeByName(Key), *K.Value) << K.Element << " " << K.Key;
      }
    }
    Page.ClearAll();
    ASSERT_TRUE(Page.LoadFromString(Saved, true, false));
    Passes();
    EXPECT_EQ(FromCP936(Page.BuildXml()->SaveToBytes()), FromCP936(Saved));
  }
};

void ExpectAt(const TGLLinesNode& N, double X, double Y, double Z, double Tolerance = 1e-3)
{
  EXPECT_NEAR(N.X, X, Tolerance);
  EXPECT_NEAR(N.Y, Y, Tolerance);
  EXPECT_NEAR(N.Z, Z, Tolerance);
}

void ExpectAt(const TVector4f& P, double X, double Y, double Tolerance = 1e-4)
{
  EXPECT_NEAR(P.X, X, Tolerance);
  EXPECT_NEAR(P.Y, Y, Tolerance);
}

}  // namespace

TEST_F(StoredFormsTest, AngleMarks)
{
  Open("angle_marks.vxl");
  ASSERT_EQ(Page.Count(), 6);

  // The right angle as a square with its corners at 0.475 / 1.414 along the rays; no label.
  auto* Square = Obj<TDAngLab>(3);
  EXPECT_EQ(Square->Point1.get(), Page.Item(0));
  EXPECT_EQ(Square->CenterPoint.get(), Page.Item(1));
  EXPECT_EQ(Square->Point3.get(), Page.Item(2));
  EXPECT_TRUE(Square->ZhiJiao);
  EXPECT_FALSE(Square->ShowLab);
  EXPECT_FLOAT_EQ(Square->Radious, 0.475f);
  EXPECT_EQ(Square->VarName, QStringLiteral("θ"));
  EXPECT_NEAR(Square->GetAngle(), 90, 1e-4);
  EXPECT_FALSE(Square->Label->Visible);
  EXPECT_FALSE(Square->RingDisk->Visible);
  ASSERT_TRUE(Square->SquareLines->Visible);
  ASSERT_EQ(Square->SquareLines->NodeCount(), 3);
  ExpectAt(Square->SquareLines->Node(0), 0.336, 0, 0);
  ExpectAt(Square->SquareLines->Node(1), 0.336, 0.336, 0);
  ExpectAt(Square->SquareLines->Node(2), 0, 0.336, 0);
  EXPECT_TRUE(Square->SquarePolygon->Visible);  // the brush is filled when "BrushStyle" is absent

  // Absent keys: radius 0, label shown with no text, ring and sector.
  auto* Bare = Obj<TDAngLab>(4);
  EXPECT_FLOAT_EQ(Bare->Radious, 0);
  EXPECT_TRUE(Bare->ShowLab);
  EXPECT_FALSE(Bare->ZhiJiao);
  EXPECT_TRUE(Bare->VarName.isEmpty());
  EXPECT_TRUE(Bare->Label->Visible);
  EXPECT_TRUE(Bare->RingDisk->Visible);
  EXPECT_FALSE(Bare->SquareLines->Visible);
  // The label lies on the bisector R + 0.325 from the vertex.
  EXPECT_NEAR(Bare->Label->Position.X, 0.325 / std::sqrt(2.0), 1e-4);
  EXPECT_NEAR(Bare->Label->Position.Y, 0.325 / std::sqrt(2.0), 1e-4);

  // A ring of radius 1.02 without its sector (brush not filled), the label outside it.
  auto* Ring = Obj<TDAngLab>(5);
  EXPECT_TRUE(Ring->RingDisk->Visible);
  EXPECT_FALSE(Ring->SectorDisk->Visible);
  EXPECT_NEAR(Ring->RingDisk->InnerRadius, 0.995, 1e-5);
  EXPECT_NEAR(Ring->RingDisk->OuterRadius, 1.045, 1e-5);
  EXPECT_EQ(Ring->Label->Text, QStringLiteral("α"));
  EXPECT_NEAR(std::hypot(Ring->Label->Position.X, Ring->Label->Position.Y), 1.345, 1e-4);

  ExpectWritten({{3, "Point1", QStringLiteral("0")},
                 {3, "CenterPoint", QStringLiteral("1")},
                 {3, "Point3", QStringLiteral("2")},
                 {3, "ZhiJiao", QStringLiteral("是")},
                 {3, "ShowLab", QStringLiteral("否")},
                 {3, "Radious", QStringLiteral("~0.475")},
                 {3, "VarName", QStringLiteral("θ")},
                 {4, "Point1", QStringLiteral("0")},
                 {4, "ZhiJiao", std::nullopt},
                 {4, "ShowLab", std::nullopt},
                 {4, "Radious", std::nullopt},
                 {4, "VarName", std::nullopt},
                 {5, "Radious", QStringLiteral("~1.02")}});
}

TEST_F(StoredFormsTest, IntegralRegions)
{
  Open("integral_regions.vxl");
  ASSERT_EQ(Page.Count(), 9);
  auto Strips = [](const TDPlaneJiFen* R) { return R->StripMesh->VertexCount() / 4; };

  // y = x² over the segment from 0 to 1 in ten strips: tops near the curve over the middles,
  // bottoms on the line, lifted to z 0.1 on the plane page.
  auto* Ten = Obj<TDPlaneJiFen>(4);
  EXPECT_EQ(Ten->CurveTop.get(), Page.Item(0));
  EXPECT_EQ(Ten->CurveBottom.get(), Page.Item(3));
  EXPECT_EQ(Ten->PointL.get(), Page.Item(1));
  EXPECT_EQ(Ten->PointR.get(), Page.Item(2));
  EXPECT_EQ(Ten->n, 10);
  EXPECT_FALSE(Ten->AutoN);
  EXPECT_TRUE(Ten->UpDown);
  ASSERT_EQ(Strips(Ten), 10);
  for (int I = 0; I < 10; ++I) {
    const double M = (I + 0.5) / 10;
    const TAffineVector H = Ten->StripMesh->Vertex(4 * I).Position;
    const TAffineVector Lb = Ten->StripMesh->Vertex(4 * I + 2).Position;
    EXPECT_NEAR(H.X, M + 0.05, 1e-5);
    EXPECT_NEAR(H.Y, M * M, 3e-3) << I;
    EXPECT_NEAR(H.Z, 0.1, 1e-6);
    EXPECT_NEAR(Lb.X, M - 0.05, 1e-5);
    EXPECT_NEAR(Lb.Y, 0, 1e-6);
  }

  // No "n": one strip over the whole interval, and n is 1 from then on.
  auto* One = Obj<TDPlaneJiFen>(5);
  EXPECT_EQ(Strips(One), 1);
  EXPECT_EQ(One->n, 1);

  // AutoN over 0 .. 2.34: 23 strips, of which those beyond the curve's extent are left out.
  auto* Auto = Obj<TDPlaneJiFen>(7);
  EXPECT_TRUE(Auto->AutoN);
  EXPECT_EQ(Auto->n, 23);
  EXPECT_EQ(Strips(Auto), 10);  // middles 0.05 .. 0.97 of width 2.34 / 23

  auto* Lying = Obj<TDPlaneJiFen>(8);
  EXPECT_FALSE(Lying->UpDown);

  ExpectWritten({{4, "CurveTop", QStringLiteral("0")},
                 {4, "CurveBottom", QStringLiteral("3")},
                 {4, "PointL", QStringLiteral("1")},
                 {4, "PointR", QStringLiteral("2")},
                 {4, "n", QStringLiteral("10")},
                 {4, "AutoN", std::nullopt},
                 {4, "UpDown", std::nullopt},
                 {5, "n", QStringLiteral("1")},
                 {7, "n", QStringLiteral("23")},
                 {7, "AutoN", QStringLiteral("是")},
                 {8, "UpDown", QStringLiteral("否")}});
}

TEST_F(StoredFormsTest, IntervalMarks)
{
  Open("interval_marks.vxl");
  ASSERT_EQ(Page.Count(), 5);

  // -2≤x<3 with its panel: a bracket from (-2, 0.05) up to the height and down at 3, the left
  // dot solid, the right one hollow; a reloaded mark shows the inequality.
  auto* Closed = Obj<TDInEqu>(1);
  EXPECT_EQ(Closed->DispPanel.get(), Page.Item(0));
  EXPECT_EQ(Closed->Axe.get(), nullptr);
  EXPECT_FLOAT_EQ(Closed->HeightValue, 1);
  EXPECT_FLOAT_EQ(Closed->WidthValue, 4.5f);
  EXPECT_FALSE(Closed->IntervalNotation);
  ASSERT_EQ(Closed->MarkLines->NodeCount(), 4);
  ExpectAt(Closed->MarkLines->Node(0), -2, 0.05, 0.001);
  ExpectAt(Closed->MarkLines->Node(1), -2, 1, 0.001);
  ExpectAt(Closed->MarkLines->Node(2), 3, 1, 0.001);
  ExpectAt(Closed->MarkLines->Node(3), 3, 0.05, 0.001);
  EXPECT_TRUE(Closed->LeftDisk->Visible);
  EXPECT_FALSE(Closed->LeftHole->Visible);
  EXPECT_TRUE(Closed->RightHole->Visible);
  EXPECT_EQ(Obj<TDPanel>(0)->DisplayText, QStringLiteral("-2≤x<3"));
  EXPECT_EQ(Obj<TDPanel>(0)->FontName, QStringLiteral("Times New Roman"));

  // x≤3: "WidthValue" read whatever its case; the bar runs 4.5 to the left of 3, no left dot;
  // the absent left end reads as empty.
  auto* Left = Obj<TDInEqu>(2);
  EXPECT_TRUE(Left->x1Str.isEmpty());
  EXPECT_FLOAT_EQ(Left->WidthValue, 4.5f);
  EXPECT_EQ(Left->GetValueText(), QStringLiteral("x≤3"));
  ASSERT_EQ(Left->MarkLines->NodeCount(), 3);
  ExpectAt(Left->MarkLines->Node(0), -1.5, 1.2, 0.001);
  ExpectAt(Left->MarkLines->Node(1), 3, 1.2, 0.001);
  ExpectAt(Left->MarkLines->Node(2), 3, 0.05, 0.001);
  EXPECT_FALSE(Left->LeftDisk->Visible);
  EXPECT_TRUE(Left->RightDisk->Visible);

  auto* All = Obj<TDInEqu>(3);
  EXPECT_TRUE(All->ShowAsValue);
  EXPECT_EQ(All->GetValueText(), QStringLiteral("x∈R"));
  EXPECT_EQ(All->MarkLines->NodeCount(), 0);
  EXPECT_FALSE(All->LeftDisk->Visible);
  EXPECT_FALSE(All->RightDisk->Visible);

  // Absent keys: empty ends and signs, height and width 0.
  auto* Bare = Obj<TDInEqu>(4);
  EXPECT_TRUE(Bare->x1Str.isEmpty());
  EXPECT_TRUE(Bare->x2Str.isEmpty());
  EXPECT_TRUE(Bare->InEquL.isEmpty());
  EXPECT_FLOAT_EQ(Bare->HeightValue, 0);
  EXPECT_FLOAT_EQ(Bare->WidthValue, 0);
  EXPECT_EQ(Bare->DispPanel.get(), nullptr);

  ExpectWritten({{1, "x1Str", QStringLiteral("-2")},
                 {1, "InEquL", QStringLiteral("≤")},
                 {1, "InEquR", QStringLiteral("<")},
                 {1, "HeightValue", QStringLiteral("1")},
                 {1, "widthValue", QStringLiteral("4.5")},
                 {1, "DispPanel", QStringLiteral("0")},
                 {1, "LeftInfinite", std::nullopt},
                 {1, "ShowAsValue", std::nullopt},
                 {1, "Axe", std::nullopt},
                 {2, "x1Str", std::nullopt},
                 {2, "LeftInfinite", QStringLiteral("是")},
                 {2, "DispPanel", std::nullopt},
                 {3, "RightInfinite", QStringLiteral("是")},
                 {3, "ShowAsValue", QStringLiteral("是")},
                 {4, "x1Str", std::nullopt},
                 {4, "HeightValue", std::nullopt},
                 {4, "widthValue", std::nullopt}});
}

TEST_F(StoredFormsTest, RuledSurfaces)
{
  Open("ruled_surfaces.vxl");
  ASSERT_EQ(Page.Count(), 5);
  auto* Curve = Obj<TD2Curve>(1);
  ASSERT_GE(Curve->Samples.size(), 2);
  // The point at fraction T of the curve's samples.
  auto SampleAt = [&](double T) {
    const double B = (Curve->Samples.size() - 1) * T;
    const int I = static_cast<int>(std::floor(B));
    const TVector4f P0 = Curve->Samples[I];
    if (B == I)
      return P0;
    const TVector4f P1 = Curve->Samples[I + 1];
    const double S = B - I;
    return TVector4f{static_cast<float>(P0.X + (P1.X - P0.X) * S), static_cast<float>(P0.Y + (P1.Y - P0.Y) * S),
                     static_cast<float>(P0.Z + (P1.Z - P0.Z) * S), 1};
  };

  // The fan from the apex over 11 equal steps of the curve.
  auto* Fan = Obj<TDPlaneCurve>(2);
  EXPECT_EQ(Fan->Obj.get(), Page.Item(0));
  EXPECT_EQ(Fan->Curve.get(), Page.Item(1));
  EXPECT_EQ(Fan->n, 10);
  EXPECT_FALSE(Fan->AutoN);
  ASSERT_EQ(Fan->SurfaceMesh->VertexCount(), 12);
  const TAffineVector Apex = Fan->SurfaceMesh->Vertex(0).Position;
  EXPECT_NEAR(Apex.Z, 2, 1e-6);
  for (int K = 0; K <= 10; ++K) {
    const TAffineVector V = Fan->SurfaceMesh->Vertex(K + 1).Position;
    const TVector4f E = SampleAt(K / 10.0);
    EXPECT_NEAR(V.X, E.X, 1e-5) << K;
    EXPECT_NEAR(V.Y, E.Y, 1e-5) << K;
  }

  // No "n": -1, nothing built.
  auto* Bare = Obj<TDPlaneCurve>(3);
  EXPECT_EQ(Bare->n, -1);
  EXPECT_EQ(Bare->SurfaceMesh->VertexCount(), 0);

  auto* Strip = Obj<TDPlaneCurve>(4);
  EXPECT_TRUE(Strip->AutoN);
  EXPECT_EQ(Strip->SurfaceMesh->VertexCount(), 10);

  ExpectWritten({{2, "Obj", QStringLiteral("0")},
                 {2, "Curve", QStringLiteral("1")},
                 {2, "n", QStringLiteral("10")},
                 {2, "AutoN", std::nullopt},
                 {3, "n", QStringLiteral("-1")},
                 {4, "AutoN", QStringLiteral("是")}});
}

TEST_F(StoredFormsTest, ImplicitCurves)
{
  Open("implicit_curves.vxl");
  ASSERT_EQ(Page.Count(), 1);
  auto* Circle = Obj<TD2Edge>(0);
  EXPECT_TRUE(Circle->isTrace);
  EXPECT_EQ(Circle->GridSize, 50);  // read as 30, reset by the build
  const TGLLines* Out = Circle->Piece(0);
  ASSERT_GE(Out->NodeCount(), 40);
  EXPECT_EQ(Out->NodeCount() % 2, 0);
  for (const TGLLinesNode& N : Out->Nodes())
    EXPECT_NEAR(std::hypot(N.X, N.Y), 2, 0.05) << N.X << ", " << N.Y;

  ExpectWritten({{0, "Expression", QStringLiteral("x^2+y^2=4")},
                 {0, "funtype", QStringLiteral("隐函数")},
                 {0, "GridSize", QStringLiteral("50")},
                 {0, "isTrace", QStringLiteral("是")}});
}

TEST_F(StoredFormsTest, Conics)
{
  Open("conics.vxl");
  ASSERT_EQ(Page.Count(), 11);

  // Absent semi-axes read as each kind's own: the ellipse 5 and 3 with foci at ±4, the quadratic 1, 1, 0.
  auto* Ellipse = Obj<TDTuoYuan>(0);
  EXPECT_FLOAT_EQ(Ellipse->a, 5);
  EXPECT_FLOAT_EQ(Ellipse->b, 3);
  // An absent side of the foci reads as the key's table default, on the x axis.
  EXPECT_EQ(Ellipse->JiaoDianPosition, ConicTexts::FociOnX);
  EXPECT_EQ(Obj<TDPointFocus>(1)->Curve.get(), Ellipse);
  EXPECT_EQ(Obj<TDPointFocus>(1)->PointIndex, 1);
  EXPECT_EQ(Obj<TDPointFocus>(2)->PointIndex, 2);  // "PointIndex" is the same key as "Pointindex"
  ExpectAt(Obj<TDPointFocus>(1)->Position, -4, 0);
  ExpectAt(Obj<TDPointFocus>(2)->Position, 4, 0);

  auto* Hyperbola = Obj<TDShuangQiLine>(3);
  EXPECT_TRUE(Hyperbola->ShowBox);
  EXPECT_TRUE(Hyperbola->ShowJianJinLine);
  ExpectAt(Obj<TDPointFocus>(4)->Position, 5, 0);
  ASSERT_EQ(Hyperbola->BoxLines->NodeCount(), 4);
  ExpectAt(Hyperbola->BoxLines->Node(0), 3, -4, 0);
  ExpectAt(Hyperbola->BoxLines->Node(2), -3, 4, 0);
  ASSERT_EQ(Hyperbola->AsymptoteLines->NodeCount(), 4);
  ExpectAt(Hyperbola->AsymptoteLines->Node(1), 300, 400, 0);

  auto* Parabola = Obj<TDParabola>(5);
  EXPECT_FLOAT_EQ(Parabola->P, 2);
  EXPECT_TRUE(Parabola->ShowZhunXian);
  ExpectAt(Obj<TDPointFocus>(6)->Position, -1, 0);

  auto* Quadratic = Obj<TDPaoWuLine>(7);
  EXPECT_FLOAT_EQ(Quadratic->a, 1);
  EXPECT_FLOAT_EQ(Quadratic->b, 1);
  EXPECT_FLOAT_EQ(Quadratic->C, 0);
  ExpectAt(Obj<TDPointFocus>(8)->Position, 7, 8);  // a focus of a quadratic keeps its place

  // Foci on the y axis: the outline (4 cos t, 5 sin t), the focus at (0, -3).
  auto* Upright = Obj<TDTuoYuan>(9);
  const TGLLines* Outline = Upright->Piece(0);
  ASSERT_EQ(Outline->NodeCount(), 161);
  ExpectAt(Outline->Node(0), 4, 0, 0);
  ExpectAt(Outline->Node(40), 4 * std::cos(40 * 360.0 / 159 * M_PI / 180), 5 * std::sin(40 * 360.0 / 159 * M_PI / 180),
           0);
  ExpectAt(Obj<TDPointFocus>(10)->Position, 0, -3);

  ExpectWritten({{0, "a", std::nullopt},
                 {0, "b", std::nullopt},
                 {1, "Curve", QStringLiteral("0")},
                 {1, "Pointindex", QStringLiteral("1")},
                 {3, "a", std::nullopt},
                 {3, "b", std::nullopt},
                 {3, "ShowBox", QStringLiteral("是")},
                 {3, "JiaoDianPosition", std::nullopt},  // the table default is not written
                 {9, "JiaoDianPosition", QStringLiteral("在y轴")},
                 {5, "P", QStringLiteral("2")},
                 {5, "Direction", QStringLiteral("向左")},
                 {5, "ShowZhunXian", QStringLiteral("是")},
                 {7, "a", std::nullopt},
                 {7, "C", std::nullopt},
                 {9, "a", std::nullopt},
                 {9, "b", QStringLiteral("4")}});
}
