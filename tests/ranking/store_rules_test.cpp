// What the stores keep and refuse, on SQLite and PostgreSQL alike: hidden entries, one entry per
// result and name, the submission limit shared by processes, the schema versions they open,
// upgrade or refuse (the upgrades themselves: store_upgrade_test.cpp). Two stores on one database
// stand for two server processes.

#include "RankingTestSupport.h"
#include "TestDatabase.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace orbolith::ranking {
namespace {

using testing::addOne;
using testing::codeFor;
using testing::entryFor;
using ::testing::HasSubstr;
using testing::namesOf;
using testing::readBytes;
using testing::StoreKind;
using testing::TestDatabase;

class StoreRulesTest : public ::testing::TestWithParam<StoreKind> {
protected:
    std::unique_ptr<RankingStore> open() { return openRankingStore(db_.address()); }

    // What the database holds, to tell that a refused open changed nothing: the file's bytes,
    // or PostgreSQL's tables and columns with the schema version.
    std::string snapshot() const {
        if (GetParam() == StoreKind::Sqlite) {
            return readBytes(db_.folder() / "ranking.db");
        }
        std::string all;
        for (const auto& row :
             db_.query("SELECT c.relname || '.' || a.attname FROM pg_attribute a JOIN pg_class c ON"
                       " c.oid = a.attrelid JOIN pg_namespace n ON n.oid = c.relnamespace WHERE"
                       " n.nspname = 'public' AND a.attnum > 0 ORDER BY 1")) {
            all += row + "\n";
        }
        for (const auto& row : db_.query("SELECT version::text FROM schema_version")) {
            all += "version " + row + "\n";
        }
        return all;
    }

    TestDatabase db_{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(, StoreRulesTest, testing::BothStores, testing::storeKindName);

TEST_P(StoreRulesTest, AHiddenEntryLeavesEveryProcessAndTheRanksCloseUp) {
    auto one = open();
    auto two = open();
    const NewEntry top = entryFor(codeFor(900, 5, 1), "top");
    const NewEntry middle = entryFor(codeFor(500, 5, 1), "middle");
    const NewEntry low = entryFor(codeFor(100, 5, 1), "low");
    addOne(*one, top);
    const StoredEntry hiddenOne = addOne(*one, middle).entry;
    const StoredEntry lowOne = addOne(*one, low).entry;
    EXPECT_EQ(two->rankOf(lowOne), 3) << "the second process has read the entries";
    const std::int64_t markBefore = two->changeMark();

    const HideResult hidden = one->setHidden(hiddenOne.id, true);
    EXPECT_TRUE(hidden.found);
    EXPECT_TRUE(hidden.changed);
    EXPECT_EQ(hidden.entry.name, "middle");
    EXPECT_NE(two->changeMark(), markBefore) << "cached pages must be made again";
    EXPECT_EQ(two->entryCount(), 2);
    EXPECT_EQ(two->rankOf(lowOne), 2);
    EXPECT_EQ(namesOf(two->leaders(0, 50)), (std::vector<std::string>{"top", "low"}));
    EXPECT_EQ(db_.query("SELECT count(*) FROM entries"), std::vector<std::string>{"3"})
        << "a hidden entry stays in the database";

    // Sending the code again, or another code of the same result under the same name, brings
    // nothing back: the answer is the hidden entry.
    const std::vector<NewEntry> again{middle, entryFor(codeFor(500, 5, 1), "middle")};
    for (const AddResult& r : two->addEntries(again, "2026-03-02T00:00:00Z")) {
        EXPECT_FALSE(r.created);
        EXPECT_TRUE(r.entry.hidden);
        EXPECT_EQ(r.entry.id, hiddenOne.id);
    }
    EXPECT_EQ(one->entryCount(), 2);
    EXPECT_EQ(one->leaders(0, 50).size(), 2U);
    EXPECT_FALSE(two->setHidden(hiddenOne.id, true).changed) << "already hidden";

    const HideResult shown = two->setHidden(hiddenOne.id, false);
    EXPECT_TRUE(shown.changed);
    EXPECT_FALSE(shown.entry.hidden);
    EXPECT_EQ(one->entryCount(), 3);
    EXPECT_EQ(one->rankOf(lowOne), 3);
    EXPECT_EQ(namesOf(one->leaders(0, 50)), (std::vector<std::string>{"top", "middle", "low"}));

    EXPECT_FALSE(one->setHidden(hiddenOne.id + 100, true).found);
}

TEST_P(StoreRulesTest, KeepsOneEntryPerResultAndName) {
    auto store = open();
    // Four codes of one result: the game draws their filler letters afresh each time.
    std::vector<std::string> codes;
    for (int i = 0; i < 4; ++i) {
        codes.push_back(codeFor(4200, 7, 3));
    }
    ASSERT_NE(codes[0], codes[1]);
    ASSERT_NE(codes[1], codes[2]);
    const std::vector<NewEntry> batch{
        entryFor(codes[0], "Ann"), entryFor(codes[1], "Ann"), entryFor(codes[0], "Bob"),
        entryFor(codes[2], "Bob"), entryFor(codes[3], "ann"),
    };
    const auto results = store->addEntries(batch, "2026-03-01T00:00:00Z");
    ASSERT_EQ(results.size(), batch.size());
    EXPECT_TRUE(results[0].created);
    EXPECT_FALSE(results[1].created) << "the same result and name";
    EXPECT_EQ(results[1].entry.id, results[0].entry.id);
    EXPECT_FALSE(results[2].created) << "a code already sent keeps its first name";
    EXPECT_EQ(results[2].entry.name, "Ann");
    EXPECT_TRUE(results[3].created) << "the same result under another name";
    EXPECT_TRUE(results[4].created) << "names differ in case";
    EXPECT_EQ(results[4].entry.name, "ann");

    // codes[1] made no entry of its own: under Bob it is Bob's result, already stored.
    const auto later = addOne(*store, entryFor(codes[1], "Bob"));
    EXPECT_FALSE(later.created);
    EXPECT_EQ(later.entry.id, results[3].entry.id);
    EXPECT_EQ(later.entry.submittedAt, "2026-03-01T00:00:00Z");
    EXPECT_TRUE(addOne(*store, entryFor(codeFor(4200, 7, 2), "Ann")).created) << "another result";
    EXPECT_EQ(store->entryCount(), 4);
    EXPECT_EQ(db_.query("SELECT count(*) FROM entries"), std::vector<std::string>{"4"});
}

TEST_P(StoreRulesTest, ProcessesCountTheSubmissionLimitTogether) {
    auto one = open();
    auto two = open();
    EXPECT_EQ(one->admitSubmission("10.0.0.1", 3), 0);
    EXPECT_EQ(two->admitSubmission("10.0.0.1", 3), 0);
    EXPECT_EQ(one->admitSubmission("10.0.0.1", 3), 0);
    for (auto* store : {two.get(), one.get()}) {
        const int wait = store->admitSubmission("10.0.0.1", 3);
        EXPECT_GE(wait, 59);
        EXPECT_LE(wait, 60);
    }
    EXPECT_EQ(two->admitSubmission("10.0.0.2", 3), 0) << "addresses are counted apart";
    EXPECT_EQ(one->admitSubmission("10.0.0.1", 0), 0) << "0 is no limit";
}

// /healthz's trial write goes through the insert of a submission on the current tables, and
// leaves no trace: no entry, no change for the pages, no submission counted.
TEST_P(StoreRulesTest, TheTrialWriteSucceedsAndLeavesNothingBehind) {
    auto one = open();
    auto two = open();
    const StoredEntry kept = addOne(*one, entryFor(codeFor(400, 3, 2), "kept")).entry;
    EXPECT_EQ(one->admitSubmission("10.0.0.3", 2), 0);
    const std::int64_t mark = two->changeMark();
    for (int trial = 0; trial < 2; ++trial) {
        EXPECT_EQ(one->writeProblem(std::chrono::milliseconds(500)), "");
        EXPECT_EQ(two->writeProblem(std::chrono::milliseconds(500)), "");
    }
    EXPECT_EQ(two->changeMark(), mark);
    EXPECT_EQ(db_.query("SELECT count(*) FROM entries"), std::vector<std::string>{"1"});
    EXPECT_EQ(two->entryCount(), 1);
    EXPECT_EQ(two->rankOf(kept), 1);
    EXPECT_EQ(one->admitSubmission("10.0.0.3", 2), 0) << "the trials counted no submission";
    EXPECT_GT(two->admitSubmission("10.0.0.3", 2), 0);
}

TEST_P(StoreRulesTest, OpensOnlyTheSchemaVersionsItKnows) {
    open().reset();
    if (GetParam() == StoreKind::Postgres) {
        (void)db_.query("ALTER TABLE schema_version ALTER COLUMN version TYPE bigint");
    }
    struct Case {
        std::string version;
        std::string message;
    };
    const Case refused[] = {
        {"4294967297", "schema version 4294967297, newer than the version 3"},
        {"999999999999", "schema version 999999999999, newer than the version 3"},
        {"4", "schema version 4, newer than the version 3"},
        {"0", "schema version 0, which no orbolith-ranking writes"},
        {"-1", "schema version -1, which no orbolith-ranking writes"},
        {"-4294967295", "schema version -4294967295, which no orbolith-ranking writes"},
    };
    for (const Case& c : refused) {
        (void)db_.query("UPDATE schema_version SET version = " + c.version);
        const std::string before = snapshot();
        try {
            open();
            ADD_FAILURE() << "version " << c.version << " was opened";
        } catch (const StoreError& e) {
            EXPECT_EQ(e.kind(), StoreError::Kind::Refused) << c.version;
            EXPECT_THAT(e.what(), HasSubstr(c.message));
        }
        EXPECT_EQ(snapshot(), before) << "version " << c.version << " was changed";
    }
    (void)db_.query("UPDATE schema_version SET version = 3");
    EXPECT_NO_THROW(open());
}

TEST_P(StoreRulesTest, RefusesARankingWithoutItsTablesBeforeChangingAnything) {
    const std::string sql = GetParam() == StoreKind::Sqlite
                                ? "CREATE TABLE schema_version (version INTEGER NOT NULL)"
                                : "CREATE TABLE schema_version (version integer NOT NULL)";
    (void)db_.query(sql);
    (void)db_.query("INSERT INTO schema_version VALUES (2)");
    const std::string before = snapshot();
    try {
        open();
        ADD_FAILURE() << "a ranking without entries was opened";
    } catch (const StoreError& e) {
        EXPECT_EQ(e.kind(), StoreError::Kind::Refused) << "final: not worth waiting for";
        EXPECT_THAT(e.what(), HasSubstr("no table entries"));
    }
    EXPECT_EQ(snapshot(), before);
    if (GetParam() == StoreKind::Sqlite) {
        EXPECT_EQ(db_.query("PRAGMA journal_mode"), std::vector<std::string>{"delete"})
            << "the file was switched to WAL";
    }
}

TEST_P(StoreRulesTest, AModerationCommandMakesNoRankingWhereThereIsNone) {
    try {
        (void)openRankingStore(db_.address(), StoreOpening::ExistingOnly);
        ADD_FAILURE() << "opened a ranking that is not there";
    } catch (const StoreError& e) {
        EXPECT_EQ(e.kind(), StoreError::Kind::Refused);
    }
    if (GetParam() == StoreKind::Sqlite) {
        EXPECT_FALSE(std::filesystem::exists(db_.folder() / "ranking.db"));
    } else {
        EXPECT_EQ(db_.query("SELECT count(*) FROM pg_tables WHERE schemaname = 'public'"),
                  std::vector<std::string>{"0"});
    }
}

} // namespace
} // namespace orbolith::ranking
