#include "rules/Board.h"

#include "rules/Piece.h"
#include "rules/Random.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

std::uint64_t Board::cellBits(std::int16_t value) const {
#if defined(__SSE2__)
    // Two columns (sixteen cells) at a time: compared lane by lane, packed to bytes, and their top
    // bits gathered, row 0 of the left column first.
    static_assert(sizeof(cells) == 2 * BoardSize * BoardSize, "the columns lie one after another");
    const __m128i wanted = _mm_set1_epi16(value);
    std::uint64_t bits = 0;
    for (std::size_t col = 0; col < BoardSize; col += 2) {
        const __m128i left = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cells[col].data()));
        const __m128i right =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(cells[col + 1].data()));
        const __m128i packed =
            _mm_packs_epi16(_mm_cmpeq_epi16(left, wanted), _mm_cmpeq_epi16(right, wanted));
        bits |= static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(packed)))
                << (col * BoardSize);
    }
    return bits;
#else
    std::uint64_t bits = 0;
    for (int col = 0; col < BoardSize; ++col) {
        for (int row = 0; row < BoardSize; ++row) {
            if (cells[col][row] == value) {
                bits |= std::uint64_t{1} << (col * BoardSize + row);
            }
        }
    }
    return bits;
#endif
}

// The cap takes hold at level 43, where 2 x 43 + 15 is 101.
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
    // until enough are kept. The cells still to draw are listed once, in that order.
    std::array<BoxCell, BoardSize * BoardSize> drawing{};
    std::size_t count = 0;
    for (int row = 0; row < BoardSize; ++row) {
        for (int col = 0; col < BoardSize; ++col) {
            if (cells[col][row] != CellEmpty) {
                drawing[count++] = {col, row};
            }
        }
    }
    while (keep > 0) {
        std::size_t left = 0; // the cells not kept in this pass, still in order
        std::size_t at = 0;
        for (; at < count && keep > 0; ++at) {
            const BoxCell cell = drawing[at];
            if (random.below(100) == LuckyDraw) {
                kept[cell.col][cell.row] = CellStone;
                --keep;
            } else {
                drawing[left++] = cell;
            }
        }
        count = left;
    }
    cells = kept;
    return piecesForLevel(level);
}

} // namespace orbolith
