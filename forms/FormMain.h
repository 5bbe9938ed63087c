#pragma once

// The game window: a view of the game session. It shows the board, the preview, the labels and
// the menus, sends the player's clicks, keys and menu choices to the session as intents, and
// draws what the session signals. It also holds the lifecycle of the window itself (its saved
// position, its size after a game) and the keyboard cursor and landing preview over the board.

#include "forms/BoardOverlay.h"
#include "forms/BoardView.h"
#include "forms/FormMainDesign.h"
#include "forms/LoginMenu.h"
#include "forms/MusicMenu.h"
#include "platform/WindowPlacement.h"

#include <QMainWindow>

#include <memory>
#include <optional>

class QTimer;

namespace orbolith {

class AssistiveToolsWatch;
class GameSession;
class TfrmAbout;
class TfrmHighs;
class TfrmStatistics;

class TfrmMain : public QMainWindow {
    Q_OBJECT

public:
    // `session` must outlive the window; the window starts its run (FormCreate).
    explicit TfrmMain(GameSession& session, QWidget* parent = nullptr);
    ~TfrmMain() override;

    TfrmMain(const TfrmMain&) = delete;
    TfrmMain& operator=(const TfrmMain&) = delete;

    void setAboutWindow(TfrmAbout* window) { aboutWindow = window; }
    void setHighsWindow(TfrmHighs* window) { highScoreWindow = window; }

    [[nodiscard]] BoardView& boardView() { return *board; }
    [[nodiscard]] const BoardOverlay& boardOverlay() const { return *overlay; }
    [[nodiscard]] int clientHeight() const;

    // The first showing restores the music and the position before the window reaches the
    // screen, so that it is first seen at its place.
    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void wireDesign();
    void wireSession();
    // Assistive tools follow the board, the preview and the status values by their names.
    void wireAccessibleNames();
    void FormCreate();
    // The first showing's steps, once per run: the music chosen last time, the saved position.
    void FormShow();
    // The close event's steps: the position and the music choice saved, then the store left.
    void FormClose();

    // The game-over steps of the window: tell the player, grow the window, show the code
    // selected and ready to copy.
    void showGameOver();
    // The way from the code to the ranking's form in the browser: the code box's context menu
    // and the activation of the web page address box.
    void connectRankingForm();
    // The code shown under the board at game over; empty while a game is on.
    [[nodiscard]] QString shownValidationCode() const;
    // "Orbolith 2.06 (name)" for the logged-in profile.
    void showCaption();
    void setClientHeight(int height);
    // The part of the background that the board and the status frame leave in sight.
    [[nodiscard]] QRegion uncoveredBackground() const;

    // Input.
    void BoardClick(int col, int row);
    // BoardUp: a button released over the board turns the piece (right: a quarter clockwise,
    // middle: a half turn).
    void turnOnBoardRelease(Qt::MouseButton button);
    // SpinUp: a button released over the preview turns the piece (left: a quarter
    // counter-clockwise, right: a quarter clockwise, middle: a half turn).
    void turnOnPreviewRelease(Qt::MouseButton button);
    void FormKeyDown(const QKeyEvent& key);
    // Arrow keys: the first shows the keyboard cursor at (3, 3), or where it was before the
    // pointer hid it; the next ones move it a cell, stopping at the edges.
    void moveKeyboardCursor(int dCol, int dRow);
    // Enter or Return: placing on the keyboard cursor's cell, as a left click there.
    void placeAtKeyboardCursor();
    void pointerEnteredCell(int col, int row);
    void pointerLeftCell(int col, int row);
    // The keyboard cursor and the landing preview drawn for the cell they now point at.
    void showBoardMarks();

    // Menu commands.
    void mnuFileClick();
    void UserClick(int profile);
    void mnuNewClick();
    void mnuExitClick();
    void mnuAboutClick();
    void mnuHowClick();
    void mnuHighClick();
    void mnuStatisticsClick();
    void mnuShowLandingClick(bool checked);
    void mnuHighContrastClick(bool checked);
    // The window in high contrast or in its own colours.
    void showHighContrast(bool on);

    GameSession& session;
    MainWindowDesign design;
    std::unique_ptr<BoardView> board;
    BoardOverlay* overlay = nullptr; // owned by the client area
    std::unique_ptr<LoginMenu> login;
    std::unique_ptr<MusicMenu> music;
    FramePlacement placement; // the window's frame on the desktop
    // Whether the controls are named for assistive tools (only while one runs).
    std::unique_ptr<AssistiveToolsWatch> assistiveTools;

    std::optional<BoxCell> cursorCell;  // where the keyboard cursor is, once an arrow was pressed
    bool cursorShown = false;           // hidden again when the pointer comes over the board
    std::optional<BoxCell> pointerCell; // the cell under the pointer

    bool fullBackgroundShown = false;
    bool highContrastShown = false;
    bool shownBefore = false;
    bool closed = false;

    TfrmAbout* aboutWindow = nullptr;
    TfrmHighs* highScoreWindow = nullptr;
    TfrmStatistics* statisticsWindow = nullptr; // made at its first showing
};

} // namespace orbolith
