#include "forms/HighScoreWindow.h"

#include "language/TranslatedText.h"

#include "forms/HighContrast.h"
#include "forms/Pictures.h"
#include "forms/RankingFormLink.h"
#include "forms/StoredPlace.h"
#include "platform/Application.h"
#include "platform/Widgets.h"
#include "scores/HighScores.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolTip>

#include <cassert>

namespace orbolith {

namespace {

constexpr int CopiedSignMs = 2500;

// A button shows a name as it is: "&" would otherwise turn into a keyboard shortcut.
void setButtonName(QPushButton* button, const std::string& name) {
    button->setText(QString::fromStdString(name).replace(QLatin1Char('&'), QStringLiteral("&&")));
}

} // namespace

HighScoreWindow::HighScoreWindow(RecordBook& recordBook, QWidget* parent)
    : QDialog(parent), records(recordBook) {
    // The window exists from the start; its controls are built for its first showing, so the
    // game's start-up does not pay for a window the player may never open.
    setupHighsWindow(*this);
    setWindowIcon(drawWindowIcon());
}

void HighScoreWindow::setVisible(bool visible) {
    if (visible) {
        buildControls(); // before the showing, so the new controls are shown with the window
        if (!records.highScoresOpen()) {
            FormShow();
        }
    }
    QDialog::setVisible(visible);
}

void HighScoreWindow::buildControls() {
    if (design.backPanel == nullptr) {
        setupHighsControls(*this, design);
        FormCreate();
    }
}

HighScoreWindow::~HighScoreWindow() = default;

void HighScoreWindow::FormCreate() {
    for (std::size_t n = 0; n < design.userButtons.size(); ++n) {
        connect(design.userButtons[n], &QPushButton::clicked, this,
                [this, n] { UserClick(static_cast<int>(n)); });
    }
    connect(design.nameEdit, &QLineEdit::textChanged, this, &HighScoreWindow::renameShownProfile);
    connect(design.copyButton, &QPushButton::clicked, this, &HighScoreWindow::copyBestCode);
    connectRankingForm();
}

void HighScoreWindow::connectRankingForm() {
    // Like the button itself, the item is off for a profile with no game stored.
    addSendCodeMenu(design.copyButton, nullptr, [this] {
        return design.copyButton->isEnabled() ? QString::fromLatin1(shownBestCode()) : QString();
    });
}

std::string HighScoreWindow::shownBestCode() {
    return records.bestCode(shownUser);
}

void HighScoreWindow::setViewedUser(int profile) {
    assert(profile >= 0 && profile < ProfileSlots && "profile index outside 0-7");
    viewedUser = profile;
}

void HighScoreWindow::setBackgroundPicture(const QPixmap& picture) {
    backgroundPicture = picture;
}

void HighScoreWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        retranslateTexts(this);
        fitTexts(this);
    }
    QDialog::changeEvent(event);
}

void HighScoreWindow::showEvent(QShowEvent* event) {
    if (!records.highScoresOpen()) {
        FormShow();
    }
    QDialog::showEvent(event);
}

void HighScoreWindow::FormShow() {
    buildControls();
    const int shownZoom = fittingStep(zoom, {HighsClientWidth, HighsClientHeight}, *this);
    applyHighContrast(design, highContrast);
    windowZoom.apply(*this, *this, shownZoom);
    setFixedSize(zoomedLength(HighsClientWidth, shownZoom),
                 zoomedLength(HighsClientHeight, shownZoom));
    const qreal dpr = devicePixelRatioF();
    design.background->setPicture(
        backgroundPicture.isNull() || shownZoom != zoom
            ? atScreenRatio(drawBackground(zoomedRatio(dpr, shownZoom)), dpr)
            : backgroundPicture);
    shownUser = viewedUser;
    const RecordBook::HighScoresShown shown = records.openHighScores(shownUser);
    if (design.copyButton->isEnabled()) {
        design.copyButton->setFocus();
    }
    if (shown.position) {
        placement.restore(*this, QPoint(shown.position->left, shown.position->top));
    }
    names = shown.names;
    for (int profile = 0; profile < ProfileSlots; ++profile) {
        showButtonName(profile);
    }
    showTopTen(shown.topTen);
    showBestGame(shownUser, shown.best);
}

void HighScoreWindow::showTopTen(const TopTenTable& table) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        design.topNameLabels[i]->setText(QString::fromStdString(table[i].name));
        design.topScoreLabels[i]->setText(QString::fromStdString(table[i].score));
        design.topLevelLabels[i]->setText(QString::fromStdString(table[i].level));
        design.topPiecesLabels[i]->setText(QString::fromStdString(table[i].piecesLeft));
    }
}

void HighScoreWindow::showBest(int profile) {
    showBestGame(profile, records.bestGame(profile));
}

void HighScoreWindow::showBestGame(int profile, const BestGame& best) {
    for (std::size_t n = 0; n < design.userButtons.size(); ++n) {
        design.userButtons[n]->setEnabled(static_cast<int>(n) != profile);
    }
    design.nameEdit->setText(QString::fromStdString(names.at(static_cast<std::size_t>(profile))));
    design.scoreLabel->setText(best.exists() ? QString::number(best.fields.score) : QString());
    design.levelLabel->setText(best.exists() ? QString::number(best.fields.level) : tr("None"));
    design.piecesLabel->setText(best.exists() ? QString::number(best.fields.piecesLeft)
                                              : QString());
    design.copyButton->setEnabled(best.exists());
    fitTexts(this); // "None" in a longer language
}

void HighScoreWindow::UserClick(int profile) {
    if (nameIsBlank()) {
        refuseBlankName();
        return;
    }
    shownUser = profile;
    showBest(shownUser);
    if (design.copyButton->isEnabled()) {
        design.copyButton->setFocus();
    }
}

// txtNameChange: the shown profile's name and button follow the typing; the store waits for the
// close.
void HighScoreWindow::renameShownProfile() {
    names.at(static_cast<std::size_t>(shownUser)) = design.nameEdit->text().toStdString();
    showButtonName(shownUser);
}

void HighScoreWindow::showButtonName(int profile) {
    const auto slot = static_cast<std::size_t>(profile);
    setButtonName(design.userButtons.at(slot), names.at(slot));
}

// cmdCopyClick: the code as stored now, which may be better than the game just played.
void HighScoreWindow::copyBestCode() {
    const std::string code = shownBestCode();
    QGuiApplication::clipboard()->setText(QString::fromLatin1(code));
    if (!code.empty()) {
        showCopiedSign();
    }
}

void HighScoreWindow::showCopiedSign() {
    const QPushButton* button = design.copyButton;
    QToolTip::showText(button->mapToGlobal(QPoint(0, button->height())),
                       tr("The code is on the clipboard."), design.copyButton, QRect(),
                       CopiedSignMs);
}

bool HighScoreWindow::FormClose() {
    if (nameIsBlank()) {
        refuseBlankName();
        return false;
    }
    records.closeHighScores(storedPlace(placement.placeToStore(*this)), names); // and closeStore
    return true;
}

void HighScoreWindow::done(int result) {
    if (!records.highScoresOpen() || FormClose()) {
        QDialog::done(result);
    }
}

bool HighScoreWindow::nameIsBlank() const {
    return design.nameEdit->text().isEmpty();
}

void HighScoreWindow::refuseBlankName() {
    showMessageBox(this, tr("You must enter at least one character for a user's name"),
                   tr("Blank Name"));
    design.nameEdit->setFocus();
}

} // namespace orbolith
