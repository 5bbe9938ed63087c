// orbolith-ranking processes on one database, SQLite or PostgreSQL, as an operator and players
// meet them: an entry hidden with --hide leaves every process within a second and comes
// back with --unhide; the submission limit holds across the processes; the closing line counts
// only new entries; a database of unknown version is refused at once, even with --wait.

#include "RankingClient.h"
#include "RankingTestSupport.h"
#include "TestDatabase.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>

namespace orbolith::ranking::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class ProcessesOn : public ::testing::TestWithParam<StoreKind> {
protected:
    // Runs `orbolith-ranking --database ... ARGS` to its end.
    int command(const std::vector<std::string>& args, std::string* output) const {
        std::vector<std::string> all{"--database", db_.address()};
        all.insert(all.end(), args.begin(), args.end());
        return runServerProgram(all, output);
    }

    TestDatabase db_{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(, ProcessesOn, BothStores, storeKindName);

TEST_P(ProcessesOn, AHiddenEntryLeavesEveryProcessWithinASecond) {
    ServerProcess one(db_.address(), {"--submissions-per-minute", "0"});
    ServerProcess two(db_.address(), {"--submissions-per-minute", "0"});
    ASSERT_GT(one.port(), 0);
    ASSERT_GT(two.port(), 0);
    const std::string forged = codeFor(9'000'000, 99, 0);
    const auto post = [](int port, const std::string& code, const std::string& name) {
        return httpPost(port, "/api/v1/codes", "application/json", codeJson(code, name));
    };
    ASSERT_EQ(post(one.port(), codeFor(800, 4, 2), "Ann").status, 201);
    const RawReply forgery = post(one.port(), forged, "Forger");
    ASSERT_EQ(forgery.status, 201);
    ASSERT_EQ(post(two.port(), codeFor(700, 4, 2), "Bob").status, 201);
    // Both processes have rendered (and keep) their pages with the forgery on top.
    for (const int port : {one.port(), two.port()}) {
        ASSERT_THAT(httpGet(port, "/unverified").body, HasSubstr(">Forger<"));
        ASSERT_THAT(httpGet(port, "/api/v1/leaders").body,
                    HasSubstr("\"rank\":3,\"name\":\"Bob\""));
    }

    const std::string id = std::to_string(idIn(forgery.body));
    std::string output;
    ASSERT_EQ(command({"--hide", id}, &output), 0) << output;
    EXPECT_THAT(output,
                HasSubstr("entry " + id + " (Forger, score 9000000, level 99) is now hidden"));
    const std::vector<int> ports = {one.port(), two.port()};
    EXPECT_TRUE(showsWithin(ports, "/unverified", "Forger", false));
    EXPECT_TRUE(showsWithin(ports, "/api/v1/leaders", "Forger", false));
    for (const int port : ports) {
        EXPECT_THAT(httpGet(port, "/unverified").body, Not(HasSubstr("Forger"))) << port;
        const std::string leaders = httpGet(port, "/api/v1/leaders").body;
        EXPECT_THAT(leaders, Not(HasSubstr("Forger"))) << port;
        EXPECT_THAT(leaders, HasSubstr("\"rank\":2,\"name\":\"Bob\"")) << "ranks close up";
        // Another code of Ann's result answers with her entry at its new rank.
        EXPECT_THAT(post(port, codeFor(800, 4, 2), "Ann").body, HasSubstr("\"rank\":1,"));
    }
    EXPECT_EQ(db_.query("SELECT count(*) FROM entries"), std::vector<std::string>{"3"});

    // Sending the code again, or a code of the same result, brings nothing back.
    for (const std::string& code : {forged, codeFor(9'000'000, 99, 0)}) {
        const RawReply again = post(two.port(), code, "Forger");
        EXPECT_EQ(again.status, 422);
        EXPECT_THAT(again.body, HasSubstr("taken off the ranking"));
        const RawReply form = httpPost(one.port(), "/submit", "application/x-www-form-urlencoded",
                                       "code=" + code + "&name=Forger");
        EXPECT_EQ(form.status, 422);
        EXPECT_THAT(form.body, HasSubstr("taken off the ranking"));
    }
    EXPECT_THAT(httpGet(two.port(), "/unverified").body, Not(HasSubstr("Forger")));

    EXPECT_EQ(command({"--hide", id}, &output), 0);
    EXPECT_THAT(output, HasSubstr("was already hidden"));
    ASSERT_EQ(command({"--unhide", id}, &output), 0) << output;
    EXPECT_THAT(output, HasSubstr("is now shown"));
    EXPECT_TRUE(showsWithin(ports, "/unverified", ">Forger<", true));
    for (const int port : ports) {
        EXPECT_THAT(httpGet(port, "/api/v1/leaders").body,
                    HasSubstr("\"rank\":1,\"name\":\"Forger\""));
    }
    EXPECT_EQ(command({"--hide", "999"}, &output), 1);
    EXPECT_THAT(output, HasSubstr("there is no entry 999"));
}

TEST_P(ProcessesOn, TheSubmissionLimitHoldsAcrossProcesses) {
    ServerProcess one(db_.address(), {"--submissions-per-minute", "3"});
    ServerProcess two(db_.address(), {"--submissions-per-minute", "3"});
    const auto send = [](int port, int score) {
        return httpPost(port, "/api/v1/codes", "application/json",
                        codeJson(codeFor(score, 1, 1), "Ann"));
    };
    EXPECT_EQ(send(one.port(), 10).status, 201);
    EXPECT_EQ(send(two.port(), 11).status, 201);
    EXPECT_EQ(send(one.port(), 12).status, 201);
    for (const int port : {two.port(), one.port()}) {
        const RawReply refused = send(port, 13);
        EXPECT_EQ(refused.status, 429) << port;
        EXPECT_THAT(refused.body, HasSubstr("Too many codes"));
        ASSERT_TRUE(refused.headers.contains("retry-after"));
        EXPECT_GE(std::stoi(refused.headers.at("retry-after")), 58);
    }
    EXPECT_EQ(db_.query("SELECT count(*) FROM entries"), std::vector<std::string>{"3"});
}

TEST_P(ProcessesOn, TheClosingLineCountsOnlyNewEntries) {
    ServerProcess server(db_.address());
    const std::string code = codeFor(640, 3, 3);
    for (const std::string& sent : {code, code, codeFor(640, 3, 3), codeFor(10, 1, 1)}) {
        EXPECT_LT(
            httpPost(server.port(), "/api/v1/codes", "application/json", codeJson(sent, "Ann"))
                .status,
            300);
    }
    ASSERT_EQ(server.stop(SIGTERM), 0);
    EXPECT_THAT(server.errorOutput(), HasSubstr("stopped; 2 submissions stored in 4 commits"));
}

TEST_P(ProcessesOn, RefusesAnUnknownDatabaseAtOnceEvenWhenToldToWait) {
    std::string output;
    ASSERT_EQ(command({"--hide", "1"}, &output), 1) << "no ranking to hide anything in";
    {
        ServerProcess made(db_.address());
        ASSERT_EQ(made.stop(SIGTERM), 0);
    }
    struct Case {
        std::string sql;
        std::string message;
    };
    const Case cases[] = {
        {"UPDATE schema_version SET version = 0", "schema version 0, which no orbolith-ranking"},
        {"UPDATE schema_version SET version = 2; DROP TABLE entries", "no table entries"},
    };
    for (const Case& c : cases) {
        (void)db_.query(c.sql);
        for (const auto& extra : {std::vector<std::string>{"--wait", "--listen", "127.0.0.1:0"},
                                  std::vector<std::string>{"--wait", "--hide", "1"}}) {
            EXPECT_EQ(command(extra, &output), 1) << c.sql;
            EXPECT_THAT(output, HasSubstr(c.message));
            EXPECT_THAT(output, Not(HasSubstr("waiting for it")));
        }
    }
}

} // namespace
} // namespace orbolith::ranking::testing
