// The high-score window driven for real on Qt's headless platform against a store file in a
// temporary folder: what a showing reads and writes, profile switching, renaming, the blank-name
// refusal, the copy button, position, and one transaction per showing and per accepted close.

#include "WindowTestSupport.h"

#include "StoreTestSupport.h"
#include "SyncCounter.h"
#include "UrlCatcher.h"

#include "forms/BuildSettings.h"
#include "forms/HighScoreWindow.h"
#include "forms/Pictures.h"
#include "forms/RankingFormLink.h"
#include "platform/Fonts.h"
#include "scores/SettingsAccess.h"
#include "validation/ValidationCode.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolTip>

namespace orbolith::testing {
namespace {

// Compared with the recorded box text character for character, so any rewording of the message in
// the window has to be made here too.
const QString BlankNameText =
    QStringLiteral("You must enter at least one character for a user's name");

class HighScoreWindowTest : public ::testing::Test {
protected:
    // Runs after the members are constructed but before the test body, so the counter is in place
    // before showWith opens the seeding store.
    void SetUp() override { installSyncCounter(); }

    // Writes the values first, then shows the window for `profile`.
    void showWith(const StoreContents& contents, int profile = 0) {
        {
            // The seeding store lives in its own block so that it is destroyed before the window
            // is shown and reads the same file.
            SettingsStore seed = openStore(file);
            writeContents(seed, contents);
        }
        // Must come before the showing, because each showing picks its profile from the viewed
        // user. Profiles count from 0, so 2 means the one labelled "User 3".
        window->setViewedUser(profile);
        showAgain();
    }

    // A failed ASSERT here returns from this helper only. The calling test carries on and may
    // report follow-up failures.
    void showAgain() {
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // Being exposed does not give a window the keyboard focus. The tests that type or look at
        // the focused control need it active as well.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    template <typename T>
    T* control(const char* name) const {
        return findControl<T>(*window, QString::fromLatin1(name));
    }
    QString text(const char* label) const { return control<QLabel>(label)->text(); }
    // Button names count from 1 and profiles from 0, so profile 2 is cmdUser3. The temporary byte
    // array lives until the end of the full expression, long enough for the lookup to use its
    // characters.
    QPushButton* userButton(int profile) const {
        return control<QPushButton>(QStringLiteral("cmdUser%1").arg(profile + 1).toLatin1());
    }
    QLineEdit* nameEdit() const { return control<QLineEdit>("txtName"); }
    QPushButton* copyButton() const { return control<QPushButton>("cmdCopy"); }

    // Clicks through the window system, as a player's mouse would.
    void click(QWidget* widget) {
        // The event goes to the window, not to the widget, so Qt itself finds the control under
        // the point. The widget's centre is therefore mapped to window coordinates: cmdUser1 has
        // its centre at (39, 12) and sits at 2, 2 and 8 pixels inside its nested panels, which
        // gives (51, 22).
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                          widget->mapTo(window.get(), widget->rect().center()));
    }

    // Uses key events so that the edit's length limit and its signals for user edits take part. An
    // empty name sends no keys after the Backspace and so leaves the edit blank.
    void typeName(const QString& name) {
        nameEdit()->setFocus();
        nameEdit()->selectAll();
        QTest::keyClick(nameEdit(), Qt::Key_Backspace);
        QTest::keyClicks(nameEdit(), name);
    }

    TempFolder folder;
    fs::path file = folder / "registry.db";
    std::vector<std::string> told;
    SettingsAccess settings{{file, false}, [this](const std::string& m) { told.push_back(m); }};
    RecordBook records{settings, nullptr};
    std::unique_ptr<HighScoreWindow> window = std::make_unique<HighScoreWindow>(records);
};

TEST_F(HighScoreWindowTest, firstShowingOnAnEmptyStoreShowsAndWritesTheDefaults) {
    showWith({}, 2);
    for (int n = 0; n < 8; ++n) {
        EXPECT_EQ(userButton(n)->text(), QStringLiteral("User %1").arg(n + 1));
        EXPECT_EQ(userButton(n)->isEnabled(), n != 2) << "only the shown profile's is disabled";
    }
    for (int row = 0; row < 10; ++row) {
        const QByteArray digit = QByteArray::number(row);
        EXPECT_EQ(text("lblTopName" + digit), QStringLiteral("Nobody"));
        EXPECT_EQ(text("lblTopScore" + digit), QStringLiteral("0"));
        EXPECT_EQ(text("lblTopLevel" + digit), QStringLiteral("1"));
        EXPECT_EQ(text("lblTopPieces" + digit), QStringLiteral("10"));
    }
    EXPECT_EQ(nameEdit()->text(), QStringLiteral("User 3"));
    EXPECT_EQ(text("lblScore"), QString());
    EXPECT_EQ(text("lblLevel"), QStringLiteral("None"));
    EXPECT_EQ(text("lblPieces"), QString());
    EXPECT_FALSE(copyButton()->isEnabled());

    const StoreContents stored = readContents(file);
    EXPECT_EQ(stored.at("Code2"), "0000000x0001x0010");
    EXPECT_EQ(stored.count("Code0"), 0U) << "only the shown profile's code";
    EXPECT_EQ(stored.at("Name7"), "User 8");
    EXPECT_EQ(stored.at("TopName9"), "Nobody");
    EXPECT_EQ(stored.at("TopScore9"), "0/1/10");
    EXPECT_EQ(stored.size(), 8U + 20U + 1U);
    EXPECT_TRUE(told.empty());
}

TEST_F(HighScoreWindowTest, showsAStoredBestGameAndTableRowsAsTheirNumbers) {
    showWith({{"Code0", "0001234x0003x0007x2.06xABCDEF"},
              {"TopScore0", "57/2/14"},
              {"TopName0", "Ann"},
              {"TopScore1", "/9//3"}});
    EXPECT_EQ(text("lblScore"), QStringLiteral("1234"));
    EXPECT_EQ(text("lblLevel"), QStringLiteral("3"));
    EXPECT_EQ(text("lblPieces"), QStringLiteral("7"));
    EXPECT_TRUE(copyButton()->isEnabled());
    EXPECT_EQ(text("lblTopName0"), QStringLiteral("Ann"));
    EXPECT_EQ(text("lblTopScore0"), QStringLiteral("57"));
    EXPECT_EQ(text("lblTopLevel0"), QStringLiteral("2"));
    EXPECT_EQ(text("lblTopPieces0"), QStringLiteral("14"));
    EXPECT_EQ(text("lblTopScore1"), QStringLiteral("9"));
    EXPECT_EQ(text("lblTopLevel1"), QStringLiteral("3"));
    EXPECT_EQ(text("lblTopPieces1"), QString()) << "a field not there leaves its label empty";
}

TEST_F(HighScoreWindowTest, showsBadStoredTextsSafely) {
    showWith({{"TopName0", "<b>Bold</b> and more" + std::string(1 << 20, 'x')},
              {"TopScore0", "12345678901234/x/" + std::string(1 << 20, '7')},
              {"TopName1", "Tab\tNew\nLine"},
              {"TopScore1", "int:5"},
              {"Name3", "\x01\x02"},
              {"Name4", "Ampersand&Co"},
              {"Code0", "zz"}});
    EXPECT_EQ(text("lblTopName0"), QStringLiteral("<b>Bold<")) << "cut, and never markup";
    EXPECT_EQ(control<QLabel>("lblTopName0")->textFormat(), Qt::PlainText);
    EXPECT_EQ(text("lblTopScore0"), QStringLiteral("0"));
    EXPECT_EQ(text("lblTopLevel0"), QStringLiteral("0"));
    EXPECT_EQ(text("lblTopPieces0"), QStringLiteral("0"));
    EXPECT_EQ(text("lblTopName1"), QStringLiteral("TabNewLi"));
    EXPECT_EQ(text("lblTopScore1"), QStringLiteral("0")) << "an integer row became the default";
    EXPECT_EQ(userButton(3)->text(), QStringLiteral("User 4"));
    EXPECT_EQ(userButton(4)->text(), QStringLiteral("Ampersan"));
    EXPECT_EQ(text("lblLevel"), QStringLiteral("None"));
    EXPECT_FALSE(copyButton()->isEnabled());

    click(userButton(4));
    EXPECT_EQ(nameEdit()->text(), QStringLiteral("Ampersan"));
    typeName(QStringLiteral("A&B"));
    EXPECT_EQ(userButton(4)->text(), QStringLiteral("A&&B")) << "shown as text, not a shortcut";
    window->close();
    EXPECT_EQ(readContents(file).at("Name4"), "A&B");
}

TEST_F(HighScoreWindowTest, typingRenamesTheButtonAtOnceAndTheStoreOnlyAtTheClose) {
    showWith({{"Name1", "Bob"}}, 1);
    typeName(QStringLiteral("Bo"));
    EXPECT_EQ(userButton(1)->text(), QStringLiteral("Bo"));
    QTest::keyClicks(nameEdit(), QStringLiteral("X"));
    EXPECT_EQ(userButton(1)->text(), QStringLiteral("BoX"));
    EXPECT_EQ(readContents(file).at("Name1"), "Bob");

    typeName(QStringLiteral("Maximilian"));
    EXPECT_EQ(nameEdit()->text(), QStringLiteral("Maximili")) << "the edit takes 8 characters";
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(readContents(file).at("Name1"), "Maximili");
}

TEST_F(HighScoreWindowTest, aBlankNameRefusesSwitchingAndClosing) {
    showWith({{"Code4", "0000500x0002x0001"}}, 0);
    typeName(QString());
    ASSERT_TRUE(nameEdit()->text().isEmpty());
    EXPECT_EQ(userButton(0)->text(), QString());
    {
        const ModalAnswerer answerer;
        click(userButton(4));
        ASSERT_EQ(answerer.seen().size(), 1U);
        EXPECT_EQ(answerer.seen()[0].title, QStringLiteral("Blank Name"));
        EXPECT_EQ(answerer.seen()[0].text, BlankNameText);
    }
    EXPECT_EQ(window->shownProfile(), 0);
    EXPECT_EQ(text("lblLevel"), QStringLiteral("None")) << "profile 4's best is not shown";
    EXPECT_EQ(window->focusWidget(), nameEdit());
    for (const auto& close : std::vector<std::function<void()>>{
             [&] { window->close(); },
             [&] { QTest::keyClick(nameEdit(), Qt::Key_Escape); },
         }) {
        const ModalAnswerer answerer;
        close();
        ASSERT_EQ(answerer.seen().size(), 1U);
        EXPECT_EQ(answerer.seen()[0].title, QStringLiteral("Blank Name"));
        EXPECT_TRUE(window->isVisible()) << "the window stays open";
    }
    EXPECT_EQ(readContents(file).at("Name0"), "User 1") << "nothing saved";

    // With a name again, the store handle is still open: switching and closing work.
    typeName(QStringLiteral("Ann"));
    click(userButton(4));
    EXPECT_EQ(window->shownProfile(), 4);
    EXPECT_EQ(text("lblScore"), QStringLiteral("500"));
    EXPECT_EQ(window->focusWidget(), copyButton());
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(readContents(file).at("Name0"), "Ann");
}

TEST_F(HighScoreWindowTest, oneCloseSavesTwoRenamedProfilesAndLeavesTheOthers) {
    showWith({{"Name0", "Ann"}, {"Name7", "Hal"}}, 2);
    typeName(QStringLiteral("Two"));
    click(userButton(5));
    EXPECT_EQ(nameEdit()->text(), QStringLiteral("User 6"));
    typeName(QStringLiteral("Five"));
    EXPECT_EQ(readContents(file).at("Name2"), "User 3");
    QTest::keyClick(nameEdit(), Qt::Key_Escape); // Esc is the close that saves
    EXPECT_FALSE(window->isVisible());
    const StoreContents stored = readContents(file);
    const char* expected[] = {"Ann", "User 2", "Two", "User 4", "User 5", "Five", "User 7", "Hal"};
    for (int n = 0; n < 8; ++n) {
        EXPECT_EQ(stored.at("Name" + std::to_string(n)), expected[n]);
    }
}

TEST_F(HighScoreWindowTest, theCopyButtonCopiesExactlyTheShownProfilesStoredCode) {
    Random fillers(3);
    const std::string code = makeValidationCode(4321, 5, 6, 2.06F, fillers);
    ASSERT_EQ(code.size(), 124U);
    showWith({{"Code3", code}, {"Code1", makeValidationCode(99, 1, 1, 2.06F, fillers)}}, 3);
    QGuiApplication::clipboard()->setText(QStringLiteral("something else"));
    ASSERT_TRUE(copyButton()->isEnabled());
    EXPECT_EQ(window->focusWidget(), copyButton()) << "the Copy button is the active control";
    click(copyButton());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromLatin1(code));

    // The stored code is read at the click: a better game recorded since is what is copied.
    const std::string newer = makeValidationCode(5000, 6, 1, 2.06F, fillers);
    settings.runHandler([&](SettingsStore& store) { store.writeString("Code3", newer); });
    click(copyButton());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromLatin1(newer));
}

// The Copy button's context menu sends the shown profile's stored code to the ranking's form in
// the browser; a profile without a code has the item switched off.
TEST_F(HighScoreWindowTest, theCopyButtonsMenuOpensTheFormWithTheShownProfilesCode) {
    Random fillers(3);
    const std::string code = makeValidationCode(4321, 5, 6, 2.06F, fillers);
    showWith({{"Code3", code}, {"Code1", makeValidationCode(99, 1, 1, 2.06F, fillers)}}, 3);
    UrlCatcher catcher;
    const auto openMenu = [this] {
        emit copyButton()->customContextMenuRequested(QPoint(4, 4));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        EXPECT_NE(menu, nullptr);
        return menu;
    };
    QMenu* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    auto* send = menu->findChild<QAction*>(QStringLiteral("actSendCode"));
    ASSERT_NE(send, nullptr);
    EXPECT_EQ(send->text(), QStringLiteral("Send Code in Web Browser"));
    ASSERT_TRUE(send->isEnabled());
    send->trigger();
    menu->close();
    ASSERT_EQ(catcher.urls.size(), 1U);
    EXPECT_EQ(catcher.urls[0],
              rankingFormUrl(QString::fromUtf8(ContactWebPage), QString::fromLatin1(code)));

    click(userButton(4)); // no game stored for this profile
    menu = openMenu();
    ASSERT_NE(menu, nullptr);
    send = menu->findChild<QAction*>(QStringLiteral("actSendCode"));
    ASSERT_NE(send, nullptr);
    EXPECT_FALSE(send->isEnabled());
    menu->close();
    EXPECT_EQ(catcher.urls.size(), 1U);
}

// The copy says so in the window, without a box to dismiss, and the sign goes by itself.
TEST_F(HighScoreWindowTest, copyingShowsABriefSignBesideTheButton) {
    Random fillers(3);
    showWith({{"Code3", makeValidationCode(4321, 5, 6, 2.06F, fillers)}}, 3);
    QToolTip::hideText();
    ASSERT_TRUE(waitUntil([] { return !QToolTip::isVisible(); }));
    ModalAnswerer answerer;
    click(copyButton());
    ASSERT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QStringLiteral("The code is on the clipboard."));
    EXPECT_TRUE(answerer.seen().empty()) << "no box to dismiss";
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(waitUntil([] { return !QToolTip::isVisible(); }, 6000))
        << "the sign stays up for good";
}

TEST_F(HighScoreWindowTest, restoresItsPositionOnlyFromBothValuesAndSavesItAtTheClose) {
    showWith({{"HighsTop", "int:120"}, {"HighsLeft", "int:200"}});
    EXPECT_EQ(window->pos(), QPoint(200, 120));
    window->move(230, 140);
    window->close();
    StoreContents stored = readContents(file);
    EXPECT_EQ(stored.at("HighsTop"), "int:140");
    EXPECT_EQ(stored.at("HighsLeft"), "int:230");

    // The next showing with only one of them stays where it is.
    {
        SettingsStore store = openStore(file);
        store.writeString("HighsLeft", "oops");
        store.writeInteger("HighsTop", 10);
    }
    showAgain();
    EXPECT_EQ(window->pos(), QPoint(230, 140));
}

TEST_F(HighScoreWindowTest, eachShowingAndEachAcceptedCloseIsOneTransaction) {
    std::uint64_t syncs = databaseSyncs();
    showWith({}, 0);
    EXPECT_EQ(databaseSyncs() - syncs, 1U) << "the first showing writes all its defaults at once";
    typeName(QStringLiteral("Ann"));
    click(userButton(6));
    syncs = databaseSyncs();
    window->close();
    EXPECT_EQ(databaseSyncs() - syncs, 1U) << "position and eight names at once";

    syncs = databaseSyncs();
    showAgain();
    EXPECT_EQ(window->shownProfile(), 0) << "each showing starts from the viewed profile";
    EXPECT_EQ(userButton(0)->text(), QStringLiteral("Ann"));
    EXPECT_EQ(databaseSyncs() - syncs, 0U) << "a showing with nothing missing writes nothing";
}

TEST_F(HighScoreWindowTest, aModalShowingEndsOnlyThroughTheCloseThatSaves) {
    {
        SettingsStore seed = openStore(file);
        seed.writeString("Name5", "Fay");
    }
    window->setViewedUser(5);
    bool wasModal = false;
    QTimer::singleShot(0, window.get(), [&] {
        wasModal = window->isModal() && window->isVisible();
        typeName(QStringLiteral("Faye"));
        window->reject(); // as the dialog's own Esc handling does
    });
    QTimer::singleShot(5000, window.get(), [&] { window->hide(); }); // a safety, not the way out
    window->exec();
    EXPECT_TRUE(wasModal);
    EXPECT_EQ(readContents(file).at("Name5"), "Faye");
}

TEST_F(HighScoreWindowTest, aStoreThatCannotBeUsedStillShowsTheWindow) {
    writeFile(folder / "broken.db", "not a store");
    SettingsAccess broken({folder / "broken.db", false},
                          [this](const std::string& m) { told.push_back(m); });
    RecordBook brokenRecords(broken, nullptr);
    window = std::make_unique<HighScoreWindow>(brokenRecords);
    window->setViewedUser(0);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_EQ(userButton(0)->text(), QStringLiteral("User 1"));
    EXPECT_EQ(told.size(), 1U);
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(fileBytes(folder / "broken.db"), "not a store");
}

TEST_F(HighScoreWindowTest, followsItsDesign) {
    showWith({}); // the controls are built for the first showing
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Orbolith - High Scores"));
    EXPECT_EQ(window->size(), QSize(344, 430));
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    const struct {
        const char* name;
        const char* parent;
        QRect geometry;
    } controls[] = {
        {"Panel3", "frmHighs", {0, 0, 344, 430}},
        {"pnlHighs", "Panel3", {8, 8, 330, 417}},
        {"Panel67", "pnlHighs", {2, 2, 163, 255}},
        {"Panel1", "pnlHighs", {165, 2, 163, 255}},
        {"Panel2", "pnlHighs", {2, 257, 326, 158}},
        {"cmdUser1", "Panel67", {2, 2, 79, 25}},
        {"cmdUser2", "Panel67", {82, 2, 79, 25}},
        {"cmdUser8", "Panel67", {82, 80, 79, 25}},
        {"txtName", "Panel67", {33, 120, 97, 21}},
        {"lblScore", "Panel67", {2, 200, 57, 13}},
        {"cmdCopy", "Panel67", {2, 228, 159, 25}},
        {"lblTopName0", "Panel1", {8, 53, 60, 13}},
        {"lblTopScore9", "Panel1", {70, 229, 44, 13}},
        {"lblTopPieces4", "Panel1", {140, 131, 15, 13}},
        {"Edit1", "Panel2", {10, 40, 122, 21}},
        {"Edit3", "Panel2", {51, 127, 225, 21}},
    };
    for (const auto& c : controls) {
        const auto* widget = control<QWidget>(c.name);
        EXPECT_EQ(widget->geometry(), c.geometry) << c.name;
        EXPECT_EQ(widget->parentWidget()->objectName(), QString::fromLatin1(c.parent)) << c.name;
    }
    EXPECT_TRUE(control<ImageView>("imgBack")->isVisible() || !window->isVisible());
    EXPECT_EQ(control<QLabel>("lblTopScore0")->alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
    EXPECT_EQ(copyButton()->text(), QStringLiteral("Copy Code to Clipboard"));
    for (const char* name : {"Edit1", "Edit2", "Edit3"}) {
        EXPECT_TRUE(control<QLineEdit>(name)->isReadOnly()) << name;
        EXPECT_FALSE(control<QLineEdit>(name)->text().isEmpty()) << name;
    }
    // Tab order: the profile buttons, the name, the copy button, then the contacts.
    QWidget* next = userButton(0);
    for (const char* name : {"cmdUser2", "cmdUser3", "cmdUser4", "cmdUser5", "cmdUser6", "cmdUser7",
                             "cmdUser8", "txtName", "cmdCopy", "Edit1", "Edit2", "Edit3"}) {
        next = next->nextInFocusChain();
        while (next->focusPolicy() == Qt::NoFocus) {
            next = next->nextInFocusChain();
        }
        EXPECT_EQ(next->objectName(), QString::fromLatin1(name));
    }
}

TEST_F(HighScoreWindowTest, theBackgroundIsTheGameWindowsPictureTakenAtTheShowing) {
    EXPECT_EQ(window->findChild<ImageView*>(QStringLiteral("imgBack")), nullptr)
        << "nothing is built or drawn before the first showing";
    QPixmap given(BackgroundWidth, BackgroundHeight);
    given.fill(Qt::darkCyan);
    window->setBackgroundPicture(given);
    showWith({});
    EXPECT_EQ(control<ImageView>("imgBack")->picture().toImage(), given.toImage());
}

// Fonts differ from system to system: every fixed label box must hold its whole text, including
// the widest values its label takes: a seven-digit score, two-digit levels and pieces.
TEST_F(HighScoreWindowTest, noLabelTextIsClippedInItsFixedBox) {
    showWith({});
    const auto fits = [](const QFont& font, const QString& text, const QSize& box, bool wrapped) {
        const QFontMetrics metrics(font);
        if (wrapped) {
            return metrics.boundingRect(QRect(QPoint(), box), Qt::TextWordWrap, text).height() <=
                   box.height();
        }
        return metrics.horizontalAdvance(text) <= box.width() && metrics.height() <= box.height();
    };
    const QList<QLabel*> labels = window->findChildren<QLabel*>();
    ASSERT_GE(labels.size(), 40);
    for (const QLabel* label : labels) {
        EXPECT_TRUE(fits(label->font(), label->text(), label->size(), label->wordWrap()))
            << label->objectName().toStdString() << ": \"" << label->text().toStdString() << '"';
    }
    EXPECT_TRUE(fits(windowFont(), QStringLiteral("9999999"), {44, 13}, false));
    EXPECT_TRUE(fits(windowFont(), QStringLiteral("9999999"), {57, 13}, false));
    EXPECT_TRUE(fits(windowFont(), QStringLiteral("99"), {15, 13}, false));
    EXPECT_TRUE(fits(windowFont(), QStringLiteral("User 8"), {60, 13}, false));
    for (const QLineEdit* edit : window->findChildren<QLineEdit*>()) {
        if (edit->isReadOnly()) {
            EXPECT_LE(QFontMetrics(edit->font()).horizontalAdvance(edit->text()) + 8, edit->width())
                << edit->objectName().toStdString();
        }
    }
}

} // namespace
} // namespace orbolith::testing
