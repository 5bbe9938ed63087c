#include "platform/HelpViewer.h"

#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>

#include <utility>

namespace orbolith {

namespace {

// The help's window: a text browser that Esc closes, as it closes the game's other small windows.
class HelpWindow : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
            close();
            return;
        }
        QTextBrowser::keyPressEvent(event);
    }
};

constexpr QSize DesignedSize{520, 560};

QPointer<QTextBrowser>& viewerWindow() {
    static QPointer<QTextBrowser> viewer;
    return viewer;
}

int& viewerZoom() {
    static int percent = 100;
    return percent;
}

// The window's size at the zoom, scaled from the size it has at the zoom before (the player may
// have resized it), and no larger than nine tenths of its screen.
void resizeForZoom(QWidget& viewer, int from, int to) {
    QSize size = viewer.size() * to / from;
    if (const QScreen* screen = viewer.screen()) {
        size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
    }
    viewer.resize(size);
}

} // namespace

void HelpViewer::setZoom(int percent) {
    const int before = std::exchange(viewerZoom(), percent);
    if (QTextBrowser* viewer = viewerWindow(); viewer != nullptr && before != percent) {
        resizeForZoom(*viewer, before, percent);
    }
}

QString HelpViewer::pagePath(const QString& helpFile) {
    return QStringLiteral(":/help/") + QFileInfo(helpFile).completeBaseName() +
           QStringLiteral(".html");
}

void HelpViewer::showContents(QWidget* owner, const QString& helpFile) {
    QPointer<QTextBrowser>& viewer = viewerWindow();
    if (viewer.isNull()) {
        // Owned by the owner window through Qt's parent, but shown as a window of its own.
        viewer = new HelpWindow(owner);
        viewer->setWindowFlag(Qt::Window);
        viewer->setObjectName(QStringLiteral("helpViewer"));
        viewer->setOpenExternalLinks(false);
        viewer->resize(DesignedSize);
        if (viewerZoom() != 100) {
            resizeForZoom(*viewer, 100, viewerZoom());
        }
    }
    const QString page = pagePath(helpFile);
    if (QFile::exists(page)) {
        viewer->setSource(QUrl(QStringLiteral("qrc") + page));
        viewer->setWindowTitle(viewer->documentTitle());
    } else {
        viewer->setPlainText(QStringLiteral("Cannot find the help file \"%1\".").arg(helpFile));
        viewer->setWindowTitle(QStringLiteral("Help"));
    }
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
}

} // namespace orbolith
