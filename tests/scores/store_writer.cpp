// A small writer of the settings store, started by the tests as a separate process to be killed
// at any instant or run twice at once.
//
//   store_writer record <file> <score>       records a finished game of that score for "Ann"
//   store_writer close <file> <name>         the high-score window's accepted close, all names
//   store_writer generations <file>          endless transactions that set 30 values to one
//                                            generation number, printing each committed one
//   store_writer increment <file> <id> <n>   n transactions that add 1 to "Counter" and set
//                                            "Winner" to id; prints the last counter value

#include "scores/HighScores.h"
#include "scores/Recording.h"
#include "scores/SettingsStore.h"
#include "scores/SettingsValues.h"
#include "validation/ValidationCode.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

namespace {

using namespace orbolith;

void record(const char* file, std::int32_t score) {
    SettingsStore store = openStore(file);
    Random fillers(static_cast<std::uint64_t>(score));
    const FinishedGame game{score, 3, 4, 0, "Ann", makeValidationCode(score, 3, 4, 2.06F, fillers)};
    recordFinishedGame(store, game);
}

void closeHighs(const char* file, const std::string& name) {
    SettingsStore store = openStore(file);
    std::array<std::string, ProfileSlots> names;
    names.fill(name);
    saveHighsWindow(store, WindowPosition{11, 22}, names);
}

void generations(const char* file) {
    SettingsStore store = openStore(file);
    std::int32_t generation = 0;
    try {
        generation = store.readInteger("Generation");
    } catch (const StoreError&) {
    }
    for (;;) {
        ++generation;
        StoreTransaction transaction(store);
        store.writeInteger("Generation", generation);
        for (int i = 0; i < TopTenRows; ++i) {
            store.writeString(indexedName(TopScoreBase, i), std::to_string(generation) + "/1/1");
            store.writeString(indexedName(TopNameBase, i), std::to_string(generation));
        }
        for (int i = 0; i < ProfileSlots; ++i) {
            store.writeString(indexedName(NameBase, i), std::to_string(generation));
        }
        store.writeInteger("HighsTop", generation);
        transaction.commit();
        std::printf("%d\n", generation);
        std::fflush(stdout);
    }
}

void increment(const char* file, const std::string& id, int rounds) {
    SettingsStore store = openStore(file);
    std::int32_t counter = 0;
    for (int round = 0; round < rounds; ++round) {
        StoreTransaction transaction(store);
        try {
            counter = store.readInteger("Counter");
        } catch (const StoreError& error) {
            if (error.cause() != StoreError::Cause::Missing) {
                throw;
            }
            counter = 0;
        }
        ++counter;
        store.writeInteger("Counter", counter);
        store.writeString("Winner", id);
        transaction.commit();
    }
    std::printf("%d\n", counter);
}

} // namespace

int main(int argc, char** argv) {
    try {
        const std::string mode = argc > 2 ? argv[1] : "";
        if (mode == "record" && argc == 4) {
            record(argv[2], std::atoi(argv[3]));
        } else if (mode == "close" && argc == 4) {
            closeHighs(argv[2], argv[3]);
        } else if (mode == "generations" && argc == 3) {
            generations(argv[2]);
        } else if (mode == "increment" && argc == 5) {
            increment(argv[2], argv[3], std::atoi(argv[4]));
        } else {
            std::fprintf(stderr, "usage: see store_writer.cpp\n");
            return 2;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "store_writer: %s\n", error.what());
        return 1;
    }
    return 0;
}
