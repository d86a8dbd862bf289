// Ruled surfaces: the surface swept by segments from one point to every point of a curve (a
// cone-like fan over the curve) or between the points at equal fractions of two curves (a ruled
// band). The surface follows its sources: every recalculation takes n + 1 points at equal steps
// of each curve's samples (Geometry::RuledFan, RuledStrip) and rebuilds a translucent mesh with
// normals; while the surface is selected its rulings are drawn as red segments.
//
// Both defining objects are parents: deleting either deletes the surface. A surface that cannot be
// built (n below 1, a curve of fewer than two samples) shows nothing and does not exist until it
// can be.
#pragma once

#include "model/ShapeObj.h"
#include "model/geometry/Vec3.h"
#include "model/kinds/traces.h"
#include "scene/Scene.h"

#include <vector>

class TDPlaneCurve : public TShapeObj {
  VEXLOR_SHAPE_CLASS(TDPlaneCurve)
  // Named "曲面", filled, pen red, brush blue, alpha 0.5, n 10; the mesh and the rulings under
  // the 3D root.
  explicit TDPlaneCurve(const TShapeClass& Exact = ClassInfo);
  ~TDPlaneCurve() override;

  // Fields (the stored references first, in the order they are written).
  TRef<TShapeObj> Obj{this, "Obj", TRefLoss::DeletesHolder};  // the apex (a TDPoint) or the first curve (a TDTrace)
  TRef<TDTrace> Curve{this, "Curve", TRefLoss::DeletesHolder};  // the second curve
  bool AutoN = false;  // the dialog's "自动" box; stored and read back only
  TGLOwnedNode<TGLLines> RulingLines;  // red segments, width 1, not pickable, shown while selected
  TGLOwnedNode<TGLMesh> SurfaceMesh;   // translucent, no face culled, tagged with the surface
  int n = 10;  // divisions: n + 1 points of each curve (at most Geometry::MaxRuledDivisions are used)

  // Whether the surface is drawn at all: visible, existing and Alpha above this.
  static constexpr float MinShownAlpha = 0.05f;

  // A fan when Obj is a point, a strip when it is a curve; nothing changes otherwise.
  void Recalc() override;
  // Colours, wire frame for a brush that is not filled, and what is shown.
  void UpdateAppearance() override;
  // Both references hold and Obj is a point or a curve.
  bool ParentsExist() const override;
  // The common keys and "Obj", "Curve", then "n" (always; read as -1 when absent, which builds
  // nothing) and "AutoN" (only when true).
  void LoadFromXml(TXmlDocument& Xml) override;
  void SaveToXml(TXmlDocument& Xml) override;

private:
  // The samples of Trace turned from the frame of its line container into that of the 3D root.
  std::vector<Geometry::TVec3> SamplesOf(const TDTrace& Trace) const;
  // The mesh of the fan or the strip, in BrushColor with Alpha.
  void Build();
  TVector4f VertexColor() const;
  bool SurfaceShown() const;
  // The mesh while SurfaceShown, the rulings while also selected; Recalc changes Exist, so both
  // follow at once (a drag recalculates without refreshing).
  void ShowParts();
};
