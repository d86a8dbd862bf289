/*
 * Turns the points and lines that define a plane into a face with four corners. Each kind's Recalc
 * derives Normal and Centre from the objects it refers to and passes on to TDPlane::Recalc, which
 * poses PlaneFrame, carries the four extents through it into Vertices and lets the drawer rebuild
 * the face. Whenever a reference is missing or the values span no plane, DrawNothing takes that
 * path with no corners.
 */
#include "model/kinds/planes.h"

#include "model/Page.h"
#include "model/geometry/Measures.h"
#include "model/kinds/lines.h"
#include "model/kinds/points.h"

VEXLOR_REGISTER_BASE_CLASS(TDPlane, TDPlaneDrawer);
VEXLOR_REGISTER_SHAPE_CLASS(TDPlanePointChuiLine, TDPlane);
VEXLOR_REGISTER_SHAPE_CLASS(TDPlaneLineLine, TDPlane);
VEXLOR_REGISTER_SHAPE_CLASS(TDPlanePointLine, TDPlane);

using namespace Geometry;

namespace {
// The low byte is red, so the hexadecimal digits read blue, green, red.
constexpr TColor PlaneColor = 0x0080FF;  // RGB(255, 128, 0)
const QString PlanePrefix = QStringLiteral("平面");

// Normals shorter than this span no plane.
constexpr double MinNormalLength2 = 1e-12;

// Gives an empty name for a null object, so the Create functions can build a Text from whatever
// they receive.
QString NameOf(const TShapeObj* Obj) { return Obj ? Obj->Text : QString(); }
}  // namespace

// ---- TDPlane

TDPlane::TDPlane(const TShapeClass& Exact) : TDPlaneDrawer(Exact)
{
  PlaneFrame = NewSceneNode<TGLDummyCube>(Page ? Page->Root3D() : nullptr);
  BrushStyle = bsFilled;
  BrushColor = PlaneColor;
}

// The drawer's Recalc still has to run after clearing, or the face of the previous pass would stay
// on the screen.
void TDPlane::DrawNothing()
{
  Vertices.clear();
  TDPlaneDrawer::Recalc();
}

void TDPlane::Recalc()
{
  const TVec3 N(Normal);
  // The limit applies to the squared length, so it means a length of 1e-6: a normal of (0, 0,
  // 1e-7) has the square 1e-14 and draws nothing.
  if (!IsFinite(N) || !(Length2(N) > MinNormalLength2) || !IsFinite(TVec3(Centre))) {
    DrawNothing();
    return;
  }
  PlaneFrame->Position = PointMake(0, 0, 0);
  PlaneFrame->SetDirection(VectorMake(Normal.X, Normal.Y, Normal.Z));
  PlaneFrame->Position = PointMake(Centre);
  // Extents are distances from the centre and get their signs here: ScaleX0 2 and ScaleX1 5 span x
  // from -2 to 5. The order runs around the rectangle, so the outline does not cross itself.
  const float Corners[4][2] = {{ScaleX1, ScaleY1}, {-ScaleX0, ScaleY1}, {-ScaleX0, -ScaleY0}, {ScaleX1, -ScaleY0}};
  Vertices.clear();
  for (const auto& C : Corners) {
    // The frame and the mesh are separate nodes, so each corner goes through absolute coordinates
    // into the mesh's own.
    const TVector4f Absolute = PlaneFrame->LocalToAbsolute(PointMake(C[0], C[1], 0));
    Vertices.append(FaceMesh->AbsoluteToLocal(Absolute).Affine());
    // Extents too large for single precision (from a document) draw no face.
    if (!IsFinite(TVec3(Vertices.last()))) {
      // Also discards the corners already appended, so no partial outline reaches the drawer.
      DrawNothing();
      return;
    }
  }
  TDPlaneDrawer::Recalc();
}

void TDPlane::LoadFromXml(TXmlDocument& Xml)
{
  TDPlaneDrawer::LoadFromXml(Xml);
  ScaleX0 = ReadFloat(QStringLiteral("ScaleX0"), 0);
  ScaleX1 = ReadFloat(QStringLiteral("ScaleX1"), 0);
  ScaleY0 = ReadFloat(QStringLiteral("ScaleY0"), 0);
  ScaleY1 = ReadFloat(QStringLiteral("ScaleY1"), 0);
}

void TDPlane::SaveToXml(TXmlDocument& Xml)
{
  TDPlaneDrawer::SaveToXml(Xml);
  WriteFloat(QStringLiteral("ScaleX0"), ScaleX0);
  WriteFloat(QStringLiteral("ScaleX1"), ScaleX1);
  WriteFloat(QStringLiteral("ScaleY0"), ScaleY0);
  WriteFloat(QStringLiteral("ScaleY1"), ScaleY1);
}

// ---- TDPlanePointChuiLine

TDPlanePointChuiLine* TDPlanePointChuiLine::CreateFromPointAndLine(TDPoint* Point, TDLine* Line)
{
  auto* P = new TDPlanePointChuiLine();
  P->Line = Line;
  P->Point = Point;
  // A point A and a line AB give "平面A-AB".
  P->Text = PlanePrefix + NameOf(Point) + QLatin1Char('-') + NameOf(Line);
  return P;
}

void TDPlanePointChuiLine::Recalc()
{
  // Emptying the face, rather than just returning, removes what an earlier pass drew.
  if (!Line || !Point) {
    DrawNothing();
    return;
  }
  Normal = Line->UnitDirection().Affine();
  Centre = Point->Position.Affine();
  TDPlane::Recalc();
}

// ---- TDPlaneLineLine

TDPlaneLineLine* TDPlaneLineLine::CreateFromLines(TDLine* Line1, TDLine* Line2)
{
  auto* P = new TDPlaneLineLine();
  P->Line1 = Line1;
  P->Line2 = Line2;
  P->Text = PlanePrefix + NameOf(Line1) + QLatin1Char('-') + NameOf(Line2);
  return P;
}

void TDPlaneLineLine::Recalc()
{
  if (!Line1 || !Line2) {
    DrawNothing();
    return;
  }
  const TVec3 S1 = Line1->GetPoint1(), E1 = Line1->GetPoint2();
  const TVec3 S2 = Line2->GetPoint1(), E2 = Line2->GetPoint2();
  // Skew lines (and coincident ones) span no plane: nothing is drawn until they do.
  const std::optional<TVec3> N = LinePairNormal(S1, E1, S2, E2);
  if (!N) {
    DrawNothing();
    return;
  }
  Normal = N->ToAffine();
  // For the ends (0,0,0), (2,0,0), (0,2,0), (2,2,0) the centre is (1,1,0). The mean of four points
  // in a plane lies in that plane.
  Centre = ((S1 + E1 + S2 + E2) / 4).ToAffine();
  TDPlane::Recalc();
}

// ---- TDPlanePointLine

TDPlanePointLine* TDPlanePointLine::CreateFromPointAndLine(TDPoint* Point, TDLine* Line)
{
  auto* P = new TDPlanePointLine();
  P->Line = Line;
  P->Point = Point;
  P->Text = PlanePrefix + NameOf(Point) + QLatin1Char('-') + NameOf(Line);
  return P;
}

void TDPlanePointLine::Recalc()
{
  if (!Line || !Point) {
    DrawNothing();
    return;
  }
  const TVec3 A = Line->GetPoint1(), B = Line->GetPoint2(), P = Point->Position;
  Centre = ((A + B + P) / 3).ToAffine();
  // The direction has length 1, so the normal's length is the point's distance from the line. With
  // A at the origin, direction (1,0,0) and P (0,2,0) it is (0,0,-2); for a point on the line it is
  // zero and TDPlane::Recalc draws nothing.
  Normal = Cross(P - A, TVec3(Line->UnitDirection())).ToAffine();
  TDPlane::Recalc();
}
