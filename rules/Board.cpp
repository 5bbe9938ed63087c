#include "rules/Board.h"

#include "rules/Random.h"

#include <algorithm>

namespace orbolith {

namespace {

constexpr std::uint32_t LuckyDraw = 42; // a cell is kept when its draw below 100 hits this number

} // namespace

void Board::clear() {
    for (Column& column : cells) {
        column.fill(CellEmpty);
    }
}

int Board::countCells(std::int16_t value) const {
    int count = 0;
    for (const Column& column : cells) {
        count += static_cast<int>(std::count(column.begin(), column.end(), value));
    }
    return count;
}

int keptSharePercent(int level) {
    return std::min(2 * level + 15, 100);
}

int piecesForLevel(int level) {
    return std::min(10 * level, 50);
}

int Board::setupLevel(int level, Random& random) {
    if (level == 1) {
        clear();
        return piecesForLevel(1);
    }

    const int occupied = BoardSize * BoardSize - countCells(CellEmpty);
    int keep = occupied * keptSharePercent(level) / 100;

    std::array<Column, BoardSize> kept{};
    for (Column& column : kept) {
        column.fill(CellEmpty);
    }

    // Passes in row-major order; every occupied cell draws once per pass (a number below 100)
    // until enough are kept.
    while (keep > 0) {
        for (int row = 0; row < BoardSize && keep > 0; ++row) {
            for (int col = 0; col < BoardSize && keep > 0; ++col) {
                if (cells[col][row] == CellEmpty) {
                    continue;
                }
                if (random.below(100) == LuckyDraw) {
                    kept[col][row] = CellStone;
                    cells[col][row] = CellEmpty;
                    --keep;
                }
            }
        }
    }

    cells = kept;
    return piecesForLevel(level);
}

} // namespace orbolith
