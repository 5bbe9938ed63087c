// High contrast, measured on the window's pixels: every text at least 4.5 : 1 against what lies
// behind it (the blinking count included), the cells' edges and the keyboard cursor at least
// 3 : 1; and turned off again, the window exactly as before.

#include "WindowTestSupport.h"

#include "ColourVision.h"

#include <QAction>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <map>

namespace orbolith::testing {
namespace {

// Where the text's background is looked at: the whole rectangle the text spans (a line), or only
// under the text's own pixels (lines of a box, whose last line ends short of the selection).
enum class Behind { Extent, UnderText };

// A widget's text against what lies behind it in `top`'s picture: the text's colour is taken
// where the picture with the text differs most from the one without it (`showText(false)`), and
// compared with the lightest or darkest pixel behind the text, whichever is the worse.
double textContrastIn(QWidget& top, const QWidget& widget,
                      const std::function<void(bool)>& showText, Behind behind = Behind::Extent) {
    const QImage with = top.grab().toImage();
    showText(false);
    const QImage without = top.grab().toImage();
    showText(true);
    const qreal dpr = with.devicePixelRatio();
    const QRect area(QPointF(widget.mapTo(&top, QPoint(0, 0)) * dpr).toPoint(),
                     widget.size() * dpr);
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
    EXPECT_FALSE(extent.isEmpty()) << widget.objectName().toStdString() << " shows text";
    double weakest = 21;
    for (int y = extent.top(); y <= extent.bottom(); ++y) {
        for (int x = extent.left(); x <= extent.right(); ++x) {
            if (behind == Behind::Extent || with.pixel(x, y) != without.pixel(x, y)) {
                weakest = std::min(weakest, contrastRatio(text, without.pixelColor(x, y)));
            }
        }
    }
    return weakest;
}

// Every text the high-score window shows: labels, buttons and boxes, each measured by taking its
// text away, by name.
std::map<QString, double> textContrastsOf(QWidget& window) {
    std::map<QString, double> found;
    const auto measure = [&](QWidget* widget, const QString& text, auto setText) {
        if (!text.trimmed().isEmpty() && widget->isVisible()) {
            found[widget->objectName()] = textContrastIn(
                window, *widget, [&](bool shown) { setText(shown ? text : QString()); });
        }
    };
    for (QLabel* label : window.findChildren<QLabel*>()) {
        measure(label, label->text(), [label](const QString& t) { label->setText(t); });
    }
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        measure(button, button->text(), [button](const QString& t) { button->setText(t); });
    }
    for (QLineEdit* box : window.findChildren<QLineEdit*>()) {
        measure(box, box->text(), [box](const QString& t) { box->setText(t); });
    }
    return found;
}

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

    QImage screenshot() const { return gameWindow->grab().toImage(); }

    // The label's text against what lies behind it in the game window.
    double textContrast(const QString& name) {
        auto* label = control<QLabel>(name);
        return textContrastIn(*gameWindow, *label,
                              [label](bool shown) { label->setVisible(shown); });
    }

    // A point of the cell's panel (x, y within its 28 pixels) in a screenshot.
    QColor cellPixel(const QImage& image, int col, int row, QPoint at) const {
        const QWidget* cell = gameWindow->boardView().cellView(col, row)->parentWidget();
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

    // Opens the high-score window from the Game menu and runs `look` on it while it shows.
    void whileHighScoresShow(const std::function<void(HighScoreWindow&)>& look) {
        bool looked = false;
        QTimer::singleShot(0, highScoreWindow.get(), [&] {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(highScoreWindow.get()));
            look(*highScoreWindow);
            looked = true;
            highScoreWindow->reject();
        });
        control<QAction>(QStringLiteral("mnuHigh"))->trigger();
        EXPECT_TRUE(looked);
    }

    void endTheGame() {
        setBoard(AllStonesButTopLeftSquare);
        givePiece(1);
        ModalAnswerer answerer;
        clickCell(0, 0);
        ASSERT_TRUE(game().gameOver);
        ASSERT_EQ(gameWindow->clientHeight(), GameOverClientHeight);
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
    // The code, selected for copying, and the addresses under it: their text taken away by
    // drawing it in the colour behind it. The code's text cursor is no text: where the code's last
    // letter ends right beside it, a pixel the letter's edge shares with it would count as text
    // drawn in the cursor's colour, for some codes and not others.
    control<QPlainTextEdit>(QStringLiteral("mmoCode"))->setCursorWidth(0);
    for (const char* name : {"mmoCode", "Edit1", "Edit2", "Edit3"}) {
        auto* box = control<QWidget>(QString::fromLatin1(name));
        const QPalette shown = box->palette();
        QPalette hidden = shown;
        hidden.setColor(QPalette::Text, shown.color(QPalette::Base));
        hidden.setColor(QPalette::HighlightedText, shown.color(QPalette::Highlight));
        EXPECT_GE(textContrastIn(
                      *gameWindow, *box, [&](bool on) { box->setPalette(on ? shown : hidden); },
                      Behind::UnderText),
                  4.5)
            << name;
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
        ASSERT_EQ(gameWindow->boardOverlay().keyboardCursor(), cell);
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
    EXPECT_EQ(item->text(), QStringLiteral("High &Contrast"));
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

namespace orbolith::testing {
namespace {

// The high-score window follows the choice: its texts, the shown profile's button among them,
// read at 4.5 : 1 with a best game shown and without one; turned off, the window is as designed.
TEST_F(HighContrastLook, reachesTheHighScoreWindowWhoseTextsReadAtFourAndAHalfToOne) {
    endTheGame(); // a best game for the first profile
    QImage designed;
    whileHighScoresShow([&](HighScoreWindow& window) {
        designed = window.grab().toImage();
        // What high contrast is for: the shown profile's button reads as switched off.
        EXPECT_LT(textContrastsOf(window)[QStringLiteral("cmdUser1")], 3.0);
    });
    setHighContrast(true);
    whileHighScoresShow([&](HighScoreWindow& window) {
        EXPECT_NE(window.grab().toImage(), designed);
        window.grab().save(
            QStringLiteral(ORBOLITH_SCREENSHOT_DIR "/high-scores-high-contrast.png"));
        for (const int profile : {0, 1}) { // with the best game, then a profile without one
            window.UserClick(profile);
            const auto contrasts = textContrastsOf(window);
            EXPECT_GT(contrasts.size(), 30U);
            for (const auto& [name, ratio] : contrasts) {
                EXPECT_GE(ratio, 4.5) << name.toStdString() << ", profile " << profile + 1;
            }
        }
        window.UserClick(0);
    });
    setHighContrast(false);
    whileHighScoresShow(
        [&](HighScoreWindow& window) { EXPECT_EQ(window.grab().toImage(), designed); });
}

} // namespace
} // namespace orbolith::testing
