// The base of every circle, arc, sector and ring: a trace whose samples are the outline, plus a
// filled partial disk (Disk) for the inside when the brush is filled.
//
// The circle lies in its frame (a TFrame, copied to its Disk whenever it changes): Direction is
// the plane's normal (local z), Up the reference direction in the plane (local y) and
// Up x Direction the local x axis. Angles are in degrees, measured from Up towards x (clockwise
// seen from the tip of Direction): the point at angle a is Position + R (sin a x + cos a Up). The
// fill and the outline follow the same rule, so they coincide.
//
// The kinds only compute Position, R and the frame in UpdateCircle; sampling, fill, the formula
// texts of the angles and the inner radius, and the stored keys are the base's.
#pragma once

#include "model/kinds/traces.h"
#include "scene/Frame.h"

class TGLDisk;

class TDCircle : public TDTrace {
  VEXLOR_SHAPE_CLASS(TDCircle)
  explicit TDCircle(const TShapeClass& Exact = ClassInfo);
  ~TDCircle() override;

  // Fields, in their order of declaration.
  float CenterAngValue = 0;  // sweep in degrees; 360 is a full circle
  QString CenterAngStr;      // formula text of the sweep
  bool ArcMode = false;      // three-point circles: the sweep comes from the points
  // Every recalculation re-runs UpdateAppearance (the texts evaluated, the outline rebuilt).
  bool FollowsVariables = true;
  float InnerRadiusValue = 0;  // radius of a ring's hole (fill only)
  QString InnerRadiusStr;
  TVector4f Position = VectorMake(0, 0, 0);  // the centre
  float R = 0;
  TGLOwnedNode<TGLDisk> Disk;  // the fill, in the circle's frame
  QString Shape;            // stored and read back only
  float StarAngValue = 0;   // start angle in degrees
  QString StarAngStr;

  // The most outline segments drawn, whatever count a document gives.
  static constexpr int MaxPointCount = 100000;

  // The kinds' contract: set Position, R and the frame (and may set the sweep) from the defining
  // objects, then call this base version, which places the Disk at Position moved 0.1 away from
  // the camera. Called only from UpdateLines.
  virtual void UpdateCircle();

  // The circle's frame; only the setters below change it.
  const TFrame& Frame() const { return CircleFrame; }
  // The frame rules (Frame.h). Up := v normalised ((0, 1, 0) for a zero v) and Direction := its
  // part across the new Up; Direction := v normalised ((0, 0, 1) for a zero v) and Up := its part
  // across the new Direction. A vector that is not finite counts as zero.
  void SetFrameUp(const TVector4f& V);
  void SetFrameDirection(const TVector4f& V);
  // The turn angle the frame remembers (0 at creation; kept in -180..180). Setting a different
  // value turns Direction about Up by the difference; a value that is not finite changes nothing.
  float FrameTurnAngle() const;
  void SetFrameTurnAngle(float Degrees);

  // The sweep the outline and the fill show: above 360 reduced by whole turns to thousandths of a
  // degree ((Round(v * 1000) mod 360000) / 1000, so 400 gives 40 and 360 stays 360).
  static float ReducedSweep(float Sweep);

  void Recalc() override;
  void UpdateAppearance() override;
  void LoadFromXml(TXmlDocument& Xml) override;
  void SaveToXml(TXmlDocument& Xml) override;
  void UpdateLines() override;

private:
  TFrame CircleFrame;
  // The disk at Position, moved 0.1 away from the camera (in the frame of PieceLines).
  void PlaceDisk();
  // Radii and angles of the fill from the values the outline uses; no area when not Drawable.
  void ShapeDisk();
  // A radius above 0 and finite angles: there is an outline and a fill to show.
  bool Drawable() const;
  // Number of outline segments for the sweep: the automatic count, or the document's count
  // (bounded; a count of 0 or less takes the automatic one).
  int SegmentCount() const;
};
