#include "forms/ReplayWindow.h"

#include "forms/DesignMeasures.h"
#include "forms/HighContrast.h"
#include "forms/Pictures.h"
#include "platform/Fonts.h"
#include "platform/Widgets.h"
#include "rules/DailySeed.h"

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace orbolith {

namespace {

// The play area of the game window, without its lower area: the board and the status frame on
// the background, as the game window shows them during play.
const QSize PlayArea(ClientWidth, PlayClientHeight);
constexpr int BackgroundInset = 1; // the picture within its panel's bevel
constexpr int ControlsMargin = 6;
constexpr int ControlsSpacing = 4;

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption,
                        const QString& tip) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(tip);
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
    startButton = makeButton(controlsPanel, "cmdStart", tr("Start"), tr("The start (Home)"));
    backButton = makeButton(controlsPanel, "cmdBack", tr("Back"), tr("A move back (Left)"));
    playButton = makeButton(controlsPanel, "cmdPlay", tr("Play"), tr("Play or pause (Space)"));
    forwardButton =
        makeButton(controlsPanel, "cmdForward", tr("Forward"), tr("A move forward (Right)"));
    endButton = makeButton(controlsPanel, "cmdEnd", tr("End"), tr("The end (End)"));
    connect(startButton, &QPushButton::clicked, this, &ReplayWindow::jumpToStart);
    connect(backButton, &QPushButton::clicked, this, &ReplayWindow::stepBack);
    connect(playButton, &QPushButton::clicked, this, &ReplayWindow::playOrPause);
    connect(forwardButton, &QPushButton::clicked, this, &ReplayWindow::stepForward);
    connect(endButton, &QPushButton::clicked, this, &ReplayWindow::jumpToEnd);

    auto* speedCaption = new QLabel(tr("Speed:"), controlsPanel);
    speedList = new QComboBox(controlsPanel);
    speedList->setObjectName(QStringLiteral("cboSpeed"));
    speedList->setFocusPolicy(Qt::NoFocus);
    for (const int speed : ReplaySpeeds) {
        speedList->addItem(tr("%1\u00d7").arg(speed / 100.0));
    }
    speedList->setAccessibleName(tr("Speed"));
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

void ReplayWindow::watch(const Replay& replay) {
    pause();
    timeline.emplace(replay);
    setWindowTitle(replay.day ? tr("Replay of the daily game of %1")
                                    .arg(QString::fromStdString(formatDay(*replay.day)))
                              : tr("Replay"));
    showResult(replay);
    showPosition(0);
}

void ReplayWindow::showResult(const Replay& replay) {
    const ReplayResult& result = replay.result;
    resultLabel->setText(
        result.gameOver
            ? tr("Game over at level %1 with a score of %2.").arg(result.level).arg(result.score)
            : tr("In play at level %1 with a score of %2, %n piece(s) left.", nullptr,
                 result.piecesLeft)
                  .arg(result.level)
                  .arg(result.score));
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
    moveLabel->setText(tr("Move %1 of %2").arg(played).arg(moveCount()));
    startButton->setEnabled(played > 0);
    backButton->setEnabled(played > 0);
    forwardButton->setEnabled(played < moveCount());
    endButton->setEnabled(played < moveCount());
}

void ReplayWindow::showPlayState() {
    playButton->setText(playing() ? tr("Pause") : tr("Play"));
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
