#include "ranking/Clock.h"

#include <ctime>

namespace orbolith::ranking {

WallClock systemClock() {
    return [] { return std::chrono::system_clock::now(); };
}

WallClock clockStartingAt(std::chrono::system_clock::time_point start) {
    const auto offset = start - std::chrono::system_clock::now();
    return [offset] { return std::chrono::system_clock::now() + offset; };
}

std::string utcTimestamp(std::chrono::system_clock::time_point moment) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(moment);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

std::int64_t unixSeconds(std::chrono::system_clock::time_point moment) {
    return std::chrono::duration_cast<std::chrono::seconds>(moment.time_since_epoch()).count();
}

} // namespace orbolith::ranking
