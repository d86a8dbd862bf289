// The clipboard view (see ViewClipboardForm.h).
#include "ui/ViewClipboardForm.h"

#include "model/Services.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QToolBar>
#include <QVBoxLayout>

TViewClipboardForm* ViewClipboardForm = nullptr;

namespace {

// The inactive caption colour of the classic desktop theme: the viewer's background.
const QColor InactiveCaptionColour(191, 205, 219);

// The three buttons' pictures, 24 x 24: a picture, a question mark, a cross.
QIcon ButtonIcon(int Kind)
{
  QPixmap Picture(24, 24);
  // A new pixmap's pixels are undefined, and the tool bar has to show round the drawing.
  Picture.fill(Qt::transparent);
  QPainter P(&Picture);
  P.setRenderHint(QPainter::Antialiasing);
  const QColor Ink(30, 50, 100);
  // Kind 0 is the picture and 1 the question mark; any other value gives the cross.
  if (Kind == 0) {
    P.setPen(QPen(Ink, 1.5));
    P.setBrush(QColor(214, 229, 247));
    P.drawRect(QRectF(3, 5, 18, 14));
    P.setBrush(QColor(255, 128, 0));
    P.drawPolygon(QPolygonF({QPointF(5, 17), QPointF(11, 10), QPointF(15, 15), QPointF(19, 17)}));
  } else if (Kind == 1) {
    P.setPen(Qt::NoPen);
    P.setBrush(Ink);
    P.drawEllipse(QRectF(2, 2, 20, 20));
    QFont Font = P.font();
    Font.setPixelSize(16);
    Font.setBold(true);
    P.setFont(Font);
    P.setPen(Qt::white);
    P.drawText(QRectF(2, 2, 20, 20), Qt::AlignCenter, QStringLiteral("?"));
  } else {
    P.setPen(QPen(QColor(200, 40, 40), 3, Qt::SolidLine, Qt::RoundCap));
    P.drawLine(QPointF(6, 6), QPointF(18, 18));
    P.drawLine(QPointF(18, 6), QPointF(6, 18));
  }
  return QIcon(Picture);
}

}  // namespace

TViewClipboardForm::TViewClipboardForm(QWidget* Parent)
    : TToolWindow(Parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
  setWindowTitle(QStringLiteral("复制区域-图片可粘贴到其他文档中使用"));
  resize(418, 326);

  auto* Layout = new QVBoxLayout(this);
  // No margins and no spacing: the tool bar and the viewer fill the window to its edges.
  Layout->setContentsMargins(0, 0, 0, 0);
  Layout->setSpacing(0);
  ToolBar1 = new QToolBar(this);
  ToolBar1->setIconSize(QSize(24, 24));
  ToolButton1 = ToolBar1->addAction(ButtonIcon(0), QStringLiteral("图片"));
  ToolButton2 = ToolBar1->addAction(ButtonIcon(1), QStringLiteral("说明"));
  ToolButton3 = ToolBar1->addAction(ButtonIcon(2), QStringLiteral("关闭"));
  Layout->addWidget(ToolBar1);

  ClipboardViewer = new QLabel(this);
  ClipboardViewer->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  ClipboardViewer->setCursor(Qt::PointingHandCursor);
  ClipboardViewer->setFrameShape(QFrame::NoFrame);
  // A label does not fill its background by itself; without this the palette colour set below
  // would not show.
  ClipboardViewer->setAutoFillBackground(true);
  QPalette Colours = ClipboardViewer->palette();
  Colours.setColor(QPalette::Window, InactiveCaptionColour);
  ClipboardViewer->setPalette(Colours);
  // The stretch of 1 gives the viewer all the height the tool bar leaves.
  Layout->addWidget(ClipboardViewer, 1);

  connect(ToolButton2, &QAction::triggered, this, [] {
    // The window can exist without a main form, and then the button does nothing.
    if (MainForm)
      MainForm->MessageBox(QStringLiteral("此图片可粘贴到其他文档使用"), QStringLiteral("复制区域"),
                           TMessageButtons::OK);
  });
  connect(ToolButton3, &QAction::triggered, this, &QWidget::close);
  // The clipboard outlives this window; with the window as the receiver, Qt drops the connection
  // when it is destroyed.
  connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &TViewClipboardForm::ShowClipboard);
  // The signal reports later changes only, so the present content has to be fetched once here.
  ShowClipboard();
}

// Runs from the constructor and again at every clipboard change. A picture comes before text when
// the clipboard offers both, and content that is neither leaves the viewer empty.
void TViewClipboardForm::ShowClipboard()
{
  const QMimeData* Content = QApplication::clipboard()->mimeData();
  // The clipboard may give no data object at all, hence the null tests here and below. A label
  // holds either a pixmap or a text, so setting one removes the other and no old content stays
  // behind.
  if (Content && Content->hasImage())
    ClipboardViewer->setPixmap(QPixmap::fromImage(QApplication::clipboard()->image()));
  else
    ClipboardViewer->setText(Content && Content->hasText() ? Content->text() : QString());
}
