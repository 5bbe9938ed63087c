// Reading MIDI files: what a playable file looks like, and every way a file named like a track
// can fail to be one.

#include "MusicTestSupport.h"

#include "music/MidiFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace orbolith::testing {
namespace {

midi::Bytes bytesOf(std::initializer_list<int> values) {
    midi::Bytes bytes;
    for (const int value : values) {
        bytes.push_back(static_cast<std::uint8_t>(value));
    }
    return bytes;
}

midi::Bytes header(int format, int tracks, int division) {
    return bytesOf(
        {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, format, 0, tracks, division >> 8, division & 0xFF});
}

midi::Bytes chunk(const char* id, const midi::Bytes& body) {
    midi::Bytes out(id, id + 4);
    midi::TrackWriter::appendLength(out, body.size());
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

midi::Bytes join(std::initializer_list<midi::Bytes> parts) {
    midi::Bytes out;
    for (const midi::Bytes& part : parts) {
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

TEST(MidiFile, readsNotesRunningStatusAndOtherChunks) {
    // Two notes, the second written with running status, and a chunk of an unknown kind before
    // the track, which is passed over.
    const midi::Bytes file = join({
        header(0, 1, 96),
        chunk("XFIH", bytesOf({1, 2, 3})),
        chunk("MTrk", bytesOf({0x00, 0x90, 60, 100, 0x60, 62, 100, 0x60, 0x80, 60, 0, 0x00, 62, 0,
                               0x00, 0xFF, 0x2F, 0x00})),
    });
    const MidiFile midi = readMidiFile(file);
    EXPECT_EQ(midi.format, 0);
    EXPECT_EQ(midi.division, 96);
    ASSERT_EQ(midi.tracks.size(), 1U);
    EXPECT_EQ(midi.noteCount(), 2);
    EXPECT_EQ(midi.totalTicks(), 192);
    EXPECT_TRUE(midi.tracks[0].events[1].isNoteOn());
    EXPECT_EQ(midi.tracks[0].events[1].tick, 96);
    EXPECT_TRUE(midi.tracks[0].events[3].isNoteOff()) << "running status 0x80";
    EXPECT_DOUBLE_EQ(midi.seconds(), 1.0) << "120 beats a minute without a tempo";
}

// The standard lets later versions add to the header: its first six bytes are read and the rest
// passed over, and the copy handed to the synthesizer has a header of six bytes.
TEST(MidiFile, readsTheFirstSixBytesOfALongerHeader) {
    const midi::Bytes track =
        chunk("MTrk", bytesOf({0x00, 0x90, 60, 100, 0x60, 0x80, 60, 0, 0x00, 0xFF, 0x2F, 0x00}));
    const midi::Bytes plain = join({header(0, 1, 96), track});
    midi::Bytes longer = plain;
    longer[7] = 9;
    longer.insert(longer.begin() + 14, {0x4D, 0x54, 0x72}); // "MTr", to mislead a loose reader
    const MidiFile midi = readMidiFile(longer);
    EXPECT_EQ(midi.division, 96);
    ASSERT_EQ(midi.tracks.size(), 1U);
    EXPECT_EQ(midi.noteCount(), 1);
    EXPECT_EQ(withSixByteHeader(longer), plain);
    EXPECT_EQ(withSixByteHeader(plain), plain);
    const midi::Bytes cut(longer.begin(), longer.begin() + 15);
    EXPECT_EQ(withSixByteHeader(cut), cut) << "a header cut short is left to the reader to refuse";
}

TEST(MidiFile, followsTempoChangesInAnyTrackForThePlayingTime) {
    midi::TrackWriter tempo;
    tempo.tempo(0, 1000000);  // 60 a minute
    tempo.tempo(960, 250000); // 240 a minute after two beats
    midi::TrackWriter notes;
    notes.note(0, 1920, 0, 60, 90);
    const MidiFile midi = readMidiFile(midi::writeMidiFile(1, 480, {tempo, notes}));
    EXPECT_EQ(midi.totalTicks(), 1920);
    EXPECT_DOUBLE_EQ(midi.secondsAt(960), 2.0);
    EXPECT_DOUBLE_EQ(midi.seconds(), 2.5);
}

struct Refusal {
    const char* what;
    midi::Bytes bytes;
    MidiProblem problem;
};

TEST(MidiFile, refusesWhatIsNoPlayableMidiFile) {
    const midi::Bytes track =
        chunk("MTrk", bytesOf({0x00, 0x90, 60, 100, 0x60, 0x80, 60, 0, 0x00, 0xFF, 0x2F, 0x00}));
    const midi::Bytes good = join({header(0, 1, 96), track});
    const std::vector<Refusal> refusals = {
        {"nothing", {}, MidiProblem::Empty},
        {"two bytes of a header", bytesOf({'M', 'T'}), MidiProblem::Truncated},
        {"a header cut short", midi::Bytes(good.begin(), good.begin() + 10),
         MidiProblem::Truncated},
        {"no track after the header", header(0, 1, 96), MidiProblem::Truncated},
        {"a track cut short", midi::Bytes(good.begin(), good.end() - 3), MidiProblem::Truncated},
        {"fewer tracks than the header says", join({header(1, 2, 96), track}),
         MidiProblem::Truncated},
        {"text", bytesOf({'h', 'e', 'l', 'l', 'o'}), MidiProblem::NotMidi},
        {"a header of another kind", join({bytesOf({'M', 'T', 'r', 'k'}), good}),
         MidiProblem::NotMidi},
        {"a header too short", bytesOf({'M', 'T', 'h', 'd', 0, 0, 0, 2, 0, 0}),
         MidiProblem::Damaged},
        {"no end-of-track mark",
         join({header(0, 1, 96), chunk("MTrk", bytesOf({0x00, 0x90, 60, 100}))}),
         MidiProblem::Damaged},
        {"a data byte without a status",
         join({header(0, 1, 96), chunk("MTrk", bytesOf({0x00, 60, 100, 0x00, 0xFF, 0x2F, 0}))}),
         MidiProblem::Damaged},
        {"a status byte as data",
         join({header(0, 1, 96), chunk("MTrk", bytesOf({0x00, 0x90, 0x90, 100}))}),
         MidiProblem::Damaged},
        {"a meta event longer than its track",
         join({header(0, 1, 96), chunk("MTrk", bytesOf({0x00, 0xFF, 0x01, 0x40, 'a'}))}),
         MidiProblem::Damaged},
        {"a system message in a track",
         join({header(0, 1, 96), chunk("MTrk", bytesOf({0x00, 0xF8, 0x00, 0xFF, 0x2F, 0}))}),
         MidiProblem::Damaged},
        {"no time division", join({header(0, 1, 0), track}), MidiProblem::Damaged},
        {"format 0 with two tracks", join({header(0, 2, 96), track, track}), MidiProblem::Damaged},
        {"no tracks", header(1, 0, 96), MidiProblem::Damaged},
        {"SMPTE time", join({header(0, 1, 0xE728), track}), MidiProblem::Unsupported},
        {"format 3", join({header(3, 1, 96), track}), MidiProblem::Unsupported},
        {"more tracks than the player takes", header(1, MaxMidiTracks + 1, 96),
         MidiProblem::Unsupported},
        {"a tempo of 0",
         join({header(0, 1, 96),
               chunk("MTrk", bytesOf({0x00, 0xFF, 0x51, 3, 0, 0, 0, 0x00, 0x90, 60, 100, 0x60, 0x80,
                                      60, 0, 0x00, 0xFF, 0x2F, 0x00}))}),
         MidiProblem::Damaged},
        {"a tempo of two bytes",
         join({header(0, 1, 96),
               chunk("MTrk", bytesOf({0x00, 0xFF, 0x51, 2, 0x07, 0xA1, 0x00, 0x90, 60, 100, 0x60,
                                      0x80, 60, 0, 0x00, 0xFF, 0x2F, 0x00}))}),
         MidiProblem::Damaged},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.what);
        try {
            (void)readMidiFile(refusal.bytes);
            ADD_FAILURE() << "read as a MIDI file";
        } catch (const MidiFileError& error) {
            EXPECT_EQ(error.problem(), refusal.problem) << error.what();
        }
    }
    EXPECT_NO_THROW((void)readMidiFile(good));
}

// Read, a file of nothing but the shortest events would take twenty times its size: the reader
// takes at most MaxMidiEvents from a file, counted over all of its tracks.
TEST(MidiFile, takesAtMostMaxMidiEventsFromAFile) {
    const auto programChanges = [](int events) { // in running status, a tick apart
        midi::Bytes body = bytesOf({0x00, 0xC0, 5});
        for (int i = 1; i < events; ++i) {
            body.insert(body.end(), {0x01, 5});
        }
        body.insert(body.end(), {0x00, 0xFF, 0x2F, 0x00});
        return chunk("MTrk", body);
    };
    const int half = MaxMidiEvents / 2;
    const MidiFile full = readMidiFile(
        join({header(1, 2, 96), programChanges(half), programChanges(MaxMidiEvents - half)}));
    ASSERT_EQ(full.tracks.size(), 2U);
    EXPECT_EQ(full.tracks[0].events.size() + full.tracks[1].events.size(),
              static_cast<std::size_t>(MaxMidiEvents));
    try {
        (void)readMidiFile(join(
            {header(1, 2, 96), programChanges(half), programChanges(MaxMidiEvents - half + 1)}));
        ADD_FAILURE() << "read a file of more events than the player takes";
    } catch (const MidiFileError& error) {
        EXPECT_EQ(error.problem(), MidiProblem::Unsupported) << error.what();
    }
}

struct BusyCase {
    const char* what;
    std::vector<std::int64_t> ticks; // of the events, in one track, at 96 ticks a quarter
    std::vector<std::pair<std::int64_t, std::uint32_t>> tempos; // tick, microseconds a quarter
    int busiest;
};

// A track of a program change at each of the given ticks, and tempo changes in a track of their
// own.
midi::Bytes eventsAt(const BusyCase& busy) {
    midi::TrackWriter tempo;
    for (const auto& [tick, micros] : busy.tempos) {
        tempo.tempo(tick, micros);
    }
    midi::TrackWriter events;
    for (const std::int64_t tick : busy.ticks) {
        events.programChange(tick, 0, 1);
    }
    events.note(0, 96 * 8, 1, 60, 90);
    return midi::writeMidiFile(1, 96, {tempo, events});
}

std::vector<std::int64_t> evenly(int count, std::int64_t from, std::int64_t step) {
    std::vector<std::int64_t> ticks;
    for (int i = 0; i < count; ++i) {
        ticks.push_back(from + i * step);
    }
    return ticks;
}

// At 120 beats a minute and 96 ticks a quarter, a second is 192 ticks. The note and the tempo
// changes are events too: the note's start and end (ticks 0 and 768) and each tempo.
TEST(MidiFile, countsTheEventsOfTheBusiestSecondOfPlayingTime) {
    const std::vector<BusyCase> cases = {
        {"one a second", evenly(4, 100, 192), {}, 1 + 1},
        {"a second is up to, not including, the next", evenly(3, 0, 192), {}, 1 + 1},
        {"just under a second apart", {10, 201}, {}, 2},
        {"all on one tick", evenly(50, 300, 0), {}, 50},
        {"counted over all tracks", evenly(10, 0, 10), {{50, 500000}}, 10 + 1 + 1},
        {"at four times the tempo a second holds four times the ticks",
         evenly(8, 400, 96),
         {{0, 125000}},
         8 + 1},
        {"a slower tempo later spreads them out",
         evenly(8, 400, 96),
         {{0, 500000}, {300, 1000000}},
         2},
    };
    for (const BusyCase& busy : cases) {
        SCOPED_TRACE(busy.what);
        EXPECT_EQ(readMidiFile(eventsAt(busy)).busiestSecond(), busy.busiest);
    }
}

// The synthesizer handles the events of one moment all at once: the reader refuses music with
// more than MaxMidiEventsPerSecond events within a second, and takes it at the limit.
TEST(MidiFile, refusesMusicBusierThanTheSynthesizerKeepsUpWith) {
    const auto oneTick = [](int events) { return eventsAt({"", evenly(events, 96, 0), {}, 0}); };
    const MidiFile atLimit = readMidiFile(oneTick(MaxMidiEventsPerSecond - 1)); // and the note
    EXPECT_EQ(atLimit.busiestSecond(), MaxMidiEventsPerSecond);
    try {
        (void)readMidiFile(oneTick(MaxMidiEventsPerSecond));
        ADD_FAILURE() << "read music too busy to play";
    } catch (const MidiFileError& error) {
        EXPECT_EQ(error.problem(), MidiProblem::Unsupported);
        EXPECT_THAT(error.what(), ::testing::HasSubstr("4001 events within one second"));
    }
    // More events, two a second, are fine.
    EXPECT_NO_THROW((void)readMidiFile(eventsAt({"", evenly(6000, 0, 96), {}, 0})));
}

} // namespace
} // namespace orbolith::testing
