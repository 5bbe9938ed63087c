#include "GreedyPlayer.h"

#include "rules/CellBits.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>

namespace orbolith {

namespace {

// A board's cells as bits (rules/CellBits.h): bit col * 8 + row.
using CellBits = std::uint64_t;

// The 3 x 3 squares as bits, by top-left corner.
constexpr std::array<CellBits, SquareCorners> makeSquares() {
    std::array<CellBits, SquareCorners> squares{};
    std::size_t n = 0;
    for (int col = 0; col <= BoardSize - BlockSize; ++col) {
        for (int row = 0; row <= BoardSize - BlockSize; ++row) {
            for (int i = 0; i < BlockSize; ++i) {
                for (int j = 0; j < BlockSize; ++j) {
                    squares[n] |= cellBit(col + i, row + j);
                }
            }
            ++n;
        }
    }
    return squares;
}

constexpr auto Squares = makeSquares();

// How good a board is to play on: every shape should fit somewhere, in as many places as can be;
// no free cell should be one that no piece can reach; and the balls should gather in squares
// without stones, which they can fill.
long valueOf(CellBits free, CellBits stones) {
    int shapesThatFit = 0;
    int places = 0;
    CellBits reachable = 0;
    for (std::size_t shape = 0; shape < ShapeCount; ++shape) {
        int placesOfShape = 0;
        for (std::size_t turn = 0; turn < 4; ++turn) {
            const CellBits fits = fittingAnchors(free, shape * 4 + turn);
            placesOfShape += std::popcount(fits);
            reachable |= coveredCells(fits, shape * 4 + turn);
        }
        shapesThatFit += placesOfShape > 0 ? 1 : 0;
        places += placesOfShape;
    }
    long gathered = 0;
    CellBits clearable = 0; // cells of squares without stones
    for (const CellBits square : Squares) {
        if ((square & stones) == 0) {
            const int balls = std::popcount(square & ~free);
            gathered += balls * balls;
            clearable |= square;
        }
    }
    const int unreachable = std::popcount(free & ~reachable);
    const int stuck = std::popcount(~free & ~stones & ~clearable);
    return 300L * shapesThatFit + places + gathered - 100L * unreachable - 30L * stuck;
}

// The squares the next piece may clear, whichever shape it has: for each shape, the most squares
// one of its placements fills; summed over the seven shapes, each as likely.
int clearsWithin(CellBits free, CellBits stones) {
    std::array<CellBits, SquareCorners> missing{};
    std::size_t open = 0;
    for (const CellBits square : Squares) {
        const CellBits gaps = square & free;
        if ((square & stones) == 0 && gaps != 0 && std::popcount(gaps) <= PieceBalls) {
            missing[open++] = gaps;
        }
    }
    if (open == 0) {
        return 0;
    }
    int total = 0;
    for (std::size_t shape = 0; shape < ShapeCount; ++shape) {
        int most = 0;
        for (std::size_t turn = 0; turn < 4; ++turn) {
            const std::size_t orientation = shape * 4 + turn;
            for (CellBits fits = fittingAnchors(free, orientation); fits != 0; fits &= fits - 1) {
                const CellBits taken = coveredCells(fits & (~fits + 1), orientation);
                int filled = 0;
                for (std::size_t n = 0; n < open; ++n) {
                    filled += (missing[n] & ~taken) == 0 ? 1 : 0;
                }
                most = std::max(most, filled);
            }
        }
        total += most;
    }
    return total;
}

// A placement tried: the free cells once its balls are down and its full squares cleared.
struct Trial {
    CellBits free = 0;
    int clears = 0;
};

Trial place(CellBits free, CellBits stones, std::size_t orientation, CellBits anchor) {
    Trial trial{free & ~coveredCells(anchor, orientation)};
    CellBits cleared = 0;
    for (const CellBits square : Squares) {
        if ((square & (trial.free | stones)) == 0) {
            cleared |= square;
            ++trial.clears;
        }
    }
    trial.free |= cleared;
    return trial;
}

// The board's worth once the placement is down, its clears counted first.
long worth(const Trial& trial, CellBits stones) {
    return 1000L * trial.clears + 20L * std::popcount(trial.free) + valueOf(trial.free, stones);
}

} // namespace

Move GreedyPlayer::chooseMove(const GameState& game) const {
    const CellBits free = game.board.cellBits(CellEmpty);
    const CellBits stones = game.board.cellBits(CellStone);
    // Every ball still on the board when the level ends may stay as a stone: clearing matters
    // the more the fewer pieces are left.
    const long urgency = 4000L / std::max(game.piecesLeft, 1);
    Move best;
    long bestValue = std::numeric_limits<long>::min();
    for (int rotation = 0; rotation < 4; ++rotation) {
        const auto orientation = static_cast<std::size_t>(game.piece.shapeBase + rotation);
        for (CellBits fits = fittingAnchors(free, orientation); fits != 0; fits &= fits - 1) {
            const Trial trial = place(free, stones, orientation, fits & (~fits + 1));
            const long value = worth(trial, stones) + urgency * trial.clears +
                               450L * clearsWithin(trial.free, stones) / ShapeCount;
            if (value > bestValue) {
                const int at = std::countr_zero(fits);
                bestValue = value;
                best = {at / BoardSize, at % BoardSize, rotation};
            }
        }
    }
    return best;
}

} // namespace orbolith
