// The statistics window on Qt's headless platform against a store file in a temporary folder:
// its figures and texts for a small history, the empty history, another profile chosen, Esc and
// the place it reopens at, and the chart drawn from the window's own coordinates at 1x and 2x.

#include "WindowTestSupport.h"

#include "StoreTestSupport.h"

#include "forms/ScoreChart.h"
#include "forms/StatisticsWindow.h"
#include "scores/GameHistory.h"
#include "scores/SettingsAccess.h"
#include "session/RecordBook.h"

#include <QComboBox>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <map>

namespace orbolith::testing {
namespace {

PlayedGame gameOf(int profile, std::int64_t score, std::int64_t level, int minute) {
    return {profile,
            "Cleo",
            "2026-12-17T03:" + std::string(minute < 10 ? "0" : "") + std::to_string(minute) +
                ":00.000Z",
            score,
            level,
            3,
            "code"};
}

std::array<std::string, ProfileSlots> profileNames() {
    return {"Ann", "Bob", "Cleo", "User 4", "User 5", "User 6", "User 7", "User 8"};
}

class StatisticsWindowTest : public ::testing::Test {
protected:
    void seed(const std::vector<PlayedGame>& games) {
        SettingsStore store = openStore(file);
        StoreTransaction transaction(store);
        for (const PlayedGame& game : games) {
            appendToHistory(store, game);
        }
        transaction.commit();
    }

    void showFor(int profile) {
        window->setProfiles(profileNames(), profile);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    template <typename T>
    T* control(const char* name) const {
        return findControl<T>(*window, QString::fromLatin1(name));
    }
    QString text(const char* label) const { return control<QLabel>(label)->text(); }
    bool shown(const char* name) const { return control<QWidget>(name)->isVisible(); }

    TempFolder folder;
    fs::path file = folder / "registry.db";
    SettingsAccess settings{{file, false}, nullptr};
    RecordBook records{settings, nullptr};
    std::unique_ptr<StatisticsWindow> window = std::make_unique<StatisticsWindow>(records);
};

TEST_F(StatisticsWindowTest, showsTheFiguresOfTheProfileLoggedInAndOfAnotherOneChosen) {
    seed({gameOf(2, 30, 1, 1), gameOf(0, 5000, 7, 2), gameOf(2, 10, 3, 3), gameOf(2, 50, 2, 4),
          gameOf(2, 20, 1, 5), gameOf(0, 100, 1, 6)});
    showFor(2);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Statistics"));
    EXPECT_EQ(control<QComboBox>("cboProfile")->currentText(), QStringLiteral("Cleo"));
    EXPECT_EQ(control<QComboBox>("cboProfile")->count(), 8);
    EXPECT_EQ(text("lblPlayed"), QStringLiteral("4"));
    EXPECT_EQ(text("lblBest"), QStringLiteral("50"));
    EXPECT_EQ(text("lblAverage"), QStringLiteral("28"));
    EXPECT_EQ(text("lblMedian"), QStringLiteral("25"));
    EXPECT_EQ(text("lblLevel"), QStringLiteral("3"));
    EXPECT_TRUE(shown("chtScores"));
    EXPECT_FALSE(shown("lblEmpty"));
    EXPECT_FALSE(shown("lblUnreadable"));
    window->grab().save(QStringLiteral(ORBOLITH_SCREENSHOT_DIR "/statistics-window.png"));

    auto* list = control<QComboBox>("cboProfile");
    list->setCurrentIndex(0);
    Q_EMIT list->activated(0); // as a choice in the list does
    EXPECT_EQ(window->shownProfile(), 0);
    EXPECT_EQ(text("lblPlayed"), QStringLiteral("2"));
    EXPECT_EQ(text("lblBest"), QStringLiteral("5000"));
    EXPECT_EQ(text("lblMedian"), QStringLiteral("2550"));
    EXPECT_EQ(text("lblLevel"), QStringLiteral("7"));
    EXPECT_EQ(window->figures().bestSoFar, (std::vector<std::int64_t>{5000, 5000}));
}

TEST_F(StatisticsWindowTest, anEmptyHistorySaysSoPlainly) {
    seed({gameOf(0, 100, 1, 1)});
    showFor(1);
    EXPECT_TRUE(shown("lblEmpty"));
    EXPECT_EQ(text("lblEmpty"), QStringLiteral("Bob has not finished a game yet."));
    EXPECT_FALSE(shown("pnlFigures"));
    EXPECT_FALSE(shown("chtScores"));
}

TEST_F(StatisticsWindowTest, rowsThatCannotBeReadAreCountedAndLeftOut) {
    seed({gameOf(2, 30, 1, 1)});
    sqliteShell(file, "INSERT INTO games(profile, name, ended, score, level, pieces_left, code) "
                      "VALUES (2, 'x', 'y', 'many', 1, 1, 'z'), (2, 'x', 'w', -5, 1, 1, 'z')");
    showFor(2);
    EXPECT_EQ(text("lblPlayed"), QStringLiteral("1"));
    EXPECT_TRUE(shown("lblUnreadable"));
    EXPECT_EQ(text("lblUnreadable"),
              QStringLiteral("2 stored games could not be read and are left out."));
}

TEST_F(StatisticsWindowTest, escClosesItAndItReopensWhereItWasClosed) {
    showFor(0);
    window->move(123, 145);
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    const StoreContents stored = readContents(file);
    EXPECT_EQ(stored.at("StatisticsTop"), "int:145");
    EXPECT_EQ(stored.at("StatisticsLeft"), "int:123");

    window = std::make_unique<StatisticsWindow>(records);
    showFor(0);
    EXPECT_EQ(window->pos(), QPoint(123, 145));
}

// At the game window's zoom the window's text and chart grow with it, and the window stays
// within its screen (offscreen's is 800 x 600, smaller than the window at 200 %).
TEST_F(StatisticsWindowTest, followsTheGameWindowsZoomWithinItsScreen) {
    seed({gameOf(0, 100, 1, 1), gameOf(0, 300, 2, 2)});
    showFor(0);
    const int designedText = QFontInfo(control<QLabel>("lblPlayed")->font()).pixelSize();
    const QSize designedSize = window->size();
    const QSize designedChart = control<QWidget>("chtScores")->minimumSize();
    window->close();

    window = std::make_unique<StatisticsWindow>(records);
    window->setZoom(200);
    showFor(0);
    const int zoomedText = QFontInfo(control<QLabel>("lblPlayed")->font()).pixelSize();
    EXPECT_GE(zoomedText, designedText * 2 - 1) << designedText;
    EXPECT_EQ(control<QWidget>("chtScores")->minimumSize(), designedChart * 2);
    const QRect room = window->screen()->availableGeometry();
    EXPECT_GT(window->width(), designedSize.width());
    EXPECT_GT(window->height(), designedSize.height());
    EXPECT_LE(window->frameGeometry().width(), room.width());
    EXPECT_LE(window->frameGeometry().height(), room.height());
    EXPECT_EQ(text("lblBest"), QStringLiteral("300"));
}

// ---------------------------------------------------------------------------------------------
// The chart

// The chart drawn on an image of the given device pixel ratio, as a screen of that ratio shows it;
// `plot` receives where its points and line lie, in device pixels.
QImage drawChart(const HistoryFigures& figures, qreal ratio, QRect* plot = nullptr) {
    ScoreChart chart;
    chart.resize(400, 240);
    chart.showFigures(figures);
    if (plot != nullptr) {
        const QRectF area = chart.plotArea();
        *plot = QRectF(area.topLeft() * ratio, area.size() * ratio).toAlignedRect();
    }
    QImage image((QSizeF(chart.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    chart.render(&image);
    return image;
}

// How close a pixel is to the best-so-far line's colour: 1 exactly it, 0 nothing of it (white).
double lineShare(QRgb pixel) {
    const QColor line = ScoreChart::BestLineColour;
    // Against white, the green channel falls from 255 to the line's as the line covers the pixel;
    // the points' blue and the grid's grey never take the red channel below the green.
    if (qRed(pixel) < 150 || qRed(pixel) - qGreen(pixel) < 20) {
        return 0;
    }
    return (255.0 - qGreen(pixel)) / (255.0 - line.green());
}

// The topmost row of each column of `area` the line covers at least half, in device pixels.
std::map<int, int> lineTops(const QImage& image, const QRect& area) {
    std::map<int, int> tops;
    for (int x = area.left(); x <= area.right(); ++x) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            if (lineShare(image.pixel(x, y)) >= 0.5) {
                tops[x] = y;
                break;
            }
        }
    }
    return tops;
}

const std::vector<PlayedGame> Rising = {
    gameOf(0, 10, 1, 1), gameOf(0, 50, 1, 2),  gameOf(0, 30, 1, 3), gameOf(0, 80, 1, 4),
    gameOf(0, 20, 1, 5), gameOf(0, 120, 1, 6), gameOf(0, 60, 1, 7)};

TEST(ScoreChartDrawing, theBestSoFarLineRisesAndNeverFalls) {
    QRect plot;
    const QImage image = drawChart(computeFigures(Rising), 1, &plot);
    // The plot and the line's width around it; the legend's sample of the line lies above.
    const QRect around = plot.adjusted(-2, -2, 2, 2);
    const std::map<int, int> tops = lineTops(image, around);
    ASSERT_GT(tops.size(), 200U) << "the line spans the plot";
    int lowest = tops.begin()->second;
    for (const auto& [x, y] : tops) {
        EXPECT_LE(y, lowest + 1) << "column " << x << " lies below the line's earlier height";
        lowest = std::min(lowest, y);
    }
    EXPECT_GT(tops.begin()->second - tops.rbegin()->second, 80)
        << "from 10 up to 120 of an axis up to 200";
    // Every game has its point: as many blue marks as games, at the plot's left and right ends.
    int blueColumns = 0;
    bool inMark = false;
    for (int x = around.left(); x <= around.right(); ++x) {
        bool blue = false;
        for (int y = around.top(); y <= around.bottom() && !blue; ++y) {
            const QRgb p = image.pixel(x, y);
            blue = qBlue(p) - qRed(p) > 60;
        }
        blueColumns += blue && !inMark ? 1 : 0;
        inMark = blue;
    }
    EXPECT_EQ(blueColumns, static_cast<int>(Rising.size()));
}

// Drawn, not scaled: at 2x the line is twice as many device pixels thick with edges as hard as
// at 1x, where a picture drawn at 1x and enlarged would have edges twice as soft.
TEST(ScoreChartDrawing, isSharpAtOneAndTwoDevicePixelsAPoint) {
    const HistoryFigures figures = computeFigures(Rising);
    for (const qreal ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        const QImage image = drawChart(figures, ratio);
        image.save(QStringLiteral(ORBOLITH_SCREENSHOT_DIR "/statistics-chart-%1x.png")
                       .arg(static_cast<int>(ratio)));
        // A column through the last level stretch of the line (between the last two games).
        const int x = static_cast<int>(image.width() * 0.93);
        int full = 0;
        int partial = 0;
        for (int y = 0; y < image.height(); ++y) {
            const double share = lineShare(image.pixel(x, y));
            full += share >= 0.9 ? 1 : 0;
            partial += share > 0.1 && share < 0.9 ? 1 : 0;
        }
        EXPECT_GE(full, static_cast<int>(2 * ratio) - 1);
        EXPECT_LE(full, static_cast<int>(2 * ratio));
        EXPECT_LE(partial, 2);
    }
}

TEST(ScoreChartDrawing, theScoreAxisEndsAtARoundNumberAboveTheBestWithRoundGridSteps) {
    struct Axis {
        std::int64_t best;
        std::int64_t top;
        std::int64_t step;
    };
    for (const Axis& axis :
         {Axis{0, 20, 5}, Axis{1, 20, 5}, Axis{20, 20, 5}, Axis{21, 50, 10}, Axis{120, 200, 50},
          Axis{700, 1000, 200}, Axis{1000, 1000, 200}, Axis{999999999, 1000000000, 200000000}}) {
        EXPECT_EQ(ScoreChart::axisTop(axis.best), axis.top) << axis.best;
        EXPECT_EQ(ScoreChart::gridStep(axis.top), axis.step) << axis.top;
    }
}

TEST(ScoreChartDrawing, theCaptionNamesTheDaysTheGamesSpan) {
    HistoryFigures figures;
    EXPECT_EQ(ScoreChart::describeSpan(figures), "Games in the order played");
    figures.firstDay = "2026-12-17";
    figures.lastDay = "2026-12-17";
    EXPECT_EQ(ScoreChart::describeSpan(figures), "Games in the order played, 2026-12-17");
    figures.firstDay = "2026-11-30";
    EXPECT_EQ(ScoreChart::describeSpan(figures),
              "Games in the order played, 2026-11-30 to 2026-12-17");
}

TEST(ScoreChartDrawing, numbersTheGamesAxisAtRoundStepsWithTheFirstAndTheLast) {
    struct Case {
        std::size_t games;
        int room;
        std::vector<std::size_t> numbered;
    };
    const Case cases[] = {
        {0, 10, {}},
        {1, 10, {1}},
        {7, 10, {1, 2, 3, 4, 5, 6, 7}},
        {7, 4, {1, 7}},                           // 5 would lie less than half a step from the last
        {12, 4, {1, 5, 12}},                      // 10 gives way to the last
        {37, 10, {1, 5, 10, 15, 20, 25, 30, 37}}, // 35 gives way to the last
        {100, 10, {1, 20, 40, 60, 80, 100}},
        {100000, 8, {1, 20000, 40000, 60000, 80000, 100000}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScoreChart::numberedGames(c.games, c.room), c.numbered)
            << c.games << " games, room for " << c.room;
    }
}

// The columns of `area` where something darker than the grid is drawn, grouped into runs: the
// horizontal extents of texts.
std::vector<std::pair<int, int>> darkRuns(const QImage& image, const QRect& area) {
    std::vector<std::pair<int, int>> runs;
    for (int x = area.left(); x <= area.right(); ++x) {
        bool dark = false;
        for (int y = area.top(); y <= area.bottom() && !dark; ++y) {
            dark = qGray(image.pixel(x, y)) < 110;
        }
        if (dark && (runs.empty() || runs.back().second < x - 3)) {
            runs.emplace_back(x, x);
        } else if (dark) {
            runs.back().second = x;
        }
    }
    return runs;
}

// The row of the games' numbers under the plot, clear of the score axis' numbers on its left.
QRect numbersRow(const QRect& plot, int lineHeight) {
    return {plot.left() - 4, plot.bottom() + 2, plot.width() + 12, lineHeight - 2};
}

// The legend's samples above the plot, the games numbered under their points (a lone game's
// number under its point), and more than the first and last numbered where they fit.
TEST(ScoreChartDrawing, explainsItselfWithALegendAndGameNumbersUnderThePoints) {
    const int lineHeight = QFontMetrics(QApplication::font()).height();
    {
        QRect plot;
        const QImage image = drawChart(computeFigures(Rising), 1, &plot);
        const QRect legend(plot.left(), 0, image.width() - plot.left(), plot.top() - 4);
        bool lineSample = false;
        bool pointSample = false;
        for (int y = legend.top(); y <= legend.bottom(); ++y) {
            for (int x = legend.left(); x <= legend.right(); ++x) {
                const QRgb p = image.pixel(x, y);
                lineSample = lineSample || lineShare(p) >= 0.9;
                pointSample = pointSample || qBlue(p) - qRed(p) > 60;
            }
        }
        EXPECT_TRUE(lineSample) << "the best-so-far line's sample";
        EXPECT_TRUE(pointSample) << "the points' sample";
        const QRect numbers = numbersRow(plot, lineHeight);
        EXPECT_EQ(darkRuns(image, numbers).size(), Rising.size()) << "seven games, seven numbers";
    }
    {
        std::vector<PlayedGame> many;
        for (int minute = 0; minute < 37; ++minute) {
            many.push_back(gameOf(0, 100 + minute, 1, minute % 60));
        }
        QRect plot;
        const QImage image = drawChart(computeFigures(many), 1, &plot);
        const QRect numbers = numbersRow(plot, lineHeight);
        EXPECT_GT(darkRuns(image, numbers).size(), 4U);
    }
    {
        QRect plot;
        const QImage image = drawChart(computeFigures({gameOf(0, 500, 2, 1)}), 1, &plot);
        int pointLeft = image.width();
        int pointRight = -1;
        for (int y = plot.top() - 3; y <= plot.bottom() + 3; ++y) {
            for (int x = plot.left() - 3; x <= plot.right() + 3; ++x) {
                const QRgb p = image.pixel(x, y);
                if (qBlue(p) - qRed(p) > 60) {
                    pointLeft = std::min(pointLeft, x);
                    pointRight = std::max(pointRight, x);
                }
            }
        }
        ASSERT_LE(pointLeft, pointRight) << "the game's point";
        const auto runs = darkRuns(image, numbersRow(plot, lineHeight));
        ASSERT_EQ(runs.size(), 1U) << "one number";
        EXPECT_NEAR((runs[0].first + runs[0].second) / 2.0, (pointLeft + pointRight) / 2.0, 2.0)
            << "the number stands under the point";
    }
}

} // namespace
} // namespace orbolith::testing
