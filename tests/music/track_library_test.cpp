// Track codes as they are stored, and where a track's file is found.

#include "MusicTestSupport.h"

#include "music/TrackLibrary.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace orbolith::testing {
namespace {

// A code is exactly two digits naming a number from 00 to 25, and the whole text has to match. "7"
// and "007" fail on length, " 7" and "+7" on a character that is no digit, though a lenient number
// parser would read all four as 7. "26" has the right form but lies one past the last item.
TEST(TrackCode, onlyTwoDigitCodesOfTheTwentySixItemsAreTracks) {
    const struct {
        // A std::string with an explicit length carries the case of a digit followed by a NUL
        // byte; built from a plain literal it would end at the NUL and test "0" instead.
        std::string text;
        std::optional<int> track;
    } cases[] = {
        {"00", 0},
        {"07", 7},
        {"09", 9},
        {"21", 21},
        {"25", 25},
        {"26", std::nullopt},
        {"99", std::nullopt},
        {"7", std::nullopt},
        {"007", std::nullopt},
        {"07 ", std::nullopt},
        {" 7", std::nullopt},
        {"-1", std::nullopt},
        {"+7", std::nullopt},
        {"0x", std::nullopt},
        {"../07", std::nullopt},
        {"07.mid", std::nullopt},
        {"", std::nullopt},
        {std::string("0\0", 2), std::nullopt},
        {std::string(1 << 20, '0'), std::nullopt},
    };
    for (const auto& [text, track] : cases) {
        // One case is 1 << 20 zeros, a megabyte of text, so the trace shows only the first 20
        // characters.
        SCOPED_TRACE(text.substr(0, 20));
        EXPECT_EQ(parseTrackCode(text), track);
    }
}

TEST(TrackCode, namesTheTrackFile) {
    EXPECT_EQ(trackCode(0), "00");
    EXPECT_EQ(trackCode(5), "05");
    EXPECT_EQ(trackCode(12), "12");
    EXPECT_EQ(trackFileName(5), QStringLiteral("05.mid"));
    EXPECT_EQ(trackFileName(12), QStringLiteral("12.mid"));
    // Formatting and parsing must be inverses for each track, the last one included.
    for (int track = 0; track <= LastMusicTrack; ++track) {
        EXPECT_EQ(parseTrackCode(trackCode(track)), track);
    }
}

// Three temporary folders stand for the places searched, with index 0 first in the library's
// order. They vanish with the fixture, so no file passes from one test to the next.
class TrackLookup : public ::testing::Test {
protected:
    QString place(int n) const { return folders[n].path(); }
    TrackLibrary library() const { return TrackLibrary({place(0), place(1), place(2)}); }

    QTemporaryDir folders[3];
};

TEST_F(TrackLookup, theFirstPlaceHoldingTheFileWins) {
    // Which places hold "05.mid" -> where it is found.
    const struct {
        bool held[3];
        int foundIn; // -1: nowhere
    } cases[] = {
        {{false, false, false}, -1}, {{true, false, false}, 0}, {{false, true, false}, 1},
        {{false, false, true}, 2},   {{false, true, true}, 1},  {{true, true, true}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.held[0] << c.held[1] << c.held[2]);
        for (int n = 0; n < 3; ++n) {
            const QString path = QDir(place(n)).filePath(QStringLiteral("05.mid"));
            // The cases share the folders. Without this removal the file put in place 0 by the
            // second case would still be there for the third, which expects place 1.
            QFile::remove(path);
            if (c.held[n]) {
                writeFile(path, shortTune(1));
            }
        }
        const std::optional<QString> found = library().findTrack(5);
        if (c.foundIn < 0) {
            EXPECT_FALSE(found.has_value());
        } else {
            ASSERT_TRUE(found.has_value());
            EXPECT_EQ(*found, QDir(place(c.foundIn)).filePath(QStringLiteral("05.mid")));
        }
    }
}

// Having the right name is not enough: place 0 holds a directory called 07.mid and place 1 a file
// without read permission, so the search has to go on to place 2.
TEST_F(TrackLookup, aFolderOrUnreadableFileOfTheNameIsPassedOver) {
    QDir(place(0)).mkdir(QStringLiteral("07.mid"));
    const QString unreadable = QDir(place(1)).filePath(QStringLiteral("07.mid"));
    writeFile(unreadable, shortTune(1));
    QFile::setPermissions(unreadable, QFileDevice::WriteOwner);
    writeFile(QDir(place(2)).filePath(QStringLiteral("07.mid")), shortTune(1));

    // Permission bits do not stop root, for whom the file in place 1 opens and is the right
    // answer. Trying the open here picks the expected place for whoever runs the test.
    const bool rootReadsAnything = QFile(unreadable).open(QIODevice::ReadOnly);
    const std::optional<QString> found = library().findTrack(7);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(*found, QDir(place(rootReadsAnything ? 1 : 2)).filePath(QStringLiteral("07.mid")));
}

TEST(TrackLibrary, theGameLooksBesideItselfThenInThePlayersFolderThenInTheInstalledOne) {
    QStandardPaths::setTestModeEnabled(true);
    const QStringList folders = TrackLibrary::standard().folders();
    ASSERT_GE(folders.size(), 3);
    EXPECT_EQ(folders[0], QCoreApplication::applicationDirPath());
    EXPECT_EQ(folders[1], TrackLibrary::userMusicFolder());
    EXPECT_TRUE(folders[1].endsWith(QStringLiteral("/orbolith/music")));
    // cleanPath resolves the "..": a program in /opt/game/bin gives
    // /opt/game/share/orbolith/music.
    EXPECT_EQ(folders[2],
              QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../share/orbolith/music"));
    EXPECT_TRUE(folders.last().endsWith(QStringLiteral("share/orbolith/music")));
    QStandardPaths::setTestModeEnabled(false);
}

} // namespace
} // namespace orbolith::testing
