// Build step: the example database "mathres.dll" (an SQLite file, table kejianlist) from the
// example documents the program's resources hold. Each document is opened on the program's own
// board, as the library windows open it, and the board's picture goes into the row. Entries that
// need kinds this build lacks are left out. Runs on a display (the build gives it a virtual one);
// any message the program shows while opening a document fails the step. The same documents, but
// the components, go into FOLDER as files named after their entries, for "打开例子".
//
//   vexlor_example_database OUTPUT.db FOLDER
#include "model/PackedForms.h"
#include "model/Page.h"
#include "scene/gl/SceneViewerWidget.h"
#include "ui/MainForm.h"
#include "ui/examples/ExampleLibrary.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <cstdio>

namespace {

// The main window whose message boxes are written to the build's output instead of waiting.
class TBuildWindow : public TMainForm {
public:
  int Messages = 0;
  TMessageAnswer MessageBox(const QString& Text, const QString&, TMessageButtons) override
  {
    ++Messages;
    std::fprintf(stderr, "message: %s\n", qPrintable(Text));
    return TMessageAnswer::No;
  }
};

void Settle(int Milliseconds)
{
  QElapsedTimer Waited;
  Waited.start();
  while (Waited.elapsed() < Milliseconds)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// The board's frame cut to 4:3 about its middle, 160 x 120, as PNG bytes ('' without a renderer).
QByteArray BoardPicture(TBuildWindow& Window)
{
  auto* Viewer = static_cast<TGLSceneViewerWidget*>(Window.Board());
  if (!Viewer->IsRendererReady())
    return {};
  Viewer->update();
  Settle(50);
  QImage Frame = Viewer->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
  const int W = std::min(Frame.width(), Frame.height() * 4 / 3);
  const int H = W * 3 / 4;
  Frame = Frame.copy((Frame.width() - W) / 2, (Frame.height() - H) / 2, W, H)
              .scaled(160, 120, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  QByteArray Bytes;
  QBuffer Out(&Bytes);
  Out.open(QIODevice::WriteOnly);
  Frame.save(&Out, "PNG");
  return Bytes;
}

bool Exec(QSqlQuery& Query)
{
  if (Query.exec())
    return true;
  std::fprintf(stderr, "database: %s\n", qPrintable(Query.lastError().text()));
  return false;
}

}  // namespace

int main(int argc, char** argv)
{
  QApplication App(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s OUTPUT.db FOLDER\n", argv[0]);
    return 2;
  }
  const QString Output = QString::fromLocal8Bit(argv[1]);
  const QString Folder = QString::fromLocal8Bit(argv[2]);
  QDir().mkpath(Folder);
  const QString Building = Output + QStringLiteral(".part");
  QFile::remove(Building);

  TBuildWindow Window;
  FirstActivation = false;  // no library window over the board
  Window.resize(1000, 800);
  Window.show();
  QElapsedTimer Waited;
  Waited.start();
  auto* Viewer = static_cast<TGLSceneViewerWidget*>(Window.Board());
  while (!Viewer->IsRendererReady() && Waited.elapsed() < 10000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  if (!Viewer->IsRendererReady())
    std::fprintf(stderr, "no OpenGL on this display: the rows get no pictures\n");

  int Failures = 0;
  {
    QSqlDatabase Db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("build"));
    Db.setDatabaseName(Building);
    if (!Db.open()) {
      std::fprintf(stderr, "database: %s\n", qPrintable(Db.lastError().text()));
      return 1;
    }
    QSqlQuery Query(Db);
    Query.prepare(QStringLiteral("CREATE TABLE kejianlist (ID INTEGER PRIMARY KEY, Category2 TEXT, CategoryID2 INTEGER, "
                                 "Xuhao INTEGER, CommonName2 TEXT, Graphic BLOB, contents TEXT)"));
    if (!Exec(Query))
      return 1;
    Db.transaction();
    const auto Tabs = Examples::Tabs();
    for (int Tab = 0; Tab < int(Tabs.size()); ++Tab) {
      int Xuhao = 0;
      for (const TExampleEntry& Entry : Examples::Entries()) {
        if (qstrcmp(Entry.Tab, Tabs[Tab]) != 0)
          continue;
        const QByteArray Packed = Examples::Document(QString::fromLatin1(Entry.File));
        if (Packed.isEmpty()) {
          std::fprintf(stderr, "%s: no such document\n", Entry.File);
          ++Failures;
          continue;
        }
        const int Before = Window.Messages;
        if (!Examples::OpenInPlace(Window, Packed) || Window.Messages != Before) {
          std::fprintf(stderr, "%s: does not open cleanly\n", Entry.File);
          ++Failures;
          continue;
        }
        Query.prepare(QStringLiteral("INSERT INTO kejianlist (Category2, CategoryID2, Xuhao, CommonName2, Graphic, contents) "
                                     "VALUES (?, ?, ?, ?, ?, ?)"));
        Query.addBindValue(QString::fromUtf8(Entry.Tab));
        Query.addBindValue(Tab + 1);
        Query.addBindValue(++Xuhao);
        Query.addBindValue(QString::fromUtf8(Entry.Name));
        Query.addBindValue(BoardPicture(Window));
        // The rows carry the marker line a packed file may begin with.
        Query.addBindValue(QString::fromLatin1(QByteArray(PackedMarkLine) + "\r\n" + Packed));
        if (!Exec(Query))
          return 1;
        if (QString::fromUtf8(Entry.Tab) != Examples::ComponentTab) {
          QFile File(Folder + QLatin1Char('/') + QString::fromUtf8(Entry.Name) + QStringLiteral(".vxl"));
          if (!File.open(QIODevice::WriteOnly) || File.write(Packed) != Packed.size()) {
            std::fprintf(stderr, "%s: cannot be written\n", qPrintable(File.fileName()));
            return 1;
          }
        }
      }
    }
    Db.commit();
    Db.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("build"));
  CurrentPage->ClearAll();
  if (Failures) {
    QFile::remove(Building);
    return 1;
  }
  QFile::remove(Output);
  return QFile::rename(Building, Output) ? 0 : 1;
}
