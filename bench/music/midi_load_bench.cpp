// How much a MIDI file asks of the synthesizer and of memory: the measurements behind the
// player's limits on the events a track may hold.
//
//   orbolith-bench-midi-load density   CPU time per second of music, and the longest block,
//                                      for music of 250 to 32,000 events a second
//   orbolith-bench-midi-load burst     the longest block when N events fall on one tick
//   orbolith-bench-midi-load memory N [KB]
//                                      resident memory with a short track playing, and then
//                                      with a file of N events (and a text of KB kilobytes) open
//                                      and playing (one file per run, so that nothing freed
//                                      earlier hides the growth)
//
// The music is rendered offline through the real player and FluidSynth (the pulled output, in
// blocks of 64 frames as a sound card asks for them), on the calling thread, so the thread's own
// CPU clock measures the synthesizer's work. Files beyond the player's limits are refused, and
// the refusal is printed.

#include "MidiWriter.h"
#include "music/MidiFile.h"
#include "music/MusicPlayer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

namespace {

using orbolith::MusicPlayer;
namespace midi = orbolith::midi;

constexpr int Division = 480; // at 120 beats a minute, 960 ticks a second
constexpr int TicksPerSecond = 960;
constexpr int BlockFrames = 64;

double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

long residentKb(const char* field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field, 0) == 0) {
            return std::stol(line.substr(std::strlen(field)));
        }
    }
    return -1;
}

// Notes that start and end evenly through the given seconds, `eventsPerSecond` events (starts
// and ends) a second, spread over fifteen melodic channels and two octaves.
midi::Bytes steadyMusic(int eventsPerSecond, int seconds) {
    midi::TrackWriter track;
    const int notes = eventsPerSecond / 2 * seconds;
    const std::int64_t length = static_cast<std::int64_t>(seconds) * TicksPerSecond;
    for (int i = 0; i < notes; ++i) {
        const std::int64_t start = static_cast<std::int64_t>(i) * length / notes;
        const int channel = i % 15 < 9 ? i % 15 : i % 15 + 1;
        track.note(start, std::min(start + TicksPerSecond / 10, length), channel, 48 + i % 24, 90);
    }
    track.end(length);
    return midi::writeMidiFile(0, Division, {track});
}

// `events` events (starts and ends of notes) on the tick half a second in, then a second and a
// half of their sound.
midi::Bytes burstMusic(int events) {
    midi::TrackWriter track;
    for (int i = 0; i < events / 2; ++i) {
        track.note(TicksPerSecond / 2, TicksPerSecond / 2, i % 16, 36 + i % 60, 90);
    }
    track.note(0, TicksPerSecond / 4, 0, 60, 90);
    track.end(2 * TicksPerSecond);
    return midi::writeMidiFile(0, Division, {track});
}

// The densest file for its size: one note after another, a tick apart, in running status with
// a start of velocity 0 as the end: three bytes an event.
midi::Bytes packedMusic(int events, int textKb = 0) {
    midi::Bytes body;
    if (textKb > 0) {
        body.insert(body.end(), {0x00, 0xFF, 0x01});
        midi::TrackWriter::appendNumber(body, static_cast<std::int64_t>(textKb) * 1024);
        body.insert(body.end(), static_cast<std::size_t>(textKb) * 1024, 'x');
    }
    body.insert(body.end(), {0x00, 0x90, 60, 90});
    for (int i = 1; i < events; ++i) {
        body.insert(body.end(), {0x01, static_cast<std::uint8_t>(60 + i % 12),
                                 static_cast<std::uint8_t>(i % 2 == 0 ? 90 : 0)});
    }
    body.insert(body.end(), {0x00, 0xFF, 0x2F, 0x00});
    midi::Bytes file{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, Division >> 8, Division & 0xFF};
    file.insert(file.end(), {'M', 'T', 'r', 'k'});
    midi::TrackWriter::appendLength(file, body.size());
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

struct Rendering {
    double cpuSeconds = 0;
    double longestBlockMs = 0;
    bool refused = false;
    std::string reason;
};

// Opens the file in a pulled player and renders the given seconds of it.
Rendering render(const QString& path, double seconds) {
    MusicPlayer::Options options;
    options.output = MusicPlayer::Output::Pulled;
    MusicPlayer player(options);
    player.setFileName(path);
    Rendering result;
    try {
        player.open();
    } catch (const orbolith::MusicError& error) {
        result.refused = true;
        result.reason = error.what();
        return result;
    }
    player.play();
    std::vector<float> left(BlockFrames);
    std::vector<float> right(BlockFrames);
    const auto blocks = static_cast<long>(seconds * MusicPlayer::SampleRate / BlockFrames);
    for (long i = 0; i < blocks; ++i) {
        const double before = threadSeconds();
        player.pull(left, right);
        const double spent = threadSeconds() - before;
        result.cpuSeconds += spent;
        result.longestBlockMs = std::max(result.longestBlockMs, spent * 1000.0);
    }
    return result;
}

QString writeTemp(const QTemporaryDir& dir, const midi::Bytes& bytes) {
    const QString path = dir.filePath(QStringLiteral("bench.mid"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    return path;
}

void printRefusal(const Rendering& rendering) {
    std::printf("  refused: %s\n", rendering.reason.c_str());
}

void measureDensity(const QTemporaryDir& dir) {
    constexpr int Seconds = 10;
    std::printf("%-16s %-22s %s\n", "events/second", "CPU s per s of music", "longest block (ms)");
    for (const int density : {250, 500, 1000, 2000, 4000, 8000, 16000, 32000}) {
        const Rendering result = render(writeTemp(dir, steadyMusic(density, Seconds)), Seconds);
        std::printf("%-16d %-22.3f %.2f\n", density, result.cpuSeconds / Seconds,
                    result.longestBlockMs);
        if (result.refused) {
            printRefusal(result);
        }
    }
    std::printf("(a block of %d frames lasts %.2f ms)\n", BlockFrames,
                1000.0 * BlockFrames / MusicPlayer::SampleRate);
}

void measureBurst(const QTemporaryDir& dir) {
    std::printf("%-18s %s\n", "events on a tick", "longest block (ms)");
    for (const int events : {1000, 2000, 3998, 4000, 8000, 16000}) {
        const Rendering result = render(writeTemp(dir, burstMusic(events)), 2.0);
        std::printf("%-18d %.2f\n", events, result.longestBlockMs);
        if (result.refused) {
            printRefusal(result);
        }
    }
}

void measureMemory(const QTemporaryDir& dir, int events, int textKb) {
    MusicPlayer::Options options;
    options.output = MusicPlayer::Output::Pulled;
    MusicPlayer player(options);
    std::vector<float> left(BlockFrames);
    std::vector<float> right(BlockFrames);
    long peakAfterOpen = 0;
    const auto playFor = [&](const midi::Bytes& bytes, double seconds) {
        player.setFileName(writeTemp(dir, bytes));
        player.open();
        peakAfterOpen = residentKb("VmHWM:");
        player.play();
        for (long i = 0; i < static_cast<long>(seconds * MusicPlayer::SampleRate / BlockFrames);
             ++i) {
            player.pull(left, right);
        }
    };
    playFor(steadyMusic(8, 2), 0.5); // the synthesizer and its sound font
    const long before = residentKb("VmHWM:");
    const midi::Bytes bytes = packedMusic(events, textKb);
    try {
        playFor(bytes, 1.0);
    } catch (const orbolith::MusicError& error) {
        std::printf("  refused: %s\n", error.what());
    }
    const long peak = residentKb("VmHWM:");
    std::printf("events %d  file %zu KB  peak before %ld KB  peak growth: opening it (the check) "
                "%ld KB, playing it %ld KB (%.1f x the file)  resident playing it %ld KB\n",
                events, bytes.size() / 1024, before, peakAfterOpen - before, peak - before,
                static_cast<double>(peak - before) * 1024.0 / static_cast<double>(bytes.size()),
                residentKb("VmRSS:") - before);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QTemporaryDir dir;
    if (args.size() >= 2 && args[1] == QStringLiteral("density")) {
        measureDensity(dir);
    } else if (args.size() >= 2 && args[1] == QStringLiteral("burst")) {
        measureBurst(dir);
    } else if (args.size() >= 3 && args[1] == QStringLiteral("memory")) {
        measureMemory(dir, args[2].toInt(), args.size() >= 4 ? args[3].toInt() : 0);
    } else {
        std::fprintf(stderr,
                     "usage: orbolith-bench-midi-load density | burst | memory EVENTS [TEXT_KB]\n");
        return 2;
    }
    return 0;
}
