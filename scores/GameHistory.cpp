#include "scores/GameHistory.h"

#include "rules/DailySeed.h"
#include "rules/ReplayText.h"
#include "storage/Sqlite.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <limits>

namespace orbolith {

namespace {

constexpr const char* CreateTable = "CREATE TABLE IF NOT EXISTS games("
                                    "id INTEGER PRIMARY KEY, "
                                    "profile INTEGER NOT NULL, "
                                    "name TEXT NOT NULL, "
                                    "ended TEXT NOT NULL, "
                                    "score INTEGER NOT NULL, "
                                    "level INTEGER NOT NULL, "
                                    "pieces_left INTEGER NOT NULL, "
                                    "code TEXT NOT NULL, "
                                    "replay TEXT, "
                                    "day TEXT, "
                                    "ranked INTEGER, "
                                    "UNIQUE (profile, ended, code))";
constexpr const char* AddGame =
    "INSERT OR IGNORE INTO games(profile, name, ended, score, level, pieces_left, code, replay, "
    "day, ranked) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)";
constexpr const char* HasGame =
    "SELECT 1 FROM games WHERE profile = ?1 AND ended = ?2 AND code = ?3";
constexpr const char* HasTable =
    "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'games'";
constexpr const char* TableColumns = "SELECT name FROM pragma_table_info('games')";
constexpr const char* HasRankedTry =
    "SELECT 1 FROM games WHERE profile = ?1 AND day = ?2 AND ranked = 1 LIMIT 1";
constexpr const char* ReadReplay = "SELECT replay FROM games WHERE id = ?1";

// The columns of the game's first table, which every later one keeps.
constexpr std::array<std::string_view, 7> FirstColumns{"profile", "name",        "ended", "score",
                                                       "level",   "pieces_left", "code"};
// The columns added since, with their declarations, in the table's order.
struct AddedColumn {
    std::string_view name;
    const char* added;
};
constexpr std::array<AddedColumn, 3> AddedColumns{{
    {"replay", "ALTER TABLE games ADD COLUMN replay TEXT"},
    {"day", "ALTER TABLE games ADD COLUMN day TEXT"},
    {"ranked", "ALTER TABLE games ADD COLUMN ranked INTEGER"},
}};

// The longest texts kept from a row: a name of eight characters of up to four bytes each, and a
// validation code with room to spare.
constexpr std::size_t NameBytes = 32;
constexpr std::size_t CodeBytes = 256;
constexpr std::size_t EndTimeBytes = 32;
constexpr std::size_t DayBytes = 16;
// These upper limits are checked on reading; append stores the numbers as they come.
constexpr std::int64_t MostScore = 999'999'999;
constexpr std::int64_t MostLevel = 9999;
constexpr std::int64_t MostPieces = 9999;
constexpr int ProfileCount = 8;

// Cuts `text` to at most `bytes` bytes without splitting a UTF-8 sequence.
std::string cutText(const char* text, std::size_t length, std::size_t bytes) {
    // A std::string must not be built from a null pointer, which an empty view or a failed SQLite
    // text conversion can give.
    if (text == nullptr) {
        return {};
    }
    if (length > bytes) {
        length = bytes;
        // text[length] is the first byte dropped. While it is a continuation byte (10xxxxxx) the
        // cut lies inside a character, so it moves back. With a limit of 32 and a three-byte
        // character at bytes 31 to 33, byte 32 is a continuation and byte 31 a lead byte, so 31
        // bytes are kept.
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0U) == 0x80U) {
            --length;
        }
    }
    return {text, length};
}

// Binds `text` cut to the longest text the history keeps.
void bindText(sqlite3_stmt* statement, int index, std::string_view text) {
    (void)sqlite::bindText(statement, index, cutText(text.data(), text.size(), CodeBytes));
}

std::optional<std::int64_t> wholeNumber(sqlite3_stmt* statement, int column, std::int64_t least,
                                        std::int64_t most) {
    const std::optional<std::int64_t> value = sqlite::columnInteger(statement, column);
    if (!value || *value < least || *value > most) {
        return std::nullopt;
    }
    return value;
}

// A value that is not text, such as NULL or a blob, reads as empty and does not reject the row.
std::string textColumn(sqlite3_stmt* statement, int column, std::size_t bytes) {
    if (sqlite3_column_type(statement, column) != SQLITE_TEXT) {
        return {};
    }
    // The text is fetched before its byte count, so the count belongs to the UTF-8 form. The
    // pointer belongs to SQLite and lasts until the next step at most, so cutText copies from it.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return cutText(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)), bytes);
}

// The caller must have checked that from + count lies within the text. On failure `value` holds
// the digits read so far and is not to be used.
bool digitsAt(std::string_view text, std::size_t from, std::size_t count, int& value) {
    value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

// The day of an end time "YYYY-MM-DDT...", or nothing for a time of another form.
std::optional<std::int32_t> dayOfEndTime(std::string_view ended) {
    return isEndTime(ended) ? parseDay(ended.substr(0, 10)) : std::nullopt;
}

// The names of the columns of the table `games` (none without one).
std::vector<std::string> gamesColumns(sqlite3* db) {
    std::vector<std::string> names;
    sqlite::Statement columns;
    if (sqlite::prepare(db, TableColumns, columns) != SQLITE_OK) {
        return names;
    }
    (void)sqlite::eachRow(columns.get(), [&names](sqlite3_stmt* row) {
        names.push_back(sqlite::columnText(row, 0));
    });
    return names;
}

bool holdsColumn(const std::vector<std::string>& columns, std::string_view name) {
    return std::ranges::find(columns, name) != columns.end();
}

// The history's reading statement: the columns the table has, NULL for those it has not yet, and
// the row's id last.
std::string readStatement(const std::vector<std::string>& columns, bool oneProfile,
                          HistoryReplays replays) {
    std::string sql = "SELECT profile, name, ended, score, level, pieces_left, code";
    for (const AddedColumn& added : AddedColumns) {
        std::string column(added.name);
        if (!holdsColumn(columns, added.name)) {
            column = "NULL";
        } else if (added.name == "replay" && replays == HistoryReplays::Skipped) {
            column = "typeof(replay) = 'text' AND length(replay) > 0";
        }
        sql += ", " + column;
    }
    sql += ", id FROM games";
    if (oneProfile) {
        sql += " WHERE profile = ?1";
    }
    return sql + " ORDER BY id";
}

void bindOptionalText(sqlite3_stmt* statement, int index, std::string_view text) {
    if (text.empty()) {
        sqlite3_bind_null(statement, index);
    } else {
        (void)sqlite::bindText(statement, index, text);
    }
}

} // namespace

// The history's statements, prepared where they are used: the settings store lends its handle.
class GameHistoryTable {
public:
    // Keeps a reference to the store and borrows its connection, so the object must not outlive
    // the store. The functions below use it as a temporary within one expression.
    explicit GameHistoryTable(const SettingsStore& opened)
        : store(opened), db(opened.sqliteHandle()) {}

    [[nodiscard]] bool exists() const {
        sqlite::Statement count;
        const int prepared = sqlite::prepare(db, HasTable, count);
        if (prepared != SQLITE_OK) {
            throw store.lastFailure();
        }
        if (sqlite3_step(count.get()) != SQLITE_ROW) {
            throw store.lastFailure();
        }
        return sqlite3_column_int64(count.get(), 0) > 0;
    }

    // A table of another shape (missing columns, another program's constraints) refuses the row
    // with a plain SQL error; anything else is the file failing.
    [[nodiscard]] static bool refusedByTable(int rc) {
        // The low byte of an extended result code is its primary code: SQLITE_CONSTRAINT_UNIQUE,
        // 2067, gives 19, which is SQLITE_CONSTRAINT.
        const int primary = rc & 0xff;
        return primary == SQLITE_ERROR || primary == SQLITE_CONSTRAINT ||
               primary == SQLITE_MISMATCH;
    }

    // Adds what it can; a game the table refuses is left out and noted on the store, for the
    // player to be told.
    void append(const std::vector<PlayedGame>& games) const {
        const int created = sqlite::execute(db, CreateTable);
        if (created != SQLITE_OK) {
            if (refusedByTable(created)) {
                refuse(); // something else of that name: no history in this file
                return;
            }
            throw store.lastFailure();
        }
        addMissingColumns();
        sqlite::Statement add;
        const int prepared = sqlite::prepare(db, AddGame, add);
        if (prepared != SQLITE_OK) {
            if (refusedByTable(prepared)) {
                refuse();
                return;
            }
            throw store.lastFailure();
        }
        for (const PlayedGame& game : games) {
            sqlite3_reset(add.get());
            sqlite3_bind_int(add.get(), 1, game.profile);
            bindText(add.get(), 2, game.profileName);
            bindText(add.get(), 3, game.ended);
            sqlite3_bind_int64(add.get(), 4, game.score);
            sqlite3_bind_int64(add.get(), 5, game.level);
            sqlite3_bind_int64(add.get(), 6, game.piecesLeft);
            bindText(add.get(), 7, game.code);
            bindOptionalText(add.get(), 8, game.replay);
            if (game.day) {
                (void)sqlite::bindText(add.get(), 9, formatDay(*game.day));
                sqlite3_bind_int(add.get(), 10, game.ranked ? 1 : 0);
            } else {
                sqlite3_bind_null(add.get(), 9);
                sqlite3_bind_null(add.get(), 10);
            }
            const int rc = sqlite3_step(add.get());
            if (rc != SQLITE_DONE && !refusedByTable(rc)) {
                throw store.lastFailure();
            }
            if (rc != SQLITE_DONE) {
                refuse();
            } else if (sqlite3_changes(db) == 0 && !holds(game)) {
                // Ignored without an error: not the game already there, but a constraint or a
                // trigger that drops rows.
                store.noteRefusedHistory("the table \"games\" drops the rows added to it");
            }
        }
    }

    [[nodiscard]] GameHistory read(std::optional<int> profile, HistoryReplays replays) const {
        GameHistory history;
        if (!exists()) {
            return history;
        }
        sqlite::Statement rows;
        const std::string sql = readStatement(gamesColumns(db), profile.has_value(), replays);
        const int prepared = sqlite::prepare(db, sql.c_str(), rows);
        if (prepared != SQLITE_OK) {
            if (refusedByTable(prepared)) {
                return history; // a table of another shape holds nothing the game can read
            }
            throw store.lastFailure();
        }
        if (profile) {
            sqlite3_bind_int(rows.get(), 1, *profile);
        }
        const int rc = sqlite::eachRow(rows.get(), [&history, replays](sqlite3_stmt* row) {
            if (std::optional<PlayedGame> game = readHistoryRow(row, 0, replays)) {
                history.games.push_back(std::move(*game));
                history.rowIds.push_back(sqlite3_column_int64(row, 10));
            } else {
                ++history.unreadable;
            }
        });
        if (rc != SQLITE_DONE) {
            throw store.lastFailure();
        }
        return history;
    }

    [[nodiscard]] bool hasRankedTry(int profile, std::int32_t day) const {
        sqlite::Statement ranked;
        if (sqlite::prepare(db, HasRankedTry, ranked) != SQLITE_OK) {
            return false; // no history yet, or one from before the daily games
        }
        sqlite3_bind_int(ranked.get(), 1, profile);
        (void)sqlite::bindText(ranked.get(), 2, formatDay(day));
        return sqlite3_step(ranked.get()) == SQLITE_ROW;
    }

    [[nodiscard]] std::string replayOf(std::int64_t rowId) const {
        sqlite::Statement replay;
        if (!exists() || sqlite::prepare(db, ReadReplay, replay) != SQLITE_OK) {
            return {};
        }
        sqlite3_bind_int64(replay.get(), 1, rowId);
        if (sqlite3_step(replay.get()) != SQLITE_ROW) {
            return {};
        }
        return textColumn(replay.get(), 0, MaxReplayTextLength);
    }

private:
    void refuse() const { store.noteRefusedHistory(sqlite3_errmsg(db)); }

    // A table of the game's made before the replay and the daily game's columns existed gets
    // them; a table of any other shape is left as it is (the row's insertion tells).
    void addMissingColumns() const {
        const std::vector<std::string> columns = gamesColumns(db);
        const bool theGames = std::ranges::all_of(
            FirstColumns, [&](std::string_view name) { return holdsColumn(columns, name); });
        if (!theGames) {
            return;
        }
        for (const AddedColumn& added : AddedColumns) {
            if (holdsColumn(columns, added.name)) {
                continue;
            }
            const int altered = sqlite::execute(db, added.added);
            if (altered != SQLITE_OK && !refusedByTable(altered)) {
                throw store.lastFailure();
            }
        }
    }

    // Whether the table holds the game (added before), as far as its shape lets it be asked.
    [[nodiscard]] bool holds(const PlayedGame& game) const {
        sqlite::Statement has;
        const int prepared = sqlite::prepare(db, HasGame, has);
        if (prepared != SQLITE_OK) {
            return false;
        }
        sqlite3_bind_int(has.get(), 1, game.profile);
        bindText(has.get(), 2, game.ended);
        bindText(has.get(), 3, game.code);
        return sqlite3_step(has.get()) == SQLITE_ROW;
    }

    const SettingsStore& store;
    sqlite3* db;
};

std::string formatEndTime(std::chrono::system_clock::time_point when) {
    using namespace std::chrono;
    const auto millis = duration_cast<milliseconds>(when.time_since_epoch());
    // Division rounds toward zero, so a moment before 1970 needs one second less. For -1 ms the
    // quotient is 0, corrected to -1, and the fraction below becomes (-1 + 1000) % 1000 = 999,
    // giving 23:59:59.999 of the day before.
    const std::time_t seconds =
        duration_cast<std::chrono::seconds>(millis).count() - (millis.count() % 1000 < 0 ? 1 : 0);
    const auto fraction = ((millis.count() % 1000) + 1000) % 1000;
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[80];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", parts.tm_year + 1900,
                  parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec,
                  static_cast<int>(fraction));
    return text;
}

// The length is tested first, so the fixed positions read here and by digitsAt exist.
bool isEndTime(std::string_view text) {
    // YYYY-MM-DDTHH:MM:SS.mmmZ
    if (text.size() != 24 || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':' || text[16] != ':' || text[19] != '.' || text[23] != 'Z') {
        return false;
    }
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millis = 0;
    if (!digitsAt(text, 0, 4, year) || !digitsAt(text, 5, 2, month) || !digitsAt(text, 8, 2, day) ||
        !digitsAt(text, 11, 2, hour) || !digitsAt(text, 14, 2, minute) ||
        !digitsAt(text, 17, 2, second) || !digitsAt(text, 20, 3, millis)) {
        return false;
    }
    const std::chrono::year_month_day date{std::chrono::year(year),
                                           std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(day))};
    // date.ok() knows the length of months and leap years, so 2026-02-30 is refused. A second of
    // 60 is refused too; the milliseconds need no test beyond being three digits.
    return date.ok() && hour < 24 && minute < 60 && second < 60;
}

PlayedGame playedGame(const FinishedGame& game, std::chrono::system_clock::time_point ended,
                      std::string replay, std::optional<std::int32_t> day) {
    PlayedGame played{game.profile, game.profileName, formatEndTime(ended),
                      game.score,   game.level,       game.piecesLeft,
                      game.code};
    played.hasReplay = !replay.empty();
    played.replay = std::move(replay);
    played.day = day;
    return played;
}

void markDailyTry(const SettingsStore& store, PlayedGame& game) {
    game.ranked = game.day && dayOfEndTime(game.ended) == game.day &&
                  !GameHistoryTable(store).hasRankedTry(game.profile, *game.day);
}

void appendToHistory(SettingsStore& store, const PlayedGame& game) {
    appendToHistory(store, std::vector<PlayedGame>{game});
}

// The commit is reached when append returns, also when the table refused the rows; a StoreError
// leaves this function before it.
void appendToHistory(SettingsStore& store, const std::vector<PlayedGame>& games) {
    StoreTransaction transaction(store);
    GameHistoryTable(store).append(games);
    transaction.commit();
}

std::optional<PlayedGame> readHistoryRow(sqlite3_stmt* row, int first, HistoryReplays replays) {
    const auto profile = wholeNumber(row, first, 0, ProfileCount - 1);
    const auto score = wholeNumber(row, first + 3, 0, MostScore);
    const auto level = wholeNumber(row, first + 4, 1, MostLevel);
    const auto pieces = wholeNumber(row, first + 5, 0, MostPieces);
    if (!profile || !score || !level || !pieces) {
        return std::nullopt;
    }
    PlayedGame game;
    game.profile = static_cast<int>(*profile);
    game.profileName = textColumn(row, first + 1, NameBytes);
    game.ended = textColumn(row, first + 2, EndTimeBytes);
    if (!isEndTime(game.ended)) {
        game.ended.clear();
    }
    game.score = *score;
    game.level = *level;
    game.piecesLeft = *pieces;
    game.code = textColumn(row, first + 6, CodeBytes);
    if (sqlite3_column_count(row) <= first + 9) {
        return game; // a table from before the replays
    }
    if (replays == HistoryReplays::Skipped) {
        game.hasReplay = sqlite3_column_int64(row, first + 7) != 0;
    } else {
        game.replay = textColumn(row, first + 7, MaxReplayTextLength);
        game.hasReplay = !game.replay.empty();
    }
    game.day = parseDay(textColumn(row, first + 8, DayBytes));
    game.ranked = game.day && sqlite::columnInteger(row, first + 9) == 1;
    return game;
}

GameHistory readHistory(const SettingsStore& store, std::optional<int> profile,
                        HistoryReplays replays) {
    return GameHistoryTable(store).read(profile, replays);
}

std::string readHistoryReplay(const SettingsStore& store, std::int64_t rowId) {
    return GameHistoryTable(store).replayOf(rowId);
}

} // namespace orbolith
