#pragma once

// Helpers for driving the real game window in tests: clicks through the window system's hit
// testing, keys to the focused control, waiting on outcomes, and answering modal boxes.

#include "forms/AboutWindow.h"
#include "forms/GameWindow.h"
#include "forms/HighScoreWindow.h"
#include "platform/Application.h"
#include "platform/Widgets.h"
#include "scores/SettingsAccess.h"
#include "scores/SettingsStore.h"
#include "session/GameSession.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace orbolith::testing {

// A board where only the top-left 2 x 2 square is free: the square piece fits there, and after
// it nothing fits anywhere.
inline const std::vector<std::string_view> AllStonesButTopLeftSquare = {
    "..SSSSSS", "..SSSSSS", "SSSSSSSS", "SSSSSSSS", "SSSSSSSS", "SSSSSSSS", "SSSSSSSS", "SSSSSSSS",
};

// A board where the square piece anchored on (1, 1) completes the top-left 3 x 3 block.
inline const std::vector<std::string_view> OneSquareShortOfABlock = {
    "XXX.....", "X.......", "X.......", "........", "........", "........", "........", "........",
};

// The control of `window` with that object name; a missing one fails the test and names it.
template <typename T>
T* findControl(const QObject& window, const QString& name) {
    T* found = window.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
}

// Waits, running the event loop, until the condition holds or the time runs out.
inline bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 10000) {
    return QTest::qWaitFor(condition, timeoutMs);
}

// Answers modal boxes while it lives: each message box is noted and closed with OK; any other
// modal window is noted and accepted too.
class ModalAnswerer {
public:
    struct Seen {
        QString title;
        QString text;
    };

    ModalAnswerer() {
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [this] { answer(); });
        timer.start();
    }

    [[nodiscard]] const std::vector<Seen>& seen() const { return boxes; }

private:
    void answer() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible()) {
            return;
        }
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            boxes.push_back({box->windowTitle(), box->text()});
            box->accept();
        } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            boxes.push_back({dialog->windowTitle(), QString()});
            dialog->accept();
        }
    }

    QTimer timer;
    std::vector<Seen> boxes;
};

// The three windows as the program creates them, with the game window shown.
class GameWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(storeFolder.isValid());
        {
            SettingsStore seed = openStore(storePath());
            seedStore(seed);
        }
        settings = std::make_unique<SettingsAccess>(
            StoreFile{storePath(), true}, [](const std::string& message) {
                showMessageBox(nullptr, QString::fromStdString(message),
                               QStringLiteral("Orbolith"));
            });
        MusicPlayer::Options music;
        music.output = MusicPlayer::Output::Pulled;
        gameSession = std::make_unique<GameSession>(
            *settings, TrackLibrary(QStringList{musicFolder.path()}), music);
        gameWindow = std::make_unique<GameWindow>(*gameSession);
        aboutWindow = std::make_unique<AboutWindow>(gameWindow.get());
        highScoreWindow =
            std::make_unique<HighScoreWindow>(gameSession->records(), gameWindow.get());
        gameWindow->setAboutWindow(aboutWindow.get());
        gameWindow->setHighsWindow(highScoreWindow.get());
        gameWindow->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(gameWindow.get()));
        gameWindow->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(gameWindow.get()));
    }

    void TearDown() override {
        highScoreWindow.reset();
        aboutWindow.reset();
        gameWindow.reset();
        gameSession.reset();
        settings.reset();
    }

    // The settings file of the test's own: what the store holds before the window is created.
    virtual void seedStore(SettingsStore& /*store*/) {}
    [[nodiscard]] std::filesystem::path storePath() const {
        return QFile::encodeName(storeFolder.filePath(QStringLiteral("registry.db"))).toStdString();
    }

    // The window keeps its settings and finds its music in the test's own folders, and its
    // player's sound goes nowhere.
    GameSession& session() { return *gameSession; }
    GameState& game() { return gameSession->rulesForSetup(); }

    // One of the session's four timers, by its design name.
    QTimer* timer(const char* name) const {
        auto* found = gameSession->findChild<QTimer*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Runs the running animation or level transition to its end, a tick at a time, without
    // waiting on the clock: what the timers would do, in the order they would do it.
    void finishTurn() {
        for (int ticks = 0; gameSession->isBusy() && ticks < 100; ++ticks) {
            if (timer("Timer1")->isActive()) {
                gameSession->Timer1Timer();
            } else if (timer("tmrEndLevel")->isActive()) {
                gameSession->tmrEndLevelTimer();
            } else if (timer("tmrClear")->isActive()) {
                gameSession->tmrClearTimer();
            }
        }
        ASSERT_FALSE(gameSession->isBusy()) << "the turn ends within 100 ticks";
    }

    template <typename T>
    T* control(const QString& name) const {
        return findControl<T>(*gameWindow, name);
    }

    QString labelText(const QString& name) const { return control<QLabel>(name)->text(); }

    // Puts the given shape, in its first orientation, up as the current piece and shows it.
    void givePiece(int shape) {
        game().piece.shapeBase = static_cast<std::int16_t>(shape * 4);
        game().piece.rotation = 3;
        rotatePiece(game().piece);
        gameWindow->boardView().showNextPiece();
    }

    // Sets the board from eight rows: 'X' ball, 'S' stone, '.' empty; and repaints it.
    void setBoard(const std::vector<std::string_view>& rows) {
        for (int row = 0; row < BoardSize; ++row) {
            for (int col = 0; col < BoardSize; ++col) {
                const char cell = rows[row][col];
                game().board.cells[col][row] = cell == 'X'   ? CellBall
                                               : cell == 'S' ? CellStone
                                                             : CellEmpty;
            }
        }
        gameWindow->boardView().repaintBoard();
    }

    // Where a widget's centre (or the given point in it) lies in the game window.
    QPoint pointOf(const QWidget* widget, QPoint inWidget = {-1, -1}) const {
        const QPoint local = inWidget.x() < 0 ? widget->rect().center() : inWidget;
        return widget->mapTo(gameWindow.get(), local);
    }

    // A press and release of the button over the cell, through the window's own hit testing.
    void clickCell(int col, int row, Qt::MouseButton button = Qt::LeftButton) {
        clickAt(pointOf(gameWindow->boardView().cellView(col, row)), button);
    }

    // The pointer onto the status panel, away from the board and its landing preview.
    void movePointerOffTheBoard() {
        QTest::mouseMove(gameWindow->windowHandle(),
                         pointOf(control<QWidget>(QStringLiteral("Panel67"))));
    }

    void clickAt(QPoint inWindow, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(gameWindow->windowHandle(), button, {}, inWindow);
    }

    // A key press to whatever holds the focus, as the keyboard sends it.
    void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(gameWindow->windowHandle(), key, modifiers);
    }

    QTemporaryDir storeFolder;
    QTemporaryDir musicFolder;
    std::unique_ptr<SettingsAccess> settings;
    std::unique_ptr<GameSession> gameSession;
    std::unique_ptr<GameWindow> gameWindow;
    std::unique_ptr<AboutWindow> aboutWindow;
    std::unique_ptr<HighScoreWindow> highScoreWindow;
};

} // namespace orbolith::testing
