/*
 * Sets up function graphs bound to a coordinate system, plus a line given by a point and a slope,
 * and reads and writes their parameters as XML. The graph constructors bind an axis from the
 * page's selection and most then take a fresh name from the page. Loading and saving run from the
 * base class down, each level adding its own keys after those of its parent. Drawing is left to
 * the base classes; only the power function and the sloped line first derive values here, an
 * exponent from text and two end points from the visible range.
 */
#include "model/kinds/graphs.h"

#include "model/NumText.h"

#include <cmath>

VEXLOR_REGISTER_SHAPE_CLASS(TD2Trace, TDTrace);
VEXLOR_REGISTER_SHAPE_CLASS(TDExp, TD2Trace);
VEXLOR_REGISTER_SHAPE_CLASS(TDExpLine, TDExp);
VEXLOR_REGISTER_SHAPE_CLASS(TDLogLine, TDExp);
VEXLOR_REGISTER_SHAPE_CLASS(TDMiExpLine, TDExp);
VEXLOR_REGISTER_SHAPE_CLASS(TDTriAngFun, TD2Trace);
VEXLOR_REGISTER_SHAPE_CLASS(TDSin, TDTriAngFun);
VEXLOR_REGISTER_SHAPE_CLASS(TDCos, TDTriAngFun);
VEXLOR_REGISTER_SHAPE_CLASS(TDTan, TDTriAngFun);
VEXLOR_REGISTER_SHAPE_CLASS(TDCtg, TDTriAngFun);
VEXLOR_REGISTER_SHAPE_CLASS(TD2LineK, TDLine);

namespace {
const QString NumberedStyle = QStringLiteral("A1A2A3");
// A factor (a, A, w, k) without its key: the value documents make the fixed graphs with.
constexpr float AbsentFactor = 1;

// Without a page there are no names to number against, so Base is returned as it is.
QString NewGraphName(const TPage* Page, const QString& Base)
{
  return Page ? Page->NewName(Base, NumberedStyle) : Base;
}
}  // namespace

// ---- TD2Trace

TD2Trace::TD2Trace(const TShapeClass& Exact) : TDTrace(Exact)
{
  BindAxe();
}

// Keeps an Axe that is already set, otherwise takes a selected TDAxe. If the result is not in the
// page, the axis system of a selected TD3X is tried. False means no usable axis was found.
bool TD2Trace::BindAxe()
{
  if (!Page)
    return false;
  if (!Axe)
    Axe = static_cast<TDAxe*>(Page->SelectedOfClass(&TDAxe::ClassInfo, 1));
  if (!IsInPage(Axe))
    if (auto* Axis = static_cast<TD3X*>(Page->SelectedOfClass(&TD3X::ClassInfo, 1)))
      Axe = Axis->Axe;
  return IsInPage(Axe);
}

void TD2Trace::LoadFromXml(TXmlDocument& Xml)
{
  TDTrace::LoadFromXml(Xml);
  xMaxS = ReadText(QStringLiteral("xMaxS"));
  xMinS = ReadText(QStringLiteral("xMinS"));
  ShowArea = ReadBool(QStringLiteral("ShowArea"), false);
  AreaN = ReadIntDef(QStringLiteral("AreaN"), -1);
}

void TD2Trace::SaveToXml(TXmlDocument& Xml)
{
  TDTrace::SaveToXml(Xml);
  WriteText(QStringLiteral("xMaxS"), xMaxS);
  WriteText(QStringLiteral("xMinS"), xMinS);
  WriteBool(QStringLiteral("ShowArea"), ShowArea, false);
  // -1 stands for an absent key on loading, so it is not written either.
  if (AreaN != -1)
    WriteIntDef(QStringLiteral("AreaN"), AreaN);
}

// ---- The exponential family

TDExp::TDExp(const TShapeClass& Exact) : TD2Trace(Exact) {}

void TDExp::LoadFromXml(TXmlDocument& Xml)
{
  TD2Trace::LoadFromXml(Xml);
  a = ReadFloat(QStringLiteral("a"), AbsentFactor);
}

void TDExp::SaveToXml(TXmlDocument& Xml)
{
  TD2Trace::SaveToXml(Xml);
  WriteFloat(QStringLiteral("a"), a, AbsentFactor);
}

TDExpLine::TDExpLine(const TShapeClass& Exact) : TDExp(Exact)
{
  Text = NewGraphName(Page, QStringLiteral("指数函数"));
}

TDLogLine::TDLogLine(const TShapeClass& Exact) : TDExp(Exact)
{
  Text = NewGraphName(Page, QStringLiteral("对数函数"));
}

TDMiExpLine::TDMiExpLine(const TShapeClass& Exact) : TDExp(Exact)
{
  Text = NewGraphName(Page, QStringLiteral("幂函数"));
}

// Sets a from a fraction in S: "2/4" gives 0.5, "/4" gives 0.25 and "3/" gives 3. Without a slash,
// with an unreadable part or with a zero denominator, a keeps its value.
void TDMiExpLine::ReadExponent()
{
  const int Slash = S.indexOf(u'/');
  if (Slash < 0)
    return;
  // An empty part counts 1.
  const auto Part = [](const QString& T, double& V) { return T.isEmpty() ? (V = 1, true) : StrToFloat(T, V); };
  double P = 1, Q = 1;
  if (!Part(S.left(Slash), P) || !Part(S.mid(Slash + 1), Q) || Q == 0)
    return;
  // The quotient is formed in double; one too large for a float must not reach a.
  const float Value = static_cast<float>(P / Q);
  if (std::isfinite(Value))
    a = Value;
}

// The exponent is read first because the base class draws with a. While S holds a valid fraction,
// it overrides any a set elsewhere.
void TDMiExpLine::UpdateLines()
{
  ReadExponent();
  TDExp::UpdateLines();
}

void TDMiExpLine::LoadFromXml(TXmlDocument& Xml)
{
  TDExp::LoadFromXml(Xml);
  S = ReadText(QStringLiteral("S"));
}

void TDMiExpLine::SaveToXml(TXmlDocument& Xml)
{
  TDExp::SaveToXml(Xml);
  WriteText(QStringLiteral("S"), S);
}

// ---- The trigonometric family

TDTriAngFun::TDTriAngFun(const TShapeClass& Exact) : TD2Trace(Exact) {}

// The parameters pass between any two kinds of this family, such as sine to cosine; from any other
// source only the base part is taken.
void TDTriAngFun::Assign(const TShapeObj& Source)
{
  TD2Trace::Assign(Source);
  if (!Source.InheritsFrom(&ClassInfo))
    return;
  const auto& From = static_cast<const TDTriAngFun&>(Source);
  A = From.A;
  w = From.w;
  x0 = From.x0;
}

void TDTriAngFun::LoadFromXml(TXmlDocument& Xml)
{
  TD2Trace::LoadFromXml(Xml);
  A = ReadFloat(QStringLiteral("A"), AbsentFactor);
  w = ReadFloat(QStringLiteral("w"), AbsentFactor);
  // An absent key leaves x0 as it was, unlike the factors, which fall back to 1.
  x0 = ReadFloat(QStringLiteral("x0"), x0);
}

void TDTriAngFun::SaveToXml(TXmlDocument& Xml)
{
  TD2Trace::SaveToXml(Xml);
  WriteFloat(QStringLiteral("A"), A, AbsentFactor);
  WriteFloat(QStringLiteral("w"), w, AbsentFactor);
  WriteFloat(QStringLiteral("x0"), x0);
}

TDSin::TDSin(const TShapeClass& Exact) : TDTriAngFun(Exact)
{
  Text = NewGraphName(Page, QStringLiteral("正弦曲线"));
}

TDCos::TDCos(const TShapeClass& Exact) : TDTriAngFun(Exact)
{
  Text = NewGraphName(Page, QStringLiteral("余弦曲线"));
}

TDTan::TDTan(const TShapeClass& Exact) : TDTriAngFun(Exact)
{
  // A name already set by a base constructor is kept.
  if (Text.isEmpty())
    Text = NewGraphName(Page, QStringLiteral("正切曲线"));
}

TDCtg::TDCtg(const TShapeClass& Exact) : TDTriAngFun(Exact)
{
  Text = NewGraphName(Page, QStringLiteral("余切曲线"));
}

// ---- TD2LineK

TD2LineK::TD2LineK(const TShapeClass& Exact) : TDLine(Exact)
{
  LineType = LineTypes::Segment;
  Text = QStringLiteral("直线");
}

// Stores only the point and slope; the end points are computed in Recalc.
TD2LineK* TD2LineK::CreateWithSlope(float X0, float Y0, float K)
{
  auto* Line = new TD2LineK();
  Line->x0 = X0;
  Line->y0 = Y0;
  Line->k = K;
  return Line;
}

void TD2LineK::Recalc()
{
  // Steep lines run from yMin to yMax, flat ones from xMin to xMax, so k = 0 is never a divisor.
  // With k = 2 through (1, 0) and yMin = -10, Point1 is (-4, -10).
  if (std::fabs(k) >= 1) {
    Point1 = VectorMake((yMin - y0) / k + x0, yMin, 0);
    Point2 = VectorMake((yMax - y0) / k + x0, yMax, 0);
  } else {
    Point1 = VectorMake(xMin, (xMin - x0) * k + y0, 0);
    Point2 = VectorMake(xMax, (xMax - x0) * k + y0, 0);
  }
  // Comes last, so that the base class works with the new end points.
  TDLine::Recalc();
}

void TD2LineK::LoadFromXml(TXmlDocument& Xml)
{
  TDLine::LoadFromXml(Xml);
  k = ReadFloat(QStringLiteral("k"), AbsentFactor);
  x0 = ReadFloat(QStringLiteral("x0"), x0);
  y0 = ReadFloat(QStringLiteral("y0"), y0);
}

void TD2LineK::SaveToXml(TXmlDocument& Xml)
{
  TDLine::SaveToXml(Xml);
  WriteFloat(QStringLiteral("k"), k, AbsentFactor);
  WriteFloat(QStringLiteral("x0"), x0);
  WriteFloat(QStringLiteral("y0"), y0);
}
