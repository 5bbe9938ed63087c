// The stores, SQLite and PostgreSQL: rank order, one entry per code, the schema version check,
// and pages of entries and of games read from the index.

#include "RankingTestSupport.h"
#include "TestDatabase.h"
#include "ranking/PostgresStore.h"
#include "ranking/RankIndex.h"
#include "ranking/SqliteStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sys/fsuid.h>
#include <thread>
#include <unistd.h>

namespace orbolith::ranking {
namespace {

using testing::codeFor;
using testing::entryFor;
using ::testing::HasSubstr;
using testing::StoreKind;
using testing::TempFolder;
using testing::TestDatabase;

using testing::readBytes;

// Runs `sql` on the file with a connection of its own and returns the first column of each row.
std::vector<std::string> query(const std::filesystem::path& path, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    std::vector<std::string> rows;
    sqlite3_exec(
        db, sql.c_str(),
        [](void* out, int columns, char** values, char**) {
            auto* list = static_cast<std::vector<std::string>*>(out);
            list->push_back(columns > 0 && values[0] != nullptr ? values[0] : "");
            return 0;
        },
        &rows, nullptr);
    sqlite3_close(db);
    return rows;
}

class SqliteStoreTest : public ::testing::Test {
protected:
    std::filesystem::path file() const { return folder_.path() / "ranking.db"; }
    std::unique_ptr<RankingStore> open() { return openRankingStore("sqlite:" + file().string()); }

    TempFolder folder_;
};

// The same behaviour on either store.
class RankingStoreTest : public ::testing::TestWithParam<StoreKind> {
protected:
    std::unique_ptr<RankingStore> open() { return openRankingStore(db_.address()); }

    TestDatabase db_{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(, RankingStoreTest, testing::BothStores, testing::storeKindName);

TEST_P(RankingStoreTest, RanksByScoreThenLevelThenFewerPiecesThenEarlierArrival) {
    auto store = open();
    // Arrival order; the name tells the expected rank.
    const std::vector<NewEntry> arrivals{
        entryFor(codeFor(500, 3, 4), "r5"), entryFor(codeFor(900, 2, 9), "r1"),
        entryFor(codeFor(500, 4, 9), "r3"), entryFor(codeFor(500, 3, 2), "r4"),
        entryFor(codeFor(500, 3, 4), "r6"), entryFor(codeFor(0, 1, 10), "r7"),
        entryFor(codeFor(500, 4, 0), "r2"),
    };
    for (const auto& e : arrivals) {
        store->addEntries(std::span(&e, 1), "2026-01-01T00:00:00Z");
    }
    const auto page = store->leaders(0, 50);
    ASSERT_EQ(page.size(), arrivals.size());
    for (std::size_t i = 0; i < page.size(); ++i) {
        EXPECT_EQ(page[i].rank, static_cast<std::int64_t>(i + 1));
        EXPECT_EQ(page[i].entry.name, "r" + std::to_string(i + 1));
        EXPECT_EQ(store->rankOf(page[i].entry), page[i].rank) << page[i].entry.name;
    }
    const auto second = store->leaders(5, 50);
    ASSERT_EQ(second.size(), 2U);
    EXPECT_EQ(second[0].rank, 6);
    EXPECT_EQ(second[0].entry.name, "r6");
    EXPECT_EQ(store->entryCount(), 7);
}

TEST_P(RankingStoreTest, KeepsOneEntryPerCodeUnderTheFirstName) {
    auto store = open();
    const std::string code = codeFor(1234, 3, 7);
    const std::vector<NewEntry> batch{entryFor(code, "first"), entryFor(code, "second")};
    const auto results = store->addEntries(batch, "2026-01-01T00:00:00Z");
    ASSERT_EQ(results.size(), 2U);
    EXPECT_TRUE(results[0].created);
    EXPECT_FALSE(results[1].created);
    EXPECT_EQ(results[1].entry.id, results[0].entry.id);
    EXPECT_EQ(results[1].entry.name, "first");

    const NewEntry again = entryFor(code, "third");
    const auto later = store->addEntries(std::span(&again, 1), "2026-02-01T00:00:00Z");
    EXPECT_FALSE(later[0].created);
    EXPECT_EQ(later[0].entry.name, "first");
    EXPECT_EQ(later[0].entry.submittedAt, "2026-01-01T00:00:00Z");
    EXPECT_EQ(store->entryCount(), 1);
}

TEST_P(RankingStoreTest, RanksEntriesThatAnotherConnectionWrote) {
    auto reader = open();
    auto writer = open();
    const NewEntry low = entryFor(codeFor(100, 1, 1), "low");
    const auto first = writer->addEntries(std::span(&low, 1), "2026-01-01T00:00:00Z");
    EXPECT_EQ(reader->rankOf(first[0].entry), 1);
    const NewEntry high = entryFor(codeFor(900, 1, 1), "high");
    const auto second = writer->addEntries(std::span(&high, 1), "2026-01-01T00:00:00Z");
    EXPECT_EQ(reader->rankOf(first[0].entry), 2);
    EXPECT_EQ(reader->rankOf(second[0].entry), 1);
    EXPECT_EQ(reader->entryCount(), 2);
}

TEST_P(RankingStoreTest, StoresNamesAsGivenAndSurvivesReopening) {
    const std::string hostile = "x'); DROP TABLE entries;--";
    {
        auto store = open();
        const NewEntry e = entryFor(codeFor(10, 1, 3), hostile);
        store->addEntries(std::span(&e, 1), "2026-01-01T00:00:00Z");
    }
    auto store = open();
    const auto page = store->leaders(0, 10);
    ASSERT_EQ(page.size(), 1U);
    EXPECT_EQ(page[0].entry.name, hostile);
    if (GetParam() == StoreKind::Sqlite) {
        EXPECT_EQ(db_.query("PRAGMA integrity_check"), std::vector<std::string>{"ok"});
    }
}

TEST_P(RankingStoreTest, RefusesANewerSchemaAndLeavesItAsItIs) {
    open().reset();
    (void)db_.query("UPDATE schema_version SET version = 7");
    try {
        open();
        FAIL() << "a newer schema was opened";
    } catch (const StoreError& e) {
        EXPECT_EQ(e.kind(), StoreError::Kind::Refused);
        EXPECT_THAT(e.what(), HasSubstr("schema version 7"));
        EXPECT_THAT(e.what(), HasSubstr("newer"));
    }
    EXPECT_EQ(db_.query("SELECT version FROM schema_version"), std::vector<std::string>{"7"});
}

TEST_P(RankingStoreTest, RefusesADatabaseWhoseEntriesAreNotTheRankings) {
    (void)db_.query("CREATE TABLE entries (who TEXT, what TEXT)");
    try {
        open();
        FAIL() << "a foreign database was opened";
    } catch (const StoreError& e) {
        EXPECT_EQ(e.kind(), StoreError::Kind::Refused);
        EXPECT_THAT(e.what(), HasSubstr("not a ranking database"));
    }
    EXPECT_EQ(db_.query("SELECT count(*) FROM entries"), std::vector<std::string>{"0"});
}

// Two stores on one database stand for two server processes: the same code sent to both at the
// same moment is one entry, and both answer with it.
TEST_P(RankingStoreTest, TwoWritersSendingTheSameCodesMakeOneEntryEach) {
    auto first = open();
    auto second = open();
    constexpr int Codes = 60;
    std::vector<NewEntry> forward;
    for (int i = 0; i < Codes; ++i) {
        forward.push_back(entryFor(codeFor(1000 + i, 1 + i % 9, i % 5), "a" + std::to_string(i)));
    }
    // The second writer sends the same codes in the opposite order, under other names.
    std::vector<NewEntry> backward(forward.rbegin(), forward.rend());
    for (auto& e : backward) {
        e.name = "b";
    }
    // Indexed like `forward`.
    std::vector<AddResult> fromFirst(Codes);
    std::vector<AddResult> fromSecond(Codes);
    for (int round = 0; round < Codes; round += 10) {
        std::thread a([&] {
            const auto r = first->addEntries(std::span(forward).subspan(round, 10), "t");
            for (std::size_t k = 0; k < r.size(); ++k) {
                fromFirst[round + k] = r[k];
            }
        });
        const int from = Codes - round - 10;
        const auto r = second->addEntries(std::span(backward).subspan(from, 10), "t");
        for (std::size_t k = 0; k < r.size(); ++k) {
            fromSecond[Codes - 1 - (from + static_cast<int>(k))] = r[k];
        }
        a.join();
    }
    int created = 0;
    for (int i = 0; i < Codes; ++i) {
        EXPECT_NE(fromFirst[i].entry.id, 0) << i;
        EXPECT_EQ(fromFirst[i].entry.id, fromSecond[i].entry.id) << i;
        EXPECT_EQ(fromFirst[i].entry.name, fromSecond[i].entry.name) << i;
        created += (fromFirst[i].created ? 1 : 0) + (fromSecond[i].created ? 1 : 0);
    }
    EXPECT_EQ(created, Codes) << "each code is created exactly once";
    EXPECT_EQ(first->entryCount(), Codes);
    EXPECT_EQ(second->leaders(0, 100).size(), static_cast<std::size_t>(Codes));
}

// Pages of games are read through the rank index from their first game on: each page is its
// slice of the whole order, across ties of score, level and pieces left, and past games another
// process has hidden.
TEST_P(RankingStoreTest, EveryPageOfGamesIsItsSliceOfTheRankOrder) {
    auto store = open();
    auto other = open();
    std::vector<NewGame> games;
    for (int i = 0; i < 40; ++i) {
        games.push_back({"replay " + std::to_string(i), "p" + std::to_string(i),
                         i % 3 == 0 ? 500 : 300, 2 + i % 2, (i / 2) % 2 == 0 ? 1 : 4,
                         std::nullopt});
    }
    const auto added = store->addGames(games, "2026-03-01T00:00:00Z");
    ASSERT_EQ(store->gameCount(), 40);
    for (const int hidden : {0, 7, 8, 39}) {
        ASSERT_TRUE(other->setGameHidden(added.at(hidden).game.id, true).changed);
    }
    std::vector<StoredGame> expected;
    for (const GameAddResult& a : added) {
        if (a.game.id != added[0].game.id && a.game.id != added[7].game.id &&
            a.game.id != added[8].game.id && a.game.id != added[39].game.id) {
            expected.push_back(a.game);
        }
    }
    std::sort(expected.begin(), expected.end(), [](const StoredGame& a, const StoredGame& b) {
        return RankIndex::keyOf(a.score, a.level, a.piecesLeft, a.id) <
               RankIndex::keyOf(b.score, b.level, b.piecesLeft, b.id);
    });
    EXPECT_EQ(store->gameCount(), 36);
    for (const auto& [offset, limit] :
         {std::pair{0, 50}, {0, 7}, {7, 7}, {13, 5}, {30, 7}, {35, 3}}) {
        const auto page = store->gameLeaders(offset, limit);
        const std::size_t size = std::min<std::size_t>(limit, expected.size() - offset);
        ASSERT_EQ(page.size(), size) << "offset " << offset;
        for (std::size_t i = 0; i < size; ++i) {
            EXPECT_EQ(page[i].rank, offset + static_cast<std::int64_t>(i) + 1);
            EXPECT_EQ(page[i].game.id, expected[offset + i].id)
                << "offset " << offset << " + " << i;
        }
    }
    EXPECT_TRUE(store->gameLeaders(36, 10).empty()) << "past the last game";
}

TEST_F(SqliteStoreTest, ReadsLeadersFromTheIndexWithoutSorting) {
    auto store = open();
    std::string plan;
    sqlite3* db = nullptr;
    sqlite3_open(file().c_str(), &db);
    sqlite3_stmt* s = nullptr;
    const std::string explain = "EXPLAIN QUERY PLAN " + std::string(LeadersQuery);
    ASSERT_EQ(sqlite3_prepare_v2(db, explain.c_str(), -1, &s, nullptr), SQLITE_OK);
    sqlite3_bind_int(s, 1, 50);
    sqlite3_bind_int(s, 2, 0);
    while (sqlite3_step(s) == SQLITE_ROW) {
        plan += reinterpret_cast<const char*>(sqlite3_column_text(s, 3));
        plan += "\n";
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    EXPECT_THAT(plan, HasSubstr("entries_by_rank"));
    EXPECT_THAT(plan, ::testing::Not(HasSubstr("TEMP B-TREE")));
}

TEST_F(SqliteStoreTest, RefusesANewerSchemaAndLeavesTheFileAsItIs) {
    open().reset();
    query(file(), "UPDATE schema_version SET version = 7");
    const std::string before = readBytes(file());
    try {
        open();
        FAIL() << "a newer schema was opened";
    } catch (const StoreError& e) {
        EXPECT_EQ(e.kind(), StoreError::Kind::Refused);
        EXPECT_THAT(e.what(), HasSubstr("schema version 7"));
        EXPECT_THAT(e.what(), HasSubstr("newer"));
    }
    EXPECT_EQ(readBytes(file()), before);
}

TEST_F(SqliteStoreTest, RefusesFilesThatAreNoRankingDatabase) {
    { std::ofstream(file()) << "just some text, not a database at all, long enough to tell"; }
    EXPECT_THROW(open(), StoreError);
    std::filesystem::remove(file());

    query(file(), "CREATE TABLE settings (key TEXT, value)");
    try {
        open();
        FAIL() << "a foreign database was opened";
    } catch (const StoreError& e) {
        EXPECT_THAT(e.what(), HasSubstr("not a ranking database"));
    }
    EXPECT_EQ(query(file(), "SELECT count(*) FROM sqlite_schema"), std::vector<std::string>{"1"});
}

TEST_F(SqliteStoreTest, RefusesAFileItCannotWriteInsteadOfServingItReadOnly) {
    open().reset();
    std::filesystem::permissions(file(), std::filesystem::perms::owner_read |
                                             std::filesystem::perms::group_read |
                                             std::filesystem::perms::others_read);
    // The folder stays writable, so that SQLite could open the file for reading alone.
    std::filesystem::permissions(folder_.path(), std::filesystem::perms::others_all,
                                 std::filesystem::perm_options::add);
    // Root writes whatever the file's mode says; this thread reaches files as "nobody" instead.
    const bool asRoot = ::geteuid() == 0;
    if (asRoot) {
        ::setfsgid(65534);
        ::setfsuid(65534);
    }
    try {
        open();
        ADD_FAILURE() << "a read-only file was opened for a server that could store nothing";
    } catch (const StoreError& e) {
        EXPECT_EQ(e.kind(), StoreError::Kind::Refused);
        EXPECT_THAT(e.what(), HasSubstr("cannot be written"));
    }
    if (asRoot) {
        ::setfsuid(0);
        ::setfsgid(0);
    }
}

TEST(PostgresStoreTest, ReadsLeadersAndRanksFromTheIndexWithoutSorting) {
    TestDatabase db(StoreKind::Postgres);
    (void)openRankingStore(db.address());
    // A planner facing a tiny table prefers to scan it; tell it to use an index where it can.
    const std::string prefix = "SET enable_seqscan = off; EXPLAIN ";
    std::string leaders = std::string(PostgresLeadersQuery);
    leaders.replace(leaders.find("$1"), 2, "50").replace(leaders.find("$2"), 2, "0");
    std::string plan;
    for (const auto& line : db.query(prefix + leaders)) {
        plan += line + "\n";
    }
    EXPECT_THAT(plan, HasSubstr("entries_by_rank"));
    EXPECT_THAT(plan, ::testing::Not(HasSubstr("Sort")));
    std::string rankPlan;
    for (const auto& line : db.query(prefix + "SELECT count(*) FROM entries WHERE ((-score), "
                                              "(-level), pieces_left, id) < (-5, -1, 3, 10)")) {
        rankPlan += line + "\n";
    }
    EXPECT_THAT(rankPlan, HasSubstr("entries_by_rank"));
}

TEST(PostgresStoreTest, SaysWhenTheServerCannotBeReachedAndHidesThePassword) {
    TempFolder folder;
    const std::string uri = "postgresql://ranker:hunter2@/ranking?host=" + folder.path().string();
    try {
        (void)openRankingStore(uri);
        FAIL() << "opened a database that is not there";
    } catch (const StoreError& e) {
        EXPECT_EQ(e.kind(), StoreError::Kind::Unavailable) << "worth waiting for";
        EXPECT_THAT(e.what(), HasSubstr("cannot reach the ranking database"));
        EXPECT_THAT(e.what(), ::testing::Not(HasSubstr("hunter2")));
    }
    const std::pair<std::string, std::string> hidden[] = {
        {"postgresql://u:pw@db.example/r", "postgresql://u:***@db.example/r"},
        {"postgres://u@db/r?password=pw&sslmode=require",
         "postgres://u@db/r?password=***&sslmode=require"},
        {"postgresql:///r?host=/run/postgresql", "postgresql:///r?host=/run/postgresql"},
    };
    for (const auto& [given, shown] : hidden) {
        EXPECT_EQ(withoutPassword(given), shown);
    }
}

TEST_F(SqliteStoreTest, RefusesAddressesItCannotUse) {
    const std::pair<std::string, std::string> cases[] = {
        {"sqlite:" + (folder_.path() / "missing" / "r.db").string(), "does not exist"},
        {"mysql://localhost/ranking", "unknown database address"},
        {"sqlite:", "unknown database address"},
    };
    for (const auto& [address, message] : cases) {
        try {
            (void)openRankingStore(address);
            ADD_FAILURE() << address << " was opened";
        } catch (const StoreError& e) {
            EXPECT_THAT(e.what(), HasSubstr(message)) << address;
        }
    }
}

} // namespace
} // namespace orbolith::ranking
