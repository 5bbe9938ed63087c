// The real high-score window against a store file on Qt's headless platform: one showing (its
// store handle opened, everything read, the labels filled) and one accepted close (position and
// eight names saved, the handle closed), in time and in durable commits (syncs of the file).
// Run: build/bench/scores/orbolith-bench-highs-window

#include "SyncCounter.h"

#include "forms/HighScoreWindow.h"
#include "scores/SettingsAccess.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using namespace orbolith;
namespace fs = std::filesystem;

fs::path makeFolder() {
    std::string pattern = (fs::temp_directory_path() / "orbolith-bench-XXXXXX").string();
    return mkdtemp(pattern.data()) != nullptr ? fs::path(pattern) : fs::temp_directory_path();
}

void ShowAndCloseHighScores(benchmark::State& state) {
    testing::installSyncCounter();
    const fs::path folder = makeFolder();
    {
        SettingsAccess settings({folder / "registry.db", false}, nullptr);
        RecordBook records(settings, nullptr);
        HighScoreWindow window(records);
        // The first showing writes the defaults; the loop measures the later ones.
        window.show();
        window.close();
        std::uint64_t showSyncs = 0;
        std::uint64_t closeSyncs = 0;
        double closeSeconds = 0;
        for (auto _ : state) {
            const std::uint64_t before = testing::databaseSyncs();
            window.show();
            const std::uint64_t shown = testing::databaseSyncs();
            state.PauseTiming();
            showSyncs += shown - before;
            window.move(window.x() + 1, window.y()); // so the close has something new to save
            const auto closing = std::chrono::steady_clock::now();
            window.close();
            closeSeconds +=
                std::chrono::duration<double>(std::chrono::steady_clock::now() - closing).count();
            closeSyncs += testing::databaseSyncs() - shown;
            state.ResumeTiming();
        }
        const auto perShowing = [&](double total) {
            return benchmark::Counter(total, benchmark::Counter::kAvgIterations);
        };
        state.counters["show_commits"] = perShowing(static_cast<double>(showSyncs));
        state.counters["close_commits"] = perShowing(static_cast<double>(closeSyncs));
        state.counters["close_us"] = perShowing(closeSeconds * 1e6);
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}
BENCHMARK(ShowAndCloseHighScores)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
