// The construction commands of the "作图" menu (with the line pop-up's point-on-line item and the
// fitted curves of "坐标系"): each
// turns the selection into new dependent objects through the kinds' constructors, or tells its
// fixed message and changes nothing. They run in the frame of CommandRunner.h; the table at the
// end binds the menu items and buttons to them with their closing passes.
//
// Selection: "two points" means the first and second selected TDPoint in selection order (any
// point kind and the axes' origin), further selected objects are ignored; the same for lines
// (TDLine), curves (TDTrace), circles (TDCircle), polygon faces (TDPlaneNPoint) and plane faces
// (TDPlaneDrawer). The centroids read the window's click list instead, the face fill the
// selection order list.
#pragma once

#include "ui/commands/CommandRunner.h"

#include <span>

class TDCircle;
class TDLine;
class TDPoint;

namespace Construction {

// Division points at k / N (k = 1 .. N - 1): per k each selected two-point line in selection
// order, then the first two selected points. Nothing for N below 2.
void DivisionPoints(TCommandRun& Run, int N);
// The same with the count typed into the input box ("4" when it is cancelled); a count that is
// not an integer, or above MaxDivisions, is refused with a message.
void DivisionPointsAsked(TCommandRun& Run);
inline constexpr int MaxDivisions = 100;

// Two lines that meet: their point; else two curves: one point per crossing. Then, unless two
// lines did not meet, the line-plane point when a line and a plane face are selected.
void Intersection(TCommandRun& Run);
// The point where the first line meets the first plane face. Tell: the message when either is
// missing.
void LinePlaneIntersection(TCommandRun& Run, bool Tell);
// A free point at the mean of the clicked points (at least two), not linked to them.
void FreeCentroid(TCommandRun& Run);
// The centroid that follows the clicked points (at least three), in click order.
void TrackedCentroid(TCommandRun& Run);
// A point on every selected line or other curve, in page list order.
void PointsOnObjects(TCommandRun& Run);

void ConnectingSegment(TCommandRun& Run);  // two points
void ParallelLine(TCommandRun& Run);       // a point and a line
void AngleBisector(TCommandRun& Run);      // three points, the second the vertex
// The two tangent points from a point to a circle and the two-point lines to them; refused for a
// point on the circle by construction. The lines made by the commands take the constructor's line
// type; only the connecting segment is set to a segment.
void Tangents(TCommandRun& Run);
// From a point off the line: its foot and the line to it. Through a point on the line (by
// construction), on a plane page: a perpendicular across the line between two erected points; on a
// space page refused.
void Perpendicular(TCommandRun& Run);
// The foot from the first point on the plane of the next three points, else on the first polygon
// face, else on the first plane face, and the line to it.
void PerpendicularToFace(TCommandRun& Run);

void CircleCentreAndPoint(TCommandRun& Run);   // two free points
void CircleCentreAndRadius(TCommandRun& Run);  // a measurement and a point
void CircleThrough3Points(TCommandRun& Run);   // three points, the full circle
void ArcThrough3Points(TCommandRun& Run);      // three points, the arc

// A spring of 10 coils of radius 1 from the first point to the second.
void Spring(TCommandRun& Run);
// The fitted curve in Mode (TDTraceBezier::BezierMode or SplineModeText) through every selected
// point in selection order (at least three).
void FittedCurve(TCommandRun& Run, const QString& Mode);

// The polygon face through the points of the selection order list (at least three points).
void FillFace(TCommandRun& Run);
void PlanePointLine(TCommandRun& Run);            // a line and a point off it
void PlanePointPerpendicularLine(TCommandRun& Run);  // a point and a line across the plane
void PlaneLineLine(TCommandRun& Run);             // two lines

// P lies on L by construction: L is built on P; P divides two points L is built on; or P is a
// point on L, a foot on L or an intersection of L.
bool LiesOnLine(const TDPoint* P, const TDLine* L);
// P lies on C by construction: a point bound to C, C's control point, or one of the three points
// of a three-point circle.
bool LiesOnCircle(const TDPoint* P, const TDCircle* C);

// A menu item or button and the command it runs.
struct TConstructionItem {
  const char* Name;
  TClosing Closing;
  void (*Command)(TCommandRun&);
};
std::span<const TConstructionItem> ConstructionItems();

}  // namespace Construction
