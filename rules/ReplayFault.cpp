#include "rules/ReplayFault.h"

namespace orbolith {

namespace {

// A cell as players count it: columns from the left and rows from the top, from 1.
std::string cellName(int col, int row) {
    return "column " + std::to_string(col + 1) + ", row " + std::to_string(row + 1);
}

bool onBoard(BoxCell cell) {
    return cell.col >= 0 && cell.col < BoardSize && cell.row >= 0 && cell.row < BoardSize;
}

} // namespace

ReplayFault faultOf(ReplayFaultKind kind) {
    ReplayFault fault;
    fault.kind = kind;
    return fault;
}

ReplayFault numberFault(ReplayFaultKind kind, std::int64_t number, std::int64_t limit) {
    ReplayFault fault = faultOf(kind);
    fault.number = number;
    fault.limit = limit;
    return fault;
}

ReplayFault fieldFault(ReplayFaultKind kind, ReplayField field) {
    ReplayFault fault = faultOf(kind);
    fault.field = field;
    return fault;
}

ReplayFault characterFault(char character) {
    ReplayFault fault = faultOf(ReplayFaultKind::ForeignCharacter);
    fault.character = character;
    return fault;
}

ReplayFault dayFault(std::int32_t day) {
    ReplayFault fault = faultOf(ReplayFaultKind::NotDailySeed);
    fault.day = day;
    return fault;
}

ReplayFault moveFaultAt(std::size_t move, const MoveFault& moveFault) {
    ReplayFault fault = faultOf(ReplayFaultKind::Move);
    fault.move = move;
    fault.moveFault = moveFault;
    return fault;
}

ReplayFault claimFault(const ReplayResult& claimed, const ReplayResult& reached) {
    ReplayFault fault = faultOf(ReplayFaultKind::ClaimDiffers);
    fault.claimed = claimed;
    fault.reached = reached;
    return fault;
}

const char* fieldName(ReplayField field) {
    switch (field) {
    case ReplayField::FormatVersion:
        return "format version";
    case ReplayField::RulesVersion:
        return "rules version";
    case ReplayField::Flags:
        return "flags";
    case ReplayField::Seed:
        return "seed";
    case ReplayField::Day:
        return "day";
    case ReplayField::Score:
        return "score";
    case ReplayField::Level:
        return "level";
    case ReplayField::PiecesLeft:
        return "pieces left";
    case ReplayField::MoveCount:
        return "number of moves";
    case ReplayField::Moves:
        return "moves";
    }
    return "";
}

std::optional<MoveFault> findMoveFault(const GameState& game, Move move) {
    if (game.gameOver) {
        return MoveFault{.kind = MoveFaultKind::GameOver};
    }
    if (move.rotation < 0 || move.rotation > 3) {
        return MoveFault{.kind = MoveFaultKind::BadRotation, .rotation = move.rotation};
    }
    GameState turned = game;
    while (turned.piece.rotation != move.rotation) {
        rotatePiece(turned.piece);
    }
    const auto cells = turned.targetCells(move.col, move.row);
    for (const BoxCell cell : cells) {
        if (!onBoard(cell)) {
            return MoveFault{.kind = MoveFaultKind::OffBoard, .col = move.col, .row = move.row};
        }
    }
    for (const BoxCell cell : cells) {
        const std::int16_t taken =
            game.board
                .cells[static_cast<std::size_t>(cell.col)][static_cast<std::size_t>(cell.row)];
        if (taken != CellEmpty) {
            return MoveFault{.kind = MoveFaultKind::CellTaken,
                             .col = cell.col,
                             .row = cell.row,
                             .stone = taken == CellStone};
        }
    }
    return std::nullopt;
}

std::string describe(const MoveFault& fault) {
    switch (fault.kind) {
    case MoveFaultKind::GameOver:
        return "the game was already over";
    case MoveFaultKind::BadRotation:
        return "the piece cannot be turned " + std::to_string(fault.rotation) + " quarter turns";
    case MoveFaultKind::OffBoard:
        return "with its anchor on " + cellName(fault.col, fault.row) +
               " the piece would lie off the board";
    case MoveFaultKind::CellTaken:
        return cellName(fault.col, fault.row) + " is taken by a " +
               (fault.stone ? "stone" : "ball");
    case MoveFaultKind::Unplaceable:
        break;
    }
    return "the piece cannot be placed there";
}

} // namespace orbolith
