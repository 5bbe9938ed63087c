#include "forms/FormMain.h"

#include "forms/AccessibleNames.h"

#include "forms/FormAbout.h"
#include "forms/FormHighs.h"
#include "forms/FormStatistics.h"
#include "forms/HighContrast.h"
#include "forms/Pictures.h"
#include "forms/RankingFormLink.h"
#include "platform/Application.h"
#include "platform/Fonts.h"
#include "platform/HelpViewer.h"
#include "platform/Widgets.h"
#include "scores/SettingsValues.h"
#include "session/GameSession.h"
#include "session/Version.h"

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
#include <QWindow>
#include <QtMath>

#include <algorithm>

namespace orbolith {

namespace {

constexpr int CodeSelectionLength = 125; // one past the code: the whole code, ready to copy
constexpr BoxCell KeyboardCursorStart{3, 3};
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

TfrmMain::TfrmMain(GameSession& gameSession, QWidget* parent)
    : QMainWindow(parent), session(gameSession) {
    design.setupUi(this);
    board = std::make_unique<BoardView>(design, session.state());
    // Over the cell panels, which were made before it.
    overlay = new BoardOverlay(design.client, CellsArea);
    login = std::make_unique<LoginMenu>(design.loginItems);
    music = std::make_unique<MusicMenu>(design.musicItems, design.musicMenu, session);
    wireDesign();
    connectRankingForm();
    wireSession();
    wireAccessibleNames();
    setClientHeight(PlayClientHeight);
    FormCreate();
}

TfrmMain::~TfrmMain() = default;

void TfrmMain::wireDesign() {
    for (int col = 0; col < BoardSize; ++col) {
        for (int row = 0; row < BoardSize; ++row) {
            ImageView* view = design.cellViews[col][row];
            auto* cell = qobject_cast<Panel*>(view->parentWidget());
            connect(view, &ImageView::clicked, this, [this, col, row] { BoardClick(col, row); });
            connect(view, &ImageView::released, this, &TfrmMain::turnOnBoardRelease);
            connect(cell, &Panel::released, this, &TfrmMain::turnOnBoardRelease);
            connect(cell, &Panel::entered, this,
                    [this, col, row] { pointerEnteredCell(col, row); });
            connect(cell, &Panel::left, this, [this, col, row] { pointerLeftCell(col, row); });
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

    connect(login.get(), &LoginMenu::clicked, this, &TfrmMain::UserClick);
    connect(design.newGameItem, &QAction::triggered, this, &TfrmMain::mnuNewClick);
    connect(design.highScoresItem, &QAction::triggered, this, &TfrmMain::mnuHighClick);
    connect(design.statisticsItem, &QAction::triggered, this, &TfrmMain::mnuStatisticsClick);
    connect(design.showLandingItem, &QAction::triggered, this, &TfrmMain::mnuShowLandingClick);
    connect(design.highContrastItem, &QAction::triggered, this, &TfrmMain::mnuHighContrastClick);
    connect(design.exitItem, &QAction::triggered, this, &TfrmMain::mnuExitClick);
    connect(design.gameMenu, &QMenu::aboutToShow, this, &TfrmMain::buildZoomMenu);
    connect(design.howToPlayItem, &QAction::triggered, this, &TfrmMain::mnuHowClick);
    connect(design.aboutItem, &QAction::triggered, this, &TfrmMain::mnuAboutClick);
}

void TfrmMain::wireSession() {
    BoardView* view = board.get();
    connect(&session, &GameSession::boardChanged, this, [view] { view->repaintBoard(); });
    connect(&session, &GameSession::pieceChanged, this, [view] { view->showNextPiece(); });
    connect(&session, &GameSession::piecePlaced, this,
            [view](int col, int row) { view->showPlacedPiece(col, row); });
    connect(&session, &GameSession::scoreShown, this, [view] { view->showScore(); });
    connect(&session, &GameSession::piecesLeftShown, this, [view] { view->showPiecesLeft(); });
    connect(&session, &GameSession::levelShown, this, [view] { view->showLevel(); });
    connect(&session, &GameSession::blinkLookChanged, this,
            [view](bool highlighted) { view->setBlinkLook(highlighted); });
    connect(&session, &GameSession::levelBannerShown, this,
            [view](int level) { view->showLevelBanner(level); });
    connect(&session, &GameSession::levelBannerHidden, this, [view] { view->hideLevelBanner(); });
    connect(&session, &GameSession::cellsShrunk, this,
            [view](const CellMask& mask) { view->shrinkMarked(mask); });
    connect(&session, &GameSession::cellsReset, this,
            [view](const CellMask& mask) { view->resetMarked(mask); });
    connect(&session, &GameSession::gameStarted, this,
            [this] { setClientHeight(PlayClientHeight); });
    connect(&session, &GameSession::gameEnded, this, &TfrmMain::showGameOver);
    connect(&session, &GameSession::profileChanged, this, [this](int profile) {
        login->checkProfile(profile);
        showCaption();
    });
    // Told once the window is up, not in the middle of its making.
    connect(
        &session, &GameSession::savedGameIgnored, this,
        [this](const QString& message) {
            showMessageBox(this, message, QStringLiteral("Orbolith"));
        },
        Qt::QueuedConnection);
    connect(&session, &GameSession::waitingWritesChanged, this, &TfrmMain::showCaption);
    connect(&session, &GameSession::profileNamesChanged, this, [this](const ProfileNames& names) {
        login->showProfileNames(names);
        showCaption();
    });
    connect(&session, &GameSession::preferenceChanged, this, &TfrmMain::showPreference);
    // The marks over the board follow every change of the piece, the board and the phase.
    connect(&session, &GameSession::pieceChanged, this, &TfrmMain::showBoardMarks);
    connect(&session, &GameSession::boardChanged, this, &TfrmMain::showBoardMarks);
    connect(&session, &GameSession::piecePlaced, this, &TfrmMain::showBoardMarks);
    connect(&session, &GameSession::phaseChanged, this, &TfrmMain::showBoardMarks);
}

void TfrmMain::wireAccessibleNames() {
    // Everything is named now when a tool already runs, otherwise at the moment one turns
    // accessibility on. The session's start, which comes next, shows the game through the
    // signals below, which rename only while a tool runs.
    assistiveTools = std::make_unique<AssistiveToolsWatch>([this] {
        nameFixedControls(design);
        nameCells(design, session.state().board);
        nameStatus(design, session.state());
        namePreview(design, session.state().piece);
    });
    const auto cells = [this] {
        if (assistiveTools->toolsRunning()) {
            nameCells(design, session.state().board);
        }
    };
    const auto status = [this] {
        if (assistiveTools->toolsRunning()) {
            nameStatus(design, session.state());
        }
    };
    const auto preview = [this] {
        if (assistiveTools->toolsRunning()) {
            namePreview(design, session.state().piece);
        }
    };
    connect(&session, &GameSession::boardChanged, this, cells);
    connect(&session, &GameSession::piecePlaced, this, cells);
    connect(&session, &GameSession::cellsReset, this, cells);
    connect(&session, &GameSession::pieceChanged, this, preview);
    connect(&session, &GameSession::scoreShown, this, status);
    connect(&session, &GameSession::piecesLeftShown, this, status);
    connect(&session, &GameSession::levelShown, this, status);
}

void TfrmMain::FormCreate() {
    session.start();
    design.validationCodeBox->setFocus();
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
    session.restoreMusic();
    const std::optional<WindowPosition> position = session.storedWindowPosition();
    if (position) {
        placement.restore(*this, QPoint(position->left, position->top));
    }
    // The zoom chosen last time, or the largest step that fits on the screen the window opens
    // on; the stored choice stays as it is.
    showZoom(session.zoom());
    if (position && zoomShown != UnzoomedPercent && !testAttribute(Qt::WA_WState_Created)) {
        keepZoomedFrameOnScreen();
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
    const QPoint corner = placement.frameTopLeft(*this);
    session.keepWindowPlace({corner.y(), corner.x()});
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

int TfrmMain::clientHeight() const {
    return design.client->height();
}

void TfrmMain::setClientHeight(int height) {
    if (height == PlayClientHeight) {
        placeBeforeGrowing.reset();
    } else if (height > designedClientHeight && isVisible()) {
        placeBeforeGrowing = placement.frameTopLeft(*this);
    }
    designedClientHeight = height;
    const int width = zoomedLength(ClientWidth, zoomShown);
    const int shownHeight = zoomedLength(height, zoomShown);
    int room = shownHeight;
    if (zoomShown != UnzoomedPercent && height > PlayClientHeight && screen() != nullptr) {
        const QMargins frame = expectedFrameMargins();
        room = screen()->availableGeometry().height() - frame.top() - frame.bottom() -
               menuBar()->sizeHint().height();
    }
    design.client->setFixedSize(width, shownHeight);
    design.backgroundPanel->resize(width, shownHeight);
    const int inset = design.backgroundView->x();
    design.backgroundView->resize(width - 2 * inset, shownHeight - 2 * inset);
    // A zoomed window grown taller than its screen shows its client area in a scrolled view,
    // as tall as the screen allows, with the code in sight.
    const bool scrolled = shownHeight > room;
    showClientScrolled(scrolled);
    const QSize shown = scrolled ? QSize(width + style()->pixelMetric(QStyle::PM_ScrollBarExtent,
                                                                      nullptr, centralWidget()),
                                         std::max(zoomedLength(PlayClientHeight, zoomShown), room))
                                 : QSize(width, shownHeight);
    setFixedSize(shown.width(), shown.height() + menuBar()->sizeHint().height());
    if (scrolled) {
        static_cast<QScrollArea*>(centralWidget())->ensureWidgetVisible(design.validationCodeBox);
    }

    // During play the board and the status frame cover all of the background but a margin, and
    // only that margin is drawn; the whole picture is drawn once the window first grows.
    const qreal dpr = qApp->devicePixelRatio();
    if (height > PlayClientHeight && !fullBackgroundShown) {
        fullBackgroundShown = true;
        design.backgroundView->clearPicture();
    }
    if (design.backgroundView->hasPicture()) {
        return;
    }
    const qreal ratio = zoomedRatio(dpr, zoomShown);
    if (fullBackgroundShown) {
        design.backgroundView->setStretchedPicture(atScreenRatio(drawBackground(ratio), dpr));
    } else {
        // The pictures are drawn in the design's pixels at a ratio that holds the zoom.
        const int designedHeight = qCeil(design.backgroundView->height() * 100.0 / zoomShown);
        design.backgroundView->setStretchedPicture(atScreenRatio(
            drawBackgroundParts(ratio, designedHeight, designedRegion(uncoveredBackground())),
            dpr));
    }
}

QRegion TfrmMain::designedRegion(const QRegion& shown) const {
    if (zoomShown == UnzoomedPercent) {
        return shown;
    }
    // Rounded outwards, so the region covers all that is shown.
    const qreal scale = 100.0 / zoomShown;
    QRegion designed;
    for (const QRect& part : shown) {
        designed += QRect(
            QPoint(qFloor(part.left() * scale), qFloor(part.top() * scale)),
            QPoint(qCeil((part.right() + 1) * scale) - 1, qCeil((part.bottom() + 1) * scale) - 1));
    }
    return designed;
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

void TfrmMain::showGameOver() {
    showBoardMarks(); // nothing over the board once the game is over
    showMessageBox(this, QStringLiteral("There are no legal moves remaining."),
                   QStringLiteral("Game over"));
    setClientHeight(GameOverClientHeight);
    placement.keepOnScreen(*this);
    const ValidationCode& code = session.finishedGameCode();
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
}

void TfrmMain::connectRankingForm() {
    QPlainTextEdit* codeBox = design.validationCodeBox;
    const auto shownCode = [this] { return shownValidationCode(); };
    addSendCodeMenu(
        codeBox, [codeBox] { return codeBox->createStandardContextMenu(); }, shownCode);
    openFormOnActivation(design.webPageAddressBox, shownCode);
}

QString TfrmMain::shownValidationCode() const {
    return session.state().gameOver ? design.validationCodeBox->toPlainText() : QString();
}

void TfrmMain::showCaption() {
    QString caption = QStringLiteral("Orbolith %1 (%2)")
                          .arg(QString::fromLatin1(VersionText),
                               QString::fromStdString(session.profileName(session.profile())));
    if (session.showsWaitingWrites()) {
        caption += QStringLiteral(" - a result is waiting to be saved");
    }
    setWindowTitle(caption);
}

// ---------------------------------------------------------------------------------------------
// Input

void TfrmMain::BoardClick(int col, int row) {
    session.placePiece(col, row);
}

void TfrmMain::turnOnBoardRelease(Qt::MouseButton button) {
    session.turnPiece(button == Qt::RightButton ? 1 : button == Qt::MiddleButton ? 2 : 0);
}

void TfrmMain::turnOnPreviewRelease(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        session.turnPiece(3);
        break;
    case Qt::RightButton:
        session.turnPiece(1);
        break;
    case Qt::MiddleButton:
        session.turnPiece(2);
        break;
    default:
        session.turnPiece(0);
        break;
    }
}

void TfrmMain::FormKeyDown(const QKeyEvent& event) {
    const Qt::KeyboardModifiers held = event.modifiers() & ~Qt::KeypadModifier;
    if (zoomOnKey(event.key(), held)) {
        return;
    }
    if (session.isBusy()) {
        return;
    }
    // The board's keys take no modifier but the keypad's; F2 and Space act whatever is held.
    const bool plain = held == Qt::NoModifier;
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
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (plain && session.acceptsMove()) {
            const int key = event.key();
            moveKeyboardCursor(key == Qt::Key_Left    ? -1
                               : key == Qt::Key_Right ? 1
                                                      : 0,
                               key == Qt::Key_Up     ? -1
                               : key == Qt::Key_Down ? 1
                                                     : 0);
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A held Enter places once: its repeats would drop piece after piece on one cell.
        if (plain && !event.isAutoRepeat()) {
            placeAtKeyboardCursor();
        }
        break;
    default:
        break;
    }
}

void TfrmMain::moveKeyboardCursor(int dCol, int dRow) {
    if (!cursorCell) {
        cursorCell = KeyboardCursorStart;
    } else if (cursorShown) {
        cursorCell->col = std::clamp(cursorCell->col + dCol, 0, BoardSize - 1);
        cursorCell->row = std::clamp(cursorCell->row + dRow, 0, BoardSize - 1);
    }
    cursorShown = true;
    showBoardMarks();
    focusCursorCell(design, *cursorCell);
}

void TfrmMain::placeAtKeyboardCursor() {
    if (cursorShown && cursorCell) {
        session.placePiece(cursorCell->col, cursorCell->row);
    }
}

void TfrmMain::pointerEnteredCell(int col, int row) {
    pointerCell = BoxCell{col, row};
    cursorShown = false;
    showBoardMarks();
}

void TfrmMain::pointerLeftCell(int col, int row) {
    if (pointerCell == BoxCell{col, row}) {
        pointerCell.reset();
        showBoardMarks();
    }
}

void TfrmMain::showBoardMarks() {
    const bool ready = session.acceptsMove();
    overlay->setKeyboardCursor(cursorShown && ready ? cursorCell : std::nullopt);
    const std::optional<BoxCell> target = cursorShown ? cursorCell : pointerCell;
    if (!ready || !session.showsLanding() || !target) {
        overlay->setLanding(std::nullopt);
    } else {
        overlay->setLanding(
            LandingMarks{*target, session.state().landingAt(target->col, target->row)});
    }
    if (cursorShown && cursorCell) {
        describeCursorCell(design, *cursorCell, overlay->landing());
    }
}

void TfrmMain::keyPressEvent(QKeyEvent* event) {
    // Keys that a lower-area control passed up have already been handled by the event filter.
    const auto controls = design.focusableControls();
    if (std::ranges::find(controls, focusWidget()) == controls.end()) {
        FormKeyDown(*event);
    }
    QMainWindow::keyPressEvent(event);
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        FormKeyDown(*static_cast<QKeyEvent*>(event));
    }
    // The control still receives the key.
    return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// Menu commands

void TfrmMain::UserClick(int profile) {
    session.logIn(profile);
}

void TfrmMain::mnuNewClick() {
    session.newGame();
}

void TfrmMain::mnuExitClick() {
    close();
}

void TfrmMain::mnuAboutClick() {
    if (!session.isBusy() && aboutWindow != nullptr) {
        aboutWindow->setZoom(zoomShown);
        aboutWindow->exec();
    }
}

void TfrmMain::mnuHowClick() {
    if (session.isBusy()) {
        return;
    }
    const auto* app = qobject_cast<Application*>(QCoreApplication::instance());
    HelpViewer::showContents(this, app != nullptr ? app->helpFile() : QString());
}

void TfrmMain::mnuHighClick() {
    if (highScoreWindow == nullptr) {
        return;
    }
    const int viewedUser = session.profile();
    highScoreWindow->setViewedUser(viewedUser);
    const qreal dpr = devicePixelRatioF();
    highScoreWindow->setZoom(zoomShown);
    highScoreWindow->setHighContrast(session.highContrast());
    highScoreWindow->setBackgroundPicture(
        atScreenRatio(drawBackground(zoomedRatio(dpr, zoomShown)), dpr));
    // A rename there reaches the session at the window's close, which tells the Login menu and
    // the title (profileNamesChanged).
    highScoreWindow->exec();
}

// The statistics window is made at its first showing, so the start pays nothing for it.
void TfrmMain::mnuStatisticsClick() {
    if (statisticsWindow == nullptr) {
        statisticsWindow = new TfrmStatistics(session.records(), this);
    }
    statisticsWindow->setProfiles(session.profileNames(), session.profile());
    statisticsWindow->setZoom(zoomShown);
    statisticsWindow->exec();
}

void TfrmMain::mnuShowLandingClick(bool checked) {
    session.setPreference(Preference::ShowLanding, checked ? 1 : 0);
}

void TfrmMain::mnuHighContrastClick(bool checked) {
    session.setPreference(Preference::HighContrast, checked ? 1 : 0);
}

void TfrmMain::showPreference(Preference which, int value) {
    switch (which) {
    case Preference::ShowLanding:
        design.showLandingItem->setChecked(value != 0);
        showBoardMarks();
        break;
    case Preference::HighContrast:
        showHighContrast(value != 0);
        break;
    case Preference::Zoom:
        showZoom(value);
        break;
    }
}

void TfrmMain::showHighContrast(bool on) {
    design.highContrastItem->setChecked(on);
    if (on == highContrastShown) {
        return; // the window starts in its own colours: nothing to change
    }
    highContrastShown = on;
    applyHighContrast(design, on);
    board->setHighContrast(on);
    overlay->setHighContrast(on);
}

} // namespace orbolith
