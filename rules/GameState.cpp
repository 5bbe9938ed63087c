#include "rules/GameState.h"

#include <cassert>

namespace orbolith {

void GameState::startGame() {
    level = 1;
    score = 0;
    piecesLeft = board.setupLevel(1);
    dealPiece(piece);
    gameOver = false;
}

std::array<BoxCell, PieceBalls> GameState::targetCells(int col, int row) const {
    std::array<BoxCell, PieceBalls> cells{};
    std::size_t next = 0;
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            if (piece.grid[c][r] == 1) {
                assert(next < cells.size() && "a piece has four balls");
                cells[next++] = {col + c - piece.anchorCol, row + r - piece.anchorRow};
            }
        }
    }
    assert(next == cells.size() && "a piece has four balls");
    return cells;
}

bool GameState::pieceFits(int col, int row) const {
    for (const BoxCell target : targetCells(col, row)) {
        if (target.col < 0 || target.col >= BoardSize || target.row < 0 ||
            target.row >= BoardSize) {
            return false;
        }
        if (board.cells[target.col][target.row] != CellEmpty) {
            return false;
        }
    }
    return true;
}

void GameState::placePiece(int col, int row) {
    assert(pieceFits(col, row));
    for (const BoxCell target : targetCells(col, row)) {
        board.cells[target.col][target.row] = CellBall;
    }
    --piecesLeft;
    score += level;
}

int GameState::markBlocks() {
    clearMask.fill(0);
    int count = 0;
    for (int windowRow = 0; windowRow <= BoardSize - BlockSize; ++windowRow) {
        for (int windowCol = 0; windowCol <= BoardSize - BlockSize; ++windowCol) {
            bool full = true;
            for (int i = 0; i < BlockSize && full; ++i) {
                for (int j = 0; j < BlockSize && full; ++j) {
                    full = board.cells[windowCol + i][windowRow + j] == CellBall;
                }
            }
            if (!full) {
                continue;
            }
            for (int i = 0; i < BlockSize; ++i) {
                for (int j = 0; j < BlockSize; ++j) {
                    clearMask[maskIndex(windowCol + i, windowRow + j)] = 1;
                }
            }
            ++count;
        }
    }
    score += 10 * level * count;
    return count;
}

void GameState::removeMarked() {
    for (int col = 0; col < BoardSize; ++col) {
        for (int row = 0; row < BoardSize; ++row) {
            if (clearMask[maskIndex(col, row)] == 1) {
                board.cells[col][row] = CellEmpty;
            }
        }
    }
}

void GameState::finishLevel() {
    score += 10 * level * board.countCells(CellEmpty);
    ++level;
}

void GameState::startLevel() {
    piecesLeft = board.setupLevel(level);
}

bool GameState::noLegalMove() {
    bool found = false;
    for (int turn = 0; turn < 4; ++turn) {
        for (int row = 0; row < BoardSize && !found; ++row) {
            for (int col = 0; col < BoardSize && !found; ++col) {
                found = pieceFits(col, row);
            }
        }
        rotatePiece(piece);
    }
    return !found;
}

} // namespace orbolith
