// Tool bar images: simple line drawings on a transparent 32 x 32 square.
#include "ui/Icons.h"

#include "ui/MenuTables.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>

namespace {

const QColor Ink(40, 60, 110);
const QColor Accent(0, 128, 0);
const QColor Warm(255, 128, 0);
const QColor Alert(200, 30, 30);

// Clears the brush as well, so shapes drawn next are bare outlines. A case that wants a filled
// shape must set its brush after this call, not before.
void SetPen(QPainter& p, const QColor& color, qreal width = 2)
{
  p.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
}

// Leaves the painter without a pen and with a brush set, so SetPen has to be called again before
// any line is drawn.
void Dot(QPainter& p, QPointF c, qreal r, const QColor& color)
{
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  p.drawEllipse(c, r, r);
}

void Label(QPainter& p, const QRectF& box, const QString& text, int pixelSize, const QColor& color, bool bold = true)
{
  QFont font(QStringLiteral("Liberation Sans"));
  // The size is in pixels, not points, so the text keeps its proportion to the 32-pixel square
  // whatever the display's resolution.
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  p.setFont(font);
  p.setPen(color);
  p.drawText(box, Qt::AlignCenter, text);
}

// An arrow from a to b with a filled head.
void Arrow(QPainter& p, QPointF a, QPointF b, const QColor& color)
{
  SetPen(p, color, 3);
  // The points a and b must differ, since the direction is divided by their distance. From (27,16)
  // to (5,16) the length is 22, u is (-1,0) and base is (14,16), which gives a head with corners
  // (5,16), (14,9) and (14,23).
  QPointF d = b - a;
  qreal len = std::hypot(d.x(), d.y());
  QPointF u = d / len;
  QPointF n(-u.y(), u.x());
  QPointF base = b - u * 9;
  // The shaft ends at the base of the head; drawn on to b, its round 3-pixel cap would blunt the
  // tip.
  p.drawLine(a, base);
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  p.drawPolygon(QPolygonF({b, base + n * 7, base - n * 7}));
}

void Magnifier(QPainter& p, bool plus)
{
  SetPen(p, Ink, 3);
  // The rim has radius 8 about (13,13). The handle starts at (19,19), about 8.5 from that centre,
  // so it joins the rim without entering the lens.
  p.drawEllipse(QPointF(13, 13), 8, 8);
  p.drawLine(QPointF(19, 19), QPointF(28, 28));
  SetPen(p, Accent, 2.5);
  p.drawLine(QPointF(9, 13), QPointF(17, 13));
  if (plus)
    p.drawLine(QPointF(13, 9), QPointF(13, 17));
}

void Grid(QPainter& p)
{
  SetPen(p, QColor(227, 120, 51), 1.5);
  // Draws five lines each way, at 6, 11, 16, 21 and 26. The middle pair crosses at (16,16), where
  // the imGridAlign case puts its dot.
  for (int i = 6; i <= 26; i += 5) {
    p.drawLine(QPointF(i, 5), QPointF(i, 27));
    p.drawLine(QPointF(5, i), QPointF(27, i));
  }
}

void FontSize(QPainter& p, bool larger)
{
  // The letter is centred in the same box at both sizes, so the two images differ only in its
  // height and in the plus or minus sign beside it.
  Label(p, QRectF(0, 4, 22, 26), QStringLiteral("A"), larger ? 24 : 16, Ink);
  SetPen(p, Accent, 2.5);
  p.drawLine(QPointF(21, 8), QPointF(29, 8));
  if (larger)
    p.drawLine(QPointF(25, 4), QPointF(25, 12));
}

// Coordinates are those of the 32 x 32 square that ToolImage sets up. Later shapes cover earlier
// ones, so the order of calls within a case matters.
void Draw(QPainter& p, int index)
{
  switch (index) {
  case imAbout:
    SetPen(p, Ink, 2.5);
    p.drawEllipse(QPointF(16, 16), 12, 12);
    Label(p, QRectF(4, 4, 24, 24), QStringLiteral("i"), 18, Ink);
    break;
  case imFontAdd:
    FontSize(p, true);
    break;
  case imFontReduce:
    FontSize(p, false);
    break;
  case imGridShow:
    Grid(p);
    break;
  case imGridAlign:
    Grid(p);
    Dot(p, QPointF(16, 16), 4, Alert);
    break;
  case imGridNoShow:
    Grid(p);
    SetPen(p, Alert, 3);
    p.drawLine(QPointF(5, 27), QPointF(27, 5));
    break;
  case imConvertD2D3: {
    SetPen(p, Ink, 2);
    // The front face is a square of side 15, and the back edges are offset from it by (7,-6), as
    // from (20,11) to (27,5). The hidden edges are left out.
    p.drawRect(QRectF(5, 11, 15, 15));
    p.drawLine(QPointF(5, 11), QPointF(12, 5));
    p.drawLine(QPointF(20, 11), QPointF(27, 5));
    p.drawLine(QPointF(20, 26), QPointF(27, 20));
    p.drawLine(QPointF(12, 5), QPointF(27, 5));
    p.drawLine(QPointF(27, 5), QPointF(27, 20));
    Label(p, QRectF(5, 11, 15, 15), QStringLiteral("3D"), 8, Accent);
    break;
  }
  case imZoomIn:
    Magnifier(p, true);
    break;
  case imZoomOut:
    Magnifier(p, false);
    break;
  case imUnZoom:
    SetPen(p, Ink, 2.5);
    p.drawRect(QRectF(6, 6, 20, 20));
    Label(p, QRectF(6, 6, 20, 20), QStringLiteral("1:1"), 10, Accent);
    break;
  case imTurnLeft:
    Arrow(p, QPointF(27, 16), QPointF(5, 16), Ink);
    break;
  case imTurnRight:
    Arrow(p, QPointF(5, 16), QPointF(27, 16), Ink);
    break;
  case imTurnUp:
    Arrow(p, QPointF(16, 27), QPointF(16, 5), Ink);
    break;
  case imTurnDown:
    Arrow(p, QPointF(16, 5), QPointF(16, 27), Ink);
    break;
  case imHandleView: {
    SetPen(p, Ink, 2);
    // Set after SetPen, which would otherwise clear the fill.
    p.setBrush(QColor(255, 224, 189));
    QPainterPath hand;
    hand.moveTo(9, 28);
    hand.lineTo(7, 17);
    hand.lineTo(10, 16);
    hand.lineTo(12, 20);
    hand.lineTo(12, 6);
    hand.lineTo(15, 6);
    hand.lineTo(15, 15);
    hand.lineTo(17, 4);
    hand.lineTo(20, 4);
    hand.lineTo(20, 15);
    hand.lineTo(22, 6);
    hand.lineTo(25, 7);
    hand.lineTo(24, 17);
    hand.lineTo(25, 12);
    hand.lineTo(28, 13);
    hand.lineTo(26, 22);
    hand.lineTo(23, 28);
    hand.closeSubpath();
    p.drawPath(hand);
    break;
  }
  case imSpeedUp:
  case imSpeedDown: {
    bool up = index == imSpeedUp;
    p.setPen(Qt::NoPen);
    p.setBrush(up ? Accent : Warm);
    for (int k = 0; k < 2; ++k) {
      // The triangles are 11 wide but start 10 apart, at 6 and 16, so they overlap by one pixel
      // and end at 27.
      qreal x = 6 + k * 10;
      if (up)
        p.drawPolygon(QPolygonF({QPointF(x, 7), QPointF(x + 11, 16), QPointF(x, 25)}));
      else
        p.drawPolygon(QPolygonF({QPointF(x + 11, 7), QPointF(x, 16), QPointF(x + 11, 25)}));
    }
    break;
  }
  case imObjectView:
    SetPen(p, Ink, 2);
    for (int k = 0; k < 4; ++k) {
      qreal y = 7 + k * 6;
      p.drawRect(QRectF(5, y - 2, 4, 4));
      p.drawLine(QPointF(12, y), QPointF(27, y));
    }
    break;
  case imExample: {
    SetPen(p, Ink, 2);
    p.setBrush(QColor(255, 236, 160));
    p.drawRect(QRectF(6, 5, 20, 23));
    SetPen(p, Ink, 1.5);
    p.drawLine(QPointF(10, 11), QPointF(22, 11));
    p.drawLine(QPointF(10, 16), QPointF(22, 16));
    p.drawLine(QPointF(10, 21), QPointF(18, 21));
    break;
  }
  case imSelect: {
    SetPen(p, Qt::black, 1.5);
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF({QPointF(9, 4), QPointF(9, 25), QPointF(14, 20), QPointF(18, 28), QPointF(21, 27),
                             QPointF(17, 19), QPointF(24, 19)}));
    break;
  }
  case imPoint:
    Dot(p, QPointF(16, 16), 6, Accent);
    Label(p, QRectF(18, 2, 12, 12), QStringLiteral("A"), 10, Ink);
    break;
  case imLine:
    SetPen(p, Ink, 2.5);
    p.drawLine(QPointF(7, 25), QPointF(25, 7));
    Dot(p, QPointF(7, 25), 3.5, Accent);
    Dot(p, QPointF(25, 7), 3.5, Accent);
    break;
  case imCircle2P:
    SetPen(p, Ink, 2.5);
    p.drawEllipse(QPointF(16, 16), 11, 11);
    Dot(p, QPointF(16, 16), 3, Accent);
    // The second dot sits on the circle: centre 16 plus radius 11 is 27.
    Dot(p, QPointF(27, 16), 3, Accent);
    break;
  case imCircleR:
    SetPen(p, Ink, 2.5);
    p.drawEllipse(QPointF(16, 16), 11, 11);
    SetPen(p, Warm, 2);
    // The line is about 11.3 long, so it just reaches the rim of radius 11.
    p.drawLine(QPointF(16, 16), QPointF(24, 8));
    Dot(p, QPointF(16, 16), 3, Accent);
    break;
  case imText:
    Label(p, QRectF(2, 2, 28, 28), QStringLiteral("T"), 24, Ink);
    break;
  case imPen: {
    SetPen(p, Warm, 2);
    QPainterPath stroke;
    stroke.moveTo(4, 26);
    stroke.cubicTo(10, 14, 16, 30, 22, 18);
    // SetPen left no brush, so the open curve is stroked and not filled.
    p.drawPath(stroke);
    SetPen(p, Ink, 3);
    p.drawLine(QPointF(20, 18), QPointF(28, 6));
    break;
  }
  case imFillFace:
    SetPen(p, Ink, 2);
    // An alpha of 140 out of 255 lets the background show through the face.
    p.setBrush(QColor(255, 128, 0, 140));
    p.drawPolygon(QPolygonF({QPointF(5, 24), QPointF(13, 6), QPointF(27, 10), QPointF(22, 26)}));
    break;
  case imCurve:
    Label(p, QRectF(0, 2, 32, 28), QStringLiteral("f(x)"), 12, Ink, false);
    break;
  case imPolyhedron:
    SetPen(p, Ink, 2);
    p.drawPolygon(QPolygonF({QPointF(16, 4), QPointF(28, 24), QPointF(4, 24)}));
    p.drawLine(QPointF(16, 4), QPointF(18, 18));
    // The two edges from the inner corner to the base get a thinner pen than the outline and the
    // edge to the apex.
    SetPen(p, Ink, 1);
    p.drawLine(QPointF(4, 24), QPointF(18, 18));
    p.drawLine(QPointF(28, 24), QPointF(18, 18));
    break;
  case imColor:
    // The centres are 10 to 10.3 apart and the radii are 6, so the dots overlap and the last one
    // lies on top.
    Dot(p, QPointF(11, 12), 6, QColor(220, 40, 40));
    Dot(p, QPointF(21, 12), 6, QColor(40, 160, 40));
    Dot(p, QPointF(16, 21), 6, QColor(40, 80, 220));
    break;
  case imDelete:
    SetPen(p, Alert, 4);
    p.drawLine(QPointF(8, 8), QPointF(24, 24));
    p.drawLine(QPointF(24, 8), QPointF(8, 24));
    break;
  // An index without a case draws nothing, and its image stays fully transparent.
  default:
    break;
  }
}

}  // namespace

QPixmap ToolImage(int index)
{
  // A QPixmap needs the application object to exist, so this must not run during static
  // initialisation.
  QPixmap image(32, 32);
  // A new pixmap has undefined contents, so it must be cleared before anything is drawn.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  Draw(painter, index);
  return image;
}

QList<QIcon> BuildImageList32()
{
  QList<QIcon> images;
  // An icon's place in the list is its image constant, so imImageCount must stay above all of
  // them. An index that Draw does not know still adds a blank icon, which keeps the later ones in
  // place.
  for (int i = 0; i < imImageCount; ++i)
    images.append(QIcon(ToolImage(i)));
  return images;
}
