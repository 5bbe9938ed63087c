// Moving the pointer over the board of the real game window: each move goes through the window
// system's hit testing to the cell it enters, the landing preview is asked of the rules, and the
// window repaints what changed before the next move. Reports the time per move (goal: well under
// 0.2 ms) and how many pixels of the board each move repaints on average.
// Run: build/bench/forms/orbolith-bench-pointer-moves

#include "forms/GameWindow.h"
#include "platform/Application.h"
#include "platform/Widgets.h"
#include "scores/SettingsAccess.h"
#include "session/GameSession.h"

#include <QApplication>
#include <QPaintEvent>
#include <QTest>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace orbolith;

// Adds up the area of the regions the board's overlay is asked to paint.
class PaintedArea : public QObject {
public:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            for (const QRect& rect : static_cast<QPaintEvent*>(event)->region()) {
                pixels += static_cast<double>(rect.width()) * rect.height();
            }
        }
        return false;
    }
    double pixels = 0;
};

void MovePointerOverTheBoard(benchmark::State& state, bool showLanding) {
    SettingsAccess settings(StoreFile{}, nullptr);
    MusicPlayer::Options music;
    music.output = MusicPlayer::Output::Pulled;
    GameSession session(settings, TrackLibrary(QStringList{}), music);
    GameWindow window(session);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        state.SkipWithError("the window was not shown");
        return;
    }
    session.setPreference(Preference::ShowLanding, showLanding ? 1 : 0);
    // A board with a few balls, so that some cells refuse and some complete squares.
    GameState& game = session.rulesForSetup();
    for (const auto& [col, row] : {std::pair{0, 0}, {1, 0}, {2, 0}, {0, 1}, {0, 2}, {5, 5}}) {
        game.board.cells[col][row] = CellBall;
    }
    window.boardView().repaintBoard();

    // A walk over every cell, row by row, as a pointer sweeping the board.
    std::vector<QPoint> points;
    for (int row = 0; row < BoardSize; ++row) {
        for (int col = 0; col < BoardSize; ++col) {
            const QWidget* cell = window.boardView().cellView(col, row);
            points.push_back(cell->mapTo(&window, cell->rect().center()));
        }
    }
    PaintedArea painted;
    window.findChild<QWidget*>(QStringLiteral("boardOverlay"))->installEventFilter(&painted);
    std::size_t next = 0;
    std::int64_t moves = 0;
    for (auto _ : state) {
        QTest::mouseMove(window.windowHandle(), points[next]);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        QApplication::processEvents();
        next = (next + 1) % points.size();
        ++moves;
    }
    state.counters["painted_px_per_move"] =
        benchmark::Counter(painted.pixels / static_cast<double>(moves));
}

void MoveWithLandingPreview(benchmark::State& state) {
    MovePointerOverTheBoard(state, true);
}
void MoveWithoutLandingPreview(benchmark::State& state) {
    MovePointerOverTheBoard(state, false);
}
BENCHMARK(MoveWithLandingPreview)->Unit(benchmark::kMicrosecond);
BENCHMARK(MoveWithoutLandingPreview)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
