#pragma once

// The statistics window (Game > Statistics...): one profile's finished games at a glance, from
// the history in the settings file: how many, the best, average and median score, the highest
// level reached, and the chart of every score with the best so far. It opens on the profile
// logged in; the list at its top shows any of the eight. Its controls are built at its first
// showing, and each showing reads the history afresh. Esc or Close closes it, and it reopens
// where it was closed.

#include "platform/WindowPlacement.h"
#include "scores/GameHistory.h"
#include "scores/SettingsValues.h"

#include <QDialog>

#include <array>
#include <optional>
#include <string>

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class QWidget;

namespace orbolith {

class GameListModel;
class RecordBook;
class ScoreChart;

class StatisticsWindow : public QDialog {
    Q_OBJECT

public:
    // `records` are the session's, lent by the game window; they must outlive the window.
    explicit StatisticsWindow(RecordBook& records, QWidget* parent = nullptr);
    ~StatisticsWindow() override;

    StatisticsWindow(const StatisticsWindow&) = delete;
    StatisticsWindow& operator=(const StatisticsWindow&) = delete;

    // What the game window hands over before each showing: the eight names and the profile to
    // show first.
    void setProfiles(const std::array<std::string, ProfileSlots>& names, int profile);

    // Shows the window at the game window's zoom (percent) from its next showing: its text, its
    // chart's lines and its first size scaled, never larger than its screen.
    void setZoom(int percent);

    // Reads the profile's games and shows their figures.
    void showProfile(int profile);

    [[nodiscard]] int shownProfile() const { return shownUser; }
    [[nodiscard]] const HistoryFigures& figures() const { return shownFigures; }

    // Each showing reads the history and the window's place before the window reaches the
    // screen; the first also builds the controls.
    void setVisible(bool visible) override;
    // Every way out (Esc, Close, the title bar) keeps the window's place.
    void done(int result) override;
    void changeEvent(QEvent* event) override;

    // The replay's text of the game in the list's row `row` (newest first); empty when it has
    // none.
    [[nodiscard]] QString replayOfListedGame(int row) const;

Q_SIGNALS:
    // "Watch" on a game of the list: its replay, to be shown in the replay window.
    void watchReplayRequested(const QString& replayText);

private:
    void buildControls();
    void buildGameList(QLayout* layout, QPushButton* gamesButton);
    void showGameButtons();
    void showAccessibleNames();
    void fitGameColumns();
    [[nodiscard]] int chosenGame() const;
    [[nodiscard]] QString chosenReplay() const;
    void showZoom();
    void showFiguresOf(const GameHistory& history);

    RecordBook& records;
    std::array<std::string, ProfileSlots> names;
    int shownUser = 0;
    HistoryFigures shownFigures;
    FramePlacement placement;
    bool showing = false;
    int zoom = 100;             // asked for by the game window
    int zoomShown = 100;        // the window's zoom now
    bool columnsFitted = false; // the list's columns widened for a language

    // The controls, made at the first showing (owned by the window).
    QComboBox* profileList = nullptr;   // cboProfile
    QWidget* figuresPanel = nullptr;    // pnlFigures
    QLabel* playedLabel = nullptr;      // lblPlayed
    QLabel* bestLabel = nullptr;        // lblBest
    QLabel* averageLabel = nullptr;     // lblAverage
    QLabel* medianLabel = nullptr;      // lblMedian
    QLabel* levelLabel = nullptr;       // lblLevel
    QLabel* emptyLabel = nullptr;       // lblEmpty
    QLabel* unreadableLabel = nullptr;  // lblUnreadable
    ScoreChart* chart = nullptr;        // chtScores
    QPushButton* closeButton = nullptr; // cmdClose
    // The list of games, shown by the Games button (cmdGames).
    QWidget* gamesPanel = nullptr;      // pnlGames
    QTableView* gameList = nullptr;     // lstGames
    GameListModel* gameRows = nullptr;  // its rows
    QPushButton* watchButton = nullptr; // cmdWatch
    QPushButton* copyButton = nullptr;  // cmdCopyReplay
    QPushButton* sendButton = nullptr;  // cmdSendGame
};

} // namespace orbolith
