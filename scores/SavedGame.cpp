#include "scores/SavedGame.h"

#include <algorithm>
#include <array>
#include <vector>

namespace orbolith {

namespace {

constexpr std::string_view FormatWord = "orbolith-game";
constexpr char EmptyMark = '.';
constexpr char BallMark = 'o';
constexpr char StoneMark = '#';
constexpr std::size_t BoardLine = 5; // the line "board"; the rows follow it
constexpr std::size_t LineCount = BoardLine + 1 + BoardSize;
constexpr std::string_view ReplayWord = "replay ";

// Any value other than a ball or a stone is written as empty. markCell is stricter in the other
// direction and refuses an unknown mark.
char cellMark(std::int16_t cell) {
    switch (cell) {
    case CellBall:
        return BallMark;
    case CellStone:
        return StoneMark;
    default:
        return EmptyMark;
    }
}

std::optional<std::int16_t> markCell(char mark) {
    switch (mark) {
    case EmptyMark:
        return CellEmpty;
    case BallMark:
        return CellBall;
    case StoneMark:
        return CellStone;
    default:
        return std::nullopt;
    }
}

// The text's lines, each ended by "\n"; nullopt when the last one is not ended.
std::optional<std::vector<std::string_view>> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        // Text after the last line end means a cut-off file: "a\nb" is refused, "a\nb\n" gives two
        // lines.
        if (end == std::string_view::npos) {
            return std::nullopt;
        }
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    return lines;
}

// A number of 1 to 10 plain decimal digits; no sign, no blanks, no leading zero but "0" itself.
std::optional<std::int64_t> readDigits(std::string_view field) {
    // Ten digits reach 9,999,999,999, which fits 64 bits but not 32, so callers must check the
    // range before narrowing. Refusing leading zeros leaves one spelling for each number.
    if (field.empty() || field.size() > 10 || (field.size() > 1 && field.front() == '0')) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (const char digit : field) {
        if (digit < '0' || digit > '9') {
            return std::nullopt;
        }
        value = value * 10 + (digit - '0');
    }
    return value;
}

// "<word> <n>" or "<word> <n> <m>": the numbers, or nullopt when the line has another form.
template <std::size_t Count>
std::optional<std::array<std::int64_t, Count>> readFieldLine(std::string_view line,
                                                             std::string_view word) {
    // The blank after the word is part of the match; without that test "pieces 12" would pass as a
    // "piece" line.
    if (!line.starts_with(word) || line.size() <= word.size() || line[word.size()] != ' ') {
        return std::nullopt;
    }
    line.remove_prefix(word.size() + 1);
    std::array<std::int64_t, Count> numbers{};
    for (std::size_t i = 0; i < Count; ++i) {
        // A number before the last ends at the next blank, the last one at the end of the line.
        // For "piece 2 3" these are "2" and "3"; in "piece 2 3 4" the last field is "3 4", which
        // readDigits refuses because of the blank.
        const std::size_t end = i + 1 < Count ? line.find(' ') : line.size();
        if (end == std::string_view::npos) {
            return std::nullopt;
        }
        const auto number = readDigits(line.substr(0, end));
        if (!number) {
            return std::nullopt;
        }
        numbers[i] = *number;
        line.remove_prefix(i + 1 < Count ? end + 1 : end);
    }
    return numbers;
}

SavedGameReading refused(SavedGameFault fault) {
    return {std::nullopt, fault};
}

bool inRange(std::int64_t value, std::int64_t low, std::int64_t high) {
    return value >= low && value <= high;
}

// The version the first line names, or nothing when it is not one of this format's.
std::optional<int> readVersion(std::string_view firstLine) {
    const auto version = readFieldLine<1>(firstLine, FormatWord);
    if (!version ||
        ((*version)[0] != SavedGameVersion && (*version)[0] != SavedGameReplayVersion)) {
        return std::nullopt;
    }
    return static_cast<int>((*version)[0]);
}

// Expects the caller to have checked the line count. The board may be partly filled when this
// fails, and the caller then discards it.
SavedGameFault readBoard(const std::vector<std::string_view>& lines, Board& board) {
    if (lines[BoardLine] != "board") {
        return SavedGameFault::Malformed;
    }
    for (int row = 0; row < BoardSize; ++row) {
        const std::string_view marks = lines[BoardLine + 1 + static_cast<std::size_t>(row)];
        if (marks.size() != BoardSize) {
            return SavedGameFault::Malformed;
        }
        for (int col = 0; col < BoardSize; ++col) {
            const auto cell = markCell(marks[static_cast<std::size_t>(col)]);
            if (!cell) {
                return SavedGameFault::Malformed;
            }
            // Lines are rows of text but the cells are indexed by column first, matching the loop
            // in writeSavedGame.
            board.cells[col][row] = *cell;
        }
    }
    return SavedGameFault::None;
}

// The checks of the rules: a position the game can be in while it waits for a move.
SavedGameFault checkPosition(GameState& game) {
    if (game.level == 1 && game.board.countCells(CellStone) > 0) {
        return SavedGameFault::ImpossibleBoard;
    }
    if (findFullSquares(game.board).count > 0) {
        return SavedGameFault::ImpossibleBoard;
    }
    if (game.noLegalMove()) {
        return SavedGameFault::NoMove;
    }
    return SavedGameFault::None;
}

bool samePosition(const GameState& played, const GameState& saved) {
    return !played.gameOver && played.board.cells == saved.board.cells &&
           played.level == saved.level && played.score == saved.score &&
           played.piecesLeft == saved.piecesLeft && played.piece.shapeBase == saved.piece.shapeBase;
}

// The replay line of a version 2 text, re-played from its seed: kept only when its moves reach
// the saved position (the piece in hand may have been turned since it was dealt).
void readReplayLine(std::string_view line, SavedGameReading& reading) {
    reading.replayState = SavedReplay::Unreadable;
    if (!line.starts_with(ReplayWord)) {
        return;
    }
    ReplayReading read = readReplay(line.substr(ReplayWord.size()));
    if (!read.replay) {
        return;
    }
    const ReplayCheck check = checkReplay(*read.replay);
    if (!check.accepted || !samePosition(check.game, *reading.game)) {
        reading.replayState = SavedReplay::Differs;
        return;
    }
    reading.replayState = SavedReplay::Kept;
    reading.generatorState = check.generatorState;
    reading.game->seed = read.replay->seed;
    reading.replay = std::move(read.replay);
}

} // namespace

std::string writeSavedGame(const GameState& game, const std::optional<Replay>& replay) {
    std::string text;
    text.reserve(replay ? 200 + replay->moves.size() * 2 : 160);
    text += std::string(FormatWord) + ' ' +
            std::to_string(replay ? SavedGameReplayVersion : SavedGameVersion) + '\n';
    text += "level " + std::to_string(game.level) + '\n';
    text += "score " + std::to_string(game.score) + '\n';
    text += "pieces " + std::to_string(game.piecesLeft) + '\n';
    text += "piece " + std::to_string(game.piece.shapeBase / 4) + ' ' +
            std::to_string(game.piece.rotation) + '\n';
    text += "board\n";
    for (int row = 0; row < BoardSize; ++row) {
        for (int col = 0; col < BoardSize; ++col) {
            text += cellMark(game.board.cells[col][row]);
        }
        text += '\n';
    }
    if (replay) {
        text += ReplayWord;
        text += writeReplay(*replay);
        text += '\n';
    }
    return text;
}

SavedGameReading readSavedGame(std::string_view text) {
    if (text.empty() || text.size() > SavedGameWithReplayMaxBytes) {
        return refused(SavedGameFault::WrongSize);
    }
    const std::size_t firstEnd = text.find('\n');
    const std::optional<int> version = readVersion(text.substr(0, std::min(firstEnd, text.size())));
    if (firstEnd == std::string_view::npos && !version) {
        return refused(SavedGameFault::Malformed);
    }
    if (!version) {
        return refused(SavedGameFault::UnknownVersion);
    }
    const bool withReplay = *version == SavedGameReplayVersion;
    if (!withReplay && text.size() > SavedGameMaxBytes) {
        return refused(SavedGameFault::WrongSize);
    }
    const auto lines = splitLines(text);
    if (!lines || lines->size() != LineCount + (withReplay ? 1 : 0)) {
        return refused(SavedGameFault::Malformed);
    }
    const auto level = readFieldLine<1>((*lines)[1], "level");
    const auto score = readFieldLine<1>((*lines)[2], "score");
    const auto pieces = readFieldLine<1>((*lines)[3], "pieces");
    const auto piece = readFieldLine<2>((*lines)[4], "piece");
    if (!level || !score || !pieces || !piece) {
        return refused(SavedGameFault::Malformed);
    }
    if (!inRange((*level)[0], 1, SavedGameMaxLevel) ||
        !inRange((*score)[0], 0, SavedGameMaxScore) ||
        !inRange((*pieces)[0], 1, piecesForLevel(static_cast<int>((*level)[0]))) ||
        !inRange((*piece)[0], 0, ShapeCount - 1) || !inRange((*piece)[1], 0, 3)) {
        return refused(SavedGameFault::OutOfRange);
    }

    GameState game;
    game.level = static_cast<std::int32_t>((*level)[0]);
    game.score = static_cast<std::int32_t>((*score)[0]);
    game.piecesLeft = static_cast<std::int32_t>((*pieces)[0]);
    if (const SavedGameFault board = readBoard(*lines, game.board); board != SavedGameFault::None) {
        return refused(board);
    }
    // Turned in from the turn before, as the deal does, so the grid and anchor are the table's.
    game.piece.shapeBase = static_cast<std::int16_t>((*piece)[0] * 4);
    game.piece.rotation = static_cast<std::int16_t>(((*piece)[1] + 3) % 4);
    rotatePiece(game.piece);
    if (const SavedGameFault position = checkPosition(game); position != SavedGameFault::None) {
        return refused(position);
    }
    SavedGameReading reading;
    reading.game = game;
    if (withReplay) {
        readReplayLine(lines->back(), reading);
    }
    return reading;
}

} // namespace orbolith
