// Every value of the key through its caller pattern: its default, and whether it is written back;
// and what the high-score window reads and writes.

#include "StoreTestSupport.h"

#include "scores/HighScores.h"
#include "scores/SettingsValues.h"

#include <gtest/gtest.h>

#include <string>

namespace orbolith::testing {
namespace {

// The store stays open for the whole test, while contents() goes by the path and so sees what has
// reached the file. Members are destroyed in reverse order, which closes the store before its
// folder goes.
class SettingsValues : public ::testing::Test {
protected:
    TempFolder folder;
    fs::path file = folder / "registry.db";
    SettingsStore store = openStore(file);

    // In these maps "int:5" stands for the integer 5 and a value without the prefix for a text, so
    // a comparison of contents checks the kind as well.
    void seed(const StoreContents& contents) { writeContents(store, contents); }
    StoreContents contents() const { return readContents(file); }
};

TEST_F(SettingsValues, lastUserFallsBackToZeroAndWritesItBack) {
    // The profiles are numbered 0 to 7. 8 and -1 are the nearest integers outside and are treated
    // like a missing value or a text: 0 is selected and stored as an integer.
    const struct {
        const char* what;
        StoreContents before;
        int selected;
        StoreContents after;
    } cases[] = {
        {"stored 5", {{"LastUser", "int:5"}}, 5, {{"LastUser", "int:5"}}},
        {"stored 7", {{"LastUser", "int:7"}}, 7, {{"LastUser", "int:7"}}},
        {"missing", {}, 0, {{"LastUser", "int:0"}}},
        {"text", {{"LastUser", "5"}}, 0, {{"LastUser", "int:0"}}},
        {"8", {{"LastUser", "int:8"}}, 0, {{"LastUser", "int:0"}}},
        {"negative", {{"LastUser", "int:-1"}}, 0, {{"LastUser", "int:0"}}},
    };
    for (const auto& c : cases) {
        // A file for each case, named after its label, so that no case finds the rows of an
        // earlier one.
        const fs::path caseFile = folder / (std::string(c.what) + ".db");
        SettingsStore caseStore = openStore(caseFile);
        writeContents(caseStore, c.before);
        EXPECT_EQ(readLastUser(caseStore), c.selected) << c.what;
        EXPECT_EQ(readContents(caseFile), c.after) << c.what;
    }
}

TEST_F(SettingsValues, aWindowPositionNeedsBothValuesAndIsNeverWrittenBack) {
    using P = std::optional<WindowPosition>;
    // Positions are given as top, then left. A negative left is valid, but 2147483647, the largest
    // 32-bit integer, is rejected although it is stored as a proper integer. One bad half discards
    // the whole pair.
    const struct {
        const char* what;
        StoreContents before;
        P position;
    } cases[] = {
        {"both", {{"HighsTop", "int:120"}, {"HighsLeft", "int:-30"}}, WindowPosition{120, -30}},
        {"top only", {{"HighsTop", "int:120"}}, std::nullopt},
        {"left only", {{"HighsLeft", "int:40"}}, std::nullopt},
        {"left as text", {{"HighsTop", "int:120"}, {"HighsLeft", "40"}}, std::nullopt},
        {"off any screen", {{"HighsTop", "int:2147483647"}, {"HighsLeft", "int:0"}}, std::nullopt},
        {"the game window's pair is another pair",
         {{"MainTop", "int:1"}, {"MainLeft", "int:2"}},
         std::nullopt},
    };
    for (const auto& c : cases) {
        const fs::path caseFile = folder / (std::string(c.what) + ".db");
        SettingsStore caseStore = openStore(caseFile);
        writeContents(caseStore, c.before);
        const P read = readWindowPosition(caseStore, HighsWindowPosition);
        EXPECT_EQ(read.has_value(), c.position.has_value()) << c.what;
        // The fields are compared only if both sides have a position. A mismatch has already
        // failed above and must not lead to reading an empty optional.
        if (read && c.position) {
            EXPECT_EQ(read->top, c.position->top) << c.what;
            EXPECT_EQ(read->left, c.position->left) << c.what;
        }
        // Rejected values stay as they were, unlike "LastUser", which is repaired when it is read.
        EXPECT_EQ(readContents(caseFile), c.before) << c.what;
    }
    writeWindowPosition(store, MainWindowPosition, {15, 25});
    // The cases above used files of their own, so the fixture's store holds just this pair.
    EXPECT_EQ(contents(), (StoreContents{{"MainTop", "int:15"}, {"MainLeft", "int:25"}}));
}

TEST_F(SettingsValues, stringsWithDefaultReplaceMissingEmptyAndIntegerValues) {
    // Covers a usable text, an empty one and an integer; "TopScore3" is left out on purpose as the
    // missing value.
    seed({{"TopScore0", "57/2/14"}, {"TopScore1", ""}, {"TopScore2", "int:3"}});
    EXPECT_EQ(readStringWithDefault(store, "TopScore0", "0/1/10"), "57/2/14");
    EXPECT_EQ(readStringWithDefault(store, "TopScore1", "0/1/10"), "0/1/10");
    EXPECT_EQ(readStringWithDefault(store, "TopScore2", "0/1/10"), "0/1/10");
    EXPECT_EQ(readStringWithDefault(store, "TopScore3", "0/1/10"), "0/1/10");
    // Each default handed out is also stored, and the integer 3 gives way to a text. Only the
    // usable value stays as it was.
    EXPECT_EQ(contents(), (StoreContents{{"TopScore0", "57/2/14"},
                                         {"TopScore1", "0/1/10"},
                                         {"TopScore2", "0/1/10"},
                                         {"TopScore3", "0/1/10"}}));
}

TEST_F(SettingsValues, stringsWithoutDefaultReadEmptyAndWriteNothing) {
    seed({{"Sound", "07"}, {"Code1", "int:1"}});
    EXPECT_EQ(readStringOrEmpty(store, "Sound"), "07");
    EXPECT_EQ(readStringOrEmpty(store, "Code0"), "");
    // An integer under a text's name reads as empty here, where readString itself throws for the
    // wrong kind.
    EXPECT_EQ(readStringOrEmpty(store, "Code1"), "");
    // "Code0" has not been created and "Code1" is still an integer.
    EXPECT_EQ(contents(), (StoreContents{{"Sound", "07"}, {"Code1", "int:1"}}));
}

TEST_F(SettingsValues, profileNamesGetTheirDefaultsAndAreShownCleanAndCut) {
    // "Name1" and "Name2" are missing. "Name5" consists of control characters only, so nothing of
    // it is left to show and it counts as empty.
    seed({{"Name0", "Ann"},
          {"Name3", ""},
          {"Name4", "Bartholomew"},
          {"Name5", "\x01\x02"},
          {"Name6", "int:6"},
          {"Name7", "Zo\ne"}});
    const auto names = readProfileNames(store);
    // A name is stripped of control characters and cut to eight: "Bartholomew" becomes "Bartholo",
    // and the line break disappears from "Zoe".
    EXPECT_EQ(names,
              (std::array<std::string, ProfileSlots>{"Ann", "User 2", "User 3", "User 4",
                                                     "Bartholo", "User 6", "User 7", "Zoe"}));
    // Only slots that fell back to a default are written. The stored forms of "Name4" and "Name7"
    // differ from what is shown and are left alone.
    EXPECT_EQ(contents(), (StoreContents{{"Name0", "Ann"},
                                         {"Name1", "User 2"},
                                         {"Name2", "User 3"},
                                         {"Name3", "User 4"},
                                         {"Name4", "Bartholomew"},
                                         {"Name5", "User 6"},
                                         {"Name6", "User 7"},
                                         {"Name7", "Zo\ne"}}))
        << "a long name is only shown cut; it is written cut at the next accepted close";
}

TEST_F(SettingsValues, valueNamesCarryOneIndexDigit) {
    EXPECT_EQ(indexedName(NameBase, 0), "Name0");
    EXPECT_EQ(indexedName(TopScoreBase, 9), "TopScore9");
    // Slots count from 0 but default names from 1, so slot 7 is "User 8".
    EXPECT_EQ(defaultProfileName(7), "User 8");
}

TEST_F(SettingsValues, theTopTenShowsDefaultsAndWritesThemBack) {
    // A score text holds score, level and pieces left, separated by slashes. The seeds are a good
    // row, one with empty fields and an escape character in its name, and one with a million
    // digits for a score.
    seed({{"TopScore0", "57/2/14"},
          {"TopName0", "Ann"},
          {"TopScore1", "/9//"},
          {"TopName1", "\x1b[2JWipe"},
          {"TopScore2", std::string(1 << 20, '1') + "/x/3"}});
    const TopTenTable table = readTopTen(store);
    // Joins the four shown fields with a bar, so that an empty field stays visible in the
    // comparison.
    const auto row = [&](std::size_t i) {
        const TopTenRow& r = table[i];
        return r.name + "|" + r.score + "|" + r.level + "|" + r.piecesLeft;
    };
    EXPECT_EQ(row(0), "Ann|57|2|14");
    // The leading slash of "/9//" does not count as an empty score: 9 is the score, and level and
    // pieces left are empty.
    EXPECT_EQ(row(1), "[2JWipe|9||");
    // The oversized number and the "x" each become 0 on their own, while the readable 3 is kept.
    EXPECT_EQ(row(2), "Nobody|0|0|3");
    for (std::size_t i = 3; i < table.size(); ++i) {
        EXPECT_EQ(row(i), "Nobody|0|1|10");
    }
    const StoreContents after = contents();
    // Ten names and ten scores: reading the table has filled in all the missing ones.
    EXPECT_EQ(after.size(), 20U);
    EXPECT_EQ(after.at("TopName2"), "Nobody");
    EXPECT_EQ(after.at("TopScore9"), "0/1/10");
    EXPECT_EQ(after.at("TopScore1"), "/9//") << "a stored row is never rewritten";
}

TEST_F(SettingsValues, aBestGameIsShownFromItsCodeAndAMissingOneIsWrittenAsNone) {
    // The fields of a code are separated by "x": 0001234, 0003 and 0007 give score 1234, level 3
    // and 7 pieces left.
    seed({{"Code2", "0001234x0003x0007x2.06xABC"}, {"Code4", "garbage"}});
    const BestGame best = readBestGame(store, 2);
    EXPECT_TRUE(best.exists());
    EXPECT_EQ(best.fields.score, 1234);
    EXPECT_EQ(best.fields.level, 3);
    EXPECT_EQ(best.fields.piecesLeft, 7);

    const BestGame none = readBestGame(store, 5);
    EXPECT_FALSE(none.exists());
    // The code written for an empty slot spells out score 0, level 1 and 10 pieces left, the same
    // numbers as the default row "0/1/10".
    EXPECT_EQ(contents().at("Code5"), "0000000x0001x0010");
    // An unreadable code counts as no best game and does not throw.
    EXPECT_FALSE(readBestGame(store, 4).exists());

    // The code comes back whole, including the part after the three numbers that are shown.
    EXPECT_EQ(readBestCode(store, 2), "0001234x0003x0007x2.06xABC");
    EXPECT_EQ(readBestCode(store, 6), "");
}

TEST_F(SettingsValues, theHighScoreWindowsCloseWritesItsPositionAndAllEightNames) {
    // "Name0" has to be replaced, and "Code0" shows that the close leaves other values of the key
    // alone.
    seed({{"Name0", "Old"}, {"Code0", "keep"}});
    saveHighsWindow(store, {40, 50}, {"A", "B", "C", "D", "E", "F", "G", "H"});
    EXPECT_EQ(contents(), (StoreContents{{"Code0", "keep"},
                                         {"HighsTop", "int:40"},
                                         {"HighsLeft", "int:50"},
                                         {"Name0", "A"},
                                         {"Name1", "B"},
                                         {"Name2", "C"},
                                         {"Name3", "D"},
                                         {"Name4", "E"},
                                         {"Name5", "F"},
                                         {"Name6", "G"},
                                         {"Name7", "H"}}));
}

} // namespace
} // namespace orbolith::testing
