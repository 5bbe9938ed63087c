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

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace orbolith {

inline constexpr std::string_view SettingsKey = "SOFTWARE\\Varnholt\\Orbolith";

// How long a handle waits for another handle or another copy of the game to finish writing.
inline constexpr int StoreBusyTimeoutMs = 5000;

class StoreError : public std::runtime_error {
public:
    enum class Cause {
        Missing,   // an integer read of a value that does not exist
        WrongKind, // a value of the other kind (or of a kind the game never writes)
        Unusable,  // the file cannot be opened, read, written or committed
    };

    // `reason` is the message without the file's name, for a caller that names the file itself.
    StoreError(Cause cause, const std::string& message, std::string reason = {});

    [[nodiscard]] Cause cause() const { return why; }
    [[nodiscard]] const std::string& reason() const { return plainReason; }

private:
    Cause why;
    std::string plainReason;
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
    // The empty text when the value is missing; fails (StoreError) when it is an integer.
    [[nodiscard]] std::string readString(std::string_view name) const;
    // Create or replace a value; fail with "Failed to set data for '<name>'" and the reason.
    void writeInteger(std::string_view name, std::int32_t value);
    void writeString(std::string_view name, std::string_view text);

    // Releases the handle now (the destructor does the same); any later use fails.
    void closeStore();

    // The file this handle is open on, or the name of the in-memory stand-in.
    [[nodiscard]] const std::string& location() const;
    // Whether the handle keeps nothing beyond the run (the in-memory stand-in).
    [[nodiscard]] bool inMemory() const;

private:
    explicit SettingsStore(std::unique_ptr<Connection> opened);
    [[nodiscard]] Connection& open() const;

    std::unique_ptr<Connection> connection;

    friend SettingsStore openStore(const std::filesystem::path& file);
    friend SettingsStore openMemoryStore(std::string_view name);
    friend class StoreTransaction;
};

// Opens the store in `file`, creating the file and its table when missing. Waits up to
// StoreBusyTimeoutMs for other writers. A file that is read-only, that is not an SQLite database,
// or that is a database of something else is left exactly as it is, and StoreError (Unusable)
// names the file and the reason. Never follows a symbolic link at `file`.
[[nodiscard]] SettingsStore openStore(const std::filesystem::path& file);

// Opens a handle on the in-memory stand-in called `name`: every handle opened with the same name
// while one of them is open shares the same values; nothing is kept once the last one closes.
[[nodiscard]] SettingsStore openMemoryStore(std::string_view name);

// One transaction on a handle: begun at construction (waiting for other writers), committed by
// commit(), rolled back when destroyed without a commit. Reads inside see its own writes. Nested
// in another transaction of the same handle, it becomes a savepoint inside that one.
class StoreTransaction {
public:
    explicit StoreTransaction(SettingsStore& store);
    ~StoreTransaction();
    StoreTransaction(const StoreTransaction&) = delete;
    StoreTransaction& operator=(const StoreTransaction&) = delete;

    // Makes the writes durable (or, nested, part of the enclosing transaction). Fails with
    // StoreError (Unusable), after which the destructor rolls back.
    void commit();

private:
    SettingsStore::Connection& connection;
    bool nested = false;
    bool finished = false;
};

} // namespace orbolith
