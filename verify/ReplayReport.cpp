#include "verify/ReplayReport.h"

#include "rules/DailySeed.h"
#include "rules/Replay.h"
#include "rules/ReplayText.h"

#include <cstdint>

namespace orbolith {

namespace {

std::string hexSeed(std::uint64_t seed) {
    static constexpr std::string_view Digits = "0123456789abcdef";
    std::string text = "0x";
    for (int shift = 60; shift >= 0; shift -= 4) {
        text.push_back(Digits[(seed >> shift) & 15U]);
    }
    return text;
}

std::string describeAccepted(const Replay& replay, const ReplayResult& reached) {
    std::string text =
        "plays by the rules to score " + std::to_string(reached.score) + ", level " +
        std::to_string(reached.level) + ", pieces left " + std::to_string(reached.piecesLeft) +
        (reached.gameOver ? ", game over" : ", still in play") + "; " +
        std::to_string(replay.moves.size()) + (replay.moves.size() == 1 ? " move" : " moves") +
        ", seed " + hexSeed(replay.seed);
    if (replay.day) {
        text += ", daily game of " + formatDay(*replay.day);
    }
    return text;
}

std::string line(std::size_t number, const std::string& verdict) {
    return "replay " + std::to_string(number) + ": " + verdict + '\n';
}

} // namespace

std::string refuseReplay(std::size_t number, const std::string& why) {
    return line(number, "REJECTED: " + why);
}

std::string reportReplay(std::size_t number, std::string_view text, bool& accepted) {
    accepted = false;
    const ReplayReading reading = readReplay(text);
    if (!reading.replay) {
        return refuseReplay(number, reading.reason);
    }
    const ReplayCheck check = checkReplay(*reading.replay);
    if (!check.accepted) {
        return refuseReplay(number, check.reason);
    }
    accepted = true;
    return line(number, describeAccepted(*reading.replay, check.reached));
}

std::string reportReplay(std::size_t number, const CodeLine& codeLine, bool& accepted) {
    if (codeLine.length > codeLine.kept.size()) {
        accepted = false;
        return refuseReplay(number, std::to_string(codeLine.length) +
                                        " characters; a replay has at most " +
                                        std::to_string(MaxReplayTextLength));
    }
    return reportReplay(number, codeLine.kept, accepted);
}

} // namespace orbolith
