#pragma once

// The server's clock, handed to what needs the time of day (the arrival stamp of a submission,
// today's daily board, a daily game's deadline): the system's in production, one that starts at
// a chosen moment in tests.

#include <chrono>
#include <functional>
#include <string>

namespace orbolith::ranking {

using WallClock = std::function<std::chrono::system_clock::time_point()>;

// The system's clock.
[[nodiscard]] WallClock systemClock();

// A clock that reads `start` now and runs on from there at the system clock's pace.
[[nodiscard]] WallClock clockStartingAt(std::chrono::system_clock::time_point start);

// `moment` in UTC as ISO 8601 to the second, "2026-12-17T01:02:03Z".
[[nodiscard]] std::string utcTimestamp(std::chrono::system_clock::time_point moment);

// Seconds since 1970-01-01 00:00 UTC.
[[nodiscard]] std::int64_t unixSeconds(std::chrono::system_clock::time_point moment);

} // namespace orbolith::ranking
