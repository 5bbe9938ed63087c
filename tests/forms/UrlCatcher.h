#pragma once

// Stands in for the desktop's web browser: receives the addresses the game hands to
// QDesktopServices::openUrl, so that a test can check them and no browser opens.

#include <QDesktopServices>
#include <QObject>
#include <QUrl>

#include <vector>

namespace orbolith::testing {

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

} // namespace orbolith::testing
