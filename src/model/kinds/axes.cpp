/*
 * Builds the origin point of a coordinate system with its polar grid, and its axes with their tick
 * marks, value labels and arrowheads. Axis ends are stored in reference units and scaled to
 * current model units when read. Rebuild drives the work: it picks a spacing for the zoom, remakes
 * ticks and labels, places the labels and passes extent and spacing to the main window's grid.
 * Loading, dragging and the toggles force it, while UpdateAppearance lets it skip small zoom
 * changes. The axes share InitialPixelScale as the zoom of the last build; the z axis updates it,
 * so z must be rebuilt after x and y.
 */
#include "model/kinds/axes.h"

#include "model/NumText.h"
#include "model/Page.h"
#include "model/Services.h"
#include "model/geometry/Constructions.h"
#include "scene/Scene.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <tuple>
#include <numbers>

VEXLOR_REGISTER_SHAPE_CLASS(TDAxe, TDPoint);
VEXLOR_REGISTER_SHAPE_CLASS(TD3X, TDLine);
VEXLOR_REGISTER_SHAPE_CLASS(TD3Y, TD3X);
VEXLOR_REGISTER_SHAPE_CLASS(TD3Z, TD3X);

namespace {

constexpr double Pi = std::numbers::pi;

// Current model units per stored reference unit.
float ReferenceFactor()
{
  // With the reference zoom 54 and a current zoom of 108 this gives 0.5: a stored end at 6.7 lies
  // at 3.35 model units, which is 361.8 pixels at either zoom.
  return PixelsToModel(ReferencePixelScale);
}

int ViewerWidth()
{
  return MainForm ? MainForm->GLSceneViewer1.Width() : 0;
}

// The shortest text that reads back as the same float, in the program's number form.
QString ShortestText(float V)
{
  // Converting the float straight to double would expose its rounding error, 0.1f becoming
  // 0.10000000149. Writing the shortest float text and reading that as a double gives a plain 0.1
  // to format.
  char Buffer[32];
  const auto Written = std::to_chars(Buffer, Buffer + sizeof Buffer, V);
  double D = V;
  std::from_chars(Buffer, Written.ptr, D);
  return FloatToStr(D);
}

// Visits the integers i from Ceil(Per * Lo / Step) to Floor(Per * Hi / Step) whose mark
// d = Step * i / Per lies within -W..W (tested in float, as the mark is placed). None when there
// would be more than TD3X::MaxMarks or a bound or the step is not a usable number.
template <class TVisit> void ForEachMark(float Lo, float Hi, float Step, int Per, float W, TVisit Visit)
{
  // Written as a negation so that a NaN step is refused along with zero and negative ones.
  if (!(Step > 0) || !std::isfinite(Step) || !std::isfinite(Lo) || !std::isfinite(Hi) || !std::isfinite(W))
    return;
  const double First = std::max(std::ceil(double(Per) * Lo / Step), std::floor(-double(Per) * W / Step));
  const double Last = std::min(std::floor(double(Per) * Hi / Step), std::ceil(double(Per) * W / Step));
  // The range is checked while still in double, because casting an out-of-range double to int is
  // undefined.
  if (Last < First || Last - First >= TD3X::MaxMarks || First < INT_MIN / 2 || Last > INT_MAX / 2)
    return;
  for (int I = int(First); I <= int(Last); ++I) {
    const float D = Step * float(I) / float(Per);
    if (D >= -W && D <= W)
      Visit(I, D);
  }
}

}  // namespace

// ---- TDAxe

TDAxe::TDAxe(const TShapeClass& Exact) : TDPoint(Exact)
{
  AxeType = AxeTypes::Numeric;
  Text = QStringLiteral("O");
  FontSize = 18;
  // A point created without a page has no 3D root to hang the grid on, so a null parent is passed.
  PolarGrid = NewGridLines(Page ? Page->Root3D() : nullptr);
  PolarGrid->Visible = false;
}

TDAxe::~TDAxe()
{
}

TGLLines* TDAxe::NewGridLines(TGLBaseSceneObject* Parent) const
{
  TGLLines* Lines = NewSceneNode<TGLLines>(Parent);
  Lines->LineColor = ColorFromWin(clGray);
  Lines->LineWidth = 1;
  Lines->AntiAliased = true;
  Lines->NodesAspect = TLineNodesAspect::lnaInvisible;
  Lines->Pickable = false;
  return Lines;
}

void TDAxe::BuildPolarGrid()
{
  // The old lines go first, so repeated calls do not pile up circles and spokes, and a system that
  // is no longer polar ends with an empty grid.
  PolarGrid->DeleteChildren();
  if (AxeType != AxeTypes::Polar)
    return;
  PolarGrid->Visible = true;
  for (int R = 1; R <= PolarCircleCount; ++R)
    AddPolarCircle(float(R));
  TGLLines* Spokes = NewGridLines(PolarGrid);
  // In segments mode each pair of nodes is a separate line, so all spokes fit in one object; every
  // spoke therefore adds the origin again. K = 6 gives 90 degrees and a spoke to (0, 10).
  Spokes->SplineMode = TLineSplineMode::lsmSegments;
  for (int K = 0; K < PolarSpokeCount; ++K) {
    const double A = 15.0 * K * Pi / 180;
    Spokes->AddNode(0, 0, 0);
    Spokes->AddNode(float(10 * std::cos(A)), float(10 * std::sin(A)), 0);
  }
}

void TDAxe::AddPolarCircle(float R)
{
  TGLLines* Circle = NewGridLines(PolarGrid);
  Circle->SplineMode = TLineSplineMode::lsmCubicSpline;
  // From the x axis towards y.
  Geometry::SampleArc({0, 0, 0}, {0, 1, 0}, {1, 0, 0}, R, 0, 360, 60,
                      [Circle](const Geometry::TVec3& P) { Circle->AddNode(P.ToAffine()); });
}

void TDAxe::LoadFromXml(TXmlDocument& Xml)
{
  TDPoint::LoadFromXml(Xml);
  WorldAxe = ReadBool(QStringLiteral("WorldAxe"), false);
  AxeType = ReadText(QStringLiteral("AxeType"));
  // A polar system read back shows its grid as it was saved.
  BuildPolarGrid();
}

void TDAxe::SaveToXml(TXmlDocument& Xml)
{
  TDPoint::SaveToXml(Xml);
  WriteBool(QStringLiteral("WorldAxe"), WorldAxe, false);
  WriteText(QStringLiteral("AxeType"), AxeType);
}

// ---- TD3X

const float TD3X::StepTable[19] = {2048, 1024, 512, 256, 128, 64,  32,   16,   8,   4,
                                   3,    2,    1,   0.5f, 0.2f, 0.1f, 0.05f, 0.02f, 0.01f};
const float TD3X::DivisorTable[16] = {0.05f, 0.1f, 0.25f, 0.5f, 1, 2, 3, 4, 6, 12, 24, 36, 48, 72, 144, 288};

TD3X::TD3X(const TShapeClass& Exact) : TDLine(Exact)
{
  ArrowCone->Visible = true;
  ArrowCone->Material.FrontProperties.Diffuse = ColorMake(1, 0, 0, 1);
  ArrowCone->Height = 0.3f;
  ArrowCone->BottomRadius = 0.07f;
  ArrowCone->TagObject = this;
  FontSize = 16;
  Visible = true;
  TickLines = MainLine->AddNewChild<TGLLines>();
  TickLines->SplineMode = TLineSplineMode::lsmSegments;
  TickLines->LineColor = ColorMake(0, 0, 0, 1);
  TickLines->LineWidth = 1;
  TickLines->NodesAspect = TLineNodesAspect::lnaInvisible;
  TickLines->Pickable = false;
  Point1 = VectorMake(-6.5f, 0, 0);
  Point2 = VectorMake(6.7f, 0, 0);
  Text = QStringLiteral("X轴");
  SetPenColor(255);
}

// Labels and tick marks are children of MainLine, so they are freed here, before the base
// destructor runs and while the line still exists.
TD3X::~TD3X()
{
  ClearLabels();
  delete TickLines;
}

// Any letter other than y or z counts as x. The result is also used as a subscript into vectors,
// so it must stay within 0 to 2.
int TD3X::AxisIndex() const
{
  if (AxisLetter == QLatin1String("y"))
    return 1;
  if (AxisLetter == QLatin1String("z"))
    return 2;
  return 0;
}

QString TD3X::AxeTypeText() const
{
  // An axis not yet bound gets an empty text, which matches no type, so it is treated like a plain
  // numeric axis.
  return Axe ? Axe->AxeType : QString();
}

bool TD3X::UsesPiStep() const
{
  const QString T = AxeTypeText();
  return AxisIndex() == 0 && (T == AxeTypes::Radian || T == AxeTypes::Degree);
}

void TD3X::ChooseStep()
{
  const float Ps = CurrentPixelScale();
  if (UsesPiStep()) {
    // Divisors rise, so the first match is the widest spacing that qualifies. At zoom 54, 54 / 1
    // is too large but 54 / 2 = 27 passes, giving pi / 2.
    for (float D : DivisorTable)
      if (Ps / D < 40) {
        PiStep = std::numbers::pi_v<float> / D;
        return;
      }
    return;
  }
  // At zoom 54 a step of 2 would span 108 pixels and is refused; 1 spans 54 and is taken.
  for (float S : StepTable)
    if (S * Ps < 100) {
      TickStep = S;
      return;
    }
}

void TD3X::Rebuild(bool Force)
{
  // Runs ahead of the early returns, so the step fields follow the zoom even when the marks are
  // left as they are.
  ChooseStep();
  if (!MainForm)
    return;
  const float Ps = MainForm->PixelScale;
  const float Initial = MainForm->InitialPixelScale;
  // With a reference of 54, zoom 56 (3.7 %) keeps the marks and 57 (5.6 %) rebuilds them. A
  // reference of 0 means none is set yet: it rebuilds and avoids dividing by zero.
  if (!Force && Initial != 0 && std::fabs(Ps - Initial) / Initial < 0.05f)
    return;
  // If x or y stored the new zoom, the axes rebuilt after it would see no change and keep their
  // old marks.
  if (AxisIndex() == 2)
    MainForm->InitialPixelScale = Ps;
  ClearLabels();
  const float Step = UsesPiStep() ? PiStep : TickStep;
  BuildTicks(Step);
  BuildLabels(Step);
  ArrangeLabels();
  FeedGrid(Step);
}

void TD3X::BuildTicks(float Step)
{
  float Lo, Hi;
  MarkRange(Lo, Hi);
  // Nodes are cleared before the flag is tested, so switching the ticks off removes those already
  // drawn.
  TickLines->ClearNodes();
  if (!ShowTicks)
    return;
  const int C = AxisIndex();
  const float W = PixelsToModel(float(ViewerWidth()));
  ForEachMark(Lo, Hi, Step, 2, W, [&](int I, float D) {
    const float A = PixelsToModel(I % 2 == 0 ? 6 : 3);
    TVector4f From = VectorMake(0, 0, 0), To = VectorMake(0, 0, 0);
    From[C] = To[C] = D;
    // Ticks cross the y axis along x, and the other two axes along y.
    const int Across = C == 1 ? 0 : 1;
    From[Across] = -A;
    To[Across] = A;
    TickLines->AddNode(From);
    TickLines->AddNode(To);
  });
}

void TD3X::MarkRange(float& Lo, float& Hi) const
{
  // Takes the first end as negative and the second as positive, since lengths carry no sign;
  // DragTo's limits keep dragged ends on those sides. At zoom 54 an end at 6.7 gives Hi = 6.7 -
  // 0.3 = 6.4.
  Lo = -VectorLength(GetPoint1());
  Hi = VectorLength(GetPoint2()) - PixelsToModel(16.2f);
}

QString TD3X::LabelTextAt(float E) const
{
  const QString T = AxeTypeText();
  switch (AxisIndex()) {
  case 0:
    // On a polar axis the number is a distance from the pole, so its sign is dropped.
    if (T == AxeTypes::Polar)
      return ShortestText(std::fabs(E));
    // Positions stay in radians for the degree type and only the text is converted: pi / 2 is
    // shown as 90°.
    if (T == AxeTypes::Degree)
      return FloatToStrRounded(double(E) * 180 / Pi, 1) + QStringLiteral("°");
    return FloatToStrRounded(E, 2);
  case 1:
    return FloatToStrRounded(T == AxeTypes::Polar ? std::fabs(E) : E, 2);
  default:
    return FloatToStrRounded(std::fabs(E), 2);
  }
}

TGLAbsoluteHUDText* TD3X::NewLabel(TGLBaseSceneObject* Parent, const QString& S) const
{
  TGLAbsoluteHUDText* Label = Parent->AddNewChild<TGLAbsoluteHUDText>();
  Label->Text = S;
  Label->ModulateColor = ColorMake(0, 0, 0, 1);
  Label->Pickable = false;
  // Labels are remade on rebuilds, so a new one must take over the axis's current visibility;
  // SetVisible only reaches labels that already exist.
  Label->Visible = Visible;
  return Label;
}

void TD3X::BuildLabels(float Step)
{
  if (!ShowTickValues)
    return;
  float Lo, Hi;
  MarkRange(Lo, Hi);
  const float W = PixelsToModel(float(ViewerWidth()));
  // For a step of pi / 2, Den is 2 and mark I = 3 is labelled 3/2 pi. Steps longer than pi would
  // round down to 0, hence the floor of 1.
  const int Den = std::max(RoundToInt(Pi / Step), 1);
  const bool PiLabels = AxisIndex() == 0 && AxeTypeText() == AxeTypes::Radian;
  const int C = AxisIndex();
  ForEachMark(Lo, Hi, Step, 1, W, [&](int I, float E) {
    if (I == 0)
      return;
    if (PiLabels) {
      AddPiLabel(Pi / Step >= 1 ? I : RoundToInt(E / Pi), Den, E, 0, 0);
      return;
    }
    TGLAbsoluteHUDText* Label = NewLabel(MainLine, LabelTextAt(E));
    Label->BitmapFont = MainForm ? MainForm->FontAxeNumber : nullptr;
    Label->Position = PointMake(0, 0, 0);
    Label->Position[C] = E;
    // Numbers of the y axis end 12 pixels left of the line; those of the other axes are centred
    // under their mark.
    if (C == 1) {
      Label->Position.X = PixelsToModel(-12);
      Label->Layout = TGLTextLayout::tlCenter;
      Label->Alignment = TAlignment::taRightJustify;
    } else {
      Label->Layout = TGLTextLayout::tlTop;
      Label->Alignment = TAlignment::taCenter;
    }
    Labels.append(Label);
  });
}

int TD3X::Gcd(int A, int B)
{
  A = std::abs(A);
  B = std::abs(B);
  while (B != 0) {
    const int R = A % B;
    A = B;
    B = R;
  }
  return A;
}

void TD3X::ReduceFraction(int& Num, int& Den)
{
  // The divisor is never negative, so the sign stays in Num, which AddPiLabel tests for the minus:
  // -2/4 becomes -1/2. It is 0 only when both numbers are 0, and dividing is then skipped.
  const int G = Gcd(Num, Den);
  if (G == 0)
    return;
  Num /= G;
  Den /= G;
}

// The letter p is drawn as pi by the Symbol font. For -3/2 this makes the main label "3p" with tag
// 10, a child "2" with tag 2 and a child "-" with tag 30. The main label must enter Labels before
// its parts, as ClearLabels frees from the end.
void TD3X::AddPiLabel(int Num, int Den, float X, float Y, float Z)
{
  ReduceFraction(Num, Den);
  const int AbsNum = std::abs(Num);
  TGLAbsoluteHUDText* Main =
      NewLabel(MainLine, AbsNum == 1 ? QStringLiteral("p") : FormatD(AbsNum) + QStringLiteral("p"));
  Main->BitmapFont = MainForm ? (Den == 1 ? MainForm->FontSymbol : MainForm->FontSymbolUnderline) : nullptr;
  Main->Layout = TGLTextLayout::tlTop;
  Main->Alignment = TAlignment::taCenter;
  Main->Position = PointMake(X, Y, Z);
  Main->Tag = 1;
  // Keeps the unshifted height, so PlaceLabel can apply its offset afresh each time instead of
  // adding to the last one.
  Main->TagFloat = Y;
  Labels.append(Main);
  if (std::abs(Den) > 1) {
    Main->Tag = 10;
    TGLAbsoluteHUDText* Denominator = NewLabel(Main, FormatD(Den));
    Denominator->BitmapFont = MainForm ? MainForm->FontSymbol : nullptr;
    Denominator->Alignment = TAlignment::taRightJustify;
    Denominator->Tag = 2;
    Labels.append(Denominator);
  }
  if (Num < 0) {
    TGLAbsoluteHUDText* Minus = NewLabel(Main, QStringLiteral("-"));
    Minus->BitmapFont = MainForm ? MainForm->FontSymbol : nullptr;
    Minus->Alignment = TAlignment::taLeftJustify;
    Minus->Tag = std::abs(Den) < 2 ? 3 : 30;
    Labels.append(Minus);
  }
}

// Offsets are fixed in pixels, so they must be worked out again when the zoom changes. Each case
// assigns the position outright, so calling it repeatedly is harmless. Parts with tags 2, 3 and 30
// are placed relative to their main label.
void TD3X::PlaceLabel(TGLAbsoluteHUDText* Label) const
{
  switch (Label->Tag) {
  case 1:
    Label->Position.Y = Label->TagFloat - PixelsToModel(7);
    break;
  case 10:
    Label->Position.Y = Label->TagFloat;
    break;
  case 2:
    Label->Position.X = PixelsToModel(10);
    Label->Position.Y = PixelsToModel(-40);
    break;
  case 3:
    Label->Position.X = PixelsToModel(-34);
    Label->Position.Y = 0;
    break;
  case 30:
    Label->Position.X = PixelsToModel(-45);
    Label->Position.Y = PixelsToModel(-16.5f);
    break;
  default:
    break;
  }
}

// UpdateAppearance calls this even when Rebuild skipped its work, so offsets and font size follow
// zoom changes too small for new marks. The default font size 16 gives 14.4, rounded to 14.
void TD3X::ArrangeLabels()
{
  for (TGLAbsoluteHUDText* Label : Labels) {
    PlaceLabel(Label);
    ApplyFontScale(Label, RoundToInt(FontSize * 0.9));
  }
}

void TD3X::ClearLabels()
{
  // Parts follow their label in the list: freeing from the end frees every part before its label.
  for (qsizetype I = Labels.size() - 1; I >= 0; --I)
    delete Labels.at(I);
  Labels.clear();
}

void TD3X::FeedGrid(float Step) const
{
  TGLXYZGrid* Grid = MainForm ? MainForm->GLXYZGrid1 : nullptr;
  if (!Grid)
    return;
  const int C = AxisIndex();
  // The x axis feeds the shown grid, and always with the pi step; y only on plane pages and z
  // only on space pages feed the shown grid, with the tick step.
  const bool Feeds = C == 0 ? UsesPiStep() || Grid->Visible : Grid->Visible && Dimension == C + 1;
  if (!Feeds)
    return;
  TGLSamplingScale& Sampling = C == 0 ? Grid->XSamplingScale : C == 1 ? Grid->YSamplingScale : Grid->ZSamplingScale;
  // The ends are handed over in current model units, so they hold only for the zoom at which they
  // were fed.
  Sampling.Min = GetPoint1()[C];
  Sampling.Max = GetPoint2()[C];
  Sampling.Step = C == 0 ? Step : TickStep;
  Grid->StructureChanged();
}

bool TD3X::AxisEnds(TVector4f& End1, TVector4f& End2) const
{
  if (!Axe || !Axe->PointSphere)
    return false;
  const TGLBaseSceneObject* Sphere = Axe->PointSphere;
  const TVector4f Origin = Sphere->AbsolutePosition();
  const TVector4f A = GetPoint1();
  const TVector4f B = GetPoint2();
  // A fourth component of 0 makes the end a direction: it is turned with the sphere but not moved,
  // and the origin is then added once.
  End1 = Origin + Sphere->LocalToAbsolute(VectorMake(A.X, A.Y, A.Z, 0));
  End2 = Origin + Sphere->LocalToAbsolute(VectorMake(B.X, B.Y, B.Z, 0));
  return true;
}

bool TD3X::HitEnd(int X, int Y)
{
  // Cleared before any test, so a press that misses cannot leave an earlier grab active.
  DragNegativeEnd = false;
  DragPositiveEnd = false;
  TVector4f End1, End2, M;
  if (!AxisEnds(End1, End2) || !ScreenPointToLine(End1, End2, X, Y, M))
    return false;
  DragNegativeEnd = VectorDistance(M, End1) < 1.3f;
  DragPositiveEnd = VectorDistance(M, End2) < 1.3f;
  return DragNegativeEnd || DragPositiveEnd;
}

void TD3X::DragTo(int X, int Y)
{
  // AxisEnds succeeding also guarantees that Axe and its sphere exist for the conversion below.
  TVector4f End1, End2, M;
  if (!AxisEnds(End1, End2) || !ScreenPointToLine(End1, End2, X, Y, M))
    return;
  const TVector4f Local = Axe->PointSphere->AbsoluteToLocal(PointMake(M.X, M.Y, M.Z));
  const float K = ReferenceFactor();
  const int C = AxisIndex();
  // When both ends are within reach both flags are set, and the positive end wins. The limit
  // scales with the zoom: at 108 it is 0.15 model units.
  if (DragPositiveEnd)
    SetPoint2Coordinate(C, std::max(0.3f * K, Local[C]));
  else if (DragNegativeEnd)
    SetPoint1Coordinate(C, std::min(-0.3f * K, Local[C]));
  // Forced, because dragging changes the length and not the zoom, so the 5 % test would keep the
  // old marks.
  Rebuild(true);
  UpdateAppearance();
  Recalc();
}

void TD3X::SetVisible(bool Value)
{
  TDLine::SetVisible(Value);
  ArrowCone->Visible = Value && CurrentPixelScale() >= MinHeadPixelScale;
  for (TGLAbsoluteHUDText* Label : Labels)
    Label->Visible = Value;
}

void TD3X::UpdateAppearance()
{
  TDLine::UpdateAppearance();
  if (!Axe)
    return;
  Rebuild(false);
  // Fixed colours replace the pen colour here: a black arrowhead and a dark grey line.
  if (Axe->WorldAxe) {
    SetMaterialColor(ArrowCone, clBlack, 1);
    MainLine->LineColor = ColorMake(0.3f, 0.3f, 0.3f, 1);
  } else {
    SetMaterialColor(ArrowCone, PenColor, 1);
  }
  ArrowCone->Visible = MainLine->Visible && CurrentPixelScale() >= MinHeadPixelScale;
  LineType = LineTypes::ArrowForward;
  ArrangeLabels();
}

void TD3X::LoadFromXml(TXmlDocument& Xml)
{
  TDLine::LoadFromXml(Xml);
  // End goes in holding the defaults, so a component missing from the document keeps its default.
  // The values are reference units and are stored directly, without the scaling of SetPoint1.
  TVector4f End = DefaultStoredEnd1();
  ReadVector4(QStringLiteral("FVa"), End, End.X, End.Y, End.Z);
  Point1 = End;
  End = DefaultStoredEnd2();
  ReadVector4(QStringLiteral("FVb"), End, End.X, End.Y, End.Z);
  Point2 = End;
  LabUnit = ReadFloat(QStringLiteral("LabUnit"), 1);
  Rebuild(true);
}

void TD3X::SaveToXml(TXmlDocument& Xml)
{
  TDLine::SaveToXml(Xml);
  WriteVector4(QStringLiteral("FVa"), Point1);
  WriteVector4(QStringLiteral("FVb"), Point2);
  // A component at 0 is left out above; where reading assumes another value it is written too.
  const TVector4f End1 = DefaultStoredEnd1();
  const TVector4f End2 = DefaultStoredEnd2();
  // For a y axis, an FVa_y of 0 left out of the file would read back as -6.5.
  for (const auto& [Name, Value, Default] :
       {std::tuple{"FVa_x", Point1.X, End1.X}, std::tuple{"FVa_y", Point1.Y, End1.Y}, std::tuple{"FVa_z", Point1.Z, End1.Z},
        std::tuple{"FVb_x", Point2.X, End2.X}, std::tuple{"FVb_y", Point2.Y, End2.Y}, std::tuple{"FVb_z", Point2.Z, End2.Z}})
    if (Value == 0 && Default != 0)
      XmlNode.SetAttribute(QLatin1String(Name), FloatToStr(0));
  WriteFloat(QStringLiteral("LabUnit"), LabUnit, 1);
}

TVector4f TD3X::GetPoint1() const
{
  const float K = ReferenceFactor();
  return VectorMake(Point1.X * K, Point1.Y * K, Point1.Z * K, 0);
}

TVector4f TD3X::GetPoint2() const
{
  const float K = ReferenceFactor();
  return VectorMake(Point2.X * K, Point2.Y * K, Point2.Z * K, 0);
}

// Inverse of GetPoint1: takes model units at the current zoom and stores reference units, so a
// value set at one zoom must not be computed at another.
void TD3X::SetPoint1(const TVector4f& P)
{
  const float K = ReferenceFactor();
  Point1 = VectorMake(P.X / K, P.Y / K, P.Z / K, P.W);
}

void TD3X::SetPoint2(const TVector4f& P)
{
  const float K = ReferenceFactor();
  Point2 = VectorMake(P.X / K, P.Y / K, P.Z / K, P.W);
}

namespace {
// The flag of the page's first three axes (list order) := not the first one's, then each rebuilds.
void ToggleFlag(TPage& Page, bool TD3X::*Flag)
{
  QList<TD3X*> Axes;
  for (TShapeObj* Obj : Page.Objects())
    if (Obj->InheritsFrom(&TD3X::ClassInfo) && Axes.size() < 3)
      Axes.append(static_cast<TD3X*>(Obj));
  if (Axes.isEmpty())
    return;
  // Taking the first axis as the guide brings axes whose flags differ back to one state.
  const bool Show = !(Axes.first()->*Flag);
  for (TD3X* Axis : Axes) {
    Axis->*Flag = Show;
    // The flag takes effect only when the marks are remade, and with the zoom unchanged an
    // unforced call would do nothing.
    Axis->Rebuild(true);
  }
}
}  // namespace

void TD3X::ToggleTicks(TPage& Page)
{
  ToggleFlag(Page, &TD3X::ShowTicks);
}

void TD3X::ToggleTickValues(TPage& Page)
{
  ToggleFlag(Page, &TD3X::ShowTickValues);
}

// ---- TD3Y, TD3Z

TD3Y::TD3Y(const TShapeClass& Exact) : TD3X(Exact)
{
  // AxisIndex reads this letter, so it has to be set before the first Rebuild; otherwise the axis
  // would build its marks along x.
  AxisLetter = QStringLiteral("y");
  Point1 = VectorMake(0, -5.5f, 0);
  Point2 = VectorMake(0, 5.5f, 0);
  Text = QStringLiteral("Y轴");
  SetPenColor(0x8000);
}

void TD3Y::Recalc()
{
  TDLine::Recalc();
  const QString T = AxeTypeText();
  // Visibility is set again from the system's type on every recalculation, so a value set by other
  // means does not last.
  SetVisible(T != AxeTypes::NumberLine && T != AxeTypes::Polar);
}

TD3Z::TD3Z(const TShapeClass& Exact) : TD3X(Exact)
{
  AxisLetter = QStringLiteral("z");
  Point1 = VectorMake(0, 0, -5.5f);
  Point2 = VectorMake(0, 0, 5.5f);
  Text = QStringLiteral("z轴");
  // The colour value holds blue in its high byte and red in its low byte, so this is blue.
  SetPenColor(0xFF0000);
}

void TD3Z::Recalc()
{
  TDLine::Recalc();
  // An axis without a page counts as not being in space and is hidden.
  SetVisible(Page && Page->Is3D());
}
