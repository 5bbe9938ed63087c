#include "scores/Recording.h"

#include "scores/SettingsValues.h"
#include "scores/StoredText.h"

#include <cassert>

namespace orbolith {

namespace {

// One past the last row, so no real row can equal it.
constexpr int NoRow = TopTenRows;

void writeBest(SettingsStore& store, const FinishedGame& game) {
    const std::string name = indexedName(CodeBase, game.profile);
    const std::string stored = readStringOrEmpty(store, name);
    if (stored.empty() || readCodeFields(stored).score <= game.score) {
        store.writeString(name, game.code);
    }
}

// The first row whose score is lower than `score`, or NoRow; every row gets its default first.
int findInsertionRow(SettingsStore& store, std::int32_t score) {
    // The loop does not stop at the first match, because reading a row is also what stores its
    // default. A row without a score counts as 0, so a game scoring 0 never enters.
    int insertion = NoRow;
    for (int row = 0; row < TopTenRows; ++row) {
        const std::string text =
            readStringWithDefault(store, indexedName(TopScoreBase, row), EmptyTopScoreRow);
        if (readTopScoreRow(text).score.value_or(0) < score && insertion == NoRow) {
            insertion = row;
        }
    }
    return insertion;
}

void copyRowDown(SettingsStore& store, int row) {
    for (const std::string_view base : {TopScoreBase, TopNameBase}) {
        store.writeString(indexedName(base, row + 1),
                          readStringOrEmpty(store, indexedName(base, row)));
    }
}

void writeTopTenRow(SettingsStore& store, const FinishedGame& game) {
    const int insertion = findInsertionRow(store, game.score);
    if (insertion == NoRow) {
        return;
    }
    for (int row = TopTenRows - 2; row >= insertion; --row) {
        copyRowDown(store, row);
    }
    store.writeString(indexedName(TopScoreBase, insertion),
                      formatTopScoreRow(game.score, game.level, game.piecesLeft));
    store.writeString(indexedName(TopNameBase, insertion), game.profileName);
}

} // namespace

void recordFinishedGame(SettingsStore& store, const FinishedGame& game) {
    assert(game.profile >= 0 && game.profile < ProfileSlots && "profile index outside 0-7");
    StoreTransaction transaction(store);
    writeBest(store, game);
    writeTopTenRow(store, game);
    transaction.commit();
}

void recordBestGame(SettingsStore& store, const FinishedGame& game) {
    writeBest(store, game);
}

void recordTopTenRow(SettingsStore& store, const FinishedGame& game) {
    writeTopTenRow(store, game);
}

} // namespace orbolith
