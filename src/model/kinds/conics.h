// Conic sections in standard position about the origin of the coordinate system, with their foci
// and directrices.
//
// TDYuanZhuiCurve holds the parameters every conic shares: the semi-axes (or the coefficients) a
// and b, the opening Direction of a parabola, the side JiaoDianPosition of the foci and whether the
// directrix is computed. The ellipse and the hyperbola sample their outline into the trace's
// Samples (the hyperbola's second branch is the trace's second piece); the quadratic graph
// y = a x² + b x + C and the parabola of parameter P are sampled over the free coordinate from -5
// to 5. A focus point and a directrix line follow their conic and go with it.
#pragma once

#include "model/kinds/graphs.h"

#include <QString>

namespace ConicTexts {
inline const QString FociOnX = QStringLiteral("在x轴");
inline const QString FociOnY = QStringLiteral("在y轴");
inline const QString Up = QStringLiteral("向上");
inline const QString Down = QStringLiteral("向下");
inline const QString Left = QStringLiteral("向左");
inline const QString Right = QStringLiteral("向右");
}  // namespace ConicTexts

class TDYuanZhuiCurve : public TD2Trace {
  VEXLOR_SHAPE_CLASS(TDYuanZhuiCurve)
  explicit TDYuanZhuiCurve(const TShapeClass& Exact = ClassInfo);

  float a = 0;
  float b = 0;
  QString Direction;
  QString JiaoDianPosition;
  bool ShowZhunXian = false;

  void Assign(const TShapeObj& Source) override;  // and the conic's parameters
  // The graph's keys, then "a", "b", "Direction", "JiaoDianPosition", "ShowZhunXian". a and b are
  // read and written against the kind's own defaults (DefaultA, DefaultB).
  void LoadFromXml(TXmlDocument& Xml) override;
  void SaveToXml(TXmlDocument& Xml) override;

protected:
  virtual float DefaultA() const { return 0; }
  virtual float DefaultB() const { return 0; }
  // Samples := the curve at the free coordinates -5 .. 5 of Count + 1 steps through F (which
  // answers false for no point), then the trace's pieces and its recalculation.
  template <class F> void SampleAlong(int Count, F&& Point);
};

// The ellipse x²/a² + y²/b² = 1 (foci on x) or x²/b² + y²/a² = 1 (foci on y), named 椭圆1 ...
class TDTuoYuan : public TDYuanZhuiCurve {
  VEXLOR_SHAPE_CLASS(TDTuoYuan)
  explicit TDTuoYuan(const TShapeClass& Exact = ClassInfo);
  static TDTuoYuan* CreateWithAxes(float A, float B);

  // SampleCount + 1 nodes at t = i · 360 / (SampleCount - 1) degrees, then the trace's recalculation.
  void Recalc() override;

protected:
  float DefaultA() const override { return 5; }
  float DefaultB() const override { return 3; }
};

// The hyperbola x²/a² - y²/b² = 1 (foci on x) or y²/a² - x²/b² = 1 (foci on y), named 双曲线1 ...
// Its box (corners (±u, ±v)) and asymptotes (100 semi-axes long) are drawn when asked.
class TDShuangQiLine : public TDYuanZhuiCurve {
  VEXLOR_SHAPE_CLASS(TDShuangQiLine)
  explicit TDShuangQiLine(const TShapeClass& Exact = ClassInfo);
  ~TDShuangQiLine() override;
  static TDShuangQiLine* CreateWithAxes(float A, float B);

  bool ShowJianJinLine = false;
  bool ShowBox = false;
  TGLOwnedNode<TGLLines> BoxLines;       // width 1, blue, closed loop
  TGLOwnedNode<TGLLines> AsymptoteLines;  // width 1, red, one segment per pair of nodes

  // The branches (piece 0 and piece 1), the box and the asymptotes; nothing is sampled while the
  // hyperbola is neither visible nor selected.
  void Recalc() override;
  void Assign(const TShapeObj& Source) override;  // and the two flags
  void LoadFromXml(TXmlDocument& Xml) override;   // and "ShowJianJinLine", "ShowBox"
  void SaveToXml(TXmlDocument& Xml) override;

protected:
  float DefaultA() const override { return 3; }
  float DefaultB() const override { return 4; }
};

// The quadratic graph y = a x² + b x + C ("C"), named 抛物线1 ..., in a pen colour at random.
class TDPaoWuLine : public TDYuanZhuiCurve {
  VEXLOR_SHAPE_CLASS(TDPaoWuLine)
  explicit TDPaoWuLine(const TShapeClass& Exact = ClassInfo);
  static TDPaoWuLine* CreateWithCoefficients(float A, float B, float C);

  float C = 0;

  void Recalc() override;
  void Assign(const TShapeObj& Source) override;
  void LoadFromXml(TXmlDocument& Xml) override;
  void SaveToXml(TXmlDocument& Xml) override;

protected:
  float DefaultA() const override { return 1; }
  float DefaultB() const override { return 1; }
};

// The parabola x² = ±2Py ("向上", "向下") or y² = ±2Px ("向左", "向右"), P ("P").
class TDParabola : public TDYuanZhuiCurve {
  VEXLOR_SHAPE_CLASS(TDParabola)
  explicit TDParabola(const TShapeClass& Exact = ClassInfo);

  float P = 0;

  void Recalc() override;
  void Assign(const TShapeObj& Source) override;
  void LoadFromXml(TXmlDocument& Xml) override;
  void SaveToXml(TXmlDocument& Xml) override;
};

// Focus Pointindex (1 the negative side, 2 the other) of its conic, named F1, F2 ...
class TDPointFocus : public TDPoint {
  VEXLOR_SHAPE_CLASS(TDPointFocus)
  explicit TDPointFocus(const TShapeClass& Exact = ClassInfo);
  static TDPointFocus* CreateFromCurve(TDYuanZhuiCurve* ACurve, int AIndex);

  TRef<TDYuanZhuiCurve> Curve{this, "Curve", TRefLoss::DeletesHolder};
  int PointIndex = -1;  // key "Pointindex"

  // The focus of an ellipse, hyperbola or parabola (other conics leave the point; z is kept), then
  // the point's recalculation while visible.
  void Recalc() override;
  void LoadFromXml(TXmlDocument& Xml) override;
  void SaveToXml(TXmlDocument& Xml) override;
};

// The directrix of a parabola whose ShowZhunXian is on; other conics leave the line.
class TD2LineZhun : public TDLine {
  VEXLOR_SHAPE_CLASS(TD2LineZhun)
  explicit TD2LineZhun(const TShapeClass& Exact = ClassInfo);

  TRef<TDYuanZhuiCurve> Curve{this, "Curve", TRefLoss::DeletesHolder};
  int PointIndex = -1;  // stored only ("PointIndex")

  // The two ends, then the line's recalculation.
  void Recalc() override;
  void LoadFromXml(TXmlDocument& Xml) override;
  void SaveToXml(TXmlDocument& Xml) override;
};
