/*
 * Shows a board widget over the services' scene, grabs its frames as images and measures them by
 * colour. The widget must be up with its renderer ready before a frame is taken. Page tests make
 * their page current before the widget exists, and drop the widget before they clear the page.
 * Model points become scene points and then window pixels, which the colour helpers examine.
 */
#include "board_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPainter>

#include <algorithm>
#include <cmath>

void BoardTest::SetUp()
{
  Widget = ShowWidget();
  // A fatal failure here makes the framework skip the test body, so no test draws without a
  // renderer; TearDown still runs.
  ASSERT_TRUE(Widget->IsRendererReady()) << "no OpenGL compatibility context";
}

// Qt fixes a widget's surface format when its context is created, so the sample count is set
// before show. The renderer gets ready while events are processed; after 10 seconds the widget is
// returned anyway, and the caller has to check IsRendererReady.
std::unique_ptr<TGLSceneViewerWidget> BoardTest::ShowWidget(int samples)
{
  auto widget = std::make_unique<TGLSceneViewerWidget>(Services.GLSceneViewer1, Services.GLScene1);
  widget->SetSamples(samples);
  widget->resize(ViewWidth, ViewHeight);
  widget->show();
  QElapsedTimer waited;
  waited.start();
  while (!widget->IsRendererReady() && waited.elapsed() < 10000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  return widget;
}

void BoardTest::TearDown()
{
  Widget.reset();
}

QImage BoardTest::Render()
{
  return Widget->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
}

void BoardTest::Save(const QImage& image, const QString& name) const
{
  QDir().mkpath(VEXLOR_TEST_OUTPUT_DIR);
  image.save(QString(VEXLOR_TEST_OUTPUT_DIR) + "/" + name);
}

QPoint BoardTest::PixelOf(const TAffineVector& p) const
{
  // Screen y counts upwards, image rows downwards: with height 360, a y of 90.25 becomes 269.75
  // and so row 269. floor keeps points just off the left or top edge at -1, where a cast would
  // give 0.
  const TAffineVector s = Buffer().WorldToScreen(p);
  return QPoint(int(std::floor(s.X)), int(std::floor(Buffer().Height() - s.Y)));
}

float BoardTest::PixelsPerUnit() const
{
  // In perspective the scale shrinks with distance, and Position.Z is the distance to the plane z
  // = 0: 400 pixels at depth one seen from Z = 10 make 40 per unit.
  return Buffer().Camera->PixelsPerUnitAtDepthOne() / Buffer().Camera->Position.Z;
}

void PageBoardTest::SetUp()
{
  CurrentPage = &Page;
  BoardTest::SetUp();
}

void PageBoardTest::TearDown()
{
  // The widget goes first, so nothing can draw the page while it is being cleared. CurrentPage
  // stays set until ClearAll is done.
  BoardTest::TearDown();
  Page.ClearAll();
  CurrentPage = nullptr;
}

void PageBoardTest::SpaceMode()
{
  Page.D2D3 = 3;
  Services.GLCamera1->CameraStyle = TGLCameraStyle::csPerspective;
  // Direction and up must stay at right angles: -0.37 * 0.93 + 0.93 * 0.37 = 0. This tilts by
  // about 22 degrees; the other node turns by 30.
  Services.GLDummyWei->SetDirection(0, -0.37f, 0.93f);
  Services.GLDummyWei->SetUp(0, 0.93f, 0.37f);
  Services.GLDummyJin->SetDirection(-0.5f, 0, 0.87f);
  Services.GLDummyJin->SetUp(0, 1, 0);
}

QPoint PageBoardTest::PixelOfModel(const TAffineVector& p) const
{
  return PixelOf(Root3D()->LocalToAbsolute(PointMake(p)).Affine());
}

TDPoint* PageBoardTest::HiddenPoint(float x, float y)
{
  TDPoint* p = TDPoint::CreateAt(QString(), x, y, 0, QString());
  p->SetVisible(false);
  return static_cast<TDPoint*>(Page.AddObject(p));
}

bool ColourWithin(const QImage& image, QPoint at, int reach, const QColor& colour)
{
  // Both corners belong to the rectangle, so a reach of 1 covers 3 x 3 pixels.
  return CountNear(image, QRect(at - QPoint(reach, reach), at + QPoint(reach, reach)), colour, 105) > 0;
}

int LitHeadOn(float diffuse)
{
  // Diffuse 0 gives 0.12, or 31 of 255; diffuse 1 gives 1.77, which is cut to 255.
  const float c = (0.2f + 0.3f + 0.1f) * 0.2f + (0.95f + 0.7f) * diffuse;
  return int(std::lround(std::min(c, 1.0f) * 255));
}

testing::AssertionResult ColorNear(const QImage& image, QPoint at, int r, int g, int b, int tolerance)
{
  const QColor c = image.pixelColor(at);
  if (std::abs(c.red() - r) <= tolerance && std::abs(c.green() - g) <= tolerance && std::abs(c.blue() - b) <= tolerance)
    return testing::AssertionSuccess();
  return testing::AssertionFailure() << "pixel (" << at.x() << ", " << at.y() << ") is (" << c.red() << ", "
                                     << c.green() << ", " << c.blue() << "), expected (" << r << ", " << g << ", "
                                     << b << ")";
}

int CountNear(const QImage& image, const QRect& rect, const QColor& colour, int tolerance)
{
  int count = 0;
  // Parts of rect outside the image are dropped; a rect wholly outside counts 0.
  const QRect inside = rect & image.rect();
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (std::abs(c.red() - colour.red()) <= tolerance && std::abs(c.green() - colour.green()) <= tolerance
          && std::abs(c.blue() - colour.blue()) <= tolerance)
        ++count;
    }
  return count;
}

bool NearbyPixel(const QImage& image, QPoint at, int reach, const std::function<bool(QColor)>& test)
{
  for (int dy = -reach; dy <= reach; ++dy)
    for (int dx = -reach; dx <= reach; ++dx)
      if (image.rect().contains(at + QPoint(dx, dy)) && test(image.pixelColor(at + QPoint(dx, dy))))
        return true;
  return false;
}

int CountInked(const QImage& image, const QRect& rect)
{
  const QRect inside = rect & image.rect();
  // Clipped first, so that pixels beyond the image do not pass for ink; only exact white is
  // background.
  return inside.width() * inside.height() - CountNear(image, inside, Qt::white, 0);
}

QRect BoundsNear(const QImage& image, const QRect& rect, const QColor& colour, int tolerance)
{
  // Starts as a null rectangle, which leaves the first match unchanged when united with it.
  QRect bounds;
  const QRect inside = rect & image.rect();
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x)
      if (CountNear(image, QRect(x, y, 1, 1), colour, tolerance))
        bounds |= QRect(x, y, 1, 1);
  return bounds;
}

QImage QuadrantImage()
{
  // A new QImage has undefined pixels; the four 16 x 16 fills cover all of them.
  QImage image(32, 32, QImage::Format_RGB32);
  QPainter painter(&image);
  painter.fillRect(0, 0, 16, 16, Qt::red);
  painter.fillRect(16, 0, 16, 16, Qt::green);
  painter.fillRect(0, 16, 16, 16, Qt::blue);
  painter.fillRect(16, 16, 16, 16, Qt::yellow);
  return image;
}
