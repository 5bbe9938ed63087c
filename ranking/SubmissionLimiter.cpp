#include "ranking/SubmissionLimiter.h"

#include <algorithm>
#include <charconv>

namespace orbolith::ranking {

int admitSubmissionAt(std::vector<std::int64_t>& recent, std::int64_t nowMs, int perMinute) {
    if (perMinute <= 0) {
        return 0;
    }
    std::erase_if(recent, [nowMs](std::int64_t at) {
        return at > nowMs || nowMs - at >= SubmissionWindowMs;
    });
    std::sort(recent.begin(), recent.end());
    if (recent.size() < static_cast<std::size_t>(perMinute)) {
        recent.push_back(nowMs);
        return 0;
    }
    const std::int64_t waitMs = recent.front() + SubmissionWindowMs - nowMs;
    const std::int64_t seconds = (waitMs + 999) / 1000;
    return static_cast<int>(std::clamp<std::int64_t>(seconds, 1, 60));
}

std::string formatSubmissionTimes(const std::vector<std::int64_t>& times) {
    std::string text;
    for (const std::int64_t at : times) {
        if (!text.empty()) {
            text += ',';
        }
        text += std::to_string(at);
    }
    return text;
}

std::vector<std::int64_t> parseSubmissionTimes(std::string_view text) {
    std::vector<std::int64_t> times;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        std::int64_t at = 0;
        const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), at);
        if (error == std::errc{} && end == item.data() + item.size()) {
            times.push_back(at);
        }
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    }
    return times;
}

} // namespace orbolith::ranking
