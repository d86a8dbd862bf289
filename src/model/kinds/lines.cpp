/*
 * Places a straight line's two ends in the scene and answers questions about its direction, slope,
 * inclination and the point under the mouse. Recalc reads the ends through the virtual getters,
 * stores them as samples, moves or extends them by line type, and writes the result to the visible
 * line, its copy and the selection tube. A line on two point objects first copies their positions
 * and existence into itself and then runs the same Recalc, so that order must stay. Copying and
 * translating such a line works on its points and builds a new line between their images.
 */
#include "model/kinds/lines.h"

#include "model/Services.h"
#include "model/geometry/Paths.h"
#include "scene/Scene.h"

#include <cmath>
#include <numbers>
#include <utility>

VEXLOR_REGISTER_SHAPE_CLASS(TDLine, TDTrace);
VEXLOR_REGISTER_SHAPE_CLASS(TDLine2P, TDLine);

namespace {
// Clears w so that the difference of two ends is a pure vector, whatever w the stored position
// carries; the setters keep P as given and the getters clean it on reading.
TVector4f WithoutW(const TVector4f& V)
{
  return VectorMake(V.X, V.Y, V.Z, 0);
}

// The unit vector from A to B; false (U zero) when the two are closer than the least length.
bool UnitFromTo(const TVector4f& A, const TVector4f& B, TVector4f& U)
{
  // The differences are taken in double so that close or very large float coordinates lose less
  // before the root.
  const double DX = double(B.X) - A.X, DY = double(B.Y) - A.Y, DZ = double(B.Z) - A.Z;
  const double Length = std::sqrt(DX * DX + DY * DY + DZ * DZ);
  // Written as a negated >= so that a NaN length fails too; an infinite one is caught by isfinite.
  // U is set on this path as well, which UnitDirection relies on, since it ignores the result.
  if (!(Length >= TDLine::MinDirectionLength) || !std::isfinite(Length)) {
    U = VectorMake(0, 0, 0);
    return false;
  }
  U = VectorMake(float(DX / Length), float(DY / Length), float(DZ / Length));
  return true;
}

// Nodes := the two ends, in place (no new node list while there are two nodes).
void PlaceEnds(TGLNodesObject& Nodes, const TVector4f& A, const TVector4f& B)
{
  if (Nodes.NodeCount() != 2) {
    Nodes.ClearNodes();
    Nodes.AddNode(A);
    Nodes.AddNode(B);
    return;
  }
  Nodes.SetNode(0, A.Affine());
  Nodes.SetNode(1, B.Affine());
}
}  // namespace

// ---- TDLine

TDLine::TDLine(const TShapeClass& Exact) : TDTrace(Exact)
{
  SampleCount = 100;
  // Without a page, or for the first line of its class, the type is a segment. The cast to TDLine
  // holds because Exact is the class of the object under construction, which derives from TDLine.
  const TShapeObj* Last = Page ? Page->LastOfClass(&Exact) : nullptr;
  LineType = Last ? static_cast<const TDLine*>(Last)->LineType : LineTypes::Segment;
  Reversed = false;
  MainLine = TakePiece(0);
  CopyLine = CopyPiece(0);
  SelectionPipe = Pipe(0);
  // Placeholder nodes at the origin; with two nodes present, PlaceEnds can move them in place from
  // the first Recalc on.
  for (int I = 0; I < 2; ++I) {
    MainLine->AddNode(0, 0, 0);
    SelectionPipe->AddNode(0, 0, 0);
  }
  // The head is a separate scene node, so each path that hides the line must hide it too. It is
  // not pickable, which leaves picking to the line itself.
  ArrowCone = NewSceneNode<TGLCone>(Page ? Page->Root3D() : nullptr);
  ArrowCone->Visible = false;
  ArrowCone->Pickable = false;
  SizeArrowCone();
}

TDLine::~TDLine()
{
}

void TDLine::SizeArrowCone()
{
  // A pen width of 2 gives a radius of 4.8 and a height of 19.2 pixels. Recalc calls this again
  // for each arrow, because the pen width and the pixel scale may have changed since.
  ArrowCone->BottomRadius = PixelsToModel(PenWidth * 2.4f);
  ArrowCone->Height = PixelsToModel(PenWidth * 9.6f);
}

TVector4f TDLine::GetPoint1() const { return WithoutW(Point1); }
TVector4f TDLine::GetPoint2() const { return WithoutW(Point2); }
void TDLine::SetPoint1(const TVector4f& P) { Point1 = P; }
void TDLine::SetPoint2(const TVector4f& P) { Point2 = P; }
float TDLine::GetLength() const { return VectorDistance(GetPoint1(), GetPoint2()); }
bool TDLine::HasPoint(const TShapeObj* Obj) const { return false; }
void TDLine::Reverse() { Reversed = !Reversed; }

TVector4f TDLine::Direction() const
{
  // Left unnormalised, since the K of PointAtMouse counts in lengths of this vector.
  return Reversed ? GetPoint1() - GetPoint2() : GetPoint2() - GetPoint1();
}

TVector4f TDLine::UnitDirection() const
{
  TVector4f U;
  const TVector4f A = GetPoint1(), B = GetPoint2();
  if (Reversed)
    UnitFromTo(B, A, U);
  else
    UnitFromTo(A, B, U);
  return U;
}

float TDLine::GetInclination() const
{
  const TVector4f A = GetPoint1(), B = GetPoint2();
  // This also catches coincident ends, so no division by zero follows.
  if (A.X == B.X)
    return std::numbers::pi_v<float> / 2;
  // atan ignores the order of the ends and yields -pi/2 to pi/2; adding pi moves the negative half
  // up. From (0, 0) to (-1, 1) the slope is -1, atan gives -pi/4 and the result is 3 pi/4.
  double Angle = std::atan((double(B.Y) - A.Y) / (double(B.X) - A.X));
  if (Angle < 0)
    Angle += std::numbers::pi;
  return float(Angle);
}

float TDLine::GetSlope() const
{
  const TVector4f A = GetPoint1(), B = GetPoint2();
  // A large finite number stands for a vertical line, so the value still passes the finiteness
  // test of the measures.
  if (A.X == B.X)
    return 1e12f;
  return float((double(B.Y) - A.Y) / (double(B.X) - A.X));
}

bool TDLine::PointAtMouse(int X, int Y, TVector4f& ScenePoint, float& K) const
{
  const TVector4f P1 = GetPoint1(), P2 = GetPoint2();
  // The ends go to scene coordinates first, because the view ray and the resulting point are in
  // that space.
  const TVector4f A = MainLine->LocalToAbsolute(PointMake(P1.X, P1.Y, P1.Z));
  const TVector4f B = MainLine->LocalToAbsolute(PointMake(P2.X, P2.Y, P2.Z));
  TVector4f M;
  if (!ScreenPointToLine(A, B, X, Y, M))
    return false;
  // T counts from Point1 towards Point2 even on a reversed line, hence the sign change below. With
  // ends (0, 0) and (4, 0) and the mouse at (1, 0), T is 0.25; reversed, Direction is (-4, 0) and
  // K = -0.25 leads back to (1, 0).
  const std::optional<double> T = Geometry::AxisParameter(A, B, M);
  if (!T)
    return false;
  ScenePoint = M;
  // Direction runs from GetPoint1 to GetPoint2, or the other way round on a reversed line.
  K = static_cast<float>(Reversed ? -*T : *T);
  return true;
}

void TDLine::SetPoint1Coordinate(int Index, float Value)
{
  if (Index < 0 || Index > 2)
    return;
  // Reads and writes through the virtual pair, so a kind that keeps its ends in another form stays
  // consistent; the other two coordinates are written back as read.
  TVector4f P = GetPoint1();
  P[Index] = Value;
  SetPoint1(P);
}

void TDLine::SetPoint2Coordinate(int Index, float Value)
{
  if (Index < 0 || Index > 2)
    return;
  TVector4f P = GetPoint2();
  P[Index] = Value;
  SetPoint2(P);
}

bool TDLine::IsArrow() const
{
  return LineType == LineTypes::ArrowForward || LineType == LineTypes::ArrowBackward;
}

void TDLine::Assign(const TShapeObj& Source)
{
  TDTrace::Assign(Source);
  // The source may be another kind of shape; the line type is then kept as it is.
  if (Source.InheritsFrom(&ClassInfo))
    LineType = static_cast<const TDLine&>(Source).LineType;
}

void TDLine::Recalc()
{
  const bool Shown = Visible && Exist;
  MainLine->Visible = Shown;
  CopyLine->Visible = Shown;
  SelectionPipe->Visible = (Selected || Highlighted) && Shown;

  TVector4f A = GetPoint1(), B = GetPoint2();
  // This return comes before Samples is written, so the last finite ends stay there too.
  if (!IsFinitePoint(A) || !IsFinitePoint(B)) {
    // An end that is not a number draws nothing; the nodes keep their last places.
    MainLine->Visible = CopyLine->Visible = SelectionPipe->Visible = ArrowCone->Visible = false;
    Changed = false;
    return;
  }
  // The samples take the ends before any swap, shortening or extension, so they hold the defining
  // points and not the drawn ones.
  if (Samples.size() == 2) {
    Samples[0] = A;
    Samples[1] = B;
  } else {
    Samples = {A, B};
  }
  // Hidden until a direction is found, so an arrow with coincident ends, or a line changed from
  // arrow to another type, shows no head.
  ArrowCone->Visible = false;
  TVector4f U;
  const bool Arrow = IsArrow();
  if (Arrow) {
    // After the swap B is the end with the head for both arrow types, and the code below needs
    // only one case.
    if (LineType == LineTypes::ArrowBackward)
      std::swap(A, B);
    SizeArrowCone();
    if (UnitFromTo(A, B, U)) {
      ArrowCone->Visible = Shown && CurrentPixelScale() >= MinArrowPixelScale;
      ArrowCone->SetUp(U);
      // The cone is centred half its height short of the end, so its apex lies on the end.
      B = B - U * (ArrowCone->Height / 2);
      ArrowCone->Position = PointMake(B.X, B.Y, B.Z);
    }
  } else if (UnitFromTo(A, B, U)) {
    if (LineType == LineTypes::RayForward) {
      B = B + U * Extension;
    } else if (LineType == LineTypes::RayBackward) {
      A = A - U * Extension;
    } else if (LineType == LineTypes::Full) {
      A = A - U * Extension;
      B = B + U * Extension;
    }
  }

  // The drawn ends are compared with those of the previous recalculation, so a ray or full line
  // that stands still leaves no further trail.
  Changed = MainLine->NodeCount() != 2 ||
            !(SamePoint(MainLine->Node(0).AsPoint(), A) && SamePoint(MainLine->Node(1).AsPoint(), B));
  // Must follow the comparison above, which reads the previous ends from these nodes.
  PlaceEnds(*MainLine, A, B);
  PlaceEnds(*CopyLine, A, B);
  PlaceEnds(*SelectionPipe, A, B);

  if (Arrow)
    SetMaterialColor(ArrowCone, SingleColor ? PenColor : EndPenColor, 1);

  // No trail is left while the view button is held. The trail receives the drawn ends, so a ray
  // leaves its extended length.
  if (!ViewButtonHeld() && Changed && DrawTail) {
    if (!TailLines)
      CreateTail();
    const TVector4f Color = ColorFromWin(static_cast<unsigned>(PenColor), 0.2f);
    TailLines->AddNode(A.Affine(), Color);
    TailLines->AddNode(B.Affine(), Color);
  }
}

void TDLine::UpdateAppearance()
{
  TDTrace::UpdateAppearance();
  // This can only hide the head; showing it is left to Recalc, which knows the type and the scale.
  ArrowCone->Visible = ArrowCone->Visible && MainLine->Visible;
}

void TDLine::AddToProjections()
{
  // Passes the defining ends, so a ray or full line projects without its extension.
  if (Page)
    Page->AddLineProjection(GetPoint1(), GetPoint2());
}

void TDLine::LoadFromXml(TXmlDocument& Xml)
{
  TDTrace::LoadFromXml(Xml);
  LineType = ReadText(QStringLiteral("LineType"));
  Reversed = ReadBool(QStringLiteral("Reversed"), false);
}

void TDLine::SaveToXml(TXmlDocument& Xml)
{
  TDTrace::SaveToXml(Xml);
  WriteText(QStringLiteral("LineType"), LineType);
  WriteBool(QStringLiteral("Reversed"), Reversed, false);
}

// ---- TDLine2P

TDLine2P* TDLine2P::CreateFromPoints(TDPoint* StartPoint, TDPoint* EndPoint)
{
  // The new line is neither added to a page nor recalculated here; its ends stay at the origin
  // until its first Recalc.
  TDLine2P* Line = new TDLine2P();
  Line->SampleCount = 50;
  Line->StarPoint = StartPoint;
  Line->EndPoint = EndPoint;
  Line->SetSelected(false);
  Line->Dimension = 3;
  Line->Text = Line->PointsLabel();
  return Line;
}

QString TDLine2P::PointsLabel() const
{
  return (StarPoint ? StarPoint->GetLabel() : QString()) + (EndPoint ? EndPoint->GetLabel() : QString());
}

void TDLine2P::Recalc()
{
  if (!StarPoint || !EndPoint)
    return;
  SetPoint1(StarPoint->Position);
  SetPoint2(EndPoint->Position);
  // Must come before the base Recalc, which reads Exist to decide what is visible.
  SetExist(StarPoint->Exist && EndPoint->Exist);
  TDLine::Recalc();
}

TShapeObj* TDLine2P::IsDefinedBy(const TShapeObj* Obj)
{
  if (TShapeObj* Defined = TDLine::IsDefinedBy(Obj))
    return Defined;
  if (Obj && (Obj == StarPoint || Obj == EndPoint))
    return const_cast<TShapeObj*>(Obj);
  return nullptr;
}

void TDLine2P::UpdateAppearance()
{
  // Rebuilt on each refresh so that renaming a point renames the line; another text set by hand is
  // overwritten here.
  if (StarPoint && EndPoint)
    Text = PointsLabel();
  TDLine::UpdateAppearance();
}

bool TDLine2P::HasPoint(const TShapeObj* Obj) const
{
  return Obj && (Obj == StarPoint || Obj == EndPoint);
}

void TDLine2P::Reverse()
{
  // The exchange alone turns the direction; a flag left true would turn it back. A forward ray
  // from A through B then starts at B and runs beyond A, and its label changes from AB to BA.
  Reversed = false;
  TDPoint* First = StarPoint;
  StarPoint = EndPoint.get();
  EndPoint = First;
  Recalc();
}

namespace {
TDPoint* CopiedPoint(const TDPoint* P)
{
  return P->CopyLink.As<TDPoint>();
}

TDPoint* AsPoint(TShapeObj* Obj)
{
  return Obj && Obj->InheritsFrom(&TDPoint::ClassInfo) ? static_cast<TDPoint*>(Obj) : nullptr;
}
}  // namespace

TShapeObj* TDLine2P::CopyInPage(bool LinkLine, float DX, float DY, float DZ)
{
  if (!Page || !StarPoint || !EndPoint)
    return nullptr;
  // Reusing an existing copy keeps shared corners shared: copying the three sides of a triangle
  // makes three points, not six.
  auto Image = [&](TDPoint* P) {
    TDPoint* Copy = CopiedPoint(P);
    return Copy ? Copy : AsPoint(Page->CopyShape(P, false, DX, DY, DZ));
  };
  TDPoint* A = Image(StarPoint);
  TDPoint* B = Image(EndPoint);
  if (!A || !B)
    return nullptr;
  TDLine2P* Line = CreateFromPoints(A, B);
  CopyLink = Line;
  Page->AddObject(Line);
  return Line;
}

TShapeObj* TDLine2P::TranslateInPage(bool LinkLine, float DX, float DY, float DZ, TShapeObj* Vector1,
                                     TShapeObj* Vector2)
{
  if (!Page || !StarPoint || !EndPoint)
    return nullptr;
  // Same reuse as in CopyInPage, but a missing image comes from the translation with its two
  // vector objects, and this line's own CopyLink is not set.
  auto Image = [&](TDPoint* P) {
    TDPoint* Copy = CopiedPoint(P);
    return Copy ? Copy : AsPoint(Page->TranslateShape(P, false, DX, DY, DZ, Vector1, Vector2));
  };
  TDPoint* A = Image(StarPoint);
  TDPoint* B = Image(EndPoint);
  if (!A || !B)
    return nullptr;
  return Page->AddObject(CreateFromPoints(A, B));
}
