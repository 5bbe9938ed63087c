#pragma once

// The FluidSynth functions the music player calls, found in libfluidsynth when music is first
// asked for. The game does not link the library: loading it and the many libraries it pulls in
// costs start-up time and memory that a player who never turns the music on should not pay.

#include <fluidsynth.h>

#include <string>

namespace orbolith {

struct FluidSynthLibrary {
    decltype(&::fluid_set_log_function) setLogFunction = nullptr;
    decltype(&::new_fluid_settings) newSettings = nullptr;
    decltype(&::delete_fluid_settings) deleteSettings = nullptr;
    decltype(&::fluid_settings_setstr) settingsSetString = nullptr;
    decltype(&::fluid_settings_setint) settingsSetInteger = nullptr;
    decltype(&::fluid_settings_setnum) settingsSetNumber = nullptr;
    decltype(&::fluid_settings_dupstr) settingsCopyString = nullptr;
    decltype(&::fluid_free) free = nullptr;
    decltype(&::new_fluid_synth) newSynth = nullptr;
    decltype(&::delete_fluid_synth) deleteSynth = nullptr;
    decltype(&::fluid_synth_sfload) loadSoundFont = nullptr;
    decltype(&::fluid_synth_write_float) writeFloat = nullptr;
    decltype(&::fluid_synth_all_notes_off) allNotesOff = nullptr;
    decltype(&::fluid_synth_system_reset) systemReset = nullptr;
    decltype(&::new_fluid_audio_driver2) newAudioDriver = nullptr;
    decltype(&::delete_fluid_audio_driver) deleteAudioDriver = nullptr;
    decltype(&::new_fluid_player) newPlayer = nullptr;
    decltype(&::delete_fluid_player) deletePlayer = nullptr;
    decltype(&::fluid_player_add_mem) playerAddMemory = nullptr;
    decltype(&::fluid_player_play) playerPlay = nullptr;
    decltype(&::fluid_player_stop) playerStop = nullptr;
    decltype(&::fluid_player_set_tick_callback) playerSetTickCallback = nullptr;

    // The library as loaded once per process and name; throws MusicError when it is missing or
    // lacks a function. FluidSynth's own messages are silenced, and so are ALSA's.
    [[nodiscard]] static const FluidSynthLibrary& load(const std::string& fileName);
};

// The shared library the game loads by default.
inline constexpr const char* FluidSynthFileName = "libfluidsynth.so.3";

} // namespace orbolith
