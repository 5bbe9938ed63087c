// Writes "09.mid": the game's own arrangement of Pachelbel's Canon in D (the composition is in
// the public domain), made for a General MIDI sound font.
//
// The arrangement: a cello plays the ground, the eight-note bass that gives the canon its name,
// eight times over; soft strings hold its chords; above them three voices play the same tune in
// canon, each one ground behind the one before: a violin leads, a flute follows, a harp follows
// an octave lower. The tune is eight phrases long, one per ground, and the piece is exactly
// eight grounds long, so the canon is circular: at the start the flute and the harp play the
// phrases the violin plays at the end, and the piece runs on from its last bar into its first
// without a seam when it is played again. Sixty seconds at 64 beats a minute.
//
// Usage: orbolith-make-canon <output file>

#include "MidiWriter.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <vector>

namespace {

using orbolith::midi::TrackWriter;

constexpr int Division = 480;      // ticks per quarter note
constexpr int BeatsPerMinute = 64; // eight grounds of eight beats: one minute
constexpr int GroundBeats = 8;
constexpr int GroundCount = 8;
constexpr std::int64_t GroundTicks = GroundBeats * Division;
constexpr std::int64_t PieceTicks = GroundCount * GroundTicks;

// Note numbers of the notes used, in D major.
// clang-format off
enum Note : int {
    D2 = 38, Fs2 = 42, G2 = 43, A2 = 45, B2 = 47,
    D3 = 50, A3 = 57, B3 = 59,
    Cs4 = 61, D4 = 62, E4 = 64, Fs4 = 66, G4 = 67, A4 = 69, B4 = 71,
    Cs5 = 73, D5 = 74, E5 = 76, Fs5 = 78, G5 = 79, A5 = 81, B5 = 83,
    Cs6 = 85, D6 = 86,
};
// clang-format on

// The ground: one note a beat.
const std::vector<int> Ground = {D3, A2, B2, Fs2, G2, D2, G2, A2};

// The chord over each note of the ground: D, A, Bm, F#m, G, D, G, A.
const std::vector<std::vector<int>> Chords = {
    {A3, D4, Fs4}, {A3, Cs4, E4}, {B3, D4, Fs4}, {A3, Cs4, Fs4},
    {B3, D4, G4},  {A3, D4, Fs4}, {B3, D4, G4},  {A3, Cs4, E4},
};

struct Step {
    int key;      // 0: rest
    double beats; // length
};
using Phrase = std::vector<Step>;

Phrase evenly(const std::vector<int>& keys, double beats) {
    Phrase phrase;
    for (const int key : keys) {
        phrase.push_back({key, beats});
    }
    return phrase;
}

// The eight phrases of the tune, one ground each: from the slow descent that opens the canon,
// through quicker and quicker figures over the same chords, back to long notes that lead into
// the opening again.
std::vector<Phrase> tune() {
    return {
        evenly({Fs5, E5, D5, Cs5, B4, A4, B4, Cs5}, 1.0),
        evenly({D5, Cs5, B4, A4, G4, Fs4, G4, E4}, 1.0),
        evenly({D4, Fs4, A4, G4, Fs4, D4, Fs4, E4, D4, B3, D4, A4, G4, B4, A4, G4}, 0.5),
        evenly({Fs5, D5, E5, Cs5, D5, B4, Cs5, A4, B4, D5, A4, Fs4, G4, B4, A4, Cs5}, 0.5),
        evenly({Fs5, E5, Fs5, D5, Cs5, D5, E5, Cs5, D5, Cs5, D5, B4, A4,  B4, Cs5, A4,
                B4,  A4, B4,  G4, Fs4, G4, A4, Fs4, G4, A4,  B4, D5, Cs5, B4, Cs5, E5},
               0.25),
        evenly({D6, A5, Cs6, E5, B5, Fs5, A5, Cs5, G5, D5, Fs5, D5, G5, B5, A5, E5}, 0.5),
        {{Fs5, 1},
         {E5, 1},
         {D5, 0.5},
         {Fs5, 0.5},
         {Cs5, 1},
         {B4, 0.5},
         {D5, 0.5},
         {A4, 1},
         {B4, 0.5},
         {G4, 0.5},
         {A4, 0.5},
         {Cs5, 0.5}},
        {{A4, 2}, {Fs4, 2}, {D5, 2}, {B4, 1}, {Cs5, 1}},
    };
}

// A gentle swell over the minute that comes back to where it began, so the repeat is not felt.
constexpr double Swell[GroundCount] = {0.86, 0.9, 0.95, 1.0, 1.05, 1.05, 0.96, 0.9};

struct Voice {
    int channel;
    int program;
    int volume;
    int pan;
    int velocity;    // at full swell, on the beat
    double legato;   // share of each note's length that sounds
    int transpose;   // semitones
    int groundsLate; // how far behind the leading voice it enters
};

int velocityAt(const Voice& voice, int ground, double beat) {
    const bool onBeat = beat == static_cast<int>(beat);
    const bool strongBeat = onBeat && static_cast<int>(beat) % 2 == 0;
    const int accent = strongBeat ? 6 : onBeat ? 0 : -8;
    const int velocity = static_cast<int>((voice.velocity + accent) * Swell[ground]);
    return std::clamp(velocity, 1, 127);
}

std::int64_t ticksOf(double beats) {
    return static_cast<std::int64_t>(beats * Division + 0.5);
}

void setUp(TrackWriter& track, const Voice& voice, const char* name) {
    track.name(name);
    track.programChange(0, voice.channel, voice.program);
    track.controlChange(0, voice.channel, 7, voice.volume);
    track.controlChange(0, voice.channel, 10, voice.pan);
    track.controlChange(0, voice.channel, 91, 48); // reverb
    track.controlChange(0, voice.channel, 93, 0);  // no chorus
    track.end(PieceTicks);
}

TrackWriter canonVoice(const Voice& voice, const char* name, const std::vector<Phrase>& phrases) {
    TrackWriter track;
    setUp(track, voice, name);
    for (int ground = 0; ground < GroundCount; ++ground) {
        // The circle: a voice that enters late plays, at the start, the phrases that close it.
        const int phrase = (ground - voice.groundsLate + GroundCount) % GroundCount;
        double beat = 0.0;
        for (const Step& step : phrases[phrase]) {
            if (step.key != 0) {
                const std::int64_t start = ground * GroundTicks + ticksOf(beat);
                const std::int64_t length = ticksOf(step.beats * voice.legato);
                track.note(start, start + length, voice.channel, step.key + voice.transpose,
                           velocityAt(voice, ground, beat));
            }
            beat += step.beats;
        }
    }
    return track;
}

TrackWriter bassLine(const Voice& voice) {
    TrackWriter track;
    setUp(track, voice, "Ground (cello)");
    for (int ground = 0; ground < GroundCount; ++ground) {
        for (int beat = 0; beat < GroundBeats; ++beat) {
            const std::int64_t start = ground * GroundTicks + beat * Division;
            track.note(start, start + ticksOf(voice.legato), voice.channel, Ground[beat],
                       velocityAt(voice, ground, beat));
        }
    }
    return track;
}

TrackWriter harmony(const Voice& voice) {
    TrackWriter track;
    setUp(track, voice, "Chords (strings)");
    for (int ground = 0; ground < GroundCount; ++ground) {
        for (int beat = 0; beat < GroundBeats; ++beat) {
            const std::int64_t start = ground * GroundTicks + beat * Division;
            for (const int key : Chords[beat]) {
                track.note(start, start + ticksOf(voice.legato), voice.channel, key,
                           velocityAt(voice, ground, beat));
            }
        }
    }
    return track;
}

TrackWriter conductor() {
    TrackWriter track;
    track.name("Canon in D");
    track.text("Johann Pachelbel (1653-1706), Canon in D; arranged for Orbolith");
    track.tempo(0, 60000000 / BeatsPerMinute);
    track.timeSignature(0, 4, 2);
    track.keySignature(0, 2, false);
    track.end(PieceTicks);
    return track;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: orbolith-make-canon <output file>\n";
        return 2;
    }
    const std::vector<Phrase> phrases = tune();
    for (const Phrase& phrase : phrases) {
        double beats = 0.0;
        for (const Step& step : phrase) {
            beats += step.beats;
        }
        if (beats != GroundBeats) {
            std::cerr << "orbolith-make-canon: a phrase is not one ground long\n";
            return 1;
        }
    }
    const Voice cello{0, 42, 100, 64, 84, 0.9, 0, 0};
    const Voice strings{1, 48, 72, 64, 52, 0.98, 0, 0};
    const Voice violin{2, 40, 104, 40, 92, 0.94, 0, 0};
    const Voice flute{3, 73, 92, 88, 80, 0.9, 0, 1};
    const Voice harp{4, 46, 100, 64, 86, 0.6, -12, 2};

    const std::vector<TrackWriter> tracks = {
        conductor(),
        bassLine(cello),
        harmony(strings),
        canonVoice(violin, "First voice (violin)", phrases),
        canonVoice(flute, "Second voice (flute)", phrases),
        canonVoice(harp, "Third voice (harp)", phrases),
    };
    const orbolith::midi::Bytes file = orbolith::midi::writeMidiFile(1, Division, tracks);

    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.data()),
              static_cast<std::streamsize>(file.size()));
    out.close();
    if (!out) {
        std::cerr << "orbolith-make-canon: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
