#include "rules/Piece.h"

#include <gtest/gtest.h>

namespace orbolith {
namespace {

TEST(Piece, dealtPieceStartsInRotationZero) {
    Piece piece;
    dealPiece(piece);
    EXPECT_EQ(piece.rotation, 0);
}

} // namespace
} // namespace orbolith
