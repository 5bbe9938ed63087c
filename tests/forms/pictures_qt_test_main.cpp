/*
 * Checks the drawn pictures (balls, background, window icon and About picture) by their pixels,
 * without opening a window. Each test calls a drawing function, turns the result into a QImage and
 * samples or counts its pixels; most bounds are loose, so a picture may change in detail but not
 * in character. Parameterised suites repeat the checks at several device pixel ratios or icon
 * sizes, and shared helpers translate logical positions into device pixels. The main function at
 * the end must create the application object before any test runs, because pixmaps cannot be drawn
 * without it.
 */
#include "forms/Pictures.h"

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QList>
#include <QPixmapCache>
#include <QRegion>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

namespace orbolith {
namespace {

// The three numbers have to stay consecutive, as hasItsColourAcrossTheBody loops from Red to Blue.
constexpr int Red = 0;
constexpr int Green = 1;
constexpr int Blue = 2;

int channel(QRgb pixel, int which) {
    switch (which) {
    case Red:
        return qRed(pixel);
    case Green:
        return qGreen(pixel);
    default:
        return qBlue(pixel);
    }
}

// An unweighted sum of the channels, from 0 for black to 765 for white; the differences tested
// below are on this scale.
int lightness(QRgb pixel) {
    return qRed(pixel) + qGreen(pixel) + qBlue(pixel);
}

// The pixel at a logical position of a picture drawn at some ratio.
QRgb pixelAt(const QImage& image, qreal x, qreal y) {
    // The product is cut to a whole pixel: 8.5 reads pixel 8 at ratio 1 and pixel 17 at ratio 2.
    // Positions must stay below the picture's logical size.
    const qreal dpr = image.devicePixelRatio();
    return image.pixel(static_cast<int>(x * dpr), static_cast<int>(y * dpr));
}

// The pixmap holds the logical size times the ratio in device pixels. The exact comparison of the
// logical size needs that product to be whole, as with 238 rows at 1.5, which make 357.
void expectLogicalSize(const QPixmap& pixmap, int width, int height, qreal dpr) {
    EXPECT_DOUBLE_EQ(pixmap.devicePixelRatio(), dpr);
    EXPECT_EQ(pixmap.width(), qRound(width * dpr));
    EXPECT_EQ(pixmap.height(), qRound(height * dpr));
    EXPECT_EQ(pixmap.deviceIndependentSize(), QSizeF(width, height));
}

class PicturesAtRatio : public testing::TestWithParam<qreal> {};

TEST_P(PicturesAtRatio, haveTheirLogicalSizeAndCarryTheRatio) {
    const qreal dpr = GetParam();
    for (const BallColour colour : {BallColour::Red, BallColour::Blue, BallColour::Grey}) {
        expectLogicalSize(drawBall(colour, dpr), BallSize, BallSize, dpr);
    }
    expectLogicalSize(drawBackground(dpr), BackgroundWidth, BackgroundHeight, dpr);
    expectLogicalSize(drawAboutPicture(dpr), AboutPictureSize, AboutPictureSize, dpr);
}

INSTANTIATE_TEST_SUITE_P(Ratios, PicturesAtRatio, testing::Values(1.0, 2.0));

// ---- Balls

struct BallCase {
    BallColour colour;
    int dominant; // the channel that must lead on the ball's body; -1 for none
    qreal dpr;
};

std::string ballCaseName(const testing::TestParamInfo<BallCase>& info) {
    // Indexed by the value of BallColour, so the order must follow the enumeration. The ratio is
    // cut to a whole number, giving names such as RedAt2; a ratio of 1.5 would get the same name
    // as 1.0, and googletest requires unique names.
    static const char* const names[] = {"Red", "Blue", "Grey"};
    return std::string(names[static_cast<int>(info.param.colour)]) + "At" +
           std::to_string(static_cast<int>(info.param.dpr));
}

class BallPicture : public testing::TestWithParam<BallCase> {
protected:
    // Drawn anew for each test, as googletest constructs a fixture object per test.
    QImage image = drawBall(GetParam().colour, GetParam().dpr).toImage();
};

TEST_P(BallPicture, sitsOnTheLightGreyGroundInEveryCorner) {
    // The last column also serves as the last row, since the ball's picture is square.
    const int last = image.width() - 1;
    for (const auto& [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}}) {
        EXPECT_EQ(image.pixel(x, y), BallGround) << "corner " << x << "," << y;
    }
}

TEST_P(BallPicture, isLitFromTheUpperLeft) {
    // The samples run down the diagonal from the lit side to the rim. At ratio 1 they fall on
    // pixels 8, 12, 17 and 18, so the step from body to rim is tested between diagonal neighbours.
    const int upperLeft = lightness(pixelAt(image, 8.5, 8.5));
    const int centre = lightness(pixelAt(image, 12, 12));
    const int lowerRight = lightness(pixelAt(image, 17, 17));
    EXPECT_GT(upperLeft, centre);
    EXPECT_GT(centre, lowerRight);
    // The rim is darker than the body just inside it.
    EXPECT_GT(lowerRight, lightness(pixelAt(image, 18.7, 18.7)));
}

TEST_P(BallPicture, hasItsColourAcrossTheBody) {
    const int dominant = GetParam().dominant;
    // Sample away from the glint, where the body colour shows.
    for (const auto& [x, y] : {std::pair{12.0, 12.0}, {15.0, 15.0}, {6.0, 16.0}, {16.0, 6.0}}) {
        const QRgb pixel = pixelAt(image, x, y);
        EXPECT_NE(pixel, BallGround) << "at " << x << "," << y;
        // Grey has no leading channel, so its three channels must be equal; the colours must lead
        // both others by more than 60.
        if (dominant < 0) {
            EXPECT_EQ(qRed(pixel), qGreen(pixel)) << "at " << x << "," << y;
            EXPECT_EQ(qGreen(pixel), qBlue(pixel)) << "at " << x << "," << y;
            continue;
        }
        for (int other = Red; other <= Blue; ++other) {
            if (other != dominant) {
                EXPECT_GT(channel(pixel, dominant), channel(pixel, other) + 60)
                    << "at " << x << "," << y << " channel " << other;
            }
        }
    }
}

TEST(BallPicture, greyHasNoHueAnywhere) {
    // Looks at every pixel, including the blended edge that the samples above miss. The ASSERT
    // stops at the first tinted one instead of reporting each.
    const QImage image = drawBall(BallColour::Grey, 2.0).toImage();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            ASSERT_TRUE(qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel))
                << "at " << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Colours, BallPicture,
    testing::Values(BallCase{BallColour::Red, Red, 1.0}, BallCase{BallColour::Red, Red, 2.0},
                    BallCase{BallColour::Blue, Blue, 1.0}, BallCase{BallColour::Blue, Blue, 2.0},
                    BallCase{BallColour::Grey, -1, 1.0}, BallCase{BallColour::Grey, -1, 2.0}),
    ballCaseName);

// ---- Background

struct ColourShares {
    double blue = 0;    // blue clearly the strongest channel
    double whitish = 0; // light, nearly white
};

ColourShares measureShares(const QImage& image) {
    long blue = 0;
    long whitish = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Each comparison adds 0 or 1. The two classes may overlap: a pixel of (190, 200, 240)
            // counts as blue and as whitish, so the shares need not add up to at most 1.
            blue += qBlue(pixel) > qRed(pixel) + 30 && qBlue(pixel) > qGreen(pixel) + 10;
            whitish += qRed(pixel) >= 170 && qGreen(pixel) >= 190 && qBlue(pixel) >= 230;
        }
    }
    const double total = double(image.width()) * image.height();
    return {blue / total, whitish / total};
}

TEST(BackgroundPicture, isMostlyBlueWithSomeWhitishPatches) {
    const ColourShares shares = measureShares(drawBackground(1.0).toImage());
    EXPECT_GT(shares.blue, 0.75);
    EXPECT_GT(shares.whitish, 0.01);
    EXPECT_LT(shares.whitish, 0.25);
}

TEST(BackgroundPicture, isNotFlat) {
    const QImage image = drawBackground(1.0).toImage();
    std::set<QRgb> colours;
    // Starts at the greatest possible lightness and the other at the least, so the first sample
    // replaces both.
    int darkest = 3 * 255;
    int lightest = 0;
    for (int y = 0; y < image.height(); y += 3) {
        for (int x = 0; x < image.width(); x += 3) {
            const QRgb pixel = image.pixel(x, y);
            colours.insert(pixel);
            darkest = std::min(darkest, lightness(pixel));
            lightest = std::max(lightest, lightness(pixel));
        }
    }
    EXPECT_GT(colours.size(), 100U);
    EXPECT_GT(lightest - darkest, 300);
}

// The window's tests compare grabs pixel by pixel, so clouds that varied from one drawing to the
// next would break them.
TEST(BackgroundPicture, isTheSameOnEveryDrawing) {
    const QImage first = drawBackground(1.0).toImage();
    QPixmapCache::clear(); // draw again rather than reuse
    const QImage second = drawBackground(1.0).toImage();
    EXPECT_EQ(first, second);
}

TEST(BackgroundPicture, showsTheSameCloudsAtEveryRatio) {
    const QImage single = drawBackground(1.0).toImage();
    const QImage twice = drawBackground(2.0).toImage();
    long difference = 0;
    long samples = 0;
    for (int y = 0; y < BackgroundHeight; y += 7) {
        for (int x = 0; x < BackgroundWidth; x += 7) {
            // Logical point (x, y) lies at (2x, 2y) in the doubled picture. The absolute value
            // keeps lighter and darker spots from cancelling out; finer drawing may differ a
            // little, so only the average is limited, to 20 of 765.
            difference +=
                std::abs(lightness(single.pixel(x, y)) - lightness(twice.pixel(2 * x, 2 * y)));
            ++samples;
        }
    }
    EXPECT_LT(double(difference) / samples, 20.0);
}

// The window draws only what it shows of the background: the top rows during play, and of
// those only the margin around its panels. Whatever is drawn must be the whole picture's pixels.
class BackgroundParts : public testing::TestWithParam<qreal> {};

TEST_P(BackgroundParts, areThePixelsOfTheWholePicture) {
    const qreal dpr = GetParam();
    const QImage whole = drawBackground(dpr).toImage();
    const QImage top = drawBackgroundTop(dpr, 238).toImage();
    expectLogicalSize(drawBackgroundTop(dpr, 238), BackgroundWidth, 238, dpr);
    EXPECT_EQ(top, whole.copy(0, 0, top.width(), top.height()));

    // A margin like the window's, around two covered areas.
    QRegion parts(0, 0, BackgroundWidth, 238);
    // The two rectangles adjoin at x = 235 and leave 7 logical pixels at the left and the top and
    // 3 at the bottom.
    parts -= QRect(7, 7, 228, 228);
    parts -= QRect(235, 7, 118, 228);
    const QImage margin = drawBackgroundParts(dpr, 238, parts).toImage();
    // The loop reads both images at the same positions, so their sizes must agree first.
    ASSERT_EQ(margin.size(), top.size());
    long drawn = 0;
    long differing = 0;
    for (int y = 0; y < margin.height(); ++y) {
        for (int x = 0; x < margin.width(); ++x) {
            // Device pixels are mapped back by cutting off the fraction. At 1.5 the edge at 7
            // falls on 10.5: pixel 10 maps to 6 and counts as margin, so a pixel that is only
            // partly in the margin must still be drawn in full.
            if (parts.contains(QPoint(static_cast<int>(x / dpr), static_cast<int>(y / dpr)))) {
                ++drawn;
                differing += margin.pixel(x, y) != top.pixel(x, y) ? 1 : 0;
            }
        }
    }
    // Without this, a region that matched no pixel would pass with nothing compared.
    EXPECT_GT(drawn, 0);
    EXPECT_EQ(differing, 0);
    // The covered middle is not drawn at all.
    EXPECT_EQ(pixelAt(margin, 120, 120), qRgb(0, 0, 0));
}

INSTANTIATE_TEST_SUITE_P(Ratios, BackgroundParts, testing::Values(1.0, 1.5, 2.0));

// ---- Window icon

struct IconCells {
    int red = 0;
    int grey = 0;
    int other = 0;
};

IconCells classifyIconCells(const QImage& image) {
    IconCells cells;
    const int size = image.width();
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            // The middle of each cell in a 4 by 4 grid: for size 16 the positions are 2, 6, 10 and
            // 14.
            const int x = (2 * column + 1) * size / 8;
            const int y = (2 * row + 1) * size / 8;
            const QRgb pixel = image.pixel(x, y);
            if (qRed(pixel) > qGreen(pixel) + 80 && qRed(pixel) > qBlue(pixel) + 80) {
                ++cells.red;
            } else if (qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel) &&
                       qRed(pixel) > 150 && qRed(pixel) < 230) {
                // The range for grey leaves out pure white, so a sample that hits a grid line
                // counts as other.
                ++cells.grey;
            } else {
                ++cells.other;
            }
        }
    }
    return cells;
}

class WindowIconPicture : public testing::TestWithParam<int> {};

TEST_P(WindowIconPicture, holdsTwelveRedBallsAndFourEmptyGreyCells) {
    const int size = GetParam();
    const QImage image = drawWindowIcon().pixmap(QSize(size, size)).toImage();
    // QIcon may return a smaller pixmap than asked for, which would shift the samples.
    ASSERT_EQ(image.size(), QSize(size, size));
    const IconCells cells = classifyIconCells(image);
    EXPECT_EQ(cells.red, 12);
    EXPECT_EQ(cells.grey, 4);
    EXPECT_EQ(cells.other, 0);
}

TEST_P(WindowIconPicture, hasWhiteGridLines) {
    const int size = GetParam();
    const QImage image = drawWindowIcon().pixmap(QSize(size, size)).toImage();
    // The outer frame and the middle lines, sampled inside a cell's span of the other axis.
    const int along = size / 8;
    // An even size has no single middle pixel, so for 16 the middle line may lie at 7 or 8, and
    // either will do. The column and the row must both be white at the same offset.
    for (const int line : {0, size / 2 - 1, size - 1}) {
        bool found = false;
        for (const int offset : {0, 1}) {
            found = found || (image.pixel(line + offset, along) == qRgb(255, 255, 255) &&
                              image.pixel(along, line + offset) == qRgb(255, 255, 255));
        }
        EXPECT_TRUE(found) << "line near " << line;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowIconPicture, testing::Values(16, 32, 48, 64));

TEST(WindowIconPicture, offersEverySize) {
    const QList<QSize> sizes = drawWindowIcon().availableSizes();
    for (const int size : {16, 32, 48, 64}) {
        EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
    }
}

// ---- About picture

class AboutPicture : public testing::TestWithParam<qreal> {};

TEST_P(AboutPicture, keepsToSixteenColours) {
    const QImage image = drawAboutPicture(GetParam()).toImage();
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The alpha is forced to opaque, so colours that differ only in it count once.
            colours.insert(image.pixel(x, y) | 0xff000000U);
        }
    }
    EXPECT_LE(colours.size(), 16U);
}

TEST_P(AboutPicture, showsSkyFlameAndBuildings) {
    const QImage image = drawAboutPicture(GetParam()).toImage();
    int sky = 0;
    int red = 0;
    int yellow = 0;
    int grey = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y) | 0xff000000U;
            sky += pixel == qRgb(0, 255, 255);
            red += pixel == qRgb(255, 0, 0);
            yellow += pixel == qRgb(255, 255, 0);
            grey += pixel == qRgb(128, 128, 128) || pixel == qRgb(192, 192, 192);
        }
    }
    const int area = image.width() * image.height();
    // The bounds are shares of the area, so the same test serves both ratios.
    EXPECT_GT(sky, area / 5);
    EXPECT_GT(grey, area / 5);
    EXPECT_GT(red, area / 40);
    EXPECT_GT(yellow, area / 100);
    // The sky lies above, the town below.
    EXPECT_EQ(pixelAt(image, 1, 1), qRgb(0, 255, 255));
    EXPECT_NE(pixelAt(image, 1, 30), qRgb(0, 255, 255));
}

INSTANTIATE_TEST_SUITE_P(Ratios, AboutPicture, testing::Values(1.0, 2.0));

} // namespace
} // namespace orbolith

int main(int argc, char** argv) {
    // Set before the application object is created, because the platform plugin is chosen there.
    // Offscreen lets the tests run without a display, and a platform already set in the
    // environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Lives until main returns, so it outlasts every pixmap that the tests draw.
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
