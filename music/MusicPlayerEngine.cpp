#include "music/MusicPlayerEngine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <algorithm>

#ifndef ORBOLITH_SOUNDFONT
#define ORBOLITH_SOUNDFONT "/usr/share/sounds/sf2/TimGM6mb.sf2"
#endif

namespace orbolith {

namespace {

constexpr double Gain = 0.5;
constexpr int OutputBlockFrames = 512;
constexpr int OutputBlocks = 4;
const QString FallbackSoundFont = QStringLiteral("/usr/share/sounds/sf2/default-GM.sf2");

// A sound font named in the options is returned unchecked. The fallback is taken only if the
// built-in path is missing and the fallback exists; with neither present the built-in path comes
// back, so loadSoundFont() names it in its error.
QString soundFontFor(const MusicPlayer::Options& options) {
    if (!options.soundFont.isEmpty()) {
        return options.soundFont;
    }
    const QString built = QStringLiteral(ORBOLITH_SOUNDFONT);
    if (!QFileInfo::exists(built) && QFileInfo::exists(FallbackSoundFont)) {
        return FallbackSoundFont;
    }
    return built;
}

} // namespace

QString shownName(const QString& path) {
    return QDir::toNativeSeparators(path);
}

MusicPlayer::Engine::Engine(const FluidSynthLibrary& library, MusicPlayer::Options playerOptions)
    : api(library), options(std::move(playerOptions)) {}

// The driver goes first because its thread renders from the synthesizer, and the settings go last
// because the other two were created from them. The null checks cover an engine whose
// createSynth() threw halfway.
MusicPlayer::Engine::~Engine() {
    closeOutput();
    if (synth != nullptr) {
        api.deleteSynth(synth);
    }
    if (settings != nullptr) {
        api.deleteSettings(settings);
    }
}

std::unique_ptr<MusicPlayer::Engine>
MusicPlayer::Engine::start(const MusicPlayer::Options& playerOptions) {
    const std::string libraryName =
        playerOptions.library.isEmpty() ? FluidSynthFileName : playerOptions.library.toStdString();
    // The unique_ptr owns the engine before any step that can throw, so a failure in a later step
    // frees what the earlier ones created.
    auto engine = std::make_unique<Engine>(FluidSynthLibrary::load(libraryName), playerOptions);
    engine->createSynth();
    // Before the sound font: without a sound output there is no use loading it.
    engine->openOutput();
    engine->loadSoundFont(soundFontFor(playerOptions));
    return engine;
}

void MusicPlayer::Engine::openOutput() {
    if (options.output != Output::Device || driver != nullptr) {
        return;
    }
    if (!options.audioDriver.isEmpty()) {
        api.settingsSetString(settings, "audio.driver", options.audioDriver.toUtf8().constData());
    }
    const QString driverName = chosenDriver();
    if (!options.audioDevice.isEmpty()) {
        const QByteArray key = QStringLiteral("audio.%1.device").arg(driverName).toUtf8();
        api.settingsSetString(settings, key.constData(), options.audioDevice.toUtf8().constData());
    }
    driver = api.newAudioDriver(settings, &Engine::renderDevice, this);
    // FluidSynth chooses ALSA first; where that is not served, PulseAudio (or PipeWire standing
    // in for it) often is.
    if (driver == nullptr && options.audioDriver.isEmpty() &&
        driverName != QStringLiteral("pulseaudio")) {
        api.settingsSetString(settings, "audio.driver", "pulseaudio");
        driver = api.newAudioDriver(settings, &Engine::renderDevice, this);
    }
    if (driver == nullptr) {
        throw MusicError(musicMessage(QT_TRANSLATE_NOOP(
            "MusicMessages", "Cannot play music: no sound output could be opened. The computer may "
                             "have no sound card, or another program may be holding it.")));
    }
}

void MusicPlayer::Engine::closeOutput() {
    if (driver != nullptr) {
        api.deleteAudioDriver(driver); // joins the audio thread first
        driver = nullptr;
    }
}

void MusicPlayer::Engine::render(float* left, float* right, int frames) {
    // The lock also covers the callback below, which must therefore not call render() or take
    // renderLock itself: std::mutex is not recursive.
    const std::lock_guard lock(renderLock);
    api.writeFloat(synth, frames, left, 0, 1, right, 0, 1);
    if (options.onRendered) {
        const auto count = static_cast<std::size_t>(frames);
        options.onRendered({left, count}, {right, count});
    }
}

void MusicPlayer::Engine::createSynth() {
    settings = api.newSettings();
    if (settings == nullptr) {
        throw MusicError(musicMessage(QT_TRANSLATE_NOOP(
            "MusicMessages", "Cannot play music: the synthesizer could not be set up.")));
    }
    api.settingsSetNumber(settings, "synth.sample-rate", MusicPlayer::SampleRate);
    api.settingsSetNumber(settings, "synth.gain", Gain);
    api.settingsSetInteger(settings, "synth.lock-memory", 0);
    // Background music needs no quick response: blocks of 512 frames (12 ms) wake the audio
    // thread an eighth as often as FluidSynth's 64, for four times the buffer (46 ms).
    api.settingsSetInteger(settings, "audio.period-size", OutputBlockFrames);
    api.settingsSetInteger(settings, "audio.periods", OutputBlocks);
    api.settingsSetString(settings, "player.timing-source", "sample");
    synth = api.newSynth(settings);
    if (synth == nullptr) {
        throw MusicError(musicMessage(QT_TRANSLATE_NOOP(
            "MusicMessages", "Cannot play music: the synthesizer could not be started.")));
    }
}

QString MusicPlayer::Engine::chosenDriver() const {
    char* name = nullptr;
    if (api.settingsCopyString(settings, "audio.driver", &name) != FLUID_OK || name == nullptr) {
        return {};
    }
    // The string was allocated by FluidSynth and must be released by its own free function; the
    // guard does so after the QString copy is made.
    const auto release = qScopeGuard([&] { api.free(name); });
    return QString::fromUtf8(name);
}

void MusicPlayer::Engine::loadSoundFont(const QString& path) {
    if (!QFileInfo(path).isFile()) {
        throw MusicError(musicMessage(
            QT_TRANSLATE_NOOP("MusicMessages",
                              "Cannot play music: the General MIDI sound font \"%1\" is missing "
                              "(Debian package timgm6mb-soundfont)."),
            {plainValue(shownName(path).toStdString())}));
    }
    if (api.loadSoundFont(synth, QFile::encodeName(path).constData(), 1) == FLUID_FAILED) {
        throw MusicError(musicMessage(
            QT_TRANSLATE_NOOP("MusicMessages",
                              "Cannot play music: the sound font \"%1\" could not be loaded."),
            {plainValue(shownName(path).toStdString())}));
    }
}

// FluidSynth takes a plain function, so the engine travels in data. With fewer than two output
// buffers the block is filled with silence and the synthesizer does not advance.
int MusicPlayer::Engine::renderDevice(void* data, int length, int /*effectCount*/,
                                      float* /*effects*/[], int outputCount, float* outputs[]) {
    if (outputCount < 2) {
        for (int i = 0; i < outputCount; ++i) {
            std::fill_n(outputs[i], length, 0.0F);
        }
        return FLUID_OK;
    }
    static_cast<Engine*>(data)->render(outputs[0], outputs[1], length);
    return FLUID_OK;
}

} // namespace orbolith
