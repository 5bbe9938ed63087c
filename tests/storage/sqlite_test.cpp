#include "storage/Sqlite.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace orbolith::sqlite {
namespace {

Database openMemory() {
    Database db;
    EXPECT_EQ(open(":memory:", SQLITE_OPEN_READWRITE, db), SQLITE_OK);
    return db;
}

void run(sqlite3* db, std::string_view sql) {
    ASSERT_EQ(execute(db, sql), SQLITE_OK) << sqlite3_errmsg(db);
}

std::int64_t count(sqlite3* db, std::string_view sql) {
    Statement statement;
    EXPECT_EQ(prepare(db, sql, statement), SQLITE_OK) << sqlite3_errmsg(db);
    const StatementUse use(statement.get());
    EXPECT_EQ(sqlite3_step(statement.get()), SQLITE_ROW);
    return sqlite3_column_int64(statement.get(), 0);
}

// A connection closed with sqlite3_close (not _v2) refuses with SQLITE_BUSY while any statement
// on it is unfinalised, so a clean close proves every statement was finalised.
TEST(SqliteStatement, IsFinalisedOnEveryPath) {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    {
        Statement kept;
        ASSERT_EQ(prepare(raw, "SELECT 1", kept), SQLITE_OK);
    }
    EXPECT_THROW(
        {
            Statement thrown;
            ASSERT_EQ(prepare(raw, "SELECT 2", thrown), SQLITE_OK);
            throw std::runtime_error("the caller fails with the statement open");
        },
        std::runtime_error);
    Statement refused;
    EXPECT_EQ(prepare(raw, "SELECT FROM nowhere", refused), SQLITE_ERROR);
    EXPECT_EQ(refused, nullptr);
    Statement replaced;
    ASSERT_EQ(prepare(raw, "SELECT 3", replaced), SQLITE_OK);
    EXPECT_EQ(prepare(raw, "no sql at all", replaced), SQLITE_ERROR);
    EXPECT_EQ(replaced, nullptr);
    EXPECT_EQ(sqlite3_next_stmt(raw, nullptr), nullptr);
    EXPECT_EQ(sqlite3_close(raw), SQLITE_OK);
}

TEST(SqliteOpen, KeepsTheFailedHandleForItsMessage) {
    Database db;
    const std::string path =
        (std::filesystem::path(testing::TempDir()) / "no-such-folder" / "x.db").string();
    EXPECT_EQ(open(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, db), SQLITE_CANTOPEN);
    ASSERT_NE(db, nullptr);
    EXPECT_STRNE(sqlite3_errmsg(db.get()), "");
}

TEST(SqliteBind, TextIsCopiedKeptWholeAndNeverNull) {
    const Database db = openMemory();
    run(db.get(), "CREATE TABLE t (i INTEGER, v)");
    Statement insert;
    ASSERT_EQ(prepare(db.get(), "INSERT INTO t VALUES (?1, ?2)", insert), SQLITE_OK);
    const std::string withNul("a\0b", 3);
    std::string changedLater = "before";
    const struct {
        int id;
        std::string_view text;
    } cases[] = {{1, std::string_view{}}, {2, ""}, {3, withNul}, {4, changedLater}};
    for (const auto& c : cases) {
        const StatementUse use(insert.get());
        sqlite3_bind_int(insert.get(), 1, c.id);
        ASSERT_EQ(bindText(insert.get(), 2, c.text), SQLITE_OK);
        if (c.id == 4) {
            changedLater.assign("after!"); // the statement must hold its own copy
        }
        ASSERT_EQ(sqlite3_step(insert.get()), SQLITE_DONE);
    }
    Statement read;
    ASSERT_EQ(prepare(db.get(), "SELECT typeof(v), v FROM t ORDER BY i", read), SQLITE_OK);
    std::vector<std::string> kinds;
    std::vector<std::string> texts;
    EXPECT_EQ(eachRow(read.get(),
                      [&](sqlite3_stmt* row) {
                          kinds.push_back(columnText(row, 0));
                          texts.push_back(columnText(row, 1));
                      }),
              SQLITE_DONE);
    EXPECT_EQ(kinds, (std::vector<std::string>{"text", "text", "text", "text"}));
    EXPECT_EQ(texts, (std::vector<std::string>{"", "", withNul, "before"}));
}

TEST(SqliteBind, RefusesWhatTheStatementCannotTake) {
    const Database db = openMemory();
    sqlite3_limit(db.get(), SQLITE_LIMIT_LENGTH, 100);
    Statement statement;
    ASSERT_EQ(prepare(db.get(), "SELECT ?1", statement), SQLITE_OK);
    EXPECT_EQ(bindText(statement.get(), 1, std::string(101, 'x')), SQLITE_TOOBIG);
    EXPECT_EQ(bindText(statement.get(), 2, "no such parameter"), SQLITE_RANGE);
    EXPECT_EQ(bindText(statement.get(), 1, std::string(100, 'x')), SQLITE_OK);
}

TEST(SqliteColumn, IntegerOnlyForStoredIntegers) {
    const Database db = openMemory();
    Statement statement;
    ASSERT_EQ(prepare(db.get(), "SELECT 7, '7', 7.0, NULL, -9223372036854775807 - 1", statement),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement.get()), SQLITE_ROW);
    EXPECT_EQ(columnInteger(statement.get(), 0), 7);
    EXPECT_EQ(columnInteger(statement.get(), 1), std::nullopt);
    EXPECT_EQ(columnInteger(statement.get(), 2), std::nullopt);
    EXPECT_EQ(columnInteger(statement.get(), 3), std::nullopt);
    EXPECT_EQ(columnInteger(statement.get(), 4), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(columnText(statement.get(), 3), "");
}

TEST(SqliteRows, AStepFailureStopsTheRowsAndIsReported) {
    const Database db = openMemory();
    Statement statement;
    ASSERT_EQ(prepare(db.get(),
                      "WITH t(x) AS (VALUES (1), (2), (3)) "
                      "SELECT CASE WHEN x = 2 THEN abs(-9223372036854775807 - 1) ELSE x END FROM t",
                      statement),
              SQLITE_OK);
    std::vector<std::int64_t> seen;
    EXPECT_EQ(eachRow(statement.get(),
                      [&](sqlite3_stmt* row) { seen.push_back(sqlite3_column_int64(row, 0)); }),
              SQLITE_ERROR);
    EXPECT_EQ(seen, std::vector<std::int64_t>{1});
    EXPECT_STREQ(sqlite3_errmsg(db.get()), "integer overflow");
}

// A read left un-reset keeps its snapshot: in WAL mode another connection's commit stays unseen.
TEST(SqliteStatementUse, EndsTheReadAndDropsTheBindings) {
    const std::string path = (std::filesystem::path(testing::TempDir()) / "use.db").string();
    std::filesystem::remove(path);
    Database reader;
    Database writer;
    ASSERT_EQ(open(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, reader), SQLITE_OK);
    ASSERT_EQ(open(path, SQLITE_OPEN_READWRITE, writer), SQLITE_OK);
    run(reader.get(), "PRAGMA journal_mode=WAL; CREATE TABLE t (v); INSERT INTO t VALUES (1)");
    Statement read;
    ASSERT_EQ(prepare(reader.get(), "SELECT v, ?1 FROM t", read), SQLITE_OK);
    {
        const StatementUse use(read.get());
        ASSERT_EQ(bindText(read.get(), 1, "bound"), SQLITE_OK);
        ASSERT_EQ(sqlite3_step(read.get()), SQLITE_ROW);
    }
    run(writer.get(), "UPDATE t SET v = 2");
    ASSERT_EQ(sqlite3_step(read.get()), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(read.get(), 0), 2);
    EXPECT_EQ(sqlite3_column_type(read.get(), 1), SQLITE_NULL);
    sqlite3_reset(read.get());
    std::filesystem::remove(path);
}

TEST(SqliteTransaction, RollsBackWhenLeftUncommitted) {
    const Database db = openMemory();
    run(db.get(), "CREATE TABLE t (v)");
    EXPECT_THROW(
        {
            Transaction transaction(db.get());
            ASSERT_EQ(transaction.begin(), SQLITE_OK);
            run(db.get(), "INSERT INTO t VALUES (1)");
            throw std::runtime_error("the work fails");
        },
        std::runtime_error);
    EXPECT_EQ(count(db.get(), "SELECT count(*) FROM t"), 0);
    EXPECT_NE(sqlite3_get_autocommit(db.get()), 0);
}

TEST(SqliteTransaction, NestedOneIsASavepointOfTheOuter) {
    const Database db = openMemory();
    run(db.get(), "CREATE TABLE t (v)");
    Transaction outer(db.get());
    ASSERT_EQ(outer.begin(), SQLITE_OK);
    run(db.get(), "INSERT INTO t VALUES (1)");
    {
        Transaction dropped(db.get());
        ASSERT_EQ(dropped.begin(), SQLITE_OK);
        run(db.get(), "INSERT INTO t VALUES (2)");
    }
    {
        Transaction kept(db.get());
        ASSERT_EQ(kept.begin(), SQLITE_OK);
        run(db.get(), "INSERT INTO t VALUES (3)");
        ASSERT_EQ(kept.commit(), SQLITE_OK);
    }
    EXPECT_EQ(sqlite3_get_autocommit(db.get()), 0) << "the outer transaction is still open";
    ASSERT_EQ(outer.commit(), SQLITE_OK);
    EXPECT_EQ(count(db.get(), "SELECT group_concat(v) = '1,3' FROM t"), 1);
}

TEST(SqliteTransaction, BeginRefusedWhileAnotherConnectionWrites) {
    const std::string path = (std::filesystem::path(testing::TempDir()) / "busy.db").string();
    std::filesystem::remove(path);
    Database first;
    Database second;
    ASSERT_EQ(open(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, first), SQLITE_OK);
    ASSERT_EQ(open(path, SQLITE_OPEN_READWRITE, second), SQLITE_OK);
    run(first.get(), "CREATE TABLE t (v)");
    Transaction holding(first.get());
    ASSERT_EQ(holding.begin(), SQLITE_OK);
    run(first.get(), "INSERT INTO t VALUES (1)");
    {
        Transaction refused(second.get());
        EXPECT_EQ(refused.begin(), SQLITE_BUSY);
    }
    EXPECT_NE(sqlite3_get_autocommit(second.get()), 0);
    ASSERT_EQ(holding.commit(), SQLITE_OK);
    EXPECT_EQ(count(second.get(), "SELECT count(*) FROM t"), 1);
    std::filesystem::remove(path);
}

} // namespace
} // namespace orbolith::sqlite
