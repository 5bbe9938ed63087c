#include "forms/GameWindowZoom.h"

#include "forms/GameWindowDesign.h"
#include "platform/Fonts.h"
#include "platform/Widgets.h"
#include "platform/WindowPlacement.h"
#include "session/GameSession.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

#include <algorithm>
#include <utility>

namespace orbolith {

GameWindowZoom::GameWindowZoom(QMainWindow& gameWindow, GameWindowDesign& controlsDesign,
                               GameSession& gameSession, Zoomed onZoomed)
    : window(gameWindow), design(controlsDesign), session(gameSession),
      zoomed(std::move(onZoomed)) {}

bool GameWindowZoom::handleKey(int key, Qt::KeyboardModifiers held) {
    // Shift is left out: "+" needs it on many layouts, and "=" on the same key does not.
    if ((held & ~Qt::ShiftModifier) != Qt::ControlModifier) {
        return false;
    }
    switch (key) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        step(1);
        return true;
    case Qt::Key_Minus:
        step(-1);
        return true;
    case Qt::Key_0:
        chooseStep(UnzoomedPercent);
        return true;
    default:
        return false;
    }
}

void GameWindowZoom::keepFrameOnScreen() {
    // Before the first showing the window's position is its frame's corner.
    const QRect area = window.screen()->availableGeometry();
    const QSize frame = window.size().grownBy(expectedFrameMargins(window));
    const QPoint corner(std::clamp(window.x(), area.left(),
                                   std::max(area.left(), area.right() + 1 - frame.width())),
                        std::clamp(window.y(), area.top(),
                                   std::max(area.top(), area.bottom() + 1 - frame.height())));
    if (corner != window.pos()) {
        window.move(corner);
    }
}

void GameWindowZoom::chooseStep(int percent) {
    if (fitsScreen(percent)) {
        session.setPreference(Preference::Zoom, percent);
    } else {
        show(shownPercent); // the check mark back on the step shown
    }
}

void GameWindowZoom::step(int direction) {
    const auto shownStep = std::ranges::find(ZoomSteps, shownPercent);
    const auto next = shownStep - ZoomSteps.begin() + direction;
    if (next < 0 || next >= static_cast<std::ptrdiff_t>(ZoomSteps.size())) {
        return;
    }
    const int percent = ZoomSteps[static_cast<std::size_t>(next)];
    if (fitsScreen(percent)) {
        session.setPreference(Preference::Zoom, percent);
    }
}

void GameWindowZoom::buildMenu() {
    if (design.zoomMenu != nullptr) {
        return;
    }
    design.buildZoomMenu(shownPercent);
    design.zoomMenu->setFont(design.gameMenu->font());
    enableFittingSteps();
    QObject::connect(design.zoomMenu, &QMenu::aboutToShow, &window,
                     [this] { enableFittingSteps(); });
    QObject::connect(design.zoomInItem, &QAction::triggered, &window, [this] { step(1); });
    QObject::connect(design.zoomOutItem, &QAction::triggered, &window, [this] { step(-1); });
    for (std::size_t i = 0; i < ZoomSteps.size(); ++i) {
        QObject::connect(design.zoomItems[i], &QAction::triggered, &window,
                         [this, percent = ZoomSteps[i]] { chooseStep(percent); });
    }
}

void GameWindowZoom::enableFittingSteps() {
    for (std::size_t i = 0; i < ZoomSteps.size(); ++i) {
        design.zoomItems[i]->setEnabled(fitsScreen(ZoomSteps[i]));
    }
    // At either end there is no step to take; the keys do nothing there.
    const auto shownStep = std::ranges::find(ZoomSteps, shownPercent);
    design.zoomInItem->setEnabled(shownStep + 1 < ZoomSteps.end() && fitsScreen(*(shownStep + 1)));
    design.zoomOutItem->setEnabled(shownStep != ZoomSteps.begin());
}

void GameWindowZoom::show(int chosen) {
    int percent = UnzoomedPercent;
    for (const int zoomStep : ZoomSteps) {
        if (zoomStep <= chosen && fitsScreen(zoomStep)) {
            percent = zoomStep;
        }
    }
    for (std::size_t i = 0; i < ZoomSteps.size(); ++i) {
        if (QAction* item = design.zoomItems[i]; item != nullptr) {
            item->setChecked(ZoomSteps[i] == percent);
        }
    }
    if (percent == shownPercent) {
        return; // at start: the window is made at 100 %, nothing to change
    }
    if (percent != UnzoomedPercent) {
        // Zoomed with the rest: the zoom notes the design the first time it leaves 100 %.
        design.lowerArea();
    }
    const bool down = percent < shownPercent;
    shownPercent = percent;
    application.apply(percent);
    controls.apply(window, *design.client, percent);
    if (design.zoomMenu != nullptr) {
        design.zoomMenu->setFont(design.gameMenu->font());
        enableFittingSteps();
    }
    zoomed(percent, down);
}

int GameWindowZoom::menuBarHeightAt(int percent) const {
    const QMenuBar* bar = window.menuBar();
    return bar->sizeHint().height() - bar->fontMetrics().height() +
           QFontMetrics(zoomedFont(windowFont(), percent)).height();
}

bool GameWindowZoom::fitsScreen(int percent) const {
    const QScreen* shownOn = window.screen();
    if (percent == UnzoomedPercent || shownOn == nullptr) {
        return true;
    }
    const QMargins frame = expectedFrameMargins(window);
    const QSize size(zoomedLength(ClientWidth, percent) + frame.left() + frame.right(),
                     zoomedLength(PlayClientHeight, percent) + menuBarHeightAt(percent) +
                         frame.top() + frame.bottom());
    const QRect area = shownOn->availableGeometry();
    return size.width() <= area.width() && size.height() <= area.height();
}

} // namespace orbolith
