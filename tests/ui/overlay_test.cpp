// The board overlay drawn into a picture: what each part of it looks like, pixel by pixel.
#include "tools_support.h"

#include "model/kinds/faces.h"
#include "model/kinds/pictures.h"
#include "ui/Overlay.h"

#include <QPainter>

namespace {

// Each call starts from a fresh white image, so a pixel that is not white comes from this overlay
// alone. At 200 x 150 the picture has room for the largest coordinates used below, x = 180 and y =
// 140.
QImage Draw(const TBoardOverlay& Overlay)
{
  QImage Image(200, 150, QImage::Format_RGB32);
  Image.fill(Qt::white);
  QPainter Canvas(&Image);
  DrawBoardOverlay(Canvas, Overlay);
  return Image;
}

// Some pixel of Rect within Tolerance of Colour.
bool AnyNear(const QImage& Image, const QRect& Rect, const QColor& Colour, int Tolerance = 10)
{
  return CountNear(Image, Rect, Colour, Tolerance) > 0;
}

}  // namespace

TEST(BoardOverlay, EachPartIsDrawnInItsColourAndPlace)
{
  struct TCase {
    const char* Name;
    TBoardOverlay Overlay;
    QRect Where;  // a pixel here has the colour
    QColor Colour;
    QRect Clear;  // and none here is inked
  };
  // Fill changes a default overlay, so a row sets only the fields of its own part and the other
  // parts stay at their defaults.
  auto With = [](auto Fill) {
    TBoardOverlay Overlay;
    Fill(Overlay);
    return Overlay;
  };
  // Where proves that the part is there, Clear bounds it. The band row gives its corners bottom
  // right first, so the QRect has a negative width and height, yet its top edge is expected at y =
  // 30, seen in the 3 x 3 pixels round (70, 30).
  const TCase Cases[] = {
      {"marker on a point: red centre", With([](TBoardOverlay& O) {
         O.Marker = QPoint(50, 50);
         O.MarkerColour = OverlayMarkerOnPoint;
       }), QRect(50, 50, 1, 1), OverlayPenColour, QRect(60, 40, 20, 20)},
      {"marker on a point: green ring", With([](TBoardOverlay& O) {
         // The ring is looked for 5 pixels right of the centre and must have ended 8 pixels out,
         // at x = 58.
         O.Marker = QPoint(50, 50);
         O.MarkerColour = OverlayMarkerOnPoint;
       }), QRect(55, 50, 1, 1), OverlayMarkerOnPoint, QRect(58, 50, 3, 1)},
      {"marker elsewhere: yellow ring", With([](TBoardOverlay& O) {
         O.Marker = QPoint(50, 50);
         O.MarkerColour = OverlayMarkerElsewhere;
       }), QRect(50, 45, 1, 1), OverlayMarkerElsewhere, QRect(50, 40, 1, 3)},
      {"band: black outline", With([](TBoardOverlay& O) { O.Band = QRect(QPoint(120, 100), QPoint(20, 30)); }),
       QRect(69, 29, 3, 3), Qt::black, QRect(40, 50, 60, 30)},
      {"rubber line: black", With([](TBoardOverlay& O) { O.RubberLine = QLine(10, 10, 110, 10); }),
       QRect(60, 9, 1, 3), Qt::black, QRect(60, 20, 1, 10)},
      {"panel frame: magenta", With([](TBoardOverlay& O) { O.PanelFrames = {QRect(QPoint(30, 30), QPoint(90, 60))}; }),
       QRect(59, 29, 1, 3), OverlayFrameColour, QRect(40, 40, 40, 10)},
      {"pen line: red", With([](TBoardOverlay& O) {
         O.Pen = TPenShape::Line;
         O.PenFrom = QPoint(10, 100);
         O.PenTo = QPoint(110, 100);
       }), QRect(60, 99, 1, 3), OverlayPenColour, QRect(60, 110, 1, 10)},
      {"pen rectangle: red outline", With([](TBoardOverlay& O) {
         O.Pen = TPenShape::Rectangle;
         // The press lies right of the end point, so the left edge, x = 20, comes from PenTo. The
         // clear area in the middle shows that the shape is not filled.
         O.PenFrom = QPoint(100, 20);
         O.PenTo = QPoint(20, 80);
       }), QRect(19, 50, 3, 1), OverlayPenColour, QRect(40, 40, 40, 20)},
      {"pen ellipse: red outline", With([](TBoardOverlay& O) {
         O.Pen = TPenShape::Ellipse;
         // The box is 20..100 by 20..80, so the top of the ellipse is at (60, 20). The clear area
         // is the box's top left corner, which tells an ellipse from a rectangle.
         O.PenFrom = QPoint(20, 20);
         O.PenTo = QPoint(100, 80);
       }), QRect(58, 19, 5, 3), OverlayPenColour, QRect(21, 21, 6, 6)},
      {"free pen: red stroke", With([](TBoardOverlay& O) {
         O.Pen = TPenShape::Free;
         // The stroke must stay open: a line closing it from (90, 120) to (10, 140) would pass
         // (66, 126), inside the clear area.
         O.PenStroke = {QPoint(10, 140), QPoint(90, 140), QPoint(90, 120)};
       }), QRect(50, 139, 1, 3), OverlayPenColour, QRect(50, 120, 20, 10)},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const QImage Image = Draw(Case.Overlay);
    EXPECT_TRUE(AnyNear(Image, Case.Where, Case.Colour));
    EXPECT_EQ(CountInked(Image, Case.Clear), 0);
  }
}

TEST(BoardOverlay, ABandHidesTheRubberLineAndAFreePenWithoutStrokeDrawsNothing)
{
  TBoardOverlay Overlay;
  Overlay.Band = QRect(10, 10, 30, 30);
  // The area checked, x 100..180 and y 95..104, holds the whole line and no part of the band, so
  // ink there can only be the line's.
  Overlay.RubberLine = QLine(100, 100, 180, 100);
  Overlay.Pen = TPenShape::Free;
  QImage Image = Draw(Overlay);
  EXPECT_EQ(CountInked(Image, QRect(100, 95, 81, 10)), 0);
  // The same overlay without its band now shows the line, which proves that the band was what hid
  // it.
  Overlay.Band.reset();
  Image = Draw(Overlay);
  EXPECT_GT(CountInked(Image, QRect(100, 95, 81, 10)), 0);
  EXPECT_EQ(CountInked(Image, QRect(0, 110, 200, 40)), 0);
}

// The real window: selected screen pictures get the frame, a picture lying in a face does not.
TEST_F(BoardToolsTest, APictureInAFaceGetsNoScreenFrame)
{
  TMainForm& W = OpenBoard();
  TPage& Page = *CurrentPage;
  QImage Sheet(40, 30, QImage::Format_RGB32);
  Sheet.fill(Qt::blue);
  const TStoredPicture Blue = StoredBitmap(Sheet);
  auto* OnScreen = static_cast<TDImg*>(Page.AddObject(TDImg::CreateWithPicture(600, 80, Blue)));
  QList<TDPoint*> Corners = {AddPoint(-3, -3, 0), AddPoint(0, -3, 0), AddPoint(0, 0, 0), AddPoint(-3, 0, 0)};
  auto* Face = Page.AddObject(TDPlaneNPoint::CreateFromPoints(Corners));
  auto* InFace = static_cast<TDImg*>(Page.AddObject(TDImg::CreateWithPicture(100, 80, Blue)));
  // The binding is what sets the two pictures apart: both are made from the same Blue, and the two
  // checks of IsOnFace below confirm the difference before any pixel is judged.
  InFace->BindObj = Face;
  Page.RecalcAll();
  Page.RefreshAll();
  ASSERT_TRUE(InFace->IsOnFace());
  ASSERT_FALSE(OnScreen->IsOnFace());

  ASSERT_TRUE(ChooseMenuItem(W, W.Menu("EditMenu"), W.Action("SelectAllN")));
  // Without this the missing frame would prove nothing, since an unselected picture could lack one
  // too.
  ASSERT_TRUE(InFace->Selected);
  Hover(QPoint(400, 500));
  W.Board()->update();
  const QImage Image = Frame();
  const QRect Screen(QPoint(OnScreen->Left, OnScreen->Top), QSize(OnScreen->Width, OnScreen->Height));
  const QRect AroundScreen = Screen.adjusted(-3, -3, 3, 3);
  EXPECT_GT(CountNear(Image, AroundScreen, OverlayFrameColour, 10), 0);
  // Equal counts mean that every pixel of the frame's colour lies within 3 pixels of the screen
  // picture's box, so none belongs to the picture in the face.
  EXPECT_EQ(CountNear(Image, Image.rect(), OverlayFrameColour, 10), CountNear(Image, AroundScreen, OverlayFrameColour, 10));
}
