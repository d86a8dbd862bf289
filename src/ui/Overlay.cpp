// The board overlay: what the main window's state shows, and how it is drawn.
#include "ui/Overlay.h"

#include "ui/MainForm.h"

#include "model/kinds/panels.h"
#include "model/kinds/pictures.h"
#include "model/kinds/points.h"

#include <QPainter>
#include <QPolygon>

#include <cstdlib>

namespace {

// Shows the passing state of the mouse tools on top of the board and turns finished pen strokes
// into small pictures. At each painting GLDirectOpenGL1Render gathers that state in screen pixels
// into a fresh TBoardOverlay, and DrawBoardOverlay paints from this structure alone.
// PenShapePicture and PenStrokePicture draw on a sheet of their own through PenPicture. Both ways
// use this pen, whose miter join keeps the corners of rectangles square.
QPen SolidPen(const QColor& Colour, int Width)
{
  QPen Pen(Colour, Width);
  Pen.setJoinStyle(Qt::MiterJoin);
  return Pen;
}

}  // namespace

// The position in this list is the pixel value in the indexed pictures: black is 0, white is 15.
QList<QRgb> SixteenColours()
{
  return {qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
          qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
          qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
          qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
}

namespace {

// A white W x H sheet, Draw's red strokes on it, kept in 16 colours.
template <class TDraw> QImage PenPicture(int W, int H, TDraw Draw)
{
  QImage Sheet(W, H, QImage::Format_RGB32);
  // A new QImage holds undefined pixels, so the sheet must be filled before anything is drawn.
  Sheet.fill(Qt::white);
  QPainter Canvas(&Sheet);
  Canvas.setPen(SolidPen(OverlayPenColour, 2));
  Canvas.setBrush(Qt::NoBrush);
  Draw(Canvas);
  Canvas.end();
  // Threshold dithering takes the nearest of the 16 colours for each pixel and scatters no dots
  // around the strokes.
  return Sheet.convertToFormat(QImage::Format_Indexed8, SixteenColours(), Qt::ThresholdDither);
}

}  // namespace

QImage PenShapePicture(TPenShape Shape, QPoint From, QPoint To)
{
  const int W = std::abs(To.x() - From.x()), H = std::abs(To.y() - From.y());
  // A drag without width or height, such as a level line, gives a null image, and so does Free,
  // whose points go through PenStrokePicture. Callers must expect a null result.
  if (W == 0 || H == 0 || Shape == TPenShape::None || Shape == TPenShape::Free)
    return {};
  // A line falls from the top left to the bottom right when both steps have one sign.
  const bool Falling = (To.x() - From.x()) * (To.y() - From.y()) > 0;
  return PenPicture(W, H, [&](QPainter& Canvas) {
    switch (Shape) {
    case TPenShape::Rectangle:
      // The inset leaves room for half the pen: with W = 100 the edges lie at 1 and 99, and the
      // stroke of width 2 fills 0 to 100.
      Canvas.drawRect(1, 1, W - 2, H - 2);
      break;
    case TPenShape::Ellipse:
      Canvas.drawEllipse(0, 0, W - 1, H - 1);
      break;
    default:
      // Only the slope matters, not the direction of the drag. From (30,80) to (70,20) the steps
      // are 40 and -60, so the line rises and runs from (40,0) to (0,60) on a 40 x 60 sheet.
      Canvas.drawLine(Falling ? QPoint(0, 0) : QPoint(W, 0), Falling ? QPoint(W, H) : QPoint(0, H));
      break;
    }
  });
}

QImage PenStrokePicture(const QList<QPoint>& Stroke, const QRect& Band)
{
  if (Stroke.isEmpty())
    return {};
  // Band has to enclose the stroke, since points outside it are cut off. Its corner moves to (1,1)
  // to leave room for the pen: with Band at (40,30), the point (45,32) lands on (6,3).
  const QPoint Shift = QPoint(1, 1) - Band.topLeft();
  return PenPicture(Band.width() + 1, Band.height() + 1, [&](QPainter& Canvas) {
    QPolygon Line(Stroke);
    Line.translate(Shift);
    Canvas.drawPolyline(Line);
  });
}

void DrawMarker(QPainter& Canvas, const QColor& Colour, QPoint At)
{
  // Without a pen the discs keep their exact radii of 6 and 3. The smaller one must come second or
  // it would be covered. The painter's pen and brush stay changed, so the caller has to restore
  // them.
  Canvas.setPen(Qt::NoPen);
  Canvas.setBrush(Colour);
  Canvas.drawEllipse(QPointF(At), 6, 6);
  Canvas.setBrush(OverlayPenColour);
  Canvas.drawEllipse(QPointF(At), 3, 3);
}

void DrawBoardOverlay(QPainter& Canvas, const TBoardOverlay& Overlay)
{
  // Later steps cover earlier ones: frames, pen shape, band or rubber line, then the marker on
  // top. The restore at the end gives the caller back its pen, brush and render hints.
  Canvas.save();
  Canvas.setRenderHint(QPainter::Antialiasing, false);
  Canvas.setBrush(Qt::NoBrush);
  Canvas.setPen(SolidPen(OverlayFrameColour, 2));
  for (const QRect& Frame : Overlay.PanelFrames)
    Canvas.drawRect(QRect(Frame.topLeft(), Frame.size()));

  Canvas.setPen(SolidPen(OverlayPenColour, 2));
  // Normalizing gives a drag to the left or upwards a positive width and height. The line keeps
  // the raw end points, because the box would lose its slope.
  const QRect PenBox = QRect(Overlay.PenFrom, Overlay.PenTo).normalized();
  switch (Overlay.Pen) {
  case TPenShape::Line:
    Canvas.drawLine(Overlay.PenFrom, Overlay.PenTo);
    break;
  case TPenShape::Rectangle:
    Canvas.drawRect(PenBox);
    break;
  case TPenShape::Ellipse:
    Canvas.drawEllipse(PenBox);
    break;
  case TPenShape::Free:
    if (!Overlay.PenStroke.isEmpty())
      Canvas.drawPolyline(QPolygon(Overlay.PenStroke));
    break;
  case TPenShape::None:
    break;
  }
  // A band takes precedence over a rubber line, so at most one of them is drawn.
  if (Overlay.Band) {
    Canvas.setPen(SolidPen(Qt::black, 1));
    Canvas.drawRect(Overlay.Band->normalized());
  } else if (Overlay.RubberLine) {
    Canvas.setPen(SolidPen(Qt::black, 2));
    Canvas.drawLine(*Overlay.RubberLine);
  }
  if (Overlay.Marker)
    DrawMarker(Canvas, Overlay.MarkerColour, *Overlay.Marker);
  Canvas.restore();
}

TPenShape TMainForm::PenShapeChosen() const
{
  // The first button found down wins, in the order line, rectangle, ellipse, free; with none down
  // the pen previews nothing.
  if (IsDown(QStringLiteral("PenLineN")))
    return TPenShape::Line;
  if (IsDown(QStringLiteral("PenRectN")))
    return TPenShape::Rectangle;
  if (IsDown(QStringLiteral("PenEllipseN")))
    return TPenShape::Ellipse;
  return IsDown(QStringLiteral("PenFreeN")) ? TPenShape::Free : TPenShape::None;
}

void TMainForm::GLDirectOpenGL1Render(QPainter& Canvas)
{
  if (!CurrentPage)
    return;
  TPage& Page = *CurrentPage;
  TBoardOverlay Overlay;
  // Pictures lying in a plane face get no frame: they show their own in the face.
  for (TShapeObj* Obj : Page.Objects())
    if (Obj->Selected && Obj->InheritsFrom(u"TDPanel") &&
        !(Obj->InheritsFrom(&TDImg::ClassInfo) && static_cast<TDImg*>(Obj)->IsOnFace())) {
      auto* Panel = static_cast<TDPanel*>(Obj);
      // The two-point QRect includes both corners: Left 10 and Width 100 span columns 10 to 110,
      // so the frame is one pixel wider than the panel.
      Overlay.PanelFrames.append(QRect(QPoint(Panel->Left, Panel->Top),
                                       QPoint(Panel->Left + Panel->Width, Panel->Top + Panel->Height)));
    }

  auto ScreenOf = [this](const TVector4f& SceneP) {
    int X = 0, Y = 0;
    ModelToScreen(SceneP, X, Y);
    return QPoint(X, Y);
  };
  // Valid only for a TDPoint, as the cast is unchecked; the hovered object is passed only where
  // HoverPoint holds.
  auto SphereOf = [&](const TShapeObj* Obj) { return ScreenOf(static_cast<const TDPoint*>(Obj)->PointSphere->AbsolutePosition()); };
  TShapeObj* Hover = HoverObject;
  const bool HoverPoint = Hover && Hover->InheritsFrom(&TDPoint::ClassInfo);
  const bool HoverTrace = Hover && Hover->InheritsFrom(u"TDTrace");
  const QPoint Mouse(MouseX, MouseY);

  const bool LeftHeld = MouseShift.Buttons & Qt::LeftButton;
  // One tool preview at a time: the pen first, then the selection band, which needs that no object
  // is current, then the rubber line, which needs no held button.
  if (LeftHeld && IsDown(QStringLiteral("PenBtn"))) {
    Overlay.PenFrom = QPoint(MouseDownX, MouseDownY);
    Overlay.PenTo = Mouse;
    Overlay.Pen = PenShapeChosen();
    Overlay.PenStroke = PenStroke;
  } else if (LeftHeld && IsDown(QStringLiteral("SelectBtn")) && !IsDown(QStringLiteral("HandleViewBtn")) &&
             !CurrentObject) {
    Overlay.Band = QRect(QPoint(MouseDownX, MouseDownY), Mouse);
  } else if (DrawState == 2 && FirstToolPoint) {
    // The end stays at the mouse over a trace, even with grid snap on. Otherwise a hovered point
    // attracts it to its centre, and only then does the snapped grid position count.
    QPoint End = Mouse;  // also over a curve
    if (!HoverTrace && HoverPoint)
      End = SphereOf(Hover);
    else if (!HoverTrace && GridSnap)
      End = QPoint(SnapX, SnapY);
    Overlay.RubberLine = QLine(SphereOf(FirstToolPoint), End);
  }

  // Tested apart from the previews above, so a rubber line and a marker can show together.
  if (IsDown(QStringLiteral("PointBtn")) || IsDown(QStringLiteral("LineBtn")) || IsDown(QStringLiteral("CircleBtn"))) {
    if (HoverPoint) {
      Overlay.Marker = SphereOf(Hover);
      Overlay.MarkerColour = OverlayMarkerOnPoint;
    } else if (HoverTrace) {
      Overlay.Marker = Mouse;
      Overlay.MarkerColour = OverlayMarkerElsewhere;
    } else {
      // Over neither a point nor a trace the marker follows MousePoint, a scene position, which
      // has to be projected to the screen first.
      Overlay.Marker = ScreenOf(MousePoint);
      Overlay.MarkerColour = OverlayMarkerElsewhere;
    }
  }
  DrawBoardOverlay(Canvas, Overlay);
}
