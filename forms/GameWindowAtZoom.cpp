// The game window's size: its client area at play and grown at game over, at the zoom shown (a
// zoomed window grown taller than its screen, scrolled), the background drawn for what is in
// sight, and what the window draws itself at a new zoom step, back where it stood when the zoom
// goes down. The zoom's keys, menu and steps are GameWindowZoom's.

#include "forms/GameWindow.h"

#include "language/TranslatedText.h"

#include "forms/Pictures.h"
#include "forms/ReplayWindow.h"
#include "platform/Widgets.h"
#include "scores/SettingsValues.h"

#include <QApplication>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QWindow>
#include <QtMath>

#include <algorithm>

namespace orbolith {

void GameWindow::showAtZoom(int percent, bool down) {
    drawBallTemplates(design, percent);
    board->setZoom(percent);
    overlay->setZoom(percent);
    if (replayWindow != nullptr) {
        replayWindow->setZoom(percent);
    }
    design.backgroundView->clearPicture();
    if (isVisible() && !placeBeforeGrowing && designedClientHeight > PlayClientHeight) {
        placeBeforeGrowing = placement.frameTopLeft(*this);
    }
    setClientHeight(designedClientHeight);
    fitClientTexts();
    if (isVisible()) {
        if (down) {
            returnTowardsPlaceBeforeGrowing();
        }
        placement.keepOnScreen(*this);
    }
}

void GameWindow::fitClientTexts() {
    textsFitted = true;
    fitTexts(design.client);
}

void GameWindow::setClientHeight(int height) {
    if (height == PlayClientHeight) {
        placeBeforeGrowing.reset();
    } else if (height > designedClientHeight && isVisible()) {
        placeBeforeGrowing = placement.frameTopLeft(*this);
    }
    designedClientHeight = height;
    const int width = zoomedLength(ClientWidth, zoom.shown());
    const int shownHeight = zoomedLength(height, zoom.shown());
    int room = shownHeight;
    if (zoom.shown() != UnzoomedPercent && height > PlayClientHeight && screen() != nullptr) {
        const QMargins frame = expectedFrameMargins(*this);
        room = screen()->availableGeometry().height() - frame.top() - frame.bottom() -
               menuBar()->sizeHint().height();
    }
    design.client->setFixedSize(width, shownHeight);
    design.backgroundPanel->resize(width, shownHeight);
    const int inset = design.backgroundView->x();
    design.backgroundView->resize(width - 2 * inset, shownHeight - 2 * inset);
    // A zoomed window grown taller than its screen shows its client area in a scrolled view,
    // as tall as the screen allows, with the code in sight.
    const bool scrolled = shownHeight > room;
    showClientScrolled(scrolled);
    const QSize shown = scrolled
                            ? QSize(width + style()->pixelMetric(QStyle::PM_ScrollBarExtent,
                                                                 nullptr, centralWidget()),
                                    std::max(zoomedLength(PlayClientHeight, zoom.shown()), room))
                            : QSize(width, shownHeight);
    setFixedSize(shown.width(), shown.height() + menuBar()->sizeHint().height());
    if (scrolled) {
        static_cast<QScrollArea*>(centralWidget())
            ->ensureWidgetVisible(design.lowerArea().validationCodeBox);
    }

    // During play the board and the status frame cover all of the background but a margin, and
    // only that margin is drawn; the whole picture is drawn once the window first grows.
    const qreal dpr = qApp->devicePixelRatio();
    if (height > PlayClientHeight && !fullBackgroundShown) {
        fullBackgroundShown = true;
        design.backgroundView->clearPicture();
    }
    if (design.backgroundView->hasPicture()) {
        return;
    }
    const qreal ratio = zoomedRatio(dpr, zoom.shown());
    if (fullBackgroundShown) {
        design.backgroundView->setStretchedPicture(atScreenRatio(drawBackground(ratio), dpr));
    } else {
        // The pictures are drawn in the design's pixels at a ratio that holds the zoom.
        const int designedHeight = qCeil(design.backgroundView->height() * 100.0 / zoom.shown());
        design.backgroundView->setStretchedPicture(atScreenRatio(
            drawBackgroundParts(ratio, designedHeight, designedRegion(uncoveredBackground())),
            dpr));
    }
}

QRegion GameWindow::designedRegion(const QRegion& shown) const {
    if (zoom.shown() == UnzoomedPercent) {
        return shown;
    }
    // Rounded outwards, so the region covers all that is shown.
    const qreal scale = 100.0 / zoom.shown();
    QRegion designed;
    for (const QRect& part : shown) {
        designed += QRect(
            QPoint(qFloor(part.left() * scale), qFloor(part.top() * scale)),
            QPoint(qCeil((part.right() + 1) * scale) - 1, qCeil((part.bottom() + 1) * scale) - 1));
    }
    return designed;
}

QRegion GameWindow::uncoveredBackground() const {
    const ImageView* background = design.backgroundView;
    QRegion uncovered(background->rect());
    for (const QWidget* frame :
         {static_cast<QWidget*>(design.boardFrame), static_cast<QWidget*>(design.statusFrame)}) {
        uncovered -= QRect(background->mapFrom(frame->parentWidget(), frame->pos()), frame->size());
    }
    return uncovered;
}

void GameWindow::showClientScrolled(bool scrolled) {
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

void GameWindow::returnTowardsPlaceBeforeGrowing() {
    // Only a window the game moved up (to show all of it grown) comes back down; one the
    // player has moved since stays where the player put it. The game moves no window where the
    // window system places them.
    if (!programPlacesWindows()) {
        return;
    }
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

} // namespace orbolith
