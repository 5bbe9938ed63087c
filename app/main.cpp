// The program entry: the command line, the application object, the settings access and the game
// session, which it owns (the session alone reaches the settings file, and lends the windows its
// records), the three windows in their order, the message loop.

#include "app/CommandLine.h"
#include "forms/AboutWindow.h"
#include "forms/GameWindow.h"
#include "forms/HighScoreWindow.h"
#include "forms/LanguageMenu.h"
#include "forms/PlayerMessages.h"
#include "language/Translations.h"
#include "platform/Application.h"
#include "platform/DesktopSession.h"
#include "platform/TerminationWatch.h"
#include "scores/SettingsAccess.h"
#include "scores/StoreConfig.h"
#include "session/GameSession.h"
#include "version/Version.h"

#include <QCoreApplication>
#include <QString>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <span>

namespace {

// The replay the command line names, watched over the game once its window is up: the game
// starts as usual under it, and closing the replay leaves the player at the game.
void watchReplayOver(orbolith::GameWindow& gameWindow, const orbolith::ReplayArgument& replay) {
    const QString value = QString::fromLocal8Bit(replay.value);
    QTimer::singleShot(0, &gameWindow, [&gameWindow, value, kind = replay.kind] {
        if (kind == orbolith::ReplayArgument::Kind::Text) {
            gameWindow.watchReplay(value);
        } else {
            gameWindow.watchReplayFile(value);
        }
    });
}

int runGame(orbolith::Application& app, const orbolith::CommandLine& command) {
    // The language the session keeps (and the desktop's when none is chosen), applied before the
    // windows are made and again at each choice. In English nothing is loaded.
    orbolith::Translations translations;
    app.setHelpFile(QStringLiteral("orbil.hlp"));

    // The machine-wide settings file when it can be written, the player's own one otherwise.
    // A file that cannot be used is told once, in the language spoken; the run goes on keeping
    // its values in memory.
    orbolith::SettingsAccess settings(
        orbolith::chooseStoreFile(orbolith::SharedStoreFile, orbolith::findUserDataPlace()),
        orbolith::tellInMessageBox());
    // Nothing of the synthesizer is loaded until a track is opened.
    orbolith::GameSession session(settings, orbolith::TrackLibrary::standard(), {});
    orbolith::speakChosenLanguage(session, translations);
    const auto gameWindow = std::make_unique<orbolith::GameWindow>(session);
    const auto aboutWindow = std::make_unique<orbolith::AboutWindow>(gameWindow.get());
    const auto highScoreWindow =
        std::make_unique<orbolith::HighScoreWindow>(session.records(), gameWindow.get());
    gameWindow->setAboutWindow(aboutWindow.get());
    gameWindow->setHighsWindow(highScoreWindow.get());

    if (command.daily) {
        gameWindow->playDailyChallenge();
    }
    gameWindow->show();
    if (command.replay) {
        watchReplayOver(*gameWindow, *command.replay);
    }
    // A logout ends the run as Exit does. Quitting closes the windows, the message or dialog on
    // top first, then the game window, whose close keeps its place and a turned piece, and gives
    // the writes still waiting their few seconds.
    const orbolith::TerminationWatch logout([] { orbolith::Application::quit(); });
    return orbolith::Application::exec();
}

// --help and a refused command line in the desktop's language (the settings are not read).
std::string usageInLanguage(const orbolith::CommandLineTranslator& language) {
    return language.translate("CommandLine", orbolith::usageSource());
}

std::string errorInLanguage(const orbolith::CommandLine& command,
                            const orbolith::CommandLineTranslator& language) {
    std::string error = language.translate("CommandLine", command.errorFormat);
    if (const std::size_t at = error.find("%1"); at != std::string::npos) {
        error.replace(at, 2, command.errorSubject);
    }
    return error;
}

// --help, --version and a refused command line answer here; nothing else is started.
std::optional<int> answerCommandLine(const orbolith::CommandLine& command) {
    using Action = orbolith::CommandLine::Action;
    if (command.action == Action::Play || command.action == Action::ShowVersion) {
        if (command.action == Action::ShowVersion) {
            std::printf("orbolith %s\n", orbolith::VersionText);
            return 0;
        }
        return std::nullopt;
    }
    const orbolith::CommandLineTranslator language(
        orbolith::languageOfLocale(orbolith::Translations::environment()));
    switch (command.action) {
    case Action::ShowHelp:
        std::fputs(usageInLanguage(language).c_str(), stdout);
        return 0;
    case Action::Refuse:
        std::fprintf(stderr, "orbolith: %s\n%s", errorInLanguage(command, language).c_str(),
                     usageInLanguage(language).c_str());
        return orbolith::ExitUsageError;
    case Action::Play:
    case Action::ShowVersion:
        break;
    }
    return std::nullopt;
}

// The application object, made under the guard that turns an unreachable display into one line.
std::unique_ptr<orbolith::Application> openApplication(int& argc, char** argv) {
    const orbolith::DesktopSessionGuard guard;
    return std::make_unique<orbolith::Application>(argc, argv);
}

// The windows are gone and everything is saved. A synthesizer still being started for music
// nobody will hear, or a sound output still closing, would hold the process for a second or
// more, and would be at work while the libraries are torn down: the process ends here instead.
void endWithoutWaitingForMusic() {
    if (orbolith::MusicPlayer::backgroundWorkRunning()) {
        std::fflush(nullptr);
        std::_Exit(0);
    }
}

} // namespace

int main(int argc, char** argv) {
    const orbolith::CommandLine command = orbolith::readCommandLine(
        std::span<const char* const>(argv, static_cast<std::size_t>(argc)).subspan(1));
    if (const auto status = answerCommandLine(command)) {
        return *status;
    }
    if (const auto missing = orbolith::missingDesktopSession(command.platform)) {
        std::fprintf(stderr, "orbolith: %s\n", missing->c_str());
        return orbolith::ExitNoDesktopSession;
    }
    const auto app = openApplication(argc, argv);
    orbolith::Application::setApplicationName(QStringLiteral("Orbolith"));
    orbolith::Application::setDesktopFileName(QStringLiteral("org.orbolith.Orbolith"));
    try {
        runGame(*app, command);
    } catch (const std::exception& error) {
        orbolith::showErrorBox(QString::fromLocal8Bit(error.what()));
    }
    endWithoutWaitingForMusic();
    return 0;
}
