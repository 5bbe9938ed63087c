// The game window's design: cell views by the cell rule, the status panel, the menu, the pictures
// that the board and the preview copy, and the preview layout of every orientation.

#include "WindowTestSupport.h"

#include "forms/Pictures.h"
#include "platform/Fonts.h"
#include "validation/ValidationCode.h"
#include "version/Version.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>

#include <algorithm>
#include <set>

namespace orbolith::testing {
namespace {

// Both pictures must be non-null. Two cleared views would otherwise compare equal as null images,
// and a test could pass with nothing drawn.
bool samePicture(const QPixmap& a, const QPixmap& b) {
    return !a.isNull() && !b.isNull() && a.toImage() == b.toImage();
}

using GameWindowDesign = GameWindowTest;

TEST_F(GameWindowDesign, opensAtPlaySizeWithTheTitleAndNoMaximiseButton) {
    EXPECT_EQ(gameWindow->windowTitle(), QStringLiteral("Orbolith 2.06 (User 1)"));
    EXPECT_EQ(gameWindow->centralWidget()->size(), QSize(360, 240));
    EXPECT_EQ(gameWindow->minimumSize(), gameWindow->maximumSize())
        << "the window is not resizable";
    EXPECT_FALSE(gameWindow->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(gameWindow->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(gameWindow->windowIcon().isNull());
}

// The version is written once; the number the code records must say the same as the text.
TEST(Version, theValidationCodeRecordsTheVersionAsItIsWritten) {
    Random fillers(1);
    const ValidationCode code = makeValidationCode(0, 1, 10, VersionNumber, fillers);
    EXPECT_EQ(code.substr(18, 4), VersionText);
    EXPECT_EQ(std::string_view(VersionText), "2.06");
}

TEST_F(GameWindowDesign, cellViewsFollowTheCellRule) {
    std::set<QString> panelNames;
    for (int col = 0; col < BoardSize; ++col) {
        for (int row = 0; row < BoardSize; ++row) {
            const QString name = QStringLiteral("imgBall%1%2").arg(col).arg(row);
            auto* view = control<ImageView>(name);
            ASSERT_EQ(view, gameWindow->boardView().cellView(col, row)) << name.toStdString();
            EXPECT_EQ(view->geometry(), QRect(2, 2, 24, 24));
            const QWidget* panel = view->parentWidget();
            EXPECT_EQ(panel->geometry(), QRect(10 + 28 * col, 10 + 28 * row, 28, 28));
            EXPECT_EQ(panel->parentWidget(), gameWindow->centralWidget());
            panelNames.insert(panel->objectName());
        }
    }
    std::set<QString> expected;
    for (int n = 2; n <= 65; ++n) {
        expected.insert(QStringLiteral("Panel%1").arg(n));
    }
    EXPECT_EQ(panelNames, expected);
    // The top-right cell is column 7, row 0; the bottom-left is column 0, row 7.
    EXPECT_EQ(pointOf(control<ImageView>(QStringLiteral("imgBall70"))).y(),
              pointOf(control<ImageView>(QStringLiteral("imgBall00"))).y());
    EXPECT_GT(pointOf(control<ImageView>(QStringLiteral("imgBall07"))).y(),
              pointOf(control<ImageView>(QStringLiteral("imgBall00"))).y());
}

TEST_F(GameWindowDesign, repaintBoardDrawsBallsRedAndEveryOtherValueGrey) {
    const QPixmap red = control<ImageView>(QStringLiteral("imgBallRed"))->picture();
    const QPixmap grey = control<ImageView>(QStringLiteral("imgBallGrey"))->picture();
    game().board.clear();
    game().board.cells[7][0] = CellBall;
    game().board.cells[0][7] = CellStone;
    game().board.cells[3][4] = 5; // any other nonzero value
    gameWindow->boardView().repaintBoard();

    EXPECT_TRUE(samePicture(control<ImageView>(QStringLiteral("imgBall70"))->picture(), red));
    EXPECT_TRUE(samePicture(control<ImageView>(QStringLiteral("imgBall07"))->picture(), grey));
    EXPECT_TRUE(samePicture(control<ImageView>(QStringLiteral("imgBall34"))->picture(), grey));
    int drawn = 0;
    for (int col = 0; col < BoardSize; ++col) {
        for (int row = 0; row < BoardSize; ++row) {
            drawn += gameWindow->boardView().cellView(col, row)->hasPicture() ? 1 : 0;
            EXPECT_EQ(gameWindow->boardView().cellView(col, row)->size(), QSize(24, 24));
        }
    }
    EXPECT_EQ(drawn, 3);

    game().board.clear();
    gameWindow->boardView().repaintBoard();
    for (int col = 0; col < BoardSize; ++col) {
        for (int row = 0; row < BoardSize; ++row) {
            EXPECT_FALSE(gameWindow->boardView().cellView(col, row)->hasPicture());
        }
    }
}

// During play only the margin of the background around the board and the status frame is
// drawn. The window must look exactly as it would with the whole picture behind its panels.
TEST_F(GameWindowDesign, theBackgroundInSightIsTheWholePicturesDuringPlayAndAfterTheGame) {
    auto* background = control<ImageView>(QStringLiteral("imgBack"));
    const qreal dpr = gameWindow->devicePixelRatioF();
    const QImage asDrawn = gameWindow->grab().toImage();
    background->setStretchedPicture(drawBackground(dpr));
    const QImage withWholePicture = gameWindow->grab().toImage();
    EXPECT_EQ(asDrawn, withWholePicture);

    // Once the game has ended the whole picture stands behind the lower area.
    setBoard(AllStonesButTopLeftSquare);
    givePiece(1);
    {
        ModalAnswerer answerer;
        clickCell(0, 0);
    }
    ASSERT_EQ(gameWindow->clientHeight(), GameOverClientHeight);
    EXPECT_EQ(background->picture().toImage(), drawBackground(dpr).toImage());
}

TEST_F(GameWindowDesign, ballTemplatesAreHiddenOutsideTheClientArea) {
    for (const auto* name : {"imgBallRed", "imgBallBlue", "imgBallGrey"}) {
        const auto* view = control<ImageView>(QString::fromLatin1(name));
        EXPECT_FALSE(view->isVisible()) << name;
        EXPECT_EQ(view->picture().deviceIndependentSize().toSize(), QSize(24, 24)) << name;
        EXPECT_GE(view->x(), 360) << name;
    }
}

TEST_F(GameWindowDesign, statusPanelShowsTheGameJustStarted) {
    struct Case {
        const char* name;
        const char* text;
        QRect geometry;
        Qt::Alignment horizontal;
    };
    const Case cases[] = {
        {"LabelJunk2", "Level", {10, 8, 26, 30}, Qt::AlignLeft},
        {"lblLevel", "1", {72, 8, 33, 30}, Qt::AlignRight},
        {"Label1", "Score:", {10, 41, 32, 30}, Qt::AlignLeft},
        {"lblScore", "0", {48, 41, 57, 30}, Qt::AlignRight},
        {"lblPiecesLeft", "Pieces Left:", {10, 74, 79, 30}, Qt::AlignLeft},
        {"lblPieces", "10", {72, 74, 33, 30}, Qt::AlignRight},
    };
    for (const Case& c : cases) {
        const auto* label = control<QLabel>(QString::fromLatin1(c.name));
        EXPECT_EQ(label->text(), QString::fromLatin1(c.text)) << c.name;
        EXPECT_EQ(label->geometry(), c.geometry) << c.name;
        EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, c.horizontal) << c.name;
        EXPECT_EQ(label->alignment() & Qt::AlignVertical_Mask, Qt::AlignVCenter) << c.name;
        EXPECT_EQ(label->parentWidget()->objectName(), QStringLiteral("Panel67")) << c.name;
    }
}

// Fonts differ from system to system; every fixed label box must still hold its whole text,
// including the widest texts its label takes in play.
TEST_F(GameWindowDesign, noLabelTextIsClippedInItsFixedBox) {
    const auto fits = [](const QFont& font, const QString& text, const QSize& box) {
        const QFontMetrics metrics(font);
        return metrics.horizontalAdvance(text) <= box.width() && metrics.height() <= box.height();
    };
    gameWindow->lowerArea(); // its notes and addresses too
    const QList<QLabel*> labels = gameWindow->findChildren<QLabel*>();
    ASSERT_GE(labels.size(), 16);
    for (const QLabel* label : labels) {
        if (label->window() != gameWindow.get()) {
            continue; // the high-score and About windows are children too; they test their own
        }
        EXPECT_TRUE(fits(label->font(), label->text(), label->size()))
            << label->objectName().toStdString() << ": \"" << label->text().toStdString() << '"';
    }
    // The widest values: a seven-digit score, level 9999, 50 pieces highlighted.
    EXPECT_TRUE(fits(windowFont(), QStringLiteral("9999999"), {57, 30}));
    EXPECT_TRUE(fits(windowFont(), QStringLiteral("9999"), {33, 30}));
    EXPECT_TRUE(fits(windowFont(HighlightPixels), QStringLiteral("50"), {33, 30}));
    EXPECT_TRUE(fits(windowFont(BannerPixels, true), QStringLiteral("9999"), {97, 32}));

    // The contact addresses are read, not scrolled: each must show whole in its box.
    for (const QLineEdit* edit : gameWindow->findChildren<QLineEdit*>()) {
        const QFontMetrics metrics(edit->font());
        EXPECT_LE(metrics.horizontalAdvance(edit->text()) + 8, edit->width())
            << edit->objectName().toStdString() << ": " << edit->text().toStdString();
    }

    for (const QLabel* label : aboutWindow->findChildren<QLabel*>()) {
        if (!label->wordWrap()) {
            EXPECT_TRUE(fits(label->font(), label->text(), label->size()))
                << label->objectName().toStdString();
        }
    }
}

// Only a finished game shows the lower area, so the start does not make it: the first game over
// does, with the code in it selected and holding the focus.
TEST_F(GameWindowDesign, theLowerAreaIsMadeAtTheFirstGameOver) {
    // The high-score and About windows, children of the game window, have controls of these
    // names of their own.
    const QWidget* client = gameWindow->centralWidget();
    for (const char* name : {"Label5", "mmoCode", "Edit1", "Edit2", "Edit3"}) {
        EXPECT_EQ(client->findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
    }
    setBoard(AllStonesButTopLeftSquare);
    givePiece(1);
    {
        ModalAnswerer answerer;
        clickCell(0, 0);
    }
    ASSERT_TRUE(game().gameOver);
    const auto* code = control<QPlainTextEdit>(QStringLiteral("mmoCode"));
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code, gameWindow->lowerArea().validationCodeBox);
    EXPECT_TRUE(code->hasFocus());
    EXPECT_EQ(code->textCursor().selectedText().size(), 124);
    for (const char* name :
         {"Label5", "Label2", "Label3", "Label4", "Label6", "mmoCode", "Edit1", "Edit2", "Edit3"}) {
        EXPECT_FALSE(control<QWidget>(QString::fromLatin1(name))->visibleRegion().isEmpty())
            << name;
    }
}

// Made during play (as a zoom, high contrast or an assistive tool makes it), it stays out of
// sight until the game is over.
TEST_F(GameWindowDesign, lowerAreaIsHiddenWhilePlaying) {
    gameWindow->lowerArea();
    for (const auto* name : {"Label5", "Label2", "Label3", "Label4", "Label6"}) {
        EXPECT_TRUE(control<QLabel>(QString::fromLatin1(name))->visibleRegion().isEmpty()) << name;
    }
    EXPECT_TRUE(control<QPlainTextEdit>(QStringLiteral("mmoCode"))->visibleRegion().isEmpty());
    for (const auto* name : {"Edit1", "Edit2", "Edit3"}) {
        const auto* edit = control<QLineEdit>(QString::fromLatin1(name));
        EXPECT_TRUE(edit->visibleRegion().isEmpty()) << name;
        EXPECT_TRUE(edit->isReadOnly()) << name;
        EXPECT_FALSE(edit->text().isEmpty()) << name;
    }
    EXPECT_EQ(
        control<QLabel>(QStringLiteral("Label5"))->text(),
        QStringLiteral("Highlight Code, Control-C to copy.  Then Control-V to paste in message."));
}

// Separators become "-", so that one list comparison covers the captions, their order and the
// grouping. Ampersands and the key hint in the text are kept as they are.
QStringList captionsOf(const QMenu* menu) {
    QStringList captions;
    for (const QAction* action : menu->actions()) {
        captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    return captions;
}

TEST_F(GameWindowDesign, mainMenuStandsInFull) {
    const QMenuBar* bar = gameWindow->menuBar();
    QStringList titles;
    for (const QAction* action : bar->actions()) {
        titles << action->text();
    }
    EXPECT_EQ(titles, (QStringList{"&Game", "&Help", "&Music"}));

    // As the player sees it: the Zoom and Language submenus are made when the Game menu first
    // opens.
    Q_EMIT control<QMenu>(QStringLiteral("mnuFile"))->aboutToShow();
    EXPECT_EQ(captionsOf(control<QMenu>(QStringLiteral("mnuFile"))),
              (QStringList{"&New Game    F2", "&Daily Challenge", "-", "Copy &Replay",
                           "Sa&ve Replay As…", "Send Game &to the Ranking", "-", "&Login",
                           "View &High Scores", "&Statistics...", "&Open Replay...",
                           "Watch Replay from Clip&board", "Show &Where It Lands", "High &Contrast",
                           "&Zoom", "L&anguage", "-", "E&xit"}));
    EXPECT_EQ(captionsOf(control<QMenu>(QStringLiteral("mnuLanguage"))),
              (QStringList{"&System language", "-", "English", "Deutsch", "Español", "Français",
                           "Polski", "Português (Brasil)"}));
    const auto* showLanding = control<QAction>(QStringLiteral("mnuShowLanding"));
    EXPECT_TRUE(showLanding->isCheckable());
    EXPECT_TRUE(showLanding->isChecked()) << "on by default";
    EXPECT_EQ(captionsOf(control<QMenu>(QStringLiteral("mnuLogin"))),
              (QStringList{"User 1", "User 2", "User 3", "User 4", "User 5", "User 6", "User 7",
                           "User 8"}));
    EXPECT_EQ(captionsOf(control<QMenu>(QStringLiteral("mnuHelp"))),
              (QStringList{"&How To Play", "&About"}));
    EXPECT_TRUE(control<QAction>(QStringLiteral("mnuNew"))->shortcut().isEmpty())
        << "F2 is handled as a key, not as a menu shortcut";

    const QStringList music = captionsOf(control<QMenu>(QStringLiteral("mnuMusic")));
    ASSERT_EQ(music.size(), 28);
    EXPECT_EQ(music[0], QStringLiteral("00 - No music (I'm at work!)"));
    EXPECT_EQ(music[1], QStringLiteral("-"));
    EXPECT_EQ(music[2], QStringLiteral("01 - Nothing Else Matters"));
    EXPECT_EQ(music[12], QStringLiteral("11 - A'int Talkin' 'Bout Love"));
    EXPECT_EQ(music[21], QStringLiteral("20 - Walk, Don't Run"));
    EXPECT_EQ(music[22], QStringLiteral("-"));
    for (int track = 0; track <= 25; ++track) {
        const auto* item =
            control<QAction>(QStringLiteral("mnuSound%1").arg(track, 2, 10, QLatin1Char('0')));
        EXPECT_EQ(item->isEnabled(), track <= 20) << "track " << track;
        EXPECT_TRUE(
            item->text().startsWith(QStringLiteral("%1 - ").arg(track, 2, 10, QLatin1Char('0'))));
    }
    EXPECT_EQ(music[23], QStringLiteral("21 - User Music 1"));
    EXPECT_EQ(music[27], QStringLiteral("25 - User Music 5"));
}

// The letter after the single "&" of a caption (lower case), or nothing.
QChar mnemonicOf(const QString& caption) {
    const qsizetype at = caption.indexOf(QLatin1Char('&'));
    if (at < 0 || at + 1 >= caption.size() || caption.indexOf(QLatin1Char('&'), at + 1) >= 0) {
        return {};
    }
    return caption.at(at + 1).toLower();
}

TEST_F(GameWindowDesign, everyItemOfTheGameHelpAndZoomMenusHasALetterOfItsOwn) {
    Q_EMIT control<QMenu>(QStringLiteral("mnuFile"))->aboutToShow();
    for (const char* name : {"mnuFile", "mnuHelp", "mnuZoom"}) {
        std::set<QChar> letters;
        for (const QAction* item : control<QMenu>(QString::fromLatin1(name))->actions()) {
            if (item->isSeparator() || item->text().contains(QStringLiteral(" %"))) {
                continue; // the zoom steps, numbers that their keys choose
            }
            const QChar letter = mnemonicOf(item->text());
            EXPECT_TRUE(letter.isLetter()) << name << ": " << item->text().toStdString();
            EXPECT_TRUE(letters.insert(letter).second)
                << name << ": '" << QString(letter).toStdString() << "' twice";
        }
    }
    // The letter chooses the item in the open menu: High Contrast by its "c".
    auto* game = control<QMenu>(QStringLiteral("mnuFile"));
    const auto* highContrast = control<QAction>(QStringLiteral("mnuHighContrast"));
    ASSERT_FALSE(highContrast->isChecked());
    game->popup(gameWindow->mapToGlobal(QPoint(0, 0)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(game));
    QTest::keyClick(game, Qt::Key_C);
    EXPECT_TRUE(highContrast->isChecked());
    EXPECT_FALSE(game->isVisible());
}

// At game over Tab walks the lower area as it is seen: the code, the two addresses side by side
// under it from the left, the web page below them, and round again; Shift+Tab the other way.
TEST_F(GameWindowDesign, tabWalksTheGameOverAreaInTheOrderItIsSeen) {
    setBoard(AllStonesButTopLeftSquare);
    givePiece(1);
    {
        ModalAnswerer answerer;
        clickCell(0, 0);
    }
    ASSERT_TRUE(game().gameOver);
    const QStringList seen = {QStringLiteral("mmoCode"), QStringLiteral("Edit1"),
                              QStringLiteral("Edit3"), QStringLiteral("Edit2")};
    for (qsizetype i = 1; i < seen.size(); ++i) {
        const QWidget* before = control<QWidget>(seen[i - 1]);
        const QWidget* after = control<QWidget>(seen[i]);
        EXPECT_TRUE(before->geometry().top() < after->geometry().top() ||
                    (before->geometry().top() == after->geometry().top() &&
                     before->geometry().left() < after->geometry().left()))
            << seen[i].toStdString() << " lies after " << seen[i - 1].toStdString();
    }
    const auto focused = [] {
        const QWidget* widget = QApplication::focusWidget();
        return widget == nullptr ? QString() : widget->objectName();
    };
    ASSERT_EQ(focused(), seen[0]);
    for (qsizetype step = 1; step <= seen.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(focused(), seen[step % seen.size()]) << "Tab " << step;
    }
    for (qsizetype step = 1; step <= seen.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(focused(), seen[(seen.size() - step) % seen.size()]) << "Shift+Tab " << step;
    }
}

// Where the rule puts the balls: the piece's bounding box centred in the panel at a 28-pixel
// pitch, the anchor ball first.
std::pair<QPoint, std::set<std::pair<int, int>>> expectedPreview(int orientation) {
    const Orientation& entry = OrientationTable[static_cast<std::size_t>(orientation)];
    // The starting bounds give way to the first ball's own column and row as long as these lie
    // between 0 and 4.
    int c0 = 4;
    int r0 = 4;
    int c1 = -1;
    int r1 = -1;
    for (const BoxCell ball : entry.balls) {
        c0 = std::min(c0, ball.col);
        r0 = std::min(r0, ball.row);
        c1 = std::max(c1, ball.col);
        r1 = std::max(r1, ball.row);
    }
    const int w = c1 - c0 + 1;
    const int h = r1 - r0 + 1;
    const auto place = [&](BoxCell cell) {
        // The bounding box is centred on 56, the middle of four 28-pixel cells, and each ball sits
        // 2 pixels inside its cell, which makes 58. A lying bar, 4 wide and 1 high, starts at x =
        // 58 - 56 = 2 and y = 58 - 14 = 44.
        return QPoint(58 - 14 * w + 28 * (cell.col - c0), 58 - 14 * h + 28 * (cell.row - r0));
    };
    // The three other balls form a set because their order among the views does not matter.
    std::set<std::pair<int, int>> others;
    for (const BoxCell ball : entry.balls) {
        if (!(ball == entry.anchor)) {
            others.insert({place(ball).x(), place(ball).y()});
        }
    }
    return {place(entry.anchor), others};
}

TEST_F(GameWindowDesign, previewDrawsEveryOrientationCentredWithTheAnchorBlue) {
    const QPixmap blue = control<ImageView>(QStringLiteral("imgBallBlue"))->picture();
    const QPixmap red = control<ImageView>(QStringLiteral("imgBallRed"))->picture();
    std::array<ImageView*, 4> next{};
    for (int i = 0; i < 4; ++i) {
        next[i] = control<ImageView>(QStringLiteral("imgNext%1").arg(i));
    }
    for (int orientation = 0; orientation < OrientationCount; ++orientation) {
        game().piece.shapeBase = static_cast<std::int16_t>(orientation / 4 * 4);
        game().piece.rotation = static_cast<std::int16_t>((orientation % 4 + 3) % 4);
        rotatePiece(game().piece);
        gameWindow->boardView().showNextPiece();

        const auto [anchor, others] = expectedPreview(orientation);
        EXPECT_EQ(next[0]->pos(), anchor) << "orientation " << orientation;
        EXPECT_TRUE(samePicture(next[0]->picture(), blue));
        std::set<std::pair<int, int>> shown;
        for (int i = 1; i < 4; ++i) {
            shown.insert({next[i]->x(), next[i]->y()});
            EXPECT_TRUE(samePicture(next[i]->picture(), red));
            EXPECT_EQ(next[i]->size(), QSize(24, 24));
        }
        EXPECT_EQ(shown, others) << "orientation " << orientation;
        EXPECT_EQ(previewLayout(orientation).balls[0], anchor);
    }
}

TEST_F(GameWindowDesign, previewOfTheDocumentedExamples) {
    struct Case {
        int orientation;
        QPoint anchor;
    };
    // The lying bar starts at the left edge, the square sits in the middle, the upright L has
    // its anchor at the foot.
    for (const Case c : {Case{0, {2, 44}}, Case{1, {44, 2}}, Case{4, {30, 30}}, Case{7, {30, 30}},
                         Case{8, {30, 72}}, Case{9, {16, 30}}}) {
        EXPECT_EQ(previewLayout(c.orientation).balls[0], c.anchor) << c.orientation;
    }
}

} // namespace
} // namespace orbolith::testing
