#pragma once

// A board's cells as the bits of one 64-bit word, bit col * 8 + row (Board::cellBits), and each
// orientation of a piece as bit distances from its anchor, so that where a piece fits on a whole
// board is a handful of shifts. The rules' no-move test uses it, and so may any player of the game
// that needs speed (the replay benchmark's).

#include "rules/Board.h"
#include "rules/Piece.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace orbolith {

constexpr std::uint64_t cellBit(int col, int row) {
    return std::uint64_t{1} << (col * BoardSize + row);
}

// One orientation: the anchor cells at which its four balls all lie on the board, and each
// ball's distance from the anchor in cell bits.
struct OrientationBits {
    std::uint64_t anchors = 0;
    std::array<int, PieceBalls> offsets{};
};

constexpr std::array<OrientationBits, OrientationCount> makeOrientationBits() {
    std::array<OrientationBits, OrientationCount> all{};
    for (std::size_t o = 0; o < OrientationCount; ++o) {
        const Orientation& entry = OrientationTable[o];
        for (std::size_t b = 0; b < PieceBalls; ++b) {
            all[o].offsets[b] = (entry.balls[b].col - entry.anchor.col) * BoardSize +
                                entry.balls[b].row - entry.anchor.row;
        }
        for (int col = 0; col < BoardSize; ++col) {
            for (int row = 0; row < BoardSize; ++row) {
                bool onBoard = true;
                for (const BoxCell ball : entry.balls) {
                    const int c = col + ball.col - entry.anchor.col;
                    const int r = row + ball.row - entry.anchor.row;
                    onBoard = onBoard && c >= 0 && c < BoardSize && r >= 0 && r < BoardSize;
                }
                if (onBoard) {
                    all[o].anchors |= cellBit(col, row);
                }
            }
        }
    }
    return all;
}

inline constexpr auto OrientationBitTable = makeOrientationBits();

// The anchors at which the orientation fits on the cells `empty`: each ball's cell, seen from the
// anchor, on the board and empty.
constexpr std::uint64_t fittingAnchors(std::uint64_t empty, std::size_t orientation) {
    const OrientationBits& bits = OrientationBitTable[orientation];
    std::uint64_t anchors = bits.anchors;
    for (const int offset : bits.offsets) {
        anchors &= offset >= 0 ? empty >> offset : empty << -offset;
    }
    return anchors;
}

// The cells the orientation's balls take at any of the anchors in `anchors`.
constexpr std::uint64_t coveredCells(std::uint64_t anchors, std::size_t orientation) {
    std::uint64_t covered = 0;
    for (const int offset : OrientationBitTable[orientation].offsets) {
        covered |= offset >= 0 ? anchors << offset : anchors >> -offset;
    }
    return covered;
}

} // namespace orbolith
