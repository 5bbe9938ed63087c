#pragma once

#include <array>
#include <cstdint>

namespace orbolith {

class Random;

inline constexpr int BoardSize = 8;

inline constexpr std::int16_t CellEmpty = 0; // free cell
inline constexpr std::int16_t CellBall = 1;  // a ball placed in the current level
inline constexpr std::int16_t CellStone = 2; // a ball carried over from an earlier level

// The 8 x 8 playing field, indexed cells[column][row]; column 0 at the left, row 0 at the top.
class Board {
public:
    using Column = std::array<std::int16_t, BoardSize>;

    std::array<Column, BoardSize> cells{};

    // Sets all 64 cells to CellEmpty.
    void clear();

    // Prepares the field for the given level and returns how many pieces that level deals.
    // Level 1 empties the field. Later levels keep a random share of the occupied cells as
    // stones (2 x level + 15 percent, at most 100) and empty everything else, drawing from
    // `random` (level 1 draws nothing).
    int setupLevel(int level, Random& random);

    [[nodiscard]] int countCells(std::int16_t value) const;

    // The cells holding `value` as bits: bit col * 8 + row is set for each.
    [[nodiscard]] std::uint64_t cellBits(std::int16_t value) const;
};

// The share (percent) of occupied cells that stays as stones into the given level.
[[nodiscard]] int keptSharePercent(int level);

// How many pieces the given level deals: 10 per level, at most 50.
[[nodiscard]] int piecesForLevel(int level);

} // namespace orbolith
