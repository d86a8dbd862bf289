/*
 * Turns points, lines, circles and faces into numbers with a name and a unit. The creation
 * functions store references to the measured objects and compose the names, while GetValue works
 * the number out afresh from those objects, so a measure follows its figure. Results that are
 * empty or not finite become 0 before they leave GetValue. Angles are computed in radians, and the
 * degree sign is set as Unit before the base class recalculates. The kinds that offer a choice of
 * quantity keep it as text, which is saved with the object and compared on each evaluation.
 */
#include "model/kinds/measurekinds.h"

#include "model/Names.h"
#include "model/Page.h"
#include "model/geometry/Measures.h"
#include "model/kinds/circlekinds.h"
#include "model/kinds/circles.h"
#include "model/kinds/faces.h"
#include "model/kinds/lines.h"
#include "model/kinds/points.h"

#include <cmath>
#include <numbers>

VEXLOR_REGISTER_BASE_CLASS(TDAngleMeasure, TDMeasure);
VEXLOR_REGISTER_SHAPE_CLASS(TDAng, TDAngleMeasure);
VEXLOR_REGISTER_SHAPE_CLASS(TDMeasureLine, TDMeasure);
VEXLOR_REGISTER_SHAPE_CLASS(TDK, TDMeasureLine);
VEXLOR_REGISTER_SHAPE_CLASS(TDd, TDMeasure);
VEXLOR_REGISTER_SHAPE_CLASS(TDMeasureCircle, TDMeasure);
VEXLOR_REGISTER_SHAPE_CLASS(TDxyz, TDMeasure);
VEXLOR_REGISTER_SHAPE_CLASS(TDAng2L, TDAngleMeasure);
VEXLOR_REGISTER_SHAPE_CLASS(TDAng2F, TDAngleMeasure);
VEXLOR_REGISTER_SHAPE_CLASS(TDAngFL, TDAngleMeasure);

using namespace Geometry;

namespace {
// TColor keeps red in the lowest byte, the reverse of the usual RRGGBB notation.
constexpr TColor AngleRed = 0x0000FF;    // RGB(255, 0, 0)
constexpr TColor AngleGreen = 0x00FF00;  // RGB(0, 255, 0)

// V as a single; a value that is not finite (a degenerate figure) reads 0.
float Measured(double V) { return std::isfinite(V) ? static_cast<float>(V) : 0.0f; }
// An empty optional reads 0 as well, so a caller can pass on a geometry result untested, unless it
// calculates further with it as TDAngFL does.
float Measured(const std::optional<double>& V) { return V ? Measured(*V) : 0.0f; }

// A shape without a page counts as plane.
int PageDimension(const TShapeObj* Obj) { return Obj->Page ? Obj->Page->D2D3 : 2; }

QString NameOf(const TShapeObj* Obj) { return Obj ? Obj->Text : QString(); }

QString FreeMeasureName(const TShapeObj* Obj, const QString& Base, const QString& Style)
{
  // Without a page there is nothing to number against and Base comes back unchanged, which is an
  // empty name for the angle styles called with {}.
  return Obj->Page ? Obj->Page->NewMeasureName(Base, Style) : Base;
}

// The line's value by ValueType (0 for any other text).
float LineValue(const TDLine* Line, const QString& ValueType)
{
  if (!Line)
    return 0;
  // Shared by TDMeasureLine and TDK. For a line from (0, 0) to (3, 4) the three texts give 5,
  // about 1.333 and about 0.927 radians.
  if (ValueType == LineValues::Length)
    return Measured(Line->GetLength());
  if (ValueType == LineValues::Slope)
    return Measured(Line->GetSlope());
  if (ValueType == LineValues::Inclination)
    return Measured(Line->GetInclination());
  return 0;
}

// A missing point yields a default vector instead of a null access, so the callers need no test of
// their own.
TVec3 PointOf(const TDPoint* P) { return P ? TVec3(P->Position) : TVec3(); }

// The face's plane: through its third corner with its normal (through the origin with fewer
// corners).
TPlane PlaneOf(const TDPlaneDrawer* Face)
{
  // Index 2 needs at least three corners, hence the test for more than two.
  const TVec3 Origin = Face->Vertices.size() > 2 ? TVec3(Face->Vertices[2]) : TVec3();
  return {Origin, TVec3(Face->Normal())};
}

// The centre point of the circle kinds built on one.
const TDPoint* CentrePointOf(const TDCircle* Circle)
{
  // Each cast is covered by its class test. Circles of other kinds give nullptr, and the radius
  // measure then takes a numbered name.
  if (Circle->InheritsFrom(&TDCircle1P::ClassInfo))
    return static_cast<const TDCircle1P*>(Circle)->Center;
  if (Circle->InheritsFrom(&TDCircle2P::ClassInfo))
    return static_cast<const TDCircle2P*>(Circle)->Center;
  return nullptr;
}
}  // namespace

// ---- TDAngleMeasure

void TDAngleMeasure::Recalc()
{
  // Runs first because it sets Unit, which has to be in place when the base recalculates.
  UpdateAppearance();
  TDMeasure::Recalc();
}

void TDAngleMeasure::UpdateAppearance()
{
  HudText->Visible = Visible;
  // Set again on every refresh and before the base call, so any other unit the object held is
  // replaced.
  Unit = DegreeSign;
  TDMeasure::UpdateAppearance();
}

void TDAngleMeasure::NameAngle(const QString& Name)
{
  // The display text starts as the bare name and stands in until a measured read-out replaces it.
  Text = Name;
  VarName = Name;
  DisplayText = Name;
  ShowVarName = true;
  PenColor = AngleRed;
  Dimension = PageDimension(this);
}

// ---- TDAng

TDAng* TDAng::CreateFromPoints(TDPoint* Point1, TDPoint* CenterPoint, TDPoint* Point3)
{
  auto* M = new TDAng();
  M->Point1 = Point1;
  M->CenterPoint = CenterPoint;
  M->Point3 = Point3;
  // The vertex goes in the middle, as in ∠ABC for the points A, B and C with the angle at B.
  M->NameAngle(QStringLiteral("∠") + NameOf(Point1) + NameOf(CenterPoint) + NameOf(Point3));
  M->BrushColor = AngleGreen;
  return M;
}

// The vertex is the second argument, in the order of the name; exchanging it with an arm would
// measure another angle of the triangle.
float TDAng::GetValue() { return Measured(AngleAt(PointOf(Point1), PointOf(CenterPoint), PointOf(Point3))); }

// ---- TDMeasureLine

TDMeasureLine* TDMeasureLine::CreateFromLine(TDLine* Line, const QString& ValueType)
{
  auto* M = new TDMeasureLine();
  M->Line = Line;
  M->ValueType = ValueType;
  M->Text = NameOf(Line) + ValueType;
  M->ShowVarName = true;
  // A length is named as the line itself, such as AB, without a search for a free name; slope and
  // inclination ask the page for one. Any other ValueType leaves VarName as constructed.
  if (ValueType == LineValues::Length)
    M->VarName = NameOf(Line);
  else if (ValueType == LineValues::Slope)
    M->VarName = FreeMeasureName(M, QStringLiteral("k") + NameOf(Line), Names::StyleMeasureNumbered);
  else if (ValueType == LineValues::Inclination)
    M->VarName = FreeMeasureName(M, {}, Names::StyleAngle);
  return M;
}

float TDMeasureLine::GetValue() { return LineValue(Line, ValueType); }

void TDMeasureLine::Recalc()
{
  // Derived from ValueType at each recalculation, so LoadFromXml need only restore ValueType for
  // the unit to follow.
  Unit = ValueType == LineValues::Inclination ? DegreeSign : QString();
  if (Visible)
    TDMeasure::Recalc();
  else
    UpdateAppearance();  // keeps the text hidden
}

void TDMeasureLine::LoadFromXml(TXmlDocument& Xml)
{
  TDMeasure::LoadFromXml(Xml);
  ValueType = ReadText(QStringLiteral("ValueType"));
}

void TDMeasureLine::SaveToXml(TXmlDocument& Xml)
{
  TDMeasure::SaveToXml(Xml);
  WriteText(QStringLiteral("ValueType"), ValueType);
}

// ---- TDK

float TDK::GetValue()
{
  // Keeps the number besides returning it; each call overwrites the one before.
  LastValue = LineValue(Line, ValueType);
  return LastValue;
}

// The read-out is measured here only: UpdateAppearance also runs before the line is recalculated
// (a page just read from a document), and then shows the stored read-out.
void TDK::Recalc()
{
  DisplayText = NameOf(Line) + ValueType + RoundedText(GetValue());
  // Goes straight to TDPanel, so the unit choice and the visibility test of TDMeasureLine::Recalc
  // do not run for this kind.
  TDPanel::Recalc();
}

// ---- TDd

TDd* TDd::CreateFromObjects(TDPoint* Point, TShapeObj* Obj)
{
  auto* M = new TDd();
  M->FPoint = Point;
  M->FObj = Obj;
  // Between two points the name is simply both labels, such as AB. Everything else, a null Obj
  // included, takes a free name starting from d, and the text then spells out the point and the
  // object.
  if (Obj && Obj->InheritsFrom(&TDPoint::ClassInfo)) {
    M->VarName = NameOf(Point) + NameOf(Obj);
    M->Text = M->VarName + QStringLiteral("距离");
  } else {
    const bool ToLine = Obj && Obj->InheritsFrom(&TDLine::ClassInfo);
    M->VarName = FreeMeasureName(M, QStringLiteral("d"), Names::StyleMeasureNumbered);
    M->Text = M->VarName + QStringLiteral("=点") + NameOf(Point) +
              (ToLine ? QStringLiteral("到直线") : QStringLiteral("到")) + NameOf(Obj) + QStringLiteral("距离");
  }
  return M;
}

float TDd::GetValue()
{
  const TVec3 P = PointOf(FPoint);
  if (auto* Other = FObj.As<TDPoint>())
    return Measured(Distance(P, PointOf(Other)));
  // The line is given as a point and a direction, so it counts as endless: from (5, 3) to the
  // segment (0, 0)-(2, 0) the distance is 3, not the 4.24 to its nearer end.
  if (auto* L = FObj.As<TDLine>())
    return Measured(DistanceToLine(P, {L->GetPoint1(), L->UnitDirection()}));
  if (auto* Face = FObj.As<TDPlaneDrawer>())
    return Measured(DistanceToPlane(P, PlaneOf(Face)));
  // Reached for a lost object and for any kind not tested above, a circle for example.
  return 0;
}

// ---- TDMeasureCircle

TDMeasureCircle* TDMeasureCircle::CreateFromCircle(TDCircle* Circle, const QString& ValueType)
{
  auto* M = new TDMeasureCircle();
  M->Circle = Circle;
  M->ValueType = ValueType;
  M->ShowVarName = true;
  M->Dimension = 2;
  if (ValueType == CircleValues::Radius) {
    // With a centre point O the name is rO, taken as it is; only a circle without one asks for a
    // free name.
    const TDPoint* Centre = Circle ? CentrePointOf(Circle) : nullptr;
    M->VarName = Centre ? QStringLiteral("r") + Centre->Text
                        : FreeMeasureName(M, QStringLiteral("r"), Names::StyleMeasureNumbered);
  } else if (ValueType == CircleValues::CentralAngle || ValueType == CircleValues::Radians) {
    M->VarName = FreeMeasureName(M, {}, Names::StyleAngle);
  } else if (ValueType == CircleValues::Circumference) {
    M->VarName = FreeMeasureName(M, QStringLiteral("c"), Names::StyleMeasureNumbered);
  } else if (ValueType == CircleValues::ArcLength) {
    M->VarName = FreeMeasureName(M, QStringLiteral("l"), Names::StyleSmalls);
  } else if (ValueType == CircleValues::Area) {
    M->VarName = FreeMeasureName(M, QStringLiteral("s"), Names::StyleMeasureNumbered);
  }
  // Has to follow the branches above, since the text ends with the name they choose.
  M->Text = NameOf(Circle) + ValueType + M->VarName;
  return M;
}

float TDMeasureCircle::GetValue()
{
  if (!Circle)
    return 0;
  const double R = Circle->R;
  // In degrees and possibly negative; the formulas below use its absolute value, so the direction
  // of an arc does not matter.
  const double Sweep = Circle->CenterAngValue;
  if (ValueType == CircleValues::Radius)
    return Measured(R);
  // Both kinds return radians, so a sweep of -90 gives about 1.571; they differ in the unit that
  // Recalc sets.
  if (ValueType == CircleValues::CentralAngle || ValueType == CircleValues::Radians)
    return Measured(std::fabs(Sweep) * std::numbers::pi / 180);
  // Both kinds scale with the sweep: with R = 2, 360 degrees give about 12.57 and 90 degrees about
  // 3.14.
  if (ValueType == CircleValues::Circumference || ValueType == CircleValues::ArcLength)
    return Measured(std::fabs(Sweep * 2 * std::numbers::pi * R / 360));
  // The area of the sector: with R = 2, a sweep of 90 gives pi and one of 360 the full 4 pi.
  if (ValueType == CircleValues::Area)
    return Measured(std::fabs(Sweep * std::numbers::pi * R * R / 360));
  return 0;
}

void TDMeasureCircle::Recalc()
{
  // Set before either branch, so a hidden measure has the right unit too.
  Unit = ValueType == CircleValues::CentralAngle ? DegreeSign : QString();
  if (Visible)
    TDMeasure::Recalc();
  else
    UpdateAppearance();
}

void TDMeasureCircle::LoadFromXml(TXmlDocument& Xml)
{
  TDMeasure::LoadFromXml(Xml);
  ValueType = ReadText(QStringLiteral("ValueType"));
}

void TDMeasureCircle::SaveToXml(TXmlDocument& Xml)
{
  TDMeasure::SaveToXml(Xml);
  WriteText(QStringLiteral("ValueType"), ValueType);
}

// ---- TDxyz

TDxyz* TDxyz::CreateFromPoint(TShapeObj* Point, const QString& XYZ)
{
  auto* M = new TDxyz();
  M->Point = Point;
  M->XYZ = XYZ;
  // Circles are accepted as well and measured at their Position; anything but a point object gets
  // dimension 3.
  const bool IsPoint = Point && Point->InheritsFrom(&TDPoint::ClassInfo);
  M->Dimension = IsPoint ? 2 : 3;
  const bool All = XYZ == QStringLiteral("xyz");
  M->Text = QStringLiteral("点") + NameOf(Point) + QStringLiteral("坐标") + (All ? QString() : XYZ);
  // For a point P and "x" the text is 点P坐标x and the name Px; for "xyz" both are 点P坐标.
  M->VarName = All ? M->Text : NameOf(Point) + XYZ;
  M->ShowVarName = true;
  return M;
}

float TDxyz::GetValue()
{
  TVector4f V;
  if (auto* P = Point.As<TDPoint>())
    V = P->Position;
  else if (auto* C = Point.As<TDCircle>())
    V = C->Position;
  else
    return 0;
  // Only a single coordinate has a number; "xyz" matches none of the tests and gives 0.
  if (XYZ == QStringLiteral("x"))
    return Measured(V.X);
  if (XYZ == QStringLiteral("y"))
    return Measured(V.Y);
  if (XYZ == QStringLiteral("z"))
    return Measured(V.Z);
  return 0;
}

void TDxyz::LoadFromXml(TXmlDocument& Xml)
{
  TDMeasure::LoadFromXml(Xml);
  XYZ = ReadText(QStringLiteral("XYZ"));
}

void TDxyz::SaveToXml(TXmlDocument& Xml)
{
  TDMeasure::SaveToXml(Xml);
  WriteText(QStringLiteral("XYZ"), XYZ);
}

// ---- TDAng2L, TDAng2F, TDAngFL

TDAng2L* TDAng2L::CreateFromLines(TDLine* Line1, TDLine* Line2)
{
  auto* M = new TDAng2L();
  M->Line1 = Line1;
  M->Line2 = Line2;
  M->NameAngle(QStringLiteral("<") + NameOf(Line1) + QStringLiteral(",") + NameOf(Line2) + QStringLiteral(">"));
  return M;
}

float TDAng2L::GetValue()
{
  if (!Line1 || !Line2)
    return 0;
  // The acute angle does not depend on which way either line runs, so reversing one leaves the
  // value alone: directions (1, 0) and (-1, 1) give pi/4.
  return Measured(AcuteAngle(Line1->UnitDirection(), Line2->UnitDirection()));
}

void TDAng2L::LoadFromXml(TXmlDocument& Xml)
{
  TDAngleMeasure::LoadFromXml(Xml);
  // True here is the value for a missing key and must agree with the one SaveToXml passes.
  ShowArc = ReadBool(QStringLiteral("ShowArc"), true);
}

void TDAng2L::SaveToXml(TXmlDocument& Xml)
{
  TDAngleMeasure::SaveToXml(Xml);
  WriteBool(QStringLiteral("ShowArc"), ShowArc, true);
}

TDAng2F* TDAng2F::CreateFromPlanes(TDPlaneDrawer* Face1, TDPlaneDrawer* Face2)
{
  auto* M = new TDAng2F();
  M->Face1 = Face1;
  M->Face2 = Face2;
  M->NameAngle(QStringLiteral("<") + NameOf(Face1) + QStringLiteral(",") + NameOf(Face2) + QStringLiteral(">"));
  return M;
}

float TDAng2F::GetValue()
{
  if (!Face1 || !Face2)
    return 0;
  // The angle between two planes equals that between their normals; taking the acute one makes the
  // corner order of a face irrelevant.
  return Measured(AcuteAngle(Face1->Normal(), Face2->Normal()));
}

TDAngFL* TDAngFL::CreateFromPlaneAndLine(TDPlaneDrawer* Face, TDLine* Line)
{
  auto* M = new TDAngFL();
  M->Face = Face;
  M->Line = Line;
  // The line is named before the face, the reverse of the parameter order.
  M->NameAngle(QStringLiteral("<") + NameOf(Line) + QStringLiteral(",") + NameOf(Face) + QStringLiteral(">"));
  M->DisplayText.clear();  // the read-out is made at the first recalculation
  return M;
}

float TDAngFL::GetValue()
{
  if (!Face || !Line)
    return 0;
  // Line and plane enclose the complement of the angle between line and normal: pi/6 from the
  // normal means pi/3 from the plane. An empty result is tested before the subtraction, since
  // reading it as 0 would report a right angle.
  const std::optional<double> A = AcuteAngle(Line->UnitDirection(), Face->Normal());
  return A ? Measured(std::numbers::pi / 2 - *A) : 0.0f;
}
