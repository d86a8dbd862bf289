// Program start-up.
#include <QApplication>
#include <QMainWindow>

#include "version.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Vexlor %1.%2.%3.%4")
                              .arg(VEXLOR_VERSION_MAJOR).arg(VEXLOR_VERSION_MINOR)
                              .arg(VEXLOR_VERSION_PATCH).arg(VEXLOR_VERSION_TWEAK));
    window.resize(1024, 768);
    window.show();
    return app.exec();
}
