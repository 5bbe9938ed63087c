#pragma once

// Reads a Standard MIDI File completely before anything plays it, so that an empty, cut-short or
// foreign file is refused with a reason instead of reaching the synthesizer. The reader is
// strict: every chunk must be whole, every event well formed, and every track must end with its
// end-of-track mark.

#include "music/MusicMessage.h"

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace orbolith {

enum class MidiProblem {
    Empty,       // no bytes at all
    Truncated,   // a MIDI file that stops before its chunks do
    NotMidi,     // does not start like a MIDI file
    Damaged,     // MIDI on the outside, but its events do not make sense
    Unsupported, // well formed, but of a kind the player cannot play
};

class MidiFileError : public std::runtime_error {
public:
    MidiFileError(MidiProblem problem, PlayerMessage detail)
        : std::runtime_error(detail.english()), kind(problem), said(std::move(detail)) {}

    [[nodiscard]] MidiProblem problem() const { return kind; }
    // What is wrong, for the player in the language spoken.
    [[nodiscard]] const PlayerMessage& detail() const { return said; }

private:
    MidiProblem kind;
    PlayerMessage said;
};

struct MidiEvent {
    std::int64_t tick = 0;   // from the start of the track
    std::uint8_t status = 0; // channel message status, 0xFF for meta, 0xF0 or 0xF7 for sysex
    std::uint8_t data1 = 0;  // first data byte; for a meta event its type
    std::uint8_t data2 = 0;  // second data byte of two-byte channel messages
    // A tempo change's microseconds per quarter note. The contents of other meta and sysex
    // messages are passed over: the player has no use for them, and they may be long.
    std::uint32_t tempo = 0;

    [[nodiscard]] bool isNoteOn() const { return (status & 0xF0) == 0x90 && data2 > 0; }
    [[nodiscard]] bool isNoteOff() const {
        return (status & 0xF0) == 0x80 || ((status & 0xF0) == 0x90 && data2 == 0);
    }
    [[nodiscard]] int channel() const { return status & 0x0F; }
};

struct MidiTrack {
    std::vector<MidiEvent> events; // in order, without the end-of-track mark
    std::int64_t length = 0;       // tick of the end-of-track mark
};

struct MidiFile {
    int format = 0;
    int division = 0; // ticks per quarter note
    std::vector<MidiTrack> tracks;

    // The tick at which the last track ends.
    [[nodiscard]] std::int64_t totalTicks() const;
    // How many notes start in the whole file.
    [[nodiscard]] int noteCount() const;
    // Playing time in seconds, following the tempo changes (120 beats a minute until the first).
    [[nodiscard]] double seconds() const;
    // Playing time up to the given tick.
    [[nodiscard]] double secondsAt(std::int64_t tick) const;
    // The most events, of all tracks together, that fall within one second of playing time.
    [[nodiscard]] int busiestSecond() const;
};

// The most tracks the player takes from one file.
inline constexpr int MaxMidiTracks = 128;
// The most events (end-of-track marks not counted) the player takes from one file, all tracks
// together: some twenty minutes of music at 80 events a second. Played, the synthesizer keeps
// some 30 to 50 bytes for each, ten to twenty times what it takes in the file, so this keeps a
// file's cost in memory to a few megabytes; a million events took 53 MB.
inline constexpr int MaxMidiEvents = 100'000;
// The most events the player takes within one second of playing time. The synthesizer handles
// the events of one moment all at once, about 2 microseconds each here: 4,000 on one tick hold
// the sound output for 9 ms, within the 12 ms it asks for at a time; 16,000 took 35 ms, and the
// sound breaks up. Steady music this busy costs a seventh of a core.
inline constexpr int MaxMidiEventsPerSecond = 4'000;

// Reads the whole file; throws MidiFileError saying what is wrong with it.
[[nodiscard]] MidiFile readMidiFile(std::span<const std::uint8_t> bytes);

// The file with a header chunk longer than six bytes cut to its first six, the only ones the
// format defines so far: the synthesizer reads a longer header as no MIDI file at all.
[[nodiscard]] std::vector<std::uint8_t> withSixByteHeader(std::vector<std::uint8_t> bytes);

} // namespace orbolith
