#pragma once

// Helpers for the music tests: small MIDI files made on the spot, files in temporary folders,
// and rendering the player's pulled output while watching for its notices.

#include "MidiWriter.h"
#include "music/MusicPlayer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace orbolith::testing {

// A player whose sound the test pulls itself, with no sound device.
inline MusicPlayer::Options pulledOutput() {
    MusicPlayer::Options options;
    options.output = MusicPlayer::Output::Pulled;
    return options;
}

inline constexpr int TestDivision = 480; // ticks per quarter; at 120 beats a minute, 960 a second

// A short piano tune: the given number of notes, a quarter of a second each, rising from middle
// C, at 120 beats a minute. Four notes last exactly one second.
inline midi::Bytes shortTune(int notes = 4) {
    midi::TrackWriter track;
    track.tempo(0, 500000);
    track.programChange(0, 0, 0);
    constexpr int Eighth = TestDivision / 2;
    const int scale[] = {60, 62, 64, 65, 67, 69, 71, 72};
    for (int i = 0; i < notes; ++i) {
        track.note(i * Eighth, (i + 1) * Eighth, 0, scale[i % 8], 100);
    }
    track.end(static_cast<std::int64_t>(notes) * Eighth);
    return midi::writeMidiFile(0, TestDivision, {track});
}

inline void writeFile(const QString& path, const midi::Bytes& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
}

inline void writeFile(const QString& path, const QByteArray& bytes) {
    writeFile(path, midi::Bytes(bytes.begin(), bytes.end()));
}

inline double rms(const std::vector<float>& samples) {
    if (samples.empty()) {
        return 0.0;
    }
    double sum = 0.0;
    for (const float sample : samples) {
        sum += static_cast<double>(sample) * sample;
    }
    return std::sqrt(sum / static_cast<double>(samples.size()));
}

// Renders a player's pulled output in blocks of the size a sound card asks for.
class Listener {
public:
    explicit Listener(MusicPlayer& musicPlayer, int framesPerBlock = 64)
        : player(musicPlayer), blockFrames(framesPerBlock) {}

    // Renders the given time; between blocks, queued notices are delivered or held back.
    std::vector<float> listen(double seconds, bool deliverNotices = true) {
        std::vector<float> heard;
        const auto frames = static_cast<long>(seconds * MusicPlayer::SampleRate);
        for (long done = 0; done < frames; done += blockFrames) {
            renderBlock(heard);
            if (deliverNotices) {
                QCoreApplication::processEvents();
            }
        }
        return heard;
    }

    // Renders until the condition holds, delivering notices between blocks; returns the seconds
    // rendered, or a negative number when the condition still failed after the given time.
    double listenUntil(const std::function<bool()>& condition, double maxSeconds = 10.0) {
        std::vector<float> heard;
        const auto maxFrames = static_cast<long>(maxSeconds * MusicPlayer::SampleRate);
        for (long done = 0; done < maxFrames; done += blockFrames) {
            if (condition()) {
                return static_cast<double>(done) / MusicPlayer::SampleRate;
            }
            heard.clear();
            renderBlock(heard);
            QCoreApplication::processEvents();
        }
        return condition() ? maxSeconds : -1.0;
    }

private:
    void renderBlock(std::vector<float>& heard) {
        std::vector<float> left(blockFrames);
        std::vector<float> right(blockFrames);
        player.pull(left, right);
        heard.insert(heard.end(), left.begin(), left.end());
        heard.insert(heard.end(), right.begin(), right.end());
    }

    MusicPlayer& player;
    const int blockFrames;
};

// Collects the player's notices.
class NoticeLog {
public:
    explicit NoticeLog(MusicPlayer& player) {
        QObject::connect(&player, &MusicPlayer::notified, &context,
                         [this](const MusicPlayer::Notice& notice) { notices.push_back(notice); });
    }

    [[nodiscard]] const std::vector<MusicPlayer::Notice>& all() const { return notices; }
    [[nodiscard]] std::size_t count() const { return notices.size(); }

private:
    QObject context; // ends the connection with the log
    std::vector<MusicPlayer::Notice> notices;
};

} // namespace orbolith::testing
