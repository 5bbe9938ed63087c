// High contrast, measured on the window's pixels: every text at least 4.5 : 1 against what lies
// behind it (the blinking count included), the cells' edges and the keyboard cursor at least
// 3 : 1; and turned off again, the window exactly as before.

#include "WindowTestSupport.h"

#include "ColourVision.h"

#include <QAction>
#include <QImage>

namespace orbolith::testing {
namespace {

class HighContrastLook : public GameWindowTest {
protected:
    void SetUp() override {
        GameWindowTest::SetUp();
        movePointerOffTheBoard();
    }

    void setHighContrast(bool on) {
        QAction* item = control<QAction>(QStringLiteral("mnuHighContrast"));
        if (item->isChecked() != on) {
            item->trigger();
        }
    }

    QImage screenshot() const { return frmMain->grab().toImage(); }

    // The label's text against what lies behind it: the text's colour is taken where the text
    // differs most from the picture without it, and compared with the lightest or darkest pixel
    // behind the text's extent, whichever is the worse.
    double textContrast(const QString& name) {
        auto* label = control<QLabel>(name);
        const QImage with = screenshot();
        label->hide();
        const QImage without = screenshot();
        label->show();
        const qreal dpr = with.devicePixelRatio();
        const QRect area(QPointF(label->mapTo(frmMain.get(), QPoint(0, 0)) * dpr).toPoint(),
                         label->size() * dpr);
        QColor text;
        double strongest = 0;
        QRect extent;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                const double ratio = contrastRatio(with.pixelColor(x, y), without.pixelColor(x, y));
                if (with.pixel(x, y) != without.pixel(x, y)) {
                    extent |= QRect(x, y, 1, 1);
                }
                if (ratio > strongest) {
                    strongest = ratio;
                    text = with.pixelColor(x, y);
                }
            }
        }
        EXPECT_FALSE(extent.isEmpty()) << name.toStdString() << " shows text";
        double weakest = 21;
        for (int y = extent.top(); y <= extent.bottom(); ++y) {
            for (int x = extent.left(); x <= extent.right(); ++x) {
                weakest = std::min(weakest, contrastRatio(text, without.pixelColor(x, y)));
            }
        }
        return weakest;
    }

    // A point of the cell's panel (x, y within its 28 pixels) in a screenshot.
    QColor cellPixel(const QImage& image, int col, int row, QPoint at) const {
        const QWidget* cell = frmMain->boardView().cellView(col, row)->parentWidget();
        return image.pixelColor(pointOf(cell, at) * image.devicePixelRatio());
    }

    // The weakest contrast of the cell's four edges against its face.
    double edgeContrast(const QImage& image, int col, int row) const {
        const QColor face = cellPixel(image, col, row, {14, 14});
        double weakest = 21;
        for (const QPoint edge : {QPoint(0, 14), QPoint(14, 0), QPoint(27, 14), QPoint(14, 27),
                                  QPoint(1, 14), QPoint(26, 14)}) {
            weakest = std::min(weakest, contrastRatio(cellPixel(image, col, row, edge), face));
        }
        return weakest;
    }

    void endTheGame() {
        setBoard(AllStonesButTopLeftSquare);
        givePiece(1);
        ModalAnswerer answerer;
        clickCell(0, 0);
        ASSERT_TRUE(game().gameOver);
        ASSERT_EQ(frmMain->clientHeight(), GameOverClientHeight);
    }
};

const QStringList Texts = {
    QStringLiteral("LabelJunk2"),  QStringLiteral("lblLevel"),      QStringLiteral("Label1"),
    QStringLiteral("lblScore"),    QStringLiteral("lblPiecesLeft"), QStringLiteral("lblPieces"),
    QStringLiteral("Label5"),      QStringLiteral("Label2"),        QStringLiteral("Label3"),
    QStringLiteral("Label4"),      QStringLiteral("Label6"),        QStringLiteral("lblBigLevel"),
    QStringLiteral("lblEndLevel"),
};

TEST_F(HighContrastLook, everyTextReadsAtFourAndAHalfToOneTheBlinkIncluded) {
    setHighContrast(true);
    endTheGame();
    Q_EMIT session().levelBannerShown(12);
    for (const bool blink : {false, true}) {
        Q_EMIT session().blinkLookChanged(blink);
        for (const QString& name : Texts) {
            EXPECT_GE(textContrast(name), 4.5) << name.toStdString() << (blink ? " blinking" : "");
        }
    }
}

TEST_F(HighContrastLook, theDesignedLookFailsWhereHighContrastMends) {
    // The measurement itself: the designed blink (yellow on silver) and the cells' lit edges are
    // below the figures, which is what high contrast is for.
    Q_EMIT session().blinkLookChanged(true);
    EXPECT_LT(textContrast(QStringLiteral("lblPiecesLeft")), 3.0);
    EXPECT_LT(edgeContrast(screenshot(), 5, 5), 3.0);
}

TEST_F(HighContrastLook, theCellEdgesAndTheCursorStandOutAtThreeToOne) {
    setHighContrast(true);
    const QImage before = screenshot();
    for (int col = 0; col < BoardSize; col += 3) {
        EXPECT_GE(edgeContrast(before, col, 5), 3.0) << "column " << col;
    }
    EXPECT_GE(edgeContrast(before, 7, 7), 3.0);
    setBoard({"........", "........", "........", "...X....", "........", "........", "........",
              "........"});
    for (const BoxCell cell : {BoxCell{3, 3}, BoxCell{4, 3}}) { // on a ball, on an empty cell
        const QImage without = screenshot();
        pressKey(cell == BoxCell{3, 3} ? Qt::Key_Down : Qt::Key_Right);
        ASSERT_EQ(frmMain->boardOverlay().keyboardCursor(), cell);
        const QImage with = screenshot();
        for (const QPoint line : {QPoint(0, 14), QPoint(1, 14), QPoint(14, 0), QPoint(14, 1)}) {
            EXPECT_GE(contrastRatio(cellPixel(with, cell.col, cell.row, line),
                                    cellPixel(without, cell.col, cell.row, line)),
                      3.0)
                << "cursor line at " << line.x() << "," << line.y();
        }
    }
}

TEST_F(HighContrastLook, isOffByDefaultAndTurnedOffLeavesTheWindowAsDesigned) {
    QAction* item = control<QAction>(QStringLiteral("mnuHighContrast"));
    EXPECT_TRUE(item->isCheckable());
    EXPECT_FALSE(item->isChecked());
    EXPECT_EQ(item->text(), QStringLiteral("High Contrast"));
    Q_EMIT session().blinkLookChanged(true);
    const QImage designed = screenshot();
    setHighContrast(true);
    EXPECT_NE(screenshot(), designed);
    setHighContrast(false);
    EXPECT_EQ(screenshot(), designed);
    std::int32_t stored = -1;
    settings->runHandler(
        [&](SettingsStore& store) { stored = store.readInteger(HighContrastValue); });
    EXPECT_EQ(stored, 0) << "the choice is kept";
}

} // namespace
} // namespace orbolith::testing
