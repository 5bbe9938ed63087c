#include "platform/HelpViewer.h"

#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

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

QPointer<QTextBrowser>& viewerWindow() {
    static QPointer<QTextBrowser> viewer;
    return viewer;
}

} // namespace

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
        viewer->resize(520, 560);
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
