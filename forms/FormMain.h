#pragma once

// The game window: the board's 64 cell views, the status panel, the next-piece preview, the
// lower area with the validation code, the main menu, and the timed turn sequence that carries a
// click through placing, clearing, level transitions and the end of the game.

#include "rules/GameState.h"

#include <QMainWindow>
#include <QPixmap>

#include <array>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QTimer;

namespace orbolith {

class ImageView;
class Panel;
class TfrmAbout;
class TfrmHighs;

inline constexpr float VersionNumber = 2.06F;
inline constexpr int ClientWidth = 360;
inline constexpr int PlayClientHeight = 240;
inline constexpr int GameOverClientHeight = 431;
inline constexpr int TrackCount = 26; // "00" (no music) and tracks 01-25
inline constexpr int ProfileCount = 8;

// Seeds the C library's random generator from the clock; once per run.
void seedRandom();

// Where the preview draws its four balls (left, top within the preview panel) for one
// orientation; balls[0] is the blue anchor ball.
struct PreviewLayout {
    std::array<QPoint, PieceBalls> balls;
};

// The preview positions of all 28 orientations.
[[nodiscard]] const PreviewLayout& previewLayout(int orientation);

// Which pixel position the cell view of (column, row) has within the client area.
[[nodiscard]] QRect cellPanelGeometry(int col, int row);

class TfrmMain : public QMainWindow {
    Q_OBJECT

public:
    explicit TfrmMain(QWidget* parent = nullptr);
    ~TfrmMain() override;

    TfrmMain(const TfrmMain&) = delete;
    TfrmMain& operator=(const TfrmMain&) = delete;

    void setAboutWindow(TfrmAbout* window) { frmAbout = window; }
    void setHighsWindow(TfrmHighs* window) { frmHighs = window; }

    // The rules' state of the running game.
    [[nodiscard]] GameState& gameState() { return game; }
    [[nodiscard]] const GameState& gameState() const { return game; }
    [[nodiscard]] bool isBusy() const { return busy; }
    [[nodiscard]] int clientHeight() const;
    [[nodiscard]] ImageView* cellImage(int col, int row) const { return cellImages[col][row]; }
    [[nodiscard]] const QPixmap& backgroundPicture() const { return background; }

    // The turn sequence.
    void newGame();
    void BoardClick(const QObject* sender);
    void endTurn();

    // The drawing of the board and of the preview from the rules' state.
    void repaintBoard();
    void showNextPiece();

    // Input: mouse releases over the board or the preview, and keys.
    void BoardUp(Qt::MouseButton button);
    void SpinUp(Qt::MouseButton button);
    void FormKeyDown(int key);

    // Menu commands.
    void mnuNewClick();
    void mnuExitClick();
    void mnuAboutClick();
    void mnuHowClick();
    void mnuHighClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildDesign();
    void buildPlayArea(QWidget* client);
    void buildStatusPanel(QWidget* client);
    void buildPreviewPanel(QWidget* client);
    void buildLowerArea();
    void buildMenu();
    void buildTimers();
    void FormCreate();

    void Timer1Timer();
    void tmrEndLevelTimer();
    void tmrClearTimer();
    void tmrBlinkTimer();

    void endGame();
    void resumePlay();
    void turnPiece(int steps);
    void setClientHeight(int height);
    void showLabels();
    void setBlinkLook(bool highlighted);
    void stopBlink();
    void showPreviewBalls(bool visible);

    GameState game;

    // Window state beside the rules.
    std::array<std::array<ImageView*, BoardSize>, BoardSize> cellImages{};
    std::array<QAction*, TrackCount> musicItems{};
    std::array<QAction*, ProfileCount> loginItems{};
    float versionNumber = 0.0F;
    bool busy = false;
    bool blinkOn = false;
    CellMask vanishMask{};
    int clearPhase = 0;
    int currentUser = 0;
    int viewedUser = 0;

    TfrmAbout* frmAbout = nullptr;
    TfrmHighs* frmHighs = nullptr;

    QPixmap background;

    // Controls of the design (owned by Qt's parent chain).
    QWidget* client = nullptr;
    Panel* Panel68 = nullptr;
    ImageView* imgBack = nullptr;
    Panel* Panel1 = nullptr;
    std::array<ImageView*, PieceBalls> imgNext{};
    ImageView* imgBallRed = nullptr;
    ImageView* imgBallBlue = nullptr;
    ImageView* imgBallGrey = nullptr;
    QLabel* lblLevel = nullptr;
    QLabel* lblScore = nullptr;
    QLabel* lblPiecesLeft = nullptr;
    QLabel* lblPieces = nullptr;
    QLabel* lblBigLevel = nullptr;
    QLabel* lblEndLevel = nullptr;
    QPlainTextEdit* mmoCode = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* tmrBlink = nullptr;
    QTimer* tmrEndLevel = nullptr;
    QTimer* tmrClear = nullptr;
};

} // namespace orbolith
