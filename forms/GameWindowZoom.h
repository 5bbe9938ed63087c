#pragma once

// The game window's zoom: Ctrl++ (or Ctrl+=), Ctrl+- and Ctrl+0, the Game menu's Zoom submenu
// (made when the Game menu first opens) with the steps that do not fit greyed out, and the step
// shown: the one chosen, or the largest up to it at which the window in play fits on its screen's
// available area. At that step it puts the window's controls, fonts and bevels (WindowZoom) and
// everything else the game shows (ApplicationZoom); the session keeps the choice, and the window
// draws its pictures and sets its size when told.

#include "forms/WindowZoom.h"
#include "forms/ZoomStyle.h"
#include "scores/SettingsValues.h"

#include <Qt>

#include <functional>

class QMainWindow;

namespace orbolith {

class GameSession;
struct GameWindowDesign;

class GameWindowZoom {
public:
    // Told the new step, and whether it went down, once the controls stand at it.
    using Zoomed = std::function<void(int percent, bool down)>;

    // `window`, its `design` and `session` must outlive this.
    GameWindowZoom(QMainWindow& window, GameWindowDesign& design, GameSession& session,
                   Zoomed zoomed);

    // The zoom the window is shown at, in percent.
    [[nodiscard]] int shown() const { return shownPercent; }
    // Ctrl++ (or Ctrl+=), Ctrl+- and Ctrl+0, at any time: whether the key was one of them. A
    // step whose window would not fit on the screen is not taken.
    bool handleKey(int key, Qt::KeyboardModifiers held);
    // The Zoom submenu, made when the Game menu first opens.
    void buildMenu();
    // The window at the zoom chosen, or the largest step up to it that fits on the screen.
    void show(int chosen);
    // A restored position that leaves the zoomed window sticking out of its screen's available
    // area: moved in just enough (before the first showing, when the position is the frame's).
    void keepFrameOnScreen();

private:
    // A step chosen in the menu (Ctrl+0 for 100 %), or a step in or out.
    void chooseStep(int percent);
    void step(int direction);
    void enableFittingSteps();
    // Whether the window in play at the zoom fits in its screen's available area, frame included.
    [[nodiscard]] bool fitsScreen(int percent) const;
    [[nodiscard]] int menuBarHeightAt(int percent) const;

    QMainWindow& window;
    GameWindowDesign& design;
    GameSession& session;
    Zoomed zoomed;
    WindowZoom controls;
    ApplicationZoom application; // menus, message boxes and the other windows
    int shownPercent = UnzoomedPercent;
};

} // namespace orbolith
