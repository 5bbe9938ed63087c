#pragma once

// The history of finished games: one row a game in the table `games` of the settings file, beside
// the settings table, open to players through the sqlite3 shell:
//
//   games(id INTEGER PRIMARY KEY, profile INTEGER NOT NULL, name TEXT NOT NULL,
//         ended TEXT NOT NULL, score INTEGER NOT NULL, level INTEGER NOT NULL,
//         pieces_left INTEGER NOT NULL, code TEXT NOT NULL, replay TEXT, day TEXT,
//         ranked INTEGER, UNIQUE (profile, ended, code))
//
// `profile` is 0-7, `name` the profile's name when the game ended, `ended` the moment it ended in
// UTC (ISO 8601 to the millisecond, "2026-12-17T03:25:34.123Z"), `code` its validation code,
// `replay` its replay's text (rules/ReplayText.h; NULL for a game that has none), and for a daily
// game `day`, the day whose game it is ("YYYY-MM-DD"), and `ranked`, 1 for the profile's ranked try
// of that day (the first it finished on the day itself) and 0 for practice; both NULL for any other
// game. The table is made by the first game that ends, inside the transaction that records it; a
// file without it is a file with no history yet. A table made before the last three columns
// existed gets them (ALTER TABLE ... ADD COLUMN) in the transaction that adds its next game, and is
// read as ever until then. The figures of the statistics window are computed here too, without
// any window.

#include "scores/Recording.h"
#include "scores/SettingsStore.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3_stmt;

namespace orbolith {

// One finished game as the history keeps it.
struct PlayedGame {
    int profile = 0;
    std::string profileName;
    std::string ended; // empty when the stored time is not one the game writes
    std::int64_t score = 0;
    std::int64_t level = 0;
    std::int64_t piecesLeft = 0;
    std::string code;
    // The game's replay, when the history keeps one: its text (empty when it was not read, see
    // HistoryReplays), and whether there is one.
    std::string replay{};
    bool hasReplay = false;
    std::optional<std::int32_t> day{}; // a daily game's day (days since 1970-01-01, UTC)
    bool ranked = false;               // a daily game's ranked try; false: practice

    friend bool operator==(const PlayedGame&, const PlayedGame&) = default;
};

// "YYYY-MM-DDTHH:MM:SS.mmmZ", the moment in UTC.
[[nodiscard]] std::string formatEndTime(std::chrono::system_clock::time_point when);
// Whether `text` is a time of exactly that form, with a real date and time of day.
[[nodiscard]] bool isEndTime(std::string_view text);

// The history's row of a game that has just ended at `ended`, with its replay's text (none when
// empty) and, for a daily game, its day.
[[nodiscard]] PlayedGame playedGame(const FinishedGame& game,
                                    std::chrono::system_clock::time_point ended,
                                    std::string replay = {},
                                    std::optional<std::int32_t> day = std::nullopt);

// Marks a daily game as the profile's ranked try when it ended on its own day and the history
// holds no ranked try of that profile and day yet; practice otherwise. Within the transaction that
// adds it, so that two copies of the game finishing at once still rank one.
void markDailyTry(const SettingsStore& store, PlayedGame& game);

// Adds the game to the history, making the table first when the file has none, inside the
// caller's transaction (or one of its own). A game already there (the same profile, end time and
// code) is not added again, so work that runs a second time, or on a second file, adds it once.
// When the file's `games` table is not one the game made and cannot take the row, the game is left
// out of the history, the reason is noted on the store (SettingsStore::takeRefusedHistory) and
// nothing else changes. Fails with StoreError (Unusable) when the file does.
void appendToHistory(SettingsStore& store, const PlayedGame& game);
// The same for many games, in order, with one statement (the repair of a damaged file, the writes
// kept at the close).
void appendToHistory(SettingsStore& store, const std::vector<PlayedGame>& games);

// What the history holds: its readable games in the order they were added, and how many rows were
// left out because they hold something the game never writes (a profile outside 0-7, a score,
// level or piece count that is not a whole number in the game's range). Texts are cut to the
// lengths the game writes; a time of another form reads as empty.
struct GameHistory {
    std::vector<PlayedGame> games;
    std::vector<std::int64_t> rowIds; // each game's row (its id), for readHistoryReplay
    std::int64_t unreadable = 0;
};

// Whether reading the history reads the replays' texts, or only whether each game has one (a
// window listing many games reads a replay when it is asked for, readHistoryReplay).
enum class HistoryReplays { Read, Skipped };

// The games of `profile`, or of every profile. Nothing when the file has no history.
[[nodiscard]] GameHistory readHistory(const SettingsStore& store,
                                      std::optional<int> profile = std::nullopt,
                                      HistoryReplays replays = HistoryReplays::Read);

// The replay's text of the game in row `rowId`; empty when it has none (or no such row).
[[nodiscard]] std::string readHistoryReplay(const SettingsStore& store, std::int64_t rowId);

// One row of a history as a reader stepped onto it, its columns from `first` on in the table's
// order (profile, name, ended, score, level, pieces_left, code, and when the statement has them,
// replay, day, ranked), read as readHistory reads them; nothing when it holds what the game never
// writes. With HistoryReplays::Skipped the replay's column is 1 or 0: whether there is one.
[[nodiscard]] std::optional<PlayedGame>
readHistoryRow(sqlite3_stmt* row, int first, HistoryReplays replays = HistoryReplays::Read);

// The statistics window's figures of one profile's games.
struct HistoryFigures {
    std::int64_t played = 0;
    std::int64_t best = 0;
    double average = 0;
    double median = 0;
    std::int64_t highestLevel = 0;
    std::vector<std::int64_t> scores;    // one a game, in the order played
    std::vector<std::int64_t> bestSoFar; // the best score up to and including each game
    // The days (UTC, "YYYY-MM-DD") of the first and last games whose end time is known; empty
    // when none is.
    std::string firstDay;
    std::string lastDay;
};

[[nodiscard]] HistoryFigures computeFigures(const std::vector<PlayedGame>& games);

} // namespace orbolith
