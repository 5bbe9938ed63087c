#include "scores/StoreRecovery.h"

#include "scores/SqliteHandles.h"

#include <sqlite3.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <string>

namespace orbolith {

namespace {

namespace fs = std::filesystem;

using Database = SqliteDatabase;
using Statement = SqliteStatement;

// The table in rowid order, without its index (which a damaged file may no longer match).
constexpr const char* ScanRows = "SELECT rowid, name, value FROM settings NOT INDEXED "
                                 "WHERE rowid > ?1 AND key = ?2 ORDER BY rowid";
// Rows read at most; the game's file holds about forty.
constexpr std::size_t MostRows = 100000;
// Pages that cannot be read are stepped over by jumping ahead in rowids, further each time.
constexpr int MostJumps = 12;

// The case-folding of the table's NOCASE names: ASCII letters only.
std::string foldedName(const std::string& name) {
    std::string folded = name;
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return folded;
}

std::string columnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text == nullptr
               ? std::string()
               : std::string(text,
                             static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

std::vector<StoredValue> scanRows(sqlite3* db) {
    std::map<std::string, StoredValue> found;
    std::vector<std::string> order;
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, ScanRows, -1, &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        return {};
    }
    const Statement scan(raw);
    sqlite3_int64 after = std::numeric_limits<sqlite3_int64>::min();
    sqlite3_int64 jump = 1;
    std::size_t rows = 0;
    for (int jumps = 0; jumps <= MostJumps && rows < MostRows;) {
        sqlite3_reset(scan.get());
        sqlite3_bind_int64(scan.get(), 1, after);
        sqlite3_bind_text(scan.get(), 2, SettingsKey.data(), static_cast<int>(SettingsKey.size()),
                          SQLITE_STATIC);
        int rc = SQLITE_ROW;
        while (rows < MostRows && (rc = sqlite3_step(scan.get())) == SQLITE_ROW) {
            ++rows;
            after = sqlite3_column_int64(scan.get(), 0);
            const int kind = sqlite3_column_type(scan.get(), 2);
            if (kind != SQLITE_INTEGER && kind != SQLITE_TEXT) {
                continue;
            }
            StoredValue value{columnText(scan.get(), 1), std::int64_t{0}};
            if (kind == SQLITE_INTEGER) {
                value.value = static_cast<std::int64_t>(sqlite3_column_int64(scan.get(), 2));
            } else {
                value.value = columnText(scan.get(), 2);
            }
            found.try_emplace(foldedName(value.name), std::move(value));
        }
        if (rc == SQLITE_DONE || rows >= MostRows) {
            break;
        }
        // A page that cannot be read: go on beyond it, a growing step at a time.
        ++jumps;
        if (after > std::numeric_limits<sqlite3_int64>::max() - jump) {
            break;
        }
        after += jump;
        jump = jump > std::numeric_limits<sqlite3_int64>::max() / 16 ? jump : jump * 16;
    }
    sqlite3_reset(scan.get());
    std::vector<StoredValue> values;
    values.reserve(found.size());
    for (auto& [name, value] : found) {
        values.push_back(std::move(value));
    }
    return values;
}

// A path as an SQLite URI's path: the characters that URIs give a meaning escaped.
std::string uriPath(const std::string& path) {
    std::string escaped;
    for (const char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            std::array<char, 4> hex{};
            std::snprintf(hex.data(), hex.size(), "%%%02X", static_cast<unsigned char>(c));
            escaped += hex.data();
        } else {
            escaped.push_back(c);
        }
    }
    return escaped;
}

} // namespace

bool looksLikeSqliteFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string start(SqliteFileMagic.size(), '\0');
    in.read(start.data(), static_cast<std::streamsize>(start.size()));
    return in.gcount() == static_cast<std::streamsize>(start.size()) && start == SqliteFileMagic;
}

std::vector<StoredValue> salvageValues(const fs::path& damaged) {
    // Immutable: no locks, no journal rolled back, nothing written.
    const std::string uri = "file:" + uriPath(fs::absolute(damaged).string()) + "?immutable=1";
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(
        uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW, nullptr);
    const Database db(raw);
    if (rc != SQLITE_OK) {
        return {};
    }
    return scanRows(db.get());
}

std::vector<StoredValue> salvageValuesFromBytes(std::string_view bytes) {
    sqlite3* raw = nullptr;
    if (sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(raw);
        return {};
    }
    const Database db(raw);
    auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size() + 1));
    if (copy == nullptr) {
        return {};
    }
    if (!bytes.empty()) {
        std::memcpy(copy, bytes.data(), bytes.size());
    }
    if (sqlite3_deserialize(db.get(), "main", copy, static_cast<sqlite3_int64>(bytes.size()),
                            static_cast<sqlite3_int64>(bytes.size() + 1),
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) !=
        SQLITE_OK) {
        return {};
    }
    return scanRows(db.get());
}

fs::path damagedFileName(const fs::path& file, std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    std::array<char, 32> stamp{};
    std::strftime(stamp.data(), stamp.size(), "%Y%m%d-%H%M%S", &local);
    const std::string base = file.string() + ".damaged-" + stamp.data();
    fs::path chosen = base;
    std::error_code ignored;
    for (int n = 2; fs::exists(fs::symlink_status(chosen, ignored)); ++n) {
        chosen = base + "-" + std::to_string(n);
    }
    return chosen;
}

} // namespace orbolith
