// Pictures onto the board: the clipboard's picture pasted at the last mouse-down position, a
// picture file inserted, and the stored form of a drawn bitmap. (The copy region's mouse-up is in MainFormMouse.cpp.)
#include "ui/MainForm.h"

#include "model/kinds/pictures.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeData>

namespace {

const char* const PictureFilter =
    "All(*.jpg;*.jpeg;*.bmp;*.ico)|*.jpg;*.jpeg;*.bmp;*.ico|JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|"
    "*.jpeg|Bitmaps (*.bmp)|*.bmp|Icons (*.ico)|*.ico";

bool FitsPicture(const QSize& Size)
{
  return Size.width() > 0 && Size.height() > 0 && Size.width() <= TDImg::MaxPictureSide &&
         Size.height() <= TDImg::MaxPictureSide;
}

// The stored form of a picture file by what its bytes are (JPEG, bitmap or icon); empty for any
// other file and for one that does not decode.
TStoredPicture PictureOfFile(const QByteArray& File)
{
  QBuffer Device;
  Device.setData(File);
  Device.open(QIODevice::ReadOnly);
  const QByteArray Format = QImageReader::imageFormat(&Device);
  const char* ClassName = Format == "jpeg" ? "TJPEGImage" : Format == "bmp" ? "TBitmap" : Format == "ico" ? "TIcon" : nullptr;
  if (!ClassName)
    return {};
  TStoredPicture Picture = TStoredPicture::FromFile(QString::fromLatin1(ClassName), File);
  return TDImg::DecodePicture(Picture).isNull() ? TStoredPicture() : Picture;
}

}  // namespace

TStoredPicture StoredBitmap(const QImage& Image)
{
  if (!FitsPicture(Image.size()))
    return {};
  QByteArray Bitmap;
  QBuffer Device(&Bitmap);
  Device.open(QIODevice::WriteOnly);
  if (!Image.save(&Device, "BMP"))
    return {};
  return TStoredPicture::FromFile(QStringLiteral("TBitmap"), Bitmap);
}

void TMainForm::PasteNClick()
{
  const QMimeData* Content = QApplication::clipboard()->mimeData();
  if (!CurrentPage || !Content || !Content->hasImage())
    return;
  const TStoredPicture Picture = StoredBitmap(QApplication::clipboard()->image());
  if (Picture.IsEmpty())
    return;
  CurrentPage->AddObject(TDImg::CreateWithPicture(MouseDownX, MouseDownY, Picture));
  CurrentPage->RecalcAll();
  Board()->update();
}

void TMainForm::N6Click()
{
  if (!CurrentPage)
    return;
  const QString FileName = ExecuteOpenDialog(QString::fromLatin1(PictureFilter), QString());
  if (FileName.isEmpty())
    return;
  QFile File(FileName);
  // Larger files hold no picture of the sides a picture may have.
  constexpr qint64 MaxFileSize = qint64(TDImg::MaxPictureSide) * TDImg::MaxPictureSide * 4 + 4096;
  TStoredPicture Picture;
  if (File.open(QIODevice::ReadOnly) && File.size() <= MaxFileSize)
    Picture = PictureOfFile(File.readAll());
  if (Picture.IsEmpty()) {
    CurrentPage->ShowMessage(QStringLiteral("无法读取图片文件\"%1\"").arg(QFileInfo(FileName).fileName()));
    return;
  }
  CurrentPage->AddObject(TDImg::CreateWithPicture(100, 100, Picture));
  CurrentPage->RefreshAll();
  Board()->update();
}
