// Entry of the window tests: Qt's headless platform unless a display was asked for, and the
// game's own application object, so handlers see the same error box and help file as in play.

#include "platform/Application.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    const QTemporaryDir runtimeDir;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        qputenv("XDG_RUNTIME_DIR", runtimeDir.path().toLocal8Bit());
    }
    orbolith::Application app(argc, argv);
    app.setHelpFile(QStringLiteral("orbil.hlp"));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
