// The board overlay: what the main window's state shows, and how it is drawn.
#include "ui/Overlay.h"

#include "ui/MainForm.h"

#include "model/kinds/panels.h"
#include "model/kinds/points.h"

#include <QPainter>
#include <QPolygon>

namespace {

QPen SolidPen(const QColor& Colour, int Width)
{
  QPen Pen(Colour, Width);
  Pen.setJoinStyle(Qt::MiterJoin);
  return Pen;
}

}  // namespace

void DrawMarker(QPainter& Canvas, const QColor& Colour, QPoint At)
{
  Canvas.setPen(Qt::NoPen);
  Canvas.setBrush(Colour);
  Canvas.drawEllipse(QPointF(At), 6, 6);
  Canvas.setBrush(OverlayPenColour);
  Canvas.drawEllipse(QPointF(At), 3, 3);
}

void DrawBoardOverlay(QPainter& Canvas, const TBoardOverlay& Overlay)
{
  Canvas.save();
  Canvas.setRenderHint(QPainter::Antialiasing, false);
  Canvas.setBrush(Qt::NoBrush);
  Canvas.setPen(SolidPen(OverlayFrameColour, 2));
  for (const QRect& Frame : Overlay.PanelFrames)
    Canvas.drawRect(QRect(Frame.topLeft(), Frame.size()));

  Canvas.setPen(SolidPen(OverlayPenColour, 2));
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

void TMainForm::GLDirectOpenGL1Render(QPainter& Canvas)
{
  if (!CurrentPage)
    return;
  TPage& Page = *CurrentPage;
  TBoardOverlay Overlay;
  // Pictures bound to a plane face get no frame (TDImg: not built yet).
  for (TShapeObj* Obj : Page.Objects())
    if (Obj->Selected && Obj->InheritsFrom(u"TDPanel")) {
      auto* Panel = static_cast<TDPanel*>(Obj);
      Overlay.PanelFrames.append(QRect(QPoint(Panel->Left, Panel->Top),
                                       QPoint(Panel->Left + Panel->Width, Panel->Top + Panel->Height)));
    }

  auto ScreenOf = [this](const TVector4f& SceneP) {
    int X = 0, Y = 0;
    ModelToScreen(SceneP, X, Y);
    return QPoint(X, Y);
  };
  auto SphereOf = [&](const TShapeObj* Obj) { return ScreenOf(static_cast<const TDPoint*>(Obj)->PointSphere->AbsolutePosition()); };
  TShapeObj* Hover = HoverObject;
  const bool HoverPoint = Hover && Hover->InheritsFrom(&TDPoint::ClassInfo);
  const bool HoverTrace = Hover && Hover->InheritsFrom(u"TDTrace");
  const QPoint Mouse(MouseX, MouseY);

  const bool LeftHeld = MouseShift.Buttons & Qt::LeftButton;
  if (LeftHeld && IsDown(QStringLiteral("PenBtn"))) {
    Overlay.PenFrom = QPoint(MouseDownX, MouseDownY);
    Overlay.PenTo = Mouse;
    if (IsDown(QStringLiteral("PenLineN")))
      Overlay.Pen = TPenShape::Line;
    else if (IsDown(QStringLiteral("PenRectN")))
      Overlay.Pen = TPenShape::Rectangle;
    else if (IsDown(QStringLiteral("PenEllipseN")))
      Overlay.Pen = TPenShape::Ellipse;
    else if (IsDown(QStringLiteral("PenFreeN")))
      Overlay.Pen = TPenShape::Free;
    Overlay.PenStroke = PenStroke;
  } else if (LeftHeld && IsDown(QStringLiteral("SelectBtn")) && !IsDown(QStringLiteral("HandleViewBtn")) &&
             !CurrentObject) {
    Overlay.Band = QRect(QPoint(MouseDownX, MouseDownY), Mouse);
  } else if (DrawState == 2 && FirstToolPoint) {
    QPoint End = Mouse;  // also over a curve
    if (!HoverTrace && HoverPoint)
      End = SphereOf(Hover);
    else if (!HoverTrace && GridSnap)
      End = QPoint(SnapX, SnapY);
    Overlay.RubberLine = QLine(SphereOf(FirstToolPoint), End);
  }

  if (IsDown(QStringLiteral("PointBtn")) || IsDown(QStringLiteral("LineBtn")) || IsDown(QStringLiteral("CircleBtn"))) {
    if (HoverPoint) {
      Overlay.Marker = SphereOf(Hover);
      Overlay.MarkerColour = OverlayMarkerOnPoint;
    } else if (HoverTrace) {
      Overlay.Marker = Mouse;
      Overlay.MarkerColour = OverlayMarkerElsewhere;
    } else {
      Overlay.Marker = ScreenOf(MousePoint);
      Overlay.MarkerColour = OverlayMarkerElsewhere;
    }
  }
  DrawBoardOverlay(Canvas, Overlay);
}
