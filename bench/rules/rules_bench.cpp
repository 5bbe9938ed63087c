// Speed of the game rules: whole games played by a random bot through the rules' own turn
// (playTurn), and the costliest no-move test.

#include "rules/GameState.h"
#include "rules/Random.h"
#include "rules/Turn.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace orbolith {
namespace {

struct Cell {
    int col;
    int row;
};

// Plays whole games, placing every piece at random among its legal placements: a random number
// of quarter turns first, then a random cell where the piece fits in that rotation (turning on
// when it fits nowhere in it).
class RandomBot {
public:
    explicit RandomBot(unsigned seed) : random_(seed) {}

    // From startGame until a freshly dealt piece fits nowhere, the pieces and stones drawn from
    // `dealer`; returns the pieces placed.
    std::int64_t playGame(GameState& game, Random& dealer) {
        std::int64_t placements = 0;
        game.startGame(dealer);
        while (!game.gameOver) {
            static_cast<void>(playTurn(game, dealer, chooseMove(game)));
            ++placements;
        }
        return placements;
    }

private:
    void collectFittingCells(const GameState& game) {
        fitting_.clear();
        for (int row = 0; row < BoardSize; ++row) {
            for (int col = 0; col < BoardSize; ++col) {
                if (game.pieceFits(col, row)) {
                    fitting_.push_back({col, row});
                }
            }
        }
    }

    // Only called while the game is not over, so some rotation has a fitting cell.
    Move chooseMove(GameState& game) {
        const int turns = std::uniform_int_distribution<int>(0, 3)(random_);
        for (int turn = 0; turn < turns; ++turn) {
            rotatePiece(game.piece);
        }
        collectFittingCells(game);
        while (fitting_.empty()) {
            rotatePiece(game.piece);
            collectFittingCells(game);
        }
        std::uniform_int_distribution<std::size_t> pick(0, fitting_.size() - 1);
        const Cell cell = fitting_[pick(random_)];
        return {cell.col, cell.row, game.piece.rotation};
    }

    std::mt19937 random_;
    std::vector<Cell> fitting_;
};

void benchRandomBotGames(benchmark::State& state) {
    Random dealer(12345U);
    RandomBot bot(2024U);
    GameState game;
    std::int64_t placements = 0;
    std::int64_t games = 0;
    std::int64_t levels = 0;
    for (auto _ : state) {
        placements += bot.playGame(game, dealer);
        ++games;
        levels += game.level;
    }
    state.SetItemsProcessed(placements);
    state.counters["pieces/game"] =
        benchmark::Counter(static_cast<double>(placements) / static_cast<double>(games));
    state.counters["level/game"] =
        benchmark::Counter(static_cast<double>(levels) / static_cast<double>(games));
}
BENCHMARK(benchRandomBotGames)->Unit(benchmark::kMicrosecond);

using BoardRows = std::array<std::string_view, BoardSize>;

// Boards on which no piece fits anywhere: the no-move test must try all 64 cells in all four
// rotations. The more empty cells, the further each fit test gets before a ball is refused.
constexpr std::array<BoardRows, 3> NothingFits = {{
    {"SSSSSSSS", "SSSSSSSS", "SSSSSSSS", "SSSSSSSS", "SSSSSSSS", "SSSSSSSS", "SSSSSSSS",
     "SSSSSSSS"},
    {"S.S.S.S.", ".S.S.S.S", "S.S.S.S.", ".S.S.S.S", "S.S.S.S.", ".S.S.S.S", "S.S.S.S.",
     ".S.S.S.S"},
    // gaps of three cells, each closed in by stones
    {"...S...S", "SSSSSSSS", "...S...S", "SSSSSSSS", "...S...S", "SSSSSSSS", "...S...S",
     "SSSSSSSS"},
}};
constexpr std::array<std::string_view, 3> BoardNames = {"full", "checkerboard", "gaps of three"};

Board makeBoard(const BoardRows& rows) {
    Board board;
    for (int row = 0; row < BoardSize; ++row) {
        for (int col = 0; col < BoardSize; ++col) {
            const char c = rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
            board.cells[col][row] = c == 'S' ? CellStone : CellEmpty;
        }
    }
    return board;
}

// Arguments: board index in NothingFits, shape 0-6.
void benchNoLegalMoveNothingFits(benchmark::State& state) {
    const auto boardIndex = static_cast<std::size_t>(state.range(0));
    GameState game;
    game.board = makeBoard(NothingFits[boardIndex]);
    game.piece.shapeBase = static_cast<std::int16_t>(4 * state.range(1));
    game.piece.rotation = 3;
    rotatePiece(game.piece);
    if (!game.noLegalMove()) {
        state.SkipWithError("the piece fits somewhere on this board");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(game.noLegalMove());
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(std::string(BoardNames[boardIndex]) + ", shape " +
                   std::to_string(state.range(1)));
}
BENCHMARK(benchNoLegalMoveNothingFits)
    ->ArgsProduct({{0, 1, 2}, benchmark::CreateDenseRange(0, 6, 1)});

} // namespace
} // namespace orbolith

BENCHMARK_MAIN();
