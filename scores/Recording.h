#pragma once

// Recording a finished game: the player's best game and the top-10 table shared by all players.

#include "scores/SettingsStore.h"
#include "validation/ValidationCode.h"

#include <cstdint>
#include <string>

namespace orbolith {

// The result of a game that has just ended, as the game window knows it.
struct FinishedGame {
    std::int32_t score = 0;
    std::int32_t level = 0;
    std::int32_t piecesLeft = 0; // pieces left in the level when the game ended
    int profile = 0;             // the current profile, 0-7
    std::string profileName;     // its name as the Login menu shows it
    ValidationCode code;         // the code just made for this result
};

// Stores the game as the profile's best when its score is at least the stored best's, then
// enters it in the top-10 table below every row with the same or a higher score (all ten rows
// get their default "0/1/10" first where they have none). One transaction, nested in the
// caller's when there is one. Stored texts of any form are read safely (see StoredText.h).
void recordFinishedGame(SettingsStore& store, const FinishedGame& game);

// The two steps of recordFinishedGame on their own, in the caller's transaction: the profile's
// best, and the game's row in the top-10 table. For the records rebuilt from the history of
// finished games when a damaged file lost them (StoreRecovery.h).
void recordBestGame(SettingsStore& store, const FinishedGame& game);
void recordTopTenRow(SettingsStore& store, const FinishedGame& game);

} // namespace orbolith
