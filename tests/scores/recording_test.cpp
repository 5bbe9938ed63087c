// Recording a finished game: the store's values before and after, for the forms the game writes
// and for stored texts of forms it never writes.

#include "StoreTestSupport.h"

#include "scores/Recording.h"
#include "scores/SettingsStore.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orbolith::testing {
namespace {

// One row of the ten-row table as the store keeps it: the score text goes under "TopScore" plus
// the row number and the name under "TopName" plus the same number. The text is written as given,
// so a test can put in a form the game never makes.
struct Row {
    std::string score;
    std::optional<std::string> name; // none: no "TopName" value at all
};

// The top-10 values for rows 0, 1, ... in order.
StoreContents rows(const std::vector<Row>& table) {
    StoreContents contents;
    for (std::size_t i = 0; i < table.size(); ++i) {
        contents["TopScore" + std::to_string(i)] = table[i].score;
        // A row without a name gets no "TopName" key, which is not the same as an empty name:
        // {"0/1/10", ""} yields two values and {"0/1/10", nullopt} just one. The expected contents
        // below depend on that difference.
        if (table[i].name) {
            contents["TopName" + std::to_string(i)] = *table[i].name;
        }
    }
    return contents;
}

// Lays one set of values over another. For a name found in both, the value on the right wins, so
// the order of the operands matters: the full table plus rows({{"700", "Ann"}}) changes row 0 and
// keeps rows 1 to 9. The base is taken by value, so the caller's table stays as it was and can
// serve the next case.
StoreContents operator+(StoreContents base, const StoreContents& more) {
    for (const auto& [name, value] : more) {
        base[name] = value;
    }
    return base;
}

// What the scan leaves where a row was missing: the default score text and no name. Only moving a
// row down gives it an empty name, so a row that was filled in but not moved is expected in this
// form, and a moved one as {"0/1/10", ""}.
const Row Unfilled{"0/1/10", std::nullopt};

// A code as the game makes it; the letters do not matter to the recording.
std::string code(const char* digits) {
    return std::string(digits) + "x2.06x" + std::string(101, 'Q');
}

// The first four arguments are all integers, so swapping two of them still compiles. Score, level
// and pieces make up the row text, as in 57, 2, 14 giving "57/2/14", and the profile picks the
// "Code" value: profile 3 uses "Code3".
FinishedGame game(std::int32_t score, std::int32_t level, std::int32_t pieces, int profile,
                  const char* name, std::string madeCode) {
    return {score, level, pieces, profile, name, std::move(madeCode)};
}

struct Case {
    const char* what;
    StoreContents before;
    FinishedGame finished;
    // The whole contents expected afterwards, not just the changes, so values that must stay
    // untouched have to be listed here too.
    StoreContents after;
};

// Each test gets its own fixture object from GoogleTest, and with it a new folder and a counter
// starting at 0.
class RecordFinishedGame : public ::testing::Test {
protected:
    // Runs one case from start to end: fills a store, records the game and compares all that the
    // file then holds. Since whole contents are compared, a value too many fails the case just as
    // a wrong or missing one does.
    void check(const Case& c) {
        // Adds the case's description to a failure reported below; without it, each case of a
        // table would fail at the same line with nothing to tell them apart.
        SCOPED_TRACE(c.what);
        // The counter goes up before it is used, so the cases of one test write to 1.db, 2.db and
        // so on, and no case starts with values left by the one before.
        const fs::path file = folder / (std::to_string(++files) + ".db");
        SettingsStore store = openStore(file);
        writeContents(store, c.before);
        recordFinishedGame(store, c.finished);
        // Reads by path while the store is still open, so the recording has to have reached the
        // file by now and not just the open store's own view.
        EXPECT_EQ(readContents(file), c.after);
    }

    TempFolder folder;
    int files = 0;
};

TEST_F(RecordFinishedGame, firstGameEverFillsTheTableAndEntersRowZero) {
    const std::string made = code("0000057x0002x0014");
    // Row 0 starts as the default with score 0, and 57 is higher, so the game enters there. The
    // other nine rows are defaults that were moved down, hence their empty names.
    check({"empty store",
           {},
           game(57, 2, 14, 0, "User 1", made),
           StoreContents{{"Code0", made}} + rows({{"57/2/14", "User 1"},
                                                  {"0/1/10", ""},
                                                  {"0/1/10", ""},
                                                  {"0/1/10", ""},
                                                  {"0/1/10", ""},
                                                  {"0/1/10", ""},
                                                  {"0/1/10", ""},
                                                  {"0/1/10", ""},
                                                  {"0/1/10", ""},
                                                  {"0/1/10", ""}})});
}

TEST_F(RecordFinishedGame, keepsTheBestCodeUnlessTheNewScoreIsAtLeastAsHigh) {
    const std::string stored = code("0001200x0004x0003");
    // Every row holds 5000, above any score in these cases, so no game enters the table and the
    // best code is the only value that can change.
    const StoreContents table = rows({{"5000/9/1", "Zed"},
                                      {"5000/9/1", "Zed"},
                                      {"5000/9/1", "Zed"},
                                      {"5000/9/1", "Zed"},
                                      {"5000/9/1", "Zed"},
                                      {"5000/9/1", "Zed"},
                                      {"5000/9/1", "Zed"},
                                      {"5000/9/1", "Zed"},
                                      {"5000/9/1", "Zed"},
                                      {"5000/9/1", "Zed"}});
    // Same score field as the stored code but other level and piece fields, so the replaced text
    // can be told from the kept one when the scores tie at 1200.
    const std::string equal = code("0001200x0002x0007");
    const std::string lower = code("0001199x0009x0001");
    // Begins with the same text as the placeholder in the third case and differs by the tail that
    // code() adds, so the replacement shows although both scores are 0.
    const std::string none = code("0000000x0001x0010");
    const Case cases[] = {
        {"an equal score replaces the stored best", StoreContents{{"Code3", stored}} + table,
         game(1200, 2, 7, 3, "Dee", equal), StoreContents{{"Code3", equal}} + table},
        {"a lower score leaves it", StoreContents{{"Code3", stored}} + table,
         game(1199, 9, 1, 3, "Dee", lower), StoreContents{{"Code3", stored}} + table},
        {"the high-score window's placeholder is replaced even by a score of 0",
         StoreContents{{"Code3", "0000000x0001x0010"}} + table, game(0, 1, 10, 3, "Dee", none),
         StoreContents{{"Code3", none}} + table},
        {"another profile's best plays no part",
         StoreContents{{"Code2", code("9999999x0001x0001")}} + table,
         game(1, 1, 9, 3, "Dee", lower),
         StoreContents{{"Code2", code("9999999x0001x0001")}, {"Code3", lower}} + table},
    };
    for (const Case& c : cases) {
        check(c);
    }
}

TEST_F(RecordFinishedGame, entersTheTableBelowEveryRowWithTheSameOrAHigherScore) {
    // Rows 1 and 2 share the score 800, so a new 800 has to pass two equal rows and not just one.
    // The names all differ, so rows moved in the wrong order show up: copying from the top down
    // would repeat Dee in the rows below.
    const StoreContents table = rows({{"900/5/1", "Ann"},
                                      {"800/4/2", "Bob"},
                                      {"800/4/3", "Cy"},
                                      {"700/3/4", "Dee"},
                                      {"600/3/5", "Eve"},
                                      {"500/2/6", "Fay"},
                                      {"400/2/7", "Gus"},
                                      {"300/1/8", "Hal"},
                                      {"200/1/9", "Ida"},
                                      {"100/1/9", "Jo"}});
    // One code serves all the cases, whatever their score. The game with 150 points is still
    // expected as "150/6/1", so the row must come from the game's numbers, while the code is
    // stored as it was handed over.
    const std::string made = code("0000800x0006x0001");
    // The tables hold no best code for profile 1, so every case stores this one, even where the
    // game does not make the table, as with 100 against row 9's equal 100.
    const StoreContents best{{"Code1", made}};
    const Case cases[] = {
        {"800 goes below both rows of 800; rows 3-8 move down; row 9 is gone", table,
         game(800, 6, 1, 1, "New", made),
         best + rows({{"900/5/1", "Ann"},
                      {"800/4/2", "Bob"},
                      {"800/4/3", "Cy"},
                      {"800/6/1", "New"},
                      {"700/3/4", "Dee"},
                      {"600/3/5", "Eve"},
                      {"500/2/6", "Fay"},
                      {"400/2/7", "Gus"},
                      {"300/1/8", "Hal"},
                      {"200/1/9", "Ida"}})},
        {"higher than row 9 only: row 9 is overwritten, nothing moves", table,
         game(150, 6, 1, 1, "New", made),
         best + rows({{"900/5/1", "Ann"},
                      {"800/4/2", "Bob"},
                      {"800/4/3", "Cy"},
                      {"700/3/4", "Dee"},
                      {"600/3/5", "Eve"},
                      {"500/2/6", "Fay"},
                      {"400/2/7", "Gus"},
                      {"300/1/8", "Hal"},
                      {"200/1/9", "Ida"},
                      {"150/6/1", "New"}})},
        {"equal to row 9: no row changes", table, game(100, 6, 1, 1, "New", made), best + table},
        {"a new best of all at row 0", table, game(901, 6, 1, 1, "New", made),
         best + rows({{"901/6/1", "New"},
                      {"900/5/1", "Ann"},
                      {"800/4/2", "Bob"},
                      {"800/4/3", "Cy"},
                      {"700/3/4", "Dee"},
                      {"600/3/5", "Eve"},
                      {"500/2/6", "Fay"},
                      {"400/2/7", "Gus"},
                      {"300/1/8", "Hal"},
                      {"200/1/9", "Ida"}})},
        {"missing rows get their default during the scan, before anything moves",
         rows({{"900/5/1", "Ann"}}), game(0, 1, 10, 1, "New", made),
         best + rows({{"900/5/1", "Ann"},
                      Unfilled,
                      Unfilled,
                      Unfilled,
                      Unfilled,
                      Unfilled,
                      Unfilled,
                      Unfilled,
                      Unfilled,
                      Unfilled})},
        {"missing names move as empty texts", rows({{"900/5/1", std::nullopt}}),
         game(950, 6, 1, 1, "New", made),
         best + rows({{"950/6/1", "New"},
                      {"900/5/1", ""},
                      {"0/1/10", ""},
                      {"0/1/10", ""},
                      {"0/1/10", ""},
                      {"0/1/10", ""},
                      {"0/1/10", ""},
                      {"0/1/10", ""},
                      {"0/1/10", ""},
                      {"0/1/10", ""}})},
    };
    for (const Case& c : cases) {
        check(c);
    }
}

// Texts any player or administrator may have stored: whatever cannot be read counts as 0.
TEST_F(RecordFinishedGame, readsStoredTextsOfAnyFormSafely) {
    const std::string made = code("0000500x0003x0002");
    // 1,048,576 digits, far more than any integer type holds.
    const std::string huge(1 << 20, '9');
    // Ten equal rows: moving them down by one gives the same rows again, so a case needs to spell
    // out only the top rows that differ.
    const StoreContents rest = rows({{"0/1/10", "Nobody"},
                                     {"0/1/10", "Nobody"},
                                     {"0/1/10", "Nobody"},
                                     {"0/1/10", "Nobody"},
                                     {"0/1/10", "Nobody"},
                                     {"0/1/10", "Nobody"},
                                     {"0/1/10", "Nobody"},
                                     {"0/1/10", "Nobody"},
                                     {"0/1/10", "Nobody"},
                                     {"0/1/10", "Nobody"}});
    const auto withRows = [&](const std::vector<Row>& top) { return rest + rows(top); };
    // A value starting with "int:" stands for one stored as an integer instead of a text. Rows
    // that count as 0 still move down with their stored text unchanged, as "7oo/2/1" does. The row
    // of 12345678 must be read in full: its first seven digits alone, 1234567, would put it below
    // 9999999. The short code "00009" reads as 9, so a score of 8 does not replace it, yet 8 still
    // enters the table above the zeros.
    const Case cases[] = {
        {"a row without '/' is its score: 700 stays above 500", withRows({{"700", "Ann"}}),
         game(500, 3, 2, 0, "New", made),
         StoreContents{{"Code0", made}} + withRows({{"700", "Ann"}, {"500/3/2", "New"}})},
        {"a row with a leading '/' reads past it", withRows({{"/700/2/1", "Ann"}}),
         game(500, 3, 2, 0, "New", made),
         StoreContents{{"Code0", made}} + withRows({{"/700/2/1", "Ann"}, {"500/3/2", "New"}})},
        {"letters in a score count as 0 and the row is passed", withRows({{"7oo/2/1", "Ann"}}),
         game(500, 3, 2, 0, "New", made),
         StoreContents{{"Code0", made}} + withRows({{"500/3/2", "New"}, {"7oo/2/1", "Ann"}})},
        {"a megabyte of digits counts as 0, without overflow, and moves down whole",
         withRows({{huge, "Ann"}}), game(500, 3, 2, 0, "New", made),
         StoreContents{{"Code0", made}} + withRows({{"500/3/2", "New"}, {huge, "Ann"}})},
        {"a score beyond seven digits is read whole", withRows({{"12345678/80/1", "Ann"}}),
         game(9999999, 3, 2, 0, "New", made),
         StoreContents{{"Code0", made}} +
             withRows({{"12345678/80/1", "Ann"}, {"9999999/3/2", "New"}})},
        {"a row stored as an integer is replaced by the default", withRows({{"int:900", "Ann"}}),
         game(500, 3, 2, 0, "New", made),
         StoreContents{{"Code0", made}} + withRows({{"500/3/2", "New"}, {"0/1/10", "Ann"}})},
        {"a name stored as an integer moves down as an empty text",
         withRows({{"400/1/1", "int:5"}}), game(500, 3, 2, 0, "New", made),
         StoreContents{{"Code0", made}} + withRows({{"500/3/2", "New"}, {"400/1/1", ""}})},
        {"a best code with letters in its score counts as 0 and is replaced",
         StoreContents{{"Code0", "00x0900x0001x0001"}} + rest, game(500, 3, 2, 0, "New", made),
         StoreContents{{"Code0", made}} + withRows({{"500/3/2", "New"}})},
        {"a best code shorter than its fields is read as far as it goes",
         StoreContents{{"Code0", "00009"}} + rest, game(8, 3, 2, 0, "New", made),
         StoreContents{{"Code0", "00009"}} + withRows({{"8/3/2", "New"}})},
        {"a best code stored as an integer counts as none",
         StoreContents{{"Code0", "int:9999999"}} + rest, game(500, 3, 2, 0, "New", made),
         StoreContents{{"Code0", made}} + withRows({{"500/3/2", "New"}})},
    };
    for (const Case& c : cases) {
        check(c);
    }
}

// Checks that the recording joins a transaction its caller has already opened and does not commit
// by itself.
TEST_F(RecordFinishedGame, isOneTransactionEvenInsideTheCallersOne) {
    const fs::path file = folder / "nested.db";
    SettingsStore store = openStore(file);
    {
        StoreTransaction handler(store);
        // A write of the caller's own, so that the final check covers both this value and those of
        // the recording.
        store.writeInteger("LastUser", 1);
        recordFinishedGame(store, game(57, 2, 14, 0, "Ann", code("0000057x0002x0014")));
        // The handler gives up: the recording inside it goes too.
    }
    // If the recording had committed on its own, "Code0" and the table rows would still be in the
    // file here.
    EXPECT_TRUE(readContents(file).empty());
}

} // namespace
} // namespace orbolith::testing
