#pragma once

// The replay window: a finished (or kept) game shown again move by move, with the board, the
// preview and the status labels drawn as the game window draws them (the same design's play
// area and BoardView). Play and pause (Space), a step back and forward (the arrows), the start and
// the end (Home, End), and the speed of play; the move shown and the result the game reaches are
// told under the board. It follows the game window's zoom and high contrast. The game window
// makes it at its first showing and lends it the replays, which the rules have accepted.

#include "forms/BoardView.h"
#include "forms/GameWindowDesign.h"
#include "forms/ReplayTimeline.h"
#include "forms/WindowZoom.h"
#include "rules/Replay.h"

#include <QWidget>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class QTimer;

namespace orbolith {

// The speeds of play, in percent of the base pace of one move in ReplayStepMs.
inline constexpr std::array<int, 4> ReplaySpeeds = {50, 100, 200, 400};
inline constexpr int ReplayStepMs = 600;

class ReplayWindow : public QWidget {
    Q_OBJECT

public:
    explicit ReplayWindow(QWidget* parent = nullptr);
    ~ReplayWindow() override;

    ReplayWindow(const ReplayWindow&) = delete;
    ReplayWindow& operator=(const ReplayWindow&) = delete;

    // Shows `replay` from its start, paused. It must be one that checkReplay accepted.
    void watch(const Replay& replay);

    // The window at the game window's zoom (percent) and in its high contrast.
    void setZoom(int percent);
    void setHighContrast(bool on);

    [[nodiscard]] std::size_t shownMove() const { return shown; }
    [[nodiscard]] std::size_t moveCount() const;
    [[nodiscard]] bool playing() const;
    // The time between two moves at the speed chosen, in milliseconds.
    [[nodiscard]] int stepInterval() const;

public Q_SLOTS:
    void playOrPause();
    void stepBack();
    void stepForward();
    void jumpToStart();
    void jumpToEnd();
    // One of ReplaySpeeds, by its index.
    void chooseSpeed(int index);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void buildControls();
    void showPosition(std::size_t played);
    void showPlayState();
    void showReplayTexts();
    void showMoveText();
    void showSpeedNames();
    void fitSpeedList();
    void drawBackground();
    void pause();

    GameWindowDesign design; // the play area only (setupBoard)
    GameState game;          // the position shown, drawn by `board`
    std::unique_ptr<BoardView> board;
    std::optional<ReplayTimeline> timeline;
    std::size_t shown = 0;
    std::optional<std::int32_t> shownDay; // the replay's, for the texts made of it
    ReplayResult shownResult;
    WindowZoom controlsZoom;
    int zoom = 100;

    // The controls under the board (owned by the window).
    QWidget* controlsPanel = nullptr;     // pnlControls
    QPushButton* startButton = nullptr;   // cmdStart
    QPushButton* backButton = nullptr;    // cmdBack
    QPushButton* playButton = nullptr;    // cmdPlay
    QPushButton* forwardButton = nullptr; // cmdForward
    QPushButton* endButton = nullptr;     // cmdEnd
    QComboBox* speedList = nullptr;       // cboSpeed
    QLabel* moveLabel = nullptr;          // lblMove
    QLabel* resultLabel = nullptr;        // lblResult
    QTimer* playTimer = nullptr;          // tmrPlay
};

} // namespace orbolith
