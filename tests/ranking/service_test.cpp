// What the ranking answers, request by request, on a real SQLite file and a real PostgreSQL
// database (no HTTP here; the server's tests send the same through sockets).

#include "RankingTestSupport.h"
#include "TestDatabase.h"
#include "ranking/RankingService.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

namespace orbolith::ranking {
namespace {

using testing::codeFor;
using ::testing::HasSubstr;
using ::testing::Not;

// The fixture calls RankingService directly with hand-built requests and checks the responses,
// once for each kind of store. A submission passes from the service through the committer to the
// store, and pages and API lists are read back through the same service. Each test gets its own
// database, so ids, ranks and entry counts can be given as exact numbers. A second part replaces
// the store with one that fails, to check what clients are told when nothing can be saved.
class ServiceTest : public ::testing::TestWithParam<testing::StoreKind> {
protected:
    HttpResponse get(const std::string& target) {
        return service_.handle({"GET", target, {}, {}, "127.0.0.1"});
    }

    HttpResponse postJson(const std::string& body) {
        return service_.handle({"POST", "/api/v1/codes", "application/json", body, "127.0.0.1"});
    }

    HttpResponse postForm(const std::string& body) {
        return service_.handle(
            {"POST", "/submit", "application/x-www-form-urlencoded", body, "127.0.0.1"});
    }

    static std::string json(const std::string& code, const std::string& name) {
        return "{\"code\":\"" + code + "\",\"name\":\"" + name + "\"}";
    }

    // The order of these members matters: the store needs the database's address, and the
    // committer and the service hold on to the store. They are destroyed in reverse, so nothing
    // outlives what it uses.
    testing::TestDatabase db_{GetParam()};
    std::unique_ptr<RankingStore> store_ = openRankingStore(db_.address());
    GroupCommitter committer_{*store_};
    // The 0 turns the limit per address off; a test below sends more than 60 submissions from one
    // address and expects each to be taken.
    RankingService service_{*store_, committer_, {"Test ranking", 0}};
};

INSTANTIATE_TEST_SUITE_P(, ServiceTest, testing::BothStores, testing::storeKindName);

TEST_P(ServiceTest, AnswersEachRouteAndMethod) {
    struct Case {
        std::string method;
        std::string target;
        int status;
    };
    const Case cases[] = {
        {"GET", "/", 200},
        {"HEAD", "/", 200},
        {"GET", "/?page=1", 200},
        {"GET", "/?page=2", 404},
        {"GET", "/?page=0", 400},
        {"GET", "/?page=x", 400},
        {"GET", "/?page=%zz", 400},
        {"GET", "/submit", 200},
        {"GET", "/api/v1/leaders", 200},
        {"GET", "/api/v1/leaders?offset=5&limit=100", 200},
        {"GET", "/api/v1/leaders?limit=0", 400},
        {"GET", "/api/v1/leaders?limit=101", 400},
        {"GET", "/api/v1/leaders?offset=-1", 400},
        {"GET", "/healthz", 200},
        {"GET", "/api/v1/codes", 405},
        {"POST", "/", 405},
        {"DELETE", "/submit", 405},
        {"PUT", "/api/v1/codes", 405},
        {"GET", "/index.html", 404},
        {"GET", "/submit/", 404},
        {"GET", "/../etc/passwd", 404},
        {"GET", "/api/v1%2Fleaders", 404},
        {"GET", "/%2e%2e/", 404},
        {"GET", "//", 404},
        {"GET", "/api/v2/leaders", 404},
        {"POST", "/api/", 404},
        {"DELETE", "/api/v1/leaders", 405},
    };
    for (const auto& c : cases) {
        const HttpResponse r = service_.handle({c.method, c.target, {}, {}, "127.0.0.1"});
        EXPECT_EQ(r.status, c.status) << c.method << " " << c.target;
        EXPECT_FALSE(r.body.empty()) << c.method << " " << c.target;
        if (c.target.starts_with("/api/")) {
            EXPECT_EQ(r.contentType, "application/json; charset=utf-8") << c.target;
            EXPECT_TRUE(r.status == 200 || r.body.starts_with("{\"error\":"))
                << c.target << ": " << r.body;
        } else if (r.status != 200) {
            EXPECT_EQ(r.contentType, "text/html; charset=utf-8") << c.target;
        }
    }
    const HttpResponse refused = service_.handle({"DELETE", "/submit", {}, {}, "127.0.0.1"});
    EXPECT_THAT(refused.headers, ::testing::Contains(std::pair<std::string, std::string>(
                                     "Allow", "GET, HEAD, POST")));
}

TEST_P(ServiceTest, ApiTakesACodeOnceAndKeepsTheFirstName) {
    const std::string code = codeFor(4321, 5, 2);
    const HttpResponse first = postJson(json(code, "Ann"));
    EXPECT_EQ(first.status, 201);
    EXPECT_EQ(first.body, "{\"id\":1,\"rank\":1,\"name\":\"Ann\",\"score\":4321,\"level\":5,"
                          "\"piecesLeft\":2,\"version\":\"2.06\"}\n");
    // The same code under another name is no error, but it changes nothing: the answer is 200 in
    // place of 201, with the first entry's id and name.
    const HttpResponse again = postJson(json(code, "Bob"));
    EXPECT_EQ(again.status, 200);
    EXPECT_EQ(again.body, first.body);
    EXPECT_EQ(store_->entryCount(), 1);
}

TEST_P(ServiceTest, ApiRefusesBadCodesNamesAndBodies) {
    const std::string code = codeFor(100, 2, 3);
    const std::string foreign = code.substr(0, 30) + "\u00e9" + code.substr(31);
    std::string altered = code;
    altered[6] = altered[6] == '9' ? '8' : '9'; // a score digit changed by hand
    struct Case {
        std::string contentType;
        std::string body;
        int status;
        std::string inError;
    };
    const Case cases[] = {
        {"application/json", json(altered, "Ann"), 422, "check letter"},
        {"application/json", json(foreign, "Ann"), 422, "at position 31: \u201c\u00e9\u201d"},
        {"application/json", json(code.substr(0, 100), "Ann"), 422, "100 characters"},
        {"application/json", json(code, ""), 422, "enter a name"},
        {"application/json", json(code, "\\u0007bell"), 422, "cannot be shown"},
        {"application/json", "{\"code\":\"" + code + "\",\"name\":\"\xFF\"}", 422, "UTF-8"},
        {"application/json", "{\"code\":\"" + code + "\"}", 422, "both needed"},
        {"application/json", "{\"code\":\"" + code + "\",\"name\":7}", 422, "both needed"},
        {"application/json", "{\"code\":", 400, "well-formed"},
        {"application/json", "[\"" + code + "\"]", 400, "well-formed"},
        {"text/plain", json(code, "Ann"), 415, "application/json"},
        {"", json(code, "Ann"), 415, "application/json"},
        {"APPLICATION/JSON; charset=utf-8", json(code, "Ann"), 201, ""},
    };
    for (const auto& c : cases) {
        const HttpResponse r =
            service_.handle({"POST", "/api/v1/codes", c.contentType, c.body, "127.0.0.1"});
        EXPECT_EQ(r.status, c.status) << c.body;
        EXPECT_EQ(r.contentType, "application/json; charset=utf-8");
        if (!c.inError.empty()) {
            EXPECT_THAT(r.body, HasSubstr(c.inError)) << c.body;
        }
    }
    EXPECT_EQ(store_->entryCount(), 1) << "only the last, good one is stored";
}

// A code comes pasted from a chat window or an e-mail, wrapped and re-cased; the form and the API
// read it as the game wrote it, and store it so.
TEST_P(ServiceTest, ReadsAPastedCodeAsTheGameWroteIt) {
    const std::string code = codeFor(8800, 9, 3);
    std::string lower = code;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::string upper = code;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    // Wrapped where a chat window would: a space, a line break, a tab.
    const auto wrap = [&](const std::string& lineBreak, const std::string& tab) {
        return code.substr(0, 23) + " " + code.substr(23, 37) + lineBreak + code.substr(60, 40) +
               lineBreak + tab + code.substr(100);
    };
    const HttpResponse form = postForm("code=" + wrap("%0D%0A", "%09") + "&name=Wrapped");
    ASSERT_EQ(form.status, 200) << form.body;
    struct Case {
        std::string what;
        std::string body;
        int status;
    };
    const Case cases[] = {
        {"all lower case", json(lower, "Lower"), 200},
        {"all upper case, separators too", json(upper, "Upper"), 200},
        {"wrapped with CR LF, tab and space", json(wrap("\\r\\n", "\\t"), "Json"), 200},
        {"no-break and zero-width spaces",
         json("\u00a0" + code.substr(0, 50) + "\u200b" + code.substr(50) + "\ufeff", "Nbsp"), 200},
    };
    for (const auto& c : cases) {
        const HttpResponse r = postJson(c.body);
        EXPECT_EQ(r.status, c.status) << c.what << ": " << r.body;
        EXPECT_THAT(r.body, HasSubstr("\"name\":\"Wrapped\"")) << c.what;
    }
    EXPECT_EQ(db_.query("SELECT code FROM entries"), std::vector<std::string>{code});

    struct Refusal {
        std::string text;
        std::string reason;
    };
    const Refusal refusals[] = {
        {code.substr(0, 60) + "\u00e9" + code.substr(61),
         "cannot be in a code at position 61: \u201c\u00e9\u201d"},
        {code.substr(0, 5) + " \\u0001" + code.substr(5),
         "invisible character (U+0001) at position 6"},
        {code.substr(0, 2) + "\u200e" + code.substr(2),
         "invisible character (U+200E) at position 3"},
        {code.substr(0, 23) + "-" + code.substr(24), "at position 24: \u201c-\u201d"},
    };
    for (const auto& r : refusals) {
        const HttpResponse answer = postJson(json(r.text, "Ann"));
        EXPECT_EQ(answer.status, 422) << r.text;
        EXPECT_THAT(answer.body, HasSubstr(r.reason)) << r.text;
        EXPECT_THAT(answer.body, Not(HasSubstr("0x"))) << "a byte value: " << answer.body;
    }
    const HttpResponse notText =
        postJson("{\"code\":\"" + code.substr(0, 9) + "\xFF\",\"name\":\"A\"}");
    EXPECT_THAT(notText.body, HasSubstr("not text at position 10"));
    EXPECT_EQ(store_->entryCount(), 1);
}

TEST_P(ServiceTest, FormAcceptsACodeAndLinksToItsEntry) {
    for (int i = 0; i < 60; ++i) {
        ASSERT_EQ(postJson(json(codeFor(1000 + i, 2, 0), "p" + std::to_string(i))).status, 201);
    }
    // 60 results rank above this one (the same score with fewer pieces left among them), so
    // it is rank 61, on page 2.
    const std::string code = codeFor(1000, 2, 1);
    const HttpResponse r = postForm("code=%20" + code + "%0D%0A&name=+Zo%C3%AB+");
    EXPECT_EQ(r.status, 200);
    EXPECT_THAT(r.body, HasSubstr("Zo\xC3\xAB is at rank 61."));
    EXPECT_THAT(r.body, HasSubstr("href=\"/unverified?page=2#entry-61\""));
    const HttpResponse page2 = get("/unverified?page=2");
    EXPECT_THAT(page2.body,
                HasSubstr("<tr id=\"entry-61\"><td>61</td><td class=\"name\">Zo\xC3\xAB<"));

    const HttpResponse again = postForm("code=" + code + "&name=Other");
    EXPECT_EQ(again.status, 200);
    EXPECT_THAT(again.body, HasSubstr("already in the ranking, as Zo\xC3\xAB at rank 61"));
}

TEST_P(ServiceTest, EveryPageOfResultsSaysWhatACodeCannotProve) {
    const std::string line = "it cannot prove that the game was played, or who played it.";
    const HttpResponse accepted = postForm("code=" + codeFor(310, 2, 2) + "&name=Ann");
    ASSERT_EQ(accepted.status, 200);
    for (const HttpResponse& page : {accepted, get("/unverified"), get("/submit")}) {
        EXPECT_THAT(page.body, HasSubstr(line));
    }
    EXPECT_THAT(get("/unverified?page=9").body, Not(HasSubstr(line))) << "only where results are";
}

TEST_P(ServiceTest, FormShowsTheReasonAndKeepsWhatWasTypedEscaped) {
    const HttpResponse r = postForm("code=0001234x0003x0007x2.06xAAAA&name=%3Cscript%3E%22");
    EXPECT_EQ(r.status, 422);
    EXPECT_THAT(r.body, HasSubstr("not a validation code made by the game"));
    EXPECT_THAT(r.body, HasSubstr("value=\"&lt;script&gt;&quot;\""));
    // The escaped form was found above; this makes sure that the raw tag does not appear anywhere
    // else on the page.
    EXPECT_THAT(r.body, Not(HasSubstr("<script>")));

    // The code is valid here, so the name of 17 characters is the only ground for refusal.
    const HttpResponse badName =
        postForm("code=" + codeFor(5, 1, 1) + "&name=" + std::string(17, 'a'));
    EXPECT_EQ(badName.status, 422);
    EXPECT_THAT(badName.body, HasSubstr("longer than 16 characters"));
    EXPECT_EQ(store_->entryCount(), 0);

    EXPECT_EQ(
        service_.handle({"POST", "/submit", "multipart/form-data; boundary=x", "", "a"}).status,
        415);
    // A broken percent escape makes the form unreadable, which is a 400 and not the 422 given for
    // a bad code or name.
    EXPECT_EQ(postForm("code=%G").status, 400);
}

TEST_P(ServiceTest, FormIsFilledFromTheAddressAndEscaped) {
    const HttpResponse r = get("/submit?code=%3C%2Ftextarea%3E%3Cscript%3Ex");
    EXPECT_EQ(r.status, 200);
    EXPECT_THAT(r.body, HasSubstr("&lt;/textarea&gt;&lt;script&gt;x</textarea>"));
    const std::string code = codeFor(77, 1, 9);
    const std::string filled = get("/submit?code=" + code).body;
    EXPECT_THAT(filled, HasSubstr(">" + code + "</textarea>"));
    // The name box takes the focus once the code is there, and stops at the server's limit.
    EXPECT_THAT(filled, HasSubstr("<input id=\"name\" name=\"name\" maxlength=\"16\" required "
                                  "autofocus value=\"\">"));
    EXPECT_THAT(filled, Not(HasSubstr("autocomplete=\"off\" autofocus>")));
    const std::string empty = get("/submit").body;
    EXPECT_THAT(empty, HasSubstr("autocomplete=\"off\" autofocus></textarea>"));
    EXPECT_THAT(empty, HasSubstr("maxlength=\"16\" required value=\"\">"));
}

TEST_P(ServiceTest, LeadersShowNewEntriesAtOnceAndInRankOrder) {
    EXPECT_THAT(get("/unverified").body, HasSubstr("No results yet"));
    EXPECT_EQ(get("/api/v1/leaders").body, "[]\n");
    ASSERT_EQ(postJson(json(codeFor(50, 1, 5), "low")).status, 201);
    EXPECT_THAT(get("/unverified").body, HasSubstr(">low<"));
    ASSERT_EQ(postJson(json(codeFor(90, 1, 5), "high")).status, 201);
    const std::string page = get("/unverified").body;
    EXPECT_LT(page.find(">high<"), page.find(">low<"));

    const std::string leaders = get("/api/v1/leaders?offset=1&limit=1").body;
    EXPECT_TRUE(std::regex_match(
        leaders,
        std::regex(R"(\[\{"rank":2,"name":"low","score":50,"level":1,"piecesLeft":5,)"
                   R"("version":"2\.06","submittedAt":"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ"\}\]\n)")))
        << leaders;
}

TEST_P(ServiceTest, LimitsSubmissionsPerAddress) {
    // A second service with a limit of 2 works on the same store and committer. The body "{}"
    // lacks both fields, so each request that gets past the limit ends as a 422.
    RankingService limited(*store_, committer_, {"Test", 2});
    const auto send = [&](const std::string& address) {
        return limited.handle({"POST", "/api/v1/codes", "application/json", "{}", address});
    };
    EXPECT_EQ(send("10.0.0.1").status, 422);
    EXPECT_EQ(send("10.0.0.1").status, 422);
    // Refused submissions count as well: two 422 answers have used up the limit, and the third
    // request gets 429 before its content matters.
    const HttpResponse refused = send("10.0.0.1");
    EXPECT_EQ(refused.status, 429);
    EXPECT_THAT(refused.headers, ::testing::Contains(::testing::Pair("Retry-After", "60")));
    // Another address has a count of its own.
    EXPECT_EQ(send("10.0.0.2").status, 422);
}

} // namespace
} // namespace orbolith::ranking

namespace orbolith::ranking {
namespace {

// A database that has gone away: every write fails and nothing answers.
class UnreachableStore final : public testing::StoreWithoutGames {
public:
    std::vector<AddResult> addEntries(std::span<const NewEntry>, std::string_view) override {
        throw StoreError(StoreError::Kind::Unavailable, "disk I/O error at /srv/secret/path");
    }
    std::vector<RankedEntry> leaders(std::int64_t, int) override {
        throw StoreError(StoreError::Kind::Unavailable, "disk I/O error at /srv/secret/path");
    }
    std::int64_t rankOf(const StoredEntry&) override { return 0; }
    std::int64_t entryCount() override { return 0; }
    std::int64_t changeMark() override { return 1; }
    HideResult setHidden(std::int64_t, bool) override {
        throw StoreError(StoreError::Kind::Unavailable, "disk I/O error at /srv/secret/path");
    }
    int admitSubmission(const std::string&, int) override {
        throw StoreError(StoreError::Kind::Unavailable, "disk I/O error at /srv/secret/path");
    }
    std::string writeProblem(std::chrono::milliseconds) noexcept override {
        return "disk I/O error at /srv/secret/path";
    }
};

bool asksToRetryLater(const HttpResponse& r) {
    return std::any_of(r.headers.begin(), r.headers.end(),
                       [](const auto& h) { return h.first == "Retry-After" && !h.second.empty(); });
}

// A database that stores entries, then stops answering before their rank is read.
class RankUnreadableStore final : public testing::StoreWithoutGames {
public:
    std::vector<AddResult> addEntries(std::span<const NewEntry> entries,
                                      std::string_view at) override {
        std::vector<AddResult> added;
        for (const NewEntry& e : entries) {
            added.push_back({StoredEntry{++stored, e.name, e.score, e.level, e.piecesLeft,
                                         e.version, std::string(at)},
                             true});
        }
        return added;
    }
    std::vector<RankedEntry> leaders(std::int64_t, int) override { return {}; }
    std::int64_t rankOf(const StoredEntry&) override {
        throw StoreError(StoreError::Kind::Unavailable, "canceling statement due to lock timeout");
    }
    std::int64_t entryCount() override { return stored; }
    std::int64_t changeMark() override { return stored; }
    HideResult setHidden(std::int64_t, bool) override { return {}; }
    int admitSubmission(const std::string&, int) override { return 0; }
    std::string writeProblem(std::chrono::milliseconds) noexcept override { return {}; }

    std::int64_t stored = 0;
};

TEST(ServiceWithoutDatabase, NeverSaysNothingWasStoredAfterTheCommit) {
    RankUnreadableStore store;
    GroupCommitter committer(store);
    RankingService service(store, committer, {"Test", 0});
    const std::string code = testing::codeFor(700, 2, 1);
    const HttpResponse api = service.handle({"POST", "/api/v1/codes", "application/json",
                                             "{\"code\":\"" + code + "\",\"name\":\"Ann\"}", "a"});
    const HttpResponse form =
        service.handle({"POST", "/submit", "application/x-www-form-urlencoded",
                        "code=" + code + "&name=Ann", "a"});
    EXPECT_EQ(store.stored, 2);
    for (const auto* r : {&api, &form}) {
        EXPECT_EQ(r->status, 503);
        EXPECT_THAT(r->body, HasSubstr("was stored"));
        EXPECT_THAT(r->body, Not(HasSubstr("nothing was stored")));
        EXPECT_TRUE(asksToRetryLater(*r));
    }
}

TEST(ServiceWithoutDatabase, SaysSoAndNeverClaimsAnEntryWasStored) {
    UnreachableStore store;
    GroupCommitter committer(store);
    RankingService service(store, committer, {"Test", 30});
    const std::string code = testing::codeFor(500, 2, 2);
    const HttpResponse api = service.handle({"POST", "/api/v1/codes", "application/json",
                                             "{\"code\":\"" + code + "\",\"name\":\"Ann\"}", "a"});
    EXPECT_EQ(api.status, 503);
    const HttpResponse form =
        service.handle({"POST", "/submit", "application/x-www-form-urlencoded",
                        "code=" + code + "&name=Ann", "a"});
    EXPECT_EQ(form.status, 503);
    EXPECT_THAT(form.body, HasSubstr("nothing was stored"));
    EXPECT_THAT(form.body, HasSubstr(code)) << "the form keeps the code for another try";
    const HttpResponse page = service.handle({"GET", "/", {}, {}, "a"});
    EXPECT_EQ(page.status, 503);
    EXPECT_EQ(service.handle({"GET", "/healthz", {}, {}, "a"}).status, 503);
    for (const auto* r : {&api, &form, &page}) {
        EXPECT_THAT(r->body, Not(HasSubstr("secret"))) << "an internal message reached the client";
        EXPECT_TRUE(asksToRetryLater(*r));
    }
}

} // namespace
} // namespace orbolith::ranking
