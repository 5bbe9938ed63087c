#include "music/MidiFile.h"

#include <algorithm>
#include <limits>
#include <map>
#include <string_view>

namespace orbolith {

namespace {

constexpr std::string_view HeaderId = "MThd";
constexpr std::string_view TrackId = "MTrk";
// Four bytes of identifier, then a four-byte big-endian length that does not count these eight
// bytes.
constexpr std::size_t ChunkHeaderSize = 8;
constexpr std::uint8_t MetaStatus = 0xFF;
constexpr std::uint8_t EndOfTrack = 0x2F;
constexpr std::uint8_t SetTempo = 0x51;
// 60,000,000 / 500,000 gives 120 quarter notes a minute.
constexpr double DefaultMicrosPerQuarter = 500000.0;

[[noreturn]] void fail(MidiProblem problem, PlayerMessage detail) {
    throw MidiFileError(problem, std::move(detail));
}

// Reads forward through a chunk's bytes; running past its end means the chunk's events do not
// fit the length it declares.
class Cursor {
public:
    explicit Cursor(std::span<const std::uint8_t> bytes) : data(bytes) {}

    [[nodiscard]] bool atEnd() const { return position >= data.size(); }

    std::uint8_t byte() {
        if (atEnd()) {
            fail(MidiProblem::Damaged,
                 musicMessage(QT_TRANSLATE_NOOP("MusicMessages",
                                                "an event runs past the end of its track")));
        }
        return data[position++];
    }

    std::uint8_t dataByte() {
        const std::uint8_t value = byte();
        if (value >= 0x80) {
            fail(MidiProblem::Damaged,
                 musicMessage(QT_TRANSLATE_NOOP("MusicMessages",
                                                "a status byte stands where a data byte belongs")));
        }
        return value;
    }

    // A variable-length quantity: at most four bytes of seven bits.
    std::int64_t number() {
        std::int64_t value = 0;
        for (int count = 0; count < 4; ++count) {
            const std::uint8_t part = byte();
            value = (value << 7) | (part & 0x7F);
            if ((part & 0x80) == 0) {
                return value;
            }
        }
        fail(MidiProblem::Damaged,
             musicMessage(
                 QT_TRANSLATE_NOOP("MusicMessages", "a length or time is longer than four bytes")));
    }

    void skip(std::int64_t count) {
        if (count < 0 || static_cast<std::uint64_t>(count) > data.size() - position) {
            fail(MidiProblem::Damaged,
                 musicMessage(QT_TRANSLATE_NOOP("MusicMessages",
                                                "a message runs past the end of its track")));
        }
        position += static_cast<std::size_t>(count);
    }

private:
    std::span<const std::uint8_t> data;
    std::size_t position = 0;
};

// Does no range check: callers make sure beforehand that `at + width` lies within the bytes. The
// two bytes 0x01 0xE0 give 256 + 224 = 480.
std::uint32_t readBigEndian(std::span<const std::uint8_t> bytes, std::size_t at, int width) {
    std::uint32_t value = 0;
    for (int i = 0; i < width; ++i) {
        value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
    }
    return value;
}

// The caller must have checked that the whole identifier fits at this place.
bool hasId(std::span<const std::uint8_t> bytes, std::size_t at, std::string_view id) {
    return std::equal(id.begin(), id.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at),
                      [](char expected, std::uint8_t actual) {
                          return static_cast<std::uint8_t>(expected) == actual;
                      });
}

// A tempo is three bytes of microseconds per quarter note. The synthesizer plays nothing at all
// of a file with a tempo of another length, and at 0 no time would pass.
std::uint32_t readTempo(Cursor& cursor) {
    if (cursor.number() != 3) {
        fail(MidiProblem::Damaged, musicMessage(QT_TRANSLATE_NOOP(
                                       "MusicMessages", "a tempo change is not three bytes long")));
    }
    const std::uint32_t high = cursor.byte();
    const std::uint32_t middle = cursor.byte();
    const std::uint32_t tempo = (high << 16) | (middle << 8) | cursor.byte();
    if (tempo == 0) {
        fail(MidiProblem::Damaged,
             musicMessage(QT_TRANSLATE_NOOP("MusicMessages", "a tempo change sets a tempo of 0")));
    }
    return tempo;
}

// The low four bits are the channel and are masked off. Program change (0xC0) and channel pressure
// (0xD0) carry one data byte, the other channel messages two.
int channelDataLength(std::uint8_t status) {
    const int kind = status & 0xF0;
    return kind == 0xC0 || kind == 0xD0 ? 1 : 2;
}

// The first data byte is passed in because, under running status, the caller has already consumed
// it as the lead byte.
MidiEvent readChannelEvent(Cursor& cursor, std::uint8_t status, std::uint8_t first) {
    MidiEvent event;
    event.status = status;
    event.data1 = first;
    if (channelDataLength(status) == 2) {
        event.data2 = cursor.dataByte();
    }
    return event;
}

// Adds an event to the track, one of the `eventsLeft` the file may still hold.
void appendEvent(MidiTrack& track, MidiEvent event, int& eventsLeft) {
    if (eventsLeft == 0) {
        fail(MidiProblem::Unsupported,
             musicMessage(QT_TRANSLATE_NOOP("MusicMessages",
                                            "the file has more events than the player takes")));
    }
    --eventsLeft;
    track.events.push_back(std::move(event));
}

MidiTrack readTrack(std::span<const std::uint8_t> body, int& eventsLeft) {
    Cursor cursor(body);
    MidiTrack track;
    std::uint8_t runningStatus = 0;
    std::int64_t tick = 0;
    while (!cursor.atEnd()) {
        tick += cursor.number();
        if (tick > std::numeric_limits<std::int32_t>::max()) {
            fail(MidiProblem::Unsupported,
                 musicMessage(
                     QT_TRANSLATE_NOOP("MusicMessages", "the music is too long for the player")));
        }
        const std::uint8_t lead = cursor.byte();
        if (lead < 0x80) {
            if (runningStatus == 0) {
                fail(MidiProblem::Damaged,
                     musicMessage(QT_TRANSLATE_NOOP("MusicMessages", "an event has no status")));
            }
            MidiEvent event = readChannelEvent(cursor, runningStatus, lead);
            event.tick = tick;
            appendEvent(track, std::move(event), eventsLeft);
        } else if (lead < 0xF0) {
            runningStatus = lead;
            MidiEvent event = readChannelEvent(cursor, lead, cursor.dataByte());
            event.tick = tick;
            appendEvent(track, std::move(event), eventsLeft);
        } else if (lead == 0xF0 || lead == 0xF7) {
            runningStatus = 0;
            MidiEvent event;
            event.tick = tick;
            event.status = lead;
            cursor.skip(cursor.number());
            appendEvent(track, std::move(event), eventsLeft);
        } else if (lead == MetaStatus) {
            runningStatus = 0;
            MidiEvent event;
            event.tick = tick;
            event.status = lead;
            event.data1 = cursor.dataByte();
            if (event.data1 == SetTempo) {
                event.tempo = readTempo(cursor);
            } else {
                cursor.skip(cursor.number());
            }
            if (event.data1 == EndOfTrack) {
                track.length = tick;
                return track; // anything after the mark is padding
            }
            appendEvent(track, std::move(event), eventsLeft);
        } else {
            fail(MidiProblem::Damaged,
                 musicMessage(QT_TRANSLATE_NOOP(
                     "MusicMessages", "a track holds a message that has no place in a file")));
        }
    }
    fail(MidiProblem::Damaged,
         musicMessage(QT_TRANSLATE_NOOP("MusicMessages", "a track has no end-of-track mark")));
}

void readHeader(std::span<const std::uint8_t> bytes, MidiFile& file, int& trackCount,
                std::size_t& position) {
    if (bytes.empty()) {
        fail(MidiProblem::Empty,
             musicMessage(QT_TRANSLATE_NOOP("MusicMessages", "the file is empty")));
    }
    const std::size_t idLength = std::min(bytes.size(), HeaderId.size());
    if (!std::equal(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(idLength),
                    HeaderId.begin(), [](std::uint8_t actual, char expected) {
                        return actual == static_cast<std::uint8_t>(expected);
                    })) {
        fail(MidiProblem::NotMidi,
             musicMessage(
                 QT_TRANSLATE_NOOP("MusicMessages", "the file does not start like a MIDI file")));
    }
    if (bytes.size() < ChunkHeaderSize) {
        fail(MidiProblem::Truncated,
             musicMessage(QT_TRANSLATE_NOOP("MusicMessages", "the file stops inside its header")));
    }
    const std::uint32_t headerLength = readBigEndian(bytes, 4, 4);
    if (headerLength < 6) {
        fail(MidiProblem::Damaged,
             musicMessage(QT_TRANSLATE_NOOP("MusicMessages", "the file's header is too short")));
    }
    if (bytes.size() - ChunkHeaderSize < headerLength) {
        fail(MidiProblem::Truncated,
             musicMessage(QT_TRANSLATE_NOOP("MusicMessages", "the file stops inside its header")));
    }
    file.format = static_cast<int>(readBigEndian(bytes, 8, 2));
    trackCount = static_cast<int>(readBigEndian(bytes, 10, 2));
    const std::uint32_t division = readBigEndian(bytes, 12, 2);
    if (file.format > 2) {
        fail(MidiProblem::Unsupported,
             musicMessage(
                 QT_TRANSLATE_NOOP("MusicMessages", "the file is of an unknown MIDI format")));
    }
    if ((division & 0x8000U) != 0) {
        fail(MidiProblem::Unsupported,
             musicMessage(
                 QT_TRANSLATE_NOOP("MusicMessages", "the file counts time in SMPTE frames")));
    }
    if (division == 0) {
        fail(MidiProblem::Damaged,
             musicMessage(
                 QT_TRANSLATE_NOOP("MusicMessages", "the file's header gives no time division")));
    }
    if (trackCount == 0 || (file.format == 0 && trackCount != 1)) {
        fail(MidiProblem::Damaged,
             musicMessage(QT_TRANSLATE_NOOP("MusicMessages",
                                            "the file's header gives a wrong number of tracks")));
    }
    if (trackCount > MaxMidiTracks) {
        fail(MidiProblem::Unsupported,
             musicMessage(QT_TRANSLATE_NOOP("MusicMessages",
                                            "the file has more tracks than the player takes")));
    }
    file.division = static_cast<int>(division);
    position = ChunkHeaderSize + headerLength;
}

} // namespace

MidiFile readMidiFile(std::span<const std::uint8_t> bytes) {
    MidiFile file;
    int trackCount = 0;
    std::size_t position = 0;
    readHeader(bytes, file, trackCount, position);
    int eventsLeft = MaxMidiEvents;

    while (static_cast<int>(file.tracks.size()) < trackCount) {
        if (bytes.size() - position < ChunkHeaderSize) {
            fail(MidiProblem::Truncated,
                 musicMessage(
                     QT_TRANSLATE_NOOP("MusicMessages", "the file stops before its last track")));
        }
        const std::uint32_t length = readBigEndian(bytes, position + 4, 4);
        const std::size_t bodyStart = position + ChunkHeaderSize;
        if (bytes.size() - bodyStart < length) {
            fail(MidiProblem::Truncated,
                 musicMessage(QT_TRANSLATE_NOOP("MusicMessages", "the file stops inside a track")));
        }
        if (hasId(bytes, position, TrackId)) {
            file.tracks.push_back(readTrack(bytes.subspan(bodyStart, length), eventsLeft));
        }
        // Chunks of other kinds carry nothing the player uses and are passed over.
        position = bodyStart + length;
    }
    if (const int busiest = file.busiestSecond(); busiest > MaxMidiEventsPerSecond) {
        fail(MidiProblem::Unsupported,
             musicMessage(QT_TRANSLATE_NOOP("MusicMessages",
                                            "it has %1 events within one second, more than the "
                                            "synthesizer keeps up with (%2)"),
                          {plainValue(std::to_string(busiest)),
                           plainValue(std::to_string(MaxMidiEventsPerSecond))}));
    }
    return file;
}

// The longest track decides; without tracks the result is 0.
std::int64_t MidiFile::totalTicks() const {
    std::int64_t total = 0;
    for (const MidiTrack& track : tracks) {
        total = std::max(total, track.length);
    }
    return total;
}

int MidiFile::noteCount() const {
    int count = 0;
    for (const MidiTrack& track : tracks) {
        count += static_cast<int>(
            std::count_if(track.events.begin(), track.events.end(),
                          [](const MidiEvent& event) { return event.isNoteOn(); }));
    }
    return count;
}

namespace {

// Ticks to seconds by the tempo changes of every track, which apply to the whole file (a later
// one at the same tick wins), at 120 beats a minute until the first.
class TempoMap {
public:
    explicit TempoMap(const MidiFile& file) : division(file.division) {
        // The map merges the tracks' changes into tick order. Tracks are visited in file order and
        // assignment overwrites, so at equal ticks the later track's tempo stays.
        std::map<std::int64_t, double> byTick;
        for (const MidiTrack& track : file.tracks) {
            for (const MidiEvent& event : track.events) {
                if (event.status == MetaStatus && event.data1 == SetTempo) {
                    byTick[event.tick] = event.tempo;
                }
            }
        }
        changes.assign(byTick.begin(), byTick.end());
    }

    // Playing time up to the tick. Quickest when asked for ticks in rising order.
    double secondsAt(std::int64_t tick) {
        // The state stands at the last change applied, so an earlier tick needs a restart from 0.
        if (tick < from) {
            rewind();
        }
        // A change exactly at the tick does not affect the time before it and is left for later.
        // With division 480, 500,000 microseconds and a change to 250,000 at tick 960, tick 1440
        // gives 1.0 + 0.25 = 1.25 seconds.
        while (next < changes.size() && changes[next].first < tick) {
            // The stretch up to the change must be added under the old tempo, before `micros` is
            // replaced.
            advanceTo(changes[next].first);
            micros = changes[next].second;
            ++next;
        }
        return elapsed + toSeconds(tick - from);
    }

private:
    double toSeconds(std::int64_t ticks) const {
        return static_cast<double>(ticks) * micros / division / 1e6;
    }
    void advanceTo(std::int64_t tick) {
        elapsed += toSeconds(tick - from);
        from = tick;
    }
    void rewind() {
        next = 0;
        from = 0;
        elapsed = 0.0;
        micros = DefaultMicrosPerQuarter;
    }

    int division;
    std::vector<std::pair<std::int64_t, double>> changes;
    // Index of the first change not yet applied. `from` is the tick of the last one applied,
    // `elapsed` the playing time there, and `micros` the tempo in force since.
    std::size_t next = 0;
    std::int64_t from = 0;
    double elapsed = 0.0;
    double micros = DefaultMicrosPerQuarter;
};

} // namespace

// Builds the tempo map anew on each call, which scans all events. For many ticks keep one
// TempoMap, as busiestSecond does.
double MidiFile::secondsAt(std::int64_t tick) const {
    return TempoMap(*this).secondsAt(tick);
}

int MidiFile::busiestSecond() const {
    // The events' ticks in order, then their times (ticks fit a double exactly).
    std::vector<double> times;
    std::size_t count = 0;
    for (const MidiTrack& track : tracks) {
        count += track.events.size();
    }
    times.reserve(count);
    for (const MidiTrack& track : tracks) {
        for (const MidiEvent& event : track.events) {
            times.push_back(static_cast<double>(event.tick));
        }
    }
    // Rising ticks spare the tempo map its rewinds, and the times that replace them stay in order,
    // as the window search below requires.
    std::sort(times.begin(), times.end());
    TempoMap tempo(*this);
    for (double& time : times) {
        time = tempo.secondsAt(static_cast<std::int64_t>(time));
    }
    // The most events at or after one event's time and less than a second later.
    std::size_t most = 0;
    std::size_t last = 0;
    // A sliding window: `last` is one past the final event less than a second after `first`. As
    // times rise it never has to move back, so both indexes cross the list once. Times 0.0, 0.4
    // and 1.0 give 2, because an event exactly one second later is left out.
    for (std::size_t first = 0; first < times.size(); ++first) {
        last = std::max(last, first);
        while (last < times.size() && times[last] < times[first] + 1.0) {
            ++last;
        }
        most = std::max(most, last - first);
    }
    return static_cast<int>(most);
}

double MidiFile::seconds() const {
    return secondsAt(totalTicks());
}

// Shortens a longer header to the standard six bytes and leaves the rest of the file as it was.
// Data that is too short, has another identifier, needs no change or stops inside its header comes
// back unchanged.
std::vector<std::uint8_t> withSixByteHeader(std::vector<std::uint8_t> bytes) {
    if (bytes.size() < ChunkHeaderSize + 6 || !hasId(bytes, 0, HeaderId)) {
        return bytes;
    }
    const std::uint32_t headerLength = readBigEndian(bytes, 4, 4);
    if (headerLength <= 6 || bytes.size() - ChunkHeaderSize < headerLength) {
        return bytes;
    }
    const auto extraStart = bytes.begin() + static_cast<std::ptrdiff_t>(ChunkHeaderSize + 6);
    // The size check above keeps this range inside the vector. A header length of 8 removes bytes
    // 14 and 15.
    bytes.erase(extraStart, extraStart + static_cast<std::ptrdiff_t>(headerLength - 6));
    // The length field must match the shortened header, or a reader would look for the first track
    // too far on.
    bytes[4] = bytes[5] = bytes[6] = 0;
    bytes[7] = 6;
    return bytes;
}

} // namespace orbolith
