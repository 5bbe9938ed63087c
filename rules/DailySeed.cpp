#include "rules/DailySeed.h"

#include "rules/Random.h"

#include <array>
#include <cstdio>

namespace orbolith {

std::uint64_t dailySeed(std::int32_t day) {
    return Random::mixBits(static_cast<std::uint64_t>(static_cast<std::int64_t>(day)) + DailySalt);
}

// Days from civil and back after Howard Hinnant's public-domain algorithms ("chrono-Compatible
// Low-Level Date Algorithms"): eras of 400 years, years starting in March so that the leap day
// ends the year.
std::int32_t dayFromDate(CivilDate date) {
    const std::int32_t year = date.year - (date.month <= 2 ? 1 : 0);
    const std::int32_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int32_t yearOfEra = year - era * 400;
    const std::int32_t monthFromMarch = date.month > 2 ? date.month - 3 : date.month + 9;
    const std::int32_t dayOfYear = (153 * monthFromMarch + 2) / 5 + date.day - 1;
    const std::int32_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

CivilDate dateFromDay(std::int32_t day) {
    const std::int32_t shifted = day + 719468;
    const std::int32_t era = (shifted >= 0 ? shifted : shifted - 146096) / 146097;
    const std::int32_t dayOfEra = shifted - era * 146097;
    const std::int32_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int32_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int32_t monthFromMarch = (5 * dayOfYear + 2) / 153;
    CivilDate date;
    date.day = dayOfYear - (153 * monthFromMarch + 2) / 5 + 1;
    date.month = monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9;
    date.year = yearOfEra + era * 400 + (date.month <= 2 ? 1 : 0);
    return date;
}

std::int32_t dayOfUnixTime(std::int64_t seconds) {
    constexpr std::int64_t SecondsPerDay = 86'400;
    const std::int64_t days = seconds / SecondsPerDay - (seconds % SecondsPerDay < 0 ? 1 : 0);
    return static_cast<std::int32_t>(days);
}

std::string formatDay(std::int32_t day) {
    const CivilDate date = dateFromDay(day);
    std::array<char, 16> text{};
    std::snprintf(text.data(), text.size(), "%04d-%02d-%02d", static_cast<int>(date.year),
                  static_cast<int>(date.month), static_cast<int>(date.day));
    return text.data();
}

namespace {

std::optional<std::int32_t> digitsAt(std::string_view text, std::size_t from, std::size_t count) {
    std::int32_t value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return std::nullopt;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

} // namespace

std::optional<std::int32_t> parseDay(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    const auto year = digitsAt(text, 0, 4);
    const auto month = digitsAt(text, 5, 2);
    const auto dayOfMonth = digitsAt(text, 8, 2);
    if (!year || !month || !dayOfMonth || *year < 1970 || *month < 1 || *month > 12 ||
        *dayOfMonth < 1) {
        return std::nullopt;
    }
    const CivilDate date{*year, *month, *dayOfMonth};
    const std::int32_t day = dayFromDate(date);
    const CivilDate back = dateFromDay(day);
    if (back.year != date.year || back.month != date.month || back.day != date.day) {
        return std::nullopt; // 31 April, 29 February of a common year
    }
    return day;
}

} // namespace orbolith
