// The colours that tell the board's kinds apart: every kind a player must recognise (an empty
// cell, a red ball, the blue anchor ball, a grey stone, the landing preview's faint balls, the
// refused-cell mark and the keyboard cursor, also the two together on one cell) stays clearly
// apart from every other in normal vision and as players with protanopia, deuteranopia or
// tritanopia see it. Measured on the window's own pixels, by the mean colour of each kind's inner
// area.

#include "WindowTestSupport.h"

#include "ColourVision.h"

#include <QImage>

#include <cstdio>
#include <map>
#include <string>

namespace orbolith::testing {
namespace {

TEST(ColourDifference, matchesPublishedCiede2000Pairs) {
    // Pairs from Sharma, Wu and Dalal's test data for CIEDE2000.
    struct Pair {
        Lab first;
        Lab second;
        double difference;
    };
    const Pair pairs[] = {
        {{50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}, 2.0425},
        {{50.0, 0.0, 0.0}, {50.0, -1.0, 2.0}, 2.3669},
        {{50.0, 2.5, 0.0}, {73.0, 25.0, -18.0}, 27.1492},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
    };
    for (const Pair& p : pairs) {
        EXPECT_NEAR(ciede2000(p.first, p.second), p.difference, 1e-4);
        EXPECT_NEAR(ciede2000(p.second, p.first), p.difference, 1e-4) << "symmetric";
    }
}

TEST(ColourVisionSimulation, bringsTheConfusedColoursTogetherAndKeepsGreys) {
    const auto difference = [](const QColor& a, const QColor& b, Vision vision) {
        return ciede2000(toLab(simulate(toLinear(a), vision)),
                         toLab(simulate(toLinear(b), vision)));
    };
    const QColor red(200, 40, 40);
    const QColor green(90, 140, 40);
    EXPECT_GT(difference(red, green, Vision::Normal), 40);
    EXPECT_LT(difference(red, green, Vision::Protanopia),
              difference(red, green, Vision::Normal) / 2);
    EXPECT_LT(difference(red, green, Vision::Deuteranopia),
              difference(red, green, Vision::Normal) / 2);
    const QColor blue(40, 90, 200);
    const QColor teal(40, 160, 150);
    EXPECT_LT(difference(blue, teal, Vision::Tritanopia), difference(blue, teal, Vision::Normal));
    for (const Vision vision : Visions) {
        EXPECT_LT(difference(QColor(128, 128, 128), QColor(128, 128, 128), vision), 1e-9);
        EXPECT_LT(difference(Qt::white, QColor(254, 254, 254), vision), 1) << visionName(vision);
    }
}

class ColourCues : public GameWindowTest {
protected:
    // The mean colour, in linear light, of a rectangle of a widget's pixels.
    LinearRgb meanOf(const QImage& image, const QWidget* widget, const QRect& area) const {
        LinearRgb sum;
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                add(sum, image, widget, QPoint(x, y));
                ++count;
            }
        }
        return {sum.r / count, sum.g / count, sum.b / count};
    }

    // The mean colour of a frame `width` pixels wide, `inset` pixels inside the widget's edge.
    LinearRgb meanOfFrame(const QImage& image, const QWidget* widget, int width,
                          int inset = 0) const {
        LinearRgb sum;
        int count = 0;
        const QRect all = widget->rect().adjusted(inset, inset, -inset, -inset);
        const QRect inner = all.adjusted(width, width, -width, -width);
        for (int y = all.top(); y <= all.bottom(); ++y) {
            for (int x = all.left(); x <= all.right(); ++x) {
                if (!inner.contains(x, y)) {
                    add(sum, image, widget, QPoint(x, y));
                    ++count;
                }
            }
        }
        return {sum.r / count, sum.g / count, sum.b / count};
    }

    QWidget* cellPanel(int col, int row) const {
        return gameWindow->boardView().cellView(col, row)->parentWidget();
    }

    // The 28-pixel cell's middle, 6 pixels in from its edge: the body of a ball, faint or real, and
    // the face of an empty cell, without their rims.
    static QRect middleOfCell() { return {6, 6, 16, 16}; }

private:
    void add(LinearRgb& sum, const QImage& image, const QWidget* widget, QPoint at) const {
        const QColor colour = image.pixelColor(pointOf(widget, at) * image.devicePixelRatio());
        const LinearRgb c = toLinear(colour);
        sum.r += c.r;
        sum.g += c.g;
        sum.b += c.b;
    }
};

// The smallest difference between any two kinds, in every view, each pair also checked; with a
// line per view for the log.
void expectEveryPairApart(const std::map<std::string, LinearRgb>& kinds, const char* scene) {
    std::string table = std::string("smallest CIEDE2000 difference per view, ") + scene + ":\n";
    for (const Vision vision : Visions) {
        double smallest = 1e9;
        std::string closest;
        for (auto a = kinds.begin(); a != kinds.end(); ++a) {
            for (auto b = std::next(a); b != kinds.end(); ++b) {
                const double difference = ciede2000(toLab(simulate(a->second, vision)),
                                                    toLab(simulate(b->second, vision)));
                EXPECT_GE(difference, 10.0) << a->first << " and " << b->first << " in "
                                            << visionName(vision) << ", " << scene;
                if (difference < smallest) {
                    smallest = difference;
                    closest = a->first + " / " + b->first;
                }
            }
        }
        char row[160];
        std::snprintf(row, sizeof row, "  %-13s %6.2f  (%s)\n", visionName(vision), smallest,
                      closest.c_str());
        table += row;
    }
    std::fputs(table.c_str(), stdout);
}

TEST_F(ColourCues, everyPairOfKindsDiffersByAtLeastTenInEveryView) {
    movePointerOffTheBoard();
    setBoard({".XS.....", "........", "........", "........", "........", "........", "........",
              "........"});
    givePiece(1); // the square: its anchor ball blue in the preview
    // The keyboard cursor on D4, where the square fits: faint balls on D4 (blue), E4, D5, E5.
    pressKey(Qt::Key_Down);
    ASSERT_TRUE(gameWindow->boardOverlay().landing().has_value());
    ASSERT_TRUE(gameWindow->boardOverlay().landing()->landing.fits);
    const QImage fitting = gameWindow->grab().toImage();
    // The pointer on H8, where the square does not fit: the refused mark, and no cursor.
    QTest::mouseMove(gameWindow->windowHandle(), pointOf(gameWindow->boardView().cellView(7, 7)));
    ASSERT_TRUE(gameWindow->boardOverlay().landing().has_value());
    ASSERT_FALSE(gameWindow->boardOverlay().landing()->landing.fits);
    const QImage refused = gameWindow->grab().toImage();
    // The keyboard cursor on H8: its frame along the cell's edge, the refused mark inside it.
    movePointerOffTheBoard();
    for (int step = 0; step < BoardSize; ++step) {
        pressKey(Qt::Key_Right);
        pressKey(Qt::Key_Down);
    }
    ASSERT_EQ(gameWindow->boardOverlay().keyboardCursor(), (BoxCell{7, 7}));
    ASSERT_TRUE(gameWindow->boardOverlay().landing().has_value());
    ASSERT_FALSE(gameWindow->boardOverlay().landing()->landing.fits);
    const QImage cursorRefused = gameWindow->grab().toImage();

    const QWidget* anchor = control<QWidget>(QStringLiteral("imgNext0"));
    const std::map<std::string, LinearRgb> kinds = {
        {"empty cell", meanOf(fitting, cellPanel(0, 0), middleOfCell())},
        {"red ball", meanOf(fitting, cellPanel(1, 0), middleOfCell())},
        {"stone", meanOf(fitting, cellPanel(2, 0), middleOfCell())},
        {"anchor ball", meanOf(fitting, anchor, QRect(4, 4, 16, 16))}, // as in a cell,
        {"faint anchor", meanOf(fitting, cellPanel(3, 3), middleOfCell())},
        {"faint ball", meanOf(fitting, cellPanel(4, 4), middleOfCell())},
        {"refused mark", meanOfFrame(refused, cellPanel(7, 7), 2)},
        {"cursor", meanOfFrame(fitting, cellPanel(3, 3), 2)},
    };
    expectEveryPairApart(kinds, "the pointer on the refused cell");

    // With the cursor on the refused cell both marks are there, each apart from every other kind.
    std::map<std::string, LinearRgb> onRefused = kinds;
    onRefused["refused mark"] = meanOfFrame(cursorRefused, cellPanel(7, 7), 2, 2);
    onRefused["cursor"] = meanOfFrame(cursorRefused, cellPanel(7, 7), 2);
    expectEveryPairApart(onRefused, "the cursor on the refused cell");
    // ... and the refusal inside the cursor reads as the refusal the pointer shows.
    for (const Vision vision : Visions) {
        EXPECT_LT(ciede2000(toLab(simulate(onRefused["refused mark"], vision)),
                            toLab(simulate(kinds.at("refused mark"), vision))),
                  2.0)
            << visionName(vision);
    }
}

} // namespace
} // namespace orbolith::testing
