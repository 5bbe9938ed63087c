#pragma once

// What assistive tools (screen readers, magnifiers) are told about the game window: the name of
// every control a player uses, each board cell's place and contents ("D5, red ball"), the piece
// in the preview and how it is turned, and the status values. Columns are lettered A to H from
// the left and rows numbered 1 to 8 from the top, as the help describes. Changes reach the tools
// as name changes of the controls concerned, and the keyboard cursor carries the accessibility
// focus from cell to cell.

#include "forms/GameWindowDesign.h"
#include "rules/GameState.h"

#include <QAccessible>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QObject;

namespace orbolith {

class GameSession;
struct LandingMarks;

// "D5" for column 3, row 4 (both counted from 0).
[[nodiscard]] QString cellPlaceName(int col, int row);
// "D5, red ball", "A1, empty", "C3, stone".
[[nodiscard]] QString cellAccessibleName(int col, int row, std::int16_t contents);
// "Next piece: L, a quarter turn clockwise, blue anchor ball at the corner".
[[nodiscard]] QString pieceAccessibleName(const Piece& piece);
// What placing on the cell would do: "the piece fits here and clears 1 square", or
// "the piece does not fit here".
[[nodiscard]] QString landingDescription(const Landing& landing);

// Names the controls that never change their name: the board, the preview, the code box and
// the contact boxes.
void nameFixedControls(const GameWindowDesign& design);
// Renames the cells whose contents changed; each rename is reported to assistive tools.
void nameCells(const GameWindowDesign& design, const Board& board);
void namePreview(const GameWindowDesign& design, const Piece& piece);
// "Level: 3", "Score: 120", "Pieces left: 7": each status value as its label shows it. The labels
// show what the session signals, which is not always the rules' state (through the level pause
// the level label keeps the finished level).
void nameStatus(const GameWindowDesign& design);
void nameLevel(const GameWindowDesign& design, int level);
void nameScore(const GameWindowDesign& design, int score);
void namePiecesLeft(const GameWindowDesign& design, int piecesLeft);
// The cell the keyboard cursor is on is described by what placing there would do (nothing when
// no landing preview shows); the change is reported to assistive tools.
void describeCursorCell(const GameWindowDesign& design, BoxCell cell,
                        const std::optional<LandingMarks>& marks);
// The cell takes the accessibility focus, so a screen reader reads it as the cursor moves.
void focusCursorCell(const GameWindowDesign& design, BoxCell cell);

// Whether an assistive tool is running. The names cost work at every change of the board, so
// the window makes them only while one runs: `nameAll` names everything the moment a tool turns
// accessibility on, and the window keeps the names current from then on.
class AssistiveToolsWatch : public QAccessible::ActivationObserver {
public:
    explicit AssistiveToolsWatch(std::function<void()> nameAll);
    ~AssistiveToolsWatch() override;
    AssistiveToolsWatch(const AssistiveToolsWatch&) = delete;
    AssistiveToolsWatch& operator=(const AssistiveToolsWatch&) = delete;

    [[nodiscard]] bool toolsRunning() const { return running; }
    void accessibilityActiveChanged(bool active) override;

private:
    std::function<void()> nameAll;
    bool running;
};

// The game window's names kept current: everything named the moment a tool turns accessibility
// on (or at once when one already runs), and from then on the cells, the preview and the status
// values renamed as the session signals their changes, with the values the signals carry.
// Nothing is named while no tool runs. The connections go with `context`.
class AccessibleGameNames {
public:
    AccessibleGameNames(const GameWindowDesign& design, const GameSession& session,
                        QObject& context);
    ~AccessibleGameNames();
    AccessibleGameNames(const AccessibleGameNames&) = delete;
    AccessibleGameNames& operator=(const AccessibleGameNames&) = delete;

    // Everything named again in the language now spoken, while a tool runs.
    void renameInLanguage();

private:
    std::function<void()> nameAll;
    std::unique_ptr<AssistiveToolsWatch> tools;
};

} // namespace orbolith
