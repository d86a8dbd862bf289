// Program start-up: the splash window, the main window, then the message loop.
#include "ui/MainForm.h"
#include "ui/PreloadForm.h"
#include "ui/Translations.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char** argv)
{
  QApplication App(argc, argv);
  InstallQtTranslations(App);

  (new TPreloadForm)->ShowNow();
  QApplication::setApplicationName(QStringLiteral("Vexlor"));

  TMainForm Window(App.arguments().mid(1));
  if (PreloadForm)
    PreloadForm->close();

  // Maximised; without a window manager to maximise it, it covers the screen all the same.
  Window.setGeometry(Window.screen()->availableGeometry());
  Window.showMaximized();
  Window.activateWindow();
  return App.exec();
}
