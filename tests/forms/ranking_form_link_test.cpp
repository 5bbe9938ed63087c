// The way from a validation code to the ranking's form: the address handed to the desktop, caught
// by a stand-in URL handler so that no browser opens.

#include "forms/BuildSettings.h"
#include "forms/RankingFormLink.h"

#include <QDesktopServices>
#include <QObject>
#include <QUrlQuery>
#include <gtest/gtest.h>

#include <vector>

namespace orbolith {

// Receives what the game hands to the desktop's web browser.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    UrlCatcher() {
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "open");
    }
    ~UrlCatcher() override {
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    }
    UrlCatcher(const UrlCatcher&) = delete;
    UrlCatcher& operator=(const UrlCatcher&) = delete;

    Q_INVOKABLE void open(const QUrl& url) { urls.push_back(url); }

    std::vector<QUrl> urls;
};

namespace {

const QString Code = QStringLiteral("0001234x0003x0007x2.06xABCDEFGHIJ");

TEST(RankingFormLink, PutsTheFormBesideTheWebPageWithOnlyTheCodeInIt) {
    struct Case {
        const char* webPage;
        const char* form;
    };
    const Case cases[] = {
        {"https://orbolith.example/", "https://orbolith.example/submit"},
        {"https://orbolith.example", "https://orbolith.example/submit"},
        {"https://games.example/orbolith/", "https://games.example/orbolith/submit"},
        {"https://games.example/orbolith", "https://games.example/orbolith/submit"},
        {"http://127.0.0.1:8080/#top", "http://127.0.0.1:8080/submit"},
    };
    for (const auto& c : cases) {
        const QUrl url = rankingFormUrl(QString::fromUtf8(c.webPage), Code);
        EXPECT_EQ(url.adjusted(QUrl::RemoveQuery).toString().toStdString(), c.form) << c.webPage;
        const QUrlQuery query(url);
        EXPECT_EQ(query.queryItems().size(), 1) << c.webPage;
        EXPECT_EQ(query.queryItemValue(QStringLiteral("code")), Code) << c.webPage;
    }
    // Whatever stands in the box, it stays one value of the one field.
    const QString odd = QStringLiteral("A&name=B#C D+E");
    const QUrl url = rankingFormUrl(QStringLiteral("https://orbolith.example/"), odd);
    const QUrlQuery query(url.query(QUrl::FullyEncoded));
    ASSERT_EQ(query.queryItems().size(), 1) << url.toString().toStdString();
    EXPECT_EQ(query.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded), odd);
    EXPECT_TRUE(url.fragment().isEmpty());
}

TEST(RankingFormLink, HandsTheBuildsFormToTheDesktopAndNothingForNoCode) {
    UrlCatcher catcher;
    EXPECT_FALSE(openRankingForm({}));
    EXPECT_TRUE(catcher.urls.empty());
    EXPECT_TRUE(openRankingForm(Code));
    ASSERT_EQ(catcher.urls.size(), 1U);
    EXPECT_EQ(catcher.urls[0], rankingFormUrl(QString::fromUtf8(ContactWebPage), Code));
}

} // namespace
} // namespace orbolith

#include "ranking_form_link_test.moc"
