// Test entry for tests that need a Qt application object (fonts, images, widgets).
#include <gtest/gtest.h>

#ifdef VEXLOR_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
#ifndef VEXLOR_TEST_WIDGETS
    // Model and scene tests never need a display, also when ctest lists them.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    TestApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
