#pragma once

// The game window: a view of the game session. It shows the board, the preview, the labels and
// the menus, sends the player's keys and menu choices to the session as intents, and draws what
// the session signals. Its parts follow the session themselves: the board view (BoardView), the
// board's input with the keyboard cursor and the landing preview (BoardInput), the names for
// assistive tools (AccessibleGameNames). It holds the lifecycle of the window itself (its saved
// position, its size after a game and at each zoom step, GameWindowAtZoom.cpp); the zoom's keys,
// menu and steps are GameWindowZoom's.

#include "forms/BoardOverlay.h"
#include "forms/BoardView.h"
#include "forms/GameWindowDesign.h"
#include "forms/GameWindowZoom.h"
#include "forms/LanguageMenu.h"
#include "forms/LoginMenu.h"
#include "forms/MusicMenu.h"
#include "platform/WindowPlacement.h"
#include "session/Preferences.h"

#include <QMainWindow>

#include <functional>
#include <memory>
#include <optional>

class QTimer;

namespace orbolith {

class AccessibleGameNames;
class BoardInput;
class GameSession;
class AboutWindow;
class HighScoreWindow;
class ReplayWindow;
class StatisticsWindow;

class GameWindow : public QMainWindow {
    Q_OBJECT

public:
    // `session` must outlive the window; the window starts its run (FormCreate).
    explicit GameWindow(GameSession& session, QWidget* parent = nullptr);
    ~GameWindow() override;

    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    void setAboutWindow(AboutWindow* window) { aboutWindow = window; }
    void setHighsWindow(HighScoreWindow* window) { highScoreWindow = window; }

    [[nodiscard]] BoardView& boardView() { return *board; }
    [[nodiscard]] const BoardOverlay& boardOverlay() const { return *overlay; }
    [[nodiscard]] int clientHeight() const;
    // The controls under the play area, made now when nothing has needed them yet (the first
    // game over makes them).
    const LowerArea& lowerArea() const { return design.lowerArea(); }
    // The zoom the window is shown at, in percent: the chosen one, or at start the largest step
    // up to it that fits on the screen.
    [[nodiscard]] int shownZoom() const { return zoom.shown(); }

    // The first showing restores the music and the position before the window reaches the
    // screen, so that it is first seen at its place.
    void setVisible(bool visible) override;

    // Today's daily challenge (orbolith --daily): the one in progress goes on, or it starts.
    void playDailyChallenge();

    // A replay in a file (a .orbolith-replay file or any other holding a replay's text), watched
    // as watchReplay does; a file that cannot be read is told with its name.
    void watchReplayFile(const QString& path);

public Q_SLOTS:
    // Opens the replay window (made at its first showing) on a replay's text, at the window's
    // zoom, or tells in a message box why the text cannot be watched: it is not a replay that
    // can be read, or its moves break the rules or reach another result than it claims (the
    // reason names the move). No window opens for a replay refused.
    void watchReplay(const QString& text);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A change of language: every text of the window and its menus set anew.
    void changeEvent(QEvent* event) override;

private:
    void wireDesign();
    // The lower area's keys and ranking form, and the focus, once it is made (at the first game
    // over, or when a zoom, high contrast or an assistive tool first needs it).
    void wireLowerArea(const LowerArea& area);
    void wireSession();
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
    void connectRankingForm(const LowerArea& area);
    // The code shown under the board at game over; empty while a game is on.
    [[nodiscard]] QString shownValidationCode() const;
    // "Orbolith 2.06 (name)" for the logged-in profile; during a daily challenge, its day too.
    void showCaption();

    // The finished game's replay (GameWindowReplay.cpp): the daily challenge's item and the
    // replay's items of the Game menu and the code box's context menu, enabled only while a
    // finished game has a replay.
    void wireReplayItems();
    void showReplayItems();
    void addReplayItems(QMenu* menu) const;
    [[nodiscard]] QString finishedReplay() const;
    void mnuDailyClick();
    void copyReplay();
    void saveReplayAs();
    void sendGameToRanking();
    // The client area's designed height (play or game over), at the zoom shown; a grown window
    // that is zoomed is kept within the screen's height.
    void setClientHeight(int height);
    // The window's texts fitted to their boxes in the language and at the zoom shown.
    void fitClientTexts();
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

    // Keys: F2, Esc and Space here; the zoom keys go to the zoom, the arrows and Enter to the
    // board.
    void FormKeyDown(const QKeyEvent& key);

    // Menu commands.
    // The Game menu opening: the names as the file holds them now (another copy of the game may
    // have renamed a profile); the session's own renames come with profileNamesChanged.
    void mnuFileClick();
    void UserClick(int profile);
    void mnuNewClick();
    void mnuExitClick();
    void mnuAboutClick();
    void mnuHowClick();
    void mnuHighClick();
    void showStatistics();
    // The Game menu's replay items, made when it first opens, so the start pays nothing for them.
    void buildReplayItems();
    // Game > Open Replay...: a file chosen in a file dialog. Game > Watch Replay from Clipboard:
    // the clipboard's text.
    void openReplayFile();
    void watchClipboardReplay();
    // The replay in `text` watched; `refusal` words the message for the reason it is refused,
    // saying where the text came from.
    using Refusal = std::function<QString(const QString& reason)>;
    void watchReplayText(const QString& text, const Refusal& refusal);
    void setLandingPreviewShown(bool checked);
    void setHighContrastShown(bool checked);
    // A preference the session signals, shown: the menu's check mark and the window's look.
    void showPreference(Preference which, int value);
    // The window in high contrast or in its own colours.
    void showHighContrast(bool on);
    // What the window draws itself at a new zoom step: the pictures at the zoomed size, the
    // board's views and marks, its client height; a step down brings a grown window that was
    // moved up to fit back towards where it stood.
    void showAtZoom(int percent, bool down);

    GameSession& session;
    GameWindowDesign design;
    std::unique_ptr<BoardView> board;
    BoardOverlay* overlay = nullptr; // owned by the client area
    std::unique_ptr<LoginMenu> login;
    std::unique_ptr<MusicMenu> music;
    LanguageMenu languages;
    FramePlacement placement; // the window's frame on the desktop
    GameWindowZoom zoom;
    int designedClientHeight = PlayClientHeight;
    std::optional<QPoint> placeBeforeGrowing; // the frame's corner before the window last grew
    std::unique_ptr<BoardInput> input;
    // The controls named for assistive tools (only while one runs).
    std::unique_ptr<AccessibleGameNames> accessibleNames;

    bool fullBackgroundShown = false;
    bool textsFitted = false; // once fitClientTexts has run
    bool highContrastShown = false;
    bool shownBefore = false;
    bool closed = false;

    AboutWindow* aboutWindow = nullptr;
    HighScoreWindow* highScoreWindow = nullptr;
    StatisticsWindow* statisticsWindow = nullptr; // made at its first showing
    ReplayWindow* replayWindow = nullptr;         // made at its first showing
};

} // namespace orbolith
