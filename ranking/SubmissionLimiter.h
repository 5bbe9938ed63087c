#pragma once

// The rule of the per-address submission limit: at most `perMinute` submissions in any 60
// seconds. The stores keep each address's recent times in the database, so that every process
// on it counts together, and apply this rule to them inside one transaction.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orbolith::ranking {

// Counts a submission at `nowMs` (milliseconds since the epoch) against `recent`, the times of
// the address's admitted submissions, oldest first. Times that have left the minute, or that
// lie ahead of `nowMs` (the clock was set back), are dropped. Then either appends `nowMs` and
// returns 0, or returns the whole seconds until the oldest leaves the minute (1 to 60); a
// refused submission is not counted. perMinute 0 lets every submission through.
[[nodiscard]] int admitSubmissionAt(std::vector<std::int64_t>& recent, std::int64_t nowMs,
                                    int perMinute);

// The times as stored: decimal numbers separated by commas. Reading skips what is unreadable.
[[nodiscard]] std::string formatSubmissionTimes(const std::vector<std::int64_t>& times);
[[nodiscard]] std::vector<std::int64_t> parseSubmissionTimes(std::string_view text);

// A minute in milliseconds: rows of addresses quiet for longer can be removed.
inline constexpr std::int64_t SubmissionWindowMs = 60'000;

} // namespace orbolith::ranking
