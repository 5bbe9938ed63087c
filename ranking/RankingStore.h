#pragma once

// Where the ranking keeps its entries. One small interface, so that the server can keep them in
// an SQLite file (the default) or in a database server; openRankingStore picks the kind from
// the --database address.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace orbolith::ranking {

// The version of the tables this program reads and writes. A database of version 1 (before
// entries could be hidden and one entry per result and name was kept) or 2 (before games were
// kept whole, as replays) is upgraded when opened; any other version (newer, or one no
// orbolith-ranking wrote) is refused, never altered.
inline constexpr std::int64_t RankingSchemaVersion = 3;

// A code the checker accepted, with the result it states and the name sent with it.
struct NewEntry {
    std::string code;
    std::string name;
    std::int32_t score = 0;
    std::int32_t level = 0;
    std::int32_t piecesLeft = 0;
    std::string version;
};

struct StoredEntry {
    std::int64_t id = 0; // grows with the order of arrival
    std::string name;
    std::int32_t score = 0;
    std::int32_t level = 0;
    std::int32_t piecesLeft = 0;
    std::string version;
    std::string submittedAt; // UTC, ISO 8601: "2026-12-17T01:02:03Z"
    bool hidden = false;     // taken off the ranking by its keeper; shown nowhere
};

struct RankedEntry {
    std::int64_t rank = 0; // from 1
    StoredEntry entry;
};

struct AddResult {
    StoredEntry entry; // the new entry, or the one that already holds the same code or result
    bool created = false;
};

// What hiding or showing an entry again found.
struct HideResult {
    bool found = false;   // there is an entry of that id
    bool changed = false; // it was not already so
    StoredEntry entry;    // as it is now
};

// A game the server played again from its replay, with the result it reached itself.
struct NewGame {
    std::string replay; // the replay's one text (writeReplay of what was read)
    std::string name;
    std::int32_t score = 0;
    std::int32_t level = 0;
    std::int32_t piecesLeft = 0;
    std::optional<std::int32_t> day; // a daily game's day (days since 1970-01-01, UTC)
};

struct StoredGame {
    std::int64_t id = 0; // grows with the order of arrival; a numbering of its own
    std::string name;
    std::int32_t score = 0;
    std::int32_t level = 0;
    std::int32_t piecesLeft = 0;
    std::optional<std::int32_t> day;
    std::string submittedAt; // UTC, ISO 8601
    bool hidden = false;
    std::string replay; // read only with one game (gameById, addGames), empty in lists
};

struct RankedGame {
    std::int64_t rank = 0; // from 1
    StoredGame game;
};

struct GameAddResult {
    StoredGame game; // the new game, or the one that already holds the same replay
    bool created = false;
};

struct GameHideResult {
    bool found = false;
    bool changed = false;
    StoredGame game;
};

class StoreError : public std::runtime_error {
public:
    enum class Kind {
        Unavailable, // the database does not answer or cannot write now; worth trying again
        Refused,     // the database cannot be used by this program at all
    };
    StoreError(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
    [[nodiscard]] Kind kind() const { return kind_; }

private:
    Kind kind_;
};

// Thread safety: any number of threads may read at once; addEntries may run beside them.
class RankingStore {
public:
    virtual ~RankingStore() = default;

    // Adds the entries in one durable transaction, in order, stamping them with `submittedAt`.
    // One entry per code, and one per result and name: a code already stored, or another code
    // of the same score, level, pieces left, version and name (codes of one result differ in
    // their filler letters), before or earlier in the same call, makes no entry and is answered
    // with the entry stored first, hidden or not. Returns only after the commit is on disk;
    // throws StoreError (and adds nothing) otherwise.
    virtual std::vector<AddResult> addEntries(std::span<const NewEntry> entries,
                                              std::string_view submittedAt) = 0;

    // The shown entries in rank order: score descending, level descending, pieces left
    // ascending, then the earlier arrival first.
    virtual std::vector<RankedEntry> leaders(std::int64_t offset, int limit) = 0;

    // The rank a shown `entry` holds now.
    virtual std::int64_t rankOf(const StoredEntry& entry) = 0;

    // How many entries are shown.
    virtual std::int64_t entryCount() = 0;

    // A number that changes whenever an entry has been added, hidden or shown again, by any
    // process on the database; lets pages be kept until then.
    virtual std::int64_t changeMark() = 0;

    // Takes the entry `id` off the ranking (`hidden`) or shows it again, durably; every store on
    // the database sees it at its next read (a server's kept pages at its next change check,
    // ChangeWatch). The entry stays in the database.
    virtual HideResult setHidden(std::int64_t id, bool hidden) = 0;

    // Adds the games in one durable transaction, as addEntries does entries: one game per
    // replay text; a replay stored before (hidden or not), or earlier in the same call, is
    // answered with the game stored first.
    virtual std::vector<GameAddResult> addGames(std::span<const NewGame> games,
                                                std::string_view submittedAt) = 0;

    // The shown games in rank order (the entries' order), without their replays.
    virtual std::vector<RankedGame> gameLeaders(std::int64_t offset, int limit) = 0;

    // The game `id` with its replay, shown or hidden; none when there is no such game.
    virtual std::optional<StoredGame> gameById(std::int64_t id) = 0;

    // The shown daily games of `day` that arrived before `deadline` (UTC, ISO 8601), the best
    // of each name only, in rank order, without their replays.
    virtual std::vector<StoredGame> dailyGames(std::int32_t day, std::string_view deadline) = 0;

    // The rank a shown game holds now among all games, and how many are shown.
    virtual std::int64_t gameRankOf(const StoredGame& game) = 0;
    virtual std::int64_t gameCount() = 0;

    // Takes the game `id` off every board or shows it again, as setHidden does an entry.
    virtual GameHideResult setGameHidden(std::int64_t id, bool hidden) = 0;

    // Counts a submission from `address` against at most `perMinute` in any 60 seconds, kept in
    // the database so that every process on it counts together. Returns 0 when it may go on,
    // otherwise the whole seconds to wait (1 to 60); a refused submission is not counted.
    virtual int admitSubmission(const std::string& address, int perMinute) = 0;

    // Why a submission could not be stored now, or "" when it could: tries a write that is
    // rolled back (and, for a file, whether its disk has room), waiting at most about `patience`
    // for any lock. The answer is for the log, never for the client.
    virtual std::string writeProblem(std::chrono::milliseconds patience) noexcept = 0;
};

// How long a request may wait on a database server (PostgreSQL; each set on every connection)
// before it is given up with StoreError::Unavailable, so that a held lock or a stuck server
// makes requests fail in seconds instead of hanging.
struct DatabaseTimeouts {
    std::chrono::milliseconds statement{5000};      // any one statement
    std::chrono::milliseconds lock{2000};           // a lock held by another session
    std::chrono::milliseconds connectionWait{2000}; // a free connection of the pool
};

// Whether opening may make a new ranking: the server does, a moderation command does not.
enum class StoreOpening { CreateIfMissing, ExistingOnly };

// Opens the store named by `address`: "sqlite:PATH" (the file is created if missing) or a
// PostgreSQL URI, "postgresql://..." (see PostgresStore.h), upgrading a version 1 database;
// a PostgreSQL store keeps to `timeouts`. Throws StoreError with a message fit for the operator
// when it cannot be used: Refused (final) for a database that is not a ranking or of a version
// this program does not know, before anything in it is changed; Unavailable when it cannot be
// reached now.
[[nodiscard]] std::unique_ptr<RankingStore>
openRankingStore(std::string_view address, StoreOpening opening = StoreOpening::CreateIfMissing,
                 const DatabaseTimeouts& timeouts = {});

} // namespace orbolith::ranking
