// The readers of stored texts, fed the forms the game writes and the ones it never does.

#include "scores/StoredText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace orbolith {
namespace {

TEST(ReadNumberField, readsOnlyPlainDigitRunsThatFit32Bits) {
    const struct {
        std::string field;
        std::int32_t value;
    } cases[] = {
        {"0", 0},
        {"57", 57},
        {"0001234", 1234},
        {"2147483647", 2147483647},
        {"2147483648", 0},  // one more than fits
        {"99999999999", 0}, // eleven digits
        {"00000000057", 0}, // overlong, even with a small value
        {std::string(1 << 20, '9'), 0},
        {"", 0},
        {"-5", 0},
        {"+5", 0},
        {" 5", 0},
        {"5 ", 0},
        {"12a4", 0},
        {"0x1F", 0},
        {std::string("1\0"
                     "2",
                     3),
         0},
        {"\xd9\xa3", 0}, // an Arabic-Indic digit is not a decimal digit here
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readNumberField(c.field), c.value) << c.field.substr(0, 20);
    }
}

TEST(ReadCodeFields, readsScoreLevelAndPiecesFromTheirPositions) {
    const struct {
        std::string code;
        std::int32_t score, level, pieces;
    } cases[] = {
        {"0001234x0003x0007x2.06xABCDEFGHIJ", 1234, 3, 7},
        {"0000000x0001x0010", 0, 1, 10},
        {"9999999x9999x9999", 9999999, 9999, 9999},
        {"0001234x0003x00", 1234, 3, 0}, // cut inside the pieces field: what is there
        {"0001234x000", 1234, 0, 0},     // cut inside the level field
        {"00012", 12, 0, 0},             // cut inside the score
        {"", 0, 0, 0},
        {"00a1234x0003x0007", 0, 3, 7},    // a letter in the score
        {"-001234x0003x0007", 0, 3, 7},    // a sign
        {"0001234/0003/0007", 1234, 3, 7}, // other separators do not matter
        {"0001234x00 3x0007", 1234, 0, 7}, // a blank in the level
        {std::string(1 << 20, '8'), 8888888, 8888, 8888},
    };
    for (const auto& c : cases) {
        const CodeFields fields = readCodeFields(c.code);
        EXPECT_EQ(fields.score, c.score) << c.code.substr(0, 20);
        EXPECT_EQ(fields.level, c.level) << c.code.substr(0, 20);
        EXPECT_EQ(fields.piecesLeft, c.pieces) << c.code.substr(0, 20);
    }
}

TEST(ReadTopScoreRow, splitsAtSlashesSkippingEmptyFields) {
    using F = std::optional<std::int32_t>;
    const struct {
        std::string text;
        F score, level, pieces;
    } cases[] = {
        {"57/2/14", 57, 2, 14},
        {"0/1/10", 0, 1, 10},
        {"/57//2///14/", 57, 2, 14},            // empty fields separate nothing
        {"57/2", 57, 2, std::nullopt},          // a field not there stays empty
        {"57", 57, std::nullopt, std::nullopt}, // no "/" at all
        {"", std::nullopt, std::nullopt, std::nullopt},
        {"////", std::nullopt, std::nullopt, std::nullopt},
        {"57/2/14/99/1", 57, 2, 14},        // fields past the third are ignored
        {"12345678/50/3", 12345678, 50, 3}, // a score past the code's seven digits
        {"abc/2/14", 0, 2, 14},             // a field that is there but unreadable
        {"57/x/-1", 57, 0, 0},
        {std::string(1 << 20, '9') + "/2/14", 0, 2, 14},
        {std::string(1 << 20, '/') + "5", 5, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        const TopScoreRow row = readTopScoreRow(c.text);
        EXPECT_EQ(row.score, c.score) << c.text.substr(0, 20);
        EXPECT_EQ(row.level, c.level) << c.text.substr(0, 20);
        EXPECT_EQ(row.piecesLeft, c.pieces) << c.text.substr(0, 20);
    }
}

TEST(FormatTopScoreRow, writesTheNumbersWithoutLeadingZeros) {
    EXPECT_EQ(formatTopScoreRow(57, 2, 14), "57/2/14");
    EXPECT_EQ(formatTopScoreRow(0, 1, 10), "0/1/10");
    EXPECT_EQ(formatTopScoreRow(12345678, 100, 0), "12345678/100/0");
}

TEST(DisplayName, cleansAndCutsToEightCharacters) {
    const struct {
        std::string stored;
        std::string shown;
    } cases[] = {
        {"User 1", "User 1"},
        {"Annabelle", "Annabell"},          // cut to eight
        {"J\xc3\xbcrgen", "J\xc3\xbcrgen"}, // UTF-8 kept: Jürgen
        {"J\xfcrgen", "J\xc3\xbcrgen"},     // a Latin-1 byte read as its character
        {"\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e\xe3\x81\xae\xe5\x90\x8d\xe5\x89\x8d\xe3\x81\xa7"
         "\xe3\x81\x99", // nine CJK characters: eight kept
         "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e\xe3\x81\xae\xe5\x90\x8d\xe5\x89\x8d\xe3\x81\xa7"
         "\xe3\x81\x99"},
        {"Ann\nBob", "AnnBob"}, // a line break removed
        {"\t\x01"
         "A\x7f"
         "b\x1b[31m",
         "Ab[31m"}, // control characters removed
        {"A\xc2\x85"
         "B",
         "AB"}, // a C1 control (NEL) removed
        {"\xe2\x80\xae"
         "evil",
         "evil"}, // a right-to-left override removed
        {"A\xe2\x80\x8b"
         "B\xef\xbb\xbf",
         "AB"}, // zero-width space and BOM removed
        {std::string("Ann\0Bob", 7), "AnnBob"},
        {"\xc0\xaf", "\xc3\x80\xc2\xaf"},     // an overlong form: two Latin-1 bytes
        {"\xed\xa0\x80", "\xc3\xad\xc2\xa0"}, // a surrogate: Latin-1 bytes, the C1 one
                                              // (0x80) removed
        {"\xf0\x9f\x8e\xae"
         "Game",
         "\xf0\x9f\x8e\xae"
         "Game"},                 // four-byte character kept
        {"\xe2\x82", "\xc3\xa2"}, // a cut sequence: Latin-1, C1 removed
        {"", ""},
        {std::string(1 << 20, 'A'), "AAAAAAAA"},
        {std::string(1 << 20, '\n') + "Zed", "Zed"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(displayName(c.stored), c.shown) << c.stored.substr(0, 20);
    }
}

TEST(IsProfileIndex, acceptsZeroToSevenOnly) {
    EXPECT_TRUE(isProfileIndex(0));
    EXPECT_TRUE(isProfileIndex(7));
    EXPECT_FALSE(isProfileIndex(8));
    EXPECT_FALSE(isProfileIndex(-1));
    EXPECT_FALSE(isProfileIndex(std::int64_t{1} << 32));
}

} // namespace
} // namespace orbolith
