// The Music menu driven through a real menu on Qt's headless platform, with the player rendering
// into the test instead of a sound card: which items are enabled, choosing a track or no music,
// the endless loop, late notices, failed choices and the restore at start.

#include "MusicTestSupport.h"
#include "WindowTestSupport.h"

#include "forms/MusicMenu.h"
#include "language/Translations.h"
#include "music/TrackLibrary.h"
#include "scores/SettingsAccess.h"
#include "session/GameSession.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

namespace orbolith::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Mode = MusicPlayer::Mode;

// These three number the elements of places, and build() hands the folders to TrackLibrary in this
// same order. The order is the order of precedence that the tests expect: a track held in places 1
// and 2 is played from 1.
constexpr int ProgramPlace = 0;
constexpr int UserPlace = 1;
constexpr int InstalledPlace = 2;

// A window with the game's Music menu: item 0, a separator, tracks 1-20, a separator, the user
// tracks 21-25, disabled until their files are found.
class MusicWindow : public QMainWindow {
public:
    // The separators take up positions in the menu but not in items, so items[n] is track n
    // whatever stands between the entries. They go in before item 1 and before the first user
    // track.
    MusicWindow() {
        mnuMusic = menuBar()->addMenu(QStringLiteral("&Music"));
        mnuMusic->setObjectName(QStringLiteral("mnuMusic"));
        for (int track = 0; track < MusicItemCount; ++track) {
            if (track == 1 || track == FirstUserMusicTrack) {
                mnuMusic->addSeparator();
            }
            QAction* item = mnuMusic->addAction(QString::fromStdString(trackCode(track)));
            item->setObjectName(QStringLiteral("mnuSound") +
                                QString::fromStdString(trackCode(track)));
            item->setCheckable(true);
            // Tracks below the first user track start enabled even with no file behind them. An
            // enabled item says something about files only after the menu has been opened.
            item->setEnabled(track < FirstUserMusicTrack);
            items[track] = item;
        }
    }

    // The menu bar owns the menu and the menu owns its actions, so these plain pointers stay good
    // for as long as the window lives.
    QMenu* mnuMusic = nullptr;
    MusicMenu::Items items{};
};

// Asks for a real device by a name that no sound setup is expected to have, so opening the output
// fails as it would on a machine without sound.
MusicPlayer::Options noSoundOutput() {
    MusicPlayer::Options options;
    options.output = MusicPlayer::Output::Device;
    options.audioDriver = QStringLiteral("alsa");
    options.audioDevice = QStringLiteral("orbolith_no_such_device");
    return options;
}

class MusicMenuTest : public ::testing::Test {
protected:
    // The window has to be exposed before a menu can pop up over it, and build() comes last
    // because it needs the folders' paths and the window's items. A failed assertion here skips
    // the test body.
    void SetUp() override {
        for (const QTemporaryDir& place : places) {
            ASSERT_TRUE(place.isValid());
        }
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        build(pulledOutput());
    }

    // The menu was built on the session, so it goes first. Both resets do nothing if SetUp failed
    // before build().
    void TearDown() override {
        music.reset();
        session.reset();
    }

    // A fresh session with its player, and the Music menu, as at the start of the game.
    void build(const MusicPlayer::Options& options) {
        // Reset before the new session is made: a plain assignment would construct the new session
        // while the old one, with its player, was still alive. The menu goes before the session it
        // refers to.
        music.reset();
        session.reset();
        session = std::make_unique<GameSession>(
            settings, TrackLibrary({place(ProgramPlace), place(UserPlace), place(InstalledPlace)}),
            options);
        // Both pointers lead into the session just made, so they have to be taken anew after each
        // build.
        player = &session->musicPlayer();
        choice = &session->musicChoice();
        listener = std::make_unique<Listener>(*player);
        notices = std::make_unique<NoticeLog>(*player);
        music = std::make_unique<MusicMenu>(window.items, window.mnuMusic, *session);
    }

    QString place(int n) const { return places[n].path(); }

    QString trackPath(int placeNumber, int track) const {
        return QDir(place(placeNumber)).filePath(trackFileName(track));
    }

    // A track of the given length in seconds (a quarter-second note each).
    void putTrack(int placeNumber, int track, int seconds = 1) {
        // Four notes make one second, so a length of 2 writes eight notes. The timing tests tell
        // tracks apart by this length.
        writeFile(trackPath(placeNumber, track), shortTune(4 * seconds));
    }

    void openMenu() {
        // popup() returns at once, where exec() would hold the test until the menu closed.
        window.mnuMusic->popup(window.mapToGlobal(QPoint(10, 10)));
        ASSERT_TRUE(window.mnuMusic->isVisible());
    }

    // Opens the menu and clicks the track's item, as a player does.
    void choose(int track) {
        openMenu();
        // The item's place is asked for after the opening, when the menu is laid out and its items
        // are enabled or disabled by their files. A click on a disabled item would choose nothing.
        const QRect geometry = window.mnuMusic->actionGeometry(window.items[track]);
        QTest::mouseClick(window.mnuMusic, Qt::LeftButton, {}, geometry.center());
        // Makes sure that the menu is closed, whatever the click did to it.
        window.mnuMusic->hide();
    }

    // Goes over every item instead of stopping at the first mark, so a second mark left behind
    // shows up: a list of 0 and 5 does not match an expected 5.
    std::vector<int> checkedItems() const {
        std::vector<int> checked;
        for (int track = 0; track < MusicItemCount; ++track) {
            if (window.items[track]->isChecked()) {
                checked.push_back(track);
            }
        }
        return checked;
    }

    std::vector<int> enabledItems() const {
        std::vector<int> enabled;
        for (int track = 0; track < MusicItemCount; ++track) {
            if (window.items[track]->isEnabled()) {
                enabled.push_back(track);
            }
        }
        return enabled;
    }

    // Aborted and superseded notices are left out, which makes this the number of times a track
    // was played through to its end.
    std::size_t successfulNotices() const {
        return static_cast<std::size_t>(
            std::count_if(notices->all().begin(), notices->all().end(), [](const auto& notice) {
                return notice.result == MusicPlayer::NoticeResult::Successful;
            }));
    }

    // Seconds of sound until the next end of a track that played to its end.
    double secondsToNextEnd() {
        // The count is taken first, so ends reported earlier do not satisfy the wait. After 0.6
        // seconds of a one-second track, the result is about 0.4.
        const std::size_t before = successfulNotices();
        return listener->listenUntil([&] { return successfulNotices() > before; });
    }

    // The first three seconds are thrown away, because notes still ring for a while after a stop.
    // The half second after them must stay far below 0.01, the level at which the tests call music
    // audible.
    bool fadesToSilence() {
        listener->listen(3.0);
        return rms(listener->listen(0.5)) < 1e-4;
    }

    // Declared before the session, so the folders are removed after everything that may use them
    // is gone.
    QTemporaryDir places[3];
    MusicWindow window;
    SettingsAccess settings{StoreFile{}, nullptr}; // kept in memory
    std::unique_ptr<GameSession> session;
    MusicPlayer* player = nullptr; // the session's
    MusicChoice* choice = nullptr; // the session's
    std::unique_ptr<Listener> listener;
    std::unique_ptr<NoticeLog> notices;
    std::unique_ptr<MusicMenu> music;
};

TEST_F(MusicMenuTest, eachOpeningEnablesTheTracksWhoseFilesAreFoundInAnyPlace) {
    putTrack(ProgramPlace, 1);
    putTrack(UserPlace, 21);
    putTrack(InstalledPlace, 5);
    putTrack(UserPlace, 20);
    // The working directory is not one of the places.
    QTemporaryDir workingDirectory;
    // The name is that of a real track, so item 6 would be enabled if the current folder were
    // searched.
    writeFile(QDir(workingDirectory.path()).filePath(QStringLiteral("06.mid")), shortTune(4));
    const QString previous = QDir::currentPath();
    QDir::setCurrent(workingDirectory.path());

    openMenu();
    // The folder needs to be current just while the menu opens, which is when files are looked
    // for. Going back before the checks keeps later code from running in a folder about to be
    // deleted.
    QDir::setCurrent(previous);
    window.mnuMusic->hide();
    EXPECT_THAT(enabledItems(), ElementsAre(0, 1, 5, 20, 21));
    EXPECT_THAT(checkedItems(), ElementsAre()) << "the opening sets no marks";

    // A track's item follows its file at the next opening, even while the track plays.
    (void)choice->restoreMusic(std::string("00"));
    choose(5);
    ASSERT_EQ(player->mode(), Mode::Playing);
    // The chosen track loses its file while another gains one. At the next opening, item 5 is
    // disabled yet keeps its mark, since marks follow the choice and not the files.
    QFile::remove(trackPath(InstalledPlace, 5));
    putTrack(InstalledPlace, 25);
    openMenu();
    window.mnuMusic->hide();
    EXPECT_THAT(enabledItems(), ElementsAre(0, 1, 20, 21, 25));
    EXPECT_THAT(checkedItems(), ElementsAre(5));
    EXPECT_EQ(player->mode(), Mode::Playing);
}

TEST_F(MusicMenuTest, aChosenTrackIsOpenedFromTheFirstPlaceThatHoldsIt) {
    const struct {
        std::vector<int> heldIn;
        int playedFrom;
    } cases[] = {
        {{ProgramPlace}, ProgramPlace},
        {{UserPlace}, UserPlace},
        {{InstalledPlace}, InstalledPlace},
        {{UserPlace, InstalledPlace}, UserPlace},
        {{ProgramPlace, UserPlace, InstalledPlace}, ProgramPlace},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.playedFrom);
        // Each case needs a new session: in the old one track 7 would already be playing, and
        // choosing the playing track again changes nothing, so its file would not be looked up.
        build(pulledOutput());
        (void)choice->restoreMusic(std::string("00"));
        for (int n = 0; n < 3; ++n) {
            // Clears the copies left by the case before. Removing a file that is not there merely
            // returns false.
            QFile::remove(trackPath(n, 7));
        }
        for (const int n : c.heldIn) {
            putTrack(n, 7);
        }
        choose(7);
        EXPECT_EQ(player->fileName(), trackPath(c.playedFrom, 7));
        EXPECT_EQ(player->mode(), Mode::Playing);
        EXPECT_EQ(choice->musicCode(), "07");
    }
}

TEST_F(MusicMenuTest, choosingATrackPlaysItAndMarksOnlyIt) {
    putTrack(InstalledPlace, 5);
    EXPECT_TRUE(choice->restoreMusic(std::nullopt)) << "an integer \"Sound\" is a failed restore";
    ASSERT_THAT(checkedItems(), ElementsAre(0));

    // Has to exist before the choice: a modal box would hold up the test until somebody answered
    // it.
    ModalAnswerer answerer;
    choose(5);
    EXPECT_TRUE(answerer.seen().empty());
    EXPECT_THAT(checkedItems(), ElementsAre(5));
    EXPECT_EQ(choice->musicCode(), "05");
    EXPECT_EQ(player->mode(), Mode::Playing);
    EXPECT_GT(rms(listener->listen(0.5)), 0.01);
}

TEST_F(MusicMenuTest, theChosenTrackPlaysAgainAndAgainWithoutAGap) {
    putTrack(ProgramPlace, 9);
    (void)choice->restoreMusic(std::string(""));
    choose(9);
    for (int round = 0; round < 3; ++round) {
        EXPECT_NEAR(secondsToNextEnd(), 1.0, 0.05) << "round " << round;
        EXPECT_EQ(player->mode(), Mode::Playing) << "played again at once";
    }
    // No moment of silence where the track comes round again.
    const std::vector<float> heard = listener->listen(2.5);
    // The sound is two interleaved channels, so this is a twentieth of a second. At a rate of
    // 44,100, for example, it would be 4,410 values, or 2,205 for each channel.
    constexpr std::size_t Window = 2 * MusicPlayer::SampleRate / 20;
    // Two and a half seconds of a one-second track hold at least two places where it comes round,
    // and a gap that fills a whole slice fails there. The bound drops a last slice that would run
    // past the end.
    for (std::size_t from = 0; from + Window <= heard.size(); from += Window) {
        const std::vector<float> slice(heard.begin() + static_cast<long>(from),
                                       heard.begin() + static_cast<long>(from + Window));
        EXPECT_GT(rms(slice), 0.003) << "at " << from / 2.0 / MusicPlayer::SampleRate << " s";
    }
}

TEST_F(MusicMenuTest, choosingThePlayingTrackAgainChangesNothing) {
    putTrack(ProgramPlace, 9);
    (void)choice->restoreMusic(std::string("00"));
    choose(9);
    listener->listen(0.6);
    ModalAnswerer answerer;
    choose(9);
    // Qt itself flips a checkable item when it is clicked, so the mark is gone by the time the
    // handler runs and has to be set again even though nothing else changes.
    EXPECT_THAT(checkedItems(), ElementsAre(9)) << "the click must not take the mark away";
    EXPECT_EQ(player->mode(), Mode::Playing);
    // 0.6 of the one second was already heard, which leaves 0.4. A restarted track would need the
    // full 1.0.
    EXPECT_NEAR(secondsToNextEnd(), 0.4, 0.05) << "the track was not restarted";
    EXPECT_TRUE(answerer.seen().empty());
}

TEST_F(MusicMenuTest, choosingNoMusicStopsTheTrackAndChoosingItAgainChangesNothing) {
    putTrack(ProgramPlace, 9);
    (void)choice->restoreMusic(std::string("00"));
    choose(9);
    listener->listen(0.3);

    ModalAnswerer answerer;
    choose(0);
    EXPECT_THAT(checkedItems(), ElementsAre(0));
    EXPECT_EQ(choice->musicCode(), "00");
    EXPECT_EQ(player->mode(), Mode::Stopped) << "the device stays open, stopped";
    EXPECT_TRUE(fadesToSilence());
    // The silence check listened for 3.5 seconds, far more than the 0.7 left of the track, so its
    // end would have been reported by now had it played on.
    EXPECT_EQ(successfulNotices(), 0U);

    choose(0);
    EXPECT_THAT(checkedItems(), ElementsAre(0));
    EXPECT_EQ(player->mode(), Mode::Stopped);
    EXPECT_TRUE(answerer.seen().empty());

    // And a track chosen afterwards plays from its beginning.
    choose(9);
    // A stopped player resumes where it stood, which would give about 0.7 here. The full second
    // shows that the choice opened the track afresh.
    EXPECT_NEAR(secondsToNextEnd(), 1.0, 0.05);
}

TEST_F(MusicMenuTest, track3ChosenWhile7PlaysReplacesItAndSevensLateNoticeStartsNothing) {
    putTrack(ProgramPlace, 7, 1);
    putTrack(ProgramPlace, 3, 2);
    (void)choice->restoreMusic(std::string("00"));
    choose(7);
    // Track 7 reaches its end; its notice is still queued when track 3 is chosen.
    listener->listen(1.2, false);
    // Triggered directly, not through choose(): opening the menu and clicking could let the queued
    // notice through before track 3 is chosen. The next line delivers it afterwards.
    window.items[3]->trigger();
    QCoreApplication::processEvents();

    EXPECT_THAT(checkedItems(), ElementsAre(3));
    EXPECT_EQ(choice->musicCode(), "03");
    EXPECT_EQ(player->fileName(), trackPath(ProgramPlace, 3));
    EXPECT_EQ(player->mode(), Mode::Playing);
    EXPECT_EQ(successfulNotices(), 0U) << "track 7's end was not reported as the current one";
    // Track 3 is twice as long as track 7 so that the time tells which one is heard, and from
    // where.
    EXPECT_NEAR(secondsToNextEnd(), 2.0, 0.05) << "track 3 played whole, once";
}

TEST_F(MusicMenuTest, aDamagedTrackShowsTheReasonAndLeavesNoMusicChosen) {
    putTrack(ProgramPlace, 7);
    writeFile(trackPath(ProgramPlace, 4), QByteArray());
    writeFile(trackPath(UserPlace, 22), QByteArray("RIFF....WAVE"));
    (void)choice->restoreMusic(std::string("00"));
    choose(7);

    const struct {
        int track;
        const char* reason;
    } cases[] = {{4, "the file is empty"}, {22, "it is not a MIDI music file"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.track);
        ModalAnswerer answerer;
        choose(c.track);
        // An assertion and not an expectation, because the lines below read the first element.
        ASSERT_EQ(answerer.seen().size(), 1U) << "the standard error box";
        EXPECT_THAT(answerer.seen()[0].text.toStdString(), HasSubstr(c.reason));
        EXPECT_THAT(answerer.seen()[0].text.toStdString(),
                    HasSubstr(trackFileName(c.track).toStdString()));
        EXPECT_THAT(checkedItems(), ElementsAre(0));
        EXPECT_EQ(choice->musicCode(), "00");
        // A failed choice leaves the player with nothing open, unlike choosing no music, which
        // leaves it stopped.
        EXPECT_EQ(player->mode(), Mode::NotReady);
        EXPECT_TRUE(fadesToSilence());
        // No music is chosen now, so choosing it changes nothing and reports nothing.
        choose(0);
        EXPECT_EQ(answerer.seen().size(), 1U);
        EXPECT_THAT(checkedItems(), ElementsAre(0));
        // Also sets up the next case, which then starts with track 7 playing just as the first one
        // did.
        choose(7);
        EXPECT_THAT(checkedItems(), ElementsAre(7)) << "a good track plays again";
        EXPECT_EQ(answerer.seen().size(), 1U);
    }
}

TEST_F(MusicMenuTest, theReasonIsToldInTheLanguageSpokenWithTheFilesOwnFault) {
    QByteArray cutShort("MThd");
    cutShort.append(QByteArray("\0\0\0\6\0", 5));
    writeFile(trackPath(ProgramPlace, 4), cutShort);
    (void)choice->restoreMusic(std::string("00"));
    Translations translations{QStringList{QStringLiteral(ORBOLITH_QM_FOLDER)}};
    const QString name = QDir::toNativeSeparators(trackPath(ProgramPlace, 4));
    const struct {
        const char* language;
        QString told;
    } cases[] = {
        {"de", QStringLiteral("„%1“ lässt sich nicht spielen: die Datei ist abgeschnitten (die "
                              "Datei endet mitten im Kopf).")},
        {"pl", QStringLiteral("Nie można odtworzyć „%1”: plik jest ucięty (plik kończy się w "
                              "środku nagłówka).")},
        {"", QStringLiteral("Cannot play \"%1\": the file is cut short (the file stops inside "
                            "its header).")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        ASSERT_TRUE(translations.apply(c.language));
        ModalAnswerer answerer;
        choose(4);
        ASSERT_EQ(answerer.seen().size(), 1U);
        EXPECT_EQ(answerer.seen()[0].text.toStdString(), c.told.arg(name).toStdString());
        EXPECT_THAT(checkedItems(), ElementsAre(0));
    }
}

TEST_F(MusicMenuTest, theItemItselfTellsTheFailureSoNothingUnwindsThroughQt) {
    writeFile(trackPath(ProgramPlace, 5), QByteArray("not music"));
    (void)choice->restoreMusic(std::string("00"));
    music->mnuMusicClick(); // enables the item: its file is there
    ModalAnswerer answerer;
    // A keyboard shortcut or an accessibility tool triggers the item with no event of its own
    // around it, so nothing but the item's handler can catch the failure.
    EXPECT_NO_THROW(window.items[5]->trigger());
    ASSERT_EQ(answerer.seen().size(), 1U);
    EXPECT_THAT(answerer.seen()[0].text.toStdString(), HasSubstr("05.mid"));
    EXPECT_THAT(checkedItems(), ElementsAre(0));
}

TEST_F(MusicMenuTest, aTrackWhoseFileVanishedSinceTheOpeningIsReported) {
    putTrack(ProgramPlace, 8);
    (void)choice->restoreMusic(std::string("00"));
    ModalAnswerer answerer;
    openMenu();
    // Whether an item is enabled was settled at the opening, so item 8 can still be clicked.
    // choose() would not do here: it opens the menu again, which would disable the item.
    QFile::remove(trackPath(ProgramPlace, 8));
    const QRect geometry = window.mnuMusic->actionGeometry(window.items[8]);
    QTest::mouseClick(window.mnuMusic, Qt::LeftButton, {}, geometry.center());
    ASSERT_EQ(answerer.seen().size(), 1U);
    EXPECT_THAT(answerer.seen()[0].text.toStdString(), HasSubstr("08.mid"));
    EXPECT_THAT(answerer.seen()[0].text.toStdString(), HasSubstr("none of the music folders"));
    EXPECT_THAT(checkedItems(), ElementsAre(0));
}

TEST_F(MusicMenuTest, withoutASoundOutputAChoiceShowsTheReasonAndTheGameGoesOn) {
    build(noSoundOutput());
    putTrack(ProgramPlace, 7);
    (void)choice->restoreMusic(std::string("00"));
    ModalAnswerer answerer;
    choose(7);
    ASSERT_EQ(answerer.seen().size(), 1U);
    EXPECT_THAT(answerer.seen()[0].text.toStdString(), HasSubstr("no sound output"));
    EXPECT_THAT(checkedItems(), ElementsAre(0));
    EXPECT_EQ(choice->musicCode(), "00");
    EXPECT_EQ(player->mode(), Mode::NotReady);
    EXPECT_FALSE(player->hasEngine());

    choose(7); // tried again, reported again, still one mark
    // The first failure left no music chosen, so track 7 counts as a new choice and is tried
    // again. The answerer gathers the boxes of both attempts.
    EXPECT_EQ(answerer.seen().size(), 2U);
    EXPECT_THAT(checkedItems(), ElementsAre(0));
}

// The stored "Sound" value at start: what plays, which item is marked, and whether "00" must be
// written at once.
struct RestoreCase {
    const char* what;
    // No value stands for a stored "Sound" that is not a string. A missing one is an empty string,
    // and the two end differently: only the first calls for a rewrite.
    std::optional<std::string> stored;
    std::vector<std::pair<int, int>> files; // (place, track) holding a one-second tune
    std::vector<std::pair<int, int>> emptyFiles;
    // The result expected from restoreMusic().
    bool writeNoMusic;
    std::string code;
};

// A well-formed code whose file is absent falls back to "00" without asking for a write, so the
// stored "07" is left alone. A damaged file or a malformed value does ask for one.
TEST_F(MusicMenuTest, theRestoreAtStartFollowsTheStoredSound) {
    const std::vector<RestoreCase> cases = {
        {"missing", std::string(), {{ProgramPlace, 7}}, {}, false, "00"},
        {"no music", std::string("00"), {{ProgramPlace, 7}}, {}, false, "00"},
        {"track 7 beside the program", std::string("07"), {{ProgramPlace, 7}}, {}, false, "07"},
        {"track 7 in the player's folder", std::string("07"), {{UserPlace, 7}}, {}, false, "07"},
        {"track 7 installed", std::string("07"), {{InstalledPlace, 7}}, {}, false, "07"},
        {"user track 25", std::string("25"), {{UserPlace, 25}}, {}, false, "25"},
        {"track 7 without its file", std::string("07"), {}, {}, false, "00"},
        {"track 7 damaged", std::string("07"), {}, {{ProgramPlace, 7}}, true, "00"},
        {"an integer value", std::nullopt, {{ProgramPlace, 7}}, {}, true, "00"},
        {"one digit", std::string("7"), {{ProgramPlace, 7}}, {}, true, "00"},
        {"three digits", std::string("007"), {{ProgramPlace, 7}}, {}, true, "00"},
        {"a path", std::string("../07"), {{ProgramPlace, 7}}, {}, true, "00"},
        {"not a number", std::string("0x"), {{ProgramPlace, 7}}, {}, true, "00"},
        {"beyond the menu", std::string("26"), {}, {}, true, "00"},
        {"a megabyte", std::string(1 << 20, '7'), {{ProgramPlace, 7}}, {}, true, "00"},
    };
    for (const RestoreCase& c : cases) {
        SCOPED_TRACE(c.what);
        for (int n = 0; n < 3; ++n) {
            // The folders are emptied by deleting and making them again at the same paths. Without
            // this, "track 7 without its file" would find the copies from the cases before it.
            QDir(place(n)).removeRecursively();
            QDir().mkpath(place(n));
        }
        for (const auto& [placeNumber, track] : c.files) {
            putTrack(placeNumber, track);
        }
        for (const auto& [placeNumber, track] : c.emptyFiles) {
            writeFile(trackPath(placeNumber, track), QByteArray());
        }
        build(pulledOutput());
        ModalAnswerer answerer;

        EXPECT_EQ(choice->restoreMusic(c.stored), c.writeNoMusic);
        EXPECT_EQ(choice->musicCode(), c.code);
        // Read without a check, so each expected code in the table must be one that
        // parseTrackCode() accepts.
        const int track = *parseTrackCode(c.code);
        EXPECT_THAT(checkedItems(), ElementsAre(track));
        if (track == 0) {
            EXPECT_NE(player->mode(), Mode::Playing);
            EXPECT_FALSE(player->hasEngine()) << "no music, no synthesizer";
        } else {
            EXPECT_EQ(player->mode(), Mode::Playing);
            // The restore returns before the synthesizer has loaded. Listening any sooner could
            // find silence and fail for no fault of the track.
            ASSERT_TRUE(QTest::qWaitFor([&] { return player->hasEngine(); }, 10000));
            EXPECT_GT(rms(listener->listen(0.5)), 0.01);
        }
        EXPECT_TRUE(answerer.seen().empty()) << "the restore reports nothing";
    }
}

TEST_F(MusicMenuTest, theRestoreLoadsTheSynthesizerInTheBackgroundAndAbsorbsItsFailure) {
    putTrack(ProgramPlace, 7);
    MusicPlayer::Options options = pulledOutput();
    options.soundFont = QDir(place(UserPlace)).filePath(QStringLiteral("nowhere.sf2"));
    // The options are taken when the player is made, so the session from SetUp has to be replaced.
    // The spy comes after this, as it must watch the new session's choice.
    build(options);
    QSignalSpy restoreFailed(choice, &MusicChoice::restoreFailed);
    ModalAnswerer answerer;

    // False although the start will fail: that is not known yet, and the track's own file is good.
    // The failure arrives later through restoreFailed.
    EXPECT_FALSE(choice->restoreMusic(std::string("07")));
    EXPECT_FALSE(player->hasEngine()) << "the restore did not wait for the synthesizer";
    EXPECT_THAT(checkedItems(), ElementsAre(7));

    // Waiting runs the event loop, which lets the background start go ahead and its failure be
    // delivered.
    ASSERT_TRUE(restoreFailed.wait(10000));
    EXPECT_EQ(choice->musicCode(), "00");
    EXPECT_THAT(checkedItems(), ElementsAre(0));
    EXPECT_EQ(player->mode(), Mode::NotReady);
    // Gives a message box that might still be queued its chance to appear before the test says
    // there was none.
    QCoreApplication::processEvents();
    EXPECT_TRUE(answerer.seen().empty()) << "silently";
}

} // namespace
} // namespace orbolith::testing
