#pragma once

// The statistics window's chart: one point for each game's score, in the order the games were
// played from left to right, and the best score so far as a stepped line above them. It is drawn
// at every paint in the widget's own coordinates, so it stays sharp at any device pixel ratio.

#include "scores/GameHistory.h"

#include <QColor>
#include <QWidget>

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

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    [[nodiscard]] qreal zoomed(qreal designed) const { return designed * zoom / 100.0; }

    HistoryFigures shown;
    int zoom = 100;
};

} // namespace orbolith
