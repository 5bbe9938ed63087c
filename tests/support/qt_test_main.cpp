// Entry of the window tests: Qt's headless platform unless a display was asked for, and the
// game's own application object, so handlers see the same error box and help file as in play.
// A suite built with ORBOLITH_TEST_PLATFORM always runs on that platform (the zoom tests' headless
// screens of their own, say).

#include "platform/Application.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
#ifdef ORBOLITH_TEST_PLATFORM
    qputenv("QT_QPA_PLATFORM", ORBOLITH_TEST_PLATFORM);
#else
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
#endif
    const QTemporaryDir runtimeDir;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        qputenv("XDG_RUNTIME_DIR", runtimeDir.path().toLocal8Bit());
    }
    orbolith::Application app(argc, argv);
    app.setHelpFile(QStringLiteral("orbil.hlp"));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
