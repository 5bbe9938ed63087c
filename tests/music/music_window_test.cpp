// The music of the real game window on the offscreen platform, its player's sound going nowhere:
// the choice restored at the first showing from the stored "Sound" and the tracks found, the
// Music menu's items enabled by the files, a chosen track, and the choice saved at the close.

#include "MusicTestSupport.h"
#include "StoreTestSupport.h"
#include "WindowTestSupport.h"

#include "scores/SettingsValues.h"

#include <QAction>
#include <QMenu>

namespace orbolith::testing {
namespace {

std::vector<int> checkedMusicItems(GameWindow& window) {
    std::vector<int> checked;
    for (int track = 0; track < MusicItemCount; ++track) {
        const auto* item = window.findChild<QAction*>(QStringLiteral("mnuSound") +
                                                      QString::fromStdString(trackCode(track)));
        if (item->isChecked()) {
            checked.push_back(track);
        }
    }
    return checked;
}

struct StoredChoiceCase {
    const char* name;
    const char* stored;    // as in StoreContents ("int:7" an integer); nullptr: missing
    const char* trackFile; // put in the music folder before the start; nullptr: none
    bool damaged;          // the file holds no MIDI
    int checked;
    // nullptr: still missing. A track whose file is not found is no failure: the close stores
    // "00" in its place.
    const char* storedAfterShow;
};

class MusicRestore : public GameWindowTest, public ::testing::WithParamInterface<StoredChoiceCase> {
protected:
    void seedStore(SettingsStore& store) override {
        const StoredChoiceCase& c = GetParam();
        if (c.stored != nullptr) {
            writeContents(store, {{"Sound", c.stored}});
        }
        if (c.trackFile != nullptr) {
            const QString path = musicFolder.filePath(QString::fromLatin1(c.trackFile));
            if (c.damaged) {
                writeFile(path, QByteArray("not a MIDI file"));
            } else {
                writeFile(path, shortTune());
            }
        }
    }
};

TEST_P(MusicRestore, followsTheStoredChoiceAndTheFilesFound) {
    const StoredChoiceCase& c = GetParam();
    EXPECT_EQ(checkedMusicItems(*gameWindow), std::vector<int>{c.checked});
    const StoreContents afterShow = readContents(storePath());
    if (c.storedAfterShow == nullptr) {
        EXPECT_FALSE(afterShow.contains("Sound")) << "nothing written at the show";
    } else {
        EXPECT_EQ(afterShow.at("Sound"), c.storedAfterShow);
    }

    gameWindow->close();
    EXPECT_EQ(readContents(storePath()).at("Sound"), c.checked == 0 ? "00" : trackCode(c.checked));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MusicRestore,
    ::testing::Values(StoredChoiceCase{"missing", nullptr, nullptr, false, 0, nullptr},
                      StoredChoiceCase{"noMusic", "00", nullptr, false, 0, "00"},
                      StoredChoiceCase{"trackFound", "07", "07.mid", false, 7, "07"},
                      StoredChoiceCase{"userTrackFound", "23", "23.mid", false, 23, "23"},
                      StoredChoiceCase{"trackMissing", "07", nullptr, false, 0, "07"},
                      StoredChoiceCase{"damagedTrack", "07", "07.mid", true, 0, "00"},
                      StoredChoiceCase{"integer", "int:7", "07.mid", false, 0, "00"},
                      StoredChoiceCase{"oneDigit", "7", "07.mid", false, 0, "00"},
                      StoredChoiceCase{"path", "../07", "07.mid", false, 0, "00"},
                      StoredChoiceCase{"beyondTheMenu", "26", "26.mid", false, 0, "00"},
                      StoredChoiceCase{"empty", "", nullptr, false, 0, ""}),
    [](const ::testing::TestParamInfo<StoredChoiceCase>& restoreCase) {
        return restoreCase.param.name;
    });

using MusicChoice = GameWindowTest;

TEST_F(MusicChoice, theMenuEnablesTheTracksFoundAndAChosenOneIsSavedAtTheClose) {
    writeFile(musicFolder.filePath(QStringLiteral("21.mid")), shortTune());
    auto* menu = control<QMenu>(QStringLiteral("mnuMusic"));
    auto* userTrack = control<QAction>(QStringLiteral("mnuSound21"));
    auto* namedTrack = control<QAction>(QStringLiteral("mnuSound05"));
    ASSERT_FALSE(userTrack->isEnabled());
    Q_EMIT menu->aboutToShow();
    EXPECT_TRUE(userTrack->isEnabled());
    EXPECT_FALSE(namedTrack->isEnabled()) << "no 05.mid in any place";

    userTrack->trigger();
    EXPECT_EQ(checkedMusicItems(*gameWindow), std::vector<int>{21});
    EXPECT_EQ(session().musicPlayer().mode(), MusicPlayer::Mode::Playing);

    // The music plays on through an animation; nothing of it waits for busy.
    setBoard(OneSquareShortOfABlock);
    givePiece(1);
    clickCell(1, 1);
    ASSERT_TRUE(session().isBusy());
    control<QAction>(QStringLiteral("mnuSound00"))->trigger();
    EXPECT_EQ(checkedMusicItems(*gameWindow), std::vector<int>{0});
    userTrack->trigger();
    EXPECT_EQ(checkedMusicItems(*gameWindow), std::vector<int>{21});

    gameWindow->close();
    EXPECT_EQ(readContents(storePath()).at("Sound"), "21");
}

TEST_F(MusicChoice, aDamagedTrackIsReportedAndLeavesNoMusicChosen) {
    writeFile(musicFolder.filePath(QStringLiteral("09.mid")), QByteArray("MThd and then nothing"));
    Q_EMIT control<QMenu>(QStringLiteral("mnuMusic"))->aboutToShow();
    ModalAnswerer answerer;
    // As a click arrives: through the event loop, whose error box shows what the handler threw.
    QMetaObject::invokeMethod(control<QAction>(QStringLiteral("mnuSound09")), &QAction::trigger,
                              Qt::QueuedConnection);
    ASSERT_TRUE(waitUntil([&] { return !answerer.seen().empty(); }));
    ASSERT_EQ(answerer.seen().size(), 1U);
    EXPECT_TRUE(answerer.seen()[0].text.contains(QStringLiteral("09.mid")))
        << "which file, and why";
    EXPECT_EQ(checkedMusicItems(*gameWindow), std::vector<int>{0});

    // The game goes on.
    givePiece(1);
    clickCell(0, 0);
    EXPECT_EQ(game().score, 1);
}

} // namespace
} // namespace orbolith::testing
