// SIGKILL amid a stream of submissions: every submission the server had answered as stored is
// there at the next start, and the file passes SQLite's integrity check.

#include "RankingClient.h"
#include "RankingTestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <csignal>
#include <mutex>
#include <thread>

namespace orbolith::ranking::testing {
namespace {

std::string integrityCheck(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr);
    std::string result = sqlite3_step(s) == SQLITE_ROW
                             ? reinterpret_cast<const char*>(sqlite3_column_text(s, 0))
                             : sqlite3_errmsg(db);
    sqlite3_finalize(s);
    sqlite3_close(db);
    return result;
}

std::size_t missingCodes(const std::filesystem::path& file, const std::vector<std::string>& codes) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM entries WHERE code = ?1", -1, &s, nullptr);
    std::size_t missing = 0;
    for (const auto& code : codes) {
        sqlite3_bind_text(s, 1, code.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(s) != SQLITE_ROW || sqlite3_column_int(s, 0) != 1) {
            ++missing;
        }
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    return missing;
}

TEST(RankingCrash, KeepsEveryAnsweredSubmissionAfterSigkill) {
    TempFolder folder;
    const auto file = folder.path() / "r.db";
    constexpr int Rounds = 5;
    constexpr int Clients = 8;
    constexpr std::size_t AnswersBeforeKill = 150;
    std::vector<std::string> codes;
    for (int i = 0; i < Rounds * 1000; ++i) {
        codes.push_back(codeFor(i, 1 + i % 30, i % 40));
    }
    std::vector<std::string> answered;
    std::size_t next = 0;
    for (int round = 0; round < Rounds; ++round) {
        ServerProcess server(file, {"--submissions-per-minute", "0"});
        ASSERT_GT(server.port(), 0);
        std::mutex mutex;
        std::atomic<bool> running{true};
        std::size_t answeredThisRound = 0;
        std::vector<std::thread> clients;
        for (int c = 0; c < Clients; ++c) {
            clients.emplace_back([&] {
                while (running) {
                    std::string code;
                    {
                        const std::lock_guard lock(mutex);
                        if (next >= codes.size()) {
                            return;
                        }
                        code = codes[next++];
                    }
                    const RawReply reply = httpPost(server.port(), "/api/v1/codes",
                                                    "application/json", codeJson(code, "crash"));
                    if (reply.status == 0) {
                        return; // the server is gone
                    }
                    if (reply.status == 201 || reply.status == 200) {
                        const std::lock_guard lock(mutex);
                        answered.push_back(code);
                        ++answeredThisRound;
                    }
                }
            });
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        bool enough = false;
        while (!enough && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            const std::lock_guard lock(mutex);
            enough = answeredThisRound >= AnswersBeforeKill;
        }
        EXPECT_EQ(server.stop(SIGKILL), 128 + SIGKILL);
        running = false;
        for (auto& t : clients) {
            t.join();
        }
        ASSERT_TRUE(enough) << "round " << round << ": " << answeredThisRound
                            << " answers in 20 s\n"
                            << server.errorOutput();
    }
    ASSERT_GE(answered.size(), Rounds * AnswersBeforeKill);
    EXPECT_EQ(integrityCheck(file), "ok");
    EXPECT_EQ(missingCodes(file, answered), 0U) << "of " << answered.size() << " answered";

    ServerProcess after(file);
    EXPECT_EQ(httpGet(after.port(), "/healthz").status, 200);
}

} // namespace
} // namespace orbolith::ranking::testing
