#include "scores/CopyChanges.h"

#include "scores/SettingsValues.h"

#include <algorithm>
#include <map>

namespace orbolith {

namespace {

// Names as the table compares them: ASCII letters without case.
std::string foldedName(std::string_view name) {
    std::string folded(name);
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return folded;
}

std::map<std::string, const StoredValue*> byName(const std::vector<StoredValue>& values) {
    std::map<std::string, const StoredValue*> named;
    for (const StoredValue& value : values) {
        named.emplace(foldedName(value.name), &value);
    }
    return named;
}

} // namespace

std::vector<ChangedValue> changedValues(const std::vector<StoredValue>& before,
                                        const std::vector<StoredValue>& after) {
    const auto old = byName(before);
    std::vector<ChangedValue> changed;
    for (const StoredValue& value : after) {
        const auto found = old.find(foldedName(value.name));
        if (found == old.end()) {
            changed.push_back({value, true});
        } else if (found->second->value != value.value) {
            changed.push_back({value, false});
        }
    }
    return changed;
}

namespace {

// A profile's saved game among `changes` goes with its stamp, by the stamps alone: written when the
// file holds none later (even where a value made while the file was held is written only where
// still missing), dropped when another copy of the game saved after it (writeSavedGameIfLatest).
struct SaveVerdicts {
    std::vector<std::string> written;
    std::vector<std::string> dropped;
};
SaveVerdicts judgeSavedGames(const SettingsStore& store, const std::vector<ChangedValue>& changes) {
    SaveVerdicts verdicts;
    for (int profile = 0; profile < ProfileSlots; ++profile) {
        const std::string timeName = indexedName(SavedGameTimeBase, profile);
        const auto change = std::ranges::find_if(
            changes, [&](const ChangedValue& c) { return c.value.name == timeName; });
        const auto* madeAt =
            change == changes.end() ? nullptr : std::get_if<std::int64_t>(&change->value.value);
        if (madeAt == nullptr) {
            continue;
        }
        const std::optional<std::int64_t> stored = readSaveStamp(store, profile);
        auto& verdict = stored && *stored > *madeAt ? verdicts.dropped : verdicts.written;
        verdict.push_back(timeName);
        verdict.push_back(indexedName(SavedGameBase, profile));
    }
    return verdicts;
}

} // namespace

void writeChanges(SettingsStore& store, const std::vector<ChangedValue>& changes) {
    const SaveVerdicts saves = judgeSavedGames(store, changes);
    const auto among = [](const std::vector<std::string>& names, const std::string& name) {
        return std::ranges::find(names, name) != names.end();
    };
    for (const ChangedValue& change : changes) {
        const std::string& name = change.value.name;
        if (among(saves.dropped, name)) {
            continue;
        }
        if (!change.fill || among(saves.written, name) || !store.contains(name)) {
            store.writeValue(change.value);
        }
    }
}

} // namespace orbolith
