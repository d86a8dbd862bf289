/*
 * Keeps a text label beside a point of a line or sampled curve. Its place is held in two values:
 * k, the position along the carrier, and LabPos, the pixel offset from that anchor. DragTo and
 * LoadFromXml set both and bound the offset; PlaceLabel, reached from Recalc and UpdateAppearance,
 * turns k into a point through Anchor, projects it to the screen and moves both text nodes there.
 * A drag therefore shows only at the next placement.
 */
#include "model/kinds/curvetexts.h"

#include "model/NumText.h"
#include "model/Page.h"
#include "model/Services.h"
#include "model/geometry/Paths.h"
#include "model/kinds/lines.h"
#include "scene/Scene.h"

#include <QDateTime>

#include <cmath>
#include <optional>
#include <random>

VEXLOR_REGISTER_SHAPE_CLASS(TDTextOnTrace, TShapeObj);

namespace {
const QString LabPosKey = QStringLiteral("LabPos");

// One generator for the whole run: seeding it from the clock for every label would give labels
// made within one millisecond the same parameter.
std::optional<std::minstd_rand>& Generator()
{
  static std::optional<std::minstd_rand> Gen;
  if (!Gen)
    Gen.emplace(static_cast<unsigned>(QDateTime::currentMSecsSinceEpoch()));
  return Gen;
}

int RandomBelow(int Count)
{
  // Count must be above 0, since it is the divisor; 100 gives 0 to 99.
  return static_cast<int>((*Generator())() % static_cast<unsigned>(Count));
}

bool IsFinite(const TAffineVector& V)
{
  return std::isfinite(V.X) && std::isfinite(V.Y) && std::isfinite(V.Z);
}

TGLHUDText* NewLabelText(TShapeObj* Owner, TGLDummyCube* Root, const TVector4f& Colour, bool Pickable)
{
  auto* Label = Root ? Root->AddNewChild<TGLHUDText>() : new TGLHUDText();
  Label->BitmapFont = MainForm ? MainForm->FontRoman : nullptr;
  Label->ModulateColor = Colour;
  Label->Layout = TGLTextLayout::tlCenter;
  Label->Alignment = TAlignment::taCenter;
  Label->TagObject = Owner;
  Label->Pickable = Pickable;
  return Label;
}
}  // namespace

void SeedTextOnTraceRandom(unsigned Seed)
{
  // This replaces whatever engine exists, so the sequence restarts from Seed even after labels
  // have been made.
  Generator().emplace(Seed);
}

TDTextOnTrace::TDTextOnTrace(const TShapeClass& Exact) : TShapeObj(Exact)
{
  TGLDummyCube* Root = Page ? Page->Root3D() : nullptr;
  SelectionText = NewLabelText(this, Root, ColorMake(1, 0, 1, 1), false);
  SelectionText->Visible = false;
  LabelHud = NewLabelText(this, Root, ColorMake(0, 0, 0, 1), true);
}

TDTextOnTrace* TDTextOnTrace::CreateOnTrace(TDTrace* ATrace)
{
  auto* Label = new TDTextOnTrace();
  Label->Trace = ATrace;
  Label->k = 0.2f + RandomBelow(100) / 500.0f;
  if (Label->Page)
    Label->DisplayText = Label->Page->NewName(QStringLiteral("l"), QStringLiteral("abc"));
  // The name ends in DisplayText, so the letter has to be chosen first. UpdateAppearance builds
  // the name the same way again, which carries over a renamed carrier.
  if (ATrace)
    Label->Text = ATrace->Text + QStringLiteral("的标签") + Label->DisplayText;
  Label->FontName = QStringLiteral("Times New Roman");
  Label->FontSize = 24;
  Label->SetPenColor(0);
  return Label;
}

TDTextOnTrace* TDTextOnTrace::CreateAtMouse(TDTrace* ATrace, int X, int Y)
{
  TDTextOnTrace* Label = CreateOnTrace(ATrace);
  Label->DragTo(X, Y);
  // The drag is used for its k; the offset it computed is overwritten. If it found no anchor, the
  // random k stays. The new offset is about 14 pixels long, within MaxOffset.
  Label->LabPos.X = -10;
  Label->LabPos.Y = -10;
  return Label;
}

bool TDTextOnTrace::Anchor(TVector4f& Q) const
{
  if (!Trace)
    return false;
  if (const TDLine* Line = Trace.As<TDLine>()) {
    // A line accepts k beyond 0 .. 1: from (1, 0) with direction (4, 0), k = 1.5 gives (7, 0).
    const TVector4f P1 = Line->GetPoint1(), D = Line->Direction();
    Q = PointMake(float(P1.X + double(k) * D.X), float(P1.Y + double(k) * D.Y), float(P1.Z + double(k) * D.Z));
    return true;
  }
  // Written as a negated range so that a k that is not a number is refused too.
  if (!(k >= 0 && k <= 1) || Trace->Samples.isEmpty())
    return false;
  Q = Trace->Samples.at(Geometry::SampleAt(static_cast<int>(Trace->Samples.size()), k));
  return true;
}

void TDTextOnTrace::BoundOffset()
{
  LabPos.Z = 0;
  // Z is zeroed before this test, so a bad z alone does not cost x and y. Infinite values must not
  // reach the scaling below, where infinity over infinity has no value.
  if (!IsFinite(LabPos)) {
    LabPos = {0, 0, 0};
    return;
  }
  const double Length = std::hypot(double(LabPos.X), double(LabPos.Y));
  if (Length > MaxOffset) {
    // Both parts shrink by one factor, which keeps the direction: (30, 40) has length 50 and
    // becomes (18, 24).
    LabPos.X = float(LabPos.X * MaxOffset / Length);
    LabPos.Y = float(LabPos.Y * MaxOffset / Length);
  }
}

void TDTextOnTrace::DragTo(int X, int Y)
{
  if (!Trace || !MainForm)
    return;
  TAffineVector Pixel{};
  if (TDLine* Line = Trace.As<TDLine>()) {
    TVector4f M;
    // The result goes into a local first, so k changes only once the point is known to project to
    // a finite pixel.
    float K = k;
    if (!Line->PointAtMouse(X, Y, M, K))
      return;
    MainForm->AffineModelToScreen(M.Affine(), Pixel);
    if (!IsFinite(Pixel))
      return;
    k = K;
  } else {
    const int Count = static_cast<int>(Trace->Samples.size());
    const int Best = Trace->NearestSampleOnScreen(X, Y, &Pixel);
    // No sample on the screen: the anchor stays rather than jumping to the middle.
    if (Best < 0)
      return;
    // The inverse of the lookup in Anchor: sample 25 of 101 gives 0.25, which leads back to sample
    // 25. A single sample gets 0, avoiding a division by zero.
    k = Count > 1 ? float(double(Best) / (Count - 1)) : 0;
  }
  LabPos = {float(X - double(Pixel.X)), float(Y - double(Pixel.Y)), 0};
  BoundOffset();
}

void TDTextOnTrace::PlaceLabel()
{
  // The label stands and falls with its carrier.
  if (Trace)
    SetExist(Trace->Exist);
  TVector4f Q;
  // Without an anchor or a finite pixel both texts keep their last position, but the visibility
  // below is still updated. Trace is set whenever Anchor succeeds.
  if (MainForm && Anchor(Q)) {
    TAffineVector Pixel;
    MainForm->AffineModelToScreen(Trace->SampleToScene(Q).Affine(), Pixel);
    if (IsFinite(Pixel)) {
      const TVector4f At = PointMake(Pixel.X + LabPos.X, Pixel.Y + LabPos.Y, 0);
      LabelHud->Position = At;
      SelectionText->Position = At;
    }
  }
  LabelHud->Visible = Visible && Exist;
}

void TDTextOnTrace::Recalc()
{
  PlaceLabel();
}

void TDTextOnTrace::UpdateAppearance()
{
  if (Trace)
    Text = Trace->Text + QStringLiteral("的标签") + DisplayText;
  ApplyFont(LabelHud);
  ApplyFont(SelectionText);
  LabelHud->Text = DisplayText;
  LabelHud->ModulateColor = ColorFromWin(static_cast<unsigned>(FontColor), 1);
  ApplyFontScale(LabelHud, FontSize);
  SelectionText->Text = DisplayText;
  SelectionText->Scale = {FontSize / 28.0f, FontSize / 28.0f, 1};
  SelectionText->Visible = Selected && Visible;
  TShapeObj::UpdateAppearance();
  // Also here, so that a refresh after the view moved keeps the label at its anchor.
  PlaceLabel();
}

void TDTextOnTrace::LoadFromXml(TXmlDocument& Xml)
{
  TShapeObj::LoadFromXml(Xml);
  DisplayText = ReadText(QStringLiteral("DisplayText"));
  k = ReadFloat(QStringLiteral("k"), 0);
  // Only a k that is not finite is replaced; 1.5 is kept, being a valid place on a line.
  if (!std::isfinite(k))
    k = 0;
  TVector4f V = VectorMake(0, 0, 0);
  ReadVector3(LabPosKey, V, 0, 0, 0);
  // A document's offset is bounded as a drag bounds it.
  LabPos = {V.X, V.Y, V.Z};
  BoundOffset();
}

void TDTextOnTrace::SaveToXml(TXmlDocument& Xml)
{
  TShapeObj::SaveToXml(Xml);
  WriteText(QStringLiteral("DisplayText"), DisplayText);
  WriteFloat(QStringLiteral("k"), k);
  WriteVector3(LabPosKey, VectorMake(LabPos.X, LabPos.Y, LabPos.Z));
}
