// The About window: its content, shown modally from the Help menu, closed by Enter, Esc or its
// close button, with the game unchanged behind it.

#include "WindowTestSupport.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>

namespace orbolith::testing {
namespace {

using AboutWindowTest = GameWindowTest;

// Runs `whileOpen` once the About window is up, then returns when it has closed; a window that
// stays open is closed after a few seconds so the test fails instead of hanging.
bool runAbout(GameWindow& window, AboutWindow& about, const std::function<void()>& whileOpen) {
    bool wasShown = false;
    QTimer::singleShot(0, &about, [&] {
        wasShown = about.isVisible() && about.isModal();
        whileOpen();
    });
    QTimer::singleShot(5000, &about, [&] { about.done(QDialog::Rejected); });
    window.findChild<QAction*>(QStringLiteral("mnuAbout"))->trigger();
    return wasShown;
}

TEST_F(AboutWindowTest, showsTheProgramItsVersionAndMaker) {
    EXPECT_EQ(aboutWindow->windowTitle(), QStringLiteral("About Orbolith"));
    const auto text = [&](const char* name) {
        return aboutWindow->findChild<QLabel*>(QString::fromLatin1(name))->text();
    };
    EXPECT_EQ(text("ProductName"), QStringLiteral("Orbolith"));
    EXPECT_EQ(text("Version"), QStringLiteral("Version 2.06"));
    EXPECT_EQ(text("Comments"), QStringLiteral("June 14th, 1999"));
    EXPECT_FALSE(text("Copyright").isEmpty());
    const auto* icon = aboutWindow->findChild<ImageView*>(QStringLiteral("ProgramIcon"));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->size(), QSize(65, 57));
    // The picture is drawn for the first showing, not at start-up.
    bool pictureShown = false;
    runAbout(*gameWindow, *aboutWindow, [&] {
        pictureShown = icon->hasPicture();
        aboutWindow->accept();
    });
    EXPECT_TRUE(pictureShown);
    const auto* web = aboutWindow->findChild<QLineEdit*>(QStringLiteral("Edit1"));
    EXPECT_FALSE(web->text().isEmpty());
    EXPECT_FALSE(web->isReadOnly());
    const auto* ok = aboutWindow->findChild<QPushButton*>(QStringLiteral("frmAbout"));
    EXPECT_EQ(ok->text(), QStringLiteral("OK"));
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ(ok->geometry(), QRect(111, 180, 75, 25));
}

TEST_F(AboutWindowTest, enterAndEscCloseItWithTheGameUnchanged) {
    givePiece(1);
    clickCell(0, 0);
    // Each key goes to the control that has the focus, as a player's key would.
    const struct {
        Qt::Key key;
        QDialog::DialogCode result;
    } keys[] = {{Qt::Key_Return, QDialog::Accepted}, {Qt::Key_Escape, QDialog::Rejected}};
    for (const auto& [key, expectedResult] : keys) {
        bool closedByTheKey = false;
        const bool shown = runAbout(*gameWindow, *aboutWindow, [&] {
            QWidget* focused = aboutWindow->focusWidget();
            QTest::keyClick(focused != nullptr ? focused : aboutWindow.get(), key);
            closedByTheKey = !aboutWindow->isVisible();
        });
        EXPECT_TRUE(shown);
        EXPECT_TRUE(closedByTheKey) << "key " << key;
        EXPECT_EQ(aboutWindow->result(), expectedResult) << "key " << key;
    }
    EXPECT_EQ(game().score, 1);
    EXPECT_EQ(game().board.cells[0][0], CellBall);
}

TEST_F(AboutWindowTest, itsCloseButtonClosesItAndItOpensAgain) {
    for (int showing = 0; showing < 2; ++showing) {
        const bool shown = runAbout(*gameWindow, *aboutWindow, [&] { aboutWindow->close(); });
        EXPECT_TRUE(shown);
        EXPECT_FALSE(aboutWindow->isVisible());
        EXPECT_EQ(aboutWindow->result(), QDialog::Rejected);
    }
}

} // namespace
} // namespace orbolith::testing
