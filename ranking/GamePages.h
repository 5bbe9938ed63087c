#pragma once

// The pages of the games the server played again from their replays: the verified leaders, one
// game move by move with its board drawn as SVG, a day's board, and the answer to an accepted
// replay. No script: the moves are links, the board is drawn into the page.

#include "ranking/RankingStore.h"
#include "rules/Replay.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orbolith::ranking {

// Page `page` (from 1) of the verified games, of `pageCount`.
[[nodiscard]] std::string verifiedLeadersPage(std::string_view title,
                                              const std::vector<RankedGame>& games,
                                              std::int64_t page, std::int64_t pageCount);

// A game as it stands after move `shown` (0: before the first) of `moveCount`.
struct GameView {
    std::size_t shown = 0;
    std::size_t moveCount = 0;
    Board board;              // after the move's clearing, or the first board
    std::optional<Move> move; // the move shown
    TurnOutcome outcome;      // what it did
    std::int32_t scoreAfter = 0;
};

[[nodiscard]] std::string gamePage(std::string_view title, const StoredGame& game,
                                   const GameView& view);

// The board as SVG: stones grey, balls blue, the piece just placed ringed, the squares it
// cleared marked where they were.
[[nodiscard]] std::string boardSvg(const Board& board, const TurnOutcome* outcome);

// The daily board of `day`: `games` in rank order, each name's best.
[[nodiscard]] std::string dailyPage(std::string_view title, std::int32_t day, std::int32_t today,
                                    const std::vector<StoredGame>& games);

// The answer to an accepted replay (or one already held), with links to its game and its board.
[[nodiscard]] std::string gameAcceptedPage(std::string_view title, const RankedGame& ranked,
                                           bool created);

// The verified leaders page that shows rank `rank`, and the anchor of a game on it.
[[nodiscard]] std::string gameAnchor(std::int64_t id);

} // namespace orbolith::ranking
