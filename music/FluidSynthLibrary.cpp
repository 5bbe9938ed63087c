#include "music/FluidSynthLibrary.h"

#include "music/MusicPlayer.h"

#include <QString>

#include <dlfcn.h>

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>

namespace orbolith {

namespace {

template <typename Function>
void resolve(void* handle, const char* name, Function& function, const std::string& fileName) {
    function = reinterpret_cast<Function>(dlsym(handle, name));
    if (function == nullptr) {
        throw MusicError(musicMessage(
            QT_TRANSLATE_NOOP("MusicMessages",
                              "Cannot play music: the synthesizer library \"%1\" is too old (it "
                              "has no %2)."),
            {plainValue(fileName), plainValue(name)}));
    }
}

void silenceFluidSynth(const FluidSynthLibrary& library) {
    // A null handler makes FluidSynth drop messages of that level. LAST_LOG_LEVEL is the count of
    // levels, not a level, so the loop stops before it.
    for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level) {
        library.setLogFunction(level, nullptr, nullptr);
    }
}

// ALSA prints its own "ALSA lib ..." lines to the terminal when a device cannot be opened; the
// library is already loaded as one of FluidSynth's, so its error handler is replaced in place.
extern "C" void ignoreAlsaError(const char* /*file*/, int /*line*/, const char* /*function*/,
                                int /*error*/, const char* /*format*/, ...) {}

void silenceAlsa() {
    using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetErrorHandler = int (*)(ErrorHandler);
    // RTLD_NOLOAD returns a handle only if the library is already in the process, so ALSA is not
    // pulled in just to be silenced. This is why the call has to come after FluidSynth is opened.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD);
    if (alsa == nullptr) {
        return;
    }
    if (auto set = reinterpret_cast<SetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) {
        set(&ignoreAlsaError);
    }
    dlclose(alsa); // only drops the reference taken above; FluidSynth keeps the library
}

std::unique_ptr<FluidSynthLibrary> open(const std::string& fileName) {
    // Kept open for the rest of the process: FluidSynth's audio threads live in it.
    void* handle = dlopen(fileName.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        throw MusicError(musicMessage(
            QT_TRANSLATE_NOOP("MusicMessages",
                              "Cannot play music: the synthesizer library \"%1\" is not "
                              "installed (Debian package libfluidsynth3)."),
            {plainValue(fileName)}));
    }
    auto library = std::make_unique<FluidSynthLibrary>();
    FluidSynthLibrary& l = *library;
    resolve(handle, "fluid_set_log_function", l.setLogFunction, fileName);
    resolve(handle, "new_fluid_settings", l.newSettings, fileName);
    resolve(handle, "delete_fluid_settings", l.deleteSettings, fileName);
    resolve(handle, "fluid_settings_setstr", l.settingsSetString, fileName);
    resolve(handle, "fluid_settings_setint", l.settingsSetInteger, fileName);
    resolve(handle, "fluid_settings_setnum", l.settingsSetNumber, fileName);
    resolve(handle, "fluid_settings_dupstr", l.settingsCopyString, fileName);
    resolve(handle, "fluid_free", l.free, fileName);
    resolve(handle, "new_fluid_synth", l.newSynth, fileName);
    resolve(handle, "delete_fluid_synth", l.deleteSynth, fileName);
    resolve(handle, "fluid_synth_sfload", l.loadSoundFont, fileName);
    resolve(handle, "fluid_synth_write_float", l.writeFloat, fileName);
    resolve(handle, "fluid_synth_all_notes_off", l.allNotesOff, fileName);
    resolve(handle, "fluid_synth_system_reset", l.systemReset, fileName);
    resolve(handle, "new_fluid_audio_driver2", l.newAudioDriver, fileName);
    resolve(handle, "delete_fluid_audio_driver", l.deleteAudioDriver, fileName);
    resolve(handle, "new_fluid_player", l.newPlayer, fileName);
    resolve(handle, "delete_fluid_player", l.deletePlayer, fileName);
    resolve(handle, "fluid_player_add_mem", l.playerAddMemory, fileName);
    resolve(handle, "fluid_player_play", l.playerPlay, fileName);
    resolve(handle, "fluid_player_stop", l.playerStop, fileName);
    resolve(handle, "fluid_player_set_tick_callback", l.playerSetTickCallback, fileName);
    silenceFluidSynth(l);
    silenceAlsa();
    return library;
}

} // namespace

namespace {

// The libraries opened so far. They stay for the whole run and are never torn down, not even by
// the exit's destructors of statics: a synthesizer start that a closing player left to finish on
// its own thread may still be loading or using one while the process ends.
struct LoadedLibraries {
    std::mutex guard;
    std::map<std::string, std::unique_ptr<FluidSynthLibrary>> byFile;
};

LoadedLibraries& loadedLibraries() {
    alignas(LoadedLibraries) static std::byte storage[sizeof(LoadedLibraries)];
    static LoadedLibraries* const libraries = std::construct_at(
        reinterpret_cast<LoadedLibraries*>(storage)); // NOLINT: never destroyed, on purpose
    return *libraries;
}

} // namespace

const FluidSynthLibrary& FluidSynthLibrary::load(const std::string& fileName) {
    LoadedLibraries& loaded = loadedLibraries();
    const std::lock_guard lock(loaded.guard);
    auto& slot = loaded.byFile[fileName];
    if (!slot) {
        slot = open(fileName);
    }
    return *slot;
}

} // namespace orbolith
