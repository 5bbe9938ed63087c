#pragma once

// What the store benchmarks share: a settings file in a fresh temporary folder, removed
// afterwards, and the durable commits (syncs of the database file) a benchmark made, reported per
// repetition.

#include "SyncCounter.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace orbolith::bench {

class BenchFile {
public:
    BenchFile() {
        namespace fs = std::filesystem;
        std::string pattern = (fs::temp_directory_path() / "orbolith-bench-XXXXXX").string();
        folder = mkdtemp(pattern.data()) != nullptr ? fs::path(pattern) : fs::temp_directory_path();
        file = folder / "registry.db";
    }
    ~BenchFile() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    BenchFile(const BenchFile&) = delete;
    BenchFile& operator=(const BenchFile&) = delete;

    std::filesystem::path folder;
    std::filesystem::path file; // registry.db in the folder, not made yet
};

// The commits made since `syncsBefore` (testing::databaseSyncs()), per repetition.
inline void reportCommits(benchmark::State& state, std::uint64_t syncsBefore) {
    state.counters["commits"] =
        benchmark::Counter(static_cast<double>(testing::databaseSyncs() - syncsBefore),
                           benchmark::Counter::kAvgIterations);
}

} // namespace orbolith::bench
