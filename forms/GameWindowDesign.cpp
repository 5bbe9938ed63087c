#include "forms/GameWindowDesign.h"

#include "forms/DesignMeasures.h"

#include "forms/BuildSettings.h"
#include "forms/Pictures.h"
#include "language/TranslatedText.h"
#include "platform/Fonts.h"
#include "platform/Widgets.h"
#include "version/Version.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>

#include <vector>

namespace orbolith {

namespace {

constexpr int CellOrigin = 10;
constexpr const char* DesignTexts = "GameWindow"; // the catalogues' context of the window's texts

// A label's look: black on the status panel, white under the board, blue in the level banner.
struct LabelStyle {
    Qt::Alignment alignment;
    QColor colour;
    QFont font;
};

struct LabelRow {
    const char* name;
    const char* text;
    QRect geometry;
};

// The status panel (Panel67). The fixed captions are rows only; the number labels are kept.
const LabelRow StatusCaptionLevel{
    "LabelJunk2", QT_TRANSLATE_NOOP("GameWindow", "Level"), {10, 8, 26, 30}};
const LabelRow StatusLevel{"lblLevel", "0", {72, 8, 33, 30}};
const LabelRow StatusCaptionScore{
    "Label1", QT_TRANSLATE_NOOP("GameWindow", "Score:"), {10, 41, 32, 30}};
const LabelRow StatusScore{"lblScore", "0", {48, 41, 57, 30}};
const LabelRow StatusCaptionPieces{
    "lblPiecesLeft", QT_TRANSLATE_NOOP("GameWindow", "Pieces Left:"), {10, 74, 79, 30}};
const LabelRow StatusPieces{"lblPieces", "0", {72, 74, 33, 30}};

// The level banner over the preview (Panel1), hidden until a level ends.
const LabelRow BannerTitle{
    "lblBigLevel", QT_TRANSLATE_NOOP("GameWindow", "Level"), {8, 16, 97, 32}};
const LabelRow BannerNumber{"lblEndLevel", "99", {8, 64, 97, 32}};

// The notes of the lower area (Panel68, below the 240-pixel line), centred at the top.
const std::array<LabelRow, 4> LowerAreaNotes{{
    {"Label5",
     QT_TRANSLATE_NOOP("GameWindow",
                       "Highlight Code, Control-C to copy.  Then Control-V to paste in message."),
     {7, 244, 345, 13}},
    {"Label2",
     QT_TRANSLATE_NOOP(
         "GameWindow",
         "If you wish to be listed among the all-time world leaders on the official "),
     {8, 318, 345, 13}},
    {"Label3",
     QT_TRANSLATE_NOOP("GameWindow",
                       "Orbolith web page, copy the Validation Code above and send it to:"),
     {8, 334, 345, 13}},
    {"Label6",
     QT_TRANSLATE_NOOP("GameWindow", "Official Orbolith web page located at:"),
     {7, 380, 345, 13}},
}};
const LabelRow LowerAreaOr{"Label4", QT_TRANSLATE_NOOP("GameWindow", "or"), {148, 352, 65, 21}};

// Panel rows: name, geometry, bevel.
struct PanelRow {
    const char* name;
    QRect geometry;
    BevelStyle bevel;
};
const PanelRow BackgroundPanel{
    "Panel68", {0, 0, ClientWidth, GameOverClientHeight}, {Bevel::Raised, Bevel::None, 1}};
const PanelRow StatusFrame{"Panel69", {236, 8, 118, 228}, {Bevel::Raised, Bevel::Lowered, 2}};
const PanelRow BoardFrame{"Panel66", {8, 8, 228, 228}, {Bevel::Raised, Bevel::Lowered, 2}};
const PanelRow StatusPanel{"Panel67", {238, 10, 114, 112}, {Bevel::Lowered, Bevel::None, 2}};
const PanelRow PreviewPanel{"Panel1", {238, 122, 114, 112}, {Bevel::Lowered, Bevel::None, 2}};
constexpr BevelStyle CellBevel{Bevel::Lowered, Bevel::None, 2};

// The song titles stay as they are in every language; the catalogues keep them for the marks
// of the tests' pseudo-language and for the words around them.
constexpr std::array<const char*, MusicItemCount> TrackCaptions = {
    QT_TRANSLATE_NOOP("GameWindow", "00 - No music (I'm at work!)"),
    QT_TRANSLATE_NOOP("GameWindow", "01 - Nothing Else Matters"),
    QT_TRANSLATE_NOOP("GameWindow", "02 - Today"),
    QT_TRANSLATE_NOOP("GameWindow", "03 - Dream On"),
    QT_TRANSLATE_NOOP("GameWindow", "04 - Good Riddance"),
    QT_TRANSLATE_NOOP("GameWindow", "05 - Star Wars Medley"),
    QT_TRANSLATE_NOOP("GameWindow", "06 - Mmm Mmm Mmm Mmm"),
    QT_TRANSLATE_NOOP("GameWindow", "07 - Stairway to Heaven"),
    QT_TRANSLATE_NOOP("GameWindow", "08 - Kashmir"),
    QT_TRANSLATE_NOOP("GameWindow", "09 - Canon"),
    QT_TRANSLATE_NOOP("GameWindow", "10 - Come Together"),
    QT_TRANSLATE_NOOP("GameWindow", "11 - A'int Talkin' 'Bout Love"),
    QT_TRANSLATE_NOOP("GameWindow", "12 - Dazed and Confused"),
    QT_TRANSLATE_NOOP("GameWindow", "13 - Good Times, Bad Times"),
    QT_TRANSLATE_NOOP("GameWindow", "14 - Greedy Fly"),
    QT_TRANSLATE_NOOP("GameWindow", "15 - No Memory"),
    QT_TRANSLATE_NOOP("GameWindow", "16 - Right Now"),
    QT_TRANSLATE_NOOP("GameWindow", "17 - Roller Coaster of Love"),
    QT_TRANSLATE_NOOP("GameWindow", "18 - The Unforgiven"),
    QT_TRANSLATE_NOOP("GameWindow", "19 - Verse Chorus Verse"),
    QT_TRANSLATE_NOOP("GameWindow", "20 - Walk, Don't Run"),
    QT_TRANSLATE_NOOP("GameWindow", "21 - User Music 1"),
    QT_TRANSLATE_NOOP("GameWindow", "22 - User Music 2"),
    QT_TRANSLATE_NOOP("GameWindow", "23 - User Music 3"),
    QT_TRANSLATE_NOOP("GameWindow", "24 - User Music 4"),
    QT_TRANSLATE_NOOP("GameWindow", "25 - User Music 5"),
};

QString twoDigits(int number) {
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

QLabel* makeLabel(QWidget* parent, const LabelRow& row, const LabelStyle& style) {
    auto* label = new QLabel(QString::fromLatin1(row.text), parent);
    label->setObjectName(QString::fromLatin1(row.name));
    label->setGeometry(row.geometry);
    label->setAlignment(style.alignment);
    label->setFont(style.font);
    setTextColour(label, style.colour);
    return label;
}

// A label of fixed text, kept in the player's language.
QLabel* makeCaption(QWidget* parent, const LabelRow& row, const LabelStyle& style) {
    QLabel* label = makeLabel(parent, row, style);
    setSourceText(label, DesignTexts, row.text);
    return label;
}

Panel* makePanel(QWidget* parent, const PanelRow& row) {
    return new Panel(parent, QString::fromLatin1(row.name), row.geometry, row.bevel);
}

QLineEdit* makeContactBox(QWidget* parent, const char* name, const char* text,
                          const QRect& geometry) {
    auto* edit = new QLineEdit(QString::fromUtf8(text), parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(geometry);
    edit->setReadOnly(true);
    edit->setFont(windowFont());
    edit->setCursorPosition(0);
    return edit;
}

QAction* addItem(QMenu* menu, const char* name, const char* caption) {
    QAction* item = menu->addAction(translatedText(DesignTexts, caption));
    item->setObjectName(QString::fromLatin1(name));
    setSourceText(item, DesignTexts, caption);
    return item;
}

QMenu* addMenu(QMenuBar* bar, const char* name, const char* title) {
    QMenu* menu = bar->addMenu(translatedText(DesignTexts, title));
    menu->setObjectName(QString::fromLatin1(name));
    setSourceText(menu, DesignTexts, title);
    return menu;
}

void setupWindow(QMainWindow* window) {
    window->setObjectName(QStringLiteral("frmMain"));
    setSourceText(window, DesignTexts, QT_TRANSLATE_NOOP("GameWindow", "Orbolith %1"),
                  {QString::fromLatin1(VersionText)});
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint);
    window->setWindowIcon(drawWindowIcon());
    window->setFont(windowFont());
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, Silver);
    window->setPalette(palette);
}

void setupPlayArea(GameWindowDesign& d) {
    d.backgroundPanel = makePanel(d.client, BackgroundPanel);
    d.backgroundView =
        new ImageView(d.backgroundPanel, QStringLiteral("imgBack"), QRect(1, 1, 358, 429));
    d.backgroundView->setStretch(false);
    d.statusFrame = makePanel(d.backgroundPanel, StatusFrame);
    d.boardFrame = makePanel(d.client, BoardFrame);

    int panelNumber = 2;
    for (int row = 0; row < BoardSize; ++row) {
        for (int col = 0; col < BoardSize; ++col) {
            auto* cell = new Panel(d.client, QStringLiteral("Panel%1").arg(panelNumber++),
                                   cellPanelGeometry(col, row), CellBevel);
            d.cellViews[col][row] =
                new ImageView(cell, QStringLiteral("imgBall%1%2").arg(col).arg(row),
                              QRect(2, 2, BallSize, BallSize));
        }
    }

    const qreal dpr = qApp->devicePixelRatio();
    const auto makeTemplate = [&](const char* name, int left, BallColour colour) {
        auto* view = new ImageView(d.client, QString::fromLatin1(name),
                                   QRect(left, 186, BallSize, BallSize));
        view->setPicture(drawBall(colour, dpr));
        view->hide();
        return view;
    };
    d.redBallTemplate = makeTemplate("imgBallRed", 482, BallColour::Red);
    d.blueBallTemplate = makeTemplate("imgBallBlue", 514, BallColour::Blue);
    d.greyBallTemplate = makeTemplate("imgBallGrey", 546, BallColour::Grey);
}

void setupStatusPanel(GameWindowDesign& d) {
    d.statusPanel = makePanel(d.client, StatusPanel);
    const LabelStyle left{Qt::AlignLeft | Qt::AlignVCenter, Qt::black, windowFont()};
    const LabelStyle right{Qt::AlignRight | Qt::AlignVCenter, Qt::black, windowFont()};
    makeCaption(d.statusPanel, StatusCaptionLevel, left);
    d.levelLabel = makeLabel(d.statusPanel, StatusLevel, right);
    makeCaption(d.statusPanel, StatusCaptionScore, left);
    d.scoreLabel = makeLabel(d.statusPanel, StatusScore, right);
    d.piecesCaption = makeCaption(d.statusPanel, StatusCaptionPieces, left);
    d.piecesLabel = makeLabel(d.statusPanel, StatusPieces, right);
}

void setupPreviewPanel(GameWindowDesign& d) {
    d.previewPanel = makePanel(d.client, PreviewPanel);
    for (int i = 0; i < PieceBalls; ++i) {
        d.previewBalls[i] = new ImageView(d.previewPanel, QStringLiteral("imgNext%1").arg(i),
                                          QRect(8 + 24 * i, 8, BallSize, BallSize));
    }
    const LabelStyle banner{Qt::AlignCenter, Qt::blue, windowFont(BannerPixels, true)};
    d.levelBannerTitle = makeCaption(d.previewPanel, BannerTitle, banner);
    d.levelBannerNumber = makeLabel(d.previewPanel, BannerNumber, banner);
    d.levelBannerTitle->hide();
    d.levelBannerNumber->hide();
}

LowerArea makeLowerArea(QWidget* area) {
    // One pixel smaller than the status labels, so the longest line fits its 345-pixel box.
    const LabelStyle note{Qt::AlignHCenter | Qt::AlignTop, Qt::white, windowFont(NoteTextPixels)};
    LowerArea made;
    std::vector<QWidget*> notes;
    notes.push_back(makeCaption(area, LowerAreaNotes[0], note));

    made.validationCodeBox = new QPlainTextEdit(area);
    QPlainTextEdit* code = made.validationCodeBox;
    code->setObjectName(QStringLiteral("mmoCode"));
    code->setGeometry(11, 264, 335, 49);
    code->setReadOnly(true);
    code->setFont(windowFont());
    code->setWordWrapMode(QTextOption::WrapAnywhere);
    code->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    code->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);

    notes.push_back(makeCaption(area, LowerAreaNotes[1], note));
    notes.push_back(makeCaption(area, LowerAreaNotes[2], note));
    made.messengerAddressBox = makeContactBox(area, "Edit1", ContactMessenger, {27, 352, 122, 21});
    notes.push_back(
        makeCaption(area, LowerAreaOr, {Qt::AlignCenter, Qt::white, windowFont(NoteTextPixels)}));
    made.emailAddressBox = makeContactBox(area, "Edit3", ContactEmail, {211, 352, 122, 21});
    notes.push_back(makeCaption(area, LowerAreaNotes[3], note));
    made.webPageAddressBox = makeContactBox(area, "Edit2", ContactWebPage, {67, 400, 225, 21});

    // Only these four take the keyboard focus, in this order.
    const auto focusable = made.focusableControls();
    for (QWidget* control : focusable) {
        control->setFocusPolicy(Qt::StrongFocus);
    }
    for (std::size_t i = 1; i < focusable.size(); ++i) {
        QWidget::setTabOrder(focusable[i - 1], focusable[i]);
    }
    // Made after their panel was shown, they show only when told to.
    if (area->isVisible()) {
        for (QWidget* control : notes) {
            control->show();
        }
        for (QWidget* control : focusable) {
            control->show();
        }
    }
    return made;
}

void setupMenu(QMainWindow* window, GameWindowDesign& d) {
    QMenuBar* bar = window->menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));

    // Every item of the Game and Help menus has a letter of its own to choose it by (the Login
    // menu's profile names and the Music menu's tracks are chosen by the arrow keys).
    d.gameMenu = addMenu(bar, "mnuFile", QT_TRANSLATE_NOOP("GameWindow", "&Game"));
    // "F2" is only text: the key itself is handled by the window, not as a shortcut.
    d.newGameItem =
        addItem(d.gameMenu, "mnuNew", QT_TRANSLATE_NOOP("GameWindow", "&New Game    F2"));
    // Beside the designed items: today's game for everyone, and the finished game's replay.
    d.dailyItem =
        addItem(d.gameMenu, "mnuDaily", QT_TRANSLATE_NOOP("GameWindow", "&Daily Challenge"));
    d.gameMenu->addSeparator()->setObjectName(QStringLiteral("sepReplay"));
    d.copyReplayItem =
        addItem(d.gameMenu, "mnuCopyReplay", QT_TRANSLATE_NOOP("GameWindow", "Copy &Replay"));
    d.saveReplayItem =
        addItem(d.gameMenu, "mnuSaveReplay", QT_TRANSLATE_NOOP("GameWindow", "Sa&ve Replay As…"));
    d.sendGameItem = addItem(d.gameMenu, "mnuSendGame",
                             QT_TRANSLATE_NOOP("GameWindow", "Send Game &to the Ranking"));
    for (QAction* item : {d.copyReplayItem, d.saveReplayItem, d.sendGameItem}) {
        item->setEnabled(false); // until a game with a replay is over
    }
    // Only an item with a tip of its own shows one: a finished game's missing replay says why.
    d.gameMenu->setToolTipsVisible(true);
    d.gameMenu->addSeparator()->setObjectName(QStringLiteral("N3"));
    const char* login = QT_TRANSLATE_NOOP("GameWindow", "&Login");
    d.loginMenu = d.gameMenu->addMenu(translatedText(DesignTexts, login));
    setSourceText(d.loginMenu, DesignTexts, login);
    d.loginMenu->setObjectName(QStringLiteral("mnuLogin"));
    for (int user = 0; user < ProfileSlots; ++user) {
        QAction* item = d.loginMenu->addAction(QStringLiteral("User %1").arg(user + 1));
        item->setObjectName(QStringLiteral("mnuUser%1").arg(user));
        item->setCheckable(true);
        d.loginItems[user] = item;
    }
    d.highScoresItem =
        addItem(d.gameMenu, "mnuHigh", QT_TRANSLATE_NOOP("GameWindow", "View &High Scores"));
    d.statisticsItem =
        addItem(d.gameMenu, "mnuStatistics", QT_TRANSLATE_NOOP("GameWindow", "&Statistics..."));
    d.showLandingItem = addItem(d.gameMenu, "mnuShowLanding",
                                QT_TRANSLATE_NOOP("GameWindow", "Show &Where It Lands"));
    d.showLandingItem->setCheckable(true);
    d.showLandingItem->setChecked(true);
    d.highContrastItem =
        addItem(d.gameMenu, "mnuHighContrast", QT_TRANSLATE_NOOP("GameWindow", "High &Contrast"));
    d.highContrastItem->setCheckable(true);
    d.gameMenu->addSeparator()->setObjectName(QStringLiteral("N4"));
    d.exitItem = addItem(d.gameMenu, "mnuExit", QT_TRANSLATE_NOOP("GameWindow", "E&xit"));

    QMenu* help = addMenu(bar, "mnuHelp", QT_TRANSLATE_NOOP("GameWindow", "&Help"));
    d.howToPlayItem = addItem(help, "mnuHow", QT_TRANSLATE_NOOP("GameWindow", "&How To Play"));
    d.aboutItem = addItem(help, "mnuAbout", QT_TRANSLATE_NOOP("GameWindow", "&About"));

    d.musicMenu = addMenu(bar, "mnuMusic", QT_TRANSLATE_NOOP("GameWindow", "&Music"));
    for (int track = 0; track < MusicItemCount; ++track) {
        if (track == 1) {
            d.musicMenu->addSeparator()->setObjectName(QStringLiteral("N1"));
        } else if (track == FirstUserMusicTrack) {
            d.musicMenu->addSeparator()->setObjectName(QStringLiteral("N2"));
        }
        const char* caption = TrackCaptions[static_cast<std::size_t>(track)];
        QAction* item = d.musicMenu->addAction(translatedText(DesignTexts, caption));
        item->setObjectName(QStringLiteral("mnuSound") + twoDigits(track));
        setSourceText(item, DesignTexts, caption);
        item->setCheckable(true);
        item->setEnabled(track < FirstUserMusicTrack);
        d.musicItems[track] = item;
    }
}

} // namespace

QRect cellPanelGeometry(int col, int row) {
    return {CellOrigin + CellPitch * col, CellOrigin + CellPitch * row, CellPitch, CellPitch};
}

void GameWindowDesign::setupUi(QMainWindow* window) {
    setupWindow(window);
    auto* area = new QWidget(window);
    area->setObjectName(QStringLiteral("client"));
    window->setCentralWidget(area);

    setupBoard(area);
    hasLowerAreaPlace = true;
    setupMenu(window, *this);
}

void GameWindowDesign::setupBoard(QWidget* area) {
    client = area;
    setupPlayArea(*this);
    setupStatusPanel(*this);
    setupPreviewPanel(*this);
}

void GameWindowDesign::buildZoomMenu(int checkedPercent) {
    if (zoomMenu != nullptr) {
        return;
    }
    // After High Contrast, before the separator above Exit.
    const QList<QAction*> items = gameMenu->actions();
    QAction* exitSeparator = items.at(items.indexOf(exitItem) - 1);
    zoomMenu = new QMenu(gameMenu);
    setSourceText(zoomMenu, DesignTexts, QT_TRANSLATE_NOOP("GameWindow", "&Zoom"));
    zoomMenu->setObjectName(QStringLiteral("mnuZoom"));
    gameMenu->insertMenu(exitSeparator, zoomMenu);
    // The keys are only text here: the window handles them, also before this menu is made.
    zoomInItem =
        addItem(zoomMenu, "mnuZoomIn", QT_TRANSLATE_NOOP("GameWindow", "Zoom &In\tCtrl++"));
    zoomOutItem =
        addItem(zoomMenu, "mnuZoomOut", QT_TRANSLATE_NOOP("GameWindow", "Zoom &Out\tCtrl+-"));
    zoomMenu->addSeparator()->setObjectName(QStringLiteral("N5"));
    auto* steps = new QActionGroup(zoomMenu);
    for (std::size_t i = 0; i < ZoomSteps.size(); ++i) {
        const int percent = ZoomSteps[i];
        QAction* item = zoomMenu->addAction(QString());
        setSourceText(item, DesignTexts,
                      percent == UnzoomedPercent ? QT_TRANSLATE_NOOP("GameWindow", "%1 %\tCtrl+0")
                                                 : QT_TRANSLATE_NOOP("GameWindow", "%1 %"),
                      {QString::number(percent)});
        item->setObjectName(QStringLiteral("mnuZoom%1").arg(percent));
        item->setCheckable(true);
        item->setChecked(percent == checkedPercent);
        steps->addAction(item);
        zoomItems[i] = item;
    }
}

void GameWindowDesign::buildReplayItems() {
    if (openReplayItem != nullptr) {
        return;
    }
    // After Statistics..., before Show Where It Lands.
    const auto insertItem = [this](const char* name, const char* caption) {
        auto* item = new QAction(gameMenu);
        item->setObjectName(QString::fromLatin1(name));
        setSourceText(item, DesignTexts, caption);
        gameMenu->insertAction(showLandingItem, item);
        return item;
    };
    openReplayItem =
        insertItem("mnuOpenReplay", QT_TRANSLATE_NOOP("GameWindow", "&Open Replay..."));
    clipboardReplayItem = insertItem(
        "mnuClipboardReplay", QT_TRANSLATE_NOOP("GameWindow", "Watch Replay from Clip&board"));
}

const LowerArea& GameWindowDesign::lowerArea() const {
    if (!madeLowerArea) {
        Q_ASSERT(hasLowerAreaPlace);
        madeLowerArea = makeLowerArea(backgroundPanel);
        if (lowerAreaMade) {
            lowerAreaMade(*madeLowerArea);
        }
    }
    return *madeLowerArea;
}

std::array<QWidget*, 4> LowerArea::focusableControls() const {
    // As they are seen: the code, the two addresses side by side under it, the web page below.
    return {validationCodeBox, messengerAddressBox, emailAddressBox, webPageAddressBox};
}

} // namespace orbolith
