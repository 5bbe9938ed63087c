#include "forms/Pictures.h"

#include "forms/PictureCanvas.h"

#include <QColor>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QRadialGradient>
#include <QRegion>
#include <QString>
#include <QtMath>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace orbolith {
namespace {

// ---------------------------------------------------------------------------------------------
// Balls

struct BallShades {
    QColor highlight; // the glint nearest the light
    QColor light;     // the lit side
    QColor body;      // the colour of the ball itself
    QColor shade;     // the side away from the light
    QColor rim;       // the very edge
};

BallShades shadesOf(BallColour colour) {
    switch (colour) {
    case BallColour::Red:
        return {{255, 232, 225}, {246, 92, 80}, {205, 22, 20}, {128, 4, 4}, {72, 0, 0}};
    case BallColour::Blue:
        return {{214, 222, 255}, {82, 104, 232}, {22, 34, 168}, {10, 14, 100}, {4, 6, 56}};
    case BallColour::Grey:
        break;
    }
    return {{252, 252, 252}, {205, 205, 205}, {142, 142, 142}, {88, 88, 88}, {54, 54, 54}};
}

// The shading of a sphere filling `bounds`, lit from the upper left: a radial gradient whose
// focus sits up and to the left of the centre, running from the glint out to a dark rim.
QRadialGradient sphereGradient(const QRectF& bounds, const BallShades& shades) {
    const QPointF centre = bounds.center();
    const qreal radius = bounds.width() / 2.0;
    const QPointF focus = centre + QPointF(-0.38 * radius, -0.42 * radius);

    QRadialGradient gradient(centre, radius, focus);
    gradient.setColorAt(0.00, shades.highlight);
    gradient.setColorAt(0.12, shades.light);
    gradient.setColorAt(0.50, shades.body);
    gradient.setColorAt(0.86, shades.shade);
    gradient.setColorAt(1.00, shades.rim);
    return gradient;
}

void paintSphere(QPainter& painter, const QRectF& bounds, const BallShades& shades) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(sphereGradient(bounds, shades));
    painter.drawEllipse(bounds);
}

// ---------------------------------------------------------------------------------------------
// Window icon

constexpr int IconGrid = 4;
constexpr int MinRoundCell = 5; // pixels; smaller cells get their ball as a shaded square

// The four empty cells, one in each row and each column, as (column, row).
constexpr std::array<std::array<int, 2>, 4> IconEmptyCells{{{2, 0}, {0, 1}, {3, 2}, {1, 3}}};

bool isEmptyIconCell(int column, int row) {
    return std::ranges::any_of(IconEmptyCells, [column, row](const std::array<int, 2>& cell) {
        return cell[0] == column && cell[1] == row;
    });
}

// The start of each grid line along one side of a `size`-pixel icon; lines are `lineWidth`
// wide and the outer ones lie on the icon's edges.
std::array<int, IconGrid + 1> iconGridLines(int size, int lineWidth) {
    std::array<int, IconGrid + 1> lines{};
    for (int i = 0; i <= IconGrid; ++i) {
        lines[static_cast<std::size_t>(i)] = qRound(i * (size - lineWidth) / double(IconGrid));
    }
    return lines;
}

QPixmap drawIconAt(int size) {
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::white);
    const int lineWidth = std::max(1, size / 32);
    const auto lines = iconGridLines(size, lineWidth);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const BallShades red = shadesOf(BallColour::Red);
    for (int column = 0; column < IconGrid; ++column) {
        for (int row = 0; row < IconGrid; ++row) {
            const auto c = static_cast<std::size_t>(column);
            const auto r = static_cast<std::size_t>(row);
            const QRect cell(QPoint(lines[c] + lineWidth, lines[r] + lineWidth),
                             QPoint(lines[c + 1] - 1, lines[r + 1] - 1));
            if (isEmptyIconCell(column, row)) {
                painter.fillRect(cell, QColor(192, 192, 192));
                continue;
            }
            if (std::min(cell.width(), cell.height()) < MinRoundCell) {
                // Too small to show a round edge: the shading alone reads as a ball. The
                // sphere is a little larger than the cell, so its dark rim stays outside.
                const QRectF sphere = QRectF(cell).adjusted(-1.0, -1.0, 1.0, 1.0);
                painter.fillRect(cell, sphereGradient(sphere, red));
                continue;
            }
            painter.fillRect(cell, QColor(BallGround));
            // A round ball even where a cell is a pixel narrower than it is high.
            const qreal diameter = std::min(cell.width(), cell.height()) * 0.92;
            QRectF sphere(0.0, 0.0, diameter, diameter);
            sphere.moveCenter(QRectF(cell).center());
            paintSphere(painter, sphere, red);
        }
    }
    return QPixmap::fromImage(image);
}

// Draws the window icon at whatever size is asked for, when it is asked for: the window system
// asks for the sizes it shows, and nothing is drawn for a window that never shows its icon.
class WindowIconEngine : public QIconEngine {
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode /*mode*/, QIcon::State /*state*/) override {
        const int side = std::min(size.width(), size.height());
        if (side <= 0) {
            return {};
        }
        const QString key = QStringLiteral("orbolith/icon@%1").arg(side);
        QPixmap picture;
        if (!QPixmapCache::find(key, &picture)) {
            picture = drawIconAt(side);
            QPixmapCache::insert(key, picture);
        }
        return picture;
    }

    [[nodiscard]] QIconEngine* clone() const override { return new WindowIconEngine; }

    QList<QSize> availableSizes(QIcon::Mode /*mode*/, QIcon::State /*state*/) override {
        return {{16, 16}, {32, 32}, {48, 48}, {64, 64}};
    }

    [[nodiscard]] QString key() const override { return QStringLiteral("orbolith-window-icon"); }
};

// ---------------------------------------------------------------------------------------------
// About picture, in the sixteen colours of the classic palette

namespace classic {
constexpr QRgb black = qRgb(0, 0, 0);
constexpr QRgb maroon = qRgb(128, 0, 0);
constexpr QRgb olive = qRgb(128, 128, 0);
constexpr QRgb navy = qRgb(0, 0, 128);
constexpr QRgb teal = qRgb(0, 128, 128);
constexpr QRgb grey = qRgb(128, 128, 128);
constexpr QRgb silver = qRgb(192, 192, 192);
constexpr QRgb red = qRgb(255, 0, 0);
constexpr QRgb yellow = qRgb(255, 255, 0);
constexpr QRgb cyan = qRgb(0, 255, 255);
constexpr QRgb white = qRgb(255, 255, 255);
} // namespace classic

struct Building {
    QRect body;
    QRgb wall;
    QRgb window;
};

// Left to right; the torch stands before the middle.
constexpr std::array<Building, 6> Skyline{{
    {{0, 13, 7, 19}, classic::grey, classic::silver},
    {{7, 18, 6, 14}, classic::silver, classic::navy},
    {{12, 22, 9, 10}, classic::grey, classic::silver},
    {{20, 10, 6, 22}, classic::silver, classic::navy},
    {{26, 16, 6, 16}, classic::grey, classic::silver},
    {{-1, 29, 34, 3}, classic::teal, classic::teal},
}};

void paintBuilding(QPainter& painter, const Building& building) {
    painter.fillRect(building.body, QColor(building.wall));
    if (building.window == building.wall) {
        return;
    }
    // Windows one pixel square, two apart, leaving a margin of one.
    const QRect& body = building.body;
    for (int y = body.top() + 2; y < body.bottom() - 1; y += 3) {
        for (int x = body.left() + 1; x < body.right(); x += 2) {
            const bool lit = ((x * 7 + y * 3) % 11) == 0;
            painter.fillRect(QRect(x, y, 1, 1), QColor(lit ? classic::yellow : building.window));
        }
    }
}

QPainterPath flamePath(qreal tipX, qreal tipY, qreal halfWidth, qreal baseY) {
    const qreal midX = 16.0;
    QPainterPath path(QPointF(tipX, tipY));
    path.cubicTo(QPointF(midX + halfWidth * 0.4, tipY + (baseY - tipY) * 0.35),
                 QPointF(midX + halfWidth * 1.3, baseY - 3),
                 QPointF(midX + halfWidth * 0.7, baseY));
    path.lineTo(QPointF(midX - halfWidth * 0.7, baseY));
    path.cubicTo(QPointF(midX - halfWidth * 1.3, baseY - 3),
                 QPointF(midX - halfWidth * 0.6, tipY + (baseY - tipY) * 0.45),
                 QPointF(tipX, tipY));
    path.closeSubpath();
    return path;
}

void paintTorch(QPainter& painter) {
    painter.setPen(QPen(QColor(classic::black), 1.0));

    // The handle, narrowing towards the hand that holds it below the picture.
    painter.setBrush(QColor(classic::olive));
    painter.drawPolygon(QPolygonF({{13.5, 19.5}, {18.5, 19.5}, {17.5, 32.5}, {14.5, 32.5}}));

    // The cup the flame burns in.
    painter.setBrush(QColor(classic::maroon));
    painter.drawPolygon(QPolygonF({{11.5, 16.5}, {20.5, 16.5}, {19.5, 19.5}, {12.5, 19.5}}));

    // The flame: red outside, yellow inside, leaning a little to the right.
    painter.setBrush(QColor(classic::red));
    painter.drawPath(flamePath(17.5, 1.5, 5.0, 16.5));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(classic::yellow));
    painter.drawPath(flamePath(16.5, 7.0, 2.6, 16.0));
    painter.setBrush(QColor(classic::white));
    painter.drawRect(QRectF(15.5, 13.0, 1.0, 2.0));
}

} // namespace

QPixmap atScreenRatio(QPixmap picture, qreal devicePixelRatio) {
    picture.setDevicePixelRatio(devicePixelRatio);
    return picture;
}

QPixmap drawBall(BallColour colour, qreal devicePixelRatio) {
    QImage image = makeCanvas({BallSize, BallSize}, devicePixelRatio);
    image.fill(BallGround);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paintSphere(painter, QRectF(1.0, 1.0, BallSize - 2.0, BallSize - 2.0), shadesOf(colour));
    painter.end();
    return QPixmap::fromImage(image);
}

QIcon drawWindowIcon() {
    return QIcon(new WindowIconEngine); // NOLINT: QIcon takes ownership of its engine
}

QPixmap drawAboutPicture(qreal devicePixelRatio) {
    QImage image = makeCanvas({AboutPictureSize, AboutPictureSize}, devicePixelRatio);
    image.fill(classic::cyan);
    QPainter painter(&image);
    // Hard edges keep the picture to its sixteen colours.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(QRect(2, 4, 6, 2), QColor(classic::white)); // a small cloud
    painter.fillRect(QRect(4, 3, 3, 1), QColor(classic::white));
    for (const Building& building : Skyline) {
        paintBuilding(painter, building);
    }
    paintTorch(painter);
    painter.end();
    return QPixmap::fromImage(image);
}

} // namespace orbolith
