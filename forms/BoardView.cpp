#include "forms/BoardView.h"

#include "forms/Pictures.h"
#include "forms/WindowZoom.h"
#include "platform/Fonts.h"
#include "platform/Widgets.h"
#include "session/GameSession.h"

#include <QApplication>
#include <QLabel>

#include <algorithm>
#include <cassert>

namespace orbolith {

namespace {

const QColor Yellow(255, 255, 0);
// Takes the place of yellow for the highlighted piece count in high contrast.
const QColor HighContrastBlink(0, 0, 160); // 7.6 : 1 on silver

// Ball positions in the preview panel for every orientation; the first is the anchor ball.
// Each row is the piece's box drawn at the cells' 28-pixel pitch, centred on the panel.
// clang-format off
const std::array<PreviewLayout, OrientationCount> PreviewLayouts = {{
    {{{{2, 44}, {30, 44}, {58, 44}, {86, 44}}}},
    {{{{44, 2}, {44, 30}, {44, 58}, {44, 86}}}},
    {{{{2, 44}, {30, 44}, {58, 44}, {86, 44}}}},
    {{{{44, 2}, {44, 30}, {44, 58}, {44, 86}}}},
    {{{{30, 30}, {30, 58}, {58, 30}, {58, 58}}}},
    {{{{30, 30}, {30, 58}, {58, 30}, {58, 58}}}},
    {{{{30, 30}, {30, 58}, {58, 30}, {58, 58}}}},
    {{{{30, 30}, {30, 58}, {58, 30}, {58, 58}}}},
    {{{{30, 72}, {58, 72}, {30, 44}, {30, 16}}}},
    {{{{16, 30}, {16, 58}, {44, 30}, {72, 30}}}},
    {{{{58, 16}, {30, 16}, {58, 44}, {58, 72}}}},
    {{{{72, 58}, {72, 30}, {44, 58}, {16, 58}}}},
    {{{{58, 72}, {30, 72}, {58, 44}, {58, 16}}}},
    {{{{16, 58}, {16, 30}, {44, 58}, {72, 58}}}},
    {{{{30, 16}, {58, 16}, {30, 44}, {30, 72}}}},
    {{{{72, 30}, {72, 58}, {44, 30}, {16, 30}}}},
    {{{{44, 30}, {44, 58}, {16, 30}, {72, 30}}}},
    {{{{58, 44}, {30, 44}, {58, 16}, {58, 72}}}},
    {{{{44, 58}, {44, 30}, {16, 58}, {72, 58}}}},
    {{{{30, 44}, {58, 44}, {30, 16}, {30, 72}}}},
    {{{{44, 30}, {72, 30}, {44, 58}, {16, 58}}}},
    {{{{30, 44}, {30, 16}, {58, 44}, {58, 72}}}},
    {{{{44, 30}, {72, 30}, {44, 58}, {16, 58}}}},
    {{{{30, 44}, {30, 16}, {58, 44}, {58, 72}}}},
    {{{{44, 30}, {16, 30}, {44, 58}, {72, 58}}}},
    {{{{30, 44}, {30, 72}, {58, 44}, {58, 16}}}},
    {{{{44, 30}, {16, 30}, {44, 58}, {72, 58}}}},
    {{{{30, 44}, {30, 72}, {58, 44}, {58, 16}}}},
}};
// clang-format on

// Where a cell view lies in its cell's panel, at its full size.
const QRect CellViewPlace(2, 2, BallSize, BallSize);

// One step of the shrink animation: 4 pixels narrower and lower, 2 pixels right and down (at
// 100 %), so the view shrinks about its centre and is gone after the last step.
void shrinkStep(ImageView* view, int zoom) {
    // The step is scaled once and used for both the shift and the shrinking, which keeps the
    // centre still: at 100 % a view 20 wide at x = 4 becomes 16 wide at x = 6, centred on 14 both
    // times. The size stops at 0 when less than a double step is left.
    const int step = zoomedLength(2, zoom);
    const QRect g = view->geometry();
    view->setGeometry(g.x() + step, g.y() + step, std::max(0, g.width() - 2 * step),
                      std::max(0, g.height() - 2 * step));
}

// Back to an empty view at its full size and place in the cell panel.
void resetShrunk(ImageView* view, int zoom) {
    view->clearPicture();
    view->setGeometry(zoomedRect(CellViewPlace, zoom));
}

} // namespace

void drawBallTemplates(const GameWindowDesign& design, int percent) {
    const qreal dpr = qApp->devicePixelRatio();
    const qreal ratio = zoomedRatio(dpr, percent);
    design.redBallTemplate->setPicture(atScreenRatio(drawBall(BallColour::Red, ratio), dpr));
    design.blueBallTemplate->setPicture(atScreenRatio(drawBall(BallColour::Blue, ratio), dpr));
    design.greyBallTemplate->setPicture(atScreenRatio(drawBall(BallColour::Grey, ratio), dpr));
}

// The orientation must be 0 to 27; the assert checks this in debug builds only. In the table four
// balls in a line start at 2, three at 16, two at 30 and a single one stands at 44, each 28 after
// the last, so every line is centred alike.
const PreviewLayout& previewLayout(int orientation) {
    assert(orientation >= 0 && orientation < OrientationCount && "orientation outside 0-27");
    return PreviewLayouts[static_cast<std::size_t>(orientation)];
}

BoardView::BoardView(const GameWindowDesign& controls, const GameState& state)
    : design(controls), game(state) {}

void BoardView::follow(const GameSession& session, QObject& context) {
    const auto connectTo = [&](auto signal, auto draw) {
        QObject::connect(&session, signal, &context, draw);
    };
    connectTo(&GameSession::boardChanged, [this] { repaintBoard(); });
    connectTo(&GameSession::pieceChanged, [this] { showNextPiece(); });
    connectTo(&GameSession::piecePlaced, [this](int col, int row) { showPlacedPiece(col, row); });
    connectTo(&GameSession::scoreShown, [this](int score) { showScore(score); });
    connectTo(&GameSession::piecesLeftShown, [this](int pieces) { showPiecesLeft(pieces); });
    connectTo(&GameSession::levelShown, [this](int level) { showLevel(level); });
    connectTo(&GameSession::blinkLookChanged, [this](bool on) { setBlinkLook(on); });
    connectTo(&GameSession::levelBannerShown, [this](int level) { showLevelBanner(level); });
    connectTo(&GameSession::levelBannerHidden, [this] { hideLevelBanner(); });
    connectTo(&GameSession::cellsShrunk, [this](const CellMask& mask) { shrinkMarked(mask); });
    connectTo(&GameSession::cellsReset, [this](const CellMask& mask) { resetMarked(mask); });
}

// Sets pictures only. A view that the animation has shrunk keeps its small size until resetMarked
// or setZoom restores it.
void BoardView::repaintBoard() {
    for (int row = 0; row < BoardSize; ++row) {
        for (int col = 0; col < BoardSize; ++col) {
            ImageView* view = design.cellViews[col][row];
            const std::int16_t cell = game.board.cells[col][row];
            if (cell == CellEmpty) {
                view->clearPicture();
            } else if (cell == CellBall) {
                view->setPicture(design.redBallTemplate->picture());
            } else {
                view->setPicture(design.greyBallTemplate->picture());
            }
        }
    }
}

void BoardView::showNextPiece() {
    const Piece& piece = game.piece;
    const auto& balls = design.previewBalls;
    // Ball 0 is kept for the anchor, so the red balls are numbered from 1 in the order the scan
    // meets them.
    int nextRed = 1;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            if (piece.grid[c][r] != 1) {
                continue;
            }
            if (c == piece.anchorCol && r == piece.anchorRow) {
                balls[0]->setPicture(design.blueBallTemplate->picture());
            } else if (nextRed < PieceBalls) {
                balls[nextRed++]->setPicture(design.redBallTemplate->picture());
            }
        }
    }
    // The places come from the layout table, not from the grid scan. The anchor must therefore be
    // the first entry of each layout, while the order of the red balls does not matter, as they
    // share one picture.
    const PreviewLayout& layout = previewLayout(piece.orientation());
    for (int i = 0; i < PieceBalls; ++i) {
        balls[i]->move(zoomedPoint(layout.balls[i], zoom));
    }
}

// The anchor ball is drawn red like the others; blue marks it only in the preview. The board's
// contents are not changed here, so a repaintBoard shows whatever the game holds by then.
void BoardView::showPlacedPiece(int col, int row) {
    for (const BoxCell target : game.targetCells(col, row)) {
        design.cellViews[target.col][target.row]->setPicture(design.redBallTemplate->picture());
    }
}

void BoardView::showScore(int score) {
    design.scoreLabel->setText(QString::number(score));
}

void BoardView::showPiecesLeft(int piecesLeft) {
    design.piecesLabel->setText(QString::number(piecesLeft));
}

void BoardView::showLevel(int level) {
    design.levelLabel->setText(QString::number(level));
}

// The state is stored so that setHighContrast and setZoom can apply it again. The number changes
// colour and font size, its caption only the colour.
void BoardView::setBlinkLook(bool highlighted) {
    blinkHighlighted = highlighted;
    const QColor colour = !highlighted   ? QColor(Qt::black)
                          : highContrast ? HighContrastBlink
                                         : Yellow;
    setTextColour(design.piecesLabel, colour);
    setTextColour(design.piecesCaption, colour);
    design.piecesLabel->setFont(
        zoomedFont(windowFont(highlighted ? HighlightPixels : SmallTextPixels), zoom));
}

void BoardView::setHighContrast(bool on) {
    highContrast = on;
    // Without the highlight the text is black in both looks, so there is nothing to redo.
    if (blinkHighlighted) {
        setBlinkLook(true);
    }
}

void BoardView::setZoom(int percent) {
    // Stored first, because the calls below all scale by it.
    zoom = percent;
    for (const auto& column : design.cellViews) {
        for (ImageView* view : column) {
            // Every view returns to its full size, including any that are partly shrunk at that
            // moment.
            view->setGeometry(zoomedRect(CellViewPlace, zoom));
        }
    }
    repaintBoard();
    showNextPiece();
    setBlinkLook(blinkHighlighted);
}

// The banner takes the place of the preview balls, so they are hidden before it shows;
// hideLevelBanner undoes this in the reverse order.
void BoardView::showLevelBanner(int level) {
    showPreviewBalls(false);
    design.levelBannerNumber->setText(QString::number(level));
    design.levelBannerNumber->show();
    design.levelBannerTitle->show();
}

void BoardView::hideLevelBanner() {
    design.levelBannerNumber->hide();
    design.levelBannerTitle->hide();
    showPreviewBalls(true);
}

void BoardView::showPreviewBalls(bool visible) {
    for (ImageView* view : design.previewBalls) {
        view->setVisible(visible);
    }
}

// Moves the animation on by one step per call. The caller repeats it with the same mask and ends
// with resetMarked, since the views stay shrunk otherwise.
void BoardView::shrinkMarked(const CellMask& mask) {
    for (int col = 0; col < BoardSize; ++col) {
        for (int row = 0; row < BoardSize; ++row) {
            if (mask[maskIndex(col, row)] != 0) {
                shrinkStep(design.cellViews[col][row], zoom);
            }
        }
    }
}

// Needs the mask that was used for shrinking: a cell left out of it would keep its reduced size,
// and a cell added to it would lose its picture until the next repaint.
void BoardView::resetMarked(const CellMask& mask) {
    for (int col = 0; col < BoardSize; ++col) {
        for (int row = 0; row < BoardSize; ++row) {
            if (mask[maskIndex(col, row)] != 0) {
                resetShrunk(design.cellViews[col][row], zoom);
            }
        }
    }
}

} // namespace orbolith
