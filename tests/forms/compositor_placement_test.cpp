// Where the window system places the windows (a Wayland compositor), the game window, the
// high-score window and the statistics window neither apply their stored places nor overwrite
// them at the close; where the program places them, the same steps apply and store them. The
// windows run on the offscreen platform, which lets the program place them, so the tests take
// the windows as placed by the window system through WindowSystemPlacesWindows.

#include "WindowTestSupport.h"

#include "StoreTestSupport.h"

#include "forms/StatisticsWindow.h"
#include "scores/SettingsValues.h"
#include "session/RecordBook.h"

#include <optional>

namespace orbolith::testing {
namespace {

const QPoint StoredCorner(200, 120);
const QPoint WhereTheWindowSystemPutIt(300, 310);

// The settings file with one window's stored place, and that window shown, moved and closed.
class StoredPlaces : public ::testing::Test {
public: // the table below names the runs
    void seedPlace(PositionNames names) {
        SettingsStore seed = openStore(file);
        seed.writeInteger(names.top, StoredCorner.y());
        seed.writeInteger(names.left, StoredCorner.x());
    }

    // Shows the window, notes where it opened, moves it and closes it.
    QPoint showMoveAndClose(QWidget& window) {
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        const QPoint opened = window.pos();
        window.move(WhereTheWindowSystemPutIt);
        window.close();
        return opened;
    }

    QPoint runGameWindow() {
        MusicPlayer::Options music;
        music.output = MusicPlayer::Output::Pulled;
        GameSession session(settings, TrackLibrary(QStringList{}), music);
        GameWindow window(session);
        return showMoveAndClose(window);
    }
    QPoint runHighScoreWindow() {
        HighScoreWindow window(records);
        return showMoveAndClose(window);
    }
    QPoint runStatisticsWindow() {
        StatisticsWindow window(records);
        window.setProfiles({"A", "B", "C", "D", "E", "F", "G", "H"}, 0);
        return showMoveAndClose(window);
    }

    [[nodiscard]] std::optional<QPoint> storedCorner(PositionNames names) const {
        const StoreContents stored = readContents(file);
        const auto top = stored.find(std::string(names.top));
        const auto left = stored.find(std::string(names.left));
        if (top == stored.end() || left == stored.end() || !top->second.starts_with("int:") ||
            !left->second.starts_with("int:")) {
            return std::nullopt;
        }
        return QPoint(std::stoi(left->second.substr(4)), std::stoi(top->second.substr(4)));
    }

    TempFolder folder;
    fs::path file = folder / "registry.db";
    SettingsAccess settings{{file, false}, [](const std::string&) {}};
    RecordBook records{settings, nullptr};
};

struct PlacedWindow {
    const char* name;
    PositionNames names;
    QPoint (StoredPlaces::*run)();
};

const PlacedWindow PlacedWindows[] = {
    {"the game window", MainWindowPosition, &StoredPlaces::runGameWindow},
    {"the high-score window", HighsWindowPosition, &StoredPlaces::runHighScoreWindow},
    {"the statistics window", StatisticsWindowPosition, &StoredPlaces::runStatisticsWindow},
};

TEST_F(StoredPlaces, whereTheWindowSystemPlacesWindowsTheStoredPlacesStayUnusedAndUntouched) {
    const WindowSystemPlacesWindows compositor;
    ASSERT_FALSE(programPlacesWindows());
    for (const auto& [name, names, run] : PlacedWindows) {
        seedPlace(names);
        EXPECT_NE((this->*run)(), StoredCorner) << name << ": the stored place was applied";
        EXPECT_EQ(storedCorner(names), StoredCorner) << name << ": the stored place changed";
    }
}

TEST_F(StoredPlaces, whereTheProgramPlacesWindowsTheyOpenAtTheStoredPlaceAndStoreTheirClose) {
    ASSERT_TRUE(programPlacesWindows());
    for (const auto& [name, names, run] : PlacedWindows) {
        seedPlace(names);
        EXPECT_EQ((this->*run)(), StoredCorner) << name;
        EXPECT_EQ(storedCorner(names), WhereTheWindowSystemPutIt) << name;
    }
}

} // namespace
} // namespace orbolith::testing
