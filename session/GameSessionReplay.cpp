#include "session/GameSession.h"

#include "rules/DailySeed.h"
#include "rules/ReplayText.h"

#include <chrono>

// The session's games as replays: the seed each game is dealt from (the run's generator, or the
// daily challenge's seed of the day), and the placements appended as they are played.

namespace orbolith {

void GameSession::startDailyGame(std::int32_t day) {
    if (isBusy()) {
        return;
    }
    forgetSavedGame();
    startSeededGame(dailySeed(day), day);
}

void GameSession::startNewGame() {
    restoreRunGenerator();
    const std::uint64_t seed = random.state();
    game.startGame(random);
    recordFrom(seed, std::nullopt);
    lostReplay = SavedReplay::None;
    showResumedGame();
}

void GameSession::startSeededGame(std::uint64_t seed, std::optional<std::int32_t> day) {
    setAsideRunGenerator();
    random = Random(seed);
    game.startGame(random);
    recordFrom(seed, day);
    lostReplay = SavedReplay::None;
    showResumedGame();
}

// A new replay of the game just dealt from `seed`.
void GameSession::recordFrom(std::uint64_t seed, std::optional<std::int32_t> day) {
    recorded.emplace();
    recorded->seed = seed;
    recorded->day = day;
    recorded->result = resultOf(game);
}

void GameSession::setAsideRunGenerator() {
    if (!runGenerator) {
        runGenerator = random;
    }
}

void GameSession::restoreRunGenerator() {
    if (runGenerator) {
        random = *runGenerator;
        runGenerator.reset();
    }
}

std::string GameSession::replayText() const {
    if (!recorded) {
        return {};
    }
    Replay shown = *recorded;
    shown.result = resultOf(game);
    return writeReplay(shown);
}

std::optional<std::int32_t> GameSession::dailyDay() const {
    return recorded ? recorded->day : std::nullopt;
}

std::int32_t GameSession::today() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return dayOfUnixTime(std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

} // namespace orbolith
