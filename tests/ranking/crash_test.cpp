// SIGKILL amid a stream of submissions: every submission the server had answered as stored is
// there at the next start, on either store, and an SQLite file passes its integrity check.

#include "RankingClient.h"
#include "RankingTestSupport.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <mutex>
#include <thread>

namespace orbolith::ranking::testing {
namespace {

class RankingCrash : public ::testing::TestWithParam<StoreKind> {};

INSTANTIATE_TEST_SUITE_P(, RankingCrash, BothStores, storeKindName);

// Each round starts a server on the same database, kills it under load and keeps the codes it had
// confirmed. The database is checked after the last round, so a code confirmed in round one must
// survive all five kills.
TEST_P(RankingCrash, KeepsEveryAnsweredSubmissionAfterSigkill) {
    const TestDatabase db(GetParam());
    constexpr int Rounds = 5;
    constexpr int Clients = 8;
    constexpr std::size_t AnswersBeforeKill = 150;
    std::vector<std::string> codes;
    // Every code has its own score, 0 to 4999, so no two submissions carry the same result.
    for (int i = 0; i < Rounds * 1000; ++i) {
        codes.push_back(codeFor(i, 1 + i % 30, i % 40));
    }
    std::vector<std::string> answered;
    // Guarded by the round's mutex and never set back: a code in flight at a kill is not sent
    // again, as it may or may not be stored.
    std::size_t next = 0;
    for (int round = 0; round < Rounds; ++round) {
        // All clients share one address, so the submission limit is turned off.
        ServerProcess server(db.address(), {"--submissions-per-minute", "0"});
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
                        // Held just to take a code, not during the request, so that the clients'
                        // submissions overlap.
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
        // The clients are still sending here; clearing the flag first would let the stream dry up
        // before the kill.
        EXPECT_EQ(server.stop(SIGKILL), 128 + SIGKILL);
        running = false;
        // Joining comes before the ASSERT below, which returns from the test: destroying a
        // joinable thread would end the whole program.
        for (auto& t : clients) {
            t.join();
        }
        ASSERT_TRUE(enough) << "round " << round << ": " << answeredThisRound
                            << " answers in 20 s\n"
                            << server.errorOutput();
    }
    // At least 5 * 150 = 750 confirmed codes, so the check below cannot pass on an empty list.
    ASSERT_GE(answered.size(), Rounds * AnswersBeforeKill);
    if (GetParam() == StoreKind::Sqlite) {
        EXPECT_EQ(db.query("PRAGMA integrity_check"), std::vector<std::string>{"ok"});
    }
    EXPECT_EQ(db.missingCodes(answered), 0U) << "of " << answered.size() << " answered";

    // The rounds restart the server after the first four kills; this start covers the fifth.
    ServerProcess after(db.address());
    EXPECT_EQ(httpGet(after.port(), "/healthz").status, 200);
}

} // namespace
} // namespace orbolith::ranking::testing
