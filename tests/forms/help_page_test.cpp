// The help that How To Play shows: its contents page leads to a section on every part of the
// game, the music folders included.

#include "WindowTestSupport.h"

#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFragment>

#include <set>

namespace orbolith::testing {
namespace {

class HelpPage : public GameWindowTest {
protected:
    QTextBrowser* openHelp() {
        control<QAction>(QStringLiteral("mnuHow"))->trigger();
        auto* help = gameWindow->findChild<QTextBrowser*>(QStringLiteral("helpViewer"));
        EXPECT_NE(help, nullptr);
        return help;
    }
};

TEST_F(HelpPage, everyContentsEntryLeadsToItsSection) {
    const QTextBrowser* help = openHelp();
    ASSERT_NE(help, nullptr);
    std::set<QString> links;
    std::set<QString> anchors;
    // Links and anchors are character formats, so every fragment of every block is visited; the
    // sets merge a target that is met more than once.
    for (QTextBlock block = help->document()->begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            if (format.anchorHref().startsWith(QLatin1Char('#'))) {
                // Dropping the leading # turns a link such as "#music" into "music", the form in
                // which anchor names are stored.
                links.insert(format.anchorHref().mid(1));
            }
            for (const QString& name : format.anchorNames()) {
                anchors.insert(name);
            }
        }
    }
    // Without this minimum, a page with no links would pass, as the loop below would have nothing
    // to check.
    EXPECT_GE(links.size(), 11U);
    for (const QString& link : links) {
        EXPECT_TRUE(anchors.contains(link)) << "no section for #" << link.toStdString();
    }
}

TEST_F(HelpPage, coversProfilesHighScoresTheCodeAndTheMusicFolders) {
    const QTextBrowser* help = openHelp();
    ASSERT_NE(help, nullptr);
    const QString text = help->toPlainText();
    for (const char* needed :
         {"anchor ball", "Login", "View High Scores", "Copy Code to Clipboard",
          "up to eight characters", "124 characters", "Control-V", "Send Code in Web Browser",
          "holds the code and nothing else", "21 - User Music 1", "21.mid",
          "~/.local/share/orbolith/music", "share/orbolith/music", "09.mid"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(needed))) << needed;
    }
}

TEST_F(HelpPage, describesTheZoomAndItsKeys) {
    const QTextBrowser* help = openHelp();
    ASSERT_NE(help, nullptr);
    const QString text = help->toPlainText();
    for (const char* needed : {"Game \u2192 Zoom", "150 %", "300 %", "Ctrl++", "Ctrl+=", "Ctrl+-",
                               "Ctrl+0", "remembers the zoom", "largest step that fits"}) {
        // The arrow takes several bytes in UTF-8, so a Latin-1 conversion would never match it.
        EXPECT_TRUE(text.contains(QString::fromUtf8(needed))) << needed;
    }
}

TEST_F(HelpPage, describesReplaysHowToWatchThemAndWhatTheyProve) {
    const QTextBrowser* help = openHelp();
    ASSERT_NE(help, nullptr);
    const QString text = help->toPlainText();
    for (const char* needed :
         {"ORB1-", "Open Replay...", "Watch Replay from Clipboard", "--replay", ".orbolith-replay",
          "Space", "Home", "names the move", "follows from its seed and its moves",
          "does not prove that a person played it", "seed was not chosen"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(needed))) << needed;
    }
}

TEST_F(HelpPage, describesTheColourCuesHighContrastAndTheCellNames) {
    const QTextBrowser* help = openHelp();
    ASSERT_NE(help, nullptr);
    const QString text = help->toPlainText();
    for (const char* needed :
         {"Game \u2192 High Contrast", "A to H from the left", "1 to 8 from the top", "A1, empty",
          "D5, red ball", "faint balls", "Shift+Space", "Arrow keys", "deep red frame"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(needed))) << needed;
    }
}

TEST_F(HelpPage, escClosesItAndHowToPlayOpensItAgain) {
    QTextBrowser* help = openHelp();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(help));
    QTest::keyClick(help, Qt::Key_Escape);
    EXPECT_FALSE(help->isVisible());
    EXPECT_TRUE(gameWindow->isVisible()) << "Esc on the help closes the help, not the game";
    EXPECT_EQ(openHelp(), help);
    EXPECT_TRUE(help->isVisible());
}

} // namespace
} // namespace orbolith::testing
