// The game's own track "09.mid", as the build writes it beside the program: an arrangement of
// about a minute with a bass line, harmony and melody, that loops without a seam.

#include "MusicTestSupport.h"

#include "music/MidiFile.h"
#include "music/MusicPlayer.h"

#include <QFile>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace orbolith::testing {
namespace {

// Checks the built track in two ways: by its parsed events and by its sound. Two tests read the
// file into a MidiFile and walk its tracks, one for key ranges per channel, the other for what
// happens at both ends of the tune. The last test plays the same file through a MusicPlayer whose
// output is pulled block by block, and takes the parsed length as the time at which the first
// notice is due.
MidiFile readCanon() {
    QFile file(QStringLiteral(ORBOLITH_CANON_FILE));
    // EXPECT rather than ASSERT, because ASSERT_TRUE needs a function returning void. After a
    // failed open the parser is handed an empty vector.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << ORBOLITH_CANON_FILE;
    const QByteArray bytes = file.readAll();
    return readMidiFile(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

TEST(CanonTrack, isAboutAMinuteWithBassHarmonyAndMelody) {
    const MidiFile canon = readCanon();
    EXPECT_NEAR(canon.seconds(), 60.0, 5.0);

    // The lowest and highest notes of each channel that plays.
    std::map<int, std::pair<int, int>> ranges;
    for (const MidiTrack& track : canon.tracks) {
        for (const MidiEvent& event : track.events) {
            if (event.isNoteOn()) {
                // The first note seeds both ends of the range: keys 48, 36, 52 give (48, 48), (36,
                // 48), then (36, 52).
                auto [found, added] = ranges.try_emplace(event.channel(), event.data1, event.data1);
                found->second.first = std::min<int>(found->second.first, event.data1);
                found->second.second = std::max<int>(found->second.second, event.data1);
            }
        }
    }
    ASSERT_GE(ranges.size(), 3U) << "bass, harmony and melody";
    EXPECT_FALSE(ranges.contains(9)) << "no drums on the percussion channel";
    int lowest = 127;
    int highest = 0;
    for (const auto& [channel, range] : ranges) {
        lowest = std::min(lowest, range.first);
        highest = std::max(highest, range.second);
    }
    EXPECT_LE(lowest, 45) << "a bass line";
    EXPECT_GE(highest, 76) << "a melody above it";
}

TEST(CanonTrack, loopsWithoutASeam) {
    const MidiFile canon = readCanon();
    const std::int64_t end = canon.totalTicks();
    const std::int64_t beat = canon.division;

    // A set, so tempo events at the same tick count once across all tracks; any later tempo adds a
    // second element and fails the comparison.
    std::set<std::int64_t> tempoTicks;
    bool soundsAtTheStart = false;
    std::int64_t lastRelease = 0;
    for (const MidiTrack& track : canon.tracks) {
        EXPECT_EQ(track.length, end) << "every track ends together";
        // Counted afresh per track, so a note must be released in the track that started it. A
        // release without a start leaves -1 and fails as well.
        std::map<std::pair<int, int>, int> sounding; // (channel, key) -> notes held
        for (const MidiEvent& event : track.events) {
            if (event.status == 0xFF && event.data1 == 0x51) {
                tempoTicks.insert(event.tick);
            }
            if (event.isNoteOn()) {
                ++sounding[{event.channel(), event.data1}];
                soundsAtTheStart = soundsAtTheStart || event.tick == 0;
            } else if (event.isNoteOff()) {
                --sounding[{event.channel(), event.data1}];
                lastRelease = std::max(lastRelease, event.tick);
            }
        }
        for (const auto& [note, held] : sounding) {
            EXPECT_EQ(held, 0) << "a note hangs over the end: channel " << note.first << " key "
                               << note.second;
        }
    }
    EXPECT_EQ(tempoTicks, std::set<std::int64_t>{0}) << "one tempo: the repeat keeps its pace";
    EXPECT_TRUE(soundsAtTheStart) << "no silence before the first note";
    // The slack is a quarter of a beat: with 480 ticks a beat, the last release may come up to 120
    // ticks early.
    EXPECT_GE(lastRelease, end - beat / 4) << "no silence after the last note";
}

TEST(CanonTrack, soundsLikeMusicThroughTheSoundFontRoundTheRepeat) {
    MusicPlayer::Options options;
    options.output = MusicPlayer::Output::Pulled;
    MusicPlayer player(options);
    NoticeLog notices(player);
    // Connected after the log, so a notice is recorded before this handler restarts the player.
    QObject::connect(&player, &MusicPlayer::notified, [&player] {
        if (player.mode() == MusicPlayer::Mode::Stopped) {
            player.play();
        }
    });
    player.setFileName(QStringLiteral(ORBOLITH_CANON_FILE));
    player.open();
    player.play();

    Listener listener(player, 1024);
    // Gives -1 if no notice came within 70 seconds, which fails the next check.
    const double minute = listener.listenUntil([&] { return notices.count() == 1; }, 70.0);
    EXPECT_NEAR(minute, readCanon().seconds(), 0.05);
    // The first half second after the repeat: music at once, without a gap.
    const std::vector<float> acrossTheRepeat = listener.listen(0.5);
    EXPECT_GT(rms(acrossTheRepeat), 0.02);
    EXPECT_EQ(player.mode(), MusicPlayer::Mode::Playing);
}

} // namespace
} // namespace orbolith::testing
