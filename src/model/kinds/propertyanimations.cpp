/*
 * Carries the value of a controller over to other objects: it shows or hides them, blends their
 * colour and opacity, or grows a solid of revolution or a region of strips. The work happens in
 * Recalc, which reads the controller's value, turns it into a state or a progress and writes that
 * straight into the target objects. Targets that have left the page are dropped from the lists or
 * skipped before anything is written to them. The load and save methods have to use the same
 * defaults, since a missing key is read as its default.
 */
#include "model/kinds/propertyanimations.h"

#include "model/NumText.h"
#include "model/geometry/Strips.h"
#include "model/kinds/regions.h"
#include "model/kinds/revolution.h"
#include "model/kinds/traces.h"

#include <algorithm>
#include <limits>

VEXLOR_REGISTER_SHAPE_CLASS(TDAminateVisible, TDAminate);
VEXLOR_REGISTER_SHAPE_CLASS(TDAminateColor, TDAminate);
VEXLOR_REGISTER_SHAPE_CLASS(TDAminateRotateCube, TDAminate);

namespace {

// The names of the objects of List in Holder's page, joined by ",".
QString JoinNames(const TShapeObj& Holder, const TRefList<TShapeObj>& List)
{
  // Objects outside the page are passed over but stay in the list, which is const here; removing
  // them is left to the callers.
  QStringList Names;
  for (const TShapeObj* Obj : List)
    if (Holder.IsInPage(Obj))
      Names.append(Obj->GetName());
  return Names.join(QLatin1Char(','));
}

// Red, green and blue of the low 24 bits of C as 0..1, in TColor's order (red lowest).
void Channels(TColor C, double Out[3])
{
  // The mask drops the high byte, so a colour of -1 counts as white. 0x0080FF gives red 1, green
  // about 0.5 and blue 0.
  const unsigned U = static_cast<unsigned>(C) & 0xFFFFFFu;
  for (int I = 0; I < 3; ++I)
    Out[I] = ((U >> (8 * I)) & 0xFFu) / 255.0;
}

// Has to name the same classes as the branches of TDAminateRotateCube::Recalc; creation and
// loading both use it to refuse other objects.
bool DrivesGrowth(const TShapeObj* Obj)
{
  return Obj && (Obj->InheritsFrom(&TDRotateCube::ClassInfo) || Obj->InheritsFrom(&TDPlaneJiFen::ClassInfo));
}

}  // namespace

// ---- TDAminateVisible

TDAminateVisible::TDAminateVisible(const TShapeClass& Exact) : TDAminate(Exact)
{
  UseNormalFont();
  if (Page)
    Text = Page->NewName(QStringLiteral("显隐动画"), QStringLiteral("A1A2A3"));
}

QString TDAminateVisible::GetObjectNames() const
{
  return JoinNames(*this, Objects);
}

void TDAminateVisible::Recalc()
{
  // Done before the window test, so objects that left the page are dropped even while the
  // animation is not active.
  Objects.removeIf([this](const TShapeObj* Obj) { return !IsInPage(Obj); });
  const double V = ControllerValue();
  // Outside the active window the objects keep the visibility they last had.
  if (V < ActiveMin || V > ActiveMax)
    return;
  // Both ends count as inside. With an active window of 0 .. 10, a visible window of 2 .. 5 and
  // visibleIn set, a value of 1 or 7 hides the objects, 2 and 5 show them, and 12 changes nothing.
  const bool Inside = minValue <= V && V <= maxValue;
  for (TShapeObj* Obj : Objects.list()) {
    Obj->SetVisible(Inside ? visibleIn : !visibleIn);
    Obj->UpdateAppearance();
  }
}

void TDAminateVisible::UpdateAppearance()
{
  // Built anew from the current names, so a renamed or removed object shows in the caption, for
  // example as Text(A,B).
  DisplayText = Text + QLatin1Char('(') + GetObjectNames() + QLatin1Char(')');
  TDAminate::UpdateAppearance();
}

bool TDAminateVisible::ParentsExist() const
{
  // An empty list gives false: the animation needs at least one object still in the page.
  return TDAminate::ParentsExist() &&
         std::any_of(Objects.begin(), Objects.end(), [this](const TShapeObj* Obj) { return IsInPage(Obj); });
}

void TDAminateVisible::LoadFromXml(TXmlDocument& Xml)
{
  TDAminate::LoadFromXml(Xml);
  // minValue and maxValue are the visible window and are separate fields from the base's MinValue
  // and MaxValue, which differ only in the case of the first letter.
  minValue = ReadFloat(QStringLiteral("minValue"), 0);
  maxValue = ReadFloat(QStringLiteral("maxValue"), 0);
  visibleIn = ReadBool(QStringLiteral("visibleIn"), true);
  ActiveMin = ReadFloat(QStringLiteral("ActiveMin"), 0);
  ActiveMax = ReadFloat(QStringLiteral("ActiveMax"), 1);
  // The base window read the visible window's attributes; this kind leaves it at 0..1.
  MinValue = 0;
  MaxValue = 1;
}

void TDAminateVisible::SaveToXml(TXmlDocument& Xml)
{
  TDAminate::SaveToXml(Xml);
  WriteFloat(QStringLiteral("minValue"), minValue);
  // Always (a default no value equals), over the base's "MaxValue" of 1, so a 0 reads back as 0.
  WriteFloat(QStringLiteral("maxValue"), maxValue, std::numeric_limits<float>::quiet_NaN());
  WriteBool(QStringLiteral("visibleIn"), visibleIn, true);
  WriteFloat(QStringLiteral("ActiveMin"), ActiveMin);
  // The last argument has to equal the default in LoadFromXml, because a value equal to it is left
  // out of the document.
  WriteFloat(QStringLiteral("ActiveMax"), ActiveMax, 1);
}

// ---- TDAminateColor

TDAminateColor::TDAminateColor(const TShapeClass& Exact) : TDAminate(Exact)
{
  UseNormalFont();
  if (Page)
    Text = Page->NewName(QStringLiteral("颜色动画"), QStringLiteral("A1A2A3"));
}

TDAminateColor* TDAminateColor::CreateWithCtrl(TDAminateCtrl* Ctrl)
{
  auto* A = new TDAminateColor();
  A->AminateCtrl = Ctrl;
  return A;
}

void TDAminateColor::JoinObjectNames(TRefList<TShapeObj>& List, QString& S)
{
  // Besides collecting names this prunes the list for good. A list without a holder loses all its
  // entries and adds nothing to S. S is appended to, not cleared.
  const TShapeObj* Holder = List.Holder();
  List.removeIf([Holder](const TShapeObj* Obj) { return !Holder || !Holder->IsInPage(Obj); });
  if (Holder)
    S += JoinNames(*Holder, List);
}

QString TDAminateColor::GetObjectNames()
{
  QString S;
  JoinObjectNames(Objects, S);
  return S;
}

double TDAminateColor::GetProgress() const
{
  // A window of equal ends gives progress 0 at its value (WindowProgress), no NaN.
  return WindowProgress(ControllerValue(), MinValue, MaxValue, TWindowEdges::Strict);
}

TColor TDAminateColor::BlendedColor(double Progress) const
{
  double C1[3], C2[3];
  Channels(Color1, C1);
  Channels(Color2, C2);
  TColor C = 0;
  for (int I = 0; I < 3; ++I) {
    // Each channel is blended on its own and rounded: from 0x0000FF to 0xFF0000 at 0.25 red is
    // 191.25 and blue 63.75, which gives 0x4000BF. The clamp keeps a progress outside 0 .. 1 from
    // spilling into the neighbouring channel.
    const double Channel = (C1[I] + (C2[I] - C1[I]) * Progress) * 255;
    C |= std::clamp(RoundToInt(Channel), 0, 255) << (8 * I);
  }
  return C;
}

float TDAminateColor::BlendedAlpha(double Progress) const
{
  // Alpha2 is widened first so that the whole blend runs in double; 0.2 to 0.8 at 0.5 gives 0.5.
  return static_cast<float>(Alpha1 + (double(Alpha2) - Alpha1) * Progress);
}

void TDAminateColor::Recalc()
{
  if (!AminateCtrl || !IsInPage(AminateCtrl) || Objects.isEmpty())
    return;
  const double P = GetProgress();
  // Colour and alpha depend on the progress alone, so they are worked out once for all objects.
  const TColor C = BlendedColor(P);
  const float A = BlendedAlpha(P);
  Objects.removeIf([this](const TShapeObj* Obj) { return !IsInPage(Obj); });
  for (TShapeObj* Obj : Objects.list()) {
    // AminColor is the master switch: the brush and pen flags have no effect without it. The font
    // follows the brush colour.
    if (AminateBrushColor && AminColor) {
      Obj->BrushColor = C;
      Obj->FontColor = C;
    }
    if (AminatePenColor && AminColor) {
      Obj->SetPenColor(C);
      if (Obj->InheritsFrom(&TDTrace::ClassInfo))
        static_cast<TDTrace*>(Obj)->EndPenColor = PenColor;
    }
    if (AminAlpha)
      Obj->SetAlpha(A);
    // Comes after all the changes, so each object is refreshed once per pass.
    Obj->UpdateAppearance();
  }
  UpdateAppearance();
}

void TDAminateColor::UpdateAppearance()
{
  DisplayText = Text;
  TDAminate::UpdateAppearance();
}

void TDAminateColor::LoadFromXml(TXmlDocument& Xml)
{
  TDAminate::LoadFromXml(Xml);
  // A missing colour reads as -1, which Channels turns into white.
  Color1 = ReadIntDef(QStringLiteral("Color1"), -1);
  Color2 = ReadIntDef(QStringLiteral("Color2"), -1);
  Alpha1 = ReadFloat(QStringLiteral("Alpha1"), 0);
  Alpha2 = ReadFloat(QStringLiteral("Alpha2"), 0);
  AminatePenColor = ReadBool(QStringLiteral("AminatePenColor"), true);
  AminateBrushColor = ReadBool(QStringLiteral("AminateBrushColor"), true);
  AminColor = ReadBool(QStringLiteral("AminColor"), true);
  AminAlpha = ReadBool(QStringLiteral("AminAlpha"), true);
}

void TDAminateColor::SaveToXml(TXmlDocument& Xml)
{
  TDAminate::SaveToXml(Xml);
  // Both colours are written whatever their value, so black, which is 0, cannot come back as the
  // -1 of a missing key.
  XmlNode.SetAttribute(QStringLiteral("Color1"), FormatD(Color1));
  XmlNode.SetAttribute(QStringLiteral("Color2"), FormatD(Color2));
  WriteFloat(QStringLiteral("Alpha1"), Alpha1);
  WriteFloat(QStringLiteral("Alpha2"), Alpha2);
  WriteBool(QStringLiteral("AminatePenColor"), AminatePenColor, true);
  WriteBool(QStringLiteral("AminateBrushColor"), AminateBrushColor, true);
  WriteBool(QStringLiteral("AminColor"), AminColor, true);
  WriteBool(QStringLiteral("AminAlpha"), AminAlpha, true);
}

// ---- TDAminateRotateCube

TDAminateRotateCube::TDAminateRotateCube(const TShapeClass& Exact) : TDAminate(Exact)
{
  UseNormalFont();
  if (Page)
    Text = Page->NewName(QStringLiteral("旋转体动画"), QStringLiteral("A1A2A3"));
}

TDAminateRotateCube* TDAminateRotateCube::CreateForObject(TShapeObj* AminateObj, TDAminateCtrl* Ctrl)
{
  auto* A = new TDAminateRotateCube();
  // An object of another class is stored as none; the animation is still created, but its Recalc
  // returns at once.
  A->AminateObj = DrivesGrowth(AminateObj) ? AminateObj : nullptr;
  A->AminateCtrl = Ctrl;
  return A;
}

double TDAminateRotateCube::GetProgress() const
{
  const double P = WindowProgress(ControllerValue(), MinValue, MaxValue, TWindowEdges::Strict);
  // Reversed, a progress of 0.3 becomes 0.7, and a window of equal ends gives 1 at its value
  // instead of 0.
  return rotateValueReverse ? 1 - P : P;
}

void TDAminateRotateCube::Recalc()
{
  if (!AminateCtrl || !IsInPage(AminateCtrl) || !AminateObj || !IsInPage(AminateObj))
    return;
  const double P = GetProgress();
  if (auto* Solid = AminateObj.As<TDRotateCube>()) {
    Solid->SweepFactor = static_cast<float>(P);
    const float A = static_cast<float>(P * Solid->RotateAng);
    // A negative RotateAng would put the stop below the start, so the ends change places. With
    // StarAng 30 and progress 0.5, an angle of 90 sweeps 30 .. 75 and one of -90 sweeps -15 .. 30.
    if (Solid->RotateAng >= 0) {
      Solid->RevolutionBody->StartAngle = Solid->StarAng;
      Solid->RevolutionBody->StopAngle = Solid->StarAng + A;
    } else {
      Solid->RevolutionBody->StartAngle = Solid->StarAng + A;
      Solid->RevolutionBody->StopAngle = Solid->StarAng;
    }
  } else if (auto* Region = AminateObj.As<TDPlaneJiFen>()) {
    // The strips are rebuilt on each pass, and the caption below replaces Text each time, so for a
    // region the name from the constructor does not last.
    Region->BuildStrips(static_cast<float>(P));
    // The caption counts the strips drawn (at least one), not ceil(p n), which reads 0 at p = 0.
    Text = QStringLiteral("积分区域") + FormatD(Geometry::StripCount(static_cast<float>(P), Region->n)) +
           QStringLiteral("等分");
  }
  // Runs last, when the target and Text already have their new values.
  TDAminate::Recalc();
}

void TDAminateRotateCube::UpdateAppearance()
{
  DisplayText = Text;
  TDAminate::UpdateAppearance();
}

void TDAminateRotateCube::LoadFromXml(TXmlDocument& Xml)
{
  TDAminate::LoadFromXml(Xml);
  rotateValueReverse = ReadBool(QStringLiteral("rotateValueReverse"), false);
  // Loading bypasses CreateForObject, so its check on the class is repeated here.
  if (!DrivesGrowth(AminateObj))
    AminateObj = nullptr;
}

void TDAminateRotateCube::SaveToXml(TXmlDocument& Xml)
{
  TDAminate::SaveToXml(Xml);
  WriteBool(QStringLiteral("rotateValueReverse"), rotateValueReverse, false);
}
