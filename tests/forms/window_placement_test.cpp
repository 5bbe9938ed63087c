// The rules of where a window may stand: a restored place must leave the title bar on some
// screen's available area, and a window grown downwards moves up only as far as it must.

#include "platform/WindowPlacement.h"

#include <gtest/gtest.h>

namespace orbolith::testing {
namespace {

// Two screens side by side; the left one has a panel along its top.
const QList<QRect> TwoScreens = {QRect(0, 30, 1024, 738), QRect(1024, 0, 1280, 1024)};

TEST(WindowPlacement, aTitleBarMustLieWhollyOnOneScreensAvailableArea) {
    const struct {
        const char* name;
        QPoint corner;
        bool reachable;
    } cases[] = {
        {"inside the first screen", {100, 100}, true},
        {"at the first area's top-left corner", {0, 30}, true},
        {"under the panel", {100, 10}, false},
        {"above every screen", {100, -3000}, false},
        {"left of every screen", {-1, 100}, false},
        {"right edge of the first screen, onto the second", {800, 100}, false},
        {"inside the second screen, above the first's area", {1100, 0}, true},
        {"below the second screen", {1100, 1010}, false},
        {"far off", {32767, 32767}, false},
    };
    for (const auto& [name, corner, reachable] : cases) {
        EXPECT_EQ(titleBarReachable(titleBarAt(corner, 362, 20), TwoScreens), reachable) << name;
    }
    EXPECT_FALSE(titleBarReachable(titleBarAt({100, 100}, 362, 20), {})) << "no screen at all";
}

TEST(WindowPlacement, aGrownFrameKeepsItsCornerOrMovesUpJustEnough) {
    const QRect area(0, 30, 1024, 738); // bottom edge at 767
    const struct {
        const char* name;
        QRect frame;
        QPoint corner;
    } cases[] = {
        {"fits", {50, 100, 362, 472}, {50, 100}},
        {"ends on the last row", {50, 296, 362, 472}, {50, 296}},
        {"one row too low", {50, 297, 362, 472}, {50, 296}},
        {"far below", {50, 700, 362, 472}, {50, 296}},
        {"taller than the area", {50, 100, 362, 900}, {50, 30}},
        {"left as it is sideways", {-40, 500, 362, 472}, {-40, 296}},
    };
    for (const auto& [name, frame, corner] : cases) {
        EXPECT_EQ(cornerKeepingOnScreen(frame, area), corner) << name;
    }
}

} // namespace
} // namespace orbolith::testing
