// The board's mouse tools in the real window: points, lines, dragging with the axis locks, the hand
// view, the rubber band and the overlay, driven by synthetic mouse and key events and checked on
// the page and on the board's pixels.
#include "tools_support.h"

#include "model/kinds/axes.h"
#include "model/kinds/lines.h"
#include "model/kinds/points.h"
#include "model/kinds/solids.h"
#include "scene/gl/SceneViewerWidget.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>

#include <cmath>

namespace {

QList<TDPoint*> PointsOf(const TPage& Page) { return ObjectsOf<TDPoint>(Page); }
QList<TDLine2P*> LinesOf(const TPage& Page) { return ObjectsOf<TDLine2P>(Page); }

// Degrees between two directions.
float AngleBetween(const TVector4f& A, const TVector4f& B)
{
  float Cos = VectorDot(VectorNormalize(A), VectorNormalize(B));
  return std::acos(std::clamp(Cos, -1.0f, 1.0f)) * 180 / 3.14159265f;
}

}  // namespace

TEST_F(BoardToolsTest, PointToolLineToolAndDragBuildAFigure)
{
  TMainForm& W = OpenBoard();
  TPage& Page = *CurrentPage;
  const float Pixel = 1 / W.PixelScale;

  SetButtonDown(W, "PointBtn", true);
  Click(PixelOf(VectorMake(-3, -1, 0)));
  Click(PixelOf(VectorMake(2, 1, 0)));
  QList<TDPoint*> Points = PointsOf(Page);
  ASSERT_EQ(Points.size(), 2);
  TDPoint* A = Points[0];
  TDPoint* B = Points[1];
  EXPECT_TRUE(Near(A->Position, VectorMake(-3, -1, 0), Pixel));
  EXPECT_TRUE(Near(B->Position, VectorMake(2, 1, 0), Pixel));
  EXPECT_TRUE(A->IsClass(&TDPoint::ClassInfo));

  // The line tool takes the points under the mouse: no new point is made.
  SetButtonDown(W, "LineBtn", true);
  Click(PixelOf(A->Position));
  EXPECT_EQ(W.FirstToolPoint, A);
  Hover(PixelOf(VectorMake(0, 0, 0)));
  EXPECT_EQ(W.DrawState, 2);  // the rubber line, after the release's 0
  Click(PixelOf(B->Position));
  ASSERT_EQ(LinesOf(Page).size(), 1);
  TDLine2P* Line = LinesOf(Page)[0];
  EXPECT_EQ(Line->StarPoint, A);
  EXPECT_EQ(Line->EndPoint, B);
  EXPECT_EQ(PointsOf(Page).size(), 2);
  EXPECT_EQ(W.FirstToolPoint, nullptr);
  EXPECT_EQ(W.DrawState, 0);

  // Drag B with the select tool: the first step sets the reference, the second moves.
  SetButtonDown(W, "SelectBtn", true);
  const TVector4f Target = VectorMake(1, 3, 0);
  Drag(PixelOf(B->Position), PixelOf(Target));
  EXPECT_TRUE(Near(B->Position, Target, 2 * Pixel));
  EXPECT_TRUE(Near(A->Position, VectorMake(-3, -1, 0), Pixel));
  EXPECT_TRUE(Near(Line->GetPoint2(), B->Position, 1e-5f));
  EXPECT_EQ(Page.Count(), 3);

  // The board shows the moved point, selected by the drag (its red halo), and the segment.
  Hover(QPoint(2, 2));
  QImage Image = Frame();
  Save(Image, "tools_figure.png");
  const QPoint AtB = PixelOf(B->Position);
  EXPECT_TRUE(B->Selected);
  const QColor Centre = Image.pixelColor(AtB);
  EXPECT_GT(Centre.red(), Centre.blue() + 60);
  EXPECT_GT(CountInked(Image, QRect(AtB - QPoint(4, 4), QSize(9, 9))), 12);
  const QPoint Middle = PixelOf(VectorMake(-1, 1, 0));  // halfway from A to B
  EXPECT_GT(CountNear(Image, QRect(Middle - QPoint(2, 2), QSize(5, 5)), Qt::black, 90), 2);
  // Where B was there is nothing now.
  EXPECT_EQ(CountInked(Image, QRect(PixelOf(VectorMake(2, 1, 0)) - QPoint(3, 3), QSize(7, 7))), 0);
}

TEST_F(BoardToolsTest, LineToolByOneDragAndClicksOnTheSamePoint)
{
  TMainForm& W = OpenBoard();
  TPage& Page = *CurrentPage;
  SetButtonDown(W, "LineBtn", true);
  // Press, drag more than 3 pixels, release: the segment in one gesture, both ends new points.
  Drag(PixelOf(VectorMake(-2, 0, 0)), PixelOf(VectorMake(0, 2, 0)));
  EXPECT_EQ(LinesOf(Page).size(), 1);
  EXPECT_EQ(PointsOf(Page).size(), 2);

  // A drag of 3 pixels or less is a click: the tool waits for a second point.
  const QPoint Start = PixelOf(VectorMake(3, 0, 0));
  Drag(Start, Start + QPoint(3, 0));
  EXPECT_EQ(LinesOf(Page).size(), 1);
  ASSERT_NE(W.FirstToolPoint, nullptr);
  // The same point again makes nothing and the first point stays.
  TDPoint* First = W.FirstToolPoint;
  Click(PixelOf(First->Position));
  EXPECT_EQ(LinesOf(Page).size(), 1);
  EXPECT_EQ(W.FirstToolPoint, First);
  Click(PixelOf(VectorMake(3, -2, 0)));
  EXPECT_EQ(LinesOf(Page).size(), 2);
}

TEST_F(BoardToolsTest, PointToolOnAPointPlacesAFreeCopy)
{
  TMainForm& W = OpenBoard();
  TDPoint* A = AddPoint(1, 1, 0);
  SetButtonDown(W, "PointBtn", true);
  Click(PixelOf(A->Position));
  QList<TDPoint*> Points = PointsOf(*CurrentPage);
  ASSERT_EQ(Points.size(), 2);
  EXPECT_TRUE(Near(Points[1]->Position, A->Position, 1e-5f));
  EXPECT_EQ(Points[1]->Text, A->Text + "'");
}

TEST_F(BoardToolsTest, TextToolFlipsAPointsLabel)
{
  TMainForm& W = OpenBoard();
  TDPoint* A = AddPoint(0, 0, 0);
  SetButtonDown(W, "TextBtn", true);
  ASSERT_TRUE(A->ShowText);
  Click(PixelOf(A->Position));
  EXPECT_FALSE(A->ShowText);
  Click(PixelOf(A->Position));
  EXPECT_TRUE(A->ShowText);
}

TEST_F(BoardToolsTest, DraggingTwoSelectedSegmentsMovesTheirSharedPointOnce)
{
  TMainForm& W = OpenBoard();
  TPage& Page = *CurrentPage;
  TDPoint* A = AddPoint(-2, 0, 0);
  TDPoint* B = AddPoint(0, 0, 0);
  TDPoint* C = AddPoint(2, 1, 0);
  auto* AB = static_cast<TDLine2P*>(Page.AddObject(TDLine2P::CreateFromPoints(A, B)));
  auto* BC = static_cast<TDLine2P*>(Page.AddObject(TDLine2P::CreateFromPoints(B, C)));
  Page.RecalcAll();
  Page.RefreshAll();
  AB->SetSelected(true);
  BC->SetSelected(true);
  W.SelectedByClick = {AB, BC};
  SetButtonDown(W, "SelectBtn", true);
  // Grab AB away from its points and move one unit to the right.
  const TVector4f OnAB = VectorMake(-1, 0, 0);
  Drag(PixelOf(OnAB), PixelOf(VectorMake(0, 0, 0)));
  const float Tolerance = 2 / W.PixelScale;
  EXPECT_TRUE(Near(A->Position, VectorMake(-1, 0, 0), Tolerance));
  EXPECT_TRUE(Near(B->Position, VectorMake(1, 0, 0), Tolerance));
  EXPECT_TRUE(Near(C->Position, VectorMake(3, 1, 0), Tolerance));
}

// Which coordinates of a dragged free point follow the mouse, by mode and keys held.
TEST_F(BoardToolsTest, AxisLocksByModeAndKeys)
{
  struct TCase {
    int Dimension;
    QList<Qt::Key> Keys;
    bool MovesX, MovesY, MovesZ;
  };
  const TCase Cases[] = {
      {2, {}, true, true, false},  // the plane z = 0 has no z step
      {2, {Qt::Key_X}, true, false, false},
      {2, {Qt::Key_Y}, false, true, false},
      {3, {}, false, false, false},
      {3, {Qt::Key_Control}, true, false, true},
      {3, {Qt::Key_X}, true, false, false},
      {3, {Qt::Key_Z}, false, false, true},
      {3, {Qt::Key_Y}, false, true, false},
  };
  TMainForm& W = OpenBoard();
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(testing::Message() << "dimension " << Case.Dimension << ", keys " << Case.Keys.size());
    CurrentPage->ClearAll();
    SetButtonDown(W, "ConvertD2D3Btn", Case.Dimension == 3);
    W.ConvertD2D3BtnClick();
    SetButtonDown(W, "SelectBtn", true);
    TDPoint* P = AddPoint(0, 0, 0);
    const TVector4f Start = P->Position;
    for (Qt::Key K : Case.Keys)
      Key(QEvent::KeyPress, K);
    // The mouse goes from the point to a place off every axis of the working plane.
    const QPoint From = PixelOf(Start);
    const QPoint To = From + QPoint(40, 30);
    Press(From);
    Move(From);
    Move(To);
    Release(To);
    for (Qt::Key K : Case.Keys)
      Key(QEvent::KeyRelease, K);
    const TVector4f Moved = P->Position - Start;
    EXPECT_EQ(std::fabs(Moved.X) > 0.05f, Case.MovesX) << Moved.X;
    EXPECT_EQ(std::fabs(Moved.Y) > 0.05f, Case.MovesY) << Moved.Y;
    EXPECT_EQ(std::fabs(Moved.Z) > 0.05f, Case.MovesZ) << Moved.Z;
  }
}

TEST_F(BoardToolsTest, HandViewTurnsInSpaceModeAndPansInPlaneMode)
{
  TMainForm& W = OpenBoard();
  SetButtonDown(W, "ConvertD2D3Btn", true);
  W.ConvertD2D3BtnClick();
  ASSERT_TRUE(CurrentPage->Is3D());
  SetButtonDown(W, "HandleViewBtn", true);
  const TVector4f JinBefore = W.GLDummyJin->AbsoluteDirection();
  const TVector4f WeiBefore = W.GLDummyWei->AbsoluteUp();
  const QPoint From(60, 60);  // empty board
  Drag(From, From + QPoint(-20, 0));
  EXPECT_NEAR(AngleBetween(JinBefore, W.GLDummyJin->AbsoluteDirection()), 20, 0.1f);
  EXPECT_NEAR(AngleBetween(WeiBefore, W.GLDummyWei->AbsoluteUp()), 0, 0.1f);
  Drag(From, From + QPoint(0, 15));
  EXPECT_NEAR(AngleBetween(WeiBefore, W.GLDummyWei->AbsoluteUp()), 15, 0.1f);
  EXPECT_TRUE(Near(W.GLCamera1->Position, PointMake(0, 0, 70), 1e-4f));

  // Plane mode: the model point under the press is under the release afterwards.
  SetButtonDown(W, "ConvertD2D3Btn", false);
  W.ConvertD2D3BtnClick();
  SetButtonDown(W, "HandleViewBtn", true);
  const QPoint PanFrom(100, 120), PanTo(154, 93);
  TVector4f Before;
  ASSERT_TRUE(W.ScreenToModel(PanFrom.x(), PanFrom.y(), false, Before));
  Drag(PanFrom, PanTo);
  TVector4f After;
  ASSERT_TRUE(W.ScreenToModel(PanTo.x(), PanTo.y(), false, After));
  EXPECT_TRUE(Near(After, Before, 1e-3f));
  EXPECT_NEAR(W.GLCamera1->Position.X, -54 / W.PixelScale, 1e-4f);
}

TEST_F(BoardToolsTest, RubberBandSelectsWhatItMeetsAndShowsTheBand)
{
  TMainForm& W = OpenBoard();
  TDPoint* A = AddPoint(-2, 1, 0);
  TDPoint* B = AddPoint(-1, 2, 0);
  TDPoint* C = AddPoint(3, -2, 0);
  SetButtonDown(W, "SelectBtn", true);
  const QPoint From = PixelOf(VectorMake(-3, 3, 0));
  const QPoint To = PixelOf(VectorMake(0, 0, 0));
  Press(From);
  EXPECT_TRUE(EmptyPress);
  Move((From + To) / 2);
  Move(To);
  EXPECT_EQ(W.DrawState, 3);
  // The band while the button is held: a black outline from the press to the mouse.
  QImage Image = Frame();
  Save(Image, "tools_band.png");
  EXPECT_GT(CountNear(Image, QRect(From.x() - 1, (From.y() + To.y()) / 2, 3, 1), Qt::black, 40), 0);
  EXPECT_GT(CountNear(Image, QRect((From.x() + To.x()) / 2, To.y() - 1, 1, 3), Qt::black, 40), 0);
  Release(To);
  EXPECT_EQ(W.DrawState, 0);
  EXPECT_TRUE(A->Selected);
  EXPECT_TRUE(B->Selected);
  EXPECT_FALSE(C->Selected);
  EXPECT_EQ(W.SelectedByClick, (QList<TShapeObj*>{A, B}));
  // No band after release.
  Image = Frame();
  EXPECT_EQ(CountNear(Image, QRect(QPoint(From.x() - 1, From.y() + 10), QSize(3, 20)), Qt::black, 40), 0);
}

TEST_F(BoardToolsTest, ABandOfZeroWidthSelectsInTheBoxRoundItsStart)
{
  TMainForm& W = OpenBoard();
  TDPoint* A = AddPoint(0, 0, 0);
  TDPoint* B = AddPoint(0, -2, 0);
  SetButtonDown(W, "SelectBtn", true);
  // Presses below A that miss its sphere, then straight down past B.
  const int Radius = int(A->PointSphere->Radius * W.PixelScale);
  const QPoint Away = PixelOf(A->Position) + QPoint(0, Radius + 3);
  ASSERT_EQ(W.PickObjectAt(Away.x(), Away.y()), nullptr);
  Drag(Away, PixelOf(B->Position) + QPoint(0, 20));
  EXPECT_FALSE(A->Selected);
  EXPECT_FALSE(B->Selected);
  // One pixel nearer the 3 x 3 box round the press reaches the sphere, the press itself does not.
  const QPoint Touching = PixelOf(A->Position) + QPoint(0, Radius + 1);
  ASSERT_EQ(W.PickObjectAt(Touching.x(), Touching.y()), nullptr);
  Drag(Touching, PixelOf(B->Position) + QPoint(0, 20));
  EXPECT_TRUE(A->Selected);
  EXPECT_FALSE(B->Selected);
}

TEST_F(BoardToolsTest, PressingOnAnObjectAndDraggingShowsNoBand)
{
  TMainForm& W = OpenBoard();
  TDPoint* A = AddPoint(0, 0, 0);
  SetButtonDown(W, "SelectBtn", true);
  const QPoint From = PixelOf(A->Position);
  Press(From);
  EXPECT_FALSE(EmptyPress);
  EXPECT_EQ(W.CurrentObject, A);
  Move(From + QPoint(30, 30));
  EXPECT_NE(W.DrawState, 3);
  Release(From + QPoint(30, 30));
}

TEST_F(BoardToolsTest, OverlayMarkersAndRubberLine)
{
  TMainForm& W = OpenBoard();
  TDPoint* A = AddPoint(-2, 0, 0);
  TDPoint* B = AddPoint(2, 2, 0);
  SetButtonDown(W, "LineBtn", true);

  // Over empty board the yellow marker sits at the model point under the mouse.
  const QPoint Empty = PixelOf(VectorMake(0, -2, 0));
  Hover(Empty);
  QImage Image = Frame();
  EXPECT_TRUE(ColorNear(Image, Empty, 255, 0, 0, 30));                  // red centre
  EXPECT_TRUE(ColorNear(Image, Empty + QPoint(5, 0), 255, 255, 0, 30));  // yellow ring

  // Over a point it is green, on the point's centre.
  Hover(PixelOf(B->Position) + QPoint(1, 1));
  Image = Frame();
  const QPoint AtB = PixelOf(B->Position);
  EXPECT_TRUE(ColorNear(Image, AtB, 255, 0, 0, 30));
  EXPECT_TRUE(ColorNear(Image, AtB + QPoint(-5, 0), 0, 128, 0, 40));

  // With a first point the rubber line runs from it to the hovered point's centre.
  Click(PixelOf(A->Position));
  ASSERT_EQ(W.FirstToolPoint, A);
  Hover(PixelOf(B->Position) + QPoint(2, 1));
  Image = Frame();
  Save(Image, "tools_rubber_line.png");
  const QPoint Quarter = PixelOf(VectorMake(-1, 0.5f, 0));
  EXPECT_GT(CountNear(Image, QRect(Quarter - QPoint(2, 2), QSize(5, 5)), Qt::black, 60), 2);

  // With snapping the rubber line ends at the snapped grid point.
  W.GridAlignNClick();
  const QPoint NearGrid = PixelOf(VectorMake(1.2f, -1.1f, 0));
  Hover(NearGrid);
  EXPECT_EQ(QPoint(W.SnapX, W.SnapY), PixelOf(VectorMake(1, -1, 0)));
}

TEST_F(BoardToolsTest, CirclePreviewFollowsTheMouseInTheWorkingPlane)
{
  TMainForm& W = OpenBoard();
  TDPoint* O = AddPoint(1, 1, 0);
  W.Action("PointRCircle")->trigger();
  ASSERT_TRUE(W.IsDown("CircleBtn"));
  Click(PixelOf(O->Position));
  EXPECT_EQ(W.FirstToolPoint, O);
  Hover(PixelOf(VectorMake(4, 5, 0)));
  ASSERT_TRUE(W.GLLinesPublic->Visible);
  ASSERT_EQ(W.GLLinesPublic->Nodes().size(), 61);
  const float R = 5;  // from (1, 1) to (4, 5)
  for (const TGLLinesNode& Node : W.GLLinesPublic->Nodes())
    EXPECT_NEAR(VectorDistance(Node.AsAffineVector(), O->Position.Affine()), R, 2 / W.PixelScale);
}

TEST_F(BoardToolsTest, StatusBarShowsTheMousePoint)
{
  TMainForm& W = OpenBoard();
  Hover(PixelOf(VectorMake(1, 2, 0)));
  // Two decimals of x, y, z and w; the pixel holds the point within a pixel's width.
  const QStringList Parts = W.StatusPanel(0)->text().split(',');
  ASSERT_EQ(Parts.size(), 4);
  for (const QString& Part : Parts)
    EXPECT_EQ(Part.size() - Part.indexOf('.'), 3) << Part.toStdString();
  EXPECT_NEAR(Parts[0].toFloat(), 1, 0.03f);
  EXPECT_NEAR(Parts[1].toFloat(), 2, 0.03f);
  EXPECT_EQ(Parts[2], "0.00");
  EXPECT_EQ(Parts[3], "1.00");
}

TEST_F(BoardToolsTest, RemovedObjectsLeaveNoToolPointBehind)
{
  TMainForm& W = OpenBoard();
  SetButtonDown(W, "LineBtn", true);
  Click(PixelOf(VectorMake(0, 0, 0)));
  ASSERT_NE(W.FirstToolPoint, nullptr);
  CurrentPage->ClearAll();
  Hover(PixelOf(VectorMake(1, 1, 0)));
  Frame();  // the overlay draws without the freed point
  Click(PixelOf(VectorMake(1, 1, 0)));
  EXPECT_EQ(LinesOf(*CurrentPage).size(), 0);
  EXPECT_EQ(PointsOf(*CurrentPage).size(), 1);
}

TEST_F(BoardToolsTest, TheRightButtonChoosesTheContextMenuByClass)
{
  TMainForm& W = OpenBoard();
  TDPoint* A = AddPoint(-2, 0, 0);
  TDPoint* B = AddPoint(2, 0, 0);
  auto* AB = static_cast<TDLine2P*>(CurrentPage->AddObject(TDLine2P::CreateFromPoints(A, B)));
  A->DrawTailAsLine = true;
  AB->DrawTail = true;
  CurrentPage->RecalcAll();
  struct TCase {
    const char* Name;
    QPoint At;
    const char* Menu;
  };
  const TCase Cases[] = {
      {"empty board", QPoint(5, 5), "PopupMenuEmpty"},
      {"a point", PixelOf(A->Position), "PopupMenuPoint"},
      {"a line", PixelOf(VectorMake(0, 0, 0)), "PopupMenuLine"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Hover(Case.At);
    Press(Case.At, Qt::RightButton);
    Release(Case.At, Qt::RightButton);
    ASSERT_EQ(W.BoardPopupMenu, W.Menu(Case.Menu));
    EXPECT_TRUE(W.BoardPopupMenu->isVisible());
    W.BoardPopupMenu->close();
  }
  EXPECT_TRUE(W.Action("TailAsLineN")->isChecked());
  EXPECT_FALSE(W.Action("TailAsPointN")->isChecked());
  EXPECT_TRUE(W.Action("LineTailN")->isChecked());
  // A segment shows the items of straight lines.
  EXPECT_TRUE(W.Action("LineLengthN")->isVisible());
  EXPECT_TRUE(W.Menu("LineTypePopN")->menuAction()->isVisible());
}

TEST_F(BoardToolsTest, ASolidDragsInTheGroundPlaneWithCtrlInSpaceMode)
{
  TMainForm& W = OpenBoard();
  SetButtonDown(W, "ConvertD2D3Btn", true);
  W.ConvertD2D3BtnClick();
  auto* Cube = new TDCube();
  CurrentPage->AddObject(Cube);
  Cube->SetPosition(VectorMake(0, 0, 0));
  CurrentPage->RecalcAll();
  CurrentPage->RefreshAll();
  SetButtonDown(W, "SelectBtn", true);
  const QPoint At = PixelOf(VectorMake(0, 0, 0));
  ASSERT_EQ(W.PickObjectAt(At.x(), At.y()), Cube);
  Drag(At, At + QPoint(30, 20));
  EXPECT_TRUE(Near(Cube->Position, VectorMake(0, 0, 0), 1e-5f));  // no key: nothing moves
  Key(QEvent::KeyPress, Qt::Key_Control);
  Drag(At, At + QPoint(30, 20));
  Key(QEvent::KeyRelease, Qt::Key_Control);
  EXPECT_GT(std::fabs(Cube->Position.X) + std::fabs(Cube->Position.Z), 0.2f);
  EXPECT_EQ(Cube->Position.Y, 0);
}

TEST_F(BoardToolsTest, DraggingAnAxisMovesItsOrigin)
{
  TMainForm& W = OpenBoard();
  auto* Origin = static_cast<TDAxe*>(CurrentPage->AddObject(new TDAxe()));
  auto* Axis = static_cast<TD3X*>(CurrentPage->AddObject(TD3X::CreateForAxe(Origin)));
  CurrentPage->RecalcAll();
  CurrentPage->RefreshAll();
  SetButtonDown(W, "SelectBtn", true);
  // On the x axis between the origin and the positive end, away from both.
  const QPoint On = PixelOf(VectorMake(3, 0, 0));
  ASSERT_EQ(W.PickObjectAt(On.x(), On.y()), Axis);
  Drag(On, PixelOf(VectorMake(4, 1, 0)));
  EXPECT_TRUE(Near(Origin->Position, VectorMake(1, 1, 0), 2 / W.PixelScale));
}

TEST_F(BoardToolsTest, CopyRegionPutsTheBoardsPixelsOnTheClipboard)
{
  TMainForm& W = OpenBoard();
  TDPoint* A = AddPoint(0, 0, 0);
  SetButtonDown(W, "SelectBtn", true);
  SetButtonDown(W, "ID_EDIT_COPY_RECT", true);
  QApplication::clipboard()->clear();
  const QPoint At = PixelOf(A->Position);
  Drag(At - QPoint(40, 30), At + QPoint(40, 30));
  EXPECT_FALSE(W.IsDown("ID_EDIT_COPY_RECT"));
  QImage Picture = QApplication::clipboard()->image();
  ASSERT_EQ(Picture.size(), QSize(80, 60));
  Picture = Picture.convertToFormat(QImage::Format_RGB32);
  EXPECT_GT(CountInked(Picture, QRect(35, 25, 10, 10)), 4);  // the point
  EXPECT_EQ(CountInked(Picture, QRect(0, 50, 20, 10)), 0);

  // A release beyond the board copies the part on the board only.
  SetButtonDown(W, "ID_EDIT_COPY_RECT", true);
  const QSize Size = W.Board()->size();
  Drag(QPoint(Size.width() - 30, Size.height() - 20), QPoint(Size.width() + 50, Size.height() + 50));
  EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(30, 20));
}
