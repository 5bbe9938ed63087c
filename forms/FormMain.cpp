#include "forms/FormMain.h"

#include "forms/FormAbout.h"
#include "forms/FormHighs.h"
#include "forms/Pictures.h"
#include "forms/RankingFormLink.h"
#include "forms/Version.h"
#include "platform/Application.h"
#include "platform/HelpViewer.h"
#include "platform/Widgets.h"
#include "rules/Random.h"
#include "scores/Recording.h"
#include "scores/SettingsValues.h"
#include "scores/ValidationCode.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTimer>

#include <algorithm>

namespace orbolith {

namespace {

constexpr int CodeSelectionLength = 125; // one past the code: the whole code, ready to copy

// Where the desktop has a selection of its own (X11's PRIMARY), the selected code is also put
// there, so that a middle click pastes it, as after selecting it with the mouse.
void offerForMiddleClickPaste(const QString& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard->supportsSelection()) {
        clipboard->setText(text, QClipboard::Selection);
    }
}

} // namespace

TfrmMain::TfrmMain(const GameWindowPlaces& places, QWidget* parent) : QMainWindow(parent) {
    design.setupUi(this);
    board = std::make_unique<BoardView>(design, game);
    turns = std::make_unique<TurnSequence>(
        game, *board,
        TurnSequence::Timers{design.blockShrinkTimer, design.piecesBlinkTimer,
                             design.levelPauseTimer, design.levelVanishTimer});
    login = std::make_unique<LoginMenu>(design.loginItems);
    // Nothing of the synthesizer is loaded until a track is opened.
    player = std::make_unique<MusicPlayer>(places.music);
    music =
        std::make_unique<MusicMenu>(design.musicItems, design.musicMenu, *player, places.tracks);
    wireDesign();
    connectRankingForm();
    setClientHeight(PlayClientHeight);
    FormCreate(places.storeFile);
}

TfrmMain::~TfrmMain() = default;

void TfrmMain::setHighsWindow(TfrmHighs* window) {
    highScoreWindow = window;
    if (highScoreWindow != nullptr) {
        highScoreWindow->setSettingsAccess(settings.get());
    }
}

void TfrmMain::wireDesign() {
    for (int col = 0; col < BoardSize; ++col) {
        for (int row = 0; row < BoardSize; ++row) {
            ImageView* view = design.cellViews[col][row];
            connect(view, &ImageView::clicked, this, [this, view] { BoardClick(view); });
            connect(view, &ImageView::released, this, &TfrmMain::turnOnBoardRelease);
            connect(qobject_cast<Panel*>(view->parentWidget()), &Panel::released, this,
                    &TfrmMain::turnOnBoardRelease);
        }
    }
    connect(design.boardFrame, &Panel::released, this, &TfrmMain::turnOnBoardRelease);
    connect(design.previewPanel, &Panel::released, this, &TfrmMain::turnOnPreviewRelease);
    for (ImageView* ball : design.previewBalls) {
        connect(ball, &ImageView::released, this, &TfrmMain::turnOnPreviewRelease);
    }
    // The lower area's controls pass their keys on to the window's key handler.
    for (QWidget* control : design.focusableControls()) {
        control->installEventFilter(this);
    }

    connect(design.gameMenu, &QMenu::aboutToShow, this, &TfrmMain::mnuFileClick);
    connect(login.get(), &LoginMenu::clicked, this, &TfrmMain::UserClick);
    connect(design.newGameItem, &QAction::triggered, this, &TfrmMain::mnuNewClick);
    connect(design.highScoresItem, &QAction::triggered, this, &TfrmMain::mnuHighClick);
    connect(design.exitItem, &QAction::triggered, this, &TfrmMain::mnuExitClick);
    connect(design.howToPlayItem, &QAction::triggered, this, &TfrmMain::mnuHowClick);
    connect(design.aboutItem, &QAction::triggered, this, &TfrmMain::mnuAboutClick);

    connect(turns.get(), &TurnSequence::gameOver, this, &TfrmMain::showGameOver);
    // A restored track whose synthesizer failed to start in the background: no music after all.
    connect(music.get(), &MusicMenu::restoreFailed, this, [this] {
        runStoreHandler([](SettingsStore& store) { store.writeString(SoundValue, "00"); });
    });
}

void TfrmMain::FormCreate(const StoreFile& storeFile) {
    seedRandom();
    settings = std::make_unique<SettingsAccess>(storeFile, [this](const std::string& message) {
        showMessageBox(this, QString::fromStdString(message), QStringLiteral("Orbolith"));
    });
    versionNumber = VersionNumber;
    runStoreHandler([this](SettingsStore& store) {
        currentUser = readLastUser(store);
        login->loadProfileNames(store);
        UserClick(currentUser);
    });
    design.validationCodeBox->setFocus();
    newGame();
}

void TfrmMain::setVisible(bool visible) {
    // Minimising and restoring show the window again; its steps belong to the first showing.
    if (visible && !shownBefore) {
        shownBefore = true;
        FormShow();
    }
    QMainWindow::setVisible(visible);
}

void TfrmMain::FormShow() {
    // Both steps are silent: a choice that cannot be restored means no music, and "00" is
    // stored at once; a position is applied only when both its values can be read and the
    // title bar would be on a screen there, else the window system places the window.
    std::optional<std::string> storedSound;
    std::optional<WindowPosition> position;
    runStoreHandler([&](SettingsStore& store) {
        storedSound = readStoredSound(store);
        position = readWindowPosition(store, MainWindowPosition);
    });
    if (music->restoreMusic(storedSound)) {
        runStoreHandler([](SettingsStore& store) { store.writeString(SoundValue, "00"); });
    }
    if (position) {
        placement.restore(*this, QPoint(position->left, position->top));
    }
}

void TfrmMain::closeEvent(QCloseEvent* event) {
    FormClose();
    QMainWindow::closeEvent(event);
}

void TfrmMain::FormClose() {
    // Exit, the title bar's button and Alt+F4 all end here; the steps run once.
    if (closed) {
        return;
    }
    closed = true;
    runStoreHandler([this](SettingsStore& store) {
        const QPoint corner = placement.frameTopLeft(*this);
        writeWindowPosition(store, MainWindowPosition, {corner.y(), corner.x()});
        store.writeString(SoundValue, music->musicCode());
    });
    if (highScoreWindow != nullptr) {
        highScoreWindow->setSettingsAccess(nullptr);
    }
    finishWaitingWrites();
    settings.reset(); // closeStore, the last step
}

void TfrmMain::runStoreHandler(const SettingsAccess::HandlerWork& work) {
    if (settings) {
        settings->runHandler(work);
        watchWaitingWrites();
    }
}

void TfrmMain::watchWaitingWrites() {
    if (!waitingWritesTimer) {
        waitingWritesTimer = new QTimer(this);
        waitingWritesTimer->setInterval(500);
        connect(waitingWritesTimer, &QTimer::timeout, this, &TfrmMain::watchWaitingWrites);
    }
    const auto waiting =
        settings ? settings->checkWaitingWrites() : SettingsAccess::WaitingWrites::None;
    const bool showWaiting = waiting == SettingsAccess::WaitingWrites::WaitingLong;
    if (showWaiting != showingWaitingWrites) {
        showingWaitingWrites = showWaiting;
        showCaption();
    }
    if (waiting == SettingsAccess::WaitingWrites::None) {
        waitingWritesTimer->stop();
    } else if (!waitingWritesTimer->isActive()) {
        waitingWritesTimer->start();
    }
}

void TfrmMain::finishWaitingWrites() {
    if (waitingWritesTimer) {
        waitingWritesTimer->stop();
    }
    if (settings && settings->checkWaitingWrites() != SettingsAccess::WaitingWrites::None) {
        hide();
        settings->finishWrites();
    }
}

// ---------------------------------------------------------------------------------------------
// The window's size and the game's start and end

int TfrmMain::clientHeight() const {
    return design.client->height();
}

void TfrmMain::setClientHeight(int height) {
    design.client->setFixedSize(ClientWidth, height);
    design.backgroundPanel->resize(ClientWidth, height);
    design.backgroundView->resize(design.backgroundPanel->width() - 2, height - 2);
    setFixedSize(ClientWidth, height + menuBar()->sizeHint().height());

    // During play the board and the status frame cover all of the background but a margin, and
    // only that margin is drawn; the whole picture is drawn once the window first grows.
    const qreal dpr = qApp->devicePixelRatio();
    if (height > PlayClientHeight && !fullBackgroundShown) {
        design.backgroundView->setStretchedPicture(drawBackground(dpr));
        fullBackgroundShown = true;
    } else if (!fullBackgroundShown && !design.backgroundView->hasPicture()) {
        design.backgroundView->setStretchedPicture(
            drawBackgroundParts(dpr, design.backgroundView->height(), uncoveredBackground()));
    }
}

QRegion TfrmMain::uncoveredBackground() const {
    const ImageView* background = design.backgroundView;
    QRegion uncovered(background->rect());
    for (const QWidget* frame :
         {static_cast<QWidget*>(design.boardFrame), static_cast<QWidget*>(design.statusFrame)}) {
        uncovered -= QRect(background->mapFrom(frame->parentWidget(), frame->pos()), frame->size());
    }
    return uncovered;
}

void TfrmMain::newGame() {
    turns->newGame();
    setClientHeight(PlayClientHeight);
}

void TfrmMain::showGameOver() {
    showMessageBox(this, QStringLiteral("There are no legal moves remaining."),
                   QStringLiteral("Game over"));
    setClientHeight(GameOverClientHeight);
    placement.keepOnScreen(*this);
    const ValidationCode code =
        makeValidationCode(game.score, game.level, game.piecesLeft, versionNumber);
    QPlainTextEdit* codeBox = design.validationCodeBox;
    codeBox->setPlainText(QString::fromLatin1(code.data(), static_cast<qsizetype>(code.size())));
    activateWindow(); // back from the message box
    codeBox->setFocus();
    QTextCursor cursor = codeBox->textCursor();
    cursor.setPosition(0);
    const int length = static_cast<int>(codeBox->document()->characterCount()) - 1;
    cursor.setPosition(std::min(CodeSelectionLength, length), QTextCursor::KeepAnchor);
    codeBox->setTextCursor(cursor);
    offerForMiddleClickPaste(cursor.selectedText());
    recordGame(code);
}

void TfrmMain::connectRankingForm() {
    QPlainTextEdit* codeBox = design.validationCodeBox;
    const auto shownCode = [this] { return shownValidationCode(); };
    addSendCodeMenu(
        codeBox, [codeBox] { return codeBox->createStandardContextMenu(); }, shownCode);
    openFormOnActivation(design.webPageAddressBox, shownCode);
}

QString TfrmMain::shownValidationCode() const {
    return game.gameOver ? design.validationCodeBox->toPlainText() : QString();
}

void TfrmMain::recordGame(const ValidationCode& code) {
    const FinishedGame result{
        game.score, game.level, game.piecesLeft, currentUser, login->profileName(currentUser),
        code};
    if (settings) {
        // Kept whole and made on the file itself, even when another program holds it now.
        settings->runWrite([result](SettingsStore& store) { recordFinishedGame(store, result); });
        watchWaitingWrites();
    }
}

void TfrmMain::showCaption() {
    QString caption = QStringLiteral("Orbolith %1 (%2)")
                          .arg(QString::fromLatin1(VersionText),
                               QString::fromStdString(login->profileName(currentUser)));
    if (showingWaitingWrites) {
        caption += QStringLiteral(" - a result is waiting to be saved");
    }
    setWindowTitle(caption);
}

// ---------------------------------------------------------------------------------------------
// Input

void TfrmMain::BoardClick(const QObject* sender) {
    if (turns->isBusy() || game.gameOver) {
        return;
    }
    if (const auto cell = board->cellOf(sender)) {
        turns->placePiece(cell->col, cell->row);
    }
}

void TfrmMain::turnPiece(int steps) {
    for (int i = 0; i < steps; ++i) {
        rotatePiece(game.piece);
    }
    board->showNextPiece();
}

void TfrmMain::turnOnBoardRelease(Qt::MouseButton button) {
    if (turns->isBusy() || game.gameOver) {
        return;
    }
    turnPiece(button == Qt::RightButton ? 1 : button == Qt::MiddleButton ? 2 : 0);
}

void TfrmMain::turnOnPreviewRelease(Qt::MouseButton button) {
    if (turns->isBusy() || game.gameOver) {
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
    if (turns->isBusy()) {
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
    // Keys that a lower-area control passed up have already been handled by the event filter.
    const auto controls = design.focusableControls();
    if (std::ranges::find(controls, focusWidget()) == controls.end()) {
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

void TfrmMain::mnuFileClick() {
    runStoreHandler([this](SettingsStore& store) { login->loadProfileNames(store); });
}

void TfrmMain::UserClick(int profile) {
    if (turns->isBusy() || login->checkedProfile() == profile) {
        return;
    }
    currentUser = profile;
    login->checkProfile(profile);
    runStoreHandler(
        [profile](SettingsStore& store) { store.writeInteger(LastUserValue, profile); });
    showCaption();
}

void TfrmMain::mnuNewClick() {
    if (!turns->isBusy()) {
        newGame();
    }
}

void TfrmMain::mnuExitClick() {
    close();
}

void TfrmMain::mnuAboutClick() {
    if (!turns->isBusy() && aboutWindow != nullptr) {
        aboutWindow->exec();
    }
}

void TfrmMain::mnuHowClick() {
    if (turns->isBusy()) {
        return;
    }
    const auto* app = qobject_cast<Application*>(QCoreApplication::instance());
    HelpViewer::showContents(this, app != nullptr ? app->helpFile() : QString());
}

void TfrmMain::mnuHighClick() {
    viewedUser = currentUser;
    if (highScoreWindow == nullptr) {
        return;
    }
    highScoreWindow->setViewedUser(viewedUser);
    highScoreWindow->setBackgroundPicture(drawBackground(devicePixelRatioF()));
    highScoreWindow->exec();
    // The player may have renamed any profile there.
    runStoreHandler([this](SettingsStore& store) { login->loadProfileNames(store); });
    showCaption();
}

} // namespace orbolith
