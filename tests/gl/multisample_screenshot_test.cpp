// A board that asks for four samples per pixel, as the main window's does: the scene keeps its
// smoothed edges, and texts and the overlay come out as on a single-sampled board.
#include "board_fixture.h"

#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

class MultisampleTest : public BoardTest {
protected:
  void SetUp() override
  {
    BoardTest::SetUp();
    Multisampled = ShowWidget(4);
    ASSERT_TRUE(Multisampled->IsRendererReady());
  }
  void TearDown() override
  {
    Multisampled.reset();
    BoardTest::TearDown();
  }

  QImage RenderMultisampled()
  {
    QImage image = Multisampled->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    Services.GLSceneViewer1.SetSize(ViewWidth, ViewHeight);
    return image;
  }
  TGLAbsoluteHUDText* AddLabel(const QString& text, const TAffineVector& at)
  {
    TGLAbsoluteHUDText* label = Root3D()->AddNewChild<TGLAbsoluteHUDText>();
    label->BitmapFont = Services.FontRoman;
    label->Text = text;
    label->ModulateColor = ColorMake(0, 0, 0.6f);
    label->Layout = TGLTextLayout::tlBottom;
    label->Scale = {0.75f, 0.75f, 1};
    label->Position = PointMake(at);
    return label;
  }

  std::unique_ptr<TGLSceneViewerWidget> Multisampled;
};

// The largest difference of a colour component between the images inside rect.
int LargestDifference(const QImage& a, const QImage& b, const QRect& rect)
{
  int largest = 0;
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q))});
    }
  return largest;
}

// Pixels of rect that are neither of the two colours: the blends of a smoothed edge.
int CountBetween(const QImage& image, const QRect& rect, const QColor& one, const QColor& other)
{
  return rect.width() * rect.height() - CountNear(image, rect, one, 2) - CountNear(image, rect, other, 2);
}

TEST_F(MultisampleTest, TextsAndTheOverlayLookAsOnASingleSampledBoardOverSmoothedSolids)
{
  // A red square turned by 30 degrees behind the texts: its edges are where the samples show.
  TGLPlane* square = Root3D()->AddNewChild<TGLPlane>();
  square->Width = square->Height = 4;
  square->SetRollAngle(30);
  square->Material.FrontProperties.Diffuse = ColorMake(1, 0, 0);
  square->Material.FrontProperties.Ambient = ColorMake(1, 0, 0);
  // Texts over the white ground, over the square and across its edge; a window text too.
  const std::vector<TGLAbsoluteHUDText*> labels = {AddLabel("P12", {-3.2f, 2.2f, 0}), AddLabel("AB", {-0.5f, -0.5f, 0}),
                                                   AddLabel("Q7", {1.2f, 1.2f, 0})};
  TGLHUDText* title = Services.GLDummy3D->AddNewChild<TGLHUDText>();
  title->BitmapFont = Services.FontRoman;
  title->Text = "xyz";
  title->ModulateColor = ColorMake(0, 0.5f, 0);
  title->Position = PointMake(20, 300, 0);
  Services.GLDirectOpenGL1->OnRender = [](QPainter& painter, const TGLSceneBuffer&) {
    painter.fillRect(QRect(30, 30, 8, 8), QColor(255, 0, 255));
  };

  const QImage single = Render();
  const QImage multi = RenderMultisampled();
  Save(single, "multisample_single.png");
  Save(multi, "multisample_four.png");

  // Away from the square's edges every text's box is the single-sampled board's.
  for (TGLAbsoluteHUDText* label : {labels[0], labels[1]}) {
    const QRect box = label->TextRectAt(PixelOf(label->Position.Affine())).toAlignedRect().adjusted(-8, -2, 8, 2);
    EXPECT_GT(CountInked(single, box), 40) << label->Text.toStdString();
    EXPECT_LE(LargestDifference(single, multi, box), 2) << label->Text.toStdString();
  }
  const QRect titleBox = title->TextRectAt(QPointF(20, 300)).toAlignedRect().adjusted(-8, -2, 8, 2);
  EXPECT_LE(LargestDifference(single, multi, titleBox), 2);
  EXPECT_TRUE(ColorNear(multi, QPoint(34, 34), 255, 0, 255, 0));
  // The text across the edge is drawn over the smoothed edge.
  const QRect across =
      labels[2]->TextRectAt(PixelOf(labels[2]->Position.Affine())).toAlignedRect().adjusted(-8, -2, 8, 2);
  EXPECT_GT(CountInked(multi, across), 40);

  // The square's edges: stairs on the single-sampled board, blends on the multisampled one.
  const QRect edges = QRect(PixelOf({1, -1.73f, 0}), QSize(1, 1)).adjusted(-30, -30, 30, 30);
  const QColor red = QColor::fromRgb(single.pixel(PixelOf({0.8f, -1.2f, 0})));
  EXPECT_GT(red.red(), 100);
  EXPECT_LT(red.green(), 50);
  EXPECT_EQ(CountBetween(single, edges, Qt::white, red), 0);
  EXPECT_GT(CountBetween(multi, edges, Qt::white, red), 20);
}

}  // namespace
