// The splash and about window (see PreloadForm.h).
#include "ui/PreloadForm.h"

#include "model/Services.h"

#include <QApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include <cmath>

TPreloadForm* PreloadForm = nullptr;

namespace {

constexpr int ClientWidth = 482;
constexpr int ClientHeight = 302;

// The splash picture: a sky-blue sheet with a grid, a parabola, a circle with its tangent and a
// cube seen from above, and the program's name.
QPixmap DrawSplashPicture()
{
  // A new pixmap's pixels are undefined until painted, so the gradient has to cover the whole
  // rectangle before anything else is drawn.
  QPixmap picture(ClientWidth, ClientHeight);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, ClientHeight);
  sky.setColorAt(0, QColor(250, 252, 255));
  sky.setColorAt(1, QColor(214, 229, 247));
  p.fillRect(picture.rect(), sky);

  p.setPen(QPen(QColor(220, 228, 240), 1));
  for (int x = 0; x < ClientWidth; x += 20)
    p.drawLine(x, 0, x, ClientHeight);
  for (int y = 0; y < ClientHeight; y += 20)
    p.drawLine(0, y, ClientWidth, y);

  // Axes and a parabola.
  p.setPen(QPen(QColor(150, 160, 180), 1.5));
  p.drawLine(250, 200, 470, 200);
  p.drawLine(360, 60, 360, 290);
  QPainterPath parabola;
  for (int i = 0; i <= 60; ++i) {
    // Sixty-one samples span -2.2 to 2.2: i = 0 gives -2.2, i = 30 gives 0 and i = 60 gives 2.2.
    double x = -2.2 + i * 4.4 / 60;
    // Plots y = x * x - 1 round the axes' crossing at (360, 200), 45 pixels to a unit across and
    // 30 up; the height is subtracted because y grows downwards. The vertex at x = 0 lands on
    // (360, 230), and x = 1 meets the axis at (405, 200).
    QPointF at(360 + x * 45, 200 - (x * x - 1) * 30);
    if (i == 0)
      parabola.moveTo(at);
    else
      parabola.lineTo(at);
  }
  p.setPen(QPen(QColor(255, 128, 0), 2.5));
  p.drawPath(parabola);

  // A circle with a tangent.
  p.setPen(QPen(QColor(40, 60, 110), 2));
  p.drawEllipse(QPointF(130, 190), 55, 55);
  p.setPen(QPen(QColor(0, 128, 0), 2));
  p.drawLine(QPointF(60, 292), QPointF(230, 178));
  p.setPen(Qt::NoPen);
  // Set only after the circle is drawn: until here the painter has its default empty brush, which
  // leaves the circle an outline.
  p.setBrush(QColor(0, 128, 0));
  p.drawEllipse(QPointF(130, 190), 4, 4);

  // A cube.
  p.setPen(QPen(QColor(40, 60, 110), 1.5));
  // An alpha of 60 out of 255 lets the grid and the edges behind show through the faces.
  p.setBrush(QColor(255, 128, 0, 60));
  QPolygonF front({QPointF(330, 110), QPointF(390, 110), QPointF(390, 170), QPointF(330, 170)});
  // The back face is the front one moved right and up, so corner (330, 110) is joined to (356,
  // 88).
  QPointF shift(26, -22);
  p.drawPolygon(front);
  p.drawPolygon(front.translated(shift));
  for (const QPointF& corner : front)
    p.drawLine(corner, corner + shift);

  // The name.
  QFont title(QStringLiteral("Liberation Serif"));
  // A size in pixels keeps the name in its box whatever the screen's resolution, as the picture
  // itself has a fixed size in pixels.
  title.setPixelSize(54);
  title.setBold(true);
  title.setItalic(true);
  p.setFont(title);
  p.setPen(QColor(30, 50, 100));
  p.drawText(QRect(20, 24, 300, 70), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Vexlor"));
  return picture;
}

// The small picture: a compass drawing an arc.
QPixmap DrawLogoPicture()
{
  QPixmap picture(80, 80);
  // The corners outside the disc must stay clear, as the label lies over the splash picture.
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(30, 50, 100));
  p.drawEllipse(QRectF(4, 4, 72, 72));
  p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(40, 16), QPointF(24, 60));
  p.drawLine(QPointF(40, 16), QPointF(56, 60));
  p.setPen(QPen(QColor(255, 170, 60), 2.5));
  // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock: this one
  // starts at 200 degrees and sweeps 140 to end at 340, along the bottom.
  p.drawArc(QRectF(14, 24, 52, 52), 200 * 16, 140 * 16);
  return picture;
}

}  // namespace

TPreloadForm::TPreloadForm(QWidget* Parent)
    : TToolWindow(Parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
  setWindowTitle(QStringLiteral("Vexlor"));
  setToolTip(QStringLiteral("双击关闭"));
  setFixedSize(ClientWidth, ClientHeight);
  setStyleSheet(QStringLiteral("TPreloadForm { background: white; }"));

  // Made first because sibling widgets stack in the order of their creation: the logo and the
  // texts made later lie above it.
  SplashPicture = new QLabel(this);
  SplashPicture->setGeometry(0, 0, ClientWidth, ClientHeight);
  SplashPicture->setPixmap(DrawSplashPicture());

  LogoPicture = new QLabel(this);
  LogoPicture->setGeometry(8, 216, 80, 80);
  LogoPicture->setPixmap(DrawLogoPicture());
  LogoPicture->setCursor(Qt::PointingHandCursor);

  VersionLabel = new QLabel(this);
  // Left without text here; showEvent fills it in.
  VersionLabel->setGeometry(397, 6, 80, 18);

  DescriptionLabel = new QLabel(QStringLiteral("平面几何、立体几何与函数图像的动态演示"), this);
  DescriptionLabel->setGeometry(20, 92, 300, 20);
  CreditLabel = new QLabel(QStringLiteral("为数学课堂而作"), this);
  CreditLabel->setGeometry(20, 114, 300, 20);
  for (QLabel* Label : {VersionLabel, DescriptionLabel, CreditLabel})
    Label->setStyleSheet(QStringLiteral("color: #1e3264; background: transparent;"));

  // LogoPicture and VersionLabel are not in the list, so a single click on them does not reach
  // eventFilter.
  for (QLabel* Closer : {SplashPicture, DescriptionLabel, CreditLabel})
    Closer->installEventFilter(this);
}

void TPreloadForm::ShowNow(QWidget* Centre)
{
  QRect Area = Centre ? Centre->window()->frameGeometry() : screen()->availableGeometry();
  // Holds for a form without a parent; with one, the base's showEvent moves the form over the
  // parent's window during show().
  move(Area.center() - rect().center());
  show();
  raise();
  // repaint() paints at once instead of queueing the work, and processEvents() then handles the
  // window system's pending events, so the picture is visible even if the caller goes on to block
  // the event loop.
  repaint();
  QApplication::processEvents();
}

void TPreloadForm::showEvent(QShowEvent* Event)
{
  VersionLabel->setText(QStringLiteral("V") + TMainServices::GetExeVersion());
  // The base's handler must run too: it centres the form and sets PreloadForm.
  TToolWindow::showEvent(Event);
}

void TPreloadForm::mouseDoubleClickEvent(QMouseEvent*)
{
  close();
}

bool TPreloadForm::eventFilter(QObject* Watched, QEvent* Event)
{
  // Acts on the release, so the whole click is used up by this form and its release does not land
  // on a window beneath. Returning true keeps the event from the label.
  if (Event->type() == QEvent::MouseButtonRelease) {
    close();
    return true;
  }
  return QDialog::eventFilter(Watched, Event);
}
