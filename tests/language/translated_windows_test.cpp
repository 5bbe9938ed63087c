// The windows in another language. A choice under Game > Language shows at once in every window
// and menu, is kept as "Language", and the way back to English gives the designed window pixel
// for pixel. The tests' pseudo-language marks every text "[...]" and makes it some 40 % longer:
// every text of every window and menu must carry the mark (nothing left in English) and fit its
// control (nothing cut off), at 100 % and at 200 %.

#include "TranslatedWindowTest.h"

#include "forms/StatisticsWindow.h"

namespace orbolith::testing {
namespace {

TEST_F(TranslatedWindows, theLanguageMenuSwitchesEveryWindowAtOnceAndKeepsTheChoice) {
    openGameMenu();
    const QImage english = gameWindow->grab().toImage();
    EXPECT_EQ(storedLanguage(), "") << "a file without the value opens as it was";

    choose("mnuLanguage_de");
    EXPECT_EQ(storedLanguage(), "de");
    EXPECT_EQ(control<QMenu>(QStringLiteral("mnuFile"))->title(), QStringLiteral("&Spiel"));
    EXPECT_EQ(labelText(QStringLiteral("Label1")), QStringLiteral("Punkte:"));
    EXPECT_EQ(control<QAction>(QStringLiteral("mnuExit"))->text(), QStringLiteral("B&eenden"));
    EXPECT_EQ(control<QMenu>(QStringLiteral("mnuZoom"))->title(), QStringLiteral("&Zoom"));
    EXPECT_EQ(control<QAction>(QStringLiteral("mnuZoomIn"))->text(),
              QStringLiteral("Ver&größern\tCtrl++"));
    EXPECT_TRUE(gameWindow->windowTitle().startsWith(QStringLiteral("Orbolith ")));
    EXPECT_TRUE(control<QAction>(QStringLiteral("mnuLanguage_de"))->isChecked());
    // The windows made but not shown follow too.
    aboutWindow->show();
    EXPECT_EQ(aboutWindow->windowTitle(), QStringLiteral("Über Orbolith"));
    aboutWindow->hide();

    choose("mnuLanguage_pl");
    EXPECT_EQ(labelText(QStringLiteral("Label1")), QStringLiteral("Wynik:"));
    EXPECT_EQ(aboutWindow->windowTitle(), QStringLiteral("O programie Orbolith"));

    choose("mnuLanguage_system");
    EXPECT_EQ(storedLanguage(), "") << "the system language is stored as empty";
    EXPECT_EQ(control<QMenu>(QStringLiteral("mnuFile"))->title(), QStringLiteral("&Game"));
    EXPECT_EQ(labelText(QStringLiteral("Label1")), QStringLiteral("Score:"));
    EXPECT_EQ(aboutWindow->windowTitle(), QStringLiteral("About Orbolith"));
    EXPECT_EQ(gameWindow->grab().toImage(), english) << "back in English, the designed window";
}

TEST_F(TranslatedWindows, theSystemLanguageFollowsTheDesktopsLocaleAndEnglishOverridesIt) {
    qputenv("LC_ALL", "fr_FR.UTF-8");
    choose("mnuLanguage_es");
    choose("mnuLanguage_system");
    EXPECT_EQ(control<QMenu>(QStringLiteral("mnuFile"))->title(), QStringLiteral("&Jeu"));
    choose("mnuLanguage_en");
    EXPECT_EQ(storedLanguage(), "en");
    EXPECT_EQ(control<QMenu>(QStringLiteral("mnuFile"))->title(), QStringLiteral("&Game"));
}

TEST_F(TranslatedWindows, pluralsFollowTheLanguagesRules) {
    choose("mnuLanguage_pl");
    // Polish has three plural forms.
    EXPECT_EQ(QCoreApplication::translate("AccessibleNames",
                                          "the piece fits here and clears %n squares", nullptr, 1),
              QStringLiteral("klocek tu pasuje i usuwa 1 kwadrat"));
    EXPECT_EQ(QCoreApplication::translate("AccessibleNames",
                                          "the piece fits here and clears %n squares", nullptr, 3),
              QStringLiteral("klocek tu pasuje i usuwa 3 kwadraty"));
    EXPECT_EQ(QCoreApplication::translate("AccessibleNames",
                                          "the piece fits here and clears %n squares", nullptr, 5),
              QStringLiteral("klocek tu pasuje i usuwa 5 kwadratów"));
    choose("mnuLanguage_en");
    EXPECT_EQ(countedText("AccessibleNames", "the piece fits here and clears %n square",
                          "the piece fits here and clears %n squares", 1),
              QStringLiteral("the piece fits here and clears 1 square"))
        << "English as designed, with no catalogue";
}

TEST_F(TranslatedWindows, everyTextOfEveryWindowIsTranslatedAndFitsAt100And200Percent) {
    ASSERT_TRUE(translations.apply("pseudo"));
    gameWindow->lowerArea(); // made in the language spoken, as the first game over makes it
    for (const int percent : {100, 200}) {
        session().setPreference(Preference::Zoom, percent);
        openGameMenu();
        expectMarkedAndFitting(*gameWindow, percent);

        highScoreWindow->setZoom(percent);
        highScoreWindow->show();
        expectMarkedAndFitting(*highScoreWindow, percent);
        highScoreWindow->hide();

        aboutWindow->setZoom(percent);
        aboutWindow->show();
        expectMarkedAndFitting(*aboutWindow, percent);
        aboutWindow->hide();

        StatisticsWindow statistics(session().records(), gameWindow.get());
        statistics.setProfiles(session().profileNames(), session().profile());
        statistics.setZoom(percent);
        statistics.show();
        expectMarkedAndFitting(statistics, percent);
        statistics.hide();
    }
}

// The notes under the board are made when first needed: made before a change of language they
// follow it, made after it they are made in the language spoken, fitted to their boxes alike.
class TranslatedLowerArea : public TranslatedWindows {
protected:
    void expectNotesMarkedAndFitting() {
        for (const char* name : {"Label5", "Label2", "Label3", "Label4", "Label6"}) {
            const auto* note = control<QLabel>(QString::fromLatin1(name));
            ASSERT_NE(note, nullptr);
            const ShownText shown{note->objectName(), note->text(), note};
            EXPECT_TRUE(carriesMark(shown.text)) << name << ": " << shown.text.toStdString();
            EXPECT_TRUE(fitsItsControl(shown)) << name << ": " << shown.text.toStdString();
        }
    }
};

TEST_F(TranslatedLowerArea, madeBeforeAChangeOfLanguageFollowsIt) {
    gameWindow->lowerArea();
    ASSERT_TRUE(translations.apply("pseudo"));
    expectNotesMarkedAndFitting();
}

TEST_F(TranslatedLowerArea, madeAfterAChangeOfLanguageSpeaksIt) {
    ASSERT_TRUE(translations.apply("pseudo"));
    gameWindow->lowerArea();
    expectNotesMarkedAndFitting();
}

} // namespace
} // namespace orbolith::testing
