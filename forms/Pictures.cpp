#include "forms/Pictures.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QRadialGradient>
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
// Shared helpers

// A blank image of the given logical size at the given ratio; QPainter on it draws in logical
// coordinates. The physical size is rounded up so the picture always covers its area.
QImage makeCanvas(QSize logical, qreal dpr, QImage::Format format = QImage::Format_RGB32) {
    QImage image(qCeil(logical.width() * dpr), qCeil(logical.height() * dpr), format);
    image.setDevicePixelRatio(dpr);
    return image;
}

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
// Background: a few octaves of smooth value noise from a fixed seed, coloured through a palette
// that runs from deep blue to a whitish blue.

constexpr std::uint32_t CloudSeed = 0x0b011u;

struct Octave {
    float cellSize;  // logical pixels between lattice points
    float amplitude; // share of the total
    float shiftX;    // lattice offset in cells, so the octaves' grids never line up
    float shiftY;
};

// The amplitudes add up to 1, so the sum stays within [0, 1].
constexpr std::array<Octave, 5> CloudOctaves{{
    {118.0F, 0.46F, 0.37F, 0.71F},
    {57.0F, 0.26F, 0.83F, 0.19F},
    {28.0F, 0.14F, 0.11F, 0.53F},
    {13.5F, 0.09F, 0.61F, 0.29F},
    {6.5F, 0.05F, 0.43F, 0.87F},
}};

std::uint32_t mixBits(std::uint32_t x) {
    x ^= x >> 16U;
    x *= 0x7feb352dU;
    x ^= x >> 15U;
    x *= 0x846ca68bU;
    x ^= x >> 16U;
    return x;
}

// The noise value at a lattice point, in [0, 1).
float latticeValue(int ix, int iy, int octave) {
    const auto column = static_cast<std::uint32_t>(ix);
    const auto row = static_cast<std::uint32_t>(iy);
    const auto layer = static_cast<std::uint32_t>(octave + 1);
    const std::uint32_t hash = mixBits(column * 0x9e3779b1U ^ mixBits(row + layer * 0x632be5abU) ^
                                       mixBits(CloudSeed + layer));
    return static_cast<float>(hash >> 8U) * (1.0F / 16777216.0F);
}

// Where each pixel of one axis falls on an octave's lattice: the cell to its left (or above)
// and the smoothed weight of the next lattice point.
struct AxisSamples {
    std::vector<int> cell;
    std::vector<float> weight;
};

AxisSamples sampleAxis(int pixels, qreal dpr, float cellSize, float shift) {
    AxisSamples samples;
    samples.cell.resize(static_cast<std::size_t>(pixels));
    samples.weight.resize(static_cast<std::size_t>(pixels));
    for (int p = 0; p < pixels; ++p) {
        // Sample at the pixel's centre in logical coordinates, so every ratio shows the same
        // clouds, only sharper.
        const float position = static_cast<float>((p + 0.5) / dpr) / cellSize + shift;
        const float cell = std::floor(position);
        const float t = position - cell;
        samples.cell[static_cast<std::size_t>(p)] = static_cast<int>(cell);
        samples.weight[static_cast<std::size_t>(p)] = t * t * (3.0F - 2.0F * t);
    }
    return samples;
}

// One octave, already smoothed along x: for every lattice row, the weighted value at every
// pixel column. What is left per pixel is the blend between two such rows.
struct OctaveRows {
    AxisSamples rows;
    int width = 0;             // pixel columns
    std::vector<float> values; // lattice rows x pixel columns, scaled by the amplitude
};

OctaveRows makeOctaveRows(const QSize& physical, qreal dpr, int index) {
    const Octave& octave = CloudOctaves[static_cast<std::size_t>(index)];
    const AxisSamples columns = sampleAxis(physical.width(), dpr, octave.cellSize, octave.shiftX);
    OctaveRows grid;
    grid.rows = sampleAxis(physical.height(), dpr, octave.cellSize, octave.shiftY);
    grid.width = physical.width();
    const int latticeRows = grid.rows.cell.back() + 2;
    grid.values.resize(static_cast<std::size_t>(latticeRows * grid.width));
    for (int iy = 0; iy < latticeRows; ++iy) {
        float* out = grid.values.data() + static_cast<std::ptrdiff_t>(iy) * grid.width;
        for (std::size_t x = 0; x < columns.cell.size(); ++x) {
            const int ix = columns.cell[x];
            const float left = latticeValue(ix, iy, index);
            const float right = latticeValue(ix + 1, iy, index);
            out[x] = octave.amplitude * (left + (right - left) * columns.weight[x]);
        }
    }
    return grid;
}

// Adds one octave's contribution to a row of noise sums.
void addOctaveRow(const OctaveRows& grid, int y, std::vector<float>& sums) {
    const auto row = static_cast<std::size_t>(y);
    const float wy = grid.rows.weight[row];
    const float* upper =
        grid.values.data() + static_cast<std::ptrdiff_t>(grid.rows.cell[row]) * grid.width;
    const float* lower = upper + grid.width;
    for (std::size_t x = 0; x < sums.size(); ++x) {
        sums[x] += upper[x] + (lower[x] - upper[x]) * wy;
    }
}

struct PaletteStop {
    float at;
    QRgb colour;
};

constexpr std::array<PaletteStop, 6> CloudStops{{
    {0.00F, qRgb(8, 26, 96)},
    {0.30F, qRgb(22, 58, 150)},
    {0.55F, qRgb(52, 104, 196)},
    {0.74F, qRgb(104, 156, 226)},
    {0.88F, qRgb(186, 212, 244)},
    {1.00F, qRgb(240, 246, 255)},
}};

constexpr int PaletteSize = 256;

std::array<QRgb, PaletteSize> makeCloudPalette() {
    std::array<QRgb, PaletteSize> palette{};
    std::size_t stop = 0;
    for (int i = 0; i < PaletteSize; ++i) {
        const float at = static_cast<float>(i) / (PaletteSize - 1);
        while (stop + 2 < CloudStops.size() && at > CloudStops[stop + 1].at) {
            ++stop;
        }
        const PaletteStop& from = CloudStops[stop];
        const PaletteStop& to = CloudStops[stop + 1];
        const float t = std::clamp((at - from.at) / (to.at - from.at), 0.0F, 1.0F);
        const auto blend = [t](int a, int b) {
            return qRound(static_cast<float>(a) + (b - a) * t);
        };
        palette[static_cast<std::size_t>(i)] = qRgb(blend(qRed(from.colour), qRed(to.colour)),
                                                    blend(qGreen(from.colour), qGreen(to.colour)),
                                                    blend(qBlue(from.colour), qBlue(to.colour)));
    }
    return palette;
}

// Noise sums cluster around 0.5; this stretches the usual range over the whole palette, so
// only the highest sums reach the whitish end.
constexpr float CloudLow = 0.22F;
constexpr float CloudHigh = 0.78F;

QImage renderClouds(qreal dpr) {
    QImage image = makeCanvas({BackgroundWidth, BackgroundHeight}, dpr);
    const QSize physical = image.size();

    std::vector<OctaveRows> grids;
    grids.reserve(CloudOctaves.size());
    for (int i = 0; i < static_cast<int>(CloudOctaves.size()); ++i) {
        grids.push_back(makeOctaveRows(physical, dpr, i));
    }
    static const std::array<QRgb, PaletteSize> palette = makeCloudPalette();

    std::vector<float> sums(static_cast<std::size_t>(physical.width()));
    constexpr float scale = (PaletteSize - 1) / (CloudHigh - CloudLow);
    for (int y = 0; y < physical.height(); ++y) {
        std::fill(sums.begin(), sums.end(), 0.0F);
        for (const OctaveRows& grid : grids) {
            addOctaveRow(grid, y, sums);
        }
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (std::size_t x = 0; x < sums.size(); ++x) {
            const float index = std::clamp((sums[x] - CloudLow) * scale, 0.0F, PaletteSize - 1.0F);
            line[x] = palette[static_cast<std::size_t>(index + 0.5F)];
        }
    }
    return image;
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

QPixmap drawBall(BallColour colour, qreal devicePixelRatio) {
    QImage image = makeCanvas({BallSize, BallSize}, devicePixelRatio);
    image.fill(BallGround);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paintSphere(painter, QRectF(1.0, 1.0, BallSize - 2.0, BallSize - 2.0), shadesOf(colour));
    painter.end();
    return QPixmap::fromImage(image);
}

QPixmap drawBackground(qreal devicePixelRatio) {
    const QString key = QStringLiteral("orbolith/background@%1").arg(devicePixelRatio);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap)) {
        return pixmap;
    }
    pixmap = QPixmap::fromImage(renderClouds(devicePixelRatio));
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

QIcon drawWindowIcon() {
    QIcon icon;
    for (const int size : {16, 32, 48, 64}) {
        icon.addPixmap(drawIconAt(size));
    }
    return icon;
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
