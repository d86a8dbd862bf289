// The board in the window: the grid drawn where the view's conversions put it, in both modes, and
// the screen showing the frame the board draws.
#include "ui_support.h"

#include "scene/gl/SceneViewerWidget.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QScreen>

#include <algorithm>
#include <cstdlib>

namespace {

// Compares pictures of the real board with the places where the window's own conversions say
// things should be. A test triggers the grid's actions, GrabBoard renders and stores the picture,
// and At or Near turns a model point into a pixel and returns its colour. IsWhite then separates
// empty board from drawn lines. The last test also holds the rendered frame against what the
// screen shows.
QImage GrabBoard(TMainForm& W, const char* Name)
{
  // Lets events queued by the last action run before the picture is taken.
  QApplication::processEvents();
  QImage Picture = static_cast<TGLSceneViewerWidget*>(W.Board())->grabFramebuffer();
  // Saving an image does not create missing folders.
  QDir().mkpath(VEXLOR_TEST_OUTPUT_DIR);
  Picture.save(QStringLiteral(VEXLOR_TEST_OUTPUT_DIR "/") + Name);
  return Picture;
}

// The point goes from the model frame through GLDummyJin to the scene and then to a pixel. It must
// fall on the board: outside the picture the colour is invalid, its channels read 0, and it would
// count as not white.
QColor At(TMainForm& W, const QImage& Picture, const TVector4f& ModelPoint)
{
  int X = 0, Y = 0;
  W.ModelToScreen(W.GLDummyJin->LocalToAbsolute(ModelPoint), X, Y);
  return Picture.pixelColor(X, Y);
}

bool IsWhite(const QColor& C) { return C.red() > 245 && C.green() > 245 && C.blue() > 245; }

// The most saturated pixel within one pixel of the model point (a line one pixel wide may fall
// beside the rounded pixel).
QColor Near(TMainForm& W, const QImage& Picture, const TVector4f& ModelPoint)
{
  int X = 0, Y = 0;
  W.ModelToScreen(W.GLDummyJin->LocalToAbsolute(ModelPoint), X, Y);
  QColor Best = Picture.pixelColor(X, Y);
  for (int DY = -1; DY <= 1; ++DY)
    for (int DX = -1; DX <= 1; ++DX) {
      QColor C = Picture.pixelColor(X + DX, Y + DY);
      // White and grey have no saturation, so a coloured line wins over the background; on a tie
      // the centre pixel stays.
      if (C.hsvSaturation() > Best.hsvSaturation())
        Best = C;
    }
  return Best;
}

}  // namespace

TEST_F(MainWindowTest, TheGridShowsOnThePlaneBoardWhereTheConversionsPutIt)
{
  TMainForm& W = Open();
  QImage Empty = GrabBoard(W, "mainwindow_empty_board.png");
  ASSERT_FALSE(Empty.isNull());
  // The point lies on a later grid line, so colour found on that line afterwards comes from the
  // grid.
  EXPECT_TRUE(IsWhite(At(W, Empty, PointMake(1, 0, 0))));

  W.Action("GridShowN")->trigger();
  QImage Grid = GrabBoard(W, "mainwindow_plane_grid.png");
  // Each of these points has a whole x or y and so lies on a line; the cell points below are
  // halfway between lines in both directions.
  for (TVector4f OnLine : {PointMake(2.5f, 0, 0), PointMake(0, 2.5f, 0), PointMake(1, 0.5f, 0), PointMake(-3.5f, -2, 0)})
    EXPECT_FALSE(IsWhite(Near(W, Grid, OnLine))) << OnLine.X << ", " << OnLine.Y;
  for (TVector4f InCell : {PointMake(0.5f, 0.5f, 0), PointMake(-2.5f, 3.5f, 0)})
    EXPECT_TRUE(IsWhite(At(W, Grid, InCell))) << InCell.X << ", " << InCell.Y;

  W.Action("GridNoShowN")->trigger();
  EXPECT_TRUE(IsWhite(At(W, GrabBoard(W, "mainwindow_no_grid.png"), PointMake(2.5f, 0, 0))));
}

TEST_F(MainWindowTest, TheGroundGridShowsInSpaceMode)
{
  TMainForm& W = Open();
  // The grid now lies on the ground, y = 0, so the points vary in x and z.
  W.Action("ConvertD2D3Btn")->trigger();
  W.Action("GridShowN")->trigger();
  QImage Grid = GrabBoard(W, "mainwindow_space_grid.png");
  for (TVector4f OnLine : {PointMake(2.5f, 0, 0), PointMake(0, 0, 2.5f), PointMake(1, 0, 0.5f), PointMake(-3.5f, 0, -2)})
    EXPECT_FALSE(IsWhite(Near(W, Grid, OnLine))) << OnLine.X << ", " << OnLine.Z;
  for (TVector4f InCell : {PointMake(0.5f, 0, 0.5f), PointMake(-2.5f, 0, 3.5f)})
    EXPECT_TRUE(IsWhite(At(W, Grid, InCell))) << InCell.X << ", " << InCell.Z;
}

// The board is a window of its own that OpenGL draws on: the screen shows the frame it draws.
using BoardOnScreenTest = MainWindowTest;

TEST_F(BoardOnScreenTest, ShowsTheFrameTheBoardDraws)
{
  TMainForm& W = Open();
  W.Action("GridShowN")->trigger();
  auto* Board = static_cast<TGLSceneViewerWidget*>(W.Board());
  int Swapped = 0;
  // The signal comes once a frame has been swapped to the window, so a count above zero means
  // there is something to grab.
  QObject::connect(Board, &TGLSceneViewerWidget::frameSwapped, [&] { ++Swapped; });
  // This only schedules a repaint; the frame is drawn while the loop below processes events.
  Board->update();
  QElapsedTimer Waited;
  Waited.start();
  while (Swapped == 0 && Waited.elapsed() < 10000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  ASSERT_GT(Swapped, 0);

  const QImage Frame = GrabBoard(W, "mainwindow_frame.png").convertToFormat(QImage::Format_RGB32);
  const QImage Screen = Board->screen()->grabWindow(Board->winId()).toImage().convertToFormat(QImage::Format_RGB32);
  // The loops index both pictures by the frame's size, so a mismatch has to stop the test here.
  ASSERT_EQ(Screen.size(), Frame.size());
  int Largest = 0;
  for (int Y = 0; Y < Frame.height(); ++Y)
    for (int X = 0; X < Frame.width(); ++X) {
      const QRgb A = Frame.pixel(X, Y), B = Screen.pixel(X, Y);
      // Keeps the worst difference of a single channel over the whole picture: (100, 50, 0)
      // against (101, 50, 3) gives 3, which is over the limit of 2.
      Largest = std::max({Largest, std::abs(qRed(A) - qRed(B)), std::abs(qGreen(A) - qGreen(B)),
                          std::abs(qBlue(A) - qBlue(B))});
    }
  EXPECT_LE(Largest, 2);
  // Two equally blank pictures would also match, so the screen's picture has to show a line.
  EXPECT_FALSE(IsWhite(Near(W, Screen, PointMake(2.5f, 0, 0))));  // a grid line, as drawn
}
