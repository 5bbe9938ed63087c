#include "scores/GameHistory.h"

#include <algorithm>

// The statistics window's figures of a profile's games, computed without any window.

namespace orbolith {

namespace {

// Widens the figures' span of days by the day of a game that ended at `ended` (or "": unknown).
void noteDay(HistoryFigures& figures, std::string_view ended) {
    constexpr std::size_t DayLength = 10; // "YYYY-MM-DD"
    if (ended.size() < DayLength) {
        return;
    }
    const std::string day(ended.substr(0, DayLength));
    if (figures.firstDay.empty()) {
        figures.firstDay = day;
    }
    figures.lastDay = day;
}

} // namespace

HistoryFigures computeFigures(const std::vector<PlayedGame>& games) {
    HistoryFigures figures;
    if (games.empty()) {
        return figures;
    }
    figures.played = static_cast<std::int64_t>(games.size());
    figures.scores.reserve(games.size());
    figures.bestSoFar.reserve(games.size());
    std::int64_t best = 0;
    double total = 0;
    for (const PlayedGame& game : games) {
        best = std::max(best, game.score);
        figures.scores.push_back(game.score);
        figures.bestSoFar.push_back(best);
        figures.highestLevel = std::max(figures.highestLevel, game.level);
        total += static_cast<double>(game.score);
        noteDay(figures, game.ended);
    }
    figures.best = best;
    figures.average = total / static_cast<double>(games.size());
    std::vector<std::int64_t> sorted = figures.scores;
    const auto middle = sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2);
    std::nth_element(sorted.begin(), middle, sorted.end());
    if (sorted.size() % 2 == 1) {
        figures.median = static_cast<double>(*middle);
    } else {
        const std::int64_t below = *std::max_element(sorted.begin(), middle);
        figures.median = (static_cast<double>(below) + static_cast<double>(*middle)) / 2;
    }
    return figures;
}

} // namespace orbolith
