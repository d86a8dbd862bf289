// The integral region: the area between two curves over an interval shaded as a row of equal
// strips, the picture of a Riemann sum. n strips of equal width lie between the end points PointL
// and PointR; each reaches from the lower (or left) boundary curve to the upper (or right) one at
// the strip's middle, where the boundary's sample polyline crosses the strip's probe line
// (Geometry::StripCrossings). With UpDown the strips stand upright and the interval runs along x;
// without it they lie across and the interval runs along y.
//
// The strips are rebuilt only by UpdateAppearance (the page's refresh) and by the strip-count
// animation through BuildStrips; Recalc leaves them. The region names nothing it samples itself:
// it reads its boundaries' samples as the curves made them.
#pragma once

#include "model/kinds/points.h"
#include "model/kinds/traces.h"

class TGLMesh;

class TDPlaneJiFen : public TShapeObj {
  VEXLOR_SHAPE_CLASS(TDPlaneJiFen)
  // Named 积分阴影, red outline, blue filled strips at alpha 0.5, no boundaries yet.
  explicit TDPlaneJiFen(const TShapeClass& Exact = ClassInfo);
  ~TDPlaneJiFen() override;

  // Fields, in their order of declaration.
  TRef<TDTrace> CurveTop{this, "CurveTop", TRefLoss::DeletesHolder};        // upper or right boundary
  TRef<TDTrace> CurveBottom{this, "CurveBottom", TRefLoss::DeletesHolder};  // lower or left boundary
  TRef<TDPoint> PointL{this, "PointL", TRefLoss::DeletesHolder};            // the interval's ends
  TRef<TDPoint> PointR{this, "PointR", TRefLoss::DeletesHolder};
  int n = 10;           // strips; a document without "n" reads -1, drawn as one strip
  bool AutoN = false;   // n follows the interval: one strip per 0.1 units
  bool UpDown = true;   // upright strips along x (true) or lying strips along y
  float Fraction = 1;   // share of n the next UpdateAppearance draws; 1 again after it
  TGLOwnedNode<TGLMesh> StripMesh;     // the strips as quads, pickable through the tag
  TGLOwnedNode<TGLLines> StripOutline;  // the strips' edges while selected

  // Rebuilds the strips for the share F of n: ceil(F n) strips (Geometry::StripCount) spanning
  // the whole interval. Nothing is built unless both boundaries and both ends are in the page,
  // or while an end is not finite or the interval has no width (a zero-width strip is not drawn).
  void BuildStrips(float F);
  // Where the line x = Probe.x (IntersectVertical) or y = Probe.y (IntersectHorizontal) crosses
  // Curve's samples, searched from StartIndex by Geometry::ProbeCrossing, with Curve taken as the
  // top boundary when it is CurveTop and as the bottom one otherwise. False, Hit unchanged, when
  // the line misses it.
  bool IntersectVertical(const TVector4f& Probe, const TDTrace* Curve, TVector4f& Hit, int& StartIndex) const;
  bool IntersectHorizontal(const TVector4f& Probe, const TDTrace* Curve, TVector4f& Hit, int& StartIndex) const;

  // Colours, polygon mode and visibility, then BuildStrips(Fraction) and Fraction := 1.
  void UpdateAppearance() override;
  void Recalc() override {}
  // The references, then "n" (always; absent reads -1), "AutoN", "UpDown" (written when false).
  void LoadFromXml(TXmlDocument& Xml) override;
  void SaveToXml(TXmlDocument& Xml) override;

private:
  bool Intersect(const TVector4f& Probe, const TDTrace* Curve, bool Vertical, TVector4f& Hit, int& StartIndex) const;
};
