#include "rules/Piece.h"
#include "rules/Random.h"

#include "ascii_board.h"

#include <gtest/gtest.h>

#include <set>

namespace orbolith {
namespace {

using ascii::BoxRows;
using ascii::drawPiece;
using ascii::joinRows;

// The entries must stand in the order of their orientation numbers, because the deal test uses a
// shape base directly as an index into the table.
struct OrientationPicture {
    int orientation;
    BoxRows box;
};

// How every orientation must look in the preview box: 'A' anchor ball, 'X' ball, '.' empty.
// I, S and Z repeat their box two steps later, O looks the same in all four rotations.
constexpr OrientationPicture Pictures[] = {
    // I: lying with the anchor at the left end, standing with the anchor at the top
    {0, {"....", "AXXX", "....", "...."}},
    {1, {".A..", ".X..", ".X..", ".X.."}},
    {2, {"....", "AXXX", "....", "...."}},
    {3, {".A..", ".X..", ".X..", ".X.."}},
    // O: anchor top-left
    {4, {"....", ".AX.", ".XX.", "...."}},
    {5, {"....", ".AX.", ".XX.", "...."}},
    {6, {"....", ".AX.", ".XX.", "...."}},
    {7, {"....", ".AX.", ".XX.", "...."}},
    // L: anchor where the long arm meets the short one
    {8, {".X..", ".X..", ".AX.", "...."}},
    {9, {"....", ".AXX", ".X..", "...."}},
    {10, {"....", ".XA.", "..X.", "..X."}},
    {11, {"....", "..X.", "XXA.", "...."}},
    // J
    {12, {"..X.", "..X.", ".XA.", "...."}},
    {13, {"....", ".X..", ".AXX", "...."}},
    {14, {"....", ".AX.", ".X..", ".X.."}},
    {15, {"....", "XXA.", "..X.", "...."}},
    // T: stem down, left, up, right
    {16, {"....", "XAX.", ".X..", "...."}},
    {17, {".X..", "XA..", ".X..", "...."}},
    {18, {".X..", "XAX.", "....", "...."}},
    {19, {".X..", ".AX.", ".X..", "...."}},
    // S
    {20, {"....", ".AX.", "XX..", "...."}},
    {21, {".X..", ".AX.", "..X.", "...."}},
    {22, {"....", ".AX.", "XX..", "...."}},
    {23, {".X..", ".AX.", "..X.", "...."}},
    // Z
    {24, {"....", "XA..", ".XX.", "...."}},
    {25, {"..X.", ".AX.", ".X..", "...."}},
    {26, {"....", "XA..", ".XX.", "...."}},
    {27, {"..X.", ".AX.", ".X..", "...."}},
};

// Only cells holding exactly 1 count as balls; any other value is passed over.
int countBalls(const Piece& piece) {
    int balls = 0;
    for (const auto& column : piece.grid) {
        for (const std::int16_t cell : column) {
            balls += cell == 1 ? 1 : 0;
        }
    }
    return balls;
}

TEST(PieceOrientations, everyOrientationMatchesItsPicture) {
    // An orientation added without a picture fails to compile. Only the number of entries is
    // checked here, not their order.
    static_assert(std::size(Pictures) == OrientationCount);
    for (const OrientationPicture& expected : Pictures) {
        SCOPED_TRACE(testing::Message() << "orientation " << expected.orientation);
        Piece piece;
        piece.shapeBase = static_cast<std::int16_t>(expected.orientation / 4 * 4);
        // Starts one rotation early, so that the turn under test lands on the expected
        // orientation: 18 has base 16 and starts at 21 % 4 = 1, while 16 starts at 3 and must wrap
        // round to 0.
        piece.rotation = static_cast<std::int16_t>((expected.orientation + 3) % 4);
        // Leftovers of an earlier orientation must not show through.
        for (auto& column : piece.grid) {
            for (auto& cell : column) {
                cell = 1;
            }
        }

        EXPECT_EQ(rotatePiece(piece), expected.orientation);
        EXPECT_EQ(piece.orientation(), expected.orientation);
        EXPECT_EQ(drawPiece(piece), joinRows(expected.box));
    }
}

TEST(PieceRotation, fourStepsReturnToTheStartingRotationGridAndAnchor) {
    for (int orientation = 0; orientation < OrientationCount; ++orientation) {
        SCOPED_TRACE(testing::Message() << "from orientation " << orientation);
        Piece piece = ascii::pieceIn(orientation);
        const Piece start = piece;

        for (int step = 1; step <= 4; ++step) {
            // The base stays and only the rotation wraps: from 18, step 3 gives 16 + 21 % 4 = 17.
            const int expected = orientation / 4 * 4 + (orientation + step) % 4;
            EXPECT_EQ(rotatePiece(piece), expected) << "step " << step;
            EXPECT_EQ(piece.shapeBase, start.shapeBase) << "step " << step;
            EXPECT_EQ(countBalls(piece), PieceBalls) << "step " << step;
            // The grid is indexed by column first, then row.
            EXPECT_EQ(piece.grid[piece.anchorCol][piece.anchorRow], 1) << "step " << step;
        }

        EXPECT_EQ(piece.rotation, start.rotation);
        EXPECT_EQ(drawPiece(piece), drawPiece(start));
    }
}

TEST(PieceRotation, squareLooksTheSameAfterEveryStepWhileRotationAdvances) {
    Piece piece = ascii::pieceIn(4);
    const std::string square = drawPiece(piece);
    for (int step = 1; step <= 4; ++step) {
        rotatePiece(piece);
        // Orientation 4 is the square at rotation 0, so the rotations run 1, 2, 3, 0.
        EXPECT_EQ(piece.rotation, step % 4);
        EXPECT_EQ(drawPiece(piece), square) << "step " << step;
    }
}

TEST(PieceDeal, alwaysStartsInRotationZeroAndDealsAllSevenShapes) {
    Random random(20240611U);
    std::set<int> shapesSeen;
    Piece piece = ascii::pieceIn(18); // a turned piece, to show the deal resets it
    for (int deal = 0; deal < 500; ++deal) {
        dealPiece(piece, random);
        ASSERT_EQ(piece.rotation, 0) << "deal " << deal;
        ASSERT_EQ(piece.orientation(), piece.shapeBase) << "deal " << deal;
        ASSERT_EQ(piece.shapeBase % 4, 0) << "deal " << deal;
        ASSERT_GE(piece.shapeBase, 0) << "deal " << deal;
        ASSERT_LT(piece.shapeBase, OrientationCount) << "deal " << deal;
        ASSERT_EQ(drawPiece(piece), joinRows(Pictures[piece.shapeBase].box)) << "deal " << deal;
        shapesSeen.insert(piece.shapeBase / 4);
    }
    EXPECT_EQ(shapesSeen.size(), static_cast<std::size_t>(ShapeCount));
}

TEST(PieceGrid, clearGridEmptiesAllSixteenCellsAndNothingElse) {
    Piece piece = ascii::pieceIn(9);
    piece.grid[0][0] = 7;
    piece.grid[3][3] = -1;
    clearGrid(piece);

    // Orientation 9 has its anchor in the second column of the second row. The anchor stays there
    // after the clearing, and the lower-case letter shows that its cell no longer holds a ball.
    EXPECT_EQ(drawPiece(piece), joinRows(BoxRows{"....", ".a..", "....", "...."}));
    EXPECT_EQ(piece.shapeBase, 8);
    EXPECT_EQ(piece.rotation, 1);
}

TEST(PieceRotationDeathTest, orientationOutsideTheTableStopsTheProgram) {
    // The nearest bases on either side of the table: with a rotation of 0 to 3 they give 28 to 31
    // and -4 to -1, none of which has an entry.
    for (const std::int16_t shapeBase : {std::int16_t{28}, std::int16_t{-4}}) {
        SCOPED_TRACE(testing::Message() << "shapeBase " << shapeBase);
        Piece piece;
        piece.shapeBase = shapeBase;
        EXPECT_DEATH(rotatePiece(piece), "orientation outside 0-27");
    }
}

} // namespace
} // namespace orbolith
