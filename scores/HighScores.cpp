#include "scores/HighScores.h"

#include <cassert>
#include <optional>

namespace orbolith {

namespace {

// A missing field gives an empty text, while a stored 0 is shown as "0".
std::string shownNumber(std::optional<std::int32_t> field) {
    return field ? std::to_string(*field) : std::string();
}

// The check disappears when NDEBUG is defined, which would leave the parameter unused.
void checkProfile([[maybe_unused]] int profile) {
    assert(profile >= 0 && profile < ProfileSlots && "profile index outside 0-7");
}

} // namespace

TopTenTable readTopTen(SettingsStore& store) {
    TopTenTable table;
    for (int row = 0; row < TopTenRows; ++row) {
        TopTenRow& shown = table[static_cast<std::size_t>(row)];
        shown.name =
            displayName(readStringWithDefault(store, indexedName(TopNameBase, row), NobodyName));
        const TopScoreRow fields = readTopScoreRow(
            readStringWithDefault(store, indexedName(TopScoreBase, row), EmptyTopScoreRow));
        shown.score = shownNumber(fields.score);
        shown.level = shownNumber(fields.level);
        shown.piecesLeft = shownNumber(fields.piecesLeft);
    }
    return table;
}

BestGame readBestGame(SettingsStore& store, int profile) {
    checkProfile(profile);
    const std::string code =
        readStringWithDefault(store, indexedName(CodeBase, profile), NoBestCode);
    return {readCodeFields(code)};
}

// Unlike readBestGame, this stores no default, so the store can be const.
std::string readBestCode(const SettingsStore& store, int profile) {
    checkProfile(profile);
    return readStringOrEmpty(store, indexedName(CodeBase, profile));
}

void saveHighsWindow(SettingsStore& store, std::optional<WindowPosition> position,
                     const std::array<std::string, ProfileSlots>& names) {
    StoreTransaction transaction(store);
    if (position) {
        writeWindowPosition(store, HighsWindowPosition, *position);
    }
    for (int n = 0; n < ProfileSlots; ++n) {
        store.writeString(indexedName(NameBase, n), names[static_cast<std::size_t>(n)]);
    }
    transaction.commit();
}

} // namespace orbolith
