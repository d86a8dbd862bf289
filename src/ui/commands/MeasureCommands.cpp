/*
 * Turns the current selection into read-outs, angle marks, labels and widgets on the page. The
 * table at the end ties item names to a closing pass and a small adapter that hands the chosen
 * item to its command, and MeasureCommandRows exposes it for wiring. The commands keep no state of
 * their own: they fetch objects from Run by class and position, then pass what they create to
 * Run.Add, or tell a message where one exists for a selection that does not fit. MeasureAngle
 * calls AddAngleMark, so its three-point case yields two objects.
 */
#include "ui/commands/MeasureCommands.h"

#include "model/kinds/anglemarks.h"
#include "model/kinds/animation.h"
#include "model/kinds/buttons.h"
#include "model/kinds/conics.h"
#include "model/kinds/curvetexts.h"
#include "model/kinds/formulapanels.h"
#include "model/kinds/graphs.h"
#include "model/kinds/measurekinds.h"


// The other end is looked for in the order second point, first line, first plane face, so two
// points and a line measure point to point. Without a point the search is skipped and Other stays
// null, which tells the message even when lines or faces are selected.
void MeasureDistance(TCommandRun& Run)
{
  TDPoint* Point = Run.Selected<TDPoint>(1);
  TShapeObj* Other = nullptr;
  if (Point) {
    Other = Run.Selected<TDPoint>(2);
    if (!Other)
      Other = Run.Selected<TDLine>(1);
    if (!Other)
      Other = Run.Selected<TDPlaneDrawer>(1);
  }
  if (!Other)
    return Run.Tell(MeasureMessages::Distance);
  Run.Add(TDd::CreateFromObjects(Point, Other));
}

void MeasureLines(TCommandRun& Run, const QString& ValueType)
{
  const QList<TDLine*> Lines = Run.AllSelected<TDLine>();
  // The message follows ValueType; whatever is neither Length nor Slope gets the inclination text.
  if (Lines.isEmpty()) {
    if (ValueType == LineValues::Length)
      return Run.Tell(MeasureMessages::Length);
    if (ValueType == LineValues::Slope)
      return Run.Tell(MeasureMessages::Slope);
    return Run.Tell(MeasureMessages::Inclination);
  }
  for (TDLine* Line : Lines)
    Run.Add(TDMeasureLine::CreateFromLine(Line, ValueType));
}

// The order of the tests ranks the cases: three points win over two lines, and two lines over two
// polygon faces. One point, one line and one face fail the first three tests and give the
// face-line angle.
void MeasureAngle(TCommandRun& Run)
{
  if (Run.HasSelected<TDPoint>(3)) {
    Run.Add(TDAng::CreateFromPoints(Run.Selected<TDPoint>(1), Run.Selected<TDPoint>(2), Run.Selected<TDPoint>(3)));
    // AddAngleMark reads the selection afresh, so it relies on the Add above leaving the selected
    // points as they were.
    AddAngleMark(Run);
    return;
  }
  if (Run.HasSelected<TDLine>(2)) {
    Run.Add(TDAng2L::CreateFromLines(Run.Selected<TDLine>(1), Run.Selected<TDLine>(2)));
    return;
  }
  if (Run.HasSelected<TDPlaneNPoint>(2)) {
    Run.Add(TDAng2F::CreateFromPlanes(Run.Selected<TDPlaneNPoint>(1), Run.Selected<TDPlaneNPoint>(2)));
    return;
  }
  if (Run.HasSelected<TDPlaneNPoint>(1) && Run.HasSelected<TDLine>(1)) {
    Run.Add(TDAngFL::CreateFromPlaneAndLine(Run.Selected<TDPlaneNPoint>(1), Run.Selected<TDLine>(1)));
    return;
  }
  Run.Tell(MeasureMessages::Angle);
}

void AddAngleMark(TCommandRun& Run)
{
  if (!Run.HasSelected<TDPoint>(3))
    return Run.Tell(MeasureMessages::AngleMark);
  Run.Add(TDAngLab::CreateFromPoints(Run.Selected<TDPoint>(1), Run.Selected<TDPoint>(2), Run.Selected<TDPoint>(3)));
}

void MeasureCircles(TCommandRun& Run, const QString& ValueType)
{
  const QList<TDCircle*> Circles = Run.AllSelected<TDCircle>();
  if (Circles.isEmpty())
    return Run.Tell(MeasureMessages::Circle);
  for (TDCircle* Circle : Circles)
    Run.Add(TDMeasureCircle::CreateFromCircle(Circle, ValueType));
}

// Tag 2 matches just Axis 1 and gives the "y" read-out, while All matches the three axes. Any
// other tag, such as the 0 of an item without data, makes nothing.
void MeasureCoordinates(TCommandRun& Run, int Tag)
{
  static const QString Axes[] = {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")};
  for (TDPoint* Point : Run.AllSelected<TDPoint>())
    for (int Axis = 0; Axis < 3; ++Axis)
      if (Tag == CoordinateTags::All || Tag == Axis + 1)
        Run.Add(TDxyz::CreateFromPoint(Point, Axes[Axis]))->Recalc();
}

void AddLineLabels(TCommandRun& Run)
{
  if (Run.Page.SelectedCount(nullptr) <= 0)
    return Run.Tell(MeasureMessages::LineLabel);
  // A copy: the labels join the list while it is walked.
  const QList<TShapeObj*> Objects = Run.Page.Objects();
  // The page list mixes kinds, so the class test has to come before the static_cast.
  for (TShapeObj* Obj : Objects)
    if (Obj->Selected && Obj->InheritsFrom(&TDTrace::ClassInfo))
      Run.Add(TDTextOnTrace::CreateOnTrace(static_cast<TDTrace*>(Obj)));
}

void AddEquationLabels(TCommandRun& Run)
{
  // The kinds do not inherit from one another, so no object is labelled twice.
  static const TShapeClass* const Kinds[] = {
      &TDLine::ClassInfo,    &TDCircle::ClassInfo,    &TDParabola::ClassInfo,  &TDSin::ClassInfo,
      &TDCos::ClassInfo,     &TDTan::ClassInfo,       &TDCtg::ClassInfo,       &TDPaoWuLine::ClassInfo,
      &TDTuoYuan::ClassInfo, &TDShuangQiLine::ClassInfo, &TDExpLine::ClassInfo, &TDLogLine::ClassInfo,
      &TDMiExpLine::ClassInfo,
  };
  // Positions count from 1 and the inner loop ends at the first null: two selected circles are
  // labelled at N = 1 and 2, and N = 3 moves on to the next kind.
  for (const TShapeClass* Kind : Kinds)
    for (int N = 1; TShapeObj* Obj = Run.Page.SelectedOfClass(Kind, N); ++N)
      Run.Add(TDFunFx::CreateForObject(Obj));
}

void AddAnimationController(TCommandRun& Run) { Run.Add(new TDAminateCtrl()); }

void AddShowHideButton(TCommandRun& Run)
{
  if (Run.Page.SelectedCount(nullptr) <= 0)
    return Run.Tell(MeasureMessages::Button);
  // The button collects the selection before it joins the page; its appearance is updated last,
  // when it has its objects and has been added.
  auto* Button = new TDButtonVisible();
  Button->FillFromSelection();
  Run.Add(Button)->UpdateAppearance();
}

namespace {

// The rows below hold spans into these name arrays, not copies, so the arrays need static storage.
constexpr const char* DistanceItems[] = {"ID_M_D"};
constexpr const char* LengthItems[] = {"ID_M_L", "LineLengthN"};
constexpr const char* SlopeItems[] = {"ID_M_K", "LineKN"};
constexpr const char* InclinationItems[] = {"ID_M_LINEANG"};
constexpr const char* AngleItems[] = {"ID_M_ANG"};
constexpr const char* CircleItems[] = {"ID_M_R", "ID_M_C", "ID_M_AREA", "ID_M_CENTERANG", "ID_M_ARC", "ID_M_ARC_L"};
constexpr const char* CoordinateItems[] = {"ID_M_XYZ", "ID_M_X", "ID_M_Y", "ID_M_Z", "N135", "N136", "y1", "z1"};
constexpr const char* AngleMarkItems[] = {"N58"};
constexpr const char* LineLabelItems[] = {"N168"};
constexpr const char* EquationItems[] = {"ID_ADD_FUN_Expression"};
constexpr const char* ControllerItems[] = {"AddAminateCtrlN"};
constexpr const char* ButtonItems[] = {"N97"};

// Captureless lambdas convert to function pointers and give the commands one signature. The circle
// items share one command and differ by caption, so changing such a caption changes the value type
// passed on; the coordinate items differ by tag.
const TMeasureCommandRow Rows[] = {
    {DistanceItems, TClosing::RefreshRecalc, [](TCommandRun& Run, const TChosenItem&) { MeasureDistance(Run); }},
    {LengthItems, TClosing::Recalc,
     [](TCommandRun& Run, const TChosenItem&) { MeasureLines(Run, LineValues::Length); }},
    {SlopeItems, TClosing::Recalc, [](TCommandRun& Run, const TChosenItem&) { MeasureLines(Run, LineValues::Slope); }},
    {InclinationItems, TClosing::Recalc,
     [](TCommandRun& Run, const TChosenItem&) { MeasureLines(Run, LineValues::Inclination); }},
    {AngleItems, TClosing::Recalc, [](TCommandRun& Run, const TChosenItem&) { MeasureAngle(Run); }},
    // The value type is the caption of the item chosen.
    {CircleItems, TClosing::Recalc,
     [](TCommandRun& Run, const TChosenItem& Item) { MeasureCircles(Run, Item.Caption); }},
    {CoordinateItems, TClosing::Recalc,
     [](TCommandRun& Run, const TChosenItem& Item) { MeasureCoordinates(Run, Item.Tag); }},
    {AngleMarkItems, TClosing::Recalc, [](TCommandRun& Run, const TChosenItem&) { AddAngleMark(Run); }},
    {LineLabelItems, TClosing::Recalc, [](TCommandRun& Run, const TChosenItem&) { AddLineLabels(Run); }},
    {EquationItems, TClosing::Recalc, [](TCommandRun& Run, const TChosenItem&) { AddEquationLabels(Run); }},
    {ControllerItems, TClosing::Refresh, [](TCommandRun& Run, const TChosenItem&) { AddAnimationController(Run); }},
    {ButtonItems, TClosing::NewObjects, [](TCommandRun& Run, const TChosenItem&) { AddShowHideButton(Run); }},
};

}  // namespace

// The span views a static table, so callers may keep references to its rows, as the wiring in
// WireMeasureCommands does.
std::span<const TMeasureCommandRow> MeasureCommandRows() { return Rows; }
