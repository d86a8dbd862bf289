// Function graphs that belong to a coordinate system.
//
// TD2Trace binds a graph to the page's coordinate system (TDAxe) and keeps the range texts of the
// free variable; the formula curves and the conics derive from it. The fixed function graphs
// (exponential, logarithmic and power functions of base or exponent a; sine, cosine, tangent and
// cotangent graphs y = A f(w x + x0)) only hold their parameters for their equation label and for
// documents: they draw no curve of their own. TD2LineK, the line of given slope, is read from the
// same documents.
#pragma once

#include "model/kinds/axes.h"
#include "model/kinds/lines.h"
#include "model/kinds/traces.h"

#include <QString>

class TD2Trace : public TDTrace {
  VEXLOR_SHAPE_CLASS(TD2Trace)
  // The trace, bound to the selected coordinate system (BindAxe).
  explicit TD2Trace(const TShapeClass& Exact = ClassInfo);

  // Fields, in their order of declaration (the range texts xMinS, xMaxS and their values are the
  // trace's).
  bool ShowArea = false;  // stored only
  int AreaN = -1;         // stored only; written when not -1, so every value reads back
  // The coordinate system; a bound graph goes with it, a free one (nil) stays.
  TRef<TDAxe> Axe{this, "Axe", TRefLoss::DeletesHolderWhenSet};

  // Axe := the first selected coordinate system when none is bound, else the system of the first
  // selected axis. Whether Axe is in the page.
  bool BindAxe();

  // The trace's keys, then "xMaxS", "xMinS", "ShowArea" and "AreaN" (default -1).
  void LoadFromXml(TXmlDocument& Xml) override;
  void SaveToXml(TXmlDocument& Xml) override;
};

// The exponential family with base or exponent a ("a"). Documents make it with a = 1.
class TDExp : public TD2Trace {
  VEXLOR_SHAPE_CLASS(TDExp)
  explicit TDExp(const TShapeClass& Exact = ClassInfo);
  // A graph of class T with base A (CreateWithBase).
  template <class T = TDExp> static T* CreateWithBase(float A)
  {
    T* Graph = new T();
    Graph->a = A;
    return Graph;
  }

  float a = 1;

  void LoadFromXml(TXmlDocument& Xml) override;
  void SaveToXml(TXmlDocument& Xml) override;
};

// y = a^x, named 指数函数1, 指数函数2 ...
class TDExpLine : public TDExp {
  VEXLOR_SHAPE_CLASS(TDExpLine)
  explicit TDExpLine(const TShapeClass& Exact = ClassInfo);
};

// y = log_a x, named 对数函数1 ...
class TDLogLine : public TDExp {
  VEXLOR_SHAPE_CLASS(TDLogLine)
  explicit TDLogLine(const TShapeClass& Exact = ClassInfo);
};

// y = x^a with the exponent also kept as a fraction text S ("S"), named 幂函数1 ...
class TDMiExpLine : public TDExp {
  VEXLOR_SHAPE_CLASS(TDMiExpLine)
  explicit TDMiExpLine(const TShapeClass& Exact = ClassInfo);

  QString S;

  // a := p / q from S around its first "/" (an empty part is 1). Without "/", with a part that is
  // not a number, or with q = 0, a stays as it is: the text comes from documents and dialogs.
  void ReadExponent();
  // ReadExponent, then the trace's pieces.
  void UpdateLines() override;
  void LoadFromXml(TXmlDocument& Xml) override;
  void SaveToXml(TXmlDocument& Xml) override;
};

// The trigonometric family y = A f(w x + x0), x0 in degrees ("A", "w", "x0").
class TDTriAngFun : public TD2Trace {
  VEXLOR_SHAPE_CLASS(TDTriAngFun)
  explicit TDTriAngFun(const TShapeClass& Exact = ClassInfo);
  // A graph of class T with those parameters (CreateWithParams); documents pass 1, 1, 0.
  template <class T> static T* CreateWithParams(float AA, float AW, float AX0)
  {
    T* Graph = new T();
    Graph->A = AA;
    Graph->w = AW;
    Graph->x0 = AX0;
    return Graph;
  }

  float A = 1;
  float w = 1;
  float x0 = 0;

  void Assign(const TShapeObj& Source) override;  // and A, w, x0
  void LoadFromXml(TXmlDocument& Xml) override;
  void SaveToXml(TXmlDocument& Xml) override;
};

class TDSin : public TDTriAngFun {  // 正弦曲线1 ...
  VEXLOR_SHAPE_CLASS(TDSin)
  explicit TDSin(const TShapeClass& Exact = ClassInfo);
};

class TDCos : public TDTriAngFun {  // 余弦曲线1 ...
  VEXLOR_SHAPE_CLASS(TDCos)
  explicit TDCos(const TShapeClass& Exact = ClassInfo);
};

class TDTan : public TDTriAngFun {  // 正切曲线1 ... while the object has no name
  VEXLOR_SHAPE_CLASS(TDTan)
  explicit TDTan(const TShapeClass& Exact = ClassInfo);
};

class TDCtg : public TDTriAngFun {  // 余切曲线1 ...
  VEXLOR_SHAPE_CLASS(TDCtg)
  explicit TDCtg(const TShapeClass& Exact = ClassInfo);
};

// The segment of the line y = k (x - x0) + y0 ("k", "x0", "y0") between the trace's range bounds:
// at y = yMin and y = yMax when |k| >= 1, else at x = xMin and x = xMax. Named 直线.
class TD2LineK : public TDLine {
  VEXLOR_SHAPE_CLASS(TD2LineK)
  // k = 1 through the origin (what documents make).
  explicit TD2LineK(const TShapeClass& Exact = ClassInfo);
  static TD2LineK* CreateWithSlope(float X0, float Y0, float K);

  float k = 1;
  float x0 = 0;
  float y0 = 0;

  // The two ends, then the line's recalculation.
  void Recalc() override;
  // The line's keys, then "k", "x0", "y0".
  void LoadFromXml(TXmlDocument& Xml) override;
  void SaveToXml(TXmlDocument& Xml) override;
};
