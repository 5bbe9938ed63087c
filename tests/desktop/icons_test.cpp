// The icon files a desktop shows: the PNG files the build draws into the hicolor theme's layout,
// and the hand-written scalable icon, each held against the game's own drawing of its icon.

#include "forms/Pictures.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

namespace orbolith::testing {
namespace {

constexpr std::array IconSizes{ORBOLITH_ICON_SIZES};
constexpr int Grid = 4;
// As (column, row): one empty cell in each row and each column.
constexpr std::array<std::array<int, 2>, 4> EmptyCells{{{2, 0}, {0, 1}, {3, 2}, {1, 3}}};

QString themeIconFile(int size) {
    return QStringLiteral(ORBOLITH_ICON_THEME_DIR "/%1x%1/apps/" ORBOLITH_APP_ID ".png").arg(size);
}

QImage drawnIcon(int size) {
    return drawWindowIcon()
        .pixmap(QSize(size, size), 1.0)
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

QImage renderScalableIcon(int size) {
    QSvgRenderer renderer(QStringLiteral(ORBOLITH_SCALABLE_ICON));
    EXPECT_TRUE(renderer.isValid());
    EXPECT_EQ(renderer.defaultSize(), QSize(256, 256));
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::black); // the icon must cover it all
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

bool isEmptyCell(int column, int row) {
    for (const auto& cell : EmptyCells) {
        if (cell[0] == column && cell[1] == row) {
            return true;
        }
    }
    return false;
}

struct Rgb {
    int red;
    int green;
    int blue;
};

// The mean colour of the middle half of a grid cell, where its ball is.
Rgb cellMiddle(const QImage& image, int column, int row) {
    const int pitch = image.width() / Grid;
    const int left = column * pitch + pitch / 4;
    const int top = row * pitch + pitch / 4;
    long red = 0;
    long green = 0;
    long blue = 0;
    long count = 0;
    for (int y = top; y < top + pitch / 2; ++y) {
        for (int x = left; x < left + pitch / 2; ++x) {
            const QRgb pixel = image.pixel(x, y);
            red += qRed(pixel);
            green += qGreen(pixel);
            blue += qBlue(pixel);
            ++count;
        }
    }
    return {static_cast<int>(red / count), static_cast<int>(green / count),
            static_cast<int>(blue / count)};
}

TEST(ThemeIcons, areTheWindowIconDrawnAtEachSize) {
    for (const int size : IconSizes) {
        SCOPED_TRACE(size);
        const QImage file(themeIconFile(size));
        ASSERT_FALSE(file.isNull()) << themeIconFile(size).toStdString();
        EXPECT_EQ(file.size(), QSize(size, size));
        EXPECT_TRUE(file.convertToFormat(QImage::Format_RGB32) == drawnIcon(size));
    }
}

TEST(ScalableIcon, showsTheGridOfRedBallsAndEmptyCellsOfTheDrawnIcon) {
    for (const int size : {64, 256}) {
        const QImage scalable = renderScalableIcon(size);
        const QImage drawn = drawnIcon(size);
        for (int row = 0; row < Grid; ++row) {
            for (int column = 0; column < Grid; ++column) {
                SCOPED_TRACE(::testing::Message() << size << " px, cell " << column << "," << row);
                const Rgb mine = cellMiddle(scalable, column, row);
                const Rgb theirs = cellMiddle(drawn, column, row);
                EXPECT_LE(std::abs(mine.red - theirs.red), 10);
                EXPECT_LE(std::abs(mine.green - theirs.green), 10);
                EXPECT_LE(std::abs(mine.blue - theirs.blue), 10);
                if (isEmptyCell(column, row)) {
                    EXPECT_EQ(mine.red, 192);
                    EXPECT_EQ(mine.green, 192);
                    EXPECT_EQ(mine.blue, 192);
                } else {
                    EXPECT_GT(mine.red, 2 * mine.green) << "a red ball";
                }
            }
        }
        // The white grid lines between the cells and around them: on the 256-pixel design,
        // 8 pixels wide and 62 apart.
        const int pitch = size / Grid;
        for (int line = 0; line <= Grid; ++line) {
            const int at = (62 * line + 4) * size / 256;
            SCOPED_TRACE(::testing::Message() << size << " px, line " << line);
            EXPECT_EQ(scalable.pixel(at, pitch / 2), qRgb(255, 255, 255));
            EXPECT_EQ(scalable.pixel(pitch / 2, at), qRgb(255, 255, 255));
        }
    }
}

} // namespace
} // namespace orbolith::testing
