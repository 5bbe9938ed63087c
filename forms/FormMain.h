#pragma once

// The game window. It owns the rules' state of the running game and the parts that show and run
// it (the design, the drawing, the turn sequence), and holds the lifecycle, menu and input
// handlers, each of which hands its work to the part that does it.

#include "forms/BoardView.h"
#include "forms/FormMainDesign.h"
#include "forms/LoginMenu.h"
#include "forms/MusicMenu.h"
#include "forms/TurnSequence.h"
#include "platform/MusicPlayer.h"
#include "platform/TrackLibrary.h"
#include "platform/WindowPlacement.h"
#include "rules/GameState.h"
#include "scores/SettingsAccess.h"
#include "scores/ValidationCode.h"

#include <QMainWindow>

#include <memory>

class QTimer;

namespace orbolith {

class TfrmAbout;
class TfrmHighs;

// What the game window reaches outside itself. The program entry gives the real places; tests
// give folders of their own and a player whose sound goes nowhere.
struct GameWindowPlaces {
    StoreFile storeFile;          // where the settings are kept (see chooseStoreFile)
    TrackLibrary tracks;          // where music tracks are looked up
    MusicPlayer::Options music{}; // how the music is played
};

class TfrmMain : public QMainWindow {
    Q_OBJECT

public:
    explicit TfrmMain(const GameWindowPlaces& places, QWidget* parent = nullptr);
    ~TfrmMain() override;

    TfrmMain(const TfrmMain&) = delete;
    TfrmMain& operator=(const TfrmMain&) = delete;

    void setAboutWindow(TfrmAbout* window) { aboutWindow = window; }
    void setHighsWindow(TfrmHighs* window);

    // The rules' state of the running game.
    [[nodiscard]] GameState& gameState() { return game; }
    [[nodiscard]] const GameState& gameState() const { return game; }
    [[nodiscard]] TurnSequence& turnSequence() { return *turns; }
    [[nodiscard]] BoardView& boardView() { return *board; }
    [[nodiscard]] int clientHeight() const;
    [[nodiscard]] const MusicPlayer& musicPlayer() const { return *player; }
    // The profile logged in: finished games are recorded under it.
    [[nodiscard]] int loggedInProfile() const { return currentUser; }

    // The first showing restores the music and the position before the window reaches the
    // screen, so that it is first seen at its place.
    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void wireDesign();
    void FormCreate(const StoreFile& storeFile);
    // The first showing's steps, once per run: the music chosen last time, the saved position.
    void FormShow();
    // The close event's steps: the position and the music choice saved, then the store closed.
    void FormClose();
    // Runs one handler's store work as one transaction (nothing once the store is closed).
    void runStoreHandler(const SettingsAccess::HandlerWork& work);
    // While writes wait for a settings file another program holds: looks every half second,
    // tells the player once when a result has waited a few seconds, and shows it in the title
    // until it is written.
    void watchWaitingWrites();
    // At the close, with the window hidden: the writes still waiting get a few seconds more.
    void finishWaitingWrites();

    // Starts a new game: the turn sequence's new game, and the window back to its play size.
    void newGame();
    // The game-over steps of the window: tell the player, grow the window, show the code
    // selected and ready to copy.
    void showGameOver();
    // The game just ended is recorded for the logged-in profile.
    void recordGame(const ValidationCode& code);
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
    void BoardClick(const QObject* sender);
    // BoardUp: a button released over the board turns the piece (right: a quarter clockwise,
    // middle: a half turn).
    void turnOnBoardRelease(Qt::MouseButton button);
    // SpinUp: a button released over the preview turns the piece (left: a quarter
    // counter-clockwise, right: a quarter clockwise, middle: a half turn).
    void turnOnPreviewRelease(Qt::MouseButton button);
    void FormKeyDown(int key);
    void turnPiece(int steps);

    // Menu commands.
    void mnuFileClick();
    void UserClick(int profile);
    void mnuNewClick();
    void mnuExitClick();
    void mnuAboutClick();
    void mnuHowClick();
    void mnuHighClick();

    GameState game;
    MainWindowDesign design;
    std::unique_ptr<BoardView> board;
    std::unique_ptr<TurnSequence> turns;
    std::unique_ptr<LoginMenu> login;
    std::unique_ptr<MusicPlayer> player;      // MPBack
    std::unique_ptr<MusicMenu> music;         // destroyed before its player
    std::unique_ptr<SettingsAccess> settings; // the store: open from creation to the close
    FramePlacement placement;                 // the window's frame on the desktop
    QTimer* waitingWritesTimer = nullptr;     // runs only while writes wait for the file
    bool showingWaitingWrites = false;        // the title says a result waits to be saved

    float versionNumber = 0.0F;
    int currentUser = 0;
    int viewedUser = 0;
    bool fullBackgroundShown = false;
    bool shownBefore = false;
    bool closed = false;

    TfrmAbout* aboutWindow = nullptr;
    TfrmHighs* highScoreWindow = nullptr;
};

} // namespace orbolith
