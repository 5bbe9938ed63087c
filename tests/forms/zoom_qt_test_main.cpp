// Entry of the zoom tests: Qt's headless platform with two screens, a wide one (1920 x 1080,
// the primary) where every zoom step fits, and a small one (700 x 500) to its right, where the
// larger steps do not.

#include "platform/Application.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" ORBOLITH_ZOOM_SCREENS);
    const QTemporaryDir runtimeDir;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        qputenv("XDG_RUNTIME_DIR", runtimeDir.path().toLocal8Bit());
    }
    orbolith::Application app(argc, argv);
    app.setHelpFile(QStringLiteral("orbil.hlp"));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
