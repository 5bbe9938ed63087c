#include "rules/Piece.h"

#include "rules/Random.h"

#include <cassert>

namespace orbolith {

void dealPiece(Piece& piece, Random& random) {
    piece.shapeBase = static_cast<std::int16_t>(random.below(ShapeCount) * 4);
    piece.rotation = 3;
    rotatePiece(piece);
}

int rotatePiece(Piece& piece) {
    clearGrid(piece);
    piece.rotation = static_cast<std::int16_t>((piece.rotation + 1) % 4);
    // A shapeBase of 8 with rotation 1 selects entry 9.
    const int orientation = piece.orientation();
    assert(orientation >= 0 && orientation < OrientationCount && "orientation outside 0-27");
    const Orientation& entry = OrientationTable[static_cast<std::size_t>(orientation)];
    for (const BoxCell ball : entry.balls) {
        piece.grid[ball.col][ball.row] = 1;
    }
    piece.anchorCol = static_cast<std::int16_t>(entry.anchor.col);
    piece.anchorRow = static_cast<std::int16_t>(entry.anchor.row);
    return orientation;
}

void clearGrid(Piece& piece) {
    for (auto& column : piece.grid) {
        for (auto& cell : column) {
            cell = 0;
        }
    }
}

} // namespace orbolith
