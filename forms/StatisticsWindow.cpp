#include "forms/StatisticsWindow.h"

#include "forms/GameListModel.h"
#include "forms/RankingFormLink.h"
#include "forms/ScoreChart.h"
#include "forms/StoredPlace.h"
#include "forms/WindowZoom.h"
#include "language/TranslatedText.h"
#include "language/Translations.h"
#include "platform/Fonts.h"
#include "session/RecordBook.h"

#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cassert>
#include <cmath>

namespace orbolith {

namespace {

constexpr QSize DesignedSize{520, 440}; // the window at 100 %

constexpr const char* StatisticsTexts = "StatisticsWindow"; // the catalogues' context

QLabel* addFigure(QGridLayout* grid, const char* caption, const char* name) {
    const int row = grid->rowCount();
    auto* captionLabel = new QLabel;
    setSourceText(captionLabel, StatisticsTexts, caption);
    grid->addWidget(captionLabel, row, 0);
    auto* value = new QLabel;
    value->setObjectName(QString::fromLatin1(name));
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grid->addWidget(value, row, 1);
    return value;
}

// Scores are whole numbers, and so are their average and median as shown.
QString wholeScore(double value) {
    return QString::number(std::llround(value));
}

} // namespace

StatisticsWindow::StatisticsWindow(RecordBook& recordBook, QWidget* parent)
    : QDialog(parent), records(recordBook) {
    setObjectName(QStringLiteral("frmStatistics"));
}

StatisticsWindow::~StatisticsWindow() = default;

void StatisticsWindow::buildControls() {
    if (profileList != nullptr) {
        return;
    }
    setSourceText(this, StatisticsTexts, QT_TRANSLATE_NOOP("StatisticsWindow", "Statistics"));
    auto* layout = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    auto* profileCaption = new QLabel;
    setSourceText(profileCaption, StatisticsTexts,
                  QT_TRANSLATE_NOOP("StatisticsWindow", "&Profile:"));
    profileList = new QComboBox;
    profileList->setObjectName(QStringLiteral("cboProfile"));
    profileCaption->setBuddy(profileList);
    top->addWidget(profileCaption);
    top->addWidget(profileList, 1);
    layout->addLayout(top);

    emptyLabel = new QLabel;
    emptyLabel->setObjectName(QStringLiteral("lblEmpty"));
    emptyLabel->setAlignment(Qt::AlignCenter);
    emptyLabel->setWordWrap(true);
    layout->addWidget(emptyLabel);

    figuresPanel = new QWidget;
    figuresPanel->setObjectName(QStringLiteral("pnlFigures"));
    auto* panelLayout = new QVBoxLayout(figuresPanel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    auto* grid = new QGridLayout;
    playedLabel =
        addFigure(grid, QT_TRANSLATE_NOOP("StatisticsWindow", "Games played"), "lblPlayed");
    bestLabel = addFigure(grid, QT_TRANSLATE_NOOP("StatisticsWindow", "Best score"), "lblBest");
    averageLabel =
        addFigure(grid, QT_TRANSLATE_NOOP("StatisticsWindow", "Average score"), "lblAverage");
    medianLabel =
        addFigure(grid, QT_TRANSLATE_NOOP("StatisticsWindow", "Median score"), "lblMedian");
    levelLabel =
        addFigure(grid, QT_TRANSLATE_NOOP("StatisticsWindow", "Highest level reached"), "lblLevel");
    panelLayout->addLayout(grid);
    chart = new ScoreChart;
    panelLayout->addWidget(chart, 1);
    layout->addWidget(figuresPanel, 1);

    unreadableLabel = new QLabel;
    unreadableLabel->setObjectName(QStringLiteral("lblUnreadable"));
    unreadableLabel->setWordWrap(true);
    layout->addWidget(unreadableLabel);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    closeButton = buttons->button(QDialogButtonBox::Close);
    closeButton->setObjectName(QStringLiteral("cmdClose"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    QPushButton* gamesButton = buttons->addButton(QString(), QDialogButtonBox::ActionRole);
    setSourceText(gamesButton, StatisticsTexts, QT_TRANSLATE_NOOP("StatisticsWindow", "&Games"));
    gamesButton->setObjectName(QStringLiteral("cmdGames"));
    buildGameList(layout, gamesButton);
    layout->addWidget(buttons);

    connect(profileList, &QComboBox::activated, this, &StatisticsWindow::showProfile);
    showAccessibleNames();
    resize(DesignedSize);
}

void StatisticsWindow::showAccessibleNames() {
    chart->setAccessibleName(tr("Scores in the order played, with the best so far"));
    gameList->setAccessibleName(tr("Finished games, newest first"));
}

// The list of games, hidden until the Games button shows it: newest first, with its buttons for
// the game chosen.
void StatisticsWindow::buildGameList(QLayout* layout, QPushButton* gamesButton) {
    gamesPanel = new QWidget;
    gamesPanel->setObjectName(QStringLiteral("pnlGames"));
    auto* panelLayout = new QVBoxLayout(gamesPanel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    gameRows = new GameListModel(this);
    gameList = new QTableView;
    gameList->setObjectName(QStringLiteral("lstGames"));
    gameList->setModel(gameRows);
    gameList->setSelectionBehavior(QAbstractItemView::SelectRows);
    gameList->setSelectionMode(QAbstractItemView::SingleSelection);
    gameList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gameList->setTabKeyNavigation(false);
    gameList->verticalHeader()->hide();
    // Rows of one height, and columns sized by their headers: nothing measures a hundred
    // thousand rows.
    gameList->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    gameList->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    gameList->horizontalHeader()->setStretchLastSection(true);
    panelLayout->addWidget(gameList, 1);
    auto* gameButtons = new QHBoxLayout;
    watchButton = new QPushButton;
    watchButton->setObjectName(QStringLiteral("cmdWatch"));
    setSourceText(watchButton, StatisticsTexts, QT_TRANSLATE_NOOP("StatisticsWindow", "&Watch"));
    copyButton = new QPushButton;
    copyButton->setObjectName(QStringLiteral("cmdCopyReplay"));
    setSourceText(copyButton, StatisticsTexts,
                  QT_TRANSLATE_NOOP("StatisticsWindow", "Copy &Replay"));
    sendButton = new QPushButton;
    sendButton->setObjectName(QStringLiteral("cmdSendGame"));
    setSourceText(sendButton, StatisticsTexts,
                  QT_TRANSLATE_NOOP("StatisticsWindow", "Send Game to the &Ranking"));
    for (QPushButton* button : {watchButton, copyButton, sendButton}) {
        button->setAutoDefault(false);
        gameButtons->addWidget(button);
    }
    gameButtons->addStretch(1);
    panelLayout->addLayout(gameButtons);
    gamesPanel->hide();
    layout->addWidget(gamesPanel);
    fitGameColumns();

    gamesButton->setCheckable(true);
    gamesButton->setAutoDefault(false);
    connect(gamesButton, &QPushButton::toggled, this, [this](bool shown) {
        gamesPanel->setVisible(shown);
        if (shown) {
            gameList->setFocus();
        }
    });
    connect(gameList->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { showGameButtons(); });
    connect(watchButton, &QPushButton::clicked, this, [this] {
        if (const QString replay = chosenReplay(); !replay.isEmpty()) {
            Q_EMIT watchReplayRequested(replay);
        }
    });
    connect(copyButton, &QPushButton::clicked, this, [this] {
        if (const QString replay = chosenReplay(); !replay.isEmpty()) {
            QGuiApplication::clipboard()->setText(replay);
        }
    });
    connect(sendButton, &QPushButton::clicked, this,
            [this] { sendReplayToRankingForm(this, chosenReplay()); });
    showGameButtons();
}

int StatisticsWindow::chosenGame() const {
    return gameList->currentIndex().isValid() ? gameList->currentIndex().row() : -1;
}

QString StatisticsWindow::replayOfListedGame(int row) const {
    const std::optional<std::int64_t> historyRow = gameRows->historyRow(row);
    if (!historyRow || !gameRows->hasReplay(row)) {
        return {};
    }
    return QString::fromStdString(records.historyReplay(*historyRow));
}

QString StatisticsWindow::chosenReplay() const {
    return replayOfListedGame(chosenGame());
}

// Outside English, the list's columns are as wide as their headers and their words need in the
// language spoken, at the zoom; in English they keep their designed width. The words are the
// list's few own ones, measured without reading a row.
void StatisticsWindow::fitGameColumns() {
    const bool translating = !Translations::spoken().empty();
    if (!translating && !columnsFitted) {
        return;
    }
    columnsFitted = translating;
    QHeaderView* header = gameList->horizontalHeader();
    const QFontMetrics metrics(gameList->font());
    const int margin =
        2 * (gameList->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, gameList) + 1);
    for (int column = 0; column < GameListModel::ColumnCount; ++column) {
        int width = header->defaultSectionSize();
        if (translating) {
            width = std::max(width, header->sectionSizeHint(column));
            for (const QString& words : GameListModel::wordsOf(column)) {
                width = std::max(width, metrics.horizontalAdvance(words) + margin);
            }
        }
        header->resizeSection(column, width);
    }
}

// The game's buttons work for a game whose replay the history keeps; one without says so.
void StatisticsWindow::showGameButtons() {
    const int row = chosenGame();
    const bool replayKept = gameRows->hasReplay(row);
    const QString why = row >= 0 && !replayKept ? tr("This game has no replay.") : QString();
    for (QPushButton* button : {watchButton, copyButton, sendButton}) {
        button->setEnabled(replayKept);
        button->setToolTip(why);
    }
}

void StatisticsWindow::setProfiles(const std::array<std::string, ProfileSlots>& profileNames,
                                   int profile) {
    assert(profile >= 0 && profile < ProfileSlots && "profile index outside 0-7");
    names = profileNames;
    shownUser = profile;
}

void StatisticsWindow::setVisible(bool visible) {
    if (visible && !isVisible()) {
        buildControls();
        profileList->clear();
        for (const std::string& name : names) {
            profileList->addItem(QString::fromStdString(name));
        }
        const std::optional<WindowPosition> position =
            records.windowPosition(StatisticsWindowPosition);
        if (position) {
            placement.restore(*this, QPoint(position->left, position->top));
        }
        showProfile(shownUser);
        showZoom();
        showing = true;
    }
    QDialog::setVisible(visible);
}

void StatisticsWindow::setZoom(int percent) {
    zoom = percent;
}

void StatisticsWindow::showZoom() {
    if (zoom == zoomShown) {
        return;
    }
    zoomShown = zoom;
    // The designed face at the zoom, whatever font the application has at the moment.
    setFont(zoomedFont(windowFont(), zoomShown));
    chart->setZoom(zoomShown);
    fitGameColumns();
    QSize size(zoomedLength(DesignedSize.width(), zoomShown),
               zoomedLength(DesignedSize.height(), zoomShown));
    if (screen() != nullptr) {
        // Nine tenths of the screen at most, which leaves room for a frame not known yet.
        const QSize room = screen()->availableGeometry().size() * 9 / 10;
        size = size.boundedTo(room.shrunkBy(expectedFrameMargins(*this)));
    }
    // The layouts' least sizes are brought to the text's zoom first, so that a step down is not
    // held at the least size of the step before.
    const auto settle = [this] {
        for (QLayout* part : findChildren<QLayout*>()) {
            part->invalidate();
            if (QWidget* owner = part->parentWidget(); owner != this) {
                owner->updateGeometry(); // its least size as the window's layout sees it
            }
        }
        layout()->activate();
    };
    settle();
    // Where the screen leaves less room than the zoomed text and chart would take, the chart
    // gives up height, down to its designed least height.
    const int excess = minimumHeight() - size.height();
    if (excess > 0) {
        chart->setMinimumHeight(std::max(chart->minimumHeight() - excess,
                                         chart->minimumHeight() * UnzoomedPercent / zoomShown));
        settle();
    }
    resize(size);
}

void StatisticsWindow::showProfile(int profile) {
    assert(profile >= 0 && profile < ProfileSlots && "profile index outside 0-7");
    buildControls();
    shownUser = profile;
    profileList->setCurrentIndex(profile);
    GameHistory history = records.history(shownUser);
    showFiguresOf(history);
    gameRows->showGames(std::move(history));
    if (gameRows->rowCount() > 0) {
        gameList->setCurrentIndex(gameRows->index(0, 0));
    }
    showGameButtons();
}

void StatisticsWindow::showFiguresOf(const GameHistory& history) {
    shownFigures = computeFigures(history.games);
    const HistoryFigures& f = shownFigures;
    const bool empty = f.played == 0;
    emptyLabel->setVisible(empty);
    figuresPanel->setVisible(!empty);
    emptyLabel->setText(
        tr("%1 has not finished a game yet.")
            .arg(QString::fromStdString(names[static_cast<std::size_t>(shownUser)])));
    playedLabel->setText(QString::number(f.played));
    bestLabel->setText(QString::number(f.best));
    averageLabel->setText(wholeScore(f.average));
    medianLabel->setText(wholeScore(f.median));
    levelLabel->setText(QString::number(f.highestLevel));
    chart->showFigures(f);
    unreadableLabel->setVisible(history.unreadable > 0);
    unreadableLabel->setText(
        countedText(StatisticsTexts, "1 stored game could not be read and is left out.",
                    QT_TRANSLATE_N_NOOP("StatisticsWindow",
                                        "%n stored games could not be read and are left out."),
                    history.unreadable));
}

void StatisticsWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange && profileList != nullptr) {
        retranslateTexts(this);
        showAccessibleNames();
        showGameButtons();
        gameRows->retranslate();
        fitGameColumns();
    }
    QDialog::changeEvent(event);
}

void StatisticsWindow::done(int result) {
    if (showing) {
        showing = false;
        if (const std::optional<WindowPosition> place =
                storedPlace(placement.placeToStore(*this))) {
            records.keepWindowPosition(StatisticsWindowPosition, *place);
        }
    }
    QDialog::done(result);
}

} // namespace orbolith
