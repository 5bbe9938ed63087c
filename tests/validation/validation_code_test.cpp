#include "rules/Random.h"
#include "validation/ValidationCode.h"

#include "validation/ValidationLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace orbolith {
namespace {

constexpr float Version = 2.06f;
constexpr std::size_t LettersStart = ValidationFirstLetterPosition - 1; // index of position 24

// Indexes into the code of the letters of one kind.
std::vector<std::size_t> indexesOf(LetterKind kind) {
    std::vector<std::size_t> indexes;
    const auto& letters = validationLayout().letters;
    for (std::size_t n = 0; n < letters.size(); ++n) {
        if (letters[n].kind == kind) {
            indexes.push_back(LettersStart + n);
        }
    }
    return indexes;
}

bool isDigitIndex(std::size_t i) {
    return i < LettersStart && i != 7 && i != 12 && i != 17 && i != 19 && i != 22;
}

TEST(MakeValidationCode, WritesTheResultInTheDigitFields) {
    Random fillers(1);
    struct Case {
        std::int32_t score, level, pieces;
        const char* prefix;
    };
    const Case cases[] = {
        {0, 1, 10, "0000000x0001x0010x2.06x"},
        {9'999'999, 12, 25, "9999999x0012x0025x2.06x"},
        {1234, 3, 7, "0001234x0003x0007x2.06x"},
        {7'654'321, 1'234, 9'876, "7654321x1234x9876x2.06x"},
    };
    for (const Case& c : cases) {
        const std::string code = makeValidationCode(c.score, c.level, c.pieces, Version, fillers);
        ASSERT_EQ(code.size(), ValidationCodeLength);
        EXPECT_EQ(code.substr(0, 23), c.prefix);
    }
}

TEST(MakeValidationCode, WritesTheVersionWithRoundedHundredthsAndTruncatedTenths) {
    Random fillers(1);
    struct Case {
        float version;
        const char* field;
    };
    const Case cases[] = {
        {2.06f, "2.06"}, // 2.0599999...: truncating the hundredths would give 2.05
        {1.15f, "1.15"}, // 1.1499999...
        {0.07f, "0.07"},
        {1.0f, "1.00"},
        {2.5f, "2.50"},
        {2.999f, "2.90"}, // tenths truncated (29.99 -> 9), hundredths rounded (300 -> 0)
        {9.99f, "9.99"},
        // saturated
        {10.0f, "9.99"},
        {123.45f, "9.99"},
        {-0.5f, "0.00"},
        {std::numeric_limits<float>::quiet_NaN(), "0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        EXPECT_EQ(makeValidationCode(1, 1, 1, c.version, fillers).substr(18, 4), c.field);
    }
}

// The build writes the version as a float literal of the project's version, "2.06F"; whatever
// it will be, the code must state it as written, though 38 of the 1000 (8.40, 2.10, 0.70, ...)
// are floats a little below their last written tenth.
TEST(MakeValidationCode, WritesEveryTwoPlaceVersionAsWritten) {
    Random fillers(1);
    for (int hundredths = 0; hundredths < 1000; ++hundredths) {
        char written[16];
        std::snprintf(written, sizeof written, "%d.%02d", hundredths / 100, hundredths % 100);
        const float version = std::strtof(written, nullptr);
        EXPECT_EQ(makeValidationCode(1, 1, 1, version, fillers).substr(18, 4), written);
    }
}

TEST(MakeValidationCode, SaturatesResultsBeyondTheFieldsAndTheCodesStillVerify) {
    Random fillers(1);
    constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
    struct Case {
        std::int32_t score, level, pieces;
        const char* fields;
        std::int32_t shownScore, shownLevel, shownPieces;
    };
    const Case cases[] = {
        {10'000'000, 1, 10, "9999999x0001x0010", 9'999'999, 1, 10},
        {12'345'678, 10'000, 9'999, "9999999x9999x9999", 9'999'999, 9'999, 9'999},
        {500, 42, 10'001, "0000500x0042x9999", 500, 42, 9'999},
        {Max, Max, Max, "9999999x9999x9999", 9'999'999, 9'999, 9'999},
        {-1, -5, -10, "0000000x0000x0000", 0, 0, 0},
        {Min, Min, Min, "0000000x0000x0000", 0, 0, 0},
        {-20'000'000, 3, -1, "0000000x0003x0000", 0, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        const std::string code = makeValidationCode(c.score, c.level, c.pieces, Version, fillers);
        EXPECT_EQ(code.substr(0, 17), c.fields);
        const ValidationCheck check = checkValidationCode(code);
        ASSERT_TRUE(check.accepted) << check.reason;
        EXPECT_EQ(check.score, c.shownScore);
        EXPECT_EQ(check.level, c.shownLevel);
        EXPECT_EQ(check.piecesLeft, c.shownPieces);
    }
}

TEST(MakeValidationCode, WritesOnlyUpperCaseLettersFromPosition24On) {
    Random fillers(7);
    for (const std::int32_t score : {0, 1, 99, 123'456, 9'999'999}) {
        for (const std::int32_t level : {0, 1, 9, 50, 9'999}) {
            const std::string code = makeValidationCode(score, level, level % 37, Version, fillers);
            ASSERT_EQ(code.size(), ValidationCodeLength);
            for (std::size_t i = LettersStart; i < code.size(); ++i) {
                EXPECT_TRUE(code[i] >= 'A' && code[i] <= 'Z') << code << " at index " << i;
            }
        }
    }
}

// The fillers take the next 19 draws below 26 from the generator passed in, in increasing
// position order, and nothing else is drawn: the pieces dealt after a game ends come from the same
// generator.
TEST(MakeValidationCode, DrawsTheFillersFromTheGivenGeneratorInPositionOrder) {
    Random stream(2006);
    std::vector<std::uint32_t> draws;
    for (int i = 0; i < 20; ++i) {
        draws.push_back(stream.below(26));
    }

    Random fillers(2006);
    const std::string code = makeValidationCode(4321, 5, 3, Version, fillers);
    const std::uint32_t nextDraw = fillers.below(26);

    const std::vector<std::size_t> fillerIndexes = indexesOf(LetterKind::Filler);
    ASSERT_EQ(fillerIndexes.size(), 19u);
    for (std::size_t k = 0; k < fillerIndexes.size(); ++k) {
        EXPECT_EQ(code[fillerIndexes[k]], static_cast<char>('A' + draws[k])) << "filler " << k;
    }
    EXPECT_EQ(nextDraw, draws[19]);
}

TEST(MakeValidationCode, TwoCodesForOneResultDifferOnlyInTheFillers) {
    Random random(99);
    const std::string first = makeValidationCode(31'337, 8, 12, Version, random);
    const std::string second = makeValidationCode(31'337, 8, 12, Version, random);
    const std::vector<std::size_t> fillers = indexesOf(LetterKind::Filler);
    bool fillersDiffer = false;
    for (std::size_t i = 0; i < ValidationCodeLength; ++i) {
        const bool isFiller = std::find(fillers.begin(), fillers.end(), i) != fillers.end();
        if (isFiller) {
            fillersDiffer = fillersDiffer || first[i] != second[i];
        } else {
            EXPECT_EQ(first[i], second[i]) << "index " << i;
        }
    }
    EXPECT_TRUE(fillersDiffer);
}

// Every code the game makes verifies and states its result; every change of one digit, check
// letter or marker letter is caught; a changed filler is not a forgery.
TEST(CheckValidationCode, AcceptsMadeCodesAndCatchesEverySingleChange) {
    std::mt19937 results(12345);
    std::uniform_int_distribution<std::int32_t> scores(0, MaxCodeScore);
    std::uniform_int_distribution<std::int32_t> counts(0, MaxCodeCount);
    Random random(4242);
    const std::vector<std::size_t> fillers = indexesOf(LetterKind::Filler);
    std::vector<std::size_t> fixedLetters = indexesOf(LetterKind::Check);
    const std::vector<std::size_t> markers = indexesOf(LetterKind::Marker);
    fixedLetters.insert(fixedLetters.end(), markers.begin(), markers.end());

    for (int round = 0; round < 60; ++round) {
        // Small numbers too, so leading zeros get their share of changes.
        const std::int32_t score = round % 3 == 0 ? round : scores(results);
        const std::int32_t level = round % 2 == 0 ? round % 51 : counts(results);
        const std::int32_t pieces = counts(results) % (round % 4 == 0 ? 51 : 10'000);
        const std::string code = makeValidationCode(score, level, pieces, Version, random);
        SCOPED_TRACE(code);

        const ValidationCheck check = checkValidationCode(code);
        ASSERT_TRUE(check.accepted) << check.reason;
        EXPECT_EQ(check.score, score);
        EXPECT_EQ(check.level, level);
        EXPECT_EQ(check.piecesLeft, pieces);
        EXPECT_EQ(check.version, "2.06");

        for (std::size_t i = 0; i < LettersStart; ++i) {
            if (!isDigitIndex(i)) {
                continue;
            }
            for (char digit = '0'; digit <= '9'; ++digit) {
                if (digit == code[i]) {
                    continue;
                }
                std::string forged = code;
                forged[i] = digit;
                const ValidationCheck forgedCheck = checkValidationCode(forged);
                EXPECT_FALSE(forgedCheck.accepted) << "digit " << digit << " at index " << i;
                EXPECT_NE(forgedCheck.reason.find("check letter"), std::string::npos)
                    << forgedCheck.reason;
            }
        }
        for (char letter = 'A'; letter <= 'Z'; ++letter) {
            for (const std::size_t i : fixedLetters) {
                if (letter != code[i]) {
                    std::string forged = code;
                    forged[i] = letter;
                    EXPECT_FALSE(checkValidationCode(forged).accepted) << letter << " at " << i;
                }
            }
            for (const std::size_t i : fillers) {
                std::string refilled = code;
                refilled[i] = letter;
                const ValidationCheck refilledCheck = checkValidationCode(refilled);
                EXPECT_TRUE(refilledCheck.accepted) << refilledCheck.reason;
                EXPECT_EQ(refilledCheck.score, score);
            }
        }
    }
}

TEST(CheckValidationCode, StatesTheVersionAsWritten) {
    Random fillers(1);
    const ValidationCheck check = checkValidationCode(makeValidationCode(10, 2, 3, 1.15f, fillers));
    ASSERT_TRUE(check.accepted) << check.reason;
    EXPECT_EQ(check.version, "1.15");
}

TEST(CheckValidationCode, GivesAOneLineReasonForBadInput) {
    Random fillers(1);
    const std::string good = makeValidationCode(1234, 3, 7, Version, fillers);
    const std::size_t firstCheck = indexesOf(LetterKind::Check).front();
    const std::size_t firstMarker = indexesOf(LetterKind::Marker).front();
    const auto changed = [&good](std::size_t index, std::string_view by) {
        std::string text = good;
        return text.replace(index, 1, by);
    };
    std::string lowered = good;
    for (std::size_t i = LettersStart; i < lowered.size(); ++i) {
        lowered[i] = static_cast<char>(lowered[i] - 'A' + 'a');
    }

    struct Case {
        const char* name;
        std::string input;
        std::string reason;
    };
    const Case cases[] = {
        {"empty line", "", "empty"},
        {"Windows line end", good + "\r", "ends in a carriage return"},
        {"carriage return inside", changed(40, "\r"), "position 41: control character 0x0D"},
        {"tab", changed(0, "\t"), "position 1: control character 0x09"},
        {"zero byte", changed(60, std::string(1, '\0')), "position 61: control character 0x00"},
        {"non-ASCII byte", changed(50, "\xC3"), "position 51: non-ASCII byte 0xC3"},
        {"UTF-8 letter", changed(30, "\xC3\x84"), "position 31: non-ASCII byte 0xC3"},
        {"DEL", changed(100, "\x7F"), "position 101: control character 0x7F"},
        {"one character short", good.substr(0, 123), "123 characters; a code has 124"},
        {"one character long", good + "A", "125 characters; a code has 124"},
        {"leading space", " " + good, "125 characters"},
        {"digit fields only", good.substr(0, 17), "17 characters"},
        {"upper-case separator", changed(7, "X"), "position 8: expected 'x', found 'X'"},
        {"comma for point", changed(19, ","), "position 20: expected '.', found ','"},
        {"point for separator", changed(22, "."), "position 23: expected 'x', found '.'"},
        {"letter in the score", changed(2, "O"), "position 3: expected a digit, found 'O'"},
        {"space in the level", changed(9, " "), "position 10: expected a digit, found ' '"},
        {"separator in the version", changed(18, "x"), "position 19: expected a digit"},
        {"lower-case letters", lowered, "position 24: expected a letter A-Z, found '"},
        {"digit among the letters", changed(80, "7"), "position 81: expected a letter A-Z"},
        {"wrong check letter", changed(firstCheck, good[firstCheck] == 'A' ? "B" : "A"),
         "position " + std::to_string(firstCheck + 1) + ": check letter does not match"},
        {"wrong marker letter", changed(firstMarker, good[firstMarker] == 'A' ? "B" : "A"),
         "position " + std::to_string(firstMarker + 1) + ": wrong marker letter"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ValidationCheck check = checkValidationCode(c.input);
        EXPECT_FALSE(check.accepted);
        EXPECT_NE(check.reason.find(c.reason), std::string::npos) << check.reason;
        EXPECT_EQ(check.reason.find_first_of("\r\n"), std::string::npos) << check.reason;
    }
}

} // namespace
} // namespace orbolith

namespace orbolith {
namespace {

// Two copies started at one moment differ in their process id only; copies started one after
// another by a script may share it (a reused id) and differ by a few nanoseconds. Either way
// their seeds, and so their pieces and their codes' filler letters, must differ.
TEST(RandomSeed, TwoProgramsStartedAtOneMomentDrawDifferentFillers) {
    constexpr std::uint64_t Moment = 1'797'000'000'123'456'789ULL;
    struct Pair {
        std::uint64_t nanoseconds;
        std::uint64_t pid;
    };
    const std::vector<std::pair<Pair, Pair>> starts = {
        {{Moment, 4100}, {Moment, 4101}},
        {{Moment, 4100}, {Moment + 1, 4100}},
        {{Moment, 1}, {Moment, 1U << 16}},
        {{Moment, 4100}, {Moment + 1'000'000'000, 4100}}, // one second apart, as before
    };
    for (const auto& [first, second] : starts) {
        const std::uint64_t seedA = randomSeed(first.nanoseconds, first.pid);
        const std::uint64_t seedB = randomSeed(second.nanoseconds, second.pid);
        EXPECT_NE(seedA, seedB);
        Random fillersA(seedA);
        const ValidationCode codeA = makeValidationCode(1234, 3, 7, 2.06F, fillersA);
        Random fillersB(seedB);
        const ValidationCode codeB = makeValidationCode(1234, 3, 7, 2.06F, fillersB);
        EXPECT_NE(codeA, codeB) << "the same filler letters";
        EXPECT_TRUE(checkValidationCode(codeA).accepted);
        EXPECT_TRUE(checkValidationCode(codeB).accepted);
    }

    // A thousand copies started in the same nanosecond, with consecutive ids: all different.
    std::set<std::uint64_t> seeds;
    for (std::uint64_t pid = 30000; pid < 31000; ++pid) {
        seeds.insert(randomSeed(Moment, pid));
    }
    EXPECT_EQ(seeds.size(), 1000U);
}

} // namespace
} // namespace orbolith
