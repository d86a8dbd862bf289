// Screen panels that show equations: the formula panel of a formula curve (TDPanelFormu) and the
// equation label of a line, circle, conic or function graph (TDFunFx).
//
// A formula panel shows its curve's equation as typed: one line, or for a parametric curve a
// braced system of the coordinate lines with the range of the free variable below them. Its texts
// change only when the curve hands itself over (ShowCurve, from TD2Curve::UpdateFormulaPanel);
// its own passes only lay it out. The panel does not store its curve: the curve stores the panel
// ("FunPanel") and links it back when it is read, so the panel goes with its curve.
//
// An equation label computes its text from the current geometry or parameters of the object it
// belongs to, in a fixed form per kind, and goes with that object. Numbers are written in the
// general form of formulas; "rounded" means to 2 decimals, halves to even.
#pragma once

#include "model/kinds/curves.h"
#include "model/kinds/panels.h"

#include <QString>

class TDPanelFormu : public TDPanel {
  VEXLOR_SHAPE_CLASS(TDPanelFormu)
  // Named 函数式1, 函数式2 ..., Times New Roman at 24, showing nothing yet.
  explicit TDPanelFormu(const TShapeClass& Exact = ClassInfo);

  // Not stored; set by ShowCurve and by the curve that reads this panel as its FunPanel.
  TRef<TD2Curve> Curve{this, nullptr, TRefLoss::DeletesHolder};
  int Mode = 0;              // 0 nothing shown yet, 1 one line, 2 parametric plane curve, 3 space curve
  bool ShowAsValue = false;  // range bounds that name measurements are shown as values
  bool ShowFanWei = true;    // the range of the free variable is shown
  // Children of HudText (which carries the single line, or the "x=" line of a system); made when
  // a mode first needs them and kept while it does.
  TGLHUDText* Brace = nullptr;  // "{" in the large formula font
  TGLHUDText* YLine = nullptr;
  TGLHUDText* ZLine = nullptr;
  TGLHUDText* RangeLine = nullptr;

  // Takes the texts of ACurve for AMode (the lines of TD2Curve::FormulaText and RangeText), then
  // Layout.
  void ShowCurve(int AMode, TD2Curve* ACurve);
  // Places, colours and scales the lines by FontSize and measures the hit box (Width is 2.5 times
  // the widest line). Nothing in mode 0.
  void Layout();

  void Recalc() override;  // UpdateAppearance
  // The Roman font, then Layout; DisplayText is not used.
  void UpdateAppearance() override;
  // The panel's keys, then "ShowAsValue" and "ShowFanWei" (written only when off).
  void LoadFromXml(TXmlDocument& Xml) override;
  void SaveToXml(TXmlDocument& Xml) override;

private:
  // The child Line showing S (made with the given font when missing).
  TGLHUDText* EnsureLine(TGLHUDText*& Line, TGLBitmapFont* Font, const QString& S);
  void DropLine(TGLHUDText*& Line);
};

class TDFunFx : public TDPanel {
  VEXLOR_SHAPE_CLASS(TDFunFx)
  explicit TDFunFx(const TShapeClass& Exact = ClassInfo);
  // The label of Obj: no image, Times New Roman at 24, named Obj's name + "方程".
  static TDFunFx* CreateForObject(TShapeObj* Obj);

  // The object whose equation is shown; the label goes with it.
  TRef<TShapeObj> FunLine{this, "FunLine", TRefLoss::DeletesHolder};

  // The equation of Obj in its kind's form; "方程不存在" for a line, circle or parabola that does
  // not exist (or a number that is not finite); Previous for a kind that has no equation form.
  static QString EquationOf(TShapeObj* Obj, const QString& Previous);

  // DisplayText := EquationOf(FunLine); shown by the panel while visible.
  void Recalc() override;
};
