/*
 * Computes conics from their stored parameters, together with the foci and directrices that depend
 * on them. Each curve's Recalc refills Samples, then calls TDTrace::UpdateLines to turn them into
 * pieces and TD2Trace::Recalc to finish; a W of 1 marks the first sample of a further piece. The
 * quadratic graph and the parabola share SampleAlong, while the ellipse and the hyperbola run
 * their own loops over an angle. Focus and directrix read the parameters straight from their
 * Curve, not from its samples, so their formulas must stay in step with the sampling here.
 */
#include "model/kinds/conics.h"

#include <chrono>
#include <cmath>
#include <random>

VEXLOR_REGISTER_SHAPE_CLASS(TDYuanZhuiCurve, TD2Trace);
VEXLOR_REGISTER_SHAPE_CLASS(TDTuoYuan, TDYuanZhuiCurve);
VEXLOR_REGISTER_SHAPE_CLASS(TDShuangQiLine, TDYuanZhuiCurve);
VEXLOR_REGISTER_SHAPE_CLASS(TDPaoWuLine, TDYuanZhuiCurve);
VEXLOR_REGISTER_SHAPE_CLASS(TDParabola, TDYuanZhuiCurve);
VEXLOR_REGISTER_SHAPE_CLASS(TDPointFocus, TDPoint);
VEXLOR_REGISTER_SHAPE_CLASS(TD2LineZhun, TDLine);

namespace {
constexpr double DegToRad = 3.14159265358979323846 / 180;
// Hyperbola samples nearer than this (in |cos t|) to a pole of 1/cos t are left out: their
// coordinates are of the order of 1e7 and their sign, so their branch, is not defined.
constexpr double PoleBound = 1e-6;
// Half the span of the free coordinate along which the quadratic graph and the parabola are drawn.
constexpr float GraphSpan = 5;

QString NewConicName(const TPage* Page, const QString& Base)
{
  return Page ? Page->NewName(Base, QStringLiteral("A1A2A3")) : Base;
}

// Any text other than the exact foci-on-y one answers false, so the ellipse and the focus point
// treat an unknown text as foci on x. The hyperbola tests both texts itself.
bool FociOnY(const TDYuanZhuiCurve& C)
{
  return C.JiaoDianPosition == ConicTexts::FociOnY;
}
}  // namespace

// ---- TDYuanZhuiCurve

TDYuanZhuiCurve::TDYuanZhuiCurve(const TShapeClass& Exact) : TD2Trace(Exact)
{
  // Also what an absent or empty key reads as (the page's default for the key).
  JiaoDianPosition = ConicTexts::FociOnX;
}

void TDYuanZhuiCurve::Assign(const TShapeObj& Source)
{
  TD2Trace::Assign(Source);
  // The static_cast below relies on this test. ClassInfo is the shared conic class here, so an
  // ellipse can hand its parameters to a hyperbola.
  if (!Source.InheritsFrom(&ClassInfo))
    return;
  const auto& From = static_cast<const TDYuanZhuiCurve&>(Source);
  a = From.a;
  b = From.b;
  Direction = From.Direction;
  JiaoDianPosition = From.JiaoDianPosition;
  ShowZhunXian = From.ShowZhunXian;
}

void TDYuanZhuiCurve::LoadFromXml(TXmlDocument& Xml)
{
  TD2Trace::LoadFromXml(Xml);
  // The defaults are virtual: an absent "a" reads as 5 for an ellipse and 3 for a hyperbola.
  // SaveToXml has to pass the same defaults.
  a = ReadFloat(QStringLiteral("a"), DefaultA());
  b = ReadFloat(QStringLiteral("b"), DefaultB());
  Direction = ReadText(QStringLiteral("Direction"));
  JiaoDianPosition = ReadText(QStringLiteral("JiaoDianPosition"));
  ShowZhunXian = ReadBool(QStringLiteral("ShowZhunXian"), false);
}

void TDYuanZhuiCurve::SaveToXml(TXmlDocument& Xml)
{
  TD2Trace::SaveToXml(Xml);
  WriteFloat(QStringLiteral("a"), a, DefaultA());
  WriteFloat(QStringLiteral("b"), b, DefaultB());
  WriteText(QStringLiteral("Direction"), Direction);
  WriteText(QStringLiteral("JiaoDianPosition"), JiaoDianPosition);
  WriteBool(QStringLiteral("ShowZhunXian"), ShowZhunXian, false);
}

template <class F> void TDYuanZhuiCurve::SampleAlong(int Count, F&& Point)
{
  Samples.clear();
  bool NewPiece = false;
  for (int I = 0; I <= Count; ++I) {
    const double T = -GraphSpan + 2.0 * GraphSpan * I / Count;
    double X = 0, Y = 0;
    // Tested after the cast to float, because a value can be finite in double and still overflow
    // the sample: 2.5e39 is dropped here.
    if (!Point(T, X, Y) || !std::isfinite(static_cast<float>(X)) || !std::isfinite(static_cast<float>(Y))) {
      // A gap before the first sample starts no new piece; only a gap after drawn samples does.
      NewPiece = !Samples.isEmpty();
      continue;
    }
    AppendSample(static_cast<float>(X), static_cast<float>(Y), 0);
    // Without this mark the samples on both sides of the gap would belong to one piece.
    if (NewPiece)
      Samples.last().W = 1;
    NewPiece = false;
  }
  TDTrace::UpdateLines();
  TD2Trace::Recalc();
}

// ---- TDTuoYuan

TDTuoYuan::TDTuoYuan(const TShapeClass& Exact) : TDYuanZhuiCurve(Exact)
{
  SampleCount = 160;
}

TDTuoYuan* TDTuoYuan::CreateWithAxes(float A, float B)
{
  // Sets only the axes and the name; the outline is sampled in Recalc.
  auto* E = new TDTuoYuan();
  E->a = A;
  E->b = B;
  E->Text = NewConicName(E->Page, QStringLiteral("椭圆"));
  return E;
}

void TDTuoYuan::Recalc()
{
  // Fewer than two samples cannot close a turn: at least 2 steps.
  const int N = std::max(SampleCount, 3);
  PointCount = N;
  // With 160 samples the step is 360 / 159, about 2.26 degrees. The loop below runs to N
  // inclusive, so I = 159 closes the turn at 360 and I = 160 overlaps the start by one step.
  const float Step = 360.0f / static_cast<float>(N - 1);
  const bool OnY = FociOnY(*this);
  Samples.clear();
  // Zero semi-axes give the segment or the point they span: every node stays finite.
  for (int I = 0; I <= N; ++I) {
    const double T = static_cast<double>(I * Step) * DegToRad;
    const double C = std::cos(T), S = std::sin(T);
    // The semi-axis a always lies along the axis of the foci. With a = 5 and b = 3 the first node
    // is (5, 0) for foci on x and (3, 0) for foci on y.
    if (OnY)
      AppendSample(static_cast<float>(b * C), static_cast<float>(a * S), 0);
    else
      AppendSample(static_cast<float>(a * C), static_cast<float>(b * S), 0);
  }
  TDTrace::UpdateLines();
  TD2Trace::Recalc();
}

// ---- TDShuangQiLine

TDShuangQiLine::TDShuangQiLine(const TShapeClass& Exact) : TDYuanZhuiCurve(Exact)
{
  SampleCount = 160;
  BoxLines = NewSceneNode<TGLLines>(Page ? Page->RootJin() : nullptr);
  BoxLines->LineWidth = 1;
  BoxLines->LineColor = ColorMake(0, 0, 1);
  // The loop mode closes the box, so four corners suffice and the first is not repeated.
  BoxLines->SplineMode = TLineSplineMode::lsmLoop;
  BoxLines->TagObject = this;
  AsymptoteLines = NewSceneNode<TGLLines>(Page ? Page->RootJin() : nullptr);
  AsymptoteLines->LineWidth = 1;
  AsymptoteLines->LineColor = ColorMake(1, 0, 0);
  // Each pair of nodes is a line of its own; a connected mode would join the end of one asymptote
  // to the start of the other.
  AsymptoteLines->SplineMode = TLineSplineMode::lsmSegments;
  AsymptoteLines->TagObject = this;
}

TDShuangQiLine::~TDShuangQiLine() = default;

TDShuangQiLine* TDShuangQiLine::CreateWithAxes(float A, float B)
{
  auto* H = new TDShuangQiLine();
  H->a = A;
  H->b = B;
  H->Text = NewConicName(H->Page, QStringLiteral("双曲线"));
  return H;
}

void TDShuangQiLine::Recalc()
{
  // Cleared before the early return, so that a hyperbola neither visible nor selected keeps no old
  // box, asymptotes or samples.
  BoxLines->ClearNodes();
  AsymptoteLines->ClearNodes();
  Samples.clear();
  if (!Visible && !Selected) {
    TDTrace::UpdateLines();
    TD2Trace::Recalc();
    return;
  }
  // Both texts are tested, so a text that is neither leaves the two branches empty.
  const bool OnX = JiaoDianPosition == ConicTexts::FociOnX;
  const bool OnY = FociOnY(*this);
  // Branch 0 (x < 0 on x, y > 0 on y) first, then the other branch as the second piece.
  QList<TVector4f> Second;
  // Angles from -90 to 270 degrees in steps of 3. The poles at -90, 90 and 270 are skipped, which
  // leaves 118 samples, 59 on each side of the pole at 90.
  for (int I = -30; I <= 90 && (OnX || OnY); ++I) {
    const double T = 3.0 * I * DegToRad;
    const double C = std::cos(T);
    if (std::fabs(C) < PoleBound)
      continue;
    const double Sec = 1 / C, Tan = std::tan(T);
    // Sec carries the coordinate along the axis of the foci and Tan the other one, which satisfies
    // the equation because sec² - tan² = 1.
    const float X = static_cast<float>(OnY ? b * Tan : a * Sec);
    const float Y = static_cast<float>(OnY ? a * Sec : b * Tan);
    // The branch is chosen by the sign of the computed coordinate, not by the angle. For positive
    // a, foci on x put the samples from 93 to 267 degrees first, and foci on y those from -87 to
    // 87.
    const bool First = OnY ? Y > 0 : X < 0;
    if (First)
      AppendSample(X, Y, 0);
    else
      Second.append(VectorMake(X, Y, 0, 0));
  }
  if (!Second.isEmpty()) {
    // Starts the second piece, so that no line is drawn from one branch to the other.
    Second.first().W = 1;
    Samples.append(Second);
  }
  TDTrace::UpdateLines();
  // U is the half extent along x and V along y. With a = 3 and b = 4, foci on x give corners (±3,
  // ±4) and asymptotes y = ±4x/3; foci on y give corners (±4, ±3) and y = ±3x/4.
  const float U = OnY ? b : a, V = OnY ? a : b;
  if (ShowBox) {
    BoxLines->AddNode(U, -V, 0);
    BoxLines->AddNode(U, V, 0);
    BoxLines->AddNode(-U, V, 0);
    BoxLines->AddNode(-U, -V, 0);
  }
  if (ShowJianJinLine) {
    // Both asymptotes run through opposite corners of the box, scaled by 100: for U = 3 and V = 4
    // the first goes from (-300, -400) to (300, 400).
    AsymptoteLines->AddNode(-100 * U, -100 * V, 0);
    AsymptoteLines->AddNode(100 * U, 100 * V, 0);
    AsymptoteLines->AddNode(-100 * U, 100 * V, 0);
    AsymptoteLines->AddNode(100 * U, -100 * V, 0);
  }
  // Selection alone is enough for sampling but not for these: a hidden, selected hyperbola keeps
  // its box and asymptotes hidden.
  BoxLines->Visible = Visible && Exist;
  AsymptoteLines->Visible = Visible && Exist;
  TD2Trace::Recalc();
}

void TDShuangQiLine::Assign(const TShapeObj& Source)
{
  TDYuanZhuiCurve::Assign(Source);
  if (!Source.InheritsFrom(&ClassInfo))
    return;
  // Only the flags are copied; the nodes of both line objects are rebuilt from them in Recalc.
  const auto& From = static_cast<const TDShuangQiLine&>(Source);
  ShowJianJinLine = From.ShowJianJinLine;
  ShowBox = From.ShowBox;
}

void TDShuangQiLine::LoadFromXml(TXmlDocument& Xml)
{
  TDYuanZhuiCurve::LoadFromXml(Xml);
  ShowJianJinLine = ReadBool(QStringLiteral("ShowJianJinLine"), false);
  ShowBox = ReadBool(QStringLiteral("ShowBox"), false);
}

void TDShuangQiLine::SaveToXml(TXmlDocument& Xml)
{
  TDYuanZhuiCurve::SaveToXml(Xml);
  WriteBool(QStringLiteral("ShowJianJinLine"), ShowJianJinLine, false);
  WriteBool(QStringLiteral("ShowBox"), ShowBox, false);
}

// ---- TDPaoWuLine

TDPaoWuLine::TDPaoWuLine(const TShapeClass& Exact) : TDYuanZhuiCurve(Exact)
{
  SampleCount = 160;
}

TDPaoWuLine* TDPaoWuLine::CreateWithCoefficients(float A, float B, float AC)
{
  auto* G = new TDPaoWuLine();
  G->a = A;
  G->b = B;
  G->C = AC;
  G->Text = NewConicName(G->Page, QStringLiteral("抛物线"));
  std::mt19937 Random(static_cast<unsigned>(std::chrono::system_clock::now().time_since_epoch().count()));
  // The upper bound is inclusive, so a channel reaches 254 at most and pure white cannot come up.
  std::uniform_int_distribution<int> Channel(0, 254);
  const int R = Channel(Random), Gr = Channel(Random), Bl = Channel(Random);
  // Red goes into the lowest byte and blue into the third, so red 254 alone is 0x0000FE.
  G->SetPenColor(static_cast<TColor>(R | (Gr << 8) | (Bl << 16)));
  return G;
}

void TDPaoWuLine::Recalc()
{
  SampleAlong(SampleCount, [this](double X, double& OutX, double& OutY) {
    OutX = X;
    // Evaluated in double from the nested form: a = 1, b = 1, C = 0 at X = -5 gives (-5 + 1) * -5
    // = 20. Values too large for a float are left to SampleAlong to drop.
    OutY = (a * X + b) * X + C;
    return true;
  });
}

void TDPaoWuLine::Assign(const TShapeObj& Source)
{
  TDYuanZhuiCurve::Assign(Source);
  if (Source.InheritsFrom(&ClassInfo))
    C = static_cast<const TDPaoWuLine&>(Source).C;
}

void TDPaoWuLine::LoadFromXml(TXmlDocument& Xml)
{
  TDYuanZhuiCurve::LoadFromXml(Xml);
  C = ReadFloat(QStringLiteral("C"), 0);
}

void TDPaoWuLine::SaveToXml(TXmlDocument& Xml)
{
  TDYuanZhuiCurve::SaveToXml(Xml);
  WriteFloat(QStringLiteral("C"), C, 0);
}

// ---- TDParabola

TDParabola::TDParabola(const TShapeClass& Exact) : TDYuanZhuiCurve(Exact)
{
  SampleCount = 160;
}

void TDParabola::Recalc()
{
  const QString& D = Direction;
  // A vertical parabola takes x as the free coordinate and a sideways one y, so that each free
  // value has exactly one point.
  const bool Vertical = D == ConicTexts::Up || D == ConicTexts::Down;
  const double Sign = D == ConicTexts::Down || D == ConicTexts::Left ? -1 : 1;
  const bool Known = Vertical || D == ConicTexts::Left || D == ConicTexts::Right;
  // P = 0 or an unknown opening has no parabola: nothing is drawn.
  SampleAlong(SampleCount, [&](double T, double& X, double& Y) {
    if (!Known || P == 0)
      return false;
    // With P = 2 and T = 4 this is 16 / 4 = 4, giving (4, 4) for Up and (-4, 4) for Left. A
    // negative P turns the opening round.
    const double Along = Sign * T * T / (2.0 * P);
    X = Vertical ? T : Along;
    Y = Vertical ? Along : T;
    return true;
  });
}

void TDParabola::Assign(const TShapeObj& Source)
{
  TDYuanZhuiCurve::Assign(Source);
  if (Source.InheritsFrom(&ClassInfo))
    P = static_cast<const TDParabola&>(Source).P;
}

void TDParabola::LoadFromXml(TXmlDocument& Xml)
{
  TDYuanZhuiCurve::LoadFromXml(Xml);
  P = ReadFloat(QStringLiteral("P"), 0);
}

void TDParabola::SaveToXml(TXmlDocument& Xml)
{
  TDYuanZhuiCurve::SaveToXml(Xml);
  WriteFloat(QStringLiteral("P"), P, 0);
}

// ---- TDPointFocus

TDPointFocus::TDPointFocus(const TShapeClass& Exact) : TDPoint(Exact) {}

TDPointFocus* TDPointFocus::CreateFromCurve(TDYuanZhuiCurve* ACurve, int AIndex)
{
  auto* F = new TDPointFocus();
  F->Curve = ACurve;
  F->PointIndex = AIndex;
  if (F->Page)
    F->Text = F->Page->NewName(QStringLiteral("F"), QStringLiteral("A1A2A3"));
  return F;
}

void TDPointFocus::Recalc()
{
  // Kept so that a result that is not finite can be undone below.
  const TVector4f Before = Position;
  if (TDYuanZhuiCurve* C = Curve) {
    const double A = C->a, B = C->b;
    // Only index 1 is the negative side; every other value, the default -1 included, gives the
    // positive one.
    const bool Negative = PointIndex == 1;
    const bool OnY = FociOnY(*C);
    auto PlaceOnAxis = [&](double Dist) {
      const float D = static_cast<float>(Negative ? -Dist : Dist);
      Position.X = OnY ? 0 : D;
      Position.Y = OnY ? D : 0;
    };
    // Compares the exact class, so a kind derived from one of these would leave the point in
    // place. The cast to TDParabola below rests on the same test.
    const TShapeClass* Kind = C->ClassType();
    // a = 5 and b = 3 give a focus at distance 4. The absolute value keeps the root real when b is
    // the larger, and the focus then still lies on the axis named by JiaoDianPosition.
    if (Kind == &TDTuoYuan::ClassInfo)
      PlaceOnAxis(std::sqrt(std::fabs(A * A - B * B)));
    else if (Kind == &TDShuangQiLine::ClassInfo)
      PlaceOnAxis(std::sqrt(A * A + B * B));
    else if (Kind == &TDParabola::ClassInfo) {
      // A parabola has a single focus, so PointIndex plays no part: P = 2 opening up puts it at
      // (0, 1).
      const float Half = static_cast<TDParabola*>(C)->P / 2;
      const QString& D = C->Direction;
      if (D == ConicTexts::Up)
        Position.X = 0, Position.Y = Half;
      else if (D == ConicTexts::Down)
        Position.X = 0, Position.Y = -Half;
      else if (D == ConicTexts::Left)
        Position.X = -Half, Position.Y = 0;
      else if (D == ConicTexts::Right)
        Position.X = Half, Position.Y = 0;
    }
  }
  // Parameters too large for single precision leave the point where it was.
  if (!IsFinitePoint(Position))
    Position = Before;
  // A hidden focus still gets its new Position above; only the point's own recalculation is
  // skipped.
  if (Visible)
    TDPoint::Recalc();
}

void TDPointFocus::LoadFromXml(TXmlDocument& Xml)
{
  TDPoint::LoadFromXml(Xml);
  // The key has a small i, unlike the directrix's "PointIndex"; changing its spelling would make
  // stored foci load as -1.
  PointIndex = ReadIntDef(QStringLiteral("Pointindex"), -1);
}

void TDPointFocus::SaveToXml(TXmlDocument& Xml)
{
  TDPoint::SaveToXml(Xml);
  // -1 is what an absent key reads as, so it need not be written.
  if (PointIndex != -1)
    WriteIntDef(QStringLiteral("Pointindex"), PointIndex);
}

// ---- TD2LineZhun

TD2LineZhun::TD2LineZhun(const TShapeClass& Exact) : TDLine(Exact) {}

void TD2LineZhun::Recalc()
{
  TDYuanZhuiCurve* C = Curve;
  // When any of these conditions fails, the two ends stay as they were and only the line's own
  // recalculation runs.
  if (C && C->ShowZhunXian && C->ClassType() == &TDParabola::ClassInfo) {
    const float Half = static_cast<TDParabola*>(C)->P / 2;
    const QString& D = C->Direction;
    // Without a range on y (yMin = yMax) a sideways directrix spans xMin .. xMax on y instead,
    // so that it keeps a direction.
    const bool NoYRange = yMin == yMax;
    // With yMin = yMax = 0 and x from -5 to 5, the directrix of a parabola opening right with P =
    // 2 runs from (-1, 5) to (-1, -5) instead of shrinking to a point.
    const float Low = NoYRange ? xMin : yMin, High = NoYRange ? xMax : yMax;
    // The directrix lies as far from the vertex as the focus, on the other side: P = 2 opening up
    // has its focus at y = 1 and this line at y = -1.
    if (D == ConicTexts::Up) {
      Point1 = VectorMake(xMin, -Half, 0);
      Point2 = VectorMake(xMax, -Half, 0);
    } else if (D == ConicTexts::Down) {
      Point1 = VectorMake(xMin, Half, 0);
      Point2 = VectorMake(xMax, Half, 0);
    } else if (D == ConicTexts::Left) {
      Point1 = VectorMake(Half, Low, 0);
      Point2 = VectorMake(Half, High, 0);
    } else if (D == ConicTexts::Right) {
      // Runs from High down to Low, the reverse of the Left case, so the line's direction differs
      // between the two openings.
      Point1 = VectorMake(-Half, High, 0);
      Point2 = VectorMake(-Half, Low, 0);
    }
  }
  // Comes after the ends are set, so that the line's recalculation works from the new ones.
  TDLine::Recalc();
}

void TD2LineZhun::LoadFromXml(TXmlDocument& Xml)
{
  TDLine::LoadFromXml(Xml);
  PointIndex = ReadIntDef(QStringLiteral("PointIndex"), -1);
}

void TD2LineZhun::SaveToXml(TXmlDocument& Xml)
{
  TDLine::SaveToXml(Xml);
  if (PointIndex != -1)
    WriteIntDef(QStringLiteral("PointIndex"), PointIndex);
}
