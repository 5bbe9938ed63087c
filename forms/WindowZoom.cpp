#include "forms/WindowZoom.h"

#include "language/TranslatedText.h"

#include "platform/Widgets.h"
#include "scores/SettingsValues.h"

#include <QMenu>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QtMath>

#include <algorithm>

namespace orbolith {

// Zero stays zero, so a panel without a bevel gains none; a length of 1 at 40 % rounds to 0 and is
// raised to 1.
int zoomedLength(int designed, int percent) {
    if (designed == 0) {
        return 0;
    }
    const int zoomed = qRound(designed * percent / 100.0);
    return designed > 0 ? std::max(1, zoomed) : zoomed;
}

QPoint zoomedPoint(QPoint designed, int percent) {
    return {zoomedLength(designed.x(), percent), zoomedLength(designed.y(), percent)};
}

QRect zoomedRect(const QRect& designed, int percent) {
    const QPoint topLeft = zoomedPoint(designed.topLeft(), percent);
    // The far edge comes from width and height because QRect::bottomRight() lies one pixel inside
    // it. At 150 %, x 3 with width 3 gets edges 5 and 9, and a neighbour at x 6 starts at 9.
    const QPoint farCorner =
        zoomedPoint(designed.topLeft() + QPoint(designed.width(), designed.height()), percent);
    return {topLeft, QSize(farCorner.x() - topLeft.x(), farCorner.y() - topLeft.y())};
}

QFont zoomedFont(const QFont& designed, int percent) {
    QFont font = designed;
    // A font sized in points reports a pixel size of -1 and takes the second branch.
    if (designed.pixelSize() > 0) {
        font.setPixelSize(designed.pixelSize() * percent / 100);
    } else if (designed.pointSizeF() > 0) {
        font.setPointSizeF(designed.pointSizeF() * percent / 100.0);
    }
    return font;
}

int fittingStep(int chosen, QSize designed, const QWidget& window) {
    const QScreen* shownOn = window.screen();
    if (shownOn == nullptr) {
        return chosen;
    }
    const QRect area = shownOn->availableGeometry();
    const int titleHeight = window.style()->pixelMetric(QStyle::PM_TitleBarHeight);
    int fitting = UnzoomedPercent;
    for (const int step : ZoomSteps) {
        if (step <= chosen && zoomedLength(designed.width(), step) <= area.width() &&
            zoomedLength(designed.height(), step) + titleHeight <= area.height()) {
            fitting = step;
        }
    }
    return fitting;
}

void WindowZoom::noteDesign(QWidget& window, QWidget& client) {
    windowFont = window.font();
    for (QMenu* menu : window.findChildren<QMenu*>()) {
        menus.push_back({menu, menu->font()});
    }
    // The design places controls in the client area and in panels only; what lies deeper (the
    // code box's viewport and scroll bars) is laid out by its own control.
    for (QWidget* widget : client.findChildren<QWidget*>()) {
        QWidget* parent = widget->parentWidget();
        if (parent != &client && qobject_cast<Panel*>(parent) == nullptr) {
            continue;
        }
        const auto* panel = qobject_cast<Panel*>(widget);
        controls.push_back({widget, widget->geometry(), fontBeforeFitting(*widget),
                            widget->testAttribute(Qt::WA_SetFont),
                            panel != nullptr ? panel->bevel().width : 0});
    }
}

void WindowZoom::apply(QWidget& window, QWidget& client, int percent) {
    if (controls.empty()) {
        if (percent == UnzoomedPercent) {
            return; // still the designed window
        }
        // Must run before the setFont below, or inherited fonts would be noted already zoomed.
        noteDesign(window, client);
    }
    window.setFont(zoomedFont(windowFont, percent));
    for (const DesignedMenu& designed : menus) {
        if (designed.menu != nullptr) {
            designed.menu->setFont(zoomedFont(designed.font, percent));
        }
    }
    for (const Designed& designed : controls) {
        QWidget* widget = designed.widget;
        // The QPointer turns null when its widget has been destroyed.
        if (widget == nullptr) {
            continue;
        }
        widget->setGeometry(zoomedRect(designed.geometry, percent));
        // The others inherit the window's font set above.
        if (designed.ownFont) {
            widget->setFont(zoomedFont(designed.font, percent));
        }
        if (auto* panel = qobject_cast<Panel*>(widget)) {
            panel->setBevelWidth(zoomedLength(designed.bevelWidth, percent));
        }
    }
}

} // namespace orbolith
