// The music player against the real FluidSynth and the General MIDI sound font, rendered
// through the pulled output: no sound card is touched, and a second of music renders in a few
// milliseconds.

#include "MusicTestSupport.h"

#include "music/MusicPlayer.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace orbolith::testing {
namespace {

using ::testing::HasSubstr;
using Mode = MusicPlayer::Mode;
using NoticeResult = MusicPlayer::NoticeResult;

class MusicPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        writeFile(oneSecond, shortTune(4));
        writeFile(twoSeconds, shortTune(8));
    }

    // Opens and plays a file, as choosing it from the menu does.
    void start(const QString& path) {
        player.setNotify(false);
        player.setFileName(path);
        player.open();
        player.play();
        player.setNotify(true);
    }

    QTemporaryDir folder;
    const QString oneSecond = folder.filePath(QStringLiteral("one.mid"));
    const QString twoSeconds = folder.filePath(QStringLiteral("two.mid"));
    MusicPlayer player{pulledOutput()};
    Listener listener{player};
    NoticeLog notices{player};
};

TEST_F(MusicPlayerTest, nothingOfTheSynthesizerExistsBeforeTheFirstOpen) {
    player.setFileName(oneSecond);
    player.setNotify(true);
    EXPECT_FALSE(player.hasEngine());
    EXPECT_EQ(player.mode(), Mode::NotReady);
    EXPECT_EQ(rms(listener.listen(0.1)), 0.0);
    EXPECT_THROW(player.play(), MusicError) << "nothing is open to play";
    EXPECT_THROW(player.stop(), MusicError);
}

TEST_F(MusicPlayerTest, playsAudibleMusicOnlyOncePlayed) {
    player.setFileName(oneSecond);
    player.open();
    EXPECT_TRUE(player.hasEngine());
    EXPECT_EQ(player.mode(), Mode::Stopped);
    EXPECT_LT(rms(listener.listen(0.3)), 1e-6) << "an open track is silent until played";

    player.play();
    EXPECT_EQ(player.mode(), Mode::Playing);
    EXPECT_GT(rms(listener.listen(0.5)), 0.01);
}

TEST_F(MusicPlayerTest, theEndNoticeArrivesAtTheMusicalEndAndPlayingAgainStartsFromTheBeginning) {
    start(oneSecond);
    const double firstEnd = listener.listenUntil([&] { return notices.count() == 1; });
    ASSERT_GT(firstEnd, 0.0) << "no end notice";
    // FluidSynth itself reports the end only seconds later; the notice marks the last tick.
    EXPECT_NEAR(firstEnd, 1.0, 0.05);
    EXPECT_EQ(notices.all()[0].result, NoticeResult::Successful);
    EXPECT_TRUE(player.isCurrent(notices.all()[0]));
    EXPECT_EQ(player.mode(), Mode::Stopped);

    // Played again at its end, the track rewinds: the next end comes a whole track later.
    player.play();
    const double secondEnd = listener.listenUntil([&] { return notices.count() == 2; });
    EXPECT_NEAR(secondEnd, 1.0, 0.05);
    EXPECT_EQ(notices.all()[1].result, NoticeResult::Successful);
}

TEST_F(MusicPlayerTest, aPlayWithoutTheNotifyFlagEndsWithoutANotice) {
    player.setFileName(oneSecond);
    player.open();
    player.setNotify(false);
    player.play();
    ASSERT_GT(listener.listenUntil([&] { return player.mode() == Mode::Stopped; }), 0.0);
    listener.listen(0.2);
    EXPECT_EQ(notices.count(), 0U);

    // A stop asked to notify reports its own completion; a play asks unless told otherwise,
    // and is reported as aborted by the stop.
    player.play();
    player.setNotify(true);
    player.stop();
    listener.listen(0.05);
    ASSERT_EQ(notices.count(), 2U);
    EXPECT_EQ(notices.all()[0].result, NoticeResult::Aborted);
    EXPECT_EQ(notices.all()[1].result, NoticeResult::Successful);
    EXPECT_TRUE(player.isCurrent(notices.all()[1]));
}

TEST_F(MusicPlayerTest, aStoppedTracksLateEndNoticeStartsNothing) {
    start(oneSecond);
    // The track reaches its end, but its notice is still on its way when the stop comes.
    listener.listen(1.2, false);
    player.setNotify(false);
    player.stop();
    listener.listen(0.05);

    ASSERT_EQ(notices.count(), 1U) << "one notice per play";
    EXPECT_EQ(notices.all()[0].result, NoticeResult::Aborted);
    EXPECT_FALSE(player.isCurrent(notices.all()[0]));
    EXPECT_EQ(player.mode(), Mode::Stopped);
    // Nothing plays any more once the last notes have faded.
    listener.listen(3.0);
    EXPECT_LT(rms(listener.listen(0.5)), 1e-4);
    EXPECT_EQ(notices.count(), 1U);
}

TEST_F(MusicPlayerTest, aReplacedTracksLateEndNoticeStartsNothing) {
    start(oneSecond);
    listener.listen(1.2, false);
    start(twoSeconds); // the first track's end is still queued
    const double end = listener.listenUntil([&] {
        return std::any_of(notices.all().begin(), notices.all().end(),
                           [](const auto& n) { return n.result == NoticeResult::Successful; });
    });

    ASSERT_EQ(notices.count(), 2U);
    EXPECT_EQ(notices.all()[0].result, NoticeResult::Superseded);
    EXPECT_FALSE(player.isCurrent(notices.all()[0]));
    // The new track played whole: its end came a full two seconds after it started.
    EXPECT_NEAR(end, 2.0, 0.05);
    EXPECT_TRUE(player.isCurrent(notices.all()[1]));
}

TEST_F(MusicPlayerTest, aStoppedTrackResumesWhereItStood) {
    start(oneSecond);
    listener.listen(0.6);
    player.setNotify(false);
    player.stop();
    EXPECT_EQ(player.mode(), Mode::Stopped);
    listener.listen(1.0);
    ASSERT_EQ(notices.count(), 1U);
    EXPECT_EQ(notices.all()[0].result, NoticeResult::Aborted);

    player.play();
    const double rest = listener.listenUntil([&] { return notices.count() == 2; });
    EXPECT_NEAR(rest, 0.4, 0.05) << "the stop is a pause";
    EXPECT_EQ(notices.all()[1].result, NoticeResult::Successful);
}

struct DamagedFile {
    const char* name;
    QByteArray content;
    const char* reason;
};

QByteArray cutShort() {
    const midi::Bytes whole = shortTune(4);
    return {reinterpret_cast<const char*>(whole.data()), static_cast<qsizetype>(whole.size() / 2)};
}

QByteArray asBytes(const midi::Bytes& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())};
}

QByteArray withoutNotes() {
    midi::TrackWriter track;
    track.tempo(0, 500000);
    track.end(960);
    return asBytes(midi::writeMidiFile(0, TestDivision, {track}));
}

// Half a second of one note after a tempo change of the given bytes.
QByteArray withTempo(const QByteArray& tempo) {
    QByteArray body = QByteArray("\x00\xFF\x51", 3) + char(tempo.size()) + tempo;
    body += QByteArray("\x00\x90\x3C\x64\x83\x60\x80\x3C\x00\x00\xFF\x2F\x00", 13);
    QByteArray file("MThd\0\0\0\x06\0\0\0\x01\x01\xE0MTrk\0\0\0", 21);
    return file + char(body.size()) + body;
}

// Notes that end where they start, in a track that ends there too.
QByteArray lastingNoTime() {
    midi::TrackWriter track;
    track.note(0, 0, 0, 60, 100);
    track.note(0, 0, 0, 64, 100);
    return asBytes(midi::writeMidiFile(0, TestDivision, {track}));
}

// 2,001 notes starting and ending within the first of two seconds: 4,002 events.
QByteArray tooBusy() {
    midi::TrackWriter track;
    for (int i = 0; i < 2001; ++i) {
        track.note(i % 400, 400, i % 16, 40 + i % 50, 80);
    }
    track.end(2 * 2 * TestDivision);
    return asBytes(midi::writeMidiFile(0, TestDivision, {track}));
}

TEST_F(MusicPlayerTest, damagedFilesAreRefusedAtOpenWithAPlainReason) {
    const std::vector<DamagedFile> files = {
        {"empty.mid", QByteArray(), "the file is empty"},
        {"truncated.mid", cutShort(), "the file is cut short"},
        {"text.mid", QByteArray("These are not the notes you are looking for.\n"),
         "it is not a MIDI music file"},
        {"riff.mid", QByteArray("RIFF\x10\0\0\0WAVEfmt ", 16), "it is not a MIDI music file"},
        {"garbage.mid",
         QByteArray("MThd\0\0\0\x06\0\0\0\x01\x01\xe0MTrk\0\0\0\x04\x90\x90\x90\x90", 26),
         "the file is damaged"},
        {"silent.mid", withoutNotes(), "it holds no notes to play"},
        {"tempo-0.mid", withTempo(QByteArray(3, '\0')),
         "the file is damaged (a tempo change sets a tempo of 0)"},
        {"tempo-2-bytes.mid", withTempo(QByteArray("\x07\xA1", 2)),
         "the file is damaged (a tempo change is not three bytes long)"},
        {"no-time.mid", lastingNoTime(), "it has no music to play"},
        {"huge.mid", asBytes(shortTune(4)) + QByteArray(2 * 1024 * 1024, '\0'),
         "it is far too large to be a music track"},
        {"a-quarter-second.mid", asBytes(shortTune(1)), "it has no music to play"},
        {"too-busy.mid", tooBusy(),
         "the player cannot play it (it has 4002 events within one second, more than the "
         "synthesizer keeps up with (4000))"},
    };
    for (const DamagedFile& damaged : files) {
        SCOPED_TRACE(damaged.name);
        const QString path = folder.filePath(QString::fromLatin1(damaged.name));
        writeFile(path, damaged.content);
        player.setFileName(path);
        try {
            player.open();
            ADD_FAILURE() << "the file was opened";
        } catch (const MusicError& error) {
            EXPECT_THAT(error.what(), HasSubstr(damaged.reason));
            EXPECT_THAT(error.what(), HasSubstr(damaged.name));
        }
        EXPECT_EQ(player.mode(), Mode::NotReady);
        EXPECT_FALSE(player.hasEngine()) << "a refused file starts no synthesizer";
    }

    player.setFileName(folder.filePath(QStringLiteral("missing.mid")));
    EXPECT_THROW(player.open(), MusicError);
    player.setFileName(folder.path());
    EXPECT_THROW(player.open(), MusicError);
    EXPECT_EQ(rms(listener.listen(0.2)), 0.0);
}

// The standard lets a header grow: what follows its first six bytes is passed over. The
// synthesizer itself would play such a file as silence.
TEST_F(MusicPlayerTest, playsAFileWhoseHeaderIsLongerThanSixBytes) {
    midi::Bytes bytes = shortTune(4);
    bytes[7] = 10;
    bytes.insert(bytes.begin() + 14, {0x12, 0x34, 0x56, 0x78});
    const QString path = folder.filePath(QStringLiteral("long-header.mid"));
    writeFile(path, bytes);
    start(path);
    EXPECT_GT(rms(listener.listen(0.5)), 0.01);
    EXPECT_NEAR(listener.listenUntil([&] { return notices.count() == 1; }), 0.5, 0.05)
        << "the whole second of music plays";
}

// Half a second is the shortest music the loop plays.
TEST_F(MusicPlayerTest, playsATrackOfHalfASecond) {
    const QString path = folder.filePath(QStringLiteral("half.mid"));
    writeFile(path, shortTune(2));
    start(path);
    EXPECT_GT(rms(listener.listen(0.3)), 0.01);
}

TEST_F(MusicPlayerTest, aRefusedFileClosesTheTrackThatPlayed) {
    start(oneSecond);
    const QString empty = folder.filePath(QStringLiteral("empty.mid"));
    writeFile(empty, QByteArray());
    player.setFileName(empty);
    EXPECT_THROW(player.open(), MusicError);
    EXPECT_EQ(player.mode(), Mode::NotReady);
    listener.listen(3.0);
    EXPECT_LT(rms(listener.listen(0.5)), 1e-4);
}

TEST(MusicPlayerOutput, noSoundOutputFailsTheOpenAndTheGameGoesOn) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("one.mid"));
    writeFile(path, shortTune(4));
    MusicPlayer::Options options;
    options.output = MusicPlayer::Output::Device;
    options.audioDriver = QStringLiteral("alsa");
    options.audioDevice = QStringLiteral("orbolith_no_such_device");
    MusicPlayer player(options);
    player.setFileName(path);
    try {
        player.open();
        FAIL() << "opened without a sound output";
    } catch (const MusicError& error) {
        EXPECT_THAT(error.what(), HasSubstr("no sound output could be opened"));
    }
    EXPECT_EQ(player.mode(), Mode::NotReady);
    EXPECT_FALSE(player.hasEngine());
    // Trying again tries the output again, and fails the same way.
    EXPECT_THROW(player.open(), MusicError);
}

// What the synthesizer needs besides a sound output, missing: the open names it.
TEST(MusicPlayerOutput, aMissingSoundFontOrSynthesizerLibraryIsNamed) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("one.mid"));
    writeFile(path, shortTune(4));
    struct Case {
        const char* what;
        std::function<void(MusicPlayer::Options&)> take;
        std::vector<const char*> named;
    };
    const Case cases[] = {
        {"sound font",
         [&](MusicPlayer::Options& options) {
             options.soundFont = folder.filePath(QStringLiteral("nowhere.sf2"));
         },
         {"sound font", "nowhere.sf2"}},
        {"library",
         [](MusicPlayer::Options& options) {
             options.library = QStringLiteral("libfluidsynth-orbolith-absent.so.3");
         },
         {"libfluidsynth-orbolith-absent.so.3", "not installed"}},
    };
    for (const Case& c : cases) {
        MusicPlayer::Options options = pulledOutput();
        c.take(options);
        MusicPlayer player(options);
        player.setFileName(path);
        try {
            player.open();
            ADD_FAILURE() << "opened without the " << c.what;
        } catch (const MusicError& error) {
            for (const char* part : c.named) {
                EXPECT_THAT(error.what(), HasSubstr(part)) << c.what;
            }
        }
    }
}

TEST_F(MusicPlayerTest, theSynthesizerStartsInTheBackgroundAndTheQueuedPlayFollows) {
    player.setFileName(oneSecond);
    player.open(MusicPlayer::EngineStart::InBackground);
    player.play();
    player.setNotify(true);
    EXPECT_FALSE(player.hasEngine()) << "open returned before the sound font was loaded";
    EXPECT_EQ(player.mode(), Mode::Playing);
    // The caller, such as a window being shown, keeps the processor until the event loop runs
    // again: only then does the loading begin.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    QCoreApplication::processEvents();
    EXPECT_FALSE(player.hasEngine()) << "the worker began before the event loop ran";

    ASSERT_TRUE(QTest::qWaitFor([&] { return player.hasEngine(); }, 10000));
    EXPECT_GT(rms(listener.listen(0.5)), 0.01);
    EXPECT_GT(listener.listenUntil([&] { return notices.count() == 1; }), 0.0);
}

TEST_F(MusicPlayerTest, anOpenWaitsForASynthesizerStartingInTheBackground) {
    player.setFileName(oneSecond);
    player.open(MusicPlayer::EngineStart::InBackground);
    player.play();
    player.setFileName(twoSeconds);
    player.open(); // waits for the start under way rather than starting a second synthesizer
    EXPECT_TRUE(player.hasEngine());
    EXPECT_EQ(player.mode(), Mode::Stopped);
    QCoreApplication::processEvents(); // the worker's own report changes nothing now
    EXPECT_EQ(player.mode(), Mode::Stopped);
    EXPECT_LT(rms(listener.listen(0.3)), 1e-6);
}

TEST(MusicPlayerBackground, aFailedBackgroundStartIsReportedAndClosesTheTrack) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("one.mid"));
    writeFile(path, shortTune(4));
    MusicPlayer::Options options = pulledOutput();
    options.soundFont = folder.filePath(QStringLiteral("nowhere.sf2"));
    MusicPlayer player(options);
    QSignalSpy failures(&player, &MusicPlayer::engineFailed);
    NoticeLog notices(player);
    player.setFileName(path);
    player.open(MusicPlayer::EngineStart::InBackground);
    player.play();
    EXPECT_EQ(player.mode(), Mode::Playing);

    ASSERT_TRUE(failures.wait(10000));
    EXPECT_THAT(failures.at(0).at(0).toString().toStdString(), HasSubstr("nowhere.sf2"));
    EXPECT_EQ(player.mode(), Mode::NotReady);
    QCoreApplication::processEvents();
    ASSERT_EQ(notices.count(), 1U);
    EXPECT_EQ(notices.all()[0].result, NoticeResult::Aborted);
    EXPECT_FALSE(player.isCurrent(notices.all()[0]));
}

} // namespace
} // namespace orbolith::testing
