// The windows in another language. A choice under Game > Language shows at once in every window
// and menu, is kept as "Language", and the way back to English gives the designed window pixel
// for pixel. The tests' pseudo-language marks every text "[...]" and makes it some 40 % longer:
// every text of every window and menu must carry the mark (nothing left in English) and fit its
// control (nothing cut off), at 100 % and at 200 %.

#include "WindowTestSupport.h"

#include "forms/LanguageMenu.h"
#include "forms/StatisticsWindow.h"
#include "language/TranslatedText.h"
#include "language/Translations.h"
#include "scores/SettingsValues.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>

namespace orbolith::testing {
namespace {

// A text on screen, where it was found.
struct ShownText {
    QString where;
    QString text;
    const QWidget* control = nullptr; // for the fit; none for menu items and titles
};

// What the game shows that is not a text of its catalogues: numbers, the players' names, the
// program's name and author line, the languages' own names in the Language menu, and the standard
// buttons, whose words are Qt's own (from its catalogues, which have no pseudo-language).
bool isData(const QObject& owner, const QString& text) {
    static const QRegularExpression numbers(QStringLiteral("^[0-9 .,:%]*$"));
    const QString name = owner.objectName();
    const auto* buttons = qobject_cast<const QDialogButtonBox*>(owner.parent());
    const auto* button = qobject_cast<const QAbstractButton*>(&owner);
    return numbers.match(text).hasMatch() || name == QLatin1String("ProductName") ||
           name == QLatin1String("Copyright") ||
           (buttons != nullptr && button != nullptr &&
            buttons->standardButton(const_cast<QAbstractButton*>(button)) !=
                QDialogButtonBox::NoButton) ||
           name.startsWith(QLatin1String("mnuUser")) || name.startsWith(QLatin1String("cmdUser")) ||
           name.startsWith(QLatin1String("lblTop")) ||
           (name.startsWith(QLatin1String("mnuLanguage_")) &&
            !name.endsWith(QLatin1String("system")));
}

void collectMenu(const QMenu& menu, const QString& where, std::vector<ShownText>& texts) {
    texts.push_back({where + QStringLiteral(" title"), menu.title(), nullptr});
    for (const QAction* item : menu.actions()) {
        if (item->isSeparator()) {
            continue;
        }
        if (item->menu() != nullptr) {
            collectMenu(*item->menu(), where + u'/' + item->menu()->objectName(), texts);
        } else if (!isData(*item, item->text())) {
            texts.push_back({where + u'/' + item->objectName(), item->text(), nullptr});
        }
    }
}

// Every text of the window: its title, labels, buttons, group boxes, combo items, tooltips and
// its menus.
std::vector<ShownText> shownTexts(const QWidget& window) {
    std::vector<ShownText> texts;
    texts.push_back(
        {window.objectName() + QStringLiteral(" title"), window.windowTitle(), nullptr});
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (label->pixmap().isNull() && !label->text().isEmpty() &&
            !isData(*label, label->text())) {
            texts.push_back({label->objectName(), label->text(), label});
        }
    }
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (!button->text().isEmpty() && !isData(*button, button->text())) {
            texts.push_back({button->objectName(), button->text(), button});
        }
    }
    for (const QGroupBox* box : window.findChildren<QGroupBox*>()) {
        texts.push_back({box->objectName(), box->title(), nullptr});
    }
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        if (!control->toolTip().isEmpty()) {
            texts.push_back(
                {control->objectName() + QStringLiteral(" tooltip"), control->toolTip(), nullptr});
        }
    }
    if (const auto* main = qobject_cast<const QMainWindow*>(&window)) {
        for (const QAction* title : main->menuBar()->actions()) {
            collectMenu(*title->menu(), title->menu()->objectName(), texts);
        }
    }
    return texts;
}

bool carriesMark(const QString& text) {
    const QString shown = text.section(u'\t', 0, 0); // a menu item's shortcut is the key's name
    return shown.startsWith(u'[') && shown.endsWith(u']');
}

// Whether the text fits its control's box at its font: a button's inside its frame, a label's
// within its contents, over its lines when it wraps.
bool fitsItsControl(const ShownText& shown) {
    const QWidget& control = *shown.control;
    const QFontMetrics metrics(control.font());
    if (qobject_cast<const QAbstractButton*>(&control) != nullptr) {
        return metrics.horizontalAdvance(QString(shown.text).remove(u'&')) <= control.width() - 8;
    }
    const auto& label = static_cast<const QLabel&>(control);
    const QRect box = label.contentsRect();
    if (label.wordWrap()) {
        const QRect needed = metrics.boundingRect(box, Qt::TextWordWrap, shown.text);
        return needed.width() <= box.width() && needed.height() <= box.height();
    }
    for (const QString& line : shown.text.split(u'\n')) {
        if (metrics.horizontalAdvance(QString(line).remove(u'&')) > box.width()) {
            return false;
        }
    }
    return metrics.height() * static_cast<int>(shown.text.count(u'\n') + 1) <=
           box.height() + metrics.descent();
}

void expectMarkedAndFitting(const QWidget& window, int percent) {
    const std::vector<ShownText> texts = shownTexts(window);
    EXPECT_GT(texts.size(), 1U) << window.objectName().toStdString();
    for (const ShownText& shown : texts) {
        const std::string what = window.objectName().toStdString() + " at " +
                                 std::to_string(percent) + " %: " + shown.where.toStdString() +
                                 " \"" + shown.text.toStdString() + "\"";
        EXPECT_TRUE(carriesMark(shown.text)) << "left in English: " << what;
        if (shown.control != nullptr) {
            EXPECT_TRUE(fitsItsControl(shown)) << "cut off: " << what;
        }
    }
}

class TranslatedWindows : public GameWindowTest {
protected:
    void SetUp() override {
        qputenv("LANGUAGE", "");
        qputenv("LC_ALL", "C"); // the system language is English unless a test says otherwise
        GameWindowTest::SetUp();
        speakChosenLanguage(session(), translations);
    }
    void TearDown() override {
        translations.apply({});
        GameWindowTest::TearDown();
    }

    void openGameMenu() { Q_EMIT control<QMenu>(QStringLiteral("mnuFile"))->aboutToShow(); }
    void choose(const char* item) {
        openGameMenu();
        control<QAction>(QString::fromLatin1(item))->trigger();
    }
    [[nodiscard]] std::string storedLanguage() const {
        return readLanguage(openStore(storePath()));
    }

    Translations translations{QStringList{QStringLiteral(ORBOLITH_QM_FOLDER)}};
};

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
