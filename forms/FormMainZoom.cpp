// The game window's zoom: the keys and the Zoom submenu, the window and everything the game shows
// at the step chosen (or the largest that fits on the screen), and a zoomed window grown taller
// than its screen, scrolled, and back where it stood when the zoom goes down.

#include "forms/FormMain.h"

#include "forms/Pictures.h"
#include "platform/Fonts.h"
#include "platform/Widgets.h"
#include "scores/SettingsValues.h"
#include "session/GameSession.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QWindow>

#include <algorithm>

namespace orbolith {

bool TfrmMain::zoomOnKey(int key, Qt::KeyboardModifiers held) {
    // Shift is left out: "+" needs it on many layouts, and "=" on the same key does not.
    if ((held & ~Qt::ShiftModifier) != Qt::ControlModifier) {
        return false;
    }
    switch (key) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        stepZoom(1);
        return true;
    case Qt::Key_Minus:
        stepZoom(-1);
        return true;
    case Qt::Key_0:
        mnuZoomStepClick(UnzoomedPercent);
        return true;
    default:
        return false;
    }
}

void TfrmMain::keepZoomedFrameOnScreen() {
    // Before the first showing the window's position is its frame's corner.
    const QRect area = screen()->availableGeometry();
    const QSize frame = size().grownBy(expectedFrameMargins());
    const QPoint corner(
        std::clamp(x(), area.left(), std::max(area.left(), area.right() + 1 - frame.width())),
        std::clamp(y(), area.top(), std::max(area.top(), area.bottom() + 1 - frame.height())));
    if (corner != pos()) {
        move(corner);
    }
}

void TfrmMain::showClientScrolled(bool scrolled) {
    auto* view = qobject_cast<QScrollArea*>(centralWidget());
    if (scrolled == (view != nullptr)) {
        return;
    }
    QWidget* focused = focusWidget();
    if (scrolled) {
        view = new QScrollArea;
        view->setObjectName(QStringLiteral("scrClient"));
        view->setFrameShape(QFrame::NoFrame);
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        const bool filled = design.client->autoFillBackground();
        takeCentralWidget();
        view->setWidget(design.client);
        design.client->setAutoFillBackground(filled); // as designed: the panels fill it
        setCentralWidget(view);
    } else {
        view->takeWidget();
        setCentralWidget(design.client); // the scrolled view goes
        design.client->show();
    }
    if (focused != nullptr) {
        focused->setFocus();
    }
}

void TfrmMain::mnuZoomStepClick(int percent) {
    if (zoomFitsScreen(percent)) {
        session.setPreference(Preference::Zoom, percent);
    } else {
        showZoom(zoomShown); // the check mark back on the step shown
    }
}

void TfrmMain::stepZoom(int direction) {
    const auto shown = std::ranges::find(ZoomSteps, zoomShown);
    const auto next = shown - ZoomSteps.begin() + direction;
    if (next < 0 || next >= static_cast<std::ptrdiff_t>(ZoomSteps.size())) {
        return;
    }
    const int percent = ZoomSteps[static_cast<std::size_t>(next)];
    if (zoomFitsScreen(percent)) {
        session.setPreference(Preference::Zoom, percent);
    }
}

void TfrmMain::buildZoomMenu() {
    if (design.zoomMenu != nullptr) {
        return;
    }
    design.buildZoomMenu(zoomShown);
    design.zoomMenu->setFont(design.gameMenu->font());
    enableFittingZoomSteps();
    connect(design.zoomMenu, &QMenu::aboutToShow, this, &TfrmMain::enableFittingZoomSteps);
    connect(design.zoomInItem, &QAction::triggered, this, [this] { stepZoom(1); });
    connect(design.zoomOutItem, &QAction::triggered, this, [this] { stepZoom(-1); });
    for (std::size_t i = 0; i < ZoomSteps.size(); ++i) {
        connect(design.zoomItems[i], &QAction::triggered, this,
                [this, percent = ZoomSteps[i]] { mnuZoomStepClick(percent); });
    }
}

void TfrmMain::enableFittingZoomSteps() {
    for (std::size_t i = 0; i < ZoomSteps.size(); ++i) {
        design.zoomItems[i]->setEnabled(zoomFitsScreen(ZoomSteps[i]));
    }
    // At either end there is no step to take; the keys, handled by the window, do nothing there.
    const auto shown = std::ranges::find(ZoomSteps, zoomShown);
    design.zoomInItem->setEnabled(shown + 1 < ZoomSteps.end() && zoomFitsScreen(*(shown + 1)));
    design.zoomOutItem->setEnabled(shown != ZoomSteps.begin());
}

void TfrmMain::showZoom(int chosen) {
    if (!shownBefore) {
        return; // the first showing zooms the window, once it stands on its screen
    }
    int percent = UnzoomedPercent;
    for (const int step : ZoomSteps) {
        if (step <= chosen && zoomFitsScreen(step)) {
            percent = step;
        }
    }
    for (std::size_t i = 0; i < ZoomSteps.size(); ++i) {
        if (QAction* item = design.zoomItems[i]; item != nullptr) {
            item->setChecked(ZoomSteps[i] == percent);
        }
    }
    if (percent == zoomShown) {
        return; // at start: the window is made at 100 %, nothing to change
    }
    const bool down = percent < zoomShown;
    zoomShown = percent;
    applicationZoom.apply(percent);
    windowZoom.apply(*this, *design.client, percent);
    if (design.zoomMenu != nullptr) {
        design.zoomMenu->setFont(design.gameMenu->font());
        enableFittingZoomSteps();
    }
    drawBallTemplates();
    board->setZoom(percent);
    overlay->setZoom(percent);
    design.backgroundView->clearPicture();
    if (isVisible() && !placeBeforeGrowing && designedClientHeight > PlayClientHeight) {
        placeBeforeGrowing = placement.frameTopLeft(*this);
    }
    setClientHeight(designedClientHeight);
    if (isVisible()) {
        if (down) {
            returnTowardsPlaceBeforeGrowing();
        }
        placement.keepOnScreen(*this);
    }
}

void TfrmMain::returnTowardsPlaceBeforeGrowing() {
    // Only a window the game moved up (to show all of it grown) comes back down; one the
    // player has moved since stays where the player put it.
    const QPoint corner = placement.frameTopLeft(*this);
    if (!placeBeforeGrowing || placeBeforeGrowing->x() != corner.x() ||
        placeBeforeGrowing->y() <= corner.y()) {
        return;
    }
    const QMargins frame = windowHandle()->frameMargins();
    const QRect wanted(*placeBeforeGrowing, size().grownBy(frame));
    const QPoint back = cornerKeepingOnScreen(wanted, screen()->availableGeometry());
    setGeometry(QRect(back + QPoint(frame.left(), frame.top()), size()));
}

void TfrmMain::drawBallTemplates() {
    const qreal dpr = qApp->devicePixelRatio();
    const qreal ratio = zoomedRatio(dpr, zoomShown);
    design.redBallTemplate->setPicture(atScreenRatio(drawBall(BallColour::Red, ratio), dpr));
    design.blueBallTemplate->setPicture(atScreenRatio(drawBall(BallColour::Blue, ratio), dpr));
    design.greyBallTemplate->setPicture(atScreenRatio(drawBall(BallColour::Grey, ratio), dpr));
}

QMargins TfrmMain::expectedFrameMargins() const {
    return orbolith::expectedFrameMargins(*this);
}

int TfrmMain::menuBarHeightAt(int percent) const {
    const QMenuBar* bar = menuBar();
    return bar->sizeHint().height() - bar->fontMetrics().height() +
           QFontMetrics(zoomedFont(windowFont(), percent)).height();
}

bool TfrmMain::zoomFitsScreen(int percent) const {
    const QScreen* shownOn = screen();
    if (percent == UnzoomedPercent || shownOn == nullptr) {
        return true;
    }
    const QMargins frame = expectedFrameMargins();
    const QSize size(zoomedLength(ClientWidth, percent) + frame.left() + frame.right(),
                     zoomedLength(PlayClientHeight, percent) + menuBarHeightAt(percent) +
                         frame.top() + frame.bottom());
    const QRect area = shownOn->availableGeometry();
    return size.width() <= area.width() && size.height() <= area.height();
}

} // namespace orbolith
