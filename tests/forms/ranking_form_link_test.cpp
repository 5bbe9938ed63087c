// The way from a validation code to the ranking's form: the address handed to the desktop, caught
// by a stand-in URL handler so that no browser opens.

#include "forms/BuildSettings.h"
#include "forms/RankingFormLink.h"

#include "UrlCatcher.h"
#include "WindowTestSupport.h"

#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QUrlQuery>
#include <gtest/gtest.h>

#include <vector>

namespace orbolith {
namespace {

using testing::UrlCatcher;

// Holds only characters that need no escaping in a query, so it comes back unchanged with the
// default decoding. Escaping is tested separately with the odd text.
const QString Code = QStringLiteral("0001234x0003x0007x2.06xABCDEFGHIJ");

TEST(RankingFormLink, PutsTheFormBesideTheWebPageWithOnlyTheCodeInIt) {
    struct Case {
        const char* webPage;
        const char* form;
    };
    // The path is extended, not resolved as a relative link: plain resolution of "submit" against
    // ".../orbolith" would replace the last segment and lose it. A port is kept and a fragment is
    // dropped.
    const Case cases[] = {
        {"https://orbolith.example/", "https://orbolith.example/submit"},
        {"https://orbolith.example", "https://orbolith.example/submit"},
        {"https://games.example/orbolith/", "https://games.example/orbolith/submit"},
        {"https://games.example/orbolith", "https://games.example/orbolith/submit"},
        {"http://127.0.0.1:8080/#top", "http://127.0.0.1:8080/submit"},
    };
    for (const auto& c : cases) {
        const QUrl url = rankingFormUrl(QString::fromUtf8(c.webPage), Code);
        // RemoveQuery leaves a fragment in place, so a "#top" carried over from the web page would
        // make this comparison fail.
        EXPECT_EQ(url.adjusted(QUrl::RemoveQuery).toString().toStdString(), c.form) << c.webPage;
        const QUrlQuery query(url);
        EXPECT_EQ(query.queryItems().size(), 1) << c.webPage;
        EXPECT_EQ(query.queryItemValue(QStringLiteral("code")), Code) << c.webPage;
    }
    // Whatever stands in the box, it stays one value of the one field.
    const QString odd = QStringLiteral("A&name=B#C D+E");
    const QUrl url = rankingFormUrl(QStringLiteral("https://orbolith.example/"), odd);
    // Parsed from the encoded form, where an "&" belonging to the value is still %26. An unescaped
    // one would split the text into two items, and an unescaped "#" would end the query and start
    // a fragment, which the last check rules out.
    const QUrlQuery query(url.query(QUrl::FullyEncoded));
    ASSERT_EQ(query.queryItems().size(), 1) << url.toString().toStdString();
    // Full decoding is asked for because the default leaves some characters in their percent form.
    EXPECT_EQ(query.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded), odd);
    EXPECT_TRUE(url.fragment().isEmpty());
}

TEST(RankingFormLink, HandsTheBuildsFormToTheDesktopAndNothingForNoCode) {
    UrlCatcher catcher;
    // An empty code gives false and hands over no address, so the caller can tell that nothing was
    // opened.
    EXPECT_FALSE(openRankingForm({}));
    EXPECT_TRUE(catcher.urls.empty());
    EXPECT_TRUE(openRankingForm(Code));
    ASSERT_EQ(catcher.urls.size(), 1U);
    EXPECT_EQ(catcher.urls[0], rankingFormUrl(QString::fromUtf8(ContactWebPage), Code));
}

TEST(RankingFormLink, SaysWhenNoBrowserOpensAndOffersTheAddressToCopy) {
    testing::NoBrowser noBrowser;
    const QUrl form = rankingFormUrl(QString::fromUtf8(ContactWebPage), Code);
    ASSERT_FALSE(QDesktopServices::openUrl(form)) << "the stand-in fails as a desktop would";
    EXPECT_FALSE(openRankingForm(Code));

    QWidget owner;
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    QGuiApplication::clipboard()->clear();
    sendCodeToRankingForm(&owner, Code);
    auto* dialog = owner.findChild<QDialog*>(QStringLiteral("dlgFormAddress"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->isModal());
    auto* address = dialog->findChild<QLineEdit*>(QStringLiteral("txtFormAddress"));
    ASSERT_NE(address, nullptr);
    EXPECT_EQ(QUrl(address->text()), form);
    EXPECT_TRUE(address->isReadOnly());
    EXPECT_EQ(address->selectedText(), address->text()) << "selected, ready to copy";
    const QPointer<QDialog> shown(dialog);
    dialog->findChild<QPushButton*>(QStringLiteral("cmdCopyAddress"))->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), address->text());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shown.isNull()) << "closed and gone";

    // Without a code there is nothing to send and nothing to tell.
    sendCodeToRankingForm(&owner, {});
    EXPECT_EQ(owner.findChild<QDialog*>(QStringLiteral("dlgFormAddress")), nullptr);
}

// The context menu `owner` shows now, as the player's right click opens it.
QMenu* openContextMenu(QWidget* owner, QPoint where = {4, 4}) {
    // Emits the signal instead of sending a mouse event. The menu must be open by the time this
    // returns; with no popup open, or one that is not a QMenu, the result is null.
    emit owner->customContextMenuRequested(where);
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

QAction* sendItem(QMenu* menu) {
    // Null stands for a missing menu as well as a missing item, so one ASSERT_NE in the test
    // covers both.
    return menu == nullptr ? nullptr : menu->findChild<QAction*>(QStringLiteral("actSendCode"));
}

using GameOverToTheForm = testing::GameWindowTest;

TEST_F(GameOverToTheForm, theCodeBoxMenuAndTheAddressBoxOpenTheFormWithTheShownCode) {
    gameWindow->lowerArea(); // made during play, as a zoom or high contrast makes it
    auto* codeBox = control<QPlainTextEdit>(QStringLiteral("mmoCode"));
    auto* addressBox = control<QLineEdit>(QStringLiteral("Edit2"));
    UrlCatcher catcher;
    // Before the game ends there is no code to send: the item is there but off, and the address
    // box does nothing.
    QMenu* before = openContextMenu(codeBox);
    ASSERT_NE(sendItem(before), nullptr);
    EXPECT_FALSE(sendItem(before)->isEnabled());
    before->close();
    QTest::keyClick(addressBox, Qt::Key_Return);
    EXPECT_TRUE(catcher.urls.empty());

    setBoard(testing::AllStonesButTopLeftSquare);
    givePiece(1);
    {
        testing::ModalAnswerer answerer;
        clickCell(0, 0);
    }
    ASSERT_TRUE(game().gameOver);
    const QString code = codeBox->toPlainText();
    ASSERT_EQ(code.size(), 124);
    const QUrl form = rankingFormUrl(QString::fromUtf8(ContactWebPage), code);

    QMenu* menu = openContextMenu(codeBox);
    ASSERT_NE(sendItem(menu), nullptr);
    EXPECT_TRUE(sendItem(menu)->isEnabled());
    EXPECT_EQ(sendItem(menu)->text(), QStringLiteral("Send Code in Web Browser"));
    EXPECT_GT(menu->actions().size(), 2) << "the box's own items (Copy, Select All) stay";
    sendItem(menu)->trigger();
    menu->close();
    QTest::keyClick(addressBox, Qt::Key_Return);
    QTest::mouseDClick(addressBox, Qt::LeftButton);
    ASSERT_EQ(catcher.urls.size(), 3U);
    for (const QUrl& url : catcher.urls) {
        EXPECT_EQ(url, form);
    }
    EXPECT_EQ(codeBox->toPlainText(), code) << "the code box is left as it was";
    EXPECT_EQ(addressBox->text(), QString::fromUtf8(ContactWebPage));
}

TEST_F(GameOverToTheForm, withoutABrowserTheGameShowsTheFormsAddress) {
    setBoard(testing::AllStonesButTopLeftSquare);
    givePiece(1);
    {
        testing::ModalAnswerer answerer;
        clickCell(0, 0);
    }
    ASSERT_TRUE(game().gameOver);
    const QString code = control<QPlainTextEdit>(QStringLiteral("mmoCode"))->toPlainText();
    testing::NoBrowser noBrowser;
    QTest::keyClick(control<QLineEdit>(QStringLiteral("Edit2")), Qt::Key_Return);
    auto* dialog = gameWindow->findChild<QDialog*>(QStringLiteral("dlgFormAddress"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(QUrl(dialog->findChild<QLineEdit*>(QStringLiteral("txtFormAddress"))->text()),
              rankingFormUrl(QString::fromUtf8(ContactWebPage), code));
    dialog->close();
}

} // namespace
} // namespace orbolith
