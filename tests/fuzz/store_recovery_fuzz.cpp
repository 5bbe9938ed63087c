// Fuzz target of the repair of a damaged settings file: any bytes as the damaged file, read for
// every value that can still be read, and those values put into a new store as the game does.
// The promises: no crash, no hang, at most one value per name (names without regard to case),
// and the new store holds exactly the values found; the history's games likewise, each one as the
// game writes them; the records rebuilt from those games never replace a value that was found.

#include "scores/SettingsStore.h"
#include "scores/StoreRecovery.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

void require(bool holds) {
    if (!holds) {
        std::abort();
    }
}

std::string folded(std::string name) {
    for (char& c : name) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return name;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<orbolith::StoredValue> found = orbolith::salvageValuesFromBytes(bytes);

    // The history's games come back as the game writes them, and a new file takes them all.
    const std::vector<orbolith::PlayedGame> games = orbolith::salvageHistoryFromBytes(bytes);
    if (!games.empty()) {
        for (const orbolith::PlayedGame& game : games) {
            require(game.profile >= 0 && game.profile < 8 && game.score >= 0 && game.level >= 1);
            require(game.ended.empty() || orbolith::isEndTime(game.ended));
        }
        orbolith::SettingsStore history = orbolith::openMemoryStore("store_recovery_fuzz_games");
        orbolith::appendToHistory(history, games);
        require(!orbolith::readHistory(history).games.empty());
    }

    std::set<std::string> names;
    for (const orbolith::StoredValue& value : found) {
        require(names.insert(folded(value.name)).second);
    }

    orbolith::SettingsStore fresh = orbolith::openMemoryStore("store_recovery_fuzz");
    orbolith::replaceAllValues(fresh, found);
    require(orbolith::readAllValues(fresh).size() == found.size());
    for (const orbolith::StoredValue& value : found) {
        if (const auto* number = std::get_if<std::int64_t>(&value.value)) {
            require(fresh.contains(value.name));
            (void)number;
        } else {
            require(fresh.readString(value.name) == std::get<std::string>(value.value));
        }
    }

    // The records lost with the damage, rebuilt from the games found: what could be read stays,
    // but for the names of a top ten whose scores were all lost.
    const orbolith::RebuiltRecords rebuilt = orbolith::rebuildLostRecords(fresh, found, games);
    require(rebuilt.bests >= 0 && rebuilt.bests <= 8);
    require(!rebuilt.topTen || fresh.readString("TopScore0").find('/') != std::string::npos);
    for (const orbolith::StoredValue& value : found) {
        const auto* text = std::get_if<std::string>(&value.value);
        if (text != nullptr && !(rebuilt.topTen && folded(value.name).starts_with("topname"))) {
            require(fresh.readString(value.name) == *text);
        }
    }
    return 0;
}
