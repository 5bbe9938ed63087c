#pragma once

// Where the ranking keeps its entries. One small interface, so that the server can keep them in
// an SQLite file (the default) or in a database server; openRankingStore picks the kind from
// the --database address.

#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace orbolith::ranking {

// The version of the tables this program reads and writes. A database of a newer version is
// refused, never altered.
inline constexpr int RankingSchemaVersion = 1;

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
};

struct RankedEntry {
    std::int64_t rank = 0; // from 1
    StoredEntry entry;
};

struct AddResult {
    StoredEntry entry; // the new entry, or the one that already holds the same code
    bool created = false;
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

    // Adds the entries in one durable transaction, in order, stamping them with `submittedAt`; a
    // code already stored (before, or earlier in the same call) keeps its entry and its name.
    // Returns only after the commit is on disk; throws StoreError (and adds nothing) otherwise.
    virtual std::vector<AddResult> addEntries(std::span<const NewEntry> entries,
                                              std::string_view submittedAt) = 0;

    // Entries in rank order: score descending, level descending, pieces left ascending, then
    // the earlier arrival first.
    virtual std::vector<RankedEntry> leaders(std::int64_t offset, int limit) = 0;

    // The rank `entry` holds now.
    virtual std::int64_t rankOf(const StoredEntry& entry) = 0;

    virtual std::int64_t entryCount() = 0;

    // A number that changes whenever an entry has been added; lets pages be kept until then.
    virtual std::int64_t changeMark() = 0;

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

// Opens the store named by `address`: "sqlite:PATH" (the file is created if missing) or a
// PostgreSQL URI, "postgresql://..." (see PostgresStore.h), which keeps to `timeouts`. Throws
// StoreError with a message fit for the operator when it cannot be used.
[[nodiscard]] std::unique_ptr<RankingStore> openRankingStore(std::string_view address,
                                                             const DatabaseTimeouts& timeouts = {});

} // namespace orbolith::ranking
