/*
 * Provides the databases behind the ranking's tests, and a way to read them without going through
 * the server. A PostgreSQL cluster is driven through a shell script, and databases inside it are
 * created, queried and dropped over short libpq connections. TestDatabase hides the difference
 * between the stores: its constructor settles an address for the server, and query() opens a
 * separate connection to the same data. A cluster must outlive the databases made in it, because
 * their destructors still ask it for a URI.
 */
#include "TestDatabase.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace orbolith::ranking::testing {

namespace {

std::filesystem::path makeTempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ranking-XXXXXX").string();
    return ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string{};
}

// Runs pg-cluster.sh; its first line of output, or "" on failure.
std::string runClusterScript(const std::string& action, const std::filesystem::path& folder) {
    const std::string command =
        std::string(ORBOLITH_PG_CLUSTER_SCRIPT) + " " + action + " '" + folder.string() + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return {};
    }
    std::string line;
    // Reading into an int keeps EOF distinct from a byte of value 255.
    for (int c = 0; (c = std::fgetc(pipe)) != EOF && c != '\n';) {
        line += static_cast<char>(c);
    }
    // Drains the rest, so that the script is not cut off by a closed pipe and its exit status
    // stays meaningful.
    while (std::fgetc(pipe) != EOF) {
    }
    const int status = ::pclose(pipe);
    // A silent success becomes "ok", because callers take an empty string as failure.
    return status == 0 ? (line.empty() ? "ok" : line) : std::string{};
}

std::vector<std::string> postgresQuery(const std::string& uri, const std::string& sql) {
    PGconn* c = PQconnectdb(uri.c_str());
    std::vector<std::string> rows;
    if (PQstatus(c) != CONNECTION_OK) {
        ADD_FAILURE() << "cannot connect to " << uri << ": " << PQerrorMessage(c);
        PQfinish(c);
        return rows;
    }
    PGresult* r = PQexec(c, sql.c_str());
    const ExecStatusType status = PQresultStatus(r);
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
        ADD_FAILURE() << sql << ": " << PQerrorMessage(c);
    }
    // A command without a result set has no tuples, so CREATE DATABASE gives an empty list. A NULL
    // reads as an empty string.
    for (int row = 0; row < PQntuples(r); ++row) {
        rows.emplace_back(PQgetvalue(r, row, 0));
    }
    PQclear(r);
    PQfinish(c);
    return rows;
}

// Unlike postgresQuery, adds no test failure, so it can probe a server that may be down.
bool postgresAnswers(const std::string& uri) {
    PGconn* c = PQconnectdb(uri.c_str());
    const bool ok = PQstatus(c) == CONNECTION_OK;
    PQfinish(c);
    return ok;
}

} // namespace

PostgresCluster::PostgresCluster() : folder_(makeTempFolder()) {
    if (runClusterScript("start", folder_).empty()) {
        ADD_FAILURE() << "cannot start a PostgreSQL cluster in " << folder_
                      << " (tools/install-deps.sh installs PostgreSQL)";
    }
}

PostgresCluster::PostgresCluster(std::filesystem::path folder, bool owned)
    : folder_(std::move(folder)), owned_(owned) {}

PostgresCluster::~PostgresCluster() {
    if (owned_) {
        runClusterScript("remove", folder_);
    }
}

PostgresCluster& PostgresCluster::shared() {
    // Built on first use and destroyed at program exit. The lambda uses plain new below because
    // make_unique cannot reach the private constructor.
    static const std::unique_ptr<PostgresCluster> cluster = [] {
        const char* set = std::getenv("ORBOLITH_TEST_POSTGRES_HOST");
        const std::string host = set != nullptr && *set != '\0' ? set : ORBOLITH_TEST_PG_FOLDER;
        if (std::filesystem::exists(host)) {
            auto started = std::unique_ptr<PostgresCluster>(new PostgresCluster(host, false));
            // A folder may be there without a running server. Then this unowned object goes
            // without removing the folder, and a private cluster is started instead.
            if (postgresAnswers(started->uriFor("postgres"))) {
                return started;
            }
        }
        return std::make_unique<PostgresCluster>();
    }();
    return *cluster;
}

std::string PostgresCluster::uriFor(const std::string& database) const {
    return "postgresql://orbolith@/" + database + "?host=" + folder_.string();
}

void PostgresCluster::down() {
    EXPECT_FALSE(runClusterScript("down", folder_).empty()) << "stopping PostgreSQL";
}

void PostgresCluster::up() {
    EXPECT_FALSE(runClusterScript("up", folder_).empty()) << "starting PostgreSQL";
}

TestDatabase::TestDatabase(StoreKind kind, PostgresCluster* cluster)
    : kind_(kind), folder_(makeTempFolder()) {
    if (kind_ == StoreKind::Sqlite) {
        address_ = "sqlite:" + (folder_ / "ranking.db").string();
        return;
    }
    static std::atomic<int> made{0};
    cluster_ = cluster != nullptr ? cluster : &PostgresCluster::shared();
    // The process id separates test programs that share a cluster, the counter separates databases
    // within one: process 4711's second is ranking_4711_2.
    database_ = "ranking_" + std::to_string(::getpid()) + "_" + std::to_string(++made);
    postgresQuery(cluster_->uriFor("postgres"), "CREATE DATABASE " + database_);
    address_ = cluster_->uriFor(database_);
}

TestDatabase::~TestDatabase() {
    // A test may have left its cluster stopped; asking first avoids a failure from the DROP.
    if (kind_ == StoreKind::Postgres && postgresAnswers(cluster_->uriFor("postgres"))) {
        // FORCE ends sessions still open on the database, which would otherwise block the drop.
        postgresQuery(cluster_->uriFor("postgres"),
                      "DROP DATABASE IF EXISTS " + database_ + " WITH (FORCE)");
    }
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
}

std::vector<std::string> TestDatabase::query(const std::string& sql) const {
    if (kind_ == StoreKind::Postgres) {
        return postgresQuery(address_, sql);
    }
    sqlite3* db = nullptr;
    sqlite3_open((folder_ / "ranking.db").c_str(), &db);
    std::vector<std::string> rows;
    char* error = nullptr;
    sqlite3_exec(
        db, sql.c_str(),
        [](void* out, int columns, char** values, char**) {
            auto* list = static_cast<std::vector<std::string>*>(out);
            list->push_back(columns > 0 && values[0] != nullptr ? values[0] : "");
            return 0;
        },
        &rows, &error);
    if (error != nullptr) {
        ADD_FAILURE() << sql << ": " << error;
        sqlite3_free(error);
    }
    sqlite3_close(db);
    return rows;
}

// Subtracts the distinct codes found from the length of the list, so the list should hold no
// duplicates: A given twice and stored once counts as one missing.
std::size_t TestDatabase::missingCodes(const std::vector<std::string>& codes) const {
    // Codes are upper-case letters and digits, so they can stand in the query as they are.
    std::string list;
    for (const auto& code : codes) {
        list += (list.empty() ? "'" : ",'") + code + "'";
    }
    if (list.empty()) {
        return 0;
    }
    const auto found =
        query("SELECT count(DISTINCT code) FROM entries WHERE code IN (" + list + ")");
    // A failed query has no rows and counts as nothing stored, so the check errs towards missing
    // codes.
    const std::size_t stored = found.empty() ? 0 : std::stoul(found[0]);
    return codes.size() - std::min(stored, codes.size());
}

} // namespace orbolith::ranking::testing
