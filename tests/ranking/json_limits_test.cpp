// The API's JSON at the edges of what it takes: nesting, repeated members, long and foreign
// strings, what may follow the object, and values of the wrong kind, each with its exact answer.
// The reading does not depend on the store, so SQLite alone serves.

#include "RankingTestSupport.h"
#include "TestDatabase.h"
#include "ranking/RankingService.h"
#include "ranking/RequestText.h"

#include <gtest/gtest.h>

#include <string>

namespace orbolith::ranking {
namespace {

using testing::codeFor;

// `levels` arrays, one inside the other, around `inner`.
std::string nestedArrays(int levels, const std::string& inner = "1") {
    return std::string(static_cast<std::size_t>(levels), '[') + inner +
           std::string(static_cast<std::size_t>(levels), ']');
}

// `levels` objects, one inside the other, each the member "k" of the one around it, around
// `inner`.
std::string nestedObjects(int levels, const std::string& inner = "1") {
    std::string text = inner;
    for (int i = 0; i < levels; ++i) {
        text = "{\"k\":" + text + "}";
    }
    return text;
}

const std::string NotAnObject = "{\"error\":\"the body is not a well-formed JSON object\"}\n";
const std::string NotBothStrings = "{\"error\":\"\\\"code\\\" and \\\"name\\\" are both needed, "
                                   "as strings\"}\n";

TEST(JsonLimits, EachBodyGetsItsExactAnswer) {
    testing::TestDatabase db{testing::StoreKind::Sqlite};
    const std::unique_ptr<RankingStore> store = openRankingStore(db.address());
    GroupCommitter committer{*store};
    RankingService service{*store, committer, {"Test ranking", 0}};

    struct Case {
        std::string what;
        std::string extra; // members after "code" and "name", each with its leading comma
        std::string name;  // the JSON text of the name's value
        std::string after; // what follows the object
        int status;
        std::string body; // the whole answer, or empty where only the status is checked
    };
    // The object holds 32 more levels of arrays or objects inside it, and not 33.
    const Case cases[] = {
        {"arrays 32 deep inside", ",\"d\":" + nestedArrays(32), "\"Ann\"", "", 201, ""},
        {"arrays 33 deep inside", ",\"d\":" + nestedArrays(33), "\"Ann\"", "", 400, NotAnObject},
        {"objects 32 deep inside", ",\"d\":" + nestedObjects(32), "\"Ann\"", "", 201, ""},
        {"objects 33 deep inside", ",\"d\":" + nestedObjects(33), "\"Ann\"", "", 400, NotAnObject},
        {"mixed, 32 deep inside", ",\"d\":[" + nestedObjects(30, "[]") + "]", "\"Ann\"", "", 201,
         ""},
        {"mixed, 33 deep inside", ",\"d\":[" + nestedObjects(31, "[]") + "]", "\"Ann\"", "", 400,
         NotAnObject},
        {"the name repeated", ",\"name\":\"Bob\"", "\"Ann\"", "", 400, NotAnObject},
        {"a member repeated deeper", ",\"d\":[{\"k\":1,\"k\":1}]", "\"Ann\"", "", 400, NotAnObject},
        {"the same name in two objects", ",\"d\":{\"name\":1}", "\"Ann\"", "", 201, ""},
        {"a long string member", ",\"pad\":\"" + std::string(3000, 'p') + "\"", "\"Ann\"", "", 201,
         ""},
        {"a name of 17 characters", "", "\"" + std::string(17, 'a') + "\"", "", 422,
         "{\"error\":\"The name is longer than 16 characters.\"}\n"},
        {"a name not in UTF-8", "", "\"A\xC3\"", "", 422,
         "{\"error\":\"The name is not valid UTF-8 text.\"}\n"},
        {"a member name not in UTF-8", ",\"\xFF\xFE\":\"\x80\"", "\"Ann\"", "", 201, ""},
        {"a byte outside strings", ",\"n\":\xC3\xA9", "\"Ann\"", "", 400, NotAnObject},
        {"white space after", "", "\"Ann\"", " \t\r\n", 201, ""},
        {"a second object after", "", "\"Ann\"", "{}", 400, NotAnObject},
        {"a letter after", "", "\"Ann\"", "x", 400, NotAnObject},
        {"a byte order mark after", "", "\"Ann\"", "\xEF\xBB\xBF", 400, NotAnObject},
        {"a NUL byte after", "", "\"Ann\"", std::string("\0x", 2), 400, NotAnObject},
        {"a NUL byte in the name", "", std::string("\"A\0\"", 4), "", 400, NotAnObject},
        {"a number as the name", "", "12", "", 422, NotBothStrings},
        {"null as the name", "", "null", "", 422, NotBothStrings},
        {"an array as the name", "", "[\"Ann\"]", "", 422, NotBothStrings},
        {"numbers of any size", ",\"n\":[1e999,-1e999,123456789012345678901234567890,-0.0e-999]",
         "\"Ann\"", "", 201, ""},
        {"a number with a leading zero", ",\"n\":012", "\"Ann\"", "", 400, NotAnObject},
        {"a comment", ",\"n\":1/**/", "\"Ann\"", "", 400, NotAnObject},
    };
    int score = 500;
    for (const auto& c : cases) {
        const std::string body = "{\"code\":\"" + codeFor(++score, 3, 1) + "\",\"name\":" + c.name +
                                 c.extra + "}" + c.after;
        const HttpResponse r =
            service.handle({"POST", "/api/v1/codes", "application/json", body, "127.0.0.1"});
        EXPECT_EQ(r.status, c.status) << c.what << ": " << r.body;
        if (!c.body.empty()) {
            EXPECT_EQ(r.body, c.body) << c.what;
        }
    }
    const HttpResponse withMark = service.handle(
        {"POST", "/api/v1/codes", "application/json",
         "\xEF\xBB\xBF{\"code\":\"" + codeFor(499, 3, 1) + "\",\"name\":\"Ann\"}", "127.0.0.1"});
    EXPECT_EQ(withMark.body, NotAnObject) << "a byte order mark before the object";
}

// Bytes that are not UTF-8 reach the checks of names and codes as they came, and so do the
// characters near the top of Unicode, whether written out or escaped.
TEST(JsonLimits, StringsKeepTheirBytes) {
    struct Case {
        std::string json;
        std::string bytes;
    };
    const Case cases[] = {
        {"\"\x80\"", "\x80"},
        {"\"a\xFF\xFE"
         "b\"",
         "a\xFF\xFE"
         "b"},
        {"\"\xC3\"", "\xC3"},
        {"\"\xED\xA0\x80\"", "\xED\xA0\x80"},
        {"\"\xF4\x8F\xBE\x80\"", "\xF4\x8F\xBE\x80"},
        {"\"\\udbff\\udf80\"", "\xF4\x8F\xBE\x80"},
        {"\"\\uDBFF\\uDFFF\xF4\x8F\xBF\xBF\"", "\xF4\x8F\xBF\xBF\xF4\x8F\xBF\xBF"},
        {"\"\xF4\x8F\xBF\"", "\xF4\x8F\xBF"},
        {"\"\\\\udbff\\\\udf80\"", "\\udbff\\udf80"},
        {"\"\\u0000\"", std::string(1, '\0')},
    };
    for (const auto& c : cases) {
        const auto members = readJsonObject("{\"v\":" + c.json + "," + c.json + ":1}");
        ASSERT_TRUE(members.has_value()) << c.json;
        EXPECT_EQ(members->at("v"), std::optional<std::string>(c.bytes)) << c.json;
        EXPECT_EQ(members->count(c.bytes), 1U) << c.json << " as a member name";
    }
    EXPECT_FALSE(readJsonObject("{\"\x80\":1,\"\\udbff\\udf80\":2,\"\xF4\x8F\xBE\x80\":3}"))
        << "the second and third name are the same four bytes";
}

} // namespace
} // namespace orbolith::ranking
