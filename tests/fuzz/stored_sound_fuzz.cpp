// Fuzz target of the stored music choice: any bytes as the "Sound" value of the settings store,
// read back the way the game reads it at start and judged as a track code. The promises: a text
// reads back exactly as it was stored and an integer reads as no text at all; the text names a
// track only when it is one of the 26 codes "00" ... "25", whose number is 0-25 and is written
// back as the same code. Everything else (other lengths, "../09", "26", " 9") is a failed restore.

#include "music/TrackLibrary.h"
#include "scores/SettingsStore.h"
#include "scores/SettingsValues.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace {

void require(bool holds) {
    if (!holds) {
        std::abort();
    }
}

orbolith::SettingsStore& store() {
    static orbolith::SettingsStore memory = orbolith::openMemoryStore("stored_sound_fuzz");
    return memory;
}

// The 26 track codes, written independently of the code under test.
const std::array<std::string, orbolith::MusicItemCount>& allTrackCodes() {
    static const std::array<std::string, orbolith::MusicItemCount> codes = [] {
        std::array<std::string, orbolith::MusicItemCount> made;
        for (int track = 0; track < orbolith::MusicItemCount; ++track) {
            char text[16];
            std::snprintf(text, sizeof text, "%02d", track);
            made[static_cast<std::size_t>(track)] = text;
        }
        return made;
    }();
    return codes;
}

// The track the text is the code of, if it is one.
std::optional<int> expectedTrack(std::string_view text) {
    const auto& codes = allTrackCodes();
    for (std::size_t track = 0; track < codes.size(); ++track) {
        if (codes[track] == text) {
            return static_cast<int>(track);
        }
    }
    return std::nullopt;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    // Stored as an integer (an edited file): no text to judge, which the restore counts as failed.
    std::int32_t number = 0;
    if (size > 0) {
        std::memcpy(&number, data, std::min(size, sizeof number));
    }
    store().writeInteger(orbolith::SoundValue, number);
    require(!orbolith::readStoredSound(store()));

    // Stored as a text: read back byte for byte, embedded zero bytes and broken UTF-8 included.
    store().writeString(orbolith::SoundValue, text);
    const std::optional<std::string> stored = orbolith::readStoredSound(store());
    require(stored && *stored == text);

    const std::optional<int> track = orbolith::parseTrackCode(*stored);
    require(track == expectedTrack(text));
    if (track) {
        require(*track >= orbolith::NoMusicTrack && *track <= orbolith::LastMusicTrack);
        require(orbolith::trackCode(*track) == text);
    }
    return 0;
}
