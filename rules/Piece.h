#pragma once

#include <array>
#include <cstdint>

namespace orbolith {

class Random;

// The one current piece: the piece shown in the preview and placed by the next click.
// Twenty 16-bit fields in a fixed order; grid[c][r] is box column c, box row r.
struct Piece {
    std::int16_t shapeBase = 0; // 4 x shape number: 0, 4, ..., 24
    std::int16_t rotation = 0;  // quarter turns from the shape's first orientation, 0-3
    std::int16_t grid[4][4] = {};
    std::int16_t anchorCol = 0;
    std::int16_t anchorRow = 0;

    [[nodiscard]] int orientation() const { return shapeBase + rotation; }
};

inline constexpr int ShapeCount = 7;
inline constexpr int OrientationCount = 28;
inline constexpr int PieceBalls = 4;

struct BoxCell {
    int col;
    int row;
    friend constexpr bool operator==(BoxCell, BoxCell) = default;
};

// One orientation: the four ball cells in the 4 x 4 box and the anchor ball among them.
struct Orientation {
    std::array<BoxCell, PieceBalls> balls;
    BoxCell anchor;
};

// Ball cells and anchor as (column, row) within the box; column 0 at the left, row 0 at the top.
// Rotation steps are clockwise as seen on the screen.
inline constexpr std::array<Orientation, OrientationCount> OrientationTable = {{
    // I: lying, anchor at the left end; standing, anchor at the top end
    {{{{0, 1}, {1, 1}, {2, 1}, {3, 1}}}, {0, 1}},
    {{{{1, 0}, {1, 1}, {1, 2}, {1, 3}}}, {1, 0}},
    {{{{0, 1}, {1, 1}, {2, 1}, {3, 1}}}, {0, 1}},
    {{{{1, 0}, {1, 1}, {1, 2}, {1, 3}}}, {1, 0}},
    // O: anchor at the top-left ball in every rotation
    {{{{1, 1}, {2, 1}, {1, 2}, {2, 2}}}, {1, 1}},
    {{{{1, 1}, {2, 1}, {1, 2}, {2, 2}}}, {1, 1}},
    {{{{1, 1}, {2, 1}, {1, 2}, {2, 2}}}, {1, 1}},
    {{{{1, 1}, {2, 1}, {1, 2}, {2, 2}}}, {1, 1}},
    // L: anchor where the long arm meets the short one
    {{{{1, 0}, {1, 1}, {1, 2}, {2, 2}}}, {1, 2}},
    {{{{1, 1}, {2, 1}, {3, 1}, {1, 2}}}, {1, 1}},
    {{{{1, 1}, {2, 1}, {2, 2}, {2, 3}}}, {2, 1}},
    {{{{2, 1}, {0, 2}, {1, 2}, {2, 2}}}, {2, 2}},
    // J, the mirror image of L
    {{{{2, 0}, {2, 1}, {1, 2}, {2, 2}}}, {2, 2}},
    {{{{1, 1}, {1, 2}, {2, 2}, {3, 2}}}, {1, 2}},
    {{{{1, 1}, {2, 1}, {1, 2}, {1, 3}}}, {1, 1}},
    {{{{0, 1}, {1, 1}, {2, 1}, {2, 2}}}, {2, 1}},
    // T: anchor at the centre ball; stem down, left, up, right
    {{{{0, 1}, {1, 1}, {2, 1}, {1, 2}}}, {1, 1}},
    {{{{1, 0}, {0, 1}, {1, 1}, {1, 2}}}, {1, 1}},
    {{{{1, 0}, {0, 1}, {1, 1}, {2, 1}}}, {1, 1}},
    {{{{1, 0}, {1, 1}, {2, 1}, {1, 2}}}, {1, 1}},
    // S
    {{{{1, 1}, {2, 1}, {0, 2}, {1, 2}}}, {1, 1}},
    {{{{1, 0}, {1, 1}, {2, 1}, {2, 2}}}, {1, 1}},
    {{{{1, 1}, {2, 1}, {0, 2}, {1, 2}}}, {1, 1}},
    {{{{1, 0}, {1, 1}, {2, 1}, {2, 2}}}, {1, 1}},
    // Z, the mirror image of S
    {{{{0, 1}, {1, 1}, {1, 2}, {2, 2}}}, {1, 1}},
    {{{{2, 0}, {1, 1}, {2, 1}, {1, 2}}}, {1, 1}},
    {{{{0, 1}, {1, 1}, {1, 2}, {2, 2}}}, {1, 1}},
    {{{{2, 0}, {1, 1}, {2, 1}, {1, 2}}}, {1, 1}},
}};

// Deals a new random piece in rotation 0 of its shape: one draw below 7 from `random`.
void dealPiece(Piece& piece, Random& random);

// Turns the piece one quarter turn clockwise and returns the new orientation (0-27).
int rotatePiece(Piece& piece);

// Sets all sixteen grid values to 0.
void clearGrid(Piece& piece);

} // namespace orbolith
