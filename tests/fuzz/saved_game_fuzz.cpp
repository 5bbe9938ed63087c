// Fuzz target of the saved-game reader: any bytes as a stored game in progress. The reader must
// neither crash nor overflow (the sanitizers watch), and a game it accepts must be one the game
// can play on: in range, waiting for a move, and written back to the very same text (with a
// replay, a text that reads back to the same game and replay, since a replay's text may be typed
// in lower case or broken by blanks). A replay kept re-plays to the position saved.

#include "scores/SavedGame.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void require(bool holds) {
    if (!holds) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const orbolith::SavedGameReading reading = orbolith::readSavedGame(text);
    require(reading.game.has_value() == (reading.fault == orbolith::SavedGameFault::None));
    if (!reading.game) {
        return 0;
    }
    orbolith::GameState game = *reading.game;
    require(game.level >= 1 && game.level <= orbolith::SavedGameMaxLevel);
    require(game.score >= 0 && game.score <= orbolith::SavedGameMaxScore);
    require(game.piecesLeft >= 1 && game.piecesLeft <= orbolith::piecesForLevel(game.level));
    require(!game.noLegalMove());
    require(reading.replay.has_value() == (reading.replayState == orbolith::SavedReplay::Kept));
    if (!reading.replay) {
        if (reading.replayState == orbolith::SavedReplay::None) {
            require(orbolith::writeSavedGame(game) == text);
        }
        return 0;
    }
    const orbolith::ReplayCheck check = orbolith::checkReplay(*reading.replay);
    require(check.accepted && check.game.board.cells == game.board.cells &&
            check.generatorState == reading.generatorState);
    const std::string written = orbolith::writeSavedGame(game, reading.replay);
    const orbolith::SavedGameReading again = orbolith::readSavedGame(written);
    require(again.replay == reading.replay && again.game &&
            orbolith::writeSavedGame(*again.game, again.replay) == written);
    return 0;
}
