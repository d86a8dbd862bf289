// The measurement kinds: values and read-outs for chosen figures and after their objects move,
// degenerate figures, the names the constructors give, a formula following a measurement, and
// the kinds kept by saving, reloading and undo.
#include "kind_keys.h"

#include "model/History.h"
#include "model/kinds/circlekinds.h"
#include "model/kinds/circles.h"
#include "model/kinds/faces.h"
#include "model/kinds/lines.h"
#include "model/kinds/measurekinds.h"
#include "model/kinds/points.h"

#include <cmath>

namespace {

// Measurements here depend on real page objects, so every helper adds what it creates to Page
// before returning it. The casts back from the page's general object type are unchecked and hold
// because the factory in the same expression fixes the type.
class MeasureKindsTest : public KindPageFixture {
protected:
  TDPoint* AddPoint(const char* Name, float X, float Y, float Z = 0)
  {
    return static_cast<TDPoint*>(Page.AddObject(TDPoint::CreateAt(QString::fromUtf8(Name), X, Y, Z, {})));
  }
  TDLine2P* AddLine(TDPoint* A, TDPoint* B) { return static_cast<TDLine2P*>(Page.AddObject(TDLine2P::CreateFromPoints(A, B))); }
  TDPlaneNPoint* AddFace(const QList<TDPoint*>& Points)
  {
    return static_cast<TDPlaneNPoint*>(Page.AddObject(TDPlaneNPoint::CreateFromPoints(Points)));
  }
  // The sweep is taken as text because the circle evaluates it as a formula: "360" works as well
  // as "AB*10", which names a measurement. There is no centre point, so a measurement of this
  // circle gets a plain name such as r instead of rO.
  TDCircle* AddCircle(float Radius, const QString& Sweep)
  {
    auto* C = static_cast<TDCircle*>(Page.AddObject(new TDCircle()));
    C->Text = QStringLiteral("圆O");
    C->R = Radius;
    C->CenterAngStr = Sweep;
    C->StarAngStr = QStringLiteral("0");
    return C;
  }
  // Returns the concrete type instead of the page's base type, so a caller can set a field of that
  // kind in the same expression, as BuildFigure does with Digit and ShowArc.
  template <class T> T* AddMeasure(T* M) { return static_cast<T*>(Page.AddObject(M)); }
  // Every object recalculated; M's read-out.
  QString ReadOut(TDMeasure* M)
  {
    Page.RecalcAll();
    return M->DisplayText;
  }
  // Sets the position and nothing more. A test that wants to see the effect on a measurement calls
  // RecalcAll or ReadOut afterwards.
  void Move(TDPoint* P, float X, float Y, float Z = 0) { P->SetPosition(VectorMake(X, Y, Z, 0)); }
};

}  // namespace

// A stays at (1, 0) and the vertex B at the origin, so the expected angle is simply the direction
// of C from the x axis, folded into 0 to 180 degrees.
TEST_F(MeasureKindsTest, AngleAtAVertexAsItsPointsMove)
{
  TDPoint* A = AddPoint("A", 1, 0);
  TDPoint* B = AddPoint("B", 0, 0);
  TDPoint* C = AddPoint("C", 0, 1);
  // The middle argument is the vertex, in the same order as the letters in the name.
  auto* M = AddMeasure(TDAng::CreateFromPoints(A, B, C));
  EXPECT_EQ(M->Text, QStringLiteral("∠ABC"));
  EXPECT_EQ(M->VarName, QStringLiteral("∠ABC"));
  EXPECT_EQ(M->PenColor, 0x0000FF);
  EXPECT_EQ(M->BrushColor, 0x00FF00);

  // (-1, -1) lies at 225 degrees counterclockwise and reads 360 - 225 = 135. The tiny 1e-4 is
  // about 0.0057 degrees and must round up to 0.01: its cosine is so close to 1 that a
  // single-precision arccosine would give 0.
  struct {
    float X, Y;
    const char* Text;
  } const Cases[] = {
      {0, 1, "∠ABC=90°"},
      {1, 1, "∠ABC=45°"},
      {-1, 0, "∠ABC=180°"},  // never a reflex angle
      {-1, -1, "∠ABC=135°"},
      {1, 1e-4f, "∠ABC=0.01°"},
      {0, 0, "∠ABC=0°"},  // C on the vertex: the stated value 0
  };
  for (const auto& Case : Cases) {
    Move(C, Case.X, Case.Y);
    EXPECT_EQ(ReadOut(M), QString::fromUtf8(Case.Text)) << Case.X << " " << Case.Y;
  }
  // The value itself is in radians; only the read-out is converted. The right angle that reads 90°
  // has the value pi / 2.
  Move(C, 0, 1);
  Page.RecalcAll();
  EXPECT_FLOAT_EQ(M->GetValue(), static_cast<float>(M_PI / 2));
}

// Three measurements share one line and follow it through all the cases, each with its own value
// type. The names come from the line's end points, except for the inclination, which gets a Greek
// letter.
TEST_F(MeasureKindsTest, LengthSlopeAndInclinationOfALine)
{
  TDPoint* A = AddPoint("A", 0, 0);
  TDPoint* B = AddPoint("B", 0, 2);
  TDLine2P* L = AddLine(A, B);
  auto* Length = AddMeasure(TDMeasureLine::CreateFromLine(L, LineValues::Length));
  auto* Slope = AddMeasure(TDMeasureLine::CreateFromLine(L, LineValues::Slope));
  auto* Incl = AddMeasure(TDMeasureLine::CreateFromLine(L, LineValues::Inclination));
  EXPECT_EQ(Length->Text, QStringLiteral("AB长度"));
  EXPECT_EQ(Length->VarName, QStringLiteral("AB"));
  EXPECT_EQ(Slope->VarName, QStringLiteral("kAB"));
  EXPECT_EQ(Incl->VarName, QStringLiteral("α"));
  // A second slope of the same line finds kAB taken in the page's measurement names and gets a
  // number appended.
  EXPECT_EQ(AddMeasure(TDMeasureLine::CreateFromLine(L, LineValues::Slope))->VarName, QStringLiteral("kAB1"));

  // A vertical line has the slope 1e12, which as a single reads 999999995904; a line of zero
  // length counts as vertical. Inclinations lie from 0 up to 180 degrees, so a falling line adds
  // 180: slope -1 gives -45 + 180 = 135, and slope -0.0005 gives 180 - 0.03 = 179.97.
  struct {
    float X1, Y1, X2, Y2;
    const char *Length, *Slope, *Inclination;
  } const Cases[] = {
      {0, 0, 0, 2, "AB=2", "kAB=999999995904", "α=90°"},  // vertical
      {0, 0, 2, 1, "AB=2.24", "kAB=0.5", "α=26.57°"},
      {-1, -1, -3, -3, "AB=2.83", "kAB=1", "α=45°"},     // negative coordinates
      {0, 0, 2, -2, "AB=2.83", "kAB=-1", "α=135°"},
      {1, 1, 1, 1, "AB=0", "kAB=999999995904", "α=90°"},  // zero length
      {0, 0, -2, 0.001f, "AB=2", "kAB=0", "α=179.97°"},   // a slope of -0.0005 never reads -0
  };
  for (const auto& Case : Cases) {
    Move(A, Case.X1, Case.Y1);
    Move(B, Case.X2, Case.Y2);
    Page.RecalcAll();
    EXPECT_EQ(Length->DisplayText, QString::fromUtf8(Case.Length));
    EXPECT_EQ(Slope->DisplayText, QString::fromUtf8(Case.Slope));
    EXPECT_EQ(Incl->DisplayText, QString::fromUtf8(Case.Inclination));
  }

  // Any other value type measures 0 (without a unit); a hidden measurement keeps its text hidden.
  Length->ValueType = QStringLiteral("其他");
  EXPECT_EQ(ReadOut(Length), QStringLiteral("AB=0"));
  // The unit follows the value type and not the name: the former inclination now shows the line's
  // length, 2, without a degree sign. The line is still the one from the last case, (0, 0) to (-2,
  // 0.001).
  Incl->ValueType = LineValues::Length;
  EXPECT_EQ(ReadOut(Incl), QStringLiteral("α=2"));
  // The recalculation comes after the hiding, to show that refreshing the text does not make it
  // visible again.
  Slope->SetVisible(false);
  Page.RecalcAll();
  EXPECT_FALSE(Slope->HudText->Visible);
}

// This kind is filled field by field instead of by a factory. Its read-out is the line's name, the
// value type and the number without an equals sign; VarName is set to k but does not appear.
TEST_F(MeasureKindsTest, SlopeReadOutOfADocumentLineValue)
{
  TDLine2P* L = AddLine(AddPoint("A", 0, 0), AddPoint("B", 2, 1));
  auto* K = new TDK();
  K->Line = L;
  K->ValueType = LineValues::Slope;
  K->VarName = QStringLiteral("k");
  AddMeasure(K);
  EXPECT_EQ(ReadOut(K), QStringLiteral("AB斜率0.5"));
  EXPECT_FLOAT_EQ(K->LastValue, 0.5f);
}

// The line runs along the x axis from 5 to 7 and the face lies in z = 0. P at (0, 3, 4) is
// therefore 5 from the origin, 5 from the axis and 4 from the face. The line counts as endless: to
// its nearer end the distance would be 7.07.
TEST_F(MeasureKindsTest, DistancesToAPointALineAndAFace)
{
  TDPoint* P = AddPoint("P", 0, 3, 4);
  TDPoint* Q = AddPoint("Q", 0, 0, 0);
  TDPoint* A = AddPoint("A", 5, 0, 0);
  TDLine2P* L = AddLine(A, AddPoint("B", 7, 0, 0));
  TDPlaneNPoint* Face = AddFace({Q, AddPoint("C", 1, 0, 0), AddPoint("D", 1, 1, 0)});
  // Named before the measurements are created, because their factories build their own Text from
  // the face's.
  Face->Text = QStringLiteral("F");
  auto* ToPoint = AddMeasure(TDd::CreateFromObjects(P, Q));
  auto* ToLine = AddMeasure(TDd::CreateFromObjects(P, L));
  auto* ToFace = AddMeasure(TDd::CreateFromObjects(P, Face));
  EXPECT_EQ(ToPoint->VarName, QStringLiteral("PQ"));
  EXPECT_EQ(ToPoint->Text, QStringLiteral("PQ距离"));
  // Only a distance between two points is named after them. The others start from d, so the second
  // one becomes d1.
  EXPECT_EQ(ToLine->VarName, QStringLiteral("d"));
  EXPECT_EQ(ToLine->Text, QStringLiteral("d=点P到直线AB距离"));
  EXPECT_EQ(ToFace->VarName, QStringLiteral("d1"));
  EXPECT_EQ(ToFace->Text, QStringLiteral("d1=点P到F距离"));

  EXPECT_EQ(ReadOut(ToPoint), QStringLiteral("PQ=5"));
  EXPECT_EQ(ToLine->DisplayText, QStringLiteral("d=5"));
  EXPECT_EQ(ToFace->DisplayText, QStringLiteral("d1=4"));

  // Now below the face, with z = -0.5. To the point it is sqrt(1 + 4 + 0.25) = 2.29, to the axis
  // sqrt(4 + 0.25) = 2.06.
  Move(P, -1, -2, -0.5f);
  Page.RecalcAll();
  EXPECT_EQ(ToPoint->DisplayText, QStringLiteral("PQ=2.29"));
  EXPECT_EQ(ToLine->DisplayText, QStringLiteral("d=2.06"));
  EXPECT_EQ(ToFace->DisplayText, QStringLiteral("d1=0.5"));  // never negative

  // The line's ends coincide: the distance to that point.
  Move(L->EndPoint, 5, 0, 0);
  EXPECT_EQ(ReadOut(ToLine), QStringLiteral("d=6.34"));
}

TEST_F(MeasureKindsTest, CircleValuesFromRadiusAndSweep)
{
  TDCircle* C = AddCircle(2, QStringLiteral("360"));
  const QString Types[] = {CircleValues::Radius, CircleValues::CentralAngle, CircleValues::Radians,
                           CircleValues::Circumference, CircleValues::ArcLength, CircleValues::Area};
  QList<TDMeasureCircle*> M;
  for (const QString& Type : Types)
    M.append(AddMeasure(TDMeasureCircle::CreateFromCircle(C, Type)));
  const char* Names[] = {"r", "α", "β", "c", "l", "s"};
  // Each type has a letter of its own, so none needs a number. Text joins the circle's name, the
  // type and the letter, as in 圆O面积s.
  for (int I = 0; I < M.size(); ++I) {
    EXPECT_EQ(M[I]->VarName, QString::fromUtf8(Names[I]));
    EXPECT_EQ(M[I]->Text, QStringLiteral("圆O") + Types[I] + QString::fromUtf8(Names[I]));
  }

  // With radius 2 the full circumference and the full area are both 12.57. The circumference
  // follows the sweep just like the arc length, so at 90 degrees it reads a quarter, 3.14; the
  // area is that of the sector.
  struct {
    const char* Sweep;
    const char* Texts[6];
  } const Cases[] = {
      {"360", {"r=2", "α=360°", "β=6.28", "c=12.57", "l=12.57", "s=12.57"}},
      {"90", {"r=2", "α=90°", "β=1.57", "c=3.14", "l=3.14", "s=3.14"}},
      {"-90", {"r=2", "α=90°", "β=1.57", "c=3.14", "l=3.14", "s=3.14"}},  // never negative
  };
  for (const auto& Case : Cases) {
    C->CenterAngStr = QString::fromLatin1(Case.Sweep);
    C->UpdateAppearance();
    Page.RecalcAll();
    for (int I = 0; I < M.size(); ++I)
      EXPECT_EQ(M[I]->DisplayText, QString::fromUtf8(Case.Texts[I])) << Case.Sweep << " " << I;
  }
  // The sweep is still -90 from the last case, so the area is a quarter of pi * 0.25, which is
  // 0.19635. Two decimals give 0.20, and the trailing zero is dropped.
  C->R = 0.5f;
  Page.RecalcAll();
  EXPECT_EQ(M[0]->DisplayText, QStringLiteral("r=0.5"));
  EXPECT_EQ(M[5]->DisplayText, QStringLiteral("s=0.2"));  // 0.19635: rounded to 2 decimals
}

// Both ways of building a circle on a centre point lead to the name rO. Unlike the slopes of one
// line, the second measurement keeps the same name without a number.
TEST_F(MeasureKindsTest, ARadiusIsNamedAfterTheCentrePoint)
{
  TDPoint* O = AddPoint("O", 1, 1);
  auto* ByRadius = static_cast<TDCircle*>(Page.AddObject(TDCircle1P::CreateWithRadius(O, 2, 360, 0)));
  auto* ByPoint = static_cast<TDCircle*>(Page.AddObject(TDCircle2P::CreateFromPoints(O, AddPoint("P", 1, 4))));
  auto* R1 = AddMeasure(TDMeasureCircle::CreateFromCircle(ByRadius, CircleValues::Radius));
  auto* R2 = AddMeasure(TDMeasureCircle::CreateFromCircle(ByPoint, CircleValues::Radius));
  EXPECT_EQ(R1->VarName, QStringLiteral("rO"));
  EXPECT_EQ(R2->VarName, QStringLiteral("rO"));
  Page.RecalcAll();
  EXPECT_EQ(R1->DisplayText, QStringLiteral("rO=2"));
  EXPECT_EQ(R2->DisplayText, QStringLiteral("rO=3"));
  // Index 2 depends on the order of adding: O is 0, the circle by radius 1, and P, created as an
  // argument, enters the page before the circle through it. The move puts P 2 below O, from 3
  // above.
  Move(static_cast<TDPoint*>(Page.Item(2)), 1, -1);  // P
  Page.RecalcAll();
  EXPECT_EQ(R2->DisplayText, QStringLiteral("rO=2"));
}

TEST_F(MeasureKindsTest, CoordinatesOfAPoint)
{
  TDPoint* A = AddPoint("A", -1.5f, -0.004f, 2);
  auto* X = AddMeasure(TDxyz::CreateFromPoint(A, QStringLiteral("x")));
  auto* Y = AddMeasure(TDxyz::CreateFromPoint(A, QStringLiteral("y")));
  auto* Z = AddMeasure(TDxyz::CreateFromPoint(A, QStringLiteral("z")));
  // All three coordinates together have no single value, so this one reads 0 and its name carries
  // no axis letter.
  auto* All = AddMeasure(TDxyz::CreateFromPoint(A, QStringLiteral("xyz")));
  EXPECT_EQ(X->Text, QStringLiteral("点A坐标x"));
  EXPECT_EQ(All->Text, QStringLiteral("点A坐标"));
  EXPECT_EQ(All->VarName, QStringLiteral("点A坐标"));
  EXPECT_EQ(X->Dimension, 2);

  Page.RecalcAll();
  EXPECT_EQ(X->DisplayText, QStringLiteral("Ax=-1.5"));
  EXPECT_EQ(Y->DisplayText, QStringLiteral("Ay=0"));  // -0.004 never reads -0
  EXPECT_EQ(Z->DisplayText, QStringLiteral("Az=2"));
  EXPECT_EQ(All->DisplayText, QStringLiteral("点A坐标=0"));

  // 3.125 is exact in binary and so a true half: it goes to the even 3.12, not to 3.13.
  Move(A, 3.125f, -7, 0);
  Page.RecalcAll();
  EXPECT_EQ(X->DisplayText, QStringLiteral("Ax=3.12"));  // halves to even
  EXPECT_EQ(Y->DisplayText, QStringLiteral("Ay=-7"));
  EXPECT_EQ(Z->DisplayText, QStringLiteral("Az=0"));
}

// Floor lies in z = 0 and Wall in y = 0, both holding the x axis. B is a corner of Floor and the
// end of OB, Top a corner of Wall and the end of OT, so moving one point changes a line and a face
// together.
TEST_F(MeasureKindsTest, AnglesBetweenLinesAndFaces)
{
  TDPoint* O = AddPoint("O", 0, 0, 0);
  TDPoint* A = AddPoint("A", 1, 0, 0);
  TDPoint* B = AddPoint("B", 0, 1, 0);
  TDPoint* Top = AddPoint("T", 0, 0, 1);
  TDLine2P* OA = AddLine(O, A);
  TDLine2P* OB = AddLine(O, B);
  TDLine2P* OT = AddLine(O, Top);
  TDPlaneNPoint* Floor = AddFace({O, A, B});
  TDPlaneNPoint* Wall = AddFace({O, A, Top});
  Floor->Text = QStringLiteral("F");
  Wall->Text = QStringLiteral("W");
  auto* Lines = AddMeasure(TDAng2L::CreateFromLines(OA, OB));
  auto* Faces = AddMeasure(TDAng2F::CreateFromPlanes(Floor, Wall));
  auto* Upright = AddMeasure(TDAngFL::CreateFromPlaneAndLine(Floor, OT));
  auto* Lying = AddMeasure(TDAngFL::CreateFromPlaneAndLine(Floor, OB));
  EXPECT_EQ(Lines->Text, QStringLiteral("<OA,OB>"));
  EXPECT_EQ(Faces->VarName, QStringLiteral("<F,W>"));
  EXPECT_EQ(Upright->Text, QStringLiteral("<OT,F>"));

  Page.RecalcAll();
  EXPECT_EQ(Lines->DisplayText, QStringLiteral("<OA,OB>=90°"));
  EXPECT_EQ(Faces->DisplayText, QStringLiteral("<F,W>=90°"));
  EXPECT_EQ(Upright->DisplayText, QStringLiteral("<OT,F>=90°"));
  EXPECT_EQ(Lying->DisplayText, QStringLiteral("<OB,F>=0°"));

  // B at 120 degrees from A: the lines meet at 60; T tilted to 45 degrees over the floor.
  Move(B, -0.5f, std::sqrt(3.0f) / 2, 0);
  Move(Top, 0, 1, 1);
  Page.RecalcAll();
  EXPECT_EQ(Lines->DisplayText, QStringLiteral("<OA,OB>=60°"));
  EXPECT_EQ(Faces->DisplayText, QStringLiteral("<F,W>=45°"));
  EXPECT_EQ(Upright->DisplayText, QStringLiteral("<OT,F>=45°"));
  EXPECT_EQ(Lying->DisplayText, QStringLiteral("<OB,F>=0°"));

  // A line without direction measures 0.
  Move(B, 0, 0, 0);
  Page.RecalcAll();
  EXPECT_EQ(Lines->DisplayText, QStringLiteral("<OA,OB>=0°"));
  EXPECT_EQ(Lying->DisplayText, QStringLiteral("<OB,F>=0°"));
}

// The distance is named AB after its points, and that name is what the circle's sweep formula
// refers to. The measurement is added before the circle, and one RecalcAll carries a move through
// to the sweep: 3 * 10 = 30, then 9 * 10 = 90.
TEST_F(MeasureKindsTest, AFormulaFollowsAMeasurementInTheNextPass)
{
  TDPoint* A = AddPoint("A", 0, 0);
  TDPoint* B = AddPoint("B", 3, 0);
  AddMeasure(TDd::CreateFromObjects(A, B));
  TDCircle* C = AddCircle(1, QStringLiteral("AB*10"));
  Page.RecalcAll();
  EXPECT_FLOAT_EQ(C->CenterAngValue, 30);
  Move(B, 0, 9);
  Page.RecalcAll();
  EXPECT_FLOAT_EQ(C->CenterAngValue, 90);
}

// Only A is selected. Both measurements refer to it and go with it, while B and C stay although
// the angle used them too.
TEST_F(MeasureKindsTest, DeletingAMeasuredObjectDeletesTheMeasurement)
{
  TDPoint* A = AddPoint("A", 1, 0);
  TDPoint* B = AddPoint("B", 0, 0);
  TDPoint* C = AddPoint("C", 0, 1);
  AddMeasure(TDAng::CreateFromPoints(A, B, C));
  AddMeasure(TDxyz::CreateFromPoint(A, QStringLiteral("x")));
  A->SetSelected(true);
  Page.DeleteSelected();
  EXPECT_EQ(PageNames(Page), (QStringList{"B", "C"}));
  EXPECT_TRUE(Page.MeasureList.isEmpty());
}

namespace {

// Starts from a new document, since these tests save, reload and undo the whole page.
class MeasureKindsDocumentTest : public MeasureKindsTest {
protected:
  MeasureKindsDocumentTest() { Page.NewDocument(); }
  // One measurement of every kind, with keys unlike their defaults where there are any.
  void BuildFigure()
  {
    TDPoint* A = AddPoint("A", 1, 0, 0);
    TDPoint* B = AddPoint("B", 0, 0, 0);
    TDPoint* C = AddPoint("C", 0, 1, 0);
    TDLine2P* AB = AddLine(A, B);
    TDLine2P* BC = AddLine(B, C);
    TDPlaneNPoint* Face = AddFace({A, B, C});
    TDPlaneNPoint* Face2 = AddFace({A, B, AddPoint("D", 0, 0, 1)});
    auto* Circle = static_cast<TDCircle*>(Page.AddObject(TDCircle1P::CreateWithRadius(C, 2, 90, 0)));
    // Three decimals don't show in 90°, but the value differs from the default 2 and is therefore
    // written to the file.
    AddMeasure(TDAng::CreateFromPoints(A, B, C))->Digit = 3;
    AddMeasure(TDMeasureLine::CreateFromLine(AB, LineValues::Slope));
    auto* K = new TDK();
    K->Line = BC;
    K->ValueType = LineValues::Length;
    K->VarName = QStringLiteral("k");
    AddMeasure(K);
    AddMeasure(TDd::CreateFromObjects(A, Face));
    AddMeasure(TDMeasureCircle::CreateFromCircle(Circle, CircleValues::Area))->ShowVarName = false;
    AddMeasure(TDxyz::CreateFromPoint(C, QStringLiteral("y")));
    AddMeasure(TDAng2L::CreateFromLines(AB, BC))->ShowArc = false;
    AddMeasure(TDAng2F::CreateFromPlanes(Face, Face2));
    AddMeasure(TDAngFL::CreateFromPlaneAndLine(Face2, BC));
    Page.RecalcAll();
  }
  QByteArray Saved() { return Page.BuildXml()->SaveToBytes(); }
  // Collects the labels as they stand, without recalculating, so the caller decides which state is
  // compared. The class name in front tells apart two kinds that happen to show the same text.
  QStringList ReadOuts() const
  {
    QStringList Texts;
    for (TShapeObj* Obj : Page.MeasureList)
      Texts += Obj->ClassName() + QLatin1Char(' ') + Obj->LabelText();
    return Texts;
  }
};

}  // namespace

TEST_F(MeasureKindsDocumentTest, SavingAndReloadingKeepsEveryKind)
{
  BuildFigure();
  const QStringList Before = ReadOuts();
  EXPECT_EQ(Before, (QStringList{"TDAng ∠ABC=90°", "TDMeasureLine kAB=0", "TDK BC长度1", "TDd d=0", "TDMeasureCircle 3.14",
                                 "TDxyz Cy=1", "TDAng2L <AB,BC>=90°", "TDAng2F <平面ABC,平面ABD>=90°",
                                 "TDAngFL <BC,平面ABD>=90°"}));
  // Kept before ClearAll empties the page; the bytes serve both as the input for loading and as
  // the expected result of the second save.
  const QByteArray Bytes = Saved();
  Page.ClearAll();
  ASSERT_TRUE(Page.LoadFromString(Bytes, true, false));
  Page.RecalcAll();
  EXPECT_EQ(ReadOuts(), Before);
  // Comparing the bytes also catches a key that is lost or altered without changing any read-out,
  // such as Digit or ShowArc.
  EXPECT_EQ(Saved(), Bytes);

  // The keys of their own, as stored.
  const QString Text = FromCP936(Bytes);
  for (const char* Key : {"ValueType=\"斜率\"", "ValueType=\"面积\"", "XYZ=\"y\"", "ShowArc=\"否\"", "Digit=\"3\"",
                          "CenterPoint=", "FPoint=", "FObj=", "Face1=", "Face2="})
    EXPECT_TRUE(Text.contains(QString::fromUtf8(Key))) << Key;
}

TEST_F(MeasureKindsDocumentTest, AReadPageShowsTheStoredReadOutsUntilItIsRecalculated)
{
  // The loader refreshes the objects before any is recalculated: a line's value read out then
  // would be that of a line not yet computed.
  BuildFigure();
  const QStringList Before = ReadOuts();
  const QByteArray Bytes = Saved();
  Page.ClearAll();
  TXmlDocument Xml;
  ASSERT_TRUE(Xml.LoadFromBytes(Bytes));
  // No RecalcAll follows, unlike in the reloading test, so both comparisons see exactly what the
  // loader leaves behind.
  ASSERT_TRUE(Page.LoadFromXml(Xml, true));
  EXPECT_EQ(ReadOuts(), Before);
  EXPECT_EQ(Saved(), Bytes);
}

TEST_F(MeasureKindsDocumentTest, UndoKeepsEveryKind)
{
  // The history has to exist before the figure is built, so that the building is recorded as its
  // first step.
  THistory History;
  BuildFigure();
  const QStringList Before = ReadOuts();
  // The clock is advanced by hand to close a step. Building the figure becomes one step, and the
  // move and the new point, with no time between them, become the second, hence the count of 2.
  Services.ManualClock().Advance(0.5);
  Move(static_cast<TDPoint*>(Page.Item(0)), 2, 0, 0);
  AddPoint("E", 5, 5, 5);
  Services.ManualClock().Advance(0.5);
  ASSERT_EQ(History.Count(), 2);
  // One step back undoes the move of A and the adding of E together. ReadOuts then goes through
  // the page's own list, so it needs no pointers from before the undo.
  History.Step(-1);
  Page.RecalcAll();
  EXPECT_EQ(ReadOuts(), Before);
}
