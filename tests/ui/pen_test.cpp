// The pen tool in the real window: a stroke or a shape drawn with the mouse becomes a picture on
// the board where it was drawn.
#include "tools_support.h"

#include "model/kinds/pictures.h"

#include <QAction>

namespace {

bool IsRed(const QColor& C) { return C.red() > 200 && C.green() < 80 && C.blue() < 80; }

// A red pixel of Image within one pixel of At.
bool RedNear(const QImage& Image, QPoint At)
{
  for (int DY = -1; DY <= 1; ++DY)
    for (int DX = -1; DX <= 1; ++DX)
      if (Image.rect().contains(At + QPoint(DX, DY)) && IsRed(Image.pixelColor(At + QPoint(DX, DY))))
        return true;
  return false;
}

}  // namespace

class PenTest : public BoardToolsTest {
protected:
  // The pen chosen by a click on its button (a second click would release it), then Item of its
  // drop-down.
  void ChoosePen(const char* Item)
  {
    if (!Window->IsDown("PenBtn"))
      ClickToolButton(Window->ToolButton("PenBtn"));
    ASSERT_TRUE(Window->IsDown("PenBtn"));
    QAction* Choice = Window->Action(QString::fromLatin1(Item));
    ASSERT_TRUE(Choice->isEnabled());
    Choice->trigger();
    ASSERT_TRUE(Choice->isChecked());
  }
};

TEST_F(PenTest, AFreeStrokeBecomesAPictureWhereItWasDrawn)
{
  TMainForm& W = OpenBoard();
  ChoosePen("PenFreeN");
  const QList<QPoint> Stroke = {{100, 100}, {130, 110}, {160, 140}};
  Hover(Stroke[0]);
  Press(Stroke[0]);
  for (QPoint At : Stroke)
    Move(At);
  Release(Stroke.last());
  EXPECT_TRUE(W.PenStroke.isEmpty());
  const QList<TDImg*> Pictures = ObjectsOf<TDImg>(*CurrentPage);
  ASSERT_EQ(Pictures.size(), 1);
  const TDImg* Picture = Pictures[0];
  // One pixel of margin round the stroke's box.
  EXPECT_EQ(Picture->Left, 99);
  EXPECT_EQ(Picture->Top, 99);
  EXPECT_EQ(Picture->TrueWidth, 62);
  EXPECT_EQ(Picture->TrueHeight, 42);
  EXPECT_EQ(Picture->Picture.ClassName, "TBitmap");
  const QImage& Image = Picture->Image();
  ASSERT_FALSE(Image.isNull());
  EXPECT_TRUE(RedNear(Image, Stroke[1] - QPoint(99, 99)));
  EXPECT_EQ(Image.pixelColor(60, 2), QColor(Qt::white));
  EXPECT_TRUE(CurrentPage->Modified);

  // The board shows it: red on the stroke, after the press is gone.
  Hover(QPoint(400, 400));
  W.Board()->update();
  const QImage Board = Frame();
  EXPECT_GT(CountNear(Board, QRect(Stroke[1] - QPoint(2, 2), QSize(5, 5)), Qt::red, 90), 0);
}

TEST_F(PenTest, APressWithoutAMoveDrawsNothing)
{
  OpenBoard();
  ChoosePen("PenFreeN");
  Click(QPoint(100, 100));
  EXPECT_TRUE(ObjectsOf<TDImg>(*CurrentPage).isEmpty());
}

TEST_F(PenTest, ShapesSpanThePressAndTheLastMove)
{
  struct TCase {
    const char* Item;
    QPoint From, To;
    QPoint Red;    // in the picture
    QPoint White;  // in the picture
  };
  const TCase Cases[] = {
      {"PenRectN", {200, 200}, {260, 240}, {1, 20}, {30, 20}},
      {"PenEllipseN", {260, 240}, {200, 200}, {30, 1}, {2, 2}},
      {"PenLineN", {200, 200}, {260, 240}, {30, 20}, {58, 2}},    // falling: top left to bottom right
      {"PenLineN", {260, 200}, {200, 240}, {30, 20}, {2, 2}},     // rising: bottom left to top right
  };
  TMainForm& W = OpenBoard();
  for (const TCase& C : Cases) {
    SCOPED_TRACE(testing::Message() << C.Item << " " << C.From.x() << "," << C.From.y());
    ChoosePen(C.Item);
    Drag(C.From, C.To);
    const QList<TDImg*> Pictures = ObjectsOf<TDImg>(*CurrentPage);
    ASSERT_EQ(Pictures.size(), 1);
    const TDImg* Picture = Pictures[0];
    EXPECT_EQ(QPoint(Picture->Left, Picture->Top), QPoint(200, 200));
    EXPECT_EQ(QSize(Picture->TrueWidth, Picture->TrueHeight), QSize(60, 40));
    EXPECT_TRUE(RedNear(Picture->Image(), C.Red));
    EXPECT_EQ(Picture->Image().pixelColor(C.White), QColor(Qt::white));
    CurrentPage->ClearAll();
  }
  // A box without height holds no shape.
  ChoosePen("PenRectN");
  Drag(QPoint(200, 200), QPoint(260, 200));
  EXPECT_TRUE(ObjectsOf<TDImg>(*CurrentPage).isEmpty());
  EXPECT_TRUE(W.IsDown("PenBtn"));
}
