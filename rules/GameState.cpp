#include "rules/GameState.h"

#include "rules/Random.h"

#include <cassert>

namespace orbolith {

FullSquares findFullSquares(const Board& board) {
    FullSquares found;
    for (int cornerRow = 0; cornerRow <= BoardSize - BlockSize; ++cornerRow) {
        for (int cornerCol = 0; cornerCol <= BoardSize - BlockSize; ++cornerCol) {
            bool full = true;
            for (int i = 0; i < BlockSize && full; ++i) {
                for (int j = 0; j < BlockSize && full; ++j) {
                    full = board.cells[cornerCol + i][cornerRow + j] == CellBall;
                }
            }
            if (full) {
                found.corners[static_cast<std::size_t>(found.count++)] = {cornerCol, cornerRow};
            }
        }
    }
    return found;
}

void GameState::startGame(Random& random) {
    seed = random.state();
    level = 1;
    score = 0;
    piecesLeft = board.setupLevel(1, random);
    dealPiece(piece, random);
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

Landing GameState::landingAt(int col, int row) const {
    Landing landing;
    if (!pieceFits(col, row)) {
        return landing;
    }
    landing.fits = true;
    landing.cells = targetCells(col, row);
    Board after = board;
    for (const BoxCell target : landing.cells) {
        after.cells[target.col][target.row] = CellBall;
    }
    landing.clears = findFullSquares(after);
    return landing;
}

void GameState::placePiece(int col, int row) {
    const Landing landing = landingAt(col, row);
    assert(landing.fits && "placePiece where pieceFits said no");
    for (const BoxCell target : landing.cells) {
        board.cells[target.col][target.row] = CellBall;
    }
    --piecesLeft;
    score += level;
}

int GameState::markBlocks() {
    clearMask.fill(0);
    const FullSquares squares = findFullSquares(board);
    for (int n = 0; n < squares.count; ++n) {
        const BoxCell corner = squares.corners[static_cast<std::size_t>(n)];
        for (int i = 0; i < BlockSize; ++i) {
            for (int j = 0; j < BlockSize; ++j) {
                clearMask[maskIndex(corner.col + i, corner.row + j)] = 1;
            }
        }
    }
    score += 10 * level * squares.count;
    return squares.count;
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

void GameState::startLevel(Random& random) {
    piecesLeft = board.setupLevel(level, random);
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
