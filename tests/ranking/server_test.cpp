// orbolith-ranking as a program: its command line, its first line, its stop on signals with
// requests in flight, and the limits on connections and slow clients, over real sockets.

#include "RankingClient.h"
#include "RankingTestSupport.h"
#include "TestDatabase.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <regex>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace orbolith::ranking::testing {
namespace {

using ::testing::HasSubstr;

TEST(RankingProgram, AnswersItsCommandLine) {
    TempFolder folder;
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string output;
    };
    const Case cases[] = {
        {{"--help"}, 0, "--listen ADDRESS:PORT"},
        {{"--version"}, 0, "orbolith-ranking 2.06"},
        {{"--frobnicate"}, 2, "unknown option --frobnicate"},
        {{"--max-connections", "zero"}, 2, "bad value for --max-connections"},
        {{"--help"}, 0, "--max-connections-per-address N"},
        {{"--max-connections-per-address", "-1"}, 2, "bad value for --max-connections-per-address"},
        {{"--keep-alive-timeout", "0"}, 2, "bad value for --keep-alive-timeout"},
        {{"--lock-timeout", "0"}, 2, "bad value for --lock-timeout"},
        {{"--listen"}, 2, "--listen needs a value"},
        {{"--database", "sqlite:" + (folder.path() / "no" / "r.db").string()}, 1, "does not exist"},
        {{"--database", "mysql://x", "--listen", "127.0.0.1:0"}, 1, "unknown database address"},
        {{"--database", "postgresql:///r?host=" + folder.path().string(), "--listen",
          "127.0.0.1:0"},
         1,
         "cannot reach the ranking database"},
        {{"--hide", "0"}, 2, "bad value for --hide"},
        {{"--hide", "3", "--unhide", "4"}, 2, "one --hide or --unhide at a time"},
        {{"--database", "sqlite:" + (folder.path() / "none.db").string(), "--hide", "3"},
         1,
         "cannot open the ranking database"},
        {{"--listen", "127.0.0.1:99999", "--database",
          "sqlite:" + (folder.path() / "r.db").string()},
         1,
         "bad port"},
    };
    for (const auto& c : cases) {
        std::string output;
        EXPECT_EQ(runServerProgram(c.args, &output), c.status) << c.args.front();
        EXPECT_THAT(output, HasSubstr(c.output)) << c.args.front();
    }
}

// The program on either store.
class RankingProgramOn : public ::testing::TestWithParam<StoreKind> {
protected:
    TestDatabase db_{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(, RankingProgramOn, BothStores, storeKindName);

TEST_P(RankingProgramOn, RefusesANewerDatabaseAtStart) {
    {
        ServerProcess server(db_.address());
        ASSERT_EQ(server.stop(SIGTERM), 0);
    }
    (void)db_.query("UPDATE schema_version SET version = 4");
    std::string output;
    EXPECT_EQ(runServerProgram({"--listen", "127.0.0.1:0", "--database", db_.address()}, &output),
              1);
    EXPECT_THAT(output, HasSubstr("has schema version 4, newer than the version 3"));
}

TEST_P(RankingProgramOn, StopsCleanlyOnSigtermAndSigint) {
    for (const int signal : {SIGTERM, SIGINT}) {
        // Each signal gets a new server on the same database, so the second round also starts on
        // what the first one left behind.
        ServerProcess server(db_.address());
        const RawReply health = httpGet(server.port(), "/healthz");
        EXPECT_EQ(health.status, 200);
        EXPECT_EQ(health.body, "ok\n");
        EXPECT_EQ(server.stop(signal, std::chrono::seconds(5)), 0) << server.errorOutput();
    }
}

TEST_P(RankingProgramOn, AnswersTheRequestInFlightBeforeStopping) {
    ServerProcess server(db_.address());
    const std::string body = codeJson(codeFor(2500, 4, 1), "Late");
    const int fd = connectTo(server.port());
    ASSERT_GE(fd, 0);
    const std::string head = "POST /api/v1/codes HTTP/1.1\r\nHost: x\r\nConnection: close\r\n"
                             "Content-Type: application/json\r\nContent-Length: " +
                             std::to_string(body.size()) + "\r\n\r\n";
    // The head promises the full Content-Length but only 20 bytes of the body follow, so the
    // request is still unfinished when the signal arrives.
    const std::string first = head + body.substr(0, 20);
    ASSERT_EQ(::send(fd, first.data(), first.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(first.size()));
    // Gives the server time to read the first part, so that SIGTERM finds a request in progress
    // and not just an open connection.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ::kill(server.pid(), SIGTERM);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // The listening socket must already be closed while the older connection is still being
    // served.
    EXPECT_LT(connectTo(server.port()), 0) << "still accepting after SIGTERM";
    const std::string rest = body.substr(20);
    ASSERT_EQ(::send(fd, rest.data(), rest.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(rest.size()));
    const RawReply reply = readReply(fd);
    ::close(fd);
    EXPECT_EQ(reply.status, 201) << reply.body;
    // SIGTERM was sent above, so 0 is passed in place of another signal; the check is that the
    // program ends with status 0 in time.
    EXPECT_EQ(server.stop(0, std::chrono::seconds(5)), 0) << server.errorOutput();

    // A new process on the same database has only stored data to show, so the name here proves
    // that the 201 stood for a committed entry.
    ServerProcess again(db_.address());
    EXPECT_THAT(httpGet(again.port(), "/api/v1/leaders").body, HasSubstr("\"name\":\"Late\""));
}

TEST(RankingProgram, TurnsAwayConnectionsPastTheLimit) {
    TempFolder folder;
    ServerProcess server(folder.path() / "r.db", {"--max-connections", "3"});
    std::vector<int> held;
    for (int i = 0; i < 3; ++i) {
        held.push_back(connectTo(server.port()));
        ASSERT_GE(held.back(), 0);
    }
    // A connect can succeed before the program has accepted the connection, so the server gets
    // time to count all three before the fourth arrives.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(httpGet(server.port(), "/healthz").status, 0) << "a fourth connection was served";
    ::close(held.back());
    // The closed descriptor leaves the list, because its number may be used again by a later
    // request and the last loop must not close it twice.
    held.pop_back();
    int status = 0;
    // The server needs a moment to notice the closed connection, so the request is tried up to 50
    // times, 50 ms apart.
    for (int attempt = 0; attempt < 50 && status != 200; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        status = httpGet(server.port(), "/healthz").status;
    }
    EXPECT_EQ(status, 200) << "no room after a connection closed";
    for (const int fd : held) {
        ::close(fd);
    }
}

TEST(RankingProgram, CutsOffAClientThatSendsItsRequestTooSlowly) {
    TempFolder folder;
    ServerProcess server(folder.path() / "r.db", {"--request-timeout", "1"});
    const int fd = connectTo(server.port());
    ASSERT_GE(fd, 0);
    // The text has no blank line, not even where it starts over after its 41 characters, so the
    // request never becomes complete.
    const std::string trickle = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ";
    // One byte every 100 ms keeps the connection busy, so only the limit on the whole request
    // can end it; give up after 8 s.
    bool cut = false;
    for (int i = 0; i < 80 && !cut; ++i) {
        const char c = trickle[static_cast<std::size_t>(i) % trickle.size()];
        // MSG_NOSIGNAL turns a write to a closed connection into an error result; without it
        // SIGPIPE would end the test program.
        cut = ::send(fd, &c, 1, MSG_NOSIGNAL) != 1;
        char buffer[64];
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
        // A result of 0 means the server closed its side. EAGAIN only means that nothing has
        // arrived yet, and received bytes do not count as a cut either, so the loop goes on until
        // the connection really ends.
        cut = cut || n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ::close(fd);
    EXPECT_TRUE(cut) << "the slow client was never cut off";
    // Cutting off one client must leave the server working for others.
    EXPECT_EQ(httpGet(server.port(), "/healthz").status, 200);
}

// Connections from 127.0.0.2 that are held open: `idle` send nothing, the others the start of a
// request that never ends. Returns the sockets.
std::vector<int> holdConnections(int port, int idle, int slow) {
    std::vector<int> held;
    for (int i = 0; i < idle + slow; ++i) {
        const int fd = connectFrom("127.0.0.2", port);
        EXPECT_GE(fd, 0);
        if (i >= idle) {
            const std::string start = "GET / HTTP/1.1\r\nHost: x\r\nX-Slow: ";
            ::send(fd, start.data(), start.size(), MSG_NOSIGNAL);
        }
        held.push_back(fd);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return held;
}

int countOpen(const std::vector<int>& held) {
    return static_cast<int>(
        std::count_if(held.begin(), held.end(), [](int fd) { return !closedByServer(fd); }));
}

void closeAll(const std::vector<int>& held) {
    for (const int fd : held) {
        ::close(fd);
    }
}

// One address holding many idle and slow connections (the way to shut everyone out when there
// is only a limit in all) gets its share; another address is served all the while, and the
// refusals make one log line that counts them.
TEST(RankingProgram, OneAddressHoldingConnectionsLeavesRoomForOthers) {
    TempFolder folder;
    ServerProcess server(folder.path() / "r.db", {"--keep-alive-timeout", "30"});
    const std::vector<int> held = holdConnections(server.port(), 150, 150);
    EXPECT_EQ(countOpen(held), 16) << "the default limit per address";
    int served = 0;
    for (int i = 0; i < 25; ++i) {
        served += httpGet(server.port(), "/healthz").status == 200 ? 1 : 0;
    }
    EXPECT_EQ(served, 25) << "127.0.0.1 was shut out";

    // One line a second at most, each counting the refusals since the one before: all 284 are
    // told within a few lines, whatever the pace of the server.
    const auto start = std::chrono::steady_clock::now();
    int told = 0;
    int lines = 0;
    std::string log;
    while (told < 284 && std::chrono::steady_clock::now() - start < std::chrono::seconds(4)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        log = server.errorOutput();
        told = 0;
        lines = 0;
        const std::regex refused(
            "refused ([0-9]+) connections \\(\\1 from addresses that had 16 open");
        for (std::sregex_iterator it(log.begin(), log.end(), refused), end; it != end; ++it) {
            told += std::stoi((*it)[1].str());
            ++lines;
        }
    }
    EXPECT_EQ(told, 284) << log;
    EXPECT_LE(lines, 5) << log;
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), lines) << "other lines: " << log;
    closeAll(held);
    EXPECT_EQ(server.stop(SIGTERM), 0) << server.errorOutput();
}

TEST(RankingProgram, TheLimitPerAddressCanBeSetOrLeftToATrustedProxy) {
    struct Case {
        std::vector<std::string> options;
        int open; // of 40 connections from 127.0.0.2
    };
    const Case cases[] = {
        {{"--max-connections-per-address", "25"}, 25},
        {{"--max-connections-per-address", "0"}, 40},
        {{"--trusted-proxy", "127.0.0.2"}, 40},
        {{"--trusted-proxy", "127.0.0.3", "--max-connections", "30"}, 16},
        {{"--max-connections-per-address", "0", "--max-connections", "30"}, 30},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        ServerProcess server(folder.path() / "r.db", c.options);
        const std::vector<int> held = holdConnections(server.port(), 40, 0);
        EXPECT_EQ(countOpen(held), c.open) << ::testing::PrintToString(c.options);
        closeAll(held);
    }
}

TEST(RankingProgram, ClosesConnectionsThatWaitIdleForARequest) {
    TempFolder folder;
    ServerProcess server(folder.path() / "r.db", {"--keep-alive-timeout", "1"});
    const std::string request = "GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n";
    const int kept = connectTo(server.port());
    const int silent = connectTo(server.port());
    ASSERT_GE(kept, 0);
    ASSERT_GE(silent, 0);
    for (int i = 0; i < 2; ++i) { // a request soon after the last answer is served
        ASSERT_EQ(::send(kept, request.data(), request.size(), MSG_NOSIGNAL),
                  static_cast<ssize_t>(request.size()));
        EXPECT_EQ(readReply(kept).status, 200);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    // Then both wait: each is closed a second after it last had something to do.
    const auto start = std::chrono::steady_clock::now();
    char c = 0;
    EXPECT_EQ(::recv(kept, &c, 1, 0), 0);
    EXPECT_EQ(::recv(silent, &c, 1, 0), 0);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_LT(waited, std::chrono::seconds(4));
    EXPECT_GT(waited, std::chrono::milliseconds(300)) << "closed before it was idle a second";
    ::close(kept);
    ::close(silent);
}

} // namespace
} // namespace orbolith::ranking::testing
