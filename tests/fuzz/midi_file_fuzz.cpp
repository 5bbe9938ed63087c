// Fuzz target of the MIDI file reader: any bytes as a track file the music player opens. The
// reader must refuse a file it cannot use with a reason, and never crash, hang or overrun (the
// sanitizers and libFuzzer's time and memory limits watch). What it accepts must keep its
// promises: a known format, a time division in ticks, 1 to MaxMidiTracks tracks (one for format
// 0) with at most MaxMidiEvents events in all and at most MaxMidiEventsPerSecond within any one
// second (counted here the plain way), every event well formed and in time order within its
// track, every tempo three bytes and not 0, every track ending at or after its last event, and a
// playing time that is a finite number of seconds. Cutting a longer header to six bytes leaves a
// file that reads the same.

#include "music/MidiFile.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <span>
#include <string_view>
#include <vector>

namespace {

void require(bool holds) {
    if (!holds) {
        std::abort();
    }
}

void checkRefusal(const orbolith::MidiFileError& error, std::span<const std::uint8_t> bytes) {
    using orbolith::MidiProblem;
    const MidiProblem problem = error.problem();
    require(problem == MidiProblem::Empty || problem == MidiProblem::Truncated ||
            problem == MidiProblem::NotMidi || problem == MidiProblem::Damaged ||
            problem == MidiProblem::Unsupported);
    require(std::string_view(error.what()).size() > 0);
    // Nothing is empty but no bytes, and what does not begin like a header is no MIDI file.
    require((problem == MidiProblem::Empty) == bytes.empty());
    constexpr std::string_view Header = "MThd";
    bool startsLikeHeader = true;
    for (std::size_t i = 0; i < bytes.size() && i < Header.size(); ++i) {
        startsLikeHeader = startsLikeHeader && bytes[i] == static_cast<std::uint8_t>(Header[i]);
    }
    require((problem == MidiProblem::NotMidi) == (!bytes.empty() && !startsLikeHeader));
}

void checkEvent(const orbolith::MidiEvent& event) {
    const std::uint8_t status = event.status;
    if (status >= 0x80 && status < 0xF0) {
        require(event.data1 < 0x80 && event.data2 < 0x80);
        require(event.tempo == 0);
        const int kind = status & 0xF0;
        if (kind == 0xC0 || kind == 0xD0) {
            require(event.data2 == 0); // one data byte only
        }
    } else if (status == 0xFF) {
        require(event.data1 < 0x80 && event.data1 != 0x2F); // the end mark is no event
        if (event.data1 == 0x51) {
            require(event.tempo > 0 && event.tempo < (1U << 24));
        } else {
            require(event.tempo == 0);
        }
    } else {
        require(status == 0xF0 || status == 0xF7);
        require(event.tempo == 0);
    }
}

// The busiest second counted event by event: for each event, those from its time to a second
// later. Files with few events only, as this is slow.
void checkBusiestSecond(const orbolith::MidiFile& midi) {
    std::vector<double> times;
    for (const orbolith::MidiTrack& track : midi.tracks) {
        for (const orbolith::MidiEvent& event : track.events) {
            times.push_back(midi.secondsAt(event.tick));
        }
    }
    if (times.size() > 2000) {
        return;
    }
    std::size_t most = 0;
    for (const double start : times) {
        most = std::max(most, static_cast<std::size_t>(
                                  std::count_if(times.begin(), times.end(), [start](double time) {
                                      return time >= start && time < start + 1.0;
                                  })));
    }
    require(static_cast<int>(most) == midi.busiestSecond());
    require(most <= static_cast<std::size_t>(orbolith::MaxMidiEventsPerSecond));
}

void checkFile(const orbolith::MidiFile& midi) {
    require(midi.format >= 0 && midi.format <= 2);
    require(midi.division > 0 && midi.division < 0x8000);
    require(!midi.tracks.empty());
    require(midi.tracks.size() <= static_cast<std::size_t>(orbolith::MaxMidiTracks));
    require(midi.format != 0 || midi.tracks.size() == 1);

    std::int64_t longest = 0;
    std::size_t notes = 0;
    std::size_t events = 0;
    for (const orbolith::MidiTrack& track : midi.tracks) {
        events += track.events.size();
        std::int64_t previous = 0;
        for (const orbolith::MidiEvent& event : track.events) {
            checkEvent(event);
            require(event.tick >= previous);
            previous = event.tick;
            notes += event.isNoteOn() ? 1 : 0;
        }
        require(track.length >= previous);
        require(track.length <= std::numeric_limits<std::int32_t>::max());
        longest = std::max(longest, track.length);
    }
    require(events <= static_cast<std::size_t>(orbolith::MaxMidiEvents));
    require(midi.totalTicks() == longest);
    require(static_cast<std::size_t>(midi.noteCount()) == notes);

    const double seconds = midi.seconds();
    require(std::isfinite(seconds) && seconds >= 0.0);
    require(midi.secondsAt(0) == 0.0);
    require(midi.secondsAt(longest / 2) <= seconds);
    checkBusiestSecond(midi);
}

// The same file with its header cut to six bytes reads as the same music.
void checkSixByteHeader(std::span<const std::uint8_t> bytes, const orbolith::MidiFile& midi) {
    const std::vector<std::uint8_t> cut =
        orbolith::withSixByteHeader(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    require(cut.size() >= 14 && cut[7] == 6 && cut.size() <= bytes.size());
    const orbolith::MidiFile again = orbolith::readMidiFile(cut);
    require(again.format == midi.format && again.division == midi.division);
    require(again.tracks.size() == midi.tracks.size());
    require(again.noteCount() == midi.noteCount() && again.totalTicks() == midi.totalTicks());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    try {
        const orbolith::MidiFile midi = orbolith::readMidiFile(bytes);
        checkFile(midi);
        checkSixByteHeader(bytes, midi);
    } catch (const orbolith::MidiFileError& error) {
        checkRefusal(error, bytes);
    }
    return 0;
}
