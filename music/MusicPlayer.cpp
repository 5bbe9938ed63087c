#include "music/MusicPlayer.h"

#include "music/FluidSynthLibrary.h"
#include "music/MidiFile.h"
#include "music/MusicPlayerEngine.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <algorithm>
#include <atomic>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace orbolith {

namespace {

// How long the sound output stays open after the music stopped: long enough for the last notes
// and their echo to fade, and for a quick change of track.
constexpr int OutputRestMs = 3000;
// The largest track file. The most events a track may hold take well under 1 MB; the rest is
// room for texts and system messages. The synthesizer keeps about three copies of a file while
// it plays it, so this bounds what a track costs in memory to a few megabytes.
constexpr qint64 MaxTrackBytes = 2 * 1024 * 1024;
// A track is played in a loop: one shorter than this would restart again and again.
constexpr double MinTrackSeconds = 0.5;

PlayerMessage valueOf(const QString& text) {
    return plainValue(text.toStdString());
}

[[noreturn]] void refuseFile(const QString& path, PlayerMessage reason) {
    throw MusicError(musicMessage(QT_TRANSLATE_NOOP("MusicMessages", "Cannot play \"%1\": %2."),
                                  {valueOf(shownName(path)), std::move(reason)}));
}

PlayerMessage reason(const char* text, std::vector<PlayerMessage> values = {}) {
    return musicMessage(text, std::move(values));
}

std::vector<std::uint8_t> readTrackFile(const QString& path) {
    if (path.isEmpty()) {
        throw MusicError(musicMessage(
            QT_TRANSLATE_NOOP("MusicMessages", "Cannot play: no music file was named.")));
    }
    const QFileInfo info(path);
    if (!info.exists()) {
        refuseFile(path, reason(QT_TRANSLATE_NOOP("MusicMessages", "the file is missing")));
    }
    if (!info.isFile()) {
        refuseFile(path, reason(QT_TRANSLATE_NOOP("MusicMessages", "it is not a file")));
    }
    const auto tooLarge = [&path] {
        refuseFile(path, reason(QT_TRANSLATE_NOOP("MusicMessages",
                                                  "it is far too large to be a music track")));
    };
    if (info.size() > MaxTrackBytes) {
        tooLarge();
    }
    QFile input(path);
    if (!input.open(QIODevice::ReadOnly)) {
        refuseFile(path, reason(QT_TRANSLATE_NOOP("MusicMessages", "the file cannot be read (%1)"),
                                {valueOf(input.errorString())}));
    }
    const QByteArray content = input.read(MaxTrackBytes + 1);
    if (content.size() > MaxTrackBytes) {
        tooLarge();
    }
    return {content.begin(), content.end()};
}

PlayerMessage reasonFor(const MidiFileError& error) {
    switch (error.problem()) {
    case MidiProblem::Empty:
        return reason(QT_TRANSLATE_NOOP("MusicMessages", "the file is empty"));
    case MidiProblem::Truncated:
        return reason(QT_TRANSLATE_NOOP("MusicMessages", "the file is cut short (%1)"),
                      {error.detail()});
    case MidiProblem::NotMidi:
        return reason(QT_TRANSLATE_NOOP("MusicMessages", "it is not a MIDI music file"));
    case MidiProblem::Damaged:
        return reason(QT_TRANSLATE_NOOP("MusicMessages", "the file is damaged (%1)"),
                      {error.detail()});
    case MidiProblem::Unsupported:
        return reason(QT_TRANSLATE_NOOP("MusicMessages", "the player cannot play it (%1)"),
                      {error.detail()});
    }
    return error.detail();
}

// Reads and checks the whole file; the synthesizer only ever sees files that passed.
std::pair<std::vector<std::uint8_t>, int> loadTrack(const QString& path) {
    std::vector<std::uint8_t> bytes = readTrackFile(path);
    MidiFile midi;
    try {
        midi = readMidiFile(bytes);
    } catch (const MidiFileError& error) {
        refuseFile(path, reasonFor(error));
    }
    if (midi.noteCount() == 0) {
        refuseFile(path, reason(QT_TRANSLATE_NOOP("MusicMessages", "it holds no notes to play")));
    }
    if (midi.seconds() < MinTrackSeconds) {
        refuseFile(path,
                   reason(QT_TRANSLATE_NOOP(
                       "MusicMessages", "it has no music to play (it lasts under half a second)")));
    }
    return {withSixByteHeader(std::move(bytes)), static_cast<int>(midi.totalTicks())};
}

} // namespace

// The open track: the checked bytes of its file and, once it plays, FluidSynth's sequencer for
// them. The sequencer calls back on the audio thread with every tick; reaching the last tick is
// the musical end, which is handed to the player's thread.
struct MusicPlayer::Track {
    Track(MusicPlayer* player, std::vector<std::uint8_t> content, int ticks)
        : owner(player), bytes(std::move(content)), totalTicks(ticks) {}

    MusicPlayer* owner;
    std::vector<std::uint8_t> bytes;
    int totalTicks;
    fluid_player_t* sequencer = nullptr;
    bool atEnd = false;
    std::atomic<std::uint64_t> playCommand{0};
    std::atomic<bool> endReported{false};
};

namespace {

// Threads still at work for players that may have ended: starts of the synthesizer, and closes
// of the sound output.
std::atomic<int> backgroundWork{0};

} // namespace

// A start of the synthesizer on a thread of its own. It tells the player when it is done, but
// only while the player lives: a player that ends first (the game closing during the sound
// font's loading) does not wait for it, and the start then cleans up after itself.
struct MusicPlayer::BackgroundStart {
    struct Link {
        std::mutex guard;
        MusicPlayer* player = nullptr; // null once the player has ended
    };

    std::future<std::unique_ptr<Engine>> engine;
    std::shared_ptr<Link> link = std::make_shared<Link>();
};

MusicPlayer::MusicPlayer(QObject* parent) : MusicPlayer(Options{}, parent) {}

MusicPlayer::MusicPlayer(Options playerOptions, QObject* parent)
    : QObject(parent), options(std::move(playerOptions)) {
    outputRest.setSingleShot(true);
    outputRest.setInterval(OutputRestMs);
    connect(&outputRest, &QTimer::timeout, this, &MusicPlayer::restOutput);
}

MusicPlayer::~MusicPlayer() {
    if (starting) {
        const std::lock_guard lock(starting->link->guard);
        starting->link->player = nullptr;
    }
    starting.reset(); // a start still at work finishes alone; its engine goes with it
    releaseTrack();
    closeEngineInBackground();
}

void MusicPlayer::closeEngineInBackground() {
    // A caller that watches the rendered sound gets its last block before the player ends.
    if (!engine || !engine->hasOpenOutput() || options.onRendered) {
        engine.reset();
        return;
    }
    // Closing the sound output joins FluidSynth's audio thread, which may sit in the sound
    // system for a second or more after the music began; the player's end (the game's close)
    // does not wait for it. The engine plays nothing more.
    {
        const std::lock_guard lock(engine->renderLock);
        engine->api.systemReset(engine->synth);
    }
    backgroundWork.fetch_add(1);
    std::thread([closing = std::move(engine)]() mutable {
        closing.reset();
        backgroundWork.fetch_sub(1);
    }).detach();
}

void MusicPlayer::setNotify(bool on) {
    notifyFlag = on;
    notifySet = true;
}

MusicPlayer::Command MusicPlayer::beginCommand(bool noticeWhenUnset) {
    const bool wantsNotice = notifySet ? notifyFlag : noticeWhenUnset;
    notifySet = false;
    return {++lastCommand, wantsNotice};
}

void MusicPlayer::open(EngineStart start) {
    const Command command = beginCommand(false);
    settleAwaitedNotice(NoticeResult::Superseded);
    releaseTrack();

    auto [bytes, ticks] = loadTrack(file);
    if (start == EngineStart::Now) {
        ensureEngine();
    } else if (!engine) {
        startEngineInBackground();
    }
    if (engine) {
        wakeOutput();
    }
    track = std::make_unique<Track>(this, std::move(bytes), ticks);
    currentMode = Mode::Stopped;
    if (engine) {
        const std::lock_guard lock(engine->renderLock);
        engine->api.systemReset(engine->synth); // nothing of the last track's settings lingers
    }
    if (command.wantsNotice) {
        postNotice({command.serial, NoticeResult::Successful});
    }
}

void MusicPlayer::play() {
    if (!track) {
        throw MusicError(musicMessage(
            QT_TRANSLATE_NOOP("MusicMessages", "Cannot play: no music file is open.")));
    }
    const Command command = beginCommand(true);
    settleAwaitedNotice(NoticeResult::Superseded);
    if (engine) {
        wakeOutput(); // a failure leaves the track open and stopped
    }
    lastPlay = command.serial;
    if (command.wantsNotice) {
        awaitedPlay = command.serial;
    }
    const bool wasPlaying = currentMode == Mode::Playing;
    currentMode = Mode::Playing;
    if (!engine) {
        return; // starts as soon as the synthesizer is ready
    }
    if (track->sequencer == nullptr || track->atEnd) {
        startTrackFromBeginning();
        return;
    }
    const std::lock_guard lock(engine->renderLock);
    track->playCommand = command.serial;
    if (!wasPlaying) {
        track->endReported = false;
        engine->api.playerPlay(track->sequencer);
    } else if (track->endReported) {
        // The end was reached and reported for the play this one replaces.
        QMetaObject::invokeMethod(
            this, [this, serial = command.serial] { handleTrackEnd(serial); },
            Qt::QueuedConnection);
    }
}

void MusicPlayer::stop() {
    if (!track) {
        throw MusicError(musicMessage(
            QT_TRANSLATE_NOOP("MusicMessages", "Cannot stop the music: no music file is open.")));
    }
    const Command command = beginCommand(false);
    settleAwaitedNotice(NoticeResult::Aborted);
    if (currentMode == Mode::Playing) {
        currentMode = Mode::Stopped;
        if (engine && track->sequencer != nullptr) {
            const std::lock_guard lock(engine->renderLock);
            engine->api.playerStop(track->sequencer); // a pause: the notes are released
        }
        restOutputSoon();
    }
    if (command.wantsNotice) {
        postNotice({command.serial, NoticeResult::Successful});
    }
}

void MusicPlayer::close() {
    const Command command = beginCommand(false);
    settleAwaitedNotice(NoticeResult::Aborted);
    releaseTrack();
    restOutputSoon();
    if (command.wantsNotice) {
        postNotice({command.serial, NoticeResult::Successful});
    }
}

void MusicPlayer::pull(std::span<float> left, std::span<float> right) {
    if (options.output != Output::Pulled || left.size() != right.size()) {
        throw std::logic_error("pull() needs the pulled output and two channels of one length");
    }
    if (!engine) {
        std::fill(left.begin(), left.end(), 0.0F);
        std::fill(right.begin(), right.end(), 0.0F);
        return;
    }
    engine->render(left.data(), right.data(), static_cast<int>(left.size()));
}

void MusicPlayer::settleAwaitedNotice(NoticeResult result) {
    if (awaitedPlay) {
        postNotice({*awaitedPlay, result});
        awaitedPlay.reset();
    }
}

void MusicPlayer::postNotice(Notice notice) {
    QMetaObject::invokeMethod(
        this, [this, notice] { Q_EMIT notified(notice); }, Qt::QueuedConnection);
}

void MusicPlayer::ensureEngine() {
    if (engine) {
        return;
    }
    if (starting) {
        takeBackgroundEngine();
        return;
    }
    engine = Engine::start(options);
}

void MusicPlayer::startEngineInBackground() {
    if (engine || starting) {
        return;
    }
    starting = std::make_unique<BackgroundStart>();
    // The worker begins once the event loop runs again: the caller, such as a window that is
    // being shown, finishes first, and its window appears without sharing the processor with
    // the sound font's loading.
    QMetaObject::invokeMethod(
        this, [this] { launchBackgroundStart(); }, Qt::QueuedConnection);
}

void MusicPlayer::launchBackgroundStart() {
    if (!starting || starting->engine.valid()) {
        return; // taken over on this thread meanwhile, or already running
    }
    starting->link->player = this;
    std::packaged_task<std::unique_ptr<Engine>()> start([link = starting->link,
                                                         engineOptions = options] {
        // Whatever the outcome, the player's thread is told, if the player still lives; the
        // future is ready by the time the call arrives there or a moment after.
        const auto tell = qScopeGuard([&link] {
            const std::lock_guard lock(link->guard);
            if (MusicPlayer* player = link->player) {
                QMetaObject::invokeMethod(
                    player, [player] { player->finishBackgroundStart(); }, Qt::QueuedConnection);
            }
        });
        return Engine::start(engineOptions);
    });
    starting->engine = start.get_future();
    // Unlike a future of std::async, this one does not wait for its thread when destroyed.
    backgroundWork.fetch_add(1);
    std::thread([start = std::move(start)]() mutable {
        start();
        // An engine nobody took is released with the task, here; then the start is over.
        start = {};
        backgroundWork.fetch_sub(1);
    }).detach();
}

bool MusicPlayer::backgroundWorkRunning() {
    return backgroundWork.load() > 0;
}

void MusicPlayer::takeBackgroundEngine() {
    const std::unique_ptr<BackgroundStart> pending = std::move(starting);
    // A start that has not begun yet is done here, on the calling thread.
    engine = pending->engine.valid() ? pending->engine.get() : Engine::start(options);
}

void MusicPlayer::finishBackgroundStart() {
    if (!starting || !starting->engine.valid()) {
        return; // an open on this thread has already waited for it
    }
    try {
        takeBackgroundEngine();
    } catch (const std::exception& error) {
        ++lastCommand; // the track closes as if by a command: its notices are no longer current
        settleAwaitedNotice(NoticeResult::Aborted);
        releaseTrack();
        Q_EMIT engineFailed(QString::fromStdString(error.what()));
        return;
    }
    if (!track) {
        restOutputSoon();
        return;
    }
    {
        const std::lock_guard lock(engine->renderLock);
        engine->api.systemReset(engine->synth);
    }
    if (currentMode == Mode::Playing) {
        startTrackFromBeginning();
    } else {
        restOutputSoon(); // stopped while the synthesizer was on its way
    }
}

void MusicPlayer::releaseTrack() {
    if (track && engine) {
        const std::lock_guard lock(engine->renderLock);
        if (track->sequencer != nullptr) {
            engine->api.deletePlayer(track->sequencer);
        }
        engine->api.allNotesOff(engine->synth, -1);
    }
    track.reset();
    currentMode = Mode::NotReady;
}

void MusicPlayer::startTrackFromBeginning() {
    const FluidSynthLibrary& api = engine->api;
    const std::lock_guard lock(engine->renderLock);
    if (track->sequencer != nullptr) {
        api.deletePlayer(track->sequencer);
        track->sequencer = nullptr;
    }
    fluid_player_t* sequencer = api.newPlayer(engine->synth);
    if (sequencer == nullptr) {
        throw MusicError(musicMessage(QT_TRANSLATE_NOOP(
            "MusicMessages", "Cannot play: the synthesizer could not take the track.")));
    }
    api.playerSetTickCallback(sequencer, &MusicPlayer::onTick, track.get());
    api.playerAddMemory(sequencer, track->bytes.data(), track->bytes.size());
    track->sequencer = sequencer;
    track->atEnd = false;
    track->playCommand = lastPlay;
    track->endReported = false;
    api.playerPlay(sequencer);
}

int MusicPlayer::onTick(void* data, int tick) {
    auto* playing = static_cast<Track*>(data);
    if (tick >= playing->totalTicks && !playing->endReported.exchange(true)) {
        MusicPlayer* owner = playing->owner;
        const std::uint64_t command = playing->playCommand;
        QMetaObject::invokeMethod(
            owner, [owner, command] { owner->handleTrackEnd(command); }, Qt::QueuedConnection);
    }
    return FLUID_OK;
}

void MusicPlayer::handleTrackEnd(std::uint64_t playCommand) {
    if (!track || currentMode != Mode::Playing || playCommand != lastPlay) {
        return; // the end of a play that was stopped or replaced meanwhile
    }
    track->atEnd = true;
    currentMode = Mode::Stopped;
    restOutputSoon(); // unless the track is played again at once
    if (awaitedPlay == playCommand) {
        awaitedPlay.reset();
        Q_EMIT notified({playCommand, NoticeResult::Successful});
    }
}

void MusicPlayer::wakeOutput() {
    outputRest.stop();
    engine->openOutput();
}

void MusicPlayer::restOutputSoon() {
    if (engine && options.output == Output::Device) {
        outputRest.start();
    }
}

void MusicPlayer::restOutput() {
    if (engine && currentMode != Mode::Playing) {
        engine->closeOutput();
    }
}

} // namespace orbolith
