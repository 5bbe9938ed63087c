// The upgrades of a ranking made by an older orbolith-ranking, on SQLite and PostgreSQL alike:
// the tables as that version made them, filled as it filled them, then opened by this build, which
// brings them to the present version keeping every entry, its rank and its hidden mark.

#include "RankingTestSupport.h"
#include "TestDatabase.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace orbolith::ranking {
namespace {

using testing::addOne;
using testing::codeFor;
using testing::entryFor;
using testing::namesOf;
using testing::StoreKind;
using testing::TestDatabase;

class StoreUpgradeTest : public ::testing::TestWithParam<StoreKind> {
protected:
    std::unique_ptr<RankingStore> open() { return openRankingStore(db_.address()); }
    [[nodiscard]] bool sqlite() const { return GetParam() == StoreKind::Sqlite; }

    TestDatabase db_{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(, StoreUpgradeTest, testing::BothStores, testing::storeKindName);

// The tables exactly as version 1 of orbolith-ranking made them.
constexpr std::string_view SqliteVersion1 = R"sql(
CREATE TABLE schema_version (version INTEGER NOT NULL);
CREATE TABLE entries (
    id INTEGER PRIMARY KEY,
    code TEXT NOT NULL UNIQUE,
    name TEXT NOT NULL,
    score INTEGER NOT NULL,
    level INTEGER NOT NULL,
    pieces_left INTEGER NOT NULL,
    version TEXT NOT NULL,
    submitted_at TEXT NOT NULL
);
CREATE INDEX entries_by_rank ON entries (score DESC, level DESC, pieces_left ASC, id ASC);
INSERT INTO schema_version (version) VALUES (1);
PRAGMA journal_mode=WAL;
)sql";

constexpr std::string_view PostgresVersion1 = R"sql(
CREATE TABLE schema_version (version integer NOT NULL);
CREATE TABLE entries (
    id bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    code text NOT NULL UNIQUE,
    name text NOT NULL,
    score integer NOT NULL,
    level integer NOT NULL,
    pieces_left integer NOT NULL,
    version text NOT NULL,
    submitted_at text NOT NULL,
    batch bigint NOT NULL
);
CREATE INDEX entries_by_rank ON entries ((-score), (-level), pieces_left, id);
CREATE INDEX entries_by_batch ON entries (batch);
CREATE TABLE ranking_changes (changes bigint NOT NULL);
INSERT INTO ranking_changes VALUES (0);
INSERT INTO schema_version (version) VALUES (1);
)sql";

TEST_P(StoreUpgradeTest, UpgradesAVersion1RankingKeepingEveryEntry) {
    (void)db_.query(std::string(sqlite() ? SqliteVersion1 : PostgresVersion1));
    struct Old {
        std::string code;
        std::string name;
        int score;
        std::string at;
    };
    // Two codes of one result under one name were two entries then; both stay.
    const Old old[] = {
        {codeFor(300, 2, 4), "Bea", 300, "2026-01-02T00:00:00Z"},
        {codeFor(900, 3, 1), "Al", 900, "2026-01-01T00:00:00Z"},
        {codeFor(300, 2, 4), "Bea", 300, "2026-01-03T00:00:00Z"},
        {codeFor(50, 1, 9), "Cy", 50, "2026-01-04T00:00:00Z"},
    };
    for (std::size_t i = 0; i < std::size(old); ++i) {
        const Old& o = old[i];
        const NewEntry e = entryFor(o.code, o.name);
        (void)db_.query("INSERT INTO entries (code, name, score, level, pieces_left, version,"
                        " submitted_at" +
                        std::string(sqlite() ? "" : ", batch") + ") VALUES ('" + o.code + "', '" +
                        o.name + "', " + std::to_string(e.score) + ", " + std::to_string(e.level) +
                        ", " + std::to_string(e.piecesLeft) + ", '" + e.version + "', '" + o.at +
                        "'" + (sqlite() ? "" : ", 1") + ")");
    }
    if (!sqlite()) {
        (void)db_.query("UPDATE ranking_changes SET changes = 1");
    }

    auto store = open();
    EXPECT_EQ(db_.query("SELECT version FROM schema_version"), std::vector<std::string>{"3"});
    EXPECT_EQ(store->entryCount(), 4);
    const auto page = store->leaders(0, 50);
    EXPECT_EQ(namesOf(page), (std::vector<std::string>{"Al", "Bea", "Bea", "Cy"}));
    for (std::size_t i = 0; i < std::size(old); ++i) {
        const auto id = db_.query("SELECT id FROM entries WHERE code = '" + old[i].code + "'");
        ASSERT_EQ(id.size(), 1U) << old[i].name;
        const auto shown = std::find_if(page.begin(), page.end(), [&](const RankedEntry& r) {
            return std::to_string(r.entry.id) == id[0];
        });
        ASSERT_NE(shown, page.end()) << old[i].name;
        EXPECT_EQ(shown->entry.submittedAt, old[i].at);
        EXPECT_EQ(shown->entry.score, old[i].score);
        EXPECT_EQ(store->rankOf(shown->entry), shown->rank);
    }

    // After the upgrade, the same result under the same name is the first of those entries;
    // the old codes are still their own entries.
    const AddResult repeat = addOne(*store, entryFor(codeFor(300, 2, 4), "Bea"));
    EXPECT_FALSE(repeat.created);
    EXPECT_EQ(repeat.entry.submittedAt, "2026-01-02T00:00:00Z");
    const AddResult oldCode = addOne(*store, entryFor(old[2].code, "Other"));
    EXPECT_FALSE(oldCode.created);
    EXPECT_EQ(oldCode.entry.submittedAt, "2026-01-03T00:00:00Z");
    const AddResult fresh = addOne(*store, entryFor(codeFor(600, 2, 2), "Dee"));
    EXPECT_TRUE(fresh.created);
    EXPECT_EQ(store->rankOf(fresh.entry), 2);
    EXPECT_TRUE(store->setHidden(repeat.entry.id, true).changed);
    EXPECT_EQ(store->entryCount(), 4);

    store.reset();
    auto again = open();
    EXPECT_EQ(again->entryCount(), 4) << "an upgraded ranking opens as it is";
    EXPECT_EQ(db_.query("SELECT count(*) FROM entries"), std::vector<std::string>{"5"});
}

// What version 2 added to version 1's tables, as it added them.
constexpr std::string_view SqliteVersion2Additions = R"sql(
ALTER TABLE entries ADD COLUMN hidden INTEGER NOT NULL DEFAULT 0;
ALTER TABLE entries ADD COLUMN batch INTEGER NOT NULL DEFAULT 1;
ALTER TABLE entries ADD COLUMN unique_result INTEGER;
CREATE UNIQUE INDEX entries_one_per_result
    ON entries (score, level, pieces_left, version, name, unique_result);
CREATE INDEX entries_by_batch ON entries (batch);
CREATE TABLE ranking_changes (changes INTEGER NOT NULL);
INSERT INTO ranking_changes (changes) VALUES (1);
CREATE TABLE submission_limits (
    address TEXT PRIMARY KEY,
    times TEXT NOT NULL,
    last_at INTEGER NOT NULL
);
UPDATE schema_version SET version = 2;
)sql";

constexpr std::string_view PostgresVersion2Additions = R"sql(
ALTER TABLE entries ADD COLUMN hidden boolean NOT NULL DEFAULT false;
ALTER TABLE entries ADD COLUMN unique_result boolean;
CREATE UNIQUE INDEX entries_one_per_result
    ON entries (score, level, pieces_left, version, name, unique_result);
CREATE TABLE submission_limits (
    address text PRIMARY KEY,
    times text NOT NULL,
    last_at bigint NOT NULL
);
CREATE FUNCTION admit_submission(who text, per_minute integer) RETURNS integer
LANGUAGE plpgsql AS $body$
DECLARE
    now_ms bigint := (extract(epoch FROM clock_timestamp()) * 1000)::bigint;
    recent bigint[];
BEGIN
    PERFORM set_config('synchronous_commit', 'off', true);
    INSERT INTO submission_limits (address, times, last_at) VALUES (who, '', 0)
        ON CONFLICT (address) DO NOTHING;
    SELECT string_to_array(s.times, ',')::bigint[] INTO recent
        FROM submission_limits AS s WHERE s.address = who FOR UPDATE;
    recent := ARRAY(SELECT t FROM unnest(recent) AS t
                    WHERE t <= now_ms AND now_ms - t < 60000 ORDER BY t);
    IF cardinality(recent) < per_minute THEN
        UPDATE submission_limits SET times = array_to_string(recent || now_ms, ','),
            last_at = now_ms WHERE address = who;
        RETURN 0;
    END IF;
    RETURN least(60, greatest(1, ceil((recent[1] + 60000 - now_ms) / 1000.0)::integer));
END
$body$;
UPDATE schema_version SET version = 2;
)sql";

TEST_P(StoreUpgradeTest, UpgradesAVersion2RankingKeepingEveryEntryRankAndHiddenMark) {
    (void)db_.query(std::string(sqlite() ? SqliteVersion1 : PostgresVersion1));
    (void)db_.query(std::string(sqlite() ? SqliteVersion2Additions : PostgresVersion2Additions));
    struct Old {
        std::string code;
        std::string name;
        bool hidden;
        bool uniqueResult; // false: a repeat of a result that version 1 stored, kept
        int batch;
    };
    const Old old[] = {
        {codeFor(900, 3, 1), "Al", false, true, 1},
        {codeFor(9'000'000, 99, 0), "Forger", true, true, 4},
        {codeFor(300, 2, 4), "Bea", false, true, 1},
        {codeFor(300, 2, 4), "Bea", false, false, 1},
        {codeFor(300, 2, 9), "Cy", false, true, 2},
        {codeFor(300, 1, 0), "Hid", true, true, 3},
        {codeFor(50, 1, 9), "Dee", false, true, 3},
    };
    for (std::size_t i = 0; i < std::size(old); ++i) {
        const Old& o = old[i];
        const NewEntry e = entryFor(o.code, o.name);
        const std::string flag = sqlite() ? (o.hidden ? "1" : "0") : (o.hidden ? "true" : "false");
        const std::string unique = o.uniqueResult ? (sqlite() ? "1" : "true") : "NULL";
        (void)db_.query("INSERT INTO entries (code, name, score, level, pieces_left, version,"
                        " submitted_at, hidden, batch, unique_result) VALUES ('" +
                        o.code + "', '" + o.name + "', " + std::to_string(e.score) + ", " +
                        std::to_string(e.level) + ", " + std::to_string(e.piecesLeft) + ", '" +
                        e.version + "', '2026-02-0" + std::to_string(i + 1) + "T00:00:00Z', " +
                        flag + ", " + std::to_string(o.batch) + ", " + unique + ")");
    }
    (void)db_.query("UPDATE ranking_changes SET changes = 4");
    (void)db_.query("INSERT INTO submission_limits (address, times, last_at) VALUES"
                    " ('192.0.2.7', '1', 1)");
    const auto rows = [this] {
        return db_.query("SELECT id || ' ' || code || ' ' || name || ' ' || submitted_at || ' ' ||"
                         " CASE WHEN hidden THEN 'hidden' ELSE 'shown' END FROM entries"
                         " ORDER BY id");
    };
    const auto before = rows();
    ASSERT_EQ(before.size(), std::size(old));

    auto store = open();
    EXPECT_EQ(db_.query("SELECT version FROM schema_version"), std::vector<std::string>{"3"});
    EXPECT_EQ(rows(), before) << "every entry kept as it was, hidden ones hidden";
    EXPECT_EQ(store->entryCount(), 5);
    const auto page = store->leaders(0, 50);
    EXPECT_EQ(namesOf(page), (std::vector<std::string>{"Al", "Bea", "Bea", "Cy", "Dee"}));
    for (const RankedEntry& r : page) {
        EXPECT_EQ(store->rankOf(r.entry), r.rank) << r.entry.name;
    }
    EXPECT_GE(store->changeMark(), 4) << "the change counter goes on from where it was";
    EXPECT_EQ(db_.query("SELECT count(*) FROM games"), std::vector<std::string>{"0"});

    // The hidden marks hold: the forgery's code and result stay off; shown again, it ranks first.
    const AddResult forgery = addOne(*store, entryFor(old[1].code, "Forger"));
    EXPECT_FALSE(forgery.created);
    EXPECT_TRUE(forgery.entry.hidden);
    EXPECT_TRUE(store->setHidden(forgery.entry.id, false).changed);
    EXPECT_EQ(store->rankOf(forgery.entry), 1);
    EXPECT_EQ(store->entryCount(), 6);
    // The games of version 3 go in beside the entries.
    const NewGame game{"a replay", "Eve", 700, 2, 3, std::nullopt};
    EXPECT_TRUE(store->addGames(std::span(&game, 1), "2026-03-01T00:00:00Z").at(0).created);
    EXPECT_EQ(store->gameCount(), 1);

    store.reset();
    auto again = open();
    EXPECT_EQ(again->entryCount(), 6) << "an upgraded ranking opens as it is";
    EXPECT_EQ(again->gameCount(), 1);
}

} // namespace
} // namespace orbolith::ranking
