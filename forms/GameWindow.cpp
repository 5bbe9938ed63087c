#include "forms/GameWindow.h"

#include "forms/AboutWindow.h"
#include "forms/AccessibleNames.h"
#include "forms/BoardInput.h"
#include "forms/HighContrast.h"
#include "forms/HighScoreWindow.h"
#include "forms/Pictures.h"
#include "forms/RankingFormLink.h"
#include "forms/ReplayWindow.h"
#include "forms/StatisticsWindow.h"
#include "forms/StoredPlace.h"
#include "language/TranslatedText.h"
#include "platform/Application.h"
#include "platform/Fonts.h"
#include "platform/HelpViewer.h"
#include "platform/Widgets.h"
#include "rules/DailySeed.h"
#include "scores/SettingsValues.h"
#include "session/GameSession.h"
#include "version/Version.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTextCursor>
#include <QTimer>
#include <QWindow>
#include <QtMath>

#include <algorithm>

namespace orbolith {

namespace {

constexpr int CodeSelectionLength = 125; // one past the code: the whole code, ready to copy
// The 64 cell panels in the client area.
const QRect CellsArea =
    cellPanelGeometry(0, 0).united(cellPanelGeometry(BoardSize - 1, BoardSize - 1));

// Where the desktop has a selection of its own (X11's PRIMARY), the selected code is also put
// there, so that a middle click pastes it, as after selecting it with the mouse.
void offerForMiddleClickPaste(const QString& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard->supportsSelection()) {
        clipboard->setText(text, QClipboard::Selection);
    }
}

} // namespace

GameWindow::GameWindow(GameSession& gameSession, QWidget* parent)
    : QMainWindow(parent), session(gameSession),
      languages([&gameSession](const std::string& code) { gameSession.setLanguage(code); }),
      zoom(*this, design, gameSession,
           [this](int percent, bool down) { showAtZoom(percent, down); }) {
    design.setupUi(this);
    design.lowerAreaMade = [this](const LowerArea& area) { wireLowerArea(area); };
    board = std::make_unique<BoardView>(design, session.state());
    // Over the cell panels, which were made before it.
    overlay = new BoardOverlay(design.client, CellsArea);
    login = std::make_unique<LoginMenu>(design.loginItems);
    music = std::make_unique<MusicMenu>(design.musicItems, design.musicMenu, session);
    wireDesign();
    board->follow(session, *this);
    input = std::make_unique<BoardInput>(design, session, *overlay, *this);
    wireSession();
    // Assistive tools follow the board, the preview and the status values by their names.
    accessibleNames = std::make_unique<AccessibleGameNames>(design, session, *this);
    setClientHeight(PlayClientHeight);
    FormCreate();
}

GameWindow::~GameWindow() = default;

void GameWindow::wireDesign() {
    connect(design.gameMenu, &QMenu::aboutToShow, this, &GameWindow::mnuFileClick);
    connect(login.get(), &LoginMenu::clicked, this, &GameWindow::UserClick);
    connect(design.newGameItem, &QAction::triggered, this, &GameWindow::mnuNewClick);
    connect(design.highScoresItem, &QAction::triggered, this, &GameWindow::mnuHighClick);
    connect(design.statisticsItem, &QAction::triggered, this, &GameWindow::showStatistics);
    connect(design.showLandingItem, &QAction::triggered, this, &GameWindow::setLandingPreviewShown);
    connect(design.highContrastItem, &QAction::triggered, this, &GameWindow::setHighContrastShown);
    connect(design.exitItem, &QAction::triggered, this, &GameWindow::mnuExitClick);
    connect(design.gameMenu, &QMenu::aboutToShow, this, [this] {
        zoom.buildMenu();
        // After Zoom, before the separator above Exit.
        const QList<QAction*> items = design.gameMenu->actions();
        languages.build(design.gameMenu, items.at(items.indexOf(design.exitItem) - 1),
                        session.language());
    });
    connect(design.gameMenu, &QMenu::aboutToShow, this, &GameWindow::buildReplayItems);
    connect(design.howToPlayItem, &QAction::triggered, this, &GameWindow::mnuHowClick);
    connect(design.aboutItem, &QAction::triggered, this, &GameWindow::mnuAboutClick);
    wireReplayItems();
}

void GameWindow::wireLowerArea(const LowerArea& area) {
    // Its controls pass their keys on to the window's key handler.
    for (QWidget* control : area.focusableControls()) {
        control->installEventFilter(this);
    }
    connectRankingForm(area);
    // Made after the window's texts were fitted to another language or zoom: fitted as well.
    if (textsFitted) {
        fitTexts(design.backgroundPanel);
    }
    // The code holds the keyboard focus whenever no other control has it.
    if (focusWidget() == nullptr) {
        area.validationCodeBox->setFocus();
    }
}

void GameWindow::wireSession() {
    connect(&session, &GameSession::gameStarted, this, [this] {
        setClientHeight(PlayClientHeight);
        showCaption();
        showReplayItems();
    });
    connect(&session, &GameSession::gameEnded, this, &GameWindow::showGameOver);
    connect(&session, &GameSession::gameEnded, this, &GameWindow::showReplayItems);
    connect(&session, &GameSession::profileChanged, this, [this](int profile) {
        login->checkProfile(profile);
        showCaption();
    });
    // Told once the window is up, not in the middle of its making.
    connect(
        &session, &GameSession::savedGameIgnored, this,
        [this](const QString& message) { showMessageBox(this, message, tr("Orbolith")); },
        Qt::QueuedConnection);
    connect(&session, &GameSession::waitingWritesChanged, this, &GameWindow::showCaption);
    connect(&session, &GameSession::profileNamesChanged, this,
            [this](const ProfileNames& profileNames) {
                login->showProfileNames(profileNames);
                showCaption();
            });
    connect(&session, &GameSession::preferenceChanged, this, &GameWindow::showPreference);
    connect(&session, &GameSession::languageChanged, this,
            [this](const QString& code) { languages.check(code.toStdString()); });
}

void GameWindow::FormCreate() {
    session.start();
}

void GameWindow::setVisible(bool visible) {
    // Minimising and restoring show the window again; its steps belong to the first showing.
    if (visible && !shownBefore) {
        shownBefore = true;
        FormShow();
    }
    QMainWindow::setVisible(visible);
}

void GameWindow::FormShow() {
    // Both steps are silent: a choice that cannot be restored means no music, and "00" is
    // stored at once; a position is applied only when both its values can be read and the
    // title bar would be on a screen there, else the window system places the window (always
    // on Wayland, where the stored place is not even read).
    session.restoreMusic();
    const std::optional<WindowPosition> position =
        programPlacesWindows() ? session.storedWindowPosition() : std::nullopt;
    if (position) {
        placement.restore(*this, QPoint(position->left, position->top));
    }
    // The zoom chosen last time, or the largest step that fits on the screen the window opens
    // on; the stored choice stays as it is.
    zoom.show(session.zoom());
    if (position && zoom.shown() != UnzoomedPercent && !testAttribute(Qt::WA_WState_Created)) {
        zoom.keepFrameOnScreen();
    }
}

void GameWindow::closeEvent(QCloseEvent* event) {
    FormClose();
    QMainWindow::closeEvent(event);
}

void GameWindow::FormClose() {
    // Exit, the title bar's button and Alt+F4 all end here; the steps run once.
    if (closed) {
        return;
    }
    closed = true;
    session.keepWindowPlace(storedPlace(placement.placeToStore(*this)));
    session.keepTurnedPiece();
    // Writes still waiting for a file another program holds get a few seconds more, with the
    // window already gone from the screen.
    if (session.hasWaitingWrites()) {
        hide();
    }
    session.endRun(); // closeStore, the last step: nothing more is written in this run
}

// ---------------------------------------------------------------------------------------------
// The window's size and the game's end

int GameWindow::clientHeight() const {
    return design.client->height();
}

void GameWindow::showGameOver() {
    input->showBoardMarks(); // nothing over the board once the game is over
    showMessageBox(this, tr("There are no legal moves remaining."), tr("Game over"));
    QPlainTextEdit* codeBox = design.lowerArea().validationCodeBox; // made at the first game over
    setClientHeight(GameOverClientHeight);
    placement.keepOnScreen(*this);
    const ValidationCode& code = session.finishedGameCode();
    codeBox->setPlainText(QString::fromLatin1(code.data(), static_cast<qsizetype>(code.size())));
    activateWindow(); // back from the message box
    codeBox->setFocus();
    QTextCursor cursor = codeBox->textCursor();
    cursor.setPosition(0);
    const int length = static_cast<int>(codeBox->document()->characterCount()) - 1;
    cursor.setPosition(std::min(CodeSelectionLength, length), QTextCursor::KeepAnchor);
    codeBox->setTextCursor(cursor);
    offerForMiddleClickPaste(cursor.selectedText());
}

void GameWindow::connectRankingForm(const LowerArea& area) {
    QPlainTextEdit* codeBox = area.validationCodeBox;
    const auto shownCode = [this] { return shownValidationCode(); };
    addSendCodeMenu(
        codeBox, [codeBox] { return codeBox->createStandardContextMenu(); }, shownCode,
        [this](QMenu* menu) { addReplayItems(menu); });
    openFormOnActivation(area.webPageAddressBox, shownCode);
}

QString GameWindow::shownValidationCode() const {
    return session.state().gameOver ? design.lowerArea().validationCodeBox->toPlainText()
                                    : QString();
}

void GameWindow::showCaption() {
    QString caption = tr("Orbolith %1 (%2)")
                          .arg(QString::fromLatin1(VersionText),
                               QString::fromStdString(session.profileName(session.profile())));
    if (const std::optional<std::int32_t> day = session.dailyDay()) {
        caption += tr(" – Daily Challenge %1").arg(QString::fromStdString(formatDay(*day)));
    }
    if (session.showsWaitingWrites()) {
        caption += tr(" - a result is waiting to be saved");
    }
    setWindowTitle(caption);
}

// ---------------------------------------------------------------------------------------------
// Keys

void GameWindow::FormKeyDown(const QKeyEvent& event) {
    const Qt::KeyboardModifiers held = event.modifiers() & ~Qt::KeypadModifier;
    if (zoom.handleKey(event.key(), held)) {
        return;
    }
    if (session.isBusy()) {
        return;
    }
    if (input->handleKey(event)) {
        return; // the board's keys: the arrows and Enter
    }
    // F2 and Space act whatever is held.
    switch (event.key()) {
    case Qt::Key_F2:
        mnuNewClick();
        break;
    case Qt::Key_Escape:
        showMinimized();
        break;
    case Qt::Key_Space:
        // Shift turns the other way; a held key turns once per repeat, as designed.
        session.turnPiece(held == Qt::ShiftModifier ? 3 : 1);
        break;
    default:
        break;
    }
}

void GameWindow::keyPressEvent(QKeyEvent* event) {
    // Keys that a lower-area control passed up have already been handled by the event filter.
    const auto passedUp = [this] {
        if (!design.hasLowerArea()) {
            return false; // nothing there to hold the focus yet
        }
        const auto controls = design.lowerArea().focusableControls();
        return std::ranges::find(controls, focusWidget()) != controls.end();
    };
    if (!passedUp()) {
        FormKeyDown(*event);
    }
    QMainWindow::keyPressEvent(event);
}

void GameWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        retranslateTexts(this);
        showCaption();
        showReplayItems();
        fitClientTexts();
        if (accessibleNames) {
            accessibleNames->renameInLanguage();
        }
    }
    QMainWindow::changeEvent(event);
}

bool GameWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        FormKeyDown(*static_cast<QKeyEvent*>(event));
    }
    // The control still receives the key.
    return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// Menu commands

void GameWindow::mnuFileClick() {
    session.loadProfileNames();
}

void GameWindow::UserClick(int profile) {
    session.logIn(profile);
}

void GameWindow::mnuNewClick() {
    session.newGame();
}

void GameWindow::mnuExitClick() {
    close();
}

void GameWindow::mnuAboutClick() {
    if (!session.isBusy() && aboutWindow != nullptr) {
        aboutWindow->setZoom(zoom.shown());
        aboutWindow->exec();
    }
}

void GameWindow::mnuHowClick() {
    if (session.isBusy()) {
        return;
    }
    const auto* app = qobject_cast<Application*>(QCoreApplication::instance());
    HelpViewer::showContents(this, app != nullptr ? app->helpFile() : QString());
}

void GameWindow::mnuHighClick() {
    if (highScoreWindow == nullptr) {
        return;
    }
    const int viewedUser = session.profile();
    highScoreWindow->setViewedUser(viewedUser);
    const qreal dpr = devicePixelRatioF();
    highScoreWindow->setZoom(zoom.shown());
    highScoreWindow->setHighContrast(session.highContrast());
    highScoreWindow->setBackgroundPicture(
        atScreenRatio(drawBackground(zoomedRatio(dpr, zoom.shown())), dpr));
    // A rename there reaches the session at the window's close, which tells the Login menu and
    // the title (profileNamesChanged).
    highScoreWindow->exec();
}

// The statistics window is made at its first showing, so the start pays nothing for it.
void GameWindow::showStatistics() {
    if (statisticsWindow == nullptr) {
        statisticsWindow = new StatisticsWindow(session.records(), this);
        // A game watched from the list: the statistics window, modal, closes first, so that the
        // replay window it opens takes the keys.
        connect(statisticsWindow, &StatisticsWindow::watchReplayRequested, this,
                [this](const QString& text) {
                    statisticsWindow->accept();
                    QTimer::singleShot(0, this, [this, text] { watchReplay(text); });
                });
    }
    statisticsWindow->setProfiles(session.profileNames(), session.profile());
    statisticsWindow->setZoom(zoom.shown());
    statisticsWindow->exec();
}

void GameWindow::setLandingPreviewShown(bool checked) {
    session.setPreference(Preference::ShowLanding, checked ? 1 : 0);
}

void GameWindow::setHighContrastShown(bool checked) {
    session.setPreference(Preference::HighContrast, checked ? 1 : 0);
}

void GameWindow::showPreference(Preference which, int value) {
    switch (which) {
    case Preference::ShowLanding:
        design.showLandingItem->setChecked(value != 0);
        input->showBoardMarks();
        break;
    case Preference::HighContrast:
        showHighContrast(value != 0);
        break;
    case Preference::Zoom:
        if (shownBefore) { // the first showing zooms the window, once it stands on its screen
            zoom.show(value);
        }
        break;
    }
}

void GameWindow::showHighContrast(bool on) {
    design.highContrastItem->setChecked(on);
    if (on == highContrastShown) {
        return; // the window starts in its own colours: nothing to change
    }
    highContrastShown = on;
    applyHighContrast(design, on);
    applyHighContrast(design.lowerArea(), on);
    board->setHighContrast(on);
    overlay->setHighContrast(on);
    if (replayWindow != nullptr) {
        replayWindow->setHighContrast(on);
    }
}

} // namespace orbolith
