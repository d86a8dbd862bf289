// A board widget over the headless main window services, shown on the virtual display and read
// back by pixels. Scene nodes go under the services' tree, so the camera and the lights are the
// program's own.
#pragma once

#include "scene/gl/SceneViewerWidget.h"

#include "model/HeadlessServices.h"
#include "model/Page.h"
#include "model/kinds/points.h"
#include "scene/Scene.h"

#include <QColor>
#include <QImage>
#include <QRect>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

class BoardTest : public testing::Test {
protected:
  static constexpr int ViewWidth = 480;
  static constexpr int ViewHeight = 360;

  void SetUp() override;
  void TearDown() override;

  // A board widget of the view's size on the services' scene, shown and ready, asking for the
  // samples per pixel given.
  std::unique_ptr<TGLSceneViewerWidget> ShowWidget(int samples = 0);
  // The frame as the widget draws it now.
  QImage Render();
  // Writes the image into the build's test-output folder.
  void Save(const QImage& image, const QString& name) const;

  const TGLSceneBuffer& Buffer() const { return Services.GLSceneViewer1.Buffer; }
  // The window pixel (y downwards) that shows the scene point p.
  QPoint PixelOf(const TAffineVector& p) const;
  // Pixels per scene unit on the plane z = 0 seen head-on by the services' camera.
  float PixelsPerUnit() const;
  TGLBaseSceneObject* Root3D() const { return Services.GLDummy3D; }

  THeadlessServices Services;
  std::unique_ptr<TGLSceneViewerWidget> Widget;
};

// A board test of model objects: one current page, whose objects go before the widget and the
// services.
class PageBoardTest : public BoardTest {
protected:
  void SetUp() override;
  void TearDown() override;

  // The space view the main window starts a 3D page with: tilted down, turned to the left.
  void SpaceMode();
  // The window pixel that shows the model point p, or (x, y, 0).
  QPoint PixelOfModel(const TAffineVector& p) const;
  QPoint PixelOfModel(float x, float y) const { return PixelOfModel(AffineVectorMake(x, y, 0)); }
  // A hidden free point at (x, y, 0), added to the page: a parent that draws nothing itself.
  TDPoint* HiddenPoint(float x, float y);
  void Passes()
  {
    Page.RecalcAll();
    Page.RefreshAll();
  }

  TPage Page;
};

// The lit colour component of a face turned to the camera in the services' lights (both shine
// head-on): the global ambient 0.2 and the lights' ambient 0.3 + 0.1 on the material's ambient
// 0.2, plus their diffuse 0.95 + 0.7 on the material's diffuse component.
int LitHeadOn(float diffuse);

// Colour components within tolerance.
testing::AssertionResult ColorNear(const QImage& image, QPoint at, int r, int g, int b, int tolerance = 6);
// Pixels in rect whose colour is within tolerance of colour in every component.
int CountNear(const QImage& image, const QRect& rect, const QColor& colour, int tolerance);
// Some pixel within reach of at (in both directions) satisfies test.
bool NearbyPixel(const QImage& image, QPoint at, int reach, const std::function<bool(QColor)>& test);
// Some pixel within reach of at (in both directions) is near colour (antialiased edges included).
bool ColourWithin(const QImage& image, QPoint at, int reach, const QColor& colour);
// Pixels in rect that are not the white background.
int CountInked(const QImage& image, const QRect& rect);
// The smallest rectangle holding every pixel of rect within tolerance of colour (empty when none).
QRect BoundsNear(const QImage& image, const QRect& rect, const QColor& colour, int tolerance);
// A 32 x 32 picture: top left red, top right green, bottom left blue, bottom right yellow.
QImage QuadrantImage();
