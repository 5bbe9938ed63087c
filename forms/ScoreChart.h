#pragma once

// The statistics window's chart: one point for each game's score, in the order the games were
// played from left to right, and the best score so far as a stepped line above them. A legend
// names the two, the score axis is titled above its numbers, and the games' axis is numbered
// under the games (as many numbers as fit) with its title, the days the games span, below. It is
// drawn at every paint in the widget's own coordinates, so it stays sharp at any device pixel
// ratio.

#include "scores/GameHistory.h"

#include <QColor>
#include <QWidget>

#include <vector>

class QPainter;

namespace orbolith {

class ScoreChart : public QWidget {
    Q_OBJECT

public:
    static constexpr QColor PointColour{52, 101, 164};
    static constexpr QColor BestLineColour{204, 0, 0};
    static constexpr QColor GridColour{210, 210, 210};

    explicit ScoreChart(QWidget* parent = nullptr);

    // The figures to draw; the chart keeps a copy.
    void showFigures(const HistoryFigures& figures);
    // Draws points, lines and gaps at a zoom (percent) of their designed widths.
    void setZoom(int percent);

    // The top of the score axis: a round number at or above the best score.
    [[nodiscard]] static std::int64_t axisTop(std::int64_t best);
    // The score between grid lines on an axis up to `top`: a round number, four or five a top.
    [[nodiscard]] static std::int64_t gridStep(std::int64_t top);
    // The caption under the chart: the games' order, and the days they span when known.
    [[nodiscard]] static QString describeSpan(const HistoryFigures& figures);
    // The games (numbered from 1) that the games' axis numbers, when at most `room` numbers fit:
    // the first, every 1, 2, 5, 10, 20, 50 ... games, and the last, each at least half a step from
    // the one before (the number before the last gives way to it).
    [[nodiscard]] static std::vector<std::size_t> numberedGames(std::size_t games, int room);

    // The legend's and the axis' texts.
    static inline const char* const PointsLegend =
        QT_TRANSLATE_NOOP("orbolith::ScoreChart", "Each game's score");
    static inline const char* const LineLegend =
        QT_TRANSLATE_NOOP("orbolith::ScoreChart", "Best score so far");
    static inline const char* const ScoreAxisTitle =
        QT_TRANSLATE_NOOP("orbolith::ScoreChart", "Score");

    // Where the points and the line are drawn, in the widget's coordinates, for the figures shown.
    [[nodiscard]] QRectF plotArea() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    [[nodiscard]] qreal zoomed(qreal designed) const { return designed * zoom / 100.0; }
    // The width the score axis' numbers take, gap included.
    [[nodiscard]] qreal scoreLabelWidth() const;
    void drawLegend(QPainter& painter) const;
    void drawGameNumbers(QPainter& painter, const QRectF& plot) const;

    HistoryFigures shown;
    int zoom = 100;
};

} // namespace orbolith
