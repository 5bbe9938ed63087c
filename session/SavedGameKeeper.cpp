#include "session/SavedGameKeeper.h"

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
    return {.game = std::move(*reading.game), .ignored = false};
}

void SavedGameKeeper::save(const GameState& game, int profile) {
    keep(profile, writeSavedGame(game));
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
                             const ValidationCode& code) {
    const FinishedGame result{game.score, game.level, game.piecesLeft, profile, name, code};
    store.write([result, played = playedGame(result, std::chrono::system_clock::now()),
                 removal = SavedGameWrite(stamps, profile, "")](SettingsStore& file) {
        recordFinishedGame(file, result);
        appendToHistory(file, played);
        removal(file);
    });
}

} // namespace orbolith
