#pragma once

// The settings store: the game's one key of named values in an SQLite 3 file.
//
// The file holds one table, open to players and administrators through the sqlite3 shell:
//
//   settings(key TEXT NOT NULL COLLATE NOCASE, name TEXT NOT NULL COLLATE NOCASE,
//            value NOT NULL, PRIMARY KEY (key, name))
//
// Every row of the game has the key "SOFTWARE\Varnholt\Orbolith". A value is either an integer
// (stored with SQLite's integer type) or a text (stored as text), so typeof(value) tells the two
// kinds apart. Value names are case-insensitive. Nothing is cached: every read goes to the file,
// so two handles, in one process or in two, see each other's committed writes at once. Names and
// values only ever reach SQLite as bound parameters of prepared statements.

#include "storage/Sqlite.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace orbolith {

inline constexpr std::string_view SettingsKey = "SOFTWARE\\Varnholt\\Orbolith";

// How long a handle waits, at each lock it meets, for another handle or another program (another
// copy of the game, the sqlite3 shell, a backup tool) to let go of the file, unless told otherwise
// with SettingsStore::limitWaiting.
inline constexpr int StoreBusyTimeoutMs = 5000;

// The first 16 bytes of every SQLite 3 file.
inline constexpr std::string_view SqliteFileMagic{"SQLite format 3\0", 16};

class StoreError : public std::runtime_error {
public:
    enum class Cause {
        Missing,   // an integer read of a value that does not exist
        WrongKind, // a value of the other kind (or of a kind the game never writes)
        Unusable,  // the file cannot be opened, read, written or committed
    };

    // What lies behind an Unusable file, where the caller can do better than give up.
    enum class Trouble {
        None,
        Locked,  // another program holds the file; trying again later may well succeed
        Damaged, // the file is an SQLite file whose pages do not hold together
    };

    // `reason` is the message without the file's name, for a caller that names the file itself.
    StoreError(Cause cause, const std::string& message, std::string reason = {},
               Trouble trouble = Trouble::None);

    [[nodiscard]] Cause cause() const { return why; }
    [[nodiscard]] const std::string& reason() const { return plainReason; }
    [[nodiscard]] bool locked() const { return kind == Trouble::Locked; }
    [[nodiscard]] bool damaged() const { return kind == Trouble::Damaged; }

private:
    Cause why;
    std::string plainReason;
    Trouble kind = Trouble::None;
};

// One stored value of the key, as the game reads it: an integer or a text. Names compare without
// regard to case, as the table does.
struct StoredValue {
    std::string name;
    std::variant<std::int64_t, std::string> value;

    friend bool operator==(const StoredValue&, const StoredValue&) = default;
};

// One open handle to the key. Move-only; destroying it is closeStore.
class SettingsStore {
public:
    ~SettingsStore();
    SettingsStore(SettingsStore&& other) noexcept;
    SettingsStore& operator=(SettingsStore&& other) noexcept;
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    struct Connection; // the open SQLite handle and its statements; defined in the .cpp only

    // Fails (StoreError) when the value is missing, is text, or does not fit 32 bits.
    [[nodiscard]] std::int32_t readInteger(std::string_view name) const;
    // The same without failing for a value that is missing, is text or does not fit: nothing
    // then. Fails (StoreError) only when the file cannot be read. For values that have a default,
    // read at every start, where a thrown error would cost more than the read.
    [[nodiscard]] std::optional<std::int32_t> findInteger(std::string_view name) const;
    // The same for an integer of the full 64 bits (a moment in nanoseconds, say).
    [[nodiscard]] std::optional<std::int64_t> findWideInteger(std::string_view name) const;
    // The empty text when the value is missing; fails (StoreError) when it is an integer.
    [[nodiscard]] std::string readString(std::string_view name) const;
    // Create or replace a value; fail with "Failed to set data for '<name>'" and the reason.
    void writeInteger(std::string_view name, std::int32_t value);
    void writeString(std::string_view name, std::string_view text);
    // Either kind, as read by readAllValues (integers of the full 64 bits).
    void writeValue(const StoredValue& stored);
    // Whether a value of that name exists, of whatever kind.
    [[nodiscard]] bool contains(std::string_view name) const;

    // A number that changes whenever the file's content changes, by this handle or any other
    // (SQLite's data version); to be asked inside a transaction.
    [[nodiscard]] unsigned contentVersion() const;
    // Tells handles apart for the whole run (content versions count per handle).
    [[nodiscard]] std::uint64_t serial() const;

    // Why the file's `games` table left out a finished game since this was last asked (a table
    // the game did not make, or another program's trigger or constraint on it), and forgets it;
    // empty when nothing was left out. The recording itself goes on; the player is told once.
    [[nodiscard]] std::string takeRefusedHistory();

    // How long any one call may wait for the file from now on, over all the locks it meets
    // (the window's thread must never freeze); zero restores the normal wait at each lock.
    void limitWaiting(std::chrono::milliseconds total);

    // Releases the handle now (the destructor does the same); any later use fails.
    void closeStore();

    // The file this handle is open on, or the name of the in-memory stand-in.
    [[nodiscard]] const std::string& location() const;
    // Whether the handle keeps nothing beyond the run (the in-memory stand-in).
    [[nodiscard]] bool inMemory() const;

private:
    explicit SettingsStore(std::unique_ptr<Connection> opened);
    [[nodiscard]] Connection& open() const;
    // For the tables beside the settings (the game history): the open SQLite handle, and the
    // error that names this file and the handle's last failure.
    [[nodiscard]] sqlite3* sqliteHandle() const;
    [[nodiscard]] StoreError lastFailure() const;
    void noteRefusedHistory(std::string reason) const;

    std::unique_ptr<Connection> connection;

    friend SettingsStore openStore(const std::filesystem::path& file,
                                   std::chrono::milliseconds waitLimit);
    friend std::vector<StoredValue> readAllValues(const SettingsStore& store, std::string_view key);
    friend void replaceAllValues(SettingsStore& store, const std::vector<StoredValue>& values,
                                 std::string_view key);
    friend SettingsStore openMemoryStore(std::string_view name);
    friend class StoreTransaction;
    friend class GameHistoryTable;
};

// Opens the store in `file`, creating the file and its table when missing. Waits up to
// StoreBusyTimeoutMs for other writers, or `waitLimit` in all when it is not zero. A file that is
// read-only, that is not an SQLite database, that is a database of something else (another
// program's tables, or a settings table whose value column has a declared type, which would turn
// one kind of value into the other), or whose pages do not hold together (PRAGMA quick_check) is
// left exactly as it is, and StoreError (Unusable) names the file and the reason; the last kind
// says damaged(). Never follows a symbolic link at `file`.
[[nodiscard]] SettingsStore openStore(const std::filesystem::path& file,
                                      std::chrono::milliseconds waitLimit = {});

// Every integer and text value of the key, in name order (values of other kinds are left out).
// Another key is for the game's own side files, never for the settings themselves.
[[nodiscard]] std::vector<StoredValue> readAllValues(const SettingsStore& store,
                                                     std::string_view key = SettingsKey);

// Makes `values` the key's only values, in one transaction (nested in the caller's, if any).
void replaceAllValues(SettingsStore& store, const std::vector<StoredValue>& values,
                      std::string_view key = SettingsKey);

// Opens a handle on the in-memory stand-in called `name`: every handle opened with the same name
// while one of them is open shares the same values; nothing is kept once the last one closes.
[[nodiscard]] SettingsStore openMemoryStore(std::string_view name);

// One transaction on a handle: begun at construction (waiting for other writers), committed by
// commit(), rolled back when destroyed without a commit. Reads inside see its own writes. Nested
// in another transaction of the same handle, it becomes a savepoint inside that one.
class StoreTransaction {
public:
    explicit StoreTransaction(SettingsStore& store);
    StoreTransaction(const StoreTransaction&) = delete;
    StoreTransaction& operator=(const StoreTransaction&) = delete;

    // Makes the writes durable (or, nested, part of the enclosing transaction). Fails with
    // StoreError (Unusable), after which the destructor rolls back.
    void commit();

private:
    SettingsStore::Connection& connection;
    sqlite::Transaction transaction;
};

} // namespace orbolith
