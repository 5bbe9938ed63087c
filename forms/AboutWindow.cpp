#include "forms/AboutWindow.h"

#include "forms/BuildSettings.h"
#include "forms/Pictures.h"
#include "language/TranslatedText.h"
#include "platform/Fonts.h"
#include "platform/Widgets.h"
#include "version/Version.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace orbolith {

namespace {

constexpr QSize AboutWindowSize{298, 213};
constexpr const char* AboutTexts = "AboutWindow"; // the catalogues' context

QLabel* makeAboutLabel(QWidget* parent, const QString& name, const QString& text,
                       const QRect& geometry) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

} // namespace

AboutWindow::AboutWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAbout"));
    setSourceText(this, AboutTexts, QT_TRANSLATE_NOOP("AboutWindow", "About Orbolith"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setWindowIcon(drawWindowIcon());
    setFont(windowFont());
    // Outer size 306 x 240 with a classic frame and title bar around this client area.
    resize(AboutWindowSize);

    auto* panel = new Panel(this, QStringLiteral("Panel1"), QRect(8, 8, 281, 161),
                            {Bevel::Lowered, Bevel::Raised, 1});
    panel->setFaceColour(palette().color(QPalette::Button));
    // Its picture is drawn when the window is first shown.
    programPicture = new ImageView(panel, QStringLiteral("ProgramIcon"), QRect(8, 8, 65, 57));
    makeAboutLabel(panel, QStringLiteral("ProductName"), QStringLiteral("Orbolith"),
                   QRect(88, 16, 129, 13));
    setSourceText(
        makeAboutLabel(panel, QStringLiteral("Version"), QString(), QRect(88, 40, 105, 13)),
        AboutTexts, QT_TRANSLATE_NOOP("AboutWindow", "Version %1"),
        {QString::fromLatin1(VersionText)});
    makeAboutLabel(panel, QStringLiteral("Copyright"), QString::fromUtf8(AuthorLine),
                   QRect(8, 80, 185, 13));
    QLabel* comments =
        makeAboutLabel(panel, QStringLiteral("Comments"), QString(), QRect(8, 104, 113, 17));
    setSourceText(comments, AboutTexts, QT_TRANSLATE_NOOP("AboutWindow", "June 14th, 1999"));
    comments->setWordWrap(true);
    auto* webPage = new QLineEdit(QString::fromUtf8(ContactWebPage), panel);
    webPage->setObjectName(QStringLiteral("Edit1"));
    webPage->setGeometry(8, 128, 225, 21);
    webPage->setCursorPosition(0);

    auto* ok = new QPushButton(this);
    setSourceText(ok, AboutTexts, QT_TRANSLATE_NOOP("AboutWindow", "OK"));
    ok->setObjectName(QStringLiteral("frmAbout"));
    ok->setGeometry(111, 180, 75, 25);
    ok->setDefault(true);
    ok->setAutoDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    setTabOrder(webPage, ok);
}

void AboutWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        retranslateTexts(this);
        fitTexts(this);
    }
    QDialog::changeEvent(event);
}

void AboutWindow::showEvent(QShowEvent* event) {
    const int percent = fittingStep(zoom, AboutWindowSize, *this);
    if (!shownBefore || percent != zoomShown) {
        shownBefore = true;
        showZoom(percent);
    }
    QDialog::showEvent(event);
}

void AboutWindow::showZoom(int percent) {
    zoomShown = percent;
    windowZoom.apply(*this, *this, percent);
    fitTexts(this);
    resize(zoomedLength(AboutWindowSize.width(), percent),
           zoomedLength(AboutWindowSize.height(), percent));
    const qreal dpr = qApp->devicePixelRatio();
    programPicture->setStretchedPicture(
        atScreenRatio(drawAboutPicture(zoomedRatio(dpr, percent)), dpr));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

} // namespace orbolith
