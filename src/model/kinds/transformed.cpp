/*
 * Derives the position of a point from other objects: moved, mirrored, turned and scaled,
 * averaged, or read from formula texts. In general Recalc reads the sources' Position and Exist as
 * they stand, so the sources must be recalculated first, and hands PlaceAt either a position or
 * nothing. A turn about a point and the formula point write their state themselves. References
 * that may be a point or a line are filtered when a factory or setter takes them and again after
 * loading, because the calculations choose their branch by that type.
 */
#include "model/kinds/transformed.h"

#include "model/NumText.h"
#include "model/geometry/Transforms.h"
#include "model/kinds/formulas.h"
#include "model/kinds/lines.h"

VEXLOR_REGISTER_SHAPE_CLASS(TDPointTranslate, TDPoint);
VEXLOR_REGISTER_SHAPE_CLASS(TDPointReflect, TDPoint);
VEXLOR_REGISTER_SHAPE_CLASS(TDPointRotate, TDPoint);
VEXLOR_REGISTER_SHAPE_CLASS(TDPointZhongXing, TDPoint);
VEXLOR_REGISTER_SHAPE_CLASS(TDPointCaculate, TDPoint);

using Geometry::TVec3;

bool IsPointOrLine(const TShapeObj* Obj)
{
  return Obj && (Obj->InheritsFrom(&TDPoint::ClassInfo) || Obj->InheritsFrom(&TDLine::ClassInfo));
}

void KeepPointOrLine(TRef<TShapeObj>& Ref)
{
  if (Ref && !IsPointOrLine(Ref))
    Ref = nullptr;
}

std::optional<TVec3> MirrorImage(const TShapeObj* Mirror, const TVec3& P)
{
  if (!Mirror)
    return std::nullopt;
  if (Mirror->InheritsFrom(&TDPoint::ClassInfo))
    return Geometry::ReflectInPoint(P, static_cast<const TDPoint*>(Mirror)->Position);
  if (Mirror->InheritsFrom(&TDLine::ClassInfo)) {
    const auto* L = static_cast<const TDLine*>(Mirror);
    return Geometry::ReflectInLine(P, Geometry::TLine::Through(L->GetPoint1(), L->GetPoint2()));
  }
  return std::nullopt;
}

namespace {
bool Exists(const TShapeObj* Obj)
{
  return Obj && Obj->Exist;
}

// The shown state of the sphere follows Exist at once, not only at the next refresh.
void ShowAsExisting(TDPoint& P)
{
  P.PointSphere->Visible = P.Visible && P.Exist;
}

// The end of every image's recalculation: Exist := At is set (its sources exist and its
// transformation is defined), the position At while it exists (a point that does not exist keeps
// its last position), then the point's own recalculation.
void PlaceAt(TDPoint& P, const std::optional<TVec3>& At)
{
  P.SetExist(At.has_value());
  if (At)
    P.SetPosition(At->ToVector4f());
  ShowAsExisting(P);
  // Named explicitly to bypass virtual dispatch: a plain Recalc would enter the image's own one
  // and come back here without end.
  P.TDPoint::Recalc();
}

// Source's name with a "'", on the name label at once.
void NameAfter(TDPoint& Image, const TDPoint* Source)
{
  if (!Source)
    return;
  Image.Text = Source->Text + QLatin1Char('\'');
  Image.NameLabel->Text = Image.Text;
}
}  // namespace

// ---- TDPointTranslate

TDPointTranslate* TDPointTranslate::Create(TDPoint* Source, float DX, float DY, float DZ)
{
  auto* P = new TDPointTranslate();
  P->Sourse = Source;
  NameAfter(*P, Source);
  P->dx = DX;
  P->dy = DY;
  P->dz = DZ;
  return P;
}

void TDPointTranslate::SetVectorObject(TShapeObj* Obj)
{
  // Vector2 is left alone, so a point given here yields no offset until Vector2 is set as well.
  Vector1 = IsPointOrLine(Obj) ? Obj : nullptr;
  UseVector = Vector1 != nullptr;
}

std::optional<TVec3> TDPointTranslate::Offset() const
{
  if (const auto* Line = Vector1.As<TDLine>())
    return TVec3(Line->Direction());
  if (const auto* From = Vector1.As<TDPoint>()) {
    if (!Vector2)
      return std::nullopt;
    return TVec3(Vector2->Position) - TVec3(From->Position);
  }
  return TVec3(dx, dy, dz);
}

bool TDPointTranslate::ParentsExist() const
{
  return TDPoint::ParentsExist() && (!Vector1.As<TDPoint>() || Vector2);
}

void TDPointTranslate::Recalc()
{
  if (!Sourse)
    return;
  const std::optional<TVec3> V = Offset();
  // Vector1 is optional, and Vector2 counts only beside a point; with a line or fixed numbers its
  // state has no effect.
  const bool Sources = Exists(Sourse) && (!Vector1 || Exists(Vector1)) && (!Vector1.As<TDPoint>() || Exists(Vector2));
  PlaceAt(*this, Sources && V ? std::optional<TVec3>(TVec3(Sourse->Position) + *V) : std::nullopt);
}

void TDPointTranslate::LoadFromXml(TXmlDocument& Xml)
{
  TDPoint::LoadFromXml(Xml);
  dx = ReadFloat(QStringLiteral("dx"), 0);
  dy = ReadFloat(QStringLiteral("dy"), 0);
  dz = ReadFloat(QStringLiteral("dz"), 0);
  // Assigning Vector1 to itself drops an object of another kind and restores UseVector, which
  // SaveToXml does not write.
  SetVectorObject(Vector1);
}

void TDPointTranslate::SaveToXml(TXmlDocument& Xml)
{
  TDPoint::SaveToXml(Xml);
  WriteFloat(QStringLiteral("dx"), dx);
  WriteFloat(QStringLiteral("dy"), dy);
  WriteFloat(QStringLiteral("dz"), dz);
}

// ---- TDPointReflect

TDPointReflect* TDPointReflect::CreateFromMirror(TShapeObj* Mirror, TDPoint* Source)
{
  auto* P = new TDPointReflect();
  P->Reflect = IsPointOrLine(Mirror) ? Mirror : nullptr;
  P->Sourse = Source;
  NameAfter(*P, Source);
  return P;
}

bool TDPointReflect::IsReflectionOf(const TShapeObj* Source, const TShapeObj* Mirror) const
{
  // A null Source never matches, while a null Mirror matches an image whose Reflect is nil.
  return Source && Source == Sourse && Mirror == Reflect;
}

void TDPointReflect::Recalc()
{
  if (!Reflect || !Sourse)
    return;
  // A mirror line without direction defines no image.
  PlaceAt(*this, Exists(Reflect) && Exists(Sourse) ? MirrorImage(Reflect, Sourse->Position) : std::nullopt);
}

void TDPointReflect::LoadFromXml(TXmlDocument& Xml)
{
  TDPoint::LoadFromXml(Xml);
  KeepPointOrLine(Reflect);
}

// ---- TDPointRotate

TDPointRotate* TDPointRotate::CreateFromPoint(TDPoint* Source, TShapeObj* Centre, float Ang, float K)
{
  auto* P = new TDPointRotate();
  P->Sourse = Source;
  P->Center = IsPointOrLine(Centre) ? Centre : nullptr;
  P->Ang = Ang;
  P->k = K;
  NameAfter(*P, Source);
  return P;
}

void TDPointRotate::Recalc()
{
  if (!Sourse || !Center)
    return;
  const bool Sources = Exists(Sourse) && Exists(Center);
  const TVec3 P = Sourse->Position;
  if (const auto* C = Center.As<TDPoint>()) {
    // Assigned directly: no tail sample, Moved as it was.
    SetExist(Sources);
    // A source at (3, 0) about (1, 0) with Ang 90 and k 2: the arm (2, 0) turns to (0, 2), doubles
    // to (0, 4) and ends at (1, 4).
    const TVector4f R = Geometry::RotateInXY(P, C->Position, Ang, k).ToVector4f();
    if (Exist && IsFinitePoint(R)) {
      Position.X = R.X;
      Position.Y = R.Y;
    }
    ShowAsExisting(*this);
    TDPoint::Recalc();
    return;
  }
  const auto* Axis = Center.As<TDLine>();
  if (!Axis)
    return;
  // An axis line without direction defines no image.
  const Geometry::TLine Line{Axis->GetPoint1(), Axis->UnitDirection()};
  std::optional<TVec3> R;
  // Scaling comes first, towards the foot, so the height along the axis is kept. About the upward
  // z axis with k 0.5 and Ang 90, (2, 0, 5) has foot (0, 0, 5), shrinks to (1, 0, 5) and turns to
  // (0, 1, 5).
  if (const std::optional<TVec3> Foot = Geometry::FootOnLine(P, Line); Foot && Sources)
    R = Geometry::RotateAboutAxis(Geometry::Lerp(*Foot, P, k), Line, Ang);
  PlaceAt(*this, R);
}

void TDPointRotate::LoadFromXml(TXmlDocument& Xml)
{
  TDPoint::LoadFromXml(Xml);
  KeepPointOrLine(Center);
  // The defaults match the 0 that SaveToXml leaves out; another default would change a saved 0 on
  // reading.
  Ang = ReadFloat(QStringLiteral("Ang"), 0);
  k = ReadFloat(QStringLiteral("k"), 0);
}

void TDPointRotate::SaveToXml(TXmlDocument& Xml)
{
  TDPoint::SaveToXml(Xml);
  WriteFloat(QStringLiteral("Ang"), Ang);
  WriteFloat(QStringLiteral("k"), k);
}

// ---- TDPointZhongXing

void TDPointZhongXing::AddPoint(TShapeObj* P)
{
  AppendToPointData(Page, PointData, Points, P);
}

QString TDPointZhongXing::ListToText() const
{
  return PointDataText(Page, Points);
}

// Points that were freed have left the list already.
bool TDPointZhongXing::ParentsExist() const
{
  // Recalc would average even a single point; the minimum of two is kept only here.
  return TDPoint::ParentsExist() && Points.size() >= 2;
}

void TDPointZhongXing::Recalc()
{
  if (Points.isEmpty())
    return;
  TVec3 Sum;
  bool All = true;
  for (const TDPoint* P : Points) {
    Sum = Sum + TVec3(P->Position);
    All = All && P->Exist;
  }
  // One point that does not exist withdraws the centroid; the others are not averaged without it.
  // The early return for an empty list keeps this division from meeting 0.
  PlaceAt(*this, All ? std::optional<TVec3>(Sum / Points.size()) : std::nullopt);
}

void TDPointZhongXing::LoadFromXml(TXmlDocument& Xml)
{
  TDPoint::LoadFromXml(Xml);
  PointData = ReadText(QStringLiteral("PointData"));
}

void TDPointZhongXing::SaveToXml(TXmlDocument& Xml)
{
  TDPoint::SaveToXml(Xml);
  // Taken anew from the list, whose members may have changed since the text was read or appended
  // to.
  PointData = ListToText();
}

// ---- TDPointCaculate

namespace {
// The value of a coordinate's formula text; an empty text is 0.
std::optional<double> CoordinateValue(const QString& Text, const TPage* Page)
{
  if (Text.trimmed().isEmpty())
    return 0.0;
  float Value = 0;
  if (!TDCaculate::EvaluateText(Text, Value, Page) || !std::isfinite(Value))
    return std::nullopt;
  return Value;
}
}  // namespace

// Works without PlaceAt because UpdateAppearance calls it too: PlaceAt would run the base
// recalculation during a mere refresh, and twice in Recalc.
void TDPointCaculate::FollowFormulas()
{
  // All three are evaluated before anything is written, so a failure in one does not leave the
  // point partly moved.
  const std::optional<double> X = CoordinateValue(xFormu, Page), Y = CoordinateValue(yFormu, Page),
                              Z = CoordinateValue(zFormu, Page);
  const TDPoint* From = AbsoluteXYZ ? nullptr : Refer.get();
  // A failed formula or a reference point that does not exist: not existing, where it was.
  if (!X || !Y || !Z || (From && !From->Exist)) {
    SetExist(false);
    ShowAsExisting(*this);
    return;
  }
  // Texts 1, empty and 2 with Refer at (10, 5, 0) give (1, 0, 2) + (10, 5, 0) = (11, 5, 2).
  TVec3 V(*X, *Y, *Z);
  if (From)
    V = V + TVec3(From->Position);
  SetExist(true);
  SetPosition(V.ToVector4f());
  ShowAsExisting(*this);
}

bool TDPointCaculate::ParentsExist() const
{
  return TDPoint::ParentsExist() && !ReferGone;
}

void TDPointCaculate::ReferenceLost(const TRefBase& Ref)
{
  // Refer is merely cleared when its point goes, and FollowFormulas would then read the offsets as
  // absolute coordinates; the flag makes ParentsExist fail instead.
  if (&Ref == &Refer && !AbsoluteXYZ)
    ReferGone = true;
}

bool TDPointCaculate::WritesRef(const TRefBase& Ref) const
{
  return &Ref != &Refer || !AbsoluteXYZ;
}

void TDPointCaculate::Recalc()
{
  FollowFormulas();
  TDPoint::Recalc();
}

void TDPointCaculate::UpdateAppearance()
{
  FollowFormulas();
  TDPoint::UpdateAppearance();
}

void TDPointCaculate::LoadFromXml(TXmlDocument& Xml)
{
  TDPoint::LoadFromXml(Xml);
  xFormu = ReadText(QStringLiteral("xFormu"));
  yFormu = ReadText(QStringLiteral("yFormu"));
  zFormu = ReadText(QStringLiteral("zFormu"));
  AbsoluteXYZ = ReadBool(QStringLiteral("AbsoluteXYZ"), true);
  if (AbsoluteXYZ)
    Refer = nullptr;
}

void TDPointCaculate::SaveToXml(TXmlDocument& Xml)
{
  TDPoint::SaveToXml(Xml);
  WriteText(QStringLiteral("xFormu"), xFormu);
  WriteText(QStringLiteral("yFormu"), yFormu);
  WriteText(QStringLiteral("zFormu"), zFormu);
  WriteBool(QStringLiteral("AbsoluteXYZ"), AbsoluteXYZ, true);
}
