#pragma once

// The daily challenge: every player gets the same pieces and stones on the same day, because the
// game's seed comes from the date alone. A day is counted from 1970-01-01 (day 0) in UTC, and its
// seed is
//
//   dailySeed(day) = mixBits(day + 0x4f72626f6c697468)      ("Orbolith" as eight ASCII bytes)
//
// with mixBits SplitMix64's output function (rules/Random.h): days one apart get unrelated seeds,
// and no day's seed is an ordinary game's by more than chance.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orbolith {

inline constexpr std::uint64_t DailySalt = 0x4f72626f6c697468ULL;

[[nodiscard]] std::uint64_t dailySeed(std::int32_t day);

struct CivilDate {
    std::int32_t year = 1970;
    std::int32_t month = 1; // 1-12
    std::int32_t day = 1;   // 1-31
};

// The day number of a date of the proleptic Gregorian calendar, and back.
[[nodiscard]] std::int32_t dayFromDate(CivilDate date);
[[nodiscard]] CivilDate dateFromDay(std::int32_t day);

// The day that holds a moment given in seconds since 1970-01-01 00:00 UTC.
[[nodiscard]] std::int32_t dayOfUnixTime(std::int64_t seconds);

// "YYYY-MM-DD", and its reading: exactly that shape, a real date from 1970 to 9999.
[[nodiscard]] std::string formatDay(std::int32_t day);
[[nodiscard]] std::optional<std::int32_t> parseDay(std::string_view text);

} // namespace orbolith
