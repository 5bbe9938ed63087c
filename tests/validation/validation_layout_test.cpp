#include "validation/ValidationLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace orbolith {
namespace {

std::string readFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(CommittedLayout, IsTheFileInTheSourceTree) {
    const std::string onDisk = readFile(ORBOLITH_LAYOUT_FILE);
    ASSERT_FALSE(onDisk.empty()) << ORBOLITH_LAYOUT_FILE;
    EXPECT_EQ(committedValidationLayoutText(), onDisk);
}

TEST(CommittedLayout, HasTheShapeOfTheCode) {
    const auto parsed = parseValidationLayout(committedValidationLayoutText());
    ASSERT_TRUE(parsed.layout) << parsed.error;
    const ValidationLayout& layout = *parsed.layout;

    std::map<LetterKind, int> kinds;
    std::map<std::size_t, int> groupSizes;
    std::map<int, int> usesOfDigit;
    std::set<std::vector<int>> groups;
    for (const LetterRule& rule : layout.letters) {
        ++kinds[rule.kind];
        if (rule.kind != LetterKind::Check) {
            continue;
        }
        ++groupSizes[rule.digits.size()];
        for (const int digit : rule.digits) {
            ++usesOfDigit[digit];
        }
        std::vector<int> sorted = rule.digits;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_TRUE(groups.insert(sorted).second) << "two check letters use the same digits";
    }
    EXPECT_EQ(kinds[LetterKind::Check], 72);
    EXPECT_EQ(kinds[LetterKind::Filler], 19);
    EXPECT_EQ(kinds[LetterKind::Marker], 10);
    EXPECT_EQ(groupSizes, (std::map<std::size_t, int>{{1, 18}, {2, 18}, {3, 18}, {4, 18}}));
    ASSERT_EQ(usesOfDigit.size(), 18u);
    for (const auto& [digit, uses] : usesOfDigit) {
        EXPECT_GE(uses, 4) << "digit " << digit << " feeds too few check letters";
    }
}

// The guarantee behind the checker: every digit has a check letter of its own that takes a
// different letter for each of the ten values, so no single changed digit goes unnoticed.
TEST(CommittedLayout, EveryDigitHasAOneToOneCheckLetter) {
    const ValidationLayout& layout = validationLayout();
    for (int digit = 0; digit < ValidationDigitCount; ++digit) {
        bool found = false;
        for (const LetterRule& rule : layout.letters) {
            if (rule.kind != LetterKind::Check || rule.digits != std::vector<int>{digit}) {
                continue;
            }
            found = true;
            std::set<char> letters;
            for (int value = 0; value <= 9; ++value) {
                ResultDigits digits{};
                digits[static_cast<std::size_t>(digit)] = value;
                letters.insert(computeCheckLetter(rule, layout.addend, digits));
            }
            EXPECT_EQ(letters.size(), 10u) << "single check of digit " << digit;
        }
        EXPECT_TRUE(found) << "digit " << digit << " has no single-digit check";
    }
}

// The formulas as the table's header states them, worked by hand.
TEST(CheckLetter, FollowsTheStatedFormulas) {
    ResultDigits digits{};
    digits[3] = 4;
    digits[0] = 9;
    digits[1] = 9;
    digits[2] = 9;
    const LetterRule single{LetterKind::Check, {3}, 5, 'A'};
    EXPECT_EQ(computeCheckLetter(single, 1, digits), 'Z'); // (4 + 1) * 5 = 25
    EXPECT_EQ(computeCheckLetter(single, 2, digits), 'E'); // (4 + 2) * 5 = 30 = 26 + 4
    const LetterRule group{LetterKind::Check, {0, 1, 2, 4}, 1, 'A'};
    EXPECT_EQ(computeCheckLetter(group, 1, digits), 'M'); // 10 * 10 * 10 * 1 = 1000 = 38 * 26 + 12
    const LetterRule pair{LetterKind::Check, {0, 3}, 1, 'A'};
    EXPECT_EQ(computeCheckLetter(pair, 3, digits), 'G'); // 12 * 7 = 84 = 3 * 26 + 6
}

// A small valid table: the addend, then a filler at every position.
std::string fillerTable() {
    std::string text = "addend 1\n";
    for (int position = 24; position <= 124; ++position) {
        text += std::to_string(position) + " filler\n";
    }
    return text;
}

std::string replaceLine(std::string text, const std::string& line, const std::string& by) {
    const std::size_t at = text.find(line + "\n");
    EXPECT_NE(at, std::string::npos) << line;
    return text.replace(at, line.size() + 1, by);
}

TEST(LayoutParser, ReadsEveryKindAndSkipsCommentsBlankLinesAndCarriageReturns) {
    std::string text = "# a comment\r\n\r\n" + fillerTable();
    text = replaceLine(text, "24 filler", "24 check 17 * 7   # one digit\r\n");
    text = replaceLine(text, "25 filler", "  25\tcheck 0 5 11 16\n");
    text = replaceLine(text, "124 filler", "124 marker Q\n# the end\n");
    const auto parsed = parseValidationLayout(text);
    ASSERT_TRUE(parsed.layout) << parsed.error;
    const auto& letters = parsed.layout->letters;
    EXPECT_EQ(parsed.layout->addend, 1);
    EXPECT_EQ(letters[0].kind, LetterKind::Check);
    EXPECT_EQ(letters[0].digits, std::vector<int>{17});
    EXPECT_EQ(letters[0].multiplier, 7);
    EXPECT_EQ(letters[1].kind, LetterKind::Check);
    EXPECT_EQ(letters[1].digits, (std::vector<int>{0, 5, 11, 16}));
    EXPECT_EQ(letters[1].multiplier, 1);
    EXPECT_EQ(letters[2].kind, LetterKind::Filler);
    EXPECT_EQ(letters[100].kind, LetterKind::Marker);
    EXPECT_EQ(letters[100].marker, 'Q');
}

struct BrokenTable {
    const char* name;
    std::string line;        // line of fillerTable() to replace
    std::string replacement; // what to put there, newline included
    std::string error;       // expected in the message
};

TEST(LayoutParser, NamesTheLineAndFaultOfABrokenTable) {
    const BrokenTable cases[] = {
        {"no addend", "addend 1", "", "line 1: expected 'addend"},
        {"addend makes 12 + 1 = 13", "addend 1", "addend 12\n", "multiple of 13"},
        {"addend 0 makes digit 0 zero", "addend 1", "addend 0\n", "multiple of 13"},
        {"addend out of range", "addend 1", "addend 27\n", "not a number 0-25"},
        {"addend twice", "24 filler", "addend 1\n", "line 2: addend given twice"},
        {"position missing", "30 filler", "", "line 8: expected position 30, found '31'"},
        {"position repeated", "30 filler", "29 filler\n", "expected position 30, found '29'"},
        {"unknown kind", "24 filler", "24 vowel\n", "expected 'check', 'filler' or 'marker'"},
        {"kind missing", "24 filler", "24\n", "expected 'check', 'filler' or 'marker'"},
        {"digit index too big", "40 filler", "40 check 3 18\n", "digit index '18'"},
        {"digit index not a number", "40 filler", "40 check 3 x\n", "digit index 'x'"},
        {"digit used twice", "40 filler", "40 check 3 3\n", "used twice"},
        {"five digits", "40 filler", "40 check 1 2 3 4 5\n", "1-4 digit indexes"},
        {"no digits", "40 filler", "40 check\n", "1-4 digit indexes"},
        {"single without multiplier", "40 filler", "40 check 5\n", "needs '* <multiplier>'"},
        {"multiplier even", "40 filler", "40 check 5 * 2\n", "coprime with 26"},
        {"multiplier 13", "40 filler", "40 check 5 * 13\n", "coprime with 26"},
        {"multiplier on a group", "40 filler", "40 check 5 6 * 3\n", "digit index '*'"},
        {"lower-case marker", "50 filler", "50 marker q\n", "one letter A-Z"},
        {"two-letter marker", "50 filler", "50 marker QQ\n", "one letter A-Z"},
        {"filler with more", "50 filler", "50 filler Q\n", "takes nothing more"},
        {"table too short", "124 filler", "", "ends before position 124"},
        {"table too long", "124 filler", "124 filler\n125 filler\n", "after the last position"},
    };
    for (const BrokenTable& broken : cases) {
        SCOPED_TRACE(broken.name);
        const auto parsed =
            parseValidationLayout(replaceLine(fillerTable(), broken.line, broken.replacement));
        EXPECT_FALSE(parsed.layout);
        EXPECT_NE(parsed.error.find(broken.error), std::string::npos) << parsed.error;
        EXPECT_EQ(parsed.error.find('\n'), std::string::npos);
    }
}

TEST(LayoutLoaderDeathTest, AbortsWithTheParseErrorOnABrokenTable) {
    EXPECT_DEATH(static_cast<void>(loadValidationLayout("addend 1\n24 filler\n")),
                 "validation layout table is malformed: the table ends before position 25");
}

} // namespace
} // namespace orbolith
