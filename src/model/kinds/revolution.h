// Solids of revolution and the plain sphere of documents.
//
// A solid of revolution (TDRotateCube) turns a profile about an axis from a start angle over a
// sweep: the profile of listed points (TDRotateCubeByPoints) or of a curve's samples
// (TDRotateCubeByTrace). Its RevolutionBody, a revolution primitive under the 3D root, stands on
// the axis with its up direction along it and turns its nodes (radius, height along the axis)
// about its own up axis; angle 0 lies on the body's local x axis. With an axis line the nodes are
// the profile's distances from the line and heights along it from the line's first end; without
// one the body stands at the origin, upright, and turns the profile's own coordinates about the
// vertical. The surface alone (RotateFace) or the surface closed by two end faces.
//
// TDBall is a translucent sphere of a centre and a radius that only documents make.
#pragma once

#include "model/Page.h"
#include "model/ShapeObj.h"
#include "model/kinds/lines.h"
#include "model/kinds/points.h"
#include "model/kinds/traces.h"
#include "scene/Solids.h"

#include <optional>

class TDRotateCube : public TShapeObj {
  VEXLOR_SHAPE_CLASS(TDRotateCube)
  // Filled, a random colour (red, green and blue each uniformly in 0..254, drawn from the
  // program's generator reseeded by SolidSeedSource), alpha 0.9, a full turn of the surface alone,
  // named from "旋转体" ("A1A2A3" style).
  explicit TDRotateCube(const TShapeClass& Exact = ClassInfo);
  ~TDRotateCube() override;

  // Fields, in their order of declaration.
  TRef<TDLine> Axis{this, "Axis", TRefLoss::Clears};  // none: about the vertical through the origin
  TGLOwnedNode<TGLRevolutionSolid> RevolutionBody;
  float RotateAng = 360;   // the sweep in degrees; may be negative
  bool RotateFace = true;  // the surface alone; false: closed by the start and stop faces
  float SweepFactor = 1;   // multiplies RotateAng at the next UpdateAppearance, then returns to 1
  bool SmoothNode = false; // the profile is a cubic spline through the nodes
  float StarAng = 0;       // the start angle in degrees

  // The axis line's first end and unit direction; none without an axis line or for one without
  // a direction.
  bool AxisFrame(TVector4f& Origin, TVector4f& Dir) const;

  void SetSelected(bool Value) override;  // the body's front ambient: BrushColor while selected
  // Profile mode, parts, colours and the angles from the sweep (only with two nodes or more).
  void UpdateAppearance() override;
  // Keys "Alpha" (full precision), "StarAng", "RotateAng" (older documents: "MaxAng"),
  // "SmoothNode", "RotateFace"; the references after the common keys.
  void LoadFromXml(TXmlDocument& Xml) override;
  void SaveToXml(TXmlDocument& Xml) override;

protected:
  // The body upright at the origin: its frame without an axis line.
  void StandUpright();
  // Node of P about the axis through Origin along the unit Dir: (distance, height, 0); none for a
  // value that is not finite.
  static std::optional<TAffineVector> ProfileNode(const TVector4f& P, const TVector4f& Origin, const TVector4f& Dir);
  // The body's nodes become Nodes; a body that has them already is left as it is, so what is
  // drawn from it is not built again.
  void SetProfile(const QList<TAffineVector>& Nodes);
};

class TDRotateCubeByPoints : public TDRotateCube {
  VEXLOR_SHAPE_CLASS(TDRotateCubeByPoints)
  explicit TDRotateCubeByPoints(const TShapeClass& Exact = ClassInfo);

  // The solid of the points listed in PointData ("3-7-12-", indexes of the page).
  static TDRotateCubeByPoints* CreateFromPointData(const QString& PointData);

  TRefList<TDPoint> Points{this, "PointData"};  // the profile, in order

  // The labels of the listed points, joined without separator.
  void GetProfileNames(QString& S) const;

  // The nodes from the points; with an axis line angle 0 faces the point farthest from it.
  void Recalc() override;
  bool ParentsExist() const override;  // two points or more remain
};

class TDRotateCubeByTrace : public TDRotateCube {
  VEXLOR_SHAPE_CLASS(TDRotateCubeByTrace)
  explicit TDRotateCubeByTrace(const TShapeClass& Exact = ClassInfo) : TDRotateCube(Exact) {}

  static TDRotateCubeByTrace* CreateFromTrace(TDTrace* Trace);

  TRef<TDTrace> Trace{this, "Trace", TRefLoss::DeletesHolder};

  void Recalc() override;  // UpdateAppearance, then the base
  // The curve resampled, every sample a node (the piece marks ignored), then the base.
  void UpdateAppearance() override;
};

class TDBall : public TShapeObj {
  VEXLOR_SHAPE_CLASS(TDBall)
  // Radius 2, orange (1, 0.5, 0) with alpha 0.8.
  explicit TDBall(const TShapeClass& Exact = ClassInfo);
  ~TDBall() override;

  TGLOwnedNode<TGLSphere> BallSphere;  // 36 slices and stacks, translucent, tagged
  TVector4f Position = VectorMake(0, 0, 0);
  float r = 0;

  // The sphere at Position with radius r - 0.01 (none below 0.01; hidden for a value that is not
  // finite), coloured by BrushColor and Alpha.
  void UpdateAppearance() override;
  void Recalc() override {}
  // Keys "r", "Position_x" .. "Position_a".
  void LoadFromXml(TXmlDocument& Xml) override;
  void SaveToXml(TXmlDocument& Xml) override;
};
