#include "forms/FormMain.h"

#include "forms/BuildSettings.h"
#include "forms/FormAbout.h"
#include "forms/FormHighs.h"
#include "forms/Pictures.h"
#include "platform/Application.h"
#include "platform/Fonts.h"
#include "platform/HelpViewer.h"
#include "platform/Widgets.h"
#include "scores/ValidationCode.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTimer>

#include <cassert>
#include <cstdlib>
#include <ctime>

namespace orbolith {

namespace {

constexpr int CellPitch = 28;
constexpr int CellOrigin = 10;
constexpr int ShrinkSteps = 6;
constexpr int CodeSelectionLength = 125;
constexpr int BlinkStepMs = 200;
constexpr int BlinkFromPieces = 5;

const QColor Silver(192, 192, 192);
const QColor Yellow(255, 255, 0);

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

const QStringList TrackCaptions = {
    QStringLiteral("00 - No music (I'm at work!)"),
    QStringLiteral("01 - Nothing Else Matters"),
    QStringLiteral("02 - Today"),
    QStringLiteral("03 - Dream On"),
    QStringLiteral("04 - Good Riddance"),
    QStringLiteral("05 - Star Wars Medley"),
    QStringLiteral("06 - Mmm Mmm Mmm Mmm"),
    QStringLiteral("07 - Stairway to Heaven"),
    QStringLiteral("08 - Kashmir"),
    QStringLiteral("09 - Canon"),
    QStringLiteral("10 - Come Together"),
    QStringLiteral("11 - A'int Talkin' 'Bout Love"),
    QStringLiteral("12 - Dazed and Confused"),
    QStringLiteral("13 - Good Times, Bad Times"),
    QStringLiteral("14 - Greedy Fly"),
    QStringLiteral("15 - No Memory"),
    QStringLiteral("16 - Right Now"),
    QStringLiteral("17 - Roller Coaster of Love"),
    QStringLiteral("18 - The Unforgiven"),
    QStringLiteral("19 - Verse Chorus Verse"),
    QStringLiteral("20 - Walk, Don't Run"),
    QStringLiteral("21 - User Music 1"),
    QStringLiteral("22 - User Music 2"),
    QStringLiteral("23 - User Music 3"),
    QStringLiteral("24 - User Music 4"),
    QStringLiteral("25 - User Music 5"),
};
constexpr int FirstUserTrack = 21;

QString twoDigits(int number) {
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

void setLabelColour(QLabel* label, const QColor& colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, const QRect& geometry,
                  Qt::Alignment alignment, const QColor& colour, const QFont& font) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setAlignment(alignment);
    label->setFont(font);
    setLabelColour(label, colour);
    return label;
}

QLineEdit* makeContactEdit(QWidget* parent, const QString& name, const QString& text,
                           const QRect& geometry) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(name);
    edit->setGeometry(geometry);
    edit->setReadOnly(true);
    edit->setFont(windowFont());
    edit->setCursorPosition(0);
    return edit;
}

// One step of the shrink animation: 4 pixels narrower and lower, 2 pixels right and down,
// so the view shrinks about its centre.
void shrinkStep(ImageView* view) {
    const QRect g = view->geometry();
    view->setGeometry(g.x() + 2, g.y() + 2, std::max(0, g.width() - 4),
                      std::max(0, g.height() - 4));
}

// Back to an empty 24 x 24 view at its place in the cell panel.
void resetShrunk(ImageView* view) {
    view->clearPicture();
    const QRect g = view->geometry();
    view->setGeometry(g.x() - 2 * ShrinkSteps, g.y() - 2 * ShrinkSteps, BallSize, BallSize);
}

// Shrinks the views of the cells marked in mask; true once they have vanished.
bool shrinkMarked(const std::array<std::array<ImageView*, BoardSize>, BoardSize>& views,
                  const CellMask& mask) {
    bool vanished = false;
    for (int col = 0; col < BoardSize; ++col) {
        for (int row = 0; row < BoardSize; ++row) {
            if (mask[maskIndex(col, row)] != 0) {
                shrinkStep(views[col][row]);
                vanished = views[col][row]->width() == 0;
            }
        }
    }
    return vanished;
}

void resetMarked(const std::array<std::array<ImageView*, BoardSize>, BoardSize>& views,
                 const CellMask& mask) {
    for (int col = 0; col < BoardSize; ++col) {
        for (int row = 0; row < BoardSize; ++row) {
            if (mask[maskIndex(col, row)] != 0) {
                resetShrunk(views[col][row]);
            }
        }
    }
}

} // namespace

void seedRandom() {
    std::srand(static_cast<unsigned>(std::time(nullptr)));
}

const PreviewLayout& previewLayout(int orientation) {
    assert(orientation >= 0 && orientation < OrientationCount && "orientation outside 0-27");
    return PreviewLayouts[static_cast<std::size_t>(orientation)];
}

QRect cellPanelGeometry(int col, int row) {
    return {CellOrigin + CellPitch * col, CellOrigin + CellPitch * row, CellPitch, CellPitch};
}

TfrmMain::TfrmMain(QWidget* parent) : QMainWindow(parent) {
    buildDesign();
    FormCreate();
}

TfrmMain::~TfrmMain() = default;

// ---------------------------------------------------------------------------------------------
// The design

void TfrmMain::buildDesign() {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Orbolith 2.06"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowIcon(drawWindowIcon());
    setFont(windowFont());

    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Silver);
    setPalette(palette);

    client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);

    buildPlayArea(client);
    buildStatusPanel(client);
    buildPreviewPanel(client);
    buildLowerArea();
    buildMenu();
    buildTimers();
    setClientHeight(PlayClientHeight);
}

void TfrmMain::buildPlayArea(QWidget* parent) {
    const qreal dpr = qApp->devicePixelRatio();

    Panel68 =
        new Panel(parent, QStringLiteral("Panel68"), QRect(0, 0, ClientWidth, GameOverClientHeight),
                  {Bevel::Raised, Bevel::None, 1});
    imgBack = new ImageView(Panel68, QStringLiteral("imgBack"), QRect(1, 1, 358, 429));
    imgBack->setStretch(false);
    background = drawBackground(dpr);
    imgBack->setStretchedPicture(background);
    new Panel(Panel68, QStringLiteral("Panel69"), QRect(236, 8, 118, 228),
              {Bevel::Raised, Bevel::Lowered, 2});

    auto* board = new Panel(parent, QStringLiteral("Panel66"), QRect(8, 8, 228, 228),
                            {Bevel::Raised, Bevel::Lowered, 2});
    connect(board, &Panel::released, this, &TfrmMain::BoardUp);

    int panelNumber = 2;
    for (int row = 0; row < BoardSize; ++row) {
        for (int col = 0; col < BoardSize; ++col) {
            auto* cell = new Panel(parent, QStringLiteral("Panel%1").arg(panelNumber++),
                                   cellPanelGeometry(col, row), {Bevel::Lowered, Bevel::None, 2});
            connect(cell, &Panel::released, this, &TfrmMain::BoardUp);
            auto* view = new ImageView(cell, QStringLiteral("imgBall%1%2").arg(col).arg(row),
                                       QRect(2, 2, BallSize, BallSize));
            connect(view, &ImageView::clicked, this, [this, view] { BoardClick(view); });
            connect(view, &ImageView::released, this, &TfrmMain::BoardUp);
            cellImages[col][row] = view;
        }
    }

    const auto makeTemplate = [&](const QString& name, int left, BallColour colour) {
        auto* view = new ImageView(parent, name, QRect(left, 186, BallSize, BallSize));
        view->setPicture(drawBall(colour, dpr));
        view->hide();
        return view;
    };
    imgBallRed = makeTemplate(QStringLiteral("imgBallRed"), 482, BallColour::Red);
    imgBallBlue = makeTemplate(QStringLiteral("imgBallBlue"), 514, BallColour::Blue);
    imgBallGrey = makeTemplate(QStringLiteral("imgBallGrey"), 546, BallColour::Grey);
}

void TfrmMain::buildStatusPanel(QWidget* parent) {
    auto* status = new Panel(parent, QStringLiteral("Panel67"), QRect(238, 10, 114, 112),
                             {Bevel::Lowered, Bevel::None, 2});
    const QFont font = windowFont();
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    makeLabel(status, QStringLiteral("LabelJunk2"), QStringLiteral("Level"), QRect(10, 8, 26, 30),
              left, Qt::black, font);
    lblLevel = makeLabel(status, QStringLiteral("lblLevel"), QStringLiteral("0"),
                         QRect(72, 8, 33, 30), right, Qt::black, font);
    makeLabel(status, QStringLiteral("Label1"), QStringLiteral("Score:"), QRect(10, 41, 32, 30),
              left, Qt::black, font);
    lblScore = makeLabel(status, QStringLiteral("lblScore"), QStringLiteral("0"),
                         QRect(48, 41, 57, 30), right, Qt::black, font);
    lblPiecesLeft =
        makeLabel(status, QStringLiteral("lblPiecesLeft"), QStringLiteral("Pieces Left:"),
                  QRect(10, 74, 79, 30), left, Qt::black, font);
    lblPieces = makeLabel(status, QStringLiteral("lblPieces"), QStringLiteral("0"),
                          QRect(72, 74, 33, 30), right, Qt::black, font);
}

void TfrmMain::buildPreviewPanel(QWidget* parent) {
    Panel1 = new Panel(parent, QStringLiteral("Panel1"), QRect(238, 122, 114, 112),
                       {Bevel::Lowered, Bevel::None, 2});
    connect(Panel1, &Panel::released, this, &TfrmMain::SpinUp);
    for (int i = 0; i < PieceBalls; ++i) {
        imgNext[i] = new ImageView(Panel1, QStringLiteral("imgNext%1").arg(i),
                                   QRect(8 + 24 * i, 8, BallSize, BallSize));
        connect(imgNext[i], &ImageView::released, this, &TfrmMain::SpinUp);
    }
    const QFont banner = windowFont(BannerPixels, true);
    lblBigLevel = makeLabel(Panel1, QStringLiteral("lblBigLevel"), QStringLiteral("Level"),
                            QRect(8, 16, 97, 32), Qt::AlignCenter, Qt::blue, banner);
    lblEndLevel = makeLabel(Panel1, QStringLiteral("lblEndLevel"), QStringLiteral("99"),
                            QRect(8, 64, 97, 32), Qt::AlignCenter, Qt::blue, banner);
    lblBigLevel->hide();
    lblEndLevel->hide();
}

void TfrmMain::buildLowerArea() {
    // One pixel smaller than the status labels, so the longest line fits its 345-pixel box.
    const QFont font = windowFont(NoteTextPixels);
    const Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignTop;
    makeLabel(Panel68, QStringLiteral("Label5"),
              QStringLiteral("Highlight Code, Control-C to copy.  Then Control-V to paste in "
                             "message."),
              QRect(7, 244, 345, 13), centred, Qt::white, font);

    mmoCode = new QPlainTextEdit(Panel68);
    mmoCode->setObjectName(QStringLiteral("mmoCode"));
    mmoCode->setGeometry(11, 264, 335, 49);
    mmoCode->setReadOnly(true);
    mmoCode->setFont(windowFont());
    mmoCode->setWordWrapMode(QTextOption::WrapAnywhere);
    mmoCode->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mmoCode->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);

    makeLabel(Panel68, QStringLiteral("Label2"),
              QStringLiteral("If you wish to be listed among the all-time world leaders on the "
                             "official "),
              QRect(8, 318, 345, 13), centred, Qt::white, font);
    makeLabel(Panel68, QStringLiteral("Label3"),
              QStringLiteral("Orbolith web page, copy the Validation Code above and send it to:"),
              QRect(8, 334, 345, 13), centred, Qt::white, font);
    Edit1 = makeContactEdit(Panel68, QStringLiteral("Edit1"), QString::fromUtf8(ContactMessenger),
                            QRect(27, 352, 122, 21));
    makeLabel(Panel68, QStringLiteral("Label4"), QStringLiteral("or"), QRect(148, 352, 65, 21),
              Qt::AlignCenter, Qt::white, font);
    Edit3 = makeContactEdit(Panel68, QStringLiteral("Edit3"), QString::fromUtf8(ContactEmail),
                            QRect(211, 352, 122, 21));
    makeLabel(Panel68, QStringLiteral("Label6"),
              QStringLiteral("Official Orbolith web page located at:"), QRect(7, 380, 345, 13),
              centred, Qt::white, font);
    Edit2 = makeContactEdit(Panel68, QStringLiteral("Edit2"), QString::fromUtf8(ContactWebPage),
                            QRect(67, 400, 225, 21));

    // Only these four take the keyboard focus, in this order; their keys also reach the window.
    for (QWidget* control : {static_cast<QWidget*>(mmoCode), static_cast<QWidget*>(Edit1),
                             static_cast<QWidget*>(Edit2), static_cast<QWidget*>(Edit3)}) {
        control->setFocusPolicy(Qt::StrongFocus);
        control->installEventFilter(this);
    }
    setTabOrder(mmoCode, Edit1);
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Edit3);
}

void TfrmMain::buildMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    const auto addItem = [](QMenu* menu, const QString& name, const QString& caption) {
        QAction* item = menu->addAction(caption);
        item->setObjectName(name);
        return item;
    };

    QMenu* mnuFile = bar->addMenu(QStringLiteral("&Game"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    connect(addItem(mnuFile, QStringLiteral("mnuNew"), QStringLiteral("&New Game    F2")),
            &QAction::triggered, this, &TfrmMain::mnuNewClick);
    mnuFile->addSeparator()->setObjectName(QStringLiteral("N3"));
    QMenu* mnuLogin = mnuFile->addMenu(QStringLiteral("Login"));
    mnuLogin->setObjectName(QStringLiteral("mnuLogin"));
    for (int user = 0; user < ProfileCount; ++user) {
        QAction* item = addItem(mnuLogin, QStringLiteral("mnuUser%1").arg(user),
                                QStringLiteral("User %1").arg(user + 1));
        item->setCheckable(true);
        loginItems[user] = item;
    }
    connect(addItem(mnuFile, QStringLiteral("mnuHigh"), QStringLiteral("View High Scores")),
            &QAction::triggered, this, &TfrmMain::mnuHighClick);
    mnuFile->addSeparator()->setObjectName(QStringLiteral("N4"));
    connect(addItem(mnuFile, QStringLiteral("mnuExit"), QStringLiteral("E&xit")),
            &QAction::triggered, this, &TfrmMain::mnuExitClick);

    QMenu* mnuHelp = bar->addMenu(QStringLiteral("&Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    connect(addItem(mnuHelp, QStringLiteral("mnuHow"), QStringLiteral("&How To Play")),
            &QAction::triggered, this, &TfrmMain::mnuHowClick);
    connect(addItem(mnuHelp, QStringLiteral("mnuAbout"), QStringLiteral("&About")),
            &QAction::triggered, this, &TfrmMain::mnuAboutClick);

    QMenu* mnuMusic = bar->addMenu(QStringLiteral("&Music"));
    mnuMusic->setObjectName(QStringLiteral("mnuMusic"));
    for (int track = 0; track < TrackCount; ++track) {
        if (track == 1) {
            mnuMusic->addSeparator()->setObjectName(QStringLiteral("N1"));
        } else if (track == FirstUserTrack) {
            mnuMusic->addSeparator()->setObjectName(QStringLiteral("N2"));
        }
        QAction* item =
            addItem(mnuMusic, QStringLiteral("mnuSound") + twoDigits(track), TrackCaptions[track]);
        item->setCheckable(true);
        item->setEnabled(track < FirstUserTrack);
        musicItems[track] = item;
    }
}

void TfrmMain::buildTimers() {
    const auto makeTimer = [this](const QString& name, int interval, void (TfrmMain::*tick)()) {
        auto* timer = new QTimer(this);
        timer->setObjectName(name);
        timer->setInterval(interval);
        connect(timer, &QTimer::timeout, this, tick);
        return timer;
    };
    Timer1 = makeTimer(QStringLiteral("Timer1"), 50, &TfrmMain::Timer1Timer);
    tmrBlink = makeTimer(QStringLiteral("tmrBlink"), 1000, &TfrmMain::tmrBlinkTimer);
    tmrEndLevel = makeTimer(QStringLiteral("tmrEndLevel"), 2500, &TfrmMain::tmrEndLevelTimer);
    tmrClear = makeTimer(QStringLiteral("tmrClear"), 30, &TfrmMain::tmrClearTimer);
}

void TfrmMain::FormCreate() {
    seedRandom();
    versionNumber = VersionNumber;
    mmoCode->setFocus();
    newGame();
}

int TfrmMain::clientHeight() const {
    return client->height();
}

void TfrmMain::setClientHeight(int height) {
    client->setFixedSize(ClientWidth, height);
    Panel68->resize(ClientWidth, height);
    imgBack->resize(Panel68->width() - 2, height - 2);
    setFixedSize(ClientWidth, height + menuBar()->sizeHint().height());
}

// ---------------------------------------------------------------------------------------------
// Drawing the board and the preview

void TfrmMain::repaintBoard() {
    for (int row = 0; row < BoardSize; ++row) {
        for (int col = 0; col < BoardSize; ++col) {
            ImageView* view = cellImages[col][row];
            const std::int16_t cell = game.board.cells[col][row];
            if (cell == CellEmpty) {
                view->clearPicture();
            } else if (cell == CellBall) {
                view->setPicture(imgBallRed->picture());
            } else {
                view->setPicture(imgBallGrey->picture());
            }
        }
    }
}

void TfrmMain::showNextPiece() {
    const Piece& piece = game.piece;
    int nextRed = 1;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            if (piece.grid[c][r] != 1) {
                continue;
            }
            if (c == piece.anchorCol && r == piece.anchorRow) {
                imgNext[0]->setPicture(imgBallBlue->picture());
            } else if (nextRed < PieceBalls) {
                imgNext[nextRed++]->setPicture(imgBallRed->picture());
            }
        }
    }
    const PreviewLayout& layout = previewLayout(piece.orientation());
    for (int i = 0; i < PieceBalls; ++i) {
        imgNext[i]->move(layout.balls[i]);
    }
}

// ---------------------------------------------------------------------------------------------
// The turn sequence

void TfrmMain::newGame() {
    blinkOn = false;
    clearPhase = 0;
    game.startGame();
    repaintBoard();
    showNextPiece();
    showLabels();
    lblLevel->setText(QString::number(game.level));
    busy = false;
    tmrBlink->stop();
    Timer1->stop();
    tmrEndLevel->stop();
    setBlinkLook(false);
    setClientHeight(PlayClientHeight);
}

void TfrmMain::showLabels() {
    lblScore->setText(QString::number(game.score));
    lblPieces->setText(QString::number(game.piecesLeft));
}

void TfrmMain::BoardClick(const QObject* sender) {
    if (busy || game.gameOver) {
        return;
    }
    for (int row = 0; row < BoardSize; ++row) {
        for (int col = 0; col < BoardSize; ++col) {
            if (cellImages[col][row] != sender) {
                continue;
            }
            if (!game.pieceFits(col, row)) {
                return;
            }
            game.placePiece(col, row);
            for (const BoxCell target : game.targetCells(col, row)) {
                cellImages[target.col][target.row]->setPicture(imgBallRed->picture());
            }
            if (game.markBlocks() > 0) {
                game.removeMarked();
                Timer1->start();
                busy = true;
            } else {
                endTurn();
            }
            return;
        }
    }
}

void TfrmMain::Timer1Timer() {
    if (shrinkMarked(cellImages, game.clearMask)) {
        resetMarked(cellImages, game.clearMask);
        Timer1->stop();
        endTurn();
    }
}

void TfrmMain::endTurn() {
    showLabels();
    if (game.piecesLeft == 0) {
        game.finishLevel();
        lblScore->setText(QString::number(game.score));
        stopBlink();
        showPreviewBalls(false);
        lblEndLevel->setText(QString::number(game.level));
        lblEndLevel->show();
        lblBigLevel->show();
        tmrEndLevel->start();
        busy = true;
        return;
    }

    repaintBoard();
    dealPiece(game.piece);
    showNextPiece();
    if (game.noLegalMove()) {
        endGame();
        return;
    }
    if (game.piecesLeft <= BlinkFromPieces) {
        tmrBlink->start(game.piecesLeft * BlinkStepMs);
    }
    busy = false;
}

// The dealt piece fits nowhere: tell the player, show the validation code ready to copy.
void TfrmMain::endGame() {
    showMessageBox(this, QStringLiteral("There are no legal moves remaining."),
                   QStringLiteral("Game over"));
    setClientHeight(GameOverClientHeight);
    const std::string code =
        makeValidationCode(game.score, game.level, game.piecesLeft, versionNumber);
    mmoCode->setPlainText(QString::fromLatin1(code.data(), static_cast<qsizetype>(code.size())));
    activateWindow(); // back from the message box
    mmoCode->setFocus();
    QTextCursor cursor = mmoCode->textCursor();
    cursor.setPosition(0);
    const int length = static_cast<int>(mmoCode->document()->characterCount()) - 1;
    cursor.setPosition(std::min(CodeSelectionLength, length), QTextCursor::KeepAnchor);
    mmoCode->setTextCursor(cursor);
    game.gameOver = true;
    busy = false;
    stopBlink();
}

void TfrmMain::tmrEndLevelTimer() {
    tmrEndLevel->stop();
    tmrClear->start();
    game.startLevel();
    for (int col = 0; col < BoardSize; ++col) {
        for (int row = 0; row < BoardSize; ++row) {
            vanishMask[maskIndex(col, row)] = game.board.cells[col][row] == CellEmpty ? 1 : 0;
        }
    }
}

void TfrmMain::tmrClearTimer() {
    if (clearPhase == 0) {
        const bool anyMarked =
            std::any_of(vanishMask.begin(), vanishMask.end(), [](auto byte) { return byte != 0; });
        if (!anyMarked || shrinkMarked(cellImages, vanishMask)) {
            if (anyMarked) {
                resetMarked(cellImages, vanishMask);
            }
            clearPhase = 1;
        }
        return;
    }
    resumePlay();
}

// The last tick of a level transition: the new level's first piece and the stones appear.
void TfrmMain::resumePlay() {
    clearPhase = 0;
    lblEndLevel->hide();
    lblBigLevel->hide();
    tmrClear->stop();
    showPreviewBalls(true);
    dealPiece(game.piece);
    repaintBoard();
    showNextPiece();
    lblLevel->setText(QString::number(game.level));
    lblPieces->setText(QString::number(game.piecesLeft));
    // The stones carried over may leave no room for the first piece: the game ends here just as
    // it would after any other deal, rather than leaving a game that can neither go on nor end.
    if (game.noLegalMove()) {
        endGame();
        return;
    }
    busy = false;
}

void TfrmMain::tmrBlinkTimer() {
    blinkOn = !blinkOn;
    setBlinkLook(blinkOn);
}

void TfrmMain::setBlinkLook(bool highlighted) {
    const QColor colour = highlighted ? Yellow : QColor(Qt::black);
    setLabelColour(lblPieces, colour);
    setLabelColour(lblPiecesLeft, colour);
    lblPieces->setFont(windowFont(highlighted ? HighlightPixels : SmallTextPixels));
}

void TfrmMain::stopBlink() {
    tmrBlink->stop();
    blinkOn = false;
    setBlinkLook(false);
}

void TfrmMain::showPreviewBalls(bool visible) {
    for (ImageView* view : imgNext) {
        view->setVisible(visible);
    }
}

// ---------------------------------------------------------------------------------------------
// Input

void TfrmMain::turnPiece(int steps) {
    for (int i = 0; i < steps; ++i) {
        rotatePiece(game.piece);
    }
    showNextPiece();
}

void TfrmMain::BoardUp(Qt::MouseButton button) {
    if (busy || game.gameOver) {
        return;
    }
    turnPiece(button == Qt::RightButton ? 1 : button == Qt::MiddleButton ? 2 : 0);
}

void TfrmMain::SpinUp(Qt::MouseButton button) {
    if (busy || game.gameOver) {
        return;
    }
    switch (button) {
    case Qt::LeftButton:
        turnPiece(3);
        break;
    case Qt::RightButton:
        turnPiece(1);
        break;
    case Qt::MiddleButton:
        turnPiece(2);
        break;
    default:
        turnPiece(0);
        break;
    }
}

void TfrmMain::FormKeyDown(int key) {
    if (busy) {
        return;
    }
    switch (key) {
    case Qt::Key_F2:
        mnuNewClick();
        break;
    case Qt::Key_Escape:
        showMinimized();
        break;
    case Qt::Key_Space:
        if (!game.gameOver) {
            turnPiece(1);
        }
        break;
    default:
        break;
    }
}

void TfrmMain::keyPressEvent(QKeyEvent* event) {
    // Keys that the focused control passed up have already been handled by the event filter.
    const QWidget* focused = focusWidget();
    const bool fromControl =
        focused == mmoCode || focused == Edit1 || focused == Edit2 || focused == Edit3;
    if (!fromControl) {
        FormKeyDown(event->key());
    }
    QMainWindow::keyPressEvent(event);
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        FormKeyDown(static_cast<QKeyEvent*>(event)->key());
    }
    // The control still receives the key.
    return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// Menu commands

void TfrmMain::mnuNewClick() {
    if (!busy) {
        newGame();
    }
}

void TfrmMain::mnuExitClick() {
    close();
}

void TfrmMain::mnuAboutClick() {
    if (!busy && frmAbout != nullptr) {
        frmAbout->exec();
    }
}

void TfrmMain::mnuHowClick() {
    if (busy) {
        return;
    }
    const auto* app = qobject_cast<Application*>(QCoreApplication::instance());
    HelpViewer::showContents(this, app != nullptr ? app->helpFile() : QString());
}

void TfrmMain::mnuHighClick() {
    viewedUser = currentUser;
    if (frmHighs != nullptr) {
        frmHighs->exec();
    }
}

} // namespace orbolith
