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
#include "forms/WindowZoom.h"
#include "forms/ZoomStyle.h"
#include "platform/WindowPlacement.h"
#include "session/Preferences.h"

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
    // The zoom the window is shown at, in percent: the chosen one, or at start the largest step
    // up to it that fits on the screen.
    [[nodiscard]] int shownZoom() const { return zoomShown; }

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
    // The first showing's steps, once per run: the music chosen last time, the saved position,
    // the zoom.
    void FormShow();
    // The close event's steps: the position and the music choice saved, a turned piece kept,
    // then the store left.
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
    // The client area's designed height (play or game over), at the zoom shown; a grown window
    // that is zoomed is kept within the screen's height.
    void setClientHeight(int height);
    // The client area in a scrolled view (a zoomed window grown taller than its screen), or as
    // the window's own client area again.
    void showClientScrolled(bool scrolled);
    // After a step down of the zoom: a grown window that was moved up to fit goes back towards
    // where it stood before, as far as it fits there.
    void returnTowardsPlaceBeforeGrowing();
    // The part of the background that the board and the status frame leave in sight.
    [[nodiscard]] QRegion uncoveredBackground() const;
    // A region of the zoomed window in the design's pixels.
    [[nodiscard]] QRegion designedRegion(const QRegion& shown) const;

    // Input.
    void BoardClick(int col, int row);
    // BoardUp: a button released over the board turns the piece (right: a quarter clockwise,
    // middle: a half turn).
    void turnOnBoardRelease(Qt::MouseButton button);
    // SpinUp: a button released over the preview turns the piece (left: a quarter
    // counter-clockwise, right: a quarter clockwise, middle: a half turn).
    void turnOnPreviewRelease(Qt::MouseButton button);
    void FormKeyDown(const QKeyEvent& key);
    // Ctrl++ (or Ctrl+=), Ctrl+- and Ctrl+0, at any time: whether the key was one of them.
    bool zoomOnKey(int key, Qt::KeyboardModifiers held);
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
    void UserClick(int profile);
    void mnuNewClick();
    void mnuExitClick();
    void mnuAboutClick();
    void mnuHowClick();
    void mnuHighClick();
    void mnuStatisticsClick();
    void mnuShowLandingClick(bool checked);
    void mnuHighContrastClick(bool checked);
    // A preference the session signals, shown: the menu's check mark and the window's look.
    void showPreference(Preference which, int value);
    // The window in high contrast or in its own colours.
    void showHighContrast(bool on);
    // Zoom: a step in or out (Ctrl++, Ctrl+-), or a step chosen in the menu (Ctrl+0 for 100 %);
    // steps whose window would not fit on the screen are not taken.
    void mnuZoomStepClick(int percent);
    void stepZoom(int direction);
    // The Zoom submenu, made when the Game menu first opens.
    void buildZoomMenu();
    void enableFittingZoomSteps();
    // The window at the zoom chosen, or the largest step up to it that fits on the screen.
    void showZoom(int chosen);
    void drawBallTemplates();
    // A restored position that leaves the zoomed window sticking out of its screen's available
    // area: moved in just enough.
    void keepZoomedFrameOnScreen();
    // Whether the window in play at the zoom fits in its screen's available area, frame included.
    [[nodiscard]] bool zoomFitsScreen(int percent) const;
    [[nodiscard]] QMargins expectedFrameMargins() const;
    [[nodiscard]] int menuBarHeightAt(int percent) const;

    GameSession& session;
    MainWindowDesign design;
    std::unique_ptr<BoardView> board;
    BoardOverlay* overlay = nullptr; // owned by the client area
    std::unique_ptr<LoginMenu> login;
    std::unique_ptr<MusicMenu> music;
    FramePlacement placement; // the window's frame on the desktop
    WindowZoom windowZoom;
    ApplicationZoom applicationZoom; // menus, message boxes and the other windows
    int zoomShown = UnzoomedPercent;
    int designedClientHeight = PlayClientHeight;
    std::optional<QPoint> placeBeforeGrowing; // the frame's corner before the window last grew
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
