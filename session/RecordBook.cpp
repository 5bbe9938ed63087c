#include "session/RecordBook.h"

#include "scores/SettingsAccess.h"

#include <utility>

namespace orbolith {

RecordBook::RecordBook(SettingsAccess& settingsAccess,
                       std::function<void(const ProfileNames&)> renamed)
    : settings(settingsAccess), profilesRenamed(std::move(renamed)) {}

RecordBook::HighScoresShown RecordBook::openHighScores(int profile) {
    highsHandle.emplace(settings.openHandle());
    HighScoresShown shown;
    settings.runHandler(*highsHandle, [&](SettingsStore& handle) {
        shown.position = readWindowPosition(handle, HighsWindowPosition);
        shown.names = readProfileNames(handle);
        shown.topTen = readTopTen(handle);
        shown.best = readBestGame(handle, profile);
    });
    return shown;
}

BestGame RecordBook::bestGame(int profile) {
    BestGame best;
    if (highsHandle) {
        settings.runHandler(*highsHandle,
                            [&](SettingsStore& handle) { best = readBestGame(handle, profile); });
    }
    return best;
}

std::string RecordBook::bestCode(int profile) {
    std::string code;
    if (highsHandle) {
        settings.runHandler(*highsHandle,
                            [&](SettingsStore& handle) { code = readBestCode(handle, profile); });
    }
    return code;
}

void RecordBook::closeHighScores(std::optional<WindowPosition> position,
                                 const ProfileNames& names) {
    if (!highsHandle) {
        return;
    }
    ProfileNames stored;
    settings.runHandler(*highsHandle, [&](SettingsStore& handle) {
        saveHighsWindow(handle, position, names);
        stored = readProfileNames(handle);
    });
    highsHandle.reset(); // closeStore
    if (profilesRenamed) {
        profilesRenamed(stored);
    }
}

GameHistory RecordBook::history(int profile) {
    GameHistory games;
    settings.runHandler([&](SettingsStore& store) {
        games = readHistory(store, profile, HistoryReplays::Skipped);
    });
    return games;
}

std::string RecordBook::historyReplay(std::int64_t rowId) {
    std::string replay;
    settings.runHandler([&](SettingsStore& store) { replay = readHistoryReplay(store, rowId); });
    return replay;
}

std::optional<WindowPosition> RecordBook::windowPosition(PositionNames names) {
    std::optional<WindowPosition> position;
    settings.runHandler([&](SettingsStore& store) { position = readWindowPosition(store, names); });
    return position;
}

void RecordBook::keepWindowPosition(PositionNames names, WindowPosition position) {
    settings.runHandler([&](SettingsStore& store) { writeWindowPosition(store, names, position); });
}

} // namespace orbolith
