// Dashed lines: the pattern's runs along the line in window pixels, smoothed or not, on a
// single-sampled and a multisampled board, in perspective too; the gaps leave what is behind.
#include "board_fixture.h"

#include "scene/Lines.h"
#include "scene/Solids.h"

#include <QStringList>

#include <cmath>
#include <memory>

namespace {

class DashesTest : public BoardTest {
protected:
  TGLLines* AddDashed(const TAffineVector& from, const TAffineVector& to, bool antiAliased, float width = 2)
  {
    TGLLines* line = Root3D()->AddNewChild<TGLLines>();
    line->LineColor = ColorMake(0, 0, 0);
    line->LineWidth = width;
    line->AntiAliased = antiAliased;
    line->LinePattern = 0x00FF;
    line->AddNode(from.X, from.Y, from.Z);
    line->AddNode(to.X, to.Y, to.Z);
    return line;
  }
};

// Along the segment from a to b in the image, a pixel a step along the major axis: '#' where the
// line is dark there (a pixel to either side across it counting), '.' where it is light.
QString Along(const QImage& image, QPointF a, QPointF b)
{
  QString pattern;
  const QPointF d = b - a;
  const bool steep = std::abs(d.y()) > std::abs(d.x());
  const int steps = int(std::ceil(std::max(std::abs(d.x()), std::abs(d.y()))));
  for (int i = 0; i <= steps; ++i) {
    const QPointF p = a + d * (double(i) / steps);
    bool dark = false;
    for (int across = -1; across <= 1; ++across) {
      const int x = int(std::floor(p.x())) + (steep ? across : 0), y = int(std::floor(p.y())) + (steep ? 0 : across);
      dark = dark || qGray(image.pixel(x, y)) < 128;
    }
    pattern += dark ? '#' : '.';
  }
  return pattern;
}

// Runs of dark and light inside the pattern (the first and last of each left out, being cut).
void ExpectRuns(const QString& pattern, double run, double tolerance)
{
  const QStringList dark = pattern.split('.', Qt::SkipEmptyParts);
  const QStringList light = pattern.split('#', Qt::SkipEmptyParts);
  ASSERT_GE(dark.size(), 6) << pattern.toStdString();
  ASSERT_GE(light.size(), 6) << pattern.toStdString();
  for (const QString& r : dark.mid(1, dark.size() - 2))
    EXPECT_NEAR(r.size(), run, tolerance) << pattern.toStdString();
  for (const QString& r : light.mid(1, light.size() - 2))
    EXPECT_NEAR(r.size(), run, tolerance) << pattern.toStdString();
}

TEST_F(DashesTest, RunsOfEightPixelsOnAndOffAlongTheLine)
{
  // Horizontal and steep, smoothed and not: a pattern bit is a pixel along the major axis for a
  // line that is not smoothed, a pixel of length for a smoothed one.
  AddDashed({-3.5f, 2, 0}, {3.5f, 2, 0}, false);
  AddDashed({-3.5f, 1, 0}, {3.5f, 1, 0}, true);
  AddDashed({-2, -3, 0}, {-1, 0, 0}, false);
  AddDashed({1, -3, 0}, {2, 0, 0}, true);
  // Receding from the camera at its height: the runs are of window pixels still.
  AddDashed({-3.5f, 0.3f, -4}, {3.5f, 0.3f, 2}, false);
  for (int samples : {0, 4}) {
    std::unique_ptr<TGLSceneViewerWidget> board = samples ? ShowWidget(samples) : nullptr;
    const QImage image = board ? board->grabFramebuffer().convertToFormat(QImage::Format_RGB32) : Render();
    Services.GLSceneViewer1.SetSize(ViewWidth, ViewHeight);
    Save(image, QString("dashes_%1.png").arg(samples));
    SCOPED_TRACE(samples);
    ExpectRuns(Along(image, PixelOf({-3.4f, 2, 0}), PixelOf({3.4f, 2, 0})), 8, 1);
    ExpectRuns(Along(image, PixelOf({-3.4f, 1, 0}), PixelOf({3.4f, 1, 0})), 8, 1.5);
    // The steep ones read along y: 8 pixels of y for the plain line, 8 of length for the smooth.
    const QString plain = Along(image, PixelOf({-1.97f, -2.9f, 0}), PixelOf({-1.13f, -0.4f, 0}));
    ExpectRuns(plain, 8, 1);
    const QString smooth = Along(image, PixelOf({1.03f, -2.9f, 0}), PixelOf({1.87f, -0.4f, 0}));
    ExpectRuns(smooth, 8 * 3 / std::sqrt(10.0), 1.5);
    ExpectRuns(Along(image, PixelOf({-3.3f, 0.3f, -3.83f}), PixelOf({3.3f, 0.3f, 1.83f})), 8, 1);
  }
}

TEST_F(DashesTest, GapsLeaveTheFacesBehindTheLineToBeSeen)
{
  // A dashed line over a translucent disk drawn after it (far to near, tested against depth):
  // in the gaps the disk shows, on the dashes the line hides it.
  TGLLines* line = AddDashed({-3, 0, 0.5f}, {3, 0, 0.5f}, true, 4);
  TGLDisk* disk = Root3D()->AddNewChild<TGLDisk>();
  disk->OuterRadius = 2;
  disk->Slices = 48;
  disk->Material.BlendingMode = TBlendingMode::bmTransparency;
  disk->Material.FrontProperties.Diffuse = ColorMake(0, 1, 0, 0.5f);
  disk->Material.FaceCulling = TFaceCulling::fcNoCull;
  const QImage image = Render();
  Save(image, "dashes_gaps.png");
  int greenGaps = 0, darkDashes = 0;
  const QPoint from = PixelOf({-1.5f, 0, 0.5f}), to = PixelOf({1.5f, 0, 0.5f});
  for (int x = from.x(); x <= to.x(); ++x) {
    const QColor c = image.pixelColor(x, from.y());
    greenGaps += c.green() > 150 && c.red() < 200 && c.red() > 60;
    darkDashes += qGray(c.rgb()) < 60;
  }
  EXPECT_GT(greenGaps, (to.x() - from.x()) / 3) << line->LinePattern;
  EXPECT_GT(darkDashes, (to.x() - from.x()) / 3);
}

}  // namespace
