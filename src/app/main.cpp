// Program start-up.
#include <QApplication>
#include <QMainWindow>

#include "model/Services.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Vexlor ") + TMainServices::GetExeVersion());
    window.resize(1024, 768);
    window.show();
    return app.exec();
}
