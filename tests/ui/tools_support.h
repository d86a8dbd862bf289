// Set-up of the board tests: the real window with its OpenGL board, mouse gestures in board
// pixels, model points placed on the page, and the board's frame read back.
#pragma once

#include "ui_support.h"

#include "model/kinds/points.h"
#include "scene/Timers.h"
#include "scene/gl/SceneViewerWidget.h"


#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QKeyEvent>

#include <algorithm>
#include <cmath>

inline testing::AssertionResult Near(const TVector4f& A, const TVector4f& B, float Tolerance)
{
  for (int I = 0; I < 3; ++I)
    if (std::fabs(A[I] - B[I]) > Tolerance)
      return testing::AssertionFailure() << "(" << A.X << ", " << A.Y << ", " << A.Z << ") is not (" << B.X << ", "
                                         << B.Y << ", " << B.Z << ")";
  return testing::AssertionSuccess();
}

inline bool ColourWithin(const QColor& C, const QColor& Expected, int Tolerance)
{
  return std::abs(C.red() - Expected.red()) <= Tolerance && std::abs(C.green() - Expected.green()) <= Tolerance &&
         std::abs(C.blue() - Expected.blue()) <= Tolerance;
}

inline testing::AssertionResult ColorNear(const QImage& Image, QPoint At, int R, int G, int B, int Tolerance)
{
  const QColor C = Image.pixelColor(At);
  if (ColourWithin(C, QColor(R, G, B), Tolerance))
    return testing::AssertionSuccess();
  return testing::AssertionFailure() << "pixel (" << At.x() << ", " << At.y() << ") is (" << C.red() << ", "
                                     << C.green() << ", " << C.blue() << "), expected (" << R << ", " << G << ", " << B
                                     << ")";
}

// Pixels of Rect within Tolerance of Colour.
inline int CountNear(const QImage& Image, const QRect& Rect, const QColor& Colour, int Tolerance)
{
  int Count = 0;
  const QRect Inside = Rect & Image.rect();
  for (int Y = Inside.top(); Y <= Inside.bottom(); ++Y)
    for (int X = Inside.left(); X <= Inside.right(); ++X)
      Count += ColourWithin(Image.pixelColor(X, Y), Colour, Tolerance);
  return Count;
}

// Pixels of Rect that are not the white background.
inline int CountInked(const QImage& Image, const QRect& Rect)
{
  const QRect Inside = Rect & Image.rect();
  return Inside.width() * Inside.height() - CountNear(Image, Inside, Qt::white, 0);
}

// The objects of class T (or a subclass) in page order.
template <class T> QList<T*> ObjectsOf(const TPage& Page)
{
  QList<T*> Found;
  for (TShapeObj* Obj : Page.Objects())
    if (Obj->InheritsFrom(&T::ClassInfo))
      Found.append(static_cast<T*>(Obj));
  return Found;
}

class BoardToolsTest : public MainWindowTest {
protected:
  // The window shown with its board drawn once.
  TMainForm& OpenBoard()
  {
    TMainForm& W = Open();
    WaitForRenderer();
    return W;
  }
  void WaitForRenderer()
  {
    auto* Board = static_cast<TGLSceneViewerWidget*>(Window->Board());
    QElapsedTimer Waited;
    Waited.start();
    while (!Board->IsRendererReady() && Waited.elapsed() < 10000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(Board->IsRendererReady()) << "no OpenGL compatibility context";
  }

  // The same with the window's undo timer (and frame clock) on a clock the test advances.
  TScriptedMainForm& OpenTimed()
  {
    auto Owned = std::make_unique<TManualClock>();
    Clock = Owned.get();
    Window = std::make_unique<TScriptedMainForm>(QStringList(), std::move(Owned));
    Window->resize(1024, 768);
    Window->show();
    WaitForRenderer();
    return *Window;
  }
  TManualClock* Clock = nullptr;  // set by OpenTimed

  // The board pixel of a model point.
  QPoint PixelOf(const TVector4f& ModelPoint) const
  {
    int X = 0, Y = 0;
    Window->ModelToScreen(Window->GLDummyJin->LocalToAbsolute(PointMake(ModelPoint.Affine())), X, Y);
    return {X, Y};
  }

  // Synthetic events as the board receives them from the window system. Held follows the buttons
  // pressed and not yet released.
  void SendMouse(QEvent::Type Type, QPoint At, Qt::MouseButton Button = Qt::NoButton,
                 Qt::KeyboardModifiers Keys = Qt::NoModifier)
  {
    if (Type == QEvent::MouseButtonPress)
      Held |= Button;
    else if (Type == QEvent::MouseButtonRelease)
      Held &= ~Qt::MouseButtons(Button);
    QMouseEvent Event(Type, QPointF(At), Window->Board()->mapToGlobal(QPointF(At)), Button, Held, Keys);
    QCoreApplication::sendEvent(Window->Board(), &Event);
  }
  void Press(QPoint At, Qt::MouseButton Button = Qt::LeftButton) { SendMouse(QEvent::MouseButtonPress, At, Button); }
  void Release(QPoint At, Qt::MouseButton Button = Qt::LeftButton)
  {
    SendMouse(QEvent::MouseButtonRelease, At, Button);
  }
  // A mouse move over the board with the buttons held now.
  void Hover(QPoint At) { SendMouse(QEvent::MouseMove, At); }
  void Move(QPoint At) { SendMouse(QEvent::MouseMove, At); }
  // A key of the keyboard pressed or released in the window.
  void Key(QEvent::Type Type, Qt::Key Code)
  {
    QKeyEvent Event(Type, Code, Qt::NoModifier);
    QCoreApplication::sendEvent(Window.get(), &Event);
  }

  // Moves there, presses and releases the left button.
  void Click(QPoint At)
  {
    Hover(At);
    Press(At);
    Release(At);
  }

  // Moves to From, presses, moves on the spot and to To, releases there.
  void Drag(QPoint From, QPoint To)
  {
    Hover(From);
    Press(From);
    Move(From);
    Move((From + To) / 2);
    Move(To);
    Release(To);
  }

  // A free point in the page, recalculated and shown.
  TDPoint* AddPoint(float X, float Y, float Z)
  {
    auto* Point = TDPoint::CreateAtVector(VectorMake(X, Y, Z));
    CurrentPage->AddObject(Point);
    CurrentPage->RecalcAll();
    CurrentPage->RefreshAll();
    return Point;
  }

  // The board's frame as it draws now.
  QImage Frame()
  {
    return static_cast<TGLSceneViewerWidget*>(Window->Board())->grabFramebuffer().convertToFormat(
        QImage::Format_RGB32);
  }

  Qt::MouseButtons Held;

  void Save(const QImage& Image, const QString& Name) const
  {
    QDir().mkpath(VEXLOR_TEST_OUTPUT_DIR);
    Image.save(QString(VEXLOR_TEST_OUTPUT_DIR) + "/" + Name);
  }
};
