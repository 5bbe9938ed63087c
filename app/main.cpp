// The program entry: the application object, the three windows in their order, the message loop.

#include "forms/FormAbout.h"
#include "forms/FormHighs.h"
#include "forms/FormMain.h"
#include "platform/Application.h"
#include "scores/SettingsAccess.h"
#include "scores/StoreConfig.h"

#include <QString>

#include <exception>
#include <memory>

namespace {

int runGame(orbolith::Application& app) {
    app.setHelpFile(QStringLiteral("orbil.hlp"));

    // The machine-wide settings file when it can be written, the player's own one otherwise.
    const auto frmMain = std::make_unique<orbolith::TfrmMain>(orbolith::GameWindowPlaces{
        orbolith::chooseStoreFile(orbolith::SharedStoreFile, orbolith::findUserDataPlace()),
        orbolith::TrackLibrary::standard()});
    const auto frmAbout = std::make_unique<orbolith::TfrmAbout>(frmMain.get());
    const auto frmHighs = std::make_unique<orbolith::TfrmHighs>(frmMain.get());
    frmMain->setAboutWindow(frmAbout.get());
    frmMain->setHighsWindow(frmHighs.get());

    frmMain->show();
    return orbolith::Application::exec();
}

} // namespace

int main(int argc, char** argv) {
    orbolith::Application app(argc, argv);
    orbolith::Application::setApplicationName(QStringLiteral("Orbolith"));
    orbolith::Application::setDesktopFileName(QStringLiteral("org.orbolith.Orbolith"));
    try {
        runGame(app);
    } catch (const std::exception& error) {
        orbolith::showErrorBox(QString::fromLocal8Bit(error.what()));
    }
    return 0;
}
