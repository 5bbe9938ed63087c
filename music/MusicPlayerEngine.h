#pragma once

// Inside the music player: the synthesizer it starts at its first open. Only MusicPlayer.cpp and
// MusicPlayerEngine.cpp include this.

#include "music/FluidSynthLibrary.h"
#include "music/MusicPlayer.h"

#include <QString>

#include <memory>
#include <mutex>

namespace orbolith {

// A file's path as the player is shown it.
[[nodiscard]] QString shownName(const QString& path);

// The synthesizer with its sound font and, for the device output, its audio driver. Everything
// that renders sound or changes which sequencers feed the synthesizer holds renderLock, so a
// sequencer is never deleted while the audio thread runs it.
class MusicPlayer::Engine {
public:
    Engine(const FluidSynthLibrary& library, MusicPlayer::Options playerOptions);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Loads the library, creates the synthesizer, opens the output, loads the sound font.
    // Throws MusicError, in plain words, at the first of them that fails.
    static std::unique_ptr<Engine> start(const MusicPlayer::Options& playerOptions);

    // Starts the audio driver's thread, which renders the synthesizer to the sound output
    // without pause, music or not; nothing to do for the pulled output.
    void openOutput();
    // Stops rendering to the sound output, so that a player who has turned the music off pays
    // no processor time for it.
    void closeOutput();
    [[nodiscard]] bool hasOpenOutput() const { return driver != nullptr; }

    void render(float* left, float* right, int frames);

    const FluidSynthLibrary& api;
    fluid_synth_t* synth = nullptr;
    std::mutex renderLock;

private:
    void createSynth();
    [[nodiscard]] QString chosenDriver() const;
    void loadSoundFont(const QString& path);
    static int renderDevice(void* data, int length, int effectCount, float* effects[],
                            int outputCount, float* outputs[]);

    fluid_settings_t* settings = nullptr;
    fluid_audio_driver_t* driver = nullptr;
    const MusicPlayer::Options options;
};

} // namespace orbolith
