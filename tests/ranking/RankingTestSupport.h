#pragma once

// Temporary folders, codes and entries for the ranking's tests.

#include "ranking/RankingStore.h"
#include "validation/ValidationCode.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

namespace orbolith::ranking::testing {

// A fresh folder, removed with everything in it when the object goes.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ranking-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string{};
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A code for the result, made by the game's code maker; codes of one result differ in their
// filler letters, as the game's would.
inline std::string codeFor(int score, int level, int piecesLeft) {
    static Random fillers(7);
    return makeValidationCode(score, level, piecesLeft, 2.06F, fillers);
}

// The entry the server would make of `code` for `name`.
inline NewEntry entryFor(const std::string& code, const std::string& name) {
    const ValidationCheck check = checkValidationCode(code);
    return {code, name, check.score, check.level, check.piecesLeft, check.version};
}

// Adds one entry, as a submission does.
inline AddResult addOne(RankingStore& store, const NewEntry& e) {
    return store.addEntries(std::span(&e, 1), "2026-03-01T00:00:00Z").at(0);
}

// The names of a page of leaders, checking that its ranks count from 1.
inline std::vector<std::string> namesOf(const std::vector<RankedEntry>& page) {
    std::vector<std::string> names;
    for (const RankedEntry& r : page) {
        EXPECT_EQ(r.rank, static_cast<std::int64_t>(names.size()) + 1) << r.entry.name;
        names.push_back(r.entry.name);
    }
    return names;
}

// The whole file's bytes.
inline std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A base for the tests' stand-in stores of entries: they keep no games, and say so when asked.
class StoreWithoutGames : public RankingStore {
public:
    std::vector<GameAddResult> addGames(std::span<const NewGame>, std::string_view) override {
        throw noGames();
    }
    std::vector<RankedGame> gameLeaders(std::int64_t, int) override { throw noGames(); }
    std::optional<StoredGame> gameById(std::int64_t) override { throw noGames(); }
    std::vector<StoredGame> dailyGames(std::int32_t, std::string_view) override { throw noGames(); }
    std::int64_t gameRankOf(const StoredGame&) override { throw noGames(); }
    std::int64_t gameCount() override { throw noGames(); }
    GameHideResult setGameHidden(std::int64_t, bool) override { throw noGames(); }

private:
    static StoreError noGames() {
        return StoreError(StoreError::Kind::Unavailable, "this stand-in keeps no games");
    }
};

// The JSON id of an API answer, or -1.
inline long long idIn(const std::string& body) {
    const auto at = body.find("\"id\":");
    return at == std::string::npos ? -1 : std::stoll(body.substr(at + 5));
}

} // namespace orbolith::ranking::testing
