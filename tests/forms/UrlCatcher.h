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

// Stands in for a desktop where no browser opens: QDesktopServices::openUrl fails for the web's
// addresses, as it does when the desktop has no way to open them. (The handler names a method
// the object does not have, which openUrl reports as a failure.)
class NoBrowser : public QObject {
    Q_OBJECT
public:
    NoBrowser() {
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "noSuchBrowser");
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "noSuchBrowser");
    }
    ~NoBrowser() override {
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    }
    NoBrowser(const NoBrowser&) = delete;
    NoBrowser& operator=(const NoBrowser&) = delete;
};

} // namespace orbolith::testing
