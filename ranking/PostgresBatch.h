#pragma once

// How a batch of new entries goes to PostgreSQL in one statement: which entry of the batch
// stands for which (one per code, one per result and name), and the array parameters.

#include "ranking/RankingStore.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace orbolith::ranking::postgres {

// What makes an entry one of its own besides its code: the result and the name.
using ResultKey = std::tuple<std::int32_t, std::int32_t, std::int32_t, std::string, std::string>;

[[nodiscard]] ResultKey resultKeyOf(const NewEntry& e);
[[nodiscard]] ResultKey resultKeyOf(const StoredEntry& e);

// Adds `value` to the inside of a PostgreSQL array literal, quoted.
void appendToArray(std::string& array, std::string_view value);

// One array literal per column of the entries `which` picks: code, name, score, level, pieces
// left, version.
[[nodiscard]] std::vector<std::string> columnArrays(std::span<const NewEntry> entries,
                                                    const std::vector<std::size_t>& which);

// Which entry of a batch stands for each: the first one of the same code, or else of the same
// result and name; those that stand for themselves (`firsts`) are sent to the database.
struct BatchPlan {
    std::vector<std::size_t> firstOf; // for every entry
    std::vector<std::size_t> firsts;
};

[[nodiscard]] BatchPlan planBatch(std::span<const NewEntry> entries);

} // namespace orbolith::ranking::postgres
