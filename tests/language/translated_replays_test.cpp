// The replay window, the statistics window's list of games and the Game menu's replay items in
// another language: a choice under Game > Language shows in them at once, while they are open;
// the pieces left are counted with the language's plural forms; every menu item keeps a letter of
// its own in every language; and in the tests' pseudo-language every text of theirs is marked and
// fits, at 100 % and at 200 %. Back in English, the replay window is the one designed, pixel for
// pixel.

#include "ReplayTestSupport.h"
#include "TranslatedWindowTest.h"

#include "forms/ReplayWindow.h"
#include "forms/StatisticsWindow.h"
#include "scores/GameHistory.h"

#include <QTableView>

#include <map>
#include <set>

namespace orbolith::testing {
namespace {

constexpr std::int32_t Day = 20000; // 2024-10-04

class TranslatedReplays : public TranslatedWindows {
protected:
    // The first profile's two finished games: a ranked daily game with its replay, then a
    // practice one whose replay the history does not keep.
    void seedStore(SettingsStore& store) override {
        appendToHistory(store, PlayedGame{0, "User 1", "2026-12-17T03:05:00.000Z", 270, 2, 3,
                                          "code", writeReplay(whole), true, Day, true});
        appendToHistory(
            store,
            {0, "User 1", "2026-12-17T03:09:00.000Z", 120, 1, 5, "code", {}, false, Day, false});
    }

    // The replay window opened on `replay`, as the player opens it.
    ReplayWindow& watch(const Replay& replay) {
        gameWindow->watchReplay(textOf(replay));
        auto* window = gameWindow->findChild<ReplayWindow*>();
        EXPECT_NE(window, nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        return *window;
    }

    // Games of the first seed stopped while still in play, by the pieces left in their level.
    [[nodiscard]] std::map<std::int32_t, Replay> gamesInPlay() const {
        std::map<std::int32_t, Replay> games;
        for (std::size_t moves = 1; moves < whole.moves.size(); ++moves) {
            const Replay replay = playedReplay(1, moves);
            if (!replay.result.gameOver) {
                games.emplace(replay.result.piecesLeft, replay);
            }
        }
        return games;
    }

    // The statistics window on the first profile, its list of games shown.
    std::unique_ptr<StatisticsWindow> showGameList(int percent) {
        auto window = std::make_unique<StatisticsWindow>(session().records(), gameWindow.get());
        window->setProfiles(session().profileNames(), 0);
        window->setZoom(percent);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        findControl<QPushButton>(*window, QStringLiteral("cmdGames"))->click();
        return window;
    }

    static QString text(const QWidget& window, const char* name) {
        const auto* control = findControl<QWidget>(window, QString::fromLatin1(name));
        if (const auto* label = qobject_cast<const QLabel*>(control)) {
            return label->text();
        }
        return qobject_cast<const QAbstractButton*>(control)->text();
    }

    // A whole game of 20 moves, to its end at level 2 with 270 points.
    const Replay whole = playedReplay(1);
};

TEST_F(TranslatedReplays, theReplayWindowSpeaksTheLanguageChosenWhileItIsOpen) {
    const std::map<std::int32_t, Replay> inPlay = gamesInPlay();
    ASSERT_TRUE(inPlay.contains(1) && inPlay.contains(3) && inPlay.contains(5))
        << "games with one, three and five pieces left";
    const Replay& one = inPlay.at(1);
    const QString level = QString::number(one.result.level);
    const QString score = QString::number(one.result.score);
    ReplayWindow& window = watch(one);
    EXPECT_EQ(
        text(window, "lblResult"),
        QStringLiteral("In play at level %1 with a score of %2, 1 piece left.").arg(level, score));
    const QImage english = window.grab().toImage();

    choose("mnuLanguage_de");
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Aufzeichnung"));
    EXPECT_EQ(text(window, "lblResult"),
              QStringLiteral("Noch im Spiel auf Stufe %1 mit %2 Punkten, 1 Teil übrig.")
                  .arg(level, score));
    EXPECT_EQ(text(window, "lblMove"), QStringLiteral("Zug 0 von %1").arg(one.moves.size()));
    EXPECT_EQ(text(window, "cmdStart"), QStringLiteral("Anfang"));
    EXPECT_EQ(findControl<QWidget>(window, QStringLiteral("cmdStart"))->toolTip(),
              QStringLiteral("Zum Anfang (Pos1)"));
    EXPECT_EQ(text(window, "lblSpeed"), QStringLiteral("Tempo:"));
    const auto* speeds = findControl<QComboBox>(window, QStringLiteral("cboSpeed"));
    EXPECT_EQ(speeds->itemText(0), QStringLiteral("0,5×")) << "a German decimal comma";
    EXPECT_EQ(speeds->accessibleName(), QStringLiteral("Tempo"));

    choose("mnuLanguage_pl");
    window.playOrPause();
    EXPECT_EQ(text(window, "cmdPlay"), QStringLiteral("Pauza")) << "the state's own caption";
    window.playOrPause();
    EXPECT_EQ(text(window, "cmdPlay"), QStringLiteral("Odtwórz"));
    // Polish counts one, two to four, and five and more each in its own form.
    watch(inPlay.at(3));
    EXPECT_TRUE(text(window, "lblResult").endsWith(QStringLiteral(", zostały 3 klocki.")))
        << text(window, "lblResult").toStdString();
    watch(inPlay.at(5));
    EXPECT_TRUE(text(window, "lblResult").endsWith(QStringLiteral(", zostało 5 klocków.")))
        << text(window, "lblResult").toStdString();

    choose("mnuLanguage_en");
    watch(inPlay.at(5));
    EXPECT_TRUE(text(window, "lblResult").endsWith(QStringLiteral(", 5 pieces left.")));
    watch(one);
    EXPECT_EQ(window.grab().toImage(), english) << "back in English, the designed window";
}

TEST_F(TranslatedReplays, theListOfGamesSpeaksTheLanguageChosenWhileItIsOpen) {
    const std::unique_ptr<StatisticsWindow> window = showGameList(100);
    const auto* list = findControl<QTableView>(*window, QStringLiteral("lstGames"));
    const QAbstractItemModel& games = *list->model();
    const auto cell = [&](int row, int column) { return games.index(row, column).data(); };
    const auto header = [&](int column) { return games.headerData(column, Qt::Horizontal); };
    ASSERT_EQ(games.rowCount(), 2);
    EXPECT_EQ(header(0), QStringLiteral("Ended (UTC)"));
    EXPECT_EQ(cell(1, 3), QStringLiteral("2024-10-04, ranked"));
    const int englishWidth = list->columnWidth(3);

    choose("mnuLanguage_de");
    EXPECT_EQ(header(0), QStringLiteral("Beendet (UTC)"));
    EXPECT_EQ(header(3), QStringLiteral("Tagesherausforderung"));
    EXPECT_EQ(cell(0, 3), QStringLiteral("2024-10-04, Übung"));
    EXPECT_EQ(cell(1, 3), QStringLiteral("2024-10-04, gewertet"));
    EXPECT_EQ(cell(0, 4), QStringLiteral("keine Aufzeichnung"));
    EXPECT_EQ(cell(1, 4), QStringLiteral("gespeichert"));
    EXPECT_EQ(text(*window, "cmdGames"), QStringLiteral("&Spiele"));
    EXPECT_EQ(text(*window, "cmdWatch"), QStringLiteral("&Ansehen"));
    // The newest game, chosen first, has no replay, and its buttons say so.
    EXPECT_EQ(findControl<QWidget>(*window, QStringLiteral("cmdWatch"))->toolTip(),
              QStringLiteral("Dieses Spiel hat keine Aufzeichnung."));
    EXPECT_EQ(list->accessibleName(), QStringLiteral("Beendete Spiele, neueste zuerst"));

    choose("mnuLanguage_en");
    EXPECT_EQ(header(3), QStringLiteral("Daily challenge"));
    EXPECT_EQ(list->columnWidth(3), englishWidth) << "English keeps the designed columns";
}

// The letters of a menu's items (after "&"), lower case.
std::vector<QString> itemLetters(const QList<QAction*>& items) {
    std::vector<QString> letters;
    for (const QAction* item : items) {
        static const QRegularExpression letter(QStringLiteral("&([^&])"));
        const QRegularExpressionMatch match =
            letter.match(item->text().remove(QStringLiteral("&&")));
        if (!item->isSeparator() && match.hasMatch()) {
            letters.push_back(match.captured(1).toLower());
        }
    }
    return letters;
}

void expectLettersOfTheirOwn(const QString& where, const QList<QAction*>& items,
                             const char* language) {
    const std::vector<QString> letters = itemLetters(items);
    const std::set<QString> distinct(letters.begin(), letters.end());
    QStringList shown;
    for (const QAction* item : items) {
        shown << item->text();
    }
    EXPECT_EQ(distinct.size(), letters.size())
        << language << ": " << where.toStdString() << ": " << shown.join(u" | ").toStdString();
    for (const QAction* item : items) {
        if (item->menu() != nullptr) {
            expectLettersOfTheirOwn(item->menu()->objectName(), item->menu()->actions(), language);
        }
    }
}

TEST_F(TranslatedReplays, everyMenuItemHasALetterOfItsOwnInEveryLanguage) {
    for (const char* language : {"en", "de", "es", "fr", "pl", "pt_BR"}) {
        choose((std::string("mnuLanguage_") + language).c_str());
        openGameMenu();
        const QMenuBar* bar = gameWindow->menuBar();
        expectLettersOfTheirOwn(QStringLiteral("menu bar"), bar->actions(), language);
    }
}

TEST_F(TranslatedReplays, everyTextOfTheReplayWindowAndTheListOfGamesIsTranslatedAndFits) {
    const std::map<std::int32_t, Replay> inPlay = gamesInPlay();
    ASSERT_FALSE(inPlay.empty());
    ASSERT_TRUE(translations.apply("pseudo"));
    for (const int percent : {100, 200}) {
        session().setPreference(Preference::Zoom, percent);
        ReplayWindow& replays = watch(inPlay.rbegin()->second);
        expectMarkedAndFitting(replays, percent);
        replays.playOrPause();
        expectMarkedAndFitting(replays, percent);
        replays.playOrPause();
        watch(whole); // a game over
        expectMarkedAndFitting(replays, percent);
        replays.hide();

        const std::unique_ptr<StatisticsWindow> statistics = showGameList(percent);
        expectMarkedAndFitting(*statistics, percent);
        findControl<QTableView>(*statistics, QStringLiteral("lstGames"))->selectRow(1);
        expectMarkedAndFitting(*statistics, percent); // a game with its replay
    }
}

} // namespace
} // namespace orbolith::testing
