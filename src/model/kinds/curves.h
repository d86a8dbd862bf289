// Formula curves: an explicit function y = f(x) or x = f(y), a polar equation ρ = f(θ), or a
// parametric curve in the plane or in space, drawn from the formulas the user typed.
//
// Each pass substitutes the measurement names once and leaves only the free variable open
// (TOpenFormula); every sample then puts in the variable's value and evaluates. The range of the free variable is given
// by two formula texts, so it can follow measurements and variables. Explicit curves are cut to
// the view: samples beyond the window lift the pen, and the curve resamples while the view moves.
// A sample with a mathematical error is left out of an explicit curve and counts 0 in the others.
//
// An implicit curve F(x, y) = a (TD2Edge) samples the difference of the two sides on a grid of
// 50 x 50 cells over its x range and the view's height and draws the zero contour (marching
// squares, model/geometry/Contours.h) as separate segments, joined so that touching ones follow
// each other.
#pragma once

#include "model/geometry/Contours.h"
#include "model/kinds/formulas.h"
#include "model/kinds/graphs.h"

#include <QSet>
#include <QString>

#include <vector>

class TDPanelFormu;

// The texts of funtype.
namespace CurveTypes {
inline const QString ExplicitX = QStringLiteral("直角坐标方程1");  // y = f(x)
inline const QString ExplicitY = QStringLiteral("直角坐标方程2");  // x = f(y)
inline const QString Polar = QStringLiteral("极坐标方程");          // ρ = f(θ), θ in radians
inline const QString Parametric2D = QStringLiteral("参数方程2D");   // x(t), y(t), z = 0
inline const QString Parametric3D = QStringLiteral("参数方程3D");   // x(t), y(t), z(t)
inline const QString Implicit = QStringLiteral("隐函数");           // F(x, y) = a
}  // namespace CurveTypes

class TD2Curve : public TD2Trace {
  VEXLOR_SHAPE_CLASS(TD2Curve)
  // The bound trace named 曲线1, 曲线2 ..., with empty formulas, following variables.
  explicit TD2Curve(const TShapeClass& Exact = ClassInfo);
  // A curve of Expression over -10 .. 10 (AreaN 50, no area); the dialog sets the rest.
  static TD2Curve* CreateWithExpression(const QString& AExpression);

  // Fields, in their order of declaration.
  QString Expression;   // f(x), f(y), ρ(θ), y(t), or F(x, y) of an implicit curve
  QString xExpression;  // x(t) of a parametric curve
  QString zExpression;  // z(t) of a parametric curve
  QString funtype;      // one of CurveTypes
  QString SelfvarName;  // the free variable as written in the range text (x, t, θ ...)
  // The formula panel (a TDPanelFormu, the class checked when read); the curve links it back.
  TRef<TShapeObj> FunPanel{this, "FunPanel", TRefLoss::Clears};
  bool FollowsVariables = true;   // a formula or range text names a measurement

  // Steps of PointCountAuto.
  static constexpr double ExplicitStep = 0.05;
  static constexpr int ExplicitMinCount = 300;
  static constexpr double PolarStep = 0.05;
  static constexpr double ParametricStep = 0.1;
  // The most steps one pass takes, whatever the range or the stored PointCount: a range from a
  // document (0 < t < 1E9) cannot hang the program. A count below 1 samples nothing.
  static constexpr int MaxPointCount = 100000;

  // The sampler of funtype, then the trace's pieces; nothing of its own for other types.
  void UpdateLines() override;
  void Recalc() override;  // UpdateAppearance while FollowsVariables
  // FormulaText("x", with the range).
  QString GetValueText() const override;
  // The trace's styles; FollowsVariables := UsesMeasurement; a resample while following, while the
  // view moves or while the page loads; the panel's texts while the page loads or while the panel
  // shows values; the trail step.
  void UpdateAppearance() override;
  // The bound trace's keys, then "Expression", "xExpression", "zExpression", "funtype",
  // "SelfvarName"; a "FunPanel" that is no formula panel reads as none, a formula panel is linked
  // back to this curve.
  void LoadFromXml(TXmlDocument& Xml) override;
  void SaveToXml(TXmlDocument& Xml) override;

  // The formula panel, when it is set and in the page.
  TDPanelFormu* FormulaPanel() const;
  // The panel takes this curve's texts (TDPanelFormu::ShowCurve): mode 2 for a parametric plane
  // curve, 3 for a space curve, 1 for the others. Nothing without a panel in the page.
  void UpdateFormulaPanel();

  // "y=", "x=" or "ρ=" and Expression (the implicit formula alone), with ",  " and RangeText() when
  // WithRange; a parametric curve gives the line of Axis ("x", "y" or "z") without range.
  QString FormulaText(const QString& Axis, bool WithRange) const;
  // low<var<high; with ValuesShown a bound that names a measurement is written as its current
  // value rounded to 2 decimals. Without argument ValuesShown is whether the formula panel shows
  // values.
  QString RangeText(bool ValuesShown) const;
  QString RangeText() const;
  // Some measurement of the page is named in Expression, the range texts, xExpression or zExpression.
  virtual bool UsesMeasurement() const;
  // The window AddSample applies: the view's height for Axis "x", its width for any other.
  void SetSampleWindow(const QString& Axis);

  // The samplers (each first empties Samples, then evaluates the range).
  // y = f(x) for Axis "x", x = f(y) for "y": not existing while a bound does not evaluate; the
  // range cut to the viewer's size; the window test on the computed coordinate.
  void SampleExplicit(const QString& Axis);
  void SampleParametric();
  void SamplePolar();

private:
  // PointCount by the step when PointCountAuto (at least MinCount), bounded by MaxPointCount.
  void ChoosePointCount(double Step, int MinCount);
  // The range of a parametric or polar pass (a bound with an error counts 0), PointCount and the
  // step; Samples emptied. False when the count leaves nothing to sample.
  bool StartPass(double AutoStep, float& Step);
  // The bound's value through the formula road; false after a mathematical error.
  bool EvaluateBound(const QString& S, float& Value) const;

  TOpenFormula OpenX, OpenY, OpenZ;
};

// The implicit curve F(x, y) = a, named 隐函数曲线. Its only sampling is the build (UpdateLines):
// the contour goes into piece 0, drawn as separate segments (each pair of nodes one segment);
// the trace's samples, its other pieces, the companion copies and the tubes stay empty.
class TD2Edge : public TD2Curve {
  VEXLOR_SHAPE_CLASS(TD2Edge)
  explicit TD2Edge(const TShapeClass& Exact = ClassInfo);
  // An implicit curve of the equation AExpression over -10 .. 10, as TD2Curve::CreateWithExpression.
  static TD2Edge* CreateWithExpression(const QString& AExpression);

  // Cells per side of every build.
  static constexpr int BuildGridSize = 50;

  int GridSize = BuildGridSize;  // stored and read ("GridSize"); every build sets it to 50
  bool isTrace = false;          // stored and read only

  // F: the left side minus the right side of the first "=" (the right side in parentheses when
  // it holds "+" or "-"); without "=", the negation of Expression.
  QString FunctionText() const;
  // The range (a bound with a mathematical error stops the build and the drawn contour stays);
  // F with the measurements' values, x and y left open; the grid over the range and the view's
  // height, a sample with an error counting 0; the cells' segments, joined, into piece 0.
  void UpdateLines() override;
  // Some measurement of the page is named in F or the range texts ("=" is no operator, so the r
  // of x^2+y^2=r^2 is a name only in F).
  bool UsesMeasurement() const override;
  // The drawn contour: piece 0.
  TGLLines* Output() const { return Piece(0); }
  // The index in Output of the first node of each joined chain, from the last build.
  const std::vector<int>& Chains() const { return ChainStarts; }
  // F as the last build parsed it (tests: whether its samples take the text road).
  const TOpenFormula& OpenFunction() const { return OpenF; }

  // The curve's keys, then "GridSize" (default 50) and "isTrace" (default false).
  void LoadFromXml(TXmlDocument& Xml) override;
  void SaveToXml(TXmlDocument& Xml) override;

private:
  TOpenFormula OpenF;
  std::vector<Geometry::TContourSample> Grid;  // (BuildGridSize + 1)^2, made once
  std::vector<TAffineVector> Segments;         // the cells' segments before the join
  std::vector<TAffineVector> Joined;
  std::vector<int> ChainStarts;
  Geometry::TSegmentJoiner Joiner;
};
