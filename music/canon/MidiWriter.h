#pragma once

// Writes Standard MIDI Files: events are collected per track at absolute ticks and written in
// tick order, with a note's end placed before any note that starts on the same tick, so a
// repeated note is released before it sounds again.

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

namespace orbolith::midi {

using Bytes = std::vector<std::uint8_t>;

class TrackWriter {
public:
    void noteOn(std::int64_t tick, int channel, int key, int velocity) {
        add(tick, Order::Start, {channelStatus(0x90, channel), data(key), data(velocity)});
    }
    void noteOff(std::int64_t tick, int channel, int key) {
        add(tick, Order::Release, {channelStatus(0x80, channel), data(key), 0});
    }
    // One note from its start to its end.
    void note(std::int64_t start, std::int64_t end, int channel, int key, int velocity) {
        noteOn(start, channel, key, velocity);
        noteOff(end, channel, key);
    }
    void programChange(std::int64_t tick, int channel, int program) {
        add(tick, Order::Setup, {channelStatus(0xC0, channel), data(program)});
    }
    void controlChange(std::int64_t tick, int channel, int controller, int value) {
        add(tick, Order::Setup, {channelStatus(0xB0, channel), data(controller), data(value)});
    }
    // The tempo in microseconds per quarter note.
    void tempo(std::int64_t tick, std::uint32_t microsPerQuarter) {
        meta(tick, 0x51,
             {static_cast<std::uint8_t>(microsPerQuarter >> 16),
              static_cast<std::uint8_t>(microsPerQuarter >> 8),
              static_cast<std::uint8_t>(microsPerQuarter)});
    }
    void timeSignature(std::int64_t tick, int numerator, int denominatorPower) {
        meta(tick, 0x58, {data(numerator), data(denominatorPower), 24, 8});
    }
    void keySignature(std::int64_t tick, int sharps, bool minor) {
        meta(tick, 0x59,
             {static_cast<std::uint8_t>(static_cast<std::int8_t>(sharps)),
              static_cast<std::uint8_t>(minor ? 1 : 0)});
    }
    void name(std::string_view text) { meta(0, 0x03, Bytes(text.begin(), text.end())); }
    void text(std::string_view text) { meta(0, 0x01, Bytes(text.begin(), text.end())); }

    // The track's end; without it the track ends at its last event.
    void end(std::int64_t tick) { endTick = tick; }

    // The track chunk ("MTrk", length, events, end of track).
    [[nodiscard]] Bytes chunk() const {
        std::vector<Event> sorted = events;
        std::stable_sort(sorted.begin(), sorted.end(), [](const Event& a, const Event& b) {
            return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
        });
        Bytes body;
        std::int64_t now = 0;
        for (const Event& event : sorted) {
            appendNumber(body, event.tick - now);
            body.insert(body.end(), event.bytes.begin(), event.bytes.end());
            now = event.tick;
        }
        const std::int64_t last = std::max(now, endTick);
        appendNumber(body, last - now);
        body.insert(body.end(), {0xFF, 0x2F, 0x00});

        Bytes out{'M', 'T', 'r', 'k'};
        appendLength(out, body.size());
        out.insert(out.end(), body.begin(), body.end());
        return out;
    }

    // A variable-length quantity as MIDI files store delta times and lengths.
    static void appendNumber(Bytes& out, std::int64_t value) {
        std::uint8_t groups[5];
        int count = 0;
        do {
            groups[count++] = static_cast<std::uint8_t>(value & 0x7F);
            value >>= 7;
        } while (value > 0 && count < 5);
        while (count > 0) {
            --count;
            out.push_back(static_cast<std::uint8_t>(groups[count] | (count > 0 ? 0x80 : 0)));
        }
    }

    static void appendLength(Bytes& out, std::size_t length) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            out.push_back(static_cast<std::uint8_t>(length >> shift));
        }
    }

private:
    // Within one tick: settings first, then the ends of notes, then the starts.
    enum class Order { Setup, Release, Start };

    struct Event {
        std::int64_t tick;
        Order order;
        Bytes bytes;
    };

    static std::uint8_t channelStatus(int kind, int channel) {
        return static_cast<std::uint8_t>(kind | (channel & 0x0F));
    }
    static std::uint8_t data(int value) { return static_cast<std::uint8_t>(value & 0x7F); }

    void add(std::int64_t tick, Order order, Bytes bytes) {
        events.push_back({tick, order, std::move(bytes)});
    }
    void meta(std::int64_t tick, int type, const Bytes& payload) {
        Bytes bytes{0xFF, static_cast<std::uint8_t>(type)};
        appendNumber(bytes, static_cast<std::int64_t>(payload.size()));
        bytes.insert(bytes.end(), payload.begin(), payload.end());
        add(tick, Order::Setup, std::move(bytes));
    }

    std::vector<Event> events;
    std::int64_t endTick = 0;
};

// A whole file: the header chunk and the tracks. Format 0 takes exactly one track.
[[nodiscard]] inline Bytes writeMidiFile(int format, int division,
                                         const std::vector<TrackWriter>& tracks) {
    Bytes out{'M', 'T', 'h', 'd', 0, 0, 0, 6};
    const auto put16 = [&out](int value) {
        out.push_back(static_cast<std::uint8_t>(value >> 8));
        out.push_back(static_cast<std::uint8_t>(value));
    };
    put16(format);
    put16(static_cast<int>(tracks.size()));
    put16(division);
    for (const TrackWriter& track : tracks) {
        const Bytes chunk = track.chunk();
        out.insert(out.end(), chunk.begin(), chunk.end());
    }
    return out;
}

} // namespace orbolith::midi
