// Plays the game on a settings file as fast as it can, turn after turn and game after game,
// for the crash test to kill at any instant. After every save of the game in progress it prints
// one line: the moment the save was made (its stamp), a tab, and the saved text with its line
// feeds as "|", or nothing when the save removed the game (its end, or a new game). Whatever the
// player would be told goes to standard error as a line starting with "told: ". With "stay" after
// the turns it neither ends nor closes the store, for the test to kill it then.

#include "scores/SavedGame.h"
#include "scores/SettingsAccess.h"
#include "session/GameSession.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <string>

#include <unistd.h>

namespace {

void printSave(const orbolith::GameSession& session, std::string text) {
    std::ranges::replace(text, '\n', '|');
    std::printf("%lld\t%s\n", static_cast<long long>(session.lastSaveTime()), text.c_str());
    std::fflush(stdout);
}

void stepTurn(orbolith::GameSession& session) {
    using orbolith::TurnPhase;
    while (session.isBusy()) {
        switch (session.phase()) {
        case TurnPhase::Clearing:
            session.Timer1Timer();
            break;
        case TurnPhase::LevelPause:
            session.tmrEndLevelTimer();
            break;
        default:
            session.tmrClearTimer();
            break;
        }
    }
}

// The piece on the first cell where it fits, scanning from a cell that moves with the score,
// turned until it fits somewhere (a game waiting for a move has a piece that fits in some turn).
void placeSomewhere(orbolith::GameSession& session) {
    const int start = session.state().score % orbolith::CellCount;
    for (int turn = 0; turn < 4; ++turn) {
        for (int i = 0; i < orbolith::CellCount; ++i) {
            const int cell = (start + i) % orbolith::CellCount;
            const int col = cell / orbolith::BoardSize;
            const int row = cell % orbolith::BoardSize;
            if (session.state().pieceFits(col, row)) {
                session.placePiece(col, row);
                return;
            }
        }
        session.turnPiece(1);
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const bool stay = argc == 4 && std::string(argv[3]) == "stay";
    if (argc != 3 && !stay) {
        std::fprintf(stderr, "usage: session_player STORE TURNS [stay]\n");
        return 2;
    }
    orbolith::SettingsAccess settings(
        orbolith::StoreFile{argv[1], true},
        [](const std::string& message) { std::fprintf(stderr, "told: %s\n", message.c_str()); });
    orbolith::GameSession session(settings, orbolith::TrackLibrary(QStringList{}),
                                  orbolith::MusicPlayer::Options{});
    session.start();
    const int turns = std::stoi(argv[2]);
    for (int turn = 0; turn < turns; ++turn) {
        if (session.phase() == orbolith::TurnPhase::Over) {
            session.newGame(); // F2: a removal of its own, made anew
            printSave(session, "");
        }
        placeSomewhere(session);
        stepTurn(session);
        printSave(session, session.phase() == orbolith::TurnPhase::Ready
                               ? orbolith::writeSavedGame(session.state(), session.replay())
                               : std::string());
    }
    while (stay) {
        pause();
    }
    session.endRun();
    return 0;
}
