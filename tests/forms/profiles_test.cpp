// What the game window keeps in its settings file: the profiles and the Login menu, the caption,
// the recording of each finished game, the window's position, and what happens when the file
// cannot be used. The real window runs on the offscreen platform against a file in a temporary
// folder.

#include "WindowTestSupport.h"

#include "StoreTestSupport.h"
#include "SyncCounter.h"

#include "scores/SettingsValues.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

#include <chrono>

namespace orbolith::testing {
namespace {

QStringList loginCaptions(GameWindow& window) {
    QStringList captions;
    for (int profile = 0; profile < ProfileSlots; ++profile) {
        captions << window.findChild<QAction*>(QStringLiteral("mnuUser%1").arg(profile))->text();
    }
    return captions;
}

std::vector<int> checkedLoginItems(GameWindow& window) {
    std::vector<int> checked;
    for (int profile = 0; profile < ProfileSlots; ++profile) {
        if (window.findChild<QAction*>(QStringLiteral("mnuUser%1").arg(profile))->isChecked()) {
            checked.push_back(profile);
        }
    }
    return checked;
}

// The game window on a store holding `contents` before it is created.
class Profiles : public GameWindowTest {
protected:
    void SetUp() override {
        installSyncCounter(); // before the window opens its store
        GameWindowTest::SetUp();
    }
    void seedStore(SettingsStore& store) override { writeContents(store, contents()); }
    // seedStore() writes what this returns, so a fixture picks its starting file by overriding
    // this alone. The empty default stands for a first run.
    virtual StoreContents contents() { return {}; }

    // Reads the file by its path on each call, so a test sees what has reached the file and not
    // what the session holds in memory. A result kept in a variable stays a snapshot of that
    // moment.
    StoreContents stored() { return readContents(storePath()); }
    QAction* loginItem(int profile) {
        return control<QAction>(QStringLiteral("mnuUser%1").arg(profile));
    }
    // Ends the game at once: only the square fits, and after it nothing does.
    void finishGame() {
        setBoard(AllStonesButTopLeftSquare);
        givePiece(1);
        // Has to exist before the click: the click ends the game, and a modal message would hold
        // up the test until something answers it. It goes out of scope with this method, so a test
        // that expects a later message needs its own.
        ModalAnswerer answerer;
        clickCell(0, 0);
        // A failed ASSERT leaves only this helper; the calling test goes on with its next
        // statement.
        ASSERT_TRUE(game().gameOver);
    }
};

TEST_F(Profiles, theFirstRunSelectsProfileOneAndStoresTheDefaults) {
    EXPECT_EQ(loginCaptions(*gameWindow), (QStringList{"User 1", "User 2", "User 3", "User 4",
                                                       "User 5", "User 6", "User 7", "User 8"}));
    EXPECT_EQ(checkedLoginItems(*gameWindow), std::vector<int>{0});
    EXPECT_EQ(gameWindow->windowTitle(), QStringLiteral("Orbolith 2.06 (User 1)"));
    const StoreContents values = stored();
    EXPECT_EQ(values.at("LastUser"), "int:0");
    for (int profile = 0; profile < ProfileSlots; ++profile) {
        EXPECT_EQ(values.at("Name" + std::to_string(profile)),
                  "User " + std::to_string(profile + 1));
    }
    EXPECT_FALSE(values.contains("MainTop")) << "the position is written at the close only";
}

struct LastUserCase {
    const char* stored; // as in StoreContents; nullptr: missing
    int selected;
    // What the file holds once the window is up. A rejected value is replaced and not just
    // ignored: "int:8" selects profile 0 and leaves "int:0" behind.
    const char* afterwards;
};

class StoredLastUser : public Profiles, public ::testing::WithParamInterface<LastUserCase> {
protected:
    StoreContents contents() override {
        StoreContents values{{"Name5", "Zoe"}};
        // A missing value is made by leaving the key out; assigning a null pointer to a string
        // would be undefined behaviour.
        if (GetParam().stored != nullptr) {
            values["LastUser"] = GetParam().stored;
        }
        return values;
    }
};

TEST_P(StoredLastUser, selectsItsProfileOrFallsBackToTheFirst) {
    const LastUserCase& c = GetParam();
    EXPECT_EQ(session().profile(), c.selected);
    EXPECT_EQ(checkedLoginItems(*gameWindow), std::vector<int>{c.selected});
    EXPECT_EQ(stored().at("LastUser"), c.afterwards);
    EXPECT_EQ(gameWindow->windowTitle(),
              QStringLiteral("Orbolith 2.06 (%1)").arg(c.selected == 5 ? "Zoe" : "User 1"));
}

// In order: no value, a valid slot, the digit stored as text instead of an integer, the first
// number past the last slot (slots run from 0 to 7), and a negative number.
INSTANTIATE_TEST_SUITE_P(Values, StoredLastUser,
                         ::testing::Values(LastUserCase{nullptr, 0, "int:0"},
                                           LastUserCase{"int:5", 5, "int:5"},
                                           LastUserCase{"5", 0, "int:0"},
                                           LastUserCase{"int:8", 0, "int:0"},
                                           LastUserCase{"int:-1", 0, "int:0"}));

class NamedProfiles : public Profiles {
protected:
    StoreContents contents() override {
        // Profile 0 is current and has no stored name, Name3 is present but empty, and Name4 holds
        // a character that menus treat specially. Each feeds a different check in the tests below.
        return {{"LastUser", "int:0"}, {"Name2", "Ann"}, {"Name3", ""}, {"Name4", "Tom & Jo"}};
    }
};

TEST_F(NamedProfiles, theLoginMenuShowsTheStoredNamesAndDefaultsForEmptyOnes) {
    const QStringList captions = loginCaptions(*gameWindow);
    EXPECT_EQ(captions[2], QStringLiteral("Ann"));
    EXPECT_EQ(captions[3], QStringLiteral("User 4")) << "an empty name counts as missing";
    EXPECT_EQ(captions[4], QStringLiteral("Tom && Jo")) << "'&' shown, not an access key";
    EXPECT_EQ(stored().at("Name3"), "User 4");
}

TEST_F(NamedProfiles, choosingAnotherProfileWritesItAndNamesItInTheCaption) {
    resetDatabaseSyncs();
    loginItem(2)->trigger();
    EXPECT_EQ(session().profile(), 2);
    EXPECT_EQ(checkedLoginItems(*gameWindow), std::vector<int>{2});
    EXPECT_EQ(gameWindow->windowTitle(), QStringLiteral("Orbolith 2.06 (Ann)"));
    EXPECT_EQ(stored().at("LastUser"), "int:2");
    EXPECT_EQ(databaseSyncs(), 1U) << "one durable commit for the change";

    // The current profile's item again: nothing changes, nothing is written.
    resetDatabaseSyncs();
    loginItem(2)->trigger();
    EXPECT_EQ(checkedLoginItems(*gameWindow), std::vector<int>{2});
    EXPECT_EQ(databaseSyncs(), 0U);
}

TEST_F(NamedProfiles, noProfileChangesWhileAnAnimationRuns) {
    setBoard(OneSquareShortOfABlock);
    givePiece(1);
    clickCell(1, 1);
    ASSERT_TRUE(session().isBusy());
    loginItem(2)->trigger();
    EXPECT_EQ(session().profile(), 0);
    EXPECT_EQ(checkedLoginItems(*gameWindow), std::vector<int>{0});
    EXPECT_EQ(stored().at("LastUser"), "int:0");
}

TEST_F(NamedProfiles, aGameIsRecordedForTheProfileLoggedInWhenItEnds) {
    givePiece(1);
    clickCell(4, 4); // one piece placed under profile 0: that game stays profile 0's
    loginItem(2)->trigger();
    givePiece(1);
    clickCell(2, 5); // another cell: a second click on the same one would be a double click
    ASSERT_EQ(game().piecesLeft, 9) << "placed in profile 2's own new game";
    resetDatabaseSyncs();
    finishGame();

    const StoreContents values = stored();
    EXPECT_EQ(values.at("Code2"),
              control<QPlainTextEdit>(QStringLiteral("mmoCode"))->toPlainText().toStdString());
    EXPECT_FALSE(values.contains("Code0"));
    EXPECT_EQ(values.at("TopScore0"), "2/1/8");
    EXPECT_EQ(values.at("TopName0"), "Ann");
    EXPECT_EQ(values.at("TopScore9"), "0/1/10");
    EXPECT_EQ(values.at("SavedGame2"), "") << "the ended game is not kept to resume";
    EXPECT_NE(values.at("SavedGame0"), "") << "profile 0's game waits for its player";
    EXPECT_EQ(databaseSyncs(), 1U) << "the whole recording is one durable commit";

    // A new game is recorded anew; the better score stays the profile's best.
    pressKey(Qt::Key_F2);
    finishGame();
    EXPECT_EQ(stored().at("Code2"), values.at("Code2"));
    EXPECT_EQ(stored().at("TopScore1"), "1/1/9");
}

// Another program holds the file as the game ends: the window goes on at once, says after a few
// seconds that the result waits, and the result arrives once the file is free.
TEST_F(NamedProfiles, aGameEndingWhileAnotherProgramHoldsTheFileIsRecordedOnceItIsFree) {
    loginItem(2)->trigger();
    const QString caption = gameWindow->windowTitle();
    FileHolder holder(storePath(), ExclusiveLock);
    const auto start = std::chrono::steady_clock::now();
    finishGame();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2))
        << "the window must not wait for the file";
    ModalAnswerer answerer;
    ASSERT_TRUE(waitUntil([&] { return gameWindow->windowTitle() != caption; }, 8000));
    EXPECT_EQ(gameWindow->windowTitle(), caption + " - a result is waiting to be saved");
    ASSERT_EQ(answerer.seen().size(), 1U);
    EXPECT_TRUE(answerer.seen()[0].text.contains(QStringLiteral("not saved yet")));

    holder.release();
    ASSERT_TRUE(waitUntil([&] { return gameWindow->windowTitle() == caption; }, 8000));
    const StoreContents values = stored();
    EXPECT_EQ(values.at("Code2"),
              control<QPlainTextEdit>(QStringLiteral("mmoCode"))->toPlainText().toStdString());
    EXPECT_EQ(values.at("TopName0"), "Ann");
}

TEST_F(NamedProfiles, aGameEndingAtTheFirstPieceOfALevelIsRecordedOnce) {
    game().level = 42;
    // The click uses up the last piece of level 42, so the game moves on to level 43 and ends
    // there with all 50 of that level's pieces left. Both expectations below use these new
    // numbers.
    game().piecesLeft = 1;
    setBoard(AllStonesButTopLeftSquare);
    givePiece(1);
    ModalAnswerer answerer;
    clickCell(0, 0);
    finishTurn();
    ASSERT_TRUE(game().gameOver);
    const StoreContents values = stored();
    EXPECT_EQ(values.at("TopScore0"), std::to_string(game().score) + "/43/50");
    EXPECT_EQ(values.at("TopScore1"), "0/1/10") << "recorded once, not twice";
    // The first 17 characters are the score in 7 digits, the level in 4 and the pieces left in 4,
    // joined by two "x". A score of 12 would read 0000012x0043x0050.
    EXPECT_EQ(
        values.at("Code0").substr(0, 17),
        QStringLiteral("%1x0043x0050").arg(game().score, 7, 10, QLatin1Char('0')).toStdString());
}

TEST_F(NamedProfiles, theGameMenuReloadsTheNamesEachTimeItOpens) {
    {
        SettingsStore other = openStore(storePath());
        other.writeString("Name6", "Eve");
    }
    Q_EMIT control<QMenu>(QStringLiteral("mnuFile"))->aboutToShow();
    EXPECT_EQ(loginCaptions(*gameWindow)[6], QStringLiteral("Eve"));
}

TEST_F(NamedProfiles, aNameChangedInTheHighScoreWindowReachesTheMenuAndTheCaption) {
    loginItem(2)->trigger();
    QTimer::singleShot(0, highScoreWindow.get(), [&] {
        auto* name = highScoreWindow->findChild<QLineEdit*>(QStringLiteral("txtName"));
        name->setText(QStringLiteral("Annie"));
        highScoreWindow->close();
    });
    QTimer::singleShot(5000, highScoreWindow.get(), [&] { highScoreWindow->hide(); }); // safety
    control<QAction>(QStringLiteral("mnuHigh"))->trigger();

    EXPECT_EQ(loginCaptions(*gameWindow)[2], QStringLiteral("Annie"));
    EXPECT_EQ(gameWindow->windowTitle(), QStringLiteral("Orbolith 2.06 (Annie)"));
    EXPECT_EQ(stored().at("Name2"), "Annie");
}

// A rename through the session reaches the Login menu, the title and the file at once, without
// the Game menu opening; a name is shown as typed ('&' not an access key) and kept cleaned, as
// every stored name is read.
TEST_F(NamedProfiles, aRenameThroughTheSessionReachesTheLoginMenuTheCaptionAndTheFile) {
    loginItem(2)->trigger();
    ProfileNames names = session().profileNames();
    names[2] = "Annie";
    names[6] = "R&D";
    names[7] = "";
    resetDatabaseSyncs();
    session().renameProfiles(names);

    const QStringList captions = loginCaptions(*gameWindow);
    EXPECT_EQ(captions[2], QStringLiteral("Annie"));
    EXPECT_EQ(captions[6], QStringLiteral("R&&D"));
    EXPECT_EQ(captions[7], QStringLiteral("User 8")) << "an empty name counts as missing";
    EXPECT_EQ(gameWindow->windowTitle(), QStringLiteral("Orbolith 2.06 (Annie)"));
    const StoreContents values = stored();
    EXPECT_EQ(values.at("Name2"), "Annie");
    EXPECT_EQ(values.at("Name6"), "R&D");
    EXPECT_EQ(values.at("Name7"), "User 8");
    EXPECT_EQ(databaseSyncs(), 1U) << "one durable commit for the rename";
}

// ---- The window's position, the close, and a file that cannot be used

class Lifecycle : public ::testing::Test {
protected:
    void startGame() {
        installSyncCounter();
        MusicPlayer::Options music;
        music.output = MusicPlayer::Output::Pulled;
        settings =
            std::make_unique<SettingsAccess>(StoreFile{file, true}, [](const std::string& message) {
                showMessageBox(nullptr, QString::fromStdString(message),
                               QStringLiteral("Orbolith"));
            });
        session = std::make_unique<GameSession>(*settings, TrackLibrary(QStringList{}), music);
        window = std::make_unique<GameWindow>(*session);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    TempFolder folder;
    fs::path file = folder / "registry.db";
    std::unique_ptr<SettingsAccess> settings;
    std::unique_ptr<GameSession> session;
    std::unique_ptr<GameWindow> window; // destroyed first
};

TEST_F(Lifecycle, theWindowOpensWhereItWasClosed) {
    startGame();
    // Two different numbers, so that left and top stored the wrong way round would show.
    window->move(321, 123);
    window->close();
    EXPECT_EQ(readContents(file).at("MainLeft"), "int:321");
    EXPECT_EQ(readContents(file).at("MainTop"), "int:123");
    window.reset();

    startGame();
    EXPECT_EQ(window->pos(), QPoint(321, 123));
}

TEST_F(Lifecycle, aPositionMissingOneValueIsNotApplied) {
    {
        SettingsStore seed = openStore(file);
        seed.writeInteger("MainTop", 200);
    }
    startGame();
    EXPECT_NE(window->y(), 200);
    EXPECT_FALSE(readContents(file).contains("MainLeft")) << "nothing written at the show";
    window->close();
    EXPECT_TRUE(readContents(file).contains("MainLeft"));
}

TEST_F(Lifecycle, everyWayOfClosingSavesOnceAndReleasesTheStore) {
    startGame();
    resetDatabaseSyncs();
    window->findChild<QAction*>(QStringLiteral("mnuExit"))->trigger();
    window->close(); // the title bar's button after Exit: the steps do not run again
    EXPECT_EQ(databaseSyncs(), 1U);
    // On Windows an open file usually cannot be deleted, so this call throws there if a handle is
    // still held. The window object still exists here, which shows that closing it is enough.
    EXPECT_FALSE(window->isVisible());
    // The store is released: another program may now replace the file.
    EXPECT_NO_THROW(fs::remove(file));
}

// The start writes "LastUser" and the close the position and the music, as they stand: a run
// that changed nothing makes no disk write at all.
TEST_F(Lifecycle, aRunThatChangesNothingWritesNothingToDisk) {
    // The first run writes the defaults, the position and the music values; only the second,
    // started on that complete file, is measured.
    startGame();
    window->close();
    window.reset();

    resetDatabaseSyncs();
    startGame();
    EXPECT_EQ(databaseSyncs(), 0U);
    window->close();
    EXPECT_EQ(databaseSyncs(), 0U);
    EXPECT_EQ(readContents(file).at("LastUser"), "int:0");
}

TEST_F(Lifecycle, aFileThatIsNotAStoreIsLeftAloneAndThePlayerIsToldOnce) {
    const std::string bytes = "These are the player's notes, not a settings file.\n";
    writeFile(file, bytes);
    {
        ModalAnswerer answerer;
        startGame();
        ASSERT_EQ(answerer.seen().size(), 1U);
        EXPECT_TRUE(answerer.seen()[0].text.contains(QString::fromStdString(file.string())));
        EXPECT_TRUE(answerer.seen()[0].text.contains(QStringLiteral("will not be kept")));
    }

    // The game plays, keeps its values for the run, and closes when asked.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Orbolith 2.06 (User 1)"));
    // A fresh answerer, since the first one ended with its scope. Its empty list shows that
    // neither the profile change nor the close repeats the message.
    ModalAnswerer later;
    window->findChild<QAction*>(QStringLiteral("mnuUser3"))->trigger();
    // The choice takes effect in memory although it cannot be stored.
    EXPECT_EQ(session->profile(), 3);
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(later.seen().empty()) << "told once only";
    EXPECT_EQ(fileBytes(file), bytes);
}

} // namespace
} // namespace orbolith::testing
