// The server's own reading of request text: forms and queries, the API's JSON, names, escaping.

#include "ranking/RequestText.h"

#include <gtest/gtest.h>

#include <string>

namespace orbolith::ranking {
namespace {

// The tests feed untrusted request text to the functions that take it apart or write it out again,
// and compare the results with tables of cases. Form text and JSON are decoded into fields first,
// checkName then judges a decoded name, and escapeHtml and quoteJson prepare text for output.
// Refused input shows as an empty optional, or for a name as a reason, and no test expects an
// exception. The tests share no state, so they can run in any order.
struct FormCase {
    std::string text;
    std::optional<FormFields> expected;
};

// The first of two equal names wins, empty pieces between ampersands are skipped, and a field is
// split at its first equals sign, so "b==x" gives "=x". A broken escape in a name or a value
// refuses the whole form, while empty text is a valid form with no fields.
TEST(DecodeForm, ReadsFieldsAndRefusesBrokenEscapes) {
    const FormCase cases[] = {
        {"code=ABC&name=Ann", FormFields{{"code", "ABC"}, {"name", "Ann"}}},
        {"name=Ann+Lee%21", FormFields{{"name", "Ann Lee!"}}},
        {"name=%3Cb%3E%22%27", FormFields{{"name", "<b>\"'"}}},
        {"a=1&a=2", FormFields{{"a", "1"}}},
        {"&&flag&b==x&", FormFields{{"flag", ""}, {"b", "=x"}}},
        {"n=%00%FF", FormFields{{"n", std::string("\0\xFF", 2)}}},
        {"n=%e2%82%ac", FormFields{{"n", "\xE2\x82\xAC"}}},
        {"", FormFields{}},
        {"a=%", std::nullopt},
        {"a=%4", std::nullopt},
        {"a=%zz", std::nullopt},
        {"%G0=1", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decodeForm(c.text), c.expected) << c.text;
    }
}

TEST(ReadJsonObject, KeepsStringMembersAndMarksOthers) {
    const auto members = readJsonObject(
        R"( {"code":"A\"B\\C\/\n","name":"\u00e9\ud83d\ude00","n":12.5e3,"o":{"x":[1,true,null]}} )");
    ASSERT_TRUE(members.has_value());
    // The raw string hands the JSON escapes over undecoded, so the quote, backslash, slash and
    // newline expected here come from the reader and not from the compiler.
    EXPECT_EQ(members->at("code"), std::optional<std::string>("A\"B\\C/\n"));
    EXPECT_EQ(members->at("name"), std::optional<std::string>("\xC3\xA9\xF0\x9F\x98\x80"));
    // at() throws for a missing key, so this also shows that a member that is not a string stays
    // in the map, with an empty value.
    EXPECT_EQ(members->at("n"), std::nullopt);
    EXPECT_EQ(members->at("o"), std::nullopt);
    EXPECT_EQ(members->count("x"), 0U) << "only the outermost object's members";
}

TEST(ReadJsonObject, PassesRawBytesForTheNameCheckToJudge) {
    const auto members = readJsonObject("{\"name\":\"\xFF\xFE\"}");
    ASSERT_TRUE(members.has_value());
    EXPECT_EQ(members->at("name"), std::optional<std::string>("\xFF\xFE"));
}

TEST(ReadJsonObject, RefusesWhatIsNotOneWellFormedObject) {
    // The 40 nested arrays are well-formed JSON, so this case is refused for its depth alone.
    const std::string deep = std::string(40, '[') + std::string(40, ']');
    const std::string cases[] = {
        "",
        "[1]",
        "\"text\"",
        "{",
        "{\"a\":1,}",
        "{\"a\" 1}",
        "{\"a\":01}",
        "{\"a\":-}",
        "{\"a\":1.}",
        "{\"a\":tru}",
        "{\"a\":\"x\"} {}",
        "{\"a\":\"x\",\"a\":\"y\"}",
        "{\"a\":\"\\ud800\"}",
        "{\"a\":\"\\udc00\\ud800\"}",
        "{\"a\":\"\\ud800\\u0041\"}",
        "{\"a\":\"\\x41\"}",
        "{\"a\":\"\\u12\"}",
        "{\"a\":\"line\nbreak\"}",
        "{\"a\":\"open}",
        "{\"a\":" + deep + "}",
    };
    for (const auto& text : cases) {
        EXPECT_FALSE(readJsonObject(text).has_value()) << text;
    }
}

struct NameCase {
    std::string raw;
    bool accepted;
    std::string nameOrReason; // the stored name, or a word of the reason
};

// Spaces at both ends are trimmed, U+00A0 and U+3000 included, before the name is measured. Markup
// and quotes are accepted in a name, as "<script>" shows; the longer script case fails only on its
// 25 characters.
TEST(CheckName, AcceptsPrintableNamesOfOneToSixteenCharacters) {
    std::string sixteenAccents;
    for (int i = 0; i < 16; ++i) {
        sixteenAccents += "\xC3\xA9"; // é: 16 characters in 32 bytes
    }
    const NameCase cases[] = {
        {"Ann", true, "Ann"},
        {"  Ann Lee  ", true, "Ann Lee"},
        {"\xC2\xA0"
         "Ann\xE3\x80\x80",
         true, "Ann"},
        {sixteenAccents, true, sixteenAccents},
        {"<script>alert(1)</script>", false, "longer"},
        {"<script>", true, "<script>"},
        {"O'Brien \"Ace\"", true, "O'Brien \"Ace\""},
        {"x'); DROP TABLE", true, "x'); DROP TABLE"},
        {"\xF0\x9F\x98\x80 ok", true, "\xF0\x9F\x98\x80 ok"},
        {"", false, "enter"},
        {"    ", false, "enter"},
        {sixteenAccents + "e", false, "longer"},
        {"12345678901234567", false, "longer"},
        {std::string(5000, 'a'), false, "longer"},
        {"Ann\xFF", false, "UTF-8"},
        {"\xC0\xAF", false, "UTF-8"},         // an overlong '/'
        {"\xED\xA0\x80", false, "UTF-8"},     // a surrogate
        {"\xF4\x90\x80\x80", false, "UTF-8"}, // past U+10FFFF
        {"\xE2\x82", false, "UTF-8"},         // cut short
        {"A\tB", false, "shown"},
        {std::string("A\0B", 3), false, "shown"},
        {"A\x7F", false, "shown"},
        {"A\xC2\x85", false, "shown"}, // NEL, a C1 control
        {"A\xE2\x80\x8E"
         "B",
         false, "shown"}, // LEFT-TO-RIGHT MARK, a format character
        {"\xE2\x80\xAE"
         "evil",
         false, "shown"},                  // RIGHT-TO-LEFT OVERRIDE
        {"A\xE2\x80\xA8", false, "shown"}, // LINE SEPARATOR
        {"A\xEF\xBF\xBF", false, "shown"}, // a non-character
        {"\xEE\x80\x80", false, "shown"},  // private use
    };
    for (const auto& c : cases) {
        const NameCheck check = checkName(c.raw);
        EXPECT_EQ(check.accepted, c.accepted) << c.raw;
        if (c.accepted) {
            EXPECT_EQ(check.name, c.nameOrReason);
        } else {
            // Only a word of the reason is looked for, so its wording can change as long as that
            // word stays.
            EXPECT_NE(check.reason.find(c.nameOrReason), std::string::npos)
                << c.raw << ": " << check.reason;
        }
    }
}

TEST(Escaping, LeavesNoMarkupOrQuoteActive) {
    EXPECT_EQ(escapeHtml("<a href=\"x\" title='y'>&amp;</a>"),
              "&lt;a href=&quot;x&quot; title=&#39;y&#39;&gt;&amp;amp;&lt;/a&gt;");
    EXPECT_EQ(quoteJson(std::string("a\"b\\c\n\x01\x7F\xC3\xA9", 10)),
              "\"a\\\"b\\\\c\\u000a\\u0001\\u007f\xC3\xA9\"");
}

TEST(ReadCount, TakesPlainDigitsOnly) {
    EXPECT_EQ(readCount("0"), 0);
    EXPECT_EQ(readCount("123456789"), 123456789);
    // Nine digits pass above and ten are refused here; the largest nine-digit number, 999999999,
    // still fits a 32-bit int.
    for (const char* bad : {"", "-1", "+1", "1.0", " 1", "1e3", "0x10", "1234567890"}) {
        EXPECT_EQ(readCount(bad), std::nullopt) << bad;
    }
}

} // namespace
} // namespace orbolith::ranking
