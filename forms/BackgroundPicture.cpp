#include "forms/Pictures.h"

#include "forms/PictureCanvas.h"

#include <QImage>
#include <QPixmapCache>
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
    // The columns fall on few lattice points, in increasing order: each point's value is worked
    // out once per lattice row.
    const int firstColumn = columns.cell.front();
    std::vector<float> lattice(static_cast<std::size_t>(columns.cell.back() - firstColumn + 2));
    for (int iy = 0; iy < latticeRows; ++iy) {
        for (std::size_t i = 0; i < lattice.size(); ++i) {
            lattice[i] = latticeValue(firstColumn + static_cast<int>(i), iy, index);
        }
        float* out = grid.values.data() + static_cast<std::ptrdiff_t>(iy) * grid.width;
        for (std::size_t x = 0; x < columns.cell.size(); ++x) {
            const auto i = static_cast<std::size_t>(columns.cell[x] - firstColumn);
            const float left = lattice[i];
            const float right = lattice[i + 1];
            out[x] = octave.amplitude * (left + (right - left) * columns.weight[x]);
        }
    }
    return grid;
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

// A run of pixels of one row, [begin, end).
struct Span {
    std::size_t begin;
    std::size_t end;
};

// Adds one octave's contribution to the noise sums of a run of a row.
void addOctaveRow(const OctaveRows& grid, int y, Span span, std::vector<float>& sums) {
    const auto row = static_cast<std::size_t>(y);
    const float wy = grid.rows.weight[row];
    const float* __restrict upper =
        grid.values.data() + static_cast<std::ptrdiff_t>(grid.rows.cell[row]) * grid.width;
    const float* __restrict lower = upper + grid.width;
    float* __restrict sum = sums.data();
    for (std::size_t x = span.begin; x < span.end; ++x) {
        sum[x] += upper[x] + (lower[x] - upper[x]) * wy;
    }
}

// Noise sums cluster around 0.5; this stretches the usual range over the whole palette, so
// only the highest sums reach the whitish end.
constexpr float CloudLow = 0.22F;
constexpr float CloudHigh = 0.78F;

// The palette entries of the noise sums of a run of a row.
void shadeRow(const std::vector<float>& sums, Span span, std::vector<int>& shades) {
    constexpr float scale = (PaletteSize - 1) / (CloudHigh - CloudLow);
    const float* __restrict sum = sums.data();
    int* __restrict shade = shades.data();
    for (std::size_t x = span.begin; x < span.end; ++x) {
        const float index =
            std::min(std::max((sum[x] - CloudLow) * scale, 0.0F), PaletteSize - 1.0F);
        shade[x] = static_cast<int>(index + 0.5F);
    }
}

// The physical pixels covering logical parts, rounded outwards and kept within `bounds`; the
// whole of `bounds` when no parts are given.
std::vector<QRect> physicalAreas(const QRegion& parts, qreal dpr, const QRect& bounds) {
    if (parts.isEmpty()) {
        return {bounds};
    }
    std::vector<QRect> areas;
    for (const QRect& part : parts) {
        const QRect area(
            QPoint(qFloor(part.left() * dpr), qFloor(part.top() * dpr)),
            QPoint(qCeil((part.right() + 1) * dpr) - 1, qCeil((part.bottom() + 1) * dpr) - 1));
        areas.push_back(area.intersected(bounds));
    }
    return areas;
}

// The clouds of the top `logicalHeight` rows, or of the given parts of them. Every pixel depends
// on its own position only, so a part is the same whether it is drawn alone or in the whole.
QImage renderClouds(qreal dpr, int logicalHeight, const QRegion& parts = {}) {
    QImage image = makeCanvas({BackgroundWidth, logicalHeight}, dpr);
    const QSize physical = image.size();
    const std::vector<QRect> areas = physicalAreas(parts, dpr, image.rect());
    if (!parts.isEmpty()) {
        image.fill(Qt::black);
    }

    std::vector<OctaveRows> grids;
    grids.reserve(CloudOctaves.size());
    for (int i = 0; i < static_cast<int>(CloudOctaves.size()); ++i) {
        grids.push_back(makeOctaveRows(physical, dpr, i));
    }
    static const std::array<QRgb, PaletteSize> palette = makeCloudPalette();

    std::vector<float> sums(static_cast<std::size_t>(physical.width()));
    std::vector<int> shades(sums.size());
    for (int y = 0; y < physical.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (const QRect& area : areas) {
            if (y < area.top() || y > area.bottom()) {
                continue;
            }
            const Span span{static_cast<std::size_t>(area.left()),
                            static_cast<std::size_t>(area.right() + 1)};
            std::fill(sums.begin() + static_cast<std::ptrdiff_t>(span.begin),
                      sums.begin() + static_cast<std::ptrdiff_t>(span.end), 0.0F);
            for (const OctaveRows& grid : grids) {
                addOctaveRow(grid, y, span, sums);
            }
            shadeRow(sums, span, shades);
            for (std::size_t x = span.begin; x < span.end; ++x) {
                line[x] = palette[static_cast<std::size_t>(shades[x])];
            }
        }
    }
    return image;
}

} // namespace

QPixmap drawBackground(qreal devicePixelRatio) {
    return drawBackgroundTop(devicePixelRatio, BackgroundHeight);
}

QPixmap drawBackgroundTop(qreal devicePixelRatio, int logicalHeight) {
    const QString key =
        QStringLiteral("orbolith/background@%1/%2").arg(devicePixelRatio).arg(logicalHeight);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap)) {
        return pixmap;
    }
    pixmap = QPixmap::fromImage(renderClouds(devicePixelRatio, logicalHeight));
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

QPixmap drawBackgroundParts(qreal devicePixelRatio, int logicalHeight, const QRegion& parts) {
    return QPixmap::fromImage(renderClouds(devicePixelRatio, logicalHeight, parts));
}

} // namespace orbolith
