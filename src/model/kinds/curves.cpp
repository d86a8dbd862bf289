/*
 * Samples curves from typed formulas and hands the points on for drawing. UpdateAppearance decides
 * whether a new pass is due, and UpdateLines picks the sampler by funtype. A sampler first turns
 * the range texts into xMin and xMax, then fixes PointCount, then opens the formulas with only the
 * free variable left in them, and finally fills Samples, from which the base trace builds its
 * pieces; each step uses the result of the one before. The implicit curve replaces that path: it
 * evaluates a grid, traces the zero contour and writes the nodes straight into piece 0, leaving
 * Samples alone.
 */
#include "model/kinds/curves.h"

#include "model/NumText.h"
#include "model/Services.h"
#include "model/kinds/formulas.h"
#include "model/kinds/formulapanels.h"

#include <algorithm>
#include <cmath>
#include <utility>

VEXLOR_REGISTER_SHAPE_CLASS(TD2Curve, TD2Trace);
VEXLOR_REGISTER_SHAPE_CLASS(TD2Edge, TD2Curve);

namespace {
const QString AxisX = QStringLiteral("x");
const QString AxisY = QStringLiteral("y");
const QString AxisZ = QStringLiteral("z");
}  // namespace

// ---- TD2Curve

TD2Curve::TD2Curve(const TShapeClass& Exact) : TD2Trace(Exact)
{
  if (Page) {
    Text = Page->NewName(QStringLiteral("曲线"), QStringLiteral("A1A2A3"));
  }
  FollowsVariables = true;
}

namespace {
// The new curve of Expression over -10 .. 10, AreaN 50, no area.
template <class T> T* WithExpression(T* Curve, const QString& AExpression)
{
  // The bounds are set as texts; xMin and xMax get their numbers from these when a pass runs.
  // funtype and SelfvarName are left for the caller, and until funtype names a type with a
  // sampler, TD2Curve::UpdateLines samples nothing.
  Curve->Expression = AExpression;
  Curve->xMaxS = QStringLiteral("10");
  Curve->xMinS = QStringLiteral("-10");
  Curve->AreaN = 50;
  Curve->ShowArea = false;
  return Curve;
}
}  // namespace

TD2Curve* TD2Curve::CreateWithExpression(const QString& AExpression)
{
  return WithExpression(new TD2Curve(), AExpression);
}

// ---- Sampling

bool TD2Curve::EvaluateBound(const QString& S, float& Value) const
{
  return TDCaculate::EvaluateText(S, Value, Page);
}

void TD2Curve::SetSampleWindow(const QString& Axis)
{
  if (!MainForm)
    return;
  // The window limits the computed coordinate, not the free one, so y = f(x) takes the vertical
  // edges. Without a main form the previous window stays. SampleExplicit and SampleParametric must
  // call this before their first AddSample.
  if (Axis == AxisX) {
    SampleWindowLow = MainForm->ViewBottom();
    SampleWindowHigh = MainForm->ViewTop();
  } else {
    SampleWindowLow = MainForm->ViewLeft();
    SampleWindowHigh = MainForm->ViewRight();
  }
}

void TD2Curve::ChoosePointCount(double Step, int MinCount)
{
  if (PointCountAuto) {
    // The clamp is done in double, before the cast, because a step count too large for int cannot
    // be converted. A parametric range 0 .. 1E9 gives 1E10 steps and ends at 100000. A reversed
    // range gives a negative count and ends at MinCount.
    const double Steps = RoundHalfEven((static_cast<double>(xMax) - xMin) / Step);
    PointCount = static_cast<int>(std::clamp(Steps, static_cast<double>(MinCount), static_cast<double>(MaxPointCount)));
  }
  // This also bounds a stored count when PointCountAuto is off. Zero and negative counts pass
  // through, so callers test for less than 1 before they divide by PointCount.
  PointCount = std::min(PointCount, MaxPointCount);
}

void TD2Curve::SampleExplicit(const QString& Axis)
{
  // Existence is taken away first and given back only at the exits beyond the bounds, so a bound
  // that fails to evaluate leaves the curve not existing. An empty count still exists, with no
  // samples.
  SetExist(false);
  if (!EvaluateBound(xMinS, xMin) || !EvaluateBound(xMaxS, xMax))
    return;
  // The range is cut to the viewer's size (not its position).
  if (MainForm) {
    const float W = PixelsToModel(static_cast<float>(MainForm->GLSceneViewer1.Width()));
    const float H = PixelsToModel(static_cast<float>(MainForm->GLSceneViewer1.Height()));
    xMax = std::min(xMax, W);
    xMin = xMin < 0 ? -std::min(-xMin, H) : std::min(xMin, H);
  }
  // The count has to come from the range after the cut, or a huge range would spread its steps far
  // outside the view. An uncut -10 .. 10 gives 20 / 0.05 = 400 steps; -5 .. 5 gives 200, raised to
  // 300.
  ChoosePointCount(ExplicitStep, ExplicitMinCount);
  Samples.clear();
  if (PointCount < 1) {
    SetExist(true);
    return;
  }
  const float Step = (xMax - xMin) / static_cast<float>(PointCount);
  SetSampleWindow(Axis);
  // With free variable x, the formula x^2 becomes @x^2. Measurement names are replaced while x is
  // held back, and only then is x marked, so the mark is the one name left open for the loop
  // below.
  const QString Marked = QLatin1Char('@') + SelfvarName;
  OpenY.BuildMarked(
      TDCaculate::ReplaceNameByText(TDCaculate::SubstituteNames(Expression, SelfvarName, Page), SelfvarName, Marked),
      QStringList{Marked});

  const bool AlongX = Axis == AxisX;
  const float MaxJump = std::fabs(SampleWindowHigh - SampleWindowLow);
  TAffineVector Prev = AffineVectorMake(0, 0, 0);
  bool PenUp = true;
  Samples.reserve(PointCount + 1);
  for (int I = 0; I <= PointCount; ++I) {
    double V = static_cast<double>(xMin) + static_cast<double>(I) * Step;
    // Both ends are moved slightly inward, in double. A range starting at 0 is first evaluated at
    // 1e-7, where 1/x still has a value.
    if (I == 0)
      V += 1e-7;
    if (I == PointCount)
      V -= 1e-8;
    const float Free = static_cast<float>(V);
    float F = 0;
    // A failed value adds no sample and leaves Prev and PenUp as they were.
    if (!OpenY.Evaluate(Free, F))
      continue;
    // The window tests the computed coordinate: x = f(y) samples with the roles exchanged and
    // puts them back.
    const auto Before = Samples.size();
    AddSample(Prev, PenUp, Free, F, 0, MaxJump);
    // For x = y^2 at y = 2, AddSample gets (2, 4) and the stored sample is turned into (4, 2). The
    // size test matters because AddSample may add nothing, and the swap would then undo the one
    // made on the sample before.
    if (!AlongX && Samples.size() > Before)
      std::swap(Samples.last().X, Samples.last().Y);
  }
  SetExist(true);
}

bool TD2Curve::StartPass(double AutoStep, float& Step)
{
  // Unlike in SampleExplicit, a bound with an error does not end the pass. Both bounds must be
  // evaluated before ChoosePointCount reads xMin and xMax.
  EvaluateBound(xMinS, xMin);
  EvaluateBound(xMaxS, xMax);
  // With a minimum of 0, an automatic count for an empty or reversed range is 0. The caller then
  // stops with Samples already emptied, so no old curve remains in them.
  ChoosePointCount(AutoStep, 0);
  Samples.clear();
  Step = PointCount < 1 ? 0 : (xMax - xMin) / static_cast<float>(PointCount);
  return PointCount >= 1;
}

void TD2Curve::SampleParametric()
{
  float Step = 0;
  if (!StartPass(ParametricStep, Step))
    return;
  OpenX.BuildWholeName(TDCaculate::SubstituteNames(xExpression, SelfvarName, Page), SelfvarName);
  OpenY.BuildWholeName(TDCaculate::SubstituteNames(Expression, SelfvarName, Page), SelfvarName);
  OpenZ.BuildWholeName(TDCaculate::SubstituteNames(zExpression, SelfvarName, Page), SelfvarName);
  TAffineVector Prev = AffineVectorMake(0, 0, 0);
  bool PenUp = true;
  SetSampleWindow(AxisX);
  Samples.reserve(PointCount + 1);
  for (int I = 0; I <= PointCount; ++I) {
    double T = static_cast<double>(xMin) + static_cast<double>(I) * Step;
    if (I == PointCount)
      T -= 1e-6;
    const float Free = static_cast<float>(T);
    float X = 0, Y = 0, Z = 0;
    // A coordinate with an error counts 0 (the evaluator answers 0 then).
    OpenX.Evaluate(Free, X);
    OpenY.Evaluate(Free, Y);
    OpenZ.Evaluate(Free, Z);
    AddSample(Prev, PenUp, X, Y, Z, 0);
  }
}

void TD2Curve::SamplePolar()
{
  float Step = 0;
  if (!StartPass(PolarStep, Step))
    return;
  SetSampleWindow(AxisX);
  OpenY.BuildWholeName(TDCaculate::SubstituteNames(Expression, SelfvarName, Page), SelfvarName);
  Samples.reserve(PointCount + 1);
  for (int I = 0; I <= PointCount; ++I) {
    // The last angle falls a millionth of a step short of xMax. From 0 to 6.28 there are 126
    // steps, so 127 samples.
    const double Steps = I == PointCount ? I - 1e-6 : I;
    const float Free = static_cast<float>(static_cast<double>(xMin) + Steps * Step);
    float Rho = 0;
    OpenY.Evaluate(Free, Rho);
    // A negative Rho lands on the opposite side of the origin: -1 at angle 0 gives (-1, 0).
    AppendSample(Rho * std::cos(Free), Rho * std::sin(Free), 0);
  }
}

void TD2Curve::UpdateLines()
{
  if (funtype == CurveTypes::ExplicitX)
    SampleExplicit(AxisX);
  else if (funtype == CurveTypes::ExplicitY)
    SampleExplicit(AxisY);
  else if (funtype == CurveTypes::Polar)
    SamplePolar();
  else if (funtype == CurveTypes::Parametric2D || funtype == CurveTypes::Parametric3D)
    SampleParametric();
  TD2Trace::UpdateLines();
}

// ---- Passes

void TD2Curve::Recalc()
{
  // The flag starts true, so the first Recalc runs a full UpdateAppearance, which then sets it
  // from the formulas. A curve that names no measurement skips later ones.
  if (FollowsVariables)
    UpdateAppearance();
}

bool TD2Curve::UsesMeasurement() const
{
  for (const QString* S : {&Expression, &xMinS, &xMaxS, &xExpression, &zExpression})
    if (TDCaculate::NameIsUsed(*S, Page))
      return true;
  return false;
}

void TD2Curve::UpdateAppearance()
{
  TD2Trace::UpdateAppearance();
  FollowsVariables = UsesMeasurement();
  // The flag is renewed just above, so a formula that has come to name a measurement is sampled in
  // this same pass. When none of the three conditions holds, no sampling is started here.
  if (FollowsVariables || (MainForm && MainForm->IsViewMoving()) || (Page && Page->Loading)) {
    const int Before = PieceCount();
    UpdateLines();
    // Pieces made just now take the curve's style at once, not a colour of their own.
    if (PieceCount() > Before)
      UpdateStyle();
  }
  const TDPanelFormu* Panel = FormulaPanel();
  if ((Page && Page->Loading) || (Panel && Panel->ShowAsValue))
    UpdateFormulaPanel();
  ExtendTail();
}

// ---- The formula panel

TDPanelFormu* TD2Curve::FormulaPanel() const
{
  auto* Panel = FunPanel.As<TDPanelFormu>();
  return Panel && IsInPage(Panel) ? Panel : nullptr;
}

void TD2Curve::UpdateFormulaPanel()
{
  TDPanelFormu* Panel = FormulaPanel();
  if (!Panel)
    return;
  const int Mode = funtype == CurveTypes::Parametric2D ? 2 : funtype == CurveTypes::Parametric3D ? 3 : 1;
  Panel->ShowCurve(Mode, this);
}

// ---- Texts

QString TD2Curve::RangeText() const
{
  const TDPanelFormu* Panel = FormulaPanel();
  return RangeText(Panel && Panel->ShowAsValue);
}

QString TD2Curve::RangeText(bool ValuesShown) const
{
  const auto Bound = [&](const QString& S) {
    float Value = 0;
    // A bound that names no measurement keeps its typed form even when values are shown: 1/3 stays
    // 1/3 and does not become a rounded decimal.
    if (!ValuesShown || !TDCaculate::NameIsUsed(S, Page))
      return S;
    EvaluateBound(S, Value);
    return FloatToStrRounded(Value, 2);
  };
  return Bound(xMinS) + QLatin1Char('<') + SelfvarName + QLatin1Char('<') + Bound(xMaxS);
}

QString TD2Curve::FormulaText(const QString& Axis, bool WithRange) const
{
  if (funtype == CurveTypes::Parametric2D || funtype == CurveTypes::Parametric3D) {
    if (Axis == AxisX)
      return QStringLiteral("x=") + xExpression;
    if (Axis == AxisY)
      return QStringLiteral("y=") + Expression;
    if (Axis == AxisZ)
      return QStringLiteral("z=") + zExpression;
    return {};
  }
  const QString Suffix = WithRange ? QStringLiteral(",  ") + RangeText() : QString();
  if (funtype == CurveTypes::Polar)
    return QStringLiteral("ρ=") + Expression + Suffix;
  if (funtype == CurveTypes::ExplicitX)
    return QStringLiteral("y=") + Expression + Suffix;
  if (funtype == CurveTypes::ExplicitY)
    return QStringLiteral("x=") + Expression + Suffix;
  return Expression + Suffix;
}

QString TD2Curve::GetValueText() const
{
  // A parametric curve yields just its "x=" line, because FormulaText returns before it adds the
  // range.
  return FormulaText(AxisX, true);
}

// ---- Keys

void TD2Curve::LoadFromXml(TXmlDocument& Xml)
{
  TD2Trace::LoadFromXml(Xml);
  Expression = ReadText(QStringLiteral("Expression"));
  xExpression = ReadText(QStringLiteral("xExpression"));
  zExpression = ReadText(QStringLiteral("zExpression"));
  funtype = ReadText(QStringLiteral("funtype"));
  SelfvarName = ReadText(QStringLiteral("SelfvarName"));
  // The reference is typed as a plain TShapeObj, so the class is checked here. An object of
  // another class is dropped, and a real panel learns its curve.
  if (auto* Panel = FunPanel.As<TDPanelFormu>())
    Panel->Curve = this;
  else
    FunPanel = nullptr;
}

void TD2Curve::SaveToXml(TXmlDocument& Xml)
{
  TD2Trace::SaveToXml(Xml);
  WriteText(QStringLiteral("Expression"), Expression);
  WriteText(QStringLiteral("xExpression"), xExpression);
  WriteText(QStringLiteral("zExpression"), zExpression);
  WriteText(QStringLiteral("funtype"), funtype);
  WriteText(QStringLiteral("SelfvarName"), SelfvarName);
}

// ---- TD2Edge

TD2Edge::TD2Edge(const TShapeClass& Exact) : TD2Curve(Exact)
{
  GridSize = BuildGridSize;
  Text = QStringLiteral("隐函数曲线");
  // Piece 0 has to exist from construction on, since UpdateLines writes through Output() without
  // testing it.
  TakePiece(0)->SplineMode = TLineSplineMode::lsmSegments;
}

TD2Edge* TD2Edge::CreateWithExpression(const QString& AExpression)
{
  return WithExpression(new TD2Edge(), AExpression);
}

QString TD2Edge::FunctionText() const
{
  // Without "=" the left side is empty and the right side is the whole text.
  const int P = Expression.indexOf(QLatin1Char('='));
  // x^2+y^2=4 gives x^2+y^2-4. The parentheses keep the signs right: y=x+1 must become y-(x+1), as
  // y-x+1 is another curve. Without "=", P is -1 and mid(0) takes the whole text; negating it
  // leaves the zero contour unchanged.
  const QString Left = P < 0 ? QString() : Expression.left(P);
  QString Right = Expression.mid(P + 1);
  if (Right.contains(QLatin1Char('-')) || Right.contains(QLatin1Char('+')))
    Right = QLatin1Char('(') + Right + QLatin1Char(')');
  return Left + QLatin1Char('-') + Right;
}

void TD2Edge::UpdateLines()
{
  if (!TDCaculate::EvaluateText(xMinS, xMin, Page) || !TDCaculate::EvaluateText(xMaxS, xMax, Page))
    return;
  // y is marked after "π" goes in and before the measurements' names do, so a measurement named y
  // leaves the curve's y alone as one named x leaves its x.
  const QString FreeX = QStringLiteral("x"), FreeY = QStringLiteral("y");
  const QString MarkX = QStringLiteral("@x"), MarkY = QStringLiteral("@y");
  QString T = TDCaculate::SubstituteNames(FunctionText(), FreeX, nullptr);
  T = TDCaculate::SubstituteNames(TDCaculate::ReplaceNameByText(T, FreeY, MarkY), FreeX, Page);
  // The order of the marks fixes the order of the values in At below: x first, then y.
  OpenF.BuildMarked(TDCaculate::ReplaceNameByText(T, FreeX, MarkX), QStringList{MarkX, MarkY});

  GridSize = BuildGridSize;
  constexpr int N = BuildGridSize;
  const double Bottom = MainForm ? MainForm->ViewBottom() : 0;
  const double Top = MainForm ? MainForm->ViewTop() : 0;
  const double DX = (static_cast<double>(xMax) - xMin) / N;
  const double DY = (Top - Bottom) / N;
  Grid.resize((N + 1) * (N + 1));
  for (int I = 0; I <= N; ++I)
    for (int J = 0; J <= N; ++J) {
      // One x per block of N + 1 entries, with y rising inside it: I = 1, J = 2 is entry 53. For
      // -10 .. 10, DX is 0.4.
      Geometry::TContourSample& S = Grid[I * (N + 1) + J];
      S.X = static_cast<float>(xMin + I * DX);
      S.Y = static_cast<float>(Bottom + J * DY);
      S.Z = 0;
      const float At[2] = {S.X, S.Y};
      if (!OpenF.Evaluate(At, S.V))
        S.V = 0;
    }

  Segments.clear();
  // A grid without area (an empty range, no view) draws nothing: its cells' segments would all
  // lie on one line.
  if (DX != 0 && DY != 0)
    Geometry::TraceContour(Grid.data(), N, Segments);
  Joiner.Join(Segments, Joined, ChainStarts);
  TGLLines* Drawn = Output();
  // AddNode appends, so the nodes of the previous build must go first or the contours would pile
  // up. This also empties the drawing when there are no segments.
  Drawn->ClearNodes();
  for (const TAffineVector& P : Joined)
    Drawn->AddNode(P);
}

bool TD2Edge::UsesMeasurement() const
{
  // xExpression and zExpression are not asked, because this curve's build reads neither.
  for (const QString& S : {FunctionText(), xMinS, xMaxS})
    if (TDCaculate::NameIsUsed(S, Page))
      return true;
  return false;
}

void TD2Edge::LoadFromXml(TXmlDocument& Xml)
{
  TD2Curve::LoadFromXml(Xml);
  GridSize = ReadIntDef(QStringLiteral("GridSize"), BuildGridSize);
  isTrace = ReadBool(QStringLiteral("isTrace"), false);
}

void TD2Edge::SaveToXml(TXmlDocument& Xml)
{
  TD2Curve::SaveToXml(Xml);
  WriteIntDef(QStringLiteral("GridSize"), GridSize);
  WriteBool(QStringLiteral("isTrace"), isTrace, false);
}
