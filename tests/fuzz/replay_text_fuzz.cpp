// Fuzz target of the replay's text and its check: any bytes as a pasted replay, read and, when
// they read, played again by the rules. The promises: a text that reads gives a replay whose own
// text reads back to the very same replay; the check of a replay either accepts it, having reached
// exactly the result it claims, or refuses it with a reason, and a move it names is the first one
// the rules will not play. The other way round, the bytes also choose a game: a seed from the
// first eight, then for each further byte a move among the ones that fit; that game's replay,
// written and read back, is accepted with the result the game reached.

#include "rules/Replay.h"
#include "rules/ReplayText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

void require(bool holds) {
    if (!holds) {
        std::abort();
    }
}

void checkCheck(const orbolith::Replay& replay) {
    const orbolith::ReplayCheck check = orbolith::checkReplay(replay);
    if (check.accepted) {
        require(check.reason.empty() && check.faultyMove == 0);
        require(check.reached == replay.result);
        return;
    }
    require(!check.reason.empty() && check.reason.find('\n') == std::string::npos);
    if (check.faultyMove == 0) {
        return;
    }
    require(check.faultyMove <= replay.moves.size());
    require(check.reason.starts_with("move " + std::to_string(check.faultyMove) + ": "));
    orbolith::ReplayPlayer player(replay);
    while (player.played() + 1 < check.faultyMove) {
        require(!player.step().has_value());
    }
    require(player.step().has_value());
    require(player.played() + 1 == check.faultyMove);
    require(orbolith::resultOf(player.game()) == check.reached);
}

void checkReading(std::string_view text) {
    const orbolith::ReplayReading reading = orbolith::readReplay(text);
    if (!reading.replay) {
        require(!reading.reason.empty());
        return;
    }
    require(reading.reason.empty());
    const std::string written = orbolith::writeReplay(*reading.replay);
    require(written.starts_with(orbolith::ReplayPrefix));
    const orbolith::ReplayReading again = orbolith::readReplay(written);
    require(again.replay && *again.replay == *reading.replay);
    require(orbolith::writeReplay(*again.replay) == written);
    checkCheck(*reading.replay);
}

// The moves that fit the piece in hand, in every turn.
std::vector<orbolith::Move> fittingMoves(orbolith::GameState game) {
    std::vector<orbolith::Move> moves;
    for (int turn = 0; turn < 4; ++turn) {
        for (int row = 0; row < orbolith::BoardSize; ++row) {
            for (int col = 0; col < orbolith::BoardSize; ++col) {
                if (game.pieceFits(col, row)) {
                    moves.push_back({col, row, game.piece.rotation});
                }
            }
        }
        orbolith::rotatePiece(game.piece);
    }
    return moves;
}

void checkChosenGame(const std::uint8_t* data, std::size_t size) {
    if (size < sizeof(std::uint64_t)) {
        return;
    }
    orbolith::Replay replay;
    std::memcpy(&replay.seed, data, sizeof replay.seed);
    orbolith::Random random(replay.seed);
    orbolith::GameState game;
    game.startGame(random);
    for (std::size_t at = sizeof replay.seed; at < size && !game.gameOver; ++at) {
        const std::vector<orbolith::Move> moves = fittingMoves(game);
        require(!moves.empty()); // a game not over has a move
        const orbolith::Move move = moves[data[at] % moves.size()];
        require(orbolith::playTurn(game, random, move).placed);
        replay.moves.push_back(move);
    }
    replay.result = orbolith::resultOf(game);
    const orbolith::ReplayReading reading = orbolith::readReplay(orbolith::writeReplay(replay));
    require(reading.replay && *reading.replay == replay);
    const orbolith::ReplayCheck check = orbolith::checkReplay(replay);
    require(check.accepted && check.reached == replay.result);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    checkReading({reinterpret_cast<const char*>(data), size});
    checkChosenGame(data, size);
    return 0;
}
