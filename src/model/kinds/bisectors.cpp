/*
 * Builds shapes from other shapes: a factory stores the defining objects, and Recalc reads them to
 * set the geometry and the existence flag before it calls the base Recalc. The two line kinds set
 * two end points, while the mirrored curve fills samples and then rebuilds its lines. While a
 * needed reference is null, Recalc returns at once and the last result stays.
 */
#include "model/kinds/bisectors.h"

#include "model/geometry/BisectorRay.h"
#include "model/kinds/transformed.h"

VEXLOR_REGISTER_SHAPE_CLASS(TDLinePenFen, TDLine);
VEXLOR_REGISTER_SHAPE_CLASS(TDLinePingXing, TDLine);
VEXLOR_REGISTER_SHAPE_CLASS(TDTraceReflect, TDTrace);

using Geometry::TVec3;

// ---- TDLinePenFen

TDLinePenFen* TDLinePenFen::CreateFromPoints(TDPoint* Point1, TDPoint* Vertex, TDPoint* Point2)
{
  auto* L = new TDLinePenFen();
  L->LineType = LineTypes::RayForward;
  L->Dimension = 3;
  L->Point1 = Point1;
  L->AngPoint = Vertex;
  L->Point2 = Point2;
  L->Text = QStringLiteral("角平分线") + (Point1 ? Point1->Text : QString()) + (Vertex ? Vertex->Text : QString()) +
            (Point2 ? Point2->Text : QString());
  return L;
}

void TDLinePenFen::Recalc()
{
  if (!Point1 || !Point2 || !AngPoint)
    return;
  const TVec3 V = AngPoint->Position;
  // Positions are read from the defining points, while the setters write the line's own ends, so
  // no parent moves.
  SetPoint1(V.ToVector4f());
  SetPoint2(Geometry::BisectorRayEnd(Point1->Position, V, Point2->Position).ToVector4f());
  SetExist(Point1->Exist && Point2->Exist && AngPoint->Exist);
  TDLine::Recalc();
}

TShapeObj* TDLinePenFen::IsDefinedBy(const TShapeObj* Obj)
{
  if (TShapeObj* Defined = TDLine::IsDefinedBy(Obj))
    return Defined;
  return Obj && Obj == AngPoint ? AngPoint.get() : nullptr;
}

// ---- TDLinePingXing

TDLinePingXing* TDLinePingXing::CreateFromPointAndLine(TDPoint* Point, TDLine* Line)
{
  auto* L = new TDLinePingXing();
  L->LineType = LineTypes::Full;
  L->Point = Point;
  L->Line = Line;
  L->Text = QStringLiteral("平行线") + (Point ? Point->Text : QString()) + QLatin1Char('-') +
            (Line ? Line->Text : QString());
  return L;
}

void TDLinePingXing::Recalc()
{
  if (!Point || !Line)
    return;
  const TVector4f P = VectorMake(Point->Position.X, Point->Position.Y, Point->Position.Z, 0);
  SetPoint1(P);
  // The reference vector is added to the point: (1, 2, 0) with a Direction of (3, 0, 0) ends at
  // (4, 2, 0).
  SetPoint2(P + Line->Direction());
  SetExist(Point->Exist && Line->Exist);
  TDLine::Recalc();
}

TShapeObj* TDLinePingXing::IsDefinedBy(const TShapeObj* Obj)
{
  if (TShapeObj* Defined = TDLine::IsDefinedBy(Obj))
    return Defined;
  return Obj && Obj == Point ? Point.get() : nullptr;
}

bool TDLinePingXing::HasPoint(const TShapeObj* Obj) const
{
  // Without the null test a null argument would match an unset Point.
  return Obj && Obj == Point;
}

// ---- TDTraceReflect

TDTraceReflect* TDTraceReflect::CreateFromTrace(TDTrace* Source, TShapeObj* Mirror)
{
  auto* T = new TDTraceReflect();
  T->Sourse = Source;
  // A mirror of another kind becomes null, and Recalc then returns before building anything.
  T->Reflect = IsPointOrLine(Mirror) ? Mirror : nullptr;
  if (Source && T->Page)
    T->Text = T->Page->NewName(Source->Text, QStringLiteral("A/"));
  return T;
}

void TDTraceReflect::Recalc()
{
  if (!Reflect || !Sourse)
    return;
  Samples.clear();
  // A mirror line without direction (or an image beyond single precision) defines no image:
  // nothing is drawn and the mirror does not exist.
  bool Defined = Sourse->Exist && Reflect->Exist;
  for (int I = 0; I < Sourse->PieceCount() && Defined; ++I) {
    const TGLLines& Piece = *Sourse->Piece(I);
    for (int J = 0; J < Piece.NodeCount() && Defined; ++J) {
      const std::optional<TVec3> R = MirrorImage(Reflect, Piece.Node(J).AsAffineVector());
      // Pieces of 3 and 2 nodes give w = 0, 0, 0, 1, 0: the very first sample carries no mark.
      const TVector4f Image = R ? R->ToVector4f(J == 0 && !Samples.isEmpty() ? 1 : 0) : TVector4f{};
      Defined = R && IsFinitePoint(Image);
      if (Defined)
        Samples.append(Image);
    }
  }
  // One failed node voids the whole image, including the nodes mirrored before it.
  if (!Defined)
    Samples.clear();
  SetExist(Defined);
  UpdateLines();
  TDTrace::Recalc();
  UpdateAppearance();
}

void TDTraceReflect::LoadFromXml(TXmlDocument& Xml)
{
  TDTrace::LoadFromXml(Xml);
  KeepPointOrLine(Reflect);
}
