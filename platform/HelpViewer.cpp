#include "platform/HelpViewer.h"

#include "language/Translations.h"

#include <QCoreApplication>
#include <QEvent>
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

void showPage(QTextBrowser& viewer, const QString& helpFile);

// The help's window: a text browser that Esc closes, as it closes the game's other small windows.
class HelpWindow : public QTextBrowser {
public:
    HelpWindow(QWidget* owner, QString file) : QTextBrowser(owner), helpFile(std::move(file)) {}
    void setHelpFile(const QString& file) { helpFile = file; }

protected:
    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::LanguageChange) {
            showPage(*this, helpFile);
        }
        QTextBrowser::changeEvent(event);
    }

    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
            close();
            return;
        }
        QTextBrowser::keyPressEvent(event);
    }

private:
    QString helpFile;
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

void showPage(QTextBrowser& viewer, const QString& helpFile) {
    const QString page = HelpViewer::pagePath(helpFile);
    if (QFile::exists(page)) {
        viewer.setSource(QUrl(QStringLiteral("qrc") + page));
        viewer.setWindowTitle(viewer.documentTitle());
    } else {
        viewer.setPlainText(
            QCoreApplication::translate("HelpViewer", "Cannot find the help file \"%1\".")
                .arg(helpFile));
        viewer.setWindowTitle(QCoreApplication::translate("HelpViewer", "Help"));
    }
}

} // namespace

void HelpViewer::setZoom(int percent) {
    const int before = std::exchange(viewerZoom(), percent);
    if (QTextBrowser* viewer = viewerWindow(); viewer != nullptr && before != percent) {
        resizeForZoom(*viewer, before, percent);
    }
}

QString HelpViewer::pagePath(const QString& helpFile) {
    const QString page = QFileInfo(helpFile).completeBaseName() + QStringLiteral(".html");
    const std::string language = Translations::spoken();
    if (!language.empty()) {
        const QString translated =
            QStringLiteral(":/help/") + QString::fromStdString(language) + u'/' + page;
        if (QFile::exists(translated)) {
            return translated;
        }
    }
    return QStringLiteral(":/help/") + page;
}

void HelpViewer::showContents(QWidget* owner, const QString& helpFile) {
    QPointer<QTextBrowser>& viewer = viewerWindow();
    if (viewer.isNull()) {
        // Owned by the owner window through Qt's parent, but shown as a window of its own.
        viewer = new HelpWindow(owner, helpFile);
        viewer->setWindowFlag(Qt::Window);
        viewer->setObjectName(QStringLiteral("helpViewer"));
        viewer->setOpenExternalLinks(false);
        viewer->resize(DesignedSize);
        if (viewerZoom() != 100) {
            resizeForZoom(*viewer, 100, viewerZoom());
        }
    }
    static_cast<HelpWindow*>(viewer.data())->setHelpFile(helpFile);
    showPage(*viewer, helpFile);
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
}

} // namespace orbolith
