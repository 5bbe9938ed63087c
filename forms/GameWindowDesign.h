#pragma once

// The game window's design: every control with its object name, geometry, font, text and colour,
// the tab order and the menu. Building it is all this unit does; the behaviour lives in the game
// window (GameWindow) and the drawing (BoardView), which reach the controls through the role-named
// pointers below, and the turn with its four timers in the game session. The design's object
// names (imgBall70, lblScore, mmoCode, mnuSound05, ...) stay on the controls, so tests and tools
// find them by name.

#include "music/TrackLibrary.h"
#include "rules/Board.h"
#include "rules/Piece.h"
#include "scores/SettingsValues.h"

#include <QRect>

#include <array>
#include <functional>
#include <optional>

class QAction;
class QLabel;
class QLineEdit;
class QMainWindow;
class QMenu;
class QPlainTextEdit;
class QWidget;

namespace orbolith {

class ImageView;
class Panel;

inline constexpr int ClientWidth = 360;
inline constexpr int PlayClientHeight = 240;
inline constexpr int GameOverClientHeight = 431;

// Where the panel of the cell in (column, row) lies within the client area.
[[nodiscard]] QRect cellPanelGeometry(int col, int row);

using CellViews = std::array<std::array<ImageView*, BoardSize>, BoardSize>; // [column][row]

// The lower area of the game window, below the play area: seen only once a game is over and the
// window has grown. Its controls and notes are made when first asked for (lowerArea()).
struct LowerArea {
    QPlainTextEdit* validationCodeBox = nullptr; // mmoCode
    QLineEdit* messengerAddressBox = nullptr;    // Edit1
    QLineEdit* webPageAddressBox = nullptr;      // Edit2
    QLineEdit* emailAddressBox = nullptr;        // Edit3

    // The four controls that take the keyboard focus, in tab order.
    [[nodiscard]] std::array<QWidget*, 4> focusableControls() const;
};

// The controls the behaviour code uses, named by what they are for; each comment gives the
// object name the design knows it by. Qt's parent chain owns them all.
struct GameWindowDesign {
    QWidget* client = nullptr;           // the central widget
    Panel* backgroundPanel = nullptr;    // Panel68: beneath everything, follows the client size
    ImageView* backgroundView = nullptr; // imgBack
    Panel* statusFrame = nullptr;        // Panel69: behind the status panel and the preview
    Panel* boardFrame = nullptr;         // Panel66
    CellViews cellViews{};         // imgBall00 ... imgBall77, in the panels Panel2 ... Panel65
    Panel* statusPanel = nullptr;  // Panel67
    Panel* previewPanel = nullptr; // Panel1
    std::array<ImageView*, PieceBalls> previewBalls{}; // imgNext0 (the anchor) ... imgNext3
    ImageView* redBallTemplate = nullptr;              // imgBallRed
    ImageView* blueBallTemplate = nullptr;             // imgBallBlue
    ImageView* greyBallTemplate = nullptr;             // imgBallGrey

    QLabel* levelLabel = nullptr;        // lblLevel
    QLabel* scoreLabel = nullptr;        // lblScore
    QLabel* piecesCaption = nullptr;     // lblPiecesLeft: "Pieces Left:", blinks with the count
    QLabel* piecesLabel = nullptr;       // lblPieces
    QLabel* levelBannerTitle = nullptr;  // lblBigLevel: "Level"
    QLabel* levelBannerNumber = nullptr; // lblEndLevel

    QMenu* gameMenu = nullptr;                       // mnuFile
    QAction* newGameItem = nullptr;                  // mnuNew
    QAction* dailyItem = nullptr;                    // mnuDaily: "&Daily Challenge"
    QAction* copyReplayItem = nullptr;               // mnuCopyReplay: at game over
    QAction* saveReplayItem = nullptr;               // mnuSaveReplay: at game over
    QAction* sendGameItem = nullptr;                 // mnuSendGame: at game over
    QMenu* loginMenu = nullptr;                      // mnuLogin
    std::array<QAction*, ProfileSlots> loginItems{}; // mnuUser0 ... mnuUser7
    QAction* highScoresItem = nullptr;               // mnuHigh
    QAction* statisticsItem = nullptr;               // mnuStatistics
    // The replay items are made when the Game menu first opens (buildReplayItems).
    QAction* openReplayItem = nullptr;      // mnuOpenReplay: a replay file
    QAction* clipboardReplayItem = nullptr; // mnuClipboardReplay: a replay's text
    QAction* showLandingItem = nullptr;     // mnuShowLanding: checkable
    QAction* highContrastItem = nullptr;    // mnuHighContrast: checkable
    // The Zoom submenu is made when the Game menu first opens (buildZoomMenu).
    QMenu* zoomMenu = nullptr;                          // mnuZoom: "&Zoom"
    QAction* zoomInItem = nullptr;                      // mnuZoomIn
    QAction* zoomOutItem = nullptr;                     // mnuZoomOut
    std::array<QAction*, ZoomSteps.size()> zoomItems{}; // mnuZoom100 ... mnuZoom300: checkable
    QAction* exitItem = nullptr;                        // mnuExit
    QAction* howToPlayItem = nullptr;                   // mnuHow
    QAction* aboutItem = nullptr;                       // mnuAbout
    QMenu* musicMenu = nullptr;                         // mnuMusic
    std::array<QAction*, MusicItemCount> musicItems{};  // mnuSound00 ... mnuSound25

    // Builds the design on `window` and fills the pointers above; the lower area follows at its
    // first use. Pictures other than the ball templates are left to their owners, which draw
    // them when they are first seen.
    void setupUi(QMainWindow* window);
    // Only the play area (the background, the board, the status panel, the preview and the ball
    // templates) in `area`, which becomes the client: for a window that shows a game as this one
    // draws it. The menus' pointers stay null, and such a design has no lower area.
    void setupBoard(QWidget* area);

    // The lower area of a design that setupUi built: its notes and controls are made in the
    // background panel the first time this is called, in the language spoken then, and
    // `lowerAreaMade` is told. Everything that touches them comes through here, so a start pays
    // nothing for what only a finished game shows.
    const LowerArea& lowerArea() const;
    // Whether the lower area has been made yet.
    [[nodiscard]] bool hasLowerArea() const { return madeLowerArea.has_value(); }
    // Told once, when the lower area has just been made.
    std::function<void(const LowerArea&)> lowerAreaMade;

    // The Zoom submenu of the Game menu, after High Contrast, made once with the step shown
    // checked.
    void buildZoomMenu(int checkedPercent);

    // The Game menu's replay items, after Statistics..., made once.
    void buildReplayItems();

private:
    // Made on first use; the design is the same whether or not it has been made yet.
    mutable std::optional<LowerArea> madeLowerArea;
    bool hasLowerAreaPlace = false; // setupUi's design, not setupBoard's alone
};

} // namespace orbolith
