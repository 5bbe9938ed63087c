#include "forms/ReplayWindow.h"

#include "forms/DesignMeasures.h"
#include "forms/HighContrast.h"
#include "forms/Pictures.h"
#include "language/TranslatedText.h"
#include "language/Translations.h"
#include "platform/Fonts.h"
#include "platform/Widgets.h"
#include "rules/DailySeed.h"

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>

#include <algorithm>

namespace orbolith {

namespace {

// The play area of the game window, without its lower area: the board and the status frame on
// the background, as the game window shows them during play.
const QSize PlayArea(ClientWidth, PlayClientHeight);
constexpr int BackgroundInset = 1; // the picture within its panel's bevel
constexpr int ControlsMargin = 6;
constexpr int ControlsSpacing = 4;

constexpr const char* ReplayTexts = "ReplayWindow"; // the catalogues' context

QPushButton* makeButton(QWidget* parent, const char* name, const char* caption, const char* tip) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    setSourceText(button, ReplayTexts, caption);
    setSourceToolTip(button, ReplayTexts, tip);
    // The keys belong to the window: Space plays, whichever button was clicked last.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(false);
    // The five share the window's width, however wide the style would make a button.
    button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    return button;
}

QLabel* makeLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

} // namespace

ReplayWindow::ReplayWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmReplay"));
    setWindowIcon(drawWindowIcon());
    setFont(windowFont());
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Silver);
    setPalette(palette);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);

    auto* area = new QWidget(this);
    area->setObjectName(QStringLiteral("pnlPlay"));
    design.setupBoard(area);
    // During play the background panel shows only its top; the designed panel reaches below.
    design.backgroundPanel->resize(PlayArea);
    design.backgroundView->resize(PlayArea.width() - 2 * BackgroundInset,
                                  PlayArea.height() - 2 * BackgroundInset);
    area->setFixedSize(PlayArea);
    board = std::make_unique<BoardView>(design, game);

    buildControls();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(area);
    layout->addWidget(controlsPanel);

    playTimer = new QTimer(this);
    playTimer->setObjectName(QStringLiteral("tmrPlay"));
    connect(playTimer, &QTimer::timeout, this, [this] {
        stepForward();
        if (shown == moveCount()) {
            pause();
        }
    });
    chooseSpeed(1);
    setZoom(UnzoomedPercent);
}

ReplayWindow::~ReplayWindow() = default;

void ReplayWindow::buildControls() {
    controlsPanel = new QWidget(this);
    controlsPanel->setObjectName(QStringLiteral("pnlControls"));
    startButton = makeButton(controlsPanel, "cmdStart", QT_TRANSLATE_NOOP("ReplayWindow", "Start"),
                             QT_TRANSLATE_NOOP("ReplayWindow", "The start (Home)"));
    backButton = makeButton(controlsPanel, "cmdBack", QT_TRANSLATE_NOOP("ReplayWindow", "Back"),
                            QT_TRANSLATE_NOOP("ReplayWindow", "A move back (Left)"));
    playButton = makeButton(controlsPanel, "cmdPlay", QT_TRANSLATE_NOOP("ReplayWindow", "Play"),
                            QT_TRANSLATE_NOOP("ReplayWindow", "Play or pause (Space)"));
    forwardButton =
        makeButton(controlsPanel, "cmdForward", QT_TRANSLATE_NOOP("ReplayWindow", "Forward"),
                   QT_TRANSLATE_NOOP("ReplayWindow", "A move forward (Right)"));
    endButton = makeButton(controlsPanel, "cmdEnd", QT_TRANSLATE_NOOP("ReplayWindow", "End"),
                           QT_TRANSLATE_NOOP("ReplayWindow", "The end (End)"));
    connect(startButton, &QPushButton::clicked, this, &ReplayWindow::jumpToStart);
    connect(backButton, &QPushButton::clicked, this, &ReplayWindow::stepBack);
    connect(playButton, &QPushButton::clicked, this, &ReplayWindow::playOrPause);
    connect(forwardButton, &QPushButton::clicked, this, &ReplayWindow::stepForward);
    connect(endButton, &QPushButton::clicked, this, &ReplayWindow::jumpToEnd);

    auto* speedCaption = makeLabel(controlsPanel, "lblSpeed");
    setSourceText(speedCaption, ReplayTexts, QT_TRANSLATE_NOOP("ReplayWindow", "Speed:"));
    speedList = new QComboBox(controlsPanel);
    speedList->setObjectName(QStringLiteral("cboSpeed"));
    speedList->setFocusPolicy(Qt::NoFocus);
    // As wide as its longest speed in the language spoken and at the zoom (in English at 100 %,
    // the width it takes when first shown).
    speedList->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    for (std::size_t i = 0; i < ReplaySpeeds.size(); ++i) {
        speedList->addItem(QString());
    }
    showSpeedNames();
    connect(speedList, &QComboBox::activated, this, &ReplayWindow::chooseSpeed);
    moveLabel = makeLabel(controlsPanel, "lblMove");
    moveLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    resultLabel = makeLabel(controlsPanel, "lblResult");

    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {startButton, backButton, playButton, forwardButton, endButton}) {
        buttons->addWidget(button);
    }
    auto* speed = new QHBoxLayout;
    speed->addWidget(speedCaption);
    speed->addWidget(speedList);
    speed->addStretch();
    speed->addWidget(moveLabel);
    auto* rows = new QVBoxLayout(controlsPanel);
    rows->addLayout(buttons);
    rows->addLayout(speed);
    rows->addWidget(resultLabel);
}

// The speeds as the language writes their numbers: "0.5×" in English, "0,5×" in German.
void ReplayWindow::showSpeedNames() {
    const std::string spoken = Translations::spoken();
    const QLocale numbers = spoken.empty() ? QLocale::c() : QLocale(QString::fromStdString(spoken));
    for (std::size_t i = 0; i < ReplaySpeeds.size(); ++i) {
        speedList->setItemText(static_cast<int>(i),
                               translatedText(ReplayTexts, QT_TRANSLATE_NOOP("ReplayWindow", "%1×"),
                                              {numbers.toString(ReplaySpeeds[i] / 100.0)}));
    }
    fitSpeedList();
    speedList->setAccessibleName(
        translatedText(ReplayTexts, QT_TRANSLATE_NOOP("ReplayWindow", "Speed")));
}

// The style sizes the list a little short of its longest item at a large font, where its arrow
// grows: it is widened by what is missing.
void ReplayWindow::fitSpeedList() {
    speedList->setMinimumWidth(0);
    const QSize hint = speedList->sizeHint();
    QStyleOptionComboBox option;
    option.initFrom(speedList);
    option.rect = QRect(QPoint(), hint);
    const int field =
        speedList->style()
            ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, speedList)
            .width();
    int widest = 0;
    for (int i = 0; i < speedList->count(); ++i) {
        widest =
            std::max(widest, speedList->fontMetrics().horizontalAdvance(speedList->itemText(i)));
    }
    if (widest > field) {
        speedList->setMinimumWidth(hint.width() + widest - field);
    }
}

void ReplayWindow::watch(const Replay& replay) {
    pause();
    timeline.emplace(replay);
    shownDay = replay.day;
    shownResult = replay.result;
    showReplayTexts();
    showPosition(0);
}

// The texts made of the replay: the window's title and the result the game reaches.
void ReplayWindow::showReplayTexts() {
    setWindowTitle(
        shownDay
            ? translatedText(ReplayTexts,
                             QT_TRANSLATE_NOOP("ReplayWindow", "Replay of the daily game of %1"),
                             {QString::fromStdString(formatDay(*shownDay))})
            : translatedText(ReplayTexts, QT_TRANSLATE_NOOP("ReplayWindow", "Replay")));
    const ReplayResult& result = shownResult;
    const QStringList figures{QString::number(result.level), QString::number(result.score)};
    resultLabel->setText(
        result.gameOver
            ? translatedText(
                  ReplayTexts,
                  QT_TRANSLATE_NOOP("ReplayWindow", "Game over at level %1 with a score of %2."),
                  figures)
            : countedText(
                  ReplayTexts, "In play at level %1 with a score of %2, %n piece left.",
                  QT_TRANSLATE_N_NOOP("ReplayWindow",
                                      "In play at level %1 with a score of %2, %n pieces left."),
                  result.piecesLeft)
                  .arg(figures[0], figures[1]));
}

std::size_t ReplayWindow::moveCount() const {
    return timeline ? timeline->moveCount() : 0;
}

bool ReplayWindow::playing() const {
    return playTimer->isActive();
}

int ReplayWindow::stepInterval() const {
    return playTimer->interval();
}

void ReplayWindow::showPosition(std::size_t played) {
    shown = played;
    game = timeline->positionAfter(played);
    // The piece in hand as it is about to be placed: turned the way its move turns it.
    if (const Move* next = timeline->moveAfter(played)) {
        while (game.piece.rotation != next->rotation) {
            rotatePiece(game.piece);
        }
    }
    board->repaintBoard();
    board->showNextPiece();
    board->showLevel(game.level);
    board->showScore(game.score);
    board->showPiecesLeft(game.piecesLeft);
    showMoveText();
    startButton->setEnabled(played > 0);
    backButton->setEnabled(played > 0);
    forwardButton->setEnabled(played < moveCount());
    endButton->setEnabled(played < moveCount());
}

void ReplayWindow::showMoveText() {
    moveLabel->setText(translatedText(ReplayTexts,
                                      QT_TRANSLATE_NOOP("ReplayWindow", "Move %1 of %2"),
                                      {QString::number(shown), QString::number(moveCount())}));
}

void ReplayWindow::showPlayState() {
    playButton->setText(
        translatedText(ReplayTexts, playing() ? QT_TRANSLATE_NOOP("ReplayWindow", "Pause")
                                              : QT_TRANSLATE_NOOP("ReplayWindow", "Play")));
}

void ReplayWindow::playOrPause() {
    if (playing()) {
        pause();
        return;
    }
    if (!timeline) {
        return;
    }
    // Played to its end, the game plays again from its start.
    if (shown == moveCount()) {
        showPosition(0);
    }
    playTimer->start();
    showPlayState();
}

void ReplayWindow::pause() {
    playTimer->stop();
    showPlayState();
}

void ReplayWindow::stepBack() {
    if (timeline && shown > 0) {
        showPosition(shown - 1);
    }
}

void ReplayWindow::stepForward() {
    if (timeline && shown < moveCount()) {
        showPosition(shown + 1);
    }
}

void ReplayWindow::jumpToStart() {
    if (timeline) {
        showPosition(0);
    }
}

void ReplayWindow::jumpToEnd() {
    if (timeline) {
        showPosition(moveCount());
    }
}

void ReplayWindow::chooseSpeed(int index) {
    if (index < 0 || index >= static_cast<int>(ReplaySpeeds.size())) {
        return;
    }
    speedList->setCurrentIndex(index);
    playTimer->setInterval(ReplayStepMs * UnzoomedPercent /
                           ReplaySpeeds[static_cast<std::size_t>(index)]);
}

void ReplayWindow::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Space:
        if (!event->isAutoRepeat()) {
            playOrPause();
        }
        break;
    case Qt::Key_Left:
        stepBack();
        break;
    case Qt::Key_Right:
        stepForward();
        break;
    case Qt::Key_Home:
        jumpToStart();
        break;
    case Qt::Key_End:
        jumpToEnd();
        break;
    case Qt::Key_Escape:
        close();
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void ReplayWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        retranslateTexts(this);
        fitTexts(design.client);
        showPlayState();
        showSpeedNames();
        if (timeline) {
            showReplayTexts();
            showMoveText();
        }
    }
    QWidget::changeEvent(event);
}

void ReplayWindow::hideEvent(QHideEvent* event) {
    pause();
    QWidget::hideEvent(event);
}

void ReplayWindow::setZoom(int percent) {
    zoom = percent;
    controlsZoom.apply(*this, *design.client, percent);
    design.client->setFixedSize(zoomedLength(PlayArea.width(), percent),
                                zoomedLength(PlayArea.height(), percent));
    drawBallTemplates(design, percent);
    board->setZoom(percent);
    fitTexts(design.client);
    fitSpeedList();
    drawBackground();
    const int margin = zoomedLength(ControlsMargin, percent);
    controlsPanel->layout()->setContentsMargins(margin, margin, margin, margin);
    controlsPanel->layout()->setSpacing(zoomedLength(ControlsSpacing, percent));
    for (auto* row : controlsPanel->layout()->findChildren<QLayout*>()) {
        row->setSpacing(zoomedLength(ControlsSpacing, percent));
    }
    // The window takes its size at the new step now, not at the next turn of the event loop.
    controlsPanel->layout()->invalidate();
    layout()->activate();
}

void ReplayWindow::drawBackground() {
    const qreal dpr = qApp->devicePixelRatio();
    const int designedHeight = PlayArea.height() - 2 * BackgroundInset;
    design.backgroundView->setStretchedPicture(
        atScreenRatio(drawBackgroundTop(zoomedRatio(dpr, zoom), designedHeight), dpr));
}

void ReplayWindow::setHighContrast(bool on) {
    applyHighContrast(design, on);
    board->setHighContrast(on);
}

} // namespace orbolith
