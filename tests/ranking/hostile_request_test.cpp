// Hostile requests through real HTTP: each gets its answer, the server stays up, and nothing is
// stored that should not be.

#include "RankingClient.h"
#include "RankingTestSupport.h"
#include "TestDatabase.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <sstream>
#include <thread>

namespace orbolith::ranking::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The length is computed from the body and the framing is correct, so a refusal comes from what
// the case put into the target, type or body.
std::string post(const std::string& target, const std::string& type, const std::string& body) {
    return "POST " + target +
           " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\nContent-Type: " + type +
           "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// The target is sent as it stands, without the tidying of dots or backslashes that an HTTP client
// might do.
std::string get(const std::string& target) {
    return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
}

// Sends whole chunks of 1000 bytes (3e8 in hex), rounding up: 6000 gives six chunks, 4200 would
// give five. With no Content-Length, the server can learn the size just by counting as it reads.
std::string chunked(const std::string& target, const std::string& type, std::size_t bytes) {
    std::string request = "POST " + target +
                          " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
                          "Content-Type: " +
                          type + "\r\nTransfer-Encoding: chunked\r\n\r\n";
    for (std::size_t sent = 0; sent < bytes; sent += 1000) {
        request += "3e8\r\n" + std::string(1000, 'a') + "\r\n";
    }
    return request + "0\r\n\r\n";
}

// One raw request and the status it must get; the text names the case in failure messages.
struct HostileCase {
    std::string what;
    std::string request;
    int status; // 0: the server closes the connection without an answer
};

class HostileRequests : public ::testing::TestWithParam<StoreKind> {
protected:
    // Made anew for each test. As a fixture member it outlives the server in the test body, so the
    // server has ended before the database is removed.
    TestDatabase db_{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(, HostileRequests, BothStores, storeKindName);

TEST_P(HostileRequests, EachGetsItsAnswerAndNothingBadIsStored) {
    // The cases come all at once from one address, more of them than it may hold by default.
    ServerProcess server(db_.address(), {"--submissions-per-minute", "0", "--request-timeout", "1",
                                         "--max-connections-per-address", "0"});
    const std::string json = "application/json";
    const std::string form = "application/x-www-form-urlencoded";
    const std::string code = codeFor(3000, 5, 2);
    const std::string foreign = code.substr(0, 40) + "\\u00e9" + code.substr(41);
    std::string headerFlood = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n";
    for (int i = 0; i < 2000; ++i) {
        headerFlood += "X-Flood-" + std::to_string(i) + ": yes\r\n";
    }
    headerFlood += "\r\n";

    const HostileCase cases[] = {
        // Accepted, and shown escaped below.
        {"script in name", post("/api/v1/codes", json, codeJson(codeFor(10, 1, 1), "<script>x")),
         201},
        {"quotes in name", post("/api/v1/codes", json, codeJson(codeFor(20, 1, 1), "\\\"'&\\\"")),
         201},
        {"SQL in name",
         post("/submit", form, "code=" + codeFor(30, 1, 1) + "&name=%27%3B+DROP+TABLE+x"), 200},
        // Refused.
        {"body over 4 KiB", post("/api/v1/codes", json, codeJson(code, std::string(5000, 'a'))),
         413},
        {"chunked body over 4 KiB", chunked("/api/v1/codes", json, 6000), 413},
        {"form over 4 KiB", post("/submit", form, "name=" + std::string(4200, 'x')), 413},
        {"declared length past the limit",
         "POST /api/v1/codes HTTP/1.1\r\nHost: x\r\nContent-Type: "
         "application/json\r\nContent-Length: 999999999\r\n\r\n{",
         413},
        {"truncated body",
         "POST /api/v1/codes HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n"
         "Content-Length: 200\r\n\r\n{\"code\":\"" +
             code,
         0},
        {"invalid UTF-8 in name", post("/api/v1/codes", json, codeJson(code, "Ann\xC3")), 422},
        {"invalid UTF-8 in form name", post("/submit", form, "code=" + code + "&name=%C0%AF"), 422},
        {"control character in name", post("/api/v1/codes", json, codeJson(code, "A\\u0000B")),
         422},
        {"escape in form name", post("/submit", form, "code=" + code + "&name=A%1BB"), 422},
        {"bidi override in name", post("/api/v1/codes", json, codeJson(code, "\\u202Eevil")), 422},
        {"code too short", post("/api/v1/codes", json, codeJson(code.substr(0, 123), "Ann")), 422},
        {"code too long", post("/api/v1/codes", json, codeJson(code + "A", "Ann")), 422},
        {"code with a letter no code has", post("/api/v1/codes", json, codeJson(foreign, "Ann")),
         422},
        {"blank-looking name", post("/api/v1/codes", json, codeJson(code, "\\u3164\\u2800\\u115f")),
         422},
        {"SQL as code", post("/api/v1/codes", json, codeJson("' OR 1=1 --", "Ann")), 422},
        {"malformed JSON", post("/api/v1/codes", json, "{\"code\": \"" + code + "\", name}"), 400},
        {"deep JSON", post("/api/v1/codes", json, std::string(2000, '[') + std::string(2000, ']')),
         400},
        {"wrong content type", post("/api/v1/codes", "text/plain", codeJson(code, "Ann")), 415},
        {"dot-dot path", get("/../../etc/passwd"), 404},
        {"encoded dot-dot", get("/%2e%2e/%2e%2e/etc/passwd"), 404},
        {"encoded slash", get("/api%2Fv1%2Fleaders"), 404},
        {"backslash path", get("/..\\..\\windows"), 404},
        {"unknown method", "BREW / HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", 405},
        {"DELETE", "DELETE /api/v1/codes HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", 405},
        {"URL too long", get("/?page=" + std::string(3000, '1')), 414},
        {"flood of headers", headerFlood, 431},
        {"garbage request line", std::string("\x01\x02\x03 \x04 \x05\r\n\r\n", 11), 400},
        {"huge page number", get("/?page=99999999999999999999"), 400},
    };
    std::vector<RawReply> replies(std::size(cases));
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        threads.emplace_back([&, i] { replies[i] = sendRaw(server.port(), cases[i].request); });
    }
    for (auto& t : threads) {
        t.join();
    }
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(replies[i].status, cases[i].status) << cases[i].what << "\n" << replies[i].body;
        EXPECT_THAT(replies[i].body, Not(HasSubstr("exception"))) << cases[i].what;
        for (const char* internal : {"sqlite", "SQLITE", "ERROR:", "libpq", "postgres"}) {
            EXPECT_THAT(replies[i].body, Not(HasSubstr(internal))) << cases[i].what;
        }
    }

    const RawReply leaders = httpGet(server.port(), "/api/v1/leaders");
    EXPECT_EQ(leaders.status, 200);
    EXPECT_THAT(leaders.body, HasSubstr("\"name\":\"<script>x\""));
    EXPECT_THAT(leaders.body, HasSubstr("\"name\":\"\\\"'&\\\"\""));
    EXPECT_THAT(leaders.body, HasSubstr("\"name\":\"'; DROP TABLE x\""));
    EXPECT_EQ(std::count(leaders.body.begin(), leaders.body.end(), '{'), 3) << leaders.body;
    EXPECT_EQ(db_.query("SELECT count(*) FROM entries"), std::vector<std::string>{"3"});

    const RawReply page = httpGet(server.port(), "/unverified");
    EXPECT_THAT(page.body, HasSubstr("&lt;script&gt;x"));
    EXPECT_THAT(page.body, HasSubstr("&quot;&#39;&amp;&quot;"));
    EXPECT_THAT(page.body, Not(HasSubstr("<script")));
    EXPECT_EQ(page.headers.at("x-content-type-options"), "nosniff");
    EXPECT_THAT(page.headers.at("content-security-policy"), HasSubstr("default-src 'none'"));
    EXPECT_EQ(server.stop(SIGTERM), 0) << server.errorOutput();
    std::istringstream log(server.errorOutput());
    for (std::string line; std::getline(log, line);) {
        EXPECT_TRUE(line.starts_with("orbolith-ranking: ")) << "a line not whole: " << line;
    }
}

// A request whose head is exactly `bytes` long as the server counts it (the request line, and
// "Name: value" lines of about `lineBytes` each), asking for `target`.
std::string headOf(std::size_t bytes, std::size_t lineBytes, const std::string& target) {
    std::string head = "GET " + target + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n";
    for (int i = 0; head.size() + 2 < bytes; ++i) {
        const std::string name = "X-Fill-" + std::to_string(i) + ": ";
        const std::size_t room = bytes - 2 - head.size();
        std::size_t take = std::min(lineBytes, room);
        if (room - take < name.size() + 3) {
            take = room; // the last line takes the rest
        }
        head += name + std::string(take - name.size() - 2, 'a') + "\r\n";
    }
    return head + "\r\n";
}

// Every head over a limit is answered with its status, whatever its size and shape: the limits
// documented are the ones enforced, to the byte. Up to the library's buffer (about 37 KB with
// the default limits) the answer is the server's own, in JSON under /api/; past it, the
// library's.
TEST(HeadLimits, EveryHeadOverALimitGetsItsAnswer) {
    TempFolder folder;
    ServerProcess server(folder.path() / "r.db", {"--max-header-bytes", "8192"});
    struct Case {
        std::string what;
        std::string request;
        int status;
        bool ours; // answered by the server itself, not by the library
    };
    std::vector<Case> cases;
    for (const std::size_t lineBytes : {1000U, 100U}) {
        const std::string shape = std::to_string(lineBytes) + "-byte lines, ";
        cases.push_back({shape + "8192 bytes", headOf(8192, lineBytes, "/"), 200, true});
        cases.push_back({shape + "8193 bytes", headOf(8193, lineBytes, "/"), 431, true});
        cases.push_back(
            {shape + "8193 bytes, API", headOf(8193, lineBytes, "/api/v1/leaders"), 431, true});
    }
    // Past the limit, up to far past the library's buffer: never closed without an answer.
    for (std::size_t bytes = 8200; bytes < 48000; bytes += 733) {
        for (const std::size_t lineBytes : {4000U, 1000U, 100U, 30U}) {
            cases.push_back(
                {std::to_string(bytes) + " bytes in " + std::to_string(lineBytes) + "-byte lines",
                 headOf(bytes, lineBytes, "/"), 431, false});
        }
    }
    const auto manyLines = [](int count) {
        std::string head = "GET / HTTP/1.1\r\nHost: x\r\nConnection: close\r\n";
        for (int i = 2; i < count; ++i) {
            head += "A" + std::to_string(i) + ": b\r\n";
        }
        return head + "\r\n";
    };
    cases.push_back({"100 header lines", manyLines(100), 200, true});
    cases.push_back({"101 header lines", manyLines(101), 431, true});
    const std::string query = "/api/v1/leaders?x=";
    const auto address = [&](std::size_t bytes) {
        return get(query + std::string(bytes - query.size(), 'a'));
    };
    cases.push_back({"2048-byte address", address(2048), 200, true});
    cases.push_back({"2049-byte address", address(2049), 414, true});
    cases.push_back({"20 KB address", address(20000), 414, true});
    cases.push_back({"100 KB address", address(100000), 414, false});

    for (const auto& c : cases) {
        RawReply reply = sendRaw(server.port(), c.request);
        EXPECT_EQ(reply.status, c.status) << c.what;
        if (c.ours && c.status != 200) {
            const bool api = c.request.starts_with("GET /api/");
            EXPECT_EQ(reply.headers["content-type"],
                      api ? "application/json; charset=utf-8" : "text/html; charset=utf-8")
                << c.what;
            EXPECT_EQ(reply.headers["connection"], "close") << c.what;
        }
    }
    EXPECT_EQ(httpGet(server.port(), "/healthz").status, 200);
}

TEST(ApiErrors, AnswerInJsonOverHttp) {
    TempFolder folder;
    ServerProcess server(folder.path() / "r.db");
    for (const auto& [request, status] : std::vector<std::pair<std::string, int>>{
             {get("/api/v1/nothing"), 404},
             {"DELETE /api/v1/codes HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", 405},
         }) {
        RawReply reply = sendRaw(server.port(), request);
        EXPECT_EQ(reply.status, status);
        EXPECT_EQ(reply.headers["content-type"], "application/json; charset=utf-8");
        EXPECT_TRUE(reply.body.starts_with("{\"error\":")) << reply.body;
    }
}

// Three submissions use up the minute's allowance, then both the API and the form refuse, while
// reading goes on.
TEST_P(HostileRequests, AFloodOfSubmissionsFromOneAddressMeetsTheLimit) {
    ServerProcess server(db_.address(), {"--submissions-per-minute", "3"});
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(httpPost(server.port(), "/api/v1/codes", "application/json",
                           codeJson(codeFor(100 + i, 1, 1), "p"))
                      .status,
                  201);
    }
    const RawReply refused = httpPost(server.port(), "/api/v1/codes", "application/json",
                                      codeJson(codeFor(200, 1, 1), "p"));
    EXPECT_EQ(refused.status, 429);
    ASSERT_TRUE(refused.headers.contains("retry-after"));
    // The wait runs until the first submission is a minute old: 60 less the seconds since then.
    // The lower bound leaves five seconds for a slow run.
    const int wait = std::stoi(refused.headers.at("retry-after"));
    EXPECT_GE(wait, 55);
    EXPECT_LE(wait, 60);
    // The form draws on the same allowance as the API, and it tells the user in words.
    const RawReply form = httpPost(server.port(), "/submit", "application/x-www-form-urlencoded",
                                   "code=" + codeFor(201, 1, 1) + "&name=p");
    EXPECT_EQ(form.status, 429);
    EXPECT_THAT(form.body, HasSubstr("Too many codes"));
    EXPECT_EQ(httpGet(server.port(), "/").status, 200) << "reading is not limited";
    // Still three entries, so neither refused code was stored.
    const std::string stored = httpGet(server.port(), "/api/v1/leaders").body;
    EXPECT_EQ(std::count(stored.begin(), stored.end(), '{'), 3) << stored;
}

// Behind a web front every peer is the front itself; the address it names counts only when the
// front is trusted, so a client cannot pick itself a fresh limit by sending the header.
TEST(BehindAWebFront, TheLimitBelievesXRealIpOnlyFromATrustedProxy) {
    const auto postAs = [](int port, const std::string& client, int score) {
        const std::string body = codeJson(codeFor(score, 1, 1), "p");
        return sendRaw(port, "POST /api/v1/codes HTTP/1.1\r\nHost: x\r\nConnection: close\r\n"
                             "X-Real-IP: " +
                                 client + "\r\nContent-Type: application/json\r\nContent-Length: " +
                                 std::to_string(body.size()) + "\r\n\r\n" + body)
            .status;
    };
    struct Case {
        std::vector<std::string> options;
        std::vector<int> statuses; // for clients a, b, a, b, c
    };
    const Case cases[] = {
        {{}, {201, 429, 429, 429, 429}},
        {{"--trusted-proxy", "127.0.0.1"}, {201, 201, 429, 429, 201}},
        {{"--trusted-proxy", "10.9.9.9"}, {201, 429, 429, 429, 429}},
    };
    // Runs on through all cases, 701 to 715, so no code is repeated and a 429 can be put down to
    // the limit.
    int score = 700;
    for (const auto& c : cases) {
        // A new database and server for each case, so no count carries over. Declared before the
        // server, the folder is removed after the server has ended.
        TempFolder folder;
        std::vector<std::string> options{"--submissions-per-minute", "1"};
        options.insert(options.end(), c.options.begin(), c.options.end());
        ServerProcess server(folder.path() / "r.db", options);
        std::vector<int> statuses;
        for (const std::string client :
             {"192.0.2.1", "192.0.2.2", "192.0.2.1", "192.0.2.2", "192.0.2.3"}) {
            statuses.push_back(postAs(server.port(), client, ++score));
        }
        EXPECT_EQ(statuses, c.statuses) << (c.options.empty() ? "no proxy" : c.options.back());
    }
}

} // namespace
} // namespace orbolith::ranking::testing
