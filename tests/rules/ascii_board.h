#pragma once

// Boards, masks and pieces drawn as text, so that a test reads like the position it sets up and a
// failure prints the position it got. One string per row from the top, columns left to right.

#include "rules/Board.h"
#include "rules/GameState.h"
#include "rules/Piece.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace orbolith::ascii {

using BoardRows = std::array<std::string_view, BoardSize>;
using BoxRows = std::array<std::string_view, 4>;

inline constexpr BoardRows EmptyRows = {
    "........", "........", "........", "........", "........", "........", "........", "........",
};

// Orientations by the shape they show (four a shape).
inline constexpr int ILying = 0;
inline constexpr int OSquare = 4;

// Joins rows into one multi-line text, the form every draw* function returns.
template <std::size_t N>
[[nodiscard]] std::string joinRows(const std::array<std::string_view, N>& rows) {
    std::string text;
    for (const std::string_view row : rows) {
        text.append(row);
        text.push_back('\n');
    }
    return text;
}

[[nodiscard]] inline std::int16_t cellFromChar(char c) {
    switch (c) {
    case '.':
        return CellEmpty;
    case 'X':
        return CellBall;
    case 'S':
        return CellStone;
    default:
        ADD_FAILURE() << "unknown board character '" << c << "'";
        return CellEmpty;
    }
}

[[nodiscard]] inline char charFromCell(std::int16_t value) {
    switch (value) {
    case CellEmpty:
        return '.';
    case CellBall:
        return 'X';
    case CellStone:
        return 'S';
    default:
        return '?';
    }
}

// 'X' ball, 'S' stone, '.' empty.
[[nodiscard]] inline Board makeBoard(const BoardRows& rows) {
    Board board;
    for (int row = 0; row < BoardSize; ++row) {
        const std::string_view line = rows[static_cast<std::size_t>(row)];
        EXPECT_EQ(line.size(), static_cast<std::size_t>(BoardSize)) << "row " << row;
        for (int col = 0; col < BoardSize; ++col) {
            const auto index = static_cast<std::size_t>(col);
            board.cells[index][static_cast<std::size_t>(row)] =
                index < line.size() ? cellFromChar(line[index]) : CellEmpty;
        }
    }
    return board;
}

[[nodiscard]] inline Board filledBoard(std::int16_t value) {
    Board board;
    for (Board::Column& column : board.cells) {
        column.fill(value);
    }
    return board;
}

[[nodiscard]] inline std::string drawBoard(const Board& board) {
    std::string text;
    for (int row = 0; row < BoardSize; ++row) {
        for (int col = 0; col < BoardSize; ++col) {
            text.push_back(charFromCell(board.cells[col][row]));
        }
        text.push_back('\n');
    }
    return text;
}

// '#' marked, '.' not marked, '?' any other byte.
[[nodiscard]] inline std::string drawMask(const CellMask& mask) {
    std::string text;
    for (int row = 0; row < BoardSize; ++row) {
        for (int col = 0; col < BoardSize; ++col) {
            const std::uint8_t value = mask[maskIndex(col, row)];
            text.push_back(value == 0 ? '.' : (value == 1 ? '#' : '?'));
        }
        text.push_back('\n');
    }
    return text;
}

// 'o' where the current piece fits with its anchor on that cell, '.' elsewhere.
[[nodiscard]] inline std::string drawFits(const GameState& state) {
    std::string text;
    for (int row = 0; row < BoardSize; ++row) {
        for (int col = 0; col < BoardSize; ++col) {
            text.push_back(state.pieceFits(col, row) ? 'o' : '.');
        }
        text.push_back('\n');
    }
    return text;
}

// The piece's 4 x 4 box: 'A' the anchor ball, 'X' another ball, '.' empty, '?' a value that is
// neither 0 nor 1, and 'a' when the anchor points at an empty box cell.
[[nodiscard]] inline std::string drawPiece(const Piece& piece) {
    std::string text;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            const std::int16_t value = piece.grid[col][row];
            const bool anchor = col == piece.anchorCol && row == piece.anchorRow;
            if (value == 0) {
                text.push_back(anchor ? 'a' : '.');
            } else if (value == 1) {
                text.push_back(anchor ? 'A' : 'X');
            } else {
                text.push_back('?');
            }
        }
        text.push_back('\n');
    }
    return text;
}

// A piece standing in the given orientation, reached the way the game reaches it: by turning.
[[nodiscard]] inline Piece pieceIn(int orientation) {
    Piece piece;
    piece.shapeBase = static_cast<std::int16_t>(orientation / 4 * 4);
    piece.rotation = static_cast<std::int16_t>((orientation % 4 + 3) % 4);
    rotatePiece(piece);
    return piece;
}

[[nodiscard]] inline GameState stateWith(const BoardRows& rows, int orientation) {
    GameState state;
    state.board = makeBoard(rows);
    state.piece = pieceIn(orientation);
    return state;
}

} // namespace orbolith::ascii
