// A text of Chinese lines drawn by the board renderer at its screen position, read back by pixels.
#include "board_fixture.h"

#include "model/Page.h"
#include "model/kinds/panels.h"

namespace {

class PanelScreenshotTest : public BoardTest {
protected:
  PanelScreenshotTest() { CurrentPage = &Page; }
  ~PanelScreenshotTest() override { CurrentPage = nullptr; }
  void TearDown() override
  {
    BoardTest::TearDown();
    Page.ClearAll();
  }

  // Red pixels in Box, antialiased edges included.
  static int RedIn(const QImage& Image, const QRect& Box) { return CountNear(Image, Box, QColor(255, 0, 0), 100); }
  // The smallest rectangle holding every red pixel of Box.
  static QRect RedBounds(const QImage& Image, const QRect& Box)
  {
    QRect Bounds;
    const QRect Inside = Box & Image.rect();
    for (int Y = Inside.top(); Y <= Inside.bottom(); ++Y)
      for (int X = Inside.left(); X <= Inside.right(); ++X)
        if (RedIn(Image, QRect(X, Y, 1, 1)))
          Bounds |= QRect(X, Y, 1, 1);
    return Bounds;
  }

  TPage Page;
};

}  // namespace

TEST_F(PanelScreenshotTest, ChineseTextDrawsAtItsScreenPosition)
{
  auto* Text = static_cast<TDText*>(Page.AddObject(new TDText(90, 120, QString())));
  Text->Lines = QStringList{QStringLiteral("三角形内角和"), QStringLiteral("等于一百八十度")};
  Text->FontName = QStringLiteral("黑体");
  Text->FontSize = 32;
  Text->FontColor = 0x0000FF;  // red
  Page.RecalcAll();
  ASSERT_GT(Text->Width, 0);
  const QImage Image = Render();
  Save(Image, "panels_text.png");

  // Each line fills its own row of the box: the first 3 pixels above Top, the second one line lower.
  const int LineHeight = Text->Height / 2;
  const QRect FirstLine(Text->Left, Text->Top - 3, Text->Width, LineHeight);
  const QRect SecondLine(Text->Left, Text->Top + LineHeight, Text->Width, LineHeight);
  EXPECT_GT(RedIn(Image, FirstLine), FirstLine.width() * FirstLine.height() / 20);
  EXPECT_GT(RedIn(Image, SecondLine), SecondLine.width() * SecondLine.height() / 20);
  // Both lines start at Left (glyph side bearings aside), one line height apart.
  const QRect FirstInk = RedBounds(Image, FirstLine);
  const QRect SecondInk = RedBounds(Image, SecondLine);
  EXPECT_NEAR(FirstInk.left(), Text->Left, 6);
  EXPECT_NEAR(SecondInk.left(), Text->Left, 6);
  EXPECT_NEAR(SecondInk.top() - FirstInk.top(), LineHeight + 3, 2);
  EXPECT_LE(FirstInk.top() - (Text->Top - 3), LineHeight / 4);

  // Nothing drawn outside the text's box (a few pixels of glyph overhang allowed).
  const QRect Box = QRect(Text->Left, Text->Top - 3, Text->Width, Text->Height + 3).adjusted(-3, -3, 3, 3);
  EXPECT_EQ(CountInked(Image, Image.rect()) - CountInked(Image, Box), 0);

  // Moved, it draws at its new place.
  Text->SetLeft(250);
  Text->SetTop(40);
  Page.RecalcAll();
  const QImage Moved = Render();
  Save(Moved, "panels_text_moved.png");
  EXPECT_EQ(CountInked(Moved, QRect(0, 0, 250, ViewHeight)), 0);
  EXPECT_GT(RedIn(Moved, QRect(250, 37, Text->Width, LineHeight)), 0);
}
