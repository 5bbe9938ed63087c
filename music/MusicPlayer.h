#pragma once

// The background music player: plays one MIDI file at a time through the FluidSynth software
// synthesizer and a General MIDI sound font.
//
// Its face is that of a simple media player: a file name, open, play (which rewinds first when
// the track stands at its end), stop (a pause), a notify flag, a mode, and an end notice that
// arrives as a signal on the thread the player lives on. Nothing of FluidSynth is loaded, and no
// synthesizer exists, until the first open.

#include "music/MusicMessage.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>

namespace orbolith {

// Every failure of the player: the message says in plain words what went wrong, in English as
// what() and for the player in the language spoken.
class MusicError : public std::runtime_error {
public:
    explicit MusicError(PlayerMessage message)
        : std::runtime_error(message.english()), said(std::move(message)) {}

    [[nodiscard]] const PlayerMessage& message() const { return said; }

private:
    PlayerMessage said;
};

class MusicPlayer : public QObject {
    Q_OBJECT

public:
    // Where the sound goes.
    enum class Output {
        Device, // the computer's sound output, as FluidSynth chooses it (PulseAudio, ALSA, ...)
        Pulled, // nowhere by itself: whoever holds the player renders it with pull()
    };

    struct Options {
        Output output = Output::Device;
        // The General MIDI sound font; empty: the one the game was built for.
        QString soundFont;
        // FluidSynth's audio driver and device names; empty: FluidSynth's own choice.
        QString audioDriver;
        QString audioDevice;
        // The synthesizer library to load.
        QString library;
        // Called on the rendering thread with every block of sound, for measuring.
        std::function<void(std::span<const float> left, std::span<const float> right)> onRendered;
    };

    // Frames of sound a second, on either output.
    static constexpr int SampleRate = 44100;

    enum class Mode {
        NotReady, // no track open
        Stopped,  // a track is open and not playing: before its first play, paused, or at its end
        Playing,
    };

    // How a command that asked for a notice completed.
    enum class NoticeResult {
        Successful, // a play reached the end of the track, or an open or stop completed
        Superseded, // a play was replaced: another file was opened, or the track was played anew
        Aborted,    // a play was stopped or the track closed
    };

    struct Notice {
        std::uint64_t command = 0; // which command it belongs to
        NoticeResult result = NoticeResult::Successful;
    };

    // When open() may start the synthesizer.
    enum class EngineStart {
        Now,          // on the calling thread, reporting failures at once
        InBackground, // on a worker thread that begins when the event loop runs next; open()
                      // returns at once and a play waits for it
    };

    // A player for the computer's sound output.
    explicit MusicPlayer(QObject* parent = nullptr);
    explicit MusicPlayer(Options options, QObject* parent = nullptr);
    ~MusicPlayer() override;

    MusicPlayer(const MusicPlayer&) = delete;
    MusicPlayer& operator=(const MusicPlayer&) = delete;

    // The file that the next open opens.
    void setFileName(const QString& name) { file = name; }
    [[nodiscard]] const QString& fileName() const { return file; }

    // Closes the open track, then reads and checks the file and opens it, stopped at its start.
    // Throws MusicError when the file is missing, empty, truncated, not MIDI or damaged, or the
    // synthesizer or the sound output cannot be started; no track is open afterwards then.
    // InBackground starts a missing synthesizer on a worker thread: a failure there closes the
    // track and is reported by engineFailed().
    void open(EngineStart start = EngineStart::Now);
    // Plays the open track from where it stands; at its end it first rewinds to the start.
    void play();
    // Pauses the open track where it stands; its notes fade out.
    void stop();
    // Closes the open track, if any.
    void close();

    // Whether the next command sends a notice when it completes. Once the command has used it,
    // the next command without a setting of its own sends a notice only if it is a play.
    void setNotify(bool on);
    [[nodiscard]] bool notify() const { return notifyFlag; }

    [[nodiscard]] Mode mode() const { return currentMode; }

    // Whether no command has been given since the one the notice belongs to. A notice of a
    // track that was stopped or replaced in the meantime is not current.
    [[nodiscard]] bool isCurrent(const Notice& notice) const {
        return notice.command == lastCommand;
    }

    // Whether the synthesizer exists (its sound font loaded and its output open).
    [[nodiscard]] bool hasEngine() const { return engine != nullptr; }

    // With Output::Pulled: renders the next stretch of sound into the two channels, advancing
    // the music by their length; silence while there is no synthesizer.
    void pull(std::span<float> left, std::span<float> right);

    // Whether a synthesizer is still being started, or a sound output closed, in the background
    // for a player that has ended: a program that ends then need not wait for it, and should
    // end at once rather than tear down the libraries under it (see ~MusicPlayer).
    [[nodiscard]] static bool backgroundWorkRunning();

Q_SIGNALS:
    // The end notice of a command that asked for one.
    void notified(orbolith::MusicPlayer::Notice notice);
    // The synthesizer could not be started in the background; no track is open any more.
    void engineFailed(const QString& reason);

private:
    class Engine;
    struct Track;
    struct BackgroundStart;

    struct Command {
        std::uint64_t serial = 0;
        bool wantsNotice = false;
    };

    Command beginCommand(bool noticeWhenUnset);
    void settleAwaitedNotice(NoticeResult result);
    void postNotice(Notice notice);
    void ensureEngine();
    void startEngineInBackground();
    void launchBackgroundStart();
    void takeBackgroundEngine();
    void finishBackgroundStart();
    void closeEngineInBackground();
    void releaseTrack();
    void startTrackFromBeginning();
    void handleTrackEnd(std::uint64_t playCommand);
    void wakeOutput();
    void restOutputSoon();
    void restOutput();
    static int onTick(void* data, int tick);

    Options options;
    QString file;
    bool notifyFlag = false;
    bool notifySet = false;
    Mode currentMode = Mode::NotReady;
    std::uint64_t lastCommand = 0;
    std::uint64_t lastPlay = 0;
    std::optional<std::uint64_t> awaitedPlay;

    std::unique_ptr<Engine> engine;
    std::unique_ptr<Track> track;
    std::unique_ptr<BackgroundStart> starting;
    QTimer outputRest; // closes the sound output a while after the music stopped
};

} // namespace orbolith
