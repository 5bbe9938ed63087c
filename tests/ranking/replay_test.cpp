// Games sent as replays, through real HTTP on loopback and on each store: the server plays each
// again and ranks the result it reached, refuses what breaks the rules or claims another result
// with a reason naming the move, makes one game of one replay sent to two processes at once,
// keeps each day's board to its own daily games, and takes a hidden game off every board.

#include "RankingClient.h"
#include "RankingTestSupport.h"
#include "TestDatabase.h"
#include "rules/DailySeed.h"
#include "rules/ReplayText.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

namespace orbolith::ranking::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// A game played to its end by the first fitting move, as its replay.
Replay playedReplay(std::uint64_t seed, std::optional<std::int32_t> day = std::nullopt) {
    Replay replay = firstFittingGame(seed);
    replay.day = day;
    return replay;
}

std::string replayJson(const std::string& replay, const std::string& name) {
    return "{\"replay\": \"" + replay + "\", \"name\": \"" + name + "\"}";
}

RawReply sendReplay(int port, const std::string& replay, const std::string& name) {
    return httpPost(port, "/api/v1/replays", "application/json", replayJson(replay, name));
}

class ReplayTest : public ::testing::TestWithParam<StoreKind> {
protected:
    TestDatabase db_{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(, ReplayTest, BothStores, storeKindName);

TEST_P(ReplayTest, RanksAGameByTheResultItsMovesReach) {
    ServerProcess server(db_.address(), {"--submissions-per-minute", "0"});
    const Replay played = playedReplay(5);
    // Sent with white space and in lower case, as a mail program might leave it.
    std::string text = writeReplay(played);
    std::transform(text.begin() + 5, text.end(), text.begin() + 5,
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    text.insert(30, " ");
    const RawReply first = sendReplay(server.port(), text, "Ann");
    ASSERT_EQ(first.status, 201) << first.body;
    EXPECT_THAT(
        first.body,
        HasSubstr("\"rank\":1,\"name\":\"Ann\",\"score\":" + std::to_string(played.result.score) +
                  ",\"level\":" + std::to_string(played.result.level) + ",\"piecesLeft\":" +
                  std::to_string(played.result.piecesLeft) + ",\"verified\":true"));
    const RawReply again = sendReplay(server.port(), writeReplay(played), "Bob");
    EXPECT_EQ(again.status, 200);
    EXPECT_EQ(idIn(again.body), idIn(first.body));
    EXPECT_THAT(again.body, HasSubstr("\"name\":\"Ann\""));
    EXPECT_EQ(db_.query("SELECT replay FROM games"), std::vector<std::string>{writeReplay(played)})
        << "stored in its one text";

    const std::string id = std::to_string(idIn(first.body));
    EXPECT_THAT(httpGet(server.port(), "/").body, HasSubstr("href=\"/games/" + id + "\">Ann</a>"));
    EXPECT_THAT(httpGet(server.port(), "/unverified").body, Not(HasSubstr("Ann")));
    const RawReply file = httpGet(server.port(), "/games/" + id + "/replay");
    EXPECT_EQ(file.body, writeReplay(played) + "\n");
    EXPECT_THAT(file.headers.at("content-disposition"), HasSubstr(".orbolith-replay"));
    const RawReply last =
        httpGet(server.port(), "/games/" + id + "?move=" + std::to_string(played.moves.size()));
    EXPECT_EQ(last.status, 200);
    EXPECT_THAT(last.body, HasSubstr("Score after it: " + std::to_string(played.result.score)));
    EXPECT_EQ(
        httpGet(server.port(), "/games/" + id + "?move=" + std::to_string(played.moves.size() + 1))
            .status,
        404);
    EXPECT_EQ(httpGet(server.port(), "/games/999").status, 404);
}

TEST_P(ReplayTest, RefusesAlteredReplaysWithTheirReasons) {
    ServerProcess server(
        db_.address(), {"--submissions-per-minute", "0", "--clock-start", "2026-03-10T12:00:00Z"});
    const Replay played = playedReplay(20240611);
    const auto altered = [&](auto&& change) {
        Replay r = played;
        change(r);
        return writeReplay(r);
    };
    std::string typo = writeReplay(played);
    typo[20] = typo[20] == 'A' ? 'B' : 'A';
    const std::int32_t today = *parseDay("2026-03-10");
    struct Case {
        std::string what;
        std::string replay;
        int status;
        std::string reason;
    };
    const Case cases[] = {
        {"a higher score claimed", altered([](Replay& r) { r.result.score += 100; }), 422,
         "claims another result"},
        {"a move onto taken cells", altered([](Replay& r) { r.moves[3] = r.moves[2]; }), 422,
         "move 4"},
        {"a move after the end", altered([](Replay& r) { r.moves.push_back(r.moves.back()); }), 422,
         "move " + std::to_string(played.moves.size() + 1)},
        {"a game not over", altered([](Replay& r) {
             r.moves.pop_back();
             r.result = {0, 1, 0, false};
         }),
         422, ""},
        {"another day's seed", altered([&](Replay& r) { r.day = today; }), 422, ""},
        {"a day not yet begun", writeReplay(playedReplay(dailySeed(today + 1), today + 1)), 422,
         "has not begun"},
        {"a character typed wrong", typo, 422, "not a replay"},
        {"not a replay", "ORB9-0000", 422, "not a replay"},
        {"past the body limit", "ORB1-" + std::string(70'000, '0'), 413, ""},
    };
    for (const Case& c : cases) {
        const RawReply reply = sendReplay(server.port(), c.replay, "Mallory");
        EXPECT_EQ(reply.status, c.status) << c.what << ": " << reply.body;
        EXPECT_THAT(reply.body, HasSubstr(c.reason)) << c.what;
    }
    EXPECT_EQ(db_.query("SELECT count(*) FROM games"), std::vector<std::string>{"0"});
}

TEST_P(ReplayTest, OneReplayFromTwoProcessesAtOnceMakesOneGame) {
    ServerProcess one(db_.address(), {"--submissions-per-minute", "0"});
    ServerProcess two(db_.address(), {"--submissions-per-minute", "0"});
    for (std::uint64_t seed = 30; seed < 36; ++seed) {
        const std::string text = writeReplay(playedReplay(seed));
        auto a = std::async(std::launch::async, [&] { return sendReplay(one.port(), text, "A"); });
        auto b = std::async(std::launch::async, [&] { return sendReplay(two.port(), text, "B"); });
        const RawReply ra = a.get();
        const RawReply rb = b.get();
        EXPECT_EQ(idIn(ra.body), idIn(rb.body)) << seed;
        EXPECT_EQ((ra.status == 201) + (rb.status == 201), 1) << ra.status << " " << rb.status;
    }
    EXPECT_EQ(db_.query("SELECT count(*) FROM games"), std::vector<std::string>{"6"});
}

TEST_P(ReplayTest, ADailyGameCountsOnItsDayOnlyAndOnlyInTime) {
    const std::int32_t day = *parseDay("2026-03-10");
    const std::string daily = writeReplay(playedReplay(dailySeed(day), day));
    const std::string dailyToo = writeReplay(playedReplay(dailySeed(day - 1), day - 1));
    {
        // Arriving at 00:59 the next day, the game of the 10th is in time; the 9th's is late.
        ServerProcess server(db_.address(), {"--submissions-per-minute", "0", "--clock-start",
                                             "2026-03-11T00:59:00Z"});
        ASSERT_EQ(sendReplay(server.port(), daily, "Dee").status, 201);
        ASSERT_EQ(sendReplay(server.port(), dailyToo, "Eve").status, 201);
        const std::string board = httpGet(server.port(), "/daily/2026-03-10").body;
        EXPECT_THAT(board, HasSubstr(">Dee<"));
        EXPECT_THAT(board, Not(HasSubstr(">Eve<")));
        EXPECT_THAT(httpGet(server.port(), "/daily/2026-03-09").body, Not(HasSubstr(">Eve<")))
            << "late for its day";
        EXPECT_THAT(httpGet(server.port(), "/daily/2026-03-11").body, Not(HasSubstr(">Dee<")));
        EXPECT_THAT(httpGet(server.port(), "/daily").body, HasSubstr("2026-03-11"))
            << "today, by the server's clock";
        const RawReply json = httpGet(server.port(), "/api/v1/daily?day=2026-03-10");
        EXPECT_THAT(json.body, HasSubstr("\"day\":\"2026-03-10\""));
        EXPECT_THAT(json.body, HasSubstr("\"name\":\"Dee\""));
        EXPECT_EQ(httpGet(server.port(), "/api/v1/daily?day=2026-02-30").status, 400);
        EXPECT_EQ(httpGet(server.port(), "/daily/yesterday").status, 404);
    }
    // Both rank on the all-time board, daily or late.
    ServerProcess later(db_.address());
    const std::string all = httpGet(later.port(), "/").body;
    EXPECT_THAT(all, HasSubstr(">Dee<"));
    EXPECT_THAT(all, HasSubstr(">Eve<"));
}

TEST_P(ReplayTest, AHiddenGameLeavesEveryBoardOfEveryProcessWithinASecond) {
    const std::int32_t day = *parseDay("2026-03-10");
    const std::vector<std::string> clock = {"--submissions-per-minute", "0", "--clock-start",
                                            "2026-03-10T18:00:00Z"};
    ServerProcess one(db_.address(), clock);
    ServerProcess two(db_.address(), clock);
    const RawReply kept = sendReplay(one.port(), writeReplay(playedReplay(7)), "Kept");
    const RawReply forged =
        sendReplay(one.port(), writeReplay(playedReplay(dailySeed(day), day)), "Forger");
    ASSERT_EQ(forged.status, 201);
    const std::string id = std::to_string(idIn(forged.body));
    // Every board and the game's own pages, rendered and kept by both processes.
    const std::vector<std::string> boards = {"/", "/daily/2026-03-10", "/daily",
                                             "/api/v1/daily?day=2026-03-10"};
    const std::vector<std::string> gamePages = {"/games/" + id, "/games/" + id + "?move=1",
                                                "/games/" + id + "/replay"};
    for (const int port : {one.port(), two.port()}) {
        for (const std::string& board : boards) {
            ASSERT_THAT(httpGet(port, board).body, HasSubstr("Forger")) << board;
        }
        for (const std::string& page : gamePages) {
            ASSERT_EQ(httpGet(port, page).status, 200) << page;
        }
    }
    std::string output;
    ASSERT_EQ(runServerProgram({"--database", db_.address(), "--hide-game", id}, &output), 0)
        << output;
    EXPECT_THAT(output, HasSubstr("game " + id + " (Forger"));
    const std::vector<int> ports = {one.port(), two.port()};
    for (const std::string& board : boards) {
        EXPECT_TRUE(showsWithin(ports, board, "Forger", false)) << board;
    }
    for (const std::string& page : gamePages) {
        EXPECT_TRUE(holdsWithin(ChangeReachesEveryProcess, [&] {
            return httpGet(one.port(), page).status == 404 &&
                   httpGet(two.port(), page).status == 404;
        })) << page;
    }
    for (const int port : ports) {
        const std::string board = httpGet(port, "/").body;
        EXPECT_THAT(board, Not(HasSubstr("Forger"))) << port;
        EXPECT_THAT(board, HasSubstr("<td>1</td><td class=\"name\"><a href=\"/games/" +
                                     std::to_string(idIn(kept.body)) + "\">Kept"))
            << "ranks close up";
        EXPECT_THAT(httpGet(port, "/daily/2026-03-10").body, Not(HasSubstr("Forger"))) << port;
        EXPECT_EQ(httpGet(port, "/games/" + id).status, 404);
    }
    const RawReply resent =
        sendReplay(two.port(), writeReplay(playedReplay(dailySeed(day), day)), "Forger");
    EXPECT_EQ(resent.status, 422);
    EXPECT_THAT(resent.body, HasSubstr("taken off the ranking"));
    EXPECT_EQ(runServerProgram({"--database", db_.address(), "--unhide-game", id}, &output), 0);
    EXPECT_TRUE(showsWithin(ports, "/", ">Forger<", true));
    EXPECT_TRUE(showsWithin(ports, "/api/v1/daily?day=2026-03-10", "Forger", true));
    EXPECT_EQ(runServerProgram({"--database", db_.address(), "--hide-game", "999"}, &output), 1);
}

} // namespace
} // namespace orbolith::ranking::testing
