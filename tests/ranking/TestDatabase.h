#pragma once

// The databases the ranking's tests run on: a fresh SQLite file, or a fresh database in a
// private PostgreSQL cluster on a Unix socket. Each test that takes a StoreKind parameter runs
// once on each.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace orbolith::ranking::testing {

enum class StoreKind { Sqlite, Postgres };

inline const auto BothStores = ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres);

inline std::string storeKindName(const ::testing::TestParamInfo<StoreKind>& info) {
    return info.param == StoreKind::Sqlite ? "Sqlite" : "PostgreSQL";
}

// A throw-away PostgreSQL cluster (tests/ranking/pg-cluster.sh): either one this object starts
// in a temporary folder and removes, or the one ctest started for the whole run.
class PostgresCluster {
public:
    PostgresCluster(); // starts a private one
    ~PostgresCluster();
    PostgresCluster(const PostgresCluster&) = delete;
    PostgresCluster& operator=(const PostgresCluster&) = delete;

    // The cluster ctest started for the run (or the one in $ORBOLITH_TEST_POSTGRES_HOST), or
    // else one private to this test program, removed when it ends.
    static PostgresCluster& shared();

    // The URI of `database` in this cluster.
    [[nodiscard]] std::string uriFor(const std::string& database) const;

    // Stops the server (fast shutdown: clients are cut off) and starts it again, data kept.
    void down();
    void up();

private:
    explicit PostgresCluster(std::filesystem::path folder, bool owned);

    std::filesystem::path folder_;
    bool owned_ = true;
};

// One empty database of the kind, removed with the object.
class TestDatabase {
public:
    explicit TestDatabase(StoreKind kind, PostgresCluster* cluster = nullptr);
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    [[nodiscard]] StoreKind kind() const { return kind_; }
    // What --database takes: "sqlite:FILE" or "postgresql://...".
    [[nodiscard]] const std::string& address() const { return address_; }
    // A folder of the test's own, for logs and other files.
    [[nodiscard]] const std::filesystem::path& folder() const { return folder_; }

    // Runs `sql` on a connection of its own; the first column of each row.
    [[nodiscard]] std::vector<std::string> query(const std::string& sql) const;

    // How many of `codes` are not stored exactly once.
    [[nodiscard]] std::size_t missingCodes(const std::vector<std::string>& codes) const;

private:
    StoreKind kind_;
    PostgresCluster* cluster_ = nullptr;
    std::filesystem::path folder_;
    std::string database_; // PostgreSQL's database name
    std::string address_;
};

} // namespace orbolith::ranking::testing
