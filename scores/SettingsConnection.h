#pragma once

// Inside the settings store (scores/ only): the open SQLite handle with its statements, shared by
// the opening of the file (SettingsConnection.cpp) and the values' reads and writes
// (SettingsStore.cpp), and the errors that name the file.

#include "scores/SettingsStore.h"
#include "storage/Sqlite.h"

#include <chrono>
#include <cstdint>
#include <string>

namespace orbolith {

struct SettingsStore::Connection {
    sqlite::Database db;
    sqlite::Statement read;
    sqlite::Statement write;
    sqlite::Statement find;
    sqlite::Statement every; // readAllValues, prepared at its first use
    std::uint64_t serial = nextSerial();
    std::string location;
    std::string refusedHistory; // see takeRefusedHistory
    bool memory = false;
    // Waiting for locks: `lockWait` at each lock, or all calls together until `waitDeadline`.
    std::chrono::milliseconds lockWait{StoreBusyTimeoutMs};
    std::chrono::steady_clock::time_point lockDeadline{};
    std::chrono::steady_clock::time_point waitDeadline =
        std::chrono::steady_clock::time_point::max();

    [[nodiscard]] sqlite3* handle() const { return db.get(); }
    static std::uint64_t nextSerial();

    // Both throw StoreError (Unusable) naming the file when SQLite fails.
    void execute(const char* sql) const;
    [[nodiscard]] sqlite::Statement prepare(const char* sql) const;

    // SQLite's busy handler: true to try the lock again after a short sleep.
    static int waitForLock(void* self, int attempts);

    // Creates the table in a file that holds nothing yet; accepts a file that has the table;
    // refuses, untouched, a file that holds anything else. Prepares the kept statements.
    void prepareTable();
    void checkValueColumn() const;
    void checkIntact() const;
};

// SQLite's own words for the last failure, with the system's reason where there is one.
[[nodiscard]] std::string reasonOf(sqlite3* db);
[[nodiscard]] StoreError::Trouble troubleOf(sqlite3* db);

// "The settings file <location>: <reason>".
[[nodiscard]] StoreError unusable(const std::string& location, const std::string& reason,
                                  StoreError::Trouble trouble = StoreError::Trouble::None);
[[nodiscard]] StoreError unusable(const std::string& location, sqlite3* db);

} // namespace orbolith
