/*
 * Draws a chart of game scores: a grid with labels, one point per game and a stepped line for the
 * best so far. New figures or a new zoom only store values and ask for a repaint; paintEvent then
 * works out the whole layout afresh. It rounds the best score up to an axis top, derives the grid
 * step from that, and maps games and scores to pixels through one ChartScale, so grid, points and
 * line agree.
 */
#include "forms/ScoreChart.h"

#include "forms/WindowZoom.h"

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
    const qreal labelWidth = metrics.horizontalAdvance(QString::number(top)) + gap;
    // Half a text line is kept free above the plot because the topmost label is centred on its
    // grid line. The space below holds the row of captions.
    const QRectF plot(labelWidth + gap, metrics.height() / 2.0 + gap,
                      width() - labelWidth - 3 * gap, height() - 2.0 * metrics.height() - 2 * gap);
    const ChartScale scale(plot, shown.scores.size(), top);

    painter.setPen(QPen(GridColour, 1));
    // gridStep gives 0 for a top below 5, and a step of 0 would never end the loop. The floor in
    // axisTop already keeps the top at 20 or more.
    const std::int64_t step = std::max<std::int64_t>(gridStep(top), 1);
    for (std::int64_t value = 0; value <= top; value += step) {
        const qreal y = scale.y(value);
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(QRectF(0, y - metrics.height() / 2.0, labelWidth, metrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter, QString::number(value));
        painter.setPen(QPen(GridColour, 1));
    }
    painter.setPen(palette().color(QPalette::Text));
    // The row reaches equally far past both sides of the plot, which gives a long caption room and
    // keeps it centred under the plot.
    const QRectF below(plot.left() - labelWidth, plot.bottom() + gap / 2.0,
                       plot.width() + 2 * labelWidth, metrics.height());
    painter.drawText(below, Qt::AlignHCenter, describeSpan(shown));
    painter.drawText(QRectF(plot.left() - gap, below.top(), labelWidth, below.height()),
                     Qt::AlignLeft, QStringLiteral("1"));
    if (shown.scores.size() > 1) {
        const QString last = QString::number(shown.scores.size());
        painter.drawText(
            QRectF(plot.right() - labelWidth + gap, below.top(), labelWidth, below.height()),
            Qt::AlignRight, last);
    }

    QPolygonF points;
    points.reserve(static_cast<qsizetype>(shown.scores.size()));
    for (std::size_t i = 0; i < shown.scores.size(); ++i) {
        points << QPointF(scale.x(i), scale.y(shown.scores[i]));
    }
    // With 800 games on a plot 600 wide, neighbours are less than a pixel apart and full-sized
    // points would merge into a band.
    const bool crowded = static_cast<qreal>(shown.scores.size()) > plot.width();
    painter.setPen(
        QPen(PointColour, zoomed(crowded ? DotWidth : PointWidth), Qt::SolidLine, Qt::RoundCap));
    painter.drawPoints(points);

    // Drawn last, so the line lies over the points; the mitred joins keep the corners of its steps
    // square.
    painter.setPen(
        QPen(BestLineColour, zoomed(LineWidth), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.drawPolyline(bestSoFarSteps(shown.bestSoFar, scale));
}

} // namespace orbolith
