// The settings store's contract against real files: the table, the two kinds, case-insensitive
// names, no caching between handles, transactions, and names and texts that stay data.

#include "StoreTestSupport.h"

#include "scores/SettingsStore.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <string_view>

namespace orbolith::testing {
namespace {

// No store is opened here: each test decides when the file comes into being and how many handles
// share it. GoogleTest builds a new fixture for each test, so no rows carry over from one test to
// the next.
class SettingsStoreFile : public ::testing::Test {
protected:
    TempFolder folder;
    // Built from the folder, so it has to be declared after it: members are initialised in the
    // order of declaration.
    fs::path file = folder / "registry.db";
};

TEST_F(SettingsStoreFile, createsTheTableOfTheContractInANewFile) {
    {
        // The inner scope ends this handle before the shell opens the file, so the checks below
        // see what outlives the handle.
        SettingsStore store = openStore(file);
        store.writeInteger("LastUser", 3);
    }
    const std::string schema =
        sqliteShell(file, "SELECT sql FROM sqlite_schema WHERE type = 'table'");
    // SQLite keeps the text of the CREATE statement, so even a change of spacing shows here. The
    // value column has no declared type and therefore converts nothing: an integer stays an
    // integer and a text stays a text. NOCASE on both key columns makes the primary key treat
    // spellings that differ only in case as one row.
    EXPECT_EQ(schema, "CREATE TABLE settings(key TEXT NOT NULL COLLATE NOCASE, name TEXT NOT NULL "
                      "COLLATE NOCASE, value NOT NULL, PRIMARY KEY (key, name))\n");
    EXPECT_EQ(sqliteShell(file, "SELECT key, name, value FROM settings"),
              "SOFTWARE\\Varnholt\\Orbolith|LastUser|3\n");
}

TEST_F(SettingsStoreFile, keepsIntegersAndTextsApartByTheirSqliteType) {
    SettingsStore store = openStore(file);
    store.writeInteger("MainTop", 120);
    // A column with numeric affinity would turn this into the integer 7 and lose the leading zero.
    store.writeString("Sound", "07");
    store.writeString("Name0", "123"); // digits stay text
    store.writeInteger("MainLeft", -40);
    EXPECT_EQ(sqliteShell(file, "SELECT name, typeof(value), value FROM settings ORDER BY name"),
              "MainLeft|integer|-40\nMainTop|integer|120\nName0|text|123\nSound|text|07\n");
    EXPECT_EQ(store.readInteger("MainTop"), 120);
    EXPECT_EQ(store.readInteger("MainLeft"), -40);
    EXPECT_EQ(store.readString("Sound"), "07");
    EXPECT_EQ(store.readString("Name0"), "123");
}

TEST_F(SettingsStoreFile, readsFailOnMissingValuesAndOnTheOtherKind) {
    SettingsStore store = openStore(file);
    store.writeInteger("LastUser", 2);
    store.writeString("Name0", "Ann");
    // The shell adds rows that neither write call of this test produces. 4294967296 is 2 to the
    // power of 32, too big for 32 bits. x'4142' holds the bytes of "AB" but is a blob, which must
    // not pass for a text.
    sqliteShell(file, "INSERT INTO settings VALUES ('SOFTWARE\\Varnholt\\Orbolith', 'Big', "
                      "4294967296), ('SOFTWARE\\Varnholt\\Orbolith', 'Real', 1.5), "
                      "('SOFTWARE\\Varnholt\\Orbolith', 'Blob', x'4142')");

    // The flag picks which of the two reads is tried; the message is the whole text of the error,
    // not a part of it.
    struct Case {
        const char* name;
        bool asInteger;
        StoreError::Cause cause;
        const char* message;
    };
    // "Big" is an integer to SQLite and still counts as the wrong kind, so range is part of what
    // readInteger accepts. "Real" is listed twice because neither read may convert it, to 1 or to
    // "1.5".
    const Case failures[] = {
        {"Missing", true, StoreError::Cause::Missing, "No value named 'Missing'"},
        {"Name0", true, StoreError::Cause::WrongKind, "Invalid data type for 'Name0'"},
        {"LastUser", false, StoreError::Cause::WrongKind, "Invalid data type for 'LastUser'"},
        {"Big", true, StoreError::Cause::WrongKind, "Invalid data type for 'Big'"},
        {"Real", true, StoreError::Cause::WrongKind, "Invalid data type for 'Real'"},
        {"Real", false, StoreError::Cause::WrongKind, "Invalid data type for 'Real'"},
        {"Blob", false, StoreError::Cause::WrongKind, "Invalid data type for 'Blob'"},
    };
    for (const Case& c : failures) {
        try {
            if (c.asInteger) {
                (void)store.readInteger(c.name);
            } else {
                (void)store.readString(c.name);
            }
            // Reached only if the read did not throw. The failure is recorded and the loop goes on
            // to the remaining cases.
            ADD_FAILURE() << c.name << " was read";
        } catch (const StoreError& error) {
            EXPECT_EQ(error.cause(), c.cause) << c.name;
            EXPECT_STREQ(error.what(), c.message);
        }
    }
    // The same name makes readInteger throw with the cause Missing. A caller of readString
    // therefore cannot tell a missing text from a stored empty one.
    EXPECT_EQ(store.readString("Missing"), "") << "a missing text reads as empty";
}

TEST_F(SettingsStoreFile, valueNamesAreCaseInsensitiveAndAWriteReplacesTheValue) {
    SettingsStore store = openStore(file);
    store.writeString("Name3", "Ann");
    EXPECT_EQ(store.readString("NAME3"), "Ann");
    // The row was made under another spelling, so the write has to find it by the case-insensitive
    // key and replace it, not add a second one.
    store.writeString("name3", "Bob");
    EXPECT_EQ(store.readString("Name3"), "Bob");
    store.writeInteger("NAME3", 7); // the kind changes with the write
    EXPECT_EQ(store.readInteger("Name3"), 7);
    // Three writes under the spellings Name3, name3 and NAME3 leave a single row.
    EXPECT_EQ(sqliteShell(file, "SELECT count(*) FROM settings"), "1\n");
}

TEST_F(SettingsStoreFile, valuesOfOtherKeysAreNeitherReadNorTouched) {
    { SettingsStore store = openStore(file); }
    // The insert needs the table, which the short-lived handle above has created.
    sqliteShell(file, "INSERT INTO settings VALUES ('SOFTWARE\\Other', 'Name0', 'Eve')");
    SettingsStore store = openStore(file);
    // The name matches the foreign row but the key does not, so the text counts as missing and
    // reads as empty.
    EXPECT_EQ(store.readString("Name0"), "");
    store.writeString("Name0", "Ann");
    EXPECT_EQ(sqliteShell(file, "SELECT key, value FROM settings ORDER BY key"),
              "SOFTWARE\\Other|Eve\nSOFTWARE\\Varnholt\\Orbolith|Ann\n");
    // The key itself is matched regardless of case, like the names.
    sqliteShell(file,
                "UPDATE settings SET key = 'software\\varnholt\\orbolith' WHERE value = 'Ann'");
    // The handle was opened before the key changed its spelling and still finds the row.
    EXPECT_EQ(store.readString("Name0"), "Ann");
}

TEST_F(SettingsStoreFile, twoHandlesSeeEachOthersWritesAtOnce) {
    // Both handles stay open throughout. A value remembered by either of them would show up as a
    // stale read below.
    SettingsStore game = openStore(file);
    SettingsStore highs = openStore(file);
    game.writeString("Name0", "Ann");
    EXPECT_EQ(highs.readString("Name0"), "Ann");
    highs.writeString("Name0", "Bob");
    EXPECT_EQ(game.readString("Name0"), "Bob");
    // A read that found nothing does not hide a later write either.
    EXPECT_THROW((void)game.readInteger("HighsTop"), StoreError);
    highs.writeInteger("HighsTop", 5);
    EXPECT_EQ(game.readInteger("HighsTop"), 5);
    // An administrator's change through the shell is read at once too.
    sqliteShell(file, "UPDATE settings SET value = 'Cy' WHERE name = 'Name0'");
    EXPECT_EQ(game.readString("Name0"), "Cy");
}

TEST_F(SettingsStoreFile, namesAndTextsWithQuotesAndSqlStayData) {
    // Each text serves both as a name and as a value. The fourth mixes printf conversions with the
    // spellings SQLite accepts for parameters. The last needs its explicit length, 3 + 1 + 6 = 10,
    // because a plain literal would end at the NUL.
    const std::string hostile[] = {
        "x'); DROP TABLE settings; --",     "'; DROP TABLE settings; --",
        "Robert\"); DELETE FROM settings;", "%s%n ?1 :name @x $y",
        std::string("nul\0inside", 10),
    };
    SettingsStore store = openStore(file);
    for (const std::string& text : hostile) {
        store.writeString(text, text);
        store.writeString("Name0", text);
        EXPECT_EQ(store.readString(text), text);
        EXPECT_EQ(store.readString("Name0"), text);
    }
    const StoreContents contents = readContents(file);
    // Each of the five texts leaves a row under its own name, while "Name0" is overwritten on
    // every turn: 5 + 1 = 6 rows.
    EXPECT_EQ(contents.size(), std::size(hostile) + 1);
    EXPECT_EQ(sqliteShell(file, "SELECT count(*) FROM sqlite_schema"), "2\n")
        << "the table and its key index, nothing dropped or added";
}

// A view of no text need not point anywhere; it is still the empty text, not SQL's NULL (which
// the table refuses).
TEST_F(SettingsStoreFile, anEmptyViewWithoutDataIsTheEmptyText) {
    SettingsStore store = openStore(file);
    // A value to replace: if the empty write were skipped, "07" would still be there.
    store.writeString("Sound", "07");
    store.writeString("Sound", std::string_view());
    EXPECT_EQ(sqliteShell(file, "SELECT typeof(value), length(value) FROM settings"), "text|0\n");
    EXPECT_EQ(store.readString("Sound"), "");
    EXPECT_EQ(store.readString(std::string_view()), "") << "no value has the empty name";
}

TEST_F(SettingsStoreFile, aMegabyteTextIsKeptWhole) {
    // 1,048,576 digits, which must come back as text however much they look like a number.
    const std::string big(1 << 20, '7');
    SettingsStore store = openStore(file);
    store.writeString("TopScore0", big);
    EXPECT_EQ(store.readString("TopScore0"), big);
}

TEST_F(SettingsStoreFile, aTransactionCommitsAllOrNothingAndSeesItsOwnWrites) {
    SettingsStore store = openStore(file);
    // Opened before the transactions, to check at the end that a handle outside them sees just
    // what was committed.
    SettingsStore other = openStore(file);
    store.writeString("Name0", "before");
    {
        StoreTransaction transaction(store);
        store.writeString("Name0", "during");
        store.writeInteger("LastUser", 4);
        // Reads through the same handle see the transaction's writes before any commit.
        EXPECT_EQ(store.readString("Name0"), "during");
        EXPECT_EQ(store.readInteger("LastUser"), 4);
        // not committed: dropped
    }
    EXPECT_EQ(store.readString("Name0"), "before");
    // "LastUser" had no row before the transaction, so dropping it removes the row altogether and
    // does not leave a zero.
    EXPECT_THROW((void)store.readInteger("LastUser"), StoreError);
    {
        StoreTransaction transaction(store);
        store.writeString("Name0", "after");
        {
            StoreTransaction inner(store); // a savepoint inside the outer transaction
            // Dropping this savepoint must undo only this write, not the "after" that the outer
            // transaction wrote before it.
            store.writeString("Name1", "inner, rolled back");
        }
        {
            StoreTransaction inner(store);
            store.writeString("Name2", "inner, kept");
            // Keeps the write as part of the outer transaction; it reaches the file only with the
            // outer commit.
            inner.commit();
        }
        transaction.commit();
    }
    EXPECT_EQ(other.readString("Name0"), "after");
    EXPECT_EQ(other.readString("Name1"), "");
    EXPECT_EQ(other.readString("Name2"), "inner, kept");
}

TEST_F(SettingsStoreFile, aClosedHandleFailsAndTheFileStaysOpenToOthers) {
    SettingsStore store = openStore(file);
    store.writeString("Name0", "Ann");
    store.closeStore();
    // A missing text would read as empty, so the throw is what tells a closed handle from a
    // missing value.
    EXPECT_THROW((void)store.readString("Name0"), StoreError);
    SettingsStore moved = openStore(file);
    // The open connection and its location pass to the new handle; the moved-from one is not used
    // again.
    SettingsStore target = std::move(moved);
    EXPECT_EQ(target.readString("Name0"), "Ann");
    EXPECT_EQ(target.location(), file.string());
    EXPECT_FALSE(target.inMemory());
}

TEST(MemoryStore, handlesOfOneNameShareValuesAndKeepNothingAfterTheLast) {
    {
        SettingsStore first = openMemoryStore("store-test-a");
        SettingsStore second = openMemoryStore("store-test-a");
        // Another name means another store: the two names share no values although both live in
        // the same process.
        SettingsStore elsewhere = openMemoryStore("store-test-b");
        first.writeString("Name0", "Ann");
        second.writeInteger("LastUser", 6);
        EXPECT_EQ(second.readString("Name0"), "Ann");
        EXPECT_EQ(first.readInteger("LastUser"), 6);
        EXPECT_EQ(elsewhere.readString("Name0"), "");
        EXPECT_TRUE(first.inMemory());
        EXPECT_THROW((void)first.readString("LastUser"), StoreError) << "kinds as in a file";
        // Declared after the handles, so it is destroyed first and rolls back while its handle is
        // still open.
        StoreTransaction transaction(first);
        first.writeString("Name1", "dropped");
    }
    // The block above has closed every handle of this name, so the same name now starts out empty.
    const SettingsStore again = openMemoryStore("store-test-a");
    EXPECT_EQ(again.readString("Name0"), "");
    // The slash and the question mark have a meaning of their own in a URI. Such a name is refused
    // as a bad argument, not reported as a StoreError.
    EXPECT_THROW((void)openMemoryStore("bad/name?vfs=unix"), std::invalid_argument);
}

} // namespace
} // namespace orbolith::testing
