// A database that holds requests or cannot take writes while the server runs: a lock another
// session keeps, a table dropped, a full disk. Requests end in 503 with Retry-After within the
// timeouts instead of hanging, /healthz says so within a second, and all is well again after.

#include "RankingClient.h"
#include "RankingTestSupport.h"
#include "TestDatabase.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <future>
#include <sys/mount.h>
#include <thread>
#include <vector>

namespace orbolith::ranking::testing {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// A reply and how long it took.
struct TimedReply {
    RawReply reply;
    milliseconds took{};
};

template <typename Send>
TimedReply timed(Send&& send) {
    const auto start = Clock::now();
    RawReply reply = send();
    return {std::move(reply), std::chrono::duration_cast<milliseconds>(Clock::now() - start)};
}

TimedReply timedGet(int port, const std::string& target) {
    return timed([&] { return httpGet(port, target); });
}

TimedReply timedSubmit(int port, const std::string& code) {
    return timed([&] {
        return httpPost(port, "/api/v1/codes", "application/json", codeJson(code, "Held"));
    });
}

// /healthz's status once the last probe's answer has run out (it is kept for a second).
int freshHealth(int port) {
    std::this_thread::sleep_for(milliseconds(1100));
    return httpGet(port, "/healthz").status;
}

// A second session on the PostgreSQL database that takes the entries table for itself.
class TableLock {
public:
    explicit TableLock(const std::string& uri) : c_(PQconnectdb(uri.c_str())) {
        run("BEGIN");
        run("LOCK TABLE entries IN ACCESS EXCLUSIVE MODE");
    }
    ~TableLock() { PQfinish(c_); }
    TableLock(const TableLock&) = delete;
    TableLock& operator=(const TableLock&) = delete;

    void release() { run("COMMIT"); }

private:
    void run(const char* sql) {
        PGresult* r = PQexec(c_, sql);
        EXPECT_EQ(PQresultStatus(r), PGRES_COMMAND_OK) << sql << ": " << PQerrorMessage(c_);
        PQclear(r);
    }

    PGconn* c_;
};

struct Timeouts {
    const char* name;
    std::vector<std::string> options;
    milliseconds limit; // the timeout that ends a wait for the lock
};

void PrintTo(const Timeouts& timeouts, std::ostream* out) {
    *out << timeouts.name;
}

class HeldLock : public ::testing::TestWithParam<Timeouts> {};

INSTANTIATE_TEST_SUITE_P(, HeldLock,
                         ::testing::Values(Timeouts{"ByLockTimeout",
                                                    {"--lock-timeout", "1", "--statement-timeout",
                                                     "30", "--pool-timeout", "1"},
                                                    milliseconds(1000)},
                                           Timeouts{"ByStatementTimeout",
                                                    {"--lock-timeout", "30", "--statement-timeout",
                                                     "1", "--pool-timeout", "1"},
                                                    milliseconds(1000)}),
                         [](const auto& param) { return std::string(param.param.name); });

// Past the timeout, an answer may take this long on a loaded machine.
constexpr milliseconds Margin(1500);

TEST_P(HeldLock, OnPostgresAnswers503WithRetryAfterInTimeAndRecoversOnRelease) {
    const TestDatabase db(StoreKind::Postgres);
    // The flood below comes from one address, more connections than one address may hold.
    std::vector<std::string> options{"--submissions-per-minute", "0",
                                     "--max-connections-per-address", "0"};
    options.insert(options.end(), GetParam().options.begin(), GetParam().options.end());
    ServerProcess server(db.address(), options);
    ASSERT_GT(server.port(), 0);
    ASSERT_EQ(httpPost(server.port(), "/api/v1/codes", "application/json",
                       codeJson(codeFor(900, 2, 3), "Before"))
                  .status,
              201);
    EXPECT_EQ(httpGet(server.port(), "/healthz").status, 200);

    TableLock lock(db.address());
    const int port = server.port();
    auto submission =
        std::async(std::launch::async, [port] { return timedSubmit(port, codeFor(1200, 3, 1)); });
    auto page =
        std::async(std::launch::async, [port] { return timedGet(port, "/unverified?page=1"); });
    auto api = std::async(std::launch::async,
                          [port] { return timedGet(port, "/api/v1/leaders?limit=7"); });
    // Once the answer of the probe before the lock has run out.
    std::this_thread::sleep_for(milliseconds(1100));
    const TimedReply health = timedGet(port, "/healthz");
    EXPECT_EQ(health.reply.status, 503);
    EXPECT_LT(health.took, milliseconds(1000));
    for (auto* f : {&submission, &page, &api}) {
        const TimedReply r = f->get();
        EXPECT_EQ(r.reply.status, 503) << r.reply.body;
        EXPECT_EQ(r.reply.headers.count("retry-after"), 1U);
        EXPECT_LT(r.took, GetParam().limit + Margin);
    }

    // More requests at once than the pool has connections: those waiting for one give up too.
    std::vector<std::future<TimedReply>> flood;
    for (int i = 0; i < 24; ++i) {
        flood.push_back(std::async(std::launch::async, [&server, i] {
            return timedGet(server.port(), "/api/v1/leaders?offset=" + std::to_string(i));
        }));
    }
    for (auto& f : flood) {
        const TimedReply r = f.get();
        EXPECT_EQ(r.reply.status, 503);
        EXPECT_LT(r.took, 2 * GetParam().limit + Margin) << "a wait for the pool is bounded";
    }

    lock.release();
    EXPECT_EQ(httpPost(server.port(), "/api/v1/codes", "application/json",
                       codeJson(codeFor(1200, 3, 1), "After"))
                  .status,
              201)
        << server.errorOutput();
    EXPECT_THAT(httpGet(server.port(), "/unverified").body, ::testing::HasSubstr("After"));
    EXPECT_EQ(freshHealth(server.port()), 200);
    EXPECT_EQ(server.stop(SIGTERM), 0) << server.errorOutput();
    EXPECT_THAT(server.errorOutput(), ::testing::HasSubstr("timeout"))
        << "the log names what the requests waited for";
}

TEST(HealthCheck, OnPostgresSays503AtOnceWhenTheEntriesTableIsGone) {
    const TestDatabase db(StoreKind::Postgres);
    ServerProcess server(db.address());
    ASSERT_GT(server.port(), 0);
    EXPECT_EQ(httpGet(server.port(), "/healthz").status, 200);
    (void)db.query("DROP TABLE entries");
    std::this_thread::sleep_for(milliseconds(1100));
    const TimedReply health = timedGet(server.port(), "/healthz");
    EXPECT_EQ(health.reply.status, 503);
    EXPECT_LT(health.took, milliseconds(1000));
    EXPECT_EQ(httpPost(server.port(), "/api/v1/codes", "application/json",
                       codeJson(codeFor(300, 1, 4), "Lost"))
                  .status,
              503);
}

TEST(HealthCheck, OnSqliteSays503WithinASecondWhileAnotherProcessHoldsTheWriteLock) {
    TempFolder folder;
    const auto file = folder.path() / "r.db";
    ServerProcess server(file);
    ASSERT_GT(server.port(), 0);
    EXPECT_EQ(httpGet(server.port(), "/healthz").status, 200);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::this_thread::sleep_for(milliseconds(1100));
    const TimedReply health = timedGet(server.port(), "/healthz");
    EXPECT_EQ(health.reply.status, 503);
    EXPECT_LT(health.took, milliseconds(1000));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(freshHealth(server.port()), 200);
}

// A small tmpfs of the test's own, so that its disk can be filled; mounting needs root.
class SmallDisk {
public:
    SmallDisk() {
        mounted_ = ::mount("orbolith-test", folder_.path().c_str(), "tmpfs", MS_NOSUID | MS_NODEV,
                           "size=1m,mode=0700") == 0;
    }
    ~SmallDisk() {
        if (mounted_) {
            ::umount2(folder_.path().c_str(), MNT_DETACH);
        }
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    [[nodiscard]] bool mounted() const { return mounted_; }
    [[nodiscard]] const std::filesystem::path& path() const { return folder_.path(); }

    // Writes a file until the disk is full.
    void fill() const {
        std::ofstream filler(folder_.path() / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) &&
               filler.flush()) {
        }
    }
    void makeRoom() const { std::filesystem::remove(folder_.path() / "filler"); }

private:
    TempFolder folder_;
    bool mounted_ = false;
};

TEST(HealthCheck, OnSqliteSays503WhileTheDiskIsFullAndNothingIsLost) {
    const SmallDisk disk;
    if (!disk.mounted()) {
        GTEST_SKIP() << "cannot mount a tmpfs here (not root, or no CAP_SYS_ADMIN)";
    }
    ServerProcess server(disk.path() / "r.db", {"--submissions-per-minute", "0"});
    ASSERT_GT(server.port(), 0);
    ASSERT_EQ(httpPost(server.port(), "/api/v1/codes", "application/json",
                       codeJson(codeFor(800, 2, 2), "Roomy"))
                  .status,
              201);
    EXPECT_EQ(httpGet(server.port(), "/healthz").status, 200);

    disk.fill();
    std::this_thread::sleep_for(milliseconds(1100));
    const TimedReply health = timedGet(server.port(), "/healthz");
    EXPECT_EQ(health.reply.status, 503);
    EXPECT_LT(health.took, milliseconds(1000));
    // A submission either fits in what the log already holds or fails; never a false "stored".
    std::vector<std::string> stored;
    for (int i = 0; i < 40; ++i) {
        const std::string code = codeFor(1000 + i, 3, 1);
        const RawReply r =
            httpPost(server.port(), "/api/v1/codes", "application/json", codeJson(code, "Full"));
        ASSERT_THAT(r.status, ::testing::AnyOf(201, 503)) << r.body;
        if (r.status == 201) {
            stored.push_back(code);
        } else {
            EXPECT_EQ(r.headers.count("retry-after"), 1U);
        }
    }
    EXPECT_LT(stored.size(), 40U) << "a full disk took every submission";

    disk.makeRoom();
    EXPECT_EQ(freshHealth(server.port()), 200);
    EXPECT_EQ(httpPost(server.port(), "/api/v1/codes", "application/json",
                       codeJson(codeFor(2000, 4, 0), "Again"))
                  .status,
              201);
    EXPECT_EQ(server.stop(SIGTERM), 0) << server.errorOutput();
    ServerProcess after(disk.path() / "r.db");
    const std::string leaders = httpGet(after.port(), "/api/v1/leaders?limit=100").body;
    for (const auto& code : stored) {
        EXPECT_THAT(leaders, ::testing::HasSubstr("\"score\":" +
                                                  std::to_string(checkValidationCode(code).score)));
    }
    EXPECT_THAT(leaders, ::testing::HasSubstr("Again"));
}

} // namespace
} // namespace orbolith::ranking::testing
