#include "session/SavedGameKeeper.h"

#include "rules/ReplayText.h"
#include "scores/GameHistory.h"
#include "scores/Recording.h"
#include "scores/SavedGame.h"
#include "scores/SettingsStore.h"
#include "session/SessionStore.h"

#include <chrono>
#include <utility>

namespace orbolith {

std::string SavedGameKeeper::savedGameName(int profile) {
    return indexedName(SavedGameBase, profile);
}

SavedGameKeeper::StoredText SavedGameKeeper::readText(const SettingsStore& file, int profile) {
    StoredText found;
    try {
        found.text = file.readString(savedGameName(profile));
    } catch (const StoreError& error) {
        if (error.cause() != StoreError::Cause::WrongKind) {
            throw;
        }
        found.unreadable = true; // a number where the text belongs
    }
    return found;
}

void SavedGameKeeper::readAtStart(const SettingsStore& file, int profile) {
    readAtStartText = readText(file, profile);
}

SavedGameKeeper::Resumed SavedGameKeeper::resume(int profile) {
    StoredText stored;
    if (readAtStartText) {
        stored = std::exchange(*readAtStartText, {});
        readAtStartText.reset();
    } else {
        store.run([&](SettingsStore& file) { stored = readText(file, profile); });
    }
    if (stored.text.empty() && !stored.unreadable) {
        return {};
    }
    SavedGameReading reading = readSavedGame(stored.text);
    if (!reading.game) {
        forget(profile); // told once: the next start finds nothing to complain about
        return {.game = std::nullopt, .ignored = true};
    }
    return {.game = std::move(*reading.game),
            .ignored = false,
            .replay = std::move(reading.replay),
            .replayState = reading.replayState,
            .generatorState = reading.generatorState};
}

void SavedGameKeeper::save(const GameState& game, int profile,
                           const std::optional<Replay>& replay) {
    keep(profile, writeSavedGame(game, replay));
}

void SavedGameKeeper::forget(int profile) {
    keep(profile, "");
}

void SavedGameKeeper::keep(int profile, std::string text) {
    store.write(SavedGameWrite(stamps, profile, std::move(text)));
}

// The recording, the history's row and the end of the saved game, in one transaction: after a
// crash the game is either still there to go on with, or recorded, never both and never neither.
void SavedGameKeeper::record(const GameState& game, int profile, const std::string& name,
                             const ValidationCode& code, const std::optional<Replay>& replay) {
    const FinishedGame result{game.score, game.level, game.piecesLeft, profile, name, code};
    PlayedGame played = playedGame(result, std::chrono::system_clock::now(),
                                   replay ? writeReplay(*replay) : std::string(),
                                   replay ? replay->day : std::nullopt);
    store.write([result, played = std::move(played),
                 removal = SavedGameWrite(stamps, profile, "")](SettingsStore& file) {
        PlayedGame row = played;
        markDailyTry(file, row);
        recordFinishedGame(file, result);
        appendToHistory(file, row);
        removal(file);
    });
}

} // namespace orbolith
