// Fuzz target of the saved-game reader: any bytes as a stored game in progress. The reader must
// neither crash nor overflow (the sanitizers watch), and a game it accepts must be one the game
// can play on: in range, waiting for a move, and written back to the very same text.

#include "scores/SavedGame.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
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
    require(orbolith::writeSavedGame(game) == text);
    return 0;
}
