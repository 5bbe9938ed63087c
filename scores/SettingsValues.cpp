#include "scores/SettingsValues.h"

#include "scores/StoredText.h"

#include <algorithm>
#include <cassert>
#include <chrono>

namespace orbolith {

namespace {

constexpr std::int32_t MaxScreenCoordinate = 32767;

// The range is symmetric: -32767 passes and -32768 is refused, just like a missing value.
std::optional<std::int32_t> readCoordinate(const SettingsStore& store, std::string_view name) {
    const std::optional<std::int32_t> value = store.findInteger(name);
    if (value && (*value < -MaxScreenCoordinate || *value > MaxScreenCoordinate)) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::string indexedName(std::string_view base, int index) {
    assert(index >= 0 && index <= 9 && "a value name carries one index digit");
    std::string name(base);
    // Exactly one character is appended, so the index must stay within 0-9: 9 gives '9', but 10
    // would give ':'. The assert checks this only in builds without NDEBUG.
    name.push_back(static_cast<char>('0' + index));
    return name;
}

std::string defaultProfileName(int profile) {
    return "User " + std::to_string(profile + 1);
}

int readLastUser(SettingsStore& store) {
    const std::optional<std::int32_t> stored = store.findInteger(LastUserValue);
    if (stored && isProfileIndex(*stored)) {
        return *stored;
    }
    store.writeInteger(LastUserValue, 0);
    return 0;
}

bool readShowLanding(const SettingsStore& store) {
    return store.findInteger(ShowLandingValue).value_or(1) != 0;
}

bool readHighContrast(const SettingsStore& store) {
    // Compared with 1, not with 0 as in readShowLanding: a stored 2 leaves high contrast off but
    // shows the landing place.
    return store.findInteger(HighContrastValue).value_or(0) == 1;
}

std::optional<std::int64_t> readSaveStamp(const SettingsStore& store, int profile) {
    const std::optional<std::int64_t> stored =
        store.findWideInteger(indexedName(SavedGameTimeBase, profile));
    if (!stored || *stored < 0 || *stored > LatestSaveStamp) {
        return std::nullopt;
    }
    return stored;
}

bool writeSavedGameIfLatest(SettingsStore& store, int profile, std::string_view text,
                            std::int64_t stamp) {
    const std::optional<std::int64_t> stored = readSaveStamp(store, profile);
    if (stored && *stored > stamp) {
        return false;
    }
    store.writeString(indexedName(SavedGameBase, profile), text);
    store.writeValue({indexedName(SavedGameTimeBase, profile), stamp});
    return true;
}

SaveStamps::SaveStamps()
    : SaveStamps([] {
          return std::chrono::duration_cast<std::chrono::nanoseconds>(
                     std::chrono::system_clock::now().time_since_epoch())
              .count();
      }) {}

SaveStamps::SaveStamps(Clock clock) : now(std::move(clock)) {}

std::int64_t SaveStamps::next(const SettingsStore& store, int profile) {
    const std::int64_t seen = std::max(lastStamp, readSaveStamp(store, profile).value_or(0));
    lastStamp = std::max(now(), seen < LatestSaveStamp ? seen + 1 : seen);
    return lastStamp;
}

SavedGameWrite::SavedGameWrite(SaveStamps& stamps, int profile, std::string text)
    : save(std::make_shared<Save>(Save{&stamps, profile, std::move(text), std::nullopt})) {}

void SavedGameWrite::operator()(SettingsStore& store) const {
    if (!save->stamp) {
        save->stamp = save->stamps->next(store, save->profile);
    }
    writeSavedGameIfLatest(store, save->profile, save->text, *save->stamp);
}

int readZoom(const SettingsStore& store) {
    const std::optional<std::int32_t> stored = store.findInteger(ZoomValue);
    // Only an exact step counts: 150 stays 150, while 125 is not rounded and gives 100.
    if (stored && std::ranges::find(ZoomSteps, *stored) != ZoomSteps.end()) {
        return *stored;
    }
    return UnzoomedPercent;
}

std::string readLanguage(const SettingsStore& store) {
    const std::string stored = readStringOrEmpty(store, LanguageValue);
    constexpr std::size_t LongestCode = 16;
    const bool plain = stored.size() <= LongestCode && std::ranges::all_of(stored, [](char c) {
                           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
                       });
    return plain ? stored : std::string();
}

std::optional<WindowPosition> readWindowPosition(const SettingsStore& store, PositionNames names) {
    const std::optional<std::int32_t> top = readCoordinate(store, names.top);
    const std::optional<std::int32_t> left = top ? readCoordinate(store, names.left) : std::nullopt;
    if (!top || !left) {
        return std::nullopt;
    }
    return WindowPosition{*top, *left};
}

void writeWindowPosition(SettingsStore& store, PositionNames names, WindowPosition position) {
    store.writeInteger(names.top, position.top);
    store.writeInteger(names.left, position.left);
}

std::string readStringOrEmpty(const SettingsStore& store, std::string_view name) {
    try {
        return store.readString(name);
    } catch (const StoreError& error) {
        // Other causes are passed on, because an empty result makes readStringWithDefault write
        // its fallback, and a failed read must not lead to that.
        if (error.cause() != StoreError::Cause::WrongKind) {
            throw;
        }
        return {};
    }
}

std::optional<std::string> readStoredSound(const SettingsStore& store) {
    try {
        return store.readString(SoundValue);
    } catch (const StoreError& error) {
        if (error.cause() != StoreError::Cause::WrongKind) {
            throw;
        }
        return std::nullopt;
    }
}

std::string readStringWithDefault(SettingsStore& store, std::string_view name,
                                  std::string_view fallback) {
    std::string text = readStringOrEmpty(store, name);
    if (text.empty()) {
        text = fallback;
        store.writeString(name, text);
    }
    return text;
}

std::array<std::string, ProfileSlots> readProfileNames(SettingsStore& store) {
    std::array<std::string, ProfileSlots> names;
    for (int n = 0; n < ProfileSlots; ++n) {
        const std::string valueName = indexedName(NameBase, n);
        // What displayName changes is only returned; the stored text stays as it is unless nothing
        // is left to show.
        std::string shown =
            displayName(readStringWithDefault(store, valueName, defaultProfileName(n)));
        // A name with nothing to show (only control characters, say) counts as missing too.
        if (shown.empty()) {
            shown = defaultProfileName(n);
            store.writeString(valueName, shown);
        }
        names[static_cast<std::size_t>(n)] = std::move(shown);
    }
    return names;
}

} // namespace orbolith
