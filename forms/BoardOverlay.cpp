#include "forms/BoardOverlay.h"

#include "forms/DesignMeasures.h"
#include "forms/Pictures.h"
#include "forms/WindowZoom.h"

#include <QPaintEvent>
#include <QPainter>
#include <QtMath>

namespace orbolith {

namespace {

// The faint balls: discs in the piece's colours, flat and half see-through, each with a ring in
// a darker shade. A real ball is a shaded sphere filling its cell; a faint one lets the silver
// cell show through. Over silver the half-strength colours sit between an empty cell, a stone and
// a real ball, at least 10 apart (CIEDE2000) from each, also as players with protanopia,
// deuteranopia or tritanopia see them.
const QColor FaintRed(200, 0, 0, 130);
const QColor FaintBlue(0, 0, 200, 130);
const QColor RingRed(150, 0, 0);
const QColor RingBlue(0, 0, 150);
constexpr int FaintBallInset = 4; // within the 28-pixel cell: a 20-pixel disc
// The squares that would clear: a white line inside a black one, seen on balls, stones and the
// silver faces alike.
const QColor SquareOuter(0, 0, 0);
const QColor SquareInner(255, 255, 255);
// A cell where the piece does not fit: a deep crimson, darker than any ball, so that it is not
// taken for a red ball's rim, also by players who see red dimly.
const QColor Refused(120, 0, 30);
// The keyboard cursor: black outside, yellow inside, on any cell.
const QColor CursorOuter(0, 0, 0);
const QColor CursorInner(255, 255, 0);

// The band a frame of `width` pixels takes along the inside of `rect`.
QRegion frameBand(const QRect& rect, int width) {
    return QRegion(rect) - QRegion(rect.adjusted(width, width, -width, -width));
}

void fillBand(QPainter& painter, const QRect& rect, int width, const QColor& colour) {
    for (const QRect& part : frameBand(rect, width)) {
        painter.fillRect(part, colour);
    }
}

// A faint ball drawn once, to be copied into every cell it shows on; at a zoom it is drawn with
// the zoom folded into the ratio, so it is as crisp as at 100 %.
QPixmap drawFaintBall(const QColor& fill, const QColor& ring, qreal dpr, int zoom) {
    const int side = CellPitch - 2 * FaintBallInset;
    const qreal ratio = zoomedRatio(dpr, zoom);
    QPixmap picture(QSize(qCeil(side * ratio), qCeil(side * ratio)));
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ring, 1));
    painter.setBrush(fill);
    painter.drawEllipse(QRectF(0.5, 0.5, side - 1, side - 1));
    painter.end();
    return atScreenRatio(picture, dpr);
}

} // namespace

QRect BoardOverlay::cellRect(BoxCell cell) const {
    const int pitch = zoomedLength(CellPitch, zoom);
    return {cell.col * pitch, cell.row * pitch, pitch, pitch};
}

QRect BoardOverlay::squareRect(BoxCell corner) const {
    const int pitch = zoomedLength(CellPitch, zoom);
    return {corner.col * pitch, corner.row * pitch, BlockSize * pitch, BlockSize * pitch};
}

QRect BoardOverlay::refusedRect() const {
    const QRect cell = cellRect(shownLanding->anchor);
    if (cursor != shownLanding->anchor) {
        return cell;
    }
    // Inside the cursor's frame, so that both show.
    const int cursorFrame = 2 * lineWidth(1);
    return cell.adjusted(cursorFrame, cursorFrame, -cursorFrame, -cursorFrame);
}

int BoardOverlay::lineWidth(int designed) const {
    return zoomedLength(designed, zoom);
}

int BoardOverlay::faintBallInset() const {
    return zoomedLength(FaintBallInset, zoom);
}

// A frame of two lines, `outer` outside and `inner` inside it.
void BoardOverlay::drawFrame(QPainter& painter, const QRect& rect, const QColor& outer,
                             const QColor& inner) const {
    const int line = lineWidth(1);
    fillBand(painter, rect, line, outer);
    fillBand(painter, rect.adjusted(line, line, -line, -line), line, inner);
}

BoardOverlay::BoardOverlay(QWidget* parent, const QRect& cellsArea) : QWidget(parent) {
    setObjectName(QStringLiteral("boardOverlay"));
    setGeometry(cellsArea);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
}

void BoardOverlay::setKeyboardCursor(std::optional<BoxCell> cell) {
    if (cell == cursor) {
        return;
    }
    const QRegion before = markedRegion();
    cursor = cell;
    showChange(before);
}

void BoardOverlay::setLanding(const std::optional<LandingMarks>& marks) {
    const bool same =
        marks.has_value() == shownLanding.has_value() &&
        (!marks || (marks->anchor == shownLanding->anchor &&
                    marks->landing.fits == shownLanding->landing.fits &&
                    marks->landing.cells == shownLanding->landing.cells &&
                    marks->landing.clears.count == shownLanding->landing.clears.count &&
                    marks->landing.clears.corners == shownLanding->landing.clears.corners));
    if (same) {
        return;
    }
    const QRegion before = markedRegion();
    shownLanding = marks;
    showChange(before);
}

void BoardOverlay::setHighContrast(bool on) {
    if (on == highContrast) {
        return;
    }
    highContrast = on;
    if (cursor) {
        update(frameBand(cellRect(*cursor), 2 * lineWidth(1)));
    }
}

void BoardOverlay::setZoom(int percent) {
    if (percent == zoom) {
        return;
    }
    zoom = percent;
    faintRedBall = QPixmap(); // drawn again at the next showing
    faintBlueBall = QPixmap();
    update();
}

void BoardOverlay::showChange(const QRegion& before) {
    const QRegion changed = before + markedRegion();
    if (!changed.isEmpty()) {
        update(changed);
    }
}

QRegion BoardOverlay::markedRegion() const {
    QRegion region;
    if (cursor) {
        region += frameBand(cellRect(*cursor), 2 * lineWidth(1));
    }
    if (shownLanding) {
        const Landing& landing = shownLanding->landing;
        if (!landing.fits) {
            region += frameBand(refusedRect(), lineWidth(2));
        } else {
            for (const BoxCell cell : landing.cells) {
                const int inset = faintBallInset();
                region += cellRect(cell).adjusted(inset, inset, -inset, -inset);
            }
            for (int n = 0; n < landing.clears.count; ++n) {
                region += frameBand(squareRect(landing.clears.corners[static_cast<std::size_t>(n)]),
                                    2 * lineWidth(1));
            }
        }
    }
    return region;
}

void BoardOverlay::paintEvent(QPaintEvent* /*event*/) {
    if (!showsAnything()) {
        return;
    }
    QPainter painter(this);
    if (shownLanding) {
        const Landing& landing = shownLanding->landing;
        if (!landing.fits) {
            fillBand(painter, refusedRect(), lineWidth(2), Refused);
        } else {
            if (faintRedBall.isNull()) {
                faintRedBall = drawFaintBall(FaintRed, RingRed, devicePixelRatioF(), zoom);
                faintBlueBall = drawFaintBall(FaintBlue, RingBlue, devicePixelRatioF(), zoom);
            }
            for (const BoxCell cell : landing.cells) {
                const bool anchor = cell == shownLanding->anchor;
                const int inset = faintBallInset();
                painter.drawPixmap(cellRect(cell).topLeft() + QPoint(inset, inset),
                                   anchor ? faintBlueBall : faintRedBall);
            }
            for (int n = 0; n < landing.clears.count; ++n) {
                drawFrame(painter, squareRect(landing.clears.corners[static_cast<std::size_t>(n)]),
                          SquareOuter, SquareInner);
            }
        }
    }
    if (cursor) {
        drawFrame(painter, cellRect(*cursor), highContrast ? CursorInner : CursorOuter,
                  CursorInner);
    }
}

} // namespace orbolith
