#include "forms/ScoreChart.h"

#include "forms/WindowZoom.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>

namespace orbolith {

namespace {

// Points stand out from the line; where games outnumber the plot's pixels they shrink to dots.
constexpr qreal PointWidth = 5.0;
constexpr qreal DotWidth = 2.0;
constexpr qreal LineWidth = 2.0;
constexpr int Gap = 6;
constexpr QSize DesignedMinimum{360, 200};

// Where games and scores lie in the plot's rectangle.
class ChartScale {
public:
    ChartScale(const QRectF& plot, std::size_t games, std::int64_t top)
        : area(plot), count(games), axisTop(static_cast<qreal>(top)) {}

    // The first game lies on the left edge and the last on the right: of 5 games, game 2 is at
    // 2/4, the middle. A lone game is centred, since count - 1 would divide by zero.
    [[nodiscard]] qreal x(std::size_t game) const {
        if (count < 2) {
            return area.center().x();
        }
        return area.left() +
               area.width() * static_cast<qreal>(game) / static_cast<qreal>(count - 1);
    }
    // Widget coordinates grow downwards, so the height is taken off the bottom: score 0 lies on
    // the bottom edge, axisTop on the top one.
    [[nodiscard]] qreal y(std::int64_t score) const {
        return area.bottom() - area.height() * static_cast<qreal>(score) / axisTop;
    }

private:
    QRectF area;
    std::size_t count;
    qreal axisTop;
};

// The best so far as steps: level until the game that beat it, then straight up.
QPolygonF bestSoFarSteps(const std::vector<std::int64_t>& best, const ChartScale& scale) {
    // Needs at least one entry, and one per game so that the steps stand under the right points.
    // For bests 5, 5, 9 the line starts at game 0 on 5, runs level to game 2 and rises there to 9.
    QPolygonF steps;
    steps << QPointF(scale.x(0), scale.y(best.front()));
    for (std::size_t i = 1; i < best.size(); ++i) {
        if (best[i] != best[i - 1]) {
            steps << QPointF(scale.x(i), scale.y(best[i - 1]))
                  << QPointF(scale.x(i), scale.y(best[i]));
        }
    }
    steps << QPointF(scale.x(best.size() - 1), scale.y(best.back()));
    return steps;
}

} // namespace

ScoreChart::ScoreChart(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("chtScores"));
    setMinimumSize(DesignedMinimum);
    // Qt does not clear the background of an opaque widget, so paintEvent must fill the whole area
    // itself, even with no scores to show.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ScoreChart::showFigures(const HistoryFigures& figures) {
    shown = figures;
    update();
}

// Finds the largest power of ten not above the best, then the first factor that reaches it: 130
// gives power 100 and top 200, 600 gives 1000. A best of 0 or 7 ends at the floor of 20.
std::int64_t ScoreChart::axisTop(std::int64_t best) {
    constexpr std::int64_t Lowest = 20;
    std::int64_t power = 1;
    while (power * 10 <= best) {
        power *= 10;
    }
    // 1, 2 or 5 times a power of ten.
    for (const std::int64_t factor : {1, 2, 5, 10}) {
        if (power * factor >= best) {
            return std::max(power * factor, Lowest);
        }
    }
    return std::max(power * 10, Lowest);
}

std::int64_t ScoreChart::gridStep(std::int64_t top) {
    std::int64_t power = 1;
    while (power * 10 <= top) {
        power *= 10;
    }
    // 20 splits into four 5s, 10 and 50 into five 2s and 10s.
    return top / power == 2 ? top / 4 : top / 5;
}

QString ScoreChart::describeSpan(const HistoryFigures& figures) {
    if (figures.firstDay.empty()) {
        return tr("Games in the order played");
    }
    if (figures.firstDay == figures.lastDay) {
        return tr("Games in the order played, %1").arg(QString::fromStdString(figures.firstDay));
    }
    return tr("Games in the order played, %1 to %2")
        .arg(QString::fromStdString(figures.firstDay), QString::fromStdString(figures.lastDay));
}

void ScoreChart::setZoom(int percent) {
    zoom = percent;
    // The minimum is worked out from the designed size each time, so successive zooms do not
    // compound.
    setMinimumSize(zoomedLength(DesignedMinimum.width(), percent),
                   zoomedLength(DesignedMinimum.height(), percent));
    update();
}

std::vector<std::size_t> ScoreChart::numberedGames(std::size_t games, int room) {
    if (games == 0) {
        return {};
    }
    // 1, 2, 5, 10, 20, 50 ... games, the first step at which the numbers fit.
    const auto fits = [&](std::size_t every) {
        return games / every + 2 <= static_cast<std::size_t>(std::max(room, 2));
    };
    std::size_t step = 1;
    for (std::size_t power = 1; !fits(step); power *= 10) {
        step = power;
        for (const std::size_t factor : {2U, 5U, 10U}) {
            if (fits(step)) {
                break;
            }
            step = power * factor;
        }
    }
    std::vector<std::size_t> numbered{1};
    const auto roomFor = [&](std::size_t game) { return 2 * (game - numbered.back()) >= step; };
    for (std::size_t game = step; game <= games; game += step) {
        if (game > 1 && roomFor(game)) {
            numbered.push_back(game);
        }
    }
    // The last game is numbered too; a number that would crowd it gives way.
    if (numbered.back() != games) {
        if (!roomFor(games) && numbered.size() > 1) {
            numbered.pop_back();
        }
        if (roomFor(games)) {
            numbered.push_back(games);
        }
    }
    return numbered;
}

qreal ScoreChart::scoreLabelWidth() const {
    return fontMetrics().horizontalAdvance(QString::number(axisTop(shown.best))) + zoomed(Gap);
}

QRectF ScoreChart::plotArea() const {
    const qreal lineHeight = fontMetrics().height();
    const qreal gap = zoomed(Gap);
    const qreal left = scoreLabelWidth() + gap;
    // Above: the axis' title and the legend, then half a number's height for the top number.
    const qreal top = 1.5 * lineHeight + gap;
    // Below: the games' numbers and the caption.
    const qreal bottom = height() - 2.0 * lineHeight - 1.5 * gap;
    return {left, top, width() - left - 2 * gap, bottom - top};
}

void ScoreChart::drawLegend(QPainter& painter) const {
    const QFontMetricsF metrics(font());
    const qreal gap = zoomed(Gap);
    const qreal sample = zoomed(16);
    const QString points = tr(PointsLegend);
    const QString line = tr(LineLegend);
    const qreal y = metrics.height() / 2.0;
    qreal x = width() - gap - metrics.horizontalAdvance(line);
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(QPointF(x, metrics.ascent()), line);
    x -= gap / 2 + sample;
    painter.setPen(
        QPen(BestLineColour, zoomed(LineWidth), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.drawLine(QPointF(x, y), QPointF(x + sample, y));
    x -= 2 * gap + metrics.horizontalAdvance(points);
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(QPointF(x, metrics.ascent()), points);
    x -= gap / 2 + zoomed(PointWidth) / 2;
    painter.setPen(QPen(PointColour, zoomed(PointWidth), Qt::SolidLine, Qt::RoundCap));
    painter.drawPoint(QPointF(x, y));
}

void ScoreChart::drawGameNumbers(QPainter& painter, const QRectF& plot) const {
    const QFontMetricsF metrics(font());
    const std::size_t games = shown.scores.size();
    const ChartScale scale(plot, games, 1);
    // Each number is given twice the widest one's room, so half a step apart never touch.
    const qreal widest = metrics.horizontalAdvance(QString::number(games));
    const int room = static_cast<int>(plot.width() / (2 * widest + zoomed(Gap))) + 1;
    const qreal top = plot.bottom() + zoomed(Gap) / 2.0;
    painter.setPen(palette().color(QPalette::Text));
    for (const std::size_t game : numberedGames(games, room)) {
        const QString number = QString::number(game);
        const qreal x = scale.x(game - 1);
        painter.drawText(QRectF(x - widest, top, 2 * widest, metrics.height()), Qt::AlignHCenter,
                         number);
    }
}

void ScoreChart::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    if (shown.scores.empty()) {
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics metrics = fontMetrics();
    const std::int64_t top = axisTop(shown.best);
    const qreal gap = zoomed(Gap);
    const qreal labelWidth = scoreLabelWidth();
    const QRectF plot = plotArea();
    const ChartScale scale(plot, shown.scores.size(), top);

    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(QPointF(0, metrics.ascent()), tr(ScoreAxisTitle));
    drawLegend(painter);

    painter.setPen(QPen(GridColour, 1));
    const std::int64_t step = std::max<std::int64_t>(gridStep(top), 1);
    for (std::int64_t value = 0; value <= top; value += step) {
        const qreal y = scale.y(value);
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(QRectF(0, y - metrics.height() / 2.0, labelWidth, metrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter, QString::number(value));
        painter.setPen(QPen(GridColour, 1));
    }
    drawGameNumbers(painter, plot);
    painter.setPen(palette().color(QPalette::Text));
    const QRectF caption(0, plot.bottom() + gap + metrics.height(), width(), metrics.height());
    painter.drawText(caption, Qt::AlignHCenter, describeSpan(shown));

    QPolygonF points;
    points.reserve(static_cast<qsizetype>(shown.scores.size()));
    for (std::size_t i = 0; i < shown.scores.size(); ++i) {
        points << QPointF(scale.x(i), scale.y(shown.scores[i]));
    }
    const bool crowded = static_cast<qreal>(shown.scores.size()) > plot.width();
    painter.setPen(
        QPen(PointColour, zoomed(crowded ? DotWidth : PointWidth), Qt::SolidLine, Qt::RoundCap));
    painter.drawPoints(points);

    painter.setPen(
        QPen(BestLineColour, zoomed(LineWidth), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.drawPolyline(bestSoFarSteps(shown.bestSoFar, scale));
}

} // namespace orbolith
