// Coordinate systems: the origin point TDAxe with the system's type and polar grid, and its three
// axes TD3X, TD3Y and TD3Z.
//
// An axis is a line with an arrowhead, tick marks and value labels. Its two ends are kept in
// reference units (the pixels of the reference zoom 54), so the axis keeps its length on the
// screen whatever the zoom; the tick spacing is chosen from fixed tables by the zoom, and the axes
// hand their extent and spacing to the main window's grid, whose steps are the snap steps.
// Sizes given in pixels below are divided by the main window's PixelScale.
#pragma once

#include "model/kinds/lines.h"
#include "model/kinds/points.h"

#include <QList>
#include <QString>

#include <numbers>

class TGLAbsoluteHUDText;
class TGLLines;

// The texts of AxeType.
namespace AxeTypes {
inline const QString Numeric = QStringLiteral("数坐标系");
inline const QString NumberLine = QStringLiteral("数轴");
inline const QString Polar = QStringLiteral("极坐标系");
inline const QString Radian = QStringLiteral("弧度坐标系");
inline const QString Degree = QStringLiteral("角度坐标系");
}  // namespace AxeTypes

// The origin "O" of a coordinate system (a point, FontSize 18).
class TDAxe : public TDPoint {
  VEXLOR_SHAPE_CLASS(TDAxe)
  explicit TDAxe(const TShapeClass& Exact = ClassInfo);
  ~TDAxe() override;  // frees the polar grid with its lines

  // Fields, in their order of declaration.
  QString AxeType = AxeTypes::Numeric;
  // Grey lines (anti-aliased, width 1, nodes not drawn) under the page's 3D root; hidden at
  // creation. Its child lines are the grid.
  TGLOwnedNode<TGLLines> PolarGrid;
  // The system the main window's show/hide command made: its axes take fixed colours.
  bool WorldAxe = false;

  static constexpr int PolarCircleCount = 10;
  static constexpr int PolarSpokeCount = 24;

  // Deletes the grid's lines; for the polar type shows the grid with circles of radius 1 to 10 and
  // 24 spokes of length 10, every 15 degrees.
  void BuildPolarGrid();
  // A circle of radius R about the origin in z = 0: 61 nodes at 6-degree steps, cubic spline.
  void AddPolarCircle(float R);

  // The point's keys, then "WorldAxe" (only when set) and "AxeType" (when not empty). Reading
  // builds the polar grid of the type read.
  void LoadFromXml(TXmlDocument& Xml) override;
  void SaveToXml(TXmlDocument& Xml) override;

private:
  // A grey line object under Parent (a node of its own without a parent).
  TGLLines* NewGridLines(TGLBaseSceneObject* Parent) const;
};

// The x axis, and the base of the y and z axes.
class TD3X : public TDLine {
  VEXLOR_SHAPE_CLASS(TD3X)
  // The line with a shown arrowhead (red, height 0.3, bottom radius 0.07), FontSize 16, named
  // "X轴", red pen, ends (-6.5, 0, 0) and (6.7, 0, 0).
  explicit TD3X(const TShapeClass& Exact = ClassInfo);
  ~TD3X() override;  // frees the labels and the tick marks

  // A new axis of class T bound to Axe, rebuilt without force.
  template <class T = TD3X> static T* CreateForAxe(TDAxe* Axe)
  {
    T* Axis = new T();
    Axis->Axe = Axe;
    Axis->Rebuild(false);
    return Axis;
  }

  // Fields, in their order of declaration.
  float TickStep = 1;  // spacing of whole ticks and value labels
  float PiStep = std::numbers::pi_v<float> / 2;  // pi / divisor: the spacing of the x axis of the radian and degree types
  bool ShowTicks = false;       // not stored
  bool ShowTickValues = false;  // not stored
  TRef<TDAxe> Axe{this, "Axe", TRefLoss::DeletesHolder, TRefNil::WrittenAsMinusOne};
  TGLLines* TickLines = nullptr;  // segments, black, a child of MainLine
  // The value labels and their parts (children of MainLine, the parts children of their label).
  QList<TGLAbsoluteHUDText*> Labels;
  float LabUnit = 1;  // stored and read back only
  bool DragPositiveEnd = false;
  bool DragNegativeEnd = false;
  QString AxisLetter = QStringLiteral("x");

  // The spacing tables, largest spacing first.
  static const float StepTable[19];
  static const float DivisorTable[16];
  // The most tick marks and labels one axis builds.
  static constexpr int MaxMarks = 2000;
  // Below this PixelScale the arrowhead is hidden.
  static constexpr float MinHeadPixelScale = 4;

  // 0, 1 or 2 by AxisLetter.
  int AxisIndex() const;
  // PiStep := pi / the first divisor d with PixelScale / d < 40 for the x axis of the radian and
  // degree types; else TickStep := the first step s with s * PixelScale < 100. Kept when none
  // qualifies.
  void ChooseStep();
  // ChooseStep; unless the zoom moved by less than 5 % from InitialPixelScale and Force is false:
  // the z axis makes the current zoom the reference, the labels and ticks are built anew and the
  // grid is fed.
  void Rebuild(bool Force);
  // Whole ticks 12 pixels long and half ticks 6 pixels long, up to 16.2 pixels short of the
  // arrowhead and within the viewer width; none unless ShowTicks.
  void BuildTicks(float Step);
  // A label at every whole step but 0, while ShowTickValues.
  void BuildLabels(float Step);
  // A multiple Num / Den of pi at (X, Y, Z) in the Symbol fonts: the main part ("p", "3p" ...,
  // underlined as a fraction bar when Den > 1) with the denominator and the minus sign as parts.
  void AddPiLabel(int Num, int Den, float X, float Y, float Z);
  static int Gcd(int A, int B);  // Euclid, not negative
  static void ReduceFraction(int& Num, int& Den);
  // Moves a label part by its tag (1 whole multiple of pi, 10 numerator, 2 denominator, 3 and 30
  // minus signs); other labels stay.
  void PlaceLabel(TGLAbsoluteHUDText* Label) const;
  // Whether window pixel (X, Y) grabs an end (within 1.3 units); sets the two drag flags.
  bool HitEnd(int X, int Y);

  // Toggles the tick marks (or the tick values) of the page's first three axes, the first axis's
  // flag inverted and given to all, and rebuilds each with force.
  static void ToggleTicks(TPage& Page);
  static void ToggleTickValues(TPage& Page);

  void SetVisible(bool Value) override;
  // Moves the grabbed end along the axis to the mouse, no nearer the origin than 0.3 reference
  // units.
  void DragTo(int X, int Y) override;
  void UpdateAppearance() override;
  // The line's keys, then "FVa", "FVb" (the stored ends) and "LabUnit"; reading rebuilds
  // with force.
  void LoadFromXml(TXmlDocument& Xml) override;
  void SaveToXml(TXmlDocument& Xml) override;
  // The stored ends scaled by 54 / PixelScale, and back.
  TVector4f GetPoint1() const override;
  TVector4f GetPoint2() const override;
  void SetPoint1(const TVector4f& P) override;
  void SetPoint2(const TVector4f& P) override;

protected:
  // The ends a document without FVa and FVb gives.
  virtual TVector4f DefaultStoredEnd1() const { return VectorMake(-6.5f, 0, 0); }
  virtual TVector4f DefaultStoredEnd2() const { return VectorMake(6.7f, 0, 0); }
  // The x axis of the radian and degree types.
  bool UsesPiStep() const;
  QString AxeTypeText() const;
  // The text of the label at e.
  QString LabelTextAt(float E) const;

private:
  // Marks run from -|first end| to |second end| less 16.2 pixels (short of the arrowhead).
  void MarkRange(float& Lo, float& Hi) const;
  void ClearLabels();
  // PlaceLabel and the font scale Round(FontSize * 0.9) / 32 on every label.
  void ArrangeLabels();
  // A black, not pickable label part under Parent.
  TGLAbsoluteHUDText* NewLabel(TGLBaseSceneObject* Parent, const QString& S) const;
  // The grid's sampling of this axis's coordinate: the ends and the step.
  void FeedGrid(float Step) const;
  // The ends in scene coordinates, from the origin point's sphere; false without one.
  bool AxisEnds(TVector4f& End1, TVector4f& End2) const;
};

// The y axis: "Y轴", green pen, ends (0, -5.5, 0) and (0, 5.5, 0); hidden for the number line and
// polar types.
class TD3Y : public TD3X {
  VEXLOR_SHAPE_CLASS(TD3Y)
  explicit TD3Y(const TShapeClass& Exact = ClassInfo);
  void Recalc() override;

protected:
  TVector4f DefaultStoredEnd1() const override { return VectorMake(0, -6.5f, 0); }
  TVector4f DefaultStoredEnd2() const override { return VectorMake(0, 6.5f, 0); }
};

// The z axis: "z轴", blue pen, ends (0, 0, -5.5) and (0, 0, 5.5); shown only on 3D pages.
class TD3Z : public TD3X {
  VEXLOR_SHAPE_CLASS(TD3Z)
  explicit TD3Z(const TShapeClass& Exact = ClassInfo);
  void Recalc() override;

protected:
  TVector4f DefaultStoredEnd1() const override { return VectorMake(0, 0, -6.5f); }
  TVector4f DefaultStoredEnd2() const override { return VectorMake(0, 0, 6.5f); }
};
